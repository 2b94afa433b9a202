// Packs rectangles leftwards from a right edge: each new rectangle stands with
// its right side at MaxX or at the left side of the leftmost placed rectangle
// that overlaps it vertically. The music layout stacks the symbols in front of
// a note with it and reads their total width from the bounds.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "foundation/Grafisch/ruimtelijk/RectAlignItem.h"

class TRectAlignContainer {
 public:
  TRectAlignContainer() = default;
  TRectAlignContainer(const TRectAlignContainer&) = delete;
  TRectAlignContainer& operator=(const TRectAlignContainer&) = delete;
  ~TRectAlignContainer() = default;  // the first item frees the rest

  void SetMaxX(int x) {
    HasMaxX = true;
    MaxX = x;
  }
  bool GetHasMaxX() const { return HasMaxX; }
  int GetMaxX() const { return MaxX; }

  // The most recently added item; the others follow through GetNext.
  TRectAlignItem* GetItems() const { return Items.get(); }

  // Places a rectangle from top to bottom of the given width and returns it;
  // the container keeps it. MaxX must have been set: without it the program ends.
  TRectAlignItem* Add(int top, int bottom, int width) {
    if (!HasMaxX) {
      std::fprintf(stderr, "Assertion failed: HasMaxX, file %s, line %d\n", __FILE__, __LINE__);
      std::abort();
    }
    int x = MaxX;
    for (const TRectAlignItem* item = Items.get(); item != nullptr; item = item->GetNext())
      if (Overlaps(*item, top, bottom)) x = std::min(x, item->Left);
    auto added = std::make_unique<TRectAlignItem>(x - width, top, x, bottom, this);
    added->Next = std::move(Items);
    Items = std::move(added);
    return Items.get();
  }

  // The smallest rectangle that encloses every item; none for an empty container.
  std::optional<TAlignRect> GetBounds() const {
    if (!Items) return std::nullopt;
    TAlignRect bounds = Items->GetRect();
    for (const TRectAlignItem* item = Items->GetNext(); item != nullptr; item = item->GetNext()) {
      bounds.Left = std::min(bounds.Left, item->Left);
      bounds.Top = std::min(bounds.Top, item->Top);
      bounds.Right = std::max(bounds.Right, item->Right);
      bounds.Bottom = std::max(bounds.Bottom, item->Bottom);
    }
    return bounds;
  }

  // Moves every item, and MaxX when it is set, by dx and dy.
  void Shift(int dx, int dy) {
    if (HasMaxX) MaxX += dx;
    for (TRectAlignItem* item = Items.get(); item != nullptr; item = item->GetNext()) {
      item->Left += dx;
      item->Right += dx;
      item->Top += dy;
      item->Bottom += dy;
    }
  }

  // Whether a placed item stands in the way of a new rectangle from top to
  // bottom. For items of positive height this is the overlap of the half-open
  // vertical ranges: rectangles that only touch do not overlap.
  static bool Overlaps(const TRectAlignItem& item, int top, int bottom) {
    return (item.Top >= top || top < item.Bottom) && (item.Top < bottom || bottom >= item.Bottom);
  }

 private:
  std::unique_ptr<TRectAlignItem> Items;
  bool HasMaxX = false;
  int MaxX = 0;
};
