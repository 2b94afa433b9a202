// Wave measurement actions: a wave's properties and peaks, positions as
// counts, times and fractions, the samples at a point, and the value an
// envelope wave stands for at a point. They read the wave and change nothing.
#include <cmath>
#include <cstdlib>
#include <string>

#include "factory/runtime/actions/BuiltinActions.h"
#include "factory/runtime/actions/BuiltinFamilies.h"
#include "factory/runtime/actions/SoundActionArgs.h"
#include "foundation/Values/NumericAlg.h"
#include "sound/sound.h"

namespace {

using namespace sound_actions;

bool GetWaveProperties(TBuiltinRun& run) {
  const Sound* s = nullptr;
  if (!WorkSound(run, s)) return false;
  run.SetValue("Sample Frequency", TSountoryValue(s->SampleFreq, GHDWaveSampleFrequency));
  run.SetValue("Bytes Per Sample", TSountoryValue(s->BytesPerSample, GHDWaveBytesPerSample));
  run.SetValue("Mono Stereo", TSountoryValue(s->MonoStereo, GHDWaveMonoStereo));
  run.SetValue("Length", TSountoryValue(s->GetSeconds(), GHDTime));
  // "Position End" is the number of values, so it lies one past the last position that SamplesAt
  // accepts.
  run.SetValue("Position End", TSountoryValue(s->GetValues(), GHDWaveCount));
  return true;
}

bool WaveStatistics(TBuiltinRun& run) {
  const Sound* s = nullptr;
  if (!WorkSound(run, s)) return false;
  std::int16_t max = 0, minAbs = 0, peak = 0;
  // Only the stretch from run.Begin to run.End is measured. The three results come back in the
  // order high, low, absolute, and minAbs is the one published as "Peak Low".
  s->GetMaxMin(run.Begin, run.End, max, minAbs, peak);
  run.SetValue("Peak High", TSountoryValue(max, GHDWaveValue));
  run.SetValue("Peak Low", TSountoryValue(minAbs, GHDWaveValue));
  run.SetValue("Peak Absolute", TSountoryValue(peak, GHDWaveValue));
  return true;
}

// The frequency of "Sample Freq" when it has a value, else the wave's.
bool SampleFreqOf(TBuiltinRun& run, std::int32_t& freq) {
  // A given frequency returns before WorkSound is asked, so the conversions then need no wave. If
  // the given value cannot be read, the action fails and does not fall back to the wave.
  if (run.HasValue("Sample Freq")) return run.Integer("Sample Freq", freq);
  const Sound* s = nullptr;
  if (!WorkSound(run, s)) return false;
  freq = s->SampleFreq;
  return true;
}

bool PositionToTime(TBuiltinRun& run) {
  std::int32_t freq = 0, position = 0;
  if (!SampleFreqOf(run, freq) || !run.Integer("Wave Position", position)) return false;
  // The cast keeps the division in floating point: position 22050 at 44100 gives 0.5, where whole
  // numbers would give 0.
  run.SetValue("Time", TSountoryValue(static_cast<double>(position) / freq, GHDTime));
  return true;
}

bool TimeToPosition(TBuiltinRun& run) {
  std::int32_t freq = 0;
  double time = 0.0;
  if (!SampleFreqOf(run, freq) || !Number(run, "Time", time)) return false;
  // The inverse of PositionToTime, cut to a whole position: 0.5 seconds at 44100 gives 22050.
  run.SetValue("Wave Position", TSountoryValue(TruncToInt(freq * time), GHDWaveCount));
  return true;
}

// The samples at "Wave Position": left, right and their middle.
bool SamplesAt(TBuiltinRun& run, const char* emptyText, double& left, double& right, double& middle) {
  const Sound* s = nullptr;
  std::int32_t position = 0;
  if (!WorkSound(run, s) || !run.Integer("Wave Position", position)) return false;
  // Tested before the range, because in an empty wave every position is outside and the caller's
  // own text would never be shown.
  if (s->GetValues() == 0) return Fail(run, emptyText);
  // Valid positions run from 0 to GetValues() - 1, so GetValueAt is not called for any other.
  if (position < 0 || position >= s->GetValues()) return Fail(run, "Pointed outside the Wave.");
  s->GetValueAt(position, left, right, middle);
  return true;
}

// Names are made once: reading a point allocates nothing.
bool PointInWave(TBuiltinRun& run) {
  static const std::string middleName = "Wave Value Middle", leftName = "Wave Value Left",
                           rightName = "Wave Value Right";
  double left = 0.0, right = 0.0, middle = 0.0;
  if (!SamplesAt(run, "Wave is empty.", left, right, middle)) return false;
  run.SetValue(middleName, TSountoryValue(middle, GHDWaveValue));
  run.SetValue(leftName, TSountoryValue(left, GHDWaveValue));
  run.SetValue(rightName, TSountoryValue(right, GHDWaveValue));
  return true;
}

// Takes one position, reads it by the kind of its value, and publishes it as count, time and
// factor. There is no range check here: a position past the end is converted by the same
// arithmetic.
bool ConvertWavePosition(TBuiltinRun& run) {
  const Sound* s = nullptr;
  TSountoryValue given;
  if (!WorkSound(run, s)) return false;
  // An empty wave must stop here, since the count case below divides by the number of values.
  if (s->GetValues() == 0) return Fail(run, "Wave is empty");
  if (!run.Value("Wave Position", given)) return false;
  const double p = given.Number();
  // Held as a double so that count / values keeps its fraction.
  const double values = s->GetValues();
  double factor = 0.0, time = 0.0;
  std::int32_t count = 0;
  switch (given.GetValueKind()) {
    // Factor 0.25 in a wave of 44100 values lasting one second gives time 0.25 and count 11025.
    // Time and factor keep their fractions; only the count is cut.
    case GHDFactor:
      factor = p;
      time = s->GetSeconds() * p;
      count = TruncToInt(values * p);
      break;
    case GHDTime:
      time = p;
      factor = p / s->GetSeconds();
      count = TruncToInt(s->SampleFreq * p);
      break;
    // The count is cut first and the other two are worked out from it, so all three name the same
    // whole position.
    case GHDWaveCount:
      count = TruncToInt(p);
      time = static_cast<double>(count) / s->SampleFreq;
      factor = count / values;
      break;
    // Any other kind fails before an output has been set.
    default:
      return Fail(run, "wrong type: sntValuePosition.ValueKind, internal error");
  }
  run.SetValue("Position Count", TSountoryValue(count, GHDWaveCount));
  run.SetValue("Position Time", TSountoryValue(time, GHDTime));
  run.SetValue("Position Factor", TSountoryValue(factor, GHDFactor));
  return true;
}

// The value a sample stands for: 32767 for "Value Up", -32768 for "Value Down".
double EnvelopeValue(int distribution, double sample, double up, double down) {
  switch (distribution) {
    case 0:
      return MapRange(sample, 32767, -32768, up, down);
    // Interpolates between the logarithms, so equal steps of the sample multiply the value by
    // equal ratios. Sample -32768 gives t = 0 and sample 0 gives t = 0.5: with up 400 and down 100
    // the latter yields 200.
    case 1: {
      const double t = sample / 65536 + 0.5;
      return std::exp(t * std::log(std::fabs(up)) + (1 - t) * std::log(std::fabs(down)));
    }
    // Linear in the reciprocal: with up 400 and down 100, sample 0 lies midway between 0.0025 and
    // 0.01, which gives about 160.
    case 2:
      return 1 / MapRange(sample, 32767, -32768, 1 / up, 1 / down);
    // Reached for distribution 3. The angle stays just inside plus and minus half pi, so the
    // tangent remains finite, and samples near 0 give about the mean of up and down.
    default:
      return (up + down) / 2 + (up - down) / 2 * std::tan(MapRange(sample, -32768, 32768, -1.57076465, 1.57076465));
  }
}

bool PointInEnvelope(TBuiltinRun& run) {
  static const std::string distributionName = "Value Distribution";
  std::int32_t given = 0;
  if (!run.Integer(distributionName, given)) return false;
  // Only the low byte counts: 256 acts as 0, while -1 becomes 255 and is refused below.
  const auto distribution = static_cast<std::uint8_t>(given);  // one byte
  if (distribution > 3) return Fail(run, "Input \"Value Distribution\" must be 0, 1, 2 or 3.");
  const TSountoryRuntimeNodeInput* upInput = run.RequireInput("Value Up");
  // Stays null when "Value Up" is missing, so the one null test below covers both inputs.
  const TSountoryRuntimeNodeInput* downInput = upInput != nullptr ? run.RequireInput("Value Down") : nullptr;
  if (downInput == nullptr || !CheckInputsSameType(*upInput, *downInput, run.Error)) return false;
  const TSountoryValue upValue = upInput->GetValue();
  const double up = upValue.Number();
  const double down = downInput->GetValue().Number();
  // Distribution 1 takes logarithms and 2 takes reciprocals, so neither can have a zero end. With
  // ends of opposite sign the reciprocal would also pass through zero on its way.
  if ((distribution == 1 || distribution == 2) && !((up > 0 && down > 0) || (up < 0 && down < 0))) {
    return Fail(run, "Inputs \"Value Up\" and \"Value Down\" must be both greater than zero or lesser than zero.");
  }
  double left = 0.0, right = 0.0, middle = 0.0;
  if (!SamplesAt(run, "Wave is empty.", left, right, middle)) return false;
  // The kind of "Value Up" serves all three results, which holds because both inputs were checked
  // to be of the same type.
  const TValueKind kind = upValue.NumericKind();
  run.SetValue("Value Middle", TSountoryValue(EnvelopeValue(distribution, middle, up, down), kind));
  run.SetValue("Value Left", TSountoryValue(EnvelopeValue(distribution, left, up, down), kind));
  run.SetValue("Value Right", TSountoryValue(EnvelopeValue(distribution, right, up, down), kind));
  return true;
}

}  // namespace

// The actions above are local to this unit, so the table is the only way to them; a new one must
// be registered here too.
void RegisterWaveMeasurementActions(TBuiltinActionTable& table) {
  table.RegisterOwn(builtinGetWaveProperties, GetWaveProperties);
  table.RegisterOwn(builtinWaveStatistics, WaveStatistics);
  table.RegisterOwn(builtinPosToTimeAtWave, PositionToTime);
  table.RegisterOwn(builtinTimeToPosAtWave, TimeToPosition);
  table.RegisterOwn(builtinPointInWave, PointInWave);
  table.RegisterOwn(builtinConvertWavePosAtWave, ConvertWavePosition);
  table.RegisterOwn(builtinPointInEnvelope, PointInEnvelope);
}
