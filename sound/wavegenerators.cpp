// The generators of Wave: silence, lines, noise, block and triangle waves,
// sines from the table, roll-out, roll-in and padding.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "foundation/Fundamenteel/runtimerandom.h"
#include "sound/wave.h"
#include "sound/waveassert.h"

namespace {

// A sample count computed in floating point, held to what an int32 can count.
std::int64_t CountOf(double n) {
  // The negated test turns NaN into 0, along with zero and negative counts.
  if (!(n > 0)) return 0;
  if (n >= double(INT32_MAX)) return INT32_MAX;
  return static_cast<std::int64_t>(n);
}

// The phase after one step, brought into [0,1) by whole periods.
double Wrap(double p) { return p - std::floor(p); }
}  // namespace

// First half of a replacement: allocates the result and copies the samples before begin. The
// caller fills the n samples from begin on, and EndReplace adds the tail. With 100 samples,
// [20,50) and n = 10 the result has 80.
Wave* Wave::BeginReplace(std::int32_t begin, std::int32_t end, std::int64_t n) {
  std::int64_t total = std::int64_t(values) - (end - begin) + n;
  // The total is held in 64 bits so that a size beyond an int32 is caught here. It ends the run,
  // and the caller gets null.
  if (total > INT32_MAX) {
    RuntimeEngine().StopRun("Out of memory.");
    return nullptr;
  }
  Wave* result = NewWave(static_cast<std::int32_t>(total));
  if (result == nullptr) return nullptr;
  result->CopyFrom(this, 0, begin, 0);
  return result;
}

// Second half of a replacement: copies what followed the old range behind the n new samples. It
// needs the old end, so callers update their end only afterwards.
void Wave::EndReplace(Wave* result, std::int32_t begin, std::int32_t end, std::int32_t n) {
  result->CopyFrom(this, end, values, begin + n);
}

Wave* Wave::InsertSilence(std::int32_t& begin, std::int32_t& end, std::int32_t length) {
  if (StopRequested()) return nullptr;
  if (end == -1) end = values;
  WAVE_ASSERT_RANGE(begin, end, values);
  WAVE_ASSERT(length >= 0, "length >= 0");
  HoldRange(begin, end, values);
  // A negative length counts as 0, which leaves a plain deletion of the range.
  const std::int32_t n = std::max(length, 0);
  Wave* result = BeginReplace(begin, end, n);
  if (result == nullptr) return nullptr;
  std::int16_t* out = result->data + begin;
  // ForEachChunk tells whether it ran to the end; the tail is copied only then.
  if (ForEachChunk(0, n, [&](std::int32_t b, std::int32_t e) {
        // Each sample takes two bytes, hence the factor 2.
        std::memset(out + b, 0, static_cast<std::size_t>(e - b) * 2);
      }))
    EndReplace(result, begin, end, n);
  end = begin + n;
  return result;
}

// Replaces the range by a straight line that includes both end values.
Wave* Wave::InsertLine(std::int32_t& begint, std::int32_t& endt, std::int16_t valueBegin, std::int16_t valueEnd,
                       std::int32_t length) {
  if (StopRequested()) return nullptr;
  if (endt == -1) endt = values;
  WAVE_ASSERT(begint >= 0, "begint >= 0");
  WAVE_ASSERT(endt >= 0, "endt >= 0");
  WAVE_ASSERT(begint <= values, "begint <= values");
  WAVE_ASSERT(endt <= values, "endt <= values");
  WAVE_ASSERT(begint <= endt, "begint <= endt");
  WAVE_ASSERT(length > 1, "length > 1");
  HoldRange(begint, endt, values);
  // A length of 1 is raised to 2, so that there is room for both end values.
  const std::int32_t n = length == 1 ? 2 : std::max(length, 0);
  Wave* result = BeginReplace(begint, endt, n);
  if (result == nullptr) return nullptr;
  std::int16_t* out = result->data + begint;
  double x = valueBegin;
  // Dividing by n - 1 puts the last sample on valueEnd: from 0 to 100 in 5 samples the step is 25,
  // giving 0, 25, 50, 75, 100.
  const double step = n > 1 ? double(valueEnd - valueBegin) / (n - 1) : 0.0;
  if (ForEachChunk(0, n, [&](std::int32_t b, std::int32_t e) {
        for (std::int32_t k = b; k < e; ++k) {
          // Only the written sample is converted; x keeps its fraction, so conversion errors do
          // not add up along the line.
          out[k] = ToSample(x);
          x += step;
        }
      }))
    EndReplace(result, begint, endt, n);
  endt = begint + n;
  return result;
}

// Like InsertLine, but neighbouring samples have a constant ratio instead of a constant
// difference.
Wave* Wave::InsertExpLine(std::int32_t& begint, std::int32_t& endt, std::int16_t valueBegin, std::int16_t valueEnd,
                          std::int32_t length) {
  if (StopRequested()) return nullptr;
  if (endt == -1) endt = values;
  WAVE_ASSERT(begint >= 0, "begint >= 0");
  WAVE_ASSERT(endt >= 0, "endt >= 0");
  WAVE_ASSERT(begint <= values, "begint <= values");
  WAVE_ASSERT(endt <= values, "endt <= values");
  WAVE_ASSERT(begint <= endt, "begint <= endt");
  WAVE_ASSERT(length > 1, "length > 1");
  // Both values must be nonzero and of the same sign: the ratio is raised to a fractional power,
  // and a line that starts at 0 could not leave it by multiplying.
  WAVE_ASSERT(double(valueBegin) * valueEnd > 0, "double(begin) * end > 0");
  HoldRange(begint, endt, values);
  const std::int32_t n = length == 1 ? 2 : std::max(length, 0);
  Wave* result = BeginReplace(begint, endt, n);
  if (result == nullptr) return nullptr;
  std::int16_t* out = result->data + begint;
  // 1 / length, not 1 / (length - 1): the line ends one step short of valueEnd.
  const double factor = std::pow(double(valueEnd) / valueBegin, 1.0 / (length == 1 ? 1 : length));
  // From 100 to 1600 in 4 samples the factor is 2, giving 100, 200, 400, 800. A length of 1 takes
  // the whole ratio as its factor and writes valueBegin and then valueEnd.
  double x = valueBegin;
  if (ForEachChunk(0, n, [&](std::int32_t b, std::int32_t e) {
        for (std::int32_t k = b; k < e; ++k) {
          out[k] = ToSample(x);
          x *= factor;
        }
      }))
    EndReplace(result, begint, endt, n);
  endt = begint + n;
  return result;
}

Wave* Wave::InsertNoise(std::int32_t& begin, std::int32_t& end, std::int16_t amplitude, std::int32_t length) {
  if (StopRequested()) return nullptr;
  if (end == -1) end = values;
  WAVE_ASSERT_RANGE(begin, end, values);
  HoldRange(begin, end, values);
  const std::int32_t n = std::max(length, 0);
  Wave* result = BeginReplace(begin, end, n);
  if (result == nullptr) return nullptr;
  std::int16_t* out = result->data + begin;
  // The constant is 1/16384, so a random number of 0 gives -amplitude and 16384 gives 0.
  const double scale = amplitude * 0.00006103515625;
  if (ForEachChunk(0, n, [&](std::int32_t b, std::int32_t e) {
        for (std::int32_t k = b; k < e; ++k) out[k] = ToSample((rtl::rand() - 16384) * scale);
      }))
    EndReplace(result, begin, end, n);
  end = begin + n;
  return result;
}

namespace {
// One sample of a block or triangle wave at phase p with the middle m; rise
// and fall are the triangle's slopes before and after the middle.
inline std::int16_t BlockTriangleSample(bool triangle, double p, double m, double first, double second, double rise,
                                        double fall) {
  // A block wave holds first before the middle and second from the middle on; the slopes are not
  // used.
  if (!triangle) return static_cast<std::int16_t>(p < m ? first : second);
  // The triangle runs from first at phase 0 to second at m and back to first at phase 1. The
  // falling side is measured back from phase 1. With first 0, second 100 and m = 0.25, phases
  // 0.125 and 0.625 both give 50.
  return p < m ? ToSample(rise * p + first) : ToSample(first + fall * (p - 1));
}
}  // namespace

// Replaces the range by length samples of a block or triangle wave with a fixed middle. period is
// in samples; startPhase and middle are fractions of a period.
Wave* Wave::InsertBlockTriangle(std::int32_t& begin, std::int32_t& end, std::int16_t first, std::int16_t second,
                                double period, double middle, std::int32_t length, double startPhase,
                                bool triangle) {
  if (StopRequested()) return nullptr;
  if (end == -1) end = values;
  WAVE_ASSERT_RANGE(begin, end, values);
  WAVE_ASSERT(period > 0, "period > 0");
  WAVE_ASSERT(length > 0, "length > 0");
  WAVE_ASSERT(middle <= 1, "middle <= 1");
  WAVE_ASSERT(middle >= 0, "middle >= 0");
  HoldRange(begin, end, values);
  const std::int32_t n = std::max(length, 0);
  Wave* result = BeginReplace(begin, end, n);
  if (result == nullptr) return nullptr;
  std::int16_t* out = result->data + begin;
  // A middle of 0 or 1 leaves one side of the triangle without width, so its slope is set to 0
  // instead of dividing by zero.
  const double rise = middle == 0 ? 0.0 : (second - first) / middle;
  const double fall = middle == 1 ? 0.0 : (first - second) / (1 - middle);
  const double step = 1.0 / period;
  double p = startPhase;
  if (ForEachChunk(0, n, [&](std::int32_t b, std::int32_t e) {
        for (std::int32_t k = b; k < e; ++k) {
          out[k] = BlockTriangleSample(triangle, p, middle, first, second, rise, fall);
          // The phase is wrapped after the sample is written, so startPhase itself is used as
          // given for the first sample.
          p = Wrap(p + step);
        }
      }))
    EndReplace(result, begin, end, n);
  end = begin + n;
  return result;
}

// As InsertBlockTriangle, but the middle follows an envelope that is stretched over the new
// samples.
Wave* Wave::InsertBlockTriangleByEnvelope(std::int32_t& begin, std::int32_t& end, std::int16_t first,
                                          std::int16_t second, double period, const Wave* middleEnvelope,
                                          std::int32_t length, double startPhase, bool triangle) {
  if (StopRequested() || middleEnvelope == nullptr) return nullptr;
  if (end == -1) end = values;
  WAVE_ASSERT_RANGE(begin, end, values);
  WAVE_ASSERT(period > 0, "period > 0");
  WAVE_ASSERT(length > 0, "length > 0");
  WAVE_ASSERT(middleEnvelope->values > 0, "middleEnvelope->values > 0");
  HoldRange(begin, end, values);
  const std::int32_t n = std::max(length, 0);
  Wave* result = BeginReplace(begin, end, n);
  if (result == nullptr) return nullptr;
  std::int16_t* out = result->data + begin;
  const double step = 1.0 / period;
  // The division by n - 1 lets the last new sample read the envelope's last one: 11 envelope
  // samples over 101 new ones give a step of 0.1.
  const double envStep = n > 1 ? double(middleEnvelope->values - 1) / (n - 1) : 0.0;
  double p = startPhase;
  double v = 0;
  if (ForEachChunk(0, n, [&](std::int32_t b, std::int32_t e) {
        // Read the envelope's samples only now: allocating may have moved them.
        const std::int16_t* env = middleEnvelope->data;
        for (std::int32_t k = b; k < e; ++k) {
          // Turns an envelope sample into a fraction of the period: 0 puts the middle at 0.5, and
          // 16384 at about 0.75.
          const double m = Interpolate(env, middleEnvelope->values, v) / 65535 + 0.5;
          // The slopes depend on m and so are worked out again for each sample.
          out[k] = BlockTriangleSample(triangle, p, m, first, second, (second - first) / m, (first - second) / (1 - m));
          p = Wrap(p + step);
          v += envStep;
        }
      }))
    EndReplace(result, begin, end, n);
  end = begin + n;
  return result;
}

// Replaces the range by a sine between low and high, read from the shared table sinus. per is the
// period in samples, periods the number of them, and startAngle a fraction of a period.
Wave* Wave::InsertSinus(std::int32_t& begin, std::int32_t& end, std::int16_t high, std::int16_t low, double per,
                        double periods, double startAngle) {
  if (StopRequested()) return nullptr;
  if (end == -1) end = values;
  WAVE_ASSERT_RANGE(begin, end, values);
  WAVE_ASSERT(sinus != nullptr, "sinus != NULL");
  WAVE_ASSERT(per > 0, "per > 0");
  WAVE_ASSERT(startAngle >= 0, "startAngle >= 0");
  WAVE_ASSERT(startAngle < 1, "startAngle < 1");
  // The assertion above does not end the operation, so a missing or empty table has to be turned
  // away here.
  if (sinus == nullptr || sinus->values <= 0) return nullptr;
  HoldRange(begin, end, values);
  // With per 100 and periods 2.5 this makes 250 samples; a smaller product than 1 still gives one
  // sample.
  const std::int32_t n = static_cast<std::int32_t>(std::max<std::int64_t>(1, CountOf(per * periods)));
  Wave* result = BeginReplace(begin, end, n);
  if (result == nullptr) return nullptr;
  std::int16_t* out = result->data + begin;
  const double mid = static_cast<std::int16_t>((high + low) * 0.5);
  // Scales a full 16-bit swing of 65535 to the distance between high and low, while mid shifts it
  // to their centre.
  const double scale = (high - low) / 65535.0;
  const double step = 1.0 / per;
  double a = startAngle;
  ForEachChunk(0, n, [&](std::int32_t b, std::int32_t e) {
    const std::int16_t* table = sinus->data;
    const double last = sinus->values - 1;
    for (std::int32_t k = b; k < e; ++k) {
      out[k] = ToSample(Interpolate(table, sinus->values, last * a) * scale + mid);
      a += step;
      // Whole periods are taken off so that last * a stays inside the table.
      if (a >= 1) a -= std::floor(a);
    }
  });
  EndReplace(result, begin, end, n);
  end = begin + n;
  return result;
}

// Repeats the part [beginf,endf) of form in place of the range, stretched so that one pass takes
// per samples. A negative per reads that part backwards.
Wave* Wave::RollOut(std::int32_t& begin, std::int32_t& end, const Wave* form, double per, double periods,
                    double startAngle, std::int32_t beginf, std::int32_t endf) {
  if (StopRequested() || form == nullptr) return nullptr;
  if (end == -1) end = values;
  if (endf == -1) endf = form->values;
  WAVE_ASSERT(begin >= 0, "begin >= 0");
  WAVE_ASSERT(end >= 0, "end >= 0");
  WAVE_ASSERT(begin <= values, "begin <= values");
  WAVE_ASSERT(end <= values, "end <= values");
  WAVE_ASSERT(begin < end, "begin < end");
  WAVE_ASSERT(beginf >= 0, "beginf >= 0");
  WAVE_ASSERT(endf >= 0, "endf >= 0");
  WAVE_ASSERT(beginf <= form->values, "beginf <= form->values");
  WAVE_ASSERT(endf <= form->values, "endf <= form->values");
  WAVE_ASSERT(beginf < endf, "beginf < endf");
  WAVE_ASSERT(per != 0, "per != 0");
  WAVE_ASSERT(startAngle >= 0, "startAngle >= 0");
  WAVE_ASSERT(startAngle < 1, "startAngle < 1");
  HoldRange(begin, end, values);
  HoldRange(beginf, endf, form->values);
  // The count uses the size of per, since its sign only gives the direction. A count of 0 just
  // removes the range.
  const std::int32_t n = static_cast<std::int32_t>(CountOf(std::abs(per) * periods));
  Wave* result = BeginReplace(begin, end, n);
  if (result == nullptr) return nullptr;
  std::int16_t* out = result->data + begin;
  // Phase 0 reads beginf, and phases near 1 approach the last sample, endf - 1. For [10,20) the
  // span is 9, so phase 0.5 reads position 14.5.
  const double span = endf - beginf - 1;
  const double step = 1.0 / per;
  double p = startAngle;
  ForEachChunk(0, n, [&](std::int32_t b, std::int32_t e) {
    // The form may be this wave, whose samples the allocation may have moved.
    const std::int16_t* f = form->data;
    for (std::int32_t k = b; k < e; ++k) {
      out[k] = form->values > 0 ? ToSample(Interpolate(f, form->values, beginf + span * p)) : 0;
      p += step;
      // Going forward the phase passes 1 and loses whole periods; going backward it drops below 0
      // and is raised, so -0.25 becomes 0.75.
      if (p >= 1) p -= std::floor(p);
      else if (p < 0) p += std::trunc(1 - p);
    }
  });
  EndReplace(result, begin, end, n);
  end = begin + n;
  return result;
}

// Folds the range into a window of length samples: samples that lie length apart in the range are
// added together. The first sample of the range lands at target.
Wave* Wave::RollIn(std::int32_t& begin, std::int32_t& end, std::int32_t length, std::int32_t target) {
  if (StopRequested()) return nullptr;
  if (end == -1) end = values;
  WAVE_ASSERT(begin >= 0, "begin >= 0");
  WAVE_ASSERT(end >= 0, "end >= 0");
  WAVE_ASSERT(begin <= values, "begin <= values");
  WAVE_ASSERT(end <= values, "end <= values");
  WAVE_ASSERT(begin < end, "begin < end");
  WAVE_ASSERT(target < length, "target < length");
  WAVE_ASSERT(length > 0, "length > 0");
  // The assertion does not end the operation, and the remainder by n below needs a length above 0.
  if (length <= 0) return nullptr;
  HoldRange(begin, end, values);
  const std::int32_t n = length;
  Wave* result = BeginReplace(begin, end, n);
  if (result == nullptr) return nullptr;
  std::int16_t* window = result->data + begin;
  const std::int32_t from = begin;
  // The window must be silent first, because the folding adds to what is already there.
  bool done = ForEachChunk(0, n, [&](std::int32_t b, std::int32_t e) {
    std::memset(window + b, 0, static_cast<std::size_t>(e - b) * 2);
  });
  if (done) {
    // Brings target into [0,n), also when it is negative: -3 with n = 10 gives 7.
    std::int32_t pos = static_cast<std::int32_t>(((std::int64_t(target) % n) + n) % n);
    ForEachChunk(0, end - begin, [&](std::int32_t b, std::int32_t e) {
      const std::int16_t* src = data + from;
      for (std::int32_t j = b; j < e; ++j) {
        // With length 10, target 4 and a range of 25 samples, window[4] collects samples 0, 10 and
        // 20 of the range.
        window[pos] = AddSamples(window[pos], src[j]);
        if (++pos == n) pos = 0;
      }
    });
  }
  EndReplace(result, begin, end, n);
  end = begin + n;
  return result;
}

// Returns a copy with silence added at both ends. Negative amounts are reported and then count as
// 0, so the result is not shorter than this wave.
Wave* Wave::Pad(std::int32_t addBefore, std::int32_t addAfter) {
  if (StopRequested()) return nullptr;
  WAVE_ASSERT(addBefore >= 0, "addBefore >= 0");
  WAVE_ASSERT(addAfter >= 0, "addAfter >= 0");
  addBefore = std::max(addBefore, 0);
  addAfter = std::max(addAfter, 0);
  // Summed in 64 bits so that the size test sees the true total.
  std::int64_t total = std::int64_t(addBefore) + values + addAfter;
  if (total > INT32_MAX) {
    RuntimeEngine().StopRun("Out of memory.");
    return nullptr;
  }
  Wave* result = NewWave(static_cast<std::int32_t>(total));
  if (result == nullptr) return nullptr;
  result->SetZero(0, addBefore);
  result->CopyFrom(this, 0, values, addBefore);
  // The new samples are not assumed to be zero, so both margins are cleared explicitly; this one
  // runs from behind the copied wave to the end of the result.
  result->SetZero(addBefore + values, result->values);
  return result;
}
