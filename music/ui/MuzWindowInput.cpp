// The music view's mouse and keys: what lies under the mouse, the clicks of
// the four modes, the border drag, the cursor and the hotspot, the keys
// without an action and the two-key entry.
#include <QKeyEvent>
#include <QMouseEvent>

#include "jobs/RuntimeState.h"
#include "music/MuzData.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzPaint.h"
#include "music/MuzWindowGeometry.h"
#include "music/ui/MuzViewHost.h"
#include "music/ui/MuzWindowView.h"
#include "music/unitmuz.h"

namespace {

// While this holds, clicks that add, change or split do nothing, and the second key of a two-key
// entry is swallowed without effect.
bool Busy() { return RuntimeEngine().IsWaiting(); }

TMuzShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  TMuzShiftState shift;
  shift.Shift = modifiers.testFlag(Qt::ShiftModifier);
  shift.Ctrl = modifiers.testFlag(Qt::ControlModifier);
  shift.Alt = modifiers.testFlag(Qt::AltModifier);
  shift.Left = buttons.testFlag(Qt::LeftButton);
  shift.Right = buttons.testFlag(Qt::RightButton);
  return shift;
}

// A key that is only a modifier: it neither does anything nor ends a two-key entry.
bool IsModifierKey(int key) { return key < 0 || key == muzKeyShift || key == muzKeyControl || key == muzKeyAlt; }

// Keys that only change how the others read.
constexpr int kPureModifier = -1;

}  // namespace

// ---- Under a point ----

TNoteStave* TMuzWindowView::StaveAt(int y) const { return Document ? ::StaveAt(Document->GetMuzData(), y) : nullptr; }

// The leading :: picks the free function; inside the class the member of the same name hides it.
int TMuzWindowView::HeightAt(int y, const TNoteStave& staff) const { return ::HeightAt(staff, y); }

TXTouchMuzSymbol* TMuzWindowView::HitTestAt(int x, int y) const {
  return Document ? HitTestMusic(Document->GetMuzData(), x, y) : nullptr;
}

TNoteStave* TMuzWindowView::StaveBorderAt(int y) const {
  return Document ? ::StaveBorderAt(Document->GetMuzData(), y) : nullptr;
}

// The height of y on the symbol's own staff, not on the staff that lies under y. A symbol that is
// no stave symbol, or has no staff, gives 0.
int TMuzWindowView::StepOf(TXTouchMuzSymbol* symbol, int y) const {
  const TStaveSymbol* staveSymbol = AsStaveSymbol(symbol);
  return staveSymbol && staveSymbol->GetNoteStave() ? ::HeightAt(*staveSymbol->GetNoteStave(), y) : 0;
}

// ---- Clicks ----

bool TMuzWindowView::AddAtClick(int x, int y, bool checkOnly) {
  TNoteStave* staff = StaveAt(y);
  // StaveAt also gives null without a document, so past this line Document is known to be set.
  if (staff == nullptr) return false;
  const TMuzData& data = Document->GetMuzData();
  const int step = ::HeightAt(*staff, y);
  TMuzNote* note = NoteUnder(data, staff, x);
  TRest* rest = RestUnder(data, staff, x);
  const TSymbolsAround around = SymbolsAround(data, staff, x);
  // The document gets both what lies under x and the neighbours on either side, and decides from
  // them whether the symbol can be added. With checkOnly the answer serves the cursor, so nothing
  // may be marked as changed or repainted below.
  const bool added = Document->AddSymbolAt(staff, note, rest, around.Before, around.After, step, checkOnly);
  if (added && !checkOnly) {
    Document->SetChanged();
    Invalidate();
  }
  return added;
}

void TMuzWindowView::SelectAtClick(int x, int y) {
  TXTouchMuzSymbol* hit = HitTestAt(x, y);
  // A click on an empty place keeps the selection as it is.
  if (hit == nullptr) return;
  // A click on the selected symbol takes the selection away.
  Document->SelectAndShow(hit == Document->GetSelectedSymbol() ? nullptr : hit);
  Invalidate();
}

bool TMuzWindowView::SplitAtClick(int x, int y, bool checkOnly) {
  TNoteStave* staff = StaveAt(y);
  if (staff == nullptr) return false;
  const TSymbolsAround around = SymbolsAround(Document->GetMuzData(), staff, x);
  // A split needs two neighbours at different times. Symbols at one position, as in a chord, leave
  // no moment between them to split at.
  if (!around.Before || !around.After || around.Before->GetPosition() == around.After->GetPosition()) return false;
  // The split falls where the later symbol starts, not where the mouse is: between symbols at 2.0
  // and 3.0 each click splits at 3.0. The part that is split is the one holding the earlier
  // symbol.
  const double t = around.After->GetPosition();
  TSinglePartMuz* part = around.Before->GetSinglePartMuz();
  // With true as the last argument the call only tests the split. This runs on mouse moves too, so
  // the real split has to wait for the checkOnly test below.
  if (!Document->SplitSinglePart(t, part, true)) return false;
  if (!checkOnly) {
    Document->SplitSinglePart(t, part);
    Document->Redraw();
    Document->SetChanged();
  }
  return true;
}

// ---- The mouse ----

void TMuzWindowView::mousePressEvent(QMouseEvent* event) {
  // The host hears of the press before the click acts, and even when the view has no document.
  if (Host) Host->MusicViewClicked();
  const QPoint p = event->position().toPoint();
  MouseDown(p.x(), p.y());
}

void TMuzWindowView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  MouseMove(ShiftOf(event->modifiers(), event->buttons()), p.x(), p.y());
}

void TMuzWindowView::mouseReleaseEvent(QMouseEvent* event) { MouseUp(ShiftOf(event->modifiers(), event->buttons())); }

void TMuzWindowView::MouseDown(int x, int y) {
  if (Document == nullptr) return;
  const bool busy = Busy();
  // A border starts a drag whatever the mode; a job reads no rooms.
  if (TNoteStave* border = StaveBorderAt(y)) {
    Drag.Start(border, y);
    return;
  }
  // A second button pressed during a drag must not also add, select or split.
  if (Drag.IsDragging()) return;
  TXTouchMuzSymbol* hit = HitTestAt(x, y);
  const int step = StepOf(hit, y);
  switch (Document->GetUnitMuzMode()) {
    case unitMuzNew:
      if (!busy) AddAtClick(x, y, false);
      break;
    case unitMuzSel:
      // Selecting edits no music, so unlike the other modes it does not wait for a running job.
      SelectAtClick(x, y);
      break;
    case unitMuzChange:
      if (!busy && hit) Document->ApplyPendingChange(hit, step, false);
      break;
    case unitMuzSplit:
      if (!busy) SplitAtClick(x, y, false);
      break;
  }
}

void TMuzWindowView::MouseMove(const TMuzShiftState& shift, int x, int y) {
  if (Document == nullptr) return;
  // A drag that takes the move leaves cursor and hotspot alone; if it refuses, the move is treated
  // as an ordinary one.
  if (Drag.IsDragging() && DragBorder(shift, y)) return;
  UpdateCursor(x, y);
  UpdateHotspot(x, y);
}

// Qt leaves the released button out of the buttons of a release event, so the shift state tells
// which ones are still held.
void TMuzWindowView::MouseUp(const TMuzShiftState& shift) {
  // Letting go of one of two buttons drags on with the other.
  if (Drag.IsDragging() && !shift.Left && !shift.Right) Drag.Stop();
}

bool TMuzWindowView::DragBorder(const TMuzShiftState& shift, int y) {
  // The dialog, the changed mark and the repaint follow only when the drag has accepted the move.
  if (!Drag.Move(shift.Left, shift.Right, y)) return false;
  if (Host) Host->NotifyStavesDialogStave(Drag.GetStaff());
  Document->SetChanged();
  Invalidate();
  return true;
}

void TMuzWindowView::UpdateCursor(int x, int y) {
  // This number stays unless a click here would do something. The modes that edit ask the same
  // routines as the click, with checkOnly set, so that cursor and click follow one rule. A staff
  // border comes first, as it does in MouseDown.
  int cursor = 4;  // "REJECT"
  if (StaveBorderAt(y)) {
    cursor = crMuzVSplit;
  } else {
    switch (Document->GetUnitMuzMode()) {
      case unitMuzNew:
        if (AddAtClick(x, y, true)) cursor = Document->GetNewStaveSymbolKind() == staveSymbolNote ? 5 : 3;
        break;
      case unitMuzSel:
        cursor = 0;
        break;
      case unitMuzChange: {
        TXTouchMuzSymbol* hit = HitTestAt(x, y);
        if (hit && Document->ApplyPendingChange(hit, StepOf(hit, y), true))
          cursor = Document->GetPendingChangeKind() == pendingDelete ? 2 : 8;
        break;
      }
      case unitMuzSplit:
        if (SplitAtClick(x, y, true)) cursor = crMuzHSplit;
        break;
    }
  }
  SetCursorNumber(cursor);
}

void TMuzWindowView::UpdateHotspot(int x, int y) {
  // Staying null clears the old hotspot, which is what happens in split mode and over empty
  // places.
  TXTouchMuzSymbol* hotspot = nullptr;
  switch (Document->GetUnitMuzMode()) {
    case unitMuzNew:
      if (TNoteStave* staff = StaveAt(y)) {
        const TMuzData& data = Document->GetMuzData();
        // Where a rest and a note both lie under x, the rest is the hotspot.
        if (TRest* rest = RestUnder(data, staff, x)) {
          hotspot = rest;
        } else {
          hotspot = NoteUnder(data, staff, x);
        }
      }
      break;
    case unitMuzSel:
    case unitMuzChange:
      hotspot = HitTestAt(x, y);
      break;
    case unitMuzSplit:
      break;
  }
  Document->SetHotspotSymbol(hotspot);
}

// ---- Keys ----

int TMuzWindowView::KeyCodeOf(int qtKey, Qt::KeyboardModifiers modifiers) {
  // Qt's codes for these keys equal their ASCII characters, so the key tables can compare with 'A'
  // or 'L'. Keypad digits become 96 and up instead: keypad 5 gives 101, which does not match '5'.
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || qtKey == Qt::Key_Space) return qtKey;
  // The digits of the keypad are not those of the main keyboard.
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return modifiers.testFlag(Qt::KeypadModifier) ? 96 + qtKey - Qt::Key_0 : qtKey;
  switch (qtKey) {
    case Qt::Key_Shift: return muzKeyShift;
    case Qt::Key_Control: return muzKeyControl;
    case Qt::Key_Alt: return muzKeyAlt;
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    // The negative code makes IsModifierKey true, so pressing CapsLock between the two keys of an
    // entry does not end it.
    case Qt::Key_ScrollLock: return kPureModifier;
    case Qt::Key_PageUp: return muzKeyPageUp;
    case Qt::Key_PageDown: return muzKeyPageDown;
    case Qt::Key_End: return muzKeyEnd;
    case Qt::Key_Home: return muzKeyHome;
    case Qt::Key_Left: return muzKeyLeft;
    case Qt::Key_Up: return muzKeyUp;
    case Qt::Key_Right: return muzKeyRight;
    case Qt::Key_Down: return muzKeyDown;
    case Qt::Key_Insert: return muzKeyInsert;
    default: return muzKeyNone;
  }
}

bool TMuzWindowView::event(QEvent* event) {
  // While a two-key entry waits, every key is its second key: no shortcut
  // and no menu takes it first.
  if (event->type() == QEvent::ShortcutOverride && KeyPrefix != 0) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (!IsModifierKey(KeyCodeOf(key->key(), key->modifiers()))) {
      // Accepting the override makes Qt send the key on as a normal key press, which reaches
      // TwoKeyEntry through keyPressEvent. Modifiers are left out, since the key they go with is
      // still to come.
      event->accept();
      return true;
    }
  }
  return QAbstractScrollArea::event(event);
}

void TMuzWindowView::keyPressEvent(QKeyEvent* event) {
  // Arrows, the page keys, Home and End belong to the music: the view never
  // scrolls by itself.
  FormKeyDown(KeyCodeOf(event->key(), event->modifiers()), ShiftOf(event->modifiers(), Qt::NoButton));
  // Accepted even when the key did nothing, so that it does not travel on to the parent widget.
  event->accept();
}

void TMuzWindowView::FormKeyDown(int key, const TMuzShiftState& shift) {
  if (Document == nullptr || IsModifierKey(key)) return;
  // The two-key entry comes first: while it waits it takes the key whatever it is, and the key
  // table must not act on that key as well.
  if (TwoKeyEntry(key, shift)) return;
  KeyTable(key, shift);
}

bool TMuzWindowView::TwoKeyEntry(int key, const TMuzShiftState& shift) {
  // Zero means that no entry waits, so the place codes stored here have to differ from zero.
  if (KeyPrefix == 0) {
    if (key == 'A') {
      KeyPrefix = muzPlaceAfter;
    } else if (key == 'I') {
      KeyPrefix = muzPlaceBefore;
    } else if (key == muzKeyInsert) {
      KeyPrefix = muzPlaceChord;
    } else {
      return false;
    }
    if (Host) Host->EnableAltNoteShortcuts();
    return true;
  }
  const bool busy = Busy();
  // The place is copied before the prefix is cleared, because the calls below still need it.
  const int place = KeyPrefix;
  // Whatever the second key is, the entry ends and the note-name keys are
  // switched off, so that the music's own keys work again.
  KeyPrefix = 0;
  if (Host) Host->DisableAltNoteShortcuts();
  if (busy) return true;
  // A rest cannot join a chord: after Insert the space bar matches no branch below and just ends
  // the entry.
  if (key == muzKeySpace && place != muzPlaceChord) {
    Document->KeyAddRest(place);
  } else if (shift.Ctrl) {
    // Ctrl is tested before the plain letters, so Ctrl with G adds a clef and not the note G.
    if (key == 'G') Document->KeyAddClef(place, clefKindG);
    if (key == 'F') Document->KeyAddClef(place, clefKindF);
    if (key == 'C') Document->KeyAddClef(place, clefKindC);
  } else if (key >= 'A' && key <= 'G') {
    // Counts steps from C: 'C' is 67, giving 7 % 7 = 0, 'G' gives 11 % 7 = 4, and 'A' and 'B' give
    // 5 and 6, above G. Alt lowers this by an octave of 7 steps and Shift raises it, so Alt with C
    // is -7; both together cancel out.
    int step = (key - 60) % 7;
    if (shift.Alt && !shift.Shift) step -= 7;
    if (shift.Shift && !shift.Alt) step += 7;
    Document->KeyAddNote(place, step);
  }
  return true;
}

bool TMuzWindowView::KeyTable(int key, const TMuzShiftState& shift) {
  TUnitMuz& d = *Document;
  // Alt is looked at before Ctrl and Ctrl before Shift, and the first one held picks the table.
  // Each table ends in false, so an unlisted combination never falls through to the plain key's
  // command.
  if (shift.Alt) {
    switch (key) {
      case 'L': return shift.Shift ? d.KeyArticulationShorter() : d.KeyArticulationLonger();
      case 'N': return d.KeyMakeNote();
      case 'S': return d.KeyMakeRest();
      default: return false;
    }
  }
  if (shift.Ctrl) {
    switch (key) {
      case muzKeyUp: {
        if (shift.Shift) return d.CmdMoveOctave(1, false);
        // A note moves a step, a clef changes its kind.
        const bool moved = d.CmdMoveStep(1, false);
        // The clef call stands first so that it runs even when a note has moved; the other way
        // round, || would skip it.
        return d.KeyClefUp() || moved;
      }
      case muzKeyDown: {
        if (shift.Shift) return d.CmdMoveOctave(-1, false);
        const bool moved = d.CmdMoveStep(-1, false);
        return d.KeyClefDown() || moved;
      }
      case muzKeyLeft: return d.CmdMovePlace(muzMoveEarlier, false);
      case muzKeyRight: return d.CmdMovePlace(muzMoveLater, false);
      default: return false;
    }
  }
  if (shift.Shift) {
    switch (key) {
      case muzKeyPageUp: return d.SelectInFirstStave();
      case muzKeyPageDown: return d.SelectInLastStave();
      case 'L': return d.KeyShorter();
      default: return false;
    }
  }
  switch (key) {
    case muzKeyLeft: return d.CmdSelectPrevNext(-1, false);
    case muzKeyRight: return d.CmdSelectPrevNext(1, false);
    case muzKeyUp: return d.CmdSelectUpDown(1, false);
    case muzKeyDown: return d.CmdSelectUpDown(-1, false);
    case muzKeyHome: return d.SelectFirstInStave();
    case muzKeyEnd: return d.SelectLastInStave();
    case muzKeyPageUp: return d.SelectInPrevStave();
    case muzKeyPageDown: return d.SelectInNextStave();
    case 'L': return d.KeyLonger();
    // The digits 1, 2, 4 and 8 pass themselves as the length; 6, 3 and 9 are the single keys for
    // 16, 32 and 64.
    case '1': return d.KeySetLength(1);
    case '2': return d.KeySetLength(2);
    case '4': return d.KeySetLength(4);
    case '8': return d.KeySetLength(8);
    case '6': return d.KeySetLength(16);
    case '3': return d.KeySetLength(32);
    case '9': return d.KeySetLength(64);
    default: return false;
  }
}
