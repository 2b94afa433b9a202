// Deleting a singly linked chain of owned items: one item after the other in
// a loop, so that a long chain never recurses once per item.
#pragma once

#include <functional>
#include <utility>

// Deletes first and every item after it. next gives the item after an item
// (a member such as &Item::Next or &Item::GetNext, or a function); it is
// asked before the item goes.
template <typename Item, typename Next>
void DeleteChain(Item* first, Next next) {
  while (first != nullptr) {
    Item* rest = std::invoke(next, first);
    delete first;
    first = rest;
  }
}

// The same for items whose destructor deletes the items after them: each item
// is cut from the rest before it goes, so only the loop deletes the rest.
template <typename Item>
void DeleteChainCut(Item* first, Item* Item::*next) {
  DeleteChain(first, [next](Item* item) { return std::exchange(item->*next, nullptr); });
}
