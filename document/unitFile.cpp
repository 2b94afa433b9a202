/*
 * Keeps a document's name and file name and passes changes made through the setters on to whatever
 * shows or finds the document by them. SetName stores the name, then tells the name watches, then
 * the windows; a watch enters the shared list in its constructor and leaves it in its destructor.
 * The save question and the project's file elements are made from the same fields.
 */
#include "document/unitFile.h"

#include <algorithm>
#include <vector>

#include "foundation/Files/xmlescape.h"
#include "foundation/Files/xmlitem.h"

namespace {

// The list is made inside the first watch's constructor, so it is there for static watches of any
// source file and outlives them.
std::vector<TDocumentNameWatch*>& NameWatches() {
  static std::vector<TDocumentNameWatch*> watches;
  return watches;
}

}  // namespace

TDocumentNameWatch::TDocumentNameWatch() { NameWatches().push_back(this); }

TDocumentNameWatch::~TDocumentNameWatch() {
  std::vector<TDocumentNameWatch*>& watches = NameWatches();
  watches.erase(std::remove(watches.begin(), watches.end(), this), watches.end());
}

TFileUnit::TFileUnit(std::uint8_t kind) : DocumentKind(kind) {}

void TFileUnit::TellNameWatches() {
  // NameTaken must not make or destroy a watch, as that would change the list under this loop.
  for (TDocumentNameWatch* watch : NameWatches()) watch->NameTaken(*this);
}

bool TFileUnit::SetName(const std::string& newName) {
  // Copied before Name is overwritten, because the window is told the old name.
  const std::string oldName = Name;
  Name = newName;
  NameGivenAtOpen = 0;
  NameGivenFor.clear();
  TellNameWatches();
  if (Window != nullptr) Window->Rename(oldName);
  if (FactoriesWindow != nullptr) FactoriesWindow->RenameFactoryTab(this);
  return true;
}

bool StoredNameIsUsable(const std::string& name) {
  return !name.empty() && XMLTextRefusal(name, TXMLTextForm::lines, false).empty();
}

void TFileUnit::SetFileName(const std::string& fileName) {
  FileName = fileName;
  if (Window != nullptr) Window->UpdateCaption();
}

std::string DocumentKindWord(std::uint8_t kind) {
  switch (kind) {
    case DocumentKindWave: return "Wave";
    case DocumentKindMusic: return "Music";
    case DocumentKindFactory: return "Factory";
    case DocumentKindPlayerSet: return "Player Set";
    case DocumentKindTable: return "Table";
    default: return "Unknown Object";
  }
}

std::string TFileUnit::GetSaveQuestion() const {
  // A music document named "Music 1" without a file gives: Do you want to save the Music with name
  // "Music 1" to a new file?
  std::string q = "Do you want to save the " + DocumentKindWord(DocumentKind);
  q += Name.empty() ? " without name" : " with name \"" + Name + "\"";
  q += FileName.empty() ? " to a new file" : " to current file \"" + FileName + "\"";
  return q + "?";
}

TXMLStringElement* TFileUnit::CreateFileElement() const {
  if (FileName.empty()) return nullptr;
  return new TXMLStringElement("File", FileName);
}

TXMLStringElement* TFileUnit::CreateTempFileElement() const {
  if (TempIndex == -1) return nullptr;
  return new TXMLStringElement("TempFile", std::to_string(TempIndex));
}
