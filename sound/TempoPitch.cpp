// Tempo and pitch of Wave: read heads move through the source at the pitch
// factor within a block and jump at every block boundary to where the tempo
// says the source should be by now. Low quality uses one head; high quality
// two heads half a block apart, cross-faded with a triangular window.
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <utility>

#include "sound/filter.h"
#include "sound/filterkit.h"

using effects::EnvelopeRun;
using effects::ReadInside;

namespace {

// One precondition with the text that names it. The callers build the list in the call to Run, so
// each condition is evaluated on the caller's begin and end before Run narrows its own copies.
struct Check {
  bool ok;
  const char* text;
};

// Gathers the arguments of the variants for Run. The two wave pointers may stay null only where
// the matching template flag of Run is false, because Run dereferences them whenever the flag is
// true.
struct TempoSettings {
  double speed = 1, start = 0, lengthFactor = 1, pitch = 1;
  std::int32_t blockTime = 1;
  const TEnvelope* speedEnvelope = nullptr;
  const Wave* speedWave = nullptr;
  const TEnvelope* freqEnvelope = nullptr;
  const Wave* freqWave = nullptr;
};

// x brought into [lo, hi) by whole periods hi - lo (a position that is not a
// number stays at lo).
inline double Wrap(double x, double lo, double hi) {
  // With lo 100 and hi 200, x = -30 gives trunc(130 / 100 + 1) = 2 periods and becomes 170, while
  // x = 450 loses 3 periods and becomes 150. An x of 0 is first lifted to 200, exactly hi, and the
  // last line brings it down to 100, so the upper bound stays excluded. An empty range has no
  // period to divide by and yields lo.
  const double p = hi - lo;
  if (!std::isfinite(x) || !(p > 0)) return lo;
  if (x < lo) x = x + p * std::trunc((lo - x) / p + 1);
  return x - p * std::trunc((x - lo) / p);
}

// Common core of the variants; the flags pick the number of heads and the envelopes at compile
// time. The result is a new wave: the samples before the range, the range rendered to its new
// length, then the samples after it. begin and end are written only when a wave is returned, and a
// null return leaves them as they came in.
template <bool high, bool freqEnv, bool speedEnv>
Wave* Run(const Wave& wave, const TempoSettings& st, std::int32_t& begin, std::int32_t& end,
          std::initializer_list<Check> checks) {
  for (const Check& c : checks) WAVE_ASSERT(c.ok, c.text);
  // Work on copies, so that a later failure does not leave the caller with a changed range.
  std::int32_t b = begin, e = end;
  HoldRange(b, e, wave.values);
  // An envelope without samples cannot drive the heads: the wave stays.
  if ((freqEnv && st.freqWave->values == 0) || (speedEnv && st.speedWave->values == 0)) {
    Wave* copy = CopyWave(&wave);
    if (copy != nullptr) begin = b, end = e;
    return copy;
  }
  const std::int32_t R = e - b;
  // Output length of the range: 1000 samples with lengthFactor 1.5 become 1500. The tempo plays no
  // part in it, it only decides where the heads read.
  double n0 = std::trunc(R * st.lengthFactor);
  if (!(n0 >= 0)) n0 = 0;  // also NaN
  // The new total, values - R + N, must fit 32 bits. The comparison is done in double so that it
  // cannot overflow itself, and it comes before the cast because converting a too large or
  // infinite double to an integer is undefined.
  if (n0 > std::numeric_limits<std::int32_t>::max() - double(wave.values - R)) return nullptr;
  const std::int32_t N = static_cast<std::int32_t>(n0);
  Wave* result = NewWave(wave.values - R + N);
  if (result == nullptr) return nullptr;
  result->CopyFrom(&wave, 0, b, 0);

  // With 0 the counter, raised before it is compared, would not meet the block end, and the window
  // would divide by zero. Some callers have no check of blockTime and rely on this line.
  const std::int32_t blockTime = st.blockTime < 1 ? 1 : st.blockTime;  // a block holds one sample at least
  const std::int16_t* src = wave.data;
  // Reads are bounded by the whole source, not by the range: without a speed envelope a head may
  // run past e within a block and is brought back only at its next jump.
  const std::int32_t last = wave.values - 1;
  std::int16_t* out = result->data + b;
  const double lo = b, hi = e;
  // start is a fraction of the range: b = 1000, R = 4000 and start = 0.25 put the first read at
  // 2000.
  const double X0 = b + st.start * R;
  // With a speed envelope the positions add up without being wrapped at the jumps, so each read
  // wraps them into the range instead.
  auto read = [&](double x) { return ReadInside(src, 0, last, speedEnv ? Wrap(x, lo, hi) : x); };

  EnvelopeRun freq, speed;
  if (freqEnv) freq = EnvelopeRun(*st.freqWave, N);
  // The third argument has to match how often speedNow is called: once per block with one head,
  // twice with two. A blockTime of 100 gives steps of 100 or 50 output samples.
  if (speedEnv) speed = EnvelopeRun(*st.speedWave, N, high ? blockTime * 0.5 : double(blockTime));
  TEnvelopeNumbers freqNumbers(st.freqEnvelope), speedNumbers(st.speedEnvelope);
  // Pitch factor for the current output sample. Each call moves the frequency envelope on by one,
  // so it must be called exactly once per sample. With an envelope object its number is the factor
  // itself; otherwise the sample scales pitch, 32767 giving the full pitch and 16384 about half of
  // it.
  auto pitchNow = [&]() {
    if (!freqEnv) return st.pitch;
    const double v = freq.Value();
    freq.Advance();
    return st.freqEnvelope != nullptr ? freqNumbers.Number(static_cast<std::int32_t>(v))
                                      : v / 32767 * st.pitch;
  };
  // Tempo for the next stretch, with the same two ways of reading the envelope as pitchNow. Each
  // call moves on by one step, so it belongs only at a jump and only in the variants with a speed
  // envelope.
  auto speedNow = [&]() {
    const double v = speed.Value();
    speed.Advance();
    return st.speedEnvelope != nullptr ? speedNumbers.Number(static_cast<std::int32_t>(v))
                                       : st.speed * v / 32767;
  };
  // Offset that makes a head's position at its loudest point independent of the pitch. A head
  // jumps when silent and peaks half a block later. With blockTime 1000 and q = 1.5 the offset is
  // -250 and the head then moves 750, arriving 500 ahead; with q = 0.5 it is +250 plus 250, again
  // 500.
  auto C = [&](double q) { return (1 - q) * 0.5 * blockTime; };

  // The place in the block and the head positions live outside the chunk function, so they carry
  // over from one chunk to the next. A chunk border may fall anywhere in a block, but the chunks
  // have to come in rising order.
  std::int32_t i = 0;
  double P = X0;
  if (!high) {
    double B = X0;
    ForWaveChunks(0, N, [&](std::int32_t cb, std::int32_t ce) {
      for (std::int32_t n = cb; n < ce; ++n) {
        out[n] = ToSample(read(B));
        B = B + pitchNow();
        // For X0 = 0, speed 2, pitch 1 and blockTime 100 the first block reads 0 to 99 and the
        // head then jumps to 200.
        if (++i == blockTime) {
          i = 0;
          if (speedEnv) {
            // A varying tempo has no closed formula for the position, so P sums the distance block
            // by block. P is kept apart from B, which drifts away from it at the pitch factor.
            P = P + blockTime * speedNow();
            B = P;
          } else {
            // Computed afresh from the output index, so rounding errors do not add up over the
            // blocks. The wrap makes the range loop when the tempo runs beyond its end.
            B = Wrap(X0 + st.speed * (n + 1), lo, hi);
          }
        }
      }
    });
  } else {
    // F needs a pitch before the first sample. The envelope's first sample is read directly,
    // because pitchNow would use up a step; the early return above guarantees that it exists.
    const double q0 = freqEnv ? st.freqWave->data[0] / 32767.0 * st.pitch : st.pitch;
    double E = X0, F = X0 + C(q0);
    const std::int32_t half = blockTime / 2;
    ForWaveChunks(0, N, [&](std::int32_t cb, std::int32_t ce) {
      for (std::int32_t n = cb; n < ce; ++n) {
        // Weight of E, with 1 - H for F, so the two add up to one. For blockTime 100 it is 1 at i
        // = 0, 0.5 at 25, 0 at 50 and 0.5 again at 75.
        const double H = std::fabs(2.0 * i / blockTime - 1);
        // E's share becomes a 16-bit sample before F's share is added, and the sum is converted
        // again. Merging both into one expression could change the output.
        const std::int16_t a = ToSample(read(E) * H);
        out[n] = ToSample(read(F) * (1 - H) + a);
        // Taken once and shared by both heads; a second call would run the envelope at double
        // rate.
        const double q = pitchNow();
        E = E + q;
        F = F + q;
        ++i;
        if (!speedEnv) {
          // E jumps in the middle of the block, where its weight is zero, or close to it when
          // blockTime is odd, and F jumps at the block end, where F is silent. Moving either jump
          // would make it audible.
          if (i == half) E = Wrap(X0 + st.speed * (n + 1) + C(q), lo, hi);
          if (i == blockTime) {
            i = 0;
            F = Wrap(X0 + st.speed * (n + 1) + C(q), lo, hi);
          }
        } else {
          if (i == blockTime) {
            // Each of the two jumps in a block advances P by half a block of tempo: blockTime 100
            // at speed 2 adds 100 here and 100 at the middle.
            P = P + speedNow() * blockTime * 0.5;
            F = P;
            // The reset must come before the test against half: in a block of one sample half is
            // 0, and both jumps then happen on the same sample.
            i = 0;
          }
          if (i == half) {
            P = P + speedNow() * blockTime * 0.5;
            E = P;
          }
        }
      }
    });
  }
  // The tail follows also after a stop.
  if (wave.values > e)
    std::memcpy(result->data + b + N, wave.data + e, static_cast<std::size_t>(wave.values - e) * sizeof(std::int16_t));
  // Hand back the place of the rendered stretch in the new wave: a range of 1000 to 5000 with
  // lengthFactor 1.5 returns as 1000 to 7000.
  begin = b;
  end = b + N;
  return result;
}

// Leaves the envelope pointers null; the variants that use envelopes fill them in afterwards.
TempoSettings Settings(double speed, double start, double lengthFactor, double pitch, std::int32_t blockTime) {
  TempoSettings st;
  st.speed = speed;
  st.start = start;
  st.lengthFactor = lengthFactor;
  st.pitch = pitch;
  st.blockTime = blockTime;
  return st;
}
}  // namespace

// Treats the whole wave. The adjusted range goes into locals and is dropped, since the result
// holds nothing else.
Wave* Wave::TempoPitchLow(double speed, double start, double lengthFactor, double pitch,
                          std::int32_t blockTime) const {
  std::int32_t begin = 0, end = values;
  return TempoPitchLowRange(speed, start, lengthFactor, pitch, blockTime, begin, end);
}

Wave* Wave::TempoPitchHigh(double speed, double start, double lengthFactor, double pitch,
                           std::int32_t blockTime) const {
  std::int32_t begin = 0, end = values;
  return TempoPitchHighRange(speed, start, lengthFactor, pitch, blockTime, begin, end);
}

Wave* Wave::TempoPitchLowRange(double speed, double start, double lengthFactor, double pitch, std::int32_t blockTime,
                               std::int32_t& begin, std::int32_t& end) const {
  // An end of -1 stands for the end of the wave. It is replaced in the caller's variable before
  // the checks are built, so the change remains even if null is returned.
  if (end == -1) end = values;
  return Run<false, false, false>(*this, Settings(speed, start, lengthFactor, pitch, blockTime), begin, end,
                                  {{begin >= 0, "begin >= 0"},
                                   {end >= 0, "end >= 0"},
                                   {begin <= values, "begin <= values"},
                                   {end <= values, "end <= values"},
                                   {begin < end, "begin < end"},
                                   {speed != 0, "speed != 0"},
                                   {blockTime > 0, "blockTime > 0"},
                                   {lengthFactor > 0, "lengthFactor > 0"}});
}

// Two-head counterpart of TempoPitchLowRange. Its checks admit begin equal to end and a speed of
// 0, at which the heads keep returning to the same part of the source.
Wave* Wave::TempoPitchHighRange(double speed, double start, double lengthFactor, double pitch,
                                std::int32_t blockTime, std::int32_t& begin, std::int32_t& end) const {
  if (end == -1) end = values;
  return Run<true, false, false>(*this, Settings(speed, start, lengthFactor, pitch, blockTime), begin, end,
                                 {{begin >= 0, "begin >= 0"},
                                  {end >= 0, "end >= 0"},
                                  {begin <= end, "begin <= end"},
                                  {end <= values, "end <= values"},
                                  {begin <= values, "begin <= values"},
                                  {blockTime > 0, "blockTime > 0"}});
}

// The pitch follows freqWave, sample by sample, while the tempo stays constant. If envelope is
// given, its numbers replace pitch during the run; without it, pitch is the factor at full scale.
Wave* Wave::TempoPitchLowFreqWave(double speed, double start, double lengthFactor, double pitch,
                                  const TEnvelope* envelope, const Wave* freqWave, std::int32_t blockTime,
                                  std::int32_t& begin, std::int32_t& end) const {
  // Must come first, because the check list below already reads freqWave->values.
  if (freqWave == nullptr) return nullptr;
  if (end == -1) end = values;
  TempoSettings st = Settings(speed, start, lengthFactor, pitch, blockTime);
  st.freqEnvelope = envelope;
  st.freqWave = freqWave;
  return Run<false, true, false>(*this, st, begin, end,
                                 {{begin >= 0, "begin >= 0"},
                                  {end >= 0, "end >= 0"},
                                  {begin <= values, "begin <= values"},
                                  {end <= values, "end <= values"},
                                  {begin < end, "begin < end"},
                                  {freqWave->values > 0, "freqWave->values > 0"}});
}

Wave* Wave::TempoPitchHighFreqWave(double speed, double start, double lengthFactor, double pitch,
                                   const TEnvelope* envelope, const Wave* freqWave, std::int32_t blockTime,
                                   std::int32_t& begin, std::int32_t& end) const {
  if (freqWave == nullptr) return nullptr;
  if (end == -1) end = values;
  TempoSettings st = Settings(speed, start, lengthFactor, pitch, blockTime);
  st.freqEnvelope = envelope;
  st.freqWave = freqWave;
  return Run<true, true, false>(*this, st, begin, end,
                                {{begin >= 0, "begin >= 0"},
                                 {end >= 0, "end >= 0"},
                                 {begin <= end, "begin <= end"},
                                 {end <= values, "end <= values"},
                                 {begin <= values, "begin <= values"},
                                 {freqWave->values > 0, "freqWave->values > 0"},
                                 {speed > 0, "speed > 0"}});
}

// The tempo follows speedEnvelop and is sampled once per block, so a shorter blockTime tracks it
// more closely. speed is the tempo at full scale and has no effect when envelope is given.
Wave* Wave::TempoPitchLowSpeedEnvelope(double speed, const TEnvelope* envelope, const Wave* speedEnvelop,
                                       double start, double lengthFactor, double pitch, std::int32_t blockTime,
                                       std::int32_t& begin, std::int32_t& end) const {
  if (speedEnvelop == nullptr) return nullptr;
  if (end == -1) end = values;
  TempoSettings st = Settings(speed, start, lengthFactor, pitch, blockTime);
  st.speedEnvelope = envelope;
  st.speedWave = speedEnvelop;
  return Run<false, false, true>(*this, st, begin, end,
                                 {{begin >= 0, "begin >= 0"},
                                  {end >= 0, "end >= 0"},
                                  {end <= values, "end <= values"},
                                  {begin < end, "begin < end"},
                                  {begin <= values, "begin <= values"},
                                  {blockTime > 0, "blockTime > 0"},
                                  {speedEnvelop->values > 0, "speedEnvelop->values > 0"}});
}

// As the low variant, but the envelope is sampled twice per block, once for the jump of each head.
Wave* Wave::TempoPitchHighSpeedEnvelope(double speed, const TEnvelope* envelope, const Wave* speedEnvelop,
                                        double start, double lengthFactor, double pitch, std::int32_t blockTime,
                                        std::int32_t& begin, std::int32_t& end) const {
  if (speedEnvelop == nullptr) return nullptr;
  if (end == -1) end = values;
  TempoSettings st = Settings(speed, start, lengthFactor, pitch, blockTime);
  st.speedEnvelope = envelope;
  st.speedWave = speedEnvelop;
  return Run<true, false, true>(*this, st, begin, end,
                                {{begin >= 0, "begin >= 0"},
                                 {end >= 0, "end >= 0"},
                                 {begin <= end, "begin <= end"},
                                 {end <= values, "end <= values"},
                                 {begin <= values, "begin <= values"},
                                 {blockTime > 0, "blockTime > 0"},
                                 {speedEnvelop->values > 0, "speedEnvelop->values > 0"}});
}

namespace {
// Shared body of the two variants driven by both envelopes: pitch moves on with every output
// sample, tempo only at the jumps. Both waves are required, and a null one ends the call before
// end is touched.
template <bool high>
Wave* Both(const Wave& wave, double speed, const TEnvelope* speedSettings, const Wave* speedEnvelop, double start,
           double lengthFactor, double pitch, const TEnvelope* freqSettings, const Wave* freqWave,
           std::int32_t blockTime, std::int32_t& begin, std::int32_t& end) {
  if (speedEnvelop == nullptr || freqWave == nullptr) return nullptr;
  if (end == -1) end = wave.values;
  TempoSettings st = Settings(speed, start, lengthFactor, pitch, blockTime);
  st.speedEnvelope = speedSettings;
  st.speedWave = speedEnvelop;
  st.freqEnvelope = freqSettings;
  st.freqWave = freqWave;
  return Run<high, true, true>(wave, st, begin, end,
                               {{begin >= 0, "begin >= 0"},
                                {end >= 0, "end >= 0"},
                                {begin <= end, "begin <= end"},
                                {end <= wave.values, "end <= values"},
                                {begin <= wave.values, "begin <= values"},
                                {blockTime > 0, "blockTime > 0"},
                                {speedEnvelop->values > 0, "speedEnvelop->values > 0"},
                                {freqWave->values > 0, "freqWave->values > 0"}});
}
}  // namespace

Wave* Wave::TempoPitchLowBoth(double speed, const TEnvelope* speedSettings, const Wave* speedEnvelop, double start,
                              double lengthFactor, double pitch, const TEnvelope* freqSettings, const Wave* freqWave,
                              std::int32_t blockTime, std::int32_t& begin, std::int32_t& end) const {
  return Both<false>(*this, speed, speedSettings, speedEnvelop, start, lengthFactor, pitch, freqSettings, freqWave,
                     blockTime, begin, end);
}

Wave* Wave::TempoPitchHighBoth(double speed, const TEnvelope* speedSettings, const Wave* speedEnvelop, double start,
                               double lengthFactor, double pitch, const TEnvelope* freqSettings,
                               const Wave* freqWave, std::int32_t blockTime, std::int32_t& begin,
                               std::int32_t& end) const {
  return Both<true>(*this, speed, speedSettings, speedEnvelop, start, lengthFactor, pitch, freqSettings, freqWave,
                    blockTime, begin, end);
}
