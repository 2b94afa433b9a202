// Trees of music parts as compact strings, for tests. A tree is a sequence
// of items separated by blanks; an item is the label of a single part, a
// repeat "R(...)" or turns "T1,2(...)" around a sequence, turns written with
// the Counts of their turn items ("T(...)" has none). Sequences nest to the
// right, as the document's inserts make them.
#pragma once

#include <cctype>
#include <string>

#include "music/MuzBar.h"
#include "music/MuzSelectPartItem.h"
#include "music/MuzTreePart.h"
#include "music/unitmuz.h"

namespace muz_part_tree {

inline TPartMuz* ParseSequence(TMuzData& data, const std::string& spec, size_t& at);

inline TPartMuz* ParseItem(TMuzData& data, const std::string& spec, size_t& at) {
  const char kind = spec[at];
  size_t open = at + 1;
  while (kind == 'T' && open < spec.size() && (std::isdigit(static_cast<unsigned char>(spec[open])) || spec[open] == ','))
    ++open;
  if ((kind == 'R' || kind == 'T') && open < spec.size() && spec[open] == '(') {
    const std::string counts = spec.substr(at + 1, open - at - 1);
    at = open + 1;
    TPartMuz* child = ParseSequence(data, spec, at);
    ++at;  // ')'
    if (kind == 'R')
      return new TLoopPartMuz(&data, child, unitValue(GHDInteger, 2, EHNone, VDPositiveNotZero), PartTempoFactor(1.0),
                              PartTempoFactor(1.0));
    auto* turns = new TSelectPartMuz(&data, child, PartTempoFactor(1.0), PartTempoFactor(1.0));
    size_t from = 0;
    while (from < counts.size()) {
      size_t comma = counts.find(',', from);
      if (comma == std::string::npos) comma = counts.size();
      turns->AddTurnItem(unitValue(GHDInteger, std::stoi(counts.substr(from, comma - from)), EHNone),
                         unitValue(GHDInteger, 0, EHNone), PartTempoFactor(1.0));
      from = comma + 1;
    }
    return turns;
  }
  std::string label;
  while (at < spec.size() && std::isalnum(static_cast<unsigned char>(spec[at]))) label += spec[at++];
  auto* single = new TSinglePartMuz(&data, PartTempoFactor(1.0), PartTempoFactor(1.0));
  new TMuzBar(single, 4, 4, 0);
  single->AddClefsForAllStaves();
  single->SetPartLabel(label);
  return single;
}

inline TPartMuz* ParseSequence(TMuzData& data, const std::string& spec, size_t& at) {
  TPartMuz* first = ParseItem(data, spec, at);
  if (at < spec.size() && spec[at] == ' ') {
    ++at;
    return new TConcatPartMuz(&data, first, ParseSequence(data, spec, at));
  }
  return first;
}

}  // namespace muz_part_tree

// Replaces the document's part tree by the one the string describes.
inline void BuildPartTree(TUnitMuz& doc, const std::string& spec) {
  size_t at = 0;
  doc.SetSelMusTreeItem(nullptr);
  doc.SelectSymbol(nullptr);
  doc.SetHotspotSymbol(nullptr);
  TMuzData& data = doc.GetMuzData();
  delete data.SetRootChild(muz_part_tree::ParseSequence(data, spec, at));
}

inline std::string CompactTree(const TPartMuz* part) {
  switch (part->GetPartMuzKind()) {
    case partMuzSingle: return part->GetTreeViewLabel();
    case partMuzConcat: {
      auto* concat = static_cast<const TConcatPartMuz*>(part);
      return CompactTree(concat->GetFirstPart()) + " " + CompactTree(concat->GetSecondPart());
    }
    case partMuzLoop: return "R(" + CompactTree(static_cast<const TLoopPartMuz*>(part)->GetLoopPart()) + ")";
    case partMuzSelect: {
      auto* turns = static_cast<const TSelectPartMuz*>(part);
      std::string counts;
      for (TSelectPartItem* item = turns->GetSelectPartItems()->GetNext(); item; item = item->GetNext())
        counts += (counts.empty() ? "" : ",") +
                  std::to_string(static_cast<int>(static_cast<TCountSelectPartItem*>(item)->GetCount().GetValue()));
      return "T" + counts + "(" + CompactTree(turns->GetSelectPart()) + ")";
    }
    default: return CompactTree(static_cast<const TStartPartMuz*>(part)->GetChild());
  }
}

inline std::string CompactTree(const TUnitMuz& doc) { return CompactTree(doc.GetMuzData().GetStartPartMuz()); }

// The single part of the label, or the first repeat ("R") or turns ("T") part.
inline TPartMuz* FindPart(TPartMuz* part, const std::string& label) {
  if (!part) return nullptr;
  switch (part->GetPartMuzKind()) {
    case partMuzSingle: return part->GetTreeViewLabel() == label ? part : nullptr;
    case partMuzConcat: {
      auto* concat = static_cast<TConcatPartMuz*>(part);
      if (TPartMuz* found = FindPart(concat->GetFirstPart(), label)) return found;
      return FindPart(concat->GetSecondPart(), label);
    }
    case partMuzLoop:
      if (label == "R") return part;
      return FindPart(static_cast<TLoopPartMuz*>(part)->GetLoopPart(), label);
    case partMuzSelect:
      if (label == "T") return part;
      return FindPart(static_cast<TSelectPartMuz*>(part)->GetSelectPart(), label);
    default: return FindPart(static_cast<TStartPartMuz*>(part)->GetChild(), label);
  }
}

inline TPartMuz* FindPart(TUnitMuz& doc, const std::string& label) {
  return FindPart(doc.GetMuzData().GetStartPartMuz(), label);
}

// The label of a selected item as CompactTree writes it; "-" for none, "T<n>" for a turn item.
inline std::string SelectedLabel(const TUnitMuz& doc) {
  const TMusTreeItem* item = doc.GetSelMusTreeItem();
  if (!item) return "-";
  if (item->GetMusTreeItemKind() == musTreeItemTurn)
    return "T" + std::to_string(static_cast<int>(static_cast<const TCountSelectPartItem*>(item)->GetCount().GetValue()));
  const auto* part = static_cast<const TPartMuz*>(item);
  if (part->GetPartMuzKind() == partMuzLoop) return "R";
  if (part->GetPartMuzKind() == partMuzSelect) return "T";
  return part->GetTreeViewLabel();
}
