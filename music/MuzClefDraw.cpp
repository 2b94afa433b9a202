// Clefs as drawn: the G, C and F glyphs built from strokes of varying width,
// the octave mark above or below, and the key signature that follows.
#include <cmath>
#include <vector>

#include "music/MuzCanvas.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"

namespace {

// One point of a centre line, relative to the clef's x and the staff's middle line; the band is
// twice HalfWidth wide there.
struct TStrokePoint {
  double X;
  double Y;
  double HalfWidth;
};

// A filled band along a centre line: one side forward, the other back.
void DrawStroke(TMuzCanvas& canvas, const std::vector<TStrokePoint>& line, int x, int y, bool mirrorY = false) {
  const std::size_t n = line.size();
  // Two outline points per centre point: with n = 3, point 0 fills slots 0 and 5, point 1 slots 1
  // and 4, point 2 slots 2 and 3. The outline so runs round the band without crossing itself at
  // the ends.
  std::vector<TMuzPoint> outline(2 * n);
  const double flip = mirrorY ? -1.0 : 1.0;
  for (std::size_t i = 0; i < n; ++i) {
    // The direction at a point is taken from its two neighbours, which smooths the corners; the
    // first and last point use themselves in place of the missing neighbour.
    const TStrokePoint& from = line[i == 0 ? 0 : i - 1];
    const TStrokePoint& to = line[i + 1 < n ? i + 1 : n - 1];
    const double dx = to.X - from.X;
    const double dy = flip * (to.Y - from.Y);
    const double length = std::hypot(dx, dy);
    // The unit normal, the direction turned by a right angle. Neighbours that coincide have no
    // direction, and a zero normal then avoids a division by zero and lets the band shrink to a
    // point.
    const double nx = length > 0 ? -dy / length : 0.0;
    const double ny = length > 0 ? dx / length : 0.0;
    const double px = x + line[i].X;
    const double py = y + flip * line[i].Y;
    const double w = line[i].HalfWidth;
    outline[i] = TMuzPoint{static_cast<int>(std::lround(px + nx * w)), static_cast<int>(std::lround(py + ny * w))};
    outline[2 * n - 1 - i] =
        TMuzPoint{static_cast<int>(std::lround(px - nx * w)), static_cast<int>(std::lround(py - ny * w))};
  }
  canvas.Polygon(outline.data(), static_cast<int>(outline.size()));
}

void DrawBall(TMuzCanvas& canvas, int cx, int cy, int r) {
  // Ellipse leaves out the right and bottom edge, so the extra 1 keeps the ball centred: r = 3
  // covers cx - 3 to cx + 3.
  canvas.Ellipse(TMuzRect{cx - r, cy - r, cx + r + 1, cy + r + 1});
}

// The treble clef: a loop at the top, a body curling in around the G line,
// and a stem down to a hook.
const std::vector<TStrokePoint>& TrebleLoopAndBody() {
  // Built on the first call and kept, as the spiral needs trigonometry and does not change.
  static const std::vector<TStrokePoint> line = [] {
    std::vector<TStrokePoint> points = {{12.0, -22.0, 1.1}, {12.5, -28.0, 1.1}, {14.5, -32.3, 1.1},
                                        {17.0, -32.0, 1.2}, {18.5, -28.0, 1.3}, {18.0, -22.0, 1.4},
                                        {16.0, -15.0, 1.4}, {14.6, -8.0, 1.3}};
    const double pi = std::acos(-1.0);
    // Starts at the top of the body and runs for 28 steps of 0.1 pi. The small tolerance keeps the
    // last point in spite of the rounding that the additions gather.
    for (double t = 0.5 * pi; t <= 3.3 * pi + 1e-9; t += 0.1 * pi) {
      // The radius shrinks from 12 to 9 over the first full turn, then from 9 to 3 over the
      // remaining 0.8 pi, which curls the line inwards. Both branches give 9 at 2.5 pi, so there
      // is no jump.
      const double r = t <= 2.5 * pi ? 12.0 - 3.0 * (t - 0.5 * pi) / (2.0 * pi) : 9.0 - 6.0 * (t - 2.5 * pi) / (0.8 * pi);
      // Thickens the line only where it passes left of the centre: the half width is 0.9 + 1.3 =
      // 2.2 at t = pi on the outer turn, but 0.9 + 0.4 = 1.3 at 3 pi on the inner one.
      const double heavy = -std::cos(t) > 0 ? -std::cos(t) * (t < 2.0 * pi ? 1.3 : 0.4) : 0.0;
      // The sine is subtracted because y grows downwards on the surface.
      points.push_back({14.0 + r * std::cos(t), 9.0 - r * std::sin(t), 0.9 + heavy});
    }
    return points;
  }();
  return line;
}

const std::vector<TStrokePoint> kTrebleStem = {{12.0, -22.0, 1.1}, {12.5, -10.0, 1.2}, {13.5, 10.0, 1.3},
                                                {14.5, 24.0, 1.3},  {14.0, 29.0, 1.2},  {11.5, 31.5, 1.1},
                                                {8.5, 31.0, 1.0},   {7.0, 28.5, 0.9}};

const std::vector<TStrokePoint> kBassCurve = {{5.0, -13.0, 0.8},  {8.0, -17.0, 1.1},  {13.0, -19.5, 1.5},
                                               {18.0, -19.0, 1.9}, {21.5, -15.5, 2.2}, {22.0, -10.0, 2.4},
                                               {20.0, -3.0, 2.3},  {15.0, 3.0, 1.9},   {9.0, 7.5, 1.4},
                                               {2.0, 11.0, 0.7}};

// The upper half of the alto clef's bracket; the lower half mirrors it.
const std::vector<TStrokePoint> kAltoCurl = {{9.5, -0.5, 0.8},  {11.5, -3.0, 1.0},  {13.0, -7.0, 1.2},
                                              {14.5, -12.0, 1.4}, {17.0, -17.0, 1.6}, {21.0, -20.0, 1.6},
                                              {25.0, -19.5, 1.5}, {27.0, -15.5, 1.4}, {26.0, -11.5, 1.2},
                                              {23.0, -10.5, 1.0}};

// Pixel measures of one clef kind. The mark offsets give the top of a figure about ten pixels
// high, so it stands outside Box: for the G clef it runs from -44 to -34, where Box begins.
struct TClefGeometry {
  TMuzRect Box;      // selection box, relative to (x, MiddleY)
  int GlyphRight;    // x range x .. x + GlyphRight
  int MarkX;         // octave mark x, relative to x
  int MarkAbove;     // relative to MiddleY
  int MarkBelow;
};

// An unknown kind leaves g as it was, so the caller's starting values stay in force.
bool GeometryOf(int clefKind, TClefGeometry& g) {
  switch (clefKind) {
    case clefKindG: g = {{-2, -34, 29, 33}, 28, 9, -44, 34}; return true;
    case clefKindC: g = {{-3, -23, 28, 23}, 28, 9, -34, 24}; return true;
    case clefKindF: g = {{-2, -22, 28, 13}, 27, 8, -33, 14}; return true;
    default: return false;
  }
}

// A hollow 8, or a 15, with its top at y.
void DrawOctaveFigure(TMuzCanvas& canvas, int octaves, int mx, int y, int color, int inside) {
  // The sign of octaves does not change the figure; the caller's y places it above or below.
  canvas.SetPen(color, 1);
  if (octaves == 1 || octaves == -1) {
    canvas.SetBrush(inside, muzBrushSolid);
    canvas.Ellipse(TMuzRect{mx - 3, y, mx + 3, y + 5});
    // Starts on the last row of the upper ellipse, so that the two rings of the 8 touch.
    canvas.Ellipse(TMuzRect{mx - 3, y + 4, mx + 3, y + 9});
    return;
  }
  const int x0 = mx - 1;
  const TMuzPoint one[3] = {{x0, y + 2}, {x0 + 2, y}, {x0 + 2, y + 10}};
  const TMuzPoint five[8] = {{x0 + 11, y},     {x0 + 5, y},      {x0 + 5, y + 4},  {x0 + 9, y + 4},
                             {x0 + 11, y + 6}, {x0 + 11, y + 8}, {x0 + 9, y + 10}, {x0 + 5, y + 10}};
  // Line leaves out its end pixel, which the next segment then draws as its start.
  for (int i = 0; i + 1 < 3; ++i) canvas.Line(one[i].X, one[i].Y, one[i + 1].X, one[i + 1].Y);
  for (int i = 0; i + 1 < 8; ++i) canvas.Line(five[i].X, five[i].Y, five[i + 1].X, five[i + 1].Y);
}

}  // namespace

void TClef::Draw(TMuzCanvas& canvas, int x, int& end, bool selected, bool hotspot) {
  const int m = NoteStave->MiddleY;
  const int foreground = NoteStave->GetForegroundColor();
  const int background = NoteStave->GetBackgroundColor();
  // A selected clef is drawn inverted: the background colour on a box of the foreground colour.
  const int color = selected ? background : foreground;
  // Starts with the G clef's measures, which give an unknown kind a selection box and an x range
  // although no glyph is drawn for it.
  TClefGeometry g{{-2, -34, 29, 33}, 28, 9, -44, 34};
  const bool known = GeometryOf(ClefKind, g);
  const TMuzRect box{x + g.Box.Left, m + g.Box.Top, x + g.Box.Right, m + g.Box.Bottom};
  if (selected) {
    canvas.SetBrush(foreground, muzBrushSolid);
    // Has to come before the glyph, which it would otherwise cover.
    canvas.FillRect(box);
  }
  canvas.SetPen(color, hotspot ? 2 : 1);
  canvas.SetBrush(color, muzBrushSolid);
  switch (ClefKind) {
    case clefKindG:
      DrawStroke(canvas, TrebleLoopAndBody(), x, m);
      DrawStroke(canvas, kTrebleStem, x, m);
      DrawBall(canvas, x + 9, m + 28, 3);
      break;
    case clefKindF:
      DrawStroke(canvas, kBassCurve, x, m);
      DrawBall(canvas, x + 5, m - 10, 4);
      // The two dots are centred at m - 15 and m - 5, on either side of the ball's height m - 10.
      canvas.Ellipse(TMuzRect{x + 24, m - 17, x + 28, m - 13});
      canvas.Ellipse(TMuzRect{x + 24, m - 7, x + 28, m - 3});
      break;
    case clefKindC:
      canvas.FillRect(TMuzRect{x, m - 20, x + 5, m + 21});
      canvas.FillRect(TMuzRect{x + 7, m - 20, x + 9, m + 21});
      DrawStroke(canvas, kAltoCurl, x, m);
      // The same curl with y negated around the middle line gives the lower half.
      DrawStroke(canvas, kAltoCurl, x, m, true);
      DrawBall(canvas, x + 23, m - 13, 3);
      DrawBall(canvas, x + 23, m + 13, 3);
      break;
    default: break;
  }
  // Ends the thicker hotspot pen, which is meant for the glyph alone.
  canvas.SetPen(color, 1);
  if (known && addOctaves != 0) {
    const int top = m + (addOctaves > 0 ? g.MarkAbove : g.MarkBelow);
    if (selected) {
      canvas.SetBrush(foreground, muzBrushSolid);
      // The mark lies outside the clef's box, so it needs a selected background of its own.
      canvas.FillRect(TMuzRect{box.Left, top - 1, box.Right, top + 11});
    }
    DrawOctaveFigure(canvas, addOctaves, x + g.MarkX, top, color, selected ? foreground : background);
  }
  XLeft = x;
  XRight = x + g.GlyphRight;
  XRangeSet = 1;
  // The key signature: its sharps in their order, then its flats.
  int next = XRight + 3;
  for (NoteShiftKind kind : {noteShiftKruis, noteShiftMol}) {
    for (int horPos = 0; horPos < 7; ++horPos) {
      const int height = KeyAccidentalHeight(kind, horPos);
      if (GetKeyNoteShift(height) != kind) continue;
      // next goes in as the position and comes back as the end, so each accidental starts where
      // the one before it stopped.
      TNoteShift(kind, KeyAccidentalDrawHeight(height, kind), NoteStave).Draw(canvas, next, next, false);
    }
  }
  // Widens the range from the glyph to the key signature. Without accidentals the gap of 3 still
  // counts: a G clef gets XRight = x + 31 and end = x + 33.
  XRight = next;
  end = XRight + 2;
}
