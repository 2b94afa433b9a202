#include "factory/runtime/sntRuntimeEngine.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "factory/runtime/ActionCreateSound.h"
#include "factory/runtime/sntRuntime.h"
#include "factory/runtime/sntRuntimeNode.h"
#include "foundation/Fundamenteel/runtimerandom.h"
#include "foundation/Fundamenteel/samplehold.h"
#include "foundation/guialg.h"
#include "sound/SoundContainer.h"
#include "sound/SoundPlay.h"
#include "sound/sound.h"

namespace {

const char runError[] = "Run Error";

// The lock of the window requests. The main thread holds it while it draws
// what was asked, with its sample hold taken. A thread that must wait for it
// lets go of its sample hold meanwhile, as around every wait for the main
// thread, and takes the hold up again only after it has let go of the lock:
// no thread takes the hold while it holds the lock, so every thread takes
// the two in the same order.
class TRequestsLock {
 public:
  explicit TRequestsLock(std::mutex& mutex) : lock(mutex, std::try_to_lock) {
    if (lock.owns_lock()) return;
    pause.emplace();
    lock.lock();
  }
  TRequestsLock(const TRequestsLock&) = delete;
  TRequestsLock& operator=(const TRequestsLock&) = delete;

 private:
  std::optional<TSampleHoldPause> pause;  // ends after the lock
  std::unique_lock<std::mutex> lock;
};
}  // namespace

namespace {

// Nodes that use a factory run through the engine that exists.
class TEngineNodeRunner final : public TUseFactoryNodeRunner {
 public:
  explicit TEngineNodeRunner(TRuntimeEngine& engine) : engine(engine) {}
  bool RunUseFactoryNode(int maxDepth, int depth, TSountoryRuntimeNodeUseFactory& node, std::string& error) override {
    return engine.RunUseFactoryNode(maxDepth, depth, node, error);
  }

 private:
  TRuntimeEngine& engine;
};

}  // namespace

TRuntimeEngine::TRuntimeEngine(TJobThreadHost* jobHost, TRuntimeMainWindow* window)
    : TJobEngine(jobHost, window), mainWindow(window) {
  InstallRuntimeHooks();
  nodeRunner = std::make_unique<TEngineNodeRunner>(*this);
  previousNodeRunner = SetUseFactoryNodeRunner(nodeRunner.get());
}

TRuntimeEngine::~TRuntimeEngine() {
  // The end callbacks of the factory and music jobs use this engine's fields.
  StopJobAndWait();
  ReleaseWorker();
  delete symbolSound;
  {
    std::lock_guard<std::mutex> lock(windowRequests->mutex);
    windowRequests->alive = false;
  }
  // From here on the built-in idle engine answers, and Current() is null.
  if (&RuntimeEngine() == this) InstallRuntimeEngine(nullptr);
  // A runner installed since stays.
  TUseFactoryNodeRunner* installed = SetUseFactoryNodeRunner(previousNodeRunner);
  if (installed != nodeRunner.get()) SetUseFactoryNodeRunner(installed);
}

TRuntimeEngine* TRuntimeEngine::Current() { return dynamic_cast<TRuntimeEngine*>(&RuntimeEngine()); }

TActionCreateSound* TRuntimeEngine::GetRunningMusicJob() const {
  // Written before the worker starts and cleared after it has ended, so the worker reads it safely.
  const bool running = JobPending() && GetWorker() != nullptr && GetWorker()->GetJobKind() == threadJobCreateSound;
  return running ? musicJob.get() : nullptr;
}

void TRuntimeEngine::InstallRuntimeHooks() {
  Hooks.CarryOutResults = [](TSountoryRuntime* runtime, std::uint8_t filter, std::string& error) {
    return runtime != nullptr && runtime->CarryOutResults(filter, error);
  };
  Hooks.RuntimeOfNode = [](TSountoryRuntimeNode* node) { return node->GetOwnerRuntime(); };
  Hooks.RefreshNodeInWindow = [](TSountoryRuntimeNode* node) { node->RefreshInWindow(); };
  Hooks.RepaintRuntimeInWindow = [](TSountoryRuntime* runtime) { runtime->RepaintInWindow(); };
  Hooks.ExecFactoryJob = [](TRuntimeEngine& engine) { engine.ExecFactoryJob(); };
}

// ---- Starting jobs ------------------------------------------------------------

bool TRuntimeEngine::RunSymbolSound(TStaveSymbol* staveSymbol, bool autoNoteFlag) {
  if (RefuseStart()) return false;
  symbol = staveSymbol;
  autoNote = autoNoteFlag;
  jobFilter = RunFilterOption();
  BeginJob();
  StartWorker(
      threadJobSymbolSound, [this] { ExecSymbolSound(); }, [this] { OnSymbolSoundTerminate(); });
  return true;
}

bool TRuntimeEngine::RunFactoryJob(TSountoryRuntime* runtime, int maxDepth, std::uint8_t filterMask, std::uint8_t role,
                                   TUnitWave* waveDocumentOfJob) {
  if (RefuseStart()) return false;
  FactoryJob.Runtime = runtime;
  FactoryJob.MaxDepth = maxDepth;
  FactoryJob.FilterMask = filterMask;
  FactoryJob.Role = role;
  FactoryJob.WaveDocument = waveDocumentOfJob;
  // The worker reads the run settings copied here, never the windows.
  FactoryJob.CreateRuntime = CreateRuntimeOption();
  jobFilter = filterMask;
  FactoryJob.FileNames = &iterateFiles;
  FactoryJob.FileCount = static_cast<int>(iterateFiles.size());
  // A worker side that ends without writing the result has failed.
  result = false;
  // Seeded here, on the main thread; the worker's sequence goes on from it.
  if (TJobFactoriesWindow* window = factoriesWindow.load()) window->ApplyRandomSeed();
  FactoryJob.RandomState = rtl::seedState();
  BeginJob();
  StartWorker(
      threadJobFactory,
      [this] {
        // The run draws from a sequence of its own: a seeded run repeats
        // whatever the main thread draws meanwhile.
        rtl::TThreadSequenceScope sequence;
        rtl::setSeedState(FactoryJob.RandomState);
        if (Hooks.ExecFactoryJob) Hooks.ExecFactoryJob(*this);
      },
      [this] { OnFactoryJobTerminate(); });
  return true;
}

bool TRuntimeEngine::RunActionCreateSound(std::unique_ptr<TActionCreateSound> job, int) {
  if (RefuseStart()) return false;
  // The previous job goes with the runtimes of its factories.
  musicJob = std::move(job);
  jobFilter = RunFilterOption();
  result = false;
  BeginJob();
  if (Hooks.PrepareCreateSound) Hooks.PrepareCreateSound(musicJob.get());
  StartWorker(
      threadJobCreateSound,
      [this] {
        rtl::TThreadSequenceScope sequence;
        ExecCreateSound();
      },
      [this] { OnCreateSoundTerminate(); });
  return true;
}

// ---- The worker ---------------------------------------------------------------

void TRuntimeEngine::ExecCreateSound() {
  ClearRuntimeTree();
  if (!Hooks.GenerateSound) return;
  std::string error;
  const bool ok = Hooks.GenerateSound(musicJob.get(), error);
  result = ok;
  SetMessage(error);
}

void TRuntimeEngine::ExecSymbolSound() {
  if (Hooks.RenderSymbolSound) symbolSound = Hooks.RenderSymbolSound(symbol);
}

// ---- End callbacks --------------------------------------------------------------

void TRuntimeEngine::OnSymbolSoundTerminate() {
  if (symbolSound != nullptr) {
    if (const Sound* sound = symbolSound->GetContentSound()) {
      sound->Play(false, autoNote ? audioPlayerPlayAutoNote : audioPlayerPlayOther);
    }
    delete symbolSound;
    symbolSound = nullptr;
  }
  EndJob();
}

void TRuntimeEngine::OnFactoryJobTerminate() {
  EndJob();
  if (!result) ShowSinkMessage(GetMessage(), runError, TMessageIcon::error);
  if (TJobFactoriesWindow* window = factoriesWindow.load()) window->RefreshRuntime();
  if (FactoryJob.WaveDocument != nullptr && Hooks.RefreshWaveViews) Hooks.RefreshWaveViews(FactoryJob.WaveDocument);
  if (mainWindow != nullptr) mainWindow->RefreshTableWindowRows();
}

void TRuntimeEngine::OnCreateSoundTerminate() {
  EndJob();
  if (Hooks.FinishCreateSound) Hooks.FinishCreateSound(musicJob.get(), result);
  if (!result) ShowSinkMessage(GetMessage(), runError, TMessageIcon::error);
  if (TJobFactoriesWindow* window = factoriesWindow.load()) window->RefreshRuntime();
}

// ---- Hand-over ------------------------------------------------------------------

void TRuntimeEngine::NewWaveWindow(const std::string& name, std::int32_t begin, std::int32_t end, Sound* sound,
                                   TFileUnit* source) {
  HandOver([&] {
    if (mainWindow != nullptr) mainWindow->NewWaveWindowFromSound(name, begin, end, sound, source);
  });
}

void TRuntimeEngine::SetProgress(double position) {
  TActionCreateSound* job = musicJob.get();
  TJobThreadHost* host = GetHost();
  if (OnMainThread() || host == nullptr || GetWorker() == nullptr) {
    HandOver([&] {
      if (job != nullptr && Hooks.ProgressCreateSound) Hooks.ProgressCreateSound(job, job->ProgressStep, position);
    });
    return;
  }
  if (job == nullptr) return;
  // The worker renders on while the window shows the step: a wait for every
  // step would cost the job more than the step itself. The step's number is
  // taken now, while the worker still owns it.
  const int step = job->ProgressStep;
  std::shared_ptr<TWindowRequests> shared = windowRequests;
  host->Post([this, shared, job, step, position] {
    {
      std::lock_guard<std::mutex> lock(shared->mutex);
      if (!shared->alive) return;
    }
    if (GetRunningMusicJob() == job && Hooks.ProgressCreateSound) Hooks.ProgressCreateSound(job, step, position);
  });
}

bool TRuntimeEngine::CarryOutResults(TSountoryRuntime* runtime, std::uint8_t filterMask, std::string& error) {
  bool ok = false;
  HandOver([&] {
    if (Hooks.CarryOutResults) ok = Hooks.CarryOutResults(runtime, filterMask, error);
  });
  return ok;
}

void TRuntimeEngine::RefreshRuntimeNode(TSountoryRuntimeNode* node) { WindowRequest(node, nullptr); }

void TRuntimeEngine::RepaintRuntime(TSountoryRuntime* runtime) { WindowRequest(nullptr, runtime); }

void TRuntimeEngine::WindowRequest(TSountoryRuntimeNode* node, TSountoryRuntime* runtime) {
  if (factoriesWindow.load() == nullptr) return;
  if (!OnMainThread() && GetHost() != nullptr) {
    PostWindowRequest(node, runtime);
  } else if (node != nullptr) {
    DeliverNodeRefresh(node);
  } else {
    DeliverRuntimeRepaint(runtime);
  }
}

void TRuntimeEngine::PostWindowRequest(TSountoryRuntimeNode* node, TSountoryRuntime* runtime) {
  TWindowRequests& requests = *windowRequests;
  bool post = false;
  {
    const TRequestsLock lock(requests.mutex);
    if (node != nullptr && std::find(requests.nodes.begin(), requests.nodes.end(), node) == requests.nodes.end()) {
      requests.nodes.push_back(node);
    }
    if (runtime != nullptr &&
        std::find(requests.runtimes.begin(), requests.runtimes.end(), runtime) == requests.runtimes.end()) {
      requests.runtimes.push_back(runtime);
    }
    post = !requests.posted;
    requests.posted = true;
  }
  if (!post) return;
  std::shared_ptr<TWindowRequests> shared = windowRequests;
  GetHost()->Post([this, shared] {
    std::lock_guard<std::mutex> lock(shared->mutex);
    if (shared->alive) DeliverWindowRequests();
  });
}

void TRuntimeEngine::DeliverWindowRequests() {
  // Under the requests' lock: an object going meanwhile waits in ForgetRuntimeObject.
  TWindowRequests& requests = *windowRequests;
  requests.posted = false;
  for (TSountoryRuntimeNode* node : requests.nodes) DeliverNodeRefresh(node);
  for (TSountoryRuntime* runtime : requests.runtimes) DeliverRuntimeRepaint(runtime);
  requests.nodes.clear();
  requests.runtimes.clear();
}

void TRuntimeEngine::DeliverNodeRefresh(TSountoryRuntimeNode* node) {
  TJobFactoriesWindow* window = factoriesWindow.load();
  if (window == nullptr) return;
  TSountoryRuntime* runtime = Hooks.RuntimeOfNode ? Hooks.RuntimeOfNode(node) : nullptr;
  if (!window->IsRuntimeShown(runtime)) return;
  if (Hooks.RefreshNodeInWindow) Hooks.RefreshNodeInWindow(node);
}

void TRuntimeEngine::DeliverRuntimeRepaint(TSountoryRuntime* runtime) {
  if (factoriesWindow.load() == nullptr) return;
  if (Hooks.RepaintRuntimeInWindow) Hooks.RepaintRuntimeInWindow(runtime);
}

void TRuntimeEngine::ForgetRuntimeObject(const void* object) {
  TWindowRequests& requests = *windowRequests;
  bool inTree = false;
  {
    const TRequestsLock lock(requests.mutex);
    requests.nodes.erase(std::remove(requests.nodes.begin(), requests.nodes.end(), object), requests.nodes.end());
    requests.runtimes.erase(std::remove(requests.runtimes.begin(), requests.runtimes.end(), object),
                            requests.runtimes.end());
    inTree = requests.inTree.erase(object) > 0;
  }
  // Not under the lock: the main thread may be waiting for it meanwhile.
  if (!inTree || factoriesWindow.load() == nullptr) return;
  HandOver([&] {
    if (TJobFactoriesWindow* window = factoriesWindow.load()) window->ForgetTreeRuntime(object);
  });
}

void TRuntimeEngine::ClearRuntimeTree() {
  {
    TWindowRequests& requests = *windowRequests;
    const TRequestsLock lock(requests.mutex);
    requests.inTree.clear();
  }
  if (factoriesWindow.load() == nullptr) return;
  HandOver([&] {
    if (TJobFactoriesWindow* window = factoriesWindow.load()) window->ClearRuntimeTree();
  });
}

void TRuntimeEngine::AddRuntimeToTree(TSountoryRuntime* runtime, TSountoryRuntimeNode* node, TSountoryRuntime* parent,
                                      std::uint8_t imageKind) {
  if (treeBlockCount > 0 || factoriesWindow.load() == nullptr) return;
  {
    TWindowRequests& requests = *windowRequests;
    const TRequestsLock lock(requests.mutex);
    requests.inTree.insert(runtime);
  }
  HandOver([&] {
    if (TJobFactoriesWindow* window = factoriesWindow.load()) window->AddRuntimeToTree(runtime, node, parent, imageKind);
  });
}
