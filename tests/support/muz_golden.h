// The golden music of the music file tests: every element a music file
// holds and every condition of its writer but the other kinds of selected
// symbol (a file marks one). Built straight on the model, so it does not
// depend on the editing commands.
#pragma once

#include "music/MuzBar.h"
#include "music/MuzData.h"
#include "music/MuzSelectPartItem.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"
#include "music/unitmuz.h"

inline unitValue MuzInteger(int number) { return unitValue(GHDInteger, number, EHNone, VDPositiveNotZero); }
inline unitValue MuzFactor(double factor, TUnitKind unit = EHPerc) {
  return unitValue(GHDFactor, factor, unit, VDPositive);
}

// Concat(A, Concat(Repeat 3 (B), Turns (C) with two turn items)); a melody
// staff with two note groups and a bass staff with two; clefs with keys and
// octaves, rests and notes of every length shape, accidental, articulation,
// stem and accord, in staves the reader takes as well formed; the first note
// selected, the second turn item the parts dialog's item, the bass the
// staves dialog's staff.
inline void BuildGoldenMusic(TUnitMuz& doc) {
  TMuzData& data = doc.GetMuzData();
  doc.SetName("M\xE9lodie en fa");
  data.SetTempo(unitValue(GHDTime, 0.75, EHS, VDPositiveNotZero));
  data.SetAllMargins(unitValue(GHDTime, 0.5, EHS, VDPositive), unitValue(GHDTime, 0.25, EHMS, VDPositive));

  auto* a = new TSinglePartMuz(&data, PartTempoFactor(1.5), PartTempoFactor(1.0));
  new TMuzBar(a, 4, 3, 1);
  a->SetPartLabel("Intro");
  auto* b = new TSinglePartMuz(&data, PartTempoFactor(1.0), unitValue(GHDFactor, 2.0, EHNone, VDPositiveNotZero));
  new TMuzBar(b, 8, 6, 0);
  auto* loop = new TLoopPartMuz(&data, b, MuzInteger(3), PartTempoFactor(1.0), PartTempoFactor(0.5));
  auto* c = new TSinglePartMuz(&data, PartTempoFactor(1.0), PartTempoFactor(1.0));
  new TMuzBar(c, 2, 2, 0);
  c->SetEnablePlayAndDraw(0, nullptr);
  auto* turns = new TSelectPartMuz(&data, c, PartTempoFactor(1.0), PartTempoFactor(1.0));
  turns->SetExpanded(0);
  TCountSelectPartItem* first = turns->AddTurnItem(MuzInteger(1), unitValue(GHDInteger, 2, EHNone), PartTempoFactor(1.25));
  TCountSelectPartItem* last = turns->AddTurnItem(MuzInteger(3), unitValue(GHDInteger, 0, EHNone), PartTempoFactor(1.0));
  last->SetPartLabel("Last turn");
  delete data.SetRootChild(new TConcatPartMuz(&data, a, new TConcatPartMuz(&data, loop, turns)));
  doc.SetSelMusTreeItem(last);

  TNoteStave* melody = data.NewStaff(nullptr, "M\xE9lodie", 0x0000FF, 0xF0E0D0, unitValue(GHDInteger, 80, EHNone),
                                     unitValue(GHDInteger, 120, EHNone), groupFlags1_8, 1, 1, "Echo ^1", 1, -2);
  TNoteStave* bass = data.NewStaff(melody, "", 0, 0xFFFFFF, unitValue(GHDInteger, 30, EHNone),
                                   unitValue(GHDInteger, 32767, EHNone), groupFlagsAll, 0, 0, "", 0, 0);
  doc.SetDialogStave(bass);
  auto* lead = new TNoteGroup(melody, "Lead", "Piano", "Set A", MuzFactor(1.5), MuzFactor(0.8), MuzFactor(1.0),
                              "Reverb", 1, 0x00FF00, noteShapeTriangle, drawStickDown, 1);
  auto* second = new TNoteGroup(melody, "", "", "", MuzFactor(1.0), MuzFactor(1.0), MuzFactor(1.0), "", 0, 0,
                                noteShapeNormal, drawStickAuto, 0);
  melody->InsertNoteGroupAfter(nullptr, lead);
  melody->InsertNoteGroupAfter(lead, second);
  melody->SetCursorNoteGroup(second);
  melody->SetSelectedNoteGroup(second);
  auto* low = new TNoteGroup(bass, "Low", "", "Set B", MuzFactor(1.0), MuzFactor(1.0), MuzFactor(0.5), "", 0,
                             0x123456, noteShapeDiagonalCross, drawStickUp, 1);
  auto* extra = new TNoteGroup(bass, "", "Bass", "", MuzFactor(0.5, EHNone), MuzFactor(2.0), MuzFactor(1.0), "Unused",
                               0, 0xABCDEF01, noteShapeRectangle, drawStickAuto, 1);
  bass->InsertNoteGroupAfter(nullptr, low);
  bass->InsertNoteGroupAfter(low, extra);
  bass->SetCursorNoteGroup(low);
  bass->SetSelectedNoteGroup(low);

  a->SetInputVolumeFactorStart(lead, MuzFactor(0.5));
  a->SetOutputVolumeFactorEnd(extra, MuzFactor(1.0, EHNone));
  loop->SetInputVolumeFactorEnd(second, MuzFactor(0.25));
  turns->SetOutputVolumeFactorStart(extra, MuzFactor(2.0));
  first->SetPlayer(lead, "Set B", "Organ");
  first->SetInputVolumeFactor(second, MuzFactor(0.5));
  last->SetOutputVolumeFactor(extra, MuzFactor(1.0, EHNone));

  auto note = [&data](TSinglePartMuz* part, TNoteGroup* group, double position, int pitch, int kind, int points,
                      int multiOol, int posInOol, NoteShiftKind shift, NoteArtKind art, DrawStickKind stick,
                      AccordKind accord = accordNone, Accord4Kind accord4 = accord4None, int jump = 0) {
    return data.CreateNote(group->GetNoteStave(), position, kind, points, pitch, group, shift, multiOol, posInOol, art,
                           part, stick, accord, accord4, jump);
  };
  // A: the melody's key has two sharps and a flat; a second clef, an F an
  // octave down, at 1/2.
  TClef* g = data.CreateClef(melody, 0.0, 0, clefKindG, 1, a);
  g->SetKeyNoteShift(0, noteShiftKruis);
  g->SetKeyNoteShift(3, noteShiftKruis);
  g->SetKeyNoteShift(6, noteShiftMol);
  TMuzNote* selected = note(a, lead, 0.0, 4, 4, 0, 1, 0, noteShiftKruis, noteArtStaccato, drawStickUp);
  note(a, lead, 0.25, 2, 8, 1, 1, 0, noteShiftNormal, noteArtLegato, drawStickDown, accordMineur, accord4High, -2);
  note(a, lead, 0.25, 9, 8, 1, 1, 0, noteShiftNormal, noteArtNormal, drawStickUp, accordMajeur, accord4None, 5);
  data.CreateRest(melody, 0.4375, 16, 0, 1, 0, a);
  TClef* f = data.CreateClef(melody, 0.5, -1, clefKindF, 1, a);
  f->SetKeyNoteShift(2, noteShiftMol);
  note(a, second, 0.5, -3, 4, 0, 3, 0, noteShiftDoubleMol, noteArtNormal, drawStickUp);
  note(a, second, 0.5, -2, 4, 0, 3, 1, noteShiftMol, noteArtPortato, drawStickUp, accordNormal, accord4Low, 0);
  note(a, second, 0.5, -1, 4, 0, 3, 2, noteShiftDoubleKruis, noteArtStaccatissimo, drawStickUp);
  note(a, second, 0.75, 0, 4, 0, 5, 0, noteShiftNormal, noteArtNormal, drawStickDown);
  for (int member = 1; member < 5; ++member) data.CreateRest(melody, 0.75, 4, 0, 5, member, a);
  note(a, second, 1.0, 1, 4, 1, 2, 0, noteShiftNormal, noteArtNormal, drawStickUp);
  data.CreateRest(melody, 1.0, 4, 1, 2, 1, a);
  for (int member = 0; member < 3; ++member) data.CreateRest(melody, 1.375, 2, 2, 4, member, a);
  note(a, lead, 1.375, 3, 2, 2, 4, 3, noteShiftNormal, noteArtNormal, drawStickDown);
  doc.SelectSymbol(selected);
  // A: the bass, an F two octaves down, a whole rest with three dots and notes at the lowest pitch.
  data.CreateClef(bass, 0.0, -2, clefKindF, 1, a);
  data.CreateRest(bass, 0.0, 1, 3, 1, 0, a);
  note(a, low, 0.0, -10, 2, 0, 1, 0, noteShiftNormal, noteArtNormal, drawStickUp);
  note(a, extra, 0.5, -43, 64, 0, 1, 0, noteShiftNormal, noteArtNormal, drawStickDown);
  // B: two clefs open the melody; the highest pitch.
  data.CreateClef(melody, 0.0, 0, clefKindC, 1, b);
  data.CreateClef(melody, 0.0, 2, clefKindG, 2, b);
  note(b, lead, 0.0, 43, 4, 0, 1, 0, noteShiftNormal, noteArtNormal, drawStickDown);
  data.CreateClef(bass, 0.0, 0, clefKindF, 1, b);
  data.CreateRest(bass, 0.0, 4, 0, 1, 0, b);
  // C: the opening clefs only.
  data.CreateClef(melody, 0.0, 0, clefKindG, 1, c);
  data.CreateClef(bass, 0.0, 1, clefKindC, 1, c);
}
