// The glyphs of the music: note heads with their dots, rests, accidentals,
// time signatures and repeat markers, each drawn at a given x with its
// selected (inverted on a box of the staff's foreground) and hotspot
// (heavier) forms.
#include <iterator>
#include <string>

#include "foundation/Values/ColorAlg.h"
#include "foundation/Values/NumericAlg.h"
#include "music/MuzBar.h"
#include "music/MuzCanvas.h"
#include "music/MuzData.h"
#include "music/MuzDrawXPos.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"

namespace {

// A polygon given relative to an origin.
template <std::size_t N>
void PolygonAt(TMuzCanvas& canvas, const TMuzPoint (&shape)[N], int x, int y) {
  // The shape is shifted into a local copy, since the tables are shared constants whose y grows
  // downwards like the canvas.
  TMuzPoint points[N];
  for (std::size_t i = 0; i < N; ++i) points[i] = TMuzPoint{x + shape[i].X, y + shape[i].Y};
  canvas.Polygon(points, static_cast<int>(N));
}

// A selected glyph stands in the background colour on a box of the foreground.
int GlyphColor(const TNoteStave& staff, bool selected) {
  return selected ? staff.GetBackgroundColor() : staff.GetForegroundColor();
}

// Leaves the canvas brush in the foreground colour, so a caller paints the box first and sets the
// glyph's own brush afterwards; the other order would fill the glyph in the colour of its box.
void SelectionBox(TMuzCanvas& canvas, const TNoteStave& staff, const TMuzRect& box) {
  canvas.SetBrush(staff.GetForegroundColor(), muzBrushSolid);
  canvas.FillRect(box);
}

const TMuzFont kNumberFont{"Times New Roman", 18, true};

}  // namespace

// ---- Note heads ----

void TDrawNote::Draw(TMuzCanvas& canvas, int a, int b, int& left, int& right, bool selected, bool hotspot) const {
  // A staff step is 5 pixels and heights grow upwards while y grows downwards: Height 4 puts the
  // centre 20 pixels above the middle line.
  const int y = NoteStave->MiddleY - 5 * Height;
  const int background = NoteStave->GetBackgroundColor();
  const int foreground = NoteStave->GetForegroundColor();
  // The further notes of an accord are paler.
  const int noteColor = IsFirst ? NoteGroup->GetNoteColor()
                                : static_cast<int>(BlendColors(background, NoteGroup->GetNoteColor(), 0.6));
  const int hs = hotspot ? 1 : 0;
  const int color = selected ? background : noteColor;
  if (selected) SelectionBox(canvas, *NoteStave, TMuzRect{a - 2, y - 6, b + 2, y + 7});
  const bool hollow = FlagLength == 1 || FlagLength == 2;
  canvas.SetPen(color, 1);
  canvas.SetBrush(color, muzBrushSolid);
  const TMuzRect box{a + 1 - hs, y - 4 - hs, b + 1 + hs, y + 5 + hs};
  // The tip points left at half height. The hotspot pixel cancels out of the sum, so with y = 100
  // it is 201 / 2 = 100 in both forms, and only the other two corners move outwards.
  const TMuzPoint triangle[3] = {{a - hs, (box.Top + box.Bottom) / 2}, {b + hs, y - 4 - hs}, {b + hs, y + 5 + hs}};
  switch (NoteGroup->GetNoteShape()) {
    case noteShapeRectangle: canvas.FillRect(box); break;
    case noteShapeTriangle: canvas.Polygon(triangle, 3); break;
    case noteShapeDiagonalCross: {
      const TMuzRect cross{a - hs, y - 4 - hs, b + hs, y + 5 + hs};
      // A cross has no inside to clear, so the thinner pen alone tells a hollow head from a filled
      // one.
      canvas.SetPen(color, hollow ? 1 : 2);
      canvas.Line(cross.Left + 1, cross.Top, cross.Right, cross.Bottom);
      canvas.Line(cross.Left + 1, cross.Bottom, cross.Right, cross.Top);
      canvas.SetPen(color, 1);
      break;
    }
    default: canvas.Ellipse(box); break;
  }
  if (hollow) {
    // A hollow head is a filled one whose inside is painted over with whatever lies behind it: the
    // box's foreground when selected, else the staff's background. The pen still has the head's
    // colour, and the triangle depends on that, because it is repainted on the same three corners
    // and keeps just its outline.
    canvas.SetBrush(selected ? foreground : background, muzBrushSolid);
    const TMuzRect inside{a + 3, y - 3, b - 1, y + 4};
    switch (NoteGroup->GetNoteShape()) {
      case noteShapeRectangle: canvas.FillRect(inside); break;
      case noteShapeTriangle: canvas.Polygon(triangle, 3); break;
      case noteShapeDiagonalCross: break;
      default: canvas.Ellipse(inside); break;
    }
  }
  // Dots keep the note colour, also when selected.
  canvas.SetPen(noteColor, 1);
  canvas.SetBrush(noteColor, muzBrushSolid);
  // The selection box ends at b + 2, exactly where the first dot starts, so dots in the background
  // colour would vanish beside it. Each dot is 3 pixels wide with 1 pixel between: two dots span b
  // + 2 to b + 5 and b + 6 to b + 9.
  for (int i = 0; i < Points; ++i) canvas.Ellipse(TMuzRect{b + 4 * i + 2, y + 2, b + 4 * i + 5, y + 5});
  left = a;
  right = b + 4 * Points;
}

// ---- Rests ----

namespace {

// A quarter rest: a zigzag from top to bottom within 11 by 30 pixels.
constexpr TMuzPoint kQuarterRest[28] = {{3, -15}, {5, -15}, {10, -8}, {11, -6}, {10, -4}, {6, 0},  {6, 1},
                                        {10, 6},  {11, 8},  {10, 9},  {7, 8},   {4, 8},   {3, 10}, {4, 13},
                                        {6, 15},  {4, 15},  {1, 12},  {0, 9},   {1, 7},   {4, 6},  {7, 6},
                                        {3, 1},   {2, -1},  {3, -3},  {6, -6},  {6, -7},  {3, -11}, {2, -13}};

// One flag of an eighth rest and shorter: a drop with a tail up to the stem.
constexpr TMuzPoint kRestFlag[13] = {{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {6, 2}, {8, 1},
                                     {10, -1}, {11, 0}, {8, 3}, {5, 5}, {2, 5}, {0, 3}};

}  // namespace

void TRest::Draw(TMuzCanvas& canvas, int x, int& end, int offset, bool selected, bool hotspot) const {
  const int y = NoteStave->MiddleY + offset;
  const int hs = hotspot ? 1 : 0;
  const int color = GlyphColor(*NoteStave, selected);
  end = x;
  // Called after the selection box in each case, because the box replaces the brush that the glyph
  // needs.
  auto glyph = [&] {
    canvas.SetPen(color, 1 + hs);
    canvas.SetBrush(color, muzBrushSolid);
  };
  switch (NoteLengthKind) {
    case 1:
      if (selected) SelectionBox(canvas, *NoteStave, TMuzRect{x - 3, y - 12, x + 17, y - 1});
      glyph();
      canvas.FillRect(TMuzRect{x - hs, y - 9 - hs, x + 14 + hs, y - 4 + hs});
      end = x + 16;
      break;
    case 2:
      if (selected) SelectionBox(canvas, *NoteStave, TMuzRect{x - 3, y - 8, x + 17, y + 2});
      glyph();
      canvas.FillRect(TMuzRect{x - hs, y - 5 - hs, x + 14 + hs, y + hs});
      end = x + 16;
      break;
    case 4:
      if (selected) SelectionBox(canvas, *NoteStave, TMuzRect{x - 3, y - 18, x + 14, y + 18});
      glyph();
      PolygonAt(canvas, kQuarterRest, x, y);
      end = x + 14;
      break;
    case 8:
    case 16:
    case 32:
    case 64: {
      const int n = NoteLengthKind == 8 ? 1 : NoteLengthKind == 16 ? 2 : NoteLengthKind == 32 ? 3 : 4;
      // Rests with three or four flags start 10 pixels higher, which is one flag's spacing, so
      // that the longer stem does not all grow downwards.
      const int top = NoteLengthKind <= 16 ? y - 8 : y - 18;
      if (selected) SelectionBox(canvas, *NoteStave, TMuzRect{x - 3, top - 3, x + 3 * n + 11, top + 10 * n + 11});
      glyph();
      // Each further flag sits 10 pixels lower and 3 to the left, following the slant of the stem.
      // For a 32nd rest n is 3, so the flags start at x + 9, x + 6 and x + 3; the first one's tail
      // ends at x + 20, the stem's top right corner.
      for (int k = 0; k < n; ++k) PolygonAt(canvas, kRestFlag, x + 3 * n - 3 * k, top + 10 * k);
      // The stem that closes the flags, falling to the left.
      const TMuzPoint stem[4] = {{x + 3 * n + 9, top}, {x + 3 * n + 11, top}, {x + 6, top + 10 * n + 8},
                                 {x + 4, top + 10 * n + 8}};
      canvas.Polygon(stem, 4);
      end = x + 3 * n + 10;
      break;
    }
    default: break;
  }
  const int foreground = NoteStave->GetForegroundColor();
  canvas.SetPen(foreground, 1);
  canvas.SetBrush(foreground, muzBrushSolid);
  // The glyph has already moved end past itself, so the dots start there, in the space above the
  // middle line. They begin at the right edge of the selection box or one pixel inside it, which
  // is why they take the plain foreground colour. A quarter rest with two dots ends at x + 14 + 8
  // = x + 22.
  for (int i = 0; i < Points; ++i) canvas.Ellipse(TMuzRect{end + 4 * i, y - 5, end + 4 * i + 3, y - 2});
  end += 4 * Points;
}

// ---- Accidentals ----

namespace {

// One arm of a double sharp, from top left to bottom right, around its centre.
constexpr TMuzPoint kDoubleSharpArm[8] = {{-6, -6}, {-2, -6}, {1, -1}, {6, 2}, {6, 6}, {2, 6}, {-1, 1}, {-6, -2}};

// The bowl of a flat right of its stem.
constexpr TMuzPoint kFlatBowl[13] = {{2, 4}, {5, 2}, {8, -1}, {9, -4}, {7, -6}, {4, -5}, {1, -3},
                                     {1, -1}, {4, -3}, {6, -3}, {6, -1}, {4, 1}, {1, 4}};

// Draws no selection box itself: a double flat calls this twice under one wide box, and a box per
// flat would cover part of the first one.
void DrawFlat(TMuzCanvas& canvas, int x, int y, int color) {
  canvas.SetPen(color, 2);
  canvas.Line(x, y - 15, x, y + 5);
  canvas.SetPen(color, 1);
  canvas.SetBrush(color, muzBrushSolid);
  PolygonAt(canvas, kFlatBowl, x, y);
}

}  // namespace

void TNoteShift::Draw(TMuzCanvas& canvas, int x, int& end, bool selected) const {
  const int y = NoteStave->MiddleY - 5 * Step;
  const int color = GlyphColor(*NoteStave, selected);
  // Takes offsets from the glyph's origin and does nothing unless selected. Each case calls it
  // before its strokes, since the filled box would hide anything drawn earlier.
  auto box = [&](int left, int top, int right, int bottom) {
    if (selected) SelectionBox(canvas, *NoteStave, TMuzRect{x + left, y + top, x + right, y + bottom});
  };
  end = x;
  switch (NoteShiftKind) {
    case noteShiftDoubleKruis: {
      box(-3, -9, 15, 9);
      canvas.SetPen(color, 1);
      canvas.SetBrush(color, muzBrushSolid);
      PolygonAt(canvas, kDoubleSharpArm, x + 6, y);
      TMuzPoint mirrored[8];
      // Negating X around the centre x + 6 turns the first arm into the one from top right to
      // bottom left: the corner (-6, -6) lands at x + 12, y - 6.
      for (int i = 0; i < 8; ++i) mirrored[i] = TMuzPoint{x + 6 - kDoubleSharpArm[i].X, y + kDoubleSharpArm[i].Y};
      canvas.Polygon(mirrored, 8);
      end = x + 15;
      break;
    }
    case noteShiftKruis:
      box(-3, -14, 12, 14);
      canvas.SetPen(color, 2);
      canvas.Line(x + 2, y - 9, x + 2, y + 12);
      canvas.Line(x + 7, y - 11, x + 7, y + 10);
      canvas.Line(x - 1, y, x + 9, y - 6);
      canvas.Line(x - 1, y + 6, x + 9, y);
      end = x + 13;
      break;
    case noteShiftNormal:
      box(-3, -15, 9, 15);
      canvas.SetPen(color, 2);
      canvas.Line(x, y - 12, x, y + 6);
      canvas.Line(x + 6, y - 6, x + 6, y + 12);
      canvas.SetPen(color, 3);
      canvas.Line(x, y - 5, x + 5, y - 8);
      canvas.Line(x, y + 6, x + 5, y + 3);
      end = x + 10;
      break;
    case noteShiftMol:
      box(-3, -18, 12, 8);
      DrawFlat(canvas, x, y, color);
      end = x + 12;
      break;
    case noteShiftDoubleMol:
      box(-3, -18, 24, 8);
      DrawFlat(canvas, x, y, color);
      DrawFlat(canvas, x + 12, y, color);
      end = x + 24;
      break;
    // Any other kind draws nothing and leaves end at x, so it takes no width.
    default: break;
  }
  // The cases leave pens of width 2 or 3 behind; this puts the width back to 1 for whatever is
  // drawn next.
  canvas.SetPen(color, 1);
}

// ---- Time signature ----

void TMuzBar::Draw(TMuzCanvas& canvas, int x, int& end, bool selected, const TMuzData& data, bool hotspot) {
  // One number of two digits widens the whole signature, as both stand in the same column: 3/4
  // gets a box width of 14 and ends at x + 21, 12/8 gets 28 and ends at x + 39.
  const bool wide = BeatsPerBar > 9 || BeatUnit > 9;
  const int w = wide ? 28 : 14;
  const int hs = hotspot ? 1 : 0;
  const TMuzFont font{"Times New Roman", 18 + 2 * hs, true};
  for (TNoteStave* staff = data.GetStartStave(); staff; staff = staff->GetNextStave()) {
    if (!staff->GetEnablePlayAndDraw()) continue;
    const int m = staff->MiddleY;
    if (selected) SelectionBox(canvas, *staff, TMuzRect{x - 2, m - 23, x + w, m + 24});
    const int color = GlyphColor(*staff, selected);
    // The text is given its own background colour, which has to match the selection box beneath it
    // or the digits would stand on patches of the other colour.
    const int background = selected ? staff->GetForegroundColor() : staff->GetBackgroundColor();
    // The hotspot font is 2 larger, so both numbers move a pixel left and the upper one moves up
    // by 4, against 1 for the lower, which keeps the larger digits apart.
    canvas.Text(x - hs, m - 4 * hs - 23, std::to_string(BeatsPerBar), font, color, background);
    canvas.Text(x - hs, m - hs - 2, std::to_string(BeatUnit), font, color, background);
  }
  end = x + (wide ? 39 : 21);
  // Stored once after the loop, because every staff shows the signature at the same x. The range
  // is set even when no staff is drawn.
  XLeft = x - 2;
  XRight = end + 2;
  XRangeSet = 1;
}

// ---- Repeat markers ----

void TLoopPartSymbol::Draw(TMuzCanvas& canvas, int x, int& end, bool selected, const TMuzData& data) {
  // The repeat count is cut to a whole number, and that number decides both the marker's width and
  // the text shown.
  const int count = TruncToInt(LoopPartMuz->GetCount().GetValue());
  const int w = GetCountWidth(count);
  const bool start = Side == loopSideStart;
  for (TNoteStave* staff = data.GetStartStave(); staff; staff = staff->GetNextStave()) {
    if (!staff->GetEnablePlayAndDraw()) continue;
    const int m = staff->MiddleY;
    if (selected) SelectionBox(canvas, *staff, TMuzRect{x - 3, m - 23, x + w + 4, m + 24});
    const int color = GlyphColor(*staff, selected);
    canvas.SetBrush(color, muzBrushSolid);
    // The two sides mirror each other with the thick line outermost. With w = 20 a start marker
    // has its lines at x + 1 and x + 5 and its dots from x + 8; an end marker has them at x + 19
    // and x + 15 and its dots from x + 8 to x + 13.
    const int thick = start ? x + 1 : x + w - 1;
    const int thin = start ? x + 5 : x + w - 5;
    canvas.SetPen(color, 3);
    canvas.Line(thick, m - 19, thick, m + 19);
    canvas.SetPen(color, 1);
    canvas.Line(thin, m - 20, thin, m + 20);
    const int xd = start ? x + 8 : x + w - 12;
    // The two dots lie in the spaces directly above and below the middle line.
    canvas.Ellipse(TMuzRect{xd, m - 7, xd + 5, m - 2});
    canvas.Ellipse(TMuzRect{xd, m + 3, xd + 5, m + 8});
    // Playing twice is what a bare repeat sign means, so a number appears just for other counts,
    // on the inner side of the dots: right of them at the start, left of them at the end.
    if (count != 2) {
      const int background = selected ? staff->GetForegroundColor() : staff->GetBackgroundColor();
      canvas.Text(start ? x + 16 : x + 1, m - 13, std::to_string(count), kNumberFont, color, background);
    }
  }
  end = x + w + 5;
  XLeft = x - 2;
  XRight = end;
  XRangeSet = 1;
}
