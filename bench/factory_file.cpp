// Loading a factory file of 1,000 nodes: turning the validated tree into the
// factory's objects, connections included, should cost at most as much as
// tokenising and validating the file. Saving the factory is measured too.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/chain_factory.h"
#include "bench/xml_file_bench.h"
#include "factory/SntXMLGrammar.h"
#include "factory/SntXMLLoad.h"
#include "factory/SntXMLSave.h"
#include "factory/sntNodeBuiltin.h"
#include "factory/unitSnt.h"
#include "foundation/Files/xmlalg.h"

namespace {

constexpr int nodeCount = 1000;

std::string FileText() {
  static const std::string text = [] {
    TUnitSountory f("Chain", "");
    BuildChainFactory(f, nodeCount);
    std::unique_ptr<TXMLComplexElement> root(FactoryToXML(f));
    return XMLFileText(root.get(), xmlSuffixUnitFact);
  }();
  return text;
}

void BM_TokeniseAndValidate(benchmark::State& state) {
  TimeTokeniseAndValidate(state, FileText(), UnitFactGrammarOfVersion);
}
BENCHMARK(BM_TokeniseAndValidate)->Unit(benchmark::kMillisecond);

void BM_TreeToObjects(benchmark::State& state) {
  TimeTreeToDocuments(
      state, FileText(), UnitFactGrammarOfVersion, [] { return std::make_unique<TUnitSountory>("", ""); },
      LoadFactoryXML);
}
BENCHMARK(BM_TreeToObjects)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state) {
  TUnitSountory f("Chain", "");
  BuildChainFactory(f, nodeCount);
  TimeSave(state, f, "bench_factory.bqf");
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

}  // namespace
