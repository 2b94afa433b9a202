// What a staff keeps while a paint lays out and draws a single part: its
// lists of layout items and the clefs in force. It lasts one paint; when a
// part is done every list is empty.
#pragma once

#include <vector>

class TClef;
class TDrawXClefsItem;
class TDrawXNoteShiftsItem;
class TDrawXNotesItem;
class TDrawXSilItem;

// A singly linked list of layout items in the order they were made. After a
// bar is drawn its last item may stay as the cursor in front of First, so
// that the next bar can tie to it.
template <typename Item>
struct TLayoutItemList {
  Item* Cursor = nullptr;
  Item* First = nullptr;
  Item* Last = nullptr;
  bool IsEmpty() const { return !Cursor && !First; }
};

struct TStaveLayoutState {
  TStaveLayoutState() = default;
  TStaveLayoutState(const TStaveLayoutState&) = delete;
  TStaveLayoutState& operator=(const TStaveLayoutState&) = delete;
  ~TStaveLayoutState() { Clear(); }
  // Deletes every item and forgets the clefs.
  void Clear();
  // Deletes the items of the bar that ends at barEnd; the last notes item of
  // the bar stays as its list's cursor when a later item follows it.
  void DeleteBar(double barEnd);
  bool IsEmpty() const;

  TLayoutItemList<TDrawXNotesItem> UpNotesLayout;
  TLayoutItemList<TDrawXNotesItem> DownNotesLayout;
  TLayoutItemList<TDrawXSilItem> RestsLayout;
  TLayoutItemList<TDrawXClefsItem> ClefsLayout;
  // The accidentals items of the bar being finished.
  std::vector<TDrawXNoteShiftsItem*> ShiftsLayout;
  // The Position of the symbol of this staff last added in this paint.
  double LastLayoutPosition = 0.0;
  // The clef in force while the finished bars are walked.
  TClef* CurrentClef = nullptr;
  // The last clef of the staff met in list order: the clef that stands
  // before the next symbol added.
  TClef* ClefBeforeNext = nullptr;
};
