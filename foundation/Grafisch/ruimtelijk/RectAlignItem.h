// One rectangle placed by a rectangle alignment container, in screen
// coordinates (Y grows downwards). The container owns its items.
#pragma once

#include <memory>

class TRectAlignContainer;

// A plain rectangle: Left to Right, Top to Bottom.
struct TAlignRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  bool operator==(const TAlignRect&) const = default;
};

class TRectAlignItem {
 public:
  TRectAlignItem(int left, int top, int right, int bottom, TRectAlignContainer* container)
      : Left(left), Top(top), Right(right), Bottom(bottom), Container(container) {}
  TRectAlignItem(const TRectAlignItem&) = delete;
  TRectAlignItem& operator=(const TRectAlignItem&) = delete;
  // Frees the items after this one as well, one by one.
  ~TRectAlignItem() {
    std::unique_ptr<TRectAlignItem> rest = std::move(Next);
    while (rest) rest = std::move(rest->Next);
  }

  TRectAlignContainer* GetContainer() const { return Container; }
  // The item added before this one, or null.
  TRectAlignItem* GetNext() const { return Next.get(); }
  TAlignRect GetRect() const { return {Left, Top, Right, Bottom}; }

  int Left;
  int Top;
  int Right;
  int Bottom;

 private:
  friend class TRectAlignContainer;
  TRectAlignContainer* Container;
  std::unique_ptr<TRectAlignItem> Next;
};
