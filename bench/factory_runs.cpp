// Factory runs by role: a File Iterator over WAV files changing their
// volume and writing each, against the same reads, volume change and writes
// in a plain loop; and a Wave Formula of one step per sample (44,100
// steps, a sine scaled to sample values), its steps per second and the
// heap allocations a step makes (with CreateRuntimeForNode one copy serves
// every step).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/allocation_count.h"
#include "bench/check_run.h"
#include "bench/runtime_harness.h"
#include "factory/runtime/actions/BuiltinActions.h"
#include "factory/runtime/actions/BuiltinRun.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "sound/WaveFile.h"
#include "factory/sntNodeUseFactory.h"
#include "sound/sound.h"

namespace {

namespace fs = std::filesystem;

// A folder of `count` stereo 16-bit WAVs of 5 s at 44.1 kHz, made once.
struct TWaveFolder {
  // The process id in the name keeps two runs at the same time out of each other's folder, and
  // clearing it first removes files left under the same id. One sound is written count times, so
  // the files differ only in name.
  explicit TWaveFolder(int count)
      : folder(fs::temp_directory_path() / ("brumaphon-bench-files-" + std::to_string(::getpid()))) {
    fs::remove_all(folder);
    // Makes the folder and out in one call. The iterator runs with directory creation off, so out
    // has to exist before the first write.
    fs::create_directories(folder / "out");
    Wave* left = NewWave(5 * 44100);
    Wave* right = NewWave(5 * 44100);
    for (std::int32_t i = 0; i < left->values; ++i) {
      // The cast wraps at 16 bits, which makes a saw: i = 4681 gives 32767, and i = 4682 gives
      // 32774, stored as -32762.
      left->data[i] = static_cast<std::int16_t>(i * 7);
      right->data[i] = static_cast<std::int16_t>(i * 3);
    }
    StereoSound sound(left, right, 44100, 2);
    std::string error;
    for (int k = 0; k < count; ++k) {
      files.push_back((folder / ("in" + std::to_string(k) + ".wav")).string());
      writeWaveFile(sound, files.back(), error, true, 0, sound.GetValues());
    }
  }
  ~TWaveFolder() { fs::remove_all(folder); }
  fs::path folder;
  std::vector<std::string> files;
};

// Stands in for the volume action: "Result" is "Wave" at half volume, and
// "Name" the file of the same name in the folder "out" beside "Read".
bool HalfVolume(TBuiltinRun& run) {
  // The names asked for here must match the inputs and outputs given to the node in
  // BM_FileIteratorHalfVolume. Without a sound the action returns false before it sets an output.
  TRuntimeSoundLease wave = run.Node.GetInput("Wave")->GetSound();
  if (!wave.HasSound()) return false;
  run.SetSound("Result", wave.GetSound()->ChangeVolume(0.5, 0, wave.GetSound()->GetValues()));
  const fs::path read = run.Node.GetInput("Read")->GetValue().GetText();
  run.SetValue("Name", TSountoryValue((read.parent_path() / "out" / read.filename()).string(), GHDFile));
  return true;
}

void BM_FileIteratorHalfVolume(benchmark::State& state) {
  TRuntimeBench bench(400000000);
  const TWaveFolder folder(static_cast<int>(state.range(0)));
  TBuiltinActionEntry entry;
  entry.Family = TBuiltinFamily::own;
  entry.Own = HalfVolume;
  // The Half node is made with builtinTest, so this entry decides what it runs. Replace returns
  // the entry it displaces, which is put back after the loop.
  const TBuiltinActionEntry previous = BuiltinActions().Replace(builtinTest, entry);
  TUnitSountory& f = *bench.factory;
  f.InitRole(sntRoleFileIterator);
  // The inputs a File Iterator sets for each file.
  bench.Input("Read File", GHDFile);
  bench.Input("Wave From File", GHDWave);
  bench.Input("Sample Frequency", GHDWaveSampleFrequency);
  bench.Input("Bytes Per Sample", GHDWaveBytesPerSample);
  bench.Input("Mono Stereo", GHDWaveMonoStereo);
  f.AddOutputGroupInstanceAt(2);  // "Write File 1", "Wave 1" ...
  auto* node = new TSountoryNodeBuiltin("Half", builtinTest, &f, {20, 20, 120, 80}, false);
  // Feed takes the reader first and its source second. Read File and Wave From File go into the
  // node, and its Result and Name go out through Wave 1 and Write File 1.
  TRuntimeBench::Feed(new TSountoryNodeInput("Wave", node, 0.3, GHDWave, 0, true), f.FindInput("Wave From File"));
  TRuntimeBench::Feed(new TSountoryNodeInput("Read", node, 0.6, GHDFile, 0, true), f.FindInput("Read File"));
  auto* result = new TSountoryNodeOutput("Result", node, 0.3, GHDWave, 0, true, waveNodeMemNone);
  auto* name = new TSountoryNodeOutput("Name", node, 0.6, GHDFile, 0, true, waveNodeMemNone);
  if (f.FindInput("Wave From File") == nullptr || f.FindOutput("Wave 1") == nullptr ||
      f.FindOutput("Write File 1") == nullptr) {
    state.SkipWithError("the role's groups are not where they were");
    return;
  }
  TRuntimeBench::Feed(f.FindOutput("Wave 1"), result);
  TRuntimeBench::Feed(f.FindOutput("Write File 1"), name);
  // Each iteration writes the same file names again, so from the second one onwards the files are
  // already there.
  f.FindOutput("Overwrite Files 1")->SetValue(TSountoryValue(1.0, GHDBoolean));
  f.FindOutput("Create Directories 1")->SetValue(TSountoryValue(0.0, GHDBoolean));
  TRuntimeEngine engine;
  for (auto _ : state) {
    // The runtime is made anew while the clock runs, so its construction is part of the measured
    // time.
    auto* runtime = new TSountoryRuntime(&f);
    f.SetRuntime(runtime);
    TIterationOutcome outcome;
    std::string error;
    if (!engine.RunFileIterator(CreateRuntimeForNode, *runtime, folder.files, outcome, 7, 100, 0, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    delete outcome.LastSelected;
  }
  BuiltinActions().Replace(builtinTest, previous);
  // An item is a file: 3 iterations over 100 files count 300. The plain loop counts the same way,
  // so the two rates compare directly.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_FileIteratorHalfVolume)->Arg(MeasuredOr(100, 5))->Unit(benchmark::kMillisecond);

// The same work without a factory.
void BM_PlainLoopHalfVolume(benchmark::State& state) {
  TRuntimeBench bench(400000000);
  const TWaveFolder folder(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const std::string& file : folder.files) {
      Sound* sound = nullptr;
      std::string error;
      if (!readWaveFile(file, sound, error)) return state.SkipWithError(error.c_str());
      // The half-volume sound is a separate object, so the one that was read is freed before the
      // write. The unique_ptr frees the other after each file, also on the error return.
      std::unique_ptr<Sound> half(sound->ChangeVolume(0.5, 0, sound->GetValues()));
      delete sound;
      const fs::path path(file);
      if (!writeWaveFile(*half, (path.parent_path() / "out" / path.filename()).string(), error, true, 0,
                         half->GetValues())) {
        return state.SkipWithError(error.c_str());
      }
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_PlainLoopHalfVolume)->Arg(MeasuredOr(100, 5))->Unit(benchmark::kMillisecond);

void BM_WaveFormulaPerStep(benchmark::State& state) {
  TRuntimeBench bench;
  bench.factory->InitRole(sntRoleFormulaWave);
  TSountoryNodeBuiltin* sine = bench.Node("Sine", builtinSine);
  // The formula is the sine of Factor Position times 20000. With a sine between -1 and 1 the
  // result stays inside the 16-bit limit of 32767.
  TRuntimeBench::Feed(TRuntimeBench::In(sine, "Angle"), bench.factory->FindInput("Factor Position"));
  TSountoryNodeBuiltin* times = bench.Node("Times", builtinMultiply);
  TRuntimeBench::Feed(TRuntimeBench::In(times, "Operand 1"), TRuntimeBench::Out(sine, "Expression"));
  TRuntimeBench::In(times, "Operand 2")->SetValue(TSountoryValue(20000.0, GHDWaveValue));
  TRuntimeBench::Feed(bench.factory->FindOutput("Wave Value"), TRuntimeBench::Out(times, "Expression"));
  const int steps = static_cast<int>(state.range(0));
  TRuntimeEngine engine;
  long long allocations = 0;
  for (auto _ : state) {
    // Making the runtime and setting its inputs stay off the clock, unlike in the file iterator
    // benchmark.
    state.PauseTiming();
    auto* runtime = new TSountoryRuntime(bench.factory.get());
    bench.factory->SetRuntime(runtime);
    // Length and Steps must stay equal for a step to stand for one sample; 44100 of them at 44100
    // Hz are one second of sound.
    runtime->FindInput("Wave Count Length")->SetValue(TSountoryValue(steps, GHDWaveCount));
    runtime->FindInput("Steps")->SetValue(TSountoryValue(steps, GHDInteger));
    runtime->FindInput("Sample Frequency")->SetValue(TSountoryValue(44100, GHDWaveSampleFrequency));
    runtime->FindInput("Bytes per Sample")->SetValue(TSountoryValue(2, GHDWaveBytesPerSample));
    std::string error;
    Sound* sound = nullptr;
    state.ResumeTiming();
    // Read right before and right after the run, so allocations made while setting up the runtime
    // stay out of the sum.
    const long long before = heapAllocations.load();
    if (!engine.RunWaveFormula(CreateRuntimeForNode, *runtime, 7, 100, 0, error, sound)) {
      state.SkipWithError(error.c_str());
      break;
    }
    allocations += heapAllocations.load() - before;
    state.PauseTiming();
    delete sound;
    state.ResumeTiming();
  }
  // items_per_second: steps per second.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * (steps + 1));
  // This and the item count above both take steps + 1 per run, 44101 for an argument of 44100, so
  // change them together. With no iteration counted the result is 0 instead of a division by zero.
  state.counters["allocations_per_step"] =
      state.iterations() > 0 ? static_cast<double>(allocations) / (state.iterations() * (steps + 1.0)) : 0.0;
}
BENCHMARK(BM_WaveFormulaPerStep)->Arg(MeasuredOr(44100, 4410))->Unit(benchmark::kMillisecond);

}  // namespace
