// The worker side of a factory job: the runtime a starter made is bound to
// the open waves, shown in the factories window's tree, and run by its role.
#include "factory/runtime/sntRuntime.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "factory/sntNodeUseFactory.h"
#include "factory/sntVocabulary.h"

namespace {

// The picture of a runtime in the tree, by the role it runs as.
std::uint8_t ImageOfRole(std::uint8_t role) {
  switch (role) {
    case sntRoleChangeWW: return runtimeImageChangeWaveWindow;
    case sntRoleFormulaWave: return runtimeImageWaveFormula;
    case sntRoleActions: return runtimeImageActions;
    case sntRoleCounterIterator: return runtimeImageCounterIterator;
    case sntRoleFileIterator: return runtimeImageFileIterator;
    case sntRoleTableIterator: return runtimeImageTableIterator;
    default: return runtimeImageCustom;
  }
}

}  // namespace

void TRuntimeEngine::ExecFactoryJob() {
  TSountoryRuntime* runtime = FactoryJob.Runtime;
  if (runtime == nullptr) return;
  const TFactoryJobParams job = FactoryJob;
  std::string error;
  if (!runtime->TakeInputSoundsFromWindows(error)) {
    SetResult(false);
    SetMessage(error);
    return;
  }
  ClearRuntimeTree();
  if (job.Role != sntRoleTableIterator || job.CreateRuntime == CreateRuntimeForIteration) {
    AddRuntimeToTree(runtime, nullptr, nullptr, ImageOfRole(job.Role));
  }
  bool ok = false;
  TIterationOutcome outcome;
  switch (job.Role) {
    case sntRoleFree: ok = runtime->RunCustom(job.FilterMask, job.MaxDepth, 0, error); break;
    case sntRoleChangeWW:
      ok = runtime->RunChangeWaveWindow(job.FilterMask, job.MaxDepth, 0, job.WaveDocument, error);
      break;
    case sntRoleFormulaWave:
      ok = RunWaveFormulaToWindow(job.CreateRuntime, *runtime, job.FilterMask, job.MaxDepth, 0, error);
      break;
    case sntRoleActions: ok = runtime->RunActions(job.FilterMask, job.MaxDepth, 0, error); break;
    case sntRoleCounterIterator:
      ok = RunCounterIterator(job.CreateRuntime, *runtime, outcome, job.FilterMask, job.MaxDepth, 0, error);
      break;
    case sntRoleFileIterator: {
      static const std::vector<std::string> none;
      ok = RunFileIterator(job.CreateRuntime, *runtime, job.FileNames != nullptr ? *job.FileNames : none, outcome,
                           job.FilterMask, job.MaxDepth, 0, error);
      break;
    }
    case sntRoleTableIterator:
      ok = RunTableIterator(job.CreateRuntime, *runtime, outcome, job.FilterMask, job.MaxDepth, 0, error);
      break;
    default:
      error = "Factories of this role cannot run as a job here.";
      break;
  }
  // A job keeps only what the factories window shows: with CreateRuntimeForNode no copy.
  if (job.CreateRuntime == CreateRuntimeForNode) delete outcome.LastSelected;
  SetResult(ok);
  SetMessage(error);
}
