// A test fixture of music with two staves (G clefs) in one single part at
// the root, 4/4 without upbeat; notes and rests are made as a music file
// makes them, so that any stem, tuplet member or accidental can be set up.
#pragma once

#include <gtest/gtest.h>

#include "music/MuzData.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "tests/support/muz_builder.h"

class TwoStaffMusicTest : public ::testing::Test {
 protected:
  // A note of the staff's selected group (or the given one); twins and
  // quadruplets get their dot.
  TMuzNote* Note(double position, int pitch, int kind = 4, DrawStickKind stem = drawStickUp, TNoteStave* on = nullptr,
                 int multiOol = 1, int posInOol = 0, NoteShiftKind shift = noteShiftNormal,
                 TNoteGroup* group = nullptr) {
    on = on ? on : staff;
    return b.data.CreateNote(on, position, kind, Dots(multiOol), pitch, group ? group : on->GetSelectedNoteGroup(),
                             shift, multiOol, posInOol, noteArtNormal, part, stem, accordNone, accord4None, 0);
  }
  TRest* Rest(double position, int kind = 4, TNoteStave* on = nullptr, int multiOol = 1, int posInOol = 0) {
    return b.data.CreateRest(on ? on : staff, position, kind, Dots(multiOol), multiOol, posInOol, part);
  }
  static int Dots(int multiOol) { return multiOol == 2 || multiOol == 4 ? 1 : 0; }

  MuzBuilder b;
  TNoteStave* staff = b.AddStaff();
  TNoteStave* other = b.AddStaff();
  TSinglePartMuz* part = b.RootSingle();
};
