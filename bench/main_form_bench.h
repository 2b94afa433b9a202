// The main of a benchmark that opens documents in the program's own main
// window: a 1280x800 main window shown on the offscreen platform unless
// another is asked for, every box written to stderr instead of waiting for a
// click, then the benchmarks given on the command line.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "app/Main.h"
#include "platform/messagebox.h"

// `beforeFigures` runs once the window shows and before any figure is taken.
inline int RunMainFormBenchmarks(int argc, char** argv, const std::function<void()>& beforeFigures = {}) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  // No box waits for a click: a failure shows in the figures.
  SetMessageBoxHook([](const std::string& text, const std::string&, TMessageIcon) {
    std::fprintf(stderr, "box: %s\n", text.c_str());
  });
  MainForm = new TMainForm();
  MainForm->resize(1280, 800);
  MainForm->show();
  QApplication::processEvents();
  if (beforeFigures) beforeFigures();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  delete MainForm;
  MainForm = nullptr;
  return 0;
}
