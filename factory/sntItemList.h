// The lists a connection dialog offers: each item a text and the source or
// target it stands for, item 0 the "<none>" item without one, and the set of
// items the user selected. The window shows them in its list boxes.
#pragma once

#include <set>
#include <string>
#include <vector>

class TSountoryInputSource;
class TSountoryOutputTarget;

template <class T>
struct TSntItem {
  std::string Text;
  T* Object = nullptr;
};

using TSntSourceItems = std::vector<TSntItem<TSountoryInputSource>>;
using TSntTargetItems = std::vector<TSntItem<TSountoryOutputTarget>>;
// Indices of the selected items.
using TSntSelection = std::set<int>;

inline constexpr const char* SntNoneItemText = "<none>";

// The index of the item that stands for object, or -1 when none does.
template <class T>
int IndexOfSntItem(const std::vector<TSntItem<T>>& list, const T* object) {
  if (object == nullptr) return -1;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].Object == object) return static_cast<int>(i);
  }
  return -1;
}
