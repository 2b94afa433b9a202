/*
 * Changes the engine's state by compare-and-exchange, guards its message with a mutex, and keeps
 * the slot that decides which engine answers globally.
 */
#include "jobs/RuntimeState.h"

#include "foundation/Fundamenteel/installed.h"

namespace {
class TDefaultRuntimeEngine : public TRuntimeEngineBase {};
TDefaultRuntimeEngine defaultEngine;
constinit TInstalled<TRuntimeEngineBase> installedEngine(defaultEngine);
}  // namespace

TRuntimeEngineBase& RuntimeEngine() { return installedEngine.Get(); }

void TRuntimeEngineBase::StopRun(const std::string& text) {
  RuntimeEngineState expected = engineRunning;
  // Succeeds only from running: a stop that arrives after the job has ended leaves engineFinished
  // in place, so IsWaiting() does not turn true again.
  state.compare_exchange_strong(expected, engineStopRequested, std::memory_order_acq_rel);
  SetMessage(text);
}

void TRuntimeEngineBase::ResetFinished() {
  RuntimeEngineState expected = engineFinished;
  state.compare_exchange_strong(expected, engineIdle, std::memory_order_acq_rel);
}

std::string TRuntimeEngineBase::GetMessage() const {
  std::lock_guard<std::mutex> lock(messageMutex);
  return message;
}

void TRuntimeEngineBase::SetMessage(const std::string& text) {
  std::lock_guard<std::mutex> lock(messageMutex);
  message = text;
}

// Without an engine no job can start.
bool TRuntimeEngineBase::RunWaveJob(TWaveJobDocument*, ThreadJobKind) { return false; }

TRuntimeEngineBase* InstallRuntimeEngine(TRuntimeEngineBase* engine) {
  // The built-in engine goes in as null, so handing back an earlier return value of this function
  // restores the uninstalled state.
  TRuntimeEngineBase* previous = installedEngine.Install(engine == &defaultEngine ? nullptr : engine);
  return previous != nullptr ? previous : &defaultEngine;
}
