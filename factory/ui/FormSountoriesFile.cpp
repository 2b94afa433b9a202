// The file commands of the factories window: new, open, duplicate, save,
// save as, save all, revert and close, and the project's temporary copies.
#include <QDir>

#include "factory/FactoryMainWindow.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "factory/ui/FormSountories.h"
#include "factory/ui/ViewSountory.h"
#include "factory/unitSnt.h"
#include "platform/filedialogs.h"
#include "platform/filenames.h"
#include "platform/messagebox.h"
#include "platform/questionbox.h"
#include "platform/screencursor.h"

namespace {

TFileDialogSpec SaveDialogFact() {
  TFileDialogSpec spec = FileDialogSpec("Save Factory", "bqf",
                                        "Factory Files (*.bqf)|*.bqf|XML Files (*.xml)|*.xml|All files (*.*)|*.*");
  spec.OverwritePrompt = true;
  return spec;
}

// The hourglass while a factory is read or written; the cursor shown before
// comes back when the scope ends.
class THourGlass {
 public:
  THourGlass() : previous(GetScreenCursor()) { SetScreenCursor(crHourGlass); }
  ~THourGlass() { SetScreenCursor(previous); }
  THourGlass(const THourGlass&) = delete;
  THourGlass& operator=(const THourGlass&) = delete;

 private:
  int previous;
};

void CannotRead(const std::string& name, const std::string& reason) {
  ShowMessageBox("Cannot read file: \"" + name + "\": " + reason, "File Error", TMessageIcon::error);
}

}  // namespace

void TFormFactories::SaveProjectAfterCommand() {
  if (hooks.SaveProjectIfOpen && !hooks.SaveProjectIfOpen()) {
    ShowMessageBox("Error when saving Project", "Error when saving Project", TMessageIcon::error);
  }
}

void TFormFactories::FileNewFactExecute() {
  if (hooks.NewFactory) hooks.NewFactory();
}

void TFormFactories::FileOpenFactExecute() {
  if (hooks.OpenFactories) hooks.OpenFactories();
}

void TFormFactories::FileDuplicateFactExecute() {
  TUnitSountory* original = shownDesign;
  if (original == nullptr) {
    InvalidateView();
    return;
  }
  const std::string name = hooks.MakeUniqueDocumentName
                               ? hooks.MakeUniqueDocumentName("Copy", "of " + original->GetName())
                               : "Copy 1 of " + original->GetName();
  auto* copy = new TUnitSountory(name, std::string());
  AddFactory(copy);
  ShowFactory(copy);
  std::string error;
  bool copied = false;
  {
    const THourGlass hourGlass;
    // The copy keeps its own name: the tree is read without the original's name.
    copied = copy->CopyFrom(*original, error);
  }
  if (!copied) CannotRead(name, error);
  InvalidateView();
}

bool TFormFactories::SaveFactory(TUnitSountory* factory) {
  if (factory == nullptr) return false;
  if (factory->HasNoFileName()) return SaveFactoryAs(factory);
  // The write reports its own failure; a failed write is no save (Close must not delete the factory).
  bool written = false;
  {
    const THourGlass hourGlass;
    written = factory->Save();
  }
  if (written) factory->ClearModified();
  return written;
}

bool TFormFactories::SaveFactoryAs(TUnitSountory* factory) {
  if (factory == nullptr) return false;
  std::string fileName;
  if (!RunSaveDialog(InFolderOf(SaveDialogFact(), factory->FileName), fileName, this)) return false;
  bool written = false;
  {
    const THourGlass hourGlass;
    written = factory->SaveToFile(fileName);
  }
  if (!written) return false;
  // The name is taken only after a good write.
  factory->SetFileName(fileName);
  factory->ClearModified();
  UpdateCaption();
  return true;
}

// While a job runs the save commands are disabled, and write nothing when they come anyway.

void TFormFactories::FileSaveExecute() {
  if (RuntimeEngine().IsWaiting()) return;
  SaveFactory(GetCurrentFactory());
  SaveProjectAfterCommand();
  UpdateActionStates();
}

void TFormFactories::FileSaveAsExecute() {
  if (RuntimeEngine().IsWaiting()) return;
  if (shownDesign == nullptr) return;
  SaveFactoryAs(shownDesign);
  SaveProjectAfterCommand();
  UpdateActionStates();
}

void TFormFactories::FileSaveAllExecute() {
  if (RuntimeEngine().IsWaiting()) return;
  const std::vector<TUnitSountory*> all = factories;
  for (TUnitSountory* factory : all) {
    if (factory->NeedsSaving()) SaveFactory(factory);
  }
  SaveProjectAfterCommand();
  UpdateActionStates();
}

bool TFormFactories::RevertFactory(TUnitSountory* old) {
  if (old == nullptr || old->HasNoFileName()) return false;
  auto* fresh = new TUnitSountory(old->GetName(), old->FileName);
  // Left set by a file that stores no name.
  fresh->NameGivenAtOpen = 1;
  std::string error;
  bool read = false;
  {
    const THourGlass hourGlass;
    read = fresh->LoadFromFile(error);
  }
  if (!read) {
    delete fresh;
    CannotRead(old->FileName, error);
    return false;
  }
  // The name the window shows stays where the file's is another's.
  FactoryMainWindow().NameRevertedFactory(*fresh, fresh->NameGivenAtOpen != 0 ? std::string() : fresh->GetName(), *old);
  ReplaceFactory(old, fresh);
  delete old;
  RestoreHorzScroll();
  RestoreVertScroll();
  InvalidateView();
  UpdateCaption();
  return true;
}

void TFormFactories::FileRevertExecute() {
  if (shownDesign == nullptr) return;
  RevertFactory(shownDesign);
  SaveProjectAfterCommand();
  UpdateActionStates();
}

bool TFormFactories::QuerySaveFactory(TUnitSountory* factory) {
  if (!factory->NeedsSaving()) return true;
  switch (AskYesNoCancel(factory->GetSaveQuestion(), "You have unsaved changes")) {
    case TQuestionAnswer::yes:
      return SaveFactory(factory);
    case TQuestionAnswer::no:
      return true;
    default:
      return false;
  }
}

void TFormFactories::CloseFactory(TUnitSountory* factory) {
  RemoveFactory(factory);
  // The latest music job keeps no runtime of a factory that is gone.
  if (TRuntimeEngine* engine = TRuntimeEngine::Current()) engine->ForgetFactory(factory);
  delete factory;
  if (!factories.empty() && shownDesign == nullptr && shownRuntime == nullptr) ShowSelectedTab();
  InvalidateView();
}

void TFormFactories::FileCloseExecute() {
  TUnitSountory* current = shownDesign;
  if (current == nullptr) return;
  if (QuerySaveFactory(current)) CloseFactory(current);
  InvalidateView();
}

bool TFormFactories::SaveTempFiles(const std::string& projectFileName, bool all, int firstIndex) {
  const auto slash = projectFileName.rfind('/');
  int n = firstIndex;
  for (TUnitSountory* factory : factories) {
    if (!factory->NeedsSaving() && !all) {
      factory->TempIndex = -1;
      continue;
    }
    factory->TempIndex = n;
    if (slash == std::string::npos) return false;
    const std::string folder = projectFileName.substr(0, slash);
    std::string base = projectFileName.substr(slash + 1);
    const auto point = base.rfind('.');
    if (point != std::string::npos) base.erase(point);
    const std::string tempFolder = folder + "/" + base + "TempSaveFiles";
    if (!QDir().mkpath(FileNameToQt(tempFolder))) return false;
    if (!factory->SaveToFile(tempFolder + "/newProjectWindowFile" + std::to_string(n) + ".bqf")) return false;
    ++n;
  }
  return true;
}

TFactoryCreator& FactoryCreator() {
  static TFactoryCreator creator;
  return creator;
}

TFactoryCreator SetFactoryCreator(TFactoryCreator creator) {
  TFactoryCreator previous = std::move(FactoryCreator());
  FactoryCreator() = std::move(creator);
  return previous;
}
