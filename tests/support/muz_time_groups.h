// What every edit keeps on one staff of a single part: no time group starts
// before the one before it ends (its Position plus its shortest length; a
// gap may stay where a longer voice still sounds, as the rests that fill
// gaps measure a group by its longest symbol), and the members of one tuplet
// (the notes and rests of the staff at one Position with one MultiOol above
// 1) share one length and fill every place of their count. An empty text
// when that holds, else the fault.
#pragma once

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"

inline std::string TimeGroupFault(TSinglePartMuz* part, const TNoteStave* staff) {
  struct Group {
    double shortest = 0.0;
    std::map<int, std::pair<int, int>> tupletLength;  // MultiOol: length kind and dots
    std::map<int, std::set<int>> tupletPlaces;        // MultiOol: the posInOol taken
  };
  std::map<double, Group> groups;
  std::ostringstream fault;
  for (TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext()) {
    const TStaveTimeSymbol* t = AsTimeSymbol(s);
    if (!t || s->GetNoteStave() != staff) continue;
    Group& group = groups[s->GetPosition()];
    if (group.shortest == 0.0 || t->GetLength() < group.shortest) group.shortest = t->GetLength();
    const int multiOol = t->GetMultiOol();
    if (multiOol == 1) continue;
    const std::pair<int, int> length{t->GetNoteLengthKind(), t->GetPoints()};
    const auto [known, fresh] = group.tupletLength.emplace(multiOol, length);
    if (!fresh && known->second != length) {
      fault << "the tuplet of " << multiOol << " at " << s->GetPosition() << " has members of lengths "
            << known->second.first << "." << known->second.second << " and " << length.first << "." << length.second;
      return fault.str();
    }
    group.tupletPlaces[multiOol].insert(t->GetPosInOol());
  }
  const Group* previous = nullptr;
  double previousAt = 0.0;
  for (const auto& [at, group] : groups) {
    for (const auto& [multiOol, places] : group.tupletPlaces)
      if (static_cast<int>(places.size()) != multiOol) {
        fault << "the tuplet of " << multiOol << " at " << at << " fills " << places.size() << " places";
        return fault.str();
      }
    if (previous && at < previousAt + previous->shortest) {
      fault << "the time group at " << at << " starts before the one at " << previousAt << " ends ("
            << previousAt + previous->shortest << ")";
      return fault.str();
    }
    previous = &group;
    previousAt = at;
  }
  return {};
}
