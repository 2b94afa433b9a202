// Open of the document kinds that read themselves (music, players, tables):
// the text of a file that cannot be read, and the road that tells it.
#pragma once

#include <string>

#include "app/DocumentRegistry.h"
#include "app/Main.h"
#include "foundation/guialg.h"

// Why fileName cannot be read, as the file error box and the project's
// reading show it.
inline std::string CannotReadFileText(const std::string& fileName, const std::string& reason) {
  return "Cannot read file \"" + fileName + "\": " + reason;
}

// The name the document's file stored at its read: one the reader set
// (which NameGivenAtOpen, set before the read, no longer holds), or none.
inline std::string StoredNameOfRead(const TFileUnit& document) {
  return document.NameGivenAtOpen != 0 ? std::string() : document.Name;
}

// Reads a new document, named as the program names a new one, by
// read(reason) (false when it cannot, with the reason); it is named by the
// registry's read names for the name its file stores. When it cannot be
// read: false, and error holds the text for the file error box.
template <class Read>
bool ReadNewDocument(TDocumentRegistry& registry, TFileUnit& document, const std::string& fileName,
                     std::string& error, Read read) {
  std::string reason;
  document.NameGivenAtOpen = 1;
  if (!read(reason)) {
    error = CannotReadFileText(fileName, reason);
    return false;
  }
  registry.NameReadDocument(document, StoredNameOfRead(document));
  return true;
}

// Reads fresh, a new document made under old's name for old's file, by
// read(reason), for a Revert: it is named by the registry's read names in
// old's place. When it cannot be read: false, the cursor back and the reason
// in the file error box; old stays.
template <class Read>
bool ReadDocumentAgain(TMainForm& form, TDocumentRegistry& registry, TFileUnit& fresh, const TFileUnit& old,
                       Read read) {
  std::string reason;
  fresh.NameGivenAtOpen = 1;
  if (!read(reason)) {
    form.RestoreCursor();
    TGuiAlg().FileError("Cannot read file: \"" + old.FileName + "\": " + reason);
    return false;
  }
  registry.NameReadDocument(fresh, StoredNameOfRead(fresh), &old);
  return true;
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
