// The score the music benchmarks draw and edit: 4 staves of 125 bars of
// 4/4 (a chord of three eighths, an eighth with an accidental, a triplet of
// eighths, an eighth rest and a dotted quarter tied over every bar line;
// 4,000 notes) in one single part.
#pragma once

#include <vector>

#include "music/MuzBar.h"
#include "music/MuzData.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"

struct TBenchScoreCounts {
  int notes = 0;
  int symbols = 0;
};

// Builds the score into empty music data (its root part gets the single part).
inline TBenchScoreCounts BuildBenchScore(TMuzData& data) {
  constexpr int kStaves = 4;
  constexpr int kBars = 125;
  TBenchScoreCounts counts;
  std::vector<TNoteStave*> staves;
  TNoteStave* after = nullptr;
  for (int s = 0; s < kStaves; ++s) {
    after = data.NewStaff(after, "", 0, 0xFFFFFF, unitValue(GHDInteger, 80, EHNone), unitValue(GHDInteger, 80, EHNone),
                          2, 0, 0, "", 1, 0);
    auto* group = new TNoteGroup(after);
    after->InsertNoteGroupAfter(nullptr, group);
    after->SetSelectedNoteGroup(group);
    after->SetCursorNoteGroup(group);
    staves.push_back(after);
  }
  auto* part = new TSinglePartMuz(&data, PartTempoFactor(1.0), PartTempoFactor(1.0));
  new TMuzBar(part, 4, 4, 0);
  delete data.SetRootChild(part);
  for (int s = 0; s < kStaves; ++s) {
    TNoteStave* staff = staves[s];
    TClef* clef = data.CreateClef(staff, 0.0, 0, s < 2 ? clefKindG : clefKindF, 1, part);
    if (s % 2) clef->SetKeyNoteShift(4, noteShiftKruis);
    auto note = [&](double t, int pitch, int kind, int points, NoteShiftKind shift, int multi = 1, int place = 0) {
      data.CreateNote(staff, t, kind, points, pitch, staff->GetSelectedNoteGroup(), shift, multi, place, noteArtNormal,
                      part, drawStickUp, accordNone, accord4None, 0);
      ++counts.notes;
    };
    const int base = s < 2 ? 6 : -6;
    for (int bar = 0; bar < kBars; ++bar) {
      const double b = bar;
      const int p = base + (bar * 3 + s) % 5 - 2;
      // The note tied over the bar line before holds the first quarter.
      if (bar == 0) note(b, p, 4, 0, noteShiftNormal);
      // A chord of three eighths, then an eighth with an accidental.
      for (int d : {0, 2, 4}) note(b + 0.25, p + d, 8, 0, noteShiftNormal);
      note(b + 0.375, p + 1, 8, 0, bar % 2 ? noteShiftKruis : noteShiftMol);
      // A triplet of eighths.
      for (int i = 0; i < 3; ++i) note(b + 0.5, p + i, 4, 0, noteShiftNormal, 3, i);
      data.CreateRest(staff, b + 0.75, 8, 0, 1, 0, part);
      ++counts.symbols;
      // A dotted quarter over the bar line.
      if (bar + 1 < kBars) note(b + 0.875, p + 3, 4, 1, noteShiftNormal);
    }
  }
  counts.symbols += counts.notes + kStaves;
  return counts;
}
