// Linked into every program, active only in a build for the thread checker,
// which cannot see into the Qt libraries (they are not built for it) and
// would take two of Qt's own hand-overs between threads for races. Both are
// threads on which only Qt's code runs, never code of ours:
// - Qt's global thread pool, on which painting and image conversions cut a
//   large image into parts and wait for them on a semaphore of Qt's own:
//   here the parts run one after the other on the thread that asks for them,
//   as on a pool of one thread that the caller waits for.
// - Qt's D-Bus thread, which makes the connection's data and hands it to the
//   caller through a blocking call inside Qt: the checker leaves what that
//   thread does alone, from its start.
// In every other build this file is empty.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)

#include <QThread>
#include <QThreadPool>
#include <dlfcn.h>

#include <functional>

extern "C" void __tsan_ignore_thread_begin();

void QThreadPool::start(std::function<void()> functionToRun, int /*priority*/) { functionToRun(); }

void QThread::start(Priority priority) {
  using TStart = void (*)(QThread*, Priority);
  static const auto qtOwn = reinterpret_cast<TStart>(dlsym(RTLD_NEXT, "_ZN7QThread5startENS_8PriorityE"));
  if (inherits("QDBusConnectionManager"))
    QObject::connect(this, &QThread::started, this, [] { __tsan_ignore_thread_begin(); }, Qt::DirectConnection);
  qtOwn(this, priority);
}

#endif
#endif
