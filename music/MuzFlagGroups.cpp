// Automatic stems: the notes of a staff whose stem direction is left to the
// program get the direction of their flag group (the notes drawn with one
// beam), chosen by the heights of the group's notes. Only those notes get
// a stem: a note that has one keeps it, so no note the user placed moves
// into another voice. The stems change no time, so nothing moves.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "music/MuzAssert.h"
#include "music/MuzBar.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"

namespace {

// A note of the staff with the clef in force for it, which gives its height
// without walking back over the list for every note.
struct StaffNote {
  TMuzNote* Note;
  const TClef* Clef;
  double Start;  // of its member
  double End;
  double VoiceEnd;  // of the time its voice holds with it: that of its whole tuplet

  int Height() const { return Clef ? Clef->HeightOfPitch(Note->GetPitch()) : Note->GetPitch(); }
  double Position() const { return Note->GetPosition(); }
  int PosInOol() const { return Note->GetPosInOol(); }
  // The note's place (Position, posInOol) lies after the given one.
  bool After(double position, int posInOol) const {
    return Position() != position ? Position() > position : PosInOol() > posInOol;
  }
};

std::vector<StaffNote> NotesOf(TStaveSymbol* first, const TNoteStave* staff) {
  std::vector<StaffNote> notes;
  const TClef* clef = nullptr;
  for (TStaveSymbol* s = first; s; s = s->GetNext()) {
    if (s->GetNoteStave() != staff) continue;
    if (const TClef* c = AsClef(s)) clef = c;
    if (TMuzNote* note = AsNote(s)) {
      const double position = note->GetPosition();
      const int multiOol = note->GetMultiOol();
      const double length = note->NominalLength();
      if (multiOol == 1) {
        notes.push_back({note, clef, position, position + length, position + length});
      } else {
        const double member = length / multiOol;
        const int k = note->GetPosInOol();
        notes.push_back({note, clef, position + member * k, position + member * (k + 1), position + length});
      }
    }
  }
  return notes;
}

// The notes of one place with one stem are a voice, which has one length,
// dots, tuplet and articulation.
bool SameVoiceValues(const TMuzNote* a, const TMuzNote* b) {
  return a->GetNoteLengthKind() == b->GetNoteLengthKind() && a->GetPoints() == b->GetPoints() &&
         a->GetMultiOol() == b->GetMultiOol() && a->GetNoteArt() == b->GetNoteArt();
}

// Every note of the place notes[begin, end) with the stem already shares the
// note's values, and none has its pitch.
bool VoiceTakes(const std::vector<StaffNote>& notes, std::size_t begin, std::size_t end, DrawStickKind stem,
                const TMuzNote* note) {
  for (std::size_t i = begin; i < end; ++i) {
    const TMuzNote* other = notes[i].Note;
    if (other != note && other->GetDrawStick() == stem &&
        (!SameVoiceValues(other, note) || other->GetPitch() == note->GetPitch()))
      return false;
  }
  return true;
}

// What the voices do around the places that get stems, found as the
// places come in order: how long each stem sounds from the notes before
// the place, gathered in one walk along the staff's notes, and whether a
// later note with a stem of its own starts while the place sounds.
class TVoiceTimes {
 public:
  explicit TVoiceTimes(const std::vector<StaffNote>& notes) : Notes(notes) {}

  // Whether the notes of the place notes[begin, end) may have the stem: no
  // earlier note of the staff with that stem holds its voice's time across
  // the place, and no later one with a stem of its own starts while they
  // sound. A voice holds a tuplet it takes part in whole (its rests stand in
  // where it has no note): from another Position a tuplet note counts from
  // the tuplet's start to its end. The places are asked in order.
  bool StemIsFree(std::size_t begin, std::size_t end, DrawStickKind stem) {
    const double position = Notes[begin].Position();
    for (; Reached < begin; ++Reached) {
      const StaffNote& note = Notes[Reached];
      const DrawStickKind reachedStem = note.Note->GetDrawStick();
      if (reachedStem == drawStickAuto) continue;
      if (note.Position() != AtPosition) {
        for (int k = 0; k < 2; ++k) Sounding[k] = std::max(Sounding[k], TupletsAt[k]);
        TupletsAt = {-1e300, -1e300};
        AtPosition = note.Position();
      }
      Sounding[reachedStem] = std::max(Sounding[reachedStem], note.End);
      TupletsAt[reachedStem] = std::max(TupletsAt[reachedStem], note.VoiceEnd);
    }
    double sounding = Sounding[stem];
    if (AtPosition != position) sounding = std::max(sounding, TupletsAt[stem]);
    const double start = Notes[begin].Start;
    if (sounding > start + kSlack) return false;
    double until = start;
    for (std::size_t i = begin; i < end; ++i) until = std::max(until, Notes[i].End);
    for (std::size_t i = end; i < Notes.size() && Notes[i].Position() < until; ++i) {
      const double from = Notes[i].Position() != position ? Notes[i].Position() : Notes[i].Start;
      if (Notes[i].Note->GetDrawStick() == stem && from < until - kSlack) return false;
    }
    return true;
  }

 private:
  static constexpr double kSlack = 1e-9;
  const std::vector<StaffNote>& Notes;
  // Per stem, what the notes reached so far hold: by their members, and the
  // tuplets of the latest Position reached whole.
  std::array<double, 2> Sounding{-1e300, -1e300};
  std::array<double, 2> TupletsAt{-1e300, -1e300};
  double AtPosition = -1e300;
  std::size_t Reached = 0;
};

// The automatic notes of one place (one Position and posInOol) get the
// direction; a note the user gave a stem keeps it. Where the place holds
// notes of different values (two voices) an automatic note joins the voice
// of its own values (the direction's when both would take it), so that no
// voice ever mixes lengths, dots, tuplets or articulations or holds a pitch
// twice; it never joins a voice that sounds on across its place or that it
// would sound into, but takes the other direction where that voice is free.
void StemPlace(const std::vector<StaffNote>& notes, std::size_t begin, std::size_t end, DrawStickKind direction,
               TVoiceTimes& times) {
  bool uniform = true;
  for (std::size_t i = begin + 1; i < end && uniform; ++i)
    uniform = SameVoiceValues(notes[begin].Note, notes[i].Note);
  const DrawStickKind other = direction == drawStickUp ? drawStickDown : drawStickUp;
  for (std::size_t i = begin; i < end; ++i) {
    TMuzNote* note = notes[i].Note;
    if (note->GetDrawStick() != drawStickAuto) continue;
    const bool otherOnly = !uniform && !VoiceTakes(notes, begin, end, direction, note) &&
                           VoiceTakes(notes, begin, end, other, note);
    DrawStickKind stem = otherOnly ? other : direction;
    const DrawStickKind turned = stem == drawStickUp ? drawStickDown : drawStickUp;
    if ((!times.StemIsFree(begin, end, stem) || !VoiceTakes(notes, begin, end, stem, note)) &&
        times.StemIsFree(begin, end, turned) && VoiceTakes(notes, begin, end, turned, note))
      stem = turned;
    note->SetDrawStickKind(stem);
  }
}

// Stems for the notes [begin, end), place by place.
void StemPlaces(const std::vector<StaffNote>& notes, std::size_t begin, std::size_t end, DrawStickKind direction,
                TVoiceTimes& times) {
  while (begin < end) {
    std::size_t placeEnd = begin + 1;
    while (placeEnd < end && !notes[placeEnd].After(notes[begin].Position(), notes[begin].PosInOol())) ++placeEnd;
    StemPlace(notes, begin, placeEnd, direction, times);
    begin = placeEnd;
  }
}

// Stem down when the highest and lowest heights (both from 0) sum above 0.
DrawStickKind DirectionOf(const std::vector<StaffNote>& notes, std::size_t begin, std::size_t end) {
  int lowest = 0;
  int highest = 0;
  for (std::size_t i = begin; i < end; ++i) {
    lowest = std::min(lowest, notes[i].Height());
    highest = std::max(highest, notes[i].Height());
  }
  return highest + lowest > 0 ? drawStickDown : drawStickUp;
}

}  // namespace

void TSinglePartMuz::RelayoutStave(TNoteStave* staff) {
  MUZ_ASSERT(staff != nullptr);
  if (staff->GetGroupFlags() == groupFlagsNone)
    GiveChordsStems(staff);
  else
    GiveFlagGroupsStems(staff, GroupFlagsLength(staff->GetGroupFlags()));
}

void TSinglePartMuz::GiveFlagGroupsStems(TNoteStave* staff, double groupLength) {
  MUZ_ASSERT(MuzBar != nullptr);
  const std::vector<StaffNote> notes = NotesOf(FirstSymbol, staff);
  TVoiceTimes times(notes);
  // The first group starts at 0 in the bar around 0 (the upbeat's bar when
  // there is one), every later one at the first note after the group before.
  double startPosition = 0.0;
  int startPosInOol = 0;
  double barStart = MuzBar->BarStartAtOrBefore(0.0);
  double barEnd = MuzBar->NextBarStart(0.0);
  std::size_t begin = 0;
  while (begin < notes.size()) {
    double endPosition = startPosition;
    int endPosInOol = startPosInOol;
    double keptLength = notes[begin].Note->GetLength();
    bool closedTuplet = false;
    bool automatic = false;
    for (std::size_t i = begin; i < notes.size(); ++i) {
      const TMuzNote* note = notes[i].Note;
      if (note->GetDrawStick() == drawStickAuto) automatic = true;
      const double position = note->GetPosition();
      if (position == startPosition) {
        if (note->GetPosInOol() == startPosInOol) continue;
        if (note->GetPosInOol() == startPosInOol + 1) endPosInOol = note->GetPosInOol();
      } else {
        const bool joins = !closedTuplet && position < barEnd && position == endPosition + keptLength &&
                           (groupLength == 0.0 || std::fmod(position - barStart, groupLength) != 0.0) &&
                           note->GetFlagLength() >= 8;
        if (!joins) break;
        endPosition = position;
        endPosInOol = note->GetPosInOol();
        if (note->GetMultiOol() != 1 && note->GetPosInOol() == note->GetMultiOol() - 1) closedTuplet = true;
      }
      keptLength = note->GetLength();
    }
    std::size_t end = begin;
    while (end < notes.size() && !notes[end].After(endPosition, endPosInOol)) ++end;
    if (automatic) StemPlaces(notes, begin, end, DirectionOf(notes, begin, end), times);
    begin = end;
    if (begin < notes.size()) {
      startPosition = notes[begin].Position();
      startPosInOol = notes[begin].PosInOol();
      barStart = MuzBar->BarStartAtOrBefore(startPosition);
      barEnd = MuzBar->NextBarStart(startPosition);
    }
  }
}

void TSinglePartMuz::GiveChordsStems(TNoteStave* staff) {
  const std::vector<StaffNote> notes = NotesOf(FirstSymbol, staff);
  TVoiceTimes times(notes);
  // The notes of one place follow each other among the staff's notes.
  for (std::size_t begin = 0; begin < notes.size();) {
    std::size_t end = begin + 1;
    while (end < notes.size() && !notes[end].After(notes[begin].Position(), notes[begin].PosInOol())) ++end;
    bool automatic = false;
    for (std::size_t i = begin; i < end; ++i) automatic = automatic || notes[i].Note->GetDrawStick() == drawStickAuto;
    if (automatic) StemPlace(notes, begin, end, DirectionOf(notes, begin, end), times);
    begin = end;
  }
}
