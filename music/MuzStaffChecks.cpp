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

// What a voice holds of the time at a time group, place by place (a place is
// a tuplet count with a member; a plain note is member 0 of count 1): the
// places of its notes, and in each tuplet it takes part in (has notes in)
// the rests of the members where it has no note, which stand in for it. A
// voice's time is held exactly once at every instant: over a tuplet it takes
// part in, every member once, and never two places at one time.
struct THeld {
  int Stem;
  int Place;  // MultiOol * 5 + PosInOol
  const TSymbolState* Symbol;
  double Start;  // of the member, as TSymbolState::MemberStart and MemberEnd reckon
  double End;
};

struct TVoiceTime {
  // By stem, then by when the place starts; at most every place of every
  // tuplet count for each of the three stems.
  std::array<THeld, 3 * 15> Held;
  std::size_t Count = 0;
  std::array<unsigned, 3> Tuplets{};  // per stem, bit m: it has notes in the tuplet of count m

  const THeld* begin() const { return Held.data(); }
  const THeld* end() const { return Held.data() + Count; }
  bool Holds(int stem, int place) const {
    return std::any_of(begin(), end(), [&](const THeld& h) { return h.Stem == stem && h.Place == place; });
  }
  // The group's places, voice by voice.
  void Of(const TGroup& members) {
    Count = 0;
    Tuplets = {};
    auto hold = [&](int stem, const TSymbolState* s) {
      const int place = s->MultiOol * 5 + s->PosInOol;
      if (Holds(stem, place)) return;
      // Sorted as they come: few places, mostly in order already.
      const double length = s->Length();
      const THeld held{stem, place, s, s->Position + length * s->PosInOol / s->MultiOol,
                       s->Position + length * (s->PosInOol + 1) / s->MultiOol};
      std::size_t i = Count++;
      for (; i > 0 && (Held[i - 1].Stem != stem ? Held[i - 1].Stem > stem : Held[i - 1].Start > held.Start); --i)
        Held[i] = Held[i - 1];
      Held[i] = held;
    };
    bool tupletRests = false;
    for (const TSymbolState* s : members) {
      if (s->MultiOol < 1 || s->MultiOol > 5 || s->PosInOol >= s->MultiOol) continue;
      if (s->IsRest()) {
        tupletRests = tupletRests || s->MultiOol > 1;
        continue;
      }
      Tuplets[s->Stem] |= 1u << s->MultiOol;
      hold(s->Stem, s);
    }
    // A rest of a tuplet stands in for every voice of it without a note there.
    if (tupletRests)
      for (const TSymbolState* s : members)
        if (s->IsRest() && s->MultiOol > 1 && s->MultiOol <= 5 && s->PosInOol < s->MultiOol)
          for (int stem = 0; stem < 3; ++stem)
            if (Tuplets[stem] & (1u << s->MultiOol)) hold(stem, s);
  }
};

// A tuplet is whole in each voice that takes part in it (a note of the voice
// or a rest at every member), and a voice holds a pitch once at a place.
bool GroupVoiceFault(double at, const TGroup& members, const TVoiceTime& time, TStaffFault& fault) {
  for (int stem = 0; stem < 3; ++stem)
    for (int multiOol = 2; multiOol <= 5; ++multiOol) {
      if (!(time.Tuplets[stem] & (1u << multiOol))) continue;
      for (int k = 0; k < multiOol; ++k)
        if (!time.Holds(stem, multiOol * 5 + k)) {
          const THeld* note = std::find_if(time.begin(), time.end(), [&](const THeld& h) {
            return h.Stem == stem && h.Symbol->IsNote() && h.Symbol->MultiOol == multiOol;
          });
          return Found(fault, note->Symbol,
                       "The " + TupletName(multiOol) + " at " + TimeText(at) + " lacks its " + MemberName(k) +
                           " member in the voice of one of its notes.");
        }
    }
  for (const TSymbolState* s : members) {
    if (!s->IsNote()) continue;
    for (const TSymbolState* e : members)
      if (e != s && e->IsNote() && e->Stem == s->Stem && e->PosInOol == s->PosInOol && e->Pitch == s->Pitch &&
          e->MultiOol == s->MultiOol)
        return Found(fault, s, "Two notes of one voice at " + TimeText(at) + " have the same pitch.");
  }
  return false;
}

// Per stem: where the latest time it holds began and until when it lasts.
struct TSounding {
  double From = 0.0;
  double To = 0.0;
};

// Each place a voice holds at the group, by when it starts: one that starts
// before the time its voice holds already ends (also together with another
// place of the voice) holds that time twice.
bool GroupOverlap(const TVoiceTime& time, std::array<TSounding, 3>& voices, TStaffFault& fault) {
  for (const THeld& h : time) {
    TSounding& voice = voices[h.Stem];
    if (h.Start < voice.To - kSlack)
      return Found(fault, h.Symbol,
                   std::string(h.Symbol->IsRest() ? "A tuplet's rest in a voice" : "A note") + " at " +
                       TimeText(h.Start) + " starts while its voice holds the time from " + TimeText(voice.From) +
                       " to " + TimeText(voice.To) + ".");
    voice = {h.Start, std::max(voice.To, h.End)};
  }
  return false;
}

// The voices of the group as they sound on after it, without judging.
void AddToVoices(const TVoiceTime& time, std::array<TSounding, 3>& voices) {
  for (const THeld& h : time)
    if (h.End > voices[h.Stem].To) voices[h.Stem] = {h.Start, h.End};
}

// The rules of the voices at the group, judged with what their earlier
// groups still hold: each voice's time held once, whole tuplets, a pitch
// once. The time of the group goes on into voices for the groups after it.
bool GroupVoiceRules(double at, const TGroup& members, std::array<TSounding, 3>& voices, TVoiceTime& time,
                     bool overlapOnly, TStaffFault& fault) {
  time.Of(members);
  return GroupOverlap(time, voices, fault) || (!overlapOnly && GroupVoiceFault(at, members, time, fault));
}

bool VoiceFaults(const std::vector<TSymbolState>& staff, bool overlapOnly, TStaffFault& fault) {
  fault = TStaffFault();
  std::array<TSounding, 3> voices{};
  TVoiceTime time;
  return AnyGroup(staff, [&](double at, const TGroup& group) {
    return GroupVoiceRules(at, group, voices, time, overlapOnly, fault);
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

void ForEachHeldPlace(const std::vector<TSymbolState>& staff,
                      const std::function<void(int stem, const TSymbolState& held)>& held) {
  TVoiceTime time;
  AnyGroup(staff, [&](double, const TGroup& group) {
    time.Of(group);
    for (const THeld& h : time) held(h.Stem, *h.Symbol);
    return false;
  });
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
  TVoiceTime time;
  return AnyGroup(states, [&](double position, const TGroup& group) {
    if (position < at) {
      time.Of(group);
      AddToVoices(time, voices);
      return false;
    }
    return position == at && (GroupFault(at, group, fault) || GroupVoiceRules(at, group, voices, time, false, fault));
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
