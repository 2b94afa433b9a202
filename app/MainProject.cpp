// The project commands of the main window (new, open, close, save, export,
// settings and run) and the main window's side of the project file: what it
// writes of the windows, the documents it saves copies of, and the openers
// the project reader calls.
#include <QLayout>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>

#include "app/ChildWin.h"
#include "app/DocumentRegistry.h"
#include "app/HeldSubWindows.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "app/MainFileDialogs.h"
#include "document/unitFile.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "factory/unitSnt.h"
#include "factory/unitTable.h"
#include "music/unitmuz.h"
#include "music/unitplay.h"
#include "factory/sntVocabulary.h"
#include "foundation/Files/ReplaceFile.h"
#include "platform/messagebox.h"
#include "platform/modaldialog.h"
#include "platform/onscreen.h"
#include "platform/questionbox.h"
#include "project/ProjectFrame.h"
#include "project/ProjectManager.h"
#include "project/ui/DProjectSettings.h"
#include "project/ui/WindowPlacement.h"
#include "wave/ui/QtViewWaveGroup.h"
#include "wave/unitwave.h"

namespace {

inline const char* const projectFilter = "Project Files (*.bqp)|*.bqp|XML Files (*.xml)|*.xml|All files (*.*)|*.*";

// The open dialog takes a name that is not there: a project whose first
// save was cut short after it committed has only the text of that save and
// its folder, and the open finishes it; of any other name the open says that
// no file has it.
TFileDialogSpec ProjectDialog(const char* title, bool save) {
  TFileDialogSpec spec =
      save ? SaveDialogSpec(title, "bqp", projectFilter) : OpenDialogSpec(title, "bqp", projectFilter);
  spec.MultiSelect = false;
  spec.FileMustExist = false;
  return spec;
}

}  // namespace

// Left and Top are where the window's frame stands, Width and Height its size.
TWindowPlacement TMainForm::PlacementOfWindow(const QWidget* window) {
  TWindowPlacement placement;
  // A document window's place in the area; a window of its own stores the place of its inside.
  QPoint topLeft = window->isWindow() ? StoredPlaceOf(window) : window->pos();
  QSize size = window->size();
  // A maximized or minimized top-level window keeps its normal rectangle.
  if (window->isWindow() && (window->isMaximized() || window->isMinimized()) && !window->normalGeometry().isEmpty()) {
    topLeft = window->normalGeometry().topLeft();
    size = window->normalGeometry().size();
  }
  placement.Left = topLeft.x();
  placement.Top = topLeft.y();
  placement.Width = size.width();
  placement.Height = size.height();
  placement.Show = window->isMinimized()   ? TWindowPlacement::minimized
                   : window->isMaximized() ? TWindowPlacement::maximized
                                           : TWindowPlacement::normal;
  return placement;
}

namespace {

// Asked once the recovery has run, which finishes a first save that committed.
bool FileIsWritable(const std::string& fileName) {
  struct stat info {};
  return ::stat(fileName.c_str(), &info) == 0 && ::access(fileName.c_str(), W_OK) == 0;
}

// Why a name that stands in its folder cannot be opened: a symbolic link that
// leads nowhere or round in a circle. Empty when it can be, or when nothing
// stands there at all.
std::string WhyNotOpenable(const std::string& fileName) {
  struct stat info {};
  if (::lstat(fileName.c_str(), &info) != 0 || ::stat(fileName.c_str(), &info) == 0) return std::string();
  if (errno == ENOENT) return "it is a symbolic link to a file that is not there.";
  if (errno == ELOOP) return "it is a symbolic link that leads round in a circle.";
  return SystemErrorText(errno);
}

// Whether a project stands under the name (a link that leads to one, or
// the text of its first save that committed, among them); else the one box
// says why not.
bool ProjectIsThere(const std::string& fileName) {
  std::string why = WhyNotOpenable(fileName);
  if (why.empty() && !ProjectManager->HasProject(fileName)) why = "there is no file of that name.";
  if (why.empty()) return true;
  ShowMessageBox("Cannot read the file: \"" + fileName + "\": cannot open file: " + why, "File Error",
                 TMessageIcon::information);
  return false;
}

// The name with the folder it is in, as the system's bytes (a name from the
// command line may be relative, and may hold bytes no text can).
std::string AbsoluteFileName(const std::string& name) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(name, error);
  return error ? name : absolute.lexically_normal().string();
}

}  // namespace

// The main window as the project manager sees it.
class TMainProjectFrame : public TProjectFrame {
 public:
  explicit TMainProjectFrame(TMainForm& mainForm) : form(mainForm) {}

  TWindowPlacement FramePlacement() override { return TMainForm::PlacementOfWindow(&form); }
  void AddModelessDialogsXml(TXMLComplexElement* project) override { form.AddModelessDialogsXml(project); }
  void AddWindowsXml(TXMLComplexElement* project, bool exportMode) override {
    form.AddWindowsXml(project, exportMode ? 1 : 0);
  }
  void AddFactoriesWindowXml(TXMLComplexElement* project, bool exportMode) override {
    form.AddFactoriesWindowXml(project, exportMode ? 1 : 0);
  }

  std::vector<TFileUnit*> ProjectDocuments() override {
    std::vector<TFileUnit*> documents;
    for (TMDIChildBrumaphon* window : form.WindowsForProject())
      if (window->Document != nullptr) documents.push_back(window->Document);
    for (TFileUnit* factory : form.FactoriesOfFactoriesWindow()) documents.push_back(factory);
    return documents;
  }

  bool NeedsCopy(TFileUnit* document, bool exportMode) override {
    if (exportMode || document->HasNoFileName()) return true;
    if (auto* wave = dynamic_cast<TUnitWave*>(document)) {
      return wave->NeedsSave() || wave->GetValues() == 0;
    }
    if (auto* music = dynamic_cast<TUnitMuz*>(document)) return music->IsChanged();
    if (auto* table = dynamic_cast<TUnitTable*>(document)) return table->NeedsSaving();
    if (auto* factory = dynamic_cast<TUnitSountory*>(document)) return factory->NeedsSaving();
    if (auto* players = dynamic_cast<TUnitPlayers*>(document)) return players->IsModified();
    return true;
  }

  bool WriteCopy(TFileUnit* document, const std::string& path, bool exportMode) override {
    if (auto* wave = dynamic_cast<TUnitWave*>(document)) {
      // A wave without a file of its own (text channels among them) is copied
      // whole: a copy of its shadow alone would reopen empty.
      return exportMode || wave->HasNoFileName() ? wave->SaveAll(path) : wave->SaveChanged(path);
    }
    if (auto* music = dynamic_cast<TUnitMuz*>(document)) return WriteKeepingMarks(*music, path);
    if (auto* table = dynamic_cast<TUnitTable*>(document)) return WriteKeepingMarks(*table, path);
    if (auto* factory = dynamic_cast<TUnitSountory*>(document)) return WriteKeepingMarks(*factory, path);
    if (auto* players = dynamic_cast<TUnitPlayers*>(document)) return WriteKeepingMarks(*players, path);
    ShowMessageBox("Cannot save " + DocumentKindWord(document->DocumentKind) + ": not available yet.", "FileError",
                   TMessageIcon::information);
    return false;
  }

  bool JobRunning() override {
    const std::uint8_t state = form.ActionSet->Hooks.EngineState ? form.ActionSet->Hooks.EngineState() : 0;
    return state == 1 || state == 2;
  }
  std::string AskOtherProjectFile(const std::string& question) override {
    std::string file;
    if (AskQuestion(question, "Project Error", TQuestionButtons::okCancel, TMessageIcon::information) !=
            TQuestionAnswer::ok ||
        !RunSaveDialog(ProjectDialog("New Project", true), file, &form))
      return std::string();
    return file;
  }
  void ShowProjectFile(const std::string& file) override { form.SetTitle(file); }

  void PlaceFrame(const TWindowPlacement& placement) override { PlaceWindow(&form, placement); }
  bool ReadModelessDialogs(TXMLItem* element, std::string& error, std::int32_t& line,
                           std::int32_t& column) override {
    return form.ReadModelessDialogsXml(element, error, line, column);
  }

  TFileUnit* OpenDocument(std::uint8_t kind, const std::string& fileName, const std::string& copyName,
                          std::string& error) override {
    const bool fromCopy = !copyName.empty();
    const std::string& read = fromCopy ? copyName : fileName;
    // A factory's tab activates the factories window: the document windows
    // read before it are shown, and the last of them active, first.
    if (kind == DocumentKindFactory) form.heldWindows->ShowHeld();
    // The openers tell nothing themselves: the project's read says what failed.
    TFileUnit* document = nullptr;
    switch (kind) {
      case DocumentKindWave: return form.ReadWaveDocument(1, fileName, copyName, error);
      case DocumentKindMusic: document = form.OpenMusicDocument(read, error); break;
      case DocumentKindPlayerSet: document = form.OpenPlayersDocument(read, error); break;
      case DocumentKindTable: document = form.OpenTableDocument(read, error); break;
      case DocumentKindFactory: document = form.OpenFactoryDocument(read, error); break;
      default: break;
    }
    if (document != nullptr && fromCopy) {
      document->SetFileName(fileName);
      if (document->Window != nullptr) document->Window->Rename(document->Name);
      // Read from the project's copy: its changes are not in its own file yet.
      MarkChanged(document);
    }
    return document;
  }

  void PlaceDocumentWindow(TFileUnit* document, const TWindowPlacement& placement) override {
    auto* window = dynamic_cast<TMDIChildBrumaphon*>(document->Window);
    if (window == nullptr) return;
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (frame != nullptr && form.heldWindows->Holds(frame)) {
      form.heldWindows->Place(frame, placement);
      return;
    }
    PlaceWindow(frame != nullptr ? static_cast<QWidget*>(frame) : window, placement);
  }

  // Once the window is shown at its place: its panes have their widths.
  void FinishWaveRead(TFileUnit* document) override {
    auto* window = dynamic_cast<TMDIChildBrumaphon*>(document->Window);
    TMDIChildWave* wave = window != nullptr ? TMainForm::WaveWindowOf(window) : nullptr;
    if (wave == nullptr) {
      document->TrackChanges = 1;
      return;
    }
    auto* frame = qobject_cast<QMdiSubWindow*>(wave->parentWidget());
    QPointer<TMDIChildWave> shown(wave);
    form.heldWindows->WhenShown(frame, [shown, frame] {
      if (shown == nullptr) return;
      if (frame != nullptr && frame->layout() != nullptr) frame->layout()->activate();
      if (shown->layout() != nullptr) shown->layout()->activate();
      if (TQtViewWaveGroup* group = shown->GetViewWaveGroup()) {
        group->ApplyStoredSplitPosition();
        group->ApplyStoredZooms();
      }
      if (shown->Document != nullptr) shown->Document->TrackChanges = 1;
    });
  }

  // Renamed, the document differs from its file: the next save writes it.
  bool NameDocumentAsStored(TFileUnit* document, const std::string& name) override {
    const std::string before = document->GetName();
    const bool clash = form.ActionSet->Registry().NameReadDocument(*document, name);
    if (document->GetName() != before) MarkChanged(document);
    return !clash;
  }
  TFactoriesWindowState* FactoriesWindow() override {
    form.heldWindows->ShowHeld();
    return form.FactoriesWindowStateForProject();
  }
  void CloseAllUnasked() override { form.CloseAllDocuments(); }
  void FinishRead() override { form.RepaintFactoriesWindow(); }

 private:
  // The writers to a path keep the document's own file name and marks.
  template <class Document>
  static bool WriteKeepingMarks(Document& document, const std::string& path) {
    return document.SaveToFile(path);
  }

  // Marks a document that differs from its own file, so that the next save
  // writes it (a wave: its settings, whatever its tracking, which a
  // project's read has off; a wave read from a copy its opener marks).
  static void MarkChanged(TFileUnit* document) {
    if (auto* music = dynamic_cast<TUnitMuz*>(document)) music->SetChanged();
    if (auto* table = dynamic_cast<TUnitTable*>(document)) table->SetModified();
    if (auto* factory = dynamic_cast<TUnitSountory*>(document)) factory->SetModified();
    if (auto* players = dynamic_cast<TUnitPlayers*>(document)) players->SetModified();
    if (auto* wave = dynamic_cast<TUnitWave*>(document)) wave->ShadowChanged = true;
  }

  TMainForm& form;
};

void TMainForm::ConnectProjectCommands() {
  projectFrame = new TMainProjectFrame(*this);
  ProjectManager->SetFrame(projectFrame);
  ConnectCommands({
      {act_ProjectNew, &TMainForm::ProjectNewExecute},
      {act_ProjectOpen, &TMainForm::ProjectOpenExecute},
      {act_ProjectClose, &TMainForm::ProjectCloseExecute},
      {act_ProjectSave, &TMainForm::ProjectSaveExecute},
      {act_ProjectExport, &TMainForm::ProjectExportExecute},
      {act_ProjectSettings, &TMainForm::ProjectSettingsExecute},
      {act_ProjectRun, &TMainForm::ProjectRunExecute},
  });
}

void TMainForm::DeleteProjectFrame() {
  if (ProjectManager != nullptr) ProjectManager->SetFrame(nullptr);
  delete projectFrame;
  projectFrame = nullptr;
}

void TMainForm::ForgetProject() {
  ProjectManager->SetReadFile("");
  ProjectManager->SetWriteFile("");
  SetTitle("");
}

void TMainForm::ProjectNewExecute() {
  std::string file;
  if (!RunSaveDialog(ProjectDialog("New Project", true), file, this)) return;
  if (!SaveProjectAndCloseAll()) return;
  ProjectManager->SetWriteFile(file);
  SetTitle(file);
}

void TMainForm::ProjectOpenExecute() {
  std::vector<std::string> files;
  if (!RunOpenDialog(ProjectDialog("Open Project", false), files, this) || files.empty()) return;
  // A project that cannot be opened is refused before the one open is saved and closed.
  const std::string fileName = AbsoluteFileName(files.front());
  if (!ProjectIsThere(fileName)) return;
  std::string elsewhere;
  if (ProjectManager->IsOpenElsewhere(fileName, elsewhere)) {
    ShowMessageBox(elsewhere, "Project Error", TMessageIcon::information);
    return;
  }
  if (!SaveProjectAndCloseAll()) return;
  OpenProject(fileName);
}

void TMainForm::OpenProjectFile(const std::string& fileName) { OpenProject(fileName); }

void TMainForm::OpenProject(const std::string& name) {
  // A close that comes while a box of the open is up would save the project
  // read so far over its file (or the one closed before over its own): it
  // waits until the open has ended.
  if (openingProject) {
    OpenAndReadProject(name);
    return;
  }
  {
    struct TOpening {
      bool& flag;
      ~TOpening() { flag = false; }
    } opening{openingProject};
    openingProject = true;
    OpenAndReadProject(name);
  }
  if (closeAfterProjectOpen) {
    closeAfterProjectOpen = false;
    QTimer::singleShot(0, this, [this] { close(); });
  }
}

void TMainForm::OpenAndReadProject(const std::string& name) {
  // A name from the command line may be relative: the copies' folder is found beside the file.
  const std::string fileName = AbsoluteFileName(name);
  if (!ProjectIsThere(fileName)) {
    ForgetProject();
    return;
  }
  // The project is this program's from here on, and what an earlier save
  // left is finished or goes before the file is looked at: the first save of
  // a project that committed leaves only its text and folder, and the file
  // it finishes can be written.
  std::string elsewhere;
  if (!ProjectManager->RecoverForOpen(fileName, elsewhere)) {
    ShowMessageBox(elsewhere, "Project Error", TMessageIcon::information);
    ForgetProject();
    return;
  }
  ProjectManager->SetReadFile(fileName);
  if (!FileIsWritable(fileName)) {
    const bool ok = AskQuestion("Changes cannot be saved into the opened project, create a new project to save new changes",
                                "Project is Readonly", TQuestionButtons::okCancel, TMessageIcon::information) ==
                    TQuestionAnswer::ok;
    std::string file;
    // Cancel leaves no project open: the closed one's name would be saved over next.
    if (!ok || !RunSaveDialog(ProjectDialog("New Project", true), file, this)) {
      ForgetProject();
      return;
    }
    ProjectManager->SetWriteFile(file);
  } else {
    ProjectManager->SetWriteFile(fileName);
  }
  SetTitle(ProjectManager->GetWriteFileName());
  SetHourGlass();
  std::string error;
  heldWindows->Begin();
  // Until the read ends, a document whose name the program gave it at its
  // read (its file storing none, or another document bearing the one it
  // stores) gives it up to a document of the project whose file stores it.
  // Those open before the read (from the command line) keep theirs.
  TDocumentRegistry& registry = ActionSet->Registry();
  for (TMDIChildBrumaphon* child : registry.Children())
    if (child->Document != nullptr) child->Document->NameGivenAtOpen = 0;
  for (TFileUnit* factory : FactoriesOfFactoriesWindow()) factory->NameGivenAtOpen = 0;
  registry.ReadingProject = true;
  const int result = ProjectManager->Read(fileName, error);
  registry.ReadingProject = false;
  heldWindows->End();
  RestoreCursor();
  if (result == 2) {
    ShowMessageBox("Cannot read the file: \"" + fileName + "\": " + error, "File Error", TMessageIcon::information);
    ForgetProject();
    return;
  }
  if (result == 0) {
    ProjectManager->SetReadFile("");
    ProjectManager->SetWriteFile("");
  }
  SetTitle(ProjectManager->GetWriteFileName());
  if (TMDIChildBrumaphon* active = ActionSet->GetActiveChild()) {
    if (active->Document != nullptr) SetEditNameDialogText(active->Document->Name);
  }
  RepaintFactoriesWindow();
}

void TMainForm::ProjectCloseExecute() {
  if (!SaveProjectAndCloseAll()) return;
  ForgetProject();
}

// While a job runs the project is neither saved nor exported (its actions are
// disabled): the documents are not what they will be when the job ends.
void TMainForm::ProjectSaveExecute() {
  if (RuntimeEngine().IsWaiting()) return;
  if (ProjectManager->IsProjectOpen()) ProjectManager->Save(false);
}

void TMainForm::ProjectExportExecute() {
  if (RuntimeEngine().IsWaiting()) return;
  std::string file;
  if (!RunSaveDialog(ProjectDialog("Export Project", true), file, this)) return;
  ProjectManager->SaveTo(file, true);
}

void TMainForm::ProjectRunExecute() {
  // A run waits for the job before it; its auto-save with it.
  if (RuntimeEngine().IsWaiting()) return;
  if (!ProjectManager->AutoSaveBeforeRun()) {
    ShowMessageBox("Error when auto saving Project before run Factory", "Error when saving Project",
                   TMessageIcon::error);
  }
  bool ok = false;
  std::string reason;
  RunMainFactory(ok, reason);
  if (!ok) ShowMessageBox(reason, "Cannot run the Main Factory of this Project.", TMessageIcon::error);
}

void TMainForm::ProjectSettingsExecute() {
  TProjectFactories factories;
  factories.Names = [this] {
    std::vector<std::string> names;
    FillWithFactoryNames([&names](const std::string& text, void*) { names.push_back(text); }, 255, nullptr, true);
    return names;
  };
  factories.RoleOf = [this](const std::string& name, int& role) {
    auto* factory = dynamic_cast<TUnitSountory*>(FindFactoryDocument(name));
    if (factory == nullptr) return false;
    role = factory->GetSntRoleKind();
    return true;
  };
  auto* dialog = new TDlgProjectSettings(this, ProjectManager, factories);
  ShowModalDialog(dialog);
  delete dialog;
}

void TMainForm::RunMainFactory(bool& ok, std::string& reason) {
  ok = false;
  const std::string& name = ProjectManager->GetStartFactoryName();
  auto* factory = dynamic_cast<TUnitSountory*>(FindFactoryDocument(name));
  if (factory == nullptr) {
    reason = "Factory with name \"" + name + "\" not found.";
    return;
  }
  if (!RoleAllowsRunKind(factory->GetSntRoleKind(), ProjectManager->GetMainRunKind())) {
    reason = "Cannot run Factory with name \"" + name +
             "\" in selected Run Mode. Change the Run Mode settings of the Main Run Mode in de Project Settings.";
    return;
  }
  ok = true;
  StartFactoriesWindowRun(factory, ProjectManager->GetMainRunKind());
}
