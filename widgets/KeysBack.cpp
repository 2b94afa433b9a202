#include "widgets/KeysBack.h"

#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

#include "foundation/guialg.h"

void KeysBackTo(const QWidget* refused) {
  if (refused == nullptr) return;
  auto* field = const_cast<QWidget*>(refused);
  for (QWidget *child = field, *parent = field->parentWidget(); parent != nullptr && !child->isWindow();
       child = parent, parent = parent->parentWidget()) {
    if (auto* stack = qobject_cast<QStackedWidget*>(parent)) {
      // A tab widget's pages stand in a stack of its own; its tabs follow only it.
      if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()); tabs != nullptr && tabs->indexOf(child) >= 0)
        tabs->setCurrentWidget(child);
      else
        stack->setCurrentWidget(child);
    }
  }
  for (QWidget* parent = field->parentWidget(); parent != nullptr; parent = parent->parentWidget()) {
    if (auto* scrolled = qobject_cast<QScrollArea*>(parent)) scrolled->ensureWidgetVisible(field);
    if (parent->isWindow()) break;
  }
  if (!field->isEnabled() || !field->isVisibleTo(field->window())) return;
  // A window not in front keeps it as its focus: the keys are there when it comes back.
  field->setFocus(Qt::OtherFocusReason);
}

void RefuseInField(const QWidget* field, const std::string& text) {
  TGuiAlg().InputError(text);
  KeysBackTo(field);
}

void RefuseInField(const QWidget* field, const std::string& where, const std::string& text) {
  TGuiAlg().InputErrorIn(where, text);
  KeysBackTo(field);
}
