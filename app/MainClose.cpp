// Closing: the program's close query and close, closing every document (with
// a project open, unasked), letting a document window go, and the window list
// and modeless dialogs that a project file keeps.
#include <QMdiSubWindow>

#include "app/ChildWin.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "foundation/Files/xmlitem.h"
#include "platform/messagebox.h"
#include "platform/questionbox.h"
#include "project/ProjectFrame.h"
#include "project/ProjectManager.h"
#include "wave/UndoClipboard.h"
#include "wave/unitwave.h"
#include "widgets/OpenEdit.h"

namespace {

bool ProjectIsOpen() { return ProjectManager != nullptr && ProjectManager->IsProjectOpen(); }

// The element of a document kind in the window list; null for a kind that has none.
const char* WindowKindElement(std::uint8_t kind) {
  switch (kind) {
    case DocumentKindWave: return "Wave";
    case DocumentKindMusic: return "Music";
    case DocumentKindPlayerSet: return "PlayerSet";
    case DocumentKindTable: return "Table";
    default: return nullptr;
  }
}

// The program's close after a failed save of the project: a save that keeps
// failing must not keep the user from leaving. The question names the
// documents that no file of their own keeps, or that the save committed
// (only its finish is left, which the next open does); No, which loses
// nothing, is its default answer.
bool CloseWithoutSavingProject(TMainForm& form, TProjectFrame& frame) {
  const std::string project = "The project \"" + ProjectManager->GetWriteFileName() + "\"";
  std::string text;
  if (ProjectManager->LastSaveCommitted()) {
    text = project + " is saved, but its save could not be finished; the next open of the project finishes it. "
                     "Close the program?";
  } else {
    std::string lost;
    for (TFileUnit* document : frame.ProjectDocuments())
      if (frame.NeedsCopy(document, false))
        lost += (lost.empty() ? "" : ", ") + DocumentKindWord(document->DocumentKind) + " \"" + document->Name + "\"";
    text = project + " could not be saved. Close the program without saving it? What changed since the "
                     "project's last save is lost; " +
           (lost.empty() ? std::string("every document is kept in a file of its own.")
                         : "no file of their own keeps " + lost + ".");
  }
  if (AskQuestion(text, "Project Error", TQuestionButtons::yesNo, TMessageIcon::warning, TQuestionAnswer::no) !=
      TQuestionAnswer::yes)
    return false;
  form.CloseAllDocuments();
  RuntimeEngine().ResetFinished();
  return true;
}

}  // namespace

bool TMainForm::CloseQuery() {
  // What is being typed belongs to the documents that are saved or asked
  // about; a refused text keeps the program open, to be mended.
  if (!SettleOpenEdit()) return false;
  // Not while a project is being opened: the close is done when the open ends.
  if (openingProject) {
    closeAfterProjectOpen = true;
    return false;
  }
  if (ProjectIsOpen())
    return SaveProjectAndCloseAll() || (projectFrame != nullptr && CloseWithoutSavingProject(*this, *projectFrame));
  // Every document window asks, from the first, then the factories window
  // about its factories, before anything is hidden; the first refusal (a
  // Cancel, or a job that runs) keeps the program as it is.
  for (TMDIChildBrumaphon* window : ActionSet->Registry().Children()) {
    if (!window->FormCloseQuery()) return false;
  }
  if (FactoriesWindowShown()) {
    if (!FactoriesWindowCloseQuery()) return false;
    CloseFactoriesWindow();
  }
  return true;
}

void TMainForm::FormClose() {
  if (UndoAndClipboard().HasUndo()) DeleteUndo();
}

bool TMainForm::SaveProjectAndCloseAll() {
  // A job still running (only the program's close comes here then) ends
  // first, so that the project holds the documents as they are closed.
  if (ProjectIsOpen()) runtimeEngine->StopJobAndWait();
  // A failed save has shown its own boxes.
  if (ProjectIsOpen() && !ProjectManager->SaveIfOpen("close")) return false;
  const bool closed = CloseAllDocuments();
  RuntimeEngine().ResetFinished();
  return closed;
}

bool TMainForm::CloseAllDocuments() {
  const std::vector<TMDIChildBrumaphon*> windows = ActionSet->Registry().Children();
  if (ProjectIsOpen()) {
    // No window is asked, so none refuses for a running job: the job ends
    // first, as it may read the documents that go now.
    runtimeEngine->StopJobAndWait();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
      TMDIChildBrumaphon* window = *it;
      TFileUnit* document = window->Document;
      // A document the project saved in its folder has its changes there.
      if (document != nullptr && document->TempIndex != -1) {
        if (auto* wave = dynamic_cast<TUnitWave*>(document)) {
          wave->ClearChanged();
          RefreshWaveWindowsReferencingName(wave->Name);
        } else {
          ClearDocumentChanged(document);
        }
      }
      ActionSet->DeactivateDocumentWindow();
      ReleaseDocumentWindow(window);
    }
    if (FactoriesWindowShown()) {
      MarkAllFactoriesSaved();
      CloseFactoriesWindow();
    }
    return true;
  }
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    if (!(*it)->FormCloseQuery()) return false;
    ReleaseDocumentWindow(*it);
  }
  if (FactoriesWindowShown()) {
    if (!FactoriesWindowCloseQuery()) return false;
    CloseFactoriesWindow();
  }
  return true;
}

void TMainForm::ReleaseDocumentWindow(TMDIChildBrumaphon* window) {
  if (window == nullptr) return;
  if (TMDIChildWave* wave = WaveWindowOf(window)) wave->StopVolumeWriter();
  if (window->Document != nullptr) window->Document->SetName(std::string());
  // Freed at once (the callers are commands, never the window's own events),
  // so that a project opened next finds only its own windows.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
    delete sub;
  } else {
    delete window;
  }
}

void TMainForm::SetClosingChild(TMDIChildBrumaphon* window) { ClosingChild = window; }

void TMainForm::AddModelessDialogsXml(TXMLComplexElement* project) { project->Add(ActionSet->Dialogs().WriteXml()); }

std::vector<TMDIChildBrumaphon*> TMainForm::WindowsForProject() {
  // The window on top has index 0; the project lists the windows from the
  // bottom one up, so reopening them in file order stacks them as they were.
  std::vector<TMDIChildBrumaphon*> windows;
  for (QMdiSubWindow* sub : MdiArea->subWindowList(QMdiArea::StackingOrder)) {
    auto* child = dynamic_cast<TMDIChildBrumaphon*>(sub->widget());
    if (child != nullptr && child != ClosingChild) windows.push_back(child);
  }
  return windows;
}

void TMainForm::AddWindowsXml(TXMLComplexElement* project, std::uint8_t exportMode) {
  for (TMDIChildBrumaphon* window : WindowsForProject()) {
    const char* kindName = WindowKindElement(window->GetDocumentKind());
    if (kindName == nullptr || window->Document == nullptr) continue;
    auto* kindElement = new TXMLComplexElement(kindName);
    // An exported project keeps no file names: its documents travel as its own copies.
    if (exportMode == 0) {
      if (TXMLStringElement* file = window->Document->CreateFileElement()) kindElement->Add(file);
    }
    if (TXMLStringElement* temp = window->Document->CreateTempFileElement()) kindElement->Add(temp);
    auto* element = new TXMLComplexElement("Window");
    element->Add(kindElement);
    const QWidget* frame = window->parentWidget() != nullptr ? window->parentWidget() : window;
    TProjectManager::WriteWindowState(PlacementOfWindow(frame), element);
    project->Add(element);
  }
}

void TMainForm::AddFactoriesWindowXml(TXMLComplexElement* project, std::uint8_t exportMode) {
  if (FactoriesWindowShown()) WriteFactoriesWindowXml(project, exportMode);
}

bool TMainForm::ReadModelessDialogsXml(TXMLItem* element, std::string& error, std::int32_t& line,
                                       std::int32_t& column) {
  return ActionSet->Dialogs().ReadXml(element, error, line, column);
}
