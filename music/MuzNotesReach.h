// How far the notes of the outer staves reach beyond the music's own height:
// a note high above the first staff or low below the last one is drawn
// outside the staves' bands, and the paint and the vertical scrolling leave
// room for it so that the window can show it.
#pragma once

class TMuzData;

// Pixels the drawn notes (their heads, accord notes, stems, beams and tuplet
// brackets) of the first drawn staff reach above its band, and those of the
// last drawn staff below its band and the 40 pixels under it; 0 where they
// stay inside.
struct TNotesReach {
  int Above = 0;
  int Below = 0;
};
TNotesReach NotesBeyondStaves(const TMuzData& data);
