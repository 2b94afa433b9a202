// The main window's side of the factories window: it makes the window on
// first use, opens and creates factories in it, and answers the frame's
// questions about open factories (names, saving, closing, the project
// element).
#include "app/MainFactories.h"

#include "app/ChildWin.h"
#include "app/DocumentFileOpens.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "app/MainWindowAccess.h"
#include "factory/FactoriesWindowXML.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "frame/WaveFactoryRun.h"
#include "factory/ui/DSntCreate.h"
#include "factory/ui/DSntRunAtWnd.h"
#include "factory/ui/DSntValuesTypes.h"
#include "factory/ui/DColumnInOut.h"
#include "factory/ui/FactoryObjectPopup.h"
#include "factory/unitTable.h"
#include "platform/modaldialog.h"
#include "factory/ui/FormSountories.h"
#include "platform/modaldialog.h"
#include "wave/unitwave.h"
#include "factory/unitSnt.h"
#include "platform/messagebox.h"
#include "platform/modalfront.h"
#include "project/ProjectManager.h"
#include "project/ui/WindowPlacement.h"
#include "sound/SoundContainer.h"
#include "sound/SoundPlay.h"

namespace {

TFormFactories* FactoriesWindow(TMainForm& form) {
  if (TFormFactories* window = TFormFactories::Instance()) return window;
  TFactoriesFrameHooks hooks;
  // While a job runs the project is not saved (nothing to report: the
  // command or run that asked waits for the job too).
  hooks.SaveProjectIfOpen = [] {
    return ProjectManager == nullptr || RuntimeEngine().IsWaiting() || ProjectManager->SaveIfOpen();
  };
  hooks.AutoSaveBeforeRun = [] {
    return ProjectManager == nullptr || RuntimeEngine().IsWaiting() || ProjectManager->AutoSaveBeforeRun();
  };
  // The run commands start the engine's runs by role: direct, with the
  // factory's actions, or iterated (kinds 0, 1, 2).
  hooks.RunFactory = [&form](TUnitSountory* factory, int runKind, int maxDepth, std::uint8_t filter) {
    TRuntimeEngine* engine = form.GetRuntimeEngine();
    if (engine == nullptr) return false;
    switch (runKind) {
      case 0: return engine->RunDirect(factory, maxDepth, filter);
      case 1: return engine->RunAction(factory, maxDepth, filter);
      case 2: return engine->RunIteration(factory, maxDepth, filter);
      default: return false;
    }
  };
  hooks.RunChangeWaveWindow = [&form](TUnitSountory* factory, int maxDepth, TFileUnit* waveDocument,
                                      std::string& error) {
    TRuntimeEngine* engine = form.GetRuntimeEngine();
    auto* wave = dynamic_cast<TUnitWave*>(waveDocument);
    return engine != nullptr && wave != nullptr && engine->RunChangeWaveWindow(factory, maxDepth, wave, error);
  };
  // Activated, the window points the modeless dialogs (the Edit-name dialog)
  // at its current factory, and while it is the active one they follow it.
  hooks.Activated = [&form] {
    if (form.ActionSet != nullptr) form.ActionSet->ActivateFactoriesWindow();
  };
  hooks.CurrentFactoryChanged = [&form] {
    if (form.ActionSet != nullptr) form.ActionSet->FactoriesCurrentChanged();
  };
  hooks.GetShowHints = [&form] { return form.GetShowFactoryHints(); };
  hooks.SetShowHints = [&form](bool show) { form.SetShowFactoryHints(show); };
  const auto toolBarPicture = [&form](int index) {
    QPixmap picture;
    if (index >= 0) form.GetToolBarBitmap(index, picture);
    return picture;
  };
  hooks.ToolBarPicture = toolBarPicture;
  hooks.MakeUniqueDocumentName = [&form](const std::string& kind, const std::string& suffix) {
    return form.MakeUniqueDocumentName(kind, suffix);
  };
  hooks.NewFactory = [&form] { form.FileNewFactoryExecute(); };
  hooks.OpenFactories = [&form] { form.AskAndOpenFactories(); };
  hooks.WriteWindowPlacement = [](const QWidget* window, TXMLComplexElement* element) {
    TProjectManager::WriteWindowState(TMainForm::PlacementOfWindow(window), element);
  };
  hooks.ReadWindowPlacement = [](QWidget* window, TXMLItem*& item, std::string& error, std::int32_t& line,
                                 std::int32_t& column) {
    TWindowPlacement placement;
    if (!TProjectManager::ReadWindowState(item, placement, error, line, column)) return false;
    PlaceWindow(window, placement);
    return true;
  };
  // A child of the main window (its own top-level window): it goes with it.
  auto* window = new TFormFactories(std::move(hooks), &form);
  auto* popup = new TFactoryObjectPopup(*window);
  popup->ToolBarPicture = toolBarPicture;
  popup->FillTableNames = [&form](QComboBox* tables) { form.FillWithTableNames(tables); };
  popup->CheckNameFree = [&form](const std::string& name, TFileUnit* document) {
    return form.CheckDocumentNameFree(name, document);
  };
  popup->SetEditNameDialogText = [&form](const std::string& name) { form.SetEditNameDialogText(name); };
  InstallNodeColumnDialog();
  popup->FillWaveList = [&form](QComboBox* combo, int filter) { return form.FillWaveList(combo, filter); };
  // The sound of a run-time port: played whole by the player as any other
  // play, or copied into a new wave window.
  popup->PlaySound = [&form](TSountorySound* sound) {
    form.PlaySound(sound->GetContentSound(), false, audioPlayerPlayOther);
  };
  popup->CopySoundToWindow = [&form](TSountorySound* sound) { form.NewWaveWindowFromSountorySound(sound); };
  popup->FindTable = [&form](const std::string& name) { return form.FindTableDocument(name); };
  popup->EditColumnInputsOutputs = [window](TUnitSountory* factory, TFileUnit* document) {
    auto* table = dynamic_cast<TUnitTable*>(document);
    if (table == nullptr) return false;
    TDlgColumnInOut dialog(window, table, factory);
    const bool accepted = ShowModalDialog(&dialog) == QDialog::Accepted;
    if (accepted) window->InvalidateView();
    return accepted;
  };
  form.ActionSet->Registry().Factories = []() -> std::vector<TFileUnit*> {
    TFormFactories* w = TFormFactories::Instance();
    if (w == nullptr) return {};
    const std::vector<TUnitSountory*> factories = w->GetFactories();
    return std::vector<TFileUnit*>(factories.begin(), factories.end());
  };
  form.ActionSet->Registry().CurrentFactory = []() -> TFileUnit* {
    TFormFactories* w = TFormFactories::Instance();
    return w != nullptr ? w->GetCurrentFactory() : nullptr;
  };
  QObject::connect(window, &QObject::destroyed, &form, [&form] {
    if (form.ActionSet == nullptr) return;
    form.ActionSet->Registry().Factories = nullptr;
    form.ActionSet->Registry().CurrentFactory = nullptr;
  });
  return window;
}

void ShowInFactoriesWindow(TMainForm& form, TUnitSountory* factory) {
  TFormFactories* window = FactoriesWindow(form);
  window->AddFactory(factory);
  window->ShowFactory(factory);
  window->show();
  BringToFront(window);
  if (form.ActionSet != nullptr) form.ActionSet->ActivateFactoriesWindow();
}

// "Run Factory Change Wave": the factory chosen in the "Run Factory" dialog
// runs on the active wave document, undoable through the program's undo slot.
class TFactoriesWaveRunner : public QObject, public TWaveFactoryRunner {
 public:
  // A child of the main window: it goes with it, and uninstalls itself.
  explicit TFactoriesWaveRunner(TMainForm& form) : QObject(&form), form(form) { previous = SetWaveFactoryRunner(this); }
  ~TFactoriesWaveRunner() override {
    if (WaveFactoryRunner() == this) SetWaveFactoryRunner(previous);
  }
  TFileUnit* ChooseFactory(int role) override {
    TDlgSntRunAtWnd dialog(&form, static_cast<std::uint8_t>(role));
    if (ShowModalDialog(&dialog) != QDialog::Accepted) return nullptr;
    return dialog.GetChosen();
  }
  void RunOnWaveWindow(TFileUnit* factory, TFileUnit* waveDocument) override {
    TFormFactories* window = TFormFactories::Instance();
    auto* wave = dynamic_cast<TUnitWave*>(waveDocument);
    if (window == nullptr || wave == nullptr) return;
    bool prepared = false;
    // The run's result marks the wave where it changed it.
    window->RunOnWaveWindow(dynamic_cast<TUnitSountory*>(factory), wave, [this, wave, &prepared] {
      form.SetHourGlass();
      form.CreateUndoPoint(wave);
      prepared = true;
    });
    if (prepared) form.RestoreCursor();
  }

 private:
  TMainForm& form;
  TWaveFactoryRunner* previous = nullptr;
};

}  // namespace

void InstallFactoriesWaveRunner(TMainForm& form) { new TFactoriesWaveRunner(form); }

void InstallEngineWindowHooks(TMainForm& form) {
  TRuntimeEngine* engine = form.GetRuntimeEngine();
  if (engine == nullptr) return;
  // Wave windows stay open while a job runs, so the document's window is still there.
  engine->Hooks.RefreshWaveViews = [](TUnitWave* document) {
    if (auto* window = dynamic_cast<TMDIChildWave*>(document->Window)) window->RefreshViews();
  };
}

namespace {

// The values dialog that runs ask their inputs in; a child of the main
// window, installed while it lives.
class TMainValuesAsker : public QObject {
 public:
  explicit TMainValuesAsker(TMainForm& form)
      : QObject(&form), asker(&form, [&form](QComboBox* combo, int filter) { return form.FillWaveList(combo, filter); }) {}

 private:
  TRuntimeValuesAsker asker;
};

}  // namespace

void InstallRuntimeValuesAsker(TMainForm& form) { new TMainValuesAsker(form); }

TFileUnit* TMainForm::OpenFactoryFile(const std::string& fileName) {
  std::string error;
  TFileUnit* factory = OpenFactoryDocument(fileName, error);
  RestoreCursor();
  if (factory == nullptr) ShowMessageBox(error, "File Error", TMessageIcon::error);
  return factory;
}

TFileUnit* TMainForm::OpenFactoryDocument(const std::string& fileName, std::string& error) {
  // A file without a Name (every 9.x file) leaves the factory this name.
  auto* factory = new TUnitSountory(MakeUniqueDocumentName("Factory", ""), fileName);
  factory->NameGivenAtOpen = 1;
  std::string reason;
  if (!factory->LoadFromFile(reason)) {
    // What was read before the failure goes with the factory.
    delete factory;
    error = CannotReadFileText(fileName, reason);
    return nullptr;
  }
  const std::string stored = StoredNameOfRead(*factory);
  if (ActionSet->Registry().NameReadDocument(*factory, stored) && factory->GetName() != stored)
    ShowSinkMessage("The Name of the Factory with original Name \"" + stored + "\" is changed to the new Name \"" +
                        factory->GetName() + "\", to keep the Names all loaded Units unique.",
                    "Name of Factory is changed", TMessageIcon::information);
  factory->ClearModified();
  ShowInFactoriesWindow(*this, factory);
  return factory;
}

void TMainForm::FileNewFactoryExecute() {
  TFactoryCreateChoice choice;
  if (FactoryCreator() && !FactoryCreator()(choice)) return;
  auto* factory = new TUnitSountory(MakeUniqueDocumentName("Factory", ""), std::string());
  factory->InitRole(static_cast<sntRoleKind>(choice.Role));
  ShowInFactoriesWindow(*this, factory);
  factory->SetTableName(choice.TableName);
  for (std::size_t group = 0; group < choice.InputGroupCounts.size(); ++group) {
    for (int i = 0; i < choice.InputGroupCounts[group]; ++i)
      factory->AddInputGroupInstanceAt(static_cast<int>(group) + 1);
  }
  for (std::size_t group = 0; group < choice.OutputGroupCounts.size(); ++group) {
    for (int i = 0; i < choice.OutputGroupCounts[group]; ++i) {
      factory->AddOutputGroupInstanceAt(static_cast<int>(group) + 1);
    }
  }
  TFormFactories::Instance()->InvalidateView();
}

bool TMainForm::FactoriesWindowShown() { return TFormFactories::Instance() != nullptr; }

bool TMainForm::FactoriesWindowCloseQuery() {
  TFormFactories* window = TFormFactories::Instance();
  return window == nullptr || window->CloseQuery();
}

void TMainForm::CloseFactoriesWindow() {
  TFormFactories* window = TFormFactories::Instance();
  if (window == nullptr) return;
  window->CloseAllFactories();
  delete window;
}

void TMainForm::MarkAllFactoriesSaved() {
  if (TFormFactories* window = TFormFactories::Instance()) window->DiscardAllChanges();
}

void TMainForm::FactoriesWindowSaveAll() {
  if (TFormFactories* window = TFormFactories::Instance()) window->FileSaveAllExecute();
}

void TMainForm::WriteFactoriesWindowXml(TXMLComplexElement* project, std::uint8_t exportMode) {
  if (TFormFactories* window = TFormFactories::Instance()) ::WriteFactoriesWindowXml(*window, project, exportMode != 0);
}

int TMainForm::FillWithFactoryNames(const TAddItem& add, int role, TFileUnit* excluded, bool withCustom) {
  TFormFactories* window = TFormFactories::Instance();
  if (window == nullptr) return 0;
  int count = 0;
  for (TUnitSountory* factory : window->GetFactories()) {
    if (factory == excluded || factory->GetName().empty()) continue;
    const int own = factory->GetSntRoleKind();
    const bool match = role == 0 || role == 255 || own == role || (withCustom && own == 0);
    if (!match) continue;
    add(factory->GetName(), factory);
    ++count;
  }
  return count;
}

std::vector<TFileUnit*> TMainForm::FactoriesOfFactoriesWindow() {
  std::vector<TFileUnit*> factories;
  if (TFormFactories* window = TFormFactories::Instance()) {
    for (TUnitSountory* factory : window->GetFactories()) factories.push_back(factory);
  }
  return factories;
}

// A project that kept the factories window brings it back, made on first use.
TFactoriesWindowState* TMainForm::FactoriesWindowStateForProject() {
  TFormFactories* window = FactoriesWindow(*this);
  window->show();
  return window;
}

// The project's main run: the factory shown in the factories window and run
// there as the user's run command of that kind would, with the window's depth,
// filter and seed.
void TMainForm::StartFactoriesWindowRun(TFileUnit* factory, std::uint8_t runKind) {
  auto* design = dynamic_cast<TUnitSountory*>(factory);
  if (design == nullptr) return;
  TFormFactories* window = FactoriesWindow(*this);
  window->ShowFactory(design);
  window->show();
  window->RunFactory(runKind);
}

void TMainForm::RepaintFactoriesWindow() {
  if (TFormFactories* window = TFormFactories::Instance()) window->InvalidateView();
}

void InstallFactoryCreator(TMainForm& form) {
  SetFactoryCreator([&form](TFactoryCreateChoice& choice) {
    // Over the window whose New Factory command asks: the main window's or the factories window's.
    TDlgSntCreate dialog(ActiveWindowOr(&form), [&form](QComboBox* tables) { form.FillWithTableNames(tables); });
    if (ShowModalDialog(&dialog) != QDialog::Accepted) return false;
    choice = dialog.GetChoice();
    return true;
  });
}
