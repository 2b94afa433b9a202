#include "music/MuzStaffChecks.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "music/MuzPlaces.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzSymbolChecks.h"
#include "music/MuzTreePart.h"
#include "music/unitmuz.h"

namespace {

// Member times of different tuplets are reckoned apart; a tiny slack keeps
// the last bit of a division from making one sound into the next.
constexpr double kSlack = 1e-9;

std::string TimeText(double t) {
  std::ostringstream text;
  text << t;
  return text.str();
}

std::string TupletName(int multiOol) {
  static const char* const names[] = {"", "", "twin", "triplet", "quadruplet", "quintuplet"};
  return multiOol >= 2 && multiOol <= 5 ? names[multiOol] : "tuplet";
}

std::string MemberName(int posInOol) {
  static const char* const names[] = {"first", "second", "third", "fourth", "fifth"};
  return posInOol >= 0 && posInOol <= 4 ? names[posInOol] : std::to_string(posInOol + 1) + "th";
}

bool Found(TStaffFault& fault, const TSymbolState* state, const std::string& reason) {
  fault.Symbol = state ? AsTimeSymbol(state->Symbol) : nullptr;
  fault.Reason = reason;
  return true;
}

// The notes and rests of the staff at one Position, in list order.
using TGroup = std::vector<const TSymbolState*>;

// Calls visit(Position, group) for every time group in time order until it
// answers true.
template <typename Visit>
bool AnyGroup(const std::vector<TSymbolState>& staff, Visit visit) {
  TGroup group;
  for (std::size_t i = 0; i < staff.size();) {
    const double at = staff[i].Position;
    group.clear();
    std::size_t j = i;
    for (; j < staff.size() && staff[j].Position == at; ++j)
      if (!staff[j].IsClef()) group.push_back(&staff[j]);
    if (!group.empty() && visit(at, group)) return true;
    i = j;
  }
  return false;
}

bool SameLength(const TSymbolState* a, const TSymbolState* b) {
  return a->LengthKind == b->LengthKind && a->Points == b->Points;
}

bool SameVoiceValues(const TSymbolState* a, const TSymbolState* b) {
  return SameLength(a, b) && a->MultiOol == b->MultiOol && a->Art == b->Art;
}

// A tuplet of one length with every member, and voices of one shape where
// their notes start together, at one Position.
bool GroupFault(double at, const TGroup& members, TStaffFault& fault) {
  for (std::size_t i = 0; i < members.size(); ++i) {
    const TSymbolState* s = members[i];
    for (std::size_t j = 0; j < i; ++j) {
      const TSymbolState* e = members[j];
      if (s->MultiOol > 1 && e->MultiOol == s->MultiOol && !SameLength(e, s))
        return Found(fault, s,
                     "The members of the " + TupletName(s->MultiOol) + " at " + TimeText(at) + " differ in length.");
      if (s->IsNote() && e->IsNote() && e->Stem == s->Stem &&
          (e->PosInOol == s->PosInOol || e->MemberStart() == s->MemberStart()) && !SameVoiceValues(e, s))
        return Found(fault, s,
                     "The notes of one voice at " + TimeText(at) + " differ in length, dots, tuplet or articulation.");
    }
  }
  // Of each tuplet count: its first symbol and the members there.
  std::array<const TSymbolState*, 6> firsts{};
  std::array<std::array<bool, 5>, 6> taken{};
  for (const TSymbolState* s : members) {
    if (s->MultiOol < 2) continue;
    taken[s->MultiOol][s->PosInOol] = true;
    if (!firsts[s->MultiOol]) firsts[s->MultiOol] = s;
  }
  for (int multiOol = 2; multiOol <= 5; ++multiOol)
    for (int k = 0; firsts[multiOol] && k < multiOol; ++k)
      if (!taken[multiOol][k])
        return Found(fault, firsts[multiOol],
                     "The " + TupletName(multiOol) + " at " + TimeText(at) + " lacks its " + MemberName(k) +
                         " member.");
  return false;
}

// A tuplet is whole in each voice that takes part in it, and a voice holds
// a pitch once at a place.
bool GroupVoiceFault(double at, const TGroup& members, TStaffFault& fault) {
  for (const TSymbolState* s : members) {
    if (!s->IsNote()) continue;
    if (s->MultiOol > 1)
      for (int k = 0; k < s->MultiOol; ++k) {
        const bool held = std::any_of(members.begin(), members.end(), [&](const TSymbolState* e) {
          return e->MultiOol == s->MultiOol && e->PosInOol == k && (e->IsRest() || (e->IsNote() && e->Stem == s->Stem));
        });
        if (!held)
          return Found(fault, s,
                       "The " + TupletName(s->MultiOol) + " at " + TimeText(at) + " lacks its " + MemberName(k) +
                           " member in the voice of one of its notes.");
      }
    for (const TSymbolState* e : members)
      if (e != s && e->IsNote() && e->Stem == s->Stem && e->PosInOol == s->PosInOol && e->Pitch == s->Pitch &&
          e->MultiOol == s->MultiOol)
        return Found(fault, s, "Two notes of one voice at " + TimeText(at) + " have the same pitch.");
  }
  return false;
}

// Per stem: where its latest notes began and until when they sound.
struct TSounding {
  double From = 0.0;
  double To = 0.0;
};

// The notes of the group by the start of their member; each that starts
// before the notes of its voice that started earlier have ended overlaps.
bool GroupOverlap(const TGroup& members, std::array<TSounding, 3>& voices, TGroup& notes, TStaffFault& fault) {
  notes.clear();
  for (const TSymbolState* s : members)
    if (s->IsNote()) notes.push_back(s);
  std::stable_sort(notes.begin(), notes.end(), [](const TSymbolState* a, const TSymbolState* b) {
    return a->MemberStart() < b->MemberStart();
  });
  for (std::size_t i = 0; i < notes.size();) {
    const double start = notes[i]->MemberStart();
    std::size_t j = i;
    for (; j < notes.size() && notes[j]->MemberStart() == start; ++j) {
      const TSounding& voice = voices[notes[j]->Stem];
      if (start < voice.To - kSlack)
        return Found(fault, notes[j],
                     "A note at " + TimeText(start) + " starts while the note of its voice at " +
                         TimeText(voice.From) + " sounds until " + TimeText(voice.To) + ".");
    }
    for (std::size_t k = i; k < j; ++k) {
      TSounding& voice = voices[notes[k]->Stem];
      if (notes[k]->MemberEnd() > voice.To) voice = {start, notes[k]->MemberEnd()};
    }
    i = j;
  }
  return false;
}

// The voices of the group's notes as they sound on after it, without judging.
void AddToVoices(const TGroup& members, std::array<TSounding, 3>& voices) {
  for (const TSymbolState* s : members)
    if (s->IsNote() && s->MemberEnd() > voices[s->Stem].To) voices[s->Stem] = {s->MemberStart(), s->MemberEnd()};
}

bool VoiceFaults(const std::vector<TSymbolState>& staff, bool overlapOnly, TStaffFault& fault) {
  fault = TStaffFault();
  std::array<TSounding, 3> voices{};
  TGroup notes;
  return AnyGroup(staff, [&](double at, const TGroup& group) {
    return GroupOverlap(group, voices, notes, fault) || (!overlapOnly && GroupVoiceFault(at, group, fault));
  });
}

}  // namespace

namespace {

// The staff rules; without fromStart the first time group starts the stretch.
bool StaffFaultIn(const std::vector<TSymbolState>& staff, TStaffFault& fault, bool fromStart) {
  fault = TStaffFault();
  bool first = !fromStart;
  double end = 0.0;  // where the time group before ends
  double previous = 0.0;
  return AnyGroup(staff, [&](double at, const TGroup& group) {
    if (first) {
      end = previous = at;
      first = false;
    }
    if (GroupFault(at, group, fault)) return true;
    const TSymbolState* first = group.front();
    if (at < end)
      return Found(fault, first,
                   "A time group at " + TimeText(at) + " starts before the one at " + TimeText(previous) +
                       " ends at " + TimeText(end) + ".");
    if (at > end) {
      fault.Silence = true;
      return Found(fault, first, "Nothing sounds on the staff from " + TimeText(end) + " to " + TimeText(at) + ".");
    }
    double shortest = first->Length();
    for (const TSymbolState* s : group) shortest = std::min(shortest, s->Length());
    previous = at;
    end = at + shortest;
    return false;
  });
}

}  // namespace

bool FindStaffFault(const std::vector<TSymbolState>& staff, TStaffFault& fault) {
  return StaffFaultIn(staff, fault, true);
}

bool FindStaffFault(const TSinglePartMuz* part, const TNoteStave* staff, TStaffFault& fault) {
  return FindStaffFault(StaffStates(part, staff), fault);
}

bool MendAndFindStaffFault(TSinglePartMuz* part, TNoteStave* staff, TStaffFault& fault) {
  part->FillRests(staff);
  return FindStaffFault(part, staff, fault);
}

bool FindVoiceOverlap(const std::vector<TSymbolState>& staff, TStaffFault& fault) {
  return VoiceFaults(staff, true, fault);
}

bool FindVoiceOverlap(const TSinglePartMuz* part, const TNoteStave* staff, TStaffFault& fault) {
  return FindVoiceOverlap(StaffStates(part, staff), fault);
}

bool FindVoiceFault(const std::vector<TSymbolState>& staff, TStaffFault& fault) {
  return VoiceFaults(staff, false, fault);
}

bool FindVoiceFault(const TSinglePartMuz* part, const TNoteStave* staff, TStaffFault& fault) {
  return FindVoiceFault(StaffStates(part, staff), fault);
}

std::vector<TSymbolState> StatesNear(const TSinglePartMuz* part, const TNoteStave* staff, double at,
                                     TStaveSymbol* near) {
  std::vector<TSymbolState> states;
  TStaveSymbol* s = LastSymbolBefore(part, at, near);
  while (s && s->GetPosition() > at - kLongestTimeSymbol) s = s->GetPrev();
  for (s = s ? s->GetNext() : part->GetFirstSymbol(); s && s->GetPosition() <= at; s = s->GetNext())
    if (s->GetNoteStave() == staff) states.push_back(TSymbolState::Of(s));
  return states;
}

bool FindPlaceFault(const std::vector<TSymbolState>& states, double at, TStaffFault& fault) {
  fault = TStaffFault();
  std::array<TSounding, 3> voices{};
  TGroup notes;
  return AnyGroup(states, [&](double position, const TGroup& group) {
    if (position < at) {
      AddToVoices(group, voices);
      return false;
    }
    return position == at && (GroupFault(at, group, fault) || GroupVoiceFault(at, group, fault) ||
                              GroupOverlap(group, voices, notes, fault));
  });
}

bool FindEditFault(const std::vector<TSymbolState>& staff, TStaffFault& fault, bool fromStart) {
  fault = TStaffFault();
  const TSymbolState* firstClef = nullptr;
  double clefsAt = -1.0;
  int clefs = 0;
  for (const TSymbolState& s : staff) {
    std::string reason;
    if (!CheckPosition(s.Position, reason)) return Found(fault, &s, reason);
    if (s.IsClef()) {
      if (!firstClef) firstClef = &s;
      clefs = s.Position == clefsAt ? clefs + 1 : 1;
      clefsAt = s.Position;
      if (s.Volgnr != clefs) return Found(fault, &s, "The clefs at " + TimeText(s.Position) + " are not numbered in order.");
      continue;
    }
    if (!firstClef && fromStart) return Found(fault, &s, "The staff does not open with its clef.");
    if (s.Points > MaxPoints(s.LengthKind) || !CheckTimeSymbolShape(s.LengthKind, s.Points, s.MultiOol, s.PosInOol, reason))
      return Found(fault, &s, reason.empty() ? "A length takes fewer dots." : reason);
  }
  if (fromStart && firstClef && (firstClef->Position != 0.0 || firstClef->Volgnr != 1))
    return Found(fault, firstClef, "The first clef of a music part stands at 0.");
  return StaffFaultIn(staff, fault, fromStart) || FindVoiceFault(staff, fault);
}
