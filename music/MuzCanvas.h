// The drawing surface the music notation draws on: every coordinate is
// computed by the music model, which hands the surface only primitives. The
// music window implements it over its canvas; tests record what arrives.
// Colours are 0x00BBGGRR values as stored in music files.
#pragma once

#include <cstdint>
#include <string>

struct TMuzPoint {
  int X = 0;
  int Y = 0;
  bool operator==(const TMuzPoint&) const = default;
};

// Right and Bottom lie just outside the rectangle.
struct TMuzRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  bool operator==(const TMuzRect&) const = default;
};

// Solid, or one of the hatches, whose lines leave what lies between them as it was.
enum TMuzBrushStyle : std::uint8_t {
  muzBrushSolid = 0,
  muzBrushBDiagonal = 1,  // lines rising from bottom left to top right
  muzBrushFDiagonal = 2,  // lines falling from top left to bottom right
  muzBrushVertical = 3,
};

struct TMuzFont {
  const char* Name = "Times New Roman";
  int Size = 12;  // points
  bool Bold = false;
  bool operator==(const TMuzFont& other) const {
    return std::string(Name) == other.Name && Size == other.Size && Bold == other.Bold;
  }
};

class TMuzCanvas {
 public:
  virtual ~TMuzCanvas() = default;

  // Pen for lines and outlines.
  virtual void SetPen(int color, int width) = 0;
  // Brush for fills.
  virtual void SetBrush(int color, TMuzBrushStyle style) = 0;
  // From (x1, y1) towards (x2, y2), leaving out the pixel at (x2, y2).
  virtual void Line(int x1, int y1, int x2, int y2) = 0;
  // The rectangle in the brush, without its right and bottom edge.
  virtual void FillRect(const TMuzRect& r) = 0;
  // The ellipse inside the box (right and bottom edge left out), outlined
  // with the pen and filled with the brush.
  virtual void Ellipse(const TMuzRect& box) = 0;
  // Outlined with the pen and filled with the brush.
  virtual void Polygon(const TMuzPoint* points, int count) = 0;
  // Text with its top left at (x, y) in the colour, on an opaque background.
  virtual void Text(int x, int y, const std::string& text, const TMuzFont& font, int color, int background) = 0;
};

// A surface that drops everything: what lies outside the exposed area of a
// paint is laid out and measured but not sent to the window.
class TMuzNullCanvas : public TMuzCanvas {
 public:
  void SetPen(int, int) override {}
  void SetBrush(int, TMuzBrushStyle) override {}
  void Line(int, int, int, int) override {}
  void FillRect(const TMuzRect&) override {}
  void Ellipse(const TMuzRect&) override {}
  void Polygon(const TMuzPoint*, int) override {}
  void Text(int, int, const std::string&, const TMuzFont&, int, int) override {}
};
