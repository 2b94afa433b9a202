/*
 * Edits a TEnvelope in place, but writes to it once, at the end of a successful OK. FormShow loads
 * the controls and remembers the shown values, the combo handlers fit the fields and the convert
 * box to the chosen curve and value kind, and OKBtnClick gathers the input, checks it and, if
 * asked, has the document convert its wave from the old envelope to the new one. ConfirmConversion
 * comes before that step and can drop the conversion or the whole OK.
 */
#include "wave/ui/DEnvelopeProps.h"

#include "foundation/Values/ValueCombos.h"
#include "platform/questionbox.h"
#include "sound/sound.h"
#include "wave/unitwave.h"
#include "widgets/FormControls.h"
#include "widgets/KeysBack.h"
#include "widgets/ShownValue.h"
#include "widgets/ValueControls.h"

TDlgEnvelopeProps* DlgEnvelopeProps = nullptr;

namespace {
// The text may carry fewer digits than the value. Remembering what was shown lets OKBtnClick
// recognise an untouched field through TextAsShown and keep the stored value instead of reading
// the text back.
void ShowValue(QLineEdit* edit, const TSountoryValue& value) {
  SetControlText(edit, value.ToTextBestUnit());
  RememberShownValue(edit, value);
}

// For these two curves OKBtnClick demands values other than zero, with top and bottom of the same
// sign.
bool LogLike(int distribution) { return distribution == valueLog || distribution == valueReprLinear; }

const char* const convertCaption = "Convert Envelope.";
}  // namespace

// The ranges are apart when both new ends lie strictly on one side of both old ends; top may be
// smaller than bottom, so no order is assumed. Old 100 to 0 and new 50 to -50 overlap; new 300 to
// 200 lies above and does not; new 200 to 100 touches at 100 and counts as overlapping.
bool EnvelopeRangesOverlap(const TEnvelope& oldEnvelope, const TEnvelope& newEnvelope) {
  if (oldEnvelope.ValueDistribution == valueArcTan || newEnvelope.ValueDistribution == valueArcTan) return true;
  const double t1 = oldEnvelope.ValueTop.GetValue(), b1 = oldEnvelope.ValueBottom.GetValue();
  const double t2 = newEnvelope.ValueTop.GetValue(), b2 = newEnvelope.ValueBottom.GetValue();
  const bool below = t2 < t1 && t2 < b1 && b2 < t1 && b2 < b1;
  const bool above = t2 > t1 && t2 > b1 && b2 > t1 && b2 > b1;
  return !below && !above;
}

TDlgEnvelopeProps::TDlgEnvelopeProps(QWidget* owner, TUnitWave* doc, TEnvelope* edited)
    : TOKHelpBottomDlg(owner), document(doc), envelope(edited) {
  setObjectName("DlgEnvelopeProps");
  setWindowTitle("Envelope Properties");
  SetClientSize(350, 253);
  Bevel1->setGeometry(8, 8, 334, 204);
  Label1 = MakeLabel(this, "Label1", "Envelope for Function", 16, 16);
  cboEnvFunction = MakeDropDownList(this, "cboEnvFunction", 144, 16, 145);
  Label2 = MakeLabel(this, "Label2", "Value Type", 16, 48);
  cboValueType = MakeDropDownList(this, "cboValueType", 144, 48, 145);
  Label5 = MakeLabel(this, "Label5", "Distribution", 16, 80);
  cboValueDistribution = MakeDropDownList(this, "cboValueDistribution", 144, 80, 145);
  lblValue1 = MakeLabel(this, "lblValue1", "Tan Value (at 45 degrees)", 16, 120);
  lblValue1->setText("Top Value");
  // Shares its place with editValueTan; LayoutForDistribution shows one of the two.
  editValueTop = MakeEdit(this, "editValueTop", 144, 120, 121);
  editValueTan = MakeEdit(this, "editValueTan", 144, 120, 121);
  lblValue2 = MakeLabel(this, "lblValue2", "Bottom Value", 16, 144);
  editValueBottom = MakeEdit(this, "editValueBottom", 144, 144, 121);
  chkConvertWave = MakeCheckBox(this, "chkConvertWave", "Convert Wave for Same Results", 16, 184);
  chkConvertWave->resize(273, chkConvertWave->height());
  OKBtn->move(102, 220);
  CancelBtn->move(182, 220);
  HelpBtn->move(262, 220);
  HelpBtn->hide();
  SetTabOrder({cboEnvFunction, cboValueType, cboValueDistribution, editValueTop, editValueTan, editValueBottom,
               chkConvertWave, OKBtn});
  connect(cboValueType, &QComboBox::currentIndexChanged, this, [this] { cboValueTypeChange(); });
  connect(cboValueDistribution, &QComboBox::currentIndexChanged, this, [this] { cboValueDistributionChange(); });
  SetOKClick(OKBtn, [this] { OKBtnClick(); });
}

void TDlgEnvelopeProps::FormShow() {
  if (envelope == nullptr) return;
  FillComboBox(cboEnvFunction, EnvelopeFunctionComboTexts());
  FillValueKindCombo(cboValueType, declaredKind, true);
  FillComboBox(cboValueDistribution, ValueDistributionComboTexts());
  // Function and distribution codes are used directly as list positions, and a code past the end
  // leaves nothing selected. The value kind has to be translated, as its position depends on
  // declaredKind.
  cboEnvFunction->setCurrentIndex(envelope->EnvelopeFunction < cboEnvFunction->count() ? envelope->EnvelopeFunction
                                                                                       : -1);
  const int kindIndex = ComboIndexOfValueKind(envelope->ValueKind, declaredKind, true);
  cboValueType->setCurrentIndex(kindIndex < cboValueType->count() ? kindIndex : -1);
  cboValueDistribution->setCurrentIndex(
      envelope->ValueDistribution < cboValueDistribution->count() ? envelope->ValueDistribution : -1);
  // Both updates are called directly, because currentIndexChanged stays silent when the index
  // being set is already the current one.
  LayoutForDistribution(envelope->ValueDistribution);
  cboValueTypeChange();
  ShowValue(editValueTop, envelope->ValueTop);
  ShowValue(editValueBottom, envelope->ValueBottom);
  ShowValue(editValueTan, envelope->ValueTan);
  chkConvertWave->setChecked(envelope->ConvertEnvelopeWave);
}

// Any distribution but the arc tangent, also -1 for no selection, gets the top and bottom fields.
void TDlgEnvelopeProps::LayoutForDistribution(int distribution) {
  const bool arcTan = distribution == valueArcTan;
  editValueTop->setVisible(!arcTan);
  editValueBottom->setVisible(!arcTan);
  lblValue2->setVisible(!arcTan);
  editValueTan->setVisible(arcTan);
  lblValue1->setText(arcTan ? "Tan Value (at 45 degrees)" : "Top Value");
}

void TDlgEnvelopeProps::cboValueTypeChange() {
  if (envelope == nullptr) return;
  // A conversion keeps values of the same quantity only.
  const TValueKind kind = ValueKindOfComboIndex(cboValueType->currentIndex(), declaredKind, true);
  // Hiding the box is enough to prevent a conversion, since OKBtnClick tests its visibility as
  // well as its tick.
  chkConvertWave->setVisible(kind == envelope->ValueKind);
}

void TDlgEnvelopeProps::cboValueDistributionChange() { LayoutForDistribution(cboValueDistribution->currentIndex()); }

// Works on local values and a copy, so a refused field or a cancelled question leaves *envelope
// untouched and InputOK false.
void TDlgEnvelopeProps::OKBtnClick() {
  if (envelope == nullptr) return;
  bool ok = true;
  const int distribution = cboValueDistribution->currentIndex();
  const int function = cboEnvFunction->currentIndex();
  const TValueKind kind = ValueKindOfComboIndex(cboValueType->currentIndex(), declaredKind, true);
  TSountoryValue top(kind), bottom(kind), tan(kind);
  const TValueDomain domain = LogLike(distribution) ? VDNotZero : VDAllValues;
  // A value of the same kind keeps what it was, in its own unit, where its
  // field is not read for this distribution or still shows it (and the
  // distribution takes it); a field typed over is read, and a value not read
  // for a new kind gets the kind's default.
  auto take = [&](QLineEdit* edit, const TSountoryValue& old, TSountoryValue& value, const char* name, bool read) {
    // Example: the curve changes from linear to logarithmic while an untouched top value is 0. The
    // domain is now VDNotZero, so the old value is not taken over and the field goes through
    // ReadTypedNumber with that domain.
    if (old.GetValueKind() == kind &&
        (!read || (TextAsShown(edit) && (domain == VDAllValues || old.GetValue() != 0)))) {
      value = old;
      return true;
    }
    if (!read) return true;
    return ReadTypedNumber(value, edit, name, domain);
  };
  const bool arcTan = distribution == valueArcTan;
  if (arcTan) {
    ok = take(editValueTan, envelope->ValueTan, tan, "Tan Value", true);
    // The domain for the arc tangent admits zero, and an old zero may have been kept by take, so
    // zero is refused here.
    if (ok && tan.GetValue() == 0) {
      RefuseInField(editValueTan, "\"Tan Value\" must not be zero.");
      ok = false;
    }
  } else {
    ok = take(editValueTop, envelope->ValueTop, top, "Top Value", true) &&
         take(editValueBottom, envelope->ValueBottom, bottom, "Bottom Value", true);
  }
  // Fields hidden for this curve are not read, yet their values go into the new envelope too. With
  // read false, take cannot fail, so its result is not needed.
  if (arcTan) {
    take(editValueTop, envelope->ValueTop, top, "Top Value", false);
    take(editValueBottom, envelope->ValueBottom, bottom, "Bottom Value", false);
  } else {
    take(editValueTan, envelope->ValueTan, tan, "Tan Value", false);
  }
  // A negative product means opposite signs: 100 and -1 give -100 and are refused, -1 and -100
  // give 100 and pass.
  if (ok && LogLike(distribution) && top.GetValue() * bottom.GetValue() < 0) {
    RefuseInField(editValueBottom, "Both \"Top Value\" and \"Bottom Value\" must be positive or negative.");
    ok = false;
  }
  TEnvelope newEnvelope = *envelope;
  if (ok) {
    newEnvelope.ValueDistribution = static_cast<signed char>(distribution);
    newEnvelope.EnvelopeFunction = static_cast<signed char>(function);
    newEnvelope.ValueKind = static_cast<signed char>(kind);
    newEnvelope.SetValueTop(top);
    newEnvelope.SetValueBottom(bottom);
    newEnvelope.SetValueTan(tan);
    newEnvelope.ConvertEnvelopeWave = chkConvertWave->isChecked();
  }
  // isVisibleTo tells whether the box itself is hidden within the dialog, independent of the
  // dialog being on the screen.
  if (ok && chkConvertWave->isVisibleTo(this) && chkConvertWave->isChecked() && document != nullptr) {
    bool convert = true;
    ok = ConfirmConversion(newEnvelope, convert);
    // The samples are converted while the document still has the old envelope.
    if (ok && convert) {
      document->ConvertEnvelopeWave(*envelope, newEnvelope);
      converted = true;
    }
  }
  if (ok) *envelope = newEnvelope;
  InputOK = ok;
}

// Has two results: false abandons the OK, while true with convert cleared applies the settings and
// leaves the wave as it is. The document must not be null while convert is true; the caller checks
// that.
bool TDlgEnvelopeProps::ConfirmConversion(const TEnvelope& newEnvelope, bool& convert) {
  if (!EnvelopeRangesOverlap(*envelope, newEnvelope)) {
    convert = false;
    if (!AskOKCancel("Conversion of the Wave is impossible, because the old and new range do not overlap.",
                     "Apply new Envelope Settings.")) {
      return false;
    }
  }
  // Yes leaves convert set, No clears it but lets the OK go on, and Cancel clears it and makes the
  // caller return false.
  auto ask = [&convert](const char* question) {
    switch (AskYesNoCancel(question, convertCaption)) {
      case TQuestionAnswer::no:
        convert = false;
        return true;
      case TQuestionAnswer::cancel:
        convert = false;
        return false;
      default:
        return true;
    }
  };
  if (convert && document->UserDrawing && newEnvelope.ValueDistribution != envelope->ValueDistribution) {
    if (!ask("Interpolation between DrawNodes has another effect when changing the vertical distribution. Do you "
             "still want to convert the wave of the envelope?")) {
      return false;
    }
  }
  // Skipped after a No to the question above, since nothing will be converted.
  if (convert) {
    const Sound* sound = document->GetSound();
    if (sound != nullptr && !sound->FitsEnvelope(envelope, &newEnvelope)) {
      if (!ask("Some values become Out of Range. Do you still want to convert the wave of the envelope?")) {
        return false;
      }
    }
  }
  return true;
}
