// The wave document's two heavy main-thread paths, as samples per second with a
// plain memcpy of the same output bytes as the yardstick of the same run:
// rendering a one-minute hand drawing of 100 nodes at 44100 Hz per drawing
// kind, and the stereo-to-mono conversion of a one-hour 44100 Hz wave.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/check_run.h"
#include "sound/sound.h"
#include "wave/unitwave.h"

namespace {

constexpr int kFreq = 44100;
constexpr std::int32_t kMinuteSamples = kFreq * 60 + 1;  // trunc(F x 60 + 1)
const std::int32_t kHourSamples = kFreq * MeasuredOr(3600, 60);  // a minute in a check run

void Report(benchmark::State& state, std::int64_t samplesPerRun) {
  state.SetItemsProcessed(state.iterations() * samplesPerRun);
  state.SetBytesProcessed(state.iterations() * samplesPerRun * 2);
}

void Memcpy(benchmark::State& state, std::int32_t samples) {
  std::vector<std::int16_t> from(static_cast<std::size_t>(samples), 1), to(static_cast<std::size_t>(samples));
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), static_cast<std::size_t>(samples) * 2);
    benchmark::ClobberMemory();
  }
  Report(state, samples);
}

// ---- rendering a drawing --------------------------------------------------------------

// A one-minute drawing of 100 nodes with values and slopes that swing about.
std::unique_ptr<TUnitWave> MinuteDrawing(std::uint8_t kind) {
  auto doc = std::make_unique<TUnitWave>(TWaveFileProps(1, kFreq, 2), "Wave 1", "");
  doc->StartDrawing(kind);
  doc->DrawLength = 60;
  for (int i = 1; i < 99; ++i) {
    const auto value = static_cast<std::int16_t>(std::sin(i * 0.7) * 25000);
    doc->InsertDrawNode(new TDrawNode(value, i / 99.0, std::cos(i * 1.3) * 400000));
  }
  return doc;
}

void BM_MemcpyMinute(benchmark::State& state) { Memcpy(state, kMinuteSamples); }
BENCHMARK(BM_MemcpyMinute)->Unit(benchmark::kMillisecond);

// The whole road of a node drag: a new wave from the pool, the rendering, the install.
void BM_RenderDrawing(benchmark::State& state) {
  auto doc = MinuteDrawing(static_cast<std::uint8_t>(state.range(0)));
  for (auto _ : state) {
    if (!doc->RenderDrawNodes()) {
      state.SkipWithError("not rendered");
      return;
    }
  }
  Report(state, kMinuteSamples);
}
BENCHMARK(BM_RenderDrawing)->Arg(DrawLinear)->Arg(DrawParabola)->Arg(DrawBendingPoint)->Unit(benchmark::kMillisecond);

// The curve evaluation alone, into a buffer that stays.
void BM_RenderCurvesOnly(benchmark::State& state) {
  auto doc = MinuteDrawing(static_cast<std::uint8_t>(state.range(0)));
  std::vector<std::int16_t> out(static_cast<std::size_t>(kMinuteSamples));
  for (auto _ : state) {
    RenderDrawNodes(doc->DrawNodes, doc->DrawKind, out.data(), kMinuteSamples);
    benchmark::ClobberMemory();
  }
  Report(state, kMinuteSamples);
}
BENCHMARK(BM_RenderCurvesOnly)
    ->Arg(DrawLinear)
    ->Arg(DrawParabola)
    ->Arg(DrawBendingPoint)
    ->Unit(benchmark::kMillisecond);

// ---- stereo to mono ------------------------------------------------------------------------

void BM_MemcpyHour(benchmark::State& state) { Memcpy(state, kHourSamples); }
BENCHMARK(BM_MemcpyHour)->Unit(benchmark::kMillisecond)->Iterations(MeasuredOr(5, 1));

Wave* HourChannel(int seed) {
  Wave* w = NewWave(kHourSamples);
  for (std::int32_t i = 0; i < kHourSamples; ++i)
    w->data[i] = static_cast<std::int16_t>((std::int64_t{i} * 7919 + seed) % 60001 - 30000);
  return w;
}

bool ConvertHour(benchmark::State& state, bool timed) {
  if (timed) state.PauseTiming();
  auto doc = std::make_unique<TUnitWave>(new StereoSound(HourChannel(1), HourChannel(2), kFreq, 2), "Wave 1", "");
  if (timed) state.ResumeTiming();
  doc->SetWaveFileProps(TWaveFileProps(2, kFreq, 2), TWaveFileProps(1, kFreq, 2));
  if (timed) state.PauseTiming();
  const bool converted = doc->GetMonoStereo() == 1 && doc->GetValues() == kHourSamples;
  doc.reset();
  if (timed) state.ResumeTiming();
  return converted;
}

// The document's format conversion from stereo to mono: each run starts from a
// fresh one-hour stereo document (not timed) whose sound no one else shares.
// One conversion before the timed ones lets the pool's pages be touched once,
// as the memcpy's buffers are.
void BM_StereoToMono(benchmark::State& state) {
  if (!ConvertHour(state, false)) state.SkipWithError("not converted");
  for (auto _ : state) {
    if (!ConvertHour(state, true)) {
      state.SkipWithError("not converted");
      return;
    }
  }
  Report(state, kHourSamples);
}
BENCHMARK(BM_StereoToMono)->Unit(benchmark::kMillisecond)->Iterations(MeasuredOr(5, 1));

}  // namespace
