#include "wave/VolumeComputation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <shared_mutex>

#include "foundation/Values/NumericAlg.h"
#include "sound/Memory.h"
#include "sound/wave.h"
#include "wave/VolumeArray.h"
#include "wave/VoldViewProps.h"
#include "wave/WaveDocAssert.h"

namespace {
// A resonator that diverges (a period far below one sample) reaches infinity
// or NaN; its peak then counts as the largest value instead of reaching an
// integer conversion.
constexpr float LargestPeak = 2147483520.0f;  // the largest float below 2^31
constexpr float PeakScale = 1.0f / 32768.0f;  // a full-scale peak is stored as 1.0

std::unique_ptr<float[]> Floats(int count) { return std::unique_ptr<float[]>(new (std::nothrow) float[count]()); }
}  // namespace

bool TVolumeResonators::Allocate(int rows) {
  Release();
  if (rows < 1) return false;
  Value = Floats(rows);
  Speed = Floats(rows);
  Volume = Floats(rows);
  Tr = Floats(rows);
  Free = Floats(rows);
  if (!Value || !Speed || !Volume || !Tr || !Free) {
    Release();
    return false;
  }
  RowCount = rows;
  return true;
}

void TVolumeResonators::Release() {
  Value.reset();
  Speed.reset();
  Volume.reset();
  Tr.reset();
  Free.reset();
  RowCount = 0;
}

void TVolumeResonators::Setup(const TVoldViewProps& props, int sampleFreq) {
  const double f = sampleFreq;
  const double timeTop = props.TimeTop.GetValue();
  const double timeBottom = props.TimeBottom.GetValue();
  const double yWidth = props.YWidth.GetValue();
  const int rows = RowCount;
  // Every variable holds a single-precision number; each step is worked out
  // from them and rounded again when it is stored.
  float p = static_cast<float>(timeTop * f);  // period of row 0 in samples
  const float q = static_cast<float>(std::pow(timeBottom / timeTop, 1.0 / rows));
  const float lt = static_cast<float>((timeBottom - timeTop) * f / rows);
  float g = static_cast<float>(1.0 / timeTop);
  const float fs = static_cast<float>((1.0 / timeTop - 1.0 / timeBottom) / rows);
  for (int i = 0; i < rows; ++i) {
    Value[i] = 0;
    Speed[i] = 0;
    Volume[i] = 0;
    Tr[i] = static_cast<float>(2.466 / (static_cast<double>(p) * p));
    float w = 1;
    switch (props.YScale) {
      case 1:  // logarithmic
        p = p * q;
        w = 1;
        break;
      case 2:  // linear in time
        p = p + lt;
        w = static_cast<float>(1.0 / ((i + 1) * 3.0 / rows));
        break;
      default:  // linear in frequency
        g = g - fs;
        p = static_cast<float>(f / g);
        w = static_cast<float>(1.0 / ((rows - i + 1) * 3.0 / rows));
        break;
    }
    const float power = static_cast<float>(yWidth * w);
    const float base = q > 1 ? q : static_cast<float>(1.0 / q);
    const float d = static_cast<float>(1.0 - 1.0 / std::pow(static_cast<double>(base), static_cast<double>(power)));
    Free[i] = static_cast<float>(std::pow(1.0 - d, 1.0 / p));
  }
}

void TVolumeResonators::Begin(TVolumeArray* array, std::int32_t n) {
  CurrentArray = array;
  ColumnPos = -1.0;
  LastColumnPos = -1.0;
  ColumnStep = (array->GetWidth() + 1.0) / n;
  ColumnsPlusOne = array->GetWidth() + 1;
  SampleCount = n;
  SamplesDone = 0;
}

namespace {
// One sample through every row's resonator, four steps each, and the peaks.
// The arrays never overlap (restrict), so the rows run several at a time.
void ResonateOneSample(float* __restrict value, float* __restrict speed, float* __restrict volume,
                       const float* __restrict tr, const float* __restrict free, int rows, float s) {
  for (int i = 0; i < rows; ++i) {
    float v = value[i];
    float sp = speed[i];
    const float t = tr[i];
    const float fr = free[i];
    const float keep = 1.0f - fr;
    for (int step = 0; step < 4; ++step) {
      v = v + sp * t;
      sp = sp - v;
      v = keep * s + fr * v;
    }
    value[i] = v;
    speed[i] = sp;
    // Held below 2^31 before the whole part is taken (NaN as well: the
    // comparison fails), so the conversion is always defined.
    const float a = std::fabs(v);
    const float held = a < LargestPeak ? a : LargestPeak;
    const float peak = static_cast<float>(static_cast<int>(held));
    volume[i] = peak > volume[i] ? peak : volume[i];
  }
}
}  // namespace

void TVolumeResonators::Process(const std::int16_t* samples, int count) {
  for (int k = 0; k < count; ++k) {
    ResonateOneSample(Value.get(), Speed.get(), Volume.get(), Tr.get(), Free.get(), RowCount, samples[k]);
    // Samples done x (width + 1) / n: whole numbers divided once, so the last
    // sample reaches the width exactly.
    ColumnPos = -1.0 + static_cast<double>(++SamplesDone * ColumnsPlusOne) / SampleCount;
    // Whole parts toward zero: the first sample (between -1 and 0) writes column 0.
    if (static_cast<std::int64_t>(ColumnPos) > static_cast<std::int64_t>(LastColumnPos)) WriteColumn();
  }
}

void TVolumeResonators::WriteColumn() {
  const int column = TruncToInt(ColumnPos);
  for (int i = 0; i < RowCount; ++i) {
    CurrentArray->SetVolume(column, i, Volume[i] * PeakScale);
    Volume[i] = 0;
  }
  CurrentArray->SetComputedColumns(TruncToInt(ColumnPos + 1));
  LastColumnPos = ColumnPos;
}

void ComputeVolumeArray(const TVolumeWriterSteps& steps, const Wave* wave, TVolumeArray* array,
                        const TVoldViewProps& props) {
  TVolumeResonators bank;
  const int rows = props.DiagramRows();
  bool allocated = false;
  steps.Synchronize([&] {
    allocated = bank.Allocate(rows);
    WAVE_DOC_ASSERT(allocated, "Value && Speed && Volume && Tr && Free");
  });
  if (!allocated) return;
  steps.Synchronize([&] { bank.Setup(props, steps.SampleFreq()); });
  const std::int32_t n = wave->getValues();
  bank.Begin(array, n);
  std::int16_t chunk[TVolumeResonators::ChunkSize];
  int drawnUpTo = array->GetComputedColumns();
  for (std::int32_t pos = 0; pos < n && !steps.Terminated();) {
    const int count = std::min<std::int32_t>(TVolumeResonators::ChunkSize, n - pos);
    {
      // The pool may have moved the samples since the last chunk.
      std::shared_lock<std::shared_mutex> lock = WaveMemory->ReadLock();
      std::memcpy(chunk, wave->data + pos, static_cast<std::size_t>(count) * sizeof(std::int16_t));
    }
    bank.Process(chunk, count);
    pos += count;
    // A chunk that completed no column would draw nothing: no call then.
    const int computed = array->GetComputedColumns();
    if (computed != drawnUpTo) {
      steps.Synchronize(steps.DrawNewColumns);
      drawnUpTo = computed;
    }
  }
  steps.Synchronize([&] { bank.Release(); });
}
