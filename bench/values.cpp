// Cost of turning typed values into text and reading them back.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "foundation/Values/ValuesAlg.h"

namespace {

std::vector<unitValue> SampleValues() {
  return {
      unitValue(GHDFactor, 0.37, EHPerc),         unitValue(GHDFactor, 0.37, EHDB),
      unitValue(GHDFactor, 1.0 / 3, EHNone),      unitValue(GHDTime, 0.125, EHMS),
      unitValue(GHDTime, 3725.5, EHTime),         unitValue(GHDFrequency, 440, EHFreq),
      unitValue(GHDFrequency, 22050, EHKHZ),      unitValue(GHDWaveValue, -16000, EHValue),
      unitValue(GHDWaveCount, 4410, EHWavePos),   unitValue(GHDFysicalLength, 1234.5, EHKM),
      unitValue(GHDMemory, 3145728.0, EHMBytes),  unitValue(GHDWeight, 1500, EHKG),
  };
}

void BM_ToText(benchmark::State& state) {
  const std::vector<unitValue> values = SampleValues();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(values[i].ToText());
    if (++i == values.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ToText);

// Values that the reader of their kind does not take as they are: each is
// stored as the nearest value it takes.
struct TOutsideValue {
  const char* what;
  unitValue value;
};

const std::vector<TOutsideValue>& OutsideValues() {
  static const std::vector<TOutsideValue> values = {
      {"Wave Value 40000 in $", unitValue(GHDWaveValue, 40000, EHValue)},
      {"Wave Value -40000", unitValue(GHDWaveValue, -40000, EHNone)},
      {"Wave Position Count 1.5 in degrees", unitValue(GHDWaveCount, 1.5, EHAngle)},
      {"Wave Position Count -0.25 in degrees", unitValue(GHDWaveCount, -0.25, EHAngle)},
      {"Balance 1.5 in degrees", unitValue(GHDBalanceAngle, 1.5, EHAngle)},
      {"Factor 1.5 in % in [0,1>", unitValue(GHDFactor, 1.5, EHPerc, VDZeroInclOneExcl)},
      {"Factor -3 above 0", unitValue(GHDFactor, -3, EHNone, VDPositiveNotZero)},
      {"Time 0 in Hz", unitValue(GHDTime, 0, EHHZ)},
  };
  return values;
}

void BM_StoredTextOutsideTheDomain(benchmark::State& state) {
  const TOutsideValue& v = OutsideValues()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(v.what);
  for (auto _ : state) benchmark::DoNotOptimize(v.value.StoredText());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoredTextOutsideTheDomain)->DenseRange(0, 7);

// The text of every whole sample of 16 bits, one after another, in a unit
// of a wave value: a fraction and a percentage of full scale (where the
// kind's digits give another sample, one digit more), and the sample itself.
void BM_WholeSampleText(benchmark::State& state) {
  static const TUnitKind units[] = {EHNone, EHPerc, EHValue};
  static const char* const labels[] = {"fraction of full scale", "percentage", "sample"};
  const auto which = static_cast<std::size_t>(state.range(0));
  state.SetLabel(labels[which]);
  std::vector<unitValue> values;
  for (int sample = -32767; sample <= 32767; ++sample) values.emplace_back(GHDWaveValue, sample, units[which]);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(values[i].ToText());
    if (++i == values.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WholeSampleText)->DenseRange(0, 2);

void BM_FromText(benchmark::State& state) {
  const std::vector<unitValue> values = SampleValues();
  std::vector<std::string> texts;
  for (const unitValue& v : values) {
    // Clock and musical frequency texts are display forms; read seconds and hertz.
    texts.push_back(v.GetUnit() == EHTime ? "3725.5 s" : v.GetUnit() == EHFreq ? "440 Hz" : v.ToText());
  }
  std::vector<unitValue> targets = values;
  std::string error;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(targets[i].FromText(texts[i], "Field", error));
    if (++i == texts.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FromText);

void BM_FromTextNote(benchmark::State& state) {
  unitValue frequency(GHDFrequency);
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(frequency.FromText("f#4", "Field", error));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FromTextNote);

}  // namespace
