// Loading a factory file of 1,000 nodes: turning the validated tree into the
// factory's objects, connections included, should cost at most as much as
// tokenising and validating the file. Saving the factory is measured too.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/xml_file_bench.h"
#include "factory/SntXMLGrammar.h"
#include "factory/SntXMLLoad.h"
#include "factory/SntXMLSave.h"
#include "factory/sntNodeBuiltin.h"
#include "factory/unitSnt.h"
#include "foundation/Files/xmlalg.h"

namespace {

constexpr int nodeCount = 1000;

// A chain of Plus nodes between a factory input and output: each node adds
// an own value to the result of the node before it.
void BuildFactory(TUnitSountory& f) {
  auto* in = new TSountoryInput("In", &f, 0.5, false, true, GHDFactor, 0, "", waveNodeMemNone, true, -1);
  TSountoryInputSource* previous = in;
  for (int i = 1; i <= nodeCount; ++i) {
    const int left = 20 + (i % 40) * 130;
    const int top = 20 + (i / 40) * 90;
    auto* node = new TSountoryNodeBuiltin("Node " + std::to_string(i), builtinPlus, &f, {left, top, left + 100, top + 60},
                                          false);
    f.MoveNodeToBack(node);
    auto* first = new TSountoryNodeInput("Operand 1", node, 0.25, GHDAllComputable, 0, true);
    auto* second = new TSountoryNodeInput("Operand 2", node, 0.75, GHDAllComputable, 0, true);
    second->SetValue(TSountoryValue(i * 0.001, GHDFactor));
    first->Connect(previous);
    previous = new TSountoryNodeOutput("Result", node, 0.5, GHDAllComputable, 0, true, waveNodeMemNone);
  }
  (new TSountoryOutput("Out", &f, 0.5, false, true, GHDFactor, 0, "", true, -1))->Connect(previous);
}

std::string FileText() {
  static const std::string text = [] {
    TUnitSountory f("Chain", "");
    BuildFactory(f);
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
  BuildFactory(f);
  TimeSave(state, f, "bench_factory.bqf");
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

}  // namespace
