// Sound-combining actions: one sound built of several. Merge Horizontally and
// Merge Vertically are the merge commands' own steps (wave/SplitMerge.h) with
// the format the node's inputs give; Multi Mix adds the waves of its "Mix
// Channel" instances at their places in a silent sound, Multi Concat strings
// the waves of its "Concat Channel" instances together, each stretched to
// its length.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "factory/runtime/actions/BuiltinActions.h"
#include "factory/runtime/actions/BuiltinFamilies.h"
#include "factory/runtime/actions/SoundActionArgs.h"
#include "foundation/Values/NumericAlg.h"
#include "foundation/guialg.h"
#include "sound/sound.h"
#include "wave/SplitMerge.h"

namespace {

using namespace sound_actions;

// The integer value of the input when it has one, else the fallback.
bool IntegerOr(TBuiltinRun& run, const std::string& name, std::int32_t fallback, std::int32_t& number) {
  number = fallback;
  return !run.HasValue(name) || run.Integer(name, number);
}

bool MergeHorizontally(TBuiltinRun& run, Sound*& result) {
  TRuntimeSoundLease beforeLease, afterLease;
  Sound* before = nullptr;
  Sound* after = nullptr;
  if (!run.Wave("Wave Before", beforeLease, before) || !run.Wave("Wave After", afterLease, after)) return false;
  std::int32_t freq = 0, bytes = 0, channels = 0;
  if (!IntegerOr(run, "Sample Frequency", std::max(before->SampleFreq, after->SampleFreq), freq) ||
      !IntegerOr(run, "Bytes Per Sample", std::max(before->BytesPerSample, after->BytesPerSample), bytes) ||
      !IntegerOr(run, "Mono Stereo", std::max(before->MonoStereo, after->MonoStereo), channels)) {
    return false;
  }
  if (!run.CheckSampleFrequency(freq)) return false;
  TMergeHorProps props;
  props.SampleFreq = static_cast<std::uint32_t>(freq);
  props.BytesPerSample = static_cast<std::int16_t>(bytes);
  props.MonoStereo = static_cast<std::int16_t>(channels);
  const std::string name = run.Node.GetName();
  const auto label = [&name](int step) {
    if (step <= 5) {
      WaveCreator = " pos " + std::to_string(step) + " BuiltInNode-MergeHor";
    } else if (step == 6) {
      WaveCreator = " pos 6 BuiltInNode-MergeHor, Name: " + name;
    } else {
      WaveCreator = " pos rest BuiltInNode-MergeHor";
    }
  };
  result = ::MergeHorizontally(*before, *after, props, label).release();
  return true;
}

bool MergeVertically(TBuiltinRun& run, Sound*& result) {
  TRuntimeSoundLease leftLease, rightLease;
  Sound* left = nullptr;
  Sound* right = nullptr;
  bool alignBegin = false, alignEnd = false, stretchShortest = false, stretchLongest = false;
  if (!run.Wave("Wave Left", leftLease, left) || !run.Wave("Wave Right", rightLease, right)) return false;
  std::int32_t freq = 0, bytes = 0;
  if (!IntegerOr(run, "Sample Frequency", std::max(left->SampleFreq, right->SampleFreq), freq) ||
      !IntegerOr(run, "Bytes Per Sample", std::max(left->BytesPerSample, right->BytesPerSample), bytes) ||
      !run.Flag("Align Begin", alignBegin) || !run.Flag("Align End", alignEnd) ||
      !run.Flag("Stretch Shortest Wave", stretchShortest) || !run.Flag("Stretch Longest Wave", stretchLongest)) {
    return false;
  }
  if (int{alignBegin} + int{alignEnd} + int{stretchShortest} + int{stretchLongest} != 1) {
    return Fail(run,
                "You must set exactly one of the flags \"Align Begin\", \"Align End\", \"Stretch Shortest Wave\" or "
                "\"Stretch Longest Wave\".");
  }
  if (!run.CheckSampleFrequency(freq)) return false;
  TMergeVertProps props;
  props.SampleFreq = static_cast<std::uint32_t>(freq);
  props.BytesPerSample = static_cast<std::int16_t>(bytes);
  // Aligned at the begin, the shorter wave gets its zeros at its end, and the other way round.
  props.MakeLengthsEqual = alignBegin        ? TMergeVertProps::silenceAtEnd
                           : alignEnd        ? TMergeVertProps::silenceAtBegin
                           : stretchShortest ? TMergeVertProps::stretchShortest
                                             : TMergeVertProps::stretchLongest;
  result = ::MergeVertically(*left, *right, props).release();
  return true;
}

// The number of a group instance's input: the characters after the member's
// name; 0 when the name is not the member's.
int InstanceOf(const std::string& name, std::string_view member) {
  if (std::string_view(name).substr(0, member.size()) != member) return 0;
  return NumberInNameTail(name, member.size());
}

// The wave of every instance 1..count, each from its built name.
bool InstanceWaves(TBuiltinRun& run, int count, std::vector<TRuntimeSoundLease>& leases,
                   std::vector<const Sound*>& waves) {
  leases.resize(static_cast<std::size_t>(count));
  waves.assign(static_cast<std::size_t>(count), nullptr);
  for (int n = 1; n <= count; ++n) {
    Sound* wave = nullptr;
    if (!run.Wave("Wave " + std::to_string(n), leases[n - 1], wave)) return false;
    waves[n - 1] = wave;
  }
  return true;
}

// A silent sound of the format: mono for one channel, else stereo.
Sound* Silent(std::int32_t channels, std::int32_t freq, std::int32_t bytes, double samples) {
  const auto b = static_cast<std::int16_t>(bytes);
  if (channels == 1) return MonoSound(freq, b).NewSilence(samples);
  return StereoSound(freq, b).NewSilence(samples);
}

bool MultiMix(TBuiltinRun& run, Sound*& result) {
  const int count = run.Node.GetGroupInstanceCount("Mix Channel");
  double length = 0.0;
  if (!Number(run, "Length", length)) return false;
  std::vector<TRuntimeSoundLease> leases;
  std::vector<const Sound*> waves;
  if (!InstanceWaves(run, count, leases, waves)) return false;
  std::vector<char> hasVolume(static_cast<std::size_t>(count), 0);
  std::vector<double> volume(static_cast<std::size_t>(count), 0.0);
  std::vector<double> target(static_cast<std::size_t>(count), 0.0);
  std::vector<double> align(static_cast<std::size_t>(count), 0.0);
  for (const auto& input : run.Node.Inputs()) {
    const int n = InstanceOf(input->GetName(), "Volume Factor");
    if (n < 1 || n > count || !input->HasValue()) continue;
    hasVolume[n - 1] = 1;
    volume[n - 1] = input->GetValue().Number();
    if (!CheckNumber(run, input->GetName(), volume[n - 1])) return false;
  }
  std::int32_t channels = 0, freq = 0, bytes = 0;
  for (const Sound* wave : waves) {
    channels = std::max<std::int32_t>(channels, wave->MonoStereo);
    freq = std::max(freq, wave->SampleFreq);
    bytes = std::max<std::int32_t>(bytes, wave->BytesPerSample);
  }
  result = Silent(channels, freq, bytes, TruncToInt(freq * length));
  if (result == nullptr) return true;
  for (const auto& input : run.Node.Inputs()) {
    if (const int n = InstanceOf(input->GetName(), "Target Position"); n >= 1 && n <= count) {
      target[n - 1] = input->GetValue(result).Number();
      if (!CheckNumber(run, input->GetName(), target[n - 1])) return false;
    } else if (const int m = InstanceOf(input->GetName(), "Alignment Position"); m >= 1 && m <= count) {
      align[m - 1] = input->GetValue(waves[m - 1]).Number();
      if (!CheckNumber(run, input->GetName(), align[m - 1])) return false;
    }
  }
  const double total = result->GetValues();
  for (int n = 0; n < count; ++n) {
    const double samples = waves[n]->GetValues();
    // A wave of no samples, or a result of none, has nothing to add.
    if (samples == 0 || total == 0) continue;
    if (hasVolume[n]) {
      result->AddAtRelativeFactor(waves[n], target[n] / total, align[n] / samples, volume[n]);
    } else {
      result->AddAtRelative(waves[n], target[n] / total, align[n] / samples);
    }
  }
  return true;
}

bool MultiConcat(TBuiltinRun& run, Sound*& result) {
  const int count = run.Node.GetGroupInstanceCount("Concat Channel");
  std::int32_t freq = 0, bytes = 0, channels = 0;
  if (!run.Integer("Sample Frequency", freq) || !run.Integer("Bytes Per Sample", bytes) ||
      !run.Integer("Mono Stereo", channels) || !run.CheckSampleFrequency(freq)) {
    return false;
  }
  std::vector<TRuntimeSoundLease> leases;
  std::vector<const Sound*> waves;
  if (!InstanceWaves(run, count, leases, waves)) return false;
  // A tenth of a sample more keeps the rounding of a stretched wave from cutting its last sample.
  const double extra = 0.1 / freq;
  std::vector<double> target(static_cast<std::size_t>(count), -1.0);
  double total = 0.0;
  for (int n = 1; n <= count; ++n) {
    const std::string number = std::to_string(n);
    if (run.HasValue("Length Factor " + number)) {
      double factor = 0.0;
      if (!Number(run, "Length Factor " + number, factor)) return false;
      target[n - 1] = factor * waves[n - 1]->GetSeconds() + extra;
    }
    if (run.HasValue("Length Time " + number)) {
      double seconds = 0.0;
      if (!Number(run, "Length Time " + number, seconds)) return false;
      target[n - 1] = seconds + extra;
    }
    if (target[n - 1] == -1.0) {
      // The input rules keep this from happening; a hand-edited file may not.
      TGuiAlg().AssertionFailed("targetLengths[curVolgnummer-1] != -1", __FILE__, __LINE__);
      return Fail(run, "Input \"Length Time " + number + "\" or \"Length Factor " + number + "\" must have a value.");
    }
    total += std::fabs(target[n - 1]);
  }
  result = Silent(channels, freq, bytes, TruncToInt(freq * total));
  if (result == nullptr || result->GetValues() == 0) return true;
  double position = 0.0;
  for (int n = 0; n < count; ++n) {
    const double seconds = waves[n]->GetSeconds();
    if (!(seconds > 0)) continue;  // adds nothing and does not advance
    std::unique_ptr<Sound> stretched;
    const Sound* wave = waves[n];
    if (target[n] != seconds) {
      stretched.reset(wave->ChangeLengthByFactor(target[n] / seconds));
      if (stretched == nullptr) return true;  // a stop
      wave = stretched.get();
    }
    result->AddAtRelative(wave, position / total, 0.0);
    position += std::fabs(target[n]) + extra;
  }
  return true;
}

}  // namespace

void RegisterSoundCombiningActions(TBuiltinActionTable& table) {
  table.RegisterResult(builtinMergeHorizontally, MergeHorizontally);
  table.RegisterResult(builtinMergeVertically, MergeVertically);
  table.RegisterResult(builtinMultiMix, MultiMix);
  table.RegisterResult(builtinMultiConcat, MultiConcat);
}
