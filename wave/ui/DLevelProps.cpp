/*
 * Lays out the forms for volume, vertical shift, rotation, block, left/right mixing, balance,
 * mixing and distortion, and moves their values to and from the record in props. ShowFields fills
 * the controls from the record and ReadFields writes them back, with InputOK recording whether the
 * input was accepted. Change handlers tick the option that belongs to an edited field, which is
 * why ShowFields sets the options after the values. The left/right form does more: it fills its
 * four factors from a list of examples and can replace them by the inverse matrix. The kind
 * numbers in the records are positions in the option and item lists, so reordering a list changes
 * what stored settings mean.
 */
#include "wave/ui/DLevelProps.h"

#include <cmath>

#include "foundation/guialg.h"
#include "widgets/FormControls.h"
#include "widgets/KeysBack.h"
#include "widgets/ValueControls.h"

namespace {
// The mapping items of an envelope wave: its own settings, or the fixed fast one.
const char* const factorMapping = "Default Fast Envelope (top: 100%, bottom: -100%, Linear)";
}  // namespace

// ---- Change Volume ---------------------------------------------------------------------------

TDlgVolumeProps::TDlgVolumeProps(QWidget* owner, bool drawing, const TVolumeProps& settings)
    : TWavePropsRightDlg(owner, "DlgVolumeProps", "Change Volume", 9, 520, 210), props(settings) {
  MakeLabel(this, "lblVolumeFactor", "Volume Factor", 16, 14);
  optConstant = MakeOption(this, "optConstant", "Constant", 16, 38);
  editVolume = MakeEdit(this, "editVolume", 120, 36, 121);
  optEnvelope = MakeOption(this, "optEnvelope", "Envelope", 16, 68);
  cboUnitWave = MakeWaveCombo(this, "cboUnitWave", 120, 66, 241);
  // Item 0 uses the envelope's own settings and item 1 the fixed fast mapping; UseEnvelop stores
  // this position.
  rgrUseEnvelop =
      new TRadioGroup(this, "rgrUseEnvelop", "Envelope", 16, 100, 385, 69, {"Use Envelope Settings", factorMapping});
  volumeKind = MakeOptions(this, {optConstant, optEnvelope});
  // While drawing, only a constant factor can be entered, so the option, the wave list and the
  // mapping group are all disabled.
  if (drawing) {
    // The casts give the braced list one element type; the three controls are of different
    // classes, and the loop would not compile without them.
    for (QWidget* control : {static_cast<QWidget*>(optEnvelope), static_cast<QWidget*>(cboUnitWave),
                             static_cast<QWidget*>(rgrUseEnvelop)}) {
      control->setEnabled(false);
    }
  }
  OnChange(editVolume, [this] { optConstant->setChecked(true); });
  // Picking a wave ticks "Envelope" and then passes the wave list and the mapping group to
  // MapEnvelope. The handler works on props.VolumeEnvelope directly, so the record can change
  // before ReadFields runs.
  OnChange(cboUnitWave, [this] {
    optEnvelope->setChecked(true);
    MapEnvelope(cboUnitWave, props.VolumeEnvelope, "Envelope", rgrUseEnvelop, envelopeKindFactor);
  });
}

void TDlgVolumeProps::ShowFields() {
  ShowValue(editVolume, props.VolumeFactor);
  ShowWaves(cboUnitWave, 1, props.VolumeEnvelope);
  ShowOption(volumeKind, props.VolumeKind);
  // Set after ShowWaves, because the handler of the wave list passes this group to MapEnvelope.
  // Setting it last makes the stored choice the one that is displayed.
  rgrUseEnvelop->SetItemIndex(props.UseEnvelop);
}

void TDlgVolumeProps::ReadFields() {
  if (optConstant->isChecked()) {
    props.VolumeKind = 0;
    ReadValue(editVolume, props.VolumeFactor, "Constant");
  } else if (optEnvelope->isChecked()) {
    props.VolumeKind = 1;
    ReadWave(cboUnitWave, props.VolumeEnvelope, "Envelope");
  }
  // Read for a constant factor as well, so the mapping choice is kept for the next use of an
  // envelope. An index other than 1 gives 0.
  props.UseEnvelop = static_cast<std::uint8_t>(rgrUseEnvelop->ItemIndex() == 1 ? 1 : 0);
}

// ---- Move Wave Vertically --------------------------------------------------------------------

TDlgUpProps::TDlgUpProps(QWidget* owner, const TUpProps& settings)
    : TWavePropsBottomDlg(owner, "DlgUpProps", "Move Wave Vertically", 19, 313, 120), props(settings) {
  MakeLabel(this, "lblAdd", "Add Value", 24, 28);
  editAdd = MakeEdit(this, "editAdd", 120, 24, 161);
}

void TDlgUpProps::ShowFields() { ShowValue(editAdd, props.AddValue); }

void TDlgUpProps::ReadFields() { ReadValue(editAdd, props.AddValue, "Add Value"); }

// ---- Rotate ----------------------------------------------------------------------------------

TDlgRotateProps::TDlgRotateProps(QWidget* owner, double seconds, const TRotateProps& settings)
    : TWavePropsRightDlg(owner, "DlgRotateProps", "Rotate", 21, 384, 179), SoundSeconds(seconds), props(settings) {
  rgrShift = new TRadioGroup(this, "rgrShift", "Shift to", 16, 14, 121, 61, {"Left", "Right"});
  optFactor = MakeOption(this, "optFactor", "Factor", 16, 92);
  editFactor = MakeEdit(this, "editFactor", 120, 90, 145);
  optTime = MakeOption(this, "optTime", "Time", 16, 124);
  editTime = MakeEdit(this, "editTime", 120, 122, 145);
  // Position 0 is the factor and position 1 the time; ShowFields maps ByFactor to these positions.
  amountKind = MakeOptions(this, {optFactor, optTime});
  OnChange(editFactor, [this] { optFactor->setChecked(true); });
  OnChange(editTime, [this] { optTime->setChecked(true); });
}

void TDlgRotateProps::ShowFields() {
  rgrShift->SetItemIndex(props.ShiftTo);
  ShowValue(editFactor, props.Factor);
  ShowValue(editTime, props.Time);
  // ByFactor is a bool, not a position, so true becomes 0 for optFactor and false becomes 1 for
  // optTime. It follows the two ShowValue calls, whose fields tick their own options on change.
  ShowOption(amountKind, props.ByFactor ? 0 : 1);
}

void TDlgRotateProps::ReadFields() {
  props.ShiftTo = static_cast<std::uint8_t>(rgrShift->ItemIndex() == 1 ? 1 : 0);
  // With neither option ticked, ByFactor keeps its earlier value.
  if (optFactor->isChecked()) props.ByFactor = true;
  if (optTime->isChecked()) props.ByFactor = false;
  // Both amounts are read whichever is chosen, and the time must fit the range.
  ReadValue(editFactor, props.Factor, "Factor");
  ReadValue(editTime, props.Time, "Time");
  // The absolute value is compared, so the limit holds for negative times too. For a sound of 10
  // seconds, 10 and -10 are accepted and -12 is refused. InputOK is tested first so that a time
  // which could not be read is not judged as well. The check also applies when "Factor" is chosen.
  if (InputOK && std::fabs(props.Time.GetValue()) > SoundSeconds) {
    RefuseInField(editTime, "Time", "Time may not be longer than the time of the sound.");
    InputOK = false;
  }
}

// ---- Block -----------------------------------------------------------------------------------

TDlgBlockProps::TDlgBlockProps(QWidget* owner, const TBlockProps& settings)
    : TWavePropsRightDlg(owner, "DlgBlockProps", "Block", 43, 384, 250), props(settings) {
  // Positions of the controls inside a group box are relative to that box, which is why both boxes
  // use the same coordinates for their rows.
  QGroupBox* horizontal = MakeGroup(this, "grpHorizontal", "Horizontal", 16, 12, 265, 105);
  optHorNoChange = MakeOption(horizontal, "optHorNoChange", "No Change", 12, 20);
  optHorCount = MakeOption(horizontal, "optHorCount", "Count", 12, 46);
  editHorCount = MakeEdit(horizontal, "editHorCount", 112, 44, 137);
  optHorTime = MakeOption(horizontal, "optHorTime", "Time", 12, 74);
  editHorTime = MakeEdit(horizontal, "editHorTime", 112, 72, 137);
  QGroupBox* vertical = MakeGroup(this, "grpVertical", "Vertical", 16, 126, 265, 105);
  optVertNoChange = MakeOption(vertical, "optVertNoChange", "No Change", 12, 20);
  optVertCount = MakeOption(vertical, "optVertCount", "Count", 12, 46);
  editVertCount = MakeEdit(vertical, "editVertCount", 112, 44, 137);
  optVertHeight = MakeOption(vertical, "optVertHeight", "Height", 12, 74);
  editVertHeight = MakeEdit(vertical, "editVertHeight", 112, 72, 137);
  // Horizontal and vertical choices are separate groups, so one option of each can be ticked. In
  // both, position 0 means no change, 1 a count, and 2 the time or the height.
  horKind = MakeOptions(this, {optHorNoChange, optHorCount, optHorTime});
  vertKind = MakeOptions(this, {optVertNoChange, optVertCount, optVertHeight});
  OnChange(editHorCount, [this] { optHorCount->setChecked(true); });
  OnChange(editHorTime, [this] { optHorTime->setChecked(true); });
  OnChange(editVertCount, [this] { optVertCount->setChecked(true); });
  OnChange(editVertHeight, [this] { optVertHeight->setChecked(true); });
}

void TDlgBlockProps::ShowFields() {
  ShowValue(editHorCount, props.HorCount);
  ShowValue(editVertCount, props.VertCount);
  ShowValue(editHorTime, props.HorTime);
  ShowValue(editVertHeight, props.VertHeight);
  // Set after the four values, since a change in any of these fields ticks its own option and
  // would displace "No Change".
  ShowOption(horKind, props.HorKind);
  ShowOption(vertKind, props.VertKind);
}

void TDlgBlockProps::ReadFields() {
  // "No Change" stores just the kind; the count and time entered earlier remain in the record and
  // appear again the next time it is shown.
  if (optHorNoChange->isChecked()) props.HorKind = 0;
  if (optHorCount->isChecked()) {
    props.HorKind = 1;
    ReadValue(editHorCount, props.HorCount, " Horizontal Count");
  }
  if (optHorTime->isChecked()) {
    props.HorKind = 2;
    ReadValue(editHorTime, props.HorTime, " Time");
  }
  if (optVertNoChange->isChecked()) props.VertKind = 0;
  if (optVertCount->isChecked()) {
    props.VertKind = 1;
    ReadValue(editVertCount, props.VertCount, " Vertical Count");
  }
  if (optVertHeight->isChecked()) {
    props.VertKind = 2;
    ReadValue(editVertHeight, props.VertHeight, " Height");
  }
}

// ---- Mix Left Right --------------------------------------------------------------------------

TDlgLeftRightProps::TDlgLeftRightProps(QWidget* owner, const TLeftRightProps& settings)
    : TWavePropsRightDlg(owner, "DlgLeftRightProps", "Mix Left Right", 36, 440, 200), props(settings) {
  MakeLabel(this, "lblToLeft", "to Left", 112, 16);
  MakeLabel(this, "lblToRight", "to Right", 232, 16);
  MakeLabel(this, "lblFromLeft", "from Left", 16, 40);
  MakeLabel(this, "lblFromRight", "from Right", 16, 70);
  // The fields form a 2 by 2 matrix with the source channel as row and the target channel as
  // column.
  editLeft2Left = MakeEdit(this, "editLeft2Left", 112, 36, 105);
  editLeft2Right = MakeEdit(this, "editLeft2Right", 232, 36, 105);
  editRight2Left = MakeEdit(this, "editRight2Left", 112, 66, 105);
  editRight2Right = MakeEdit(this, "editRight2Right", 232, 66, 105);
  MakeLabel(this, "lblExample", "Example", 16, 110);
  cboExample = MakeDropDownList(this, "cboExample", 112, 106, 225);
  for (const TLeftRightExample& example : LeftRightExamples) cboExample->addItem(example.Name);
  // A QComboBox selects its first item once items are added to an empty list. Clearing the
  // selection avoids claiming that the factors come from the first example.
  cboExample->setCurrentIndex(-1);
  btnInvert = new QPushButton("Invert Function ", this);
  btnInvert->setObjectName("btnInvert");
  btnInvert->setGeometry(112, 146, 121, 25);
  // Push buttons in a QDialog are auto-default in Qt, so Enter could press this one. Turning that
  // off keeps Enter from inverting the matrix.
  btnInvert->setAutoDefault(false);
  for (QLineEdit* edit : {editLeft2Left, editLeft2Right, editRight2Left, editRight2Right}) {
    OnChange(edit, [this] { editLR2LRChange(); });
  }
  // The activated signal is sent only when the user picks an item, not when code calls
  // setCurrentIndex. Clearing the selection in editLR2LRChange therefore does not lead back into
  // cboExampleChange.
  QObject::connect(cboExample, &QComboBox::activated, this, [this] { cboExampleChange(); });
  QObject::connect(btnInvert, &QPushButton::clicked, this, [this] { btnInvertClick(); });
}

// Takes the matrix as a parameter so that the inverse can be displayed without storing it in props
// first.
void TDlgLeftRightProps::ShowMatrix(const TLeftRightProps& matrix) {
  ShowValue(editLeft2Left, matrix.Left2Left);
  ShowValue(editLeft2Right, matrix.Left2Right);
  ShowValue(editRight2Left, matrix.Right2Left);
  ShowValue(editRight2Right, matrix.Right2Right);
}

// The caller supplies the flag: ReadFields passes InputOK, while the invert button passes a local
// one, so a failed inversion does not mark the dialog's input as refused.
void TDlgLeftRightProps::ReadMatrix(bool& ok, TLeftRightProps& matrix) {
  ReadTypedValue(ok, matrix.Left2Left, editLeft2Left, "from Left to Left");
  ReadTypedValue(ok, matrix.Left2Right, editLeft2Right, "from Left to Right");
  ReadTypedValue(ok, matrix.Right2Left, editRight2Left, "from Right to Left");
  ReadTypedValue(ok, matrix.Right2Right, editRight2Right, "from Right to Right");
}

void TDlgLeftRightProps::ShowFields() { ShowMatrix(props); }

void TDlgLeftRightProps::ReadFields() { ReadMatrix(InputOK, props); }

void TDlgLeftRightProps::cboExampleChange() {
  const int index = cboExample->currentIndex();
  // Covers the cleared selection, index -1, before the index is converted to an unsigned type.
  if (index < 0 || index >= static_cast<int>(LeftRightExamples.size())) return;
  const TLeftRightExample& example = LeftRightExamples[static_cast<std::size_t>(index)];
  // Has to be set before ShowMatrix writes the four fields. While the counter is above 0, a change
  // notice uses up one count instead of clearing the example just picked.
  PendingExampleEdits = 4;
  props.Left2Left = example.Left2Left;
  props.Left2Right = example.Left2Right;
  props.Right2Left = example.Right2Left;
  props.Right2Right = example.Right2Right;
  ShowMatrix(props);
}

// Shared by all four factor fields. With the counter at 0 a change means the factors may no longer
// match the chosen example, so the selection is cleared.
void TDlgLeftRightProps::editLR2LRChange() {
  if (PendingExampleEdits <= 0) {
    cboExample->setCurrentIndex(-1);
  } else {
    --PendingExampleEdits;
  }
}

void TDlgLeftRightProps::btnInvertClick() {
  // An unreadable edit gets its box and nothing is inverted; the OK press
  // that follows reads everything as usual.
  bool ok = true;
  TLeftRightProps matrix;
  // Reads into a local matrix; props stays as it was until ReadFields takes over the fields.
  ReadMatrix(ok, matrix);
  if (!ok) return;
  // The factors are copied out first because the assignments below overwrite the matrix they come
  // from.
  const double a = matrix.Left2Left.GetValue(), b = matrix.Left2Right.GetValue();
  const double c = matrix.Right2Left.GetValue(), d = matrix.Right2Right.GetValue();
  const double det = a * d - b * c;
  // A determinant of 0 means the two outputs depend on each other, as with all four factors at 1,
  // and the original channels cannot be recovered. The user is told, and the factors just read are
  // shown again.
  if (det == 0) {
    TGuiAlg().InversionNotPossible();
  } else {
    // Standard inverse of a 2 by 2 matrix: swap the diagonal, negate the other two, divide by the
    // determinant. Factors 2, 1, 1, 1 give a determinant of 1 and the inverse 1, -1, -1, 2.
    matrix.Left2Left = d / det;
    matrix.Left2Right = -b / det;
    matrix.Right2Left = -c / det;
    matrix.Right2Right = a / det;
  }
  // The example counter is not raised here, so at 0 these changes clear the selected example,
  // which no longer describes the factors.
  ShowMatrix(matrix);
}

// ---- Balance ---------------------------------------------------------------------------------

TDlgBalanceProps::TDlgBalanceProps(QWidget* owner, const TBalanceProps& settings)
    : TWavePropsRightDlg(owner, "DlgBalanceProps", "Balance", 11, 440, 220), props(settings) {
  MakeLabel(this, "lblDirection", "Direction", 16, 14);
  optDirConstant = MakeOption(this, "optDirConstant", "Constant", 16, 38);
  editDirConstant = MakeEdit(this, "editDirConstant", 120, 36, 121);
  optDirEnvelope = MakeOption(this, "optDirEnvelope", "Envelope", 16, 68);
  cboDirEnvelope = MakeWaveCombo(this, "cboDirEnvelope", 120, 66, 201);
  chkTimeDiff = MakeCheckBox(this, "chkTimeDiff", "Time Difference", 16, 100);
  // VolumeDiff stores the position: 0 for "None", 1 for "Volume", 2 for "Filter".
  rgrVolume = new TRadioGroup(this, "rgrVolume", "Volume Difference", 16, 124, 201, 85, {"None", "Volume", "Filter"});
  dirKind = MakeOptions(this, {optDirConstant, optDirEnvelope});
  OnChange(editDirConstant, [this] { optDirConstant->setChecked(true); });
  OnChange(cboDirEnvelope, [this] { optDirEnvelope->setChecked(true); });
}

void TDlgBalanceProps::ShowFields() {
  ShowValue(editDirConstant, props.DirConstant);
  ShowWaves(cboDirEnvelope, 2, props.DirEnvelope);
  chkTimeDiff->setChecked(props.TimeDiff);
  rgrVolume->SetItemIndex(props.VolumeDiff);
  // Follows the direction fields, because both of them tick an option when they change.
  ShowOption(dirKind, props.DirKind);
}

void TDlgBalanceProps::ReadFields() {
  if (optDirConstant->isChecked()) {
    props.DirKind = 0;
    ReadValue(editDirConstant, props.DirConstant, "Direction Constant");
  } else if (optDirEnvelope->isChecked()) {
    props.DirKind = 1;
    ReadWave(cboDirEnvelope, props.DirEnvelope, "Direction Envelope");
  }
  // The time and volume differences are independent of how the direction is given, so they are
  // read in either case.
  props.TimeDiff = chkTimeDiff->isChecked();
  // Without a selection the stored value stays; a negative index would otherwise wrap round in the
  // unsigned byte.
  if (rgrVolume->ItemIndex() >= 0) props.VolumeDiff = static_cast<std::uint8_t>(rgrVolume->ItemIndex());
}

// ---- Mix -------------------------------------------------------------------------------------

TDlgMixProps::TDlgMixProps(QWidget* owner, const TMixProps& settings)
    : TWavePropsRightDlg(owner, "DlgMixProps", "Mix", 4, 300, 120), props(settings) {
  rgrPlace = new TRadioGroup(this, "rgrPlace", "Place", 16, 14, 161, 89, {"Align Begin", "Align End", "Stretch"});
}

void TDlgMixProps::ShowFields() { rgrPlace->SetItemIndex(props.Place); }

void TDlgMixProps::ReadFields() {
  // The position is the stored value, so "Stretch" gives 2. A negative index leaves Place
  // unchanged.
  if (rgrPlace->ItemIndex() >= 0) props.Place = static_cast<std::uint8_t>(rgrPlace->ItemIndex());
}

// ---- Distort ---------------------------------------------------------------------------------

TDlgDistortProps::TDlgDistortProps(QWidget* owner, const TDistortProps& settings)
    : TWavePropsBottomDlg(owner, "DlgDistortProps", "Distort", 45, 313, 120), props(settings) {
  MakeLabel(this, "lblDistortEnvelope", "Distort Envelope", 24, 28);
  cboDistortEnvelope = MakeWaveCombo(this, "cboDistortEnvelope", 130, 24, 161);
}

void TDlgDistortProps::ShowFields() { ShowWaves(cboDistortEnvelope, 1, props.DistortEnvelope); }

// The envelope is the only setting of this form, so it is read without any option to check.
void TDlgDistortProps::ReadFields() { ReadWave(cboDistortEnvelope, props.DistortEnvelope, "Distort Envelope"); }
