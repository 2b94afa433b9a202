// Runs a handler whenever a control loses the keyboard focus: the dialogs'
// checks and stores on leaving an edit.
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <functional>

class TFocusLeaveFilter : public QObject {
 public:
  TFocusLeaveFilter(QWidget* control, std::function<void()> onLeave) : QObject(control), onLeave(std::move(onLeave)) {
    control->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) onLeave();
    return false;
  }

 private:
  std::function<void()> onLeave;
};
