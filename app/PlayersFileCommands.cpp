// The players rows of the File menu: a new players document, opening a
// players file (the open command and the command line), saving under the
// same or another name, reverting to the file and duplicating the active
// players; and the players windows following the job engine.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>

#include "app/ChildPlayers.h"
#include "app/DocumentFileOpens.h"
#include "app/DocumentFileSaves.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "app/MainFileDialogs.h"
#include "foundation/guialg.h"
#include "jobs/RuntimeState.h"
#include "music/unitplay.h"

namespace {

TMDIChildDlgPlayers* PlayersWindowOf(TFileUnit* document) {
  return document != nullptr ? dynamic_cast<TMDIChildDlgPlayers*>(document->Window) : nullptr;
}

}  // namespace

TMDIChildBrumaphon* TMainForm::CreatePlayersWindow(TUnitPlayers* document) {
  auto* window = new TMDIChildDlgPlayers(*this);
  window->SetUnit(document);
  // The form has its own fixed width and a height range: the sub-window fits it.
  ShowDocumentWindow(window, true);
  window->Refresh();
  return window;
}

TUnitPlayers* TMainForm::NewPlayersDocument(const std::string& baseName) {
  auto* document = new TUnitPlayers(ActionSet->Registry().MakeUniqueDocumentNameFrom(baseName), "");
  document->AddDefaultPlayer();
  CreatePlayersWindow(document);
  return document;
}

void TMainForm::FileNewPlayExecute() {
  auto* document = new TUnitPlayers(ActionSet->Registry().MakeUniqueDocumentName("Players", ""), "");
  document->AddDefaultPlayer();
  CreatePlayersWindow(document);
}

TUnitPlayers* TMainForm::OpenPlayersDocument(const std::string& fileName, std::string& error) {
  auto document =
      std::make_unique<TUnitPlayers>(ActionSet->Registry().MakeUniqueDocumentName("Players", ""), fileName);
  if (!ReadNewDocument(ActionSet->Registry(), *document, fileName, error,
                       [&](std::string& reason) { return document->LoadFromFile(reason); }))
    return nullptr;
  document->ClearModified();
  CreatePlayersWindow(document.get());
  return document.release();
}

TFileUnit* TMainForm::OpenPlayersFile(const std::string& fileName) {
  return OpenDocumentOrTell(*this, &TMainForm::OpenPlayersDocument, fileName);
}

bool TMainForm::SavePlayersDocument(TFileUnit* unit) {
  auto* document = dynamic_cast<TUnitPlayers*>(unit);
  return document != nullptr &&
         SaveDocumentUnderOwnName(*this, *document, SaveDialogPlay(), &TUnitPlayers::ClearModified);
}

bool TMainForm::SavePlayersDocumentAs(TFileUnit* unit) {
  auto* document = dynamic_cast<TUnitPlayers*>(unit);
  return document != nullptr &&
         SaveDocumentUnderChosenName(*this, *document, SaveDialogPlay(), &TUnitPlayers::ClearModified);
}

bool TMainForm::RevertPlayersDocument(TFileUnit* unit) {
  auto* document = dynamic_cast<TUnitPlayers*>(unit);
  TMDIChildDlgPlayers* window = PlayersWindowOf(document);
  if (document == nullptr || window == nullptr || document->HasNoFileName() || RuntimeEngine().IsWaiting()) {
    return false;
  }
  // Read into a new document first: a file that fails leaves the old one in the window.
  auto fresh = std::make_unique<TUnitPlayers>(document->GetName(), document->FileName);
  if (!ReadDocumentAgain(*this, ActionSet->Registry(), *fresh, *document,
                         [&](std::string& why) { return fresh->LoadFromFile(why); }))
    return false;
  fresh->ClearModified();
  window->Document = nullptr;
  document->Window = nullptr;
  document->SetPlayersWindow(nullptr);
  delete document;
  TUnitPlayers* reverted = fresh.release();
  window->SetUnit(reverted);
  window->UpdateCaption();
  ActionSet->ActivatePlayersWindow(window);
  window->Refresh();
  return true;
}

void TMainForm::DuplicatePlayExecute() {
  auto* source = dynamic_cast<TUnitPlayers*>(ActionSet->GetActiveUnitPlayers());
  if (source == nullptr) return;
  SetHourGlass();
  const std::string name = ActionSet->Registry().MakeUniqueDocumentName("Copy", "of " + source->GetName());
  auto copy = std::make_unique<TUnitPlayers>(name, "");
  std::string reason;
  const bool copied = copy->CopyFrom(*source, reason);
  RestoreCursor();
  if (!copied) {
    // A set without players could never be saved readable: no window for it.
    TGuiAlg().FileError("Cannot read file: \"" + name + "\": " + reason);
    return;
  }
  copy->SetModified();
  CreatePlayersWindow(copy.release());
}

bool TMainForm::BringPlayerToFront(TFileUnit* players, TCompoundPlayer* player) {
  TMDIChildDlgPlayers* window = PlayersWindowOf(players);
  if (window == nullptr) return false;
  window->ShowPlayer(player);
  if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) MdiArea->setActiveSubWindow(sub);
  return true;
}

void TMainForm::PlayersRunStateChanged() {
  for (TMDIChildBrumaphon* child : ActionSet->Registry().Children()) {
    if (auto* window = dynamic_cast<TMDIChildDlgPlayers*>(child)) window->RunStateChanged();
  }
}
