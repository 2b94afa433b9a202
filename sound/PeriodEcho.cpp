// The period echoes of Wave: a range added back onto the wave a number of
// times, each copy later (or earlier) by a delay and weaker by a factor; the
// delay, the volume or both can come per sample from envelope waves.
#include <cmath>
#include <limits>

#include "sound/filter.h"
#include "sound/filterkit.h"

using effects::EnvelopeRun;
using effects::ReadInside;

namespace {

// Per output position: the delay of one echo step and its volume factor.
struct EchoSettings {
  double diffTime = 0;
  double volume = 0;
  const TEnvelope* timeEnvelope = nullptr;
  const Wave* timeWave = nullptr;
  const TEnvelope* volumeEnvelope = nullptr;
  const Wave* volumeWave = nullptr;
};

// trunc(x) of a delay as a count of samples, held in the int range (NaN: 0).
double TruncDelay(double x) {
  if (!(x == x)) return 0;
  return std::trunc(std::clamp(x, -2147483647.0, 2147483647.0));
}

Wave* Echo(const Wave& wave, const EchoSettings& st, std::int32_t count, std::int32_t& begin, std::int32_t& end) {
  const bool timeEnv = st.timeWave != nullptr, volumeEnv = st.volumeWave != nullptr;
  if (end == -1) end = wave.values;
  if (timeEnv) WAVE_ASSERT(st.diffTime >= 0, "diffTime >= 0");
  WAVE_ASSERT(begin >= 0, "begin >= 0");
  WAVE_ASSERT(end >= 0, "end >= 0");
  WAVE_ASSERT(begin <= wave.values, "begin <= values");
  WAVE_ASSERT(end <= wave.values, "end <= values");
  WAVE_ASSERT(begin < end - 1, "begin < end - 1");
  std::int32_t b = begin, e = end;
  HoldRange(b, e, wave.values);
  // No echo (or an envelope without samples) gives the wave unchanged.
  if (count < 0 || (timeEnv && st.timeWave->values == 0) || (volumeEnv && st.volumeWave->values == 0)) count = 0;
  const double diffTime = std::isfinite(st.diffTime) ? st.diffTime : 0.0;
  // A time envelope scales a delay that must not be negative (asserted above):
  // such echoes would reach outside the wave, so there are none.
  if (timeEnv && diffTime < 0) count = 0;

  // The extended range, in source positions.
  double newEnd = e, newBegin = b;
  if (timeEnv) {
    newEnd = e + count * TruncDelay(diffTime + 1);
    newBegin = b - count * TruncDelay(diffTime + 1);
  } else {
    if (diffTime > 0) newEnd = e + count * TruncDelay(diffTime + 1);
    if (diffTime < 0) newBegin = b + count * TruncDelay(diffTime - 1);
  }
  const double front = newBegin < 0 ? -newBegin : 0;
  const double back = newEnd > wave.values ? newEnd - wave.values : 0;
  const double length = front + wave.values + back;
  if (length > std::numeric_limits<std::int32_t>::max()) return nullptr;  // beyond any pool
  const std::int32_t f = static_cast<std::int32_t>(front), nb = static_cast<std::int32_t>(newBegin),
                     ne = static_cast<std::int32_t>(newEnd);

  Wave* result = NewWave(static_cast<std::int32_t>(length));
  if (result == nullptr) return nullptr;
  result->SetZero(0, f);
  result->CopyFrom(&wave, 0, wave.values, f);
  result->SetZero(f + wave.values, result->values);

  const std::int16_t* src = wave.data;
  std::int16_t* out = result->data + f;  // indexed by source positions
  const std::int32_t hi = e - 1;
  EnvelopeRun times, volumes;
  if (timeEnv) times = EnvelopeRun(*st.timeWave, double(ne) - nb);
  if (volumeEnv) volumes = EnvelopeRun(*st.volumeWave, double(ne) - nb);
  TEnvelopeNumbers timeNumbers(st.timeEnvelope), volumeNumbers(st.volumeEnvelope);
  double factor = 1.0;
  for (std::int32_t i = 1; i <= count; ++i) {
    factor *= st.volume;
    times.Restart();
    volumes.Restart();
    const bool done = ForWaveChunks(nb, ne, [&](std::int32_t cb, std::int32_t ce) {
      if (!timeEnv && !volumeEnv) {
        const double shift = i * diffTime;
        for (std::int32_t w = cb; w < ce; ++w) {
          const double x = w - shift;
          if (!(x >= b) || x > hi) continue;  // no echo here: the sample stays
          out[w] = ToSample(ReadInside(src, b, hi, x) * factor + out[w]);
        }
        return;
      }
      for (std::int32_t w = cb; w < ce; ++w) {
        double delay = diffTime, g = factor;
        if (timeEnv) {
          const double v = times.Value();
          delay = st.timeEnvelope != nullptr ? timeNumbers.Number(static_cast<std::int32_t>(v))
                                             : diffTime * v / 32767;
          times.Advance();
        }
        const double x = w - i * delay;
        if (volumeEnv) {
          if (x >= b && x <= hi) {
            const double v = volumes.Value();
            const double step = st.volumeEnvelope != nullptr
                                    ? volumeNumbers.Number(static_cast<std::int32_t>(v))
                                    : v / 32767;
            g = std::pow(step, i);
          }
          volumes.Advance();
        }
        if (!(x >= b) || x > hi) continue;
        out[w] = ToSample(ReadInside(src, b, hi, x) * g + out[w]);
      }
    });
    if (!done) break;
  }
  begin = nb + f;
  end = ne + f;
  return result;
}
}  // namespace

Wave* Wave::PeriodEcho(double diffTime, double volume, std::int32_t count, std::int32_t& begin, std::int32_t& end) const {
  if (StopRequested()) return nullptr;
  EchoSettings st;
  st.diffTime = diffTime;
  st.volume = volume;
  return Echo(*this, st, count, begin, end);
}

Wave* Wave::PeriodEchoVolumeEnvelope(double diffTime, const TEnvelope* envelope, const Wave* volumeWave,
                                     std::int32_t count, std::int32_t& begin, std::int32_t& end) const {
  if (StopRequested() || volumeWave == nullptr) return nullptr;
  EchoSettings st;
  st.diffTime = diffTime;
  st.volumeEnvelope = envelope;
  st.volumeWave = volumeWave;
  return Echo(*this, st, count, begin, end);
}

Wave* Wave::PeriodEchoTimeEnvelope(double diffTime, const TEnvelope* envelope, const Wave* timeWave, double volume,
                                   std::int32_t count, std::int32_t& begin, std::int32_t& end) const {
  if (StopRequested() || timeWave == nullptr) return nullptr;
  EchoSettings st;
  st.diffTime = diffTime;
  st.volume = volume;
  st.timeEnvelope = envelope;
  st.timeWave = timeWave;
  return Echo(*this, st, count, begin, end);
}

Wave* Wave::PeriodEchoEnvelopes(double diffTime, const TEnvelope* timeEnvelope, const Wave* timeWave,
                                const TEnvelope* volumeEnvelope, const Wave* volumeWave, std::int32_t count,
                                std::int32_t& begin, std::int32_t& end) const {
  if (StopRequested() || timeWave == nullptr || volumeWave == nullptr) return nullptr;
  EchoSettings st;
  st.diffTime = diffTime;
  st.timeEnvelope = timeEnvelope;
  st.timeWave = timeWave;
  st.volumeEnvelope = volumeEnvelope;
  st.volumeWave = volumeWave;
  return Echo(*this, st, count, begin, end);
}
