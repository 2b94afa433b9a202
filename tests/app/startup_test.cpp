// Start-up smoke test: the real program, run offscreen from a fresh program
// folder, writes its DTD files and closes cleanly.
#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/app/appsupport.h"

TEST(Startup, TheProgramStartsWritesItsDtdFilesAndClosesCleanly) {
  const std::string folder = FreshFolder("brumaphon_smoke");
  namespace fs = std::filesystem;
  fs::copy_file(ProgramBinFolder() + "brumaphon", folder + "brumaphon");
  fs::copy_file(ProgramBinFolder() + "pref_10_0.bqc", folder + "pref_10_0.bqc");
  // Without an argument, and with one whose box is still open when the window closes.
  for (const QStringList& arguments : {QStringList{}, QStringList{"a.b.wav"}}) {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("BRUMAPHON_CLOSE_AFTER_MS", "300");
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QString::fromStdString(folder + "brumaphon"), arguments);
    ASSERT_TRUE(program.waitForStarted(20000));
    const bool finished = program.waitForFinished(60000);
    if (!finished) program.kill();
    ASSERT_TRUE(finished);
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAll().toStdString();
  }
  for (const char* file : {"colorPalette1D10.dtd", "colorPalette1D20.dtd", "BqPref92.dtd", "BqPref100.dtd"}) {
    EXPECT_TRUE(fs::exists(folder + "DTD/" + file)) << file;
    EXPECT_GT(fs::file_size(folder + "DTD/" + file), 0u) << file;
  }
  fs::remove_all(folder);
}
