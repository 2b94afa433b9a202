// Start-up smoke test: the real program, run offscreen from a fresh program
// folder whose name is not ASCII, writes its DTD files, shows no box it should
// not, and closes cleanly; closed while a box of a project's open is up, it
// closes as a user's close does, once the open has ended, and saves; a close
// that shows boxes of its own ends.
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

#include <gtest/gtest.h>

#include "foundation/Files/FileSizeBounds.h"
#include "tests/app/appsupport.h"
#include "tests/app/wave_documents_fixture.h"
#include "tests/support/failing_rows.h"
#include "tests/support/read_only_view.h"
#include "tests/support/whole_save_check.h"

namespace {
// A fresh folder of that name with the program and its preferences in it.
std::string ProgramFolder(const std::string& name) {
  const std::string folder = FreshFolder(name);
  std::filesystem::copy_file(ProgramBinFolder() + "brumaphon", folder + "brumaphon");
  std::filesystem::copy_file(ProgramBinFolder() + "pref_10_0.bqc", folder + "pref_10_0.bqc");
  return folder;
}

// Runs the program from folder; it closes itself after closeAfterMs or soon
// after the first box. Returns what it wrote: one "box: caption: text" line per box.
std::string RunProgram(const std::string& folder, const QStringList& arguments, int closeAfterMs) {
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("BRUMAPHON_CLOSE_AFTER_MS", QString::number(closeAfterMs));
  program.setProcessEnvironment(env);
  program.setProcessChannelMode(QProcess::MergedChannels);
  program.start(QFile::decodeName(QByteArray::fromStdString(folder + "brumaphon")), arguments);
  EXPECT_TRUE(program.waitForStarted(hangGuardMs));
  const bool finished = program.waitForFinished(60000);
  if (!finished) program.kill();
  const std::string output = program.readAll().toStdString();
  EXPECT_TRUE(finished);
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0) << output;
  return output;
}

std::string Boxes(const std::string& output) {
  std::istringstream lines(output);
  std::string line, boxes;
  while (std::getline(lines, line))
    if (line.rfind("box: ", 0) == 0) boxes += line + "\n";
  return boxes;
}
}  // namespace

TEST(Startup, TheProgramStartsFromAFolderOfAnyNameWritesItsDtdFilesAndClosesCleanly) {
  const std::string folder = ProgramFolder("brumaphon_smoke_jos\xc3\xa9");
  namespace fs = std::filesystem;
  // Finds its preferences beside it: no box at all.
  EXPECT_EQ(Boxes(RunProgram(folder, {}, 300)), "");
  // A box that is still open when the window closes.
  EXPECT_EQ(Boxes(RunProgram(folder, {"notes.wav.txt"}, 20000)),
            "box: File Error: Invalid extension \"txt\" used.\n");
  // Byte for byte the files the grammars must give.
  for (const char* file : {"colorPalette1D10.dtd", "colorPalette1D20.dtd", "BqPref92.dtd", "BqPref100.dtd",
                           "ViewWave100.dtd", "UnitWave100.dtd", "UnitMuz91.dtd", "UnitMuz92.dtd", "UnitFact90.dtd",
                           "UnitFact91.dtd", "UnitFact92.dtd", "UnitFact100.dtd", "UnitTable100.dtd", "UnitPlay91.dtd",
                           "UnitPlay92.dtd"}) {
    const std::string expected = ReadFile(std::string(BRUMAPHON_TEST_DATA) + "/DTD/" + file);
    EXPECT_FALSE(expected.empty()) << file;
    EXPECT_EQ(ReadFile(folder + "DTD/" + file), expected) << file;
  }
  fs::remove_all(folder);
}

TEST(Startup, AHugeFileNamedAsMusicIsRefusedUnreadWithItsSizeAndTheBound) {
  const std::string folder = ProgramFolder("brumaphon_smoke_huge");
  namespace fs = std::filesystem;
  // 20 GiB without a byte on the disk; a name with several points, opened by
  // the extension after the last one.
  const std::string huge = folder + "huge.take.bqm";
  std::ofstream(huge, std::ios::binary).close();
  fs::resize_file(huge, 20ull << 30);
  EXPECT_EQ(Boxes(RunProgram(folder, {QFile::decodeName(QByteArray::fromStdString(huge))}, 20000)),
            "box: File Error: Cannot read file \"" + huge +
                "\": cannot open file: it holds 21474836480 bytes, more than the " + std::to_string(musicFileMaxBytes) +
                " bytes that a file of this kind may hold.\n");
  EXPECT_EQ(fs::file_size(huge), 20ull << 30);
  fs::remove_all(folder);
}

namespace {
class StartupProjectTest : public WaveDocumentsTest {
 protected:
  // A new project of one music document saved as song in a new folder, and closed.
  void SaveProject(const std::string& song) {
    std::filesystem::create_directories(std::filesystem::path(song).parent_path());
    Choose({song});
    Trigger(act_ProjectNew);
    form.FileNewMuzExecute();
    Trigger(act_ProjectClose);
    Spin(10);
  }
};
}  // namespace

// The program started with a project whose open shows a box, and closed by
// the closer while the box is up: the close waits for the open as a user's
// does, then saves the project as it stands (its record then tells it), so
// the next start shows no box.
TEST_F(StartupProjectTest, AProjectWhoseOpenShowsABoxIsSavedByTheCloseThatCameMeanwhile) {
  namespace fs = std::filesystem;
  const std::string program = ProgramFolder("brumaphon_smoke_project");
  const std::string songs = folder + "songs/";
  const std::string song = songs + "song.bqp";
  const struct {
    const char* what;
    std::function<void()> otherHands;  // what other hands did to the saved project
    std::string box;                   // the start of the box its open shows
  } rows[] = {
      {"the project file changed in place, its size kept",
       [&] {
         std::string text = ReadFile(song);
         const std::size_t at = text.find("<Left>");
         ASSERT_NE(at, std::string::npos);
         char& digit = text[at + 6];
         digit = digit == '1' ? '2' : '1';
         WriteText(song, text);
       },
       "box: Project: The project file \"" + song + "\" is not what the record"},
      {"the record of the version an earlier save left put back",
       [&] {
         const std::string record = songs + "songTempSaveFiles/ProjectVersion";
         const std::string earlier = ReadFile(record);
         form.OpenProject(song);
         Spin(10);
         form.FileNewMuzExecute();
         Trigger(act_ProjectClose);
         Spin(10);
         WriteText(record, earlier);
       },
       "box: Project: The project file \"" + song + "\" and the copy \"" + songs +
           "songTempSaveFiles/savedProjectWindowFile1.bqm\" are not what the record"},
  };
  int failing = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    if (RowFails([&] {
      fs::remove_all(songs);
      SaveProject(song);
      ASSERT_TRUE(Boxes().empty()) << Boxes()[0];
      ASSERT_EQ(VersionRecordFaultOf(song), "");
      row.otherHands();
      ASSERT_NE(VersionRecordFaultOf(song), "");
      const std::string first = ::Boxes(RunProgram(program, {QString::fromStdString(song)}, 20000));
      EXPECT_EQ(first.rfind(row.box, 0), 0u) << first;
      // Saved by the close as it stands.
      EXPECT_EQ(VersionRecordFaultOf(song), "");
      EXPECT_EQ(::Boxes(RunProgram(program, {QString::fromStdString(song)}, 300)), "");
    }))
      ++failing;
  }
  std::cout << std::size(rows) << " projects whose open shows a box, closed meanwhile: " << failing << " failing"
            << std::endl;
  fs::remove_all(program);
}

// The program started with a project whose own folder cannot be changed (its
// file and the folder of its documents can), and closed by the closer: the
// close's save fails and the close shows boxes of its own. They are answered
// as a user's Escape answers them, and the program ends, its project file as
// it was.
TEST_F(StartupProjectTest, ACloseThatShowsBoxesOfItsOwnEnds) {
  const std::string songs = folder + "songs/";
  SaveProject(songs + "song.bqp");
  ASSERT_TRUE(Boxes().empty()) << Boxes()[0];
  const std::string saved = ReadFile(songs + "song.bqp");
  {
    ReadOnlyView view(songs, folder.substr(0, folder.size() - 1) + "_view", {"song.bqp", "songTempSaveFiles"});
    if (view.path.empty()) GTEST_SKIP() << "no read-only view of a folder can be made here";
    const std::string program = ProgramFolder("brumaphon_smoke_close_box");
    const std::string song = (view.path / "song.bqp").string();
    EXPECT_NE(::Boxes(RunProgram(program, {QString::fromStdString(song)}, 300)), "");
    std::filesystem::remove_all(program);
  }
  EXPECT_EQ(ReadFile(songs + "song.bqp"), saved);
}
