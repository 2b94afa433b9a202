// The layout of one staff within a bar: symbols become layout items as the
// single part hands them over, and at each bar line the staff finishes the
// bar's items (split at the bar line, written lengths, beam groups,
// accidentals, rests as drawn, stems, displaced heads, accidental items).
#include <algorithm>
#include <cmath>
#include <memory>
#include <type_traits>
#include <vector>

#include "foundation/Fundamenteel/DeleteChain.h"
#include "foundation/Values/NumericAlg.h"
#include "music/MuzData.h"
#include "music/MuzDrawXPos.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"

namespace {

template <typename Item>
void Append(TLayoutItemList<Item>& list, Item* item) {
  item->Next = nullptr;
  if (list.Last)
    list.Last->Next = item;
  else
    list.First = item;
  list.Last = item;
}

template <typename Item>
void LinkAfter(TLayoutItemList<Item>& list, Item* after, Item* item) {
  item->Next = after->Next;
  after->Next = item;
  if (list.Last == after) list.Last = item;
}

// Behind `after` and behind every later item that starts before it, so the
// list stays in time order also when another voice of the staff lies inside
// the split note.
template <typename Item>
void LinkByTime(TLayoutItemList<Item>& list, Item* after, Item* item) {
  while (after->Next && after->Next->Position < item->Position) after = after->Next;
  LinkAfter(list, after, item);
}

template <typename Item>
void DeleteList(TLayoutItemList<Item>& list) {
  DeleteChain(list.Cursor ? list.Cursor : list.First, &Item::Next);
  list = TLayoutItemList<Item>{};
}

// Deletes the items before barEnd; the last of them may stay as the cursor.
template <typename Item>
void DeleteBarItems(TLayoutItemList<Item>& list, double barEnd, bool keepCursor) {
  // The previous bar's last item was needed only to draw this bar's ties.
  if (list.Cursor) {
    list.Cursor->Next = nullptr;
    delete list.Cursor;
    list.Cursor = nullptr;
  }
  std::vector<Item*> kept;
  Item* survivor = nullptr;
  bool keptBeforeSurvivor = false;
  for (Item* item = list.First; item;) {
    Item* next = item->Next;
    if (item->Position < barEnd) {
      if (survivor) delete survivor;
      survivor = item;
      keptBeforeSurvivor = !kept.empty();
    } else {
      kept.push_back(item);
    }
    item = next;
  }
  list = TLayoutItemList<Item>{};
  for (Item* item : kept) Append(list, item);
  // The bar's last item stays when a later item follows it, so the next bar
  // can draw a tie from it.
  if (survivor && keepCursor && !kept.empty() && !keptBeforeSurvivor) {
    survivor->Next = list.First;
    list.Cursor = survivor;
  } else {
    delete survivor;
  }
}

TNoteShiftKindSet KeyOf(const TClef* clef) {
  TNoteShiftKindSet key;
  if (!clef) return key;
  key = clef->GetKeySignature();
  for (NoteShiftKind& kind : key.NoteShiftKinds)
    if (kind == noteShiftNone || kind == noteShiftConflict) kind = noteShiftNormal;
  return key;
}

int HeightUnder(const TClef* clef, int pitch) { return clef ? clef->HeightOfPitch(pitch) : pitch; }

// The stem a chord of automatic stems gets by the heights of its notes
// (both from 0): down when the highest and lowest sum above 0.
DrawStickKind ChordStem(const TMuzNote* note, const TClef* clef) {
  const TStaveSymbol* first = note;
  while (first->GetPrev() && first->GetPrev()->GetPosition() == note->GetPosition()) first = first->GetPrev();
  int lowest = 0;
  int highest = 0;
  for (const TStaveSymbol* s = first; s && s->GetPosition() == note->GetPosition(); s = s->GetNext()) {
    const TMuzNote* n = AsNote(s);
    if (!n || n->GetNoteStave() != note->GetNoteStave() || n->GetPosInOol() != note->GetPosInOol()) continue;
    lowest = std::min(lowest, HeightUnder(clef, n->GetPitch()));
    highest = std::max(highest, HeightUnder(clef, n->GetPitch()));
  }
  return highest + lowest > 0 ? drawStickDown : drawStickUp;
}

TDrawXNotesItem* FindNotesItem(const TLayoutItemList<TDrawXNotesItem>& list, double position, int posInOol) {
  for (TDrawXNotesItem* item = list.First; item; item = item->Next)
    if (item->Position == position && item->posInOol == posInOol) return item;
  return nullptr;
}

// The shortest length of the staff's notes and rests at exactly t, found
// from a symbol near t; false when the staff has none there.
bool ShortestAt(const TStaveSymbol* near, const TNoteStave* staff, double t, double& shortest) {
  const TStaveSymbol* s = near;
  while (s && s->GetPosition() < t) s = s->GetNext();
  while (s && s->GetPrev() && s->GetPrev()->GetPosition() >= t) s = s->GetPrev();
  bool any = false;
  for (; s && s->GetPosition() == t; s = s->GetNext()) {
    const TStaveTimeSymbol* time = AsTimeSymbol(s);
    if (!time || time->GetNoteStave() != staff) continue;
    if (!any || time->GetLength() < shortest) shortest = time->GetLength();
    any = true;
  }
  return any;
}

// Remainders this small are the rounding of sums of lengths, not music.
constexpr double kLengthNoise = 1e-9;

}  // namespace

// ---- State ----

void TStaveLayoutState::Clear() {
  for (TDrawXNoteShiftsItem* item : ShiftsLayout) delete item;
  ShiftsLayout.clear();
  DeleteList(UpNotesLayout);
  DeleteList(DownNotesLayout);
  DeleteList(RestsLayout);
  DeleteList(ClefsLayout);
  LastLayoutPosition = 0.0;
  CurrentClef = nullptr;
  ClefBeforeNext = nullptr;
}

void TStaveLayoutState::DeleteBar(double barEnd) {
  for (TDrawXNoteShiftsItem* item : ShiftsLayout) delete item;
  ShiftsLayout.clear();
  DeleteBarItems(UpNotesLayout, barEnd, true);
  DeleteBarItems(DownNotesLayout, barEnd, true);
  DeleteBarItems(RestsLayout, barEnd, false);
  DeleteBarItems(ClefsLayout, barEnd, false);
}

bool TStaveLayoutState::IsEmpty() const {
  return UpNotesLayout.IsEmpty() && DownNotesLayout.IsEmpty() && RestsLayout.IsEmpty() && ClefsLayout.IsEmpty() &&
         ShiftsLayout.empty();
}

void TNoteStave::SetMiddleY(int y) {
  MiddleY = y;
  Layout.Clear();
}

int TNoteStave::BandTop() const { return TruncToInt(MiddleY - RoomUp.GetValue()); }

int TNoteStave::BandBottom() const { return TruncToInt(MiddleY + RoomDown.GetValue()); }

void TNoteStave::SetCurrentClef(TClef* clef) {
  Layout.CurrentClef = clef;
  Layout.ClefBeforeNext = clef;
}

// ---- Adding symbols ----

void TNoteStave::AddNoteToLayout(TMuzNote* note, std::uint8_t selected, std::uint8_t hotspot) {
  const TClef* clef = Layout.ClefBeforeNext;
  DrawStickKind stick = note->GetDrawStick();
  // An automatic stem that no relayout has settled yet is drawn as the chord
  // alone would get it; the note keeps its setting.
  if (stick != drawStickUp && stick != drawStickDown) stick = ChordStem(note, clef);
  TLayoutItemList<TDrawXNotesItem>& list = stick == drawStickUp ? Layout.UpNotesLayout : Layout.DownNotesLayout;
  const double position = note->GetPosition();
  const TDrawXLength length{false, note->GetNoteLengthKind(), note->GetPoints(), 0.0};
  // Every place of a tuplet gets its item, also one that a rest takes.
  for (int place = 0; place < note->GetMultiOol(); ++place) {
    if (FindNotesItem(list, position, place)) continue;
    auto* item =
        new TDrawXNotesItem(this, note->GetSinglePartMuz(), position, stick, length, note->GetMultiOol(), place);
    item->NoteArtKind = note->GetNoteArt();
    Append(list, item);
    MuzData->GetDrawXPosMusStart().InsertItem(item);
  }
  TDrawXNotesItem* item = FindNotesItem(list, position, note->GetPosInOol());
  if (!item) return;
  // The first head decides the dots and articulation; later heads of the
  // item are drawn with them.
  if (item->Heads.empty()) {
    item->Length.Points = note->GetPoints();
    item->NoteArtKind = note->GetNoteArt();
  }
  int keyDirection = 0;
  if (clef && !clef->GetKeySignatureCount(keyDirection)) keyDirection = 0;
  const int count = note->CountNotesInAccord();
  for (int k = 0; k < count; ++k) {
    auto virtualNote = std::make_shared<TVirtualNote>();
    virtualNote->Note = note;
    virtualNote->IsFirst = k == 0 ? 1 : 0;
    if (note->GetAccord() == accordNone) {
      virtualNote->Pitch = note->GetPitch();
      virtualNote->NoteShift = note->GetNoteShift();
    } else {
      note->SpellAccordNote(note->GetAccordNoteOffset(k), keyDirection, virtualNote->Pitch, virtualNote->NoteShift);
    }
    TDrawXNoteItem& head = item->Heads.emplace_back();
    head.VirtualNote = std::move(virtualNote);
    head.Selected = selected;
    head.Hotspot = hotspot;
  }
}

void TNoteStave::AddRestToLayout(TRest* rest, std::uint8_t selected, std::uint8_t hotspot) {
  for (TDrawXSilItem* item = Layout.RestsLayout.First; item; item = item->Next) {
    if (item->posInOol == rest->GetPosInOol() && item->Position == rest->GetPosition()) {
      item->Length.NoteLengthKind = rest->GetNoteLengthKind();
      item->Length.Points = rest->GetPoints();
      return;
    }
  }
  auto* item = new TDrawXSilItem(rest, selected, hotspot, rest->GetPosition());
  Append(Layout.RestsLayout, item);
  MuzData->GetDrawXPosMusStart().InsertItem(item);
}

void TNoteStave::AddClefToLayout(TClef* clef, std::uint8_t selected, std::uint8_t hotspot) {
  TDrawXClefsItem* item = Layout.ClefsLayout.First;
  while (item && item->Position != clef->GetPosition()) item = item->Next;
  if (!item) {
    item = new TDrawXClefsItem(this, clef->GetSinglePartMuz(), clef->GetPosition());
    Append(Layout.ClefsLayout, item);
    MuzData->GetDrawXPosMusStart().InsertItem(item);
  }
  item->Clefs.push_back(TDrawXClefItem{clef, selected, hotspot});
  Layout.ClefBeforeNext = clef;
}

// ---- Finishing a bar ----

namespace {

using NotesList = TLayoutItemList<TDrawXNotesItem>;

// The notes items of the staff in the column, in the column's entry order.
template <typename Visit>
void ForNotesOf(const TDrawXPosMusItem& column, const TNoteStave* staff, Visit visit) {
  for (TDrawXPosUse* user : column.Users)
    if (user->NoteStave == staff && user->GetDrawXPosKind() == drawXPosNotes)
      visit(*static_cast<TDrawXNotesItem*>(user));
}

template <typename Visit>
void ForColumnsOfBar(TDrawXPosMusStart& columns, double barEnd, Visit visit) {
  for (TDrawXPosMusItem* c = columns.First; c; c = c->Next)
    if (TDrawXPosMusStart::IsOfBar(*c, barEnd)) visit(*c);
}

// F1: a note that sounds over the bar line keeps the piece up to it; a tied
// copy takes the rest.
void SplitNotesAtBarLine(NotesList& list, double barEnd, TDrawXPosMusStart& columns) {
  for (TDrawXNotesItem* item = list.First; item; item = item->Next) {
    if (item->Position >= barEnd || item->MultiOol != 1 || item->Heads.empty()) continue;
    const double length = item->Length.Nominal();
    if (!(barEnd < item->Position + length)) continue;
    // Only the shortest voice of its time group is split: a longer note
    // sounds on under the notes that follow it.
    double shortest = 0.0;
    if (ShortestAt(item->Heads.front().VirtualNote->Note, item->NoteStave, item->Position, shortest) &&
        length != shortest)
      continue;
    std::unique_ptr<TDrawXNotesItem> copy = item->Copy();
    copy->Position = barEnd;
    copy->Length.LengthIsBroken = true;
    copy->Length.BrokenLength = item->Position + length - barEnd;
    copy->SlurEnd = true;
    item->Length.LengthIsBroken = true;
    item->Length.BrokenLength = barEnd - item->Position;
    item->BeamEnd = true;
    item->LineEnd = true;
    item->SlurBegin = true;
    LinkByTime(list, item, copy.get());
    columns.InsertItem(copy.release());
  }
}

void SplitRestsAtBarLine(TLayoutItemList<TDrawXSilItem>& list, double barEnd, TDrawXPosMusStart& columns) {
  for (TDrawXSilItem* item = list.First; item; item = item->Next) {
    if (item->Position >= barEnd || item->MultiOol != 1) continue;
    const double length = item->Length.Nominal();
    if (!(barEnd < item->Position + length)) continue;
    std::unique_ptr<TDrawXSilItem> copy = item->Copy();
    copy->Position = barEnd;
    copy->Length.LengthIsBroken = true;
    copy->Length.BrokenLength = item->Position + length - barEnd;
    item->Length.LengthIsBroken = true;
    item->Length.BrokenLength = barEnd - item->Position;
    LinkByTime(list, item, copy.get());
    columns.InsertItem(copy.release());
  }
}

// F2 for one written piece: the longest note value with up to two dots that
// fits; the remainder becomes the next piece.
bool WritePiece(TDrawXLength& length, double& written) {
  const double remaining = length.BrokenLength;
  length.LengthIsBroken = false;
  // A stretch that no written note can take is drawn as the note it is.
  if (!(remaining > 0.0 && remaining < 2.0)) return false;
  int b = 1;
  while (b < 64 && 1.0 / b > remaining) b *= 2;
  const int kind = b;
  written = 1.0 / b;
  int dots = 0;
  while (dots < 2 && written < remaining) {
    b *= 2;
    written += 1.0 / b;
    ++dots;
  }
  if (written > remaining && dots > 0) {
    written -= 1.0 / b;
    --dots;
  }
  length.NoteLengthKind = kind;
  length.Points = dots;
  return remaining - written > kLengthNoise;
}

template <typename Item>
void BreakLengths(TLayoutItemList<Item>& list, double barEnd, TDrawXPosMusStart& columns) {
  for (Item* item = list.First; item; item = item->Next) {
    if (item->Position >= barEnd || !item->Length.LengthIsBroken) continue;
    // Each piece is written at once; its remainder is the next item of the list.
    while (true) {
      const double remaining = item->Length.BrokenLength;
      double written = 0.0;
      const bool more = WritePiece(item->Length, written);
      if constexpr (std::is_same_v<Item, TDrawXNotesItem>) {
        item->BeamEnd = true;
        item->LineEnd = true;
      }
      if (!more) break;
      std::unique_ptr<Item> copy = item->Copy();
      copy->Position = item->Position + written;
      copy->Length.LengthIsBroken = true;
      copy->Length.BrokenLength = remaining - written;
      if constexpr (std::is_same_v<Item, TDrawXNotesItem>) {
        item->SlurBegin = true;
        copy->SlurEnd = true;
      }
      LinkAfter(list, item, copy.get());
      item = copy.release();
      columns.InsertItem(item);
    }
  }
}

// F3: beam groups (joined stems) and line groups (stem ends on one line).
void SetBeamFlags(NotesList& list, double barEnd, double barStart, std::uint8_t groupFlags) {
  const double groupLength = GroupFlagsLength(groupFlags);
  for (TDrawXNotesItem* item = list.First; item; item = item->Next) {
    if (item->Position >= barEnd) continue;
    const int m = item->MultiOol;
    const int p = item->posInOol;
    const double end = item->Position + item->Length.Nominal();
    const bool heads = !item->Heads.empty();
    auto endBoth = [item] { item->BeamEnd = item->LineEnd = true; };
    auto endBeam = [item](bool line) {
      item->BeamEnd = true;
      if (line) item->LineEnd = true;
    };
    if (groupFlags == groupFlagsNone) endBeam(m == 1);
    if (groupLength > 0 && m == 1 && WrapIntoRange(end - barStart, 0, groupLength) == 0) endBoth();
    if (m > 1 && p == m - 1) endBoth();
    if (m > 1 && !heads) endBeam(false);
    if (item->GetFlagLength() < 8) endBeam(m == 1);
    const TDrawXNotesItem* next = item->Next;
    if (!next) {
      endBoth();
      continue;
    }
    if (TDrawXNotesItem::FlagLengthOf(next->Length.NoteLengthKind, m) < 8) endBeam(m == 1);
    if (heads && end < next->Position) endBoth();
    if (p >= m - 1 && heads && end > next->Position) endBoth();
    if (next->MultiOol > 1 && (next->posInOol == 0 || next->Heads.empty())) endBeam(next->posInOol == 0);
  }
  const TDrawXNotesItem* previous = nullptr;
  for (TDrawXNotesItem* item = list.First; item; item = item->Next) {
    if (item->Position >= barEnd) continue;
    item->BeamStart = !previous || previous->BeamEnd;
    item->LineStart = !previous || previous->LineEnd;
    previous = item;
  }
}

// F6: stems of the default length from the outermost head.
void SetDefaultStemEnds(NotesList& list, double barEnd) {
  for (TDrawXNotesItem* item = list.First; item; item = item->Next) {
    if (item->Position >= barEnd) continue;
    if (item->IsUp()) {
      const int highest = item->HighestHeight();
      item->StemEndY = -5 * highest - 32;
      item->BeamY = -5 * highest - 35;
    } else {
      const int lowest = item->LowestHeight();
      item->StemEndY = -5 * lowest + 32;
      item->BeamY = -5 * lowest + 35;
    }
  }
}

// F7: of heads a second apart (or in unison) every other one stands beside the stem.
void DisplaceHeads(const TDrawXPosMusItem& column, const TNoteStave* staff) {
  struct Head {
    TDrawXNoteItem* Item;
    int Height;
  };
  std::vector<Head> heads;
  ForNotesOf(column, staff, [&heads](TDrawXNotesItem& notes) {
    for (auto it = notes.Heads.rbegin(); it != notes.Heads.rend(); ++it)
      heads.push_back({&*it, TDrawXNotesItem::HeadHeight(*it)});
  });
  if (heads.empty()) return;
  std::vector<int> heights;
  for (const Head& h : heads) heights.push_back(h.Height);
  std::sort(heights.begin(), heights.end(), std::greater<int>());
  heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
  std::uint8_t toggle = 0;
  int previous = heights.front();
  for (int height : heights) {
    if (previous - height >= 2) toggle = 0;
    for (Head& h : heads) {
      if (h.Height != height) continue;
      h.Item->Displaced = toggle;
      toggle ^= 1;
    }
    previous = height;
  }
}

constexpr int kAccidentalOrder[7] = {0, 4, 1, 5, 2, 6, 3};

}  // namespace

void TNoteStave::FinishLayout(double barEnd, double barStart, TSinglePartMuz* part, int drawAccidentals) {
  TDrawXPosMusStart& columns = MuzData->GetDrawXPosMusStart();
  // F1
  SplitNotesAtBarLine(Layout.UpNotesLayout, barEnd, columns);
  SplitNotesAtBarLine(Layout.DownNotesLayout, barEnd, columns);
  SplitRestsAtBarLine(Layout.RestsLayout, barEnd, columns);
  // F2
  BreakLengths(Layout.UpNotesLayout, barEnd, columns);
  BreakLengths(Layout.DownNotesLayout, barEnd, columns);
  BreakLengths(Layout.RestsLayout, barEnd, columns);
  // F3
  SetBeamFlags(Layout.UpNotesLayout, barEnd, barStart, GroupFlags);
  SetBeamFlags(Layout.DownNotesLayout, barEnd, barStart, GroupFlags);
  // F4: accidentals in force start from the key at the bar line and at every clef.
  TNoteShiftKindSet state = KeyOf(Layout.CurrentClef);
  ForColumnsOfBar(columns, barEnd, [&](TDrawXPosMusItem& column) {
    for (TDrawXPosUse* user : column.Users) {
      if (user->NoteStave != this || user->GetDrawXPosKind() != drawXPosClefs) continue;
      if (TClef* clef = static_cast<TDrawXClefsItem*>(user)->TakeLastClef()) {
        Layout.CurrentClef = clef;
        state = KeyOf(clef);
      }
    }
    TNoteShiftKindSet sounding;
    sounding.Fill(noteShiftNone);
    ForNotesOf(column, this, [&](TDrawXNotesItem& notes) { notes.RecordAccidentals(Layout.CurrentClef, sounding); });
    sounding.FillNoneFrom(state);
    state.TakeConflicts(sounding);
    ForNotesOf(column, this, [&](TDrawXNotesItem& notes) {
      notes.MakeDrawNotes(Layout.CurrentClef, state, drawAccidentals);
    });
    state = sounding;
  });
  // F5
  for (TDrawXSilItem* item = Layout.RestsLayout.First; item; item = item->Next) {
    if (item->Position >= barEnd) continue;
    item->DrawSilence = std::make_unique<TRest>(item->Position, this, item->GetFlagLength(), item->GetDrawnPoints(),
                                                1, 0, item->SinglePartMuz);
  }
  // F6
  SetDefaultStemEnds(Layout.UpNotesLayout, barEnd);
  SetDefaultStemEnds(Layout.DownNotesLayout, barEnd);
  // F7
  ForColumnsOfBar(columns, barEnd, [this](TDrawXPosMusItem& column) { DisplaceHeads(column, this); });
  // F8: accidentals ordered so that those of one column interleave by height.
  ForColumnsOfBar(columns, barEnd, [&](TDrawXPosMusItem& column) {
    auto* shifts = new TDrawXNoteShiftsItem(this, part, column.ColumnPosition);
    for (int k : kAccidentalOrder) {
      ForNotesOf(column, this, [&](TDrawXNotesItem& notes) {
        for (const TDrawXNoteItem& head : notes.Heads) {
          if (!head.DrawNote || head.DrawNote->ShownNoteShift == noteShiftNone) continue;
          const int height = head.DrawNote->Height;
          if (WrapHeight(height) != k) continue;
          shifts->Shifts.push_back(
              TDrawXNoteShiftItem{TNoteShift(head.DrawNote->ShownNoteShift, height, this), head.Selected, height});
        }
      });
    }
    TDrawXPosMusStart::AppendToColumn(column, shifts);
    Layout.ShiftsLayout.push_back(shifts);
  });
}
