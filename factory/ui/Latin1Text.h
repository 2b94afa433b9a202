// Document text crosses into and out of the factory windows here: the
// models keep ISO-8859-1 std::string, the controls show QString.
#pragma once

#include <QString>
#include <string>

inline std::string Latin1(const QString& text) { return text.toLatin1().toStdString(); }
inline QString FromLatin1(const std::string& text) { return QString::fromLatin1(text.c_str()); }
