// The main of a benchmark of the window side: the application object of the
// given kind on the offscreen platform unless another is asked for, then the
// benchmarks given on the command line.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>

template <class Application>
int RunWindowBenchmarks(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  Application app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
