// The table rows of the File menu: opening a table file (the open command
// and the command line), a new table, saving under the same or another name,
// reverting to the file; and the table windows' part in the jobs of factories.
#include <memory>

#include "app/ChildTable.h"
#include "app/DocumentFileOpens.h"
#include "app/DocumentFileSaves.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "app/MainFileDialogs.h"
#include "factory/ui/TableView.h"
#include "factory/unitTable.h"
#include "jobs/RuntimeState.h"

namespace {

std::vector<TMDIChildTable*> TableWindows(const TDocumentRegistry& registry) {
  std::vector<TMDIChildTable*> windows;
  for (TMDIChildBrumaphon* child : registry.Children())
    if (auto* table = dynamic_cast<TMDIChildTable*>(child)) windows.push_back(table);
  return windows;
}

}  // namespace

TFileUnit* TMainForm::OpenTableDocument(const std::string& fileName, std::string& error) {
  auto document = std::make_unique<TUnitTable>(ActionSet->Registry().MakeUniqueDocumentName("Table", ""), fileName);
  if (!ReadNewDocument(ActionSet->Registry(), *document, fileName, error,
                       [&](std::string& reason) { return document->LoadFromFile(reason); }))
    return nullptr;
  // Reading names the table, which marks it; as read it holds no changes,
  // unless the read moved a number into what its column holds.
  document->ClearModified();
  if (document->ReadMovedValues()) document->SetModified();
  auto* window = new TMDIChildTable(*this);
  window->SetUnit(document.get());
  ShowDocumentWindow(window, true);
  return document.release();
}

TFileUnit* TMainForm::OpenTableFile(const std::string& fileName) {
  return OpenDocumentOrTell(*this, &TMainForm::OpenTableDocument, fileName);
}

void TMainForm::FileNewTabExecute() {
  auto document = std::make_unique<TUnitTable>(ActionSet->Registry().MakeUniqueDocumentName("Table", ""), "");
  document->InitNew();
  auto* window = new TMDIChildTable(*this);
  window->SetUnit(document.release());
  ShowDocumentWindow(window, true);
}

bool TMainForm::SaveTableDocument(TFileUnit* document) {
  auto* table = dynamic_cast<TUnitTable*>(document);
  return table != nullptr && SaveDocumentUnderOwnName(*this, *table, SaveDialogTable(), &TUnitTable::ClearModified);
}

bool TMainForm::SaveTableDocumentAs(TFileUnit* document) {
  auto* table = dynamic_cast<TUnitTable*>(document);
  return table != nullptr && SaveDocumentUnderChosenName(*this, *table, SaveDialogTable(), &TUnitTable::ClearModified);
}

bool TMainForm::RevertTableDocument(TFileUnit* unit) {
  auto* document = dynamic_cast<TUnitTable*>(unit);
  auto* window = document != nullptr ? dynamic_cast<TMDIChildTable*>(document->Window) : nullptr;
  // A job reads the tables while it runs.
  if (window == nullptr || document->HasNoFileName() || RuntimeEngine().IsWaiting()) return false;
  // Read into a new table first: a file that fails leaves the old one in the window.
  auto fresh = std::make_unique<TUnitTable>(document->GetName(), document->FileName);
  if (!ReadDocumentAgain(*this, ActionSet->Registry(), *fresh, *document,
                         [&](std::string& why) { return fresh->LoadFromFile(why); }))
    return false;
  // As an open has it: unchanged, unless the read moved a number into what its column holds.
  fresh->ClearModified();
  if (fresh->ReadMovedValues()) fresh->SetModified();
  // The factories that iterate the old table find the new one by its name.
  window->SetUnit(fresh.release());
  delete document;
  ActionSet->ActivateTableWindow(window);
  return true;
}

void TMainForm::SetTableWindowsJobRunning(bool running) {
  for (TMDIChildTable* window : TableWindows(ActionSet->Registry())) {
    if (running)
      window->View()->RunStarting();
    else
      window->View()->RunFinished();
  }
}

void TMainForm::RefreshTableWindowRows() {
  for (TMDIChildTable* window : TableWindows(ActionSet->Registry())) window->View()->ReloadRows();
}
