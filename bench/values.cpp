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
