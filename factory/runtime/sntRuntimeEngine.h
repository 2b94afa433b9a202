// The global job engine: every long operation of the program runs as a job,
// one at a time, on one worker thread, while the main thread keeps the
// windows alive. The engine starts a job, runs the worker side of its kind,
// hands window work from the worker to the main thread, and ends the job on
// the main thread through the end callback of its kind. Its state, stop
// request and message live in TRuntimeEngineBase, which every long loop
// polls. The main window creates it idle and deletes it; while it exists it
// answers RuntimeEngine().
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "factory/runtime/JobThreadHost.h"
#include "factory/runtime/JobWindows.h"
#include "foundation/RuntimeJobs.h"
#include "foundation/RuntimeState.h"

class Sound;
class TFileUnit;
class TResetDieProps;
class TSountorySound;
class TSountoryRuntime;      // the run-time copy of a factory
class TSountoryRuntimeNode;  // one node of it
class TSountoryRuntimeNodeUseFactory;
class TUseFactoryNodeRunner;
class TActionCreateSound;    // one music-to-sound job
class TStaveSymbol;          // one symbol of a music stave
class TUnitWave;             // the wave document
class TUnitSountory;         // the design factory
class TRuntimeEngine;

// Set while the worker thread executes a job, cleared when it ends.
extern std::atomic<std::uint8_t> InWorkerFlag;

// Pictures of the factories window's tree of runtime objects, by the role or
// node kind a runtime runs as.
enum TRuntimeImageKind : std::uint8_t {
  runtimeImageCounterIterator = 0,
  runtimeImageFileIterator = 1,
  runtimeImageLoopAndMix = 2,     // Mix Loop nodes
  runtimeImageTableIterator = 3,
  runtimeImageCustom = 4,         // Direct nodes
  runtimeImageActions = 5,        // Action nodes
  runtimeImageChangeWaveWindow = 6,
  runtimeImageWaveFormula = 7,    // Formula Wave nodes
  runtimeImageMusicProcessor = 8,
  runtimeImageNotePlayer = 9,
};
inline constexpr int RuntimeImageKindCount = 10;
// The picture of a child runtime run by a node of a kind that uses a factory.
std::uint8_t RuntimeImageOfNodeKind(int nodeKind);

// The parts of a job that belong to the runtime graph, the windows and the
// music side. The engine fills those of the runtime graph itself (the first
// five); the main window fills the others when it wires the engine: the wave
// windows' refresh with the factories window's services, the music ones with
// its music jobs. An unset hook makes its operation do nothing.
struct TRuntimeEngineHooks {
  // Kind 0 on the worker: runs the engine's factory job by its role and
  // writes the result and, on failure, the message.
  std::function<void(TRuntimeEngine& engine)> ExecFactoryJob;
  // Main thread: carries out the result actions of a runtime.
  std::function<bool(TSountoryRuntime* runtime, std::uint8_t filterMask, std::string& error)> CarryOutResults;
  // The runtime a node belongs to; the redraw of the node in the factories
  // window and the repaint of a runtime's view there (main thread).
  std::function<TSountoryRuntime*(TSountoryRuntimeNode* node)> RuntimeOfNode;
  std::function<void(TSountoryRuntimeNode* node)> RefreshNodeInWindow;
  std::function<void(TSountoryRuntime* runtime)> RepaintRuntimeInWindow;
  // After a factory job with a wave document: that document's window refreshes its views.
  std::function<void(TUnitWave* document)> RefreshWaveViews;
  // Kind 1: the preparation before the worker starts (progress dialog, result
  // tree), the generation on the worker, the music job's own end after the
  // job has ended (progress dialog, play or new window), and one progress
  // step (its number, as the job's ProgressStep was when it was handed over).
  std::function<void(TActionCreateSound* job)> PrepareCreateSound;
  std::function<bool(TActionCreateSound* job, std::string& error)> GenerateSound;
  std::function<void(TActionCreateSound* job, bool result)> FinishCreateSound;
  std::function<void(TActionCreateSound* job, int step, double position)> ProgressCreateSound;
  // Kind 2 on the worker: the symbol's rendered sound, a new handle or null.
  std::function<TSountorySound*(TStaveSymbol* symbol)> RenderSymbolSound;
};

// The parameters of a factory job, written by its start and read by its worker.
struct TFactoryJobParams {
  TSountoryRuntime* Runtime = nullptr;  // not owned: the design factory owns its current runtime
  int MaxDepth = 0;
  std::uint8_t FilterMask = 0;  // 1 wave windows, 2 written files, 4 table changes
  std::uint8_t Role = 0;
  TUnitWave* WaveDocument = nullptr;  // only for the Change Wave Window role
  std::vector<std::string>* FileNames = nullptr;  // not owned; the files to iterate
  int FileCount = 0;
  // CreateRuntimeForNode (0) or CreateRuntimeForIteration (1): the factories
  // window's run option, copied when the job starts.
  std::uint8_t CreateRuntime = 0;
  // Where the job's random sequence starts: after the window's seed was applied.
  std::uint32_t RandomState = 0;
};

// The note values a Note Player factory receives.
struct TNoteFactoryValues {
  double VolumeFactor = 1.0;   // "Volume Factor"
  double Period = 0.0;         // seconds; the factory receives 1 / Period as "Frequency"
  double Length = 0.0;         // "Length", whole notes
  double Tempo = 0.0;          // "Tempo", seconds per whole note
  double MusicPosition = 0.0;  // "Music Position", whole notes
  double TotalMusicBars = 0.0; // "Total Music Bars"
  double StartTime = 0.0;      // seconds; not handed to the factory
};

// The sound of a stave or note group that a Music Processor factory processes.
class TMusicProcessorPart {
 public:
  virtual TSountorySound* GetSound() const = 0;
  // The part takes the handle (null: no sound) and deletes its old one.
  virtual void SetSound(TSountorySound* handle) = 0;
  // The part starts earlier by the shift (seconds).
  virtual void ShiftStart(double shift) = 0;

 protected:
  ~TMusicProcessorPart() = default;
};

// What a runner of the iterating roles hands back to its caller.
struct TIterationOutcome {
  int SelectedCount = 0;  // the iterations whose results were carried out
  // The copy of the last selected iteration; left as it was when none was
  // selected. With CreateRuntimeForNode it is no longer a child of the
  // iterated runtime and belongs to the caller (null: the runner releases it).
  TSountoryRuntime* LastSelected = nullptr;
};

class TRuntimeEngine final : public TRuntimeEngineBase {
 public:
  // Idle, no job; installs itself as the global engine. Without a host no job
  // starts; without a main window the window work of a job does nothing.
  // Made on the main thread. The hooks of the runtime graph are filled in.
  explicit TRuntimeEngine(TJobThreadHost* host = nullptr, TJobMainWindow* mainWindow = nullptr);
  // Stops a running job and waits for its end (StopJobAndWait), releases the
  // last worker and uninstalls itself (the built-in idle engine answers again).
  ~TRuntimeEngine();

  // The engine that exists, or null.
  static TRuntimeEngine* Current();
  // The calling thread is the one the engine was made on.
  bool OnMainThread() const { return std::this_thread::get_id() == mainThread; }

  TRuntimeEngineHooks Hooks;
  // The factories window sets itself when it is created and null when it goes.
  void SetFactoriesWindow(TJobFactoriesWindow* window) { factoriesWindow.store(window); }
  TJobFactoriesWindow* GetFactoriesWindow() const { return factoriesWindow.load(); }

  // ---- Starting jobs (main thread) ----
  // Each stores its parameters, begins the job, and starts a new worker of its
  // kind, which becomes the engine's worker; it returns at once. A start while
  // a job runs shows the "!IsWaiting()" box and is refused: nothing is stored,
  // no worker is made, and the answer is false, so that the caller can undo
  // what it prepared.
  bool RunWaveJob(TWaveJobDocument* document, ThreadJobKind kind) override;
  bool RunSymbolSound(TStaveSymbol* symbol, bool autoNote);
  bool RunFactoryJob(TSountoryRuntime* runtime, int maxDepth, std::uint8_t filterMask, std::uint8_t role,
                     TUnitWave* waveDocument);
  // The starters of the factories window's run commands (main thread). Each
  // validates the factory, makes a new runtime its current one, asks the
  // input values and starts job 0: RunDirect as a Custom run, RunAction as
  // an Actions run, RunIteration with the factory's own role (a File
  // Iterator asks its files first). False when nothing was started.
  bool RunDirect(TUnitSountory* factory, int maxDepth, std::uint8_t filterMask);
  bool RunAction(TUnitSountory* factory, int maxDepth, std::uint8_t filterMask);
  bool RunIteration(TUnitSountory* factory, int maxDepth, std::uint8_t filterMask);
  // A Change Wave Window factory on the selection of a wave document; false
  // with the text when the factory does not suit or the values are cancelled.
  bool RunChangeWaveWindow(TUnitSountory* factory, int maxDepth, TUnitWave* document, std::string& error);
  // The file choice of a File Iterator run; the engine keeps the paths.
  bool AskFilesToIterate(TSountoryRuntime& runtime);
  const std::vector<std::string>& GetFilesToIterate() const { return iterateFiles; }
  // The engine takes the job and keeps it, with the runtimes of its
  // factories, until the next music job starts or Reset Runtime; a refused
  // start drops it at once. The maximal depth is not kept: the factory runs
  // of a music job take theirs from the job.
  bool RunActionCreateSound(std::unique_ptr<TActionCreateSound> musicJob, int maxDepth);
  // State running; dialogs 1 and 2 closed (remembering which were shown); run
  // mode. False after the "!IsWaiting()" box when a job runs already.
  bool BeginJob();
  // State finished; the dialogs that were shown at the start shown again; run mode off.
  void EndJob();

  // ---- On the worker ----
  // What the worker thread executes: the worker side of the kind, with
  // InWorkerFlag set. An exception is caught, its message becomes the
  // engine's message and is shown in a box through the synchronous call.
  void ExecuteJob(ThreadJobKind kind);

  // ---- Hand-over to the main thread (worker or main thread) ----
  // From the first job on these run their main-thread part through the
  // worker's synchronous call, directly when called on the main thread.
  void NewWaveWindow(const std::string& name, std::int32_t begin, std::int32_t end, Sound* sound, TFileUnit* source);
  bool AskChangeMargins();
  // One progress step of the running music job: from its worker posted to
  // the main thread without waiting (the steps arrive in order, before the
  // job's end), elsewhere through the synchronous call.
  void SetProgress(double position);
  bool CarryOutResults(TSountoryRuntime* runtime, std::uint8_t filterMask, std::string& error);
  // fn on the main thread; the caller waits (directly when on the main thread).
  void RunOnMainThread(const std::function<void()>& fn) { HandOver(fn); }
  // The factories window redraws the node (nothing while the window does not
  // exist or does not show the node's runtime), or repaints the runtime's
  // view. On the main thread at once; from another thread posted and
  // coalesced: the caller does not wait, and a node asked twice before the
  // main thread gets to it is drawn once.
  void RefreshRuntimeNode(TSountoryRuntimeNode* node);
  void RepaintRuntime(TSountoryRuntime* runtime);
  // A runtime or runtime node is being destroyed: its posted requests are
  // dropped, and a runtime given to the tree is forgotten by the factories
  // window before it goes (the caller waits; a node run again replaces its
  // child, and iteration copies are dropped, while the job runs).
  void ForgetRuntimeObject(const void* object);
  // Nothing while the factories window does not exist.
  void ClearRuntimeTree();
  // Nothing while the factories window does not exist or registration is blocked.
  void AddRuntimeToTree(TSountoryRuntime* runtime, TSountoryRuntimeNode* node, TSountoryRuntime* parent,
                        std::uint8_t imageKind);

  // Tree registration is blocked while the count is above 0 (raised and
  // lowered around a child run, on the thread that runs it).
  void BlockTreeRegistration() { ++treeBlockCount; }
  void UnblockTreeRegistration() { --treeBlockCount; }
  int GetTreeBlockCount() const { return treeBlockCount; }

  // ---- Seeds of a run ----
  // The Actions role's seed inputs: "Seed Timer" true seeds from the clock,
  // a "Seed Value" seeds from that value, neither keeps the sequence (mode
  // 2); both at once fail.
  static bool ReadSeedInputs(const TSountoryRuntime& runtime, TResetDieProps& seeds, std::string& error);
  // The iterating runners' seed inputs: only when "Each Iteration" has a
  // value; then seeds once before the loop or at every iteration.
  static bool ReadSeedInputsIterating(const TSountoryRuntime& runtime, TResetDieProps& seeds, bool& seedOnce,
                                      bool& seedEachIteration, std::string& error);

  // ---- The runners of the iterating and formula roles (the evaluating thread) ----
  // createRuntime: CreateRuntimeForNode (0) or CreateRuntimeForIteration (1).
  bool RunCounterIterator(std::uint8_t createRuntime, TSountoryRuntime& runtime, TIterationOutcome& outcome,
                          std::uint8_t filter, int maxDepth, int depth, std::string& error);
  // One iteration per ticked row of the factory's table.
  bool RunTableIterator(std::uint8_t createRuntime, TSountoryRuntime& runtime, TIterationOutcome& outcome,
                        std::uint8_t filter, int maxDepth, int depth, std::string& error);
  bool RunFileIterator(std::uint8_t createRuntime, TSountoryRuntime& runtime, const std::vector<std::string>& files,
                       TIterationOutcome& outcome, std::uint8_t filter, int maxDepth, int depth, std::string& error);
  // A mono wave of one evaluation per step, straight lines between; sound
  // is a new sound on success.
  bool RunWaveFormula(std::uint8_t createRuntime, TSountoryRuntime& runtime, std::uint8_t filter, int maxDepth,
                      int depth, std::string& error, Sound*& sound);
  bool RunWaveFormulaStep(TSountoryRuntime& runtime, std::uint8_t filter, int maxDepth, int depth, std::string& error,
                          double factorPosition, double timePosition, std::int16_t& sampleValue);
  // RunWaveFormula, then the wave in a new window named after the factory.
  bool RunWaveFormulaToWindow(std::uint8_t createRuntime, TSountoryRuntime& runtime, std::uint8_t filter,
                              int maxDepth, int depth, std::string& error);
  // ---- Factories of the music side (the rendering thread) ----
  // A Note Player factory renders one note: sound is the output "Wave"'s
  // sound, owned by the runtime (one per factory for a music job, else the
  // factory's current runtime); shift is "Horizontal Shift" or 0.
  bool RunNotePlayer(int maxDepth, TUnitSountory* factory, const TNoteFactoryValues& values, Sound*& sound,
                     double& shift, std::string& error);
  // A Music Processor factory processes the sound of a stave or note group.
  bool RunMusicProcessor(TUnitSountory* factory, int maxDepth, TMusicProcessorPart& part, std::string& error);

  // Reset Runtime (main thread, no job running): the current runtimes of the
  // given factories and the latest music job with its runtimes go.
  void DestroyRuntime(const std::vector<TUnitSountory*>& factories);
  // A factory that closes leaves the latest music job's runtimes.
  void ForgetFactory(const TUnitSountory* factory);

  // Job 0's worker side: the runtime run by its role.
  void ExecFactoryJob();
  // A node that uses a factory runs it as its child runtime (the evaluating
  // thread); depth is the node's runtime's depth.
  bool RunUseFactoryNode(int maxDepth, int depth, TSountoryRuntimeNodeUseFactory& node, std::string& error);
  // A Loop and Mix factory mixes samples into a copy of the node's "Wave",
  // "Count" times; every "Result N" of the node shares the mixed sound.
  bool RunMixLoop(std::uint8_t createRuntime, TSountoryRuntime& child, TSountoryRuntimeNodeUseFactory& node,
                  std::uint8_t filter, int maxDepth, int depth, std::string& error);

  // ---- Closing (main thread) ----
  // When a job has not ended yet: asks it to stop ("Stopped by User.") and
  // serves its synchronous calls until its end callback has run, so that no
  // document goes while the worker may still use it.
  void StopJobAndWait();
  // A job was started and its end callback has not run yet.
  bool JobPending() const { return endPending; }

  // ---- The job's fields ----
  // Success of the last factory or music job: false at their start, written by the worker.
  bool GetResult() const { return result.load(); }
  void SetResult(bool value) { result.store(value); }
  // The worker of the most recent job, kept after it has ended.
  TJobWorker* GetWorker() const { return worker.get(); }
  TFactoryJobParams FactoryJob;
  // The latest music job (kept after its end), or null.
  TActionCreateSound* GetMusicJob() const { return musicJob.get(); }
  // The music job while it runs (its factories run in its runtimes), else null.
  TActionCreateSound* GetRunningMusicJob() const;
  TWaveJobDocument* GetWaveDocument() const { return waveDocument; }
  TStaveSymbol* GetSymbol() const { return symbol; }
  bool GetAutoNote() const { return autoNote; }
  // Dialogs 1 and 2 were shown when the job started.
  bool GetDialogShownAtStart(int index) const { return index == jobDialogMusic ? musicDialogShown : musicTreeShown; }

 private:
  using EndCallback = void (TRuntimeEngine::*)();
  // Shows the "!IsWaiting()" box and answers true when a job runs.
  bool JobRunsAlready();
  // A job runs already (with the box), or there is no host to start one.
  bool RefuseStart();
  void StartWorker(ThreadJobKind kind, EndCallback end);
  void RunEndCallback(EndCallback end);
  void HandOver(const std::function<void()>& mainPart);
  void ReportException(const std::string& text);
  void InstallRuntimeHooks();
  // The part the three starters share, from the validation to the job.
  bool StartFactoryRun(TUnitSountory* factory, int maxDepth, std::uint8_t filterMask, std::uint8_t role);
  // The factories window's run option and action filter, read on the main thread.
  std::uint8_t CreateRuntimeOption() const;
  std::uint8_t RunFilterOption() const;

  // Window requests of the evaluating thread waiting for the main thread.
  // Shared with the posted call that delivers them, which finds the engine
  // gone when alive is false.
  struct TWindowRequests {
    std::mutex mutex;
    bool alive = true;
    bool posted = false;
    std::vector<TSountoryRuntimeNode*> nodes;
    std::vector<TSountoryRuntime*> runtimes;
    // The runtimes given to the tree since it was cleared.
    std::unordered_set<const void*> inTree;
  };
  // A node's redraw or a runtime's repaint: at once on the main thread, else posted.
  void WindowRequest(TSountoryRuntimeNode* node, TSountoryRuntime* runtime);
  void PostWindowRequest(TSountoryRuntimeNode* node, TSountoryRuntime* runtime);
  void DeliverWindowRequests();
  void DeliverNodeRefresh(TSountoryRuntimeNode* node);
  void DeliverRuntimeRepaint(TSountoryRuntime* runtime);

  void ExecCreateSound();
  void ExecSymbolSound();
  void OnWaveJobTerminate();
  void OnSymbolSoundTerminate();
  void OnFactoryJobTerminate();
  void OnCreateSoundTerminate();

  TJobThreadHost* host;
  TJobMainWindow* mainWindow;
  std::atomic<TJobFactoriesWindow*> factoriesWindow{nullptr};
  std::atomic<bool> result{false};
  int treeBlockCount = 0;
  std::unique_ptr<TJobWorker> worker;
  std::unique_ptr<TJobWorker> retiring;  // a worker replaced while its end callback runs
  std::unique_ptr<TActionCreateSound> musicJob;
  bool musicDialogShown = false;
  bool musicTreeShown = false;
  TWaveJobDocument* waveDocument = nullptr;
  TStaveSymbol* symbol = nullptr;
  bool autoNote = false;
  TSountorySound* symbolSound = nullptr;  // owned until the end callback
  std::vector<std::string> iterateFiles;  // the engine's own copy of the picked paths
  std::uint8_t jobFilter = 7;  // the action filter of the running job (nodes and music runs), copied at its start
  // Runs the nodes that use a factory while the engine exists.
  std::unique_ptr<TUseFactoryNodeRunner> nodeRunner;
  TUseFactoryNodeRunner* previousNodeRunner = nullptr;
  bool endPending = false;                // main thread only
  bool inEndCallback = false;             // main thread only
  std::thread::id mainThread = std::this_thread::get_id();
  std::shared_ptr<TWindowRequests> windowRequests = std::make_shared<TWindowRequests>();
};
