// A scope for a call into Qt that takes data another thread of Qt's made, or
// hands data to another thread, through Qt's own locks and reference counts.
// In a build for the thread checker, the checker leaves this thread's memory
// accesses alone while one stands: it cannot see those locks and counts (Qt
// is not built for it), and would take Qt's hand-over for a race. Only calls
// into Qt, and the locals they fill, stand in one, never code of ours that
// touches memory shared with another thread, so every race of ours stays in
// sight. In every other build it does nothing.
#pragma once

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define BRUMAPHON_THREAD_CHECKER 1
extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();
#endif
#endif

class TQtHandOverScope {
 public:
  TQtHandOverScope() {
#ifdef BRUMAPHON_THREAD_CHECKER
    __tsan_ignore_thread_begin();
#endif
  }
  ~TQtHandOverScope() {
#ifdef BRUMAPHON_THREAD_CHECKER
    __tsan_ignore_thread_end();
#endif
  }
  TQtHandOverScope(const TQtHandOverScope&) = delete;
  TQtHandOverScope& operator=(const TQtHandOverScope&) = delete;
};
