/*
 * Holds the pointer to the engine in use, backed by a static default, and the engine's conditional
 * state changes and mutex-guarded message.
 */
#include "foundation/RuntimeState.h"

namespace {
class TDefaultRuntimeEngine : public TRuntimeEngineBase {};
TDefaultRuntimeEngine defaultEngine;
}  // namespace

namespace runtime_engine_detail {
std::atomic<TRuntimeEngineBase*> installed{&defaultEngine};
}

void TRuntimeEngineBase::StopRun(const std::string& text) {
  RuntimeEngineState expected = engineRunning;
  // Takes effect only while running; in other states the exchange fails and just the message
  // changes.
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
  // Null selects the default instead of being stored; the returned previous engine may be that
  // static object, so it must not be deleted.
  return runtime_engine_detail::installed.exchange(engine ? engine : &defaultEngine, std::memory_order_acq_rel);
}
