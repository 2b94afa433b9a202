// Wave commands through the document, from the start of the command to the
// installed result, on a one-minute 16-bit stereo 44100 Hz wave: Change Volume
// (a job on the engine's worker thread, the end callback served on this
// thread), Reverse, Move Vertically and Extract (direct). Each beside its bare
// sound-core calls and a memcpy of the same output bytes in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "factory/runtime/sntRuntimeEngine.h"
#include "sound/SoundContainer.h"
#include "sound/sound.h"
#include "tests/jobs/fake_job_host.h"
#include "wave/unitwave.h"

namespace {

constexpr int kFreq = 44100;
constexpr std::int32_t kSamples = kFreq * 60;
constexpr std::int64_t kBytes = std::int64_t(kSamples) * 2 * 2;  // two channels of 16 bits

Wave* Channel(int seed) {
  Wave* w = NewWave(kSamples);
  for (std::int32_t i = 0; i < kSamples; ++i)
    w->data[i] = static_cast<std::int16_t>((std::int64_t{i} * 7919 + seed) % 60001 - 30000);
  return w;
}

std::unique_ptr<TUnitWave> MinuteDocument() {
  return std::make_unique<TUnitWave>(new StereoSound(Channel(1), Channel(2), kFreq, 2), "Wave 1", "");
}

void Report(benchmark::State& state) {
  state.SetBytesProcessed(state.iterations() * kBytes);
  state.SetItemsProcessed(state.iterations() * std::int64_t(kSamples) * 2);
}

void BM_Memcpy(benchmark::State& state) {
  std::vector<std::int16_t> from(static_cast<std::size_t>(kBytes / 2), 1), to(static_cast<std::size_t>(kBytes / 2));
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), static_cast<std::size_t>(kBytes));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  Report(state);
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- through the document ------------------------------------------------------------

void BM_DocVolume(benchmark::State& state) {
  FakeJobHost host;
  TRuntimeEngine engine(&host);
  auto doc = MinuteDocument();
  TVolumeProps props;
  props.VolumeFactor = 0.5;
  for (auto _ : state) {
    doc->ChangeVolume(props);
    host.ServeUntil([&] { return !engine.JobPending(); });
    engine.ResetFinished();
  }
  if (doc->GetValues() != kSamples) state.SkipWithError("not installed");
  Report(state);
}
BENCHMARK(BM_DocVolume)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DocReverse(benchmark::State& state) {
  auto doc = MinuteDocument();
  for (auto _ : state) doc->Reverse();
  Report(state);
}
BENCHMARK(BM_DocReverse)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DocMoveVertically(benchmark::State& state) {
  auto doc = MinuteDocument();
  TUpProps props;
  props.AddValue = 1000;
  for (auto _ : state) doc->MoveVertically(props);
  Report(state);
}
BENCHMARK(BM_DocMoveVertically)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole wave into the clipboard and silent in the document.
void BM_DocExtract(benchmark::State& state) {
  auto doc = MinuteDocument();
  for (auto _ : state) doc->EditExtract();
  Report(state);
}
BENCHMARK(BM_DocExtract)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- the bare sound-core calls ----------------------------------------------------------

void BM_CoreVolume(benchmark::State& state) {
  auto doc = MinuteDocument();
  for (auto _ : state) delete doc->GetSound()->ChangeVolume(0.5, 0, kSamples);
  Report(state);
}
BENCHMARK(BM_CoreVolume)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same call on a thread started for it, as the engine starts a worker for every job.
void BM_CoreVolumeOnNewThread(benchmark::State& state) {
  auto doc = MinuteDocument();
  for (auto _ : state) {
    std::thread worker([&] { delete doc->GetSound()->ChangeVolume(0.5, 0, kSamples); });
    worker.join();
  }
  Report(state);
}
BENCHMARK(BM_CoreVolumeOnNewThread)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CoreReverse(benchmark::State& state) {
  auto doc = MinuteDocument();
  for (auto _ : state) delete doc->GetSound()->Reverse(0, kSamples);
  Report(state);
}
BENCHMARK(BM_CoreReverse)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CoreMoveVertically(benchmark::State& state) {
  auto doc = MinuteDocument();
  for (auto _ : state) delete doc->GetSound()->MoveVertically(1000, 0, kSamples);
  Report(state);
}
BENCHMARK(BM_CoreMoveVertically)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CoreExtract(benchmark::State& state) {
  auto doc = MinuteDocument();
  for (auto _ : state) {
    delete doc->GetSound()->Extract(0, kSamples);
    Sound* copy = doc->GetSound()->Clone();
    copy->DrawLine(0, 0, kSamples, 0);
    delete copy;
  }
  Report(state);
}
BENCHMARK(BM_CoreExtract)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
