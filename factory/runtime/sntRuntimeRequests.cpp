/*
 * Each function looks up the current engine anew and hands its argument on, so none keeps a
 * pointer between calls. Without an engine the requests are dropped, but a function meant for the
 * main thread still runs, directly in the caller.
 */
#include "factory/runtime/sntRuntimeRequests.h"

#include "factory/runtime/sntRuntimeEngine.h"

void RequestNodeRefresh(TSountoryRuntimeNode* node) {
  if (TRuntimeEngine* engine = TRuntimeEngine::Current()) engine->RefreshRuntimeNode(node);
}

void RequestRuntimeRepaint(TSountoryRuntime* runtime) {
  if (TRuntimeEngine* engine = TRuntimeEngine::Current()) engine->RepaintRuntime(runtime);
}

void ForgetRuntimeRequests(const void* object) {
  if (TRuntimeEngine* engine = TRuntimeEngine::Current()) engine->ForgetRuntimeObject(object);
}

void RunOnEngineMainThread(const std::function<void()>& fn) {
  if (TRuntimeEngine* engine = TRuntimeEngine::Current()) {
    engine->RunOnMainThread(fn);
  } else {
    fn();
  }
}
