#include "app/Main.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

#include "app/About.h"
#include "app/ChildWin.h"
#include "app/HeldSubWindows.h"
#include "app/Icons.h"
#include "app/KeyHook.h"
#include "app/MainActionSet.h"
#include "app/ProgramCursor.h"
#include "document/DtdExport.h"
#include "document/DtdFiles.h"
#include "document/Pref.h"
#include "factory/SntXMLGrammar.h"
#include "factory/nodes/TemplsntNodes.h"
#include "factory/nodes/TemplsntRoles.h"
#include "factory/nodes/sntBuiltinNodeRules.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "app/FactoryRunServices.h"
#include "app/MusicSoundJobs.h"
#include "app/MainFactories.h"
#include "factory/ui/FormSountories.h"
#include "foundation/guialg.h"
#include "music/MuzXMLGrammar.h"
#include "music/PlayXMLGrammar.h"
#include "platform/filenames.h"
#include "platform/jobthread.h"
#include "platform/mainsamplehold.h"
#include "platform/messagebox.h"
#include "platform/questionbox.h"
#include "platform/screencursor.h"
#include "project/ProjectManager.h"
#include "sound/Memory.h"
#include "sound/SoundContainer.h"
#include "sound/wave.h"
#include "wave/SplitMergeProps.h"
#include "wave/VoldViewProps.h"
#include "wave/WaveCommandSettings.h"
#include "wave/WaveDtdBuilders.h"
#include "wave/WaveViewProps.h"
#include "wave/unitwave.h"
#include "widgets/OpenEdit.h"
#include "widgets/TextWindow.h"
#include "widgets/TypedTexts.h"

TMainForm* MainForm = nullptr;

// The last-used settings of the wave commands and of new wave windows, and
// the records of the split and merge dialogs.
struct TMainForm::TLastUsedSettings {
  TWaveCommandSettings Wave;
  TWaveViewProps WaveView;
  TVoldViewProps VoldView;
  TSplitHorProps SplitHor;
  TMergeHorProps MergeHor;
  TMergeVertProps MergeVert;
};

TWaveCommandSettings& TMainForm::LastWaveSettings() { return lastUsed->Wave; }
TWaveViewProps& TMainForm::LastWaveViewProps() { return lastUsed->WaveView; }
TVoldViewProps& TMainForm::LastVoldViewProps() { return lastUsed->VoldView; }
void TMainForm::SeedWaveSettings(TUnitWave* document) { document->CopyAllProps(lastUsed->Wave); }
TSplitHorProps& TMainForm::SplitHorProps() { return lastUsed->SplitHor; }
TMergeHorProps& TMainForm::MergeHorProps() { return lastUsed->MergeHor; }
TMergeVertProps& TMainForm::MergeVertProps() { return lastUsed->MergeVert; }

std::string ProgramFolderOfExecutable() {
  const QString dir = QCoreApplication::applicationDirPath();
  if (dir.isEmpty()) return std::string();
  return FileNameFromQt(dir) + "/";
}

TMainForm::TMainForm(QWidget* owner, const std::string& folder) : QMainWindow(owner) {
  // 1. The form with its components.
  setObjectName("MainForm");
  resize(defaultWidth, defaultHeight);
  MdiArea = new QMdiArea(this);
  MdiArea->setObjectName("MdiArea");
  setCentralWidget(MdiArea);
  heldWindows = std::make_unique<THeldSubWindows>(MdiArea);
  ImageListIcons = BuildImageListIcons();
  CreateActions();
  // 2. The last-used settings records with their defaults.
  lastUsed = std::make_unique<TLastUsedSettings>();
  statusBar();
  // The main thread works on samples while it is not waiting for events
  // (after the idle update of the actions, which was connected first).
  sampleHold = new TMainThreadSampleHold();
  // 3. No job on the worker; the pass counter.
  InWorkerFlag = 0;
  passCounter = 0;
  // 4. The program folder.
  programFolder = folder;
  // 5. The sample memory pool.
  if (WaveMemory == nullptr) WaveMemory = new Memory(1700000000, 1500000000, 1000000, 0.95);
  // 6. The sound container of every sound handle.
  CreateMainSoundContainer();
  // 7. The job engine, idle, with its worker thread and this window.
  runtimeEngine = new TRuntimeEngine(&QtJobThreadHost(), this);
  // 8. The DTD export.
  WriteAllDtdFiles();
  // 9. The templates of the factory roles, then those of the builtin actions,
  // with the rules of builtin nodes that read them.
  BuildSountoryTemplates();
  BuildSountoryNodeTemplates();
  InstallBuiltinNodeRules();
  // 10. The preferences.
  ReadPreferencesAtStart();
  // 11. The project manager with the project settings.
  ProjectManager = new TProjectManager(pref->prefProject);
  // 12. The sine table.
  initSinus();
  // 13. No closing window (the action set starts without a note-group refill).
  ClosingChild = nullptr;
  // 14. The modeless dialogs (with the actions) learn the states they follow.
  ConnectActionSet();
  ConnectFurtherCommands();
  ConnectDocumentCommands();
  InstallFactoriesWaveRunner(*this);
  InstallEngineWindowHooks(*this);
  InstallFactoryRunServices(*this);
  InstallMusicSoundJobs(*this);
  ConnectProjectCommands();
  // 15. The audio player with its actions and the preferences.
  CreateAudioPlayer();
  // 16. The Edit-name dialog when the preferences ask for it.
  if (pref->prefGUI != nullptr && pref->prefGUI->ShowNameBoxAtStartup) ActionSet->Dialogs().ToggleDialog(dlgEditName);
  // 17. The action set starts at kind 6, so the first update applies the rules of no document.
  // 18. The application icon.
  if (!ImageListIcons.empty()) QApplication::setWindowIcon(QIcon(ImageListIcons[0]));
  // 19. The cursors.
  LoadProgramCursors();
  // 20. No saved cursor.
  savedCursor = 0;
  // 21. The title.
  SetTitle("");
  FormCreate();
}

TMainForm::~TMainForm() {
  // A job still running ends first, while everything it may use is there.
  runtimeEngine->StopJobAndWait();
  // The latest music job goes while the sounds of its factories' runtimes can still be released.
  runtimeEngine->DestroyRuntime({});
  // Nothing plays or records any more, and the player's folder goes; a
  // recording that was not stopped is dropped with its window.
  DeleteAudioPlayer();
  // The volume-diagram writers end before any window goes: a writer's last
  // repaint walks the other windows, which must all still be whole.
  for (QMdiSubWindow* sub : MdiArea->subWindowList()) {
    if (TMDIChildWave* wave = WaveWindowOf(dynamic_cast<TMDIChildBrumaphon*>(sub->widget()))) wave->StopVolumeWriter();
  }
  // The document windows go while the pool and the sound container their
  // documents use are still there.
  // Each window goes before its sub-window: what it stops on the way out may
  // still list the document windows, and no sub-window is then half gone.
  for (QMdiSubWindow* sub : MdiArea->subWindowList()) {
    delete sub->widget();
    delete sub;
  }
  delete TFormFactories::Instance();
  if (keyHook != nullptr) qApp->removeEventFilter(keyHook);
  // 1. The sine table.
  deleteSinus();
  DisconnectFurtherCommands();
  // 2. The modeless dialogs with the actions.
  delete ActionSet;
  ActionSet = nullptr;
  // 4. The preferences.
  delete pref;
  pref = nullptr;
  // 5. The sample memory pool.
  DeleteWaveMemory();
  // 6. The sound container (it deletes neither handles nor sounds).
  DeleteMainSoundContainer();
  // 7. The job engine.
  delete runtimeEngine;
  runtimeEngine = nullptr;
  // 8. The project manager.
  DeleteProjectFrame();
  delete ProjectManager;
  ProjectManager = nullptr;
  delete sampleHold;
  sampleHold = nullptr;
  if (MainForm == this) MainForm = nullptr;
}

void TMainForm::CreateActions() {
  ActionSet = new TMainActionSet(this, MdiArea, &ClosingChild);
  ConnectCommand(ActionSet->Action(act_HelpAbout), this, [this] { HelpAboutExecute(); });
}

void TMainForm::FormCreate() {
  // Each key goes where the window the user is in says, decided when it is pressed.
  keyHook = new TKeyHook(
      this, [this] { return ActionSet != nullptr ? ActionSet->KeysFollowFocus() : std::vector<std::string>{}; }, this);
  qApp->installEventFilter(keyHook);
  // Every typed text goes through one owner, which stores it as its field is left.
  WatchTypedTexts();
}

void TMainForm::ReadPreferencesAtStart() {
  std::string error;
  pref = ReadPreferences(preferencesFileName, error, "10.0", programFolder);
  if (pref == nullptr) {
    ShowMessageBox(error, "File Not Found", TMessageIcon::warning);
    pref = new TPref();
  }
}

void TMainForm::WriteAllDtdFiles() {
  // Each library with XML file kinds registers its builders here; their
  // places, not the order of these calls, give the order of the files.
  RegisterFrameDtdBuilders();
  RegisterWaveDtdBuilders();
  RegisterMusicDtdBuilders();
  RegisterFactoryDtdBuilders();
  RegisterPlayersDtdBuilders();
  ::WriteAllDtdFiles(programFolder);
}

bool TMainForm::WriteDtdFile(const std::string& fileName, TDTDItem* grammar) {
  return ::WriteDtdFile(fileName, grammar);
}

void TMainForm::SetTitle(const std::string& projectFileName) {
  QString title = QString("Brumaphon ") + "10.0";
  if (!projectFileName.empty()) title += " - " + FileNameToQt(projectFileName);
  setWindowTitle(title);
}

void TMainForm::SetScreenCursor(int cursor) {
  savedCursor = GetScreenCursor();
  ::SetScreenCursor(cursor);
}

void TMainForm::RestoreScreenCursor() {
  ::SetScreenCursor(savedCursor);
  savedCursor = 0;
}

void TMainForm::SetHourGlass() { SetScreenCursor(crHourGlass); }
void TMainForm::RestoreCursor() { RestoreScreenCursor(); }

bool TMainForm::IsTextEditing() const { return IsTextWindow(QApplication::activeWindow()); }

void TMainForm::HelpAboutExecute() {
  if (AboutBox != nullptr) {
    AboutBox->exec();
  } else {
    TAboutBox box(this, ProgramIcon());
    box.exec();
  }
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!shownOnce) {
    shownOnce = true;
    // Once the window is on the screen, so that a box does not show alone.
    QTimer::singleShot(0, this, [this] { FormShow(); });
  }
}

void TMainForm::closeEvent(QCloseEvent* event) {
  if (!CloseQuery()) {
    event->ignore();
    return;
  }
  // A job that no window refused for (a factory run) ends before anything goes.
  runtimeEngine->StopJobAndWait();
  FormClose();
  QMainWindow::closeEvent(event);
}

void TMainForm::SetRunState(int state) {
  // A job reads the documents as they stand when it starts, with what is
  // being typed; the commands that start jobs have stopped on a refused text.
  if (state == 1) SettleOpenEdit();
  ActionSet->SetRunState(state);
  SetMemoryWindowsJobRunning(state == 1);
  SetTableWindowsJobRunning(state == 1);
  PlayersRunStateChanged();
  // A recording that ended during the job goes into its wave now.
  if (state == 0) {
    for (TMDIChildBrumaphon* child : ActionSet->Registry().Children()) {
      if (TMDIChildWave* wave = WaveWindowOf(child)) wave->TakeWaitingRecording();
    }
  }
}
bool TMainForm::AskYesNo(const std::string& text, const std::string& caption) { return ::AskYesNo(text, caption); }

void TMainForm::FormShow() {
  if (!CommandLineArguments.empty()) OpenFileByExtension(CommandLineArguments.front());
}

void TMainForm::OpenFileByExtension(const std::string& name) {
  std::string extension;
  switch (CommandLineKind(name, extension)) {
    case TCommandLineKind::noExtension:
      ShowMessageBox(NoExtensionText(name), "File Error", TMessageIcon::information);
      return;
    case TCommandLineKind::invalidExtension:
      ShowMessageBox(InvalidExtensionText(extension), "File Error", TMessageIcon::information);
      return;
    case TCommandLineKind::project: OpenProjectFile(name); return;
    case TCommandLineKind::players: OpenPlayersFile(name); return;
    case TCommandLineKind::factory: OpenFactoryFile(name); return;
    case TCommandLineKind::table: OpenTableFile(name); return;
    case TCommandLineKind::music: OpenMusicFile(name); return;
    case TCommandLineKind::wave:
      SetHourGlass();
      if (OpenWaveDocument(0, name, std::string()) != nullptr) RestoreCursor();
      return;
  }
}
