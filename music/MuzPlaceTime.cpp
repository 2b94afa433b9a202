#include "music/MuzPlaceTime.h"

#include <algorithm>
#include <cmath>

#include "music/MuzAssert.h"
#include "music/MuzData.h"
#include "music/MuzPlaces.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"

TPlaceTimeChange::TPlaceTimeChange(TMuzData& data, TSinglePartMuz* part, TNoteStave* staff, double t, Kind kind,
                                   TStaveSymbol* near)
    : Data(data), Part(part), Staff(staff), T(t), ChangeKind(kind), Outer(data.OpenPlaceChange == nullptr) {
  MUZ_ASSERT(part != nullptr && staff != nullptr);
  if (!Outer) {
    // A road of several edits changes one place.
    const TPlaceTimeChange* open = data.OpenPlaceChange;
    MUZ_ASSERT(open->Part == part && open->Staff == staff && open->T == t);
    LengthBefore = 0.0;
    return;
  }
  data.OpenPlaceChange = this;
  Before = LastSymbolBefore(part, t, near);
  LengthBefore = data.ShortestLengthAt(t, part, staff, nullptr, Near());
  VoicesBefore = VoicesAtPlace();
  for (const TStaveTimeSymbol* s : TimeGroupFrom(FirstSymbolAt(part, t, Near()), staff))
    if (s->GetLength() == LengthBefore) {
      ShapeKind = s->GetNoteLengthKind();
      ShapePoints = s->GetPoints();
      break;
    }
}

TPlaceTimeChange::~TPlaceTimeChange() {
  if (Outer) Data.OpenPlaceChange = nullptr;
}

TStaveSymbol* TPlaceTimeChange::Near() const { return Before ? Before : Part->GetFirstSymbol(); }

std::map<DrawStickKind, double> TPlaceTimeChange::VoicesAtPlace() const {
  std::map<DrawStickKind, double> voices;
  for (const TStaveTimeSymbol* s : TimeGroupFrom(FirstSymbolAt(Part, T, Near()), Staff))
    if (const TMuzNote* note = AsNote(s)) {
      double& length = voices[note->GetDrawStick()];
      length = std::max(length, s->GetLength());
    }
  return voices;
}

double TPlaceTimeChange::RunOver(const std::map<DrawStickKind, double>& voices) const {
  double runOver = 0.0;
  for (const auto& [stem, length] : voices) {
    const auto before = VoicesBefore.find(stem);
    if (before != VoicesBefore.end() && before->second >= length) continue;
    // The voice's next note: the first note of its stem after the place.
    for (const TStaveSymbol* s = FirstStaffSymbolAfter(Part, Staff, T, Near()); s && s->GetPosition() < T + length;
         s = s->GetNext()) {
      const TMuzNote* note = AsNote(s);
      if (!note || s->GetNoteStave() != Staff || note->GetDrawStick() != stem) continue;
      runOver = std::max(runOver, T + length - s->GetPosition());
      break;
    }
  }
  return runOver;
}

TRest* TPlaceTimeChange::Fill(double from, double to) {
  if (!(from < to)) return nullptr;
  TStaveSymbol* near = FirstStaffSymbolAfter(Part, Staff, T, Near());
  const double shape = 1.0 / ShapeKind * (2.0 - std::ldexp(1.0, -ShapePoints));
  if (from == T && ShapeKind != 0 && to - from == shape) {
    auto* rest = new TRest(T, Staff, ShapeKind, ShapePoints, 1, 0, Part);
    Part->InsertSymbolNear(rest, near);
    return rest;
  }
  Part->RestsBetween(Staff, from, to, near);
  if (from != T) return nullptr;
  const std::vector<TStaveTimeSymbol*> place = TimeGroupFrom(FirstSymbolAt(Part, T, Near()), Staff);
  return place.empty() ? nullptr : AsRest(place.front());
}

TRest* TPlaceTimeChange::Settle() {
  if (!Outer || Settled) return nullptr;
  Settled = true;
  const double before = LengthBefore;
  const double after = Data.ShortestLengthAt(T, Part, Staff, nullptr, Near());
  // A removal keeps the place's time rather than make it longer.
  if (after > before && ChangeKind == removal) return Fill(T, T + before);
  // How much later what follows must start: by as much as the group grew,
  // or a voice of it would sound into its own next note.
  const double push = std::max(after - before, RunOver(VoicesAtPlace()));
  if (push == 0.0 && after < before && !Data.SoundsAcross(Part, Staff, T + after, Near())) {
    Data.ShiftStaffAfter(Part, Staff, T, after - before, Near());  // nothing sounds on: close up
    return nullptr;
  }
  Data.ShiftStaffAfter(Part, Staff, T, push, Near());
  return Fill(T + after, T + before + push);
}

bool TPlaceTimeChange::RemovalHolds(const TMuzData& data, const TStaveSymbol* symbol) {
  TSinglePartMuz* part = symbol->GetSinglePartMuz();
  const TNoteStave* staff = symbol->GetNoteStave();
  const double t = symbol->GetPosition();
  TStaveSymbol* near = const_cast<TStaveSymbol*>(symbol);
  const double before = data.ShortestLengthAt(t, part, staff, nullptr, near);
  const double after = data.ShortestLengthAt(t, part, staff, symbol, near);
  if (after == before) return false;
  return after > before || data.SoundsAcross(part, staff, t, near);
}
