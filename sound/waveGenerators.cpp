// The generators of Wave: silence, lines, noise, block and triangle waves,
// sines from the table, roll-out and roll-in, and padding. Each builds the
// source's head, the generated samples and the source's tail in a new wave.
#include <cmath>

#include "foundation/Fundamenteel/runtimerandom.h"
#include "sound/waveLoop.h"
#include "sound/waveassert.h"

namespace {

// The frame of every generator: head, n samples from generate(out, k0, k1)
// (out points at the first generated sample), tail; end becomes begin + n.
// A stop in the generating loop returns the partly built wave with end as it
// was; with completeAfterStop the tail copy (which polls the stop as well)
// and the new end follow as after a whole loop.
template <class Generate>
Wave* Generated(const Wave& source, std::int32_t begin, std::int32_t& end, std::int64_t n, Generate&& generate,
                bool completeAfterStop = false) {
  bool stopped = false;
  // n stays 64 bits wide up to here, so a result too long for a wave gives null instead of a
  // wrapped length.
  Wave* out = NewReplacingWave(&source, begin, end, n, stopped);
  if (out == nullptr) return nullptr;
  // The chunks run in ascending order and cover each k once, so a generator may carry its phase or
  // running value from chunk to chunk in captured variables.
  const bool generated =
      !stopped && ForWaveChunks(0, n, [&](std::int32_t b, std::int32_t e) { generate(out->data + begin, b, e); });
  if (!generated && !completeAfterStop) return out;
  // The tail is read from the source at the old end, so end may change only after this copy.
  CopyReplacedTail(out, &source, begin, end, n);
  end = static_cast<std::int32_t>(begin + n);
  return out;
}

// Brings a phase into [0,1) by whole periods.
double WholePeriodsOff(double p) {
  if (p >= 0.0 && p < 1.0) return p;
  // floor also lifts negative phases: -0.25 becomes 0.75. A tiny negative phase can round up to
  // exactly 1.0, and an infinite one becomes NaN; the test below turns both into 0.
  p -= std::floor(p);
  return p >= 0.0 && p < 1.0 ? p : 0.0;
}

// The shared sample of block and triangle waves at phase p with middle m.
inline std::int16_t BlockTriangleSample(bool triangle, std::int16_t first, std::int16_t second, double m, double rise,
                                        double fall, double p) {
  if (!triangle) return p < m ? first : second;
  // The rising side runs from first at phase 0 to second at m, the falling side back to first at
  // phase 1. With first 0, second 1000 and m 0.25, rise is 4000 and fall about -1333, so phase
  // 0.625 gives about 500.
  return p < m ? ToSample(rise * p + first) : ToSample(first + fall * (p - 1));
}

}  // namespace

Wave* Wave::InsertSilence(std::int32_t length, std::int32_t& begin, std::int32_t& end) const {
  if (StopRequested()) return nullptr;
  ResolveEnd(end, values);
  WAVE_ASSERT_RANGE(begin, end, values);
  WAVE_ASSERT(length >= 0, "length >= 0");
  HoldRange(begin, end, values);
  // A length of 0 or less inserts nothing, but [begin,end) is still cut out of the result.
  return Generated(*this, begin, end, std::max(length, 0), [](std::int16_t* o, std::int32_t b, std::int32_t e) {
    std::memset(o + b, 0, static_cast<std::size_t>(e - b) * 2);
  });
}

namespace {

// The checks of both lines, whose range is [begint,endt).
void CheckLineRange(std::int32_t begint, std::int32_t& endt, std::int32_t values, std::int32_t& length) {
  ResolveEnd(endt, values);
  WAVE_ASSERT(begint >= 0, "begint >= 0");
  WAVE_ASSERT(endt >= 0, "endt >= 0");
  WAVE_ASSERT(begint <= values, "begint <= values");
  WAVE_ASSERT(endt <= values, "endt <= values");
  WAVE_ASSERT(begint <= endt, "begint <= endt");
  WAVE_ASSERT(length > 1, "length > 1");
  // One sample would be a line without a step: it becomes its two ends.
  if (length == 1) length = 2;
  length = std::max(length, 0);
}

}  // namespace

// begin and end are sample values here; begint and endt are the positions of the replaced range.
// Both values belong to the line: 0 to 100 in 5 samples has a step of 25 and gives 0, 25, 50, 75,
// 100.
Wave* Wave::InsertLine(std::int16_t begin, std::int16_t end, std::int32_t length, std::int32_t& begint,
                       std::int32_t& endt) const {
  if (StopRequested()) return nullptr;
  CheckLineRange(begint, endt, values, length);
  HoldRange(begint, endt, values);
  const double step = length > 1 ? (double(end) - begin) / (length - 1) : 0.0;
  // x is captured by reference and keeps running across chunk borders; restarting it per chunk
  // would break the line every 1000 samples.
  double x = begin;
  return Generated(*this, begint, endt, length, [&](std::int16_t* o, std::int32_t b, std::int32_t e) {
    for (std::int32_t k = b; k < e; ++k, x += step) o[k] = ToSample(x);
  });
}

// Each sample is the one before times a constant factor, the length-th root of end / begin. From
// 100 to 1600 in 4 samples the factor is 2 and the line is 100, 200, 400, 800; the value end
// itself would be the sample after it.
Wave* Wave::InsertExpLine(std::int16_t begin, std::int16_t end, std::int32_t length, std::int32_t& begint,
                          std::int32_t& endt) const {
  if (StopRequested()) return nullptr;
  CheckLineRange(begint, endt, values, length);
  WAVE_ASSERT(double(begin) * end > 0, "double(begin) * end > 0");
  HoldRange(begint, endt, values);
  // Without two ends of one sign there is no ratio: the line stays at begin.
  const double factor =
      double(begin) * end > 0 && length > 0 ? std::pow(double(end) / begin, 1.0 / length) : 1.0;
  double x = begin;
  return Generated(*this, begint, endt, length, [&](std::int16_t* o, std::int32_t b, std::int32_t e) {
    for (std::int32_t k = b; k < e; ++k, x *= factor) o[k] = ToSample(x);
  });
}

Wave* Wave::InsertNoise(std::int16_t amplitude, std::int32_t length, std::int32_t& begin, std::int32_t& end) const {
  if (StopRequested()) return nullptr;
  ResolveEnd(end, values);
  WAVE_ASSERT_RANGE(begin, end, values);
  HoldRange(begin, end, values);
  // The constant is 1/16384, so a draw of 0 gives -amplitude and a draw of 16384 gives 0. With
  // amplitude 1000, a draw of 24576 gives 500.
  const double scale = amplitude * 0.00006103515625;
  return Generated(*this, begin, end, std::max(length, 0), [&](std::int16_t* o, std::int32_t b, std::int32_t e) {
    for (std::int32_t k = b; k < e; ++k) o[k] = ToSample((rtl::rand() - 16384) * scale);
  });
}

Wave* Wave::InsertBlockTriangle(std::int16_t first, std::int16_t second, double period, double middle,
                                std::int32_t length, double startPhase, bool triangle, std::int32_t& begin,
                                std::int32_t& end) const {
  if (StopRequested()) return nullptr;
  ResolveEnd(end, values);
  WAVE_ASSERT_RANGE(begin, end, values);
  WAVE_ASSERT(period > 0, "period > 0");
  WAVE_ASSERT(length > 0, "length > 0");
  WAVE_ASSERT(middle <= 1, "middle <= 1");
  WAVE_ASSERT(middle >= 0, "middle >= 0");
  HoldRange(begin, end, values);
  // A period that is not positive holds the phase.
  const double advance = period > 0 ? 1.0 / period : 0.0;
  // A middle of 0 or 1 leaves one side without width; its slope is set to 0 to avoid a division by
  // zero, and phases within [0,1) do not use that side.
  const double rise = middle == 0 ? 0.0 : (double(second) - first) / middle;
  const double fall = middle == 1 ? 0.0 : (double(first) - second) / (1 - middle);
  double p = startPhase;
  return Generated(*this, begin, end, std::max(length, 0), [&](std::int16_t* o, std::int32_t b, std::int32_t e) {
    for (std::int32_t k = b; k < e; ++k) {
      // The sample is taken before the phase advances, so the first one lies at startPhase.
      o[k] = BlockTriangleSample(triangle, first, second, middle, rise, fall, p);
      p = WholePeriodsOff(p + advance);
    }
  });
}

Wave* Wave::InsertBlockTriangleByEnvelope(std::int16_t first, std::int16_t second, double period,
                                          const Wave* middleEnvelope, std::int32_t length, double startPhase,
                                          bool triangle, std::int32_t& begin, std::int32_t& end) const {
  if (StopRequested() || middleEnvelope == nullptr) return nullptr;
  ResolveEnd(end, values);
  WAVE_ASSERT_RANGE(begin, end, values);
  WAVE_ASSERT(period > 0, "period > 0");
  WAVE_ASSERT(length > 0, "length > 0");
  WAVE_ASSERT(middleEnvelope->values > 0, "middleEnvelope->values > 0");
  HoldRange(begin, end, values);
  const double advance = period > 0 ? 1.0 / period : 0.0;
  // The envelope is stretched so that its first and last samples meet the first and last generated
  // ones: 5 envelope samples over 9 generated ones give a step of 0.5.
  const double step = StretchStep(middleEnvelope->values, length);
  double v = 0.0;
  double p = startPhase;
  return Generated(*this, begin, end, std::max(length, 0), [&](std::int16_t* o, std::int32_t b, std::int32_t e) {
    const std::int16_t* env = middleEnvelope->data;
    const std::int32_t envValues = middleEnvelope->values;
    for (std::int32_t k = b; k < e; ++k, v += step) {
      // The envelope level becomes the middle, so the slopes must be worked out anew for each
      // sample. Level 0 gives 0.5, 16384 about 0.75 and 32767 just under 1.
      const double m = Interpolate(env, envValues, v) / 65535 + 0.5;
      // A middle of exactly 0 or 1 has no rising or falling side.
      const double rise = m == 0 ? 0.0 : (double(second) - first) / m;
      const double fall = m == 1 ? 0.0 : (double(first) - second) / (1 - m);
      o[k] = BlockTriangleSample(triangle, first, second, m, rise, fall, p);
      p = WholePeriodsOff(p + advance);
    }
  });
}

Wave* Wave::InsertSinus(std::int16_t high, std::int16_t low, double per, double periods, double startAngle,
                        std::int32_t& begin, std::int32_t& end) const {
  if (StopRequested()) return nullptr;
  ResolveEnd(end, values);
  WAVE_ASSERT_RANGE(begin, end, values);
  WAVE_ASSERT(sinus != nullptr, "sinus != NULL");
  WAVE_ASSERT(per > 0, "per > 0");
  WAVE_ASSERT(startAngle >= 0, "startAngle >= 0");
  WAVE_ASSERT(startAngle < 1, "startAngle < 1");
  if (sinus == nullptr) return nullptr;
  HoldRange(begin, end, values);
  const double count = std::trunc(per * periods);
  // At least one sample is made, also when the product is NaN. The cap keeps the cast defined and
  // is still too long for a wave, so such a request ends in null.
  const std::int64_t n = count >= 1 ? static_cast<std::int64_t>(std::min(count, 4294967296.0)) : 1;
  const std::int16_t mid = ToSample(std::trunc((high + low) * 0.5));
  // The full sample span of 65535 is scaled to high - low around mid: high 3000 and low 1000 give
  // mid 2000, and a table sample of 32767 comes out at about 3000.
  const double scale = (double(high) - low) / 65535;
  const double advance = per > 0 ? 1.0 / per : 0.0;
  double a = startAngle;
  return Generated(*this, begin, end, n, [&](std::int16_t* o, std::int32_t b, std::int32_t e) {
    const std::int16_t* table = sinus->data;
    const std::int32_t tableValues = sinus->values;
    const double last = tableValues - 1;
    for (std::int32_t k = b; k < e; ++k) {
      o[k] = ToSample(Interpolate(table, tableValues, last * a) * scale + mid);
      a += advance;
      // trunc takes off several periods at once, which a per below 1 needs: with per 0.4 the angle
      // goes from 0 to 2.5 and back to 0.5.
      if (a >= 1) a -= std::trunc(a);
    }
  }, true);
}

// One period of |per| samples reads [beginf,endf) of form once, and a negative per reads it
// backwards. A per of 100 with 2.5 periods makes 250 samples.
Wave* Wave::RollOut(const Wave* form, double per, double periods, double startAngle, std::int32_t& begin,
                    std::int32_t& end, std::int32_t beginf, std::int32_t endf) const {
  if (StopRequested() || form == nullptr) return nullptr;
  ResolveEnd(end, values);
  ResolveEnd(endf, form->values);
  WAVE_ASSERT_RANGE_STRICT(begin, end, values);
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
  const double count = std::trunc(std::abs(per) * periods);
  const std::int64_t n = count > 0 ? static_cast<std::int64_t>(std::min(count, 4294967296.0)) : 0;
  const double advance = per != 0 ? 1.0 / per : 0.0;
  // Phase 0 reads sample beginf, and phases towards 1 approach sample endf - 1. For a form range
  // of 11 samples the stretch is 10, so phase 0.35 reads 3.5 samples behind beginf.
  const double stretch = endf - beginf - 1;
  double p = startAngle;
  return Generated(*this, begin, end, n, [&](std::int16_t* o, std::int32_t b, std::int32_t e) {
    const std::int16_t* f = form->data;
    const std::int32_t formValues = form->values;
    for (std::int32_t k = b; k < e; ++k) {
      o[k] = ToSample(Interpolate(f, formValues, beginf + stretch * p));
      p += advance;
      if (p >= 1) p -= std::trunc(p);
      // This is the wrap for a negative per: -0.25 becomes 0.75 and -2.5 becomes 0.5.
      if (p < 0) p += std::trunc(1 - p);
    }
  }, true);
}

// Folds [begin,end) into a window of length samples by adding up those that share a slot. With
// length 4 and target 1, six samples land in slots 1, 2, 3, 0, 1, 2.
Wave* Wave::RollIn(std::int32_t length, std::int32_t target, std::int32_t& begin, std::int32_t& end) const {
  if (StopRequested()) return nullptr;
  ResolveEnd(end, values);
  WAVE_ASSERT_RANGE_STRICT(begin, end, values);
  WAVE_ASSERT(target < length, "target < length");
  WAVE_ASSERT(length > 0, "length > 0");
  // The remainder by length below needs a divisor other than zero.
  if (length <= 0) return nullptr;
  HoldRange(begin, end, values);
  bool stopped = false;
  Wave* out = NewReplacingWave(this, begin, end, length, stopped);
  if (out == nullptr) return nullptr;
  // % keeps the sign of target, so length is added before the second remainder: target -1 with
  // length 4 gives slot 3.
  std::int32_t k = ((target % length) + length) % length;
  // The folding adds to what the window holds, so it runs only after the whole window has been set
  // to 0.
  if (!stopped && ZeroSamples(out, begin, length)) {
    ForWaveChunks(begin, end, [&](std::int32_t b, std::int32_t e) {
      const std::int16_t* s = data;
      std::int16_t* window = out->data + begin;
      for (std::int32_t j = b; j < e; ++j) {
        window[k] = AddSamples(window[k], s[j]);
        if (++k == length) k = 0;
      }
    });
  }
  // A stop ends the folding only: the tail copy (which polls as well) and the
  // new end follow.
  CopyReplacedTail(out, this, begin, end, length);
  end = begin + length;
  return out;
}

Wave* Wave::Pad(std::int32_t addBefore, std::int32_t addAfter) const {
  if (StopRequested()) return nullptr;
  WAVE_ASSERT(addBefore >= 0, "addBefore >= 0");
  WAVE_ASSERT(addAfter >= 0, "addAfter >= 0");
  addBefore = std::max(addBefore, 0);
  addAfter = std::max(addAfter, 0);
  // The sum is made in 64 bits, so NewResultWave can refuse a total that does not fit instead of
  // seeing an overflowed one.
  Wave* out = NewResultWave(std::int64_t(addBefore) + values + addAfter);
  if (out == nullptr) return nullptr;
  // A stop in one step skips the later ones, but the wave still comes back at its full length.
  // With 3 before, 10 samples and 2 after, the copy starts at 3 and the last zeros at 13.
  ZeroSamples(out, 0, addBefore) && CopySamples(out, addBefore, this, 0, values) &&
      ZeroSamples(out, std::int64_t(addBefore) + values, addAfter);
  return out;
}
