// A field left as the owner of typed texts (widgets/TypedTexts.h) sees it:
// the keys go to another control of its window (by Tab, say), or its window
// gives way to another.
#pragma once

#include <QCoreApplication>
#include <QFocusEvent>
#include <QWidget>

inline void LeaveField(QWidget* field, Qt::FocusReason reason = Qt::TabFocusReason) {
  QFocusEvent leaving(QEvent::FocusOut, reason);
  QCoreApplication::sendEvent(field, &leaving);
}
