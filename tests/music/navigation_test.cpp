/*
 * Checks the order in which stepping from symbol to symbol visits one staff, forward and back. The
 * fixture builds a repeat around one part followed by a second part. Walk starts at the staff's
 * first or last symbol and asks the part owning the current symbol for its neighbour until none is
 * left. Name turns each symbol into a short token, so a whole walk is compared as one string.
 */
#include <gtest/gtest.h>

#include <string>

#include "music/MuzBar.h"
#include "music/MuzData.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"
#include "tests/support/muz_builder.h"

namespace {

// A repeat around part A, then part B: the cursor's road along one staff.
class NavigationTest : public ::testing::Test {
 protected:
  NavigationTest() {
    b.Note(a, staff, 0.0, 5);
    // A walk stops once at a chord column, on its middle note: 7 of 9, 7 and 5, hence the single
    // N7 below.
    for (int pitch : {9, 7, 5}) b.Note(a, staff, 0.25, pitch);  // a chord of three
    b.Note(a, other, 0.25, 6);
    b.Rest(a, staff, 0.5);
    // Of an even column the higher of the two middle pitches counts: 8 of 10, 8, 6 and 4.
    for (int pitch : {10, 8, 6, 4}) b.Note(second, staff, 0.0, pitch);  // a chord of four
    b.Note(second, staff, 0.25, 3);
    repeat = new TLoopPartMuz(&b.data, a, unitValue(GHDInteger, 2, EHNone), PartTempoFactor(1.0),
                              PartTempoFactor(1.0));
    b.data.SetRootChild(new TConcatPartMuz(&b.data, repeat, second));
  }
  static std::string Name(TXTouchMuzSymbol* s) {
    switch (s->GetMuzSymbolKind()) {
      case muzSymbolBar: return "B";
      case muzSymbolLoopPart: return static_cast<TLoopPartSymbol*>(s)->GetLoopSide() == loopSideStart ? "[" : "]";
      default: break;
    }
    TStaveSymbol* symbol = AsStaveSymbol(s);
    if (const TMuzNote* n = AsNote(symbol)) return "N" + std::to_string(n->GetPitch());
    return symbol->IsClef() ? "C" : "R";
  }
  // Every step of the cursor from the staff's first (or last) symbol.
  std::string Walk(bool forward) {
    std::string road;
    TXTouchMuzSymbol* s = forward ? b.data.FirstStaveSymbol(staff) : b.data.LastStaveSymbol(staff);
    // The cap of 50 turns a cycle in the links into a wrong string instead of an endless loop; the
    // longest road expected here has 11 symbols.
    for (int steps = 0; s && steps < 50; ++steps) {
      road += (road.empty() ? "" : " ") + Name(s);
      s = forward ? s->GetPartMuz()->StaveSymbolAfter(staff, s) : s->GetPartMuz()->StaveSymbolBefore(staff, s);
    }
    return road;
  }

  MuzBuilder b;
  TNoteStave* staff = b.AddStaff();
  TNoteStave* other = b.AddStaff();
  TSinglePartMuz* a = b.NewSingle();
  TSinglePartMuz* second = b.NewSingle();
  TLoopPartMuz* repeat = nullptr;
};

TEST_F(NavigationTest, TheCursorWalksAStaffInDisplayOrder) {
  EXPECT_EQ(Walk(true), "[ C B N5 N7 R ] C B N8 N3");
  EXPECT_EQ(Walk(false), "N3 N8 B C ] R N7 N5 B C [");
  // From the part's bar onward the first note; back from it the initial clef.
  EXPECT_EQ(Name(second->StaveSymbolAfter(staff, second->GetMuzBar())), "N8");
  EXPECT_EQ(second->StaveSymbolBefore(staff, second->GetMuzBar()), MuzBuilder::InitialClef(second, staff));
  // The other staff has its own road.
  EXPECT_EQ(Name(a->StaveSymbolAfter(other, a->GetMuzBar())), "N6");
}

TEST_F(NavigationTest, DisabledPartsArePassedOver) {
  a->SetEnablePlayAndDraw(0, nullptr);
  EXPECT_EQ(Walk(true), "[ ] C B N8 N3");
  EXPECT_EQ(Walk(false), "N3 N8 B C ] [");
  EXPECT_EQ(a->StaveSymbolAfter(staff, a->GetMuzBar()), nullptr);
  a->SetEnablePlayAndDraw(1, nullptr);
  second->SetEnablePlayAndDraw(0, nullptr);
  EXPECT_EQ(Walk(true), "[ C B N5 N7 R ]");
  EXPECT_EQ(Walk(false), "] R N7 N5 B C [");
  // Part a is enabled again by now, but it hangs under the repeat, and second is still off, so
  // nothing is left to visit.
  repeat->SetEnablePlayAndDraw(0, nullptr);
  EXPECT_EQ(Walk(true), "");
  second->SetEnablePlayAndDraw(1, nullptr);
  EXPECT_EQ(Walk(true), "C B N8 N3");
  EXPECT_EQ(Walk(false), "N3 N8 B C");
}

TEST_F(NavigationTest, AStaffWithOnlyItsClef) {
  // The bar follows the initial clef even when nothing else does.
  second->StaveRemoved(staff);
  b.Clef(second, staff, 0.0);
  EXPECT_EQ(Walk(true), "[ C B N5 N7 R ] C B");
  EXPECT_EQ(Walk(false), "B C ] R N7 N5 B C [");
}

TEST_F(NavigationTest, ChordColumnsAndTurns) {
  // A turns part passes the cursor through to its part.
  TSinglePartMuz* inner = b.NewSingle();
  for (int pitch : {10, 8, 6, 4}) b.Note(inner, staff, 0.0, pitch);
  TMuzNote* single = b.Note(inner, staff, 0.25, 3);
  auto* turns = new TSelectPartMuz(&b.data, inner, PartTempoFactor(1.0), PartTempoFactor(1.0));
  // The root hands back the tree it held, which the caller deletes; a, second and repeat belong to
  // it and are not touched again in this test.
  delete b.data.SetRootChild(turns);
  EXPECT_EQ(Walk(true), "C B N8 N3");
  EXPECT_EQ(Walk(false), "N3 N8 B C");
  EXPECT_EQ(TSinglePartMuz::ChordColumnMiddle(staff, single), single);
  b.Note(inner, staff, 0.25, 1);
  b.Note(inner, staff, 0.25, 2);
  EXPECT_EQ(TSinglePartMuz::ChordColumnMiddle(staff, single)->GetPitch(), 2);
  EXPECT_EQ(Walk(false), "N2 N8 B C");
  turns->SetEnablePlayAndDraw(0, nullptr);
  EXPECT_EQ(Walk(true), "");
}

using NavigationDeathTest = NavigationTest;

TEST_F(NavigationDeathTest, OnlyOwnSymbolsAndRightfulAskers) {
  const char* fatal = "Music model assertion failed";
  // Each call breaks one rule: the bar belongs to a, not to the repeat; second is not the repeat's
  // child; a sits under the repeat, not directly under the root.
  EXPECT_DEATH(repeat->StaveSymbolAfter(staff, a->GetMuzBar()), fatal);
  EXPECT_DEATH(repeat->NextStaveSymbolFrom(second, staff), fatal);
  EXPECT_DEATH(b.data.GetStartPartMuz()->NextStaveSymbolFrom(a, staff), fatal);
}

}  // namespace
