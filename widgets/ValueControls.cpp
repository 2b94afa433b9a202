/*
 * Carries one typed value between a unitValue and the controls that show it. Showing sets the
 * tick, then the value control according to the value's kind, then the kind combo; reading goes
 * tick, kind, control, because the kind decides how the control is understood. Both directions
 * must agree on what a combo position means, so a change to a case in one switch needs its
 * counterpart in the other. Texts, names and numbers are also remembered as they are shown, and
 * reading prefers that remembered value to the text in the control.
 */
#include "widgets/ValueControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "foundation/Files/filesalg.h"
#include "foundation/Values/ValueCombos.h"
#include "foundation/Values/ValueKindRules.h"
#include "foundation/guialg.h"
#include "platform/filenames.h"
#include "widgets/DocumentText.h"
#include "widgets/KeysBack.h"
#include "widgets/ShownValue.h"

namespace {

// Gives -1 both for a combo with nothing selected and for a control that is no combo, so the range
// checks in ReadValueControl refuse the two alike.
int ComboIndex(const QWidget* control) {
  const auto* combo = qobject_cast<const QComboBox*>(control);
  return combo != nullptr ? combo->currentIndex() : -1;
}

// An index of -1 clears the selection; a control that is no combo is left alone.
void SelectIndex(QWidget* control, int index) {
  if (auto* combo = qobject_cast<QComboBox*>(control)) combo->setCurrentIndex(index);
}

// The first item of that text becomes the selection; without one it stays.
void SelectItemOfText(QWidget* control, const QString& text) {
  auto* combo = qobject_cast<QComboBox*>(control);
  if (combo == nullptr) return;
  const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index >= 0) combo->setCurrentIndex(index);
}

// A text in the value control: an item of a combo box, or the edit's text.
void ShowText(QWidget* control, const QString& text, bool isComboBox) {
  if (isComboBox) {
    SelectItemOfText(control, text);
  } else {
    SetControlShownText(control, text);
  }
}

bool IsChecked(const QWidget* control) {
  const auto* check = qobject_cast<const QCheckBox*>(control);
  return check != nullptr && check->isChecked();
}

// Returns false so that a case can show the box and refuse in a single return.
bool NoValue(const std::string& fieldName) {
  TGuiAlg().InputError("Field \"" + fieldName + "\" has no value.");
  return false;
}

}  // namespace

QString ShownValueText(int kind, const std::string& text) {
  // A file or folder value is a name of the file system: its bytes are the
  // system's, never a document's Latin-1.
  return kind == GHDFile || kind == GHDDirectory ? FileNameToQt(text) : ShownText(text);
}

void FillComboBox(QComboBox* combo, const std::vector<std::string>& texts) {
  combo->clear();
  for (const std::string& text : texts) combo->addItem(ShownText(text));
  // Qt makes the first item added to an empty combo current, so the selection is cleared last;
  // otherwise an untouched field would read as a choice.
  combo->setCurrentIndex(-1);
}

void FillValueKindCombo(QComboBox* combo, int declaredKind, bool mandatory) {
  FillComboBox(combo, ValueKindComboTexts(declaredKind, mandatory));
}

void FillEnumValueCombo(QComboBox* combo, int kind) { FillComboBox(combo, EnumValueComboTexts(kind)); }

void SelectValueKindInCombo(const unitValue& value, QComboBox* kindCombo, int declaredKind, bool mandatory) {
  const int index = ComboIndexOfValueKind(value.GetValueKind(), declaredKind, mandatory);
  // An index past the last item, possible when the combo was filled for another declared kind or
  // flag, becomes no selection.
  kindCombo->setCurrentIndex(index < kindCombo->count() ? index : -1);
}

void ValueToControl(const unitValue& value, QWidget* valueControl, QComboBox* kindCombo, QCheckBox* hasValue,
                    TValueDomain domain, TValueKind declaredKind, bool mandatory, bool valueControlIsComboBox) {
  const TValueKind kind = value.GetValueKind();
  if (hasValue != nullptr) hasValue->setChecked(kind != GHDEmpty);
  // Here the declared kind decides, not the value's own. Nothing is remembered for a wave, so
  // reading it back uses the text in the control.
  if (declaredKind == GHDWave) {
    SetControlText(valueControl, value.GetText());
  } else {
    const double x = value.GetValue();
    switch (kind) {
      case GHDBoolean:
        if (auto* check = qobject_cast<QCheckBox*>(valueControl)) check->setChecked(x != 0);
        break;
      case GHDWaveMonoStereo:
      case GHDWaveBytesPerSample:
        // Stored values count from 1 and items from 0: 1 selects item 0, 2 selects item 1, and
        // ReadValueControl adds the 1 back.
        SelectIndex(valueControl, x == 1 ? 0 : 1);
        break;
      case GHDWaveSampleFrequency: {
        // The rate must equal a table entry exactly. One that matches none leaves -1, hence no
        // selection, and reading the field then reports that it has no value.
        int index = -1;
        for (int i = 0; i < 6; ++i) {
          if (x == sampleFrequencies[i]) index = i;
        }
        SelectIndex(valueControl, index);
        break;
      }
      case GHDMessageKind:
      case GHDValueDistribution:
        // For these kinds the value is the item's position itself, with no shift: 2 selects item 2
        // and reads back as 2.
        SelectIndex(valueControl, static_cast<int>(x));
        break;
      case GHDDirection:
        // A direction other than 1 or 2 selects nothing instead of falling to the second item.
        SelectIndex(valueControl, x == 1 ? 0 : x == 2 ? 1 : -1);
        break;
      case GHDString:
      case GHDFile:
      case GHDDirectory:
        ShowText(valueControl, ShownValueText(kind, value.GetText()), valueControlIsComboBox);
        RememberShownValue(valueControl, value);
        break;
      case GHDEmpty:
        SetControlText(valueControl, std::string());
        break;
      default:
        if (kind == GHDWave || kind > GHDEmpty) {
          // A wave shows only in a field declared for waves; higher codes are no kinds.
          GUI_ASSERT(false);
          break;
        }
        {
          // The field's domain is set on a copy, as it serves only to form the text; the value
          // remembered below keeps its own domain.
          unitValue shown = value;
          shown.SetDomain(FieldDomain(domain, declaredKind, kind));
          ShowText(valueControl, ShownText(shown.ToText(-1, true)), valueControlIsComboBox);
          RememberShownValue(valueControl, value);
        }
        break;
    }
  }
  if (kindCombo != nullptr) SelectValueKindInCombo(value, kindCombo, declaredKind, mandatory);
}

void ReadTypedValue(bool& ok, unitValue& value, const QWidget* control, const std::string& fieldName) {
  if (!ok) return;
  const std::string text = ControlText(ok, control, fieldName);
  value.FromTextWithMessage(ok, text, fieldName);
  // Both steps above report through ok, so this one test sends the keys back whichever of them
  // failed.
  if (!ok) KeysBackTo(control);
}

bool ReadTypedNumber(unitValue& value, const QWidget* control, const std::string& fieldName, TValueDomain domain) {
  std::string text;
  if (!TakeControlText(control, fieldName, text)) return false;
  if (value.SetNumberFromText(text, fieldName, domain)) return true;
  KeysBackTo(control);
  return false;
}

namespace {

// Does the reading and shows the box, while ValueFromControl moves the keys. A refusal can come
// after the kind or the text has been set in value, so a caller may rely only on the double and
// the unit being unchanged.
bool ReadValueControl(unitValue& value, QWidget* valueControl, QComboBox* kindCombo, QCheckBox* hasValue,
                      TValueDomain domain, TValueKind declaredKind, bool mandatory, const std::string& fieldName) {
  const bool hasAValue = hasValue == nullptr || hasValue->isChecked();
  if (!hasAValue) {
    if (mandatory) {
      TGuiAlg().InputError("A value is mandatory.");
      return false;
    }
    value.SetValueKind(GHDEmpty);
    return true;
  }
  if (kindCombo != nullptr) {
    // When the combo yields GHDEmpty, the kind the value came with stays. Without a kind combo
    // that kind is used as well, so the caller has to set it beforehand.
    const TValueKind chosen = ValueKindOfComboIndex(kindCombo->currentIndex(), declaredKind, mandatory);
    if (chosen != GHDEmpty) value.SetValueKind(chosen);
  }
  // Taken only after the combo's choice is stored, since both the domain to check and the case
  // below follow from it.
  const TValueKind kind = value.GetValueKind();
  const TValueDomain checkDomain = FieldDomain(domain, declaredKind, kind);
  // Kinds with a code above GHDWeight succeed here without the value control being read.
  if (kind > GHDWeight) return true;
  switch (kind) {
    case GHDBoolean:
      value.SetValue(IsChecked(valueControl) ? 1 : 0);
      value.SetUnit(EHNone);
      return true;
    case GHDWaveMonoStereo:
    case GHDWaveBytesPerSample:
    case GHDDirection: {
      const int index = ComboIndex(valueControl);
      if (index != 0 && index != 1) return NoValue(fieldName);
      value.SetValue(index + 1);
      value.SetUnit(EHNone);
      return true;
    }
    case GHDWaveSampleFrequency: {
      const int index = ComboIndex(valueControl);
      // Keeps the index inside the six table entries; -1, for no selection, is refused too.
      if (index < 0 || index > 5) return NoValue(fieldName);
      value.SetValue(sampleFrequencies[index]);
      value.SetUnit(EHNone);
      return true;
    }
    case GHDMessageKind:
    case GHDValueDistribution: {
      const int index = ComboIndex(valueControl);
      if (index < 0 || index > 3) return NoValue(fieldName);
      value.SetValue(index);
      value.SetUnit(EHNone);
      return true;
    }
    case GHDWave: {
      std::string name;
      if (!TakeDocumentText(TypedText(valueControl), fieldName, name)) return false;
      // A wave needs a name, whereas an empty text of kind GHDString is not refused here.
      if (name.empty()) {
        TGuiAlg().InputError("Wave Field \"" + fieldName + "\" has no value.");
        return false;
      }
      value.SetText(name);
      value.SetUnit(EHNone);
      return true;
    }
    case GHDString:
      // A text left as shown keeps every byte, those an edit cannot hold too.
      if (!TakeShownValue(valueControl, value)) {
        std::string text;
        if (!TakeDocumentText(TypedText(valueControl), fieldName, text)) return false;
        value.SetText(text);
      }
      value.SetUnit(EHNone);
      return true;
    case GHDFile:
    case GHDDirectory: {
      // A name left as shown keeps its bytes, those that are no text of the system's too.
      unitValue shown = value;
      // The remembered name is read into a copy, and whichever name results goes through the same
      // checks below, even one left unedited.
      const std::string name =
          TakeShownValue(valueControl, shown) ? shown.GetText() : FileNameFromQt(TypedText(valueControl));
      value.SetText(name);
      TValueDomain nameDomain = VDAllValues;
      std::string error;
      if (!CheckFileName(name, kind, nameDomain, error)) {
        TGuiAlg().InputError(error);
        return false;
      }
      // The domain found for the name has to fit inside the field's domain, not the other way
      // round.
      if (!DomainFitsDomain(nameDomain, checkDomain)) {
        TGuiAlg().InputError("Field \"" + fieldName + "\" has value domain \"" + DomainName(checkDomain) +
                             "\" which cannot contain entered value that has domain \"" + DomainName(nameDomain) +
                             "\".");
        return false;
      }
      value.SetUnit(EHNone);
      return true;
    }
    default: {
      // A number left as shown keeps its digits and unit while the domain takes it.
      unitValue shown = value;
      // The remembered number is checked again because the kind chosen in the combo may have
      // changed the domain. If it no longer fits, the text is read as if newly typed, and
      // ReadTypedNumber judges it.
      if (TakeShownValue(valueControl, shown) && DoubleFitsDomain(shown.GetValue(), checkDomain)) {
        value = shown;
        return true;
      }
      return ReadTypedNumber(value, valueControl, fieldName, checkDomain);
    }
  }
}

}  // namespace

bool ValueFromControl(unitValue& value, QWidget* valueControl, QComboBox* kindCombo, QCheckBox* hasValue,
                      TValueDomain domain, TValueKind declaredKind, bool mandatory, const std::string& fieldName) {
  if (ReadValueControl(value, valueControl, kindCombo, hasValue, domain, declaredKind, mandatory, fieldName))
    return true;
  // A mandatory value left unticked is asked of its box.
  const bool unticked = hasValue != nullptr && !hasValue->isChecked();
  // An unticked box gets here only for a mandatory value: an optional one was already read as
  // GHDEmpty and returned true.
  KeysBackTo(unticked ? static_cast<QWidget*>(hasValue) : valueControl);
  return false;
}
