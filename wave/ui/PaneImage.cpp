/*
 * Writes pixels directly into the memory of a QImage, with the limits of the clip applied before a
 * row is touched. SetClip narrows the area for the drawing calls that follow and hands back the
 * former clip so that a caller can restore it. Row itself checks nothing, so a new drawing method
 * must do its own clipping first.
 */
#include "wave/ui/PaneImage.h"

#include <algorithm>

// The middle row belongs to the lower half: rows 0 to 100 (Bottom 101) give Mid 50, so 50 rows
// above and 51 below. A strip lying in one half only leaves the other strip with Bottom at or
// above Top, which SetClip turns into an empty clip.
TAreaHalves SplitIntoHalves(const TRect& area, const TRect& strip) {
  TAreaHalves halves;
  halves.Mid = (area.Top + area.Bottom) / 2;
  halves.Upper = TRect{area.Left, area.Top, area.Right, halves.Mid};
  halves.Lower = TRect{area.Left, halves.Mid, area.Right, area.Bottom};
  halves.UpperStrip = TRect{strip.Left, strip.Top, strip.Right, std::min(strip.Bottom, halves.Mid)};
  halves.LowerStrip = TRect{strip.Left, std::max(strip.Top, halves.Mid), strip.Right, strip.Bottom};
  return halves;
}

// Keeps a bare pointer into the picture, so the image must outlive this object and must not be
// replaced meanwhile.
TPaneImage::TPaneImage(QImage& image)
    : bits(reinterpret_cast<std::uint32_t*>(image.bits())),
      stride(image.bytesPerLine() / 4),
      width(image.width()),
      height(image.height()),
      clip{0, 0, image.width(), image.height()} {}

TRect TPaneImage::SetClip(const TRect& rect) {
  const TRect before = clip;
  // Left and Top are limited first because they are the lower bounds for Right and Bottom; a
  // reversed rectangle so becomes an empty clip.
  clip.Left = std::clamp(rect.Left, 0, width);
  clip.Right = std::clamp(rect.Right, clip.Left, width);
  clip.Top = std::clamp(rect.Top, 0, height);
  clip.Bottom = std::clamp(rect.Bottom, clip.Top, height);
  return before;
}

// Reading is bounded by the picture and not by the clip, so neighbours outside the strip can be
// read.
TColor TPaneImage::Pixel(int x, int y) const {
  if (x < 0 || x >= width || y < 0 || y >= height) return clBlack;
  return FromPixel(Row(y)[x]);
}

void TPaneImage::SetPixel(int x, int y, TColor colour) {
  if (Inside(x, y)) Row(y)[x] = ToPixel(colour);
}

void TPaneImage::BlendPixel(int x, int y, TColor colour, double s) {
  if (!Inside(x, y)) return;
  const TColor old = FromPixel(Row(y)[x]);
  // With s = 0.25, a new byte of 200 over an old 100 gives 50 + 75 = 125.
  auto mix = [s](int c, int o) { return static_cast<int>(s * c + (1 - s) * o); };
  Row(y)[x] = ToPixel(RGBColor(mix(RedOf(colour), RedOf(old)), mix(GreenOf(colour), GreenOf(old)),
                               mix(BlueOf(colour), BlueOf(old))));
}

void TPaneImage::VLine(int x, int y0, int y1, TColor colour) {
  if (x < clip.Left || x >= clip.Right) return;
  if (y0 > y1) std::swap(y0, y1);
  y0 = std::max(y0, clip.Top);
  y1 = std::min(y1, clip.Bottom - 1);
  const std::uint32_t pixel = ToPixel(colour);
  for (int y = y0; y <= y1; ++y) Row(y)[x] = pixel;
}

void TPaneImage::HLine(int x0, int x1, int y, TColor colour, int penWidth, bool dotted) {
  const std::uint32_t pixel = ToPixel(colour);
  const int from = std::max(x0, clip.Left);
  const int to = std::min(x1, clip.Right);
  for (int row = y - (penWidth >= 2 ? 1 : 0); row <= y; ++row) {
    if (row < clip.Top || row >= clip.Bottom) continue;
    std::uint32_t* line = Row(row);
    for (int x = from; x < to; ++x) {
      // The dots are counted from x0 and not from the clipped start, so a line painted in several
      // strips keeps one pattern. With x0 = 10, pixels 10 to 12 are drawn and 13 to 15 left out,
      // wherever the clip begins.
      if (!dotted || ((x - x0) / 3) % 2 == 0) line[x] = pixel;
    }
  }
}

void TPaneImage::FillRect(const TRect& rect, TColor colour) {
  FillBox(rect.Left, rect.Top, rect.Right - 1, rect.Bottom - 1, colour);
}

void TPaneImage::FillBox(int left, int top, int right, int bottom, TColor colour) {
  left = std::max(left, clip.Left);
  right = std::min(right, clip.Right - 1);
  top = std::max(top, clip.Top);
  bottom = std::min(bottom, clip.Bottom - 1);
  // Without this return a reversed range would reach std::fill, which needs its start not to lie
  // behind its end.
  if (left > right || top > bottom) return;
  const std::uint32_t pixel = ToPixel(colour);
  for (int y = top; y <= bottom; ++y) std::fill(Row(y) + left, Row(y) + right + 1, pixel);
}
