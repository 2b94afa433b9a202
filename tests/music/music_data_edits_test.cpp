/*
 * Exercises edits of the music data: adding, unlinking and emptying a staff, emptying a note
 * group, splitting and merging single parts, and setting margins. The tests mostly build a small
 * piece with MuzBuilder, make an edit and read the outcome back as text from DumpSymbols. In that
 * text C, N and R are a clef, a note and a rest, followed by the 1-based staff number and the
 * place behind the @, then v for a clef's number or p for a pitch. FakeMuzDocument holds the
 * pointers an edit has to clear and counts its change notifications. A removal goes in a fixed
 * order: unlink the staff or group, remove its contents, delete it.
 */
#include <gtest/gtest.h>

#include <string>

#include "music/MuzBar.h"
#include "music/MuzData.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"
#include "tests/support/fake_muz_document.h"
#include "tests/support/muz_builder.h"

namespace {

TEST(MuzDataStavesTest, ADefaultStaffInEveryPart) {
  MuzBuilder b;
  TNoteStave* first = b.AddStaff("first");
  TSinglePartMuz* one = b.NewSingle();
  TSinglePartMuz* two = b.NewSingle();
  b.data.SetRootChild(new TConcatPartMuz(&b.data, one, two));
  FakeMuzDocument doc;
  // The new staff goes directly behind the one passed in and becomes the staff of the dialog. Both
  // parts existed before it, so the edit itself has to give each of them a clef for it.
  TNoteStave* staff = b.data.AddDefaultStaff(first, &doc);
  EXPECT_EQ(first->GetNextStave(), staff);
  EXPECT_EQ(doc.dialogStave, staff);
  EXPECT_EQ(staff->GetStoredName(), "");
  // The stored name is empty, so the name shown is made up on request; here it matches the staff's
  // place, second in the list.
  EXPECT_EQ(staff->GetName(), "Staff 2");
  EXPECT_EQ(staff->GetForegroundColor(), 0);
  EXPECT_EQ(staff->GetBackgroundColor(), 0xFFFFFF);
  for (const unitValueLimit* room : {&staff->GetRoomUp(), &staff->GetRoomDown()}) {
    EXPECT_EQ(room->GetValue(), 80);
    EXPECT_EQ(room->GetValueKind(), GHDInteger);
    EXPECT_EQ(room->GetUnit(), EHNone);
    EXPECT_EQ(room->Limit, 30.0);
    EXPECT_EQ(room->LimitMode, 3);
  }
  EXPECT_EQ(staff->GetGroupFlags(), groupFlags1_4);
  EXPECT_EQ(staff->GetExtraLines(), 0);
  EXPECT_EQ(staff->GetUseFactory(), 0);
  EXPECT_EQ(staff->GetSoundFactory(), "");
  EXPECT_EQ(staff->GetEnablePlayAndDraw(), 1);
  EXPECT_EQ(staff->GetPitchShift(), 0);
  // A staff starts with exactly one note group, which is also the cursor's and the selected one,
  // so code that follows those pointers finds a group at once.
  TNoteGroup* group = staff->GetStartNoteGroup();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetNext(), nullptr);
  EXPECT_EQ(staff->GetCursorNoteGroup(), group);
  EXPECT_EQ(staff->GetSelectedNoteGroup(), group);
  for (TSinglePartMuz* part : {one, two}) {
    EXPECT_EQ(DumpSymbols(part, b.data), "C2@0v1 C1@0v1") << "one initial G clef per staff";
    const TClef* clef = MuzBuilder::InitialClef(part, staff);
    EXPECT_EQ(clef->GetClefKind(), clefKindG);
    EXPECT_EQ(clef->GetAddOctaves(), 0);
    EXPECT_EQ(clef->GetKeySignature(), TNoteShiftKindSet());
  }
  // First in the list without a staff before it; a document is not needed.
  EXPECT_EQ(b.data.AddDefaultStaff(nullptr, nullptr), b.data.GetStartStave());
  // A new single part gets a clef for every staff.
  auto* fresh = new TSinglePartMuz(&b.data, PartTempoFactor(1.0), PartTempoFactor(1.0));
  // The constructor leaves the part outside the tree, and the clefs are added by this separate
  // call. Three staves exist by now, since the call above put one more at the front, which also
  // moved the numbers of the others up by one.
  fresh->AddClefsForAllStaves();
  EXPECT_EQ(DumpSymbols(fresh, b.data), "C3@0v1 C2@0v1 C1@0v1");
  // The part was not hung into the tree, so the test deletes it itself.
  delete fresh;
}

// The members are built in the order they are declared: both staves must exist before NewSingle
// makes the parts, so that each part has a clef for both. The parts stay outside the tree until a
// test passes them to SetRootChild.
class RemovingTest : public ::testing::Test {
 protected:
  MuzBuilder b;
  TNoteStave* keep = b.AddStaff("keep");
  TNoteStave* staff = b.AddStaff("gone");
  TSinglePartMuz* one = b.NewSingle();
  TSinglePartMuz* two = b.NewSingle();
  FakeMuzDocument doc;
};

TEST_F(RemovingTest, AStaffUnderTheHotspotLeavesNothingDangling) {
  b.data.SetRootChild(new TConcatPartMuz(&b.data, one, two));
  TMuzNote* note = b.Note(one, staff, 0.0, 5);
  TRest* rest = b.Rest(two, staff, 0.0);
  b.Note(two, keep, 0.0, 3);
  doc.selected = note;
  doc.hotspot = rest;
  doc.selectedInStave = staff;
  // Unlinking only takes the staff out of the list and notifies the document once; the staff
  // object lives on, so the next call can still use it to find its symbols.
  b.data.UnlinkStaff(staff, &doc);
  EXPECT_EQ(b.data.GetStartStave(), keep);
  EXPECT_EQ(keep->GetNextStave(), nullptr);
  EXPECT_EQ(staff->GetPrevStave(), nullptr);
  EXPECT_EQ(doc.changedNotifications, 1);
  // Walks both parts: the note in the first and the rest in the second go, and so do the staff's
  // initial clefs, so no C2 is left in the dumps. The document's pointers have to be cleared here,
  // because the symbols they point to are deleted.
  b.data.RemoveStaffContents(staff, &doc);
  EXPECT_EQ(doc.selected, nullptr);
  EXPECT_EQ(doc.hotspot, nullptr);
  EXPECT_EQ(doc.selectedInStave, nullptr);
  EXPECT_EQ(doc.changedNotifications, 2);
  EXPECT_EQ(DumpSymbols(one, b.data), "C1@0v1");
  EXPECT_EQ(DumpSymbols(two, b.data), "C1@0v1 N1@0p3");
  delete staff;
  // The first staff of the list unlinks too.
  b.data.UnlinkStaff(keep, nullptr);
  EXPECT_EQ(b.data.GetStartStave(), nullptr);
  // A null document is accepted by both calls, for music that no document shows.
  b.data.RemoveStaffContents(keep, nullptr);
  delete keep;
}

// Selection, hotspot and cursor staff are let go of separately. In the second case the selected
// note is on the staff that stays, yet the selection goes because the cursor staff goes; the
// hotspot on that same note remains. A bar belongs to no staff, so it stays selected.
TEST_F(RemovingTest, WhatTheDocumentLetsGoOf) {
  b.data.SetRootChild(new TConcatPartMuz(&b.data, one, two));
  TMuzNote* note = b.Note(one, staff, 0.0, 5);
  TRest* rest = b.Rest(two, staff, 0.0);
  TMuzNote* kept = b.Note(two, keep, 0.0, 3);
  // The symbols in a case come from the fixture's music and serve as keys only; pick turns each
  // into its counterpart in the copy.
  struct Case {
    TXTouchMuzSymbol *selected, *hotspot;
    TNoteStave* cursorStaff;
    bool selectionGoes, hotspotGoes;
  };
  const Case cases[] = {{note, rest, staff, true, true},
                        {kept, kept, staff, true, false},  // the cursor staff goes
                        {kept, note, keep, false, true},
                        {one->GetMuzBar(), kept, keep, false, false}};
  for (const Case& c : cases) {
    // A copy of the music for every case: the removal deletes symbols.
    MuzBuilder m;
    TNoteStave* mKeep = m.AddStaff("keep");
    TNoteStave* mGone = m.AddStaff("gone");
    TSinglePartMuz* part = m.RootSingle();
    // Adds a new symbol to the copy at every call, except for the bar. That is why the hotspot
    // below reuses the selected symbol when the case names the same one twice: a second call would
    // give a different note.
    auto pick = [&](TXTouchMuzSymbol* s) -> TXTouchMuzSymbol* {
      if (s == note) return m.Note(part, mGone, 0.5, 5);
      if (s == rest) return m.Rest(part, mGone, 1.0);
      if (s == kept) return m.Note(part, mKeep, 0.5, 3);
      return part->GetMuzBar();
    };
    FakeMuzDocument d;
    d.selected = pick(c.selected);
    d.hotspot = c.hotspot == c.selected ? d.selected : pick(c.hotspot);
    d.selectedInStave = c.cursorStaff == staff ? mGone : mKeep;
    // Remembered before the removal, and compared afterwards only where the case expects the
    // pointer to survive.
    TXTouchMuzSymbol* selected = d.selected;
    TXTouchMuzSymbol* hotspot = d.hotspot;
    m.data.UnlinkStaff(mGone, &d);
    m.data.RemoveStaffContents(mGone, &d);
    EXPECT_EQ(d.selected, c.selectionGoes ? nullptr : selected);
    EXPECT_EQ(d.hotspot, c.hotspotGoes ? nullptr : hotspot);
    EXPECT_EQ(d.selectedInStave, c.cursorStaff == staff ? nullptr : mKeep);
    EXPECT_EQ(d.changedNotifications, 2);
    delete mGone;
  }
}

TEST_F(RemovingTest, ANoteGroupAndTheRestsThatFillItsPlace) {
  b.data.SetRootChild(new TConcatPartMuz(&b.data, one, two));
  TNoteGroup* group = b.AddGroup(staff, "voice");
  TMuzNote* first = b.Note(one, staff, 0.0, 5);
  // A half note from 0.25 to 0.75, between two quarter notes of another group, so its removal
  // leaves a gap of 0.5 in the middle of the part.
  TMuzNote* gone = b.Note(one, staff, 0.25, 5, 2, 0, 1, 0, noteShiftNormal, group);
  b.Note(one, staff, 0.75, 5);
  TMuzNote* hot = b.Note(two, staff, 0.0, 5, 4, 0, 1, 0, noteShiftNormal, group);
  b.Note(two, staff, 0.25, 5);
  doc.selected = gone;
  doc.hotspot = hot;
  // Same order as for a staff: the group leaves its staff first, then its notes leave the parts
  // and the document, and the group is deleted last, when nothing refers to it any more.
  staff->RemoveNoteGroup(group);
  b.data.RemoveNoteGroupContents(group, &doc);
  delete group;
  EXPECT_EQ(doc.selected, nullptr);
  EXPECT_EQ(doc.hotspot, nullptr);
  EXPECT_EQ(doc.changedNotifications, 1);
  // Fills the gaps of this staff only: a rest at 0.25 up to the note at 0.75 in the first part,
  // and one at 0 up to the note at 0.25 in the second. The empty staff "keep" gets no rests.
  b.data.FillRests(staff);
  EXPECT_EQ(DumpSymbols(one, b.data), "C2@0v1 C1@0v1 N2@0p5 R2@0.25 N2@0.75p5");
  EXPECT_EQ(DumpSymbols(two, b.data), "C2@0v1 C1@0v1 R2@0 N2@0.25p5");
  // The selection and the hotspot stay when they are not the group's.
  doc.selected = first;
  doc.hotspot = one->GetMuzBar();
  TNoteGroup* empty = b.AddGroup(staff);
  staff->RemoveNoteGroup(empty);
  b.data.RemoveNoteGroupContents(empty, &doc);
  delete empty;
  EXPECT_EQ(doc.selected, first);
  EXPECT_EQ(doc.hotspot, one->GetMuzBar());
}

// The tempo runs in a straight line over the part. With the note the part is 2.0 long, so a cut at
// 0.5 gives 1.0 + 0.5 / 2.0 = 1.25. Without notes the result is 1.5, as for a length of 1.0. A cut
// at the very end gives the end tempo, 2.0.
TEST(MuzDataSplitTest, TheTempoAtTheCut) {
  struct Case {
    double t;
    bool withNotes;
    double cut;
  };
  for (const Case& c : {Case{0.5, true, 1.25}, Case{0.5, false, 1.5}, Case{2.0, true, 2.0}}) {
    MuzBuilder b;
    TNoteStave* staff = b.AddStaff();
    TSinglePartMuz* part = b.RootSingle();
    part->SetTempoStart(PartTempoFactor(1.0));
    part->SetTempoEnd(PartTempoFactor(2.0));
    if (c.withNotes) b.Note(part, staff, 1.5, 5, 2);  // lasts to 2.0
    TSinglePartMuz* next = b.data.SplitSinglePart(c.t, part);
    // Both sides of the cut get the same factor, so the tempo doesn't jump there. These values are
    // exact in binary, which allows a plain comparison of doubles.
    EXPECT_EQ(part->GetTempoEnd().GetValue(), c.cut) << c.t;
    EXPECT_EQ(next->GetTempoStart().GetValue(), c.cut) << c.t;
    EXPECT_EQ(next->GetTempoStart().GetDomain(), VDPositiveNotZero);
    EXPECT_EQ(next->GetTempoEnd().GetValue(), 2.0);
    // The split puts a concatenation where the part was; the old part object stays as its first
    // child and the new one follows.
    auto* concat = static_cast<TConcatPartMuz*>(part->GetParent());
    ASSERT_EQ(concat->GetPartMuzKind(), partMuzConcat);
    EXPECT_EQ(concat->GetFirstPart(), part);
    EXPECT_EQ(concat->GetSecondPart(), next);
    EXPECT_EQ(concat->GetParent(), b.data.GetStartPartMuz());
    b.data.GetStartPartMuz()->CheckParentLinks(nullptr);
  }
}

TEST(MuzDataSplitTest, TheNewPartKeepsBarLinesClefsAndKeys) {
  MuzBuilder b;
  TNoteStave* staff = b.AddStaff();
  TNoteStave* bass = b.AddStaff("bass", clefKindF);
  TSinglePartMuz* part = b.RootSingle(4, 3, 1);  // 3/4 with one beat before the first bar line
  MuzBuilder::InitialClef(part, staff)->SetKeyNoteShift(3, noteShiftKruis);
  // Eight quarter notes, at 0 to 1.75. The six from 0.5 on move to the new part, each 0.5 earlier.
  for (double t = 0.0; t < 2.0; t += 0.25) b.Note(part, staff, t, 5);
  b.Clef(part, bass, 0.5, clefKindG, 1);
  b.Clef(part, bass, 0.5, clefKindC, 2);
  TClef* keyed = b.Clef(part, staff, 1.25, clefKindC, 1);
  keyed->SetKeyNoteShift(-1, noteShiftMol);
  b.Rest(part, bass, 0.5, 1);
  // Bar lines stand at 0.25, 1.0, 1.75: from 0.5 two beats, from 1.0 none.
  TSinglePartMuz* next = b.data.SplitSinglePart(0.5, part);
  EXPECT_EQ(next->GetMuzBar()->GetUpbeatBeats(), 2);
  EXPECT_EQ(next->GetMuzBar()->GetBeatUnit(), 4);
  EXPECT_EQ(next->GetMuzBar()->GetBeatsPerBar(), 3);
  // The next bar line must sound at the same moment as before: 0.5 in the new part plus the cut at
  // 0.5 is 1.0 in the old one.
  EXPECT_EQ(next->GetMuzBar()->NextBarStart(0.0) + 0.5, part->GetMuzBar()->NextBarStart(0.5));
  EXPECT_EQ(DumpSymbols(part, b.data), "C2@0v1 C1@0v1 N1@0p5 N1@0.25p5");
  // The staff opens with the clef in force (its key with it), the bass with
  // both of its clefs at the cut, the first of them first; the later keyed
  // clef keeps its key.
  EXPECT_EQ(DumpSymbols(next, b.data),
            "C2@0v1 C1@0v1 C2@0v2 N1@0p5 R2@0 N1@0.25p5 N1@0.5p5 C1@0.75v1 N1@0.75p5 N1@1p5 N1@1.25p5");
  EXPECT_EQ(MuzBuilder::InitialClef(next, staff)->GetKeyNoteShift(3), noteShiftKruis);
  EXPECT_EQ(MuzBuilder::InitialClef(next, bass)->GetClefKind(), clefKindG);
  const TClef* copied = next->ClefInForceAt(0.75, staff);
  // Makes sure that this is the clef moved from 1.25 to 0.75 and not an earlier one still in
  // force.
  ASSERT_EQ(copied->GetPosition(), 0.75);
  EXPECT_EQ(copied->GetClefKind(), clefKindC);
  EXPECT_EQ(copied->GetKeyNoteShift(-1), noteShiftMol);

  // The new part has bar lines at 0.5 and 1.25. This cut falls on the second, so the next part
  // begins with a full bar and no upbeat.
  TSinglePartMuz* third = b.data.SplitSinglePart(1.25, next);  // on a bar line (1.75 before)
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->GetMuzBar()->GetUpbeatBeats(), 0);
}

TEST(MuzDataMergeTest, TheSecondPartGoesBehindTheFirst) {
  MuzBuilder b;
  TNoteStave* staff = b.AddStaff();
  TSinglePartMuz* first = b.RootSingle();
  b.Note(first, staff, 0.0, 5, 2);
  TSinglePartMuz* second = b.NewSingle(8, 6, 0);
  MuzBuilder::InitialClef(second, staff)->SetKeyNoteShift(6, noteShiftMol);
  b.Note(second, staff, 0.0, 3);
  b.Clef(second, staff, 0.25, clefKindF);
  first->WrapInConcat(second, true);
  // The first part ends with its half note at 0.5, so the second part's symbols move up by 0.5:
  // its note from 0 to 0.5, its clef from 0.25 to 0.75. True takes over the second part's 6/8 bar;
  // the tempos are the ones passed in.
  b.data.MergeSingleParts(first, second, true, PartTempoFactor(0.5), PartTempoFactor(0.75));
  EXPECT_EQ(first->GetParent(), b.data.GetStartPartMuz());
  // The merge copies: the second part leaves the tree with its own symbols intact, and the caller
  // has to delete it.
  EXPECT_EQ(second->GetParent(), nullptr);
  // The second part's clef differs in its key: it stays, the only clef at its
  // new place and so numbered 1.
  EXPECT_EQ(DumpSymbols(first, b.data), "C1@0v1 N1@0p5 C1@0.5v1 N1@0.5p3 C1@0.75v1");
  const TClef* copied = AsClef(first->GetFirstSymbol()->GetNext()->GetNext());
  EXPECT_EQ(copied->GetKeyNoteShift(6), noteShiftMol);
  EXPECT_EQ(first->GetTempoStart().GetValue(), 0.5);
  EXPECT_EQ(first->GetTempoEnd().GetValue(), 0.75);
  EXPECT_EQ(first->GetMuzBar()->GetBeatsPerBar(), 6);
  EXPECT_EQ(first->GetMuzBar()->GetBeatUnit(), 8);
  EXPECT_EQ(DumpSymbols(second, b.data), "C1@0v1 N1@0p3 C1@0.25v1");
  delete second;

  // Inside a repeat, without the bar; the upbeat stays.
  TSinglePartMuz* inner = b.NewSingle(4, 4, 1);
  TSinglePartMuz* last = b.NewSingle();
  b.Note(last, staff, 0.0, 5);
  auto* repeat = new TLoopPartMuz(&b.data, inner, unitValue(GHDInteger, 2, EHNone), PartTempoFactor(1.0),
                                  PartTempoFactor(1.0));
  // SetRootChild returns the former child of the root, which is then the caller's to delete.
  delete b.data.SetRootChild(repeat);
  inner->WrapInConcat(last, true);
  b.data.MergeSingleParts(inner, last, false, PartTempoFactor(1.0), PartTempoFactor(1.0));
  // The concatenation around the two parts is gone, and the merged part stands directly under the
  // repeat. As it had no notes, the note of the last part lands at 0.
  EXPECT_EQ(repeat->GetLoopPart(), inner);
  EXPECT_EQ(inner->GetMuzBar()->GetBeatsPerBar(), 4);
  EXPECT_EQ(inner->GetMuzBar()->GetUpbeatBeats(), 1);
  // The last part's clef only repeats the one in force: it goes.
  EXPECT_EQ(DumpSymbols(inner, b.data), "C1@0v1 N1@0p5");
  b.data.GetStartPartMuz()->CheckParentLinks(nullptr);
  delete last;
}

// EXPECT_DEATH runs its statement in a child process, so the music here is not changed by it. The
// tree is first, then second, then a repeat around inner: first lies outside the repeat, so
// joining the two would change how often a note is played.
TEST(MuzDataMergeDeathTest, PartsUnderDifferentRepeats) {
  MuzBuilder b;
  b.AddStaff();
  TSinglePartMuz* first = b.RootSingle();
  TSinglePartMuz* second = b.NewSingle();
  first->WrapInConcat(second, true);
  TSinglePartMuz* inner = b.NewSingle();
  auto* repeat = new TLoopPartMuz(&b.data, inner, unitValue(GHDInteger, 2, EHNone), PartTempoFactor(1.0),
                                  PartTempoFactor(1.0));
  second->WrapInConcat(repeat, true);
  EXPECT_DEATH(b.data.MergeSingleParts(first, inner, false, PartTempoFactor(1.0), PartTempoFactor(1.0)),
               "Music model assertion failed");
  // The second part must be a child of a concatenation.
  MuzBuilder c;
  c.AddStaff();
  // This part hangs directly under the root, and the other is in no tree, so there is no
  // concatenation to take them from.
  TSinglePartMuz* atRoot = c.RootSingle();
  TSinglePartMuz* free = c.NewSingle();
  EXPECT_DEATH(c.data.MergeSingleParts(free, atRoot, false, PartTempoFactor(1.0), PartTempoFactor(1.0)),
               "Music model assertion failed");
  delete free;
}

// Notes and result have separate pairs of margins, which both begin as 1 before and 5 after. A
// change in one value of a pair is enough to differ.
TEST(MuzDataMarginsTest, DifferAndSet) {
  MuzBuilder b;
  EXPECT_FALSE(b.data.NotesMarginsDiffer(1.0, 5.0));
  EXPECT_TRUE(b.data.NotesMarginsDiffer(1.0, 6.0));
  EXPECT_TRUE(b.data.NotesMarginsDiffer(1.5, 5.0));
  EXPECT_FALSE(b.data.ResultMarginsDiffer(1.0, 5.0));
  b.data.SetNotesMargins(2.0, 7.0);
  b.data.SetResultMargins(3.0, 8.0);
  EXPECT_FALSE(b.data.NotesMarginsDiffer(2.0, 7.0));
  // The values just given to the notes must not have reached the result, which has 3 and 8.
  EXPECT_TRUE(b.data.ResultMarginsDiffer(2.0, 7.0));
  EXPECT_EQ(b.data.GetMarginBeforeResult().GetValue(), 3.0);
  EXPECT_EQ(b.data.GetMarginAfterResult().GetValue(), 8.0);
  EXPECT_EQ(b.data.GetMarginAfter().GetUnit(), EHS);
  EXPECT_EQ(b.data.GetMarginAfter().GetDomain(), VDPositive);
}

}  // namespace
