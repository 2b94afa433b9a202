// TSntList: the singly linked lists of a factory (its inputs, outputs and
// nodes) and of a node (its inputs and outputs). The objects link themselves
// in when they are made and out when they go; the list never owns them. An
// object type lists TSntList<itself> as a friend, which reaches its Next.
#pragma once

template <class T>
class TSntList {
 public:
  TSntList() = default;
  TSntList(const TSntList&) = delete;
  TSntList& operator=(const TSntList&) = delete;

  T* First() const { return first; }
  bool Empty() const { return first == nullptr; }

  void Append(T* item) {
    item->Next = nullptr;
    if (first == nullptr) {
      first = item;
    } else {
      last->Next = item;
    }
    last = item;
  }
  void PushFront(T* item) {
    item->Next = first;
    first = item;
    if (last == nullptr) last = item;
  }
  // Unlinks the item; false when the list does not hold it.
  bool Remove(T* item) {
    T* before = nullptr;
    for (T* p = first; p != nullptr; before = p, p = p->Next) {
      if (p != item) continue;
      (before == nullptr ? first : before->Next) = p->Next;
      if (last == p) last = before;
      p->Next = nullptr;
      return true;
    }
    return false;
  }
  int Count() const {
    int n = 0;
    for (T* p = first; p != nullptr; p = p->Next) ++n;
    return n;
  }
  // Deletes the first object until none is left; each unlinks itself.
  void DeleteAll() {
    while (first != nullptr) delete first;
  }

 private:
  T* first = nullptr;
  T* last = nullptr;
};
