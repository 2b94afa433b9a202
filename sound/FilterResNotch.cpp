// The resonant and notch filters of Wave: a damped oscillator driven by the
// input, with a constant or envelope-driven frequency and width, over a range
// or (the splits) over the whole wave into both outputs.
#include <cmath>

#include "sound/filter.h"
#include "sound/filterkit.h"

using effects::EnvelopeRun;

namespace {
const char source[] = "filter";

// Oscillator constants: K with S sub-steps per sample. Only the resonant
// filter by a frequency envelope takes the 20-step pair.
struct Steps {
  // K is the stiffness before it is divided by T², and it only fits its own S: five times the
  // sub-steps need a 25 times smaller K, as 2.466 / 25 = 0.09864. Change the two together.
  double K;
  // RunSteps turns this number into a template argument and knows only 20 and 4, so a pair with
  // another S also needs a branch there.
  int S;
};
constexpr Steps fourSteps{2.466, 4};
constexpr Steps twentySteps{0.09864, 20};

// Where the period and the width of each sample come from.
struct ResSettings {
  // The fixed period in samples. It is read only while frequencyWave is null; otherwise Run works
  // out T anew for each sample.
  double per = 1;
  double width = 0;
  const TEnvelope* frequencyEnvelope = nullptr;
  // The wave pointers double as switches: null means the constant per or width applies. The
  // settings only borrow the waves and envelopes, which must outlive the run.
  const Wave* frequencyWave = nullptr;
  const TEnvelope* widthEnvelope = nullptr;
  const Wave* widthWave = nullptr;
  std::int32_t sampleFreq = 0;
  Steps steps = fourSteps;

  // An envelope wave without samples cannot drive the filter.
  bool EmptyEnvelope() const {
    // A null wave is not an empty one. When both waves are set, one without samples is enough to
    // keep the oscillator from running.
    return (frequencyWave != nullptr && frequencyWave->values == 0) ||
           (widthWave != nullptr && widthWave->values == 0);
  }
};

// k = K / T² and u = (1 - width)^(1 / T). A period of 0 or below (or NaN)
// leaves the oscillator alone (k = 0, u = 1); widths are held in 0..1.
inline void Coefficients(double K, double T, double width, double& k, double& u) {
  // Written as a negated comparison so that NaN lands here too. An infinite T, from a frequency of
  // 0, passes on and ends with the same k = 0 and u = 1.
  if (!(T > 0)) {
    k = 0.0;
    u = 1.0;
    return;
  }
  if (!(width >= 0)) width = 0;  // also NaN
  if (width > 1) width = 1;
  k = K / (T * T);
  u = std::pow(1 - width, 1 / T);
}

// Runs the oscillator over in[0..n); writes trunc(y) to res and trunc(x - y)
// to notch (either may be null). False when a stop ended it.
template <int S>
bool Run(const ResSettings& st, const std::int16_t* in, std::int16_t* res, std::int16_t* notch, std::int32_t n) {
  // The oscillator starts at rest at the first sample given, so nothing before the range
  // influences it. y and w live outside the lambda because they must carry over from one chunk to
  // the next.
  double y = 0.0, w = 0.0;
  const bool freqEnv = st.frequencyWave != nullptr, widthEnv = st.widthWave != nullptr;
  EnvelopeRun frequency, width;
  // The runs are built here, after the callers have allocated their result waves, since an
  // allocation may move samples. Each is set up for the n samples of the range, not for the whole
  // wave.
  if (freqEnv) frequency = EnvelopeRun(*st.frequencyWave, n);
  if (widthEnv) width = EnvelopeRun(*st.widthWave, n);
  TEnvelopeNumbers frequencyNumbers(st.frequencyEnvelope), widthNumbers(st.widthEnvelope);
  double k = 0, u = 1;
  if (!freqEnv && !widthEnv) Coefficients(st.steps.K, st.per, st.width, k, u);
  return ForWaveChunks(0, n, [&](std::int32_t b, std::int32_t e) {
    for (std::int32_t i = b; i < e; ++i) {
      if (freqEnv || widthEnv) {
        double T = st.per, wd = st.width;
        if (freqEnv) {
          const double v = frequency.Value();
          const double f = st.frequencyEnvelope != nullptr
                               ? frequencyNumbers.Number(static_cast<std::int32_t>(v))
                               : LogFreqScale(static_cast<std::int16_t>(static_cast<std::int32_t>(v)));
          // The period in samples: 44100 / 441 gives T = 100. A negative f gives a negative T,
          // which Coefficients turns into k = 0 and u = 1.
          T = st.sampleFreq / f;
          frequency.Advance();
        }
        if (widthEnv) {
          const double v = width.Value();
          wd = st.widthEnvelope != nullptr ? widthNumbers.Number(static_cast<std::int32_t>(v))
                                           : WidthScale(static_cast<std::int32_t>(v));
          // Each envelope moves on exactly once per sample, outside the sub-step loop, to stay in
          // step with the input.
          width.Advance();
        }
        Coefficients(st.steps.K, T, wd, k, u);
      }
      const double x = in[i];
      // The order matters: w takes the y just moved by k * w, and only then is y drawn towards x.
      // With k = 0.6165, u = 0.5 and x = 1000 from rest, y ends the first three sub-steps at 500,
      // 750 and 720.875, while w goes 0, -500, -941.75.
      for (int s = 0; s < S; ++s) {
        y = y + k * w;
        w = w - y;
        y = (1 - u) * x + u * y;
      }
      // Both outputs are converted separately from the unrounded y, so they need not add up to x:
      // x = 20 and y = 10.6 truncate to 10 and 9. The rounding never feeds back into the state.
      if (res != nullptr) res[i] = ToSample(y);
      if (notch != nullptr) notch[i] = ToSample(x - y);
    }
  });
}

// The constant forms: k and u fixed, the state kept in registers per chunk.
template <int S>
bool RunConstant(const ResSettings& st, const std::int16_t* in, std::int16_t* res, std::int16_t* notch,
                 std::int32_t n) {
  double k = 0, u = 1;
  Coefficients(st.steps.K, st.per, st.width, k, u);
  // With fixed coefficients the power is taken once for the whole run, and the input's share g * x
  // once per sample instead of once per sub-step. The arithmetic is otherwise that of Run.
  const double g = 1 - u;
  double y = 0.0, w = 0.0;
  return ForWaveChunks(0, n, [&](std::int32_t b, std::int32_t e) {
    double yy = y, ww = w;
    for (std::int32_t i = b; i < e; ++i) {
      const double x = in[i];
      const double gx = g * x;
      for (int s = 0; s < S; ++s) {
        yy = yy + k * ww;
        ww = ww - yy;
        yy = gx + u * yy;
      }
      if (res != nullptr) res[i] = ToSample(yy);
      if (notch != nullptr) notch[i] = ToSample(x - yy);
    }
    // Without this write-back the next chunk would start from rest again and the output would jump
    // at the chunk border.
    y = yy;
    w = ww;
  });
}

bool RunSteps(const ResSettings& st, const std::int16_t* in, std::int16_t* res, std::int16_t* notch,
              std::int32_t n) {
  if (st.frequencyWave == nullptr && st.widthWave == nullptr)
    return st.steps.S == 20 ? RunConstant<20>(st, in, res, notch, n) : RunConstant<4>(st, in, res, notch, n);
  return st.steps.S == 20 ? Run<20>(st, in, res, notch, n) : Run<4>(st, in, res, notch, n);
}

// The range frame: head, filtered range, tail; the wave's length is kept.
Wave* RangeResNotch(const Wave& wave, const ResSettings& st, bool notch, std::int32_t begin, std::int32_t end) {
  EFFECT_ASSERT_RANGE(source, begin, end, wave.values, begin < end);
  HoldRange(begin, end, wave.values);
  Wave* result = NewWave(wave.values);
  if (result == nullptr) return nullptr;
  result->CopyFrom(&wave, 0, begin, 0);
  // With an empty envelope the range is copied unchanged for both kinds, unlike the split, where
  // the resonant output becomes silent.
  if (st.EmptyEnvelope()) {
    result->CopyFrom(&wave, begin, end, begin);
  } else {
    std::int16_t* out = result->data + begin;
    // A stop still returns the wave, not null, but without the tail copied, so a non-null result
    // alone does not mean that the filter finished.
    if (!RunSteps(st, wave.data + begin, notch ? nullptr : out, notch ? out : nullptr, end - begin)) return result;
  }
  result->CopyFrom(&wave, end, wave.values, end);
  return result;
}

// Both pointers must be null on entry: if the first allocation fails, notch is not touched.
// Afterwards either both waves exist and belong to the caller, or both are null.
void SplitResNotch(const Wave& wave, const ResSettings& st, Wave*& resonant, Wave*& notch) {
  resonant = NewWave(wave.values);
  if (resonant == nullptr) return;
  notch = NewWave(wave.values);
  if (notch == nullptr) {
    delete resonant;
    resonant = nullptr;
    return;
  }
  bool done = true;
  if (st.EmptyEnvelope()) {
    // Nothing drives the oscillator: the notch output is the wave.
    resonant->SetZero(0, -1);
    notch->CopyFrom(&wave, 0, wave.values, 0);
    // No chunk loop ran here to report a stop, so it is asked for directly, and a stop drops both
    // waves just as in the other branch.
    done = !StopRequested();
  } else {
    done = RunSteps(st, wave.data, resonant->data, notch->data, wave.values);
  }
  if (!done) {
    delete resonant;
    delete notch;
    resonant = notch = nullptr;
  }
}

// Only the forms with a constant period use this check. Periods from an envelope are handled
// sample by sample in Coefficients.
void CheckPer(double per) { EFFECT_ASSERT(source, per >= 1, "per >= 1"); }
void CheckWidth(double width) {
  EFFECT_ASSERT(source, width >= 0, "factor >= 0");
  EFFECT_ASSERT(source, width <= 1, "factor <= 1");
}

ResSettings Constant(double per, double width) {
  ResSettings st;
  st.per = per;
  st.width = width;
  return st;
}
ResSettings ByFrequency(const TEnvelope* envelope, const Wave* frequencyWave, double width, std::int32_t sampleFreq,
                        Steps steps) {
  ResSettings st;
  st.frequencyEnvelope = envelope;
  st.frequencyWave = frequencyWave;
  st.width = width;
  st.sampleFreq = sampleFreq;
  st.steps = steps;
  return st;
}
// sampleFreq stays 0 here, as it serves only to turn a frequency into a period.
ResSettings ByWidth(double per, const TEnvelope* envelope, const Wave* widthWave) {
  ResSettings st;
  st.per = per;
  st.widthEnvelope = envelope;
  st.widthWave = widthWave;
  return st;
}
ResSettings ByBoth(const TEnvelope* frequencyEnvelope, const Wave* frequencyWave, const TEnvelope* widthEnvelope,
                   const Wave* widthWave, std::int32_t sampleFreq) {
  // The width 0 is only a placeholder: with widthWave set, Run replaces it for each sample.
  ResSettings st = ByFrequency(frequencyEnvelope, frequencyWave, 0, sampleFreq, fourSteps);
  st.widthEnvelope = widthEnvelope;
  st.widthWave = widthWave;
  return st;
}

Wave* ConstantForm(const Wave& wave, double per, double width, bool notch, std::int32_t begin, std::int32_t end) {
  if (StopRequested()) return nullptr;
  // -1 stands for the end of the wave and has to be resolved before the range check, which demands
  // begin < end.
  if (end == -1) end = wave.values;
  CheckPer(per);
  CheckWidth(width);
  return RangeResNotch(wave, Constant(per, width), notch, begin, end);
}
Wave* FrequencyForm(const Wave& wave, const TEnvelope* envelope, const Wave* frequencyWave, double width,
                    std::int32_t sampleFreq, Steps steps, bool notch, std::int32_t begin, std::int32_t end) {
  // A null wave must stop here. Further down it would mean a constant period, and the filter would
  // run with the default per of 1.
  if (StopRequested() || frequencyWave == nullptr) return nullptr;
  if (end == -1) end = wave.values;
  CheckWidth(width);
  return RangeResNotch(wave, ByFrequency(envelope, frequencyWave, width, sampleFreq, steps), notch, begin, end);
}
Wave* WidthForm(const Wave& wave, double per, const TEnvelope* envelope, const Wave* widthWave, bool notch,
                std::int32_t begin, std::int32_t end) {
  if (StopRequested() || widthWave == nullptr) return nullptr;
  if (end == -1) end = wave.values;
  CheckPer(per);
  return RangeResNotch(wave, ByWidth(per, envelope, widthWave), notch, begin, end);
}
Wave* BothForm(const Wave& wave, const TEnvelope* frequencyEnvelope, const Wave* frequencyWave,
               const TEnvelope* widthEnvelope, const Wave* widthWave, std::int32_t sampleFreq, bool notch,
               std::int32_t begin, std::int32_t end) {
  if (StopRequested() || frequencyWave == nullptr || widthWave == nullptr) return nullptr;
  if (end == -1) end = wave.values;
  return RangeResNotch(wave, ByBoth(frequencyEnvelope, frequencyWave, widthEnvelope, widthWave, sampleFreq), notch,
                       begin, end);
}
}  // namespace

Wave* Wave::FilterRes(double per, double width, std::int32_t begin, std::int32_t end) const {
  return ConstantForm(*this, per, width, false, begin, end);
}
Wave* Wave::FilterNotch(double per, double width, std::int32_t begin, std::int32_t end) const {
  return ConstantForm(*this, per, width, true, begin, end);
}
// The only caller that passes twentySteps. The damping by u is applied in each sub-step, so it
// acts 20 times per sample here, against 4 in the other forms.
Wave* Wave::FilterResByFreqEnvelope(const TEnvelope* envelope, const Wave* frequencyWave, double width,
                                    std::int32_t sampleFreq, std::int32_t begin, std::int32_t end) const {
  return FrequencyForm(*this, envelope, frequencyWave, width, sampleFreq, twentySteps, false, begin, end);
}
Wave* Wave::FilterNotchByFreqEnvelope(const TEnvelope* envelope, const Wave* frequencyWave, double width,
                                      std::int32_t sampleFreq, std::int32_t begin, std::int32_t end) const {
  return FrequencyForm(*this, envelope, frequencyWave, width, sampleFreq, fourSteps, true, begin, end);
}
Wave* Wave::FilterResByWidthEnvelope(double per, const TEnvelope* envelope, const Wave* widthWave,
                                     std::int32_t begin, std::int32_t end) const {
  return WidthForm(*this, per, envelope, widthWave, false, begin, end);
}
Wave* Wave::FilterNotchByWidthEnvelope(double per, const TEnvelope* envelope, const Wave* widthWave,
                                       std::int32_t begin, std::int32_t end) const {
  return WidthForm(*this, per, envelope, widthWave, true, begin, end);
}
Wave* Wave::FilterResByEnvelopes(const TEnvelope* frequencyEnvelope, const Wave* frequencyWave,
                                 const TEnvelope* widthEnvelope, const Wave* widthWave, std::int32_t sampleFreq,
                                 std::int32_t begin, std::int32_t end) const {
  return BothForm(*this, frequencyEnvelope, frequencyWave, widthEnvelope, widthWave, sampleFreq, false, begin, end);
}
Wave* Wave::FilterNotchByEnvelopes(const TEnvelope* frequencyEnvelope, const Wave* frequencyWave,
                                   const TEnvelope* widthEnvelope, const Wave* widthWave, std::int32_t sampleFreq,
                                   std::int32_t begin, std::int32_t end) const {
  return BothForm(*this, frequencyEnvelope, frequencyWave, widthEnvelope, widthWave, sampleFreq, true, begin, end);
}

void Wave::SplitResNotch(double per, double width, Wave*& resonant, Wave*& notch) const {
  // Cleared before any early return, so that the caller never sees stale pointers and the helper's
  // precondition holds. The helper is called with :: because inside this class the plain name
  // finds the member.
  resonant = notch = nullptr;
  if (StopRequested()) return;
  CheckPer(per);
  CheckWidth(width);
  ::SplitResNotch(*this, Constant(per, width), resonant, notch);
}
// Runs with fourSteps, so its resonant wave is not the same as the one from
// FilterResByFreqEnvelope for equal arguments.
void Wave::SplitResNotchByFreqEnvelope(const TEnvelope* envelope, const Wave* frequencyWave, double width,
                                       std::int32_t sampleFreq, Wave*& resonant, Wave*& notch) const {
  resonant = notch = nullptr;
  if (StopRequested() || frequencyWave == nullptr) return;
  CheckWidth(width);
  ::SplitResNotch(*this, ByFrequency(envelope, frequencyWave, width, sampleFreq, fourSteps), resonant, notch);
}
void Wave::SplitResNotchByWidthEnvelope(double per, const TEnvelope* envelope, const Wave* widthWave,
                                        Wave*& resonant, Wave*& notch) const {
  resonant = notch = nullptr;
  if (StopRequested() || widthWave == nullptr) return;
  CheckPer(per);
  ::SplitResNotch(*this, ByWidth(per, envelope, widthWave), resonant, notch);
}
void Wave::SplitResNotchByEnvelopes(const TEnvelope* frequencyEnvelope, const Wave* frequencyWave,
                                    const TEnvelope* widthEnvelope, const Wave* widthWave, std::int32_t sampleFreq,
                                    Wave*& resonant, Wave*& notch) const {
  resonant = notch = nullptr;
  // Both waves are required: with one missing, its default, per 1 or width 0, would silently take
  // its place.
  if (StopRequested() || frequencyWave == nullptr || widthWave == nullptr) return;
  ::SplitResNotch(*this, ByBoth(frequencyEnvelope, frequencyWave, widthEnvelope, widthWave, sampleFreq), resonant,
                  notch);
}
