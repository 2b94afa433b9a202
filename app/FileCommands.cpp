// Save, Save As, Save All and Revert of the File menu: each goes by the kind
// of the window's document, then the open project is saved. Music documents
// are handled here; waves, player sets and tables get their rows with their
// windows.
#include <QAction>
#include <vector>

#include "app/Child.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "music/unitmuz.h"
#include "platform/messagebox.h"
#include "project/ProjectManager.h"

namespace {

TUnitMuz* MusicOf(TMDIChildBrumaphon* window) {
  return window != nullptr && window->GetDocumentKind() == DocumentKindMusic ? dynamic_cast<TUnitMuz*>(window->Document)
                                                                             : nullptr;
}

}  // namespace

void TMainForm::ConnectFileCommands() {
  auto on = [this](TActionId a, auto fn) { connect(ActionSet->Action(a), &QAction::triggered, this, fn); };
  on(act_FileOpenMuz, [this] { FileOpenMuzExecute(); });
  on(act_FileSave, [this] { FileSaveExecute(); });
  on(act_FileSaveAs, [this] { FileSaveAsExecute(); });
  on(act_FileSaveAll, [this] { FileSaveAllExecute(); });
  on(act_FileRevert, [this] { FileRevertExecute(); });
  on(act_DuplicateMuz, [this] { DuplicateMuzExecute(); });
}

void TMainForm::SaveProjectAfterCommand() {
  if (ProjectManager != nullptr && !ProjectManager->SaveIfOpen())
    ShowMessageBox("Error when saving Project", "Error when saving Project", TMessageIcon::error);
}

bool TMainForm::SaveDocumentOfWindow(TMDIChildBrumaphon* window, bool onlyWhenNeeded) {
  if (TUnitMuz* music = MusicOf(window); music != nullptr && (music->IsChanged() || !onlyWhenNeeded))
    return SaveMusicDocument(music);
  return false;
}

void TMainForm::FileSaveExecute() {
  SaveDocumentOfWindow(ActionSet->GetActiveChild(), false);
  SaveProjectAfterCommand();
}

void TMainForm::FileSaveAsExecute() {
  if (TUnitMuz* music = MusicOf(ActionSet->GetActiveChild())) SaveMusicDocumentAs(music);
  SaveProjectAfterCommand();
}

void TMainForm::FileSaveAllExecute() {
  const std::vector<TMDIChildBrumaphon*> windows = ActionSet->Registry().Children();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) SaveDocumentOfWindow(*it, true);
  SaveProjectAfterCommand();
}

void TMainForm::FileRevertExecute() {
  if (TUnitMuz* music = MusicOf(ActionSet->GetActiveChild())) RevertMusicDocument(music);
  SaveProjectAfterCommand();
}
