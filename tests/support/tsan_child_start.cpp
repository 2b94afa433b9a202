// Linked into every test program, active only under the thread checker: Qt
// starts a child process with clone(CLONE_VM | CLONE_VFORK, ...), whose child
// shares the parent's memory while it runs up to its exec. The checker's own
// handling of clone then runs its after-fork work on the parent's state twice
// and aborts. Here such a start becomes the checker's intercepted fork, with
// the child running the same start function in memory of its own; the parent
// waits, as after a vfork, until the child has execed or ended. Every other
// clone goes on to the checker's handling unchanged. The program itself is
// never built with it.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)

#include <fcntl.h>
#include <linux/sched.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>

extern "C" int __interceptor_clone(int (*fn)(void*), void* stack, int flags, void* arg, int* parentTid, void* tls,
                                   pid_t* childTid);

extern "C" int clone(int (*fn)(void*), void* stack, int flags, void* arg, ...) {
  va_list rest;
  va_start(rest, arg);
  int* parentTid = va_arg(rest, int*);
  void* tls = va_arg(rest, void*);
  pid_t* childTid = va_arg(rest, pid_t*);
  va_end(rest);
  const int vforkStart = CLONE_VM | CLONE_VFORK;
  const int handled = vforkStart | CLONE_PIDFD | CSIGNAL;
  if ((flags & vforkStart) != vforkStart || (flags & ~handled) != 0 || (flags & CSIGNAL) != SIGCHLD)
    return __interceptor_clone(fn, stack, flags, arg, parentTid, tls, childTid);
  // The write end closes when the child execs or ends: then the parent goes on.
  int started[2];
  if (pipe2(started, O_CLOEXEC) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(started[0]);
    _exit(fn(arg));
  }
  const int forkError = errno;
  close(started[1]);
  if (pid < 0) {
    close(started[0]);
    errno = forkError;
    return -1;
  }
  char byte;
  while (read(started[0], &byte, 1) < 0 && errno == EINTR) {
  }
  close(started[0]);
  // The caller waits for the child through a pidfd (one closes on exec by itself).
  if ((flags & CLONE_PIDFD) != 0) {
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (pidfd < 0) return -1;
    *parentTid = pidfd;
  }
  return pid;
}

#endif
#endif
