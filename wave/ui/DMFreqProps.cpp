/*
 * Builds the Multi Frequency dialog and passes its actions to the record browser held in the
 * dialog's own copy of the settings. The constructor wires the navigation and editing buttons
 * straight to that browser, and ShowFields opens it with the dialog as its partner. From then on
 * the browser works through the hooks that read, show and clear the five record edits and update
 * the buttons. ReadFields finishes the browser on OK, and CancelBtnClick cancels it before the
 * dialog closes.
 */
#include "wave/ui/DMFreqProps.h"

#include <QGroupBox>
#include <string>

#include "widgets/EditControls.h"
#include "widgets/FormControls.h"
#include "widgets/ValueControls.h"

namespace {
QPushButton* MakeBrowserButton(QWidget* parent, const char* name, const char* text, int x, int y, int width) {
  QPushButton* button = MakeButton(parent, name, text, x, y);
  button->resize(width, 25);
  return button;
}

// NoFocus keeps both Tab and mouse clicks from entering the edit, so Count and Cursor act as plain
// displays that only UpdateControls fills.
QLineEdit* MakeReadOnlyEdit(QWidget* parent, const char* name, int x, int y) {
  QLineEdit* edit = MakeEdit(parent, name, x, y, 49);
  edit->setReadOnly(true);
  edit->setFocusPolicy(Qt::NoFocus);
  SetControlColor(edit, TEditColor::btnFace);
  return edit;
}
}  // namespace

TDlgMFreqProps::TDlgMFreqProps(QWidget* owner, const TMFreqProps& settings)
    : TWavePropsRightDlg(owner, "DlgMFreqProps", "Multi Frequency", 37, 560, 420), props(settings) {
  // The dialog's copy starts closed, whatever the settings were copied from.
  props.Records.DlgMFreqProps = nullptr;
  MakeLabel(this, "lblLength", "Length", 16, 20);
  editLength = MakeEdit(this, "editLength", 100, 16, 121);
  QGroupBox* use = MakeGroup(this, "grpUse", "", 16, 46, 425, 64);
  optSinus = MakeOption(use, "optSinus", "Sinus", 12, 10);
  optWaveForm = MakeOption(use, "optWaveForm", "Wave Form", 12, 36);
  cboWaveForm = MakeWaveCombo(use, "cboWaveForm", 120, 34, 241);
  MakeOptions(this, {optSinus, optWaveForm});
  // Picking a wave also selects the Wave Form option, so the choice can't be left unused while
  // Sinus stays checked.
  OnChange(cboWaveForm, [this] { optWaveForm->setChecked(true); });

  QGroupBox* freqs = MakeGroup(this, "grpFreqs", "", 16, 118, 425, 290);
  QGroupBox* freq = MakeGroup(freqs, "grpFreq", "Frequency", 8, 8, 409, 176);
  MakeLabel(freq, "lblDefault", "Default", 340, 16);
  // Each row holds the addresses of the member pointers it fills, so one loop can create both
  // controls and store them in the dialog's fields.
  struct Row {
    const char* label;
    const char* edit;
    QLineEdit** editMember;
    const char* check;
    QCheckBox** checkMember;
  };
  const Row rows[] = {
      {"Start Volume", "editVolume", &editVolume, "chkDefVolume", &chkDefVolume},
      {"Frequency", "editFrequency", &editFrequency, "chkDefFrequency", &chkDefFrequency},
      {"Start Angle", "editAngle", &editAngle, "chkDefAngle", &chkDefAngle},
      {"Volume Factor", "editVolFact", &editVolFact, "chkDefVolFact", &chkDefVolFact},
      {"Volume Factor at Time", "editVolFactTime", &editVolFactTime, "chkDefVolFactTime", &chkDefVolFactTime}};
  // Rows are 28 pixels apart: the five edits get y = 36, 64, 92, 120 and 148, which fits the
  // group's height of 176.
  int y = 36;
  for (const Row& row : rows) {
    MakeLabel(freq, "", row.label, 12, y + 4);
    *row.editMember = MakeEdit(freq, row.edit, 170, y, 145);
    *row.checkMember = MakeCheckBox(freq, row.check, "", 350, y + 2);
    // The clicked signal comes from the user and not from setChecked, and chkDefClick copies all
    // five flags whichever box was clicked.
    QObject::connect(*row.checkMember, &QCheckBox::clicked, this, [this] { chkDefClick(); });
    y += 28;
  }
  btnFirst = MakeBrowserButton(freqs, "btnFirst", "|<", 8, 192, 33);
  btnPrevious = MakeBrowserButton(freqs, "btnPrevious", "<", 44, 192, 33);
  btnNext = MakeBrowserButton(freqs, "btnNext", ">", 80, 192, 33);
  btnLast = MakeBrowserButton(freqs, "btnLast", ">|", 116, 192, 33);
  MakeLabel(freqs, "lblCount", "Count", 180, 197);
  editCount = MakeReadOnlyEdit(freqs, "editCount", 220, 193);
  MakeLabel(freqs, "lblCursor", "Cursor", 290, 197);
  editCursor = MakeReadOnlyEdit(freqs, "editCursor", 336, 193);
  btnInsert = MakeBrowserButton(freqs, "btnInsert", "Insert", 8, 226, 65);
  btnAppend = MakeBrowserButton(freqs, "btnAppend", "Append", 76, 226, 65);
  btnDelete = MakeBrowserButton(freqs, "btnDelete", "Delete", 144, 226, 65);
  btnCopy = MakeBrowserButton(freqs, "btnCopy", "Copy", 212, 226, 65);
  btnPaste = MakeBrowserButton(freqs, "btnPaste", "Paste", 280, 226, 65);
  btnClear = MakeBrowserButton(freqs, "btnClear", "Clear", 348, 226, 65);

  // The lambdas keep a reference to the browser inside the member props, not to a local, so it
  // stays valid as long as the dialog exists.
  TMFreqRecordBrowser& records = props.Records;
  const std::pair<QPushButton*, std::function<void()>> buttons[] = {
      {btnFirst, [&records] { records.GoFirst(); }},       {btnPrevious, [&records] { records.GoPrevious(); }},
      {btnNext, [&records] { records.GoNext(); }},         {btnLast, [&records] { records.GoLast(); }},
      {btnInsert, [&records] { records.InsertBefore(); }}, {btnAppend, [&records] { records.InsertAfter(); }},
      {btnDelete, [&records] { records.DeleteRecord(); }}, {btnCopy, [&records] { records.CopyRecord(); }},
      {btnPaste, [&records] { records.PasteRecord(); }},   {btnClear, [&records] { records.ClearRecords(); }},
  };
  // Each connection stores its own copy of the action, so the local array may go away when the
  // constructor ends.
  for (const auto& [button, action] : buttons) QObject::connect(button, &QPushButton::clicked, this, action);
  // Removes the connections from Cancel to this dialog that exist so far. Otherwise such a handler
  // would run before CancelBtnClick, and the dialog could close before the browser has been
  // cancelled.
  QObject::disconnect(CancelBtn, &QPushButton::clicked, this, nullptr);
  QObject::connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
}

void TDlgMFreqProps::ShowFields() {
  // The combo box is filled before the option is set: if filling it raises a change, the handler
  // checks Wave Form, and the line for UseKind below then restores the stored choice.
  ShowWaves(cboWaveForm, 1, props.WaveForm);
  ShowValue(editLength, props.Length);
  (props.UseKind == 1 ? optWaveForm : optSinus)->setChecked(true);
  // chkDefClick copies all five boxes at once. If it ran after the first setChecked, it would
  // overwrite the other four flags in props with the old states of their boxes.
  DefaultsReady = false;
  chkDefVolume->setChecked(props.DefVolume);
  chkDefFrequency->setChecked(props.DefFrequency);
  chkDefAngle->setChecked(props.DefAngle);
  chkDefVolFact->setChecked(props.DefVolFact);
  chkDefVolFactTime->setChecked(props.DefVolFactTime);
  DefaultsReady = true;
  // Comes last because the browser gets the dialog here and may call its hooks, which rely on the
  // Default flags being in place.
  props.Records.Open(this);
}

void TDlgMFreqProps::chkDefClick() {
  if (!DefaultsReady) return;
  props.DefVolume = chkDefVolume->isChecked();
  props.DefFrequency = chkDefFrequency->isChecked();
  props.DefAngle = chkDefAngle->isChecked();
  props.DefVolFact = chkDefVolFact->isChecked();
  props.DefVolFactTime = chkDefVolFactTime->isChecked();
}

// Reads into a fresh record and hands it over only when all five values are valid. If, say,
// Frequency can't be read, the result is false and the caller's record keeps what it held.
bool TDlgMFreqProps::ReadRecordFields(std::unique_ptr<TMFreqBrowseRecord>& record) {
  auto read = std::make_unique<TMFreqBrowseRecord>();
  bool ok = true;
  ReadTypedValue(ok, read->StartVolume, editVolume, "Start Volume");
  ReadTypedValue(ok, read->Frequency, editFrequency, "Frequency");
  ReadTypedValue(ok, read->StartAngle, editAngle, "Start Angle");
  ReadTypedValue(ok, read->VolumeFactor, editVolFact, "Volume Factor");
  ReadTypedValue(ok, read->VolumeFactorAtTime, editVolFactTime, "Volume Factor at Time");
  if (!ok) return false;
  record = std::move(read);
  return true;
}

void TDlgMFreqProps::ShowRecordFields(const TMFreqBrowseRecord& record) {
  ShowValue(editVolume, record.StartVolume);
  ShowValue(editFrequency, record.Frequency);
  ShowValue(editAngle, record.StartAngle);
  ShowValue(editVolFact, record.VolumeFactor);
  ShowValue(editVolFactTime, record.VolumeFactorAtTime);
}

// Goes by the flags in props, not by the boxes. With only DefFrequency set, the frequency text
// stays as the start value for the next record and the other four edits are emptied.
void TDlgMFreqProps::ClearNonDefaultFields() {
  const std::pair<bool, QLineEdit*> fields[] = {{props.DefVolume, editVolume},
                                                {props.DefFrequency, editFrequency},
                                                {props.DefAngle, editAngle},
                                                {props.DefVolFact, editVolFact},
                                                {props.DefVolFactTime, editVolFactTime}};
  for (auto [keep, edit] : fields) {
    if (!keep) edit->clear();
  }
}

// The order of the parameters is easy to mix up: backEnabled2 belongs to First and forwardEnabled2
// to Last, while the two without a digit belong to Previous and Next. Insert, Append, Copy and
// Clear are not touched here.
void TDlgMFreqProps::UpdateControls(int count, int number, bool backEnabled, bool forwardEnabled, bool deleteEnabled,
                                    bool pasteEnabled, bool forwardEnabled2, bool backEnabled2) {
  editCount->setText(QString::number(count));
  editCursor->setText(QString::number(number));
  btnFirst->setEnabled(backEnabled2);
  btnPrevious->setEnabled(backEnabled);
  btnNext->setEnabled(forwardEnabled);
  btnLast->setEnabled(forwardEnabled2);
  btnDelete->setEnabled(deleteEnabled);
  btnPaste->setEnabled(pasteEnabled);
}

void TDlgMFreqProps::ReadFields() {
  if (optSinus->isChecked()) props.UseKind = 0;
  // The wave is read only when this option is chosen, so with Sinus the reference already in props
  // stays as it was.
  if (optWaveForm->isChecked()) {
    props.UseKind = 1;
    ReadWave(cboWaveForm, props.WaveForm, "Wave Form");
  }
  ReadValue(editLength, props.Length, "Length");
  // The browser is finished only after the other fields were accepted, and its own answer then
  // decides whether the input as a whole is OK.
  if (InputOK) InputOK = props.Records.OK();
}

void TDlgMFreqProps::CancelBtnClick() {
  props.Records.Cancel();
  reject();
}
