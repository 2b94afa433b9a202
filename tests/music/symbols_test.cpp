/*
 * Checks the symbols that stand on a staff, namely rests, notes and clefs, together with the key
 * signatures, bars, chords and layout sizes that go with them. A MuzBuilder makes the symbols and
 * puts them in time order into a part; the tests then read them back through getters or as one
 * line of text from DumpSymbols. Tests on the shared fixture use its b, part, staff and other,
 * while those that need a certain clef or bar set up a builder of their own. Tables hold each
 * input beside its expected result, and the final test runs forbidden calls that must end the
 * program.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "music/MuzStaveSymbol.h"
#include "tests/support/muz_builder.h"
#include "tests/support/muz_two_staves.h"

namespace {

using SymbolsTest = TwoStaffMusicTest;

// Ties three values together: the written kind with its dots, the length in whole notes, and the
// kind whose flags are drawn. The last depends on kind and tuplet only, so the inverse needs the
// rest's own tuplet size to get back to the kind.
TEST(SymbolLengthTest, LengthsFlagLengthsAndTheirInverse) {
  struct Case {
    // The kind is the denominator of the note value, points the number of dots and multiOol the
    // number of tuplet members, with 1 for no tuplet.
    int kind, points, multiOol;
    // Length of the whole tuplet, not of one member: a triplet in the time of a quarter has 0.25.
    // Dots add a half, then a quarter, then an eighth, so a quarter with three dots is 0.25 *
    // 1.875 = 0.46875.
    double length;
    // The kind times 1 without a tuplet, times 2 for two, three or four members and times 4 for
    // five. A quintuplet of kind 16 is therefore drawn with the flags of a 64th.
    int flagLength;
  };
  const Case cases[] = {
      {1, 0, 1, 1.0, 1},        {4, 1, 1, 0.375, 4},      {2, 2, 1, 0.875, 2},     {4, 3, 1, 0.46875, 4},
      {4, 0, 3, 0.25, 8},       {4, 1, 2, 0.375, 8},      {8, 1, 4, 0.1875, 16},   {16, 0, 5, 0.0625, 64},
      {32, 0, 3, 1.0 / 32, 64}, {64, 0, 1, 1.0 / 64, 64},
  };
  MuzBuilder b;
  TNoteStave* staff = b.AddStaff();
  TSinglePartMuz* part = b.RootSingle();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " dots " << c.points << " tuplet " << c.multiOol);
    TRest* rest = b.Rest(part, staff, 0.0, c.kind, c.points, c.multiOol, 0);
    // Exact comparison is right here, because these lengths are sums of powers of two and have no
    // rounding.
    EXPECT_EQ(rest->GetLength(), c.length);
    EXPECT_EQ(rest->GetFlagLength(), c.flagLength);
    int kind = -1;
    EXPECT_TRUE(rest->LengthKindFromFlagLength(c.flagLength, kind));
    EXPECT_EQ(kind, c.kind);
  }
  // 7 is no note value, so it shows whether a failing call has written to its output.
  int kind = 7;
  TRest* quintuplet = b.Rest(part, staff, 1.0, 16, 0, 5, 0);
  // Five members multiply the kind by 4, and no whole kind times 4 gives 2. The call reports false
  // and leaves the output as it was.
  EXPECT_FALSE(quintuplet->LengthKindFromFlagLength(2, kind));
  EXPECT_EQ(kind, 7);
  TRest* twin = b.Rest(part, staff, 2.0, 4, 1, 2, 0);
  EXPECT_TRUE(twin->LengthKindFromFlagLength(2, kind));
  EXPECT_EQ(kind, 1);
  // Two members double the kind, so the smallest flag length a twin can have is 2, from kind 1; a
  // flag length of 1 has no inverse.
  EXPECT_FALSE(twin->LengthKindFromFlagLength(1, kind));
}

// Members of a tuplet share one position, 1.0 here, and differ by posInOol. The start time adds
// that many member lengths to the position, and the articulation then scales how long a member
// sounds without moving its start.
TEST_F(SymbolsTest, TripletStartTimesAndPlayLengthsByArticulation) {
  const NoteArtKind arts[] = {noteArtNormal, noteArtStaccato, noteArtLegato};
  TMuzNote* notes[3];
  // The index serves twice, as posInOol and as the choice of articulation, so each member has
  // another play length.
  for (int i = 0; i < 3; ++i)
    notes[i] = b.Note(part, staff, 1.0, 5, 4, 0, 3, i, noteShiftNormal, nullptr, arts[i]);
  EXPECT_EQ(notes[0]->GetStartTime(), 1.0);
  // Written in this order of operations because the comparison is exact; a twelfth has no exact
  // binary form, and another order could differ in the last bit. The checks against 1.0 / 12 below
  // allow for that.
  EXPECT_EQ(notes[1]->GetStartTime(), 1.0 + 0.25 * 1 / 3);
  EXPECT_EQ(notes[2]->GetStartTime(), 1.0 + 0.25 * 2 / 3);
  EXPECT_DOUBLE_EQ(notes[1]->GetStartTime(), 1.0 + 1.0 / 12);
  EXPECT_DOUBLE_EQ(notes[2]->GetStartTime(), 1.0 + 2.0 / 12);
  // A member lasts 0.25 / 3 = 1/12. Normal plays all of it, staccato half of it (1/24) and legato
  // twice its length (1/6), so a legato note sounds on into the next.
  EXPECT_DOUBLE_EQ(notes[0]->GetPlayLength(), 1.0 / 12);
  EXPECT_DOUBLE_EQ(notes[1]->GetPlayLength(), 1.0 / 24);
  EXPECT_DOUBLE_EQ(notes[2]->GetPlayLength(), 1.0 / 6);

  TMuzNote* portato = b.Note(part, staff, 2.0, 5, 4, 0, 1, 0, noteShiftNormal, nullptr, noteArtPortato);
  TMuzNote* staccatissimo = b.Note(part, staff, 3.0, 5, 4, 0, 1, 0, noteShiftNormal, nullptr, noteArtStaccatissimo);
  TMuzNote* unknown = b.Note(part, staff, 4.0, 5, 4, 0, 1, 0, noteShiftNormal, nullptr, static_cast<NoteArtKind>(9));
  // With a plain quarter of 0.25, portato gives 1.5 times the length and staccatissimo a quarter
  // of it. A value outside the enumeration gives 0.0, which means silence rather than a default
  // length.
  EXPECT_EQ(portato->GetPlayLength(), 0.375);
  EXPECT_EQ(staccatissimo->GetPlayLength(), 0.0625);
  EXPECT_EQ(unknown->GetPlayLength(), 0.0);
}

// Follows a height on the staff through clef, accidental and the staff's pitch shift to semitones
// from A4, and from there to the MIDI number and the period.
TEST_F(SymbolsTest, SemitonesFromTheHeightsOfEachClef) {
  // The middle line and the lines above and below it under each clef.
  struct Case {
    // Height counts staff steps up from the middle line and pitch counts the same steps from
    // middle C. The clef supplies the difference: the middle line is pitch 6 under the G clef, 0
    // under the C clef and -6 under the F clef. The pitch shift is in semitones, unlike the other
    // two.
    int clefKind, height, shift, pitchShift, semitones;
  };
  const Case cases[] = {
      {clefKindG, 0, noteShiftNormal, 0, 2},          // B4
      {clefKindG, -1, noteShiftNormal, 0, 0},         // A4
      {clefKindG, 6, noteShiftKruis, 0, 13},          // A5 sharp
      {clefKindG, -1, noteShiftNormal, -12, -12},     // A4 an octave down
      {clefKindC, 0, noteShiftNormal, 0, -9},         // middle C
      {clefKindC, -1, noteShiftNormal, 0, -10},       // B3
      {clefKindC, 0, noteShiftDoubleKruis, 0, -7},    // C double sharp
      {clefKindC, 0, noteShiftDoubleMol, 0, -11},     // C double flat
      {clefKindC, 0, noteShiftNone, 0, -9},           // no accidental counts 0
      {clefKindF, 0, noteShiftNormal, 0, -19},        // D3
      {clefKindF, 0, noteShiftMol, 3, -17},           // D flat 3, three semitones up
      {clefKindF, -37, noteShiftNormal, 0, -82},      // the lowest pitch, -43
      {clefKindG, 37, noteShiftNormal, 0, 65},        // the highest pitch, 43
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "clef " << c.clefKind << " height " << c.height);
    // Each row gets a model of its own, because the clef is chosen when the staff is added and the
    // part then begins with that clef.
    MuzBuilder m;
    TNoteStave* s = m.AddStaff("", c.clefKind);
    s->SetPitchShift(c.pitchShift);
    TSinglePartMuz* p = m.RootSingle();
    TClef* clef = AsClef(p->GetFirstSymbol());
    ASSERT_NE(clef, nullptr);
    TMuzNote* note = m.Note(p, s, 0.0, clef->PitchOfHeight(c.height), 4, 0, 1, 0, static_cast<NoteShiftKind>(c.shift));
    // The height went in through PitchOfHeight, so this checks that the two conversions undo each
    // other.
    EXPECT_EQ(note->GetHeight(), c.height);
    EXPECT_EQ(note->GetSemitonesFromA4(), c.semitones);
    // A4 is MIDI note 69. The two extreme rows give -13 and 134, so the number is not limited to
    // the MIDI range of 0 to 127.
    EXPECT_EQ(note->GetMidiNoteNumber(), c.semitones + 69);
    // Equal temperament: twelve semitones double the frequency. For B4, two semitones up, that is
    // 440 * 2^(2/12), about 493.9 Hz.
    EXPECT_DOUBLE_EQ(note->GetPeriod(), 1.0 / (std::pow(2.0, c.semitones / 12.0) * 440.0));
  }
}

TEST_F(SymbolsTest, PeriodFactorsEnablingAndPitchClamp) {
  // Pitch 5 is five steps above middle C, which is A4.
  TMuzNote* a4 = b.Note(part, staff, 0.0, 5);
  EXPECT_EQ(a4->GetPeriod(), 1.0 / 440);
  TNoteGroup* group = staff->GetSelectedNoteGroup();
  group->SetFreqFactor(unitValue(GHDFactor, 0.5, EHPerc));
  // The factor multiplies the period, not the frequency: 0.5 gives half the period, so the note
  // sounds an octave higher.
  EXPECT_EQ(a4->GetPeriodWithFreqFactor(), 0.5 / 440);
  EXPECT_EQ(a4->GetOutputVolumeFactor(), 1.0);
  EXPECT_EQ(a4->GetInputVolumeFactor(), 0.5);
  EXPECT_TRUE(a4->IsPlayEnabled());
  group->SetEnablePlay(0);
  EXPECT_FALSE(a4->IsPlayEnabled());
  // The group is switched on again so that the next check depends on the staff alone. A note plays
  // only if neither its group nor its staff is switched off.
  group->SetEnablePlay(1);
  staff->SetEnablePlayAndDraw(0);
  EXPECT_FALSE(a4->IsPlayEnabled());

  // SetPitch pulls a value back into -43..43, whereas creating a note with pitch 44 ends the
  // program, as the death test below shows.
  a4->SetPitch(50);
  EXPECT_EQ(a4->GetPitch(), 43);
  a4->SetPitch(-44);
  EXPECT_EQ(a4->GetPitch(), -43);
}

// GetNextNote walks the list of the whole part, so the next note may be on another staff and
// anything that is not a note is passed over. At the end of the list it gives null.
TEST_F(SymbolsTest, NextNoteCrossesStavesAndSkipsRestsAndClefs) {
  TMuzNote* first = b.Note(part, staff, 0.0, 5);
  b.Rest(part, staff, 0.25);
  b.Clef(part, other, 0.5, clefKindF, 2);
  TMuzNote* second = b.Note(part, other, 0.5, 0);
  EXPECT_EQ(first->GetNextNote(), static_cast<TNote*>(second));
  EXPECT_EQ(second->GetNextNote(), nullptr);
}

// IsBefore is the order that the list of a part relies on. Time decides first, then clefs go
// before notes and rests, then posInOol counts, and last the higher of two pitches goes first. The
// staff plays no part, so symbols of different staves can tie.
TEST_F(SymbolsTest, TimeOrderAtOnePosition) {
  TRest* rest = b.Rest(part, other, 1.0);
  TClef* clef = b.Clef(part, staff, 1.0, clefKindG, 1);
  TClef* clef2 = b.Clef(part, staff, 1.0, clefKindF, 2);
  TMuzNote* member1 = b.Note(part, staff, 1.0, 0, 4, 0, 3, 1);
  TMuzNote* member0 = b.Note(part, other, 1.0, 0, 4, 0, 3, 0);
  TMuzNote* high = b.Note(part, staff, 1.0, 9, 4, 0, 3, 1);
  TMuzNote* same = b.Note(part, other, 1.0, 9, 4, 0, 3, 1);
  // The low pitch shows that time outranks pitch.
  TMuzNote* earlier = b.Note(part, staff, 0.5, -20);

  EXPECT_TRUE(TStaveSymbol::IsBefore(earlier, clef));
  EXPECT_TRUE(TStaveSymbol::IsBefore(clef, rest));  // a clef before a rest of another staff
  EXPECT_FALSE(TStaveSymbol::IsBefore(rest, clef));
  EXPECT_TRUE(TStaveSymbol::IsBefore(clef, clef2));
  EXPECT_TRUE(TStaveSymbol::IsBefore(rest, member1));  // posInOol 0 before 1
  EXPECT_TRUE(TStaveSymbol::IsBefore(high, member1));  // the higher pitch first
  // Neither before the other: a note and a rest at one place, two notes of one pitch.
  EXPECT_FALSE(TStaveSymbol::IsBefore(rest, member0));
  // Ties are asked in both directions: a strict order must answer false each way, or sorting and
  // insertion could contradict themselves.
  EXPECT_FALSE(TStaveSymbol::IsBefore(member0, rest));
  EXPECT_FALSE(TStaveSymbol::IsBefore(high, same));
  EXPECT_FALSE(TStaveSymbol::IsBefore(same, high));
}

// Offsets are semitones from the written note. The jump moves chord notes by octaves, one note for
// each unit: a positive jump starts at the lowest note and goes up, a negative one starts at the
// highest and goes down, and both begin again after a full round.
TEST_F(SymbolsTest, AccordOffsets) {
  struct Case {
    AccordKind accord;
    Accord4Kind four;
    int jump;
    std::vector<int> offsets;
  };
  // Jump 5 on 0, 4, 7 raises all three by an octave and then the first two again, giving 24, 28,
  // 19. Jump -5 lowers all three and then the upper two again, giving -12, -20, -17. A note
  // without a chord ignores the jump.
  const Case cases[] = {
      {accordNone, accord4None, 3, {0}},
      {accordNormal, accord4None, 0, {0, 4, 7}},
      {accordMineur, accord4None, 0, {0, 3, 7}},
      {accordMajeur, accord4None, 0, {0, 5, 7}},
      {accordNormal, accord4High, 0, {0, 4, 7, 10}},
      {accordNormal, accord4Low, 0, {0, 4, 7, 9}},
      {accordNormal, accord4None, 1, {12, 4, 7}},
      {accordNormal, accord4None, 2, {12, 16, 7}},
      {accordNormal, accord4None, 3, {12, 16, 19}},
      {accordNormal, accord4None, 5, {24, 28, 19}},
      {accordNormal, accord4None, -1, {0, 4, -5}},
      {accordNormal, accord4None, -3, {-12, -8, -5}},
      {accordNormal, accord4None, -5, {-12, -20, -17}},
      {accordNormal, accord4Low, 4, {12, 16, 19, 21}},
      {accordMineur, accord4High, -2, {0, 3, -5, -2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "accord " << int(c.accord) << " four " << int(c.four) << " jump " << c.jump);
    TMuzNote note(&b.data, staff->GetSelectedNoteGroup(), 4, 0, 0.0, 0, staff, noteShiftNormal, 1, 0, noteArtNormal,
                  part, drawStickUp, c.accord, c.four, c.jump);
    // Must be an ASSERT, since the loop below indexes the expected offsets by the note's own count
    // and would read past their end if the note had more.
    ASSERT_EQ(note.CountNotesInAccord(), static_cast<int>(c.offsets.size()));
    for (int i = 0; i < note.CountNotesInAccord(); ++i) EXPECT_EQ(note.GetAccordNoteOffset(i), c.offsets[i]) << i;
  }
}

// Turns a chord offset in semitones into a written step and accidental. The step counts from
// middle C, not from the chord's root. A tone between two natural notes becomes a flat if
// keyDirection is negative and a sharp if it is zero or positive.
TEST_F(SymbolsTest, SpellAccordNotes) {
  struct Case {
    int pitch;
    NoteShiftKind shift;
    int offset, keyDirection, step;
    NoteShiftKind accidental;
  };
  // For G with offset 1 the sounding tone lies between G and A: direction -2 writes step 5 with a
  // flat, direction 2 writes step 4 with a sharp. The B flat row has offset 0 and is still
  // respelt, so the note's own accidental is not simply copied.
  const Case cases[] = {
      {0, noteShiftNormal, 0, 0, 0, noteShiftNormal},   // C4 itself
      {0, noteShiftNormal, 4, 0, 2, noteShiftNormal},   // E4
      {0, noteShiftNormal, 3, 0, 1, noteShiftKruis},    // D sharp in a sharp key
      {0, noteShiftNormal, 3, -1, 2, noteShiftMol},     // E flat in a flat key
      {0, noteShiftNormal, 7, 0, 4, noteShiftNormal},   // G4
      {4, noteShiftNormal, 1, -2, 5, noteShiftMol},     // G up one: A flat
      {4, noteShiftNormal, 1, 2, 4, noteShiftKruis},    // G sharp
      {6, noteShiftMol, 0, 3, 5, noteShiftKruis},       // B flat, spelt A sharp
      {0, noteShiftNormal, -5, 0, -3, noteShiftNormal}, // G3
      {-1, noteShiftNormal, 12, 0, 6, noteShiftNormal}, // B3 up an octave
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " offset " << c.offset);
    TMuzNote* note = b.Note(part, staff, 0.0, c.pitch, 4, 0, 1, 0, c.shift);
    // 99 is no expected step, so a call that leaves its output unwritten makes the row fail.
    int step = 99;
    NoteShiftKind accidental = noteShiftNone;
    note->SpellAccordNote(c.offset, c.keyDirection, step, accidental);
    EXPECT_EQ(step, c.step);
    EXPECT_EQ(accidental, c.accidental);
  }
  staff->SetPitchShift(5);  // the staff's shift does not change how a chord is written
  TMuzNote* c4 = b.Note(part, staff, 1.0, 0);
  int step = 0;
  NoteShiftKind accidental = noteShiftNone;
  c4->SpellAccordNote(4, 0, step, accidental);
  EXPECT_EQ(step, 2);
}

// Key signatures under the three clefs: the first sharps and flats of the
// orders F C G D A E B and B E A D G C F, counts, window and rotation.
TEST(KeySignatureTest, OrdersCountsWindowsAndRotationsOverTheClefs) {
  struct Case {
    int clefKind;
    // An entry is a height modulo 7 and stands for one letter in all octaves. It depends on the
    // clef: F is entry 4 when the middle line is B, 3 when it is C and 2 when it is D.
    int firstSharpHeight, secondSharpHeight, firstFlatHeight, secondFlatHeight;
    // A window is the lowest of seven successive heights at which accidentals of that kind are
    // drawn. The width is that of a clef without a key signature.
    int sharpWindow, flatWindow, width;
  };
  // Heights (entries) of F and C (sharps) and of B and E (flats) under each clef.
  const Case cases[] = {
      {clefKindG, 4, 1, 0, 3, -1, -3, 32},
      {clefKindC, 3, 0, 6, 2, -2, -4, 32},
      {clefKindF, 2, 6, 5, 1, -3, -5, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "clef " << c.clefKind);
    MuzBuilder b;
    b.AddStaff("", c.clefKind);
    TSinglePartMuz* part = b.RootSingle();
    TClef* clef = AsClef(part->GetFirstSymbol());
    ASSERT_NE(clef, nullptr);
    EXPECT_EQ(clef->KeyAccidentalHeight(noteShiftKruis, 0), c.firstSharpHeight);
    EXPECT_EQ(clef->KeyAccidentalHeight(noteShiftKruis, 1), c.secondSharpHeight);
    EXPECT_EQ(clef->KeyAccidentalHeight(noteShiftMol, 0), c.firstFlatHeight);
    EXPECT_EQ(clef->KeyAccidentalHeight(noteShiftMol, 1), c.secondFlatHeight);
    EXPECT_EQ(clef->KeyAccidentalWindowStart(noteShiftKruis), c.sharpWindow);
    EXPECT_EQ(clef->KeyAccidentalWindowStart(noteShiftMol), c.flatWindow);
    for (int h = -20; h <= 20; ++h) {
      const int drawn = clef->KeyAccidentalDrawHeight(h, noteShiftKruis);
      // Seven heights in a row hold each letter exactly once, so there is one answer for any h.
      // With the window at -1, height -20 is drawn at 1, three octaves higher.
      EXPECT_TRUE(drawn >= c.sharpWindow && drawn < c.sharpWindow + 7 && (drawn - h) % 7 == 0) << h;
    }

    int count = 99;
    EXPECT_TRUE(clef->GetKeySignatureCount(count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(clef->GetWidth(), c.width);

    clef->SetKeyNoteShift(c.firstSharpHeight, noteShiftKruis);
    clef->SetKeyNoteShift(c.secondSharpHeight - 7, noteShiftKruis);  // heights wrap by octaves
    EXPECT_TRUE(clef->GetKeySignatureCount(count));
    EXPECT_EQ(count, 2);
    // Two sharps of 13 each and 3 more once for the signature: 32 + 26 + 3 = 61 under the G clef.
    // Flats take 12 each, as in the check further down; LayoutSizes has the same 13 and 12.
    EXPECT_EQ(clef->GetWidth(), c.width + 2 * 13 + 3);

    clef->SetKeyNoteShift(c.secondSharpHeight, noteShiftNormal);
    // Index 2 is the third sharp, G. A signature counts only if it is an unbroken start of its
    // order, so F and G without C give false. Here the count is reset to 0, unlike the inverse of
    // the flag length, which leaves its output alone.
    clef->SetKeyNoteShift(clef->KeyAccidentalHeight(noteShiftKruis, 2), noteShiftKruis);  // F and G, no C
    EXPECT_FALSE(clef->GetKeySignatureCount(count));
    EXPECT_EQ(count, 0);

    TNoteShiftKindSet flats;
    flats.Set(c.firstFlatHeight, noteShiftMol);
    flats.Set(c.secondFlatHeight, noteShiftMol);
    // Replaces the entire key: the sharps set above are gone, or the count below could not be -2.
    // Flats count as negative.
    clef->SetKeySignature(flats);
    EXPECT_TRUE(clef->GetKeySignatureCount(count));
    EXPECT_EQ(count, -2);
    EXPECT_EQ(clef->GetWidth(), c.width + 2 * 12 + 3);

    // Every clef change keeps the letters: B and E stay flat under any clef.
    for (const Case& target : cases) {
      // The changes are chained, each starting from the clef left by the one before, so an error
      // in one rotation carries into the next. In the G row the first change is to the kind the
      // clef already has.
      clef->SetClefKind(target.clefKind);
      EXPECT_EQ(clef->GetKeyNoteShift(target.firstFlatHeight), noteShiftMol);
      EXPECT_EQ(clef->GetKeyNoteShift(target.secondFlatHeight), noteShiftMol);
      EXPECT_TRUE(clef->GetKeySignatureCount(count));
      EXPECT_EQ(count, -2);
    }
  }
}

TEST(KeySignatureTest, GClefWithOneSharpBecomesCClef) {
  MuzBuilder b;
  b.AddStaff();
  TSinglePartMuz* part = b.RootSingle();
  TClef* clef = AsClef(part->GetFirstSymbol());
  // Entry 4 is F under the G clef. The same letter is entry 3 under the C clef, so the sharp must
  // move there and leave entry 4 natural.
  clef->SetKeyNoteShift(4, noteShiftKruis);
  EXPECT_EQ(clef->KeyAccidentalDrawHeight(4, noteShiftKruis), 4);  // F sharp on the top line
  EXPECT_EQ(clef->KeyAccidentalDrawHeight(0, noteShiftMol), 0);    // B flat on the middle line
  clef->SetClefKind(clefKindC);
  EXPECT_EQ(clef->GetKeyNoteShift(3), noteShiftKruis);
  EXPECT_EQ(clef->GetKeyNoteShift(4), noteShiftNormal);
  EXPECT_EQ(clef->GetClefKind(), clefKindC);
}

// The sets hold one kind for each of the seven letters. None means that nothing has been said yet,
// which differs from normal, the kind in a freshly made set; Merge and FillNoneFrom depend on that
// difference.
TEST(NoteShiftKindSetTest, MergeFillAndConflicts) {
  TNoteShiftKindSet bar;
  bar.Fill(noteShiftNone);
  bar.Merge(-1, noteShiftKruis);  // -1 is entry 6
  EXPECT_EQ(bar.NoteShiftKinds[6], noteShiftKruis);
  // 13 is entry 6 too, since 13 - 7 = 6. Merging takes over a kind where there was none, keeps an
  // equal one and turns two different ones into a conflict.
  bar.Merge(13, noteShiftKruis);  // the same kind stays
  EXPECT_EQ(bar.Get(6), noteShiftKruis);
  bar.Merge(6, noteShiftMol);
  EXPECT_EQ(bar.Get(6), noteShiftConflict);

  TNoteShiftKindSet key;
  key.Set(2, noteShiftMol);
  TNoteShiftKindSet filled = bar;
  // Only entries still at none are taken from the key: entry 2 becomes flat and entry 0 normal,
  // while the conflict in entry 6 remains.
  filled.FillNoneFrom(key);
  EXPECT_EQ(filled.Get(2), noteShiftMol);
  EXPECT_EQ(filled.Get(0), noteShiftNormal);
  EXPECT_EQ(filled.Get(6), noteShiftConflict);

  TNoteShiftKindSet other;
  // Copies conflicts only. Entry 5 of bar is none and does not overwrite the normal in other.
  other.TakeConflicts(bar);
  EXPECT_EQ(other.Get(6), noteShiftConflict);
  EXPECT_EQ(other.Get(5), noteShiftNormal);

  const NoteShiftKind seven[7] = {noteShiftKruis, noteShiftNormal, noteShiftMol, noteShiftNone,
                                  noteShiftDoubleKruis, noteShiftDoubleMol, noteShiftNormal};
  other.Assign(seven);
  // Entry 0 is D under the F clef, and D is entry 2 under the G clef. Entry 5 goes to 7 and wraps
  // to 0, which brings the double flat there.
  other.Rotate(clefKindF, clefKindG);  // two steps up
  EXPECT_EQ(other.Get(2), noteShiftKruis);
  EXPECT_EQ(other.Get(0), noteShiftDoubleMol);
}

TEST(BarTest, BarLinesWithAnUpbeat) {
  MuzBuilder b;
  // Three quarters to the bar with one quarter of upbeat: a bar lasts 0.75 and the first full one
  // starts at 0.25, so bar lines lie at -1.25, -0.5, 0.25, 1.0 and 1.75.
  TSinglePartMuz* part = b.RootSingle(4, 3, 1);
  const TMuzBar* bar = part->GetMuzBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetPartMuz(), part);
  EXPECT_EQ(bar->GetUpbeatLength(), 0.25);
  struct Case {
    double t, next, start;
  };
  // A time exactly on a bar line belongs to the bar it opens: for 0.25 the start is 0.25 and the
  // next is 1.0. Times before the first bar line, even negative ones, follow the same grid.
  const Case cases[] = {{0.0, 0.25, -0.5}, {0.25, 1.0, 0.25}, {0.5, 1.0, 0.25},
                        {1.0, 1.75, 1.0},  {1.7, 1.75, 1.0},  {-0.6, -0.5, -1.25}};
  for (const Case& c : cases) {
    EXPECT_EQ(bar->NextBarStart(c.t), c.next) << c.t;
    EXPECT_EQ(bar->BarStartAtOrBefore(c.t), c.start) << c.t;
  }
  TSinglePartMuz* plain = b.NewSingle(4, 3, 1);
  EXPECT_TRUE(bar->IsEqual(*plain->GetMuzBar()));
  TSinglePartMuz* eights = b.NewSingle(8, 6, 2);
  // Six eighths with two of upbeat have the same bar length and upbeat length, yet the bars
  // differ: equality looks at the figures, not at the lengths.
  EXPECT_TRUE(bar->IsNotEqual(*eights->GetMuzBar()));
  EXPECT_EQ(eights->GetMuzBar()->NextBarStart(0.0), 0.25);
  // These two parts were never placed in the model, so the test has to free them.
  delete plain;
  delete eights;
}

// Pins the pixel sizes that drawing and spacing work with; a change to a glyph shows up here
// first.
TEST_F(SymbolsTest, LayoutSizes) {
  struct RestCase {
    int kind, points, width, above, below;
  };
  const RestCase rests[] = {{1, 0, 22, 12, 0},  {2, 1, 26, 7, 0},   {4, 0, 18, 18, 18}, {8, 2, 28, 11, 11},
                            {16, 0, 23, 11, 21}, {32, 1, 30, 21, 21}, {64, 0, 29, 21, 31}};
  for (const RestCase& c : rests) {
    TRest rest(0.0, staff, c.kind, c.points, 1, 0, part);
    int above = 0;
    int below = 0;
    rest.GetRestExtent(above, below);
    EXPECT_EQ(rest.GetRestWidth(), c.width) << c.kind;
    EXPECT_EQ(above, c.above) << c.kind;
    EXPECT_EQ(below, c.below) << c.kind;
  }

  staff->MiddleY = 100;
  struct ShiftCase {
    NoteShiftKind kind;
    int width, top, bottom;
  };
  // A step is 5 pixels, so height 2 with the middle line at y 100 lies at y 90. Sharp, double
  // sharp and natural reach equally far above and below it, 14, 9 and 15 pixels; the flats reach
  // 18 up but only 8 down.
  const ShiftCase shifts[] = {{noteShiftDoubleKruis, 15, 81, 99}, {noteShiftKruis, 13, 76, 104},
                              {noteShiftNormal, 10, 75, 105},     {noteShiftMol, 12, 72, 98},
                              {noteShiftDoubleMol, 24, 72, 98}};
  for (const ShiftCase& c : shifts) {
    // The shift is given height 2 and its extent starts at x 0, so Right equals the width.
    TNoteShift shift(c.kind, 2, staff);
    const TMuzExtent extent = shift.GetExtent(*staff);
    EXPECT_EQ(shift.GetWidth(), c.width);
    EXPECT_EQ(extent.Left, 0);
    EXPECT_EQ(extent.Right, c.width);
    EXPECT_EQ(extent.Top, c.top);
    EXPECT_EQ(extent.Bottom, c.bottom);
  }

  EXPECT_EQ(TLoopPartSymbol::GetCountWidth(2), 13);
  EXPECT_EQ(TLoopPartSymbol::GetCountWidth(3), 26);
  // The same width as for 3; the next step comes at 10.
  EXPECT_EQ(TLoopPartSymbol::GetCountWidth(9), 26);
  EXPECT_EQ(TLoopPartSymbol::GetCountWidth(10), 40);
}

// Distances are 0 inside a symbol's extent and grow by one for each pixel outside it, vertically
// and horizontally.
TEST_F(SymbolsTest, HitTestDistances) {
  staff->MiddleY = 200;
  TRest* rest = b.Rest(part, staff, 0.0);
  TClef* clef = MuzBuilder::InitialClef(part, staff);
  TMuzNote* note = b.Note(part, staff, 0.25, 5);
  // Y grows downwards, so a height of -1 is 5 pixels below the middle line at 200. A note is
  // measured from this drawn height: y 190 is 15 away.
  note->SetDrawnHeight(-1);  // drawn at y 205
  EXPECT_EQ(rest->GetYDistance(214), 0);
  EXPECT_EQ(rest->GetYDistance(215), 0);
  EXPECT_EQ(rest->GetYDistance(185), 0);
  EXPECT_EQ(clef->GetYDistance(180), 5);
  EXPECT_EQ(note->GetYDistance(205), 0);
  EXPECT_EQ(note->GetYDistance(190), 15);

  rest->ExtendXRange(40);
  rest->ExtendXRange(30);
  // 35 lies within 30..40 already and changes nothing; the range only grows.
  rest->ExtendXRange(35);
  EXPECT_EQ(rest->XLeft, 30);
  EXPECT_EQ(rest->XRight, 40);
  EXPECT_EQ(rest->XDistance(35), 0);
  EXPECT_EQ(rest->XDistance(25), 5);
  EXPECT_EQ(rest->XDistance(47), 7);
  EXPECT_TRUE(rest->IsLeftOfMiddle(34));
  // The middle of 30..40 is 35, and a point exactly on it does not count as left.
  EXPECT_FALSE(rest->IsLeftOfMiddle(35));
  // Without clearing, the 7 would only move the left edge and XRight would stay 40.
  rest->ClearXRange();
  rest->ExtendXRange(7);
  EXPECT_EQ(rest->XLeft, 7);
  EXPECT_EQ(rest->XRight, 7);
}

// Neighbours at the same time are looked for on the symbol's own staff. Tuplet members at the same
// position count among them, but the search for the same tuplet stops when posInOol changes.
TEST_F(SymbolsTest, NeighboursAtTheSameTime) {
  TMuzNote* high = b.Note(part, staff, 1.0, 9, 8);
  TMuzNote* low = b.Note(part, staff, 1.0, 2, 8);
  TMuzNote* otherNote = b.Note(part, other, 1.0, 1, 2);
  TMuzNote* member1 = b.Note(part, staff, 1.0, 4, 4, 0, 3, 1);
  TMuzNote* member1low = b.Note(part, staff, 1.0, 3, 4, 0, 3, 1);
  TMuzNote* later = b.Note(part, staff, 1.5, 4, 8);
  // Fixes the list order on which the checks below rest. An entry reads as type, staff number,
  // time and pitch, with posInOol after a slash; members with posInOol 1 follow the plain notes
  // although their pitches are higher.
  ASSERT_EQ(DumpSymbols(part, b.data), "C2@0v1 C1@0v1 N1@1p9 N1@1p2 N2@1p1 N1@1p4/1 N1@1p3/1 N1@1.5p4");

  EXPECT_EQ(high->NextTimeSymbolAtSameTime(), low);
  EXPECT_EQ(low->NextTimeSymbolAtSameTime(), member1);  // the note of the other staff is passed
  EXPECT_EQ(high->LastTimeSymbolAtSameTime(), member1low);
  EXPECT_EQ(later->LastTimeSymbolAtSameTime(), later);
  EXPECT_EQ(member1->NextTimeSymbolAtSameTuplet(), member1low);
  EXPECT_EQ(member1low->NextTimeSymbolAtSameTuplet(), nullptr);
  EXPECT_EQ(member1low->NextTimeSymbolAtSameTime(), nullptr);

  EXPECT_FALSE(high->HasShorterAtSameTime());
  // A 16th next to two eighths. Only now does high have a shorter companion, while the 16th itself
  // has none.
  TMuzNote* shorter = b.Note(part, staff, 1.0, 0, 16);
  EXPECT_TRUE(high->HasShorterAtSameTime());
  EXPECT_FALSE(shorter->HasShorterAtSameTime());
  EXPECT_FALSE(member1->HasShorterAtSameTime());  // tuplet members never
  // The half note is longer than the notes on the first staff, but they do not count, as it stands
  // alone on its own.
  EXPECT_FALSE(otherNote->HasShorterAtSameTime());

  EXPECT_EQ(part->GetFirstSymbol()->FirstTimeSymbolFromHere(), high);
  EXPECT_EQ(high->FirstTimeSymbolFromHere(), high);
  EXPECT_EQ(high->NextTimeSymbol(), low);
  EXPECT_EQ(later->NextTimeSymbol(), nullptr);
  EXPECT_EQ(later->FindClefAtOrBefore(staff), MuzBuilder::InitialClef(part, staff));
  EXPECT_EQ(later->FindClefAtOrBefore(other), MuzBuilder::InitialClef(part, other));
  EXPECT_EQ(high->FindClefAtOrBefore(staff), MuzBuilder::InitialClef(part, staff));
}

TEST_F(SymbolsTest, MarksAndStems) {
  TMuzNote* note = b.Note(part, staff, 0.0, 5);
  note->SetMark(3);
  EXPECT_EQ(note->GetMark(), 3);
  note->ClearMark();
  EXPECT_EQ(note->GetMark(), 0);
  note->SetDrawStickKind(drawStickDown);
  EXPECT_EQ(note->GetDrawStick(), drawStickDown);
  EXPECT_TRUE(AsClef(part->GetFirstSymbol())->IsInitialClef());
  TClef* second = b.Clef(part, staff, 0.0, clefKindF, 2);
  // Neither time 0 alone nor a final argument of 1 alone makes a clef initial; this one has the
  // time, the next one has the 1.
  EXPECT_FALSE(second->IsInitialClef());
  EXPECT_FALSE(b.Clef(part, staff, 0.5, clefKindF, 1)->IsInitialClef());
}

// Removal works on one part at a time: a group takes only its notes along, a staff also its clefs
// and rests.
TEST_F(SymbolsTest, RemovingAGroupsNotesOrAStaffsSymbolsFromAPart) {
  TNoteGroup* second = b.AddGroup(staff);
  b.Note(part, staff, 0.0, 5);
  b.Note(part, staff, 0.0, 3, 4, 0, 1, 0, noteShiftNormal, second);
  b.Rest(part, other, 0.0);
  b.Note(part, staff, 0.25, 5, 4, 0, 1, 0, noteShiftNormal, second);
  part->NoteGroupRemoved(second);
  // The rest was added after the note of pitch 5 but comes before it in the list; the two tie in
  // the time order.
  EXPECT_EQ(DumpSymbols(part, b.data), "C2@0v1 C1@0v1 R2@0 N1@0p5");
  // The head goes with the staff: the first remaining symbol heads the list.
  part->StaveRemoved(staff);
  EXPECT_EQ(DumpSymbols(part, b.data), "C2@0v1 R2@0");
  EXPECT_EQ(part->GetFirstSymbol()->GetPrev(), nullptr);
  EXPECT_EQ(part->GetLastSymbol()->GetNext(), nullptr);
  // Two symbols are left, so the last one's predecessor must be the first; this checks the links
  // in both directions after the unlinking.
  EXPECT_EQ(part->GetLastSymbol()->GetPrev(), part->GetFirstSymbol());
  part->StaveRemoved(other);
  EXPECT_EQ(part->GetFirstSymbol(), nullptr);
  EXPECT_EQ(part->GetLastSymbol(), nullptr);
}

// Deleting through a base class is defined only if that base has a virtual destructor. The test
// does so through TStaveSymbol and TXTouchMuzSymbol, so both need one.
TEST_F(SymbolsTest, ANoteDeletedThroughItsStaveSymbolViewIsFreedWhole) {
  TStaveSymbol* view = new TMuzNote(&b.data, staff->GetSelectedNoteGroup(), 4, 0, 0.0, 5, staff, noteShiftNormal, 1, 0,
                                    noteArtNormal, part, drawStickUp, accordNormal, accord4High, 2);
  EXPECT_EQ(AsStaveSymbol(view), view);
  delete view;  // the leak check would report a note freed in part
  TXTouchMuzSymbol* touch = new TRest(0.0, staff, 4, 0, 1, 0, part);
  delete touch;
}

using SymbolDeathTest = SymbolsTest;

// Each EXPECT_DEATH runs its statement in a child process, so the model in this process is
// unchanged for the next line. The child must die with a message that matches the text. GoogleTest
// runs suites whose names end in DeathTest before the others.
TEST_F(SymbolDeathTest, PreconditionsEndTheProgram) {
  const char* fatal = "Music model assertion failed";
  EXPECT_DEATH(TRest(0.0, staff, 4, 0, 3, 3, part), fatal);   // posInOol outside the tuplet
  EXPECT_DEATH(TRest(0.0, staff, 4, 0, 2, 0, part), fatal);   // a twin without a dot
  // Five members multiply the kind by 4, and 32 * 4 = 128 is beyond the 64th, the shortest kind in
  // the tables above. The triplet below fails likewise, with 64 * 2.
  EXPECT_DEATH(TRest(0.0, staff, 32, 0, 5, 0, part), fatal);  // a quintuplet of 32nds
  EXPECT_DEATH(TRest(0.0, staff, 64, 0, 3, 0, part), fatal);  // a triplet of 64ths
  EXPECT_DEATH(TClef(&b.data, clefKindG, 3, 0.0, staff, 1, part), fatal);
  EXPECT_DEATH(b.Note(part, staff, 0.0, 44), fatal);
  TMuzNote* note = b.Note(part, staff, 0.0, 5);
  // The note has no mark yet; ClearMark demands one that was set before.
  EXPECT_DEATH(note->ClearMark(), fatal);
  EXPECT_DEATH(note->SetDrawStickKind(drawStickAuto), fatal);
  EXPECT_DEATH(note->GetAccordNoteOffset(1), fatal);
  // Only sharps and flats have an order of accidentals, so normal has no height to give.
  EXPECT_DEATH(AsClef(part->GetFirstSymbol())->KeyAccidentalHeight(noteShiftNormal, 0), fatal);
  EXPECT_DEATH(new TMuzBar(part, 4, 4, 0), fatal);  // a second bar
}

}  // namespace
