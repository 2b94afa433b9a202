// Things that are no regular file under a file's name, for the tests of the
// readers: a folder, a device that never ends, and a pipe without a writer.
// A reader that waits on the pipe is let go after a generous time by a
// writer that opens and closes it, so that a test fails instead of hanging.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct TNotAFile {
  const char* what;
  const char* notAFile;  // the reader's words for it
};

inline const std::vector<TNotAFile>& NotAFileKinds() {
  static const std::vector<TNotAFile> kinds = {
      {"device", "it is a device, not a file."},
      {"pipe", "it is a pipe, not a file."},
      {"folder", "it is a folder, not a file."},
  };
  return kinds;
}

// Makes path that kind of thing ("device": a link to /dev/zero); false when it cannot.
inline bool MakeNotAFile(const std::string& what, const std::string& path) {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
  if (std::string(what) == "device") return ::symlink("/dev/zero", path.c_str()) == 0;
  if (std::string(what) == "pipe") return ::mkfifo(path.c_str(), 0600) == 0;
  return std::filesystem::create_directory(path, ec);
}

// Watches the pipes made during its life: a reader still waiting on one
// after the guard's time is let go, and Hung() tells it.
class TPipeHangGuard {
 public:
  explicit TPipeHangGuard(std::chrono::seconds patience = std::chrono::seconds(30))
      : patience(patience), watcher([this] { Run(); }) {}
  ~TPipeHangGuard() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      done = true;
    }
    wake.notify_all();
    watcher.join();
  }
  TPipeHangGuard(const TPipeHangGuard&) = delete;
  TPipeHangGuard& operator=(const TPipeHangGuard&) = delete;

  void Watch(const std::string& pipe) {
    std::lock_guard<std::mutex> lock(mutex);
    pipes.push_back(pipe);
  }
  bool Hung() {
    std::lock_guard<std::mutex> lock(mutex);
    return hung;
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mutex);
    while (!wake.wait_for(lock, patience, [this] { return done; })) {
      hung = true;
      for (const std::string& pipe : pipes) {
        // Opening for writing lets a waiting open go; closing ends its reads.
        const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
      }
    }
  }

  std::chrono::seconds patience;
  std::mutex mutex;
  std::condition_variable wake;
  std::vector<std::string> pipes;
  bool done = false;
  bool hung = false;
  std::thread watcher;
};
