// Rearranging and reshaping a range without new material: reversal,
// mirroring, vertical moves, fractional horizontal moves (fixed or by an
// envelope) and holding in quantised blocks.
#include <cmath>

#include "sound/waveEnvelopeMap.h"
#include "sound/waveLoop.h"
#include "sound/waveassert.h"

namespace {

// A shift rounded away from zero to whole samples.
double RoundAway(double shift) { return shift >= 0 ? std::ceil(shift) : std::floor(shift); }

// Converting a double that an int32 cannot hold is undefined in C++, so such values are held to
// the limits first. NaN fails the first comparison and gives INT32_MIN; 3.9 gives 3 and -3.9 gives
// -3.
std::int32_t TruncToIndex(double x) {
  if (!(x > -2147483648.0)) return INT32_MIN;
  if (!(x < 2147483647.0)) return INT32_MAX;
  return static_cast<std::int32_t>(x);
}

// A copy of w with add added to every sample of [begin,end); null on a stop.
Wave* MoveVerticallyBody(const Wave& w, std::int16_t add, std::int32_t begin, std::int32_t end) {
  Wave* out = NewResultWave(w.values);
  if (out == nullptr) return nullptr;
  // The steps are chained so that the first one to report a stop skips the rest, and the
  // half-filled copy is then deleted.
  const bool done = CopySamples(out, 0, &w, 0, begin) &&
                    ForWaveChunks(begin, end, [&](std::int32_t b, std::int32_t e) {
                      const std::int16_t* s = w.data;
                      std::int16_t* o = out->data;
                      for (std::int32_t i = b; i < e; ++i) o[i] = AddSamples(s[i], add);
                    }) &&
                    CopySamples(out, end, &w, end, w.values - end);
  if (!done) {
    delete out;
    return nullptr;
  }
  return out;
}

}  // namespace

// Reads from this wave and writes to the copy, so no sample is overwritten before it has been
// read.
Wave* Wave::Reverse(std::int32_t begin, std::int32_t end) const {
  bool stopped = false;
  Wave* out = NewRangeCopy(*this, begin, end, stopped, TWaveRange::mayBeEmpty);
  if (out == nullptr) return nullptr;
  ForWaveChunks(begin, end, [&](std::int32_t b, std::int32_t e) {
    const std::int16_t* s = data;
    std::int16_t* o = out->data;
    // The sum of a position and its mirror place is constant: for [2,6) it is 7, so o[2] takes
    // s[5] and o[5] takes s[2].
    const std::int32_t mirror = begin + end - 1;
    for (std::int32_t i = b; i < e; ++i) o[i] = s[mirror - i];
  });
  CopySamples(out, end, this, end, values - end);
  return out;
}

// Overwrites the first half of the range with the mirror image of the second half, which stays as
// it is: 1 2 3 4 5 becomes 5 4 3 4 5. This is not a reversal.
void Wave::MirrorInPlace(std::int32_t begin, std::int32_t end) {
  if (StopRequested()) return;
  ResolveEnd(end, values);
  WAVE_ASSERT_RANGE(begin, end, values);
  HoldRange(begin, end, values);
  // Stopping at the middle means the loop reads only places it does not write, so no copy is
  // needed. In a range of odd length the middle sample is left alone.
  ForWaveChunks(begin, (begin + end) / 2, [&](std::int32_t b, std::int32_t e) {
    std::int16_t* s = data;
    const std::int32_t mirror = begin + end - 1;
    for (std::int32_t i = b; i < e; ++i) s[i] = s[mirror - i];
  });
}

Wave* Wave::MoveVertically(std::int16_t add, std::int32_t begin, std::int32_t end) const {
  if (StopRequested()) return nullptr;
  ResolveEnd(end, values);
  WAVE_ASSERT_RANGE_STRICT(begin, end, values);
  HoldRange(begin, end, values);
  return MoveVerticallyBody(*this, add, begin, end);
}

// Shifts the range vertically by its negated mean, so that it lies around 0. The mean is found
// first, and a stop during that pass returns null before a result is allocated.
Wave* Wave::NormalizeVertically(std::int32_t begin, std::int32_t end) const {
  if (StopRequested()) return nullptr;
  ResolveEnd(end, values);
  WAVE_ASSERT_RANGE_STRICT(begin, end, values);
  HoldRange(begin, end, values);
  double sum = 0.0;
  const bool summed = ForWaveChunks(begin, end, [&](std::int32_t b, std::int32_t e) {
    const std::int16_t* s = data;
    for (std::int32_t i = b; i < e; ++i) sum += s[i];
  });
  if (!summed) return nullptr;
  // The mean is truncated toward zero: a sum of 1007 over 10 samples gives 100, so -100 is added.
  // An empty range has no mean and gets 0, which avoids dividing by zero.
  const std::int16_t add = end > begin ? ToSample(-std::trunc(sum / (end - begin))) : 0;
  return MoveVerticallyBody(*this, add, begin, end);
}

// Finds how many samples must be added before and after the wave so that the range still fits when
// moved by a shift between shiftA and shiftB. On a stop both margins are 0.
void Wave::GetMoveMargins(double shiftA, double shiftB, std::int32_t begin, std::int32_t end,
                          std::int32_t& addBefore, std::int32_t& addAfter) const {
  addBefore = 0;
  addAfter = 0;
  if (StopRequested()) return;
  ResolveEnd(end, values);
  const double a = RoundAway(shiftA);
  const double b = RoundAway(shiftB);
  // Only the part that sticks out counts. A shift of -5.2 rounds to -6, which with begin 3 needs 3
  // samples before; a shift of 5.2 with end 98 in a wave of 100 needs 4 after.
  addBefore = std::max(0, TruncToIndex(-std::min(a, b) - begin));
  addAfter = std::max(0, TruncToIndex(std::max(a, b) + end - values));
}

// A positive shift moves the range to later positions. The result is the wave widened by both
// margins, and begin and end come back as the moved range in the result's own positions.
Wave* Wave::MoveHorizontally(double shift, std::int32_t addBefore, std::int32_t addAfter, std::int32_t& begin,
                             std::int32_t& end) const {
  if (StopRequested()) return nullptr;
  ResolveEnd(end, values);
  WAVE_ASSERT_RANGE_STRICT(begin, end, values);
  HoldRange(begin, end, values);
  addBefore = std::max(addBefore, 0);
  addAfter = std::max(addAfter, 0);
  Wave* out = NewResultWave(std::int64_t(addBefore) + values + addAfter);
  if (out == nullptr) return nullptr;
  // The source positions k whose moved place k - shift lies in [begin, end - 1]
  // form one interval [kLo,kHi]; it is found with the same comparisons.
  const double first = begin;
  const double last = end - 1;
  const std::int64_t lo = -std::int64_t(addBefore);
  const std::int64_t hi = std::int64_t(values) + addAfter - 1;
  auto fromFirst = [&](std::int64_t k) { return first <= k - shift; };
  auto toLast = [&](std::int64_t k) { return k - shift <= last; };
  // Holds the estimate inside [lo,hi] before the conversion to an integer, so a huge shift cannot
  // overflow it; NaN gives lo.
  auto estimate = [&](double x) {
    return x > double(lo) ? (x < double(hi) ? static_cast<std::int64_t>(x) : hi) : lo;
  };
  // The estimate may be one off through rounding, so the two loops after it walk to the exact
  // border using the real comparison. For [10,20) and shift 2.5, kLo is 13, read at 10.5, and kHi
  // is 21, read at 18.5.
  std::int64_t kLo = estimate(std::ceil(first + shift));
  while (kLo > lo && fromFirst(kLo - 1)) --kLo;
  while (kLo <= hi && !fromFirst(kLo)) ++kLo;
  // When no place qualifies, kHi ends below kLo and the sample loop takes nothing from the range.
  std::int64_t kHi = estimate(std::floor(last + shift));
  while (kHi < hi && toLast(kHi + 1)) ++kHi;
  while (kHi >= lo && !toLast(kHi)) --kHi;
  ForWaveChunks(0, out->values, [&](std::int32_t b, std::int32_t e) {
    const std::int16_t* s = data;
    std::int16_t* o = out->data;
    const std::int32_t lastIndex = values - 1;
    for (std::int32_t j = b; j < e; ++j) {
      // k is the output place counted from the old start of the wave, so it is negative in the
      // added front margin.
      const std::int32_t k = j - addBefore;
      double v = 0.0;
      if (k >= kLo && k <= kHi) {
        // Linear interpolation inside the wave: f = 0 gives s[i] exactly.
        const double u = k - shift;
        // u is at least begin, hence not negative, and the cast rounds down. At the wave's last
        // sample f is 0, and the min below keeps the unused neighbour inside the data.
        const std::int32_t i = static_cast<std::int32_t>(u);
        const double f = u - i;
        v = (1 - f) * s[i] + f * s[std::min(i + 1, lastIndex)];
      }
      // Around the range's old place the surroundings stay under the moved samples.
      if ((k >= 0 && k < begin) || (k >= end && k < values)) v += s[k];
      o[j] = ToSampleInRange(v);
    }
  });
  begin = TruncToIndex(shift + addBefore + begin);
  end = TruncToIndex(shift + addBefore + end);
  return out;
}

// Moves the range by a shift that varies per output place, read from the envelope stretched over a
// window around the range. With a map the shift comes from the map, otherwise from maxShift.
Wave* MoveHorizontallyByMap(const Wave& source, double maxShift, TEnvelopeNumbers* map, const Wave* envelopeWave,
                            std::int32_t addBefore, std::int32_t addAfter, std::int32_t& begin, std::int32_t& end) {
  if (StopRequested() || envelopeWave == nullptr) return nullptr;
  const std::int32_t values = source.values;
  ResolveEnd(end, values);
  WAVE_ASSERT_RANGE_STRICT(begin, end, values);
  HoldRange(begin, end, values);
  addBefore = std::max(addBefore, 0);
  addAfter = std::max(addAfter, 0);
  const std::int64_t size = std::int64_t(addBefore) + values + addAfter;
  Wave* out = NewResultWave(size);
  if (out == nullptr) return nullptr;
  // The cap keeps the conversion and the window sums that follow within 64 bits.
  const std::int64_t margin = static_cast<std::int64_t>(std::min(std::abs(RoundAway(maxShift)), 1e15));
  // The result is first laid out with its surroundings in place and the range silent. The window
  // loop then overwrites what it covers, including surroundings within the margin, whereas
  // MoveHorizontally adds to them.
  ZeroSamples(out, 0, addBefore);
  CopySamples(out, addBefore, &source, 0, begin);
  ZeroSamples(out, std::int64_t(addBefore) + begin, end - begin);
  CopySamples(out, std::int64_t(addBefore) + end, &source, end, values - end);
  ZeroSamples(out, std::int64_t(addBefore) + values, addAfter);
  // The window reaches margin samples beyond the range on both sides; only the
  // part of it inside the result is written.
  const std::int64_t windowStart = std::int64_t(begin) - margin;
  const std::int64_t windowSize = std::int64_t(end) - begin + 2 * margin;
  // Offsets from the window's start that fall before or behind the result are cut off. With begin
  // 5, margin 10 and addBefore 0 the window starts at -5, so from is 5.
  const std::int64_t from = std::clamp<std::int64_t>(-(addBefore + windowStart), 0, windowSize);
  const std::int64_t to = std::clamp<std::int64_t>(size - (addBefore + windowStart), from, windowSize);
  // The envelope is read over the window plus one position.
  const double step = envelopeWave->values > 0 ? (envelopeWave->values - 1) / (double(windowSize) + 1) : 0.0;
  const double first = begin;
  const double last = end - 1;
  // Starting at from steps keeps the envelope aligned with the whole window even when its front is
  // cut off.
  double v = step * from;
  ForWaveChunks(from, to, [&](std::int32_t b, std::int32_t e) {
    const std::int16_t* s = source.data;
    const std::int16_t* env = envelopeWave->data;
    const std::int32_t envValues = envelopeWave->values;
    std::int16_t* o = out->data + addBefore;
    for (std::int32_t i = b; i < e; ++i, v += step) {
      const double level = Interpolate(env, envValues, v);
      // Without a map a full level stands for maxShift: with maxShift 10, level 16384 gives 5 and
      // level -32768 gives -10.
      const double shift = map != nullptr ? map->Number(ToSample(level)) : maxShift * level / 32768;
      const std::int64_t k = windowStart + i;
      const double u = k - shift;
      o[k] = first <= u && u <= last ? ToSample(Interpolate(s, values, u)) : 0;
    }
  });
  begin = TruncToIndex(begin + addBefore - std::abs(maxShift));
  end = TruncToIndex(end + addBefore + std::abs(maxShift));
  return out;
}

// Replaces each block of the range by its mean, and with levels other than 0 also rounds that mean
// to one of the levels.
Wave* Wave::Block(double blockLength, std::int32_t levels, std::int32_t begin, std::int32_t end) const {
  bool stopped = false;
  Wave* out = NewRangeCopy(*this, begin, end, stopped);
  if (out == nullptr) return nullptr;
  bool done = !stopped;
  // One level is handled apart as silence, since the spacing of the levels below divides by levels
  // - 1.
  if (done && levels == 1) {
    done = ZeroSamples(out, begin, end - begin);
  } else if (done) {
    // The negated test also catches NaN.
    if (!(blockLength >= 1)) blockLength = 1;
    TWaveStopPoll poll;
    double x = begin;
    std::int32_t blockBegin = begin;
    while (done && blockBegin < end) {
      // The border is kept as a double so that fractions are not lost: from 0 with blockLength
      // 2.5, the blocks end at 2, 5, 7 and 10.
      x += blockLength;
      // A block holds at least one sample, so the loop advances and the mean does not divide by
      // zero.
      const std::int32_t blockEnd = std::max(blockBegin + 1, static_cast<std::int32_t>(std::min(x, double(end))));
      double sum = 0.0;
      for (std::int32_t c = blockBegin; done && c < blockEnd; c += waveChunk) {
        const std::int32_t ce = std::min(blockEnd, c + waveChunk);
        // Long blocks are summed in pieces so that a stop is noticed inside them. The mean of a
        // partial sum is then computed but not written.
        if (poll.Stop(ce - c)) done = false;
        for (std::int32_t i = c; done && i < ce; ++i) sum += data[i];
      }
      std::int16_t value = ToSample(sum / (blockEnd - blockBegin));
      if (levels != 0) {
        // Maps the sample to a step from 0 to levels - 1 and spreads the steps over the full
        // 16-bit range. With 4 levels the steps lie 21845 apart: value 0 gives q = 2 and becomes
        // 10922, while -32768 and 32767 stay as they are.
        const double q = std::trunc((value + 32768) * double(levels) * (1.0 / 65536));
        value = ToSample(q * (65535.0 / (levels - 1)) - 32768);
      }
      for (std::int32_t c = blockBegin; done && c < blockEnd; c += waveChunk) {
        const std::int32_t ce = std::min(blockEnd, c + waveChunk);
        if (poll.Stop(ce - c)) done = false;
        std::fill(out->data + c, out->data + (done ? ce : c), value);
      }
      blockBegin = blockEnd;
    }
  }
  if (done) done = CopySamples(out, end, this, end, values - end);
  if (!done) {
    delete out;
    return nullptr;
  }
  return out;
}
