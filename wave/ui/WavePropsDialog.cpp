/*
 * Supplies shared helpers for property pages: they make controls, show stored values in them and
 * read the input back. The reading methods share InputOK, which a failed field clears, so a caller
 * reads its fields in turn and checks the flag before using the results. Values shown through
 * ShowValue are remembered with their edit, so that reading can tell an untouched field from a
 * typed one.
 */
#include "wave/ui/WavePropsDialog.h"

#include <QAbstractButton>

#include "foundation/guialg.h"
#include "wave/ui/UnitWaveCombo.h"
#include "wave/ui/WaveViewMainWindow.h"
#include "wave/unitwave.h"
#include "widgets/FormControls.h"
#include "widgets/KeysBack.h"
#include "widgets/ShownValue.h"
#include "widgets/ValueControls.h"

void TWavePropsFields::ShowValue(QLineEdit* edit, const unitValue& value) {
  SetControlText(edit, value.ToText(-1, true));
  RememberShownValue(edit, value);
}

// A value that TakeShownValue supplies is not parsed from the text; this relies on ShowValue
// having remembered it.
void TWavePropsFields::ReadValue(const QLineEdit* edit, unitValue& value, const std::string& fieldName) {
  if (InputOK && TakeShownValue(edit, value)) return;
  ReadTypedValue(InputOK, value, edit, fieldName);
}

void TWavePropsFields::ReadPosition(const QLineEdit* edit, unitWavePositionExt& position,
                                    const std::string& fieldName) {
  // A position left as shown stays, in the wave length it now has.
  if (!InputOK || TextAsShown(edit)) return;
  // ControlText can clear InputOK itself, hence the second check before parsing.
  const std::string typed = ControlText(InputOK, edit, fieldName);
  if (!InputOK) return;
  std::string error;
  if (position.SetFromText(typed, fieldName, error)) return;
  TGuiAlg().InputError(error);
  // Once cleared, later ReadPosition calls return at once, so they raise no further messages.
  InputOK = false;
  KeysBackTo(edit);
}

void TWavePropsFields::ShowWaves(QComboBox* combo, int filter, const unitUnitWave& wave) {
  combo->clear();
  WaveViewMainWindow().FillWaveList(combo, filter);
  // Qt makes the first item added to an empty combo current, so the selection is cleared after
  // filling. A wave without a name then stays unselected.
  combo->setCurrentIndex(-1);
  if (!wave.Name.empty()) SelectInComboBox(wave, combo);
}

void TWavePropsFields::ReadWave(const QComboBox* combo, unitUnitWave& wave, const std::string& fieldName) {
  SetFromComboBox(wave, InputOK, combo, fieldName);
}

QButtonGroup* TWavePropsFields::MakeOptions(QWidget* parent, std::initializer_list<QRadioButton*> options) {
  auto* group = new QButtonGroup(parent);
  int id = 0;
  // Ids count from 0 in list order and are the indices that ShowOption and ChosenOption use, so
  // reordering the list changes what an index selects.
  for (QRadioButton* option : options) group->addButton(option, id++);
  return group;
}

QRadioButton* TWavePropsFields::MakeOption(QWidget* parent, const char* name, const char* text, int x, int y) {
  auto* option = new QRadioButton(QString::fromLatin1(text), parent);
  option->setObjectName(name);
  option->move(x, y);
  option->adjustSize();
  return option;
}

void TWavePropsFields::ShowOption(QButtonGroup* options, int index) {
  QAbstractButton* chosen = options->button(index);
  if (chosen != nullptr) {
    chosen->setChecked(true);
    return;
  }
  // No stored option: none selected.
  options->setExclusive(false);
  // An exclusive group does not let its checked button be unchecked, so exclusivity is off during
  // this loop.
  for (QAbstractButton* button : options->buttons()) button->setChecked(false);
  options->setExclusive(true);
}

// Qt gives -1 when no option is checked.
int TWavePropsFields::ChosenOption(const QButtonGroup* options) { return options->checkedId(); }

QGroupBox* TWavePropsFields::MakeGroup(QWidget* parent, const char* name, const char* caption, int x, int y, int width,
                                       int height) {
  auto* group = new QGroupBox(QString::fromLatin1(caption), parent);
  group->setObjectName(name);
  group->setGeometry(x, y, width, height);
  return group;
}

TColorBox* TWavePropsFields::MakeColorBox(QWidget* parent, const char* name, int x, int y) {
  auto* box = new TColorBox(parent);
  box->setObjectName(name);
  box->setGeometry(x, y, 145, 22);
  return box;
}

QLineEdit* TWavePropsFields::MakeValueEdit(QWidget* parent, const char* name, int x, int y) {
  QLineEdit* edit = MakeEdit(parent, name, x, y, 105);
  edit->setMaxLength(99);
  return edit;
}

std::uint8_t TWavePropsFields::MappingOf(const TRadioGroup* group) {
  // No selection counts as 0, like the first item.
  return static_cast<std::uint8_t>(group->ItemIndex() == 1 ? 1 : 0);
}

QComboBox* TWavePropsFields::MakeWaveCombo(QWidget* parent, const char* name, int x, int y, int width) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setEditable(true);
  // Typed names are not added to the list.
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setGeometry(x, y, width, 21);
  return combo;
}

void TWavePropsFields::OnChange(QLineEdit* edit, std::function<void()> handler) {
  // textChanged also fires when the program sets the text, so ShowValue can run the handler too.
  QObject::connect(edit, &QLineEdit::textChanged, edit, [handler = std::move(handler)] { handler(); });
}

void TWavePropsFields::OnChange(QComboBox* combo, std::function<void()> handler) {
  // Both signals used here come from user action alone, so filling the combo in ShowWaves does not
  // run the handler.
  QObject::connect(combo, &QComboBox::activated, combo, [handler] { handler(); });
  if (combo->lineEdit() != nullptr) {
    QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo, [handler] { handler(); });
  }
}

// Mapping choice 0 is open just for a wave whose envelope has the needed kind; with no document or
// another kind, choice 1 is set and locked. Each call resets the choice, so a mapping selected
// earlier is lost.
void TWavePropsFields::MapEnvelope(const QComboBox* combo, unitUnitWave& wave, const std::string& fieldName,
                                   TRadioGroup* mapping, int neededKind) {
  SetFromComboBox(wave, InputOK, combo, fieldName);
  TUnitWave* document = wave.GetDocument();
  if (document != nullptr && document->Envelope.ValueKind == neededKind) {
    mapping->setEnabled(true);
    mapping->SetItemIndex(0);
  } else {
    mapping->setEnabled(false);
    mapping->SetItemIndex(1);
  }
}
