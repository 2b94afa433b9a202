// Reading and validating a generated XML file of 100,000 elements: time per
// element and the peak of heap memory per element while reading.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "bench/check_run.h"
#include "foundation/Files/FileSizeBounds.h"
#include "foundation/Files/xmlalg.h"

namespace {
// The bytes held at the moment and their highest value since the last reset. Both start as
// constants, so allocations made while other globals are being set up are counted correctly, and
// they are atomic because any thread may allocate.
std::atomic<std::size_t> heapNow{0};
std::atomic<std::size_t> heapPeak{0};
}  // namespace

// Every form of new and delete goes through malloc and free, counting the
// bytes each block holds (the sanitizers bring forms of their own, which
// would hand out blocks that these do not know).
void* operator new(std::size_t size) {
  // A request for zero bytes must still give a block, while malloc(0) may return null, which would
  // look like a failure here.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (!block) throw std::bad_alloc();
  // The usable size can exceed the requested one. Operator delete asks for the same figure, so
  // additions and subtractions cancel without the size being stored.
  const std::size_t bytes = malloc_usable_size(block);
  const std::size_t now = heapNow.fetch_add(bytes) + bytes;
  std::size_t peak = heapPeak.load();
  // Raises the peak but never lowers it. When the exchange fails, peak is reloaded: with now 500
  // and peak 300, another thread storing 600 makes peak 600 and ends the loop.
  while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
  }
  return block;
}
void operator delete(void* p) noexcept {
  if (!p) return;
  // The size must be read before the block is freed.
  heapNow.fetch_sub(malloc_usable_size(p));
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // This function is noexcept, so an exception leaving it would end the program; the failure
  // becomes null instead.
  try {
    return operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept { return operator new(size, nothrow); }
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { operator delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { operator delete(p); }

namespace {

const int rows = MeasuredOr(20000, 2000);  // a row and its four cells: 100,000 elements
// Each row counts as five, itself and its cells. The root and the Version element are left out.
const int elements = rows * 5;

// A file of this run in the temporary folder, which goes when the program ends.
struct TRunFile {
  // The process number keeps two runs at the same time from sharing a file.
  explicit TRunFile(const std::string& name)
      : path((std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()) + ".bqt")).string()) {}
  ~TRunFile() { std::remove(path.c_str()); }
  std::string path;
};

// Accepts one Version followed by any number of rows of exactly four cells. It is built once,
// shared by writing and reading, and never deleted.
TDTDCompound* TableGrammar() {
  static TDTDCompound* root = [] {
    auto* cell = new TDTDContentText("Cell", true);
    auto* row = new TDTDCompound("Row", ConcatOfDTDItems(cell, cell, cell, cell));
    return new TDTDCompound("UnitTable", new TDTDConcat(new TDTDContentText("Version", false), new TDTDRepeatMin0(row)));
  }();
  return root;
}

const std::string& TableFile() {
  // The file object must come before the writing below, which needs its path.
  static const TRunFile file("bench_xml_table");
  static const bool written = [] {
    TXMLComplexElement root("UnitTable");
    root.Add(new TXMLStringElement("Version", "9.3"));
    for (int r = 0; r < rows; ++r) {
      auto* row = new TXMLComplexElement("Row");
      // The four cells differ on purpose in kind: a running number, a constant text, one of 17
      // names from "Wave 0" to "Wave 16", and an empty text.
      row->Add(new TXMLStringElement("Cell", std::to_string(r)));
      row->Add(new TXMLStringElement("Cell", "1.5 s"));
      row->Add(new TXMLStringElement("Cell", "Wave " + std::to_string(r % 17)));
      row->Add(new TXMLStringElement("Cell", ""));
      root.Add(row);
    }
    std::string error;
    if (!WriteXMLFile(&root, file.path, error, xmlSuffixUnitTable, tableFileMaxBytes, TableGrammar())) std::abort();
    return true;
  }();
  (void)written;
  return file.path;
}

void BM_ReadAndValidate(benchmark::State& state) {
  const std::string& path = TableFile();
  std::size_t peakPerRead = 0;
  for (auto _ : state) {
    const std::size_t before = heapNow.load();
    // Resetting the peak to the present level leaves out earlier allocations, so the difference
    // taken below belongs to this read alone.
    heapPeak.store(before);
    std::string version;
    auto* head = new TXMLToken(path, version, tableFileMaxBytes);
    auto* container = new TXMLComplexElement("Root");
    // The build gets its own cursor, so head still points at the first token when it is deleted.
    TXMLToken* cursor = head;
    std::string error;
    bool fatal = false;
    if (!TableGrammar()->BuildXMLTreeOfXMLTokens(container, cursor, error, fatal)) state.SkipWithError(error.c_str());
    delete head;
    delete container;
    // Deleting does not lower the peak, so it can be read after the clean-up. The value of the
    // last iteration is the one reported.
    peakPerRead = heapPeak.load() - before;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * elements);
  // The rate is elements per second, and inverting it gives seconds per element: 1,000,000
  // elements in 0.5 s become 0.0000005.
  state.counters["seconds_per_element"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * elements, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["peak_bytes_per_element"] = static_cast<double>(peakPerRead) / elements;
  state.counters["file_bytes_per_element"] =
      static_cast<double>(std::filesystem::file_size(path)) / elements;
}
BENCHMARK(BM_ReadAndValidate)->Unit(benchmark::kMillisecond);

void BM_TokenizeOnly(benchmark::State& state) {
  const std::string& path = TableFile();
  for (auto _ : state) {
    std::string version;
    // No grammar is applied and no tree is built, so the gap to BM_ReadAndValidate shows what
    // those cost. The tokens are destroyed within the timed iteration.
    TXMLToken head(path, version, tableFileMaxBytes);
    benchmark::DoNotOptimize(head.next);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * elements);
}
BENCHMARK(BM_TokenizeOnly)->Unit(benchmark::kMillisecond);

void BM_Write(benchmark::State& state) {
  TXMLComplexElement root("UnitTable");
  root.Add(new TXMLStringElement("Version", "9.3"));
  for (int r = 0; r < rows; ++r) {
    auto* row = new TXMLComplexElement("Row");
    for (int c = 0; c < 4; ++c) row->Add(new TXMLStringElement("Cell", "text " + std::to_string(c)));
    root.Add(row);
  }
  // A file of its own, so that writing does not replace the input of the reading benchmarks.
  const TRunFile file("bench_xml_write");
  const std::string& path = file.path;
  for (auto _ : state) {
    std::string error;
    if (!WriteXMLFile(&root, path, error, xmlSuffixUnitTable, tableFileMaxBytes, TableGrammar()))
      state.SkipWithError(error.c_str());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * elements);
}
BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond);

}  // namespace
