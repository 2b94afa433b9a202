// The run commands of the factories window start a factory job here: the
// factory is validated, gets a new runtime, the user gives the input values
// (and for a File Iterator the files), and job 0 runs it by its role.
#include "factory/Templsnt.h"
#include "factory/runtime/FileIteratePicker.h"
#include "factory/runtime/sntRuntime.h"
#include "factory/runtime/sntRuntimeAssertion.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "factory/sntNodeUseFactory.h"
#include "factory/unitSnt.h"
#include "foundation/Fundamenteel/installed.h"
#include "foundation/guialg.h"
#include "sound/SoundContainer.h"
#include "wave/unitwave.h"

namespace {

constinit TInstalled<TFileIteratePicker> picker;

// The factory is one of the three iterators or of the other role; else the
// assertion box.
bool RoleAmong(const TUnitSountory& factory, sntRoleKind other, const char* assertion) {
  const sntRoleKind role = factory.GetSntRoleKind();
  if (role == other || IsIteratorRole(role)) return true;
  RuntimeAssertion(__FILE__, assertion, __LINE__);
  return false;
}

}  // namespace

TFileIteratePicker* SetFileIteratePicker(TFileIteratePicker* p) { return picker.Install(p); }
TFileIteratePicker* FileIteratePicker() { return picker.Installed(); }

std::uint8_t TRuntimeEngine::CreateRuntimeOption() const {
  const TJobFactoriesWindow* window = factoriesWindow.load();
  return window != nullptr ? window->GetCreateRuntimeKind() : CreateRuntimeForNode;
}

std::uint8_t TRuntimeEngine::RunFilterOption() const {
  const TJobFactoriesWindow* window = factoriesWindow.load();
  return window != nullptr ? window->GetRunFilter() : 7;
}

bool TRuntimeEngine::StartFactoryRun(TUnitSountory* factory, int maxDepth, std::uint8_t filterMask,
                                     std::uint8_t role) {
  if (!factory->CheckBeforeRun()) return false;
  auto* runtime = new TSountoryRuntime(factory);
  factory->SetRuntime(runtime);
  const bool iteration = role != sntRoleFree && role != sntRoleActions;
  std::vector<const TSountoryRuntimeInput*> leaveOut;
  const sntRoleKind own = factory->GetSntRoleKind();
  if (iteration && (own == sntRoleFileIterator || own == sntRoleTableIterator)) {
    // Their count comes from the files or the ticked rows.
    if (const TSountoryRuntimeInput* count = runtime->FindInput("Count")) leaveOut.push_back(count);
  }
  std::string error;
  // A cancel leaves the new runtime as the factory's runtime.
  if (!runtime->AskInputValues(error, iteration, factory, leaveOut)) return false;
  if (iteration && own == sntRoleFileIterator && !AskFilesToIterate(*runtime)) return false;
  // Table windows drop the editors of their rows while the job runs.
  if (mainWindow != nullptr) mainWindow->RefreshTableWindowRows();
  return RunFactoryJob(runtime, maxDepth, filterMask, role, nullptr);
}

bool TRuntimeEngine::RunDirect(TUnitSountory* factory, int maxDepth, std::uint8_t filterMask) {
  if (factory == nullptr) return false;
  return StartFactoryRun(factory, maxDepth, filterMask, sntRoleFree);
}

bool TRuntimeEngine::RunAction(TUnitSountory* factory, int maxDepth, std::uint8_t filterMask) {
  if (factory == nullptr) return false;
  // Shown, but the factory still runs once as an Actions factory.
  RoleAmong(*factory, sntRoleActions,
            "unitSountory->GetSntRoleKind() == sntRoleCounterIterator || unitSountory->GetSntRoleKind() == "
            "sntRoleFileIterator || unitSountory->GetSntRoleKind() == sntRoleTableIterator || "
            "unitSountory->GetSntRoleKind() == sntRoleActions");
  return StartFactoryRun(factory, maxDepth, filterMask, sntRoleActions);
}

bool TRuntimeEngine::RunIteration(TUnitSountory* factory, int maxDepth, std::uint8_t filterMask) {
  if (factory == nullptr) return false;
  if (!RoleAmong(*factory, sntRoleFormulaWave,
                 "unitSountory->GetSntRoleKind() == sntRoleCounterIterator || unitSountory->GetSntRoleKind() == "
                 "sntRoleFileIterator || unitSountory->GetSntRoleKind() == sntRoleTableIterator || "
                 "unitSountory->GetSntRoleKind() == sntRoleFormulaWave")) {
    return false;
  }
  return StartFactoryRun(factory, maxDepth, filterMask, static_cast<std::uint8_t>(factory->GetSntRoleKind()));
}

bool TRuntimeEngine::RunChangeWaveWindow(TUnitSountory* factory, int maxDepth, TUnitWave* document,
                                         std::string& error) {
  if (factory == nullptr || document == nullptr || !factory->CheckBeforeRun()) return false;
  auto* runtime = new TSountoryRuntime(factory);
  factory->SetRuntime(runtime);
  runtime->SetSntStatus(sntNodeBefore);
  const TTemplateSountory* roleTemplate = FindTemplateSountory(sntRoleChangeWW);
  if (roleTemplate == nullptr || !roleTemplate->Check(*factory, error)) return false;
  TSountoryRuntimeInput* selectBegin = runtime->FindInput("Select Begin");
  TSountoryRuntimeInput* selectEnd = runtime->FindInput("Select End");
  TSountoryRuntimeInput* replaceBegin = runtime->FindInput("Replace Begin");
  TSountoryRuntimeInput* replaceEnd = runtime->FindInput("Replace End");
  if (!runtime->AskInputValues(error, true, factory)) return false;
  if (TSountoryRuntimeInput* wave = runtime->FindInput("Wave")) wave->SetSound(new TSountorySound(document->GetSound()));
  const auto position = [](TSountoryRuntimeInput* input, int value) {
    if (input != nullptr) input->SetValue(TSountoryValue(value, GHDWaveCount));
  };
  position(selectBegin, document->GetSelBegin());
  position(selectEnd, document->GetSelEnd());
  position(replaceBegin, document->GetSelMin());
  position(replaceEnd, document->GetSelMax());
  const std::uint8_t filterMask = RunFilterOption();
  if (mainWindow != nullptr) mainWindow->RefreshTableWindowRows();
  return RunFactoryJob(runtime, maxDepth, filterMask, sntRoleChangeWW, document);
}

bool TRuntimeEngine::AskFilesToIterate(TSountoryRuntime& runtime) {
  TFileIteratePicker* p = FileIteratePicker();
  TFileIteratePick pick;
  if (p == nullptr || !p->PickFiles("Run Factory File Iterator", 0, true, true, pick)) return false;
  if (TSountoryRuntimeInput* overwrite = runtime.FindInput("Overwrite Files")) {
    overwrite->SetValue(TSountoryValue(pick.OverwriteFiles ? 1.0 : 0.0, GHDBoolean));
  }
  if (TSountoryRuntimeInput* folders = runtime.FindInput("Create Directories")) {
    folders->SetValue(TSountoryValue(pick.CreateDirectories ? 1.0 : 0.0, GHDBoolean));
  }
  // The engine's own copy: the dialog's list may go before the job reads it.
  iterateFiles = std::move(pick.Paths);
  return true;
}
