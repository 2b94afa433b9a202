// Settling a list of inputs or outputs after new ones were made beside the
// old: the old ones are marked, the new ones not. A marked entry X with an
// unmarked entry Y of the same name keeps its place, connections and value
// when the two match (Y goes and X takes over what the caller says), else X
// goes and Y stays; a marked entry without such a Y stays marked or goes, as
// the caller asks. Every change starts the walk again from the first entry,
// until a whole walk changes nothing.
#pragma once

#include <type_traits>

// first() gives the list's current first entry.
template <class First, class Matches, class TakeOver>
void MergeMarkedEntries(First first, Matches matches, TakeOver takeOver, bool deleteUnmatched) {
  using Port = std::remove_pointer_t<decltype(first())>;
  for (bool changed = true; changed;) {
    changed = false;
    for (Port* x = first(); x != nullptr; x = x->GetNext()) {
      if (!x->Marked) continue;
      Port* y = first();
      while (y != nullptr && (y->Marked || y->GetName() != x->GetName())) y = y->GetNext();
      if (y != nullptr) {
        if (matches(*x, *y)) {
          takeOver(*x, *y);
          delete y;
          x->Marked = false;
        } else {
          delete x;
        }
      } else if (deleteUnmatched) {
        delete x;
      } else {
        continue;
      }
      changed = true;
      break;
    }
  }
}
