/*
 * Checks how cursor-based searches over a part's symbols, a list of staves and a staff's note
 * groups behave. The fixture builds a small two-staff piece, and its search tests compare the
 * symbols given, and the cursor left behind, with pointers stored while building. Calls on one
 * iterator build on each other: a search goes on from the cursor, and a positioning call sets
 * where the next one starts. From a null cursor a plain search starts at the far end of the list,
 * while the IfPositioned forms give null.
 */
#include "music/MuzIterators.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/muz_builder.h"

namespace {

// Two staves: staff 1 holds a quarter at 0, a triplet of two-note chords at
// 0.25 (group g2 for the lower notes) and a clef and a rest at 0.5; staff 2
// holds a rest at 0.25 and a note at 0.75.
class IteratorsTest : public ::testing::Test {
 protected:
  IteratorsTest() {
    part = b.RootSingle();
    one = b.AddStaff();
    two = b.AddStaff();
    // The upper notes below name no group and land in this one, as the search limited to g1 shows.
    g1 = one->GetSelectedNoteGroup();
    g2 = b.AddGroup(one);
    quarter = b.Note(part, one, 0.0, 3);
    // All six notes share position 0.25, so the member index m is what tells one chord of the
    // triplet from the next.
    for (int m = 0; m < 3; ++m) {
      upper[m] = b.Note(part, one, 0.25, 8, 8, 0, 3, m);
      lower[m] = b.Note(part, one, 0.25, 4, 8, 0, 3, m, noteShiftNormal, g2);
    }
    // Created after the six notes at 0.25 but listed in front of them: list order is not creation
    // order.
    rest2 = b.Rest(part, two, 0.25);
    clef = b.Clef(part, one, 0.5, clefKindF, 1);
    rest1 = b.Rest(part, one, 0.5);
    last = b.Note(part, two, 0.75, 0);
  }

  // Every symbol a search yields until it gives null.
  template <typename Step>
  std::vector<TStaveSymbol*> Collect(Step step) {
    // The loop ends at the first null, so a step that wrapped round without giving null would run
    // forever.
    std::vector<TStaveSymbol*> out;
    while (TStaveSymbol* s = step()) out.push_back(s);
    return out;
  }

  MuzBuilder b;
  TSinglePartMuz* part;
  TNoteStave* one;
  TNoteStave* two;
  TNoteGroup* g1;
  TNoteGroup* g2;
  TMuzNote* quarter;
  TMuzNote* upper[3];
  TMuzNote* lower[3];
  TRest* rest2;
  TClef* clef;
  TRest* rest1;
  TMuzNote* last;
};

TEST_F(IteratorsTest, ListOrderOfTheFixture) {
  EXPECT_EQ(DumpSymbols(part, b.data),
            "C2@0v1 C1@0v1 N1@0p3 R2@0.25 N1@0.25p8/0 N1@0.25p4/0 N1@0.25p8/1 N1@0.25p4/1 N1@0.25p8/2 "
            "N1@0.25p4/2 C1@0.5v1 R1@0.5 N2@0.75p0");
}

TEST_F(IteratorsTest, SearchesFollowTheirKindAndFilters) {
  TStaveSymbolIterator it(part, one);
  EXPECT_EQ(Collect([&] { return it.NextClef(); }), (std::vector<TStaveSymbol*>{MuzBuilder::InitialClef(part, one), clef}));
  it.SetCursor(nullptr);
  EXPECT_EQ(Collect([&] { return it.NextRest(); }), (std::vector<TStaveSymbol*>{rest1}));
  it.SetCursor(nullptr);
  // From the null cursor a backward search starts at the tail, so the clef at 0.5 comes before the
  // one at 0.
  EXPECT_EQ(Collect([&] { return it.PrevClef(); }), (std::vector<TStaveSymbol*>{clef, MuzBuilder::InitialClef(part, one)}));

  TStaveSymbolIterator groups(part, nullptr, g2);
  EXPECT_EQ(Collect([&] { return groups.NextNote(); }),
            (std::vector<TStaveSymbol*>{lower[0], lower[1], lower[2]}));

  // A null staff sets no staff limit. Of the 13 symbols listed, the three clefs are no time
  // symbols, which leaves 10.
  TStaveSymbolIterator all(part, nullptr);
  std::vector<TStaveSymbol*> times = Collect([&] { return all.NextTimeSymbol(); });
  EXPECT_EQ(times.size(), 10u);
  EXPECT_EQ(times.front(), quarter);
  EXPECT_EQ(times.back(), last);

  TStaveSymbolIterator back(part, two);
  EXPECT_EQ(Collect([&] { return back.Prev(); }),
            (std::vector<TStaveSymbol*>{last, rest2, MuzBuilder::InitialClef(part, two)}));
  // A search that ended with null starts again at the far end.
  EXPECT_EQ(back.Prev(), last);
  // The cursor is on the tail, so a step forward leaves the list, and a step back from null enters
  // it at the tail again.
  back.StepForward();
  EXPECT_EQ(back.GetCursor(), nullptr);
  back.StepBack();
  EXPECT_EQ(back.GetCursor(), last);
}

TEST_F(IteratorsTest, PositioningBeforeAfterAndAt) {
  TStaveSymbolIterator it(part, two);
  it.PositionBefore(0.0);  // the head is at 0
  EXPECT_EQ(it.GetCursor(), nullptr);
  EXPECT_EQ(it.Next(), part->GetFirstSymbol());
  it.PositionBefore(0.25);
  // Positioning ignores the iterator's staff: the cursor lands on a note of staff 1, and the staff
  // filter applies again in Next.
  EXPECT_EQ(it.GetCursor(), quarter);
  EXPECT_EQ(it.Next(), rest2);
  it.PositionBefore(0.8);
  EXPECT_EQ(it.GetCursor(), nullptr);

  it.PositionAfter(0.25);
  // The last symbol at 0.25, so the search skips the rest of that time and the clef and rest of
  // staff 1 at 0.5.
  EXPECT_EQ(it.GetCursor(), lower[2]);
  EXPECT_EQ(it.NextIfPositioned(), last);
  it.PositionAfter(-1.0);  // nothing at or before
  EXPECT_EQ(it.GetCursor(), nullptr);
  EXPECT_EQ(it.NextIfPositioned(), nullptr);
  it.PositionAfter(0.75);  // nothing after
  EXPECT_EQ(it.GetCursor(), nullptr);
  EXPECT_EQ(it.NextIfPositioned(), nullptr);

  // The neighbour before a time group: PositionAt, then PrevIfPositioned.
  it.PositionAt(0.75);
  EXPECT_EQ(it.GetCursor(), last);
  EXPECT_EQ(it.PrevIfPositioned(), rest2);
  // Nothing stands at 0.3, so the cursor goes to the first later symbol, at 0.5.
  it.PositionAt(0.3);
  EXPECT_EQ(it.GetCursor(), clef);
  it.PositionAt(1.0);
  EXPECT_EQ(it.GetCursor(), nullptr);
  EXPECT_EQ(it.PrevIfPositioned(), nullptr);
}

TEST_F(IteratorsTest, PositioningAtATupletMember) {
  TStaveSymbolIterator it(part, one);
  it.PositionAtTuplet(0.25, 1);
  EXPECT_EQ(it.GetCursor(), upper[1]);
  // The triplet has members 0 to 2, so 3 runs past the time group.
  it.PositionAtTuplet(0.25, 3);
  EXPECT_EQ(it.GetCursor(), clef);  // the first symbol after t
  it.PositionAtTuplet(0.5, 0);
  EXPECT_EQ(it.GetCursor(), rest1);  // the clef at t is passed over
  it.PositionAtTuplet(2.0, 0);
  EXPECT_EQ(it.GetCursor(), nullptr);
  // Member 2 starts at upper[2], and the symbol just before it is lower[1].
  it.PositionAtTupletBefore(0.25, 2);
  EXPECT_EQ(it.GetCursor(), lower[1]);
  // At the head of the list too: the clefs at 0 are passed over.
  it.PositionAtTuplet(0.0, 0);
  EXPECT_EQ(it.GetCursor(), quarter);
  it.PositionAtTupletBefore(0.0, 0);
  EXPECT_EQ(it.GetCursor(), MuzBuilder::InitialClef(part, one));
}

TEST_F(IteratorsTest, TimeAndTupletFilters) {
  TStaveSymbolIterator it(part, one);
  // Limits the searches that follow to this time: NextNote gives null after lower[2], though the
  // list goes on.
  it.PositionAtTime(0.25);
  EXPECT_EQ(Collect([&] { return it.NextNote(); }),
            (std::vector<TStaveSymbol*>{upper[0], lower[0], upper[1], lower[1], upper[2], lower[2]}));
  EXPECT_EQ(it.GetCursor(), nullptr);

  // The new call replaces the earlier limit, and both notes of the chord pass because they share
  // member 1.
  it.PositionAtTimeTuplet(0.25, 1);
  EXPECT_EQ(Collect([&] { return it.NextNote(); }), (std::vector<TStaveSymbol*>{upper[1], lower[1]}));
  it.PositionAtTimeTuplet(0.25, 0);
  EXPECT_EQ(Collect([&] { return it.NextTimeSymbol(); }), (std::vector<TStaveSymbol*>{upper[0], lower[0]}));
  it.PositionAtTimeTuplet(0.25, 5);  // no such member
  EXPECT_EQ(it.NextNote(), nullptr);
  it.PositionAtTimeTuplet(0.0, 0);  // at the head of the list
  EXPECT_EQ(Collect([&] { return it.NextNote(); }), (std::vector<TStaveSymbol*>{quarter}));

  // A time later than every symbol: the restart at the head is cut off.
  it.PositionAtTime(3.0);
  EXPECT_EQ(it.NextNote(), nullptr);
  it.PositionAtTime(0.5);
  EXPECT_EQ(Collect([&] { return it.Next(); }), (std::vector<TStaveSymbol*>{clef, rest1}));
  it.PositionAtTime(0.5);
  EXPECT_EQ(it.NextNote(), nullptr);  // the next note of staff 1 stands elsewhere

  // Group, time and member limits work together: lower[2] has the same time and member but belongs
  // to g2.
  TStaveSymbolIterator byGroup(part, one, g1);
  byGroup.PositionAtTimeTuplet(0.25, 2);
  EXPECT_EQ(Collect([&] { return byGroup.NextNote(); }), (std::vector<TStaveSymbol*>{upper[2]}));
}

TEST(IteratorsEmptyTest, AnEmptyListGivesNothing) {
  MuzBuilder b;
  TSinglePartMuz* part = b.RootSingle();
  TStaveSymbolIterator it(part, nullptr);
  EXPECT_EQ(it.Next(), nullptr);
  EXPECT_EQ(it.Prev(), nullptr);
  EXPECT_EQ(it.NextNote(), nullptr);
  EXPECT_EQ(it.NextRest(), nullptr);
  EXPECT_EQ(it.NextClef(), nullptr);
  EXPECT_EQ(it.PrevClef(), nullptr);
  EXPECT_EQ(it.NextTimeSymbol(), nullptr);
  // These four share one signature, which the braced list needs to have a single element type; the
  // tuplet forms take a second argument and are called separately.
  for (auto position : {&TStaveSymbolIterator::PositionBefore, &TStaveSymbolIterator::PositionAfter,
                        &TStaveSymbolIterator::PositionAt, &TStaveSymbolIterator::PositionAtTime}) {
    (it.*position)(0.0);
    EXPECT_EQ(it.GetCursor(), nullptr);
  }
  it.PositionAtTuplet(0.0, 0);
  EXPECT_EQ(it.GetCursor(), nullptr);
  it.PositionAtTimeTuplet(0.0, 0);
  EXPECT_EQ(it.GetCursor(), nullptr);
  EXPECT_EQ(it.NextIfPositioned(), nullptr);
  EXPECT_EQ(it.PrevIfPositioned(), nullptr);
}

TEST(StaffAndGroupIteratorsTest, EnabledWalks) {
  MuzBuilder b;
  TNoteStave* staves[3] = {b.AddStaff(), b.AddStaff(), b.AddStaff()};
  staves[0]->SetEnablePlayAndDraw(0);
  staves[1]->SetEnablePlayAndDraw(0);
  TNoteStaveIterator it(&b.data);
  EXPECT_EQ(it.NextEnabled(), staves[2]);
  EXPECT_EQ(it.NextEnabled(), nullptr);
  EXPECT_EQ(it.Next(), staves[0]);  // after the end it starts again
  EXPECT_EQ(it.Next(), staves[1]);
  // The cursor stands on the second staff, so without the reset Next would give the third.
  it.Reset();
  EXPECT_EQ(it.Next(), staves[0]);

  TNoteGroup* groups[3] = {staves[0]->GetStartNoteGroup(), b.AddGroup(staves[0]), b.AddGroup(staves[0])};
  // The disabled group lies between two enabled ones, so NextEnabled has to skip in mid-list,
  // where the staves above test skipping from the start.
  groups[1]->SetEnablePlay(0);
  TNoteGroupIterator g(staves[0]);
  EXPECT_EQ(g.NextEnabled(), groups[0]);
  EXPECT_EQ(g.NextEnabled(), groups[2]);
  EXPECT_EQ(g.NextEnabled(), nullptr);
  g.Reset();
  EXPECT_EQ(g.Next(), groups[0]);
  EXPECT_EQ(g.Next(), groups[1]);
}

}  // namespace
