// Entry of the window tests: an offscreen Qt application around GoogleTest.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define BRUMAPHON_LEAK_CHECK 1
#endif
#endif

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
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
