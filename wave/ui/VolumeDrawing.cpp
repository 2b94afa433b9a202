/*
 * Paints volume cells as coloured boxes into a strip of a pane's picture. DrawVolumeDiagram picks
 * the layout and hands over to the single-channel or the joined drawing. Both of these clip to the
 * strip, fill it with the zero colour, map the strip to a range of cells, and then turn each
 * computed cell's volume into a level, the level into a colour and the cell into a pixel box. The
 * clip that was set before is put back at the end, so a return added between the two SetClip calls
 * would leave the strip's clip in force.
 */
#include "wave/ui/VolumeDrawing.h"

#include <algorithm>
#include <cmath>

#include "foundation/Values/NumericAlg.h"
#include "wave/VolumeArray.h"
#include "wave/VoldViewProps.h"
#include "wave/WaveDocAssert.h"
#include "wave/ui/PaneImage.h"

namespace {
// A cell's pixel box, both ends included.
struct TCellBox {
  int Left, Top, Right, Bottom;
};

// The right edge is the next cell's left edge minus 1 before cutting, so from pixel 1 on
// neighbours neither overlap nor leave a gap. With cells 2.5 pixels wide from 0, column 0 fills 0
// .. 1 and column 1 fills 2 .. 4. A cell lying within one pixel can get a right edge one less than
// its left.
TCellBox CellBox(const TVolumeCellRange& r, int column, int row) {
  return {TruncToInt(MapRange(column, r.C0, r.C1, r.X0, r.X1)), TruncToInt(MapRange(row, r.R0, r.R1, r.Y0, r.Y1)),
          TruncToInt(MapRange(column + 1, r.C0, r.C1, r.X0, r.X1) - 1),
          TruncToInt(MapRange(row + 1, r.R0, r.R1, r.Y0, r.Y1) - 1)};
}

// Level must be within 0 .. 1 or the result can leave the byte range; callers cut it at 1. Level
// 0.25 between 200 and 100 gives 175.
int Blend(double level, int zero, int full) { return static_cast<int>((1 - level) * zero + level * full); }

// The square roots in VolumeLevel need a volume of zero or more.
float CheckedVolume(const TVolumeArray& array, int column, int row) {
  const float volume = array.GetVolume(column, row);
  WAVE_DOC_ASSERT(volume >= 0, "volume >= 0");
  return volume;
}

bool Empty(const TRect& r) { return r.Width() <= 0 || r.Height() <= 0; }
}  // namespace

// Maps strip pixels to samples, then samples to columns. For an area 0 .. 100 showing samples 0 ..
// 1000 of 1000 in 50 columns, a strip 10 .. 20 covers samples 100 .. 200, so C0 is 5 and C1 is 11.
TVolumeCellRange VolumeCellRange(const TRect& area, const TRect& strip, double from, double to, int count,
                                 int width, int height) {
  TVolumeCellRange r;
  const double s0 = MapRange(strip.Left, area.Left, area.Right, from, to);
  const double s1 = MapRange(strip.Right, area.Left, area.Right, from, to);
  r.C0 = TruncToInt(MapRange(s0, 0, count, 0, width));
  // The extra 1 takes in a column that the strip's right edge cuts through. At the end of the wave
  // this can pass the array's width, so the drawing loops cap C1 by the computed columns.
  r.C1 = TruncToInt(MapRange(s1, 0, count, 0, width) + 1);
  r.R0 = TruncToInt(MapRange(strip.Top, area.Top, area.Bottom, 0, height));
  r.R1 = TruncToInt(MapRange(strip.Bottom, area.Top, area.Bottom, 0, height) + 1);
  // The way back from whole columns gives the cells' own edges, not the strip's. The box may
  // therefore reach outside the strip, and cells keep their place whichever strip is drawn. In the
  // example above X1 is 22, beyond the strip's 20.
  r.X0 = MapRange(MapRange(r.C0, 0, width, 0, count), from, to, area.Left, area.Right);
  r.X1 = MapRange(MapRange(r.C1, 0, width, 0, count), from, to, area.Left, area.Right);
  r.Y0 = MapRange(r.R0, 0, height, area.Top, area.Bottom);
  r.Y1 = MapRange(r.R1, 0, height, area.Top, area.Bottom);
  return r;
}

double VolumeLevel(float volume, const TVoldViewProps& settings) {
  const double v = volume;
  double level = v;
  switch (settings.Sensitivity) {
    case 0: level = v * v; break;
    case 2: level = std::sqrt(v); break;
    case 3: level = std::sqrt(std::sqrt(v)); break;
    // Setting 1 and unknown settings keep v. For v = 0.25 the settings 0 to 3 give 0.0625, 0.25,
    // 0.5 and about 0.71, so higher settings lift quiet cells.
    default: break;
  }
  return level * settings.Strength.GetValue();
}

TColor VolumeCellColour(double level, TColor zeroColour, TColor fullColour, const TVoldViewProps& settings,
                        bool inverted) {
  // The palette gets the level uncut: with a strength above 1 it can exceed 1, or fall below 0
  // when inverted.
  if (settings.UseColorPalette1D) return settings.ColorPalette1D.ColorAt(inverted ? 1 - level : level);
  level = std::min(level, 1.0);
  return RGBColor(Blend(level, RedOf(zeroColour), RedOf(fullColour)),
                  Blend(level, GreenOf(zeroColour), GreenOf(fullColour)),
                  Blend(level, BlueOf(zeroColour), BlueOf(fullColour)));
}

TColor JoinedCellColour(double a, double b, TColor zeroColour, TColor bothColour, TColor leftColour,
                        TColor rightColour) {
  a = std::min(a, 1.0);
  b = std::min(b, 1.0);
  // Two silent sides would make the ratio below 0 / 0.
  if (a == 0 && b == 0) return zeroColour;
  // The louder side's level carries the mix of the both colour and its own.
  const bool leftLouder = a > b;
  const double loud = leftLouder ? a : b;
  // The ratio of quieter to louder is the share of the both colour. Levels 0.8 and 0.2 give t =
  // 0.25, so with bytes both 200, left 100 and zero 0 the result is 0.8 x (50 + 75) = 100. At
  // equal levels t is 1 and the choice of side does not matter.
  const double t = leftLouder ? b / a : a / b;
  const TColor side = leftLouder ? leftColour : rightColour;
  auto byte = [&](int both, int own, int zero) {
    return static_cast<int>(loud * (t * both + (1 - t) * own) + (1 - loud) * zero);
  };
  return RGBColor(byte(RedOf(bothColour), RedOf(side), RedOf(zeroColour)),
                  byte(GreenOf(bothColour), GreenOf(side), GreenOf(zeroColour)),
                  byte(BlueOf(bothColour), BlueOf(side), BlueOf(zeroColour)));
}

void DrawVolumeArray(TPaneImage& image, const TVolumeArray* array, const TRect& area, const TRect& strip,
                     double from, double to, int count, const TVoldViewProps& settings, bool inverted) {
  if (Empty(strip)) return;
  // Columns not yet computed show this colour even when a palette colours the cells.
  const TColor zeroColour = inverted ? settings.SingleColor : settings.BackgroundColor;
  const TColor fullColour = inverted ? settings.BackgroundColor : settings.SingleColor;
  // Each cell stays inside the strip (its right and bottom edges lie outside).
  const TRect clip = image.SetClip(strip);
  image.FillRect(strip, zeroColour);
  if (array != nullptr && count > 0) {
    const TVolumeCellRange r =
        VolumeCellRange(area, strip, from, to, count, array->GetWidth(), array->GetHeight());
    const int end = std::min(r.C1, array->GetComputedColumns());
    for (int i = r.C0; i < end; ++i) {
      for (int j = r.R0; j < r.R1; ++j) {
        const double level = VolumeLevel(CheckedVolume(*array, i, j), settings);
        const TCellBox box = CellBox(r, i, j);
        image.FillBox(box.Left, box.Top, box.Right, box.Bottom,
                      VolumeCellColour(level, zeroColour, fullColour, settings, inverted));
      }
    }
  }
  image.SetClip(clip);
}

void DrawVolumeArraysJoined(TPaneImage& image, const TVolumeArray* left, const TVolumeArray* right,
                            const TRect& area, const TRect& strip, double from, double to, int count,
                            const TVoldViewProps& settings, bool inverted) {
  if (Empty(strip)) return;
  const TColor zeroColour = inverted ? settings.SingleColor : settings.BackgroundColor;
  const TColor bothColour = inverted ? settings.BackgroundColor : settings.SingleColor;
  const TColor leftColour = inverted ? settings.RightColor : settings.LeftColor;
  const TColor rightColour = inverted ? settings.LeftColor : settings.RightColor;
  const TRect clip = image.SetClip(strip);
  image.FillRect(strip, zeroColour);
  if (left != nullptr && right != nullptr && count > 0) {
    const int width = left->GetWidth();
    const int height = left->GetHeight();
    // One cell range, taken from the left array's size, indexes both arrays, so their sizes must
    // agree.
    WAVE_DOC_ASSERT(right->GetWidth() == width, "volumeArrayRight->GetWidth() == arrayWidth");
    WAVE_DOC_ASSERT(right->GetHeight() == height, "volumeArrayRight->GetHeight() == arrayHeight");
    const TVolumeCellRange r = VolumeCellRange(area, strip, from, to, count, width, height);
    const int leftComputed = left->GetComputedColumns();
    const int rightComputed = right->GetComputedColumns();
    const int end = std::min(r.C1, std::max(leftComputed, rightComputed));
    for (int i = r.C0; i < end; ++i) {
      for (int j = r.R0; j < r.R1; ++j) {
        // A channel is not read past its own computed columns. With 40 left and 30 right columns
        // computed, columns 30 .. 39 show the left channel alone.
        const double a = i < leftComputed ? VolumeLevel(CheckedVolume(*left, i, j), settings) : 0;
        const double b = i < rightComputed ? VolumeLevel(CheckedVolume(*right, i, j), settings) : 0;
        const TCellBox box = CellBox(r, i, j);
        image.FillBox(box.Left, box.Top, box.Right, box.Bottom,
                      JoinedCellColour(a, b, zeroColour, bothColour, leftColour, rightColour));
      }
    }
  }
  image.SetClip(clip);
}

void DrawVolumeDiagram(TPaneImage& image, const TVolumeArray* single, const TVolumeArray* left,
                       const TVolumeArray* right, int channels, const TRect& area, const TRect& strip, double from,
                       double to, int count, const TVoldViewProps& settings, bool inverted) {
  if (Empty(strip)) return;
  // Every channel count other than 2 takes the single array.
  if (channels != 2) {
    DrawVolumeArray(image, single, area, strip, from, to, count, settings, inverted);
  } else if (settings.DrawSingle) {
    const TAreaHalves h = SplitIntoHalves(area, strip);
    DrawVolumeArray(image, left, h.Upper, h.UpperStrip, from, to, count, settings, inverted);
    DrawVolumeArray(image, right, h.Lower, h.LowerStrip, from, to, count, settings, inverted);
  } else {
    DrawVolumeArraysJoined(image, left, right, area, strip, from, to, count, settings, inverted);
  }
}
