// A project save killed at any moment: a child process saves, and is killed
// at each file operation in turn, in each copy's writer and at random
// moments; the project opened afterwards holds every document of one
// generation and nothing the killed save wrote is left. The child saves
// through the folder's own path, through a symbolic link to it and through a
// link to the project file; the reopen goes through the folder's own path,
// also after the folder was moved or copied, the link was removed or the
// project was renamed. Each spelling, each road and each twentieth of the
// random rounds is a test of its own, so that each ends well inside its time
// on a loaded machine.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <thread>

#include "foundation/Files/ReplaceFile.h"
#include "project/ProjectManager.h"
#include "project/ProjectRecords.h"
#include "tests/support/fake_project_frame.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/recording_sink.h"
#include "tests/support/whole_save_check.h"

namespace {

namespace fs = std::filesystem;

class ProjectKillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("brumaphon_project_kill_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    project = (folder / "demo.bqp").string();
    fs::create_directory_symlink(folder, link);
  }
  void TearDown() override {
    fs::remove(link);
    fs::remove_all(folder);
  }
  // The project file as the child spells it.
  std::vector<std::string> Spellings() const { return {project, (link / "demo.bqp").string()}; }

  static void AddDocuments(FakeProjectFrame& frame, const fs::path& where) {
    AddDocumentOfEveryKind(frame, where.string(), "");
  }
  static void SetGeneration(FakeProjectFrame& frame, int generation) {
    for (auto& doc : frame.documents) doc->contents = std::to_string(generation);
  }
  // The generation every document reopened from the project file holds; -1
  // when they differ or the read fails. versionTold: the record of the
  // version tells the version (where other hands removed a save's records,
  // the record of the version before may stay as it was).
  int ReopenedGeneration(bool versionTold = true) { return ReopenedGeneration(folder / "demo.bqp", versionTold); }
  int ReopenedGeneration(const fs::path& projectFile, bool versionTold = true) {
    FakeProjectFrame reopened;
    TProjectManager reader(nullptr);
    reader.SetFrame(&reopened);
    std::string error;
    if (reader.Read(projectFile.string(), error) != 1 || reopened.documents.size() != 5) {
      ADD_FAILURE() << error << " " << reopened.Contents();
      return -1;
    }
    const std::string generation = reopened.documents.front()->contents;
    for (auto& doc : reopened.documents)
      if (doc->contents != generation) {
        ADD_FAILURE() << reopened.Contents();
        return -1;
      }
    // Recovery left nothing of the killed save: no new copy, no commit record,
    // no writer's temporary file; the folder's owner record stays, and the
    // record of the version, which tells the version that stands. A project
    // file that is a link keeps its copies beside the file it leads to.
    const fs::path real = fs::canonical(projectFile);
    if (versionTold) EXPECT_EQ(VersionRecordFaultOf(real), "");
    for (const auto& entry : fs::directory_iterator(real.parent_path() / (real.stem().string() + "TempSaveFiles"))) {
      const std::string name = entry.path().filename().string();
      std::string target;
      EXPECT_TRUE((name.rfind("savedProjectWindowFile", 0) == 0 && !IsTempFileBesideName(name, target)) ||
                  name == "ProjectOwner" || name == "ProjectVersion")
          << name;
    }
    EXPECT_FALSE(fs::exists(real.string() + ".saving"));
    return std::stoi(generation);
  }
  // Saves generation 1 whole, then forks a child that runs body and dies or ends.
  template <class Body>
  int RunChild(Body body) {
    fs::remove_all(folder / "demoTempSaveFiles");
    fs::remove(project);
    {
      RecordingSink sink;
      FakeProjectFrame frame;
      AddDocuments(frame, folder);
      SetGeneration(frame, 1);
      TProjectManager manager(nullptr);
      manager.SetFrame(&frame);
      EXPECT_TRUE(manager.SaveTo(project, false));
    }
    const pid_t child = ::fork();
    if (child == 0) {
      RecordingSink sink;
      body();
      ::_exit(0);
    }
    return child;
  }
  // A child saving generation 2 as the spelling, killed before file operation
  // killAt (its copies are numbered as in the saved generation 1).
  pid_t SaveKilledAt(int killAt, const std::string& spelling) {
    return RunChild([&] {
      FakeProjectFrame frame;
      AddDocuments(frame, folder);
      SetGeneration(frame, 2);
      FailingFileSystem disk;
      disk.failAt = killAt;
      disk.kill = true;
      TProjectManager manager(nullptr);
      manager.SetFrame(&frame);
      manager.SetFileSystem(&disk);
      manager.SaveTo(spelling, false);
    });
  }

  fs::path folder;
  fs::path link = fs::temp_directory_path() / ("brumaphon_project_kill_link_" + std::to_string(::getpid()));
  std::string project;
};

// Each spelling of the project file the child saves through, a test of its own.
class ProjectKillSpellingTest : public ProjectKillTest, public ::testing::WithParamInterface<int> {
 public:
  static std::string Name(const ::testing::TestParamInfo<int>& info) {
    return info.param == 0 ? "ThroughItsFolder" : "ThroughALinkToItsFolder";
  }
};

TEST_P(ProjectKillSpellingTest, KilledAtEachFileOperationTheProjectIsOneGenerationWhole) {
  const std::string spelling = Spellings()[GetParam()];
  SCOPED_TRACE("saved as " + spelling);
  int killAt = 0;
  for (;; ++killAt) {
    SCOPED_TRACE("killed before operation " + std::to_string(killAt));
    const pid_t child = SaveKilledAt(killAt, spelling);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const bool killed = WIFSIGNALED(status);
    const int generation = ReopenedGeneration();
    EXPECT_TRUE(generation == 1 || generation == 2);
    if (!killed) {
      EXPECT_EQ(generation, 2);
      break;
    }
  }
  EXPECT_GT(killAt, 10);
  RecordProperty("operations", killAt);
  // Killed inside the writer of each copy: its temporary file stays behind until the reopen.
  for (int copy = 0; copy < 5; ++copy) {
    SCOPED_TRACE("killed writing copy " + std::to_string(copy));
    bool leftTemporary = false;
    const pid_t child = RunChild([&] {
      FakeProjectFrame frame;
      AddDocuments(frame, folder);
      SetGeneration(frame, 2);
      frame.killInWriteOf = copy;
      TProjectManager manager(nullptr);
      manager.SetFrame(&frame);
      manager.SaveTo(spelling, false);
    });
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    for (const auto& entry : fs::directory_iterator(folder / "demoTempSaveFiles")) {
      std::string target;
      leftTemporary = leftTemporary || IsTempFileBesideName(entry.path().filename().string(), target);
    }
    EXPECT_TRUE(leftTemporary);
    EXPECT_EQ(ReopenedGeneration(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Spellings, ProjectKillSpellingTest, ::testing::Range(0, 2), ProjectKillSpellingTest::Name);

TEST_F(ProjectKillTest, KilledAtEachStepWithItsRecordsDamagedTheOpenGivesOneWholeSaveOrChangesNothing) {
  // The folder as the kill left it, then as the damage made it, by paths in it.
  using TFiles = std::map<std::string, std::string>;
  const std::string record = "demoTempSaveFiles/ProjectSaveCommit";
  const std::string recordCopy = "demoTempSaveFiles/ProjectSaveCommitCopy";
  const std::string draft = "demoTempSaveFiles/ProjectSaveCommit.new";
  // A whole record of another save, of one copy.
  TCommitRecord otherSave;
  otherSave.projectLine = "../demo.bqp";
  otherSave.tempLine = "../demo.bqp.saving";
  otherSave.textSize = 1;
  otherSave.copies = {{"newProjectWindowFile0.bqt", 1, 1}};
  const std::string other = otherSave.Text();
  const auto remove = [](const std::string& path) { return [path](TFiles& files) { files.erase(path); }; };
  const auto flip = [](const std::string& path) {
    return [path](TFiles& files) {
      if (files.count(path) != 0) files[path][files[path].size() / 2] ^= 1;
    };
  };
  const auto cut = [](const std::string& path) {
    return [path](TFiles& files) {
      if (files.count(path) != 0) files[path].resize(files[path].size() / 2);
    };
  };
  const auto swap = [&](const std::string& path) {
    return [path, &other](TFiles& files) {
      if (files.count(path) != 0) files[path] = other;
    };
  };
  const auto put = [](const std::string& path, const std::string& text) {
    return [path, text](TFiles& files) { files[path] = text; };
  };
  const std::vector<std::pair<std::string, std::vector<std::function<void(TFiles&)>>>> damages = {
      {"nothing", {}},
      {"the record removed", {remove(record)}},
      {"the record's copy removed", {remove(recordCopy)}},
      {"both records removed", {remove(record), remove(recordCopy)}},
      {"a byte of the record flipped", {flip(record)}},
      {"a byte of each record flipped", {flip(record), flip(recordCopy)}},
      {"the record cut short", {cut(record)}},
      {"the record's copy cut short", {cut(recordCopy)}},
      {"the record swapped for another save's", {swap(record)}},
      {"the record's copy swapped for another save's", {swap(recordCopy)}},
      {"a draft of junk", {put(draft, "junk")}},
      {"a draft of another save's record", {put(draft, other)}},
      {"the record removed, a draft of junk", {remove(record), put(draft, "junk")}},
      {"the record removed, a draft of another save's record", {remove(record), put(draft, other)}},
  };
  const auto lay = [&](const TFiles& files) {
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    for (const auto& [path, text] : files) {
      fs::create_directories((folder / path).parent_path());
      std::ofstream(folder / path, std::ios::binary) << text;
    }
  };
  // Opened as the program opens it: its recovery, then the read, which
  // tells what was done. The whole generation read; 0 with error when the
  // open is refused.
  const auto open = [&](std::string& error, std::vector<std::string>& boxes, bool versionTold) {
    {
      RecordingSink sink;
      FakeProjectFrame reopened;
      TProjectManager reader(nullptr);
      reader.SetFrame(&reopened);
      EXPECT_TRUE(reader.RecoverForOpen(project, error));
      const int read = reader.Read(project, error);
      boxes = sink.boxes();
      if (read != 1) return 0;
    }
    // Read again, with what the open left in the folder.
    return ReopenedGeneration(versionTold);
  };
  int committedPoints = 0;
  for (int killAt = 0;; ++killAt) {
    SCOPED_TRACE("killed before operation " + std::to_string(killAt));
    const pid_t child = SaveKilledAt(killAt, project);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (WIFEXITED(status)) break;
    const TFiles killed = Snapshot(folder);
    // The record the save wrote, where it committed.
    const std::string written = killed.count(record) != 0 ? killed.at(record) : std::string();
    committedPoints += written.empty() ? 0 : 1;
    int undamaged = 0;
    for (const auto& [what, steps] : damages) {
      TFiles damaged = killed;
      for (const auto& step : steps) step(damaged);
      if (!steps.empty() && damaged == killed) continue;
      SCOPED_TRACE(what);
      lay(damaged);
      const auto before = SnapshotWithoutLocks(folder);
      std::string error;
      std::vector<std::string> boxes;
      const int generation = open(error, boxes, steps.empty());
      if (steps.empty()) undamaged = generation;
      // A record as the save wrote it decides, unless the other is another
      // save's; without a record, nothing of a save that did not commit stays.
      const auto whole = [&](const std::string& path) {
        TCommitRecord read;
        return damaged.count(path) != 0 && read.Read(damaged.at(path));
      };
      const auto is = [&](const std::string& path, const std::string& text) {
        return damaged.count(path) != 0 && damaged.at(path) == text;
      };
      const bool othersStand =
          (whole(record) && !is(record, written)) || (whole(recordCopy) && !is(recordCopy, written));
      if (!written.empty() && (is(record, written) || is(recordCopy, written)) && !othersStand) {
        EXPECT_EQ(generation, 2) << error;
      } else if (!whole(record) && !whole(recordCopy) && killed.count(record) == 0 && killed.count(recordCopy) == 0) {
        EXPECT_EQ(generation, undamaged) << error;
      } else if (generation == 0) {
        EXPECT_NE(error.find("Nothing was changed."), std::string::npos) << error;
        EXPECT_EQ(SnapshotWithoutLocks(folder), before);
      } else {
        EXPECT_TRUE(generation == 1 || generation == 2) << error;
      }
      // Nothing else is told but what was done.
      for (const std::string& box : boxes) EXPECT_EQ(box.find("Nothing was changed"), std::string::npos) << box;
    }
  }
  EXPECT_GT(committedPoints, 10);
}

// The roads by which the project is reached after the kill, each a test of
// its own (every kill point of a road is a child process and a reopen).
class ProjectKillRoadTest : public ProjectKillTest, public ::testing::WithParamInterface<int> {
 public:
  static constexpr int roads = 5;
  static std::string Name(const ::testing::TestParamInfo<int>& info) {
    static const char* const names[roads] = {"TheFolderMoved", "TheFolderCopied", "TheLinkItWasSavedThroughRemoved",
                                             "TheProjectRenamed", "TheProjectFileALink"};
    return names[info.param];
  }
};

TEST_P(ProjectKillRoadTest, KilledThenMovedCopiedRenamedOrReachedAnotherWayTheProjectIsOneGenerationWhole) {
  // After the kill the project is reached another way than the child saved
  // it: once its commit record stands, the save it records is finished there.
  const fs::path moved = folder.string() + "_moved";
  const fs::path copied = folder.string() + "_copied";
  // A folder holding only a link to the project file.
  const fs::path links = folder.string() + "_links";
  fs::create_directories(links);
  fs::create_symlink(folder / "demo.bqp", links / "demo.bqp");
  const auto renameIfThere = [](const fs::path& from, const fs::path& to) {
    if (fs::exists(from)) fs::rename(from, to);
  };
  const struct {
    const char* what;
    std::string savedAs;
    std::function<void()> after;       // what happens to the project after the kill
    std::vector<fs::path> reopen;      // the project files reopened, in turn
    std::function<void()> putBack;     // the project as it was, for the next kill
  } roads[ProjectKillRoadTest::roads] = {
      {"the folder moved", project, [&] { fs::rename(folder, moved); }, {moved / "demo.bqp"},
       [&] { fs::rename(moved, folder); }},
      {"the folder copied", project, [&] { fs::copy(folder, copied, fs::copy_options::recursive); },
       {copied / "demo.bqp", folder / "demo.bqp"}, [&] { fs::remove_all(copied); }},
      {"the link it was saved through removed", (link / "demo.bqp").string(), [&] { fs::remove(link); },
       {folder / "demo.bqp"}, [&] { fs::create_directory_symlink(folder, link); }},
      // Its file, its folder and the text of its save renamed alike: the record names a project that is nowhere.
      {"the project renamed",
       project,
       [&] {
         fs::rename(folder / "demo.bqp", folder / "song.bqp");
         fs::rename(folder / "demoTempSaveFiles", folder / "songTempSaveFiles");
         renameIfThere(folder / "demo.bqp.saving", folder / "song.bqp.saving");
       },
       {folder / "song.bqp"},
       [&] {
         fs::rename(folder / "song.bqp", folder / "demo.bqp");
         fs::rename(folder / "songTempSaveFiles", folder / "demoTempSaveFiles");
         renameIfThere(folder / "song.bqp.saving", folder / "demo.bqp.saving");
       }},
      // Saved and reopened through a link to the project file: the copies lie beside the file it leads to.
      {"the project file a link", (links / "demo.bqp").string(), [] {}, {links / "demo.bqp", folder / "demo.bqp"},
       [] {}},
  };
  const auto& road = roads[GetParam()];
  SCOPED_TRACE(road.what);
  bool committed = false;
  int killAt = 0;
  for (;; ++killAt) {
    SCOPED_TRACE("killed before operation " + std::to_string(killAt));
    const pid_t child = SaveKilledAt(killAt, road.savedAs);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    committed = committed || fs::exists(folder / "demoTempSaveFiles/ProjectSaveCommit");
    road.after();
    for (const fs::path& where : road.reopen) {
      SCOPED_TRACE("reopened as " + where.string());
      const int generation = ReopenedGeneration(where);
      // Once committed, a save is never undone.
      EXPECT_EQ(generation, committed ? 2 : 1);
      committed = committed || generation == 2;
    }
    road.putBack();
    // Nothing was written beside the link: it still leads to the project file.
    EXPECT_TRUE(fs::is_symlink(links / "demo.bqp"));
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(links), fs::directory_iterator()),
              std::vector<fs::path>{links / "demo.bqp"});
    if (WIFEXITED(status)) break;
  }
  EXPECT_TRUE(committed);
  EXPECT_GT(killAt, 10);
  fs::remove_all(links);
}

INSTANTIATE_TEST_SUITE_P(Roads, ProjectKillRoadTest, ::testing::Range(0, ProjectKillRoadTest::roads),
                         ProjectKillRoadTest::Name);

// The 200 rounds of random kills, in parts of their own. Every part draws
// the rounds before its own from the one seeded sequence, so each round
// gets the draws it always had.
class ProjectKillRandomTest : public ProjectKillTest, public ::testing::WithParamInterface<int> {
 public:
  static constexpr int rounds = 200;
  static constexpr int parts = 20;
  static std::string Name(const ::testing::TestParamInfo<int>& info) {
    const int first = info.param * (rounds / parts);
    return "Rounds" + std::to_string(first) + "To" + std::to_string(first + rounds / parts - 1);
  }
};

TEST_P(ProjectKillRandomTest, KilledAtRandomMomentsTheProjectIsOneGenerationWhole) {
  // How long a child takes to save one generation here: the kills fall
  // within a save or two after the saves the child has told of.
  const auto start = std::chrono::steady_clock::now();
  const pid_t timed = RunChild([&] {
    FakeProjectFrame frame;
    AddDocuments(frame, folder);
    SetGeneration(frame, 2);
    TProjectManager manager(nullptr);
    manager.SetFrame(&frame);
    manager.SaveTo(project, false);
  });
  int timedStatus = 0;
  ASSERT_EQ(::waitpid(timed, &timedStatus, 0), timed);
  const auto oneSave =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
  std::mt19937 random(46);
  std::uniform_int_distribution<long> delay(0, 2 * oneSave);
  std::uniform_int_distribution<int> savesFirst(0, 2);
  int laterGenerations = 0;
  int killedAfterASave = 0;
  const int first = GetParam() * (rounds / parts);
  for (int round = 0; round < first + rounds / parts; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    if (round < first) {
      savesFirst(random);
      delay(random);
      continue;
    }
    const std::string spelling = Spellings()[round % 2];
    // The child tells of every finished save with a byte, so a kill that is
    // meant to fall after some saves does, however slow the machine.
    int saves[2];
    ASSERT_EQ(::pipe(saves), 0);
    const pid_t child = RunChild([&] {
      ::close(saves[0]);
      FakeProjectFrame frame;
      AddDocuments(frame, folder);
      TProjectManager manager(nullptr);
      manager.SetFrame(&frame);
      for (int generation = 2;; ++generation) {
        SetGeneration(frame, generation);
        manager.SaveTo(spelling, false);
        const char done = 1;
        if (::write(saves[1], &done, 1) != 1) break;
      }
    });
    ::close(saves[1]);
    const int after = savesFirst(random);
    int told = 0;
    for (char done = 0; told < after && ::read(saves[0], &done, 1) == 1;) ++told;
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(child, SIGKILL);
    ::close(saves[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const int generation = ReopenedGeneration();
    EXPECT_GE(generation, 1);
    EXPECT_GE(generation, told + 1) << "a finished save is kept";
    if (told > 0) ++killedAfterASave;
    if (generation > 1) ++laterGenerations;
  }
  // One round in ten at least (two in three on average).
  EXPECT_GT(killedAfterASave, rounds / parts / 10);
  // The kills fell inside saves, not all before the first.
  EXPECT_GT(laterGenerations, rounds / parts / 10);
  RecordProperty("laterGenerations", laterGenerations);
}

INSTANTIATE_TEST_SUITE_P(Parts, ProjectKillRandomTest, ::testing::Range(0, ProjectKillRandomTest::parts),
                         ProjectKillRandomTest::Name);

}  // namespace
