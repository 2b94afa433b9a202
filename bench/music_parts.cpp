// The "Music Parts" window on a part tree of 5,000 nodes (1,250 turns parts,
// each with two turn items and a single part): a note edit's notice
// (MusicChanged: the node at the same place is selected again), and the
// rebuild of the whole tree that ends every part command.
#include <QApplication>
#include <benchmark/benchmark.h>

#include <string>

#include "document/Pref.h"
#include "bench/qt_bench_main.h"
#include "music/ui/DMusTree.h"
#include "music/unitmuz.h"
#include "tests/support/muz_part_tree.h"

namespace {

class NoHost : public TDlgMusTreeHost {
 public:
  QRect MainWindowRect() override { return {}; }
  void UncheckPartsAction() override {}
  void SetHourGlass() override {}
  void RestoreCursor() override {}
  void ExportMidi(TUnitMuz*, TPartMuz*, TMusTreeItem*) override {}
  std::vector<std::string> PlayerNames(const std::string&) override { return {}; }
};

struct Dialog {
  Dialog() {
    music.InitNew();
    std::string tree;
    for (int i = 0; i < 1250; ++i) tree += (i ? " T1,2(p" : "T1,2(p") + std::to_string(i) + ")";
    BuildPartTree(music, tree);
    dialog.SetDocument(&music);
    dialog.RebuildAll();
    int nodes = 0;
    for (QTreeWidgetItemIterator it(dialog.tvMusParts); *it; ++it) ++nodes;
    Nodes = nodes;
    // A node near the end is selected.
    QTreeWidgetItemIterator it(dialog.tvMusParts);
    for (int i = 0; i < nodes - 3; ++i) ++it;
    dialog.tvMusParts->setCurrentItem(*it);
  }
  TPrefMusic pref;
  TUnitMuz music{"Score", "", &pref};
  NoHost host;
  TDlgMusTree dialog{nullptr, host};
  int Nodes = 0;
};

Dialog& TheDialog() { return SharedByBenchmarks<Dialog>(); }

void BM_MusicChangedOnAnEdit(benchmark::State& state) {
  Dialog& d = TheDialog();
  for (auto _ : state) d.dialog.MusicChanged(&d.music);
  state.counters["nodes"] = d.Nodes;
}
BENCHMARK(BM_MusicChangedOnAnEdit)->Unit(benchmark::kMillisecond);

void BM_RebuildTreeAfterACommand(benchmark::State& state) {
  Dialog& d = TheDialog();
  for (auto _ : state) d.dialog.RebuildTree();
  state.counters["nodes"] = d.Nodes;
}
BENCHMARK(BM_RebuildTreeAfterACommand)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks<QApplication>(argc, argv); }
