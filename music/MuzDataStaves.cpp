// The music data's work on whole staves and note groups: new staves, taking
// a staff or group away, rests, group stems and relayout over every part,
// the cursor's ends of a staff, and the time margins the sound jobs adjust.
#include "music/MuzAssert.h"
#include "music/MuzData.h"
#include "music/MuzDocument.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"

// Links a new staff in behind after, then gives it what later work counts on: a clef from the part
// tree, and one note group that is both the cursor group and the selected group. A null document
// just means that no dialog follows the new staff.
TNoteStave* TMuzData::AddDefaultStaff(TNoteStave* after, TMuzDocument* document) {
  const unitValue room(GHDInteger, 80, EHNone);
  TNoteStave* staff = NewStaff(after, "", 0, 0xFFFFFF, room, room, groupFlags1_4, 0, 0, "", 1, 0);
  StartPartMuz->AddClef(staff);
  auto* group = new TNoteGroup(staff);
  staff->InsertNoteGroupAfter(nullptr, group);
  staff->SetCursorNoteGroup(group);
  staff->SetSelectedNoteGroup(group);
  if (document) document->SetDialogStave(staff);
  return staff;
}

// Takes the staff out of the chain without deleting it or touching its symbols;
// RemoveStaffContents handles those. The staff must be in this data's list.
void TMuzData::UnlinkStaff(TNoteStave* staff, TMuzDocument* document) {
  int index = 0;
  int count = 0;
  StaffIndex(staff, index, count);
  MUZ_ASSERT(index > 0);
  if (staff->Prev)
    staff->Prev->Next = staff->Next;
  else
    StartStave = staff->GetNextStave();
  // With staves A, B and C, unlinking B makes A and C neighbours. Clearing both links afterwards
  // keeps the loose staff from leading back into the list.
  if (staff->Next) staff->Next->Prev = staff->Prev;
  staff->Prev = nullptr;
  staff->Next = nullptr;
  if (document) document->NotifyDocumentChanged();
}

namespace {

// False for no symbol and for one that is not a stave symbol, such as a bar, so callers can pass
// the selection unchecked.
bool IsSymbolOfStaff(TXTouchMuzSymbol* symbol, const TNoteStave* staff) {
  const TStaveSymbol* s = AsStaveSymbol(symbol);
  return s && s->GetNoteStave() == staff;
}

// Only notes belong to a group, so a selected clef or rest of the same staff does not match.
bool IsNoteOfGroup(TXTouchMuzSymbol* symbol, const TNoteGroup* group) {
  const TMuzNote* note = AsNote(AsStaveSymbol(symbol));
  return note && note->GetNoteGroup() == group;
}

}  // namespace

// The document lets go of the staff's symbols before StaveRemoved runs, because the checks read
// those symbols and need them alive. The change is notified last, when the part tree no longer
// holds the staff's contents.
void TMuzData::RemoveStaffContents(TNoteStave* staff, TMuzDocument* document) {
  MUZ_ASSERT(staff != nullptr);
  if (document) {
    // Nothing the document holds may outlive the staff: the selection, the
    // hotspot under the mouse and the cursor staff go with it.
    if (IsSymbolOfStaff(document->GetSelectedSymbol(), staff) || document->GetSelectedInStave() == staff)
      document->ClearSelectedSymbol();
    if (IsSymbolOfStaff(document->GetHotspotSymbol(), staff)) document->ClearHotspotSymbol();
    if (document->GetSelectedInStave() == staff) document->ClearSelectedInStave();
  }
  StartPartMuz->StaveRemoved(staff);
  if (document) document->NotifyDocumentChanged();
}

// Same order as for a staff: selection and hotspot first, then the notes, then the notification.
// The cursor staff stays, since the staff itself does.
void TMuzData::RemoveNoteGroupContents(TNoteGroup* noteGroup, TMuzDocument* document) {
  MUZ_ASSERT(noteGroup != nullptr);
  if (document) {
    if (IsNoteOfGroup(document->GetSelectedSymbol(), noteGroup)) document->ClearSelectedSymbol();
    if (IsNoteOfGroup(document->GetHotspotSymbol(), noteGroup)) document->ClearHotspotSymbol();
  }
  StartPartMuz->NoteGroupRemoved(noteGroup);
  if (document) document->NotifyDocumentChanged();
}

void TMuzData::FillRests(TNoteStave* staff) { StartPartMuz->FillRests(staff); }

// The group keeps the kind as its setting; a fixed direction is also written to its existing
// notes, while automatic leaves their stems as they are.
void TMuzData::SetNoteGroupStem(DrawStickKind kind, TNoteGroup* noteGroup) {
  noteGroup->SetDrawStick(kind);
  if (kind != drawStickAuto) StartPartMuz->SetStems(kind, noteGroup);
}

// Automatic gives false without searching, matching SetNoteGroupStem, which changes no existing
// stems for it.
bool TMuzData::NoteGroupHasOtherStems(DrawStickKind kind, const TNoteGroup* noteGroup) const {
  return kind != drawStickAuto && StartPartMuz->HasStemsOtherThan(kind, noteGroup);
}

void TMuzData::RelayoutAllStaves() {
  for (TNoteStave* staff = StartStave; staff; staff = staff->GetNextStave()) StartPartMuz->RelayoutStave(staff);
}

TXTouchMuzSymbol* TMuzData::FirstStaveSymbol(TNoteStave* staff) const { return StartPartMuz->FirstStaveSymbol(staff); }

TXTouchMuzSymbol* TMuzData::LastStaveSymbol(TNoteStave* staff) const { return StartPartMuz->LastStaveSymbol(staff); }

// Compares the doubles exactly, so even a rounding difference counts as a change.
bool TMuzData::NotesMarginsDiffer(double before, double after) const {
  return MarginBefore.GetValue() != before || MarginAfter.GetValue() != after;
}

bool TMuzData::ResultMarginsDiffer(double before, double after) const {
  return MarginBeforeResult.GetValue() != before || MarginAfterResult.GetValue() != after;
}

// Changes the values inside the existing margins, whereas SetMargin replaces the whole unitValue.
void TMuzData::SetNotesMargins(double before, double after) {
  MarginBefore.SetValue(before);
  MarginAfter.SetValue(after);
}

void TMuzData::SetResultMargins(double before, double after) {
  MarginBeforeResult.SetValue(before);
  MarginAfterResult.SetValue(after);
}

// 0 and 1 are the margins around the notes, 2 the one before the result; every other number sets
// the one after the result.
void TMuzData::SetMargin(int which, const unitValue& margin) {
  switch (which) {
    case 0: MarginBefore = margin; break;
    case 1: MarginAfter = margin; break;
    case 2: MarginBeforeResult = margin; break;
    default: MarginAfterResult = margin; break;
  }
}

// The notes and the result get the same pair of margins.
void TMuzData::SetAllMargins(const unitValue& before, const unitValue& after) {
  MarginBefore = MarginBeforeResult = before;
  MarginAfter = MarginAfterResult = after;
}
