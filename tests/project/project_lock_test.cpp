// One program at a time owns a project: it locks the project's copies'
// folder itself. The first program is a child process that opens the
// project and saves it, round after round, held before the next file
// operation of its save each round; the test is the second program, which
// meanwhile opens, saves and exports the same project, also after a hand put
// things under the name of the lock file of earlier versions or moved the
// folder: it is told why and changes nothing, and the first's save then
// stands byte for byte as a save nobody met. A save whose folder is taken
// from under it stops there and changes nothing more. A program that was
// killed keeps nobody out; a copy of a project open elsewhere is a project
// of its own; through a path where nothing can be changed, a project open
// elsewhere is refused too. Where no folder can be locked, the lock file is
// the lock, and its holder stops once it is removed or replaced.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include "project/ProjectLock.h"
#include "project/ProjectManager.h"
#include "tests/support/fake_project_frame.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/not_a_file.h"
#include "tests/support/read_only_view.h"
#include "tests/support/recording_sink.h"
#include "tests/support/whole_save_check.h"

namespace {

namespace fs = std::filesystem;

// How the second program is kept out.
enum class TRefusal {
  openElsewhere,  // another program holds the project
  keptOut,        // it cannot be told whether another does (the lock file cannot be used)
  notAFolder,     // the copies' folder is no folder of the project's own
};

class ProjectLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("brumaphon_project_lock_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "songs");
    project = (root / "songs/demo.bqp").string();
    copies = (root / "songs/demoTempSaveFiles").string();
  }
  void TearDown() override {
    ::chmod(copies.c_str(), 0755);
    fs::remove_all(root);
  }

  // Every kind of document saved whole as the generation; the project is let go again.
  void SaveWhole(const std::string& file, int generation) {
    RecordingSink sink;
    FakeProjectFrame frame;
    AddDocumentOfEveryKind(frame, root.string(), std::to_string(generation));
    TProjectManager manager(nullptr);
    manager.SetFrame(&frame);
    EXPECT_TRUE(manager.SaveTo(file, false)) << (sink.boxes().empty() ? "" : sink.boxes().front());
  }

  // A round of a program that has the project open: it reads the project,
  // makes every document the generation and saves it through disk (the
  // disk itself when null), then closes it. 1 when the save stood, 0 when
  // not, -1 when the project could not be read.
  static int SaveGeneration(const std::string& file, int generation, TProjectFileSystem* disk,
                            const std::function<void()>& inWrite = {}) {
    FakeProjectFrame frame;
    frame.inWrite = inWrite;
    TProjectManager manager(nullptr);
    manager.SetFrame(&frame);
    manager.SetWriteFile(file);
    std::string error;
    if (manager.Read(file, error) != 1) return -1;
    for (auto& doc : frame.documents) {
      doc->contents = std::to_string(generation);
      doc->changed = true;
    }
    manager.SetFileSystem(disk);
    const bool saved = manager.Save(false);
    manager.SetFileSystem(nullptr);
    manager.SetWriteFile("");
    return saved ? 1 : 0;
  }

  // The generation every document read from the file holds; -1 when the
  // read fails or they differ. The copies' folder then holds the saved
  // copies, the owner record and the record of the version, which tells the
  // version that stands, only: nothing of the lock once the read let the
  // project go, nothing of a save.
  static int Reopened(const std::string& file) {
    std::string generation;
    {
      FakeProjectFrame frame;
      TProjectManager reader(nullptr);
      reader.SetFrame(&frame);
      std::string error;
      if (reader.Read(file, error) != 1 || frame.documents.size() != 5) {
        ADD_FAILURE() << error << " " << frame.Contents();
        return -1;
      }
      generation = frame.documents.front()->contents;
      for (auto& doc : frame.documents)
        if (doc->contents != generation) {
          ADD_FAILURE() << frame.Contents();
          return -1;
        }
    }
    const fs::path folder = fs::path(file).parent_path() / "demoTempSaveFiles";
    EXPECT_EQ(VersionRecordFaultOf(file), "");
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name.rfind("savedProjectWindowFile", 0) == 0 || name == "ProjectOwner" || name == "ProjectVersion")
          << name;
    }
    EXPECT_FALSE(fs::exists(file + ".saving"));
    return std::stoi(generation);
  }

  // The second program, while the first has the project open: asked, read,
  // opened, saved and exported, the project is refused with told each time,
  // and nothing anywhere changes.
  void SecondProgramIsRefused(const std::string& file, const std::string& told,
                              TRefusal refusal = TRefusal::openElsewhere) {
    const auto before = Snapshot(root);
    RecordingSink sink;
    {
      FakeProjectFrame frame;
      TProjectManager second(nullptr);
      second.SetFrame(&frame);
      std::string why;
      EXPECT_EQ(second.IsOpenElsewhere(file, why), refusal == TRefusal::openElsewhere);
      if (refusal == TRefusal::openElsewhere) EXPECT_EQ(why, told);
      std::string error;
      EXPECT_EQ(second.Read(file, error), 2);
      EXPECT_EQ(error, told);
      // The open goes on to the read where the lock keeps nobody out.
      why.clear();
      EXPECT_EQ(second.RecoverForOpen(file, why), refusal == TRefusal::notAFolder);
      if (refusal != TRefusal::notAFolder) EXPECT_EQ(why, told);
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
  void SecondProgramIsRefused() { SecondProgramIsRefused(project, OpenElsewhereText(project, copies)); }

  // What a hand does to the project while the first program holds it, and
  // then undoes; meanwhile the second program, opening file, is refused.
  struct THand {
    std::string what;
    std::function<void()> act;
    std::function<void()> undo;
    std::string file;
    std::string told;
    TRefusal refusal;
  };
  std::vector<THand> Hands() {
    const std::string lockName = copies + "/" + lockFileName;
    const auto removeLockName = [lockName] { fs::remove_all(lockName); };
    const std::string elsewhere = OpenElsewhereText(project, copies);
    std::vector<THand> hands = {
        {"a file under the lock file's name", [=] { std::ofstream(lockName) << "junk"; }, removeLockName, project,
         elsewhere, TRefusal::openElsewhere},
        {"a link to the project file under the lock file's name", [=] { fs::create_symlink(project, lockName); },
         removeLockName, project, elsewhere, TRefusal::openElsewhere},
        {"a link to nothing under the lock file's name",
         [=] { fs::create_symlink((root / "nowhere").string(), lockName); }, removeLockName, project, elsewhere,
         TRefusal::openElsewhere},
        {"a folder under the lock file's name", [=] { fs::create_directory(lockName); }, removeLockName, project,
         elsewhere, TRefusal::openElsewhere},
        {"a pipe under the lock file's name", [=] { ::mkfifo(lockName.c_str(), 0600); }, removeLockName, project,
         elsewhere, TRefusal::openElsewhere},
        {"the folder made read-only", [=] { ::chmod(copies.c_str(), 0555); },
         [=] { ::chmod(copies.c_str(), 0755); }, project, elsewhere, TRefusal::openElsewhere},
    };
    // The folder moved with its project file is held wherever it goes.
    const fs::path moved = root / "moved";
    hands.push_back({"the folder moved with its project", [=] { fs::rename(root / "songs", moved); },
                     [=] { fs::rename(moved, root / "songs"); }, (moved / "demo.bqp").string(),
                     OpenElsewhereText((moved / "demo.bqp").string(), (moved / "demoTempSaveFiles").string()),
                     TRefusal::openElsewhere});
    // Moved away, with a link to it or a file in its place.
    const std::string away = (root / "away").string();
    const std::string notAFolder = "The folder of the project's documents \"" + copies +
                                   "\" is a symbolic link or not a folder: the project keeps its documents only in a "
                                   "folder of its own beside the project file. Nothing was changed.";
    const std::string thenOpen = ", then open the project again.";
    const auto back = [=] {
      fs::remove(copies);
      fs::rename(away, copies);
    };
    hands.push_back({"the folder moved away and a link to it put in its place",
                     [=] {
                       fs::rename(copies, away);
                       fs::create_directory_symlink(away, copies);
                     },
                     back, project,
                     notAFolder + " To go on, remove the link \"" + copies + "\" and move the folder it leads to, \"" +
                         away + "\", to \"" + copies + "\"" + thenOpen,
                     TRefusal::notAFolder});
    hands.push_back({"the folder moved away and a file put in its place",
                     [=] {
                       fs::rename(copies, away);
                       std::ofstream(copies) << "junk";
                     },
                     back, project, notAFolder + " To go on, move \"" + copies + "\" elsewhere" + thenOpen,
                     TRefusal::notAFolder});
    return hands;
  }

  // A hand takes the lock from under a program before each operation in
  // turn (the hands take turns) and undoes it afterwards. The program saves
  // the project, or opens it to finish a save that committed but stopped,
  // so that its recovery acts. It stops there and says lost, and the project
  // then opens as one whole save. Nothing anywhere changes once that
  // operation is done: every later one, and every writer, makes sure first
  // that the lock is still held. (Before operation 0 the program has not
  // taken the lock yet: it names the file whose lock it takes, and would take
  // a lock anew.)
  struct TTaking {
    std::string what;
    std::function<void()> take;
  };
  enum class TMeeting { save, recovery };
  void TakenFromUnderEachOperation(TMeeting meeting, const std::vector<TTaking>& hands,
                                   const std::function<void()>& undo, const std::string& lost) {
    SaveWhole(project, 1);
    int generation = 1;
    for (int at = 1;; ++at) {
      const TTaking& hand = hands[static_cast<std::size_t>(at) % hands.size()];
      SCOPED_TRACE("before operation " + std::to_string(at) + ": " + hand.what);
      if (meeting == TMeeting::recovery) StopAfterCommitting(generation + 1);
      RecordingSink sink;
      FakeProjectFrame frame;
      TProjectManager first(nullptr);
      first.SetFrame(&frame);
      first.SetWriteFile(project);
      std::string error;
      if (meeting == TMeeting::save) {
        ASSERT_EQ(first.Read(project, error), 1) << error;
        for (auto& doc : frame.documents) {
          doc->contents = std::to_string(generation + 1);
          doc->changed = true;
        }
      }
      FailingFileSystem disk;
      int calls = 0;
      bool handed = false;
      std::size_t called = 0;  // what the program asked of the frame before the hand
      std::optional<std::map<std::string, std::string>> taken;
      disk.onCall = [&] {
        if (handed && !taken) taken = Snapshot(root);
        if (calls++ != at) return;
        hand.take();
        handed = true;
        called = frame.calls.size();
      };
      first.SetFileSystem(&disk);
      const bool done = meeting == TMeeting::save ? first.SaveTo(project, false) : first.Read(project, error) == 1;
      first.SetFileSystem(nullptr);
      if (!handed) {
        // It ended before that operation.
        EXPECT_TRUE(done) << error;
        break;
      }
      if (taken) EXPECT_EQ(Snapshot(root), *taken);
      for (std::size_t i = called; i < frame.calls.size(); ++i)
        EXPECT_NE(frame.calls[i].rfind("write ", 0), 0u) << frame.calls[i];
      if (!done && meeting == TMeeting::save) {
        // The project text's writer may tell it first.
        const std::string committed =
            first.LastSaveCommitted() ? "The save committed, but could not be finished: " : "";
        ASSERT_FALSE(sink.boxes().empty());
        EXPECT_EQ(sink.boxes().back(), "Project Error: Cannot save Project: " + committed + lost);
        for (const std::string& box : sink.boxes()) EXPECT_NE(box.find(lost), std::string::npos) << box;
      }
      first.SetWriteFile("");
      undo();
      // Taken from under the recovery (the save's record stands still), the open says why.
      if (!done && meeting == TMeeting::recovery && fs::exists(copies + "/ProjectSaveCommit")) EXPECT_EQ(error, lost);
      const int reopened = Reopened(project);
      if (meeting == TMeeting::recovery) ASSERT_EQ(reopened, generation + 1);
      ASSERT_TRUE(reopened == generation || reopened == generation + 1) << reopened;
      generation = reopened;
    }
  }
  // A save of the generation that committed and then stopped, before any copy took its saved name.
  void StopAfterCommitting(int generation) {
    RecordingSink sink;
    FakeProjectFrame frame;
    AddDocumentOfEveryKind(frame, root.string(), std::to_string(generation));
    TProjectManager manager(nullptr);
    manager.SetFrame(&frame);
    StopAfterCommit disk;
    manager.SetFileSystem(&disk);
    EXPECT_FALSE(manager.SaveTo(project, false));
    EXPECT_TRUE(manager.LastSaveCommitted());
  }

  // The first program, a child that talks with the test through two pipes:
  // round after round it opens the project, makes every document the next
  // generation (2, 3, ...) and saves it, then closes it, and tells 'S' when
  // the save stood ('F' when not). In round n it is held before operation n
  // of the save: it tells 'H' and goes on when it hears a byte. After each
  // round it goes on to the next when it hears 'N', and ends when it hears
  // 'Q'.
  // With inHeldFolders its disk makes each change in the copies' folder as
  // the program's own disk makes it, relative to the folder it holds, and
  // it is held inside its writers as well (before a writer makes its file,
  // and before the file takes its name), as between operations.
  pid_t FirstProgram(int toTest, int fromTest, bool inHeldFolders = false) {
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
      FailingFileSystem disk;
      disk.inHeldFolders = inHeldFolders;
      int at = 0;
      disk.onCall = [&] {
        if (at++ != round) return;
        tell('H');
        hear();
      };
      const int saved = SaveGeneration(project, round + 2, &disk, inHeldFolders ? disk.onCall : nullptr);
      if (saved < 0) ::_exit(2);
      tell(saved == 1 ? 'S' : 'F');
      if (hear() == 'Q') ::_exit(0);
    }
  }
  // The first program, held before each operation of its save in turn
  // (inHeldFolders as FirstProgram takes it): whileHeld runs while it is
  // held, then afterwards with the operation and what the save told ('S'
  // when it stood, 'F' when not), also for the round that ends before it
  // is held. The save takes many steps.
  void HeldAtEachOperationOfItsSave(bool inHeldFolders, const std::function<void()>& whileHeld,
                                    const std::function<void(int, char)>& afterwards);

  // A child process that is killed when the test leaves it behind.
  struct TChild {
    pid_t pid;
    ~TChild() {
      if (pid <= 0) return;
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
    // It ends of itself, and well.
    void EndsWell() {
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      pid = 0;
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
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

void ProjectLockTest::HeldAtEachOperationOfItsSave(bool inHeldFolders, const std::function<void()>& whileHeld,
                                                   const std::function<void(int, char)>& afterwards) {
  TTalk talk;
  TChild first{FirstProgram(talk.fromChild[1], talk.toChild[0], inHeldFolders)};
  talk.Keep();
  int holdAt = 0;
  for (;; ++holdAt) {
    SCOPED_TRACE("the first program held before operation " + std::to_string(holdAt) + " of its save");
    char told = talk.Hear();
    // Not held: the save ended before that operation.
    const bool held = told == 'H';
    if (held) {
      whileHeld();
      talk.Tell('G');
      told = talk.Hear();
    }
    afterwards(holdAt, told);
    if (HasFatalFailure()) return;
    talk.Tell(held ? 'N' : 'Q');
    if (!held) break;
  }
  first.EndsWell();
  EXPECT_GT(holdAt, 10);
}

TEST_F(ProjectLockTest, ASecondProgramIsRefusedAtEveryMomentOfTheFirstsSaveWhateverAHandDoesAndTheSaveStandsExactly) {
  SaveWhole(project, 1);
  // The same rounds, met by nobody, beside it: what each save must leave byte for byte.
  const fs::path reference = root / "reference";
  fs::copy(root / "songs", reference, fs::copy_options::recursive);
  const std::vector<THand> hands = Hands();
  // The save took many steps, each met by the second program.
  HeldAtEachOperationOfItsSave(
      false,
      [&] {
        SecondProgramIsRefused();
        for (const THand& hand : hands) {
          SCOPED_TRACE(hand.what);
          hand.act();
          SecondProgramIsRefused(hand.file, hand.told, hand.refusal);
          hand.undo();
        }
      },
      [&](int holdAt, char told) {
        ASSERT_EQ(told, 'S');
        ASSERT_EQ(SaveGeneration((reference / "demo.bqp").string(), holdAt + 2, nullptr), 1);
        EXPECT_EQ(Snapshot(root / "songs"), Snapshot(reference));
        ASSERT_EQ(Reopened(project), holdAt + 2);
      });
}

TEST_F(ProjectLockTest, AKilledProgramKeepsNobodyOutAndACopyOfAProjectOpenElsewhereOpens) {
  SaveWhole(project, 1);
  TTalk talk;
  TChild first{FirstProgram(talk.fromChild[1], talk.toChild[0])};
  talk.Keep();
  // Held before the first operation of its save: the project is open there.
  ASSERT_EQ(talk.Hear(), 'H');
  SecondProgramIsRefused();
  {
    // Seen where nothing can be changed, the project is open elsewhere all the same.
    ReadOnlyView view(root / "songs", root / "view");
    if (!view.path.empty()) {
      const std::string file = (view.path / "demo.bqp").string();
      SecondProgramIsRefused(file, OpenElsewhereText(file, (view.path / "demoTempSaveFiles").string()));
    }
  }
  // A copy made meanwhile is a project of its own: the lock stays with the folder copied.
  fs::create_directories(root / "copy");
  fs::copy(project, root / "copy/demo.bqp");
  fs::copy(copies, root / "copy/demoTempSaveFiles", fs::copy_options::recursive);
  EXPECT_EQ(Reopened((root / "copy/demo.bqp").string()), 1);

  ::kill(first.pid, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(first.pid, &status, 0), first.pid);
  first.pid = 0;
  EXPECT_TRUE(WIFSIGNALED(status));
  // Its lock went with it, and left nothing behind.
  EXPECT_FALSE(fs::exists(copies + "/" + lockFileName));
  EXPECT_EQ(Reopened(project), 1);
  {
    ReadOnlyView view(root / "songs", root / "view");
    if (!view.path.empty()) EXPECT_EQ(Reopened((view.path / "demo.bqp").string()), 1);
  }
  SaveWhole(project, 3);
  EXPECT_EQ(Reopened(project), 3);
}

TEST_F(ProjectLockTest, ASaveOrARecoveryWhoseFolderIsTakenFromUnderItStopsThereAndChangesNothingMore) {
  const std::string away = (root / "away").string();
  const auto moveAway = [this, away] { fs::rename(copies, away); };
  const std::vector<TTaking> hands = {
      {"the folder moved away", moveAway},
       {"the folder moved away and an empty one put in its place",
        [=] {
          moveAway();
          fs::create_directory(copies);
        }},
       {"the folder moved away and a link to it put in its place",
        [=] {
          moveAway();
          fs::create_directory_symlink(away, copies);
        }}};
  const auto undo = [=] {
    fs::remove_all(copies);
    fs::rename(away, copies);
  };
  const std::string lost = "The folder of the project's documents \"" + copies +
                           "\" was moved, removed or replaced while the project was open here: it is no longer the "
                           "folder this program holds. Nothing more was changed.";
  for (const TMeeting meeting : {TMeeting::save, TMeeting::recovery}) {
    SCOPED_TRACE(meeting == TMeeting::save ? "a save" : "the recovery of an open");
    TakenFromUnderEachOperation(meeting, hands, undo, lost);
  }
}

// The first program is held between the look before a change of its save
// and the change itself, before each operation in turn, or inside one of
// its writers (before the writer makes its file, or before the file takes
// its name), while a hand moves the copies' folder away and puts a link to
// another folder under its name: what the program changes then, it changes
// in the folder it holds, and nothing in the folder the link leads to is
// written, renamed or removed. Its save stops at the next change, and the project, its folder
// put back, opens as one whole save.
TEST_F(ProjectLockTest, AFolderReplacedByALinkWhileItsProgramIsHeldIsNeverChangedThroughTheLink) {
  SaveWhole(project, 1);
  // Another folder, with a file under every name a save uses in the copies' folder.
  const fs::path other = root / "other";
  fs::create_directories(other);
  for (const char* prefix : {"newProjectWindowFile", "savedProjectWindowFile"})
    for (int n = 0; n < 5; ++n)
      for (const char* extension : {"wav", "bqw", "bqm", "bqf", "bqy", "bqt"})
        std::ofstream(other / (prefix + std::to_string(n) + "." + extension)) << "not the project's";
  for (const char* name :
       {"ProjectSaveCommit", "ProjectSaveCommitCopy", "ProjectSaveCommit.new", "ProjectOwner", "ProjectOwner.new",
        "ProjectVersion"})
    std::ofstream(other / name) << "not the project's";
  const auto others = Snapshot(other);
  const fs::path away = root / "held";
  int generation = 1;
  HeldAtEachOperationOfItsSave(
      true,
      [&] {
        fs::rename(copies, away);
        fs::create_directory_symlink(other, copies);
      },
      [&](int holdAt, char told) {
        if (fs::is_symlink(copies)) {
          fs::remove(copies);
          fs::rename(away, copies);
        }
        ASSERT_TRUE(told == 'S' || told == 'F') << told;
        EXPECT_EQ(Snapshot(other), others);
        const int reopened = Reopened(project);
        EXPECT_TRUE(reopened == generation || reopened == holdAt + 2) << reopened;
        generation = reopened;
      });
}

// The copies' folder is flushed through the folder held, whatever its name
// leads to by then: with the folder swapped for a link while a save holds
// it, the flush after the commit reaches the folder that the commit's
// rename changed, never the one the link leads to. Other folders are
// flushed by their paths.
TEST_F(ProjectLockTest, TheCopiesFolderIsFlushedThroughTheFolderHeld) {
  SaveWhole(project, 1);
  const std::shared_ptr<TProjectLock> lock = TProjectLock::Take(project);
  ASSERT_EQ(lock->State(), TProjectLock::TState::held);
  class TFlushes : public FailingFileSystem {
   public:
    std::vector<std::string> log;
    bool SyncFolder(const std::string& folder) override {
      log.push_back("by its path " + folder);
      return FailingFileSystem::SyncFolder(folder);
    }
    bool SyncFolderIn(const THeldFolder& folder) override {
      log.push_back("held " + std::to_string(folder.fd));
      return FailingFileSystem::SyncFolderIn(folder);
    }
  } disk;
  disk.inHeldFolders = true;
  THolderFileSystem holder(disk, *lock, project);
  const fs::path away = root / "away";
  fs::rename(copies, away);
  fs::create_directory_symlink(root / "songs", copies);
  std::string reason;
  EXPECT_TRUE(FlushFolder(holder, copies, reason)) << reason;
  EXPECT_TRUE(FlushFolder(holder, (root / "songs").string(), reason)) << reason;
  EXPECT_EQ(disk.log, (std::vector<std::string>{"held " + std::to_string(lock->Held().fd),
                                                "by its path " + (root / "songs").string()}));
  fs::remove(copies);
  fs::rename(away, copies);
}

// Where no folder can be locked (NFS locks only files open for writing), the
// lock file in it is the lock, as programs of earlier versions took it for
// every folder: a program holding it keeps the second out; anything but a
// file under its name keeps everyone out, and says so; removed or replaced
// during a save, the save stops there and changes nothing more.
TEST_F(ProjectLockTest, WhereNoFolderCanBeLockedTheLockFileIsTheLock) {
  TProjectLock::LockFolders(false);
  struct TLockFoldersAgain {
    ~TLockFoldersAgain() { TProjectLock::LockFolders(true); }
  } again;
  SaveWhole(project, 1);
  const std::string lockName = copies + "/" + lockFileName;
  {
    TTalk talk;
    TChild first{FirstProgram(talk.fromChild[1], talk.toChild[0])};
    talk.Keep();
    ASSERT_EQ(talk.Hear(), 'H');
    EXPECT_TRUE(fs::is_regular_file(lockName));
    SecondProgramIsRefused();
  }
  const struct {
    const char* what;
    std::function<void()> make;
    const char* notAFile;
  } things[] = {
      {"a link", [&] { fs::create_symlink(project, lockName); }, "it is a symbolic link, not a file."},
      {"a link to nothing", [&] { fs::create_symlink((root / "nowhere").string(), lockName); },
       "it is a symbolic link, not a file."},
      {"a folder", [&] { fs::create_directory(lockName); }, "it is a folder, not a file."},
      {"a pipe", [&] { ::mkfifo(lockName.c_str(), 0600); }, "it is a pipe, not a file."},
  };
  for (const auto& thing : things) {
    SCOPED_TRACE(thing.what);
    fs::remove_all(lockName);
    thing.make();
    SecondProgramIsRefused(project,
                           "The file \"" + lockName + "\" cannot be used: " + thing.notAFile +
                               " Nothing was changed. Move it elsewhere, then try again.",
                           TRefusal::keptOut);
  }
  fs::remove_all(lockName);
  TakenFromUnderEachOperation(TMeeting::save, {{"the lock file removed", [&] { fs::remove(lockName); }},
                               {"the lock file replaced",
                                [&] {
                                  fs::remove(lockName);
                                  std::ofstream(lockName) << "";
                                }}},
                              [&] { fs::remove(lockName); },
                              "The lock of the project's documents, \"" + lockName +
                                  "\", was removed or replaced while the project was open here: another program may "
                                  "have opened it. Nothing more was changed.");
}

}  // namespace
