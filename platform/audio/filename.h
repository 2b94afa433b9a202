// File names are the bytes the system gives; Qt's file classes take them
// through the system's own conversion.
#pragma once

#include <QFile>
#include <QString>
#include <string>

inline QString QFileOfName(const std::string& fileName) {
  return QFile::decodeName(QByteArray::fromStdString(fileName));
}
