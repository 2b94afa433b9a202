// An action's hint written as "short|long": the short text is its tool tip,
// the long one its status tip; a hint without "|" is both.
#pragma once

#include <QAction>
#include <QString>
#include <string>

inline void SetActionHint(QAction& action, const std::string& hint) {
  const auto bar = hint.find('|');
  action.setToolTip(QString::fromLatin1(hint.substr(0, bar).c_str()).trimmed());
  action.setStatusTip(QString::fromLatin1((bar == std::string::npos ? hint : hint.substr(bar + 1)).c_str()).trimmed());
}
