// One program at a time owns a project. The first program is a child process
// that opens the project and saves it, round after round, held before the
// next file operation of its save each round; the test is the second
// program, which meanwhile opens, saves and exports the same project: it is
// told by name that the project is open in another program and changes
// nothing, and the first's save then stands whole on disk. A program that
// was killed keeps nobody out; a copy of a project open elsewhere is a
// project of its own; through a path where nothing can be changed, a project
// open elsewhere is refused too.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "project/ProjectLock.h"
#include "project/ProjectManager.h"
#include "tests/support/fake_project_frame.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/read_only_view.h"
#include "tests/support/recording_sink.h"

namespace {

namespace fs = std::filesystem;

class ProjectLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("brumaphon_project_lock_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "songs");
    project = (root / "songs/demo.bqp").string();
    copies = (root / "songs/demoTempSaveFiles").string();
  }
  void TearDown() override { fs::remove_all(root); }

  // Every kind of document saved whole as the generation; the project is let go again.
  void SaveWhole(const std::string& file, int generation) {
    RecordingSink sink;
    FakeProjectFrame frame;
    AddDocumentOfEveryKind(frame, root.string(), std::to_string(generation));
    TProjectManager manager(nullptr);
    manager.SetFrame(&frame);
    EXPECT_TRUE(manager.SaveTo(file, false)) << (sink.boxes().empty() ? "" : sink.boxes().front());
  }

  // The generation every document read from the file holds; -1 when the
  // read fails or they differ. The copies' folder then holds the saved
  // copies and the owner record only: no lock file once the read let the
  // project go, nothing of a save.
  static int Reopened(const std::string& file) {
    FakeProjectFrame frame;
    TProjectManager reader(nullptr);
    reader.SetFrame(&frame);
    std::string error;
    if (reader.Read(file, error) != 1 || frame.documents.size() != 5) {
      ADD_FAILURE() << error << " " << frame.Contents();
      return -1;
    }
    const std::string generation = frame.documents.front()->contents;
    for (auto& doc : frame.documents)
      if (doc->contents != generation) {
        ADD_FAILURE() << frame.Contents();
        return -1;
      }
    const fs::path folder = fs::path(file).parent_path() / "demoTempSaveFiles";
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name.rfind("savedProjectWindowFile", 0) == 0 || name == "ProjectOwner") << name;
    }
    EXPECT_FALSE(fs::exists(file + ".saving"));
    return std::stoi(generation);
  }

  // The second program, while the first has the project open: asked, read,
  // opened, saved and exported, the project is refused by name each time,
  // and nothing anywhere changes.
  void SecondProgramIsRefused(const std::string& file, const std::string& folder) {
    const std::string told = OpenElsewhereText(file, folder);
    const auto before = Snapshot(root);
    RecordingSink sink;
    {
      FakeProjectFrame frame;
      TProjectManager second(nullptr);
      second.SetFrame(&frame);
      std::string why;
      EXPECT_TRUE(second.IsOpenElsewhere(file, why));
      EXPECT_EQ(why, told);
      std::string error;
      EXPECT_EQ(second.Read(file, error), 2);
      EXPECT_EQ(error, told);
      why.clear();
      EXPECT_FALSE(second.RecoverForOpen(file, why));
      EXPECT_EQ(why, told);
      EXPECT_TRUE(frame.calls.empty()) << frame.calls.front();
    }
    {
      FakeProjectFrame frame;
      AddDocumentOfEveryKind(frame, root.string(), "9");
      TProjectManager second(nullptr);
      second.SetFrame(&frame);
      second.SetWriteFile(file);
      EXPECT_FALSE(second.Save(false));
      EXPECT_FALSE(second.SaveTo(file, true));
      // Nothing written, nothing asked.
      EXPECT_TRUE(frame.calls.empty()) << frame.calls.front();
    }
    EXPECT_EQ(sink.boxes(), (std::vector<std::string>{"Project Error: Cannot save Project: " + told,
                                                      "Project Error: Cannot export Project: " + told}));
    EXPECT_EQ(Snapshot(root), before);
  }

  // The first program, a child that talks with the test through two pipes:
  // round after round it opens the project, makes every document the next
  // generation (2, 3, ...) and saves it, then closes it, and tells 'S' when
  // the save stood ('F' when not). In round n it is held before operation n
  // of the save: it tells 'H' and goes on when it hears a byte. After each
  // round it goes on to the next when it hears 'N', and ends when it hears
  // 'Q'.
  pid_t FirstProgram(int toTest, int fromTest) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    const auto tell = [&](char byte) {
      if (::write(toTest, &byte, 1) != 1) ::_exit(3);
    };
    const auto hear = [&] {
      char byte = 0;
      if (::read(fromTest, &byte, 1) != 1) ::_exit(3);
      return byte;
    };
    RecordingSink sink;
    for (int round = 0;; ++round) {
      FakeProjectFrame frame;
      TProjectManager first(nullptr);
      first.SetFrame(&frame);
      first.SetWriteFile(project);
      std::string error;
      if (first.Read(project, error) != 1) ::_exit(2);
      for (auto& doc : frame.documents) {
        doc->contents = std::to_string(round + 2);
        doc->changed = true;
      }
      FailingFileSystem disk;
      int at = 0;
      disk.onCall = [&] {
        if (at++ != round) return;
        tell('H');
        hear();
      };
      first.SetFileSystem(&disk);
      const bool saved = first.Save(false);
      first.SetFileSystem(nullptr);
      first.SetWriteFile("");
      tell(saved ? 'S' : 'F');
      if (hear() == 'Q') ::_exit(0);
    }
  }
  // A child process that is killed when the test leaves it behind.
  struct TChild {
    pid_t pid;
    ~TChild() {
      if (pid <= 0) return;
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  };
  // Two pipes: [0] the test reads from the child, [1] the test writes to it.
  struct TTalk {
    int fromChild[2] = {-1, -1};
    int toChild[2] = {-1, -1};
    TTalk() {
      EXPECT_EQ(::pipe(fromChild), 0);
      EXPECT_EQ(::pipe(toChild), 0);
    }
    // After the fork: the test keeps its own ends.
    void Keep() {
      ::close(fromChild[1]);
      ::close(toChild[0]);
      fromChild[1] = toChild[0] = -1;
    }
    ~TTalk() {
      for (int fd : {fromChild[0], fromChild[1], toChild[0], toChild[1]})
        if (fd >= 0) ::close(fd);
    }
    char Hear() {
      char byte = 0;
      return ::read(fromChild[0], &byte, 1) == 1 ? byte : '\0';
    }
    void Tell(char byte) { EXPECT_EQ(::write(toChild[1], &byte, 1), 1); }
  };

  fs::path root;
  std::string project;
  std::string copies;
};

TEST_F(ProjectLockTest, ASecondProgramIsRefusedAtEveryMomentOfTheFirstsSaveAndTheSaveStandsWhole) {
  SaveWhole(project, 1);
  TTalk talk;
  TChild first{FirstProgram(talk.fromChild[1], talk.toChild[0])};
  talk.Keep();
  int holdAt = 0;
  for (;; ++holdAt) {
    SCOPED_TRACE("the first program held before operation " + std::to_string(holdAt) + " of its save");
    char told = talk.Hear();
    // Not held: the save ended before that operation.
    const bool held = told == 'H';
    if (held) {
      SecondProgramIsRefused(project, copies);
      talk.Tell('G');
      told = talk.Hear();
    }
    ASSERT_EQ(told, 'S');
    ASSERT_EQ(Reopened(project), holdAt + 2);
    talk.Tell(held ? 'N' : 'Q');
    if (!held) break;
  }
  int status = 0;
  ASSERT_EQ(::waitpid(first.pid, &status, 0), first.pid);
  first.pid = 0;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // The save took many steps, each met by the second program.
  EXPECT_GT(holdAt, 10);
}

TEST_F(ProjectLockTest, AKilledProgramKeepsNobodyOutAndACopyOfAProjectOpenElsewhereOpens) {
  SaveWhole(project, 1);
  TTalk talk;
  TChild first{FirstProgram(talk.fromChild[1], talk.toChild[0])};
  talk.Keep();
  // Held before the first operation of its save: the project is open there.
  ASSERT_EQ(talk.Hear(), 'H');
  SecondProgramIsRefused(project, copies);
  {
    // Seen where nothing can be changed, the project is open elsewhere all the same.
    ReadOnlyView view(root / "songs", root / "view");
    if (!view.path.empty())
      SecondProgramIsRefused((view.path / "demo.bqp").string(), (view.path / "demoTempSaveFiles").string());
  }
  // A copy made meanwhile, the lock file with it, is a project of its own.
  fs::create_directories(root / "copy");
  fs::copy(project, root / "copy/demo.bqp");
  fs::copy(copies, root / "copy/demoTempSaveFiles", fs::copy_options::recursive);
  EXPECT_TRUE(fs::exists(root / "copy/demoTempSaveFiles/ProjectLock"));
  EXPECT_EQ(Reopened((root / "copy/demo.bqp").string()), 1);

  ::kill(first.pid, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(first.pid, &status, 0), first.pid);
  first.pid = 0;
  EXPECT_TRUE(WIFSIGNALED(status));
  // Its lock file stays behind; its lock went with it.
  EXPECT_TRUE(fs::exists(copies + "/ProjectLock"));
  EXPECT_EQ(Reopened(project), 1);
  {
    ReadOnlyView view(root / "songs", root / "view");
    if (!view.path.empty()) EXPECT_EQ(Reopened((view.path / "demo.bqp").string()), 1);
  }
  SaveWhole(project, 3);
  EXPECT_EQ(Reopened(project), 3);
}

}  // namespace
