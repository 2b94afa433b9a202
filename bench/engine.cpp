// The job engine: the round trip of an empty job (start, worker, end callback
// on the main thread) against starting and joining a bare QThread in the same
// run, and the synchronous call from the worker to the main thread.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include "factory/runtime/sntRuntimeEngine.h"
#include "platform/jobthread.h"

namespace {

// A wave job that does `work` on the worker and ends the waiting loop when its end callback runs.
class BenchDocument : public TWaveJobDocument {
 public:
  void RunJobWorker(ThreadJobKind) override {
    if (work) work();
  }
  void InstallJobResult() override { loop->quit(); }
  std::function<void()> work;
  QEventLoop* loop = nullptr;
};

void RunJob(TRuntimeEngine& engine, BenchDocument& document) {
  QEventLoop loop;
  document.loop = &loop;
  engine.RunWaveJob(&document, waveJobVolume);
  loop.exec();
  engine.ResetFinished();
}

void BM_EmptyJobRoundTrip(benchmark::State& state) {
  TRuntimeEngine engine(&QtJobThreadHost());
  BenchDocument document;
  for (auto _ : state) RunJob(engine, document);
}
BENCHMARK(BM_EmptyJobRoundTrip)->UseRealTime();

void BM_BareQThreadStartAndJoin(benchmark::State& state) {
  for (auto _ : state) {
    QThread* thread = QThread::create([] {});
    thread->start();
    thread->wait();
    delete thread;
  }
}
BENCHMARK(BM_BareQThreadStartAndJoin)->UseRealTime();

// One job makes 1000 synchronous calls; the rate counter gives the time of one call.
void BM_SynchronousCallFromWorker(benchmark::State& state) {
  constexpr int calls = 1000;
  TRuntimeEngine engine(&QtJobThreadHost());
  BenchDocument document;
  document.work = [&] {
    for (int i = 0; i < calls; ++i) engine.NewWaveWindow("0", 0, i, nullptr, nullptr);
  };
  for (auto _ : state) RunJob(engine, document);
  state.counters["call"] = benchmark::Counter(double(state.iterations()) * calls,
                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SynchronousCallFromWorker)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
