// Naming documents that are opened from files of one name, as the registry
// of the main window does it: each new document gets "Table <n>" and then,
// because its file names it "Mix" like every other, underscores until no
// open document has its name. Measured for the thousandth document beside
// 999 open ones, and for opening all 1,000 one after the other.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>
#include <string>

#include "app/Child.h"
#include "app/DocumentRegistry.h"
#include "bench/check_run.h"
#include "bench/qt_bench_main.h"
#include "document/unitFile.h"

namespace {

class BenchDocument : public TFileUnit {
 public:
  explicit BenchDocument(const std::string& name) : TFileUnit(DocumentKindTable) { Name = name; }
};

class BenchWindow : public TMDIChildBrumaphon {
 public:
  void SetCursor(int) override {}
};

// The main window's document area with the windows of the documents opened in it.
struct DocumentArea {
  DocumentArea() : registry(&area, &closing) {}
  // Names a document read from a file that names it "Mix" and opens its window.
  void OpenOneOfMix() {
    auto* document = new BenchDocument(registry.MakeUniqueDocumentName("Table", ""));
    registry.NameReadDocument(*document, "Mix");  // the name its file stores
    auto* window = new BenchWindow();
    window->SetDocument(document);
    area.addSubWindow(window);
  }
  QMdiArea area;
  TMDIChildBrumaphon* closing = nullptr;
  TDocumentRegistry registry;
};

const int documents = MeasuredOr(1000, 50);  // 50 in a check run

void BM_NameTheThousandthDocumentOfOneName(benchmark::State& state) {
  DocumentArea open;
  for (int i = 0; i < documents - 1; ++i) open.OpenOneOfMix();
  for (auto _ : state) {
    std::string unique = open.registry.MakeUniqueDocumentName("Table", "");
    bool changed = false;
    std::string name = open.registry.MakeNameUniqueByUnderscore("Mix", changed);
    benchmark::DoNotOptimize(unique);
    benchmark::DoNotOptimize(name);
  }
}
BENCHMARK(BM_NameTheThousandthDocumentOfOneName)->Unit(benchmark::kMicrosecond);

void BM_OpenThousandDocumentsOfOneName(benchmark::State& state) {
  for (auto _ : state) {
    auto open = std::make_unique<DocumentArea>();
    for (int i = 0; i < documents; ++i) open->OpenOneOfMix();
    state.PauseTiming();
    open.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenThousandDocumentsOfOneName)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks<QApplication>(argc, argv); }
