// The music document's edits of its staves and note groups that take
// symbols with them (the Music Staves window asks them): a staff deleted
// with its symbols, a note group deleted with its notes, each note as
// Delete takes it.
#include <string>
#include <vector>

#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"
#include "music/unitmuz.h"

namespace {

std::vector<TSinglePartMuz*> SingleParts(const TMuzData& data) {
  std::vector<TSinglePartMuz*> parts;
  for (TSinglePartMuz* part = data.GetFirstSinglePart(); part; part = part->NextSingleViaParent())
    parts.push_back(part);
  return parts;
}

}  // namespace

bool TUnitMuz::DeleteStaff(TNoteStave* staff) {
  if (Busy() || !staff || (!staff->GetNextStave() && !staff->GetPrevStave())) return false;
  if (DialogStave == staff) DialogStave = staff->GetNextStave() ? staff->GetNextStave() : staff->GetPrevStave();
  MuzData.UnlinkStaff(staff, this);
  MuzData.RemoveStaffContents(staff, this);
  NotifyStaveChanged(staff);
  delete staff;
  SetChanged();
  Redraw();
  // Default names follow the places.
  NotifyNamesChanged();
  return true;
}

bool TUnitMuz::RemoveGroupNotes(TSinglePartMuz* part, const TNoteGroup* group, bool trial, std::string* reason) {
  std::vector<TMuzNote*> notes;
  for (TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext())
    if (TMuzNote* note = AsNote(s); note && note->GetNoteGroup() == group) notes.push_back(note);
  if (notes.empty()) return true;
  TNoteStave* staff = group->GetNoteStave();
  TCheckedEdit edit(*this, notes.front());
  // The notes are gathered first: a place that closes up moves the later
  // ones, and none of them goes before its turn.
  for (TMuzNote* note : notes) {
    TStaveSymbol* next = TSinglePartMuz::NextOnStave(staff, note);
    TStaveSymbol* prev = nullptr;
    RemoveSymbol(note, next, prev, false);
  }
  if (trial) return edit.Tried(reason);
  return edit.Kept();
}

bool TUnitMuz::DeleteNoteGroup(TNoteGroup* group, bool checkOnly, std::string* reason) {
  TNoteStave* staff = group ? group->GetNoteStave() : nullptr;
  if (Busy() || !staff) return false;
  TNoteGroup* other = group->GetNext() ? group->GetNext() : staff->PreviousNoteGroup(group);
  if (!other) return false;
  // Each part is tried and taken back before any changes, so that the
  // group goes from all of them or from none.
  const std::vector<TSinglePartMuz*> parts = SingleParts(MuzData);
  for (TSinglePartMuz* part : parts)
    if (!RemoveGroupNotes(part, group, true, reason)) return false;
  if (checkOnly) return true;
  for (TSinglePartMuz* part : parts)
    if (!RemoveGroupNotes(part, group, false, reason)) return false;
  if (staff->GetCursorNoteGroup() == group) staff->SetCursorNoteGroup(other);
  if (staff->GetSelectedNoteGroup() == group) staff->SetSelectedNoteGroup(other);
  staff->RemoveNoteGroup(group);
  MuzData.RemoveNoteGroupContents(group, this);
  NotifyNoteGroupChanged(group);
  delete group;
  SetChanged();
  Redraw();
  NotifyNamesChanged();
  return true;
}
