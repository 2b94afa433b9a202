/*
 * Turns the sample positions of the active wave window into times in seconds and back again. News
 * from the main window runs through ActiveChildChanged, UpdateSelection and UpdateZooms into
 * FillSelection and FillZoom, or into Clear when there is no wave window. ApplyBtnClick goes the
 * other way: it parses the edits into the unitValue members, checks them against the wave's
 * length, moves the cursor or the selection, then passes the same ok flag to ApplyZoom for both
 * panes. Code that writes the fields itself holds Filling true meanwhile, because the edits'
 * change handlers would otherwise pick radio buttons and check boxes as if the user had typed.
 */
#include "wave/ui/DSelZoom.h"

#include <QGuiApplication>
#include <QHideEvent>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "foundation/Files/xmlitem.h"
#include "foundation/Files/xmlvaluereaders.h"
#include "foundation/Values/NumericAlg.h"
#include "jobs/RuntimeState.h"
#include "platform/onscreen.h"
#include "wave/WaveDocAssert.h"
#include "wave/unitwave.h"
#include "wave/ui/QtViewWaveGroup.h"
#include "wave/ui/WaveViewMainWindow.h"
#include "wave/ui/WaveViewWindow.h"
#include "wave/ui/viewwave.h"
#include "widgets/EditControls.h"
#include "widgets/FormControls.h"
#include "widgets/KeysBack.h"
#include "widgets/TextWindow.h"
#include "widgets/ValueControls.h"

namespace {
constexpr int clientWidth = 353;
constexpr int clientHeight = 295;
// 353 - 83 = 270, which leaves 8 pixels to the right of the bevel and the zoom groups, as these
// end at 8 + 254 = 262.
constexpr int buttonsLeft = clientWidth - 83;
const char* const pastTheEnd = "Must be prior before the end of the wave.";

void SetTextOf(QLineEdit* edit, const std::string& text) { SetControlText(edit, text); }

// Checking a radio button unchecks the other of its pair; unchecking leaves
// the other as it is (an exclusive button cannot be unchecked by itself).
void SetRadio(QRadioButton* button, bool checked) {
  if (checked) {
    button->setChecked(true);
    return;
  }
  // Exclusivity is lifted just for this one call. It has to come back at once, or checking one
  // button would no longer uncheck its neighbour.
  button->setAutoExclusive(false);
  button->setChecked(false);
  button->setAutoExclusive(true);
}

// A sample position from a time: the nearest sample.
int SampleOfTime(double seconds, double frequency) { return TruncToInt(seconds * frequency + 0.5); }

// One element of the placement: it must be there and bear its name.
bool ReadPlacement(TXMLItem* element, const char* name, const char* missing, std::int32_t& value,
                   std::string& error, std::int32_t& line, std::int32_t& column) {
  // A missing element has no place in the document, so line and column are reported as 0; an
  // element with the wrong name reports its own place.
  if (element == nullptr) {
    WAVE_DOC_ASSERT(false, missing);
    error = std::string("Element ") + name + " expected.";
    line = 0;
    column = 0;
    return false;
  }
  if (element->GetElement() != name) {
    WAVE_DOC_ASSERT(false, std::string("xml") + name + "->GetElement() == \"" + name + "\"");
    error = std::string("Element ") + name + " expected.";
    line = element->GetLine();
    column = element->GetColumn();
    return false;
  }
  return IntegerOfXMLElement(element, value, error, line, column);
}
}  // namespace

// The end times use a domain without zero while the cursor and the begins allow it: a part or a
// zoom may start at time 0 but has to end later, which ApplyBtnClick and ApplyZoom check again as
// begin < end.
TDlgSelZoom::TDlgSelZoom(QWidget* owner)
    : TOKHelpRightDlg(owner),
      CursorAt(GHDTime, 0, EHS, VDPositive),
      PartBegin(GHDTime, 0, EHS, VDPositive),
      Zoom1Begin(GHDTime, 0, EHS, VDPositive),
      Zoom2Begin(GHDTime, 0, EHS, VDPositive),
      PartEnd(GHDTime, 0, EHS, VDPositiveNotZero),
      Zoom1End(GHDTime, 0, EHS, VDPositiveNotZero),
      Zoom2End(GHDTime, 0, EHS, VDPositiveNotZero) {
  setObjectName("DlgSelZoom");
  setWindowTitle("Select and Zoom");
  SetHelpContext(40);
  // A tool window that stays on top and leaves the other windows usable.
  setModal(false);
  // setWindowFlags replaces the window type and hides a widget that is already visible, so it
  // belongs here, before the window is first shown.
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
  // The keys typed here are its edits', not the main window's shortcuts.
  MarkTextWindow(this);
  SetClientSize(clientWidth, clientHeight);
  Bevel1->setGeometry(8, 8, 254, 112);
  OKBtn->move(buttonsLeft, 8);
  CancelBtn->move(buttonsLeft, 38);
  HelpBtn->move(buttonsLeft, 68);
  OKBtn->setText("Apply");
  CancelBtn->setText("Close");
  HelpBtn->hide();
  // Apply keeps the window open; Close (and Escape) closes it.
  disconnect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  disconnect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(OKBtn, &QPushButton::clicked, this, [this] { ApplyBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { CloseBtnClick(); });

  Label1 = MakeLabel(this, "Label1", "Selected", 16, 14);
  optCursor = new QRadioButton("Cursor", this);
  optCursor->setObjectName("optCursor");
  optCursor->setGeometry(16, 36, 70, 17);
  optPart = new QRadioButton("Part", this);
  optPart->setObjectName("optPart");
  optPart->setGeometry(16, 66, 70, 17);
  lblCursorAt = MakeLabel(this, "lblCursorAt", "At", 96, 38);
  editCursorAt = MakeEdit(this, "editCursorAt", 136, 34, 116);
  lblPartBegin = MakeLabel(this, "lblPartBegin", "Begin", 96, 68);
  editPartBegin = MakeEdit(this, "editPartBegin", 136, 64, 116);
  lblPartEnd = MakeLabel(this, "lblPartEnd", "End", 96, 94);
  editPartEnd = MakeEdit(this, "editPartEnd", 136, 90, 116);
  // Both groups must exist before SetTabOrder and the connections below, since MakeZoomGroup is
  // what sets chkZoomed1, editZoom1Begin and the other zoom pointers.
  MakeZoomGroup(1, 126);
  MakeZoomGroup(2, 210);
  SetTabOrder({optCursor, editCursorAt, optPart, editPartBegin, editPartEnd, chkZoomed1, editZoom1Begin, editZoom1End,
               chkZoomed2, editZoom2Begin, editZoom2End, OKBtn, CancelBtn});

  // textChanged fires for texts set by the program too, not just for typing; that is why the
  // handlers look at Filling.
  connect(editCursorAt, &QLineEdit::textChanged, this, [this] { editCursorAtChange(); });
  connect(editPartBegin, &QLineEdit::textChanged, this, [this] { editPartBeginChange(); });
  connect(editPartEnd, &QLineEdit::textChanged, this, [this] { editPartEndChange(); });
  connect(editZoom1Begin, &QLineEdit::textChanged, this, [this] { editZoom1BeginChange(); });
  connect(editZoom1End, &QLineEdit::textChanged, this, [this] { editZoom1EndChange(); });
  connect(editZoom2Begin, &QLineEdit::textChanged, this, [this] { editZoom2BeginChange(); });
  connect(editZoom2End, &QLineEdit::textChanged, this, [this] { editZoom2EndChange(); });
  Filling = false;
}

// Builds the same group for either pane; only names, title and top differ. The groups are 78 high:
// the first ends at 126 + 78 = 204, the second runs from 210 to 288 and so fits the client height
// of 295.
void TDlgSelZoom::MakeZoomGroup(int pane, int top) {
  const bool first = pane == 1;
  auto* group = new QGroupBox(first ? "Zoom First View" : "Zoom Second View", this);
  group->setObjectName(first ? "grpZoom1" : "grpZoom2");
  group->setGeometry(8, top, 254, 78);
  QCheckBox* zoomed = MakeCheckBox(group, first ? "chkZoomed1" : "chkZoomed2", "Zoomed", 10, 22);
  QLabel* beginLabel = MakeLabel(group, first ? "lblZoom1Begin" : "lblZoom2Begin", "Begin", 88, 22);
  QLineEdit* begin = MakeEdit(group, first ? "editZoom1Begin" : "editZoom2Begin", 128, 18, 116);
  QLabel* endLabel = MakeLabel(group, first ? "lblZoom1End" : "lblZoom2End", "End", 88, 50);
  QLineEdit* end = MakeEdit(group, first ? "editZoom1End" : "editZoom2End", 128, 46, 116);
  if (first) {
    grpZoom1 = group, chkZoomed1 = zoomed, lblZoom1Begin = beginLabel, editZoom1Begin = begin;
    lblZoom1End = endLabel, editZoom1End = end;
  } else {
    grpZoom2 = group, chkZoomed2 = zoomed, lblZoom2Begin = beginLabel, editZoom2Begin = begin;
    lblZoom2End = endLabel, editZoom2End = end;
  }
}

// The struct is returned by value but holds pointers, so a SetValue through beginValue changes
// Zoom1Begin or Zoom2Begin itself. A pane number other than 1 gets the second pane's fields, so
// callers must pass 1 or 2.
TDlgSelZoom::TZoomFields TDlgSelZoom::ZoomFields(int pane) {
  if (pane == 1) return {grpZoom1, chkZoomed1, editZoom1Begin, editZoom1End, &Zoom1Begin, &Zoom1End, "First"};
  return {grpZoom2, chkZoomed2, editZoom2Begin, editZoom2End, &Zoom2Begin, &Zoom2End, "Second"};
}

// ---- what the main window tells it --------------------------------------------------------

void TDlgSelZoom::ActiveChildChanged(TWaveViewWindow* window) {
  if (window != nullptr) {
    UpdateSelection(window);
    UpdateZooms(window);
  } else {
    Clear();
  }
}

void TDlgSelZoom::UpdateSelection(TWaveViewWindow* window) {
  if (window != nullptr) {
    FillSelection(window);
  } else {
    Clear();
  }
}

void TDlgSelZoom::UpdateZooms(TWaveViewWindow* window) {
  if (window != nullptr) {
    UpdateZoom(window, 1);
    UpdateZoom(window, 2);
  } else {
    Clear();
  }
}

void TDlgSelZoom::UpdateZoom(TWaveViewWindow* window, int pane) {
  if (window == nullptr) {
    Clear();
    return;
  }
  WAVE_DOC_ASSERT(pane == 1 || pane == 2, "viewZoomed == viewWaveSecond");
  // Without this test ZoomFields would take a wrong pane number for the second pane.
  if (pane == 1 || pane == 2) FillZoom(window, pane);
}

void TDlgSelZoom::SetRunning(bool running) { SetEnabledByClass(OKBtn, !running); }

// FillSelection and FillZoom call this instead of enabling the button outright, so a refresh in
// the middle of a background job leaves Apply disabled.
void TDlgSelZoom::EnableApply() { OKBtn->setEnabled(!RuntimeEngine().IsWaiting()); }

bool TDlgSelZoom::LoadPosition(TXMLItem* first, std::string& error, std::int32_t& line, std::int32_t& column) {
  std::int32_t left = 0;
  std::int32_t top = 0;
  if (!ReadPlacement(first, "Left", "xmlLeft != NULL", left, error, line, column)) return false;
  // The first element is known to be there by now, so its next sibling may be followed;
  // ReadPlacement copes with a sibling that is null.
  if (!ReadPlacement(first->next, "Top", "xmlTop != NULL", top, error, line, column)) return false;
  // The window moves after both numbers have been read, so a bad Top does not leave it half
  // placed.
  PlaceAtStored(this, QPoint(left, top));
  return true;
}

// ---- the fields ---------------------------------------------------------------------------

void TDlgSelZoom::Clear() {
  Filling = true;
  OKBtn->setEnabled(false);
  SetRadio(optCursor, false);
  for (QLineEdit* edit : {editCursorAt, editPartBegin, editPartEnd}) {
    edit->clear();
    edit->setEnabled(false);
  }
  optCursor->setEnabled(false);
  optPart->setEnabled(false);
  for (int pane = 1; pane <= 2; ++pane) {
    const TZoomFields fields = ZoomFields(pane);
    fields.zoomed->setChecked(false);
    fields.begin->clear();
    fields.end->clear();
    fields.group->setEnabled(false);
    // An edit disabled by itself stays disabled when its group is enabled again, so FillZoom has
    // to enable the edits one by one and not just the group.
    fields.begin->setEnabled(false);
    fields.end->setEnabled(false);
  }
  Filling = false;
}

void TDlgSelZoom::FillSelection(TWaveViewWindow* window) {
  WAVE_DOC_ASSERT(window != nullptr, "mdiChildWave");
  TUnitWave* unitWave = window != nullptr ? window->GetUnitWave() : nullptr;
  WAVE_DOC_ASSERT(unitWave != nullptr, "unitWave != NULL");
  // Leaves before Filling is set; a return after that point would have to reset it, or the
  // handlers would ignore the user's typing from then on.
  if (unitWave == nullptr) return;
  Filling = true;
  for (QWidget* control : std::initializer_list<QWidget*>{optCursor, optPart, editCursorAt, editPartBegin, editPartEnd})
    control->setEnabled(true);
  EnableApply();
  const double frequency = unitWave->GetSampleFreq();
  // Equal ends mean a cursor without a selected part: with both at sample 22050 and 44100 samples
  // a second, the At field gets 0.5 seconds and the two part edits are emptied. Otherwise the part
  // edits are filled and the At field is emptied.
  if (unitWave->Anchor == unitWave->OtherEnd) {
    SetRadio(optCursor, true);
    CursorAt.SetValue(DivideOrZero(unitWave->Anchor, frequency));
    SetTextOf(editCursorAt, CursorAt.ToText(-1, true));
    editPartBegin->clear();
    editPartEnd->clear();
  } else {
    SetRadio(optPart, true);
    PartBegin.SetValue(DivideOrZero(unitWave->GetSelMin(), frequency));
    PartEnd.SetValue(DivideOrZero(unitWave->GetSelMax(), frequency));
    SetTextOf(editPartBegin, PartBegin.ToText(-1, true));
    SetTextOf(editPartEnd, PartEnd.ToText(-1, true));
    editCursorAt->clear();
  }
  Filling = false;
}

void TDlgSelZoom::FillZoom(TWaveViewWindow* window, int pane) {
  WAVE_DOC_ASSERT(window != nullptr, "mdiChildWave");
  TQtViewWaveGroup* group = window != nullptr ? window->GetViewWaveGroup() : nullptr;
  TViewWave* view = group != nullptr ? group->GetPane(pane) : nullptr;
  // A window without this pane leaves the fields as they are, and Filling has not been touched
  // yet.
  if (view == nullptr) return;
  const TZoomFields fields = ZoomFields(pane);
  Filling = true;
  fields.group->setEnabled(true);
  fields.zoomed->setEnabled(true);
  fields.begin->setEnabled(true);
  fields.end->setEnabled(true);
  EnableApply();
  // The view gives its zoom in seconds already, so no sample frequency is needed here, unlike in
  // FillSelection.
  if (view->Zoomed) {
    fields.zoomed->setChecked(true);
    fields.beginValue->SetValue(view->ZoomBeginSeconds());
    fields.endValue->SetValue(view->ZoomEndSeconds());
    SetTextOf(fields.begin, fields.beginValue->ToText(-1, true));
    SetTextOf(fields.end, fields.endValue->ToText(-1, true));
  } else {
    fields.zoomed->setChecked(false);
    fields.begin->clear();
    fields.end->clear();
  }
  Filling = false;
}

// ---- the buttons and edits ----------------------------------------------------------------

void TDlgSelZoom::ApplyBtnClick() {
  TWaveViewWindow* window = GetActiveWaveWindow();
  if (window == nullptr) return;
  TUnitWave* unitWave = window->GetUnitWave();
  WAVE_DOC_ASSERT(unitWave != nullptr, "unitWave != NULL");
  if (unitWave == nullptr) return;
  const double frequency = unitWave->GetSampleFreq();
  const double length = DivideOrZero(unitWave->GetValues(), frequency);
  // Only a text that does not parse stops the later fields; a time out of
  // range is refused on its own.
  bool ok = true;
  if (optCursor->isChecked()) {
    ReadTypedValue(ok, CursorAt, editCursorAt, "Cursor At");
    if (ok) {
      // A time equal to the length is refused as well, since it names the position after the last
      // sample. With 88200 samples at 44100 a second the length is 2 seconds: 2 is refused, while
      // 0.5 becomes trunc(22050 + 0.5) = 22050.
      if (CursorAt.GetValue() >= length) {
        RefuseInField(editCursorAt, "Selected Cursor", pastTheEnd);
      } else {
        unitWave->MoveCursor(SampleOfTime(CursorAt.GetValue(), frequency));
      }
    }
  } else {
    WAVE_DOC_ASSERT(optPart->isChecked(), "optPart->Checked");
    ReadTypedValue(ok, PartBegin, editPartBegin, "Part Begin");
    ReadTypedValue(ok, PartEnd, editPartEnd, "Part End");
    if (ok) {
      const double begin = PartBegin.GetValue();
      const double end = PartEnd.GetValue();
      // Equal times are refused here too. As this test comes first, a begin past the end of the
      // wave implies an end past it, and the chain reports just the begin.
      if (!(begin < end)) {
        RefuseInField(editPartBegin, "Part Begin must be prior before Part End.");
      } else if (begin >= length) {
        RefuseInField(editPartBegin, "Part Begin", pastTheEnd);
      } else if (end >= length) {
        RefuseInField(editPartEnd, "Part End", pastTheEnd);
      } else {
        unitWave->MoveSelection(SampleOfTime(begin, frequency), SampleOfTime(end, frequency));
      }
    }
  }
  // The zooms are tried even if the cursor or part was out of range, because such a refusal leaves
  // ok true.
  ApplyZoom(window, 1, ok, frequency, length);
  ApplyZoom(window, 2, ok, frequency, length);
  // Runs after refusals too, since another part of the input may have been applied.
  WaveViewMainWindow().RefreshWaveWindowsReferencing(window);
}

void TDlgSelZoom::ApplyZoom(TWaveViewWindow* window, int pane, bool& ok, double frequency, double length) {
  TQtViewWaveGroup* group = window->GetViewWaveGroup();
  TViewWave* view = group != nullptr ? group->GetPane(pane) : nullptr;
  if (view == nullptr) return;
  const TZoomFields fields = ZoomFields(pane);
  // An unchecked box needs no times, so the pane goes back to the whole wave even if an earlier
  // text did not parse and ok is already false.
  if (!fields.zoomed->isChecked()) {
    view->ZoomAll();
    return;
  }
  const std::string beginName = std::string("Zoom ") + fields.word + " Begin";
  const std::string endName = std::string("Zoom ") + fields.word + " End";
  ReadTypedValue(ok, *fields.beginValue, fields.begin, beginName);
  ReadTypedValue(ok, *fields.endValue, fields.end, endName);
  // ok belongs to the caller, so a text that fails in the first pane also keeps a checked second
  // pane from being zoomed.
  if (!ok) return;
  const double begin = fields.beginValue->GetValue();
  const double end = fields.endValue->GetValue();
  if (!(begin < end)) {
    RefuseInField(fields.begin, std::string("Zoom ") + fields.word + ": Begin must be prior before End.");
  } else if (begin >= length) {
    RefuseInField(fields.begin, beginName, pastTheEnd);
  } else if (end >= length) {
    RefuseInField(fields.end, endName, pastTheEnd);
  } else {
    view->SetZoom(SampleOfTime(begin, frequency), SampleOfTime(end, frequency), true);
  }
}

void TDlgSelZoom::CloseBtnClick() { close(); }

// Typing a time chooses the kind of selection it belongs to, so that Apply uses the field just
// edited.
void TDlgSelZoom::editCursorAtChange() {
  if (!Filling) SetRadio(optCursor, true);
}
void TDlgSelZoom::editPartBeginChange() {
  if (!Filling) SetRadio(optPart, true);
}
void TDlgSelZoom::editPartEndChange() {
  if (!Filling) SetRadio(optPart, true);
}
// Emptying the edit by hand counts as a change as well and checks the box; to show the whole wave
// the user has to uncheck it.
void TDlgSelZoom::editZoom1BeginChange() {
  if (!Filling) chkZoomed1->setChecked(true);
}
void TDlgSelZoom::editZoom1EndChange() {
  if (!Filling) chkZoomed1->setChecked(true);
}
void TDlgSelZoom::editZoom2BeginChange() {
  if (!Filling) chkZoomed2->setChecked(true);
}
void TDlgSelZoom::editZoom2EndChange() {
  if (!Filling) chkZoomed2->setChecked(true);
}

// ---- showing, activation and closing --------------------------------------------------------

void TDlgSelZoom::FormShow() {
  const TRect main = GetMainWindowRect();
  PlaceAtCornerOf(this, main.Right, main.Bottom);
  // The window may be null here; both updates then end in Clear.
  TWaveViewWindow* window = GetActiveWaveWindow();
  UpdateSelection(window);
  UpdateZooms(window);
}

// Calls QDialog's handler directly, passing over the one of TOKHelpRightDlg.
void TDlgSelZoom::showEvent(QShowEvent* event) {
  // Placed by FormShow, not centred as the modal dialogs are.
  QDialog::showEvent(event);
}

void TDlgSelZoom::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // A spontaneous hide comes from the window system, for example on minimizing. The window still
  // counts as open then, so the main window's action stays checked.
  if (event->spontaneous()) return;
  UncheckSelectWave();
}
