// What a runtime asks of the factories window while it is evaluated: redraw
// a node whose status changed, repaint after sounds were freed or an output
// failed its check. The job engine takes the requests: on the main thread
// they are carried out at once, from any other thread they are posted and
// coalesced (the evaluation never waits for the window). A runtime object
// that goes takes its pending requests with it. Without an engine nothing
// happens.
#pragma once

#include <functional>

class TSountoryRuntime;
class TSountoryRuntimeNode;

void RequestNodeRefresh(TSountoryRuntimeNode* node);
void RequestRuntimeRepaint(TSountoryRuntime* runtime);
// The object is being destroyed: requests for it that wait are dropped.
void ForgetRuntimeRequests(const void* object);

// fn on the main thread, the caller waiting: through the job engine's
// hand-over, or at once without an engine.
void RunOnEngineMainThread(const std::function<void()>& fn);
