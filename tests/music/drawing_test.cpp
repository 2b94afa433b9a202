// Staff drawing as primitives: the staves, glyph ends and boxes, stems,
// flags, beams, tuplet brackets, ledger lines, heads, rests, ties, repeat
// markers, and a paint limited to the exposed rectangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "foundation/Values/ColorAlg.h"
#include "foundation/Values/NumericAlg.h"
#include "music/MuzBar.h"
#include "music/MuzDrawContext.h"
#include "music/MuzPaint.h"
#include "music/MuzWindowGeometry.h"
#include "tests/support/muz_layout_fixture.h"
#include "tests/support/muz_recording_canvas.h"

namespace {

constexpr int kMiddle = 6;  // the pitch on the middle line of a G clef
constexpr int kM = 80;      // the middle line's y with a room of 80 above
// The opening G clef ends at 33, the 4/4 time signature at 54: the first
// column of the first bar starts there.
constexpr int kFirstColumn = 54;

class DrawingTest : public MuzLayoutTest {
 protected:
  // A full paint from x 0 into the recording canvas.
  TMuzPaintResult Paint(TMuzRect exposed = TMuzRect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}) {
    canvas.Clear();
    TMuzDrawContext context(canvas);
    context.ClientRect = TMuzRect{0, 0, 1000, 400};
    context.ExposedRect = exposed;
    context.SelectedSymbol = selected;
    context.HotspotSymbol = hotspot;
    context.PrefMusic = &b.pref;
    return PaintMusic(b.data, context, 0, 0);
  }

  RecordingMuzCanvas canvas;
  TXTouchMuzSymbol* selected = nullptr;
  TXTouchMuzSymbol* hotspot = nullptr;
};

TEST_F(DrawingTest, AnEmptyPartEndsWithABarLineAfterItsTimeSignature) {
  const TMuzPaintResult result = Paint();
  EXPECT_EQ(canvas.CountLines(kFirstColumn + 3, kM - 20, kFirstColumn + 3, kM + 20), 1);
  EXPECT_EQ(result.MusicEnd, kFirstColumn + 8);
  EXPECT_EQ(result.MusicBottom, 80 + 80 + 40);
  // The end bar: a thin and a thick block.
  EXPECT_NE(canvas.FindRect(MuzPrimitive::fillRect, TMuzRect{62, 60, 63, 100}), nullptr);
  EXPECT_NE(canvas.FindRect(MuzPrimitive::fillRect, TMuzRect{65, 60, 69, 100}), nullptr);
}

TEST_F(DrawingTest, BandsAreHatchedAroundTheStaves) {
  TNoteStave* second = b.AddStaff();
  second->GetRoomUp().SetValue(40);
  Paint();
  // White bands from 0 to 160 and 160 to 280; the hatch below each band and above the first.
  const MuzPrimitive* band = canvas.FindRect(MuzPrimitive::fillRect, TMuzRect{0, 160, 1000, 280});
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(band->brushColor, 0xFFFFFF);
  const MuzPrimitive* below = canvas.FindRect(MuzPrimitive::fillRect, TMuzRect{0, 280, 1000, 400});
  ASSERT_NE(below, nullptr);
  EXPECT_EQ(below->brushColor, 4210752);
  EXPECT_EQ(below->brushStyle, muzBrushBDiagonal);
  const MuzPrimitive* above = canvas.FindRect(MuzPrimitive::fillRect, TMuzRect{0, 0, 1000, 0});
  EXPECT_EQ(above, nullptr);
  EXPECT_EQ(second->MiddleY, 200);
  // Scrolled down by 30, the hatch shows above the first staff.
  canvas.Clear();
  PlaceStaves(b.data, 30);
  DrawStaffBackgrounds(b.data, canvas, TMuzRect{0, 0, 1000, 400});
  const MuzPrimitive* top = canvas.FindRect(MuzPrimitive::fillRect, TMuzRect{0, 0, 1000, 30});
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->brushStyle, muzBrushFDiagonal);
  // No staff drawn: the whole client area is hatched upright.
  staff->SetEnablePlayAndDraw(0);
  second->SetEnablePlayAndDraw(0);
  Paint();
  const MuzPrimitive* all = canvas.FindRect(MuzPrimitive::fillRect, TMuzRect{0, 0, 1000, 400});
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->brushStyle, muzBrushVertical);
}

TEST_F(DrawingTest, ExtraLinesAreDrawnLighterAcrossTheRooms) {
  staff->GetRoomUp().SetValue(30);
  staff->GetRoomDown().SetValue(45);
  staff->SetExtraLines(1);
  Paint();
  const int light = static_cast<int>(BlendColors(0xFFFFFF, 0, 0.25));
  std::map<int, int> lines;  // y -> colour of the lines across the client area
  for (const MuzPrimitive& p : canvas.Of(MuzPrimitive::line))
    if (p.rect.Left == 0 && p.rect.Right == 1000) lines[p.rect.Top] = p.penColor;
  const std::map<int, int> expected = {{0, light}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}, {60, light},
                                       {70, light}};
  EXPECT_EQ(lines, expected);
}

TEST_F(DrawingTest, StemsAndFlags) {
  struct Case {
    int kind;
    DrawStickKind stem;
    int stemEnd;    // relative to the head
    int flagStart;  // first point of the flag, relative to the head; 0 for none
  };
  const Case cases[] = {
      {4, drawStickUp, -34, 0},
      {2, drawStickDown, 34, 0},
      {8, drawStickUp, -35, -32},
      {8, drawStickDown, 35, 32},
  };
  for (const Case& c : cases) {
    TMuzNote* note = Note(0.0, kMiddle + 1, c.kind, c.stem);
    Paint();
    const int head = kM - 5;
    const int stemX = c.stem == drawStickUp ? note->XRight : note->XLeft;
    EXPECT_EQ(canvas.CountLines(stemX, head, stemX, head + c.stemEnd), 1) << c.kind;
    int flags = 0;
    for (const MuzPrimitive& p : canvas.Of(MuzPrimitive::polygon))
      flags += p.points.front() == TMuzPoint{stemX, head + c.flagStart};
    EXPECT_EQ(flags, c.flagStart ? 1 : 0) << c.kind;
    Restart();
  }
}

TEST_F(DrawingTest, BeamedNotesEndOnTheBeamLine) {
  struct Case {
    int heights[4];
    int beamY[4];
  };
  const Case cases[] = {
      // Rising: the line touches the last (highest) stem end and tilts down
      // to the left only as far as the first stem still reaches it.
      {{0, 1, 2, 3}, {-32, -37, -42, -47}},
      // The highest stem end left of the middle: the line runs from it to
      // the last stem, which it just reaches, and over the others.
      {{0, 4, 1, 2}, {-57, -52, -47, -42}},
  };
  for (const Case& c : cases) {
    staff->SetGroupFlags(groupFlags1_2);
    TMuzNote* notes[4];
    for (int i = 0; i < 4; ++i) notes[i] = Note(0.125 * i, kMiddle + c.heights[i], 8);
    Paint();
    for (int i = 0; i < 4; ++i) {
      const int x = notes[i]->XRight;
      EXPECT_EQ(canvas.CountLines(x, kM - 5 * c.heights[i], x, kM + c.beamY[i]), 1) << i;
      if (i == 3) continue;
      // Five lines of beam to the next stem; the stem's last pixel is the beam's bottom row.
      for (int k = -2; k <= 2; ++k)
        EXPECT_EQ(
            canvas.CountLines(x, kM + c.beamY[i] - 1 + k, notes[i + 1]->XRight + 1, kM + c.beamY[i + 1] - 1 + k), 1)
            << i << " " << k;
    }
    Restart();
  }
}

TEST_F(DrawingTest, ASixteenthBeamedToAnEighthHasAStub) {
  TMuzNote* sixteenth = Note(0.0, kMiddle, 16);
  TMuzNote* eighth = Note(0.0625, kMiddle, 8);
  Paint();
  const int x = sixteenth->XRight;
  const int y = kM - 33;  // the stem end, one pixel beyond the line of the group
  for (int k = -2; k <= 2; ++k) {
    EXPECT_EQ(canvas.CountLines(x, y + k, eighth->XRight + 1, y + k), 1);
    // The second level lies 7 pixels toward the heads and reaches 8 pixels right.
    EXPECT_EQ(canvas.CountLines(x, y + 7 + k, x + 8, y + 7 + k), 1);
  }
}

TEST_F(DrawingTest, ATripletBracketLiesBeyondTheBeam) {
  TMuzNote* first = Note(0.0, kMiddle, 4, drawStickDown, 0, 3, 0);
  Note(0.0, kMiddle, 4, drawStickDown, 0, 3, 1);
  TMuzNote* last = Note(0.0, kMiddle, 4, drawStickDown, 0, 3, 2);
  Paint();
  const int xa = first->XLeft;
  const int xb = last->XLeft;
  const int xm = (xa + xb) / 2;
  const int line = kM + 32;
  EXPECT_EQ(canvas.CountLines(xa - 3, line + 6, xa - 3, line + 11), 1);
  EXPECT_EQ(canvas.CountLines(xa - 3, line + 11, xm - 7, line + 11), 1);
  EXPECT_EQ(canvas.CountLines(xm + 7, line + 11, xb + 3, line + 11), 1);
  EXPECT_EQ(canvas.CountLines(xb + 3, line + 11, xb + 3, line + 6), 1);
  const auto texts = canvas.Of(MuzPrimitive::textOut);
  bool digit = false;
  for (const MuzPrimitive& t : texts) {
    if (t.text != "3") continue;
    digit = true;
    EXPECT_EQ(t.rect.Left, xm - 3);
    EXPECT_EQ(t.rect.Top, line + 11 - 8);
    EXPECT_EQ(t.font, (TMuzFont{"Times New Roman", 12, true}));
    EXPECT_EQ(t.textBackground, 0xFFFFFF);
  }
  EXPECT_TRUE(digit);
}

TEST_F(DrawingTest, LedgerLines) {
  struct Case {
    int height;
    std::vector<int> ys;
  };
  const Case cases[] = {{8, {kM - 30, kM - 40}}, {6, {kM - 30}}, {5, {}}, {-7, {kM + 30}}};
  for (const Case& c : cases) {
    TMuzNote* note = Note(0.0, kMiddle + c.height, 1);
    Paint();
    std::vector<int> ys;
    for (const MuzPrimitive& p : canvas.Of(MuzPrimitive::line))
      if (p.rect.Left == note->XLeft - 6 && p.rect.Right == note->XRight + 6) ys.push_back(p.rect.Top);
    EXPECT_EQ(ys, c.ys) << c.height;
    EXPECT_EQ(note->DrawnHeight, c.height);
    Restart();
  }
}

TEST_F(DrawingTest, ALedgerLineReachesUnderADisplacedHead) {
  // A second beyond the staff: one head stands beside the stem, and every
  // ledger line that both heads stand on or beyond spans both.
  struct Case {
    int lower;  // height of the lower head; the other is one step above
    DrawStickKind stem;
    std::vector<int> ys;
  };
  const Case cases[] = {{6, drawStickUp, {kM - 30}},
                        {7, drawStickUp, {kM - 30}},  // the line at 8 lies under the upper head only
                        {-7, drawStickDown, {kM + 30}},
                        {-9, drawStickDown, {kM + 30, kM + 40}}};
  for (const Case& c : cases) {
    TMuzNote* low = Note(0.0, kMiddle + c.lower, 4, c.stem);
    TMuzNote* high = Note(0.0, kMiddle + c.lower + 1, 4, c.stem);
    Paint();
    EXPECT_NE(low->XLeft, high->XLeft) << c.lower << ": one head is displaced";
    const int left = std::min(low->XLeft, high->XLeft) - 6;
    const int right = std::max(low->XRight, high->XRight) + 6;
    std::vector<int> ys;
    for (const MuzPrimitive& p : canvas.Of(MuzPrimitive::line))
      if (p.rect.Left == left && p.rect.Right == right && p.rect.Top == p.rect.Bottom) ys.push_back(p.rect.Top);
    EXPECT_EQ(ys, c.ys) << c.lower;
    Restart();
  }
}

TEST_F(DrawingTest, AccordHeadsAreTrianglesAndPaler) {
  TNoteGroup* group = staff->GetSelectedNoteGroup();
  group->SetNoteShape(noteShapeTriangle);
  group->SetNoteColor(0x0000FF);
  b.data.CreateNote(staff, 0.0, 2, 0, kMiddle, group, noteShiftNormal, 1, 0, noteArtNormal, part, drawStickUp,
                    accordNormal, accord4None, 0);
  Paint();
  std::vector<int> brushes;
  for (const MuzPrimitive& p : canvas.Of(MuzPrimitive::polygon)) {
    if (p.points.size() != 3) continue;
    brushes.push_back(p.brushColor);
    // Pointing left: the tip lies left of the other two corners.
    EXPECT_LT(p.points[0].X, p.points[1].X);
    EXPECT_EQ(p.points[1].X, p.points[2].X);
  }
  const int pale = static_cast<int>(BlendColors(0xFFFFFF, 0x0000FF, 0.6));
  // Each head filled, then hollowed out in the background.
  const std::vector<int> expected = {0x0000FF, 0xFFFFFF, pale, 0xFFFFFF, pale, 0xFFFFFF};
  EXPECT_EQ(brushes, expected);
}

TEST_F(DrawingTest, ASelectedNoteIsInvertedAndKeepsTheColourOfItsDots) {
  staff->GetSelectedNoteGroup()->SetNoteColor(0x00FF00);
  TMuzNote* note = Note(0.0, kMiddle, 4, drawStickUp, 1);
  selected = note;
  Paint();
  const int a = note->XLeft;
  const int b = note->XRight - 4;  // the head, without its dot
  const MuzPrimitive* box = canvas.FindRect(MuzPrimitive::fillRect, TMuzRect{a - 2, kM - 6, b + 2, kM + 7});
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->brushColor, 0);
  const MuzPrimitive* head = canvas.FindRect(MuzPrimitive::ellipse, TMuzRect{a + 1, kM - 4, b + 1, kM + 5});
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->brushColor, 0xFFFFFF);
  const MuzPrimitive* dot = canvas.FindRect(MuzPrimitive::ellipse, TMuzRect{b + 2, kM + 2, b + 5, kM + 5});
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(dot->brushColor, 0x00FF00);
  // The hotspot head is a pixel larger all round.
  selected = nullptr;
  hotspot = note;
  Paint();
  EXPECT_NE(canvas.FindRect(MuzPrimitive::ellipse, TMuzRect{a, kM - 5, b + 2, kM + 6}), nullptr);
}

TEST_F(DrawingTest, ARestMovedClearOfHeadsIsDrawnThere) {
  TRest* rest = Rest(0.0, 4);
  Note(0.0, kMiddle + 4);
  Note(0.0, kMiddle + 6);
  Paint();
  // The quarter rest's zigzag starts 15 above its centre, 3 below the middle line.
  bool found = false;
  for (const MuzPrimitive& p : canvas.Of(MuzPrimitive::polygon))
    found = found || (p.points.size() == 28 && p.points.front() == TMuzPoint{rest->XLeft + 3, kM + 3 - 15});
  EXPECT_TRUE(found);
  EXPECT_EQ(rest->XRight, rest->XLeft + 14);
}

TEST_F(DrawingTest, TiesJoinTheNotesOfASplitNote) {
  TMuzNote* note = Note(0.75, kMiddle, 2, drawStickDown, 1);
  Paint();
  // A quarter before the bar line and a half after it, tied by a curve
  // above them (stems down) drawn with the second bar.
  std::vector<MuzPrimitive> arcs;
  for (const MuzPrimitive& p : canvas.Of(MuzPrimitive::polygon))
    if (p.points.size() == 50) arcs.push_back(p);
  ASSERT_EQ(arcs.size(), 1u);
  // From the quarter's centre (a pixel in) at 59 to the half's at 85 after the bar line.
  EXPECT_EQ(arcs[0].points[0], (TMuzPoint{kFirstColumn + 5 + 1, kM - 7}));
  EXPECT_EQ(arcs[0].points[24].X, 84 - 1);
  EXPECT_LT(arcs[0].points[12].Y, kM - 7 - 10);
  // The note's range spans both pieces: the quarter's column (18), the bar
  // line's 8 pixels, then the half's head.
  EXPECT_EQ(note->XLeft, kFirstColumn);
  EXPECT_EQ(note->XRight, kFirstColumn + 18 + 8 + 10);
}

// The arc's points as the curve gives them, independently of the drawing.
std::vector<TMuzPoint> ArcPoints(int x1, int y1, int x2, int y2, int h) {
  const double left = x1 + 1;
  const double right = x2 - 1;
  auto point = [&](double height, double t) {
    const double l = height < 0 ? 2 : -2;
    const double e = l * std::sqrt(height * (y1 + height - y2)) - 2 * height;
    const double c = e * e / (4 * height);
    return TMuzPoint{static_cast<int>(std::trunc(left + t * (right - left))),
                     static_cast<int>(std::trunc(c * t * t + e * t + y1))};
  };
  std::vector<TMuzPoint> points;
  double t = 0;
  for (int i = 0; i < 25; ++i, t += 0.04) points.push_back(point(h, t));
  t = 1;
  const double inner = h > 0 ? h - 4 : h + 4;
  for (int i = 0; i < 25; ++i, t -= 0.04) points.push_back(point(inner, t));
  return points;
}

TEST_F(DrawingTest, ArcsFollowTheirCurve) {
  for (int h : {9, -9, 13, -13}) {
    canvas.Clear();
    staff->DrawArc(canvas, 100, 50, 140, 50, h);
    const auto polygons = canvas.Of(MuzPrimitive::polygon);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].points, ArcPoints(100, 50, 140, 50, h)) << h;
    // Near the middle the curve lies about h pixels beyond its ends.
    EXPECT_NEAR(polygons[0].points[12].Y, 50 - h, 1) << h;
  }
}

TEST_F(DrawingTest, GlyphEndsAndBoxes) {
  RecordingMuzCanvas c;
  int end = 0;
  TClef* clef = MuzBuilder::InitialClef(part, staff);
  clef->Draw(c, 100, end, false, false);
  EXPECT_EQ(end, 133);
  EXPECT_EQ(clef->XLeft, 100);
  // D major: F and C sharp.
  clef->SetKeyNoteShift(4, noteShiftKruis);
  clef->SetKeyNoteShift(1, noteShiftKruis);
  clef->Draw(c, 100, end, false, false);
  EXPECT_EQ(end, 159);
  EXPECT_EQ(clef->XRight, 157);
  struct RestCase {
    int kind;
    int points;
    int end;
  };
  for (const RestCase& r : {RestCase{1, 0, 16}, RestCase{2, 1, 20}, RestCase{4, 0, 14}, RestCase{8, 0, 13},
                            RestCase{16, 0, 16}, RestCase{32, 2, 27}, RestCase{64, 0, 22}}) {
    TRest rest(0.0, staff, r.kind, r.points, 1, 0, part);
    rest.Draw(c, 0, end, 0, false, false);
    EXPECT_EQ(end, r.end) << r.kind;
  }
  for (NoteShiftKind kind : {noteShiftDoubleKruis, noteShiftKruis, noteShiftNormal, noteShiftMol, noteShiftDoubleMol}) {
    TNoteShift shift(kind, 0, staff);
    shift.Draw(c, 0, end, false);
    EXPECT_EQ(end, shift.GetWidth()) << int{kind};
  }
  TMuzBar* bar = part->GetMuzBar();
  c.Clear();
  bar->Draw(c, 40, end, false, b.data, true);
  EXPECT_EQ(end, 61);
  EXPECT_EQ(bar->XLeft, 38);
  EXPECT_EQ(bar->XRight, 63);
  // The hotspot time signature is larger.
  ASSERT_EQ(c.Of(MuzPrimitive::textOut).size(), 2u);
  EXPECT_EQ(c.Of(MuzPrimitive::textOut)[0].font.Size, 20);
  EXPECT_EQ(c.Of(MuzPrimitive::textOut)[0].rect, (TMuzRect{39, kM - 27, 39, kM - 27}));
  bar->SetBeatsPerBar(12);
  bar->Draw(c, 40, end, true, b.data, false);
  EXPECT_EQ(end, 79);
  EXPECT_NE(c.FindRect(MuzPrimitive::fillRect, TMuzRect{38, kM - 23, 68, kM + 24}), nullptr);
}

TEST_F(DrawingTest, RepeatMarkersByCount) {
  struct Case {
    int count;
    int width;  // of each marker
    const char* number;
  };
  for (const Case& c : {Case{2, 18, ""}, Case{3, 31, "3"}, Case{12, 45, "12"}}) {
    auto* repeat = new TLoopPartMuz(&b.data, b.NewSingle(), unitValue(GHDInteger, c.count, EHNone),
                                    PartTempoFactor(1.0), PartTempoFactor(1.0));
    delete b.data.SetRootChild(repeat);
    part = nullptr;
    const TMuzPaintResult result = Paint();
    EXPECT_EQ(repeat->GetLeftLoopSymbol()->XRight, c.width);
    // The part follows the start marker; the end marker follows the part.
    EXPECT_EQ(result.MusicEnd, c.width + kFirstColumn + 8 + c.width);
    std::vector<std::string> numbers;
    for (const MuzPrimitive& t : canvas.Of(MuzPrimitive::textOut))
      if (t.font.Size == 18 && t.rect.Top == kM - 13) numbers.push_back(t.text);
    const std::vector<std::string> expected =
        c.number[0] ? std::vector<std::string>{c.number, c.number} : std::vector<std::string>{};
    EXPECT_EQ(numbers, expected);
    // A thick line inside the outer edge of the start marker.
    bool thick = false;
    for (const MuzPrimitive& p : canvas.Of(MuzPrimitive::line))
      thick = thick || (p.penWidth == 3 && p.rect == TMuzRect{1, kM - 19, 1, kM + 19});
    EXPECT_TRUE(thick);
  }
}

TEST_F(DrawingTest, HitTestFindsTheNearestSymbol) {
  TMuzNote* first = Note(0.0, kMiddle);
  TMuzNote* second = Note(0.25, kMiddle);
  Paint();
  ASSERT_EQ(first->XLeft, kFirstColumn);
  ASSERT_EQ(second->XLeft, kFirstColumn + 18);
  // On the second head, 20 pixels right of the time signature's range.
  EXPECT_EQ(part->GetMuzBar()->XRight + 20, 76);
  EXPECT_EQ(HitTestMusic(b.data, 76, kM), second);
  // Halfway between the heads both lie (2.5 * 4)^2 away: the earlier offer stays.
  EXPECT_EQ(HitTestMusic(b.data, 68, kM), first);
  EXPECT_EQ(HitTestMusic(b.data, 40, kM), part->GetMuzBar());
  EXPECT_EQ(HitTestMusic(b.data, 900, 300), nullptr);
  // A staff that is not drawn offers nothing, nor does a part that is not drawn.
  staff->SetEnablePlayAndDraw(0);
  EXPECT_EQ(HitTestMusic(b.data, 76, kM), nullptr);
  staff->SetEnablePlayAndDraw(1);
  part->SetEnablePlayAndDraw(0, nullptr);
  EXPECT_EQ(HitTestMusic(b.data, 76, kM), nullptr);
}

TEST_F(DrawingTest, AnExposedStretchLeavesTheSameRangesAsAFullPaint) {
  for (int bar = 0; bar < 6; ++bar) {
    Note(bar + 0.0, kMiddle + bar % 3, 8);
    Note(bar + 0.125, kMiddle + 2, 8, drawStickUp, 0, 1, 0, noteShiftKruis);
    Note(bar + 0.25, kMiddle - 1, 4, drawStickDown, 0, 3, 0);
    Note(bar + 0.25, kMiddle, 4, drawStickDown, 0, 3, 1);
    Note(bar + 0.25, kMiddle + 1, 4, drawStickDown, 0, 3, 2);
    Rest(bar + 0.5, 4);
    Note(bar + 0.75, kMiddle + 3, 4, drawStickUp);
  }
  Note(6.75, kMiddle, 2, drawStickUp, 1);
  auto ranges = [this] {
    std::vector<std::pair<int, int>> found;
    for (TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext())
      found.emplace_back(s->XLeft * 10000 + s->XRight, AsNote(s) ? AsNote(s)->DrawnHeight : 0);
    return found;
  };
  auto outside = [this] {
    int n = 0;
    for (const MuzPrimitive& p : canvas.Of(MuzPrimitive::ellipse)) n += p.rect.Right < 200 || p.rect.Left > 800;
    return n;
  };
  const TMuzPaintResult full = Paint();
  const auto fullRanges = ranges();
  const std::size_t fullCount = canvas.primitives.size();
  ASSERT_GT(full.MusicEnd, 1000);
  EXPECT_GT(outside(), 0);
  for (TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext()) {
    s->XLeft = s->XRight = -1;
    if (TMuzNote* n = AsNote(s)) n->DrawnHeight = 99;
  }
  const TMuzPaintResult clipped = Paint(TMuzRect{400, 0, 600, 400});
  EXPECT_EQ(ranges(), fullRanges);
  EXPECT_EQ(clipped.MusicEnd, full.MusicEnd);
  EXPECT_LT(canvas.primitives.size(), fullCount / 2);
  EXPECT_EQ(outside(), 0);
}

// A note at the top of the pitch range on the first staff, or at the bottom
// on the last one, with either stem and with an accord above it, is drawn
// between the music's top (0, unscrolled) and its bottom, the range the
// window scrolls over; scrolling to a staff places it as the paint does.
TEST_F(DrawingTest, NotesAtTheEndsOfThePitchRangeLieInsideTheScrollRange) {
  TNoteStave* last = b.AddStaff("", clefKindF);
  struct Case {
    const char* what;
    bool onLast;
    int pitch;
    DrawStickKind stem;
    AccordKind accord;
  };
  const Case cases[] = {
      {"the highest note, stem up", false, 43, drawStickUp, accordNone},
      {"the highest note, stem down", false, 43, drawStickDown, accordNone},
      {"a high accord jumped up", false, 40, drawStickUp, accordMajeur},
      {"the lowest note, stem down", true, -43, drawStickDown, accordNone},
      {"the lowest note, stem up", true, -43, drawStickUp, accordNone},
      {"a middle note", false, 6, drawStickUp, accordNone},
  };
  for (const Case& c : cases) {
    Restart();
    TNoteStave* on = c.onLast ? last : staff;
    b.data.CreateNote(on, 0.0, 8, 0, c.pitch, on->GetSelectedNoteGroup(), noteShiftNormal, 1, 0, noteArtNormal, part,
                      c.stem, c.accord, accord4High, c.accord == accordNone ? 0 : 5);
    const TMuzPaintResult result = Paint();
    int top = result.MusicBottom;
    int bottom = 0;
    for (const MuzPrimitive& p : canvas.primitives) {
      if (p.kind == MuzPrimitive::fillRect) continue;  // bands and hatches fill the client area
      std::vector<int> ys = {p.rect.Top, p.rect.Bottom};
      for (const TMuzPoint& point : p.points) ys.push_back(point.Y);
      if (!p.points.empty()) ys = {ys.begin() + 2, ys.end()};
      for (int y : ys) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    EXPECT_GE(top, 0) << c.what;
    EXPECT_LE(bottom, result.MusicBottom) << c.what;
    const int height = 300;
    EXPECT_EQ(ScrollToStavePosition(b.data, on, height).Position + height / 2, on->MiddleY) << c.what;
    if (!c.onLast && c.pitch == 6) EXPECT_EQ(staff->MiddleY, kM) << "music within the bands moves nothing";
  }
}

}  // namespace
