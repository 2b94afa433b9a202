// A canvas over QPainter with the drawing rules the program's drawings rely
// on: colours are 0x00BBGGRR values, a line leaves out its end pixel,
// rectangles exclude their right and bottom edge, and text is drawn opaque on
// the brush colour unless the brush is clear.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <cstdint>
#include <memory>
#include <string>

// A colour as stored in files and settings: 0x00BBGGRR.
using TColor = std::uint32_t;

constexpr TColor RGBColor(int r, int g, int b) {
  return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(TColor c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(TColor c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(TColor c) { return static_cast<int>((c >> 16) & 0xFF); }
QColor ToQColor(TColor c);
TColor FromQColor(const QColor& c);

constexpr TColor clBlack = RGBColor(0, 0, 0);
constexpr TColor clWhite = RGBColor(255, 255, 255);
constexpr TColor clGray = RGBColor(128, 128, 128);

// A rectangle in the program's convention: Right and Bottom lie just outside.
struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
};

// Hatches draw their lines in the brush colour and leave what lies between
// them as it was.
enum class TBrushStyle { solid, clear, bDiagonal, fDiagonal, vertical };

class TCanvas {
 public:
  // Paints on a device (a widget in its paint event, an image, a pixmap).
  explicit TCanvas(QPaintDevice* device);
  // Paints with a painter that the caller has begun.
  explicit TCanvas(QPainter& painter);
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  void SetPenColor(TColor c) { penColor_ = c; }
  void SetPenWidth(int w) { penWidth_ = w < 1 ? 1 : w; }
  void SetBrushColor(TColor c) { brushColor_ = c; }
  void SetBrushStyle(TBrushStyle s) { brushStyle_ = s; }
  void SetFont(const QFont& f);
  void SetFontColor(TColor c) { fontColor_ = c; }
  TColor PenColor() const { return penColor_; }
  int PenWidth() const { return penWidth_; }
  TColor BrushColor() const { return brushColor_; }
  TBrushStyle BrushStyle() const { return brushStyle_; }
  int PenX() const { return penX_; }
  int PenY() const { return penY_; }

  void MoveTo(int x, int y);
  // Draws from the pen position to (x, y) without the pixel at (x, y) itself.
  void LineTo(int x, int y);
  // Fills [Left, Right) x [Top, Bottom) with the brush colour.
  void FillRect(const TRect& r);
  // Outline with the pen and inside with the brush (unless clear).
  void Rectangle(const TRect& r);
  // The ellipse inside the box (right and bottom edge left out), outlined
  // with the pen and filled with the brush (unless clear).
  void Ellipse(const TRect& box);
  // Outlined with the pen and filled with the brush (unless clear), odd-even.
  void Polygon(const QPoint* points, int count);
  // Text with its top-left corner at (x, y).
  void TextOut(int x, int y, const std::string& text);
  // Text centred horizontally in the box [left, left + width), top at y.
  void TextInBox(int left, int y, int width, const std::string& text);
  void Draw(int x, int y, const QPixmap& pixmap);
  QPainter& Painter() { return *painter_; }

 private:
  void Init();
  QBrush CurrentBrush() const;
  QPen CurrentPen() const;
  std::unique_ptr<QPainter> owned_;
  QPainter* painter_;
  TColor penColor_ = clBlack;
  int penWidth_ = 1;
  TColor brushColor_ = clWhite;
  TBrushStyle brushStyle_ = TBrushStyle::solid;
  TColor fontColor_ = clBlack;
  int penX_ = 0, penY_ = 0;
};
