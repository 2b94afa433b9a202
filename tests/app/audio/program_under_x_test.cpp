// The real program on a display of its own (a virtual X server): opened on a
// WAV file, P pressed as a user would, and the wave heard sample for sample on
// the tests' sound server.
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/app/appsupport.h"
#include "tests/platform/audio/audio_support.h"

namespace {

TEST(ProgramUnderX, PressingPInTheOpenedWaveWindowPlaysTheWave) {
  if (QStandardPaths::findExecutable("xvfb-run").isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty()) {
    GTEST_SKIP() << "xvfb-run and xdotool are needed (scripts/deps installs them)";
  }
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string song = dir.filePath("song.wav").toStdString();
  const std::vector<std::int16_t> sound = TestSamples(22050, 2, 11);  // 0.5 s
  WriteWav(song, 2, 44100, 2, sound);

  // The program and the key presses share the virtual display; the sound
  // server comes with the environment (XDG_RUNTIME_DIR, PULSE_SERVER).
  const std::string keys = dir.filePath("press-p").toStdString();
  {
    std::FILE* f = std::fopen(keys.c_str(), "w");
    ASSERT_NE(f, nullptr);
    // $1 program, $2 file, $3 asks for a press of P, $4 asks the session to end.
    std::fputs(
        "#!/bin/sh\n"
        "QT_QPA_PLATFORM=xcb \"$1\" \"$2\" &\n"
        "program=$!\n"
        "until window=$(xdotool search --onlyvisible --name '^Brumaphon'); do\n"
        "  if [ -e \"$4\" ] || ! kill -0 $program 2>/dev/null; then kill $program; exit 1; fi\n"
        "  sleep 0.2\n"
        "done\n"
        "while kill -0 $program 2>/dev/null; do\n"
        "  if [ -e \"$3\" ]; then xdotool windowfocus --sync \"$window\" key p; rm -f \"$3\"; fi\n"
        "  if [ -e \"$4\" ]; then kill $program; fi\n"
        "  sleep 0.1\n"
        "done\n",
        f);
    std::fclose(f);
  }
  // The test asks for a press by making this file.
  const std::string pressRequest = dir.filePath("press").toStdString();
  const std::string endRequest = dir.filePath("end").toStdString();
  QProcess session;
  session.start("xvfb-run", {"-a", "-s", "-screen 0 1280x1024x24", "sh", QString::fromStdString(keys),
                             QString::fromStdString(ProgramBinFolder() + "brumaphon"), QString::fromStdString(song),
                             QString::fromStdString(pressRequest), QString::fromStdString(endRequest)});
  ASSERT_TRUE(session.waitForStarted(hangGuardMs));

  // The file opens once the window is up: press P until the wave is heard
  // (a press before it is open plays nothing).
  // A press counts once the session has sent it (it removes the request); a
  // loaded machine may take seconds from the key to the sound, and a second
  // press while the first still comes would play the wave twice.
  bool heard = false;
  const TListened listened = ListenOnMonitor(sound, [&](MonitorRecorder& monitor) {
    heard = false;
    QElapsedTimer guard;
    guard.start();
    while (!heard && guard.elapsed() < 3 * hangGuardMs) {
      std::fclose(std::fopen(pressRequest.c_str(), "w"));
      SpinUntil([&] { return !QFileInfo::exists(QString::fromStdString(pressRequest)); });
      heard = SpinUntil([&] { return LoudnessOf(monitor.SoFar()).sounding > 0; }, 5000);
    }
  });
  // The session ends the program it started; the display goes with the session.
  std::fclose(std::fopen(endRequest.c_str(), "w"));
  EXPECT_TRUE(session.waitForFinished(hangGuardMs));
  ASSERT_TRUE(heard) << "nothing was heard";
  EXPECT_TRUE(listened.heard);
}

}  // namespace
