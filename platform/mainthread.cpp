#include "platform/mainthread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "foundation/Fundamenteel/samplehold.h"
#include "platform/qthandover.h"

namespace {
// Calls posted to the main thread, in order. They travel in a queue of our
// own under a lock, with only an empty invocation through Qt's event queue,
// so that what the posting thread did before is seen by the call also for
// thread checkers, which cannot see into the Qt libraries: nothing this side
// makes is freed by the other. The invocation itself is Qt's hand-over.
std::mutex mailLock;
std::deque<std::function<void()>> mail;

void DeliverOne() {
  std::function<void()> call;
  {
    std::lock_guard<std::mutex> lock(mailLock);
    if (mail.empty()) return;
    call = std::move(mail.front());
    mail.pop_front();
  }
  call();
}

// Delivers the calls on the main thread. It is made there with the
// application object and goes with it; it is invoked by name, so that the
// event that carries the invocation is made and freed inside Qt.
class TMailbox : public QObject {
  Q_OBJECT
 public:
  explicit TMailbox(QObject* app) : QObject(app) { current.store(this, std::memory_order_release); }
  ~TMailbox() override { current.store(nullptr, std::memory_order_release); }
  Q_INVOKABLE void Deliver() { DeliverOne(); }
  // Published to the posting threads after it is complete.
  static inline std::atomic<TMailbox*> current{nullptr};
};

void MakeMailbox() { new TMailbox(QCoreApplication::instance()); }
}  // namespace

Q_COREAPP_STARTUP_FUNCTION(MakeMailbox)

bool IsMainThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return app == nullptr || QThread::currentThread() == app->thread();
}

void PostToMainThread(std::function<void()> fn) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return;
  {
    std::lock_guard<std::mutex> lock(mailLock);
    mail.push_back(std::move(fn));
  }
  TMailbox* mailbox = TMailbox::current.load(std::memory_order_acquire);
  if (mailbox != nullptr) {
    const TQtHandOverScope handOver;
    QMetaObject::invokeMethod(mailbox, "Deliver", Qt::QueuedConnection);
  }
}

void RunOnMainThread(const std::function<void()>& fn) {
  if (IsMainThread()) {
    fn();
    return;
  }
  // The main thread may have to move samples before it gets to the call.
  TSampleHoldPause pause;
  // The call tells the end while it holds the lock, so this side (and the
  // lock with it) cannot be gone before it has finished telling.
  std::mutex lock;
  std::condition_variable ended;
  bool done = false;
  PostToMainThread([&] {
    fn();
    std::lock_guard<std::mutex> end(lock);
    done = true;
    ended.notify_one();
  });
  std::unique_lock<std::mutex> waiting(lock);
  ended.wait(waiting, [&] { return done; });
}

#include "mainthread.moc"
