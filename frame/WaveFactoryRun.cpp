/*
 * Both functions share one file-local slot, constant-initialised so that other static initialisers
 * can already use it.
 */
#include "frame/WaveFactoryRun.h"

#include "foundation/Fundamenteel/installed.h"

namespace {
constinit TInstalled<TWaveFactoryRunner> runner;
}  // namespace

TWaveFactoryRunner* SetWaveFactoryRunner(TWaveFactoryRunner* newRunner) { return runner.Install(newRunner); }

TWaveFactoryRunner* WaveFactoryRunner() { return runner.Installed(); }
