/*
 * Keeps a singly linked chain behind a head item, where adding and removing both walk to the far
 * end.
 */
#include "music/MuzPartStack.h"

#include "foundation/Fundamenteel/DeleteChain.h"
#include "music/MuzAssert.h"
#include "music/MuzTreePart.h"

TPartMuzStackItem::~TPartMuzStackItem() {
  delete Contents;
  DeleteChainCut(Next, &TPartMuzStackItem::Next);
}

void TPartMuzStackItem::Push(TPartMuz* contents) {
  TPartMuzStackItem* last = this;
  while (last->Next) last = last->Next;
  last->Next = new TPartMuzStackItem(contents);
}

TPartMuzStackItem* TPartMuzStackItem::Pop() {
  if (!Next) return nullptr;
  TPartMuzStackItem* beforeLast = this;
  while (beforeLast->Next->Next) beforeLast = beforeLast->Next;
  TPartMuzStackItem* last = beforeLast->Next;
  // The popped item keeps its part and now belongs to the caller, who must delete it.
  beforeLast->Next = nullptr;
  return last;
}

int TPartMuzStackItem::Count() const {
  int count = 0;
  for (const TPartMuzStackItem* item = Next; item; item = item->Next) ++count;
  return count;
}

TPartMuz* TPartMuzStackItem::TakeContents() {
  MUZ_ASSERT(Contents != nullptr);
  TPartMuz* contents = Contents;
  // Without this the item's destructor would delete the part the caller now owns.
  Contents = nullptr;
  return contents;
}

void TPartMuzStackItem::Clear() {
  MUZ_ASSERT(Contents == nullptr);
  // The destructor of the next item takes the rest of the chain and their parts along.
  delete Next;
  Next = nullptr;
}
