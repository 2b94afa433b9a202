#include "frame/WaveFactoryRun.h"

#include <utility>

namespace {
TWaveFactoryRunner* runner = nullptr;
}  // namespace

TWaveFactoryRunner* SetWaveFactoryRunner(TWaveFactoryRunner* newRunner) { return std::exchange(runner, newRunner); }

TWaveFactoryRunner* WaveFactoryRunner() { return runner; }
