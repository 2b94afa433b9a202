// Calls from any thread into the main (GUI) thread: direct when already on it,
// else blocking until the main thread has run the call.
#pragma once

#include <functional>

bool IsMainThread();

// Runs fn on the main thread and returns when it has run. Called on the main
// thread it runs fn at once. Without an application object fn runs directly.
// A worker must not call this while the main thread waits for that worker.
// The caller's sample hold is let go while it waits.
void RunOnMainThread(const std::function<void()>& fn);

// Queues fn to run on the main thread, after the calls queued before it, and
// returns at once (also on the main thread). Without an application object
// nothing runs.
void PostToMainThread(std::function<void()> fn);
