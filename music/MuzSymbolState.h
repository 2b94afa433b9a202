// Everything a stave symbol holds as a plain value: what the staff checks
// judge, and what an edit that is taken back puts back into the symbol.
#pragma once

#include <cstdint>
#include <vector>

#include "music/MuzNoteShift.h"
#include "music/MuzSymbolKinds.h"

class TNoteGroup;
class TNoteStave;
class TSinglePartMuz;
class TStaveSymbol;

struct TSymbolState {
  TStaveSymbol* Symbol = nullptr;
  double Position = 0.0;
  StaveSymbolKind Kind = staveSymbolRest;
  // Notes and rests.
  std::uint8_t LengthKind = 4;
  std::uint8_t Points = 0;
  std::uint8_t MultiOol = 1;
  std::uint8_t PosInOol = 0;
  // Notes.
  DrawStickKind Stem = drawStickUp;
  NoteShiftKind Shift = noteShiftNormal;
  NoteArtKind Art = noteArtNormal;
  AccordKind Accord = accordNone;
  Accord4Kind Accord4 = accord4None;
  std::int8_t Jump = 0;
  int Pitch = 0;
  TNoteGroup* Group = nullptr;
  // Clefs.
  std::int8_t ClefKind = 0;
  std::int8_t AddOctaves = 0;
  int Volgnr = 0;
  TNoteShiftKindSet Key;

  static TSymbolState Of(TStaveSymbol* symbol);
  // The symbol (of the same kind) takes every value back; its place in the
  // list is the caller's to restore.
  void ApplyTo(TStaveSymbol* symbol) const;

  bool IsNote() const { return Kind == staveSymbolNote; }
  bool IsRest() const { return Kind == staveSymbolRest; }
  bool IsClef() const { return Kind == staveSymbolClef; }
  // The written length with its dots, over the whole tuplet.
  double Length() const;
  // When this member of its tuplet starts and ends. Members of one tuplet
  // reckon alike, so the end of one is the start of the next to the bit.
  double MemberStart() const { return Position + Length() * PosInOol / MultiOol; }
  double MemberEnd() const { return Position + Length() * (PosInOol + 1) / MultiOol; }
};

// The symbols of the staff in the part's list, in list order.
std::vector<TSymbolState> StaffStates(const TSinglePartMuz* part, const TNoteStave* staff);
