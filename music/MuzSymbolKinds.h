// The small enumerations of music notation: what a clickable symbol is, what a
// stave symbol is, lengths, tuplets, articulation, accidentals, accords, stems,
// clef kinds and the two sides of a repeat. Each is one byte, as stored.
#pragma once

#include <cstdint>

enum MuzSymbolKind : std::uint8_t {
  muzSymbolBar = 0,
  muzSymbolLoopPart = 1,
  muzSymbolStave = 2,
  muzSymbolNone = 3,  // a document's answer when nothing is selected
};

enum StaveSymbolKind : std::uint8_t {
  staveSymbolClef = 0,
  staveSymbolNote = 1,
  staveSymbolRest = 2,
};

// Note lengths: the denominator of the written length (1 whole .. 64 sixty-fourth).
enum NoteLengthKind : std::uint8_t {
  noteLengthWhole = 1,
  noteLengthHalf = 2,
  noteLengthQuarter = 4,
  noteLengthEighth = 8,
  noteLength16th = 16,
  noteLength32nd = 32,
  noteLength64th = 64,
};

// Tuplet counts: how many members share one written length.
enum MultiOol : std::uint8_t {
  sool = 1,
  multiOolTwin = 2,
  triool = 3,
  multiOolQuadruplet = 4,
  kwintool = 5,
};

enum NoteArtKind : std::uint8_t {
  noteArtNormal = 0,
  noteArtStaccato = 1,
  noteArtStaccatissimo = 2,
  noteArtPortato = 3,
  noteArtLegato = 4,
};

enum NoteShiftKind : std::uint8_t {
  noteShiftDoubleKruis = 0,
  noteShiftKruis = 1,
  noteShiftNormal = 2,
  noteShiftMol = 3,
  noteShiftDoubleMol = 4,
  noteShiftNone = 5,
  noteShiftConflict = 6,  // only inside the accidental sets of a bar's layout
};

enum AccordKind : std::uint8_t {
  accordNone = 0,
  accordNormal = 1,
  accordMineur = 2,
  accordMajeur = 3,
};

enum Accord4Kind : std::uint8_t {
  accord4None = 0,
  accord4Low = 1,
  accord4High = 2,
};

enum DrawStickKind : std::uint8_t {
  drawStickUp = 0,
  drawStickDown = 1,
  drawStickAuto = 2,
};

// Clef kinds: the pitch of the middle line relative to middle C.
enum : std::int8_t {
  clefKindG = 6,
  clefKindC = 0,
  clefKindF = -6,
};

enum LoopSide : std::uint8_t {
  loopSideStart = 1,
  loopSideEnd = 2,
};

// The lowest and highest pitch a note may have (staff steps from middle C).
constexpr int kMinPitch = -43;
constexpr int kMaxPitch = 43;
