#include "wave/DrawCurve.h"

#include <algorithm>
#include <cmath>

#include "foundation/Values/NumericAlg.h"
#include "wave/DrawNode.h"
#include "wave/WaveDocAssert.h"

TSegmentCurve SegmentCurve(int drawKind, double x0, double x1, double y0, double y1, double m0, double m1) {
  TSegmentCurve c;
  const double dx = x1 - x0;
  if (!(dx > 0)) return c;
  const double dy = y1 - y0;
  const double dx2 = dx * dx;
  const double dx3 = dx2 * dx;
  switch (drawKind) {
    case DrawParabola:
      c.A = -2 * dy / dx3;
      c.B = 3 * dy / dx2;
      c.D = y0;
      break;
    case DrawBendingPoint: {
      const double g = dy - m0 * dx;
      const double dm = m1 - m0;
      c.A = -2 * g / dx3 + dm / dx2;
      c.B = 3 * g / dx2 - dm / dx;
      c.C = m0;
      c.D = y0;
      break;
    }
    default:
      break;
  }
  return c;
}

TSegmentCurve SegmentSlopeCurve(int drawKind, double x0, double x1, double y0, double y1, double m0, double m1) {
  const TSegmentCurve c = SegmentCurve(drawKind, x0, x1, y0, y1, m0, m1);
  TSegmentCurve s;
  s.A = 3 * c.A;
  s.B = 2 * c.B;
  s.C = c.C;
  return s;
}

namespace {

// The curve value as a sample: truncated toward zero and held inside the
// 16-bit range (an overshooting cubic would otherwise wrap and flip a peak).
// Without branches, so that the loops below vectorise.
inline std::int16_t ToSample(double v) {
  const double held = v < -32768.0 ? -32768.0 : (v > 32767.0 ? 32767.0 : v);
  return static_cast<std::int16_t>(static_cast<std::int32_t>(held));
}

// The segment the rendering stands on, with what each sample needs of it.
struct TSegment {
  const TDrawNode* second;
  TSegmentCurve curve;
  double x0, x1, y0, y1;
  double lo, hi;  // the positions a sample is held to (only a broken list needs them)

  void Set(const TDrawNode* a, int drawKind) {
    second = a->GetNext();
    x0 = a->Position;
    x1 = second->Position;
    y0 = a->WaveValue;
    y1 = second->WaveValue;
    lo = x0 < x1 ? x0 : x1;
    hi = x0 < x1 ? x1 : x0;
    curve = SegmentCurve(drawKind, x0, x1, y0, y1, a->RC, second->RC);
  }
};

// The first sample i >= from whose x = i / n lies after x1, or n when none does.
std::int32_t SegmentEnd(double x1, std::int32_t from, std::int32_t n) {
  if (!(static_cast<double>(n - 1) / n > x1)) return n;  // also a position that is not a number
  const double guess = std::floor(x1 * n) + 1;
  std::int32_t i = guess < from ? from : (guess > n - 1 ? n - 1 : static_cast<std::int32_t>(guess));
  while (i > from && static_cast<double>(i - 1) / n > x1) --i;
  while (!(static_cast<double>(i) / n > x1)) ++i;
  return i;
}

// Samples [begin, end) on one segment, each at x = i / n. Held: some sample
// lies outside the segment (only in a list that is out of order or ends
// before 1), so x is held to the segment's ends.
template <int Kind, bool Held>
void FillSamples(const TSegment& s, std::int32_t begin, std::int32_t end, std::int32_t n, std::int16_t* out) {
  const TSegmentCurve c = s.curve;
  const double dx = s.x1 - s.x0, dy = s.y1 - s.y0, x0 = s.x0, lo = s.lo, hi = s.hi;
  for (std::int32_t i = begin; i < end; ++i) {
    const double x = static_cast<double>(i) / n;
    const double xs = Held ? (x < lo ? lo : (x > hi ? hi : x)) : x;
    const double u = xs - x0;
    double v;
    if constexpr (Kind == DrawLinear) {
      v = s.y0 + (xs - x0) / dx * dy;  // MapRange(x, x0, x1, y0, y1)
    } else if constexpr (Kind == DrawParabola) {
      v = c.D + c.B * (u * u) + c.A * (u * u * u);
    } else {
      v = c.D + c.C * u + c.B * (u * u) + c.A * (u * u * u);
    }
    out[i] = ToSample(v);
  }
}

bool Finite(const TSegment& s) {
  return std::isfinite(s.x0) && std::isfinite(s.x1) && std::isfinite(s.curve.A) && std::isfinite(s.curve.B) &&
         std::isfinite(s.curve.C) && std::isfinite(s.curve.D);
}

template <int Kind>
void FillSegment(const TSegment& s, std::int32_t begin, std::int32_t end, std::int32_t n, std::int16_t* out) {
  if (begin >= end) return;
  if (Kind == DrawLinear && s.x0 == s.x1) {
    std::fill(out + begin, out + end, ToSample((s.y0 + s.y1) / 2));
    return;
  }
  if (!Finite(s)) {
    // Positions that are not numbers give silence.
    std::fill(out + begin, out + end, std::int16_t{0});
    return;
  }
  const bool inside = static_cast<double>(begin) / n >= s.lo && static_cast<double>(end - 1) / n <= s.hi;
  if (inside) {
    FillSamples<Kind, false>(s, begin, end, n, out);
  } else {
    FillSamples<Kind, true>(s, begin, end, n, out);
  }
}

void Fill(int drawKind, const TSegment& s, std::int32_t begin, std::int32_t end, std::int32_t n, std::int16_t* out) {
  switch (drawKind) {
    case DrawLinear:
      FillSegment<DrawLinear>(s, begin, end, n, out);
      break;
    case DrawParabola:
      FillSegment<DrawParabola>(s, begin, end, n, out);
      break;
    default:
      FillSegment<DrawBendingPoint>(s, begin, end, n, out);
      break;
  }
}

}  // namespace

double DrawnSampleCount(int freq, double seconds) { return std::trunc(freq * seconds + 1); }

void RenderDrawNodes(const TDrawNode* first, int drawKind, std::int16_t* out, std::int32_t n) {
  if (first == nullptr || first->GetNext() == nullptr || n <= 0) return;
  const bool knownKind = drawKind == DrawLinear || drawKind == DrawParabola || drawKind == DrawBendingPoint;
  WAVE_DOC_ASSERT(knownKind, "false");
  if (!knownKind) {
    std::fill(out, out + n, std::int16_t{0});
    return;
  }
  // Each sample lies on the first segment whose end is not before it; the
  // segment moves on only at the samples beyond its end.
  TSegment seg;
  seg.Set(first, drawKind);
  std::int32_t i = 0;
  while (i < n) {
    const std::int32_t end = SegmentEnd(seg.x1, i, n);
    Fill(drawKind, seg, i, end, n, out);
    i = end;
    if (i >= n) break;
    const TDrawNode* nextNode = seg.second->GetNext();
    if (nextNode == nullptr) {
      // A list that ends before 1: the last segment holds on to its end.
      WAVE_DOC_ASSERT(nextNode != nullptr, "nextNode != NULL");
      Fill(drawKind, seg, i, n, n, out);
      break;
    }
    seg.Set(seg.second, drawKind);
  }
}
