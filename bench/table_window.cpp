// The table window's Content page on a table of 100,000 rows by 20 columns,
// beside one of 100 rows: showing the page, a one-row scroll at the end, a
// page scroll, a one-column scroll, the rebuild after a job, and a row moved
// down and back.
#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/check_run.h"
#include "factory/ui/TableBottomRow.h"
#include "factory/ui/TableContent.h"
#include "factory/ui/TableView.h"
#include "factory/unitTable.h"

namespace {

constexpr int kColumns = 20;
const int kLargeRows = MeasuredOr(100000, 1000);  // 1,000 in a check run

// A table of Integer and String columns, every cell filled.
std::unique_ptr<TUnitTable> MakeTable(int rows) {
  auto table = std::make_unique<TUnitTable>("Bench", "");
  TTable& t = table->GetTable();
  t.Clear();
  for (int c = 0; c < kColumns; ++c) {
    auto* column = new TTableColumn();
    column->SetName("c" + std::to_string(c));
    column->SetValueDomType(c % 2 == 0 ? GHDInteger : GHDString);
    column->SetWidth(unitValue(GHDInteger, 40.0, EHNone, VDPositiveNotZero));
    t.AppendColumn(column);
  }
  for (int r = 0; r < rows; ++r) {
    TTableRow* row = table->InsertRowAt(r);
    for (int c = 0; c < kColumns; ++c)
      row->SetCellValue(c, c % 2 == 0 ? TSountoryValue(r, GHDInteger) : TSountoryValue("r" + std::to_string(r), GHDString));
  }
  t.CurrentToFirst();
  return table;
}

struct Window {
  explicit Window(int rows) : table(MakeTable(rows)) {
    view.resize(1000, 700);
    view.SetDocument(table.get());
    view.show();
    QCoreApplication::processEvents();
  }
  ~Window() { view.SetDocument(nullptr); }
  std::unique_ptr<TUnitTable> table;
  TTableView view;
};

void ShowContent(benchmark::State& state) {
  Window w(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    w.view.ShowPage(0);
    w.view.ShowPage(1);
  }
}

void ScrollOneRowAtTheEnd(benchmark::State& state) {
  Window w(static_cast<int>(state.range(0)));
  w.view.ShowPage(1);
  const int last = w.table->RowCount() - w.view.ShownRowCount();
  w.view.ScrollToRow(last - 1);
  bool down = true;
  for (auto _ : state) {
    w.view.ScrollToRow(down ? last : last - 1);
    down = !down;
  }
}

void ScrollOnePage(benchmark::State& state) {
  Window w(static_cast<int>(state.range(0)));
  w.view.ShowPage(1);
  const int page = w.view.ShownRowCount();
  bool down = true;
  for (auto _ : state) {
    w.view.ScrollToRow(down ? page : 0);
    down = !down;
  }
}

void ScrollOneColumn(benchmark::State& state) {
  Window w(static_cast<int>(state.range(0)));
  w.view.ShowPage(1);
  bool right = true;
  for (auto _ : state) {
    w.view.Content()->ScrollToColumn(right ? 1 : 0);
    right = !right;
  }
}

void RunFinished(benchmark::State& state) {
  Window w(static_cast<int>(state.range(0)));
  w.view.ShowPage(1);
  for (auto _ : state) {
    w.view.RunStarting();
    w.view.RunFinished();
  }
}

// The current row moved down and back up with the bottom row's commands, as
// a save last left the table: each move marks the table or takes the mark back.
void MoveARowDownAndBack(benchmark::State& state) {
  Window w(static_cast<int>(state.range(0)));
  w.view.ShowPage(1);
  w.table->SetCurrentRow(0);
  w.table->ClearModified();
  for (auto _ : state) {
    w.view.Content()->RowCommand(tableMoveNext);
    w.view.Content()->RowCommand(tableMovePrev);
  }
}

BENCHMARK(ShowContent)->Arg(100)->Arg(kLargeRows)->Unit(benchmark::kMillisecond);
BENCHMARK(ScrollOneRowAtTheEnd)->Arg(100)->Arg(kLargeRows)->Unit(benchmark::kMillisecond);
BENCHMARK(ScrollOnePage)->Arg(100)->Arg(kLargeRows)->Unit(benchmark::kMillisecond);
BENCHMARK(ScrollOneColumn)->Arg(100)->Arg(kLargeRows)->Unit(benchmark::kMillisecond);
BENCHMARK(RunFinished)->Arg(100)->Arg(kLargeRows)->Unit(benchmark::kMillisecond);
BENCHMARK(MoveARowDownAndBack)->Arg(100)->Arg(kLargeRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
