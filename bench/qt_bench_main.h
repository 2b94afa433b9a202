// The main of a benchmark of the window side: the application object of the
// given kind on the offscreen platform unless another is asked for, then the
// benchmarks given on the command line; and what the benchmarks of a program
// share, which goes before the application object does.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <vector>

// What is deleted when the benchmarks have run, while the application object still lives.
inline std::vector<std::function<void()>>& AtBenchmarksEnd() {
  static std::vector<std::function<void()>> ends;
  return ends;
}

// The one T that the benchmarks of a program share (a window, a dialog),
// made at its first use.
template <class T>
T& SharedByBenchmarks() {
  static T* shared = [] {
    T* made = new T();
    AtBenchmarksEnd().push_back([made] { delete made; });
    return made;
  }();
  return *shared;
}

template <class Application>
int RunWindowBenchmarks(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  Application app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const std::function<void()>& end : AtBenchmarksEnd()) end();
  return 0;
}
