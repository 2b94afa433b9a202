// The stack of parts the music file reader collects while it reads the part
// tree: a head item without contents followed by items that each own a part.
#pragma once

class TPartMuz;

class TPartMuzStackItem {
 public:
  TPartMuzStackItem() = default;
  explicit TPartMuzStackItem(TPartMuz* contents) : Contents(contents) {}
  TPartMuzStackItem(const TPartMuzStackItem&) = delete;
  TPartMuzStackItem& operator=(const TPartMuzStackItem&) = delete;
  // Deletes its part and every item after it.
  ~TPartMuzStackItem();

  // Appends a new item owning the part at the end of the chain.
  void Push(TPartMuz* contents);
  // Detaches and returns the last item; null when only this item is left.
  TPartMuzStackItem* Pop();
  // The number of items after this one.
  int Count() const;
  // Hands the part over to the caller; the item must hold one.
  TPartMuz* TakeContents();
  // Deletes every item after this one; this item must hold no part.
  void Clear();

  TPartMuzStackItem* GetNext() const { return Next; }
  TPartMuz* GetContents() const { return Contents; }

 private:
  TPartMuzStackItem* Next = nullptr;
  TPartMuz* Contents = nullptr;
};
