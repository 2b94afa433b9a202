// The main thread's sample hold (foundation/Fundamenteel/samplehold.h): held
// while the main thread works, let go while its event loop waits for events,
// so that the job engine's worker can move samples then and only then. The
// hold goes when the loop is about to wait and comes back with the next event
// the main thread handles. The main window owns one from its start to its
// end; make it on the main thread.
#pragma once

#include <QObject>

#include "foundation/Fundamenteel/samplehold.h"

class TMainThreadSampleHold : public QObject {
 public:
  TMainThreadSampleHold();
  ~TMainThreadSampleHold() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Wait();
  void Work();
  TSampleHold hold;
  bool waiting = false;
  QMetaObject::Connection toBlock, awake;
};
