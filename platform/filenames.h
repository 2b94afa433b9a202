// File and folder names crossing between Qt and the models. The models keep
// a name as the bytes the system gives (never Latin-1 document text), so a
// folder named "josé" is found again; Qt takes and shows it as text.
#pragma once

#include <QString>
#include <string>

std::string FileNameFromQt(const QString& name);
QString FileNameToQt(const std::string& name);
// A shown text that may carry file names beside program and document text:
// what reads as the system's bytes (UTF-8) is decoded as a file name, every
// other byte is an ISO-8859-1 character of a document text.
QString ShownTextToQt(const std::string& text);
