// Typing any text into a widget as a keyboard does: the characters of keys
// through QTest, every other character as the key event of a layout that has
// it (or an input method) gives it.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QTest>

inline void TypeKeys(QWidget* widget, const QString& text) {
  for (const char32_t c : text.toUcs4()) {
    if (c >= 0x20 && c < 0x7f) {
      QTest::keyClick(widget, static_cast<char>(c));
      continue;
    }
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent event(type, Qt::Key_unknown, Qt::NoModifier, QString::fromUcs4(&c, 1));
      QApplication::sendEvent(widget, &event);
    }
  }
}
