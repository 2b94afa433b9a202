// What lies under a point of the music window and how far it scrolls, on
// music placed by a paint: bands and their shared edge, staff steps, staff
// borders, the symbols around a point across single parts; and the border
// drag with its three kinds, its minimum and its maximum room.
#include <gtest/gtest.h>

#include "music/MuzBorderDrag.h"
#include "music/MuzDrawContext.h"
#include "music/MuzPaint.h"
#include "music/MuzWindowGeometry.h"
#include "tests/support/muz_builder.h"

namespace {

class WindowGeometryTest : public ::testing::Test {
 protected:
  WindowGeometryTest() {
    first = b.AddStaff();
    second = b.AddStaff();
    part = b.RootSingle();
  }
  // Places the staves from 0 and every symbol's x range from 0, as a paint does.
  void Paint() {
    TMuzNullCanvas canvas;
    TMuzDrawContext context(canvas);
    context.ClientRect = TMuzRect{0, 0, 800, 600};
    PaintMusic(b.data, context, 0, 0);
  }

  MuzBuilder b;
  TNoteStave* first = nullptr;
  TNoteStave* second = nullptr;
  TSinglePartMuz* part = nullptr;
};

TEST_F(WindowGeometryTest, BandsStepsAndBorders) {
  Paint();
  // Rooms of 80: the first band 0..160 (middle 80), the second 160..320.
  ASSERT_EQ(first->MiddleY, 80);
  ASSERT_EQ(second->MiddleY, 240);
  EXPECT_EQ(StaveAt(b.data, 0), first);
  EXPECT_EQ(StaveAt(b.data, 160), first);  // the shared edge is the upper staff's
  EXPECT_EQ(StaveAt(b.data, 161), second);
  EXPECT_EQ(StaveAt(b.data, 320), second);
  EXPECT_EQ(StaveAt(b.data, 321), nullptr);
  EXPECT_EQ(StaveAt(b.data, -1), nullptr);

  const std::pair<int, int> steps[] = {{82, 0}, {83, -1}, {77, 1}, {72, 2}, {78, 0}, {80, 0}, {87, -1}, {88, -2}};
  for (auto [y, step] : steps) EXPECT_EQ(HeightAt(*first, y), step) << y;

  const std::pair<int, TNoteStave*> borders[] = {{156, nullptr}, {157, first}, {162, first},  {163, nullptr},
                                                 {317, second},  {322, second}, {323, nullptr}, {0, nullptr}};
  for (auto [y, staff] : borders) EXPECT_EQ(StaveBorderAt(b.data, y), staff) << y;

  // A staff that is not drawn has no band: the next one moves up.
  first->SetEnablePlayAndDraw(0);
  Paint();
  EXPECT_EQ(StaveAt(b.data, 10), second);
  EXPECT_EQ(StaveBorderAt(b.data, 160), second);
}

TEST_F(WindowGeometryTest, NotesRestsAndTheSymbolsAroundAPointAcrossSingleParts) {
  TMuzNote* note = b.Note(part, first, 0.0, 6);
  TRest* rest = b.Rest(part, first, 0.25);
  // A second single part after the first, inside a concatenation.
  TSinglePartMuz* next = b.NewSingle();
  part->WrapInConcat(next, true);
  TMuzNote* later = b.Note(next, first, 0.0, 8);
  Paint();
  TClef* clef = MuzBuilder::InitialClef(part, first);
  TClef* nextClef = MuzBuilder::InitialClef(next, first);
  ASSERT_LT(clef->XRight, note->XLeft);
  ASSERT_LT(rest->XRight, nextClef->XLeft);

  const int inNote = (note->XLeft + note->XRight) / 2;
  EXPECT_EQ(NoteUnder(b.data, first, inNote), note);
  EXPECT_EQ(RestUnder(b.data, first, inNote), nullptr);
  EXPECT_EQ(RestUnder(b.data, first, rest->XLeft), rest);
  EXPECT_EQ(NoteUnder(b.data, first, later->XRight), later);
  EXPECT_EQ(NoteUnder(b.data, second, inNote), nullptr);

  struct Row {
    int x;
    TStaveSymbol* before;
    TStaveSymbol* after;
  };
  const Row rows[] = {
      {clef->XLeft, nullptr, clef},
      {inNote - 1, clef, note},
      {inNote, note, rest},  // the note's middle is not left of itself
      {(rest->XRight + nextClef->XLeft) / 2, rest, nextClef},  // carried across the parts
      {later->XRight + 50, later, nullptr},
  };
  for (const Row& row : rows) {
    const TSymbolsAround around = SymbolsAround(b.data, first, row.x);
    EXPECT_EQ(around.Before, row.before) << row.x;
    EXPECT_EQ(around.After, row.after) << row.x;
  }
  // A single part that is not drawn is passed over.
  next->SetEnablePlayAndDraw(0, nullptr);
  EXPECT_EQ(NoteUnder(b.data, first, later->XRight), nullptr);
  EXPECT_EQ(SymbolsAround(b.data, first, later->XRight + 50).Before, rest);
}

TEST(WindowScrolling, ChangesToShowAStretchAndAStaff) {
  // A width of 500 keeps 50 pixels free at either side.
  EXPECT_EQ(ScrollChangeToShow(460, 470, 500, 0.9, 0.1), 20);
  EXPECT_EQ(ScrollChangeToShow(30, 40, 500, 0.9, 0.1), -20);
  EXPECT_EQ(ScrollChangeToShow(100, 200, 500, 0.9, 0.1), 0);
  EXPECT_EQ(ScrollChangeToShow(30, 470, 500, 0.9, 0.1), 20);  // the far side first
  // Heights keep 20 % free.
  EXPECT_EQ(ScrollChangeToShow(10, 20, 300, 0.8, 0.2), -50);
  EXPECT_EQ(ScrollChangeToShow(250, 260, 300, 0.8, 0.2), 20);

  MuzBuilder b;
  TNoteStave* first = b.AddStaff();
  TNoteStave* second = b.AddStaff();
  second->GetRoomUp().SetValue(100);
  b.RootSingle();
  // Middles 80 and 260, bottom 340: the second staff to the middle of 200.
  const TStaveScroll scroll = ScrollToStavePosition(b.data, second, 200);
  EXPECT_EQ(scroll.Position, 160);
  EXPECT_EQ(scroll.MusicBottom, 340 - 160 + 80);
  EXPECT_EQ(ScrollToStavePosition(b.data, first, 201).Position, -20);
  EXPECT_EQ(ScrollToStavePosition(b.data, nullptr, 200).Position, -100);
}

class BorderDragTest : public WindowGeometryTest {
 protected:
  void Rooms(int up, int down) {
    first->GetRoomUp().SetValue(up);
    first->GetRoomDown().SetValue(down);
  }
  std::pair<int, int> Rooms() const {
    return {static_cast<int>(first->GetRoomUp().GetValue()), static_cast<int>(first->GetRoomDown().GetValue())};
  }
  TStaveBorderDrag drag;
};

TEST_F(BorderDragTest, TheLeftButtonMovesTheRoomBelowOnlyAsFarAsItMayShrink) {
  Rooms(40, 30);
  drag.Start(first, 100);
  EXPECT_TRUE(drag.Move(true, false, 107));
  EXPECT_EQ(Rooms(), std::make_pair(40, 37));
  EXPECT_EQ(drag.GetLastY(), 107);
  // 20 up: only 7 can be done, and the border waits there for the mouse.
  EXPECT_TRUE(drag.Move(true, false, 87));
  EXPECT_EQ(Rooms(), std::make_pair(40, 30));
  EXPECT_EQ(drag.GetLastY(), 100);
  EXPECT_TRUE(drag.Move(true, false, 95));
  EXPECT_EQ(Rooms(), std::make_pair(40, 30));
  EXPECT_TRUE(drag.Move(true, false, 103));
  EXPECT_EQ(Rooms(), std::make_pair(40, 33));
  // The right button moves the room above.
  EXPECT_TRUE(drag.Move(false, true, 93));
  EXPECT_EQ(Rooms(), std::make_pair(30, 33));
  EXPECT_EQ(drag.GetLastY(), 93);
  // Without a button the drag ends and the move is not its.
  EXPECT_FALSE(drag.Move(false, false, 200));
  EXPECT_FALSE(drag.IsDragging());
  EXPECT_EQ(Rooms(), std::make_pair(30, 33));
}

TEST_F(BorderDragTest, BothButtonsShareTheDistanceAndTheOddPixel) {
  Rooms(50, 50);
  drag.Start(first, 0);
  ASSERT_TRUE(drag.Move(true, true, 5));
  EXPECT_EQ(Rooms(), std::make_pair(53, 52));
  ASSERT_TRUE(drag.Move(true, true, 10));
  EXPECT_EQ(Rooms(), std::make_pair(55, 55));
  ASSERT_TRUE(drag.Move(true, true, 14));  // even: halves
  EXPECT_EQ(Rooms(), std::make_pair(57, 57));
  ASSERT_TRUE(drag.Move(true, true, 9));  // odd and up: the toggle gives the smaller half to the room above
  EXPECT_EQ(Rooms(), std::make_pair(55, 54));

  // 10 up with rooms 30 and 50: the room above cannot give, the one below gives all.
  Rooms(30, 50);
  drag.Start(first, 100);
  ASSERT_TRUE(drag.Move(true, true, 90));
  EXPECT_EQ(Rooms(), std::make_pair(30, 40));
  EXPECT_EQ(drag.GetLastY(), 90);
  // With both at their minimum nothing moves, and the border stays put.
  Rooms(30, 30);
  ASSERT_TRUE(drag.Move(true, true, 60));
  EXPECT_EQ(Rooms(), std::make_pair(30, 30));
  EXPECT_EQ(drag.GetLastY(), 90);
}

TEST_F(BorderDragTest, NoRoomGrowsBeyondWhatAMusicFileKeeps) {
  Rooms(32760, 32760);
  drag.Start(first, 0);
  ASSERT_TRUE(drag.Move(true, false, 100));
  EXPECT_EQ(Rooms(), std::make_pair(32760, 32767));
  EXPECT_EQ(drag.GetLastY(), 7);
  ASSERT_TRUE(drag.Move(true, true, 107));
  EXPECT_EQ(Rooms(), std::make_pair(32767, 32767));
}

}  // namespace
