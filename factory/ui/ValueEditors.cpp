/*
 * Builds the controls in which a value, a value kind or a reference to a table column is edited.
 * Each builder makes its control as a child of the given parent, fills it if it has a list, wires
 * the caller's handlers and places it between left and right. Handlers are connected with the
 * control itself as context, so a connection ends when its control is destroyed. The reference
 * lists can also come back as a single red error item, which the caller recognises by a property
 * on the combo box.
 */
#include "factory/ui/ValueEditors.h"

#include <QByteArray>
#include <QCheckBox>
#include <QLineEdit>

#include "factory/sntTypeRules.h"
#include "factory/sntVocabulary.h"
#include "foundation/Values/ValueUnits.h"
#include "widgets/DocumentText.h"
#include "widgets/ValueControls.h"

namespace {

// The caption of a Boolean's check box.
const char* const flagCaption = "Flag Set";

// The width never falls below 1: left 100 and right 90 give a control 1 wide instead of a negative
// width. The height is the control's own size hint.
void Place(QWidget* control, int left, int right, int top) {
  control->setGeometry(left, top, std::max(1, right - left), control->sizeHint().height());
}

// Needs the combo's final editability: only an editable combo has a line edit, so setEditable must
// come first or OnEnter is never connected. The handlers are copied into the connections, so the
// caller's struct need not outlive the call. The activated signal comes from the user's choice
// only, so filling the list or setting its index from code does not call OnSelect.
void ConnectCombo(QComboBox* combo, const TValueEditorHandlers& handlers) {
  if (handlers.OnSelect) QObject::connect(combo, &QComboBox::activated, combo, [h = handlers.OnSelect](int) { h(); });
  if (handlers.OnEnter && combo->lineEdit() != nullptr) {
    QObject::connect(combo->lineEdit(), &QLineEdit::returnPressed, combo, handlers.OnEnter);
  }
}

}  // namespace

QComboBox* CreateValueKindComboBox(QWidget* parent, const TValueEditorHandlers& handlers, int left, int right, int top,
                                   int declaredKind, int) {
  auto* combo = new QComboBox(parent);
  combo->setEditable(true);
  FillValueKindCombo(combo, declaredKind, true);
  ConnectCombo(combo, handlers);
  Place(combo, left, right, top);
  return combo;
}

QWidget* CreateValueEditor(QWidget* parent, const TValueEditorHandlers& handlers, int kind, int left, int right,
                           int top, int valueDomain) {
  switch (kind) {
    case GHDBoolean: {
      auto* check = new QCheckBox(flagCaption, parent);
      if (handlers.OnClick) QObject::connect(check, &QCheckBox::clicked, check, [h = handlers.OnClick] { h(); });
      Place(check, left, right, top);
      return check;
    }
    case GHDWaveMonoStereo:
    case GHDWaveBytesPerSample:
    case GHDWaveSampleFrequency:
    case GHDMessageKind:
    case GHDDirection:
    case GHDValueDistribution: {
      auto* combo = new QComboBox(parent);
      FillEnumValueCombo(combo, kind);
      ConnectCombo(combo, handlers);
      Place(combo, left, right, top);
      return combo;
    }
    case GHDWave: {
      auto* combo = new QComboBox(parent);
      combo->setEditable(true);
      // Only this case reads valueDomain, to narrow the waves offered. Without FillWaveList the
      // list stays empty, but a name can still be typed.
      if (handlers.FillWaveList) handlers.FillWaveList(combo, WaveListFilterOfValueDomain(valueDomain));
      ConnectCombo(combo, handlers);
      Place(combo, left, right, top);
      return combo;
    }
    // Any kind without a case above is edited as plain text.
    default: {
      auto* edit = new QLineEdit(parent);
      if (handlers.OnChange) {
        // Unlike clicked and activated, textChanged is also emitted when code sets the text, so
        // filling the edit after its creation calls OnChange.
        QObject::connect(edit, &QLineEdit::textChanged, edit, [h = handlers.OnChange] { h(); });
      }
      if (handlers.OnEnter) QObject::connect(edit, &QLineEdit::returnPressed, edit, handlers.OnEnter);
      Place(edit, left, right, top);
      return edit;
    }
  }
}

// Measures a check box that is never shown, with the caption CreateValueEditor uses, so the width
// follows the parent's font and the current style.
int ValueEditorLeastWidth(const QWidget* parent, int kind) {
  if (kind != GHDBoolean) return 0;
  QCheckBox probe(flagCaption);
  if (parent != nullptr) probe.setFont(parent->font());
  return probe.sizeHint().width();
}

void FillFactoryRoleCombo(QComboBox* combo, bool withAll) {
  combo->clear();
  // Items are added in code order from 0, so an item's index is its role code; "(All Factories)"
  // then gets index SntRoleCount.
  for (int role = 0; role < SntRoleCount; ++role) combo->addItem(ShownText(SntRoleCaptions[role]));
  if (withAll) combo->addItem("(All Factories)");
}

namespace {

// The one item of a list whose referenced table or column is not there.
QComboBox* ErrorList(QComboBox* combo, const std::string& error) {
  combo->addItem(ShownText(error));
  combo->setCurrentIndex(0);
  combo->setStyleSheet("QComboBox { background-color: red; }");
  // Whoever reads the list learns that it holds no value.
  combo->setProperty("referenceError", QByteArray::fromStdString(error));
  return combo;
}

}  // namespace

QComboBox* CreateReferenceKindComboBox(QWidget* parent, const TValueEditorHandlers& handlers, int left, int right,
                                       int top, const std::string& tableName, const std::string& columnName) {
  auto* combo = new QComboBox(parent);
  ConnectCombo(combo, handlers);
  Place(combo, left, right, top);
  const TReferenceKindItems kinds = ReferencedColumnKinds(tableName, columnName);
  // In the red case the first item is the error text, so items must not be empty then.
  if (kinds.red) return ErrorList(combo, kinds.items.front());
  for (const std::string& item : kinds.items) combo->addItem(ShownText(item));
  return combo;
}

QComboBox* CreateReferenceValueComboBox(QWidget* parent, const TValueEditorHandlers& handlers, int left, int right,
                                        int top, int kind, const std::string& tableName,
                                        const std::string& columnName) {
  auto* combo = new QComboBox(parent);
  ConnectCombo(combo, handlers);
  Place(combo, left, right, top);
  const TReferenceValueItems values = ReferencedColumnValues(kind, tableName, columnName);
  if (values.red) return ErrorList(combo, values.message);
  // Equal values are not merged, so an item's index is also the index of its value in
  // values.values.
  for (const TSountoryValue& value : values.values)
    combo->addItem(ShownValueText(value.GetValueKind(), value.ToText()));
  return combo;
}
