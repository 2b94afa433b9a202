// The music document's life cycle, selection, display, notifications, the
// current values the commands and keys read, and the edit modes.
#include "music/unitmuz.h"

#include <algorithm>

#include "jobs/RuntimeState.h"
#include "music/MuzBar.h"
#include "music/MuzSelectPartItem.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"
#include "music/unitmuzNoteSound.h"
#include "music/unitmuzPartsDialog.h"
#include "music/unitmuzWindow.h"

// The shorter the length, the fewer points fit: if each point adds half the value before it, as
// dots do in notation, the last one never falls below a 64th. A 16th with two points adds a 32nd
// and a 64th; a 64th takes none.
int MaxPoints(int noteLengthKind) {
  switch (noteLengthKind) {
    case noteLength16th: return 2;
    case noteLength32nd: return 1;
    case noteLength64th: return 0;
    default: return 3;
  }
}

TUnitMuz::TUnitMuz(const std::string& name, const std::string& fileName, TPrefMusic* prefMusic)
    : TSoundUnit(DocumentKindMusic), MuzData(prefMusic) {
  Name = name;
  FileName = fileName;
}

TUnitMuz::~TUnitMuz() {
  // Those that show this document let go of it from here on, while its music is still whole.
  Life.End();
}

bool TUnitMuz::SetName(const std::string& newName) {
  SetChanged();
  return TFileUnit::SetName(newName);
}

void TUnitMuz::InitNew() { InitNewWithBar(4, 4); }

// Builds the smallest usable document from the inside out: a root part, its bar, a staff, then a
// selection among the symbols these brought in.
void TUnitMuz::InitNewWithBar(int beatUnit, int beatsPerBar) {
  auto* part = new TSinglePartMuz(&MuzData, PartTempoFactor(1.0), PartTempoFactor(1.0));
  // SetRootChild hands back a part that is no longer wanted, and this method has to free it;
  // deleting null does nothing.
  delete MuzData.SetRootChild(part);
  new TMuzBar(part, beatUnit, beatsPerBar, 0);
  MuzData.AddDefaultStaff(nullptr, this);
  // Set directly: the cursor staff stays unknown until the next selection.
  SelectedSymbol = MuzData.GetFirstEnabledSymbol();
  // Comes last, so that a mark set by one of the steps above does not leave a new document looking
  // edited.
  ClearChanged();
}

// A snapshot of pointers the document still holds, good only as long as the music is not changed.
// The note groups follow the order of the staves, one entry for each staff, so an entry's index
// identifies its staff.
TUnitMuz::TStoredChoices TUnitMuz::StoredChoices() const {
  TStoredChoices choices{SelectedSymbol, SelMusTreeItem, DialogStave, {}};
  for (const TNoteStave* staff = MuzData.GetStartStave(); staff; staff = staff->GetNextStave())
    choices.NoteGroups.push_back(staff->GetCursorNoteGroup());
  // The view's place as the writer takes it (a document without a window writes 0, 0).
  if (MuzWindow) {
    // While the view still holds the place read from the file, it answers with that and not with
    // its clamped offsets.
    const TMDIChildMuzInitProps place = MuzWindow->GetInitProps();
    choices.ViewLeft = place.Left;
    choices.ViewTop = place.Top;
  }
  return choices;
}

// ---- Selection and display ----

bool TUnitMuz::Busy() { return RuntimeEngine().IsWaiting(); }

TStaveSymbol* TUnitMuz::SelectedStave() const { return AsStaveSymbol(SelectedSymbol); }

MuzSymbolKind TUnitMuz::GetSelMuzSymbolKind() const {
  return SelectedSymbol ? SelectedSymbol->GetMuzSymbolKind() : muzSymbolNone;
}

// The old symbol's staff is read before the selection changes, so the old symbol must still exist.
// A bar belongs to no staff: going from a note on the second staff to a bar, and on to another
// bar, leaves the second staff current. Nothing is redrawn here.
void TUnitMuz::SelectSymbol(TXTouchMuzSymbol* symbol) {
  if (TStaveSymbol* old = SelectedStave()) SelectedInStave = old->GetNoteStave();
  SelectedSymbol = symbol;
}

void TUnitMuz::BringIntoView(TXTouchMuzSymbol* symbol) {
  if (MuzWindow && symbol) MuzWindow->ScrollToShowX(symbol->XLeft, symbol->XRight);
}

// Null only clears the selection. A symbol that is not on a staff, such as a bar, is scrolled to
// sideways only; a note is also played, even without a window.
void TUnitMuz::SelectAndShow(TXTouchMuzSymbol* symbol) {
  SelectSymbol(symbol);
  if (!symbol) return;
  BringIntoView(symbol);
  TStaveSymbol* staveSymbol = AsStaveSymbol(symbol);
  if (!staveSymbol) return;
  const int middle = staveSymbol->GetNoteStave()->MiddleY;
  if (TMuzNote* note = AsNote(staveSymbol)) {
    TouchPlay(note);
    // Five pixels to a step, upwards for positive heights because y grows downwards. With the
    // middle line at 200 and a height of 4 the head lies at 180, and 170 to 190 is asked for.
    const int head = middle - 5 * note->DrawnHeight;
    if (MuzWindow) MuzWindow->ScrollToShowY(head - 10, head + 10);
  } else if (MuzWindow) {
    MuzWindow->ScrollToShowY(middle - 25, middle + 25);
  }
}

// Without a selection there is no current staff, even though SelectedInStave still remembers one.
TNoteStave* TUnitMuz::GetCurrentStave() const {
  if (!SelectedSymbol) return nullptr;
  if (TStaveSymbol* s = SelectedStave()) return s->GetNoteStave();
  return SelectedInStave;
}

void TUnitMuz::SetHotspotSymbol(TXTouchMuzSymbol* symbol) {
  // Setting the same hotspot again must not cost a repaint, since each one lays out and draws the
  // whole music.
  if (symbol == HotspotSymbol) return;
  HotspotSymbol = symbol;
  Redraw();
}

void TUnitMuz::Redraw() {
  if (MuzWindow) MuzWindow->Invalidate();
  UpdateStatusBar();
}

void TUnitMuz::UpdateStatusBar() { MuzFrame().ShowStatusTexts(*this, GetStatusTexts()); }

void TUnitMuz::TouchPlay(TMuzNote* note) {
  if (note && !Busy()) MuzNoteSound().PlayPreview(*note);
}

// A null touched plays nothing; notify set to false leaves the parts dialog untold.
void TUnitMuz::Edited(TMuzNote* touched, bool notify) {
  TouchPlay(touched);
  // Marked first, so that the status bar already reads "Changed".
  SetChanged();
  Redraw();
  if (notify) NotifyDocumentChanged();
}

// Must be built before the edit, as it records the selection, its staff and the hotspot as they
// stand now. After the edit, Kept leaves it in place if the check holds, while Tried takes it back
// in either case.
TUnitMuz::TCheckedEdit::TCheckedEdit(TUnitMuz& doc, TStaveSymbol* at)
    : Doc(doc),
      Net(doc.MuzData, at ? at->GetSinglePartMuz() : nullptr, at ? at->GetNoteStave() : nullptr),
      Selected(doc.SelectedSymbol),
      SelectedInStave(doc.SelectedInStave),
      Hotspot(doc.HotspotSymbol) {}

void TUnitMuz::TCheckedEdit::TakeBack() {
  // The edit's own symbols are let go while they still exist, because deselecting one reads its
  // staff.
  Doc.ForgetSymbols(Net.NewSymbols());
  Net.Restore();
  // The symbols the edit deleted are back, the selected one among them.
  Doc.SelectedSymbol = Selected;
  // Put back separately: if a new symbol was selected, forgetting it has just overwritten this
  // with that symbol's staff.
  Doc.SelectedInStave = SelectedInStave;
}

// On false the music and selection are already as before the edit and the view is asked to
// repaint, so the caller has nothing to undo.
bool TUnitMuz::TCheckedEdit::Kept() {
  if (Net.Holds()) return true;
  TakeBack();
  Doc.HotspotSymbol = nullptr;
  Doc.Redraw();
  return false;
}

bool TUnitMuz::TCheckedEdit::Tried(std::string* reason) {
  // The answer and its reason must be taken before TakeBack, which removes the very state being
  // judged.
  const bool holds = Net.Holds(reason);
  TakeBack();
  // Unlike after a failed Kept, the hotspot returns too and nothing is redrawn, so a trial leaves
  // the display alone.
  Doc.HotspotSymbol = Hotspot;
  return holds;
}

// Call this before the symbols are deleted. The list holds staff symbols only, so a selected bar
// never matches and stays selected.
void TUnitMuz::ForgetSymbols(const std::vector<TStaveSymbol*>& doomed) {
  auto isDoomed = [&doomed](TXTouchMuzSymbol* symbol) {
    const TStaveSymbol* s = AsStaveSymbol(symbol);
    return s && std::find(doomed.begin(), doomed.end(), s) != doomed.end();
  };
  if (isDoomed(SelectedSymbol)) SelectSymbol(nullptr);
  if (isDoomed(HotspotSymbol)) HotspotSymbol = nullptr;
}

// The order matters: the document lets go of the symbol first, while it can still be read.
void TUnitMuz::ReleaseSymbol(TStaveSymbol* symbol) {
  ForgetSymbol(symbol);
  MuzData.DeleteSymbol(symbol);
}

namespace {

// A part counts as inside itself. A null part or a null ancestor gives false.
bool IsInside(const TPartMuz* part, const TPartMuz* ancestor) {
  for (; part; part = part->GetParent())
    if (part == ancestor) return true;
  return false;
}

// A turn item stands for the part that owns it. Null and the other kinds give null, which IsInside
// treats as lying outside.
const TPartMuz* PartOfItem(const TMusTreeItem* item) {
  if (!item) return nullptr;
  switch (item->GetMusTreeItemKind()) {
    case musTreeItemPartMuz: return static_cast<const TPartMuz*>(item);
    case musTreeItemTurn: return static_cast<const TSelectPartItem*>(item)->GetOwner();
    default: return nullptr;
  }
}

}  // namespace

void TUnitMuz::ForgetPart(TPartMuz* part) {
  // Everything inside the part goes with it, the parts below it included.
  if (HotspotSymbol && IsInside(HotspotSymbol->GetPartMuz(), part)) HotspotSymbol = nullptr;
  // Cleared directly, without updating SelectedInStave. A caller that wants to keep the current
  // staff has to read it before this call, since GetCurrentStave then returns null.
  if (SelectedSymbol && IsInside(SelectedSymbol->GetPartMuz(), part)) SelectedSymbol = nullptr;
  if (IsInside(PartOfItem(SelMusTreeItem), part)) SelMusTreeItem = nullptr;
}

// Keeps a staff current when nothing is selected, by selecting the bar of the part's first single
// part. An existing selection wins, and a missing bar or a disabled part leaves everything as it
// was.
void TUnitMuz::KeepCurrentStaff(TNoteStave* staff, TPartMuz* part) {
  if (!staff || !part || SelectedSymbol) return;
  TSinglePartMuz* single = part->FirstSingle();
  if (!single || !single->GetMuzBar() || !single->IsEnabledPlayDraw()) return;
  SelectedSymbol = single->GetMuzBar();
  // A bar has no staff of its own, so this is the value GetCurrentStave returns for it.
  SelectedInStave = staff;
}

void TUnitMuz::DropSelectionIfDisabled() {
  if (SelectedSymbol && !SelectedSymbol->GetPartMuz()->IsEnabledPlayDraw()) SelectedSymbol = nullptr;
}

// ---- Notifications ----

void TUnitMuz::NotifyDocumentChanged() { MuzPartsDialog().NotifyPartsDialogDocument(*this); }
void TUnitMuz::NotifyPartTreeChanged() { MuzPartsDialog().NotifyPartsDialogPartTree(*this); }
void TUnitMuz::NotifyNamesChanged() { MuzPartsDialog().NotifyPartsDialogNames(*this); }
void TUnitMuz::NotifyNoteGroupChanged(TNoteGroup* noteGroup) {
  MuzPartsDialog().NotifyPartsDialogNoteGroup(noteGroup, *this);
}
void TUnitMuz::NotifyStaveChanged(TNoteStave* staff) { MuzPartsDialog().NotifyPartsDialogStave(staff, *this); }

// ---- Current values ----

template <typename NoteValue, typename Value>
Value TUnitMuz::CurrentOfNote(const TStaveSymbol* symbol, Value next, Value fallback, NoteValue noteValue) const {
  // When adding, the value set for the next note counts and the symbol is not looked at; otherwise
  // anything but a note gives the fallback.
  if (Mode == unitMuzNew) return next;
  const TMuzNote* note = AsNote(symbol);
  return note ? noteValue(*note) : fallback;
}

int TUnitMuz::GetCurrentLengthKind(const TStaveSymbol* symbol) const {
  if (Mode == unitMuzNew) return NewNoteLengthKind;
  // Rests have a length too, so this asks for a time symbol and not just a note; other symbols
  // read as a quarter.
  const TStaveTimeSymbol* t = AsTimeSymbol(symbol);
  return t ? t->GetNoteLengthKind() : noteLengthQuarter;
}

int TUnitMuz::GetCurrentPoints(const TStaveSymbol* symbol) const {
  if (Mode == unitMuzNew) return NewPoints;
  const TStaveTimeSymbol* t = AsTimeSymbol(symbol);
  return t ? t->GetPoints() : 0;
}

NoteArtKind TUnitMuz::GetCurrentArticulation(const TStaveSymbol* symbol) const {
  return CurrentOfNote(symbol, NewNoteArtKind, noteArtNormal, [](const TMuzNote& note) { return note.GetNoteArt(); });
}

AccordKind TUnitMuz::GetCurrentAccord(const TStaveSymbol* symbol) const {
  return CurrentOfNote(symbol, NewAccordKind, accordNone, [](const TMuzNote& note) { return note.GetAccord(); });
}

Accord4Kind TUnitMuz::GetCurrentAccord4(const TStaveSymbol* symbol) const {
  return CurrentOfNote(symbol, NewAccord4Kind, accord4None, [](const TMuzNote& note) { return note.GetAccord4Kind(); });
}

int TUnitMuz::GetCurrentAccordJump(const TStaveSymbol* symbol) const {
  return CurrentOfNote(symbol, NewAccordJump, 0, [](const TMuzNote& note) { return note.GetAccordShiftCount(); });
}

DrawStickKind TUnitMuz::GetCurrentStem(const TStaveSymbol* symbol) const {
  return CurrentOfNote(symbol, NewDrawStickKind, drawStickUp, [](const TMuzNote& note) { return note.GetDrawStick(); });
}

TNoteGroup* TUnitMuz::GetCurrentNoteGroup(const TStaveSymbol* symbol, const TNoteStave* staff) const {
  const TMuzNote* note = AsNote(symbol);
  // A note answers with its own group, except when adding, where the staff's selected group is
  // used.
  if (Mode != unitMuzNew && note) return note->GetNoteGroup();
  return staff ? staff->GetSelectedNoteGroup() : nullptr;
}

int TUnitMuz::GetCurrentClefKind() const { return Mode == unitMuzNew ? NewClefKind : clefKindG; }

// Here -1 means that no kind applies: a clef is being added, the mode is change or split, or the
// selection is neither note nor rest.
int TUnitMuz::GetCurrentTimeKind() const {
  if (Mode == unitMuzNew)
    return NewStaveSymbolKind == staveSymbolClef ? -1 : static_cast<int>(NewStaveSymbolKind);
  if (Mode != unitMuzSel) return -1;
  const TStaveTimeSymbol* t = AsTimeSymbol(SelectedStave());
  return t ? static_cast<int>(t->GetStaveSymbolKind()) : -1;
}

int TUnitMuz::GetCurrentLength() const {
  if (Mode == unitMuzNew) return NewNoteLengthKind;
  if (Mode != unitMuzSel || !SelectedSymbol) return -1;
  // A bar answers with its beat unit, so the bar made by InitNew gives 4.
  if (SelectedSymbol->GetMuzSymbolKind() == muzSymbolBar) return static_cast<TMuzBar*>(SelectedSymbol)->GetBeatUnit();
  // One member's length, which is what the length commands take.
  const TStaveTimeSymbol* t = AsTimeSymbol(SelectedStave());
  return t ? t->GetFlagLength() : -1;
}

int TUnitMuz::GetCurrentArticulationKey() const {
  if (Mode == unitMuzNew) return NewNoteArtKind;
  if (Mode != unitMuzSel) return -1;
  const TMuzNote* note = AsNote(SelectedStave());
  return note ? static_cast<int>(note->GetNoteArt()) : -1;
}

// ---- Modes ----

void TUnitMuz::SetModeAdd() {
  Mode = unitMuzNew;
  // SetModeChange leaves a flat here, which must not carry over to the notes added next.
  NewNoteShiftKind = noteShiftNormal;
  // The selected symbol serves as the pattern for the next one. With a bar or nothing selected,
  // the earlier choices stay. Notes are tested before time symbols in general, because whatever
  // reaches the last branch is taken for a rest.
  if (const TClef* clef = AsClef(SelectedStave())) {
    NewStaveSymbolKind = staveSymbolClef;
    NewClefKind = clef->GetClefKind();
  } else if (const TMuzNote* note = AsNote(SelectedStave())) {
    NewStaveSymbolKind = staveSymbolNote;
    NewNoteLengthKind = note->GetNoteLengthKind();
    NewPoints = note->GetPoints();
    NewNoteArtKind = note->GetNoteArt();
    NewDrawStickKind = note->GetDrawStick();
  } else if (const TStaveTimeSymbol* rest = AsTimeSymbol(SelectedStave())) {
    NewStaveSymbolKind = staveSymbolRest;
    NewNoteLengthKind = rest->GetNoteLengthKind();
    NewPoints = rest->GetPoints();
  }
  Redraw();
}

void TUnitMuz::SetModeSelect() {
  Mode = unitMuzSel;
  Redraw();
}

void TUnitMuz::SetModeChange() {
  Mode = unitMuzChange;
  // The mode starts with a change already pending, the flat, until Pend replaces it.
  PendingChange = pendingNoteShift;
  NewNoteShiftKind = noteShiftMol;
  // From here GetCurrentStave gives null until something is selected again.
  SelectSymbol(nullptr);
  Redraw();
}

void TUnitMuz::SetModeSplit() {
  Mode = unitMuzSplit;
  SelectSymbol(nullptr);
  Redraw();
}

// Always answers true, as choosing a change cannot fail; with checkOnly the pending change stays
// as it was.
bool TUnitMuz::Pend(MusicPendingChange change, bool checkOnly) {
  if (!checkOnly) PendingChange = change;
  return true;
}
