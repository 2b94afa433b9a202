// Music of rounds for the benchmarks of music files and of adding notes:
// staves of one single part in 4/4, each filled round after round with a
// chord of two eighths, a triplet of eighths and a quarter with a sharp (six
// notes, 0.625 whole notes), note by note through TMuzData::CreateNote,
// staff after staff. Every triplet is whole, so the music saves and opens.
#pragma once

#include "music/MuzBar.h"
#include "music/MuzData.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"

constexpr int kNotesPerRound = 6;

// Builds the staves into empty music data, whose root gets the single part.
inline TSinglePartMuz* BuildMusicOfRounds(TMuzData& data, int staves, int rounds) {
  auto* part = new TSinglePartMuz(&data, PartTempoFactor(1.0), PartTempoFactor(1.0));
  new TMuzBar(part, 4, 4, 0);
  delete data.SetRootChild(part);
  TNoteStave* previous = nullptr;
  for (int s = 0; s < staves; ++s) {
    const unitValue room(GHDInteger, 80, EHNone);
    TNoteStave* staff = data.NewStaff(previous, "", 0, 0xFFFFFF, room, room, groupFlags1_4, 0, 0, "", 1, 0);
    auto* group = new TNoteGroup(staff);
    staff->InsertNoteGroupAfter(nullptr, group);
    staff->SetCursorNoteGroup(group);
    staff->SetSelectedNoteGroup(group);
    data.CreateClef(staff, 0.0, 0, clefKindG, 1, part);
    auto note = [&](double position, int pitch, int kind, int multiOol, int posInOol, NoteShiftKind shift) {
      data.CreateNote(staff, position, kind, 0, pitch, group, shift, multiOol, posInOol, noteArtNormal, part,
                      drawStickUp, accordNone, accord4None, 0);
    };
    double t = 0.0;
    for (int i = 0; i < rounds; ++i) {
      const int pitch = (i * 3 + s) % 20 - 10;
      note(t, pitch + 4, 8, 1, 0, noteShiftNormal);
      note(t, pitch, 8, 1, 0, noteShiftNormal);
      for (int m = 0; m < 3; ++m) note(t + 0.125, pitch + m, 4, 3, m, noteShiftMol);
      note(t + 0.375, pitch + 1, 4, 1, 0, noteShiftKruis);
      t += 0.625;
    }
    previous = staff;
  }
  return part;
}
