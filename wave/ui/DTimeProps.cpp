/*
 * Holds the dialogs for commands that change a wave in time: roll in, roll out, change of length,
 * pitch and tempo, and shift. Constructors build the controls, ShowFields writes the dialog's own
 * copy of the settings into them, and ReadFields brings them back through the base class's Read
 * helpers. Changing a field that belongs to an option or an envelope box also picks that option or
 * box; therefore ShowFields writes the values first and the options and boxes after them. Roll out
 * and Pitch Tempo share the free functions at the top, which work on the dialog through its base
 * classes.
 */
#include "wave/ui/DTimeProps.h"

#include <QGroupBox>
#include <utility>

#include "widgets/DocumentText.h"
#include "widgets/EditControls.h"
#include "widgets/FormControls.h"
#include "widgets/ShownValue.h"
#include "widgets/TypedTexts.h"
#include "widgets/ValueControls.h"

namespace {
const char* const factorMapping = "Default Fast Envelope (top: Factor, bottom: -Factor, Linear)";

void ShowPosition(QLineEdit* edit, unitWavePositionExt& position, double waveLength) {
  // The length comes first, so that the text and the remembered value are both taken from a
  // position that already knows the wave it lies in.
  position.SetWaveLength(waveLength);
  edit->setText(QString::fromLatin1(position.ToText().c_str()));
  RememberShownValue(edit, position);
}

// The "Length" group of Roll out and Pitch Tempo at (x, y) with the start position below it.
void MakeResultLength(TWavePropsFields& fields, QWidget* dialog, TResultLengthControls& c, int x, int y) {
  // The start position goes on the dialog itself, below the group. For Roll out at y = 96 the
  // group ends at 96 + 128 = 224 and the edit stands at 96 + 136 = 232.
  QGroupBox* group = fields.MakeGroup(dialog, "grpLength", "Length", x, y, 385, 128);
  c.optLengthFactor = fields.MakeOption(group, "optLengthFactor", "Length Factor", 12, 22);
  c.editLengthFactor = MakeEdit(group, "editLengthFactor", 140, 20, 121);
  c.optLengthNew = fields.MakeOption(group, "optLengthNew", "New Length", 12, 48);
  c.editLengthNew = MakeEdit(group, "editLengthNew", 140, 46, 121);
  c.optLengthSameAs = fields.MakeOption(group, "optLengthSameAs", "Same Length as", 12, 74);
  c.cboLengthSameAs = fields.MakeWaveCombo(group, "cboLengthSameAs", 140, 72, 233);
  c.optLengthCount = fields.MakeOption(group, "optLengthCount", "Count", 12, 100);
  c.editLengthCount = MakeEdit(group, "editLengthCount", 140, 98, 121);
  MakeLabel(dialog, "lblStartPosition", "Start Position", x, y + 140);
  c.editStartPosition = MakeEdit(dialog, "editStartPosition", x + 140, y + 136, 121);
  // The order of this list must follow the values lengthByFactor, lengthNew, lengthSameAs and
  // lengthCount, because ShowOption is given LengthKind and ReadResultLength compares the chosen
  // option with these same values.
  c.lengthKind = fields.MakeOptions(dialog, {c.optLengthFactor, c.optLengthNew, c.optLengthSameAs, c.optLengthCount});
  // The handlers keep a reference to c, so c must live as long as the controls. Both callers pass
  // the dialog itself; a local struct would leave the handlers with a dangling reference.
  fields.OnChange(c.editLengthFactor, [&c] { c.optLengthFactor->setChecked(true); });
  fields.OnChange(c.editLengthNew, [&c] { c.optLengthNew->setChecked(true); });
  fields.OnChange(c.cboLengthSameAs, [&c] { c.optLengthSameAs->setChecked(true); });
  fields.OnChange(c.editLengthCount, [&c] { c.optLengthCount->setChecked(true); });
}

void ShowResultLengthValues(TWavePropsFields& fields, TResultLengthControls& c, const TSpeedLengthProps& props) {
  // Shows just the values. The callers set the length option and the start position afterwards,
  // since writing these fields can trigger the handlers that choose an option.
  fields.ShowValue(c.editLengthFactor, props.LengthFactor);
  fields.ShowValue(c.editLengthNew, props.LengthNew);
  fields.ShowWaves(c.cboLengthSameAs, 1, props.LengthSameAs);
  fields.ShowValue(c.editLengthCount, props.LengthCount);
}

// By the length option, then the start position.
void ReadResultLength(TWavePropsFields& fields, TResultLengthControls& c, TSpeedLengthProps& props) {
  // Reads just the field of the chosen option. The other three keep their stored values, and a bad
  // text in one of them does not stop OK. With no option chosen, LengthKind stays as it was.
  switch (fields.ChosenOption(c.lengthKind)) {
    case lengthByFactor:
      props.LengthKind = lengthByFactor;
      fields.ReadValue(c.editLengthFactor, props.LengthFactor, "Length Factor");
      break;
    case lengthNew:
      props.LengthKind = lengthNew;
      fields.ReadValue(c.editLengthNew, props.LengthNew, "New Length");
      break;
    case lengthSameAs:
      props.LengthKind = lengthSameAs;
      fields.ReadWave(c.cboLengthSameAs, props.LengthSameAs, "Same Length as");
      break;
    case lengthCount:
      props.LengthKind = lengthCount;
      fields.ReadValue(c.editLengthCount, props.LengthCount, "Count");
      break;
    default:
      break;
  }
  // The start position is measured in the selection, so its length must be set before the typed
  // text is read against it.
  props.StartPosition.SetWaveLength(props.SelSeconds);
  fields.ReadPosition(c.editStartPosition, props.StartPosition, "Start Position");
}

// A factor with an envelope check box, its combo of the other mono waves and its mapping group.
void MakeFactorWithEnvelope(TWavePropsFields& fields, QWidget* parent, const char* editName, QLineEdit*& edit,
                            const char* checkName, QCheckBox*& check, const char* comboName, QComboBox*& combo, int x,
                            int y) {
  // Positions are relative to the parent, so the same layout serves on the dialog and inside a
  // group box. The pointers are passed by reference to fill the caller's members; the caller also
  // makes the mapping radio group and connects the combo's handler.
  MakeLabel(parent, "", "Factor", x, y + 4);
  edit = MakeEdit(parent, editName, x + 60, y, 105);
  check = MakeCheckBox(parent, checkName, "Envelope", x, y + 32);
  combo = fields.MakeWaveCombo(parent, comboName, x + 80, y + 30, 201);
}
}  // namespace

// ---- Roll in ---------------------------------------------------------------------------------

TDlgRollInProps::TDlgRollInProps(QWidget* owner, const TRollInProps& settings)
    : TWavePropsRightDlg(owner, "DlgRollInProps", "Roll in", 44, 384, 179), props(settings) {
  MakeLabel(this, "lblLength", "Length", 16, 20);
  editLength = MakeEdit(this, "editLength", 112, 16, 121);
  QGroupBox* group = MakeGroup(this, "grpPlacement", "Placement", 16, 52, 265, 90);
  optStart = MakeOption(group, "optStart", "Start at", 12, 24);
  editStart = MakeEdit(group, "editStart", 96, 22, 121);
  optEnd = MakeOption(group, "optEnd", "End at", 12, 56);
  editEnd = MakeEdit(group, "editEnd", 96, 54, 121);
  // The order gives the Placement numbers: 0 for Start at, 1 for End at, the same that ReadFields
  // stores.
  placement = MakeOptions(this, {optStart, optEnd});
  OnChange(editStart, [this] { optStart->setChecked(true); });
  OnChange(editEnd, [this] { optEnd->setChecked(true); });
}

void TDlgRollInProps::ShowFields() {
  ShowValue(editLength, props.Length);
  // Both positions are shown against the length of the piece to be rolled in, not against the
  // existing wave.
  ShowPosition(editStart, props.StartAt, props.Length.GetValue());
  ShowPosition(editEnd, props.EndAt, props.Length.GetValue());
  ShowOption(placement, props.Placement);
}

void TDlgRollInProps::ReadFields() {
  ReadValue(editLength, props.Length, "Length");
  // The positions lie in the new length.
  if (InputOK) {
    // Skipped when the Length text was refused; the positions then keep the length that ShowFields
    // gave them.
    props.StartAt.SetWaveLength(props.Length.GetValue());
    props.EndAt.SetWaveLength(props.Length.GetValue());
  }
  // Just the chosen position is read, so the text of the other one may be anything; its stored
  // value is kept.
  if (optStart->isChecked()) {
    props.Placement = 0;
    ReadPosition(editStart, props.StartAt, "Start at");
  } else if (optEnd->isChecked()) {
    props.Placement = 1;
    ReadPosition(editEnd, props.EndAt, "End at");
  }
}

// ---- Roll out --------------------------------------------------------------------------------

TDlgRollOutProps::TDlgRollOutProps(QWidget* owner, const TRollOutProps& settings)
    : TWavePropsRightDlg(owner, "DlgRollOutProps", "Roll out", 46, 520, 360), props(settings) {
  MakeLabel(this, "lblSpeed", "Speed", 16, 12);
  MakeFactorWithEnvelope(*this, this, "editSpeedFactor", editSpeedFactor, "chkSpeedEnvelope", chkSpeedEnvelope,
                         "cboSpeedEnvelope", cboSpeedEnvelope, 16, 30);
  // The dialog is passed in three roles: as the helper that makes the fields, as the parent widget
  // and as the holder of the control pointers.
  MakeResultLength(*this, this, *this, 16, 96);
  rgrUseEnvelop =
      new TRadioGroup(this, "rgrUseEnvelop", "Envelope", 16, 264, 385, 65, {"Use Envelope Settings", factorMapping});
  // Picking a wave switches the envelope on, then passes the choice to MapEnvelope together with
  // the radio group for its mapping.
  OnChange(cboSpeedEnvelope, [this] {
    chkSpeedEnvelope->setChecked(true);
    MapEnvelope(cboSpeedEnvelope, props.SpeedEnvelope, "Envelope", rgrUseEnvelop, envelopeKindFactor);
  });
}

void TDlgRollOutProps::ShowFields() {
  ShowValue(editSpeedFactor, props.SpeedFactor);
  ShowWaves(cboSpeedEnvelope, 2, props.SpeedEnvelope);
  ShowResultLengthValues(*this, *this, props);
  // Set after ShowWaves, because filling the combo can run its handler, which checks this box. The
  // mapping group is written last for the same reason.
  chkSpeedEnvelope->setChecked(props.HasSpeedEnvelope);
  ShowOption(lengthKind, props.LengthKind);
  ShowPosition(editStartPosition, props.StartPosition, props.SelSeconds);
  rgrUseEnvelop->SetItemIndex(props.UseEnvelop);
}

void TDlgRollOutProps::ReadFields() {
  ReadValue(editSpeedFactor, props.SpeedFactor, "Speed Factor");
  props.HasSpeedEnvelope = chkSpeedEnvelope->isChecked();
  // The combo is read just when the box is checked, so a user without an envelope is not asked for
  // a wave.
  if (props.HasSpeedEnvelope) ReadWave(cboSpeedEnvelope, props.SpeedEnvelope, "Speed Envelope");
  ReadResultLength(*this, *this, props);
  props.UseEnvelop = MappingOf(rgrUseEnvelop);
}

// ---- Change Length ---------------------------------------------------------------------------

TDlgLengthProps::TDlgLengthProps(QWidget* owner, const TLengthProps& settings)
    : TWavePropsRightDlg(owner, "DlgLengthProps", "Change Length", 49, 440, 150), props(settings) {
  optLengthFactor = MakeOption(this, "optLengthFactor", "Length Factor", 16, 22);
  editLengthFactor = MakeEdit(this, "editLengthFactor", 140, 20, 121);
  optLengthNew = MakeOption(this, "optLengthNew", "New Length", 16, 56);
  editLengthNew = MakeEdit(this, "editLengthNew", 140, 54, 121);
  optLengthSameAs = MakeOption(this, "optLengthSameAs", "Same Length as", 16, 90);
  cboLengthSameAs = MakeWaveCombo(this, "cboLengthSameAs", 140, 88, 181);
  // There is no Count here, but the three options still have to stand in the order of the
  // LengthKind values, as ShowOption chooses by that number.
  lengthKind = MakeOptions(this, {optLengthFactor, optLengthNew, optLengthSameAs});
  OnChange(editLengthFactor, [this] { optLengthFactor->setChecked(true); });
  OnChange(editLengthNew, [this] { optLengthNew->setChecked(true); });
  OnChange(cboLengthSameAs, [this] { optLengthSameAs->setChecked(true); });
}

void TDlgLengthProps::ShowFields() {
  ShowValue(editLengthFactor, props.LengthFactor);
  ShowValue(editLengthNew, props.LengthNew);
  ShowWaves(cboLengthSameAs, 1, props.LengthSameAs);
  ShowOption(lengthKind, props.LengthKind);
}

void TDlgLengthProps::ReadFields() {
  // The kind and its value are stored together, and the fields of the other options are not read.
  // If no option is checked, the settings stay unchanged.
  if (optLengthFactor->isChecked()) {
    props.LengthKind = lengthByFactor;
    ReadValue(editLengthFactor, props.LengthFactor, "Length Factor");
  } else if (optLengthNew->isChecked()) {
    props.LengthKind = lengthNew;
    ReadValue(editLengthNew, props.LengthNew, "New Length");
  } else if (optLengthSameAs->isChecked()) {
    props.LengthKind = lengthSameAs;
    ReadWave(cboLengthSameAs, props.LengthSameAs, "Same Length as");
  }
}

// ---- Pitch Tempo -----------------------------------------------------------------------------

TDlgTempoPitchProps::TDlgTempoPitchProps(QWidget* owner, const TTempoPitchProps& settings)
    : TWavePropsRightDlg(owner, "DlgTempoPitchProps", "Pitch Tempo", 50, 840, 380), props(settings) {
  MakeLabel(this, "lblFrequencyFactor", "Frequency Factor", 16, 12);
  MakeFactorWithEnvelope(*this, this, "editFreqFactor", editFreqFactor, "chkFreqEnvelope", chkFreqEnvelope,
                         "cboFreqEnvelope", cboFreqEnvelope, 16, 30);
  rgrUseEnvelopFreq = new TRadioGroup(this, "rgrUseEnvelopFreq", "Frequency Factor Envelope", 16, 96, 385, 65,
                                      {"Use Envelope Settings", factorMapping});
  QGroupBox* speed = MakeGroup(this, "grpSpeedFactor", "Speed Factor", 16, 172, 385, 150);
  // The coordinates are relative to the group box here: (12, 24) inside a group at (16, 172) is
  // (28, 196) on the dialog.
  MakeFactorWithEnvelope(*this, speed, "editSpeedFactor", editSpeedFactor, "chkSpeedEnvelope", chkSpeedEnvelope,
                         "cboSpeedEnvelope", cboSpeedEnvelope, 12, 24);
  rgrUseEnvelopSpeed = new TRadioGroup(speed, "rgrUseEnvelopSpeed", "Speed Factor Envelope", 12, 88, 361, 55,
                                       {"Use Envelope Settings", factorMapping});
  // The second column starts at 416, to the right of the first, which ends at 16 + 385 = 401.
  MakeResultLength(*this, this, *this, 416, 12);
  rgrQuality = new TRadioGroup(this, "rgrQuality", "Quality", 416, 186, 121, 61, {"Low", "High"});
  MakeLabel(this, "lblBlockSize", "Block Size", 556, 200);
  editBlockSize = MakeEdit(this, "editBlockSize", 556, 218, 105);
  // The two envelopes are independent: each combo checks its own box and maps into its own radio
  // group, so the frequency can follow one wave and the speed another.
  OnChange(cboFreqEnvelope, [this] {
    chkFreqEnvelope->setChecked(true);
    MapEnvelope(cboFreqEnvelope, props.FreqEnvelope, "Frequency Factor Envelope", rgrUseEnvelopFreq,
                envelopeKindFactor);
  });
  OnChange(cboSpeedEnvelope, [this] {
    chkSpeedEnvelope->setChecked(true);
    MapEnvelope(cboSpeedEnvelope, props.SpeedEnvelope, "Speed Factor Envelope", rgrUseEnvelopSpeed, envelopeKindFactor);
  });
}

void TDlgTempoPitchProps::ShowFields() {
  ShowValue(editFreqFactor, props.FreqFactor);
  ShowWaves(cboFreqEnvelope, 2, props.FreqEnvelope);
  ShowValue(editSpeedFactor, props.SpeedFactor);
  ShowWaves(cboSpeedEnvelope, 2, props.SpeedEnvelope);
  ShowResultLengthValues(*this, *this, props);
  rgrQuality->SetItemIndex(props.Quality);
  ShowValue(editBlockSize, props.BlockSize);
  // Both boxes are set after the two combos, and the mapping groups at the very end, so that the
  // combos' handlers cannot override what the settings say.
  chkSpeedEnvelope->setChecked(props.HasSpeedEnvelope);
  chkFreqEnvelope->setChecked(props.HasFreqEnvelope);
  ShowOption(lengthKind, props.LengthKind);
  ShowPosition(editStartPosition, props.StartPosition, props.SelSeconds);
  rgrUseEnvelopFreq->SetItemIndex(props.UseEnvelopFreq);
  rgrUseEnvelopSpeed->SetItemIndex(props.UseEnvelopSpeed);
}

void TDlgTempoPitchProps::ReadFields() {
  ReadValue(editFreqFactor, props.FreqFactor, "Frequency Factor");
  props.HasFreqEnvelope = chkFreqEnvelope->isChecked();
  if (props.HasFreqEnvelope) ReadWave(cboFreqEnvelope, props.FreqEnvelope, "Frequency Envelope");
  ReadValue(editSpeedFactor, props.SpeedFactor, "Speed Factor");
  props.HasSpeedEnvelope = chkSpeedEnvelope->isChecked();
  if (props.HasSpeedEnvelope) ReadWave(cboSpeedEnvelope, props.SpeedEnvelope, "Speed Envelope");
  ReadResultLength(*this, *this, props);
  // Item 1 is High; another index, including that of no choice, is stored as 0, Low.
  props.Quality = static_cast<std::uint8_t>(rgrQuality->ItemIndex() == 1 ? 1 : 0);
  ReadValue(editBlockSize, props.BlockSize, "Block Size");
  props.UseEnvelopFreq = MappingOf(rgrUseEnvelopFreq);
  props.UseEnvelopSpeed = MappingOf(rgrUseEnvelopSpeed);
}

// ---- Move Wave Horizontally ------------------------------------------------------------------

TDlgShiftProps::TDlgShiftProps(QWidget* owner, int monoStereo, const TShiftProps& settings)
    : TWavePropsRightDlg(owner, "DlgShiftProps", "Move Wave Horizontally", 55, 520, 230),
      MonoStereo(monoStereo),
      props(settings) {
  MakeLabel(this, "lblDiffTimeMiddle", "Time Middle", 16, 20);
  editDiffTimeMiddle = MakeEdit(this, "editDiffTimeMiddle", 120, 16, 121);
  MakeLabel(this, "lblDiffTimeLeft", "Time Left", 16, 52);
  editDiffTimeLeft = MakeEdit(this, "editDiffTimeLeft", 120, 48, 121);
  MakeLabel(this, "lblDiffTimeRight", "Time Right", 16, 84);
  editDiffTimeRight = MakeEdit(this, "editDiffTimeRight", 120, 80, 121);
  chkDiffTimeEnvelope = MakeCheckBox(this, "chkDiffTimeEnvelope", "Envelope", 16, 116);
  cboDiffTimeEnvelope = MakeWaveCombo(this, "cboDiffTimeEnvelope", 120, 114, 241);
  rgrUseEnvelop =
      new TRadioGroup(this, "rgrUseEnvelop", "Envelope", 16, 146, 385, 65,
                      {"Use Envelope Settings", "Default Fast Envelope (top: Time, bottom: -Time, Linear)"});
  // Records that the middle time was touched since it was last shown or copied;
  // editDiffTimeMiddleExit does nothing without it.
  OnChange(editDiffTimeMiddle, [this] { MiddleChanged = true; });
  // Leaving the edit copies the middle time; Return, which keeps the keys
  // there and reaches OK, reads every field once, with one box for a refusal.
  StoreWhenLeft(editDiffTimeMiddle, [this] {
    editDiffTimeMiddleExit();
    return true;
  });
  OnChange(cboDiffTimeEnvelope, [this] {
    chkDiffTimeEnvelope->setChecked(true);
    MapEnvelope(cboDiffTimeEnvelope, props.DiffTimeEnvelope, "Envelope", rgrUseEnvelop, envelopeKindTime);
  });
}

// Done here, before the base destructors delete the child edits, while the members used by the
// callback given to StoreWhenLeft still exist.
TDlgShiftProps::~TDlgShiftProps() { ForgetTypedTextsIn(this); }

void TDlgShiftProps::ShowFields() {
  ShowValue(editDiffTimeMiddle, props.DiffTimeMiddle);
  // With MonoStereo 1 there are no separate left and right times: the edits are disabled, their
  // stored values are not shown, and ReadFields leaves those values alone.
  if (MonoStereo == 1) {
    DisableEditControl(editDiffTimeLeft, true);
    DisableEditControl(editDiffTimeRight, true);
  } else {
    EnableEditControl(editDiffTimeLeft);
    EnableEditControl(editDiffTimeRight);
    ShowValue(editDiffTimeLeft, props.DiffTimeLeft);
    ShowValue(editDiffTimeRight, props.DiffTimeRight);
  }
  ShowWaves(cboDiffTimeEnvelope, 1, props.DiffTimeEnvelope);
  chkDiffTimeEnvelope->setChecked(props.HasDiffTimeEnvelope);
  rgrUseEnvelop->SetItemIndex(props.UseEnvelop);
  // Showing the middle time is no change of it.
  MiddleChanged = false;
}

void TDlgShiftProps::editDiffTimeMiddleExit() {
  // Only a changed middle time is copied, so that leaving the edit keeps
  // channel times typed since.
  if (!MiddleChanged) return;
  // Cleared before the text is read, so leaving the edit again without a new change does not read
  // a refused text a second time.
  MiddleChanged = false;
  if (MonoStereo != 2) return;
  // A local value takes the text; the settings themselves change in ReadFields, so Cancel after
  // the copy loses nothing.
  unitValue middle = TimeValue(0, EHMS, VDAllValues);
  bool ok = true;
  if (focusWidget() == OKBtn || focusWidget() == CancelBtn) {
    // A click on OK or Cancel took the keys: OK reads this field too, with
    // its one box for a text it refuses, and Cancel reads nothing; a text
    // that reads is copied first.
    std::string typed, error;
    // The error text is collected but not shown on this path, so a click on OK does not bring up
    // two boxes for the same field.
    ok = LookUpText(editDiffTimeMiddle->text(), typed);
    middle.FromTextWithError(ok, typed, "Time Middle", error);
  } else {
    ReadTypedValue(ok, middle, editDiffTimeMiddle, "Time Middle");
  }
  // A refused text leaves the left and right times as they were.
  if (!ok) return;
  // Both channel times are overwritten, also those typed earlier: a middle time of 2 seconds puts
  // 2 seconds into each of the two edits, where they can still be changed separately.
  ShowValue(editDiffTimeLeft, middle);
  ShowValue(editDiffTimeRight, middle);
}

void TDlgShiftProps::ReadFields() {
  ReadValue(editDiffTimeMiddle, props.DiffTimeMiddle, "Time Middle");
  // The left and right edits are read for themselves and may differ from the middle time, which is
  // just a quick way to fill them.
  if (MonoStereo == 2) {
    ReadValue(editDiffTimeLeft, props.DiffTimeLeft, "Time Left");
    ReadValue(editDiffTimeRight, props.DiffTimeRight, "Time Right");
  }
  props.HasDiffTimeEnvelope = chkDiffTimeEnvelope->isChecked();
  if (props.HasDiffTimeEnvelope) ReadWave(cboDiffTimeEnvelope, props.DiffTimeEnvelope, "Time Envelope");
  props.UseEnvelop = MappingOf(rgrUseEnvelop);
}
