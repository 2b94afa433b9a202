// What the benchmarks of document files share: the tree of a file's text as
// its grammar validates it, timing that, and timing saves into a temporary file.
#pragma once

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "foundation/Files/xmlalg.h"

using TGrammarOfVersion = TDTDCompound* (*)(const std::string& version);

// The validated tree under "Root", or null when the text does not validate.
inline std::unique_ptr<TXMLComplexElement> ValidatedTree(const std::string& text, TGrammarOfVersion grammarOf) {
  TXMLInput input(text);
  std::string version;
  TXMLToken head(input, version);
  auto root = std::make_unique<TXMLComplexElement>("Root");
  TXMLToken* cursor = &head;
  bool fatal = false;
  std::string error;
  if (!grammarOf(version)->BuildXMLTreeOfXMLTokens(root.get(), cursor, error, fatal)) return nullptr;
  return root;
}

// Times tokenising and validating the text.
inline void TimeTokeniseAndValidate(benchmark::State& state, const std::string& text, TGrammarOfVersion grammarOf) {
  for (auto _ : state) {
    auto root = ValidatedTree(text, grammarOf);
    if (!root) state.SkipWithError("the file does not validate");
    benchmark::DoNotOptimize(root.get());
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}

// Times building documents out of the validated tree of the text: make gives
// a new empty document, load(document, element, error, line, column) fills
// it from the tree's first element. Deleting a document is not timed.
template <class Make, class Load>
void TimeTreeToDocuments(benchmark::State& state, const std::string& text, TGrammarOfVersion grammarOf, Make make,
                         Load load) {
  const auto root = ValidatedTree(text, grammarOf);
  if (!root) return state.SkipWithError("the file does not validate");
  for (auto _ : state) {
    auto document = make();
    std::string error;
    std::int32_t line = 0, column = 0;
    if (!load(*document, root->GetFirstChild(), error, line, column)) {
      state.SkipWithError(error.c_str());
      break;
    }
    state.PauseTiming();
    document.reset();
    state.ResumeTiming();
  }
}

// Times SaveToFile of the document into a temporary file named after name.
template <class Document>
void TimeSave(benchmark::State& state, Document& document, const std::string& name) {
  const std::string fileName =
      (std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))).string();
  for (auto _ : state) {
    if (!document.SaveToFile(fileName)) state.SkipWithError("cannot save");
  }
  std::remove(fileName.c_str());
}
