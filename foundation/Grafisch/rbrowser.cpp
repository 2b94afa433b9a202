/*
 * Lets a dialog edit a list of records one at a time. The list is doubly linked: Head and each
 * record's Next own what follows, while Previous is a plain back pointer. Cursor, EditBrowseRecord
 * and Count describe the same chain and have to change together, and Iterator goes back to Head
 * whenever records are replaced. Moving or inserting first stores the shown fields and goes on
 * only if that succeeds. Derived classes supply the reading, showing and creating of records.
 */
#include "foundation/Grafisch/rbrowser.h"

#include <utility>

#include "foundation/guialg.h"

namespace {
// The caller passes its own file and line so that the report points there and not at this helper.
void AssertRecordFound(const TBrowseRecord* record, const char* file, int line) {
  if (record == nullptr) TGuiAlg().AssertionFailed("EditBrowseRecord != NULL", file, line);
}
}  // namespace

// ---- TBrowseRecord ----------------------------------------------------------

TBrowseRecord::~TBrowseRecord() {
  // Free the rest of the chain one by one, so that long lists need no deep recursion.
  std::unique_ptr<TBrowseRecord> rest = std::move(Next);
  while (rest) rest = std::move(rest->Next);
}

std::unique_ptr<TBrowseRecord> TBrowseRecord::CloneList() const {
  std::unique_ptr<TBrowseRecord> head = NewCopy();
  TBrowseRecord* tail = head.get();
  // Keeping the tail makes each step a constant cost, and the loop avoids recursion over a long
  // list.
  for (const TBrowseRecord* r = Next.get(); r != nullptr; r = r->Next.get()) tail = tail->LinkAfter(r->NewCopy());
  return head;
}

TBrowseRecord* TBrowseRecord::LinkAfter(std::unique_ptr<TBrowseRecord> record) {
  TBrowseRecord* added = record.get();
  added->Previous = this;
  // The rest of the chain must move to the new record before Next is assigned, or that assignment
  // would free it. Linking B after A in A, C gives A, B, C.
  added->Next = std::move(Next);
  if (added->Next) added->Next->Previous = added;
  Next = std::move(record);
  return added;
}

// ---- TRecordBrowser: copying ------------------------------------------------

TRecordBrowser::TRecordBrowser(const TRecordBrowser& other) { CopyFrom(other); }

TRecordBrowser& TRecordBrowser::operator=(const TRecordBrowser& other) {
  // Without this test, assigning a browser to itself would drop its clipboard and its controls.
  if (this != &other) CopyFrom(other);
  return *this;
}

void TRecordBrowser::CopyFrom(const TRecordBrowser& other) {
  // The clone is complete before the old list is released by the next line.
  std::unique_ptr<TBrowseRecord> list = other.Head ? other.Head->CloneList() : nullptr;
  Head = std::move(list);
  Cursor = other.Cursor;
  IsOpen = other.IsOpen;
  Controls = nullptr;
  Clipboard.reset();
  HasClipboard = false;
  Count = 0;
  for (TBrowseRecord* r = Head.get(); r != nullptr; r = r->GetNext()) ++Count;
  // The current record is found again by its index, because the other browser's pointer leads into
  // the other list.
  EditBrowseRecord = RecordAt(Cursor);
  if (Head) AssertRecordFound(EditBrowseRecord, __FILE__, __LINE__);
  Iterator = Head.get();
  GUI_ASSERT(Count == other.Count);
}

// ---- helpers ------------------------------------------------------------------

TBrowseRecord* TRecordBrowser::RecordAt(int index) const {
  if (index < 0) return nullptr;
  TBrowseRecord* r = Head.get();
  for (int i = 0; r != nullptr && i < index; ++i) r = r->GetNext();
  return r;
}

// Gives the very pointer that owns the record, so that assigning to it replaces or unlinks the
// record. The record's Previous must still be right when this is called.
std::unique_ptr<TBrowseRecord>& TRecordBrowser::OwnerOf(TBrowseRecord* record) {
  return record->Previous != nullptr ? record->Previous->Next : Head;
}

bool TRecordBrowser::HasCurrent() const {
  AssertRecordFound(EditBrowseRecord, __FILE__, __LINE__);
  return EditBrowseRecord != nullptr;
}

// ---- virtual operations ---------------------------------------------------------

bool TRecordBrowser::Store() {
  if (!HasCurrent()) return false;
  std::unique_ptr<TBrowseRecord> record;
  if (!ReadFields(record, Cursor) || !record) return false;
  if (!Validate(*record)) return false;

  TBrowseRecord* old = EditBrowseRecord;
  TBrowseRecord* added = record.get();
  added->Previous = old->Previous;
  // The old record gives up its successors before it is replaced; otherwise freeing it would free
  // the rest of the list too.
  added->Next = std::move(old->Next);
  if (added->Next) added->Next->Previous = added;
  OwnerOf(old) = std::move(record);  // frees the old record alone
  EditBrowseRecord = added;
  Iterator = Head.get();
  return true;
}

bool TRecordBrowser::OK() {
  if (Store()) {
    OnClose();
    IsOpen = false;
    Controls = nullptr;
    Iterator = Head.get();
    return true;
  }
  Iterator = Head.get();
  return false;
}

void TRecordBrowser::Cancel() {
  // The browser counts as closed before OnCancel runs, whereas OK calls OnClose while it is still
  // open. Records stored by earlier moves are not restored here.
  IsOpen = false;
  OnCancel();
  Controls = nullptr;
  Iterator = Head.get();
}

void TRecordBrowser::Open(TRecordBrowserControls* dialog) {
  Controls = dialog;
  OnOpen(dialog);
  IsOpen = true;
  GoTo(Cursor);
}

void TRecordBrowser::UpdateControls(int count, int number, bool backEnabled, bool forwardEnabled,
                                    bool deleteEnabled, bool pasteEnabled, bool forwardEnabled2,
                                    bool backEnabled2) {
  if (Controls != nullptr)
    Controls->UpdateControls(count, number, backEnabled, forwardEnabled, deleteEnabled, pasteEnabled,
                             forwardEnabled2, backEnabled2);
}

void TRecordBrowser::OnDelete(TBrowseRecord* /*record*/) {}
bool TRecordBrowser::Validate(const TBrowseRecord& /*record*/) { return true; }
void TRecordBrowser::CursorChanged(int /*cursor*/) {}

// Walks from the current record, one link for each step of Cursor: from 4 to 1 takes three steps
// back. With index equal to Cursor it just shows the record again. The fields are not stored here,
// so callers that must keep them call Store first.
void TRecordBrowser::GoTo(int index) {
  if (!HasCurrent()) return;
  // A step off the chain is reported and the walk stops at the end it reached.
  while (index < Cursor) {
    TBrowseRecord* previous = EditBrowseRecord->GetPrevious();
    AssertRecordFound(previous, __FILE__, __LINE__);
    if (previous == nullptr) break;
    EditBrowseRecord = previous;
    --Cursor;
  }
  while (Cursor < index) {
    TBrowseRecord* next = EditBrowseRecord->GetNext();
    AssertRecordFound(next, __FILE__, __LINE__);
    if (next == nullptr) break;
    EditBrowseRecord = next;
    ++Cursor;
  }
  ShowRecord(*EditBrowseRecord, Cursor + 1);
  RefreshButtons();
}

// ---- the list -----------------------------------------------------------------------

void TRecordBrowser::SetRecords(std::unique_ptr<TBrowseRecord> list, int index) {
  Head = std::move(list);
  Iterator = Head.get();
  Count = 0;
  for (TBrowseRecord* r = Head.get(); r != nullptr; r = r->GetNext()) ++Count;
  Cursor = index;
  EditBrowseRecord = RecordAt(index);
  if (EditBrowseRecord == nullptr) {
    AssertRecordFound(EditBrowseRecord, __FILE__, __LINE__);
    // Go on from the first record rather than from nowhere.
    Cursor = 0;
    EditBrowseRecord = Head.get();
    // An empty list ends here with Count and Cursor at 0 and nothing shown.
    if (EditBrowseRecord == nullptr) return;
  }
  GoTo(Cursor);
}

void TRecordBrowser::GoFirst() {
  if (Store()) GoTo(0);
}

void TRecordBrowser::GoLast() {
  // Store swaps one record for another, so Count still holds for the target index.
  if (Store()) GoTo(Count - 1);
}

void TRecordBrowser::GoPrevious() {
  GUI_ASSERT(Cursor > 0);
  if (Cursor <= 0) return;
  if (Store()) GoTo(Cursor - 1);
}

void TRecordBrowser::GoNext() {
  GUI_ASSERT(Cursor < Count - 1);
  if (Cursor >= Count - 1) return;
  if (Store()) GoTo(Cursor + 1);
}

void TRecordBrowser::DeleteRecord() {
  GUI_ASSERT(Count > 1);
  if (Count <= 1 || !HasCurrent()) return;

  TBrowseRecord* record = EditBrowseRecord;
  TBrowseRecord* previous = record->Previous;
  TBrowseRecord* next = record->GetNext();
  std::unique_ptr<TBrowseRecord>& owner = OwnerOf(record);
  // removed takes the record first, so that putting its successor into owner does not free it.
  std::unique_ptr<TBrowseRecord> removed = std::move(owner);
  owner = std::move(record->Next);
  if (next != nullptr) next->Previous = previous;
  record->Previous = nullptr;

  // The hook gets the record alive but already unlinked, while Count still includes it.
  OnDelete(record);
  EditBrowseRecord = next != nullptr ? next : previous;
  removed.reset();
  --Count;
  Iterator = Head.get();

  // Of three records with Cursor 2, Count falls to 2 and Cursor to 1. With Cursor 0 it stays,
  // since the successor moves into index 0.
  if (Cursor >= Count) --Cursor;  // the last record went: its predecessor is shown
  GoTo(Cursor);
}

bool TRecordBrowser::CopyRecord() {
  std::unique_ptr<TBrowseRecord> record;
  // The copy is taken from the fields on display, so it includes changes not yet stored, and
  // Validate is not asked.
  if (!ReadFields(record, Cursor) || !record) return false;
  Clipboard = std::move(record);
  HasClipboard = true;
  RefreshButtons();
  return true;
}

void TRecordBrowser::PasteRecord() {
  if (!HasClipboard || !Clipboard) return;
  // Pasting just fills the fields; the list changes at the next successful Store.
  ShowRecord(*Clipboard, Cursor + 1);
  RefreshButtons();
}

void TRecordBrowser::ClearRecords() {
  // One fresh record always remains, so there is a current record to show after clearing.
  Head = NewRecord();
  EditBrowseRecord = Head.get();
  Iterator = Head.get();
  Cursor = 0;
  Count = 1;
  GoTo(0);
  RefreshButtons();
}

void TRecordBrowser::RefreshButtons() {
  // With Count 3 and Cursor 0 the number is 1, back is off, and forward and delete are on.
  UpdateControls(Count, Cursor + 1, Cursor > 0, Cursor < Count - 1, Count > 1, HasClipboard, Cursor < Count - 1,
                 Cursor > 0);
  CursorChanged(Cursor);
}

// ---- reading out ----------------------------------------------------------------------

int TRecordBrowser::GetCount() const {
  GUI_ASSERT(!IsOpen);
  return Count;
}

TBrowseRecord* TRecordBrowser::GetIterRecord() const {
  GUI_ASSERT(!IsOpen);
  return Iterator;
}

bool TRecordBrowser::NextIterRecord() {
  GUI_ASSERT(!IsOpen);
  // At the last record Iterator stays put and false is returned, so a reader handles the current
  // record before asking for the next.
  if (Iterator != nullptr && Iterator->GetNext() != nullptr) {
    Iterator = Iterator->GetNext();
    return true;
  }
  return false;
}

// ---- TRecordBrowserInitByFields -----------------------------------------------------------

void TRecordBrowserInitByFields::InsertBefore() { Insert(false); }
void TRecordBrowserInitByFields::InsertAfter() { Insert(true); }

void TRecordBrowserInitByFields::Insert(bool after) {
  if (!Store()) return;
  // The argument is the new record's number counted from 1: with Cursor 2 it is 4 after the
  // current record and 3 before it.
  InitFieldsForNew(Cursor + (after ? 2 : 1));

  std::unique_ptr<TBrowseRecord> record = NewRecord();
  // Read after Store, which has put a new object in place of the current record.
  TBrowseRecord* current = EditBrowseRecord;
  if (after) {
    EditBrowseRecord = current->LinkAfter(std::move(record));
    ++Cursor;
  } else if (current->Previous != nullptr) {
    // Cursor stays, because the new record takes over the index of the one it pushes back.
    EditBrowseRecord = current->Previous->LinkAfter(std::move(record));
  } else {
    TBrowseRecord* added = record.get();
    // With no predecessor to link after, the whole old list moves behind the new record before
    // Head takes it.
    added->Next = std::move(Head);
    current->Previous = added;
    Head = std::move(record);
    EditBrowseRecord = added;
  }
  ++Count;
  Iterator = Head.get();
  // GoTo would show the record and overwrite the fields that InitFieldsForNew has set, so just the
  // buttons are refreshed.
  RefreshButtons();
}
