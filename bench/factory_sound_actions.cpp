// The sound actions in factory runs against their direct sound-core calls, on
// a minute of 16-bit stereo at 44.1 kHz: Volume, Reverse, Low Filter (three
// renormalised passes), Tempo and Pitch, Merge Horizontally and a
// two-channel Multi Concat, each as a one-node factory evaluated once per
// iteration beside the same calls made directly. Split Vertically and a Set
// Wave Properties that changes nothing report the samples they copied (none);
// Point in Wave and Point in Envelope the heap allocations per evaluation.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/allocation_count.h"
#include "bench/check_run.h"
#include "bench/runtime_harness.h"
#include "sound/sound.h"
#include "wave/SplitMerge.h"

namespace {

const std::int32_t minute = MeasuredOr(60, 5) * 44100;  // 5 s in a check run

// A minute of stereo, both channels a slow saw of their own.
Sound* MinuteOfStereo() {
  Wave* left = NewWave(minute);
  Wave* right = NewWave(minute);
  for (std::int32_t i = 0; i < minute; ++i) {
    left->data[i] = static_cast<std::int16_t>((i * 37) % 40001 - 20000);
    right->data[i] = static_cast<std::int16_t>(15000 - (i * 53) % 30001);
  }
  return new StereoSound(left, right, 44100, 2);
}

using TInputs = std::vector<std::pair<std::string, TSountoryValue>>;

// One node of the action: every wave input named in waveInputs takes the
// factory input "Wave", the own values are set, and "Result" (or the named
// outputs) feed factory outputs.
struct OneNode {
  OneNode(BuiltinAction action, const std::vector<std::string>& waveInputs, const TInputs& values,
          const std::vector<std::string>& outputs = {"Result"})
      : bench(400000000) {
    TSountoryInput* wave = bench.Input("Wave", GHDWave);
    node = bench.Node("N", action);
    for (const std::string& name : waveInputs) TRuntimeBench::Feed(TRuntimeBench::In(node, name), wave);
    for (const auto& [name, value] : values) TRuntimeBench::In(node, name)->SetValue(value);
    for (const std::string& name : outputs) {
      const int kind = TRuntimeBench::Out(node, name)->GetValueDomType() == GHDWave ? GHDWave : GHDAllValue;
      TRuntimeBench::Feed(bench.Output(name, kind), TRuntimeBench::Out(node, name));
    }
    sound = MinuteOfStereo();
    bench.Runtime().FindInput("Wave")->SetSound(new TSountorySound(sound));
  }
  TRuntimeBench bench;
  TSountoryNodeBuiltin* node = nullptr;
  Sound* sound = nullptr;
};

void RunNode(benchmark::State& state, OneNode& one) {
  for (auto _ : state) {
    if (!one.bench.Evaluate()) {
      state.SkipWithError(one.bench.error.c_str());
      return;
    }
  }
}

// The direct calls on the same minute; each result is deleted as the run frees its own.
void RunDirect(benchmark::State& state, const std::function<Sound*(const Sound&)>& call) {
  TRuntimeBench bench(400000000);
  std::unique_ptr<Sound> sound(MinuteOfStereo());
  for (auto _ : state) {
    std::unique_ptr<Sound> result(call(*sound));
    benchmark::DoNotOptimize(result.get());
  }
}

TSountoryValue Factor(double x) { return TSountoryValue(x, GHDFactor); }
TSountoryValue Seconds(double x) { return TSountoryValue(x, GHDTime); }
TSountoryValue Flag(bool x) { return TSountoryValue(x ? 1.0 : 0.0, GHDBoolean); }

// ---- Volume ----
void NodeVolume(benchmark::State& state) {
  OneNode one(builtinVolume, {"Wave"}, {{"Factor", Factor(0.5)}});
  RunNode(state, one);
}
void DirectVolume(benchmark::State& state) {
  RunDirect(state, [](const Sound& s) { return s.ChangeVolume(0.5, 0, s.GetValues()); });
}

// ---- Reverse ----
void NodeReverse(benchmark::State& state) {
  OneNode one(builtinReverse, {"Wave"}, {});
  RunNode(state, one);
}
void DirectReverse(benchmark::State& state) {
  RunDirect(state, [](const Sound& s) { return s.Reverse(0, s.GetValues()); });
}

// ---- Low Filter, three renormalised passes ----
void NodeLowFilter(benchmark::State& state) {
  OneNode one(builtinLowFilter, {"Wave"},
              {{"Frequency", Seconds(0.001)},
               {"Volume Factor", Factor(0.5)},
               {"Filter Count", TSountoryValue(3, GHDInteger)},
               {"Normalize Volume", Flag(true)}});
  RunNode(state, one);
}
void DirectLowFilter(benchmark::State& state) {
  RunDirect(state, [](const Sound& s) {
    const std::int32_t n = s.GetValues();
    Sound* current = s.Normalize70(0, n);
    for (int pass = 0; pass < 3; ++pass) {
      Sound* next = current->ApplyFilter(FilterLowHandle, 0.001, 0.5, 3, 1, 0, n);
      next->Normalize70InPlace(0, n);
      delete current;
      current = next;
    }
    return current;
  });
}

// ---- Tempo and Pitch ----
const TInputs tempoPitch = {{"Frequency Factor", Factor(1.2)},
                            {"Speed Factor", Factor(0.9)},
                            {"Length Factor", Factor(1)},
                            {"High Quality", Flag(false)},
                            {"Block Size", Seconds(0.05)}};
void NodeTempoPitch(benchmark::State& state) {
  OneNode one(builtinTempoPitch, {"Wave"}, tempoPitch);
  RunNode(state, one);
}
void DirectTempoPitch(benchmark::State& state) {
  RunDirect(state, [](const Sound& s) {
    std::int32_t b = 0, e = s.GetValues();
    return s.TempoPitchRange(0.9, 0, 1, 1.2, 0.05, 0, b, e);
  });
}

// ---- Merge Horizontally: the minute after itself ----
void NodeMergeHorizontally(benchmark::State& state) {
  OneNode one(builtinMergeHorizontally, {"Wave Before", "Wave After"}, {});
  RunNode(state, one);
}
void DirectMergeHorizontally(benchmark::State& state) {
  RunDirect(state, [](const Sound& s) {
    TMergeHorProps props;
    props.SampleFreq = 44100;
    props.BytesPerSample = 2;
    props.MonoStereo = 2;
    return MergeHorizontally(s, s, props).release();
  });
}

// The same calls, each result kept until the next exists, as an output keeps
// its sound until the next run replaces it.
void DirectMergeHorizontallyKept(benchmark::State& state) {
  TRuntimeBench bench(400000000);
  std::unique_ptr<Sound> sound(MinuteOfStereo());
  std::unique_ptr<Sound> kept;
  TMergeHorProps props;
  props.SampleFreq = 44100;
  props.BytesPerSample = 2;
  props.MonoStereo = 2;
  for (auto _ : state) {
    std::unique_ptr<Sound> result = MergeHorizontally(*sound, *sound, props);
    benchmark::DoNotOptimize(result.get());
    kept = std::move(result);
  }
}

// ---- Multi Concat of two channels, each its own length ----
void NodeMultiConcat(benchmark::State& state) {
  OneNode one(builtinMultiConcat, {"Wave 1", "Wave 2"},
              {{"Mono Stereo", TSountoryValue(2, GHDWaveMonoStereo)},
               {"Length Factor 1", Factor(1)},
               {"Length Factor 2", Factor(1)}});
  RunNode(state, one);
}
void DirectMultiConcat(benchmark::State& state) {
  RunDirect(state, [](const Sound& s) {
    const double seconds = s.GetSeconds();
    const double target = seconds + 0.1 / 44100;
    const double total = 2 * target;
    Sound* result = StereoSound(44100, 2).NewSilence(std::trunc(44100 * total));
    double position = 0;
    for (int n = 0; n < 2; ++n) {
      std::unique_ptr<Sound> stretched(s.ChangeLengthByFactor(target / seconds));
      result->AddAtRelative(stretched.get(), position / total, 0);
      position += target + 0.1 / 44100;
    }
    return result;
  });
}

BENCHMARK(NodeVolume)->Unit(benchmark::kMillisecond);
BENCHMARK(DirectVolume)->Unit(benchmark::kMillisecond);
BENCHMARK(NodeReverse)->Unit(benchmark::kMillisecond);
BENCHMARK(DirectReverse)->Unit(benchmark::kMillisecond);
BENCHMARK(NodeLowFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(DirectLowFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(NodeTempoPitch)->Unit(benchmark::kMillisecond);
BENCHMARK(DirectTempoPitch)->Unit(benchmark::kMillisecond);
BENCHMARK(NodeMergeHorizontally)->Unit(benchmark::kMillisecond);
BENCHMARK(DirectMergeHorizontally)->Unit(benchmark::kMillisecond);
BENCHMARK(DirectMergeHorizontallyKept)->Unit(benchmark::kMillisecond);
BENCHMARK(NodeMultiConcat)->Unit(benchmark::kMillisecond);
BENCHMARK(DirectMultiConcat)->Unit(benchmark::kMillisecond);

// ---- sharing: no sample copied ----
// The samples the result holds in waves of its own (not the input's).
double SamplesCopied(const Sound& input, const Sound* result) {
  if (result == nullptr) return -1;
  double copied = 0;
  for (const Wave* w : {result->GetLeftWave(), result->GetRightWave()}) {
    if (w != input.GetLeftWave() && w != input.GetRightWave()) copied += w->values;
  }
  return result->MonoStereo == 1 ? copied / 2 : copied;
}

void NodeSplitVertically(benchmark::State& state) {
  OneNode one(builtinSplitVertically, {"Wave"}, {}, {"Result Left", "Result Right"});
  RunNode(state, one);
  const TSountoryRuntimeNode* node = one.node->RuntimeNode;
  state.counters["samples copied"] =
      SamplesCopied(*one.sound, node->GetOutput("Result Left")->GetSound()->GetContentSound()) +
      SamplesCopied(*one.sound, node->GetOutput("Result Right")->GetSound()->GetContentSound());
}
BENCHMARK(NodeSplitVertically)->Unit(benchmark::kMicrosecond);

void NodeUnchangedWaveProperties(benchmark::State& state) {
  OneNode one(builtinSetWaveProperties, {"Wave"}, {{"Sample Frequency", TSountoryValue(44100, GHDWaveSampleFrequency)}});
  RunNode(state, one);
  state.counters["samples copied"] =
      SamplesCopied(*one.sound, one.node->RuntimeNode->GetOutput("Result")->GetSound()->GetContentSound());
}
BENCHMARK(NodeUnchangedWaveProperties)->Unit(benchmark::kMicrosecond);

// ---- reading a point: no heap allocation ----
void PointNode(benchmark::State& state, BuiltinAction action, const TInputs& values,
               const std::vector<std::string>& outputs) {
  OneNode one(action, {"Wave"}, values, outputs);
  if (!one.bench.Evaluate()) {
    state.SkipWithError(one.bench.error.c_str());
    return;
  }
  const long long before = heapAllocations.load();
  RunNode(state, one);
  state.counters["allocs/evaluation"] =
      static_cast<double>(heapAllocations.load() - before) / static_cast<double>(state.iterations());
}
void NodePointInWave(benchmark::State& state) {
  PointNode(state, builtinPointInWave, {{"Wave Position", TSountoryValue(1000, GHDWaveCount)}},
            {"Wave Value Middle", "Wave Value Left", "Wave Value Right"});
}
void NodePointInEnvelope(benchmark::State& state) {
  PointNode(state, builtinPointInEnvelope,
            {{"Wave Position", TSountoryValue(1000, GHDWaveCount)},
             {"Value Up", Factor(100)},
             {"Value Down", Factor(10)},
             {"Value Distribution", TSountoryValue(1, GHDValueDistribution)}},
            {"Value Middle", "Value Left", "Value Right"});
}
BENCHMARK(NodePointInWave);
BENCHMARK(NodePointInEnvelope);

}  // namespace
