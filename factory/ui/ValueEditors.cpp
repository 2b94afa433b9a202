#include "factory/ui/ValueEditors.h"

#include <QCheckBox>
#include <QLineEdit>

#include "factory/sntTypeRules.h"
#include "factory/sntVocabulary.h"
#include "foundation/Values/ValueUnits.h"
#include "foundation/ui/ValueControls.h"

namespace {

void Place(QWidget* control, int left, int right, int top) {
  control->setGeometry(left, top, std::max(1, right - left), control->sizeHint().height());
}

void ConnectCombo(QComboBox* combo, const TValueEditorHandlers& handlers) {
  if (handlers.OnSelect) QObject::connect(combo, &QComboBox::activated, combo, [h = handlers.OnSelect](int) { h(); });
  if (handlers.OnEnter && combo->lineEdit() != nullptr) {
    QObject::connect(combo->lineEdit(), &QLineEdit::returnPressed, combo, handlers.OnEnter);
  }
}

}  // namespace

QComboBox* CreateValueKindComboBox(QWidget* parent, const TValueEditorHandlers& handlers, int left, int right,
                                   int top, int declaredKind, int) {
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
      auto* check = new QCheckBox("Flag Set", parent);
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
      if (handlers.FillWaveList) handlers.FillWaveList(combo, WaveListFilterOfValueDomain(valueDomain));
      ConnectCombo(combo, handlers);
      Place(combo, left, right, top);
      return combo;
    }
    default: {
      auto* edit = new QLineEdit(parent);
      if (handlers.OnChange) {
        QObject::connect(edit, &QLineEdit::textChanged, edit,
                         [h = handlers.OnChange](const QString& text) { h(text.toLatin1().toStdString()); });
      }
      if (handlers.OnEnter) QObject::connect(edit, &QLineEdit::returnPressed, edit, handlers.OnEnter);
      if (handlers.OnExit) QObject::connect(edit, &QLineEdit::editingFinished, edit, handlers.OnExit);
      Place(edit, left, right, top);
      return edit;
    }
  }
}

void FillFactoryRoleCombo(QComboBox* combo, bool withAll) {
  combo->clear();
  for (int role = 0; role < SntRoleCount; ++role) combo->addItem(QString::fromLatin1(SntRoleCaptions[role]));
  if (withAll) combo->addItem("(All Factories)");
}
