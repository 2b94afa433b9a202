/*
 * Computes colours and transparency factors along a palette, kept as a singly linked chain of
 * items in ascending position. A lookup walks to the item that begins the interval around a
 * position, then blends from that item's After value to the next item's Before value. Searches and
 * edits go forward from the item they are called on, so the palette starts them at its first item.
 * A shared_ptr with its own deleter owns the whole chain: assignment shares it, copy construction
 * duplicates it.
 */
#include "foundation/Grafisch/ColorPalette1D.h"

#include <cmath>
#include <vector>

#include "foundation/Values/ColorAlg.h"
#include "foundation/Values/NumericAlg.h"
#include "foundation/guialg.h"

unitValue PalettePosition(double position, TUnitKind unit) {
  return unitValue(GHDFactor, position, unit, VDZeroExclOneExcl);
}
unitValue PaletteTransFactor(double factor, TUnitKind unit) {
  return unitValue(GHDFactor, factor, unit, VDZeroInclOneIncl);
}
unitValue PaletteSuperFactor(double factor, TUnitKind unit) { return unitValue(GHDFactor, factor, unit, VDAllValues); }

// ---- TColorPalette1DItem ----------------------------------------------------

TColorPalette1DItem::TColorPalette1DItem(const unitValue& position, TColor colorBefore,
                                         const unitValue& transFactorBefore)
    : Position(position),
      ColorBefore(colorBefore),
      TransFactorBefore(transFactorBefore),
      TransFactorAfter(PaletteTransFactor(1, EHPerc)),
      SuperFactorBefore(PaletteSuperFactor(1)),
      SuperFactorAfter(PaletteSuperFactor(1)) {}

// The copy starts unlinked. Taking over the link would put the following items in two chains, and
// both would delete them.
TColorPalette1DItem::TColorPalette1DItem(const TColorPalette1DItem& o)
    : UseColorAfter(o.UseColorAfter),
      Position(o.Position),
      NextColorPalette1DItem(nullptr),
      ColorBefore(o.ColorBefore),
      ColorAfter(o.ColorAfter),
      TransFactorBefore(o.TransFactorBefore),
      TransFactorAfter(o.TransFactorAfter),
      SuperFactorBefore(o.SuperFactorBefore),
      SuperFactorAfter(o.SuperFactorAfter),
      SuperAnchorColorBefore(o.SuperAnchorColorBefore),
      SuperAnchorColorAfter(o.SuperAnchorColorAfter) {}

// UseColorAfter has to be set before this call, or the assertion fails.
void TColorPalette1DItem::SetColorAfter(TColor c) {
  GUI_ASSERT(UseColorAfter);
  ColorAfter = c;
}

void TColorPalette1DItem::SetSuperAnchorColorAfter(TColor c) {
  GUI_ASSERT(UseColorAfter);
  SuperAnchorColorAfter = c;
}

// Raises x itself to this item's position when it lies before it, so the caller goes on with the
// corrected value. A position equal to an item's belongs to the interval that ends there: with
// items at 0, 0.5 and 1, x = 0.5 gives the item at 0.
const TColorPalette1DItem* TColorPalette1DItem::IntervalOf(double& x) const {
  const TColorPalette1DItem* a = this;
  if (x < a->GetDPosition()) x = a->GetDPosition();
  // A walk, not a recursion per item: chains read from files may be long.
  while (true) {
    const TColorPalette1DItem* b = a->NextColorPalette1DItem;
    if (!b) {
      // This local is always null, so the assertion fails whenever x lies beyond the last item.
      // The callers then find no next item and answer with the Before value of the item returned
      // here.
      const TColorPalette1DItem* NextColorPalette1DItem = nullptr;
      GUI_ASSERT(NextColorPalette1DItem != NULL);
      return a;
    }
    if (x > b->GetDPosition()) {
      a = b;
      continue;
    }
    return a;
  }
}

namespace {

// The fraction of x between two positions; 0 over an empty interval.
double FractionBetween(double x, double from, double to) {
  // Two items may share a position, which leaves no width to scale by. The negated test also
  // catches a NaN bound.
  if (!(to > from)) return 0;
  return Clamp(MapRange(x, from, to, 0, 1), 0, 1);
}

}  // namespace

TColor TColorPalette1DItem::ColorAt(double position) const {
  const TColorPalette1DItem* a = IntervalOf(position);
  const TColorPalette1DItem* b = a->NextColorPalette1DItem;
  if (!b) return a->ColorBefore;
  const double f = FractionBetween(position, a->GetDPosition(), b->GetDPosition());
  return BlendColors(a->GetColorAfter(), b->ColorBefore, f);
}

double TColorPalette1DItem::TransFactorAt(double position) const {
  const TColorPalette1DItem* a = IntervalOf(position);
  const TColorPalette1DItem* b = a->NextColorPalette1DItem;
  if (!b) return a->TransFactorBefore.GetValue();
  const double f = FractionBetween(position, a->GetDPosition(), b->GetDPosition());
  return MapRange(f, 0, 1, a->GetTransFactorAfter().GetValue(), b->TransFactorBefore.GetValue());
}

TColorPalette1DItem* TColorPalette1DItem::LastItem() {
  TColorPalette1DItem* item = this;
  while (item->NextColorPalette1DItem) item = item->NextColorPalette1DItem;
  return item;
}

// Searches by pointer, not by position, so it also works while the item's position is out of
// order. The first item has no predecessor and gives null.
TColorPalette1DItem* TColorPalette1DItem::PreviousItem(TColorPalette1DItem* item) {
  if (item == this) return nullptr;
  TColorPalette1DItem* a = this;
  while (a->NextColorPalette1DItem != item) {
    if (!a->NextColorPalette1DItem) {
      TColorPalette1DItem* NextColorPalette1DItem = nullptr;
      GUI_ASSERT(NextColorPalette1DItem != NULL);
      return nullptr;
    }
    a = a->NextColorPalette1DItem;
  }
  return a;
}

bool TColorPalette1DItem::PositionExists(double position, const TColorPalette1DItem* skip) const {
  for (const TColorPalette1DItem* item = this; item; item = item->NextColorPalette1DItem)
    if (item != skip && item->GetDPosition() == position) return true;
  return false;
}

// The chain owns the new item; the returned pointer is only for further changes to it. With items
// at 0, 0.5 and 1, position 0.7 passes the first two and is linked before the one at 1.
TColorPalette1DItem* TColorPalette1DItem::AddItem(const unitValue& newPosition, TColor colour,
                                                  const unitValue& transFactor) {
  const double position = newPosition.GetValue();
  TColorPalette1DItem* a = this;
  while (true) {
    // Checked at every item passed: an equal position goes on past the item
    // that has it, and that item reports it.
    {
      const double Position = a->GetDPosition();
      GUI_ASSERT(position > Position);
    }
    TColorPalette1DItem* next = a->NextColorPalette1DItem;
    if (!next || position < next->GetDPosition()) {
      auto* item = new TColorPalette1DItem(newPosition, colour, transFactor);
      item->NextColorPalette1DItem = next;
      a->NextColorPalette1DItem = item;
      return item;
    }
    a = next;
  }
}

// The item must not be in a chain, since its link is overwritten. It goes behind items of equal
// position, and never before the item this is called on.
void TColorPalette1DItem::InsertItem(TColorPalette1DItem* item) {
  TColorPalette1DItem* a = this;
  while (a->NextColorPalette1DItem && item->GetDPosition() >= a->NextColorPalette1DItem->GetDPosition())
    a = a->NextColorPalette1DItem;
  item->NextColorPalette1DItem = a->NextColorPalette1DItem;
  a->NextColorPalette1DItem = item;
}

// Unlinks without deleting: the removed item is the caller's to delete or insert again. The
// assertions keep the items at 0 and 1 in place, so the chain retains both ends.
TColorPalette1DItem* TColorPalette1DItem::RemoveItem(TColorPalette1DItem* toRemove) {
  GUI_ASSERT(toRemove->GetDPosition() > 0 && toRemove->GetDPosition() < 1);
  TColorPalette1DItem* prevItem = PreviousItem(toRemove);
  GUI_ASSERT(prevItem);
  TColorPalette1DItem* nextItem = toRemove->NextColorPalette1DItem;
  GUI_ASSERT(nextItem);
  if (prevItem) prevItem->NextColorPalette1DItem = nextItem;
  // Without this, a later DeleteChain on the removed item would also delete items still in the
  // chain.
  toRemove->NextColorPalette1DItem = nullptr;
  return prevItem;
}

// Meant for an item whose position has already been changed, so RemoveItem's range assertion
// applies to the new position.
void TColorPalette1DItem::MoveItem(TColorPalette1DItem* item) {
  RemoveItem(item);
  InsertItem(item);
}

// Gathers the pointers first, because a deleted item can no longer be asked for its successor.
// This item is deleted last, so the caller must not touch it afterwards and has to replace any
// link to it.
void TColorPalette1DItem::DeleteChain() {
  std::vector<TColorPalette1DItem*> items;
  for (TColorPalette1DItem* item = this; item; item = item->NextColorPalette1DItem) items.push_back(item);
  for (auto it = items.rbegin(); it != items.rend(); ++it) delete *it;
}

// ---- TColorPalette1D ----------------------------------------------------------

namespace {

// The deleter walks the chain as it stands when the last owner lets go, so items added later are
// deleted too and removed ones are not.
std::shared_ptr<TColorPalette1DItem> OwnChain(TColorPalette1DItem* begin) {
  return std::shared_ptr<TColorPalette1DItem>(begin, [](TColorPalette1DItem* item) { item->DeleteChain(); });
}

}  // namespace

TColorPalette1D::TColorPalette1D(bool cyclic, TColor beginColor, TColor endColor) : Cyclic(cyclic) {
  auto* begin = new TColorPalette1DItem(PalettePosition(0), beginColor, PaletteTransFactor(1, EHNone));
  begin->TransFactorAfter = PaletteTransFactor(1, EHNone);
  auto* end = new TColorPalette1DItem(PalettePosition(1), endColor, PaletteTransFactor(1, EHNone));
  begin->NextColorPalette1DItem = end;
  FirstItem = OwnChain(begin);
}

TColorPalette1D::TColorPalette1D(const TColorPalette1D& other)
    : UseSuperFactor(other.UseSuperFactor), Cyclic(other.Cyclic), UseTransparency(other.UseTransparency) {
  const TColorPalette1DItem* from = other.FirstItem.get();
  auto* begin = new TColorPalette1DItem(*from);
  // Owned before the other items are copied, so that an allocation that throws still deletes those
  // already linked.
  FirstItem = OwnChain(begin);
  TColorPalette1DItem* last = begin;
  for (from = from->NextColorPalette1DItem; from; from = from->NextColorPalette1DItem) {
    last->NextColorPalette1DItem = new TColorPalette1DItem(*from);
    last = last->NextColorPalette1DItem;
  }
}

TColorPalette1D& TColorPalette1D::operator=(const TColorPalette1D& other) {
  UseSuperFactor = other.UseSuperFactor;
  Cyclic = other.Cyclic;
  UseTransparency = other.UseTransparency;
  // Both palettes now hold the same items, and a change to an item through one shows in the other.
  // The former chain is deleted if no other palette holds it.
  FirstItem = other.FirstItem;
  return *this;
}

bool TColorPalette1D::operator==(const TColorPalette1D& other) const {
  // Compares the identity of the chain, not its colours: a copy-constructed palette has its own
  // items and is therefore unequal to its source.
  return Cyclic == other.Cyclic && FirstItem == other.FirstItem;
}

TColor TColorPalette1D::ColorAt(double position) const {
  // NaN compares false with every bound, so it is replaced before the range step. After that, 1.25
  // becomes 0.25 in a cyclic palette and 1 in another.
  if (std::isnan(position)) position = 0;
  position = Cyclic ? WrapIntoRange(position, 0, 1) : Clamp(position, 0, 1);
  return FirstItem->ColorAt(position);
}

void TColorPalette1D::BlendAllColors(TColor colour, double factor) {
  for (TColorPalette1DItem* item = FirstItem.get(); item; item = item->NextColorPalette1DItem) {
    item->ColorBefore = BlendColors(colour, item->ColorBefore, factor);
    item->ColorAfter = BlendColors(colour, item->ColorAfter, factor);
  }
}

// Takes ownership of newBegin and its chain. The present first item stays the same object, because
// the shared_ptr of this palette, and of those assigned from it, points at it.
void TColorPalette1D::ReplaceChain(TColorPalette1DItem* newBegin) {
  TColorPalette1DItem* begin = FirstItem.get();
  // From here until the link is overwritten below it points at deleted items, so nothing may walk
  // the chain in between.
  if (begin->NextColorPalette1DItem) begin->NextColorPalette1DItem->DeleteChain();
  begin->ColorBefore = newBegin->ColorBefore;
  begin->TransFactorBefore = newBegin->TransFactorBefore;
  begin->SuperFactorBefore = newBegin->SuperFactorBefore;
  begin->SuperAnchorColorBefore = newBegin->SuperAnchorColorBefore;
  begin->NextColorPalette1DItem = newBegin->NextColorPalette1DItem;
  // The items after newBegin now belong to this chain, so newBegin is cut from them before it
  // goes.
  newBegin->NextColorPalette1DItem = nullptr;
  delete newBegin;
}
