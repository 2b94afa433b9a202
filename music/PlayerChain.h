// The singly linked chains of the players document (its compound players,
// and each compound player's one-players): items linked by GetNext and
// SetNext from a head pointer, inserted after a given item and taken out
// again. A chain never loses its last item.
#pragma once

#include <cstddef>

#include "music/MuzAssert.h"

// Puts item after `after`, which is in the chain; at the head when the chain
// is empty or after is null.
template <class Item>
void InsertIntoChain(Item*& head, Item* after, Item* item) {
  if (head != nullptr && after != nullptr) {
    Item* previous = head;
    while (previous != after) {
      MUZ_ASSERT(previous->GetNext() != nullptr);
      previous = previous->GetNext();
    }
    item->SetNext(after->GetNext());
    after->SetNext(item);
  } else {
    item->SetNext(head);
    head = item;
  }
}

// Unlinks the player, which is in the chain and not its only item; the
// caller deletes it.
template <class Item>
void RemoveFromChain(Item*& head, Item* deletePlayer) {
  MUZ_ASSERT(deletePlayer != NULL);
  if (deletePlayer == head) {
    MUZ_ASSERT(deletePlayer->GetNext() != nullptr);
    head = deletePlayer->GetNext();
    deletePlayer->SetNext(nullptr);
    return;
  }
  for (Item* previous = head; previous != nullptr; previous = previous->GetNext()) {
    if (previous->GetNext() == deletePlayer) {
      previous->SetNext(deletePlayer->GetNext());
      deletePlayer->SetNext(nullptr);
      return;
    }
  }
  MUZ_ASSERT(false);
}

// The chain's length and the 1-based place of item in it (0: not in it).
template <class Item>
void CountChain(Item* head, const Item* item, int& count, int& position) {
  count = 0;
  position = 0;
  for (Item* p = head; p != nullptr; p = p->GetNext()) {
    ++count;
    if (p == item) position = count;
  }
}
