// The factories the music side runs while it renders: a Note Player factory
// per note of a factory player, a Music Processor factory per processed
// stave or note group. Both run synchronously on the rendering thread.
#include "factory/Templsnt.h"
#include "factory/FactoryMainWindow.h"
#include "factory/runtime/ActionCreateSound.h"
#include "factory/runtime/sntRuntime.h"
#include "factory/runtime/sntRuntimeAssertion.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "factory/unitSnt.h"
#include "foundation/guialg.h"
#include "sound/SoundContainer.h"

namespace {

// The factory's validation and its role's template; false with the composed text.
bool CheckMusicFactory(TUnitSountory& factory, int role, std::string& error) {
  const std::string prefix = "Cannot run Factory \"" + factory.Name + "\" :\nValidation failed: ";
  std::string message;
  if (!factory.Validate(FactoryMainWindow().NextPassStamp(), message)) {
    error = prefix + message;
    return false;
  }
  const TTemplateSountory* roleTemplate = FindTemplateSountory(role);
  if (roleTemplate != nullptr && !roleTemplate->Check(factory, message)) {
    error = prefix + message;
    return false;
  }
  return true;
}

void SetInput(TSountoryRuntime& runtime, const char* name, double value, TValueKind kind) {
  if (TSountoryRuntimeInput* input = runtime.FindInput(name)) input->SetValue(TSountoryValue(value, kind));
}

std::string NoWave(const TUnitSountory& factory) { return "Factory  \"" + factory.Name + "\" generated no Wave."; }

// A runtime outside a music job becomes the factory's current one. The
// factories window may show the one it replaces, so the replacement is made
// on the main thread, which a note's sound on the worker waits for.
void MakeCurrentRuntime(TRuntimeEngine& engine, TUnitSountory& factory, TSountoryRuntime* runtime) {
  engine.RunOnMainThread([&] { factory.SetRuntime(runtime); });
}

}  // namespace

bool TRuntimeEngine::RunNotePlayer(int maxDepth, TUnitSountory* factory, const TNoteFactoryValues& values,
                                   Sound*& sound, double& shift, std::string& error) {
  sound = nullptr;
  shift = 0.0;
  if (factory == nullptr) {
    RuntimeAssertion(__FILE__, "onePlayer->GetOnePlayerProps().FactoryPlayerProps.UnitSountory", __LINE__);
    return false;
  }
  TActionCreateSound* job = GetRunningMusicJob();
  // Every note of a music job runs the same runtime: the factory, which
  // cannot change while the job runs, is validated when that runtime is made.
  TSountoryRuntime* runtime = job != nullptr ? job->FindRuntime(factory) : nullptr;
  if (runtime == nullptr) {
    if (!CheckMusicFactory(*factory, sntRoleNotePlayer, error)) return false;
    if (job != nullptr) {
      runtime = job->GetRuntime(factory, runtimeImageNotePlayer);
    } else {
      // The factory keeps it, and with it the sound handed out.
      runtime = new TSountoryRuntime(factory);
      MakeCurrentRuntime(*this, *factory, runtime);
    }
  }
  runtime->SetSntStatus(sntNodeBefore);
  SetInput(*runtime, "Frequency", values.Period != 0.0 ? 1.0 / values.Period : 0.0, GHDFrequency);
  SetInput(*runtime, "Length", values.Length, GHDFactor);
  SetInput(*runtime, "Music Position", values.MusicPosition, GHDFactor);
  SetInput(*runtime, "Total Music Bars", values.TotalMusicBars, GHDFactor);
  SetInput(*runtime, "Tempo", values.Tempo, GHDTime);
  SetInput(*runtime, "Volume Factor", values.VolumeFactor, GHDFactor);
  if (!runtime->RunChecked(jobFilter, maxDepth, 0, error)) {
    error = "in Factory \"" + factory->Name + "\": " + error;
    return false;
  }
  TSountoryRuntimeOutput* wave = runtime->FindOutput("Wave");
  TRuntimeSoundLease lease;
  if (wave != nullptr) lease = wave->GetSound();
  if (!lease.HasSound()) {
    error = NoWave(*factory);
    return false;
  }
  // Private to the output's handle, which keeps owning it.
  sound = lease.Handle()->GetEditSound();
  if (const TSountoryRuntimeOutput* horizontal = runtime->FindOutput("Horizontal Shift")) {
    if (horizontal->HasValue()) shift = horizontal->GetValue().Number();
  }
  return true;
}

bool TRuntimeEngine::RunMusicProcessor(TUnitSountory* factory, int maxDepth, TMusicProcessorPart& part,
                                       std::string& error) {
  if (factory == nullptr) {
    RuntimeAssertion(__FILE__, "unitSountory", __LINE__);
    return false;
  }
  if (!CheckMusicFactory(*factory, sntRoleMusicProcessor, error)) return false;
  TSountoryRuntime* runtime = nullptr;
  if (TActionCreateSound* job = GetRunningMusicJob()) {
    TSountoryRuntime* shared = job->GetRuntime(factory, runtimeImageMusicProcessor);
    runtime = shared->AppendCopy();
    AddRuntimeToTree(runtime, nullptr, shared, runtimeImageMusicProcessor);
  } else {
    runtime = new TSountoryRuntime(factory);
    MakeCurrentRuntime(*this, *factory, runtime);
  }
  runtime->SetSntStatus(sntNodeBefore);
  if (TSountoryRuntimeInput* wave = runtime->FindInput("Wave")) {
    wave->SetSound(part.GetSound() != nullptr ? new TSountorySound(*part.GetSound()) : nullptr);
  }
  if (!runtime->RunChecked(jobFilter, maxDepth, 0, error)) return false;
  const TSountoryRuntimeOutput* wave = runtime->FindOutput("Wave");
  TSountorySound* handle = nullptr;
  if (wave != nullptr && wave->HasSound()) handle = wave->GetSound().NewSharedHandle();
  part.SetSound(handle);
  if (part.GetSound() == nullptr) {
    error = NoWave(*factory);
    return false;
  }
  double shift = 0.0;
  if (const TSountoryRuntimeOutput* horizontal = runtime->FindOutput("Horizontal Shift")) {
    if (horizontal->HasValue()) shift = horizontal->GetValue().Number();
  }
  part.ShiftStart(shift);
  return true;
}

void TRuntimeEngine::DestroyRuntime(const std::vector<TUnitSountory*>& factories) {
  // A job still running keeps its own.
  if (!JobPending()) musicJob.reset();
  for (TUnitSountory* factory : factories) {
    if (factory != nullptr) factory->SetRuntime(nullptr);
  }
}

void TRuntimeEngine::ForgetFactory(const TUnitSountory* factory) {
  if (musicJob != nullptr) musicJob->ForgetFactory(factory);
}
