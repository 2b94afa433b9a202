/*
 * Builds three filter dialogs and carries values between their controls and props, ShowFields
 * towards the controls and ReadFields back. The resonant/notch and high/low dialogs choose between
 * a constant and an envelope with option pairs, stored as kind 0 or 1; the block filter always has
 * a block time and adds an envelope by check box. Change handlers select the option or tick the
 * box that belongs to the control just used, so ShowFields sets those after filling the fields.
 */
#include "wave/ui/DFilterProps.h"

#include "widgets/FormControls.h"

namespace {
// Shared by the two dialogs that have a frequency envelope, so their mapping choices read the
// same.
const char* const frequencyMapping = "Default Fast Envelope (top: 22 khz, bottom: 20 hz, Log)";

}  // namespace

// ---- Resonant and Notch Filter ---------------------------------------------------------------

TDlgResNotchProps::TDlgResNotchProps(QWidget* owner, const char* caption, const TResNotchProps& settings)
    : TWavePropsRightDlg(owner, "DlgResNotchProps", "Resonant/Notch", 16, 520, 350), props(settings) {
  // The caption comes from the caller and is taken as Latin-1; UTF-8 text beyond ASCII would show
  // wrong characters.
  setWindowTitle(QString::fromLatin1(caption));
  MakeLabel(this, "lblFrequency", "Frequency", 16, 14);
  optFreqConstant = MakeOption(this, "optFreqConstant", "Constant", 16, 38);
  editFreqConstant = MakeEdit(this, "editFreqConstant", 120, 36, 121);
  optFreqEnvelope = MakeOption(this, "optFreqEnvelope", "Envelope", 16, 68);
  cboFreqEnvelope = MakeWaveCombo(this, "cboFreqEnvelope", 120, 66, 241);
  rgrUseEnvelopFreq = new TRadioGroup(this, "rgrUseEnvelopFreq", "Frequency Envelope", 16, 96, 385, 61,
                                      {"Use Envelope Settings", frequencyMapping});
  QGroupBox* width = MakeGroup(this, "grpWidth", "Frequency Width", 16, 166, 385, 170);
  // Positions inside the group box count from its own corner: (12, 24) here is (28, 190) in the
  // dialog.
  optWidthConstant = MakeOption(width, "optWidthConstant", "Constant", 12, 24);
  editWidthConstant = MakeEdit(width, "editWidthConstant", 104, 22, 121);
  optWidthEnvelope = MakeOption(width, "optWidthEnvelope", "Envelope", 12, 54);
  cboWidthEnvelope = MakeWaveCombo(width, "cboWidthEnvelope", 104, 52, 241);
  rgrUseEnvelopWidth =
      new TRadioGroup(width, "rgrUseEnvelopWidth", "Frequency Width Envelope", 12, 86, 361, 69,
                      {"Use Envelope Settings", "Default Fast Envelope (top: 100%, bottom: 0%, Linear)"});
  // Two groups keep the choices independent, so a constant frequency can go with a width envelope.
  // Both list the constant first, matching the kinds 0 and 1 in ReadFields.
  freqKind = MakeOptions(this, {optFreqConstant, optFreqEnvelope});
  widthKind = MakeOptions(this, {optWidthConstant, optWidthEnvelope});
  // ReadFields reads an edit only when its constant option is selected, so typing has to select it
  // or the input would be ignored.
  OnChange(editFreqConstant, [this] { optFreqConstant->setChecked(true); });
  OnChange(editWidthConstant, [this] { optWidthConstant->setChecked(true); });
  // Selects the option for the same reason, then passes the wave choice and the mapping group to
  // MapEnvelope. The frequency and width combos differ in the envelope kind they name: frequency
  // here, factor for the width.
  OnChange(cboFreqEnvelope, [this] {
    optFreqEnvelope->setChecked(true);
    MapEnvelope(cboFreqEnvelope, props.FreqEnvelope, "Frequency Envelope", rgrUseEnvelopFreq, envelopeKindFrequency);
  });
  OnChange(cboWidthEnvelope, [this] {
    optWidthEnvelope->setChecked(true);
    MapEnvelope(cboWidthEnvelope, props.WidthEnvelope, "Width Envelope", rgrUseEnvelopWidth, envelopeKindFactor);
  });
}

// The options and mappings come last: a handler run while the fields are filled could select the
// constant or the envelope, and the stored kind has to win.
void TDlgResNotchProps::ShowFields() {
  ShowValue(editFreqConstant, props.FreqConstant);
  ShowWaves(cboFreqEnvelope, 1, props.FreqEnvelope);
  ShowValue(editWidthConstant, props.WidthConstant);
  ShowWaves(cboWidthEnvelope, 1, props.WidthEnvelope);
  ShowOption(freqKind, props.FreqKind);
  ShowOption(widthKind, props.WidthKind);
  rgrUseEnvelopFreq->SetItemIndex(props.UseEnvelopFreq);
  rgrUseEnvelopWidth->SetItemIndex(props.UseEnvelopWidth);
}

// Reads just the field of the selected option in each pair; the other one keeps its earlier value
// in props. If neither option of a pair is selected, its kind stays unchanged as well.
void TDlgResNotchProps::ReadFields() {
  if (optFreqConstant->isChecked()) {
    props.FreqKind = 0;
    ReadValue(editFreqConstant, props.FreqConstant, "Frequency Constant");
  } else if (optFreqEnvelope->isChecked()) {
    props.FreqKind = 1;
    ReadWave(cboFreqEnvelope, props.FreqEnvelope, "Frequency Envelope");
  }
  if (optWidthConstant->isChecked()) {
    props.WidthKind = 0;
    ReadValue(editWidthConstant, props.WidthConstant, "Width Constant");
  } else if (optWidthEnvelope->isChecked()) {
    props.WidthKind = 1;
    ReadWave(cboWidthEnvelope, props.WidthEnvelope, "Frequency Width Envelope");
  }
  // Stored even when a constant is chosen, so the mapping is not lost while the envelope is out of
  // use.
  props.UseEnvelopFreq = MappingOf(rgrUseEnvelopFreq);
  props.UseEnvelopWidth = MappingOf(rgrUseEnvelopWidth);
}

// ---- High and Low Filter ---------------------------------------------------------------------

TDlgHighLowProps::TDlgHighLowProps(QWidget* owner, const char* caption, const THighLowProps& settings)
    : TWavePropsRightDlg(owner, "DlgHighLowProps", "High Low Filter", 15, 520, 260), props(settings) {
  setWindowTitle(QString::fromLatin1(caption));
  MakeLabel(this, "lblFrequency", "Frequency", 16, 14);
  optFreqConstant = MakeOption(this, "optFreqConstant", "Frequency", 16, 38);
  editFreqConstant = MakeEdit(this, "editFreqConstant", 120, 36, 121);
  optFreqEnvelope = MakeOption(this, "optFreqEnvelope", "Envelope", 16, 68);
  cboFreqEnvelope = MakeWaveCombo(this, "cboFreqEnvelope", 120, 66, 241);
  MakeLabel(this, "lblFactor", "Volume Factor at Frequency", 16, 102);
  editFactor = MakeEdit(this, "editFactor", 200, 98, 121);
  MakeLabel(this, "lblCount", "Count", 16, 130);
  editCount = MakeEdit(this, "editCount", 200, 126, 121);
  chkMaximizeVolume = MakeCheckBox(this, "chkMaximizeVolume", "Maximize Volume", 16, 156);
  rgrUseEnvelop =
      new TRadioGroup(this, "rgrUseEnvelop", "Envelope", 16, 180, 385, 65, {"Use Envelope Settings", frequencyMapping});
  // The constant comes first, as ReadFields stores 0 for it and 1 for the envelope.
  freqKind = MakeOptions(this, {optFreqConstant, optFreqEnvelope});
  // A typed frequency or volume factor chooses the constant frequency.
  OnChange(editFreqConstant, [this] { optFreqConstant->setChecked(true); });
  OnChange(editFactor, [this] { optFreqConstant->setChecked(true); });
  // The counterpart of the two handlers above: picking a wave moves the choice back to the
  // envelope, so the control used last decides.
  OnChange(cboFreqEnvelope, [this] {
    optFreqEnvelope->setChecked(true);
    MapEnvelope(cboFreqEnvelope, props.FreqEnvelope, "Envelope", rgrUseEnvelop, envelopeKindFrequency);
  });
}

void TDlgHighLowProps::ShowFields() {
  ShowValue(editFreqConstant, props.FreqConstant);
  ShowWaves(cboFreqEnvelope, 1, props.FreqEnvelope);
  ShowValue(editFactor, props.VolumeFactor);
  ShowValue(editCount, props.Count);
  chkMaximizeVolume->setChecked(props.MaximizeVolume);
  // Set after editFactor too, because a change there selects the constant frequency and would
  // override a stored envelope kind.
  ShowOption(freqKind, props.FreqKind);
  rgrUseEnvelop->SetItemIndex(props.UseEnvelop);
}

void TDlgHighLowProps::ReadFields() {
  if (optFreqConstant->isChecked()) {
    props.FreqKind = 0;
    ReadValue(editFreqConstant, props.FreqConstant, "Frequency");
  } else if (optFreqEnvelope->isChecked()) {
    props.FreqKind = 1;
    ReadWave(cboFreqEnvelope, props.FreqEnvelope, "Frequency Envelope");
  }
  // Volume factor and count are read for both frequency kinds, although typing a factor selects
  // the constant.
  ReadValue(editFactor, props.VolumeFactor, "Volume Factor");
  ReadValue(editCount, props.Count, "Count");
  props.MaximizeVolume = chkMaximizeVolume->isChecked();
  props.UseEnvelop = MappingOf(rgrUseEnvelop);
}

// ---- Block Filter ----------------------------------------------------------------------------

TDlgBlockFilterProps::TDlgBlockFilterProps(QWidget* owner, const TBlockFilterProps& settings)
    : TWavePropsRightDlg(owner, "DlgBlockFilterProps", "Block Filter", 17, 520, 180), props(settings) {
  MakeLabel(this, "lblBlockTime", "Block Time", 16, 20);
  editTimeConstant = MakeEdit(this, "editTimeConstant", 120, 16, 121);
  // A check box and not an option pair, because the block time is read with or without an
  // envelope.
  chkTimeEnvelope = MakeCheckBox(this, "chkTimeEnvelope", "Envelope", 16, 50);
  cboTimeEnvelope = MakeWaveCombo(this, "cboTimeEnvelope", 120, 48, 241);
  rgrUseEnvelop =
      new TRadioGroup(this, "rgrUseEnvelop", "Envelope", 16, 84, 385, 69,
                      {"Use Envelope Settings", "Default Fast Envelope (top: +block Time, bottom: - Block time, Lin)"});
  // Picking a wave just ticks the box; the mapping group stays as the user left it, since
  // MapEnvelope is not called here.
  OnChange(cboTimeEnvelope, [this] { chkTimeEnvelope->setChecked(true); });
}

void TDlgBlockFilterProps::ShowFields() {
  ShowValue(editTimeConstant, props.BlockTime);
  ShowWaves(cboTimeEnvelope, 1, props.TimeEnvelope);
  // Follows the combo, whose handler would tick the box even where the settings have no envelope.
  chkTimeEnvelope->setChecked(props.HasTimeEnvelope);
  rgrUseEnvelop->SetItemIndex(props.UseEnvelop);
}

void TDlgBlockFilterProps::ReadFields() {
  props.HasTimeEnvelope = chkTimeEnvelope->isChecked();
  ReadValue(editTimeConstant, props.BlockTime, "Block Time");
  // With the box clear the combo is not read, and the earlier TimeEnvelope stays in props beside
  // HasTimeEnvelope = false.
  if (props.HasTimeEnvelope) ReadWave(cboTimeEnvelope, props.TimeEnvelope, "Envelope");
  props.UseEnvelop = MappingOf(rgrUseEnvelop);
}
