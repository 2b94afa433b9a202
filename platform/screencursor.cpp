/*
 * Maps cursor numbers to Qt cursors and shows the current one through Qt's override cursor. The
 * number is kept even without a QGuiApplication, but then nothing is shown.
 */
#include "platform/screencursor.h"

#include <QGuiApplication>
#include <map>

namespace {
std::map<int, QCursor>& Table() {
  static std::map<int, QCursor> table;
  return table;
}
int screenCursor = crDefault;
// Qt stacks override cursors; this flag keeps ours to one entry, changed in place and removed once
// by crDefault.
bool overrideSet = false;
}  // namespace

void RegisterCursor(int number, const QCursor& cursor) { Table()[number] = cursor; }

QCursor CursorOf(int number) {
  if (number == crHourGlass) return QCursor(Qt::WaitCursor);
  auto it = Table().find(number);
  if (it != Table().end()) return it->second;
  return QCursor(Qt::ArrowCursor);
}

int GetScreenCursor() { return screenCursor; }

void SetScreenCursor(int number) {
  screenCursor = number;
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return;
  if (number == crDefault) {
    if (overrideSet) QGuiApplication::restoreOverrideCursor();
    overrideSet = false;
  } else if (overrideSet) {
    QGuiApplication::changeOverrideCursor(CursorOf(number));
  } else {
    QGuiApplication::setOverrideCursor(CursorOf(number));
    overrideSet = true;
  }
}
