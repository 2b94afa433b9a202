/*
 * Sets the music out from left to right by collecting the notes, rests, clefs and accidentals of
 * one moment, across the staves, in a shared column. InsertItem keeps the columns sorted by time;
 * for each bar the drawing code then calls ComputeWidths, ComputeRestOffsets, PlaceColumns and
 * DeleteColumns in that order. Items report their widths in separate zones, and a column gives all
 * its items the largest of each zone, so that their heads line up. Item and column point at each
 * other through Column and Users, and both ends must change together. Columns do not own their
 * items.
 */
#include "music/MuzDrawXPos.h"

#include <algorithm>
#include <cmath>

#include "document/Pref.h"
#include "foundation/Grafisch/ruimtelijk/RectAlignContainer.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"

// ---- TDrawXPosUse ----

TDrawXPosUse::~TDrawXPosUse() { TDrawXPosMusStart::RemoveItem(this); }

// The distance from the column's left edge to the middle of its heads, or further when something
// centred needs more room. With 12 before, 9 of accidentals and heads of 10 it is max(6, 12 + 9 +
// 5) = 26; with just a centred rest of 14 it is 7.
int TDrawXPosUse::AnchorOffset() const {
  return std::max((WidthBefore + WidthCentred) / 2, WidthBefore + WidthShifts + WidthLeftHeads + WidthHeads / 2);
}

// Displaced heads on the right and the dots or flag after the normal heads share the same space,
// so the wider one counts. Heads of 10, right heads of 10, 8 after and 8 after the right heads
// reach 10 + 10 + 8 = 28 from Left.
int TDrawXPosUse::GetRight() const {
  const int heads =
      WidthBefore + WidthShifts + WidthLeftHeads + WidthHeads + std::max(WidthRightHeads, WidthAfter) + WidthAfterRight;
  return Left + std::max(heads, WidthBefore + WidthCentred);
}

// Takes the maximum zone by zone, since the widest accidentals and the widest heads may come from
// different items. A new width zone must be added here, in TakeWidths and in GetRight.
void TDrawXPosUse::RaiseWidthsTo(const TDrawXPosUse& other) {
  WidthShifts = std::max(WidthShifts, other.WidthShifts);
  WidthLeftHeads = std::max(WidthLeftHeads, other.WidthLeftHeads);
  WidthHeads = std::max(WidthHeads, other.WidthHeads);
  WidthRightHeads = std::max(WidthRightHeads, other.WidthRightHeads);
  WidthBefore = std::max(WidthBefore, other.WidthBefore);
  WidthCentred = std::max(WidthCentred, other.WidthCentred);
  WidthAfter = std::max(WidthAfter, other.WidthAfter);
  WidthAfterRight = std::max(WidthAfterRight, other.WidthAfterRight);
}

void TDrawXPosUse::TakeWidths(const TDrawXPosUse& other) {
  WidthShifts = other.WidthShifts;
  WidthLeftHeads = other.WidthLeftHeads;
  WidthHeads = other.WidthHeads;
  WidthRightHeads = other.WidthRightHeads;
  WidthBefore = other.WidthBefore;
  WidthCentred = other.WidthCentred;
  WidthAfter = other.WidthAfter;
  WidthAfterRight = other.WidthAfterRight;
}

// Each dot adds half of what the one before it added: a quarter with no dots is 0.25, with one
// 0.25 * 1.5 = 0.375, with two 0.25 * 1.75 = 0.4375. A broken length overrides kind and dots.
double TDrawXLength::Nominal() const {
  if (LengthIsBroken) return BrokenLength;
  return 1.0 / NoteLengthKind * (2.0 - std::ldexp(1.0, -Points));
}

// ---- TDrawNote ----

void TDrawNote::GetSize(int& headWidth, int& rightExtent) const {
  headWidth = 10;
  rightExtent = 8 + 4 * Points;
}

// ---- TDrawXNotesItem ----

TDrawXNotesItem::TDrawXNotesItem(TNoteStave* noteStave, TSinglePartMuz* part, double position, ::DrawStickKind stick,
                                 const TDrawXLength& length, int multiOol, int posInOol)
    : TDrawXPosUse(noteStave, part, position),
      DrawStickKind(stick),
      Length(length),
      MultiOol(static_cast<std::uint8_t>(multiOol)),
      posInOol(posInOol) {}

// The copy refers to the same virtual notes but gets no drawn notes and no column, so it must go
// through MakeDrawNotes and InsertItem itself. Until then its heads have height 0.
std::unique_ptr<TDrawXNotesItem> TDrawXNotesItem::Copy() const {
  auto copy = std::make_unique<TDrawXNotesItem>(NoteStave, SinglePartMuz, Position, DrawStickKind, Length, MultiOol,
                                                posInOol);
  copy->NoteArtKind = NoteArtKind;
  copy->StemEndY = StemEndY;
  copy->BeamY = BeamY;
  copy->StemX = StemX;
  copy->BeamStart = BeamStart;
  copy->BeamEnd = BeamEnd;
  copy->LineStart = LineStart;
  copy->LineEnd = LineEnd;
  copy->SlurBegin = SlurBegin;
  copy->SlurEnd = SlurEnd;
  for (const TDrawXNoteItem& head : Heads) {
    TDrawXNoteItem& c = copy->Heads.emplace_back();
    c.VirtualNote = head.VirtualNote;
    c.Selected = head.Selected;
    c.Hotspot = head.Hotspot;
  }
  return copy;
}

// Position is shared by the members of a tuplet, and each moves on by its place in it. In a
// triplet over a quarter at 1.0 the second member stands at 1.0 + 0.25 * 1 / 3, about 1.083.
double TDrawXNotesItem::GetColumnPosition() const { return Position + Length.Nominal() * posInOol / MultiOol; }

// The kind is that of the whole tuplet, so its members need shorter notes: a triplet over a
// quarter is drawn with eighths (4 * 2 = 8), a quintuplet with sixteenths (4 * 4 = 16). Other
// counts leave the kind as it is.
int TDrawXNotesItem::FlagLengthOf(int noteLengthKind, int multiOol) {
  int flagLength = noteLengthKind;
  if (multiOol >= 2 && multiOol <= 4) flagLength *= 2;
  if (multiOol == 5) flagLength *= 4;
  // Longer flags have no glyph: the shortest drawn note is a 64th.
  return std::min(flagLength, 64);
}

int TDrawXNotesItem::GetFlagLength() const { return FlagLengthOf(Length.NoteLengthKind, MultiOol); }

namespace {

// Twins and quadruplets carry one dot for the whole tuplet that no member shows.
int DrawnPointsOf(int points, int multiOol) {
  // A twin with one dot shows none, a triplet with one dot shows it. Without dots the subtraction
  // gives -1, hence the lower limit of 0.
  const int drawn = multiOol == 2 || multiOol == 4 ? points - 1 : points;
  return std::max(drawn, 0);
}

}  // namespace

int TDrawXNotesItem::GetDrawnPoints() const { return DrawnPointsOf(Length.Points, MultiOol); }

int TDrawXNotesItem::HeadHeight(const TDrawXNoteItem& head) { return head.DrawNote ? head.DrawNote->Height : 0; }

// Starts from the first head instead of 0, because heights can be negative. An empty item also
// gives 0, so callers that must tell the two apart check Heads first.
int TDrawXNotesItem::HighestHeight() const {
  if (Heads.empty()) return 0;
  int highest = HeadHeight(Heads.front());
  for (const TDrawXNoteItem& head : Heads) highest = std::max(highest, HeadHeight(head));
  return highest;
}

int TDrawXNotesItem::LowestHeight() const {
  if (Heads.empty()) return 0;
  int lowest = HeadHeight(Heads.front());
  for (const TDrawXNoteItem& head : Heads) lowest = std::min(lowest, HeadHeight(head));
  return lowest;
}

namespace {

// Without a clef the pitch itself serves as the height.
int HeightUnder(const TClef* clef, int pitch) { return clef ? clef->HeightOfPitch(pitch) : pitch; }

}  // namespace

// Stores the shifts under the same clef height that MakeDrawNotes looks up, so both need the same
// clef for a note to find its accidental again.
void TDrawXNotesItem::RecordAccidentals(const TClef* clef, TNoteShiftKindSet& sounding) const {
  for (const TDrawXNoteItem& head : Heads)
    sounding.Merge(HeightUnder(clef, head.VirtualNote->Pitch), head.VirtualNote->NoteShift);
}

// Gives every head a new drawn note in place of the old one. Heights, and with them widths and
// rest offsets, depend on this having run.
void TDrawXNotesItem::MakeDrawNotes(const TClef* clef, const TNoteShiftKindSet& inForce, int drawAccidentals) {
  for (TDrawXNoteItem& head : Heads) {
    const TVirtualNote& note = *head.VirtualNote;
    auto drawNote = std::make_unique<TDrawNote>();
    drawNote->NoteGroup = note.Note->GetNoteGroup();
    drawNote->NoteStave = NoteStave;
    drawNote->FlagLength = GetFlagLength();
    drawNote->Points = GetDrawnPoints();
    drawNote->Height = HeightUnder(clef, note.Pitch);
    drawNote->IsFirst = note.IsFirst;
    // "Necessary" shows what differs from the accidentals in force, "real"
    // also every sharp and flat, "always" everything.
    const bool inForceAlready = note.NoteShift == inForce.Get(drawNote->Height);
    // A sharp already in force is hidden under "necessary" but shown under "real"; a natural
    // already in force is hidden under both. A shift that is not in force is shown whatever the
    // preference.
    const bool hide = inForceAlready && drawAccidentals != DrawAccAlways &&
                      (drawAccidentals != DrawAccReal || note.NoteShift == noteShiftNormal);
    drawNote->ShownNoteShift = hide ? noteShiftNone : note.NoteShift;
    head.DrawNote = std::move(drawNote);
  }
}

// Displaced heads stand right of an upward stem and left of a downward one, so they fill different
// zones. Heads without a drawn note take no room, which makes MakeDrawNotes a precondition.
void TDrawXNotesItem::ComputeWidths() {
  for (const TDrawXNoteItem& head : Heads) {
    if (!head.DrawNote) continue;
    int width = 0;
    int rightExtent = 0;
    head.DrawNote->GetSize(width, rightExtent);
    if (!head.Displaced) {
      WidthHeads = std::max(WidthHeads, width);
      WidthAfter = std::max(WidthAfter, rightExtent);
    } else if (IsUp()) {
      WidthRightHeads = std::max(WidthRightHeads, width);
      WidthAfterRight = std::max(WidthAfterRight, rightExtent);
    } else {
      WidthLeftHeads = std::max(WidthLeftHeads, width);
    }
  }
  // Room for the flag of a lone note with its stem up.
  if (BeamStart && BeamEnd && GetFlagLength() >= 8 && IsUp()) WidthAfter = std::max(WidthAfter, 13);
}

// ---- TDrawXSilItem ----

TDrawXSilItem::TDrawXSilItem(TRest* rest, std::uint8_t selected, std::uint8_t hotspot, double position)
    : TDrawXPosUse(rest->GetNoteStave(), rest->GetSinglePartMuz(), position),
      Silence(rest),
      Length{false, rest->GetNoteLengthKind(), rest->GetPoints(), 0.0},
      Selected(selected),
      Hotspot(hotspot),
      MultiOol(static_cast<std::uint8_t>(rest->GetMultiOol())),
      posInOol(rest->GetPosInOol()) {}

TDrawXSilItem::~TDrawXSilItem() = default;

// The constructor reads the length and tuplet place from the rest; this item's own values then
// replace them, as they may differ from the rest's.
std::unique_ptr<TDrawXSilItem> TDrawXSilItem::Copy() const {
  auto copy = std::make_unique<TDrawXSilItem>(Silence, Selected, Hotspot, Position);
  copy->Length = Length;
  copy->MultiOol = MultiOol;
  copy->posInOol = posInOol;
  return copy;
}

// Computed exactly as for notes, so a rest and a note at the same tuplet place get the identical
// double and share a column.
double TDrawXSilItem::GetColumnPosition() const { return Position + Length.Nominal() * posInOol / MultiOol; }

int TDrawXSilItem::GetDrawnPoints() const { return DrawnPointsOf(Length.Points, MultiOol); }

void TDrawXSilItem::ComputeWidths() { WidthCentred = std::max(WidthCentred, Silence->GetRestWidth()); }

// Moves the rest away from heads of its own staff in the same column; other staves do not matter.
// Y grows downwards and a height step is 5 pixels. Heads at heights 2 to 4 with a rest reaching 10
// up give 10 - 10 + 5 = 5, putting the rest's top at -5, 5 below the lowest head at -10.
void TDrawXSilItem::ComputeRestOffset(const TDrawXPosMusItem& column) {
  RestOffsetY = 0;
  bool any = false;
  int lowest = 0;
  int highest = 0;
  for (const TDrawXPosUse* user : column.Users) {
    if (user->NoteStave != NoteStave || user->GetDrawXPosKind() != drawXPosNotes) continue;
    const auto* notes = static_cast<const TDrawXNotesItem*>(user);
    if (notes->Heads.empty()) continue;
    lowest = any ? std::min(lowest, notes->LowestHeight()) : notes->LowestHeight();
    highest = any ? std::max(highest, notes->HighestHeight()) : notes->HighestHeight();
    any = true;
  }
  const TRest* drawn = DrawSilence ? DrawSilence.get() : Silence;
  // Whole and half rests, and rests without heads beside them, keep offset 0.
  if (!any || drawn->GetNoteLengthKind() <= 2) return;
  int above = 0;
  int below = 0;
  drawn->GetRestExtent(above, below);
  // Clear of the heads by 5 pixels, on the side away from most of them.
  if (lowest + highest < 0)
    RestOffsetY = std::min(0, -5 * highest - below - 5);
  else
    RestOffsetY = std::max(0, above - 5 * lowest + 5);
}

// ---- TDrawXClefsItem ----

void TDrawXClefsItem::ComputeWidths() {
  // Clefs stand side by side, so their widths add up: two of 12 take 2 + 12 + 12 = 26.
  int width = 2;
  for (const TDrawXClefItem& entry : Clefs) width += entry.Clef->GetWidth();
  WidthBefore += width;
}

// Despite its name this leaves the list unchanged; an empty list gives null.
TClef* TDrawXClefsItem::TakeLastClef() const { return Clefs.empty() ? nullptr : Clefs.back().Clef; }

// ---- TDrawXNoteShiftsItem ----

TDrawXNoteShiftsItem::TDrawXNoteShiftsItem(TNoteStave* noteStave, TSinglePartMuz* part, double position)
    : TDrawXPosUse(noteStave, part, position) {}

TDrawXNoteShiftsItem::~TDrawXNoteShiftsItem() = default;

// Lets the align container place the accidentals by their vertical extents and takes the width of
// the result. A new container each time keeps a repeated call from stacking them twice.
void TDrawXNoteShiftsItem::ComputeWidths() {
  AlignContainer = std::make_unique<TRectAlignContainer>();
  // With the right limit at 0, the later shift is simply the x where the accidentals should end.
  AlignContainer->SetMaxX(0);
  for (TDrawXNoteShiftItem& entry : Shifts) {
    const TMuzExtent extent = entry.NoteShift.GetExtent(*NoteStave);
    entry.AlignItem = AlignContainer->Add(extent.Top, extent.Bottom, extent.Right - extent.Left);
  }
  // Bounds from -18 to 0 need 18 + 3 = 21 pixels. Without accidentals there are no bounds and the
  // width stays as it was.
  if (const auto bounds = AlignContainer->GetBounds())
    WidthShifts = std::max(WidthShifts, bounds->Right - bounds->Left + 3);
}

void TDrawXNoteShiftsItem::ShiftAccidentals(int dx) {
  if (AlignContainer) AlignContainer->Shift(dx, 0);
}

// ---- TDrawXPosMusStart ----

void TDrawXPosMusStart::Clear() {
  while (First) {
    TDrawXPosMusItem* next = First->Next;
    // Items may outlive the columns, and their destructors call RemoveItem; a Column left set
    // would point at deleted memory.
    for (TDrawXPosUse* user : First->Users) user->Column = nullptr;
    delete First;
    First = next;
  }
}

namespace {

TDrawXPosMusItem* NewColumn(TDrawXPosUse* item, double position) {
  auto* column = new TDrawXPosMusItem;
  column->ColumnPosition = position;
  column->BasePosition = item->Position;
  return column;
}

void Join(TDrawXPosMusItem* column, TDrawXPosUse* item) {
  column->Users.push_back(item);
  item->Column = column;
}

}  // namespace

void TDrawXPosMusStart::InsertItem(TDrawXPosUse* item) {
  if (!item) return;
  RemoveItem(item);
  const double p = item->GetColumnPosition();
  if (!First || p < First->ColumnPosition) {
    // The list stays sorted also when an item comes earlier than every column.
    TDrawXPosMusItem* column = NewColumn(item, p);
    column->Next = First;
    First = column;
    Join(column, item);
    return;
  }
  TDrawXPosMusItem* current = First;
  while (current->ColumnPosition != p) {
    // An equal next position also moves on, and the loop condition then ends the search at that
    // column.
    if (current->Next && p >= current->Next->ColumnPosition) {
      current = current->Next;
      continue;
    }
    TDrawXPosMusItem* column = NewColumn(item, p);
    column->Next = current->Next;
    current->Next = column;
    current = column;
    break;
  }
  Join(current, item);
}

// Joins the given column whatever the item's own position says. The column survives the RemoveItem
// even if this was its last item, so the reference stays valid.
void TDrawXPosMusStart::AppendToColumn(TDrawXPosMusItem& column, TDrawXPosUse* item) {
  RemoveItem(item);
  Join(&column, item);
}

// Does nothing for an item without a column. A column left empty stays in the list; PlaceColumns
// skips it and DeleteColumns or Clear deletes it.
void TDrawXPosMusStart::RemoveItem(TDrawXPosUse* item) {
  TDrawXPosMusItem* column = item->Column;
  if (!column) return;
  auto& users = column->Users;
  users.erase(std::remove(users.begin(), users.end(), item), users.end());
  item->Column = nullptr;
}

void TDrawXPosMusStart::ComputeWidths(double barEnd) {
  for (TDrawXPosMusItem* c = First; c; c = c->Next)
    if (IsOfBar(*c, barEnd))
      for (TDrawXPosUse* user : c->Users) user->ComputeWidths();
}

// Reads the heights of heads in the same column, so the notes must have their drawn notes by now.
void TDrawXPosMusStart::ComputeRestOffsets(double barEnd) {
  for (TDrawXPosMusItem* c = First; c; c = c->Next)
    if (IsOfBar(*c, barEnd))
      for (TDrawXPosUse* user : c->Users)
        if (user->GetDrawXPosKind() == drawXPosRest) static_cast<TDrawXSilItem*>(user)->ComputeRestOffset(*c);
}

// Walks the bar's columns in time order, each starting where the one before ended, and returns the
// right edge of the last. A bar without items returns x unchanged.
int TDrawXPosMusStart::PlaceColumns(double barEnd, int x) {
  for (TDrawXPosMusItem* c = First; c; c = c->Next) {
    if (!IsOfBar(*c, barEnd) || c->Users.empty()) continue;
    TDrawXPosUse* widest = c->Users.front();
    // The first item gathers the maximum of each zone and then passes it to all. The widths must
    // be equal before SetX, or items of one column would disagree on where it ends.
    for (TDrawXPosUse* user : c->Users) widest->RaiseWidthsTo(*user);
    for (TDrawXPosUse* user : c->Users) user->TakeWidths(*widest);
    const int anchor = x + widest->AnchorOffset();
    int right = x;
    for (TDrawXPosUse* user : c->Users) {
      // With the anchor at 100, heads of 10 and no left heads, the accidentals shift by 100 - 5 -
      // 0 - 2 = 93.
      user->SetX(anchor);
      // The rightmost accidental ends 2 pixels left of the leftmost head.
      if (user->GetDrawXPosKind() == drawXPosAccidentals)
        static_cast<TDrawXNoteShiftsItem*>(user)->ShiftAccidentals(anchor - user->WidthHeads / 2 -
                                                                     user->WidthLeftHeads - 2);
      right = std::max(right, user->GetRight());
    }
    x = right;
  }
  return x;
}

// Deletes the bar's columns but saves the items that belong to a later bar by their own position,
// such as one appended to a column of this bar. Accidentals are not put back.
void TDrawXPosMusStart::DeleteColumns(double barEnd) {
  std::vector<TDrawXPosUse*> later;
  TDrawXPosMusItem** link = &First;
  // Holding the address of the link lets the first column be removed in the same way as one in the
  // middle.
  while (TDrawXPosMusItem* c = *link) {
    if (!IsOfBar(*c, barEnd)) {
      link = &c->Next;
      continue;
    }
    for (TDrawXPosUse* user : c->Users) {
      user->Column = nullptr;
      if (user->Position >= barEnd && user->GetDrawXPosKind() != drawXPosAccidentals) later.push_back(user);
    }
    *link = c->Next;
    delete c;
  }
  // Put back after the walk, because InsertItem adds columns to the very list that the loop is
  // unlinking from.
  for (TDrawXPosUse* user : later) InsertItem(user);
}
