// The program's own cursors with their numbers; LoadProgramCursors draws them
// and puts them into the screen's cursor table.
#pragma once

enum ProgramCursor {
  crDRAW = 1,
  crDELETE = 2,
  crSIL = 3,
  crREJECT = 4,
  crNOTE = 5,
  crZOOM = 6,
  crZOOMOUT = 7,
  crCHANGE = 8,
  crTOGGLEMEM = 9,
  crDELWAVE = 10,
};

// Loads DRAW, REJECT, DELETE, SIL, NOTE, ZOOM, ZOOMOUT, CHANGE, TOGGLEMEM and
// DELWAVE, each into its number.
void LoadProgramCursors();
