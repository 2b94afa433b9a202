// For the tests that play and record: points the process at the tests' own
// sound server (tests/support/audio-server) before anything opens a sound
// device. Under CTest a fixture has started it; a test program run by hand
// starts it here and stops it again at the end.
#pragma once

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

class TestAudioServer : public ::testing::Environment {
 public:
  void SetUp() override {
    const std::string dir = BRUMAPHON_AUDIO_SERVER_DIR;
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    setenv("PULSE_SERVER", ("unix:" + dir + "/pulse/native").c_str(), 1);
    if (Run("status") == 0) return;
    ASSERT_EQ(Run("start"), 0) << "the tests' sound server did not start";
    startedHere = true;
  }
  void TearDown() override {
    if (startedHere) Run("stop");
  }

 private:
  static int Run(const std::string& command) {
    const std::string line = std::string("'") + BRUMAPHON_AUDIO_SERVER_SCRIPT + "' " + command + " '" +
                             BRUMAPHON_AUDIO_SERVER_DIR + "'";
    return std::system(line.c_str());
  }
  bool startedHere = false;
};
