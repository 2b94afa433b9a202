#include <gtest/gtest.h>

#include <string>

#include "music/MuzData.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"
#include "tests/support/muz_builder.h"
#include "tests/support/muz_edit_check.h"
#include "tests/support/muz_two_staves.h"

namespace {

class SymbolEditsTest : public TwoStaffMusicTest {
 protected:
  std::string Dump() const { return DumpSymbols(part, b.data); }
  std::string Details() const { return DumpSymbols(part, b.data, true); }

  // InsertNote of the staff's group, check-only first.
  bool AddNote(TStaveSymbol* anchor, int place, int pitch, int kind = 4, DrawStickKind stem = drawStickUp,
               NoteShiftKind shift = noteShiftNone, int step = 0) {
    return CheckThenApply([this] { return Details(); },
                          [&](bool checkOnly) {
                            TMuzNote* note = nullptr;
                            return b.data.InsertNote(staff, anchor, place, pitch, step, shift, kind, 0, noteArtNormal,
                                                     stem, accordNone, accord4None, 0, staff->GetSelectedNoteGroup(),
                                                     note, checkOnly);
                          });
  }
  bool AddRest(TStaveSymbol* anchor, int place, int kind = 4) {
    return CheckThenApply([this] { return Details(); },
                          [&](bool checkOnly) {
                            TRest* rest = nullptr;
                            return b.data.InsertRest(staff, anchor, place, kind, 0, rest, checkOnly);
                          });
  }
  bool Move(TStaveSymbol* symbol, int direction) {
    return CheckThenApply([this] { return Details(); },
                          [&](bool checkOnly) { return b.data.MovePlace(symbol, direction, checkOnly); });
  }
  TClef* InitialClef() const { return MuzBuilder::InitialClef(part, staff); }
  TMuzNote* FindNote(double position, int pitch, TNoteStave* on = nullptr) const {
    for (TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext())
      if (TMuzNote* n = AsNote(s); n && n->GetNoteStave() == (on ? on : staff) && n->GetPosition() == position &&
                                    n->GetPitch() == pitch)
        return n;
    return nullptr;
  }
  // Empties the part but for the initial clefs.
  void Clear() {
    part->DeleteSymbolsFrom(0.0);
    b.Clef(part, staff, 0.0);
    b.Clef(part, other, 0.0);
  }
};

TEST_F(SymbolEditsTest, ANoteBeforeTheFirstNoteShiftsOnlyItsStaff) {
  TMuzNote* first = Note(0.0, 6);
  Note(0.25, 5);
  Rest(0.5);
  Note(0.0, 2, 4, drawStickUp, other);
  Note(0.25, 3, 4, drawStickUp, other);
  ASSERT_EQ(Dump(), "C2@0v1 C1@0v1 N1@0p6 N2@0p2 N1@0.25p5 N2@0.25p3 R1@0.5");
  EXPECT_TRUE(AddNote(first, muzPlaceBefore, 4));
  EXPECT_EQ(Dump(), "C2@0v1 C1@0v1 N1@0p4 N2@0p2 N1@0.25p6 N2@0.25p3 N1@0.5p5 R1@0.75");
}

TEST_F(SymbolEditsTest, NewNotesAndRestsNextToATimeGroup) {
  // A chord and a second voice at 0: a symbol before any of them goes in
  // front of the whole group, one after any of them behind it.
  TMuzNote* top = Note(0.0, 8);
  TMuzNote* low = Note(0.0, 1, 8, drawStickDown);
  Note(0.0, 4);
  Note(0.25, 5);
  EXPECT_TRUE(AddRest(low, muzPlaceBefore));
  EXPECT_EQ(Dump(), "C2@0v1 C1@0v1 R1@0 N1@0.25p8 N1@0.25p4 N1@0.25p1 N1@0.5p5");
  // After the group's shortest length (the eighth), before what followed:
  // not in the voice of the quarters, which still sound there.
  EXPECT_FALSE(AddNote(top, muzPlaceAfter, 3, 2, drawStickUp));
  EXPECT_TRUE(AddNote(top, muzPlaceAfter, 3, 2, drawStickDown));
  EXPECT_EQ(Dump(), "C2@0v1 C1@0v1 R1@0 N1@0.25p8 N1@0.25p4 N1@0.25p1 N1@0.375p3 N1@1p5");
  // A rest at place 0 or 3 stands where the anchor stood.
  EXPECT_TRUE(AddRest(top, muzPlaceChord, 8));
  EXPECT_EQ(Dump(), "C2@0v1 C1@0v1 R1@0 R1@0.25 N1@0.375p8 N1@0.375p4 N1@0.375p1 N1@0.5p3 N1@1.125p5");
}

TEST_F(SymbolEditsTest, PlacesThatAreRefused) {
  for (int k = 0; k < 3; ++k) Note(0.0, 5, 4, drawStickUp, nullptr, 3, k);
  Note(0.25, 5);
  TStaveSymbol* members[3] = {};
  int k = 0;
  for (TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext())
    if (s->IsNote() && s->GetPosition() == 0.0) members[k++] = s;
  struct Case {
    int member, place;
    bool allowed;
  };
  for (const Case& c : {Case{0, muzPlaceBefore, true}, Case{1, muzPlaceBefore, false}, Case{2, muzPlaceBefore, false},
                        Case{0, muzPlaceAfter, false}, Case{1, muzPlaceAfter, false}, Case{2, muzPlaceAfter, true},
                        Case{1, muzPlaceAtAnchor, false}, Case{1, 4, false}}) {
    TMuzNote* note = nullptr;
    TRest* rest = nullptr;
    EXPECT_EQ(b.data.InsertNote(staff, members[c.member], c.place, 3, 0, noteShiftNone, 4, 0, noteArtNormal,
                                drawStickUp, accordNone, accord4None, 0, staff->GetSelectedNoteGroup(), note, true),
              c.allowed)
        << c.member << ' ' << c.place;
    if (c.place != 4)
      EXPECT_EQ(b.data.InsertRest(staff, members[c.member], c.place, 4, 0, rest, true),
                c.allowed || (c.place == muzPlaceAtAnchor && c.member == 0))
          << c.member << ' ' << c.place;
  }
  // Nothing goes in front of the initial clef; behind it does.
  EXPECT_FALSE(AddNote(InitialClef(), muzPlaceBefore, 3));
  EXPECT_FALSE(AddRest(InitialClef(), muzPlaceChord));
  EXPECT_FALSE(AddNote(InitialClef(), muzPlaceChord, 3));
  // Shapes and pitches the model cannot hold.
  EXPECT_FALSE(AddNote(members[0], muzPlaceBefore, 44));
  EXPECT_FALSE(AddNote(members[0], muzPlaceBefore, 3, 3));
  EXPECT_FALSE(AddRest(members[0], muzPlaceBefore, 128));
  EXPECT_TRUE(AddNote(members[2], muzPlaceAfter, 3));
  EXPECT_EQ(Dump(), "C2@0v1 C1@0v1 N1@0p5/0 N1@0p5/1 N1@0p5/2 N1@0.25p3 N1@0.5p5");
  EXPECT_TRUE(AddRest(InitialClef(), muzPlaceAfter));
  EXPECT_EQ(Dump(), "C2@0v1 C1@0v1 R1@0 N1@0.25p5/0 N1@0.25p5/1 N1@0.25p5/2 N1@0.5p3 N1@0.75p5");
}

TEST_F(SymbolEditsTest, NotesIntoTheChordOfARest) {
  struct Case {
    int kind;
    NoteShiftKind given;
    const char* dump;
  };
  for (const Case& c : {Case{8, noteShiftKruis, "C2@0v1 C1@0v1 N1@0p5 N1@0.25p3 N1@0.375p5"},
                        Case{4, noteShiftNone, "C2@0v1 C1@0v1 N1@0p5 N1@0.25p3 N1@0.5p5"},
                        // A half keeps the rest and would sound into the next
                        // quarter of its voice: that quarter moves behind it,
                        // and a rest keeps the time between.
                        Case{2, noteShiftMol, "C2@0v1 C1@0v1 N1@0p5 N1@0.25p3 R1@0.25 R1@0.5 N1@0.75p5"}}) {
    Clear();
    Note(0.0, 5);
    TRest* rest = Rest(0.25);
    Note(0.5, 5);
    EXPECT_TRUE(AddNote(rest, muzPlaceChord, 3, c.kind, drawStickUp, c.given));
    EXPECT_EQ(Dump(), c.dump) << c.kind;
    // The note sounds what the key gives, whatever was asked.
    const TMuzNote* added = FindNote(0.25, 3);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetNoteShift(), noteShiftNormal);
    EXPECT_EQ(added->GetNoteLengthKind(), c.kind);
  }
  // In place of a rest the note keeps the accord asked for, with normal articulation.
  Clear();
  TRest* rest = Rest(0.0);
  TMuzNote* note = nullptr;
  EXPECT_TRUE(b.data.InsertNote(staff, rest, muzPlaceChord, 3, 0, noteShiftNone, 4, 0, noteArtLegato, drawStickUp,
                                accordMineur, accord4High, -2, staff->GetSelectedNoteGroup(), note, false));
  EXPECT_EQ(note->GetAccord(), accordMineur);
  EXPECT_EQ(note->GetAccord4Kind(), accord4High);
  EXPECT_EQ(note->GetAccordShiftCount(), -2);
  EXPECT_EQ(note->GetNoteArt(), noteArtNormal);
}

TEST_F(SymbolEditsTest, NotesIntoTheChordOfANote) {
  TMuzNote* up = Note(0.0, 5);
  Note(0.0, 5, 4, drawStickDown);
  Note(0.25, 5);
  EXPECT_FALSE(AddNote(up, muzPlaceChord, 5));  // a third note of that pitch
  // Up joins the up voice (a quarter, nothing shifts).
  EXPECT_TRUE(AddNote(up, muzPlaceChord, 7, 8, drawStickUp, noteShiftKruis));
  const TMuzNote* added = FindNote(0.0, 7);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->GetNoteLengthKind(), 4);
  EXPECT_EQ(added->GetNoteShift(), noteShiftKruis);
  EXPECT_EQ(Dump(), "C2@0v1 C1@0v1 N1@0p7 N1@0p5 N1@0p5 N1@0.25p5");

  // An eighth of its own voice shortens the group under the quarter, which
  // sounds on: a rest keeps the time and what follows stays.
  Clear();
  TMuzNote* quarter = Note(0.0, 5);
  Note(0.25, 5);
  EXPECT_TRUE(AddNote(quarter, muzPlaceChord, 2, 8, drawStickDown));
  EXPECT_EQ(Dump(), "C2@0v1 C1@0v1 N1@0p5 N1@0p2 R1@0.125 N1@0.25p5");

  // A note with an accord takes no chord.
  TMuzNote* accord = b.data.CreateNote(staff, 1.0, 4, 0, 5, staff->GetSelectedNoteGroup(), noteShiftNormal, 1, 0,
                                       noteArtNormal, part, drawStickUp, accordMajeur, accord4None, 0);
  EXPECT_FALSE(AddNote(accord, muzPlaceChord, 2));
}

TEST_F(SymbolEditsTest, ANoteIntoATupletPlaceTakesTheTupletsLength) {
  TMuzNote* members[3] = {};
  for (int k = 0; k < 3; ++k) members[k] = Note(0.0, 3 + k, 4, drawStickDown, nullptr, 3, k);
  Note(0.25, 5);
  // An eighth asked for in the members' voice: a member's length, and
  // nothing moves. Starting the other voice with one member would share the
  // tuplet between the voices: refused.
  EXPECT_TRUE(AddNote(members[0], muzPlaceChord, 9, 8, drawStickDown));
  EXPECT_FALSE(AddNote(members[2], muzPlaceChord, 10, 8, drawStickUp));
  const TMuzNote* added = FindNote(0.0, 9);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->GetNoteLengthKind(), 4);
  EXPECT_EQ(added->GetMultiOol(), 3);
  EXPECT_EQ(Dump(), "C2@0v1 C1@0v1 N1@0p9/0 N1@0p3/0 N1@0p4/1 N1@0p5/2 N1@0.25p5");
  // A voice of another length in the middle place (as a file may bring it):
  // joining it would break the tuplet, so the entry is refused.
  Note(0.0, 12, 8, drawStickUp, nullptr, 3, 1);
  EXPECT_FALSE(AddNote(members[1], muzPlaceChord, 13, 4, drawStickUp));
}

TEST_F(SymbolEditsTest, VoiceValuesOfANewNote) {
  enum Voices { none, upQuarter, downEighth, bothQuarters, upQuarterDownEighth };
  struct Case {
    Voices voices;
    DrawStickKind stem;
    int step, kind;
    bool ok;
    DrawStickKind stemOut;
    int kindOut;
  };
  const Case cases[] = {
      {none, drawStickAuto, 1, 8, true, drawStickDown, 8},
      {none, drawStickAuto, 0, 8, true, drawStickUp, 8},
      {none, drawStickAuto, -2, 8, true, drawStickUp, 8},
      {upQuarter, drawStickAuto, 0, 4, true, drawStickUp, 4},
      {upQuarter, drawStickAuto, 0, 8, true, drawStickDown, 8},  // the missing voice
      {upQuarter, drawStickUp, 0, 8, true, drawStickUp, 4},      // the voice's length
      {upQuarter, drawStickDown, 0, 8, true, drawStickDown, 8},
      {downEighth, drawStickAuto, 0, 4, true, drawStickUp, 4},
      {bothQuarters, drawStickAuto, 0, 4, true, drawStickDown, 4},  // down wins
      {upQuarterDownEighth, drawStickAuto, 0, 8, true, drawStickDown, 8},
      {upQuarterDownEighth, drawStickAuto, 0, 16, false, drawStickAuto, 16},
  };
  for (const Case& c : cases) {
    Clear();
    if (c.voices == upQuarter || c.voices == bothQuarters || c.voices == upQuarterDownEighth) Note(0.5, 5);
    if (c.voices == downEighth || c.voices == upQuarterDownEighth) Note(0.5, 2, 8, drawStickDown);
    if (c.voices == bothQuarters) Note(0.5, 2, 4, drawStickDown);
    Note(0.5, 9, 8, drawStickDown, other);  // another staff does not count
    DrawStickKind stem = c.stem;
    int kind = c.kind;
    int points = 0;
    NoteArtKind art = noteArtNormal;
    EXPECT_EQ(b.data.ComputeVoiceValues(part, staff, 0.5, 0, c.step, stem, kind, points, art), c.ok)
        << c.voices << ' ' << c.stem << ' ' << c.kind;
    if (!c.ok) continue;
    EXPECT_EQ(stem, c.stemOut) << c.voices << ' ' << c.stem << ' ' << c.kind;
    EXPECT_EQ(kind, c.kindOut) << c.voices << ' ' << c.stem << ' ' << c.kind;
  }
}

TEST_F(SymbolEditsTest, AccidentalInForce) {
  InitialClef()->SetKeyNoteShift(InitialClef()->HeightOfPitch(6), noteShiftMol);  // B flat
  Note(0.0, 3, 4, drawStickUp, nullptr, 1, 0, noteShiftKruis);                   // F sharp
  Note(0.25, 5);
  Note(0.0, 3, 4, drawStickUp, other, 1, 0, noteShiftDoubleMol);  // another staff
  for (int k = 0; k < 3; ++k) Note(2.0, 3, 4, drawStickUp, nullptr, 3, k, k == 0 ? noteShiftKruis : noteShiftNormal);
  struct Case {
    int pitch;
    double t;
    int posInOol;
    NoteShiftKind expected;
  };
  for (const Case& c : {Case{3, 0.5, 0, noteShiftKruis},   // the same bar
                        Case{10, 0.5, 0, noteShiftKruis},  // another octave
                        Case{-4, 0.5, 0, noteShiftKruis},  // below middle C
                        Case{4, 0.5, 0, noteShiftNormal},  // another letter
                        Case{3, 0.0, 0, noteShiftNormal},  // the note's own place is not asked
                        Case{3, 1.0, 0, noteShiftNormal},  // the next bar: the key
                        Case{6, 1.0, 0, noteShiftMol},
                        Case{-1, 0.5, 0, noteShiftMol},
                        Case{3, 2.0, 1, noteShiftKruis},  // an earlier member of the tuplet
                        Case{3, 2.0, 0, noteShiftNormal}})
    EXPECT_EQ(b.data.AccidentalInForce(c.pitch, c.t, c.posInOol, part, staff), c.expected)
        << c.pitch << " at " << c.t << '/' << c.posInOol;
  // Without a clef the start of the list answers natural.
  TSinglePartMuz* bare = b.NewSingle();
  bare->StaveRemoved(staff);
  EXPECT_EQ(b.data.AccidentalInForce(6, 1.0, 0, bare, staff), noteShiftNormal);
  delete bare;
  // A new note without an accidental takes the one in force.
  EXPECT_TRUE(AddNote(FindNote(0.25, 5), muzPlaceAfter, 10));
  EXPECT_EQ(FindNote(0.5, 10)->GetNoteShift(), noteShiftKruis);
}

TEST_F(SymbolEditsTest, MovingTimeGroupsAndClefs) {
  // A quarter followed by a half: they change places.
  TMuzNote* quarter = Note(0.0, 5);
  Note(0.25, 4, 2);
  Note(0.25, 1, 2, drawStickDown);
  Note(0.75, 6);
  Note(0.25, 9, 4, drawStickUp, other);
  EXPECT_TRUE(Move(quarter, muzMoveLater));
  EXPECT_EQ(Dump(), "C2@0v1 C1@0v1 N1@0p4 N1@0p1 N2@0.25p9 N1@0.5p5 N1@0.75p6");
  EXPECT_TRUE(Move(quarter, muzMoveEarlier));
  EXPECT_EQ(Dump(), "C2@0v1 C1@0v1 N1@0p5 N2@0.25p9 N1@0.25p4 N1@0.25p1 N1@0.75p6");
  // The initial clef stays in front of the notes.
  EXPECT_FALSE(Move(quarter, muzMoveEarlier));
  EXPECT_FALSE(Move(InitialClef(), muzMoveLater));
  EXPECT_FALSE(Move(FindNote(0.75, 6), muzMoveLater));

  // A clef moves behind the time group after it, and in front of the one before it.
  TClef* clef = b.Clef(part, staff, 0.75, clefKindF);
  EXPECT_TRUE(Move(clef, muzMoveLater));
  EXPECT_EQ(Dump(), "C2@0v1 C1@0v1 N1@0p5 N2@0.25p9 N1@0.25p4 N1@0.25p1 N1@0.75p6 C1@1v1");
  EXPECT_FALSE(Move(clef, muzMoveLater));
  EXPECT_TRUE(Move(clef, muzMoveEarlier));
  EXPECT_TRUE(Move(clef, muzMoveEarlier));
  // In front of the half notes at 0.25 it is the only clef there: 1.
  EXPECT_EQ(Dump(), "C2@0v1 C1@0v1 N1@0p5 C1@0.25v1 N2@0.25p9 N1@0.25p4 N1@0.25p1 N1@0.75p6");
  // A note before a clef at a gap: the clef goes behind the note's group.
  Clear();
  Note(0.0, 5);
  TClef* gap = b.Clef(part, staff, 0.5);
  Note(1.0, 5, 2);
  EXPECT_TRUE(Move(gap, muzMoveLater));
  EXPECT_EQ(Dump(), "C2@0v1 C1@0v1 N1@0p5 N1@1p5 C1@1.5v1");
}

TEST_F(SymbolEditsTest, ClefsOfOnePosition) {
  Note(0.5, 5);
  TClef* first = b.Clef(part, staff, 1.0, clefKindG, 1);
  TClef* second = b.Clef(part, staff, 1.0, clefKindF, 2);
  TClef* third = b.Clef(part, staff, 1.0, clefKindC, 3);
  Note(1.0, 5);
  // Deleting the second, the clefs that followed it are numbered again.
  TStaveSymbol* following = second->GetNext();
  b.data.DeleteSymbol(second);
  b.data.RenumberClefsAt(following, staff);
  EXPECT_EQ(Dump(), "C2@0v1 C1@0v1 N1@0.5p5 C1@1v1 C1@1v2 N1@1p5");
  EXPECT_TRUE(Move(first, muzMoveLater));
  EXPECT_EQ(first->GetVolgnr(), 2);
  EXPECT_EQ(third->GetVolgnr(), 1);
  EXPECT_EQ(first->GetPrev(), third);
  // Clefs of two Positions do not exchange.
  Clear();
  TClef* early = b.Clef(part, staff, 0.5);
  b.Clef(part, staff, 1.0);
  EXPECT_FALSE(Move(early, muzMoveLater));

  // InsertClef: next to a clef it takes the clef's number and renumbers
  // those after it; in front of a note it comes last among the clefs there,
  // behind a time group first.
  Clear();
  TMuzNote* note = Note(0.5, 5);
  Note(0.75, 5);
  TClef* at = b.Clef(part, staff, 0.75);
  TClef* clef = nullptr;
  auto insert = [&](TStaveSymbol* anchor, int place) {
    return CheckThenApply([this] { return Details(); },
                          [&](bool checkOnly) {
                            return b.data.InsertClef(staff, anchor, place, clefKindC, clef, checkOnly);
                          });
  };
  EXPECT_TRUE(insert(at, muzPlaceBefore));
  EXPECT_EQ(at->GetVolgnr(), 2);
  // Place 2 of a clef with notes at its Position: behind their time group.
  EXPECT_TRUE(insert(at, muzPlaceAfter));
  EXPECT_EQ(Dump(), "C2@0v1 C1@0v1 N1@0.5p5 C1@0.75v1 C1@0.75v2 N1@0.75p5 C1@1v1");
  EXPECT_EQ(at->GetVolgnr(), 2);
  EXPECT_TRUE(insert(note, muzPlaceAfter));
  EXPECT_EQ(clef->GetVolgnr(), 1);
  EXPECT_EQ(at->GetVolgnr(), 3);
  EXPECT_TRUE(insert(FindNote(0.75, 5), muzPlaceBefore));
  EXPECT_EQ(clef->GetVolgnr(), 4);
  EXPECT_EQ(Dump(), "C2@0v1 C1@0v1 N1@0.5p5 C1@0.75v1 C1@0.75v2 C1@0.75v3 C1@0.75v4 N1@0.75p5 C1@1v1");
  TClef* initial = InitialClef();
  EXPECT_TRUE(insert(initial, muzPlaceBefore));
  EXPECT_EQ(Dump().substr(0, 22), "C1@0v1 C2@0v1 C1@0v2 N");
  EXPECT_TRUE(clef->IsInitialClef());
  EXPECT_EQ(initial->GetVolgnr(), 2);
  // Places 0 and 3 are place 1 at the anchor's own Position.
  Clear();
  note = Note(0.5, 5);
  Note(0.75, 5);
  b.data.CreateClef(staff, 0.75, 1, clefKindF, 1, part);
  EXPECT_TRUE(insert(note, muzPlaceAtAnchor));
  EXPECT_TRUE(insert(FindNote(0.75, 5), muzPlaceChord));
  EXPECT_EQ(clef->GetVolgnr(), 2);
  EXPECT_EQ(Dump(), "C2@0v1 C1@0v1 C1@0.5v1 N1@0.5p5 C1@0.75v1 C1@0.75v2 N1@0.75p5");
  EXPECT_EQ(clef->GetClefKind(), clefKindC);
  EXPECT_EQ(clef->GetAddOctaves(), 0);
}

TEST_F(SymbolEditsTest, LengthsShiftWhatFollows) {
  // One voice: the group shortens and what follows moves back with its end.
  TMuzNote* up = Note(0.0, 5);
  Note(0.0, 7);
  Note(0.25, 5);
  b.data.SetVoiceLength(up, 8, 0);
  EXPECT_EQ(Dump(), "C2@0v1 C1@0v1 N1@0p7 N1@0p5 N1@0.125p5");

  // Over a down voice that sounds on, the up voice gives up the time as a
  // rest of its own and nothing moves.
  Clear();
  up = Note(0.0, 5);
  Note(0.0, 7);
  Note(0.0, 1, 4, drawStickDown);
  Note(0.25, 5);
  b.data.SetVoiceLength(up, 8, 0);  // the up voice only
  EXPECT_EQ(Dump(), "C2@0v1 C1@0v1 N1@0p7 N1@0p5 N1@0p1 R1@0.125 N1@0.25p5");
  EXPECT_EQ(FindNote(0.0, 7)->GetNoteLengthKind(), 8);
  EXPECT_EQ(FindNote(0.0, 1)->GetNoteLengthKind(), 4);
  b.data.SetVoiceLength(FindNote(0.0, 1), 2, 1);  // longer than the shortest: nothing moves
  EXPECT_EQ(FindNote(0.25, 5)->GetPosition(), 0.25);
  // A longer group moves what follows later.
  TRest* rest = Rest(0.5);
  Note(0.75, 5);
  b.data.SetVoiceLength(rest, 2, 0);
  EXPECT_EQ(Dump(), "C2@0v1 C1@0v1 N1@0p7 N1@0p5 N1@0p1 R1@0.125 N1@0.25p5 R1@0.5 N1@1p5");

  // A triplet of eighths becomes one of quarters, all voices.
  Clear();
  for (int k = 0; k < 3; ++k) {
    Note(0.0, 5, 4, drawStickUp, nullptr, 3, k);
    Rest(0.0, 4, nullptr, 3, k);
  }
  Note(0.25, 5);
  b.data.SetTupletLength(staff, part, 0.0, 3, 2, 0);
  EXPECT_EQ(FindNote(0.5, 5)->GetPosition(), 0.5);
  for (TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext())
    if (const TStaveTimeSymbol* t = AsTimeSymbol(s); t && t->GetMultiOol() == 3) EXPECT_EQ(t->GetNoteLengthKind(), 2);
}

TEST_F(SymbolEditsTest, NotesToRestsAndBack) {
  // The only note of its place leaves a rest of its length.
  TMuzNote* alone = Note(0.0, 5, 8);
  Note(0.125, 5);
  TRest* rest = b.data.NoteToRest(alone);
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(rest->GetNoteLengthKind(), 8);
  EXPECT_EQ(Dump(), "C2@0v1 C1@0v1 R1@0 N1@0.125p5");
  // An up voice over a shorter down voice leaves no rest; over a longer one it does.
  Clear();
  TMuzNote* up = Note(0.0, 5);
  Note(0.0, 7);
  Note(0.0, 1, 8, drawStickDown);
  EXPECT_EQ(b.data.NoteToRest(up), nullptr);
  EXPECT_EQ(Dump(), "C2@0v1 C1@0v1 N1@0p1");
  Clear();
  up = Note(0.0, 5, 8);
  Note(0.0, 1, 4, drawStickDown);
  Note(0.25, 5);
  EXPECT_NE(b.data.NoteToRest(up), nullptr);
  EXPECT_EQ(Dump(), "C2@0v1 C1@0v1 R1@0 N1@0p1 N1@0.25p5");

  // Back: the middle line under the clef in force, in the voice the stem chooses.
  Clear();
  b.Clef(part, staff, 0.5, clefKindF);
  rest = Rest(0.5);
  Note(0.75, 5);
  DrawStickKind stem = drawStickAuto;
  TMuzNote* note = nullptr;
  EXPECT_TRUE(CheckThenApply([this] { return Details(); },
                             [&](bool checkOnly) { return b.data.RestToNote(rest, stem, note, checkOnly); }));
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->GetPitch(), -6);
  EXPECT_EQ(stem, drawStickUp);
  EXPECT_EQ(note->GetNoteGroup(), staff->GetSelectedNoteGroup());
  // Joining a longer voice lengthens the group: what follows moves on.
  Clear();
  rest = Rest(0.0);
  Note(0.0, 8, 2, drawStickDown);
  Note(0.25, 5);
  stem = drawStickDown;
  EXPECT_TRUE(b.data.RestToNote(rest, stem, note, false));
  EXPECT_EQ(Dump(), "C2@0v1 C1@0v1 N1@0p8 N1@0p6 N1@0.5p5");
  // Both voices there and neither fits an automatic stem.
  Clear();
  rest = Rest(0.0);
  Note(0.0, 8, 2, drawStickDown);
  Note(0.0, 9, 1, drawStickUp);
  stem = drawStickAuto;
  EXPECT_FALSE(CheckThenApply([this] { return Details(); },
                              [&](bool checkOnly) { return b.data.RestToNote(rest, stem, note, checkOnly); }));
}

TEST_F(SymbolEditsTest, StemsAndArticulationOfVoices) {
  TMuzNote* note = Note(0.0, 5);
  Note(0.0, 1, 8, drawStickDown);
  Note(0.0, 0, 8, drawStickDown)->SetNoteArt(noteArtStaccato);
  Note(0.25, 5);
  b.data.SetVoiceStem(note, drawStickDown);
  EXPECT_EQ(note->GetDrawStick(), drawStickDown);
  EXPECT_EQ(note->GetNoteLengthKind(), 8);
  EXPECT_EQ(note->GetNoteArt(), noteArtNormal);  // the first note of the voice in the list
  // The group was an eighth long already: nothing moves.
  EXPECT_EQ(Dump(), "C2@0v1 C1@0v1 N1@0p5 N1@0p1 N1@0p0 N1@0.25p5");
  b.data.SetVoiceArticulation(note, noteArtLegato);
  for (int pitch : {5, 1, 0}) EXPECT_EQ(FindNote(0.0, pitch)->GetNoteArt(), noteArtLegato);
  EXPECT_EQ(FindNote(0.25, 5)->GetNoteArt(), noteArtNormal);
  // No voice of that stem: only the stem changes.
  b.data.SetVoiceStem(note, drawStickUp);
  EXPECT_EQ(note->GetNoteLengthKind(), 8);
  EXPECT_EQ(note->GetDrawStick(), drawStickUp);
}

TEST_F(SymbolEditsTest, PitchQuestionsAndClefChanges) {
  TMuzNote* low = Note(0.0, 5);
  Note(0.0, 5, 4, drawStickDown);
  Note(0.0, 6);
  Note(0.0, 8);
  Note(0.0, 8, 4, drawStickDown);
  Note(0.0, 42, 4, drawStickUp, other);
  EXPECT_EQ(b.data.CountNotesAtPitch(5, low), 2);
  EXPECT_EQ(b.data.CountNotesAtPitch(42, low), 0);
  EXPECT_FALSE(b.data.IsAloneAtPlace(low));
  EXPECT_TRUE(b.data.IsAloneAtPlace(FindNote(0.0, 42, other)));
  int pitch = 0;
  // Past the step its own voice holds, and past a step of two notes.
  EXPECT_TRUE(b.data.NextFreePitchUp(low, pitch));
  EXPECT_EQ(pitch, 7);
  EXPECT_TRUE(b.data.NextFreePitchUp(FindNote(0.0, 6), pitch));
  EXPECT_EQ(pitch, 7);
  EXPECT_TRUE(b.data.NextFreePitchDown(low, pitch));
  EXPECT_EQ(pitch, 4);
  EXPECT_TRUE(b.data.NextFreePitchUp(FindNote(0.0, 42, other), pitch));
  EXPECT_EQ(pitch, 43);
  Note(1.0, 43);
  EXPECT_FALSE(b.data.NextFreePitchUp(FindNote(1.0, 43), pitch));
  Note(1.25, -43);
  EXPECT_FALSE(b.data.NextFreePitchDown(FindNote(1.25, -43), pitch));

  // The notes up to the next clef move; those behind it and on other staves stay.
  EXPECT_TRUE(b.data.HasNoteBeforeNextClef(InitialClef()));
  TClef* clef = b.Clef(part, staff, 1.5);
  EXPECT_FALSE(b.data.HasNoteBeforeNextClef(clef));
  Note(2.0, 3);
  EXPECT_TRUE(b.data.HasNoteBeforeNextClef(clef));
  b.data.ShiftNotesUntilNextClef(InitialClef(), 2);
  EXPECT_EQ(Dump(),
            "C2@0v1 C1@0v1 N2@0p42 N1@0p10 N1@0p10 N1@0p8 N1@0p7 N1@0p7 N1@1p43 N1@1.25p-41 C1@1.5v1 N1@2p3");
  b.data.ShiftNotesUntilNextClef(InitialClef(), -40);
  // Below another staff's note of the place, the notes move behind it.
  EXPECT_EQ(Dump(),
            "C2@0v1 C1@0v1 N2@0p42 N1@0p-30 N1@0p-30 N1@0p-32 N1@0p-33 N1@0p-33 N1@1p3 N1@1.25p-43 C1@1.5v1 N1@2p3");
}

}  // namespace
