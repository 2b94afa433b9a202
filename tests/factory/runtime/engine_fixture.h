// Engine tests: an engine on the fake thread host with recording windows, a
// recording wave document and a recording message sink. Everything the
// doubles see on the main thread goes into one log, in order.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "factory/runtime/ActionCreateSound.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "foundation/guialg.h"
#include "tests/jobs/fake_job_host.h"

using Log = std::vector<std::string>;

// Records on the main thread; notes a call from any other thread.
class MainThreadRecorder {
 public:
  MainThreadRecorder(Log& log, const FakeJobHost& host) : log(log), host(host) {}
  void Note(const std::string& entry) {
    if (!host.OnMainThread()) offMainThread = true;
    log.push_back(entry);
  }
  bool offMainThread = false;

 private:
  Log& log;
  const FakeJobHost& host;
};

class FakeMainWindow : public TRuntimeMainWindow, public MainThreadRecorder {
 public:
  using MainThreadRecorder::MainThreadRecorder;
  void SetRunState(int state) override { Note("SetRunState " + std::to_string(state)); }
  bool AskYesNo(const std::string& text, const std::string& caption) override {
    Note("AskYesNo " + text + " | " + caption);
    return answers.empty() ? false : answers[asked++ % answers.size()];
  }
  void NewWaveWindowFromSound(const std::string& name, std::int32_t begin, std::int32_t end, Sound*,
                              TFileUnit*) override {
    Note("NewWaveWindowFromSound " + name + " " + std::to_string(begin) + " " + std::to_string(end));
  }
  void RefreshTableWindowRows() override { Note("RefreshTableWindowRows"); }

  std::vector<bool> answers;  // given in turn
  std::size_t asked = 0;
};

class FakeFactoriesWindow : public TJobFactoriesWindow, public MainThreadRecorder {
 public:
  using MainThreadRecorder::MainThreadRecorder;
  bool IsRuntimeShown(TSountoryRuntime* runtime) override { return runtime != nullptr && runtime == shownRuntime; }
  void ClearRuntimeTree() override { Note("ClearRuntimeTree"); }
  void AddRuntimeToTree(TSountoryRuntime*, TSountoryRuntimeNode*, TSountoryRuntime*, std::uint8_t image) override {
    Note("AddRuntimeToTree " + std::to_string(image));
  }
  void RefreshRuntime() override { Note("RefreshRuntime"); }
  void ApplyRandomSeed() override { Note("ApplyRandomSeed"); }

  TSountoryRuntime* shownRuntime = nullptr;
};

// Boxes go into the log as "Box[icon] caption: text".
class LogSink : public TMessageSink, public MainThreadRecorder {
 public:
  LogSink(Log& log, const FakeJobHost& host) : MainThreadRecorder(log, host), previous(SetMessageSink(this)) {}
  ~LogSink() override { SetMessageSink(previous); }
  void ShowMessage(const std::string& text, const std::string& caption, TMessageIcon icon) override {
    static const char* const icons[] = {"information", "warning", "error"};
    Note(std::string("Box[") + icons[static_cast<int>(icon)] + "] " + caption + ": " + text);
  }

 private:
  TMessageSink* previous;
};

// The wave document's side: records the kinds its worker ran and runs `work` on the worker.
class FakeWaveDocument : public TWaveJobDocument, public MainThreadRecorder {
 public:
  using MainThreadRecorder::MainThreadRecorder;
  void RunJobWorker(ThreadJobKind kind) override {
    kinds.push_back(kind);
    inWorkerFlag = InWorkerFlag.load();
    if (work) work();
  }
  void InstallJobResult() override { Note("InstallJobResult"); }

  std::function<void()> work;
  std::vector<int> kinds;
  int inWorkerFlag = -1;
};

// Stand-ins for the types of the runtime graph and the music side: only their addresses matter here.
inline TSountoryRuntime* FakeRuntime(int n) { return reinterpret_cast<TSountoryRuntime*>(std::uintptr_t(0x1000 * n)); }
inline TSountoryRuntimeNode* FakeNode(int n) {
  return reinterpret_cast<TSountoryRuntimeNode*>(std::uintptr_t(0x100000 * n));
}
// A music job of no document: the engine takes it and keeps it after its end.
inline std::unique_ptr<TActionCreateSound> NewMusicJob() { return std::make_unique<TActionCreateSound>(nullptr); }
inline TStaveSymbol* FakeSymbol() { return reinterpret_cast<TStaveSymbol*>(std::uintptr_t(0x8000)); }

class EngineTest : public ::testing::Test {
 protected:
  // The runtimes of these tests are stand-ins: factory jobs run no runtime.
  EngineTest() { engine.Hooks.ExecFactoryJob = nullptr; }
  // Runs the host until the job's end callback has run.
  void RunToEnd() {
    host.ServeUntil([this] { return !engine.JobPending(); });
  }
  // A wave job that runs until released or asked to stop, polling the stop request.
  void StartBlockingJob(FakeWaveDocument& doc) {
    release = false;
    doc.work = [this] {
      while (!release && !engine.IsStopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    ASSERT_TRUE(engine.RunWaveJob(&doc, waveJobVolume));
  }

  Log log;
  FakeJobHost host;
  LogSink sink{log, host};
  FakeMainWindow window{log, host};
  FakeWaveDocument document{log, host};
  TRuntimeEngine engine{&host, &window};
  std::atomic<bool> release{false};
};
