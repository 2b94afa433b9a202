#include "jobs/JobEngine.h"

#include <exception>

#include "foundation/Fundamenteel/samplehold.h"
#include "foundation/guialg.h"

std::atomic<std::uint8_t> InWorkerFlag{0};

namespace {
const char stoppedByUser[] = "Stopped by User.";

// InWorkerFlag for the time the worker side runs, however it ends.
class TInWorker {
 public:
  TInWorker() { InWorkerFlag = 1; }
  ~TInWorker() { InWorkerFlag = 0; }
  TInWorker(const TInWorker&) = delete;
  TInWorker& operator=(const TInWorker&) = delete;
};
}  // namespace

TJobEngine::TJobEngine(TJobThreadHost* jobHost, TJobMainWindow* window) : host(jobHost), mainWindow(window) {
  InstallRuntimeEngine(this);
}

TJobEngine::~TJobEngine() {
  StopJobAndWait();
  ReleaseWorker();
  if (&RuntimeEngine() == this) InstallRuntimeEngine(nullptr);
}

void TJobEngine::ReleaseWorker() {
  worker.reset();
  retiring.reset();
}

// ---- Starting jobs ------------------------------------------------------------

bool TJobEngine::JobRunsAlready() {
  if (!IsWaiting()) return false;
  // Two jobs must never run at once.
  TGuiAlg().AssertionFailed("!IsWaiting()", __FILE__, __LINE__);
  return true;
}

bool TJobEngine::RefuseStart() { return JobRunsAlready() || host == nullptr; }

bool TJobEngine::BeginJob() {
  if (JobRunsAlready()) return false;
  SetState(engineRunning);
  if (mainWindow != nullptr) mainWindow->SetRunState(1);
  return true;
}

void TJobEngine::EndJob() {
  SetState(engineFinished);
  if (mainWindow != nullptr) mainWindow->SetRunState(0);
}

void TJobEngine::StartWorker(ThreadJobKind kind, std::function<void()> workerSide, std::function<void()> end) {
  std::unique_ptr<TJobWorker> next = host->CreateWorker(
      kind, [this, workerSide = std::move(workerSide)] { ExecuteJob(workerSide); },
      [this, end = std::move(end)] { RunEndCallback(end); });
  // The previous worker ended long ago, unless this start comes from its own end callback.
  if (inEndCallback) retiring = std::move(worker);
  worker = std::move(next);
  endPending = true;
  worker->Resume();
}

bool TJobEngine::RunWaveJob(TWaveJobDocument* document, ThreadJobKind kind) {
  if (RefuseStart()) return false;
  waveDocument = document;
  BeginJob();
  StartWorker(
      kind,
      [this, kind] {
        if (IsWaveJobKind(kind) && waveDocument != nullptr) waveDocument->RunJobWorker(kind);
      },
      [this] { OnWaveJobTerminate(); });
  return true;
}

// ---- The worker ---------------------------------------------------------------

void TJobEngine::ExecuteJob(const std::function<void()>& workerSide) {
  TInWorker inWorker;
  // The worker works on samples for the whole job; the main thread moves
  // samples only while the worker waits (sound/Memory.h).
  TSampleHold hold;
  try {
    workerSide();
  } catch (const std::exception& e) {
    ReportException(e.what() != nullptr ? e.what() : "");
  } catch (...) {
    ReportException("");
  }
}

void TJobEngine::ReportException(const std::string& text) {
  // The result stays false, and a factory or music job reports the text under "Run Error".
  SetMessage(text);
  try {
    HandOver([&] { ShowSinkMessage("Msg: " + text, "TThreadScanner throws an Exception", TMessageIcon::warning); });
  } catch (...) {
    // Nothing is left to tell the user with; the job ends as usual.
  }
}

// ---- End callbacks --------------------------------------------------------------

void TJobEngine::RunEndCallback(const std::function<void()>& end) {
  // Cleared first: the callback may start the next job.
  endPending = false;
  inEndCallback = true;
  end();
  inEndCallback = false;
  retiring.reset();
}

void TJobEngine::OnWaveJobTerminate() {
  if (waveDocument != nullptr) waveDocument->InstallJobResult();
  EndJob();
}

// ---- Hand-over ------------------------------------------------------------------

void TJobEngine::HandOver(const std::function<void()>& mainPart) {
  if (TJobWorker* w = worker.get()) {
    w->Synchronize(mainPart);
  } else {
    mainPart();
  }
}

bool TJobEngine::AskYesNo(const std::string& text, const std::string& caption) {
  bool yes = false;
  HandOver([&] { yes = mainWindow != nullptr && mainWindow->AskYesNo(text, caption); });
  return yes;
}

// ---- Closing --------------------------------------------------------------------

void TJobEngine::StopJobAndWait() {
  if (!endPending) return;
  StopRun(stoppedByUser);
  host->ServeUntil([this] { return !endPending; });
}
