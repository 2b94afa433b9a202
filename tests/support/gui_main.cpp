// Entry of the window tests: a Qt application around GoogleTest, on the X
// display CTest hands the test, else offscreen.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/takeover.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define BRUMAPHON_LEAK_CHECK 1
#endif
#endif

int main(int argc, char** argv) {
  // A display given by CTest's resources (scripts/test starts them, each with
  // a window manager); a program run by hand keeps QT_QPA_PLATFORM, else offscreen.
  if (const char* display = std::getenv("CTEST_RESOURCE_GROUP_0_DISPLAYS")) {
    const std::string given = display;  // "id:71,slots:1"
    const std::string::size_type id = given.find("id:");
    if (id != std::string::npos) {
      const std::string number = given.substr(id + 3, given.find(',', id) - id - 3);
      setenv("DISPLAY", (":" + number).c_str(), 1);
      setenv("QT_QPA_PLATFORM", "xcb", 1);
    }
  }
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  // The tests wait for windows to be taken over by the window manager
  // (tests/support/shown.h), whether or not the test watches windows as the
  // program does.
  WatchTakeOvers(&app, &app, {});
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
#ifdef BRUMAPHON_AUDIO_SERVER_DIR
  // Qt's audio backend frees its sound-server connection and main loop as
  // the program exits, and on a busy machine the client library now and then
  // aborts on a race there, after every test has passed. The tests that play
  // and record check for leaks here and leave without that teardown; what
  // they test has ended by now.
#ifdef BRUMAPHON_LEAK_CHECK
  __lsan_do_leak_check();
#endif
  std::fflush(nullptr);
  std::_Exit(result);
#endif
  return result;
}
