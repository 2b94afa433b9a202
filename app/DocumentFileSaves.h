// Save and Save As of the document kinds that write themselves (music,
// players, tables): Save() writes the document's own file, SaveToFile(path)
// another one. A failed write has shown its box and keeps the document's
// file name and changed marks; the answer is then false, so a closing
// window stays open. clearMarks (a function or a member of the document)
// clears the marks of a successful write.
#pragma once

#include <functional>
#include <string>

#include "app/Main.h"
#include "platform/filedialogs.h"

// Under the chosen name; Cancel in the save dialog answers false.
template <class Document, class ClearMarks>
bool SaveDocumentUnderChosenName(TMainForm& form, Document& document, const TFileDialogSpec& dialog,
                                 ClearMarks clearMarks) {
  std::string file;
  // The dialog starts in the document's own folder.
  if (!RunSaveDialog(InFolderOf(dialog, document.FileName), file, &form)) return false;
  form.SetHourGlass();
  const bool saved = document.SaveToFile(file);
  if (saved) {
    document.SetFileName(file);
    std::invoke(clearMarks, document);
  }
  form.RestoreCursor();
  return saved;
}

// Under its own name, or the chosen one when it has none yet.
template <class Document, class ClearMarks>
bool SaveDocumentUnderOwnName(TMainForm& form, Document& document, const TFileDialogSpec& dialog,
                              ClearMarks clearMarks) {
  if (document.HasNoFileName()) return SaveDocumentUnderChosenName(form, document, dialog, clearMarks);
  form.SetHourGlass();
  const bool saved = document.Save();
  if (saved) std::invoke(clearMarks, document);
  form.RestoreCursor();
  return saved;
}
