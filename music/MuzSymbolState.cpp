/*
 * Copies a stave symbol's values into a plain record and writes such a record back. Of asks the
 * symbol for its time, note and clef views and fills only the fields of the views it has, leaving
 * the rest at their defaults; ApplyTo goes through the same views in the same order. StaffStates
 * takes one record per symbol of a staff, with Symbol and Group still pointing at the live
 * objects.
 */
#include "music/MuzSymbolState.h"

#include <cmath>

#include "music/MuzAssert.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"

TSymbolState TSymbolState::Of(TStaveSymbol* symbol) {
  TSymbolState state;
  state.Symbol = symbol;
  state.Position = symbol->GetPosition();
  state.Kind = symbol->GetStaveSymbolKind();
  if (const TStaveTimeSymbol* t = AsTimeSymbol(symbol)) {
    state.LengthKind = static_cast<std::uint8_t>(t->GetNoteLengthKind());
    state.Points = static_cast<std::uint8_t>(t->GetPoints());
    state.MultiOol = static_cast<std::uint8_t>(t->GetMultiOol());
    state.PosInOol = static_cast<std::uint8_t>(t->GetPosInOol());
  }
  if (const TMuzNote* n = AsNote(symbol)) {
    state.Stem = n->GetDrawStick();
    state.Shift = n->GetNoteShift();
    state.Art = n->GetNoteArt();
    state.Accord = n->GetAccord();
    state.Accord4 = n->GetAccord4Kind();
    state.Jump = static_cast<std::int8_t>(n->GetAccordShiftCount());
    state.Pitch = n->GetPitch();
    state.Group = n->GetNoteGroup();
  }
  if (const TClef* c = AsClef(symbol)) {
    state.ClefKind = static_cast<std::int8_t>(c->GetClefKind());
    state.AddOctaves = static_cast<std::int8_t>(c->GetAddOctaves());
    state.Volgnr = c->GetVolgnr();
    state.Key = c->GetKeySignature();
  }
  return state;
}

void TSymbolState::ApplyTo(TStaveSymbol* symbol) const {
  // The record holds captured values only for the views its own symbol had, so a symbol of another
  // kind would receive defaults.
  MUZ_ASSERT(symbol->GetStaveSymbolKind() == Kind);
  symbol->SetPosition(Position);
  if (TStaveTimeSymbol* t = AsTimeSymbol(symbol)) {
    t->SetShape(LengthKind, Points, MultiOol, PosInOol);
    if (t->GetMark() != 0) t->ClearMark();
  }
  if (TMuzNote* n = AsNote(symbol)) {
    if (Stem != drawStickAuto) n->SetDrawStickKind(Stem);
    n->SetNoteShift(Shift);
    n->SetNoteArt(Art);
    n->SetAccord(Accord, Accord4, Jump);
    n->SetPitch(Pitch);
    n->SetNoteGroup(Group);
  }
  if (TClef* c = AsClef(symbol)) {
    // A new kind turns the key signature, which is put back after it.
    c->SetClefKind(ClefKind);
    c->SetAddOctaves(AddOctaves);
    c->SetVolgnr(Volgnr);
    c->SetKeySignature(Key);
  }
}

double TSymbolState::Length() const {
  static constexpr double kDotted[] = {1.0, 1.5, 1.75, 1.875};
  // n dots multiply the length by 2 - 1/2^n, which the table spells out up to three: a dotted
  // quarter gives 1/4 * 1.5 = 0.375, and four dots give the factor 1.9375. LengthKind must not be
  // 0.
  return 1.0 / LengthKind * (Points <= 3 ? kDotted[Points] : 2.0 - std::ldexp(1.0, -Points));
}

std::vector<TSymbolState> StaffStates(const TSinglePartMuz* part, const TNoteStave* staff) {
  std::vector<TSymbolState> states;
  for (TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext())
    if (s->GetNoteStave() == staff) states.push_back(TSymbolState::Of(s));
  return states;
}
