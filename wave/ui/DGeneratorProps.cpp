/*
 * Lays out the entry forms of the generator commands and moves values between their controls and
 * the settings record that each dialog holds in props. A constructor copies the record and creates
 * the controls, ShowFields fills the controls from props, and ReadFields writes them back to
 * props. Where a form offers alternatives, change handlers tick the option that belongs to an
 * edited field, and ReadFields reads the field of the ticked option and leaves the values of the
 * others as they were. The kind numbers in the records are positions in the option lists, so the
 * order given to MakeOptions and the numbers assigned in ReadFields have to agree.
 */
#include "wave/ui/DGeneratorProps.h"

#include "widgets/FormControls.h"
#include "widgets/KeysBack.h"

// ---- Make Silence ----------------------------------------------------------------------------

TDlgSilenceProps::TDlgSilenceProps(QWidget* owner, const TSilenceProps& settings)
    : TWavePropsBottomDlg(owner, "DlgSilenceProps", "Make Silence", 20, 313, 120), props(settings) {
  MakeLabel(this, "lblLength", "Length", 24, 28);
  editLength = MakeEdit(this, "editLength", 120, 24, 161);
}

void TDlgSilenceProps::ShowFields() { ShowValue(editLength, props.Length); }

void TDlgSilenceProps::ReadFields() { ReadValue(editLength, props.Length, "Length"); }

// ---- Make Line -------------------------------------------------------------------------------

TDlgLineProps::TDlgLineProps(QWidget* owner, const TLineProps& settings)
    : TWavePropsRightDlg(owner, "DlgLineProps", "Make Line", 5, 384, 179), props(settings) {
  // The position of an item is the value stored in LineKind: "Linear" is 0 and "Exponential" is 1.
  // Reordering the items would change the meaning of stored settings.
  rgrKind = new TRadioGroup(this, "rgrKind", "Kind", 16, 14, 121, 61, {"Linear", "Exponential"});
  MakeLabel(this, "lblBegin", "Begin Value", 152, 20);
  editBegin = MakeEdit(this, "editBegin", 152, 36, 121);
  MakeLabel(this, "lblEnd", "End Value", 152, 66);
  editEnd = MakeEdit(this, "editEnd", 152, 82, 121);
  MakeLabel(this, "lblLength", "Length", 16, 112);
  editLength = MakeEdit(this, "editLength", 16, 128, 121);
}

void TDlgLineProps::ShowFields() {
  rgrKind->SetItemIndex(props.LineKind);
  ShowValue(editBegin, props.BeginValue);
  ShowValue(editEnd, props.EndValue);
  ShowValue(editLength, props.Length);
}

void TDlgLineProps::ReadFields() {
  // Any index other than 1 is stored as 0, so a group without a selection yields a linear line.
  // LineKind has to be set before the check below, which depends on it.
  props.LineKind = static_cast<std::uint8_t>(rgrKind->ItemIndex() == 1 ? 1 : 0);
  ReadValue(editBegin, props.BeginValue, "Begin Value");
  ReadValue(editEnd, props.EndValue, "End Value");
  // An exponential line cannot pass through 0.
  if (InputOK && props.LineKind == 1 && !(props.BeginValue.GetValue() * props.EndValue.GetValue() > 0)) {
    // The product is positive only when both ends are non-zero and have the same sign: 1 and 4
    // pass, as do -1 and -4. With 1 and -4 the line would have to cross 0, and the End Value field
    // is refused. With 0 and 5, or with both at 0, the Begin Value field is refused. The test is
    // made only while InputOK still holds, so it never judges values from a failed read.
    RefuseInField(props.BeginValue.GetValue() == 0 ? editBegin : editEnd, "Exponential Line may not contain value 0.");
    // Refusing the field and failing the input are separate steps here; the flag is what records
    // the failure.
    InputOK = false;
  }
  ReadValue(editLength, props.Length, "Length");
}

// ---- Make Noise ------------------------------------------------------------------------------

TDlgNoiseProps::TDlgNoiseProps(QWidget* owner, const TNoiseProps& settings)
    : TWavePropsRightDlg(owner, "DlgNoiseProps", "Make Noise", 8, 384, 179), props(settings) {
  MakeLabel(this, "lblLength", "Length", 24, 28);
  editLength = MakeEdit(this, "editLength", 120, 24, 145);
  MakeLabel(this, "lblVolume", "Volume", 24, 68);
  editVolume = MakeEdit(this, "editVolume", 120, 64, 145);
}

void TDlgNoiseProps::ShowFields() {
  ShowValue(editLength, props.Length);
  ShowValue(editVolume, props.Volume);
}

// Both fields belong to every noise, so they are read without any condition.
void TDlgNoiseProps::ReadFields() {
  ReadValue(editLength, props.Length, "Length");
  ReadValue(editVolume, props.Volume, "Volume");
}

// ---- Make Block / Make Triangle --------------------------------------------------------------

TDlgBlockTriangleProps::TDlgBlockTriangleProps(QWidget* owner, const char* caption, const TBlockTriangleProps& settings)
    : TWavePropsRightDlg(owner, "DlgBlockTriangleProps", "Block or Triangle", 6, 520, 372), props(settings) {
  setWindowTitle(QString::fromLatin1(caption));
  MakeLabel(this, "lblHeight1", "Height 1", 16, 20);
  editHeight1 = MakeEdit(this, "editHeight1", 120, 16, 121);
  MakeLabel(this, "lblHeight2", "Height 2", 16, 48);
  editHeight2 = MakeEdit(this, "editHeight2", 120, 44, 121);

  optFrequency = MakeOption(this, "optFrequency", "Frequency", 16, 80);
  editFrequency = MakeEdit(this, "editFrequency", 120, 78, 121);
  optMiddleConstant = MakeOption(this, "optMiddleConstant", "Middle", 40, 108);
  editMiddle = MakeEdit(this, "editMiddle", 160, 106, 121);
  optMiddleEnvelope = MakeOption(this, "optMiddleEnvelope", "Middle Envelope", 40, 136);
  cboMiddleEnvelope = MakeWaveCombo(this, "cboMiddleEnvelope", 160, 134, 241);
  optTime = MakeOption(this, "optTime", "Wave in Time", 16, 168);
  MakeLabel(this, "lblTime1", "Time 1", 40, 196);
  editTime1 = MakeEdit(this, "editTime1", 120, 192, 121);
  MakeLabel(this, "lblTime2", "Time 2", 40, 224);
  editTime2 = MakeEdit(this, "editTime2", 120, 220, 121);

  optLengthNew = MakeOption(this, "optLengthNew", "New Length", 16, 256);
  editLengthNew = MakeEdit(this, "editLengthNew", 160, 254, 121);
  optLengthSameAs = MakeOption(this, "optLengthSameAs", "Same Length as", 16, 284);
  cboLengthSameAs = MakeWaveCombo(this, "cboLengthSameAs", 160, 282, 241);
  optLengthCount = MakeOption(this, "optLengthCount", "Count", 16, 312);
  editLengthCount = MakeEdit(this, "editLengthCount", 160, 310, 121);
  MakeLabel(this, "lblStartPosition", "Start Position", 16, 340);
  editStartPosition = MakeEdit(this, "editStartPosition", 160, 336, 121);

  // These seven radio buttons share one parent, and Qt by default lets only one radio button per
  // parent be checked. The three groups make the choices independent, so that a frequency, a
  // middle and a length option can be ticked at the same time. The order within each list defines
  // the kind numbers.
  horKind = MakeOptions(this, {optFrequency, optTime});
  middleKind = MakeOptions(this, {optMiddleConstant, optMiddleEnvelope});
  lengthKind = MakeOptions(this, {optLengthNew, optLengthSameAs, optLengthCount});

  // Typing either time switches the form to "Wave in Time", since ReadFields ignores both times
  // while "Frequency" is ticked.
  auto atTime = [this] { optTime->setChecked(true); };
  OnChange(editTime1, atTime);
  OnChange(editTime2, atTime);
  // The middle is read only in the frequency branch of ReadFields. A change here therefore ticks
  // two options: the constant middle and, one level up, "Frequency". With the first alone, a form
  // standing on "Wave in Time" would drop the new value.
  OnChange(editMiddle, [this] {
    optMiddleConstant->setChecked(true);
    optFrequency->setChecked(true);
  });
  // Same two-level rule for the middle taken from a wave.
  OnChange(cboMiddleEnvelope, [this] {
    optMiddleEnvelope->setChecked(true);
    optFrequency->setChecked(true);
  });
  OnChange(editLengthNew, [this] { optLengthNew->setChecked(true); });
  OnChange(cboLengthSameAs, [this] { optLengthSameAs->setChecked(true); });
  OnChange(editLengthCount, [this] { optLengthCount->setChecked(true); });
}

void TDlgBlockTriangleProps::ShowFields() {
  ShowValue(editHeight1, props.Height1);
  ShowValue(editHeight2, props.Height2);
  ShowValue(editFrequency, props.Frequency);
  ShowValue(editMiddle, props.Middle);
  ShowValue(editTime1, props.Time1);
  ShowValue(editTime2, props.Time2);
  ShowWaves(cboMiddleEnvelope, 1, props.MiddleEnvelope);
  ShowValue(editLengthNew, props.LengthNew);
  ShowWaves(cboLengthSameAs, 1, props.LengthSameAs);
  ShowValue(editLengthCount, props.LengthCount);
  ShowValue(editStartPosition, props.StartPosition);
  // The options are set after all values and wave lists are filled. The handlers from the
  // constructor tick options when a field changes, so filling a field later could override the
  // stored kinds.
  ShowOption(middleKind, props.MiddleKind);
  ShowOption(horKind, props.BloTriHorKind);
  ShowOption(lengthKind, props.LengthKind);
}

void TDlgBlockTriangleProps::ReadFields() {
  ReadValue(editHeight1, props.Height1, "Height 1");
  ReadValue(editHeight2, props.Height2, "Height 2");
  if (optFrequency->isChecked()) {
    props.BloTriHorKind = bloTriFrequency;
    ReadValue(editFrequency, props.Frequency, "Frequency");
    // The middle choice is nested under "Frequency". When "Wave in Time" is ticked, MiddleKind,
    // Middle and MiddleEnvelope keep what the record held before.
    if (optMiddleConstant->isChecked()) {
      props.MiddleKind = 0;
      ReadValue(editMiddle, props.Middle, "Middle");
    } else if (optMiddleEnvelope->isChecked()) {
      props.MiddleKind = 1;
      ReadWave(cboMiddleEnvelope, props.MiddleEnvelope, "Middle Envelope");
    }
  } else if (optTime->isChecked()) {
    props.BloTriHorKind = bloTriTime;
    ReadValue(editTime1, props.Time1, "Time 1");
    ReadValue(editTime2, props.Time2, "Time 2");
  }
  // The length is chosen independently of the frequency or time branch above. For example, ticking
  // "Count" stores LengthKind 2 and reads LengthCount, while LengthNew and LengthSameAs stay
  // unchanged.
  if (optLengthNew->isChecked()) {
    props.LengthKind = 0;
    ReadValue(editLengthNew, props.LengthNew, "Length New");
  } else if (optLengthSameAs->isChecked()) {
    props.LengthKind = 1;
    ReadWave(cboLengthSameAs, props.LengthSameAs, "Length Same As");
  } else if (optLengthCount->isChecked()) {
    props.LengthKind = 2;
    ReadValue(editLengthCount, props.LengthCount, "Length Count");
  }
  // The start position applies to every combination of options and is read last, outside the
  // branches.
  ReadValue(editStartPosition, props.StartPosition, "Start Position");
}

// ---- Make Sinus ------------------------------------------------------------------------------

TDlgSinusProps::TDlgSinusProps(QWidget* owner, const TSinusProps& settings)
    : TWavePropsRightDlg(owner, "DlgSinusProps", "Make Sinus", 7, 400, 190), props(settings) {
  MakeLabel(this, "lblAmplitude", "Amplitude", 16, 20);
  editAmplitude = MakeEdit(this, "editAmplitude", 120, 16, 145);
  MakeLabel(this, "lblFrequency", "Frequency", 16, 48);
  editFrequency = MakeEdit(this, "editFrequency", 120, 44, 145);
  MakeLabel(this, "lblStartPhase", "Start Phase", 16, 76);
  editStartPhase = MakeEdit(this, "editStartPhase", 120, 72, 145);
  optLength = MakeOption(this, "optLength", "Length", 16, 108);
  editLength = MakeEdit(this, "editLength", 120, 106, 145);
  optCount = MakeOption(this, "optCount", "Count", 16, 136);
  editCount = MakeEdit(this, "editCount", 120, 134, 145);
  // The list order gives LengthKind its values: 0 for "Length", 1 for "Count".
  lengthKind = MakeOptions(this, {optLength, optCount});
  // Editing one of the two alternatives selects it, so the value typed last is the one ReadFields
  // takes.
  OnChange(editLength, [this] { optLength->setChecked(true); });
  OnChange(editCount, [this] { optCount->setChecked(true); });
}

void TDlgSinusProps::ShowFields() {
  ShowValue(editAmplitude, props.Amplitude);
  ShowValue(editFrequency, props.Frequency);
  ShowValue(editStartPhase, props.StartPhase);
  ShowValue(editLength, props.Length);
  ShowValue(editCount, props.Count);
  // Comes after the fields are filled, because a change in editLength or editCount ticks its own
  // option.
  ShowOption(lengthKind, props.LengthKind);
}

void TDlgSinusProps::ReadFields() {
  // Only the ticked alternative is read. An unreadable text in the other field does not matter,
  // and its old value stays in the record.
  if (optLength->isChecked()) {
    props.LengthKind = 0;
    ReadValue(editLength, props.Length, "Length");
  } else if (optCount->isChecked()) {
    props.LengthKind = 1;
    ReadValue(editCount, props.Count, "Count");
  }
  ReadValue(editAmplitude, props.Amplitude, "Amplitude");
  ReadValue(editFrequency, props.Frequency, "Frequency");
  ReadValue(editStartPhase, props.StartPhase, "Start Phase");
}
