#include "frame/WaveFactoryRun.h"

namespace {
TWaveFactoryRunner* runner = nullptr;
}  // namespace

TWaveFactoryRunner* SetWaveFactoryRunner(TWaveFactoryRunner* newRunner) {
  TWaveFactoryRunner* old = runner;
  runner = newRunner;
  return old;
}

TWaveFactoryRunner* WaveFactoryRunner() { return runner; }
