// Open of the document kinds that read themselves (music, players, tables):
// the text of a file that cannot be read, and the road that tells it.
#pragma once

#include <string>

#include "app/Main.h"
#include "foundation/guialg.h"

// Why fileName cannot be read, as the file error box and the project's
// reading show it.
inline std::string CannotReadFileText(const std::string& fileName, const std::string& reason) {
  return "Cannot read file \"" + fileName + "\": " + reason;
}

// Opens fileName by open (null and the error when it cannot); on failure the
// cursor comes back and the error shows in the file error box.
template <class Document>
Document* OpenDocumentOrTell(TMainForm& form, Document* (TMainForm::*open)(const std::string&, std::string&),
                             const std::string& fileName) {
  std::string error;
  Document* document = (form.*open)(fileName, error);
  if (document == nullptr) {
    form.RestoreCursor();
    TGuiAlg().FileError(error);
  }
  return document;
}
