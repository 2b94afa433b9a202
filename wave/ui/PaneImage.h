// TPaneImage: drawing straight into a pane's backing picture, pixel by pixel,
// as the wave and volume drawings need it: colours are 0x00BBGGRR values,
// pixels are read back for blending, and every operation stays inside a clip
// rectangle (the strip being painted) and the picture.
#pragma once

#include <QImage>
#include <cstdint>

#include "platform/canvas.h"

// An area split at its middle row (toward zero) into two halves, one channel
// of a stereo picture each, and a strip of the area cut to each half.
struct TAreaHalves {
  int Mid = 0;
  TRect Upper, Lower;
  TRect UpperStrip, LowerStrip;
};
TAreaHalves SplitIntoHalves(const TRect& area, const TRect& strip);

class TPaneImage {
 public:
  // The picture must be of QImage::Format_RGB32. The clip starts as the whole picture.
  explicit TPaneImage(QImage& image);

  int Width() const { return width; }
  int Height() const { return height; }
  // Clips to the rectangle within the picture; returns the clip before.
  TRect SetClip(const TRect& rect);
  const TRect& Clip() const { return clip; }

  // The colour of a pixel; black outside the picture.
  TColor Pixel(int x, int y) const;
  void SetPixel(int x, int y, TColor colour);
  // Each byte becomes trunc(s x colour + (1 - s) x old byte).
  void BlendPixel(int x, int y, TColor colour, double s);
  // A vertical line from y0 to y1, both included, whichever is larger.
  void VLine(int x, int y0, int y1, TColor colour);
  // A horizontal line of [x0, x1) at y; a width of 2 also covers the row above;
  // dotted draws 3 pixels on and 3 off from x0.
  void HLine(int x0, int x1, int y, TColor colour, int penWidth = 1, bool dotted = false);
  // [Left, Right) x [Top, Bottom).
  void FillRect(const TRect& rect, TColor colour);
  // [left, right] x [top, bottom], both ends included.
  void FillBox(int left, int top, int right, int bottom, TColor colour);

  static std::uint32_t ToPixel(TColor colour) {
    return 0xFF000000u | ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
  }
  static TColor FromPixel(std::uint32_t pixel) {
    return ((pixel >> 16) & 0xFFu) | (pixel & 0xFF00u) | ((pixel & 0xFFu) << 16);
  }

 private:
  bool Inside(int x, int y) const { return x >= clip.Left && x < clip.Right && y >= clip.Top && y < clip.Bottom; }
  std::uint32_t* Row(int y) const { return bits + static_cast<std::ptrdiff_t>(y) * stride; }

  std::uint32_t* bits;
  std::ptrdiff_t stride;  // in pixels
  int width;
  int height;
  TRect clip;
};
