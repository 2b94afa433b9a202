// What the music actions show as checked, and the lists of note groups the
// toolbar box and the music parts dialog offer.
#include "music/MuzBar.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/unitmuz.h"

namespace {

const TMuzBar* AsBar(const TXTouchMuzSymbol* symbol) {
  return symbol && symbol->GetMuzSymbolKind() == muzSymbolBar ? static_cast<const TMuzBar*>(symbol) : nullptr;
}

}  // namespace

// Shared by the note settings whose buttons follow one pattern: the caller passes the button's
// value, the value kept for the next note, the pending change that belongs to it, and a reader for
// the same property of an existing note.
template <typename NoteValue>
bool TUnitMuz::IsNoteSetting(int wanted, int next, MusicPendingChange pending, NoteValue noteValue) const {
  switch (Mode) {
    // The next value counts only while notes are being placed; with a rest or clef as the new
    // symbol none of these buttons is checked.
    case unitMuzNew: return NewStaveSymbolKind == staveSymbolNote && next == wanted;
    case unitMuzSel: {
      // A selected note shows its own value, not the one kept for the next note. With a rest, a
      // clef or nothing selected, AsNote gives no note and each button stays unchecked.
      const TMuzNote* note = AsNote(SelectedStave());
      return note && noteValue(*note) == wanted;
    }
    case unitMuzChange: return PendingChange == pending && next == wanted;
    default: return false;
  }
}

bool TUnitMuz::IsNoteLength(int length) {
  switch (Mode) {
    case unitMuzNew: return NewStaveSymbolKind == staveSymbolNote && NewNoteLengthKind == length;
    case unitMuzSel: {
      // A bar has no note length, so its beat unit is compared instead. IsRestLength does the
      // same, so a selected bar checks the note button and the rest button of that value together.
      if (const TMuzBar* bar = AsBar(SelectedSymbol)) return bar->GetBeatUnit() == length;
      const TMuzNote* note = AsNote(SelectedStave());
      return note && note->GetFlagLength() == length;
    }
    // A pending length change does not distinguish notes from rests: this condition is the same in
    // IsRestLength, so both buttons of the chosen length show as checked.
    case unitMuzChange: return PendingChange == pendingLength && NewNoteLengthKind == length;
    default: return false;
  }
}

bool TUnitMuz::IsRestLength(int length) {
  switch (Mode) {
    case unitMuzSel:
      // Every path inside this block returns, so a selected bar, note, rest or clef never reaches
      // the fall-through below.
      if (SelectedSymbol && SelectedSymbol->GetMuzSymbolKind() != muzSymbolLoopPart) {
        if (const TMuzBar* bar = AsBar(SelectedSymbol)) return bar->GetBeatUnit() == length;
        const TRest* rest = AsRest(SelectedStave());
        return rest && rest->GetFlagLength() == length;
      }
      // With nothing or a loop marker selected the rests show what comes next.
      [[fallthrough]];
    case unitMuzNew: return NewStaveSymbolKind == staveSymbolRest && NewNoteLengthKind == length;
    case unitMuzChange: return PendingChange == pendingLength && NewNoteLengthKind == length;
    default: return false;
  }
}

bool TUnitMuz::IsArticulation(int kind) {
  return IsNoteSetting(kind, NewNoteArtKind, pendingArticulation, [](const TMuzNote& note) { return note.GetNoteArt(); });
}

bool TUnitMuz::IsNoteShift(int kind) {
  return IsNoteSetting(kind, NewNoteShiftKind, pendingNoteShift, [](const TMuzNote& note) { return note.GetNoteShift(); });
}

bool TUnitMuz::IsClef(int kind) {
  switch (Mode) {
    case unitMuzNew: return NewStaveSymbolKind == staveSymbolClef && NewClefKind == kind;
    case unitMuzSel: {
      const TClef* clef = AsClef(SelectedStave());
      return clef && clef->GetClefKind() == kind;
    }
    case unitMuzChange: return PendingChange == pendingClefKind && NewClefKind == kind;
    default: return false;
  }
}

// Tuplets show only as a pending change; a selected note that belongs to a tuplet checks no button
// here.
bool TUnitMuz::IsTuplet(int kind) {
  return Mode == unitMuzChange && PendingChange == pendingTuplet && ChangeMultiOol == kind;
}

bool TUnitMuz::IsAccord(int kind) {
  return IsNoteSetting(kind, NewAccordKind, pendingAccord, [](const TMuzNote& note) { return note.GetAccord(); });
}

// Shares pendingAccord with IsAccord, so during a pending chord change one button of each set can
// be checked at the same time.
bool TUnitMuz::IsAccord4(int variant) {
  return IsNoteSetting(variant, NewAccord4Kind, pendingAccord, [](const TMuzNote& note) { return note.GetAccord4Kind(); });
}

bool TUnitMuz::IsStem(int drawStickKind) {
  return IsNoteSetting(drawStickKind, NewDrawStickKind, pendingStem, [](const TMuzNote& note) { return note.GetDrawStick(); });
}

// ---- Note groups ----

bool TUnitMuz::FillToolbarNoteGroups(TNoteGroupComboState& combo) const {
  // The return value tells the caller whether the box has to be refreshed, so each branch first
  // compares with what the box already holds. Only a selected note that lies on a staff fills it;
  // otherwise it is emptied and disabled.
  const TMuzNote* note = (Mode == unitMuzNew || Mode == unitMuzSel) ? AsNote(SelectedStave()) : nullptr;
  if (!note || !note->GetNoteStave()) {
    if (combo.Items.empty() && combo.ItemIndex == -1 && !combo.Enabled) return false;
    combo.Items.clear();
    combo.ItemIndex = -1;
    combo.Enabled = false;
    return true;
  }
  std::vector<TNoteGroupItem> items;
  int shown = -1;
  for (TNoteGroup* group = note->GetNoteStave()->GetStartNoteGroup(); group; group = group->GetNext()) {
    // The size before the push is the index this group is about to get: the third group gives 2.
    // If no group matches, shown stays -1 and nothing is selected in the box.
    if (group == note->GetNoteGroup()) shown = static_cast<int>(items.size());
    items.push_back({group->GetName(), group});
  }
  // While the list is dropped down a differing index alone is ignored, so the entry the user is
  // pointing at does not jump back. A changed list of groups is still filled in.
  if (combo.Items == items && combo.Enabled && (combo.DroppedDown || combo.ItemIndex == shown)) return false;
  combo.Items = std::move(items);
  combo.ItemIndex = shown;
  combo.Enabled = true;
  return true;
}

// With checkOnly it answers whether the choice would change anything and alters nothing, so every
// refusal has to come before that test.
bool TUnitMuz::SetNoteGroupFromCombo(TNoteGroup* noteGroup, bool checkOnly) {
  if ((Mode != unitMuzNew && Mode != unitMuzSel) || !noteGroup || Busy()) return false;
  TMuzNote* note = AsNote(SelectedStave());
  // A note can only move to a group of its own staff; a group left over in the box from another
  // staff is refused.
  if (!note || noteGroup->GetNoteStave() != note->GetNoteStave()) return false;
  // The note's own group is what the box shows; choosing it again changes nothing.
  if (noteGroup == note->GetNoteGroup()) return false;
  if (checkOnly) return true;
  note->GetNoteStave()->SetSelectedNoteGroup(noteGroup);
  note->SetNoteGroup(noteGroup);
  Edited(note, false);
  return true;
}

std::vector<TNoteGroupItem> TUnitMuz::FillNoteGroupCombo(bool enabledOnly) const {
  std::vector<TNoteGroupItem> items;
  for (TNoteStave* staff = MuzData.GetStartStave(); staff; staff = staff->GetNextStave()) {
    // A disabled staff hides all its groups, even those that are enabled themselves.
    if (enabledOnly && !staff->GetEnablePlayAndDraw()) continue;
    for (TNoteGroup* group = staff->GetStartNoteGroup(); group; group = group->GetNext()) {
      if (enabledOnly && !group->GetEnablePlay()) continue;
      // The staff name goes in front because groups on different staves can have the same name:
      // group "Left" of staff "Piano" reads "Piano - Left".
      items.push_back({staff->GetName() + " - " + group->GetName(), group});
    }
  }
  return items;
}
