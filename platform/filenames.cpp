#include "platform/filenames.h"

#include <QByteArray>
#include <QFile>

std::string FileNameFromQt(const QString& name) { return QFile::encodeName(name).toStdString(); }

QString FileNameToQt(const std::string& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }
