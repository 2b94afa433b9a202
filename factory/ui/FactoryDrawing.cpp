/*
 * Paints a factory on a canvas: its frame, its ports with their captions, the connection arrows
 * and the nodes. DrawFactory is the way in; it paints the frame and its ports first and then hands
 * the nodes one by one to DrawFactoryNode, which paints body, captions, arrows and glyphs in that
 * order. Later painting covers earlier painting, so these orders decide what stays visible.
 * Content coordinates are turned into view coordinates by the scroll offsets h and v before
 * drawing. The optional callbacks of the style replace the design look with other colours,
 * outlines, pictures and sound marks. The helpers share the canvas pen and brush and leave them
 * changed.
 */
#include "factory/ui/FactoryDrawing.h"

#include <QFontMetrics>
#include <QPoint>
#include <QStaticText>
#include <unordered_map>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "factory/sntConnection.h"
#include "factory/sntInOut.h"
#include "factory/sntNode.h"
#include "factory/sntNodeInOut.h"
#include "factory/unitSnt.h"
#include "foundation/Values/ColorAlg.h"
#include "factory/ui/NodeTexts.h"
#include "widgets/DrawFramedRect.h"

namespace {

// Laid-out texts by font and text: a factory draws the same names and types
// on every paint, and laying a text out costs more than drawing it.
struct TLaidOutText {
  QStaticText text;
  int width = 0;
};
// The key is one character for the font followed by the text: "Gain" is stored as "8Gain" for font
// key 8 and as ":Gain" for 10. The font itself is not in the key, so different fonts need
// different keys. The returned reference holds until a later call empties the cache, so use it
// before laying out another text. The cache is static and has no lock.
const TLaidOutText& LaidOut(const QFont& font, int fontKey, const std::string& text) {
  static std::unordered_map<std::string, TLaidOutText> cache;
  // Emptied as a whole once it holds more than 8192 texts, which bounds its memory. This happens
  // before the lookup, so it cannot invalidate the entry this call returns.
  if (cache.size() > 8192) cache.clear();
  std::string key(1, static_cast<char>('0' + fontKey));
  key += text;
  auto found = cache.find(key);
  if (found != cache.end()) return found->second;
  TLaidOutText laid;
  const QString s = QString::fromLatin1(text.c_str());
  laid.text.setText(s);
  // Without this, a name that looks like markup would be laid out as rich text.
  laid.text.setTextFormat(Qt::PlainText);
  // The layout is made in advance for this font; painting with another font would lay the text out
  // again.
  laid.text.prepare(QTransform(), font);
  laid.width = TextWidth(font, fontKey, text);
  return cache.emplace(std::move(key), std::move(laid)).first->second;
}

// Text with its top-left corner at (x, y), on the brush colour unless the brush is clear.
void DrawText(TCanvas& canvas, const QFont& font, int fontKey, int x, int y, const std::string& text, TColor colour) {
  const TLaidOutText& laid = LaidOut(font, fontKey, text);
  QPainter& painter = canvas.Painter();
  painter.setFont(font);
  // DrawNodeBody clears the brush so that names stand directly on the node's colour; DrawCaption
  // sets a solid one to get its shaded ground.
  if (canvas.BrushStyle() == TBrushStyle::solid) {
    painter.fillRect(x, y, laid.width, QFontMetrics(font).height(), ToQColor(canvas.BrushColor()));
  }
  painter.setPen(ToQColor(colour));
  painter.drawStaticText(x, y, laid.text);
}

// View coordinates of content coordinates, held to a million pixels either
// way: rectangles from files may lie anywhere in 32 bits, and sums of such
// coordinates must not overflow; beyond that nothing is visible anyway.
int ToView(int a, int scroll) {
  constexpr std::int64_t reach = 1000000;
  // The difference is taken in 64 bits before it is clamped: 2147483647 with a scroll of -100
  // gives 2147483747 and ends as 1000000. Later sums with glyph sizes and offsets then stay far
  // within int.
  return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{a} - scroll, -reach, reach));
}
TRect Shifted(const TSntRect& r, int h, int v) {
  return TRect{ToView(r.Left, h), ToView(r.Top, v), ToView(r.Right, h), ToView(r.Bottom, v)};
}
// The same shift as Shifted, in the rectangle type that the text layout and the ports' border
// positions take.
TSntRect ShiftedSnt(const TSntRect& r, int h, int v) {
  return TSntRect{ToView(r.Left, h), ToView(r.Top, v), ToView(r.Right, h), ToView(r.Bottom, v)};
}

// Draws the outline in the current pen without filling the inside, and leaves the brush solid
// whatever it was before.
void Frame(TCanvas& canvas, int l, int t, int r, int b) {
  canvas.SetBrushStyle(TBrushStyle::clear);
  canvas.Rectangle(TRect{l, t, r, b});
  canvas.SetBrushStyle(TBrushStyle::solid);
}

// Lines into a target from its source, in the source's type colour.
void DrawConnection(TCanvas& canvas, const TSountoryOutputTarget& target, int setback, int h, int v) {
  const TSountoryInputSource* source = target.GetSource();
  // An unconnected target has no arrow.
  if (source == nullptr) return;
  const TSountoryAlgInputOutput& port = source->GetPort();
  DrawArrow(canvas, ShiftedPoint(source->GetConnectPoint(), h, v), ShiftedPoint(target.GetConnectPoint(), h, v),
            setback, port.IsWave() ? 2 : 1, port.GetGlyphColour());
}

// A port's caption where its layout put it, in the port's colour on a
// darker shade of the ground.
void DrawCaption(TCanvas& canvas, const TPortCaption& caption, int pointSize, TColor ground) {
  const QFont& font = CaptionFont(pointSize);
  const TColor colour = caption.port->GetGlyphColour();
  canvas.SetBrushColor(BlendColors(clBlack, ground, 0.75));
  canvas.SetBrushStyle(TBrushStyle::solid);
  for (const TPlacedText& line : caption.lines)
    DrawText(canvas, font, pointSize, line.box.left(), line.box.top(), line.text, colour);
}

// The pictures a node shows under its top lines.
std::vector<QPixmap> NodePictures(const TSountoryNode& node, const TFactoryPaintStyle& style) {
  // The run-always mark, asked for as picture -1, comes before the node's own picture. Without a
  // picture callback the row is empty.
  std::vector<QPixmap> pictures;
  if (!style.Picture) return pictures;
  if (node.RunAlways != 0) pictures.push_back(style.Picture(-1));
  pictures.push_back(style.Picture(node.GetImageIndex()));
  // Empty pictures are dropped here, so they take no gap in RowWidth and get no frame in
  // DrawPictures.
  std::erase_if(pictures, [](const QPixmap& p) { return p.width() == 0; });
  return pictures;
}

// Five pixels separate neighbours, with none after the last: two pictures 16 wide give 16 + 16 + 5
// = 37.
int RowWidth(const std::vector<QPixmap>& pictures) {
  if (pictures.empty()) return 0;
  int rowWidth = 0;
  for (const QPixmap& p : pictures) rowWidth += p.width();
  return rowWidth + 5 * (static_cast<int>(pictures.size()) - 1);
}

// Each picture gets a white frame inside a black one and is drawn last, over the white. For a 16
// by 16 picture in a row at (100, 50), the black frame is 100, 50 to 118, 70, the white one 101,
// 51 to 117, 69, and the picture starts at (101, 52). The next x is 101 + 16 + 5 = 122.
void DrawPictures(TCanvas& canvas, const std::vector<QPixmap>& pictures, const QRect& row) {
  if (pictures.empty()) return;
  int x = row.left() + 1;
  const int line = row.top();
  for (const QPixmap& p : pictures) {
    canvas.SetPenColor(clWhite);
    Frame(canvas, x, line + 1, x + p.width(), line + p.height() + 3);
    canvas.SetPenColor(clBlack);
    Frame(canvas, x - 1, line, x + p.width() + 1, line + p.height() + 4);
    canvas.Draw(x, line + 2, p);
    x += p.width() + 5;
  }
}

void DrawNodeBody(TCanvas& canvas, const TNodeTexts& texts, const std::vector<QPixmap>& pictures, TColor colour,
                  const TRect& rect) {
  DrawFramedRect(canvas, rect, colour);
  QPainter& painter = canvas.Painter();
  canvas.SetBrushStyle(TBrushStyle::clear);
  canvas.SetFontColor(clBlack);
  auto top = [&](const TPlacedText& text, int clipBottom, bool italic) {
    const QFont& font = NameFont(italic);
    const int key = italic ? italicNameFontKey : nameFontKey;
    // Clipped to its box only when it does not fit (clipping costs more than the text).
    const bool fits = text.box.right() < rect.Right - 2 && text.box.bottom() < clipBottom;
    if (fits) {
      DrawText(canvas, font, key, text.box.left(), text.box.top(), text.text, clBlack);
      return;
    }
    painter.save();
    // The corners of this QRect are inclusive, which matches the test above: in a node from 100 to
    // 200 the text may use columns 102 to 197. Saving and restoring the painter keeps the clip
    // from reaching later drawing.
    painter.setClipRect(QRect(QPoint(rect.Left + 2, text.box.top()), QPoint(rect.Right - 3, clipBottom - 1)));
    DrawText(canvas, font, key, text.box.left(), text.box.top(), text.text, clBlack);
    painter.restore();
  };
  top(texts.name, std::min(rect.Top + 20, rect.Bottom - 2), false);
  if (!texts.display.text.empty()) top(texts.display, std::min(rect.Top + 38, rect.Bottom - 2), true);
  canvas.SetBrushStyle(TBrushStyle::solid);
  DrawPictures(canvas, pictures, texts.pictures);
}

// The callback has the last word when there is one; it is given the design answer so that it can
// fall back on it.
bool OutlinedOf(const TFactoryPaintStyle& style, const TSountoryAlgInputOutput& port, bool designAnswer) {
  return style.Outlined ? style.Outlined(port, designAnswer) : designAnswer;
}
// Zero, also the answer without a callback, means that DrawGlyph paints no sound mark.
int SoundOf(const TFactoryPaintStyle& style, const TSountoryAlgInputOutput& port) {
  return style.PortSound ? style.PortSound(port) : 0;
}

}  // namespace

TSntPoint ShiftedPoint(TSntPoint p, int h, int v) { return TSntPoint{ToView(p.x, h), ToView(p.y, v)}; }

// A status outside 0 to 3 gives the same colour that a node has when the style supplies none.
TColor RuntimeStatusColour(int status) {
  switch (status) {
    case 0:
      return 0xF0E0C0;
    case 1:
      return 0x90F0FF;
    case 2:
      return 0xC0FFC0;
    case 3:
      return 0x9090FF;
    default:
      return FactoryNodeDesignColour;
  }
}

// Draws the line to the very end point but sets the head back by tipOffset along the line. From
// (0, 0) to (100, 0) with an offset of 6 the tip is at (94, 0) and the other corners, 14 away at
// an angle of about 0.25 radians to either side, are cut to (80, 3) and (80, -3). The ends must be
// view coordinates, as their differences are taken in int.
void DrawArrow(TCanvas& canvas, TSntPoint from, TSntPoint to, int tipOffset, int penWidth, TColor colour) {
  // Equal ends have no direction; the head then points right.
  const double theta = (from.x == to.x && from.y == to.y) ? 0.0 : std::atan2(to.y - from.y, to.x - from.x);
  const double tipX = to.x - tipOffset * std::cos(theta);
  const double tipY = to.y - tipOffset * std::sin(theta);
  constexpr double leg = 14.0;
  constexpr double spread = 0.251322344;
  const QPoint head[3] = {
      QPoint(static_cast<int>(tipX), static_cast<int>(tipY)),
      QPoint(static_cast<int>(tipX - leg * std::cos(theta - spread)),
             static_cast<int>(tipY - leg * std::sin(theta - spread))),
      QPoint(static_cast<int>(tipX - leg * std::cos(theta + spread)),
             static_cast<int>(tipY - leg * std::sin(theta + spread))),
  };
  // One line call: its end pixel lies under the arrow head, so the pixel-exact
  // line of the canvas (a point per pixel) is not needed for connections.
  QPainter& painter = canvas.Painter();
  QPen pen(ToQColor(colour), penWidth, Qt::SolidLine, penWidth > 1 ? Qt::RoundCap : Qt::FlatCap);
  // A cosmetic pen stays one pixel wide under any scaling of the painter.
  if (penWidth <= 1) pen.setCosmetic(true);
  painter.setPen(pen);
  painter.drawLine(from.x, from.y, to.x, to.y);
  canvas.SetPenColor(colour);
  canvas.SetPenWidth(1);
  canvas.SetBrushColor(colour);
  canvas.SetBrushStyle(TBrushStyle::solid);
  canvas.Polygon(head, 3);
}

// The caller gives x, the edge the port sits on, while y follows from the port's place along that
// edge in rect. What is painted first lies lowest: the save frame, the sound mark, the outline,
// the shape and then the mandatory dot.
void DrawGlyph(TCanvas& canvas, const TSountoryAlgInputOutput& port, int x, const TSntRect& rect, bool outlined,
               TGlyphSide side, int monoStereo) {
  const int y = port.GetBorderY(rect);
  // A port being touched shows its touch colour, and the darker edge is derived from whichever
  // colour applies.
  const TColor colour = port.GetTouchState() != sntTouchNormal ? TouchColour(port) : port.GetGlyphColour();
  const TColor darker = TSountoryAlgInputOutput::DarkerColour(colour);
  const TSntGlyphSizes sizes = port.GetGlyphSizes();
  const int r = sizes.CircleRadius, s = sizes.BoxHalfSide, t = sizes.TriangleSize, f = sizes.FrameHalfSide;
  canvas.SetPenWidth(1);
  canvas.SetBrushStyle(TBrushStyle::solid);
  if (port.GetWaveNodeMemKind() == waveNodeMemSave) {
    canvas.SetPenColor(clBlack);
    // Two nested one-pixel frames make one thick black frame.
    Frame(canvas, x - f - 1, y - f - 1, x + f + 1, y + f + 1);
    Frame(canvas, x - f, y - f, x + f, y + f);
  }
  canvas.SetBrushColor(colour);
  canvas.SetPenColor(darker);
  auto box = [&](const TRect& b) {
    // The outline is a larger rectangle in the darker colour beneath the box, so 2 pixels of it
    // show on each side. The brush must return to the port's colour before the box itself is
    // filled.
    if (outlined) {
      canvas.SetBrushColor(darker);
      canvas.Rectangle(TRect{b.Left - 2, b.Top - 2, b.Right + 2, b.Bottom + 2});
      canvas.SetBrushColor(colour);
    }
    canvas.Rectangle(b);
  };
  switch (port.GetGlyphShape()) {
    case sntGlyphBox:
      box(TRect{x - s, y - s, x + s, y + s});
      break;
    case sntGlyphTextBox:
      // Wider than high and not quite even about y: a half side of 10 at (100, 50) gives 84 to 116
      // across and, after cutting the fractions, 43 to 57 down.
      box(TRect{static_cast<int>(x - 1.6 * s), static_cast<int>(y - 0.65 * s), static_cast<int>(x + 1.6 * s),
                static_cast<int>(y + 0.7 * s)});
      break;
    case sntGlyphCircle:
      // The sound mark is a square beneath the circle, and this is the one shape that shows it.
      if (monoStereo != 0) {
        canvas.SetBrushColor(TSountoryAlgInputOutput::GetPreviewColour(monoStereo));
        canvas.FillRect(TRect{x - (f - 1), y - (f - 1), x + (f - 1), y + (f - 1)});
        canvas.SetBrushColor(colour);
      }
      // Unlike the box's outline, this one is filled with the port's own colour and only its edge
      // is darker, so it shows as a ring.
      if (outlined) canvas.Ellipse(TRect{x - r - 2, y - r - 2, x + r + 2, y + r + 2});
      canvas.Ellipse(TRect{x - r, y - r, x + r, y + r});
      break;
    case sntGlyphHalfCircle: {
      const int centre = side == glyphSideInput ? x + 2 : x;
      QPainter& p = canvas.Painter();
      p.setPen(ToQColor(darker));
      p.setBrush(ToQColor(colour));
      auto half = [&](int radius) {
        const QRect square(centre - radius, y - radius, 2 * radius, 2 * radius);
        // Qt counts these angles in sixteenths of a degree, anticlockwise from three o'clock.
        // Starting at 90 the half turn covers the left half for an input; starting at -90 it
        // covers the right half for an output.
        p.drawChord(square, side == glyphSideInput ? 90 * 16 : -90 * 16, 180 * 16);
      };
      if (outlined) half(r + 3);
      half(r);
      break;
    }
    // Any other shape is drawn as a triangle. With size 5 at (100, 50) an input has its apex at
    // (95, 50) and its base at x = 105 from 45 to 55; an output is the mirror image. The outline
    // reaches 4 further at the apex, 2 at the base and 3 above and below.
    default: {
      const int d = side == glyphSideInput ? 1 : -1;  // the apex points away from the body
      if (outlined) {
        const QPoint big[3] = {QPoint(x - d * (t + 4), y), QPoint(x + d * (t + 2), y - (t + 3)),
                               QPoint(x + d * (t + 2), y + (t + 3))};
        canvas.Polygon(big, 3);
      }
      const QPoint tri[3] = {QPoint(x - d * t, y), QPoint(x + d * t, y - t), QPoint(x + d * t, y + t)};
      canvas.Polygon(tri, 3);
      break;
    }
  }
  // Drawn last so that the dot lies on top of whatever shape the port has.
  if (port.IsMandatory()) {
    canvas.SetPenColor(darker);
    canvas.SetBrushColor(darker);
    canvas.Ellipse(TRect{x - 2, y - 2, x + 2, y + 2});
  }
}

void DrawFactoryNode(TCanvas& canvas, const TUnitSountory& factory, const TSountoryNode& node, int h, int v,
                     const TFactoryPaintStyle& style) {
  const TColor colour = style.NodeColour ? style.NodeColour(node) : FactoryNodeDesignColour;
  const TSntRect viewRect = node.GetViewRect();
  const TRect rect = Shifted(viewRect, h, v);
  const TSntRect border = ShiftedSnt(viewRect, h, v);
  // One list of pictures serves both the layout and the drawing, so the row reserved for them has
  // the width they take.
  const std::vector<QPixmap> pictures = NodePictures(node, style);
  const TNodeTexts texts = LayOutNodeTexts(factory, node, border, RowWidth(pictures));
  DrawNodeBody(canvas, texts, pictures, colour, rect);
  for (const TPortCaption& caption : texts.captions) DrawCaption(canvas, caption, 8, colour);
  for (const TSountoryNodeInput* in = node.FirstInput(); in != nullptr; in = in->GetNext()) {
    // A connection is found through its target, so going over the node inputs and the factory's
    // outputs meets each one once. The arrow comes before the glyph, which then covers the end of
    // the line.
    DrawConnection(canvas, *in, 6, h, v);
    // At design time an input is outlined when it has a value of its own.
    DrawGlyph(canvas, *in, border.Left, border, OutlinedOf(style, *in, !in->GetValue().IsEmpty()), glyphSideInput,
              SoundOf(style, *in));
  }
  for (const TSountoryNodeOutput* out = node.FirstOutput(); out != nullptr; out = out->GetNext())
    DrawGlyph(canvas, *out, border.Right, border, false, glyphSideOutput, SoundOf(style, *out));
}

// A text layout made with this width and the same style agrees with the one DrawFactoryNode
// paints.
int NodePictureRowWidth(const TSountoryNode& node, const TFactoryPaintStyle& style) {
  return RowWidth(NodePictures(node, style));
}

void DrawFactory(TCanvas& canvas, const TUnitSountory& factory, int h, int v, const TFactoryPaintStyle& style) {
  const TSntRect frame = factory.GetRectangle();
  // The factory's area is white; only its edge is shaded.
  DrawFramedRect(canvas, Shifted(frame, h, v), clWhite, clWhite);
  const TSntRect border = ShiftedSnt(frame, h, v);
  for (const TPortCaption& caption : LayOutFrameCaptions(factory, border)) DrawCaption(canvas, caption, 10, clWhite);
  // The factory's own inputs get no arrow here, because arrows are drawn from the entries they
  // lead into.
  for (const TSountoryInput* in = factory.FirstInput(); in != nullptr; in = in->GetNext())
    DrawGlyph(canvas, *in, border.Left, border, false, glyphSideInput, SoundOf(style, *in));
  for (const TSountoryOutput* out = factory.FirstOutput(); out != nullptr; out = out->GetNext()) {
    DrawConnection(canvas, *out, 10, h, v);
    DrawGlyph(canvas, *out, border.Right, border, OutlinedOf(style, *out, !out->GetValue().IsEmpty()), glyphSideOutput,
              SoundOf(style, *out));
  }
  // Last to first: the first node of the list ends on top.
  std::vector<const TSountoryNode*> nodes;
  // The list is followed forwards through GetNext, so the nodes are collected first and then
  // painted from the back.
  for (const TSountoryNode* node = factory.FirstNode(); node != nullptr; node = node->GetNext()) nodes.push_back(node);
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) DrawFactoryNode(canvas, factory, **it, h, v, style);
}
