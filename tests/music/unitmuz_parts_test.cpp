// The part-tree edits of the music document: the dialog's tree, splitting,
// inserting and wrapping parts, and merging two single parts.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "music/MuzBar.h"
#include "music/MuzSelectPartItem.h"
#include "music/MuzStaffChecks.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"
#include "music/unitmuz.h"
#include "tests/support/fake_muz_services.h"
#include "tests/support/muz_tree_sink.h"

namespace {

// Adds two helpers to the shared document fixture: the part tree as text, so that nesting and
// selection can be compared in one string, and a split whose halves can be merged again without a
// question about the bar.
class MuzPartsTest : public MuzDocTest {
 public:
  std::string Tree() {
    // The return value of FillStructureTree is dropped here; the test that cares about it calls
    // the method itself.
    RecordingTreeSink sink;
    doc.FillStructureTree(sink);
    return sink.Render();
  }
  // Two single parts in a concatenation: the new part's first symbol at t.
  // A cut inside a bar gives the new part an upbeat; it is taken away, so
  // that the two bars agree.
  TSinglePartMuz* SplitAt(double t) {
    TSinglePartMuz* first = Part();
    // An ASSERT macro returns without a value, so a helper that returns a pointer can only use
    // EXPECT.
    EXPECT_TRUE(doc.SplitSinglePart(t, first));
    TSinglePartMuz* second = first->NextSingleViaParent();
    second->GetMuzBar()->SetUpbeatBeats(0);
    return second;
  }
};

TEST_F(MuzPartsTest, InsertAndWrapParts) {
  EXPECT_EQ(Tree(), "part [1]\n");
  TSinglePartMuz* first = Part();
  // The flag chooses the side: false puts the new part before the given one, true after it. Either
  // way the new part comes with its own bar and opening clef.
  TSinglePartMuz* before = doc.InsertSinglePart(first, false);
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(doc.GetSelMusTreeItem(), before);
  EXPECT_EQ(Part(), before) << "the new part plays first";
  EXPECT_EQ(before->GetMuzBar()->GetBeatsPerBar(), 4);
  EXPECT_EQ(DumpSymbols(before, doc.GetMuzData(), true), "C1@0v1k6o0#2222222");
  TSinglePartMuz* after = doc.InsertSinglePart(first, true);
  EXPECT_EQ(first->NextSingleViaParent(), after);
  EXPECT_TRUE(doc.IsChanged());

  auto* loop = static_cast<TLoopPartMuz*>(doc.WrapPart(first, partMuzLoop));
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(first->GetParent(), loop);
  EXPECT_EQ(doc.GetSelMusTreeItem(), loop);
  EXPECT_EQ(loop->GetCount().GetValue(), 2);
  EXPECT_EQ(loop->GetCount().GetValueKind(), GHDInteger);
  EXPECT_EQ(loop->GetCount().GetDomain(), VDPositiveNotZero);
  // Playing order ignores nesting: first now sits one level deeper, inside the repeat, yet it is
  // still the single part reached from its old neighbour.
  EXPECT_EQ(before->NextSingleViaParent(), first);
  auto* turns = static_cast<TSelectPartMuz*>(doc.WrapPart(after, partMuzSelect));
  ASSERT_NE(turns, nullptr);
  // A fresh turns part has exactly one turn, which covers count 1 at tempo factor 1.0, so wrapping
  // does not alter how fast the part plays.
  EXPECT_EQ(turns->GetMaxTurnCount(), 1);
  EXPECT_EQ(turns->CountTurnsWithCount(1), 1);
  EXPECT_EQ(turns->GetTempoFactorAtCount(1), 1.0);
  EXPECT_EQ(turns->GetTempoStart().GetValue(), 1.0);
  // The root has no parent, hence nullptr. Both wraps have moved a part under a new parent by now,
  // so this is the moment to check the links.
  doc.GetMuzData().GetStartPartMuz()->CheckParentLinks(nullptr);
  EXPECT_EQ(doc.WrapPart(after, 7), nullptr) << "only repeats and turns";
  EXPECT_EQ(doc.WrapPart(doc.GetMuzData().GetStartPartMuz(), partMuzLoop), nullptr) << "not the root";
  // The selected item is marked in the dialog's tree.
  EXPECT_EQ(Tree(), "part [1]\nrepeat 2 [0] +\n  part [1]\nturns [3] + *\n  turn 1 [2]\n  part [1]\n");
  // With no item selected there is nothing to mark, and the fill reports that by returning false.
  doc.SetSelMusTreeItem(nullptr);
  RecordingTreeSink sink;
  EXPECT_FALSE(doc.FillStructureTree(sink));
}

TEST_F(MuzPartsTest, SplitKeepsNothingItDeleted) {
  Append(0);
  Append(1);
  Append(2);
  TStaveSymbol* moved = Selected();
  // The hotspot is the note at 0.25 and the selection the one at 0.5. Both lie at or behind the
  // cut, so the document must let go of both pointers.
  doc.SetHotspotSymbol(At(2));
  TSinglePartMuz* second = SplitAt(0.25);
  ASSERT_NE(second, nullptr);
  // In a dump the letter is the symbol (C clef, N note, R rest), then come the staff number, the
  // position after @ and a note's pitch after p. Positions count in whole notes from the start of
  // the part, so the note that was at 0.5 shows as 0.25 behind a cut at 0.25.
  EXPECT_EQ(Dump(), "C1@0v1 N1@0p7");
  EXPECT_EQ(DumpSymbols(second, doc.GetMuzData()), "C1@0v1 N1@0p8 N1@0.25p9");
  // Only the address is compared. The old symbol may be gone after the split, so it must not be
  // dereferenced here.
  EXPECT_NE(doc.GetSelectedSymbol(), moved);
  EXPECT_EQ(doc.GetSelectedSymbol(), nullptr);
  EXPECT_EQ(doc.GetHotspotSymbol(), nullptr);
  EXPECT_EQ(doc.GetSelMusTreeItem(), Part());
  EXPECT_EQ(partsDialog.notices.back(), "parts");
  EXPECT_FALSE(doc.SplitSinglePart(0.0, Part())) << "a part keeps its opening clefs";
}

TEST_F(MuzPartsTest, MergeWithoutADialogWhenThePartsAgree) {
  Append(0);
  TSinglePartMuz* second = SplitAt(0.25);
  // Tree item and selected symbol are both put in the part that is about to disappear, so the
  // merge has to move them to the first part instead of leaving them pointing at deleted objects.
  doc.SetSelMusTreeItem(second);
  doc.SelectSymbol(second->GetMuzBar());
  ASSERT_TRUE(doc.MergeSingleParts(Part(), second));
  EXPECT_EQ(frame.mergeDialogs, 0);
  EXPECT_EQ(doc.GetMuzData().GetStartPartMuz()->GetChild(), Part());
  EXPECT_EQ(doc.GetSelMusTreeItem(), Part());
  // The merged part's bar went with it; the staff stays current through the first part's bar.
  EXPECT_EQ(doc.GetSelectedSymbol(), Part()->GetMuzBar());
  EXPECT_EQ(Part()->GetMuzBar()->GetBeatsPerBar(), 4);
  EXPECT_EQ(Part()->GetTempoStart().GetValue(), 1.0);
  EXPECT_EQ(Part()->GetTempoEnd().GetValue(), 1.0);
}

// The parts differ in their bar, their tempo factors, or not at all.
TEST(MuzMergeTest, DifferingPartsAskForTheBarAndTheTempo) {
  // PartsDiffer looks at more than the join: in the "tempo" row the first part ends at 1.2 and the
  // last starts at 1.2, yet the merge still asks, because the factors are not the same in both
  // parts.
  const struct {
    const char* name;
    int firstBeats, lastBeats;
    double firstStart, firstEnd, lastStart, lastEnd;
    bool asks;
  } cases[] = {
      {"same", 4, 4, 1.0, 1.0, 1.0, 1.0, false},
      {"bars", 3, 4, 1.0, 1.0, 1.0, 1.0, true},
      {"tempo", 4, 4, 1.0, 1.2, 1.2, 1.5, true},
      {"last part's tempo", 4, 4, 1.0, 1.0, 1.0, 0.5, true},
      {"starts", 4, 4, 1.0, 1.0, 2.0, 2.0, true},
  };
  for (const auto& c : cases) {
    // Each row runs with the dialog cancelled and confirmed. For "same" the answer must make no
    // difference, since no dialog opens.
    for (bool ok : {false, true}) {
      MuzDocFixture f;
      f.Append(0);
      TSinglePartMuz* first = f.Part();
      ASSERT_TRUE(f.doc.SplitSinglePart(0.25, first));
      TSinglePartMuz* last = first->NextSingleViaParent();
      // The cut falls inside the bar and gives the last part an upbeat, which would make even the
      // "same" row differ.
      last->GetMuzBar()->SetUpbeatBeats(0);
      first->GetMuzBar()->SetBeatsPerBar(c.firstBeats);
      last->GetMuzBar()->SetBeatsPerBar(c.lastBeats);
      first->SetTempoStart(PartTempoFactor(c.firstStart));
      first->SetTempoEnd(PartTempoFactor(c.firstEnd));
      last->SetTempoStart(PartTempoFactor(c.lastStart));
      last->SetTempoEnd(PartTempoFactor(c.lastEnd));
      EXPECT_EQ(TUnitMuz::PartsDiffer(first, last), c.asks) << c.name;
      f.frame.mergeOk = ok;
      // Choice 1 takes the last part's bar, 0 the first part's. The tempo factors 0.75 and 1.25
      // occur in no row, so finding them afterwards proves that they came from the dialog.
      f.frame.mergeChoice.BarChoice = 1;
      f.frame.mergeChoice.TempoStart = PartTempoFactor(0.75);
      f.frame.mergeChoice.TempoEnd = PartTempoFactor(1.25);
      const std::string before = MuzDocState(f.doc);
      const bool merged = f.doc.MergeSingleParts(first, last);
      EXPECT_EQ(f.frame.mergeDialogs, c.asks ? 1 : 0) << c.name;
      if (c.asks) {
        // The dialog opens on the first part's bar, the first start and the last end.
        EXPECT_EQ(f.frame.offered.BarChoice, 0);
        EXPECT_EQ(f.frame.offered.TempoStart.GetValue(), c.firstStart);
        EXPECT_EQ(f.frame.offered.TempoEnd.GetValue(), c.lastEnd);
      }
      if (c.asks && !ok) {
        EXPECT_FALSE(merged) << c.name;
        EXPECT_EQ(MuzDocState(f.doc), before) << c.name << ": a cancelled merge changed the music";
        continue;
      }
      ASSERT_TRUE(merged) << c.name;
      EXPECT_EQ(f.Dump(), "C1@0v1 N1@0p7") << c.name << ": the last part's clef only repeats the one in force";
      const bool fromDialog = c.asks;
      // Without a dialog the result keeps the first part's bar, the first start and the last end.
      EXPECT_EQ(first->GetMuzBar()->GetBeatsPerBar(), fromDialog ? c.lastBeats : c.firstBeats) << c.name;
      EXPECT_EQ(first->GetTempoStart().GetValue(), fromDialog ? 0.75 : c.firstStart) << c.name;
      EXPECT_EQ(first->GetTempoEnd().GetValue(), fromDialog ? 1.25 : c.lastEnd) << c.name;
    }
  }
}

// A split and a merge at the same place give back every symbol where it
// was; where a note or rest sounds across the place the split is refused.
TEST(MuzSplitMergeTest, AMergeGivesBackWhatASplitCut) {
  struct Case {
    const char* what;
    std::function<void(MuzBuilder&, TSinglePartMuz*, TNoteStave*, TNoteStave*)> build;
    // The place of the cut in whole notes, and whether a split is allowed there.
    double t;
    bool splits;
  };
  auto quarters = [](MuzBuilder& b, TSinglePartMuz* part, TNoteStave* staff, int count) {
    for (int i = 0; i < count; ++i) b.Note(part, staff, i * 0.25, 7 + i);
  };
  // Staff 1 in quarters, staff 2 a half and a quarter.
  auto halfAndQuarter = [quarters](MuzBuilder& b, TSinglePartMuz* part, TNoteStave* one, TNoteStave* two) {
    quarters(b, part, one, 3);
    // The half sounds from 0 to 0.5, so a cut at 0.25 goes through it although staff 1 has a note
    // boundary there. At 0.5 both staves start a new note.
    b.Note(part, two, 0.0, 0, 2);
    b.Note(part, two, 0.5, 2);
  };
  // A quarter and a dotted-quarter voice, then a rest and a quarter.
  auto dottedQuarterVoice = [](MuzBuilder& b, TSinglePartMuz* part, TNoteStave* one, TNoteStave*) {
    b.Note(part, one, 0.0, 7);
    // A dotted quarter lasts 0.375, past the end of the other voice's quarter at 0.25. The rest
    // runs from 0.25 to 0.5 and so covers its end, which makes 0.5 the first free place.
    b.Note(part, one, 0.0, 0, 4, 1)->SetDrawStickKind(drawStickDown);
    b.Rest(part, one, 0.25);
    b.Note(part, one, 0.5, 9);
  };
  const Case cases[] = {
      {"across the half of the other staff", halfAndQuarter, 0.25, false},
      {"where both staves go on", halfAndQuarter, 0.5, true},
      {"across a dotted quarter of the other voice", dottedQuarterVoice, 0.25, false},
      {"after the rest under the dotted quarter", dottedQuarterVoice, 0.5, true},
      {"where one staff has ended",
       [quarters](MuzBuilder& b, TSinglePartMuz* part, TNoteStave* one, TNoteStave* two) {
         quarters(b, part, one, 4);
         // This staff is silent from 0.5 on, before the cut at 0.75. The round trip must not fill
         // that silence with rests.
         b.Note(part, two, 0.0, 0, 2);
       },
       0.75, true},
      {"at a clef change with a key, and two clefs at one place",
       [quarters](MuzBuilder& b, TSinglePartMuz* part, TNoteStave* one, TNoteStave* two) {
         quarters(b, part, one, 4);
         b.Clef(part, one, 0.5, clefKindF)->SetKeyNoteShift(3, noteShiftKruis);
         quarters(b, part, two, 4);
         b.Clef(part, two, 0.5, clefKindC, 1);
         b.Clef(part, two, 0.5, clefKindG, 2, 1);
       },
       0.5, true},
      {"after a clef whose key stays in force",
       [quarters](MuzBuilder& b, TSinglePartMuz* part, TNoteStave* one, TNoteStave*) {
         quarters(b, part, one, 4);
         // The clef stands before the cut, so the new part has to open with the same clef and key,
         // and the merge has to drop that repeat again.
         b.Clef(part, one, 0.25, clefKindC)->SetKeyNoteShift(1, noteShiftMol);
       },
       0.5, true},
      {"before a triplet",
       [quarters](MuzBuilder& b, TSinglePartMuz* part, TNoteStave* one, TNoteStave*) {
         quarters(b, part, one, 2);
         // All three members are given the group's start, 0.5; k is the member's place in the
         // triplet.
         for (int k = 0; k < 3; ++k) b.Note(part, one, 0.5, 5, 4, 0, 3, k);
       },
       0.5, true},
  };
  for (const Case& c : cases) {
    MuzDocFixture f;
    MuzBuilder b(f.doc.GetMuzData());
    b.clefKinds[f.Staff()] = clefKindG;
    TNoteStave* two = b.AddStaff();
    c.build(b, f.Part(), f.Staff(), two);
    const std::string before = MuzDocState(f.doc);
    const std::string music = DumpSymbols(f.Part(), f.doc.GetMuzData(), true);
    // With true the call only checks. It must give the same answer as the real split that follows,
    // and a refusal by either must leave the document as it was.
    EXPECT_EQ(f.doc.SplitSinglePart(c.t, f.Part(), true), c.splits) << c.what;
    EXPECT_EQ(f.doc.SplitSinglePart(c.t, f.Part()), c.splits) << c.what;
    if (!c.splits) {
      EXPECT_EQ(MuzDocState(f.doc), before) << c.what;
      continue;
    }
    TSinglePartMuz* next = f.Part()->NextSingleViaParent();
    ASSERT_NE(next, nullptr) << c.what;
    // Each half must be sound on both staves by itself, before the merge could hide a fault.
    for (TSinglePartMuz* part : {f.Part(), next})
      for (TNoteStave* staff : {f.Staff(), two}) {
        TStaffFault fault;
        EXPECT_FALSE(FindStaffFault(part, staff, fault)) << c.what << ": " << fault.Reason;
      }
    // The new part's upbeat is not removed here, so the bars can differ and the dialog can open.
    // It is confirmed with a factor of 1.0 at both ends, which leaves the tempo unchanged.
    f.frame.mergeOk = true;
    f.frame.mergeChoice.TempoStart = PartTempoFactor(1.0);
    f.frame.mergeChoice.TempoEnd = PartTempoFactor(1.0);
    ASSERT_TRUE(f.doc.MergeSingleParts(f.Part(), next)) << c.what;
    EXPECT_EQ(DumpSymbols(f.Part(), f.doc.GetMuzData(), true), music) << c.what;
  }
}

TEST(MuzSplitMergeTest, AStaffThatEndsEarlierRestsUpToTheJoin) {
  MuzDocFixture f;
  MuzBuilder b(f.doc.GetMuzData());
  b.clefKinds[f.Staff()] = clefKindG;
  TNoteStave* two = b.AddStaff();
  TSinglePartMuz* first = f.Part();
  // The half on staff 1 puts the join at 0.5, while staff 2 stops at 0.125. The second part's
  // symbols all move by 0.5.
  b.Note(first, f.Staff(), 0.0, 7, 2);
  b.Note(first, two, 0.0, 0, 8);
  TSinglePartMuz* second = f.doc.InsertSinglePart(first, true);
  ASSERT_NE(second, nullptr);
  b.Note(second, f.Staff(), 0.0, 8);
  b.Note(second, two, 0.0, 1);
  ASSERT_TRUE(f.doc.MergeSingleParts(first, second));
  // A quarter rest and an eighth rest fill the three eighths up to the join.
  EXPECT_EQ(f.Dump(), "C2@0v1 C1@0v1 N1@0p7 N2@0p0 R2@0.125 R2@0.375 N1@0.5p8 N2@0.5p1");
  TStaffFault fault;
  EXPECT_FALSE(FindStaffFault(first, two, fault)) << fault.Reason;
}

TEST_F(MuzPartsTest, OnlyNeighboursInOneConcatenationMerge) {
  Append(0);
  Append(1);
  TSinglePartMuz* first = Part();
  TSinglePartMuz* second = SplitAt(0.25);
  // The position counts from the start of the second part, so this cuts right after its only note
  // and the third part holds no notes.
  ASSERT_TRUE(doc.SplitSinglePart(0.25, second));
  TSinglePartMuz* third = second->NextSingleViaParent();
  ASSERT_NE(third, nullptr);
  EXPECT_FALSE(doc.MergeSingleParts(second, first)) << "the other way round";
  EXPECT_FALSE(doc.MergeSingleParts(first, first));
  EXPECT_FALSE(doc.MergeSingleParts(first, third)) << "not the part that follows";
  // The wrap leaves the playing order alone but gives the middle part another parent, so neither
  // pair shares a concatenation any more.
  ASSERT_NE(doc.WrapPart(second, partMuzLoop), nullptr);
  EXPECT_FALSE(doc.MergeSingleParts(first, second)) << "one inside a repeat, one outside";
  EXPECT_FALSE(doc.MergeSingleParts(second, third));
  // Refused pairs are turned away before any question is put to the user.
  EXPECT_EQ(frame.mergeDialogs, 0);
  doc.GetMuzData().GetStartPartMuz()->CheckParentLinks(nullptr);
}

}  // namespace
