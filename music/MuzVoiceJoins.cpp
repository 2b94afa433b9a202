// Which voice a note may join at a place: the stem and shape a new chord
// note, or a note in a rest's place, takes from the voice it joins, and
// whether notes may change their stem. Each is first made on the states of
// the place and what sounds into it (FindPlaceFault), so that the music
// itself changes only where the place stays whole.
#include <algorithm>
#include <string>
#include <vector>

#include "music/MuzData.h"
#include "music/MuzPlaceTime.h"
#include "music/MuzPlaces.h"
#include "music/MuzStaffChecks.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzSymbolChecks.h"
#include "music/MuzTreePart.h"

namespace {

// A pitch that no note has: the voice values alone are asked for.
constexpr int kNoPitch = 1000;

// The first note of the stem at the place among the states, leaving one out.
TSymbolState* VoiceAt(std::vector<TSymbolState>& states, double t, int posInOol, DrawStickKind stem,
                      const TStaveSymbol* except = nullptr) {
  for (TSymbolState& s : states)
    if (s.IsNote() && s.Position == t && s.PosInOol == posInOol && s.Stem == stem && s.Symbol != except) return &s;
  return nullptr;
}

bool PlaceHolds(const std::vector<TSymbolState>& states, double t) {
  TStaffFault fault;
  return !FindPlaceFault(states, t, fault);
}

// The staff, once the time of the place of `at` settles as the states (the
// edit made in them) give it, lies where a music file takes it.
bool SettlesInFile(const TMuzData& data, TStaveSymbol* at, const std::vector<TSymbolState>& states) {
  // A settling moves what follows the place by less than a longest note
  // and fills rests up to less than two longest notes behind it (no note
  // or rest of the place lasts as long): where even that stays before the
  // last place a music file takes, behind the part's last symbol, nothing
  // needs planning.
  TSinglePartMuz* part = at->GetSinglePartMuz();
  if (PositionInFile(part->GetLastSymbol()->GetPosition() + 2.0 * kLongestTimeSymbol)) return true;
  return TPlaceTime(data, part, at->GetNoteStave(), at->GetPosition(), TPlaceTime::timeEdit, at).StaysInFile(states);
}

// Both: the place of `at` stays whole, and the staff where a music file takes it.
bool EditHolds(const TMuzData& data, TStaveSymbol* at, const std::vector<TSymbolState>& states) {
  return PlaceHolds(states, at->GetPosition()) && SettlesInFile(data, at, states);
}

// Gives the length and dots to the time symbols at t that takes names.
template <class Takes>
void GiveLength(std::vector<TSymbolState>& states, double t, int noteLengthKind, int points, Takes takes) {
  for (TSymbolState& s : states) {
    if (s.Position != t || s.IsClef() || !takes(s)) continue;
    s.LengthKind = static_cast<std::uint8_t>(noteLengthKind);
    s.Points = static_cast<std::uint8_t>(points);
  }
}

// Whether s is of the voice: the whole tuplet of the count, else the plain
// notes of the stem.
bool InVoice(const TSymbolState& s, int multiOol, DrawStickKind stem) {
  return multiOol > 1 ? s.MultiOol == multiOol : s.IsNote() && s.Stem == stem && s.MultiOol == 1;
}

}  // namespace

bool TMuzData::ChooseVoice(TSinglePartMuz* part, TNoteStave* staff, double t, int posInOol, TStaveTimeSymbol* place,
                           int pitch, int step, DrawStickKind stem, int noteLengthKind, int points, NoteArtKind noteArt,
                           bool replacesRest, TVoiceNote& voice, std::vector<TSymbolState>* placed) const {
  std::vector<TSymbolState> states = StatesNear(part, staff, t, place);
  const int multiOol = place ? place->GetMultiOol() : 1;
  // A tuplet keeps its length and its count: a note in a member's place is
  // that member, whatever length new notes are given.
  if (multiOol > 1) {
    noteLengthKind = place->GetNoteLengthKind();
    points = place->GetPoints();
  }
  const TSymbolState* up = VoiceAt(states, t, posInOol, drawStickUp);
  const TSymbolState* down = VoiceAt(states, t, posInOol, drawStickDown);
  auto matches = [&](const TSymbolState* v) {
    return v && v->LengthKind == noteLengthKind && v->Points == points && v->Art == noteArt;
  };
  // The stems to try, the one preferred first.
  std::vector<DrawStickKind> stems;
  switch (stem) {
    case drawStickUp:
    case drawStickDown: stems = {stem}; break;
    case drawStickAuto:
      if (!up && !down) {
        const DrawStickKind first = step > 0 ? drawStickDown : drawStickUp;
        stems = {first, first == drawStickUp ? drawStickDown : drawStickUp};
      } else {
        if (matches(down)) stems.push_back(drawStickDown);
        if (matches(up)) stems.push_back(drawStickUp);
        if (!up) stems.push_back(drawStickUp);
        if (!down) stems.push_back(drawStickDown);
      }
      break;
    default: return false;
  }
  const std::size_t placeIndex = static_cast<std::size_t>(
      std::find_if(states.begin(), states.end(), [&](const TSymbolState& s) { return place && s.Symbol == place; }) -
      states.begin());
  const bool inRest = place && place->IsRest() && placeIndex < states.size();
  // How long the place sounds at its shortest: as long, a note takes a plain rest's place.
  const double placeLength =
      inRest && multiOol == 1 && !replacesRest ? ShortestLengthAt(t, part, staff, nullptr, place) : 0.0;
  for (DrawStickKind candidate : stems) {
    TSymbolState note;
    note.Kind = staveSymbolNote;
    note.Position = t;
    note.Stem = candidate;
    note.Pitch = pitch;
    const TSymbolState* v = VoiceAt(states, t, posInOol, candidate);
    if (v != nullptr) {
      // The voice's own shape: a rest of a tuplet becomes a member of it only.
      if (multiOol > 1 && v->MultiOol != multiOol) continue;
      note.LengthKind = v->LengthKind;
      note.Points = v->Points;
      note.Art = v->Art;
      note.MultiOol = v->MultiOol;
    } else {
      note.LengthKind = static_cast<std::uint8_t>(noteLengthKind);
      note.Points = static_cast<std::uint8_t>(points);
      note.Art = noteArt;
      note.MultiOol = static_cast<std::uint8_t>(multiOol);
    }
    note.PosInOol = static_cast<std::uint8_t>(posInOol);
    std::string reason;
    if (!CheckTimeSymbolShape(note.LengthKind, note.Points, note.MultiOol, note.PosInOol, reason)) continue;
    std::vector<TSymbolState> trial = states;
    trial.push_back(note);
    bool restGoes = false;
    if (inRest) {
      // A plain rest goes where the note is no longer (or takes its place);
      // a rest of a tuplet goes unless a voice of the tuplet still needs it.
      std::vector<TSymbolState> without = trial;
      without.erase(without.begin() + static_cast<std::ptrdiff_t>(placeIndex));
      if (multiOol == 1)
        restGoes = replacesRest || placeLength >= note.Length();
      else
        restGoes = PlaceHolds(without, t);
      if (restGoes) trial = std::move(without);
    }
    if (!PlaceHolds(trial, t)) continue;
    voice = {candidate, note.LengthKind, note.Points, note.Art, note.MultiOol, note.PosInOol, restGoes, v != nullptr};
    if (placed) *placed = std::move(trial);
    return true;
  }
  return false;
}

bool TMuzData::ComputeVoiceValues(TStaveTimeSymbol* place, int pitch, int step, DrawStickKind stem, int noteLengthKind,
                                  int points, NoteArtKind noteArt, bool replacesRest, TVoiceNote& voice,
                                  std::vector<TSymbolState>* placed) const {
  return ChooseVoice(place->GetSinglePartMuz(), place->GetNoteStave(), place->GetPosition(), place->GetPosInOol(),
                     place, pitch, step, stem, noteLengthKind, points, noteArt, replacesRest, voice, placed);
}

bool TMuzData::ComputeVoiceValues(TSinglePartMuz* part, TNoteStave* staff, double t, int posInOol, int step,
                                  DrawStickKind& stem, int& noteLengthKind, int& points, NoteArtKind& noteArt) const {
  TStaveTimeSymbol* place = nullptr;
  for (TStaveTimeSymbol* s : TimeGroupFrom(FirstSymbolAt(part, t), staff))
    if (s->GetPosInOol() == posInOol) {
      place = s;
      break;
    }
  TVoiceNote voice;
  if (!ChooseVoice(part, staff, t, posInOol, place, kNoPitch, step, stem, noteLengthKind, points, noteArt, false, voice,
                   nullptr))
    return false;
  stem = voice.Stem;
  noteLengthKind = voice.LengthKind;
  points = voice.Points;
  noteArt = voice.Art;
  return true;
}

bool TMuzData::StemsFit(const std::vector<TMuzNote*>& notes, DrawStickKind stem) const {
  if (notes.empty()) return true;
  TSinglePartMuz* part = notes.front()->GetSinglePartMuz();
  TNoteStave* staff = notes.front()->GetNoteStave();
  const double t = notes.front()->GetPosition();
  std::vector<TSymbolState> states = StatesNear(part, staff, t, notes.front());
  // As SetVoiceStem does it, note by note: each takes the values of the
  // voice it joins where that voice has its tuplet count.
  for (const TMuzNote* note : notes) {
    auto self = std::find_if(states.begin(), states.end(), [&](const TSymbolState& s) { return s.Symbol == note; });
    if (self == states.end() || note->GetPosition() != t) return false;
    for (const TSymbolState& v : states)
      if (&v != &*self && v.IsNote() && v.Position == t && v.PosInOol == self->PosInOol && v.Stem == stem &&
          v.MultiOol == self->MultiOol) {
        self->LengthKind = v.LengthKind;
        self->Points = v.Points;
        self->Art = v.Art;
        break;
      }
    self->Stem = stem;
  }
  return EditHolds(*this, notes.front(), states);
}

std::vector<TSymbolState> TMuzData::LengthStates(TStaveTimeSymbol* symbol, int noteLengthKind, int points) const {
  const double t = symbol->GetPosition();
  std::vector<TSymbolState> states = StatesNear(symbol->GetSinglePartMuz(), symbol->GetNoteStave(), t, symbol);
  const TMuzNote* note = AsNote(symbol);
  const int multiOol = symbol->GetMultiOol();
  GiveLength(states, t, noteLengthKind, points, [&](const TSymbolState& s) {
    return multiOol > 1 || note ? InVoice(s, multiOol, note ? note->GetDrawStick() : drawStickUp) : s.Symbol == symbol;
  });
  return states;
}

bool TMuzData::LengthFits(TStaveTimeSymbol* symbol, int noteLengthKind, int points) const {
  return EditHolds(*this, symbol, LengthStates(symbol, noteLengthKind, points));
}

bool TMuzData::LengthAsRestFits(TMuzNote* note, int noteLengthKind, int points) const {
  const double t = note->GetPosition();
  std::vector<TSymbolState> states = LengthStates(note, noteLengthKind, points);
  if (!PlaceHolds(states, t)) return false;
  // NoteToRest, made in the states: the voice at the note's place goes, and
  // a rest of its new length takes its place where the place needs one; a
  // tuplet left with rests only goes away.
  const DrawStickKind stem = note->GetDrawStick();
  const int posInOol = note->GetPosInOol();
  const int multiOol = note->GetMultiOol();
  auto atPlace = [&](const TSymbolState& s) { return s.IsNote() && s.Position == t && s.PosInOol == posInOol; };
  states.erase(std::remove_if(states.begin(), states.end(),
                              [&](const TSymbolState& s) { return atPlace(s) && s.Stem == stem; }),
               states.end());
  TSymbolState rest;
  rest.Kind = staveSymbolRest;
  rest.Position = t;
  rest.LengthKind = static_cast<std::uint8_t>(noteLengthKind);
  rest.Points = static_cast<std::uint8_t>(points);
  rest.MultiOol = static_cast<std::uint8_t>(multiOol);
  rest.PosInOol = static_cast<std::uint8_t>(posInOol);
  bool needsRest = false;
  if (multiOol > 1) {
    needsRest = TupletMemberNeedsRest(states, t, multiOol, posInOol);
  } else {
    const TSymbolState* staying = nullptr;  // the last note that stays at the place
    for (const TSymbolState& s : states)
      if (atPlace(s)) staying = &s;
    needsRest = !staying || staying->Length() > rest.Length();
  }
  if (needsRest) states.push_back(rest);
  if (needsRest && multiOol > 1 &&
      std::none_of(states.begin(), states.end(), [&](const TSymbolState& s) {
        return s.IsNote() && s.Position == t && s.MultiOol == multiOol;
      }))
    states.erase(std::remove_if(states.begin(), states.end(),
                                [&](const TSymbolState& s) { return s.Position == t && s.MultiOol == multiOol; }),
                 states.end());
  return SettlesInFile(*this, note, states);
}

bool TMuzData::RestNoteFits(TRest* rest, const TVoiceNote& voice, int noteLengthKind, int points) const {
  const double t = rest->GetPosition();
  std::vector<TSymbolState> states = StatesNear(rest->GetSinglePartMuz(), rest->GetNoteStave(), t, rest);
  if (voice.RestGoes)
    states.erase(std::remove_if(states.begin(), states.end(), [&](const TSymbolState& s) { return s.Symbol == rest; }),
                 states.end());
  // The length goes to the voice the note joins, or to the whole tuplet.
  GiveLength(states, t, noteLengthKind, points,
             [&](const TSymbolState& s) { return InVoice(s, voice.MultiOol, voice.Stem); });
  TSymbolState note;
  note.Kind = staveSymbolNote;
  note.Position = t;
  note.Stem = voice.Stem;
  note.Pitch = kNoPitch;
  note.LengthKind = static_cast<std::uint8_t>(noteLengthKind);
  note.Points = static_cast<std::uint8_t>(points);
  note.Art = voice.Art;
  note.MultiOol = static_cast<std::uint8_t>(voice.MultiOol);
  note.PosInOol = static_cast<std::uint8_t>(voice.PosInOol);
  states.push_back(note);
  return EditHolds(*this, rest, states);
}
