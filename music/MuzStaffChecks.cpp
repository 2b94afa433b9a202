#include "music/MuzStaffChecks.h"

#include <map>
#include <sstream>
#include <vector>

#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"

namespace {

std::string TimeText(double t) {
  std::ostringstream text;
  text << t;
  return text.str();
}

std::string TupletName(int multiOol) {
  static const char* const names[] = {"", "", "twin", "triplet", "quadruplet", "quintuplet"};
  return multiOol >= 2 && multiOol <= 5 ? names[multiOol] : "tuplet";
}

bool Found(TStaffFault& fault, TStaveTimeSymbol* symbol, const std::string& reason) {
  fault.Symbol = symbol;
  fault.Reason = reason;
  return true;
}

// The notes and rests of the staff at one Position, in list order.
struct TTimeGroup {
  double At = 0.0;
  std::vector<TStaveTimeSymbol*> Members;
};

std::vector<TTimeGroup> TimeGroupsOf(const TSinglePartMuz* part, const TNoteStave* staff) {
  std::vector<TTimeGroup> groups;
  for (TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext()) {
    TStaveTimeSymbol* t = AsTimeSymbol(s);
    if (!t || s->GetNoteStave() != staff) continue;
    if (groups.empty() || groups.back().At != s->GetPosition()) groups.push_back({s->GetPosition(), {}});
    groups.back().Members.push_back(t);
  }
  return groups;
}

bool SameLength(const TStaveTimeSymbol* a, const TStaveTimeSymbol* b) {
  return a->GetNoteLengthKind() == b->GetNoteLengthKind() && a->GetPoints() == b->GetPoints();
}

// A tuplet of one length with every member, and voices of one shape, at one Position.
bool GroupFault(const TTimeGroup& group, TStaffFault& fault) {
  const std::vector<TStaveTimeSymbol*>& members = group.Members;
  for (std::size_t i = 0; i < members.size(); ++i) {
    TStaveTimeSymbol* s = members[i];
    const TMuzNote* note = AsNote(s);
    for (std::size_t j = 0; j < i; ++j) {
      const TStaveTimeSymbol* e = members[j];
      if (s->GetMultiOol() > 1 && e->GetMultiOol() == s->GetMultiOol() && !SameLength(e, s))
        return Found(fault, s,
                     "The members of the " + TupletName(s->GetMultiOol()) + " at " + TimeText(group.At) +
                         " differ in length.");
      const TMuzNote* other = AsNote(e);
      if (note && other && other->GetPosInOol() == note->GetPosInOol() &&
          other->GetDrawStick() == note->GetDrawStick() &&
          (!SameLength(other, note) || other->GetMultiOol() != note->GetMultiOol() ||
           other->GetNoteArt() != note->GetNoteArt()))
        return Found(fault, s,
                     "The notes of one voice at " + TimeText(group.At) +
                         " differ in length, dots, tuplet or articulation.");
    }
  }
  std::map<int, std::vector<bool>> places;  // of each tuplet count: the members there
  std::map<int, TStaveTimeSymbol*> firsts;
  for (TStaveTimeSymbol* s : members) {
    if (s->GetMultiOol() < 2) continue;
    std::vector<bool>& taken = places[s->GetMultiOol()];
    taken.resize(static_cast<std::size_t>(s->GetMultiOol()));
    taken[static_cast<std::size_t>(s->GetPosInOol())] = true;
    firsts.emplace(s->GetMultiOol(), s);
  }
  for (const auto& [multiOol, taken] : places)
    for (std::size_t k = 0; k < taken.size(); ++k)
      if (!taken[k])
        return Found(fault, firsts[multiOol],
                     "The " + TupletName(multiOol) + " at " + TimeText(group.At) + " lacks its member " +
                         std::to_string(k + 1) + ".");
  return false;
}

}  // namespace

bool FindStaffFault(const TSinglePartMuz* part, const TNoteStave* staff, TStaffFault& fault) {
  fault = TStaffFault();
  double end = 0.0;  // where the time group before ends
  double previous = 0.0;
  for (const TTimeGroup& group : TimeGroupsOf(part, staff)) {
    if (GroupFault(group, fault)) return true;
    TStaveTimeSymbol* first = group.Members.front();
    if (group.At < end)
      return Found(fault, first,
                   "A time group at " + TimeText(group.At) + " starts before the one at " + TimeText(previous) +
                       " ends at " + TimeText(end) + ".");
    if (group.At > end) {
      fault.Silence = true;
      return Found(fault, first,
                   "Nothing sounds on the staff from " + TimeText(end) + " to " + TimeText(group.At) + ".");
    }
    double shortest = first->GetLength();
    for (TStaveTimeSymbol* s : group.Members)
      if (s->GetLength() < shortest) shortest = s->GetLength();
    previous = group.At;
    end = group.At + shortest;
  }
  return false;
}

bool MendAndFindStaffFault(TSinglePartMuz* part, TNoteStave* staff, TStaffFault& fault) {
  part->FillRests(staff);
  return FindStaffFault(part, staff, fault);
}

bool FindVoiceOverlap(const TSinglePartMuz* part, const TNoteStave* staff, TStaffFault& fault) {
  fault = TStaffFault();
  struct TSounding {
    double From = 0.0;
    double To = 0.0;
  };
  std::map<int, TSounding> voices;  // of each stem: the latest note
  for (const TTimeGroup& group : TimeGroupsOf(part, staff)) {
    for (TStaveTimeSymbol* s : group.Members) {
      const TMuzNote* note = AsNote(s);
      if (!note) continue;
      const auto voice = voices.find(note->GetDrawStick());
      if (voice != voices.end() && group.At < voice->second.To)
        return Found(fault, s,
                     "A note at " + TimeText(group.At) + " starts while the note of its voice at " +
                         TimeText(voice->second.From) + " sounds until " + TimeText(voice->second.To) + ".");
    }
    for (TStaveTimeSymbol* s : group.Members)
      if (const TMuzNote* note = AsNote(s)) {
        TSounding& voice = voices[note->GetDrawStick()];
        if (group.At + s->GetLength() > voice.To) voice = {group.At, group.At + s->GetLength()};
      }
  }
  return false;
}
