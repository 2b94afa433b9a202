// Tables of 10,000 rows of 5 columns: reading the file (turning the
// validated tree into the table should cost at most as much as tokenising
// and validating the file), writing it (and its text in memory alone), and
// deleting every second row with a row filter, which must grow linearly with
// the rows (10,000 and 20,000).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/check_run.h"
#include "bench/takes_table.h"
#include "bench/xml_file_bench.h"
#include "factory/TableXML.h"
#include "factory/sntTableRowFilter.h"
#include "factory/unitTable.h"
#include "foundation/Files/xmlalg.h"

namespace {

const int rowCount = MeasuredOr(10000, 1000);  // 1,000 in a check run

std::string FileText() {
  static const std::string text = [] {
    TUnitTable t("Takes", "");
    BuildTakesTable(t, rowCount);
    std::unique_ptr<TXMLComplexElement> root(TableToXML(t));
    return XMLFileText(root.get(), xmlSuffixUnitTable);
  }();
  return text;
}

TDTDCompound* TableGrammar(const std::string&) { return UnitTableGrammar(); }

void BM_TokeniseAndValidate(benchmark::State& state) { TimeTokeniseAndValidate(state, FileText(), TableGrammar); }
BENCHMARK(BM_TokeniseAndValidate)->Unit(benchmark::kMillisecond);

void BM_TreeToTable(benchmark::State& state) {
  TimeTreeToDocuments(
      state, FileText(), TableGrammar, [] { return std::make_unique<TUnitTable>("", ""); }, LoadTableXML);
}
BENCHMARK(BM_TreeToTable)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state) {
  TUnitTable t("Takes", "");
  BuildTakesTable(t, rowCount);
  TimeSave(state, t, "bench_table.bqt");
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

// What a save would write, built in memory only: the cost of deciding the
// changed mark by comparing texts.
void BM_TableFileText(benchmark::State& state) {
  TUnitTable t("Takes", "");
  BuildTakesTable(t, rowCount);
  for (auto _ : state) {
    std::unique_ptr<TXMLComplexElement> root(TableToXML(t));
    benchmark::DoNotOptimize(XMLFileText(root.get(), xmlSuffixUnitTable));
  }
}
BENCHMARK(BM_TableFileText)->Unit(benchmark::kMillisecond);

void BM_DeleteEverySecondRow(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto t = std::make_unique<TUnitTable>("", "");
    BuildTakesTable(*t, rows);
    TTableRowFilter filter({"Parity"}, {TSountoryValue(1, GHDInteger)}, 1, TSountoryValue(), TSountoryValue());
    state.ResumeTiming();
    filter.Start(&t->GetTable());
    if (filter.DeleteMatches() != rows / 2) {
      state.SkipWithError("not every second row went");
      break;
    }
    state.PauseTiming();
    t.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(rows);
}
BENCHMARK(BM_DeleteEverySecondRow)->Arg(rowCount)->Arg(2 * rowCount)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
