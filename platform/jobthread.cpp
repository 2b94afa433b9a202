/*
 * Joins the job engine's worker interface to a platform thread and lets the main thread serve
 * events while a job runs.
 */
#include "platform/jobthread.h"

#include <QCoreApplication>
#include <QEventLoop>

#include "platform/mainthread.h"

TThreadSountory::TThreadSountory(ThreadJobKind kind, std::function<void()> executeJob, std::function<void()> onTerminate)
    : TJobWorker(kind), execute(std::move(executeJob)) {
  OnTerminate = std::move(onTerminate);
}

// The wait belongs in this destructor: by the time the base destructors run, execute is gone and
// Execute no longer resolves to this class.
TThreadSountory::~TThreadSountory() { WaitFor(); }

void TThreadSountory::Execute() {
  if (execute) execute();
}

std::unique_ptr<TJobWorker> TQtJobThreadHost::CreateWorker(ThreadJobKind kind, std::function<void()> execute,
                                                           std::function<void()> onTerminate) {
  return std::make_unique<TThreadSountory>(kind, std::move(execute), std::move(onTerminate));
}

// done is tested before each wait, so a condition that already holds returns without handling
// events. Otherwise it is looked at again only after events came in.
void TQtJobThreadHost::ServeUntil(const std::function<bool()>& done) {
  // Waiting for events lets the worker's synchronous calls and its end
  // callback in; the user cannot start anything meanwhile.
  while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
}

void TQtJobThreadHost::Post(std::function<void()> fn) { PostToMainThread(std::move(fn)); }

TJobThreadHost& QtJobThreadHost() {
  static TQtJobThreadHost host;
  return host;
}
