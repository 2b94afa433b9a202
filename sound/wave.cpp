#include "sound/wave.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "sound/Memory.h"
#include "sound/OutOfMemoryWatch.h"
#include "sound/waveLoop.h"
#include "sound/waveassert.h"

TWaveCreatorText WaveCreator;

TWaveCreatorText& TWaveCreatorText::operator=(const std::string& newText) {
  std::lock_guard<std::mutex> lock(mutex);
  text = newText;
  return *this;
}

void TWaveCreatorText::clear() { *this = std::string(); }

std::string TWaveCreatorText::Get() const {
  std::lock_guard<std::mutex> lock(mutex);
  return text;
}

namespace {
const char outOfMemory[] = "Out of memory.";

Memory& Pool() {
  if (WaveMemory == nullptr) CreateWaveMemory();
  return *WaveMemory;
}

// No room in the pool: a running job is asked to stop; the count lets work on
// the main thread, where no job takes the request, see the refusal too.
void PoolRefused() {
  CountPoolRefusal();
  RuntimeEngine().StopRun(outOfMemory);
}

}  // namespace

// ---- creation and destruction ----------------------------------------------

Wave::Wave() : Creator(WaveCreator.Get()) {}

bool Wave::Allocate(std::int32_t length) {
  if (length <= 0) return true;
  if (Pool().AllocateMemForWave(length, this) == nullptr) {
    data = nullptr;
    values = 0;
    PoolRefused();
    return false;
  }
  return true;
}

Wave::Wave(std::int32_t length, bool init) : Creator(WaveCreator.Get()) {
  if (!Allocate(length) || !init) return;
  ForWaveChunks(0, values, [this](std::int32_t b, std::int32_t e) {
    std::memset(data + b, 0, static_cast<std::size_t>(e - b) * 2);
  });
}

Wave::Wave(const Wave& other) : TRef(), Creator(WaveCreator.Get()) {
  if (other.values <= 0 || !Allocate(other.values)) return;
  // Allocating may have moved the samples of other: read its data only now.
  ForWaveChunks(0, values, [this, &other](std::int32_t b, std::int32_t e) {
    std::memcpy(data + b, other.data + b, static_cast<std::size_t>(e - b) * 2);
  });
}

// A wave with samples is in the pool. Its `data` may be moved by a compaction
// on the other thread, so the test reads the count, which only the placement writes.
Wave::~Wave() {
  if (values > 0 && WaveMemory != nullptr) WaveMemory->DeAllocateMemFromWave(nullptr, this);
}

Wave* NewWave(std::int32_t length) {
  if (StopRequested()) return nullptr;
  Wave* w = new Wave(length, false);
  // No room also fails on the main thread, where no job takes the stop request.
  if (StopRequested() || (length > 0 && w->values == 0)) {
    delete w;
    return nullptr;
  }
  return w;
}

Wave* CopyWave(const Wave* wave) {
  if (wave == nullptr || StopRequested()) return nullptr;
  Wave* w = new Wave(*wave);
  if (StopRequested() || (wave->values > 0 && w->values == 0)) {
    delete w;
    return nullptr;
  }
  return w;
}

Wave* CreateWave(std::int32_t length) {
  if (StopRequested() || length == 0) return nullptr;
  Wave* w = new Wave();
  if (length < 0 || Pool().AllocateMemForWave(length, w) == nullptr) {
    delete w;
    PoolRefused();
    return nullptr;
  }
  w->Creator = WaveCreator.Get();
  return w;
}

// ---- helpers on ranges -------------------------------------------------------

std::int16_t Wave::GetMaxAbs(std::int32_t begin, std::int32_t end) {
  if (StopRequested()) return 0;
  if (end == -1) end = values;
  WAVE_ASSERT_RANGE(begin, end, values);
  HoldRange(begin, end, values);
  std::int32_t max = 0;
  ForWaveChunks(begin, end, [&](std::int32_t b, std::int32_t e) {
    for (std::int32_t i = b; i < e; ++i) max = std::max(max, std::abs(std::int32_t(data[i])));
  });
  return static_cast<std::int16_t>(std::min(max, 32767));
}

void Wave::GetMaxMin(std::int16_t& maxOut, std::int16_t& minAbsOut, std::int32_t begin, std::int32_t end) {
  maxOut = 0;
  minAbsOut = 0;
  if (StopRequested()) return;
  if (end == -1) end = values;
  WAVE_ASSERT_RANGE(begin, end, values);
  HoldRange(begin, end, values);
  std::int32_t mx = 0, mn = 0;
  ForWaveChunks(begin, end, [&](std::int32_t b, std::int32_t e) {
    for (std::int32_t i = b; i < e; ++i) {
      mx = std::max(mx, std::int32_t(data[i]));
      mn = std::min(mn, std::int32_t(data[i]));
    }
  });
  maxOut = static_cast<std::int16_t>(mx);
  minAbsOut = static_cast<std::int16_t>(std::min(-mn, 32767));
}

namespace {
// Checks and holds the arguments of CopyFrom and AddFrom; false when nothing is to do.
bool CheckTransfer(const Wave* to, const Wave* from, std::int32_t& begin, std::int32_t& end, std::int32_t& target) {
  if (end == -1) end = from->values;
  WAVE_ASSERT(end <= from->values, "end <= from->values");
  WAVE_ASSERT(begin >= 0, "begin >= 0");
  WAVE_ASSERT(end >= begin, "end >= begin");
  WAVE_ASSERT(std::int64_t(target) + end - begin <= to->values, "to + end - begin <= values");
  WAVE_ASSERT(target >= 0, "to >= 0");
  HoldRange(begin, end, from->values);
  if (target < 0) {
    begin = std::min(end, begin - target);
    target = 0;
  }
  if (target >= to->values) return false;
  end = static_cast<std::int32_t>(std::min<std::int64_t>(end, std::int64_t(begin) + to->values - target));
  return end > begin;
}
}  // namespace

void Wave::CopyFrom(const Wave* from, std::int32_t begin, std::int32_t end, std::int32_t to) {
  if (StopRequested() || from == nullptr) return;
  if (!CheckTransfer(this, from, begin, end, to)) return;
  const std::int32_t shift = to - begin;
  // Within one wave a forward overlap repeats what was just written, as a
  // front-to-back copy does.
  const bool smear = from == this && shift > 0 && shift < end - begin;
  ForWaveChunks(begin, end, [&](std::int32_t b, std::int32_t e) {
    if (smear) {
      for (std::int32_t i = b; i < e; ++i) data[i + shift] = data[i];
    } else {
      std::memmove(data + b + shift, from->data + b, static_cast<std::size_t>(e - b) * 2);
    }
  });
}

void Wave::SetZero(std::int32_t begin, std::int32_t end) {
  if (StopRequested()) return;
  if (end == -1) end = values;
  WAVE_ASSERT(begin >= 0, "begin >= 0");
  WAVE_ASSERT(end >= begin, "end >= begin");
  WAVE_ASSERT(end <= values, "end <= values");
  HoldRange(begin, end, values);
  ForWaveChunks(begin, end, [&](std::int32_t b, std::int32_t e) {
    std::memset(data + b, 0, static_cast<std::size_t>(e - b) * 2);
  });
}

void Wave::AddFrom(const Wave* from, std::int32_t begin, std::int32_t end, std::int32_t to) {
  if (StopRequested() || from == nullptr) return;
  if (!CheckTransfer(this, from, begin, end, to)) return;
  const std::int32_t shift = to - begin;
  ForWaveChunks(begin, end, [&](std::int32_t b, std::int32_t e) {
    for (std::int32_t i = b; i < e; ++i) data[i + shift] = AddSamples(data[i + shift], from->data[i]);
  });
}

void Wave::DrawLine(std::int32_t begin, std::int16_t valueBegin, std::int32_t end, std::int16_t valueEnd) {
  if (StopRequested() || begin == end) return;
  WAVE_ASSERT(end > begin, "end > begin");
  WAVE_ASSERT(end <= values, "end <= values");
  HoldRange(begin, end, values);
  const std::int32_t count = end - begin;
  if (count <= 0) return;
  if (count == 1) {
    data[begin] = ToSample((valueBegin + valueEnd) * 0.5);
    return;
  }
  if (valueBegin == valueEnd) {
    // A level line (Extract silences a range with one): every sample the same value.
    ForWaveChunks(begin, end, [&](std::int32_t b, std::int32_t e) { std::fill(data + b, data + e, valueBegin); });
    return;
  }
  double x = valueBegin;
  const double step = double(valueEnd - valueBegin) / (count - 1);
  ForWaveChunks(begin, end, [&](std::int32_t b, std::int32_t e) {
    for (std::int32_t i = b; i < e; ++i) {
      data[i] = ToSample(x);
      x += step;
    }
  });
}

// ---- the sine table and the cut-off curve -------------------------------------

void Wave::FillSinus() {
  if (StopRequested() || values <= 0) return;
  const double n = values;
  ForWaveChunks(0, values, [&](std::int32_t b, std::int32_t e) {
    for (std::int32_t i = b; i < e; ++i) data[i] = ToSample(std::sin(2 * i * PI / n) * 32767);
  });
}

namespace {
// The position of sampleFreq / (sampleFreq div F) on the filters' logarithmic scale.
std::int16_t CornerValue(std::int32_t sampleFreq, std::int32_t corner) {
  std::int32_t p = sampleFreq / corner;
  double f = p == 0 ? HUGE_VAL : double(sampleFreq) / p;
  double v = std::log10(f * 0.05) * 21845 - 32768;
  if (!(v >= -32768)) v = -32768;  // also NaN
  if (v > 32767) v = 32767;
  return static_cast<std::int16_t>(v);
}
}  // namespace

void Wave::FillCutOffCurve(std::int32_t sampleFreq) {
  if (StopRequested()) return;
  WAVE_ASSERT(values == 150, "values == 150");
  if (values < 150) return;
  const std::int16_t v20000 = CornerValue(sampleFreq, 20000);
  const std::int16_t v3500 = CornerValue(sampleFreq, 3500);
  const std::int16_t v2500 = CornerValue(sampleFreq, 2500);
  const std::int16_t v1000 = CornerValue(sampleFreq, 1000);
  const std::int16_t v350 = CornerValue(sampleFreq, 350);
  DrawLine(0, v20000, 59, v3500);
  DrawLine(59, v3500, 75, v2500);
  DrawLine(75, v2500, 90, v1000);
  DrawLine(90, v1000, 149, v350);
  // The last sample is the low end of the curve.
  data[149] = v350;
}

Wave* sinus = nullptr;

void initSinus() {
  WaveCreator = "initSinus()";
  sinus = NewWave(sinusLength);
  WaveCreator.clear();
  if (sinus == nullptr) {
    TGuiAlg().SinusNotCreated();
    return;
  }
  sinus->FillSinus();
}

void deleteSinus() {
  delete sinus;
  sinus = nullptr;
}
