#include "wave/ui/WaveDrawing.h"

#include <algorithm>
#include <cmath>

#include "foundation/Fundamenteel/runtimerandom.h"
#include "foundation/Values/NumericAlg.h"
#include "sound/Envelope.h"
#include "wave/WaveViewProps.h"
#include "wave/ui/PaneImage.h"

namespace {
// A values-per-pixel setting from a file cannot make a paint run for ever.
constexpr double MaxReadsPerColumn = 100000;

// The sample positions that the columns of a drawing read, one column after
// the other, from the running position h on; each column advances h by n x f.
class TColumnReads {
 public:
  TColumnReads(const TWaveViewProps& settings, double n, double f, int count)
      : n(n), f(f), count(count), random(settings.DrawDist == 1), points(settings.DrawLinePixel == 1) {}

  // The indices of one column. Lines read one value more than points: the
  // first (at h, or at random in the column), then n more. With advance
  // false the random positions are drawn afresh but h stays (the second
  // channel of points in front).
  void Column(double& h, std::vector<int>& indices, bool advance = true) {
    indices.clear();
    if (random) {
      if (!points) indices.push_back(RandomIndex(h));
      for (double j = 0; j < n; ++j) indices.push_back(RandomIndex(h));
      if (advance) h += n * f;
    } else {
      if (!points) indices.push_back(Index(h));
      for (double j = 0; j < n; ++j) {
        h += f;
        indices.push_back(Index(h));
      }
    }
  }
  bool Points() const { return points; }
  bool Random() const { return random; }

 private:
  int Index(double position) const {
    return std::clamp(TruncToInt(position), 0, count - 1);
  }
  int RandomIndex(double h) const { return Index(h + n * f * rtl::rand() / 32767.0); }

  double n, f;
  int count;
  bool random, points;
};

struct TColumnSpan {
  int First = 0;  // first column
  int End = 0;    // column after the last
  double H = 0;   // sample position at the first column
  double F = 0;   // samples from one read to the next
  double N = 0;   // reads per column
};

// Which columns of the strip show samples of the wave, and where reading starts.
bool SpanOf(const TRect& strip, const TRect& area, int count, double a, double b, const TWaveViewProps& settings,
            TColumnSpan& span) {
  if (count <= 0 || strip.Width() <= 0 || strip.Height() <= 0 || area.Width() <= 0 || area.Height() <= 0) {
    return false;
  }
  if (strip.Bottom <= area.Top || strip.Top >= area.Bottom) return false;
  span.N = std::min(settings.ValuesPerPixel.GetValue(), MaxReadsPerColumn);
  if (!(span.N > 0)) return false;
  span.F = (b - a) / span.N / strip.Width();
  // a and b stand at the centres of the columns strip left and strip right.
  auto columnOf = [&](double sample) {
    return TruncToInt(MapRange(sample, a, b, strip.Left + 0.5, strip.Right + 0.5));
  };
  span.First = strip.Left;
  span.H = a;
  if (a < 0) {
    span.First = columnOf(0);
    span.H = 0;
  }
  span.End = strip.Right;
  if (b > count - 1) span.End = columnOf(count - 1);
  return true;
}

void Plot(TPaneImage& image, int x, int y, TColor colour, double strength) {
  if (strength != 1) {
    image.BlendPixel(x, y, colour, strength);
  } else {
    image.SetPixel(x, y, colour);
  }
}

void MinMaxY(const TRect& area, const std::int16_t* samples, const std::vector<int>& indices, int& yMin, int& yMax) {
  yMin = yMax = SampleToY(area, samples[indices.front()]);
  for (int index : indices) {
    const int y = SampleToY(area, samples[index]);
    yMin = std::min(yMin, y);
    yMax = std::max(yMax, y);
  }
}
}  // namespace

int SampleToY(const TRect& area, int sample) {
  return TruncToInt((area.Top + area.Bottom) * 0.5 + sample * static_cast<double>(area.Top - area.Bottom) / 65536);
}

void DrawMonoWave(TPaneImage& image, const TRect& strip, const TRect& area, const std::int16_t* samples, int count,
                  double a, double b, TColor colour, const TWaveViewProps& settings) {
  TColumnSpan span;
  if (samples == nullptr || !SpanOf(strip, area, count, a, b, settings, span)) return;
  const TRect clip = image.SetClip(strip);
  TColumnReads reads(settings, span.N, span.F, count);
  const double strength = settings.Strength.GetValue();
  std::vector<int> indices;
  double h = span.H;
  for (int x = span.First; x < span.End; ++x) {
    reads.Column(h, indices);
    if (reads.Points()) {
      for (int index : indices) Plot(image, x, SampleToY(area, samples[index]), colour, strength);
    } else if (!indices.empty()) {
      int yMin = 0, yMax = 0;
      MinMaxY(area, samples, indices, yMin, yMax);
      image.VLine(x, yMin, yMax, colour);
    }
  }
  image.SetClip(clip);
}

void DrawStereoWave(TPaneImage& image, const TRect& strip, const TRect& area, const std::int16_t* left,
                    const std::int16_t* right, int count, double a, double b, TColor drawColour, TColor leftColour,
                    TColor rightColour, const TWaveViewProps& settings) {
  TColumnSpan span;
  if (left == nullptr || right == nullptr || !SpanOf(strip, area, count, a, b, settings, span)) return;
  const TRect clip = image.SetClip(strip);
  TColumnReads reads(settings, span.N, span.F, count);
  const double strength = settings.Strength.GetValue();
  // Front left: the right channel first, the left on top; otherwise the left first.
  const bool leftInFront = settings.Front == 1;
  const bool mixed = settings.Front == 0;
  const std::int16_t* first = leftInFront ? right : left;
  const std::int16_t* second = leftInFront ? left : right;
  const TColor firstColour = leftInFront ? rightColour : leftColour;
  const TColor secondColour = leftInFront ? leftColour : rightColour;
  std::vector<int> indices, more;
  double h = span.H;
  for (int x = span.First; x < span.End; ++x) {
    if (!reads.Points()) {
      reads.Column(h, indices);
      if (indices.empty()) continue;
      int min1 = 0, max1 = 0, min2 = 0, max2 = 0;
      MinMaxY(area, first, indices, min1, max1);
      MinMaxY(area, second, indices, min2, max2);
      image.VLine(x, min1, max1, firstColour);
      image.VLine(x, min2, max2, secondColour);
      const int overlapTop = std::max(min1, min2);
      const int overlapBottom = std::min(max1, max2);
      if (mixed && overlapTop <= overlapBottom) image.VLine(x, overlapTop, overlapBottom, drawColour);
    } else if (mixed) {
      // One point of each channel per value, at the same index.
      reads.Column(h, indices);
      for (int index : indices) {
        Plot(image, x, SampleToY(area, left[index]), leftColour, strength);
        Plot(image, x, SampleToY(area, right[index]), rightColour, strength);
      }
    } else {
      // All points of the first channel, then all of the second: at fresh
      // random indices, or at the same positions again.
      if (reads.Random()) {
        reads.Column(h, indices, false);
        reads.Column(h, more);
      } else {
        reads.Column(h, indices);
        more = indices;
      }
      for (int index : indices) Plot(image, x, SampleToY(area, first[index]), firstColour, strength);
      for (int index : more) Plot(image, x, SampleToY(area, second[index]), secondColour, strength);
    }
  }
  image.SetClip(clip);
}

void DrawWave(TPaneImage& image, const TWaveSource& source, const TRect& area, const TRect& strip, double from,
              double to, const TWaveViewProps& settings, bool inverted) {
  const TColor drawColour = inverted ? settings.BackgroundColor : settings.SingleColor;
  const TColor leftColour = inverted ? settings.RightColor : settings.LeftColor;
  const TColor rightColour = inverted ? settings.LeftColor : settings.RightColor;
  const double a = MapRange(strip.Left + 0.5, area.Left, area.Right, from, to);
  const double b = MapRange(strip.Right + 0.5, area.Left, area.Right, from, to);
  if (source.Right == nullptr) {
    DrawMonoWave(image, strip, area, source.Left, source.Count, a, b, drawColour, settings);
    DrawGrids(image, source, from, to, strip, area, settings);
  } else if (settings.DrawSingle) {
    // Each channel in its half with its own grids, the halves parted by a line.
    const TAreaHalves h = SplitIntoHalves(area, strip);
    DrawMonoWave(image, h.UpperStrip, h.Upper, source.Left, source.Count, a, b, drawColour, settings);
    DrawGrids(image, source, from, to, h.UpperStrip, h.Upper, settings);
    DrawMonoWave(image, h.LowerStrip, h.Lower, source.Right, source.Count, a, b, drawColour, settings);
    DrawGrids(image, source, from, to, h.LowerStrip, h.Lower, settings);
    const TRect clip = image.SetClip(strip);
    image.HLine(strip.Left, strip.Right, h.Mid, settings.GridHorLinesColor);
    image.SetClip(clip);
  } else {
    DrawStereoWave(image, strip, area, source.Left, source.Right, source.Count, a, b, drawColour, leftColour,
                   rightColour, settings);
    DrawGrids(image, source, from, to, strip, area, settings);
  }
}

void DrawGrids(TPaneImage& image, const TWaveSource& source, double from, double to, const TRect& strip,
               const TRect& area, const TWaveViewProps& settings) {
  if (strip.Width() <= 0 || strip.Height() <= 0) return;
  const TRect clip = image.SetClip(strip);
  if (settings.UseGridVertLines) {
    PaintTimeGrid(image, from, to, source.SampleFreq, strip, area, settings.GridVertLinesColor);
  }
  if (settings.UseGridHorLines && source.Envelope != nullptr) {
    DrawValueGrid(image, *source.Envelope, strip, area, settings.GridHorLinesColor);
  }
  if (source.UserDrawing && settings.SlopeLine && settings.SlopeGrid) {
    DrawSlopeGrid(image, area, settings.SlopeGridColor);
  }
  image.SetClip(clip);
}

void PaintTimeGrid(TPaneImage& image, double from, double to, int sampleFreq, const TRect& strip, const TRect& area,
                   TColor colour) {
  if (to == from || sampleFreq <= 0 || area.Width() <= 0) return;
  const double f = sampleFreq;
  // Lines about 20 pixels apart or more, at round numbers of seconds.
  const double d = NiceStep(((to - from) / f) / (area.Width() * 0.05));
  auto secondsStep = [&](int column) {
    return std::trunc(MapRange(column, area.Left, area.Right, from / f, to / f) / d);
  };
  for (int i = strip.Left; i <= strip.Right; ++i) {
    if (secondsStep(i) > secondsStep(i - 1)) image.VLine(i, strip.Top, strip.Bottom - 1, colour);
  }
}

void DrawValueGrid(TPaneImage& image, const TEnvelope& envelope, const TRect& strip, const TRect& area,
                   TColor colour) {
  const int h = area.Height();
  if (h <= 0) return;
  auto v = [&](double rel) { return envelope.GetValueAtRelative(rel).GetValue(); };
  const int c = h / 2;
  const double centreChange = std::fabs(v((c + 1.0) / h) - v(static_cast<double>(c) / h));
  // An envelope flat at the centre row gives no lines at all.
  if (!(centreChange != 0)) return;
  const double baseStep = NiceStep(8 * centreChange);
  auto whole = [](double x) { return std::trunc(x); };
  for (int k = 0; k < h; ++k) {
    const double va = v(static_cast<double>(k) / h);
    const double vb = v((k + 1.0) / h);
    const double m = NiceStep(8 * std::fabs(vb - va));
    double s = baseStep;
    // The step follows how fast the values change at this row.
    for (int guard = 0; s / m > 9.9 && guard < 64; ++guard) {
      s = NiceStep(NiceStep(NiceStep(NiceStep(s / 3) / 3) / 3) / 3);
    }
    for (int guard = 0; s / m < 0.10101010101010101 && guard < 64; ++guard) s = NiceStep(NiceStep(s * 3) * 3);
    const double mid = NiceStep(s * 3);
    const double major = NiceStep(mid * 3);
    const int y = area.Bottom - k;
    if (whole(va / major) != whole(vb / major) || vb == 0 || (va < 0 && vb > 0) || (va > 0 && vb < 0)) {
      image.HLine(strip.Left, strip.Right, y, colour, 2);
    } else if (whole(va / mid) != whole(vb / mid)) {
      image.HLine(strip.Left, strip.Right, y, colour);
    } else if (whole(va / s) != whole(vb / s) && s / m > 1.0 / 3) {
      image.HLine(strip.Left, strip.Right, y, colour, 1, true);
    }
  }
}

void DrawSlopeGrid(TPaneImage& image, const TRect& area, TColor colour) {
  // Slopes as angles, the top of the area at +pi/2 (as the program's pi has it).
  constexpr double halfPi = 1.57076465;
  auto slopeLines = [&](double value, int width, bool dotted) {
    for (double angle : {std::atan(value), -std::atan(value)}) {
      const int y = TruncToInt(MapRange(angle, halfPi, -halfPi, area.Top, area.Bottom));
      image.HLine(area.Left, area.Right, y, colour, width, dotted);
    }
  };
  slopeLines(0, 2, false);
  slopeLines(1, 2, false);
  const int h = area.Height();
  static const double solid[] = {0.5, 2, 5, 10, 3, 4, 20, 30, 40};
  const int solidCount = h > 500 ? 9 : h > 300 ? 7 : h > 100 ? 4 : 2;
  for (int i = 0; i < solidCount; ++i) slopeLines(solid[i], 1, false);
  static const double dotted[] = {0.1, 0.2, 0.3, 0.4, 0.6, 0.7, 0.8, 0.9, 1.2, 1.4,
                                  1.6, 1.8, 15,  2.5, 3.5, 4.5, 6,   7,   8,   9};
  const int dottedCount = h > 400 ? 20 : h > 250 ? 16 : h > 150 ? 13 : h > 120 ? 12 : 1;
  for (int i = 0; i < dottedCount; ++i) slopeLines(dotted[i], 1, true);
}
