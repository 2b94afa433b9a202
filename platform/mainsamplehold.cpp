/*
 * Switches the main thread's sample hold with two dispatcher signals and an application event
 * filter. Wait pauses it before the loop blocks; Work resumes it on waking or at the next event.
 */
#include "platform/mainsamplehold.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

TMainThreadSampleHold::TMainThreadSampleHold() {
  QCoreApplication* app = QCoreApplication::instance();
  QAbstractEventDispatcher* dispatcher = app ? QAbstractEventDispatcher::instance(app->thread()) : nullptr;
  if (dispatcher == nullptr) return;
  // Every event of an object of the main thread passes the application's filters.
  app->installEventFilter(this);
  toBlock = connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { Wait(); });
  awake = connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] { Work(); });
}

TMainThreadSampleHold::~TMainThreadSampleHold() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
  disconnect(toBlock);
  disconnect(awake);
  // If the loop was last waiting, the hold is still paused; resuming here pairs that pause before
  // the hold member is destroyed.
  Work();
}

bool TMainThreadSampleHold::eventFilter(QObject*, QEvent*) {
  Work();
  return false;
}

void TMainThreadSampleHold::Wait() {
  // The flag keeps pauses and resumes paired when signals and events repeat.
  if (waiting) return;
  waiting = true;
  PauseSampleHold();
}

void TMainThreadSampleHold::Work() {
  if (!waiting) return;
  waiting = false;
  ResumeSampleHold();
}
