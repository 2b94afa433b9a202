// A music canvas for tests: keeps every primitive with the pen and brush in
// force when it arrived, and finds them by kind and place.
#pragma once

#include <string>
#include <vector>

#include "music/MuzCanvas.h"

struct MuzPrimitive {
  enum Kind { line, fillRect, ellipse, polygon, textOut };
  Kind kind = line;
  int penColor = 0;
  int penWidth = 1;
  int brushColor = 0;
  TMuzBrushStyle brushStyle = muzBrushSolid;
  // A line runs from (Left, Top) to (Right, Bottom); rectangles and ellipse boxes as given.
  TMuzRect rect;
  std::vector<TMuzPoint> points;
  std::string text;
  TMuzFont font;
  int textColor = 0;
  int textBackground = 0;
};

class RecordingMuzCanvas : public TMuzCanvas {
 public:
  void SetPen(int color, int width) override {
    penColor_ = color;
    penWidth_ = width;
  }
  void SetBrush(int color, TMuzBrushStyle style) override {
    brushColor_ = color;
    brushStyle_ = style;
  }
  void Line(int x1, int y1, int x2, int y2) override { Add(MuzPrimitive::line).rect = TMuzRect{x1, y1, x2, y2}; }
  void FillRect(const TMuzRect& r) override { Add(MuzPrimitive::fillRect).rect = r; }
  void Ellipse(const TMuzRect& box) override { Add(MuzPrimitive::ellipse).rect = box; }
  void Polygon(const TMuzPoint* points, int count) override {
    Add(MuzPrimitive::polygon).points.assign(points, points + count);
  }
  void Text(int x, int y, const std::string& text, const TMuzFont& font, int color, int background) override {
    MuzPrimitive& p = Add(MuzPrimitive::textOut);
    p.rect = TMuzRect{x, y, x, y};
    p.text = text;
    p.font = font;
    p.textColor = color;
    p.textBackground = background;
  }

  std::vector<MuzPrimitive> Of(MuzPrimitive::Kind kind) const {
    std::vector<MuzPrimitive> found;
    for (const MuzPrimitive& p : primitives)
      if (p.kind == kind) found.push_back(p);
    return found;
  }
  // Lines from (x1, y1) to (x2, y2) exactly.
  int CountLines(int x1, int y1, int x2, int y2) const {
    int n = 0;
    for (const MuzPrimitive& p : Of(MuzPrimitive::line)) n += p.rect == TMuzRect{x1, y1, x2, y2};
    return n;
  }
  const MuzPrimitive* FindRect(MuzPrimitive::Kind kind, const TMuzRect& r) const {
    for (const MuzPrimitive& p : primitives)
      if (p.kind == kind && p.rect == r) return &p;
    return nullptr;
  }
  // Vertical lines at x (from either end), as "y1-y2".
  std::vector<std::string> VerticalLinesAt(int x) const {
    std::vector<std::string> found;
    for (const MuzPrimitive& p : Of(MuzPrimitive::line))
      if (p.rect.Left == x && p.rect.Right == x)
        found.push_back(std::to_string(p.rect.Top) + "-" + std::to_string(p.rect.Bottom));
    return found;
  }
  void Clear() { primitives.clear(); }

  std::vector<MuzPrimitive> primitives;

 private:
  MuzPrimitive& Add(MuzPrimitive::Kind kind) {
    MuzPrimitive& p = primitives.emplace_back();
    p.kind = kind;
    p.penColor = penColor_;
    p.penWidth = penWidth_;
    p.brushColor = brushColor_;
    p.brushStyle = brushStyle_;
    return p;
  }
  int penColor_ = 0;
  int penWidth_ = 1;
  int brushColor_ = 0;
  TMuzBrushStyle brushStyle_ = muzBrushSolid;
};
