// Each refusal of an open says how to go on, and the first way it names
// works: followed as the user would (tests/support/whole_save_check.h,
// FollowTheBox), the project opens as one whole save, and each box on the
// way changed nothing, also while it was up, when the user follows it at
// once. The project file renamed after its save was killed
// between its commit and its finish, at each step there; the project file
// renamed without its folder (beside an empty folder of its new name, or
// none); the copies' folder moved elsewhere with a link to it in its place;
// a copies' folder this user may not read, or may read but not write, or a
// project's folder they may read but not write: there the project opens,
// and its close saves, or its one box names the way on. The saves are traced as the power-loss test
// traces them (tests/support/power_loss_disk.h).
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <set>

#include "project/ProjectNames.h"
#include "tests/support/power_loss_disk.h"
#include "tests/support/whole_save_check.h"

namespace {

namespace fs = std::filesystem;

// Holds this thread to the rights of files as they stand, as they hold any
// user: root then reads no folder without the right to (the thread's
// overriding capabilities are set aside, and given back at the end).
class HeldToRights {
 public:
  HeldToRights() {
    if (::geteuid() != 0 || ::syscall(SYS_capget, &header, kept) != 0) return;
    __user_cap_data_struct held[2] = {kept[0], kept[1]};
    held[0].effective &= ~(CAP_TO_MASK(CAP_DAC_OVERRIDE) | CAP_TO_MASK(CAP_DAC_READ_SEARCH));
    setAside = ::syscall(SYS_capset, &header, held) == 0;
  }
  ~HeldToRights() {
    if (setAside) ::syscall(SYS_capset, &header, kept);
  }
  HeldToRights(const HeldToRights&) = delete;
  HeldToRights& operator=(const HeldToRights&) = delete;

 private:
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct kept[2] = {};
  bool setAside = false;
};

class ProjectWaysOnTest : public ::testing::Test {
 protected:
  void SetUp() override { root = ScratchRoot() / ("brumaphon_ways_on_" + std::to_string(::getpid())); }
  void TearDown() override {
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(root, error))
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(root);
  }
  // The project file in folder opened, and while it refuses, its box
  // followed at once, while it is up, and the project it names opened, at
  // most three times: the outcome (the save it opened as, or "refused") and
  // the boxes followed. A box that changes anything, or whose way on cannot
  // be followed, is a fault.
  struct Road {
    std::string outcome;
    std::vector<std::string> boxes;
    std::string fault;
  };
  static Road Follow(const TracedSave& save, const fs::path& folder, std::string project) {
    Road road;
    for (;;) {
      const FolderImage was = WithoutLocks(ImageOf(folder));
      FolderImage now;  // while the box is up
      std::string box;
      bool followed = false;
      std::string why;
      std::string next;
      const ProjectOpen opened = OpenAsTheProgramDoes((folder / project).string(), [&](const std::string& shown) {
        box = shown;
        now = WithoutLocks(ImageOf(folder));
        if (now == was && road.boxes.size() < 3)
          followed = FollowTheBox(shown, folder, folder.parent_path() / "outside", {}, nullptr, why, &next);
      });
      if (opened.read) {
        road.outcome = opened.contents == save.traced.contents   ? save.traced.name
                       : opened.contents == save.before.contents ? save.before.name
                                                                 : "a mix: " + opened.contents;
        if (road.outcome.rfind("a mix", 0) == 0) road.fault = road.outcome;
        return road;
      }
      road.outcome = "refused";
      if (now != was) {
        road.fault = "while its box was up, the open had changed " + ImageDifference(was, now) + ": " + box;
        return road;
      }
      if (road.boxes.size() == 3) {
        road.fault = "it still refused after three boxes were followed: " + box;
        return road;
      }
      road.boxes.push_back(box);
      if (!followed) {
        road.fault = why + ": " + box;
        return road;
      }
      if (!next.empty()) project = next;
    }
  }
  // What is wrong with a road that should open as the traced save after
  // following boxes boxes (one unless told), with the boxes it showed;
  // empty where nothing is.
  static std::string FaultOfOneBoxRoad(const TracedSave& save, const Road& road, std::size_t boxes = 1) {
    std::string fault = road.fault;
    if (fault.empty() && road.outcome != save.traced.name) fault = "it opened as " + road.outcome;
    if (fault.empty() && road.boxes.size() != boxes) fault = "it took " + std::to_string(road.boxes.size()) + " boxes";
    if (fault.empty()) return fault;
    for (const std::string& box : road.boxes) fault += "\n  [the box: " + box + "]";
    return fault;
  }
  // The project opened as the program opens it and closed as the program
  // closes it: its documents changed, saved. Where the close fails, its one
  // box is followed as the user would, and the project opened and closed
  // again, once. Empty where the close saved; else what went wrong.
  static std::string FaultOfTheClose(const fs::path& folder, const std::string& project) {
    const std::string file = (folder / project).string();
    std::string boxes;
    for (int close = 0; close < 2; ++close) {
      RecordingSink sink;
      FakeProjectFrame frame;
      TProjectManager manager(nullptr);
      manager.SetFrame(&frame);
      std::string error;
      if (!manager.RecoverForOpen(file, error) || manager.Read(file, error) != 1)
        return "it did not open again: " + error + boxes;
      for (auto& document : frame.documents) document->changed = true;
      const std::size_t shown = sink.boxes().size();
      if (manager.SaveTo(file, false, "close")) return "";
      std::vector<std::string> told = sink.boxes();
      told.erase(told.begin(), told.begin() + static_cast<std::ptrdiff_t>(shown));
      const std::string box = told.empty() ? std::string() : told.back();
      for (const std::string& each : told) boxes += " [the box: " + each + "]";
      if (told.size() != 1) return "the close that failed showed " + std::to_string(told.size()) + " boxes" + boxes;
      std::string why;
      if (close == 1 || !FollowTheBox(box, folder, folder.parent_path() / "outside", {}, nullptr, why))
        return (close == 1 ? "the close still failed once its box was followed" : "the close failed, and " + why) +
               boxes;
    }
    return boxes;
  }
  fs::path root;
};

TEST_F(ProjectWaysOnTest, AProjectRenamedAfterAKillBetweenItsCommitAndItsFinishOpensByTheFirstWayItsBoxNames) {
  const TracedSave save(root / "traced", 3);
  ASSERT_FALSE(HasFailure());
  const TracingDisk& trace = *save.trace;
  const std::size_t commit = trace.StepOf(std::string("rename ") + commitDraftName + " to " + commitRecordName);
  ASSERT_LT(commit, trace.Steps());
  const fs::path folder = root / "state" / "songs";
  std::set<FolderImage> seen;
  std::map<std::string, int> roads;
  int states = 0;
  int failing = 0;
  for (std::size_t count = commit + 1; count < trace.Steps(); ++count) {
    FolderImage state = trace.ImageAfter(count);
    if (!seen.insert(state).second) continue;
    ++states;
    // mv song.bqp tune.bqp
    state["tune.bqp"] = state.at(save.projectName);
    state.erase(save.projectName);
    fs::remove_all(root / "state");
    LayDown(state, folder);
    const Road road = Follow(save, folder, "tune.bqp");
    ++roads[road.outcome + " after " + std::to_string(road.boxes.size()) + " boxes"];
    const std::string fault = FaultOfOneBoxRoad(save, road);
    if (fault.empty()) continue;
    ++failing;
    ADD_FAILURE() << "Killed after step " << count << ", then renamed: " << fault;
  }
  std::string summary =
      "Renamed after a kill between the commit and the finish: " + std::to_string(states) + " states:";
  for (const auto& [outcome, count] : roads) summary += " " + std::to_string(count) + " " + outcome + ",";
  std::cout << summary << " " << failing << " failing" << std::endl;
}

TEST_F(ProjectWaysOnTest, AProjectWhoseFoldersCannotBeUsedAsTheyStandOpensAndClosesByTheWayItsBoxesName) {
  const TracedSave save(root / "traced", 3);
  ASSERT_FALSE(HasFailure());
  const fs::path folder = root / "state" / "songs";
  const fs::path copies = folder / save.copiesName;
  const std::string tune = "tune.bqp";  // the project file's new name
  const struct {
    const char* what;
    std::function<void()> make;
    std::size_t boxes;  // the boxes the open shows on its way
    std::string project = "";  // the file opened, where not the project file as saved
  } rows[] = {
      // The box names the folder of the new name: the open does not leave
      // it made while the box is up, and one that stood there before must
      // go first.
      {"the project file renamed without its folder", [&] { fs::rename(folder / save.projectName, folder / tune); }, 1,
       tune},
      {"the project file renamed without its folder, beside an empty folder of its new name",
       [&] {
         fs::rename(folder / save.projectName, folder / tune);
         fs::create_directory(folder / "tuneTempSaveFiles");
       },
       1, tune},
      {"the copies' folder moved elsewhere, a link to it in its place",
       [&] {
         fs::create_directories(root / "state" / "elsewhere");
         fs::rename(copies, root / "state" / "elsewhere" / save.copiesName);
         fs::create_directory_symlink(root / "state" / "elsewhere" / save.copiesName, copies);
       },
       1},
      {"the copies' folder without the rights to read it",
       [&] { fs::permissions(copies, fs::perms::none, fs::perm_options::replace); }, 1},
      // The rights a box of an earlier version asked for: the project opens,
      // and the close names the right it lacks.
      {"the copies' folder with the rights to read and open it, not to write it",
       [&] { fs::permissions(copies, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace); },
       0},
      // The copies' folder and the project file can be written; the save
      // writes its text beside the project file and renames it into place.
      {"the project's folder with the rights to read and open it, not to write it",
       [&] { fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace); },
       0},
  };
  int failing = 0;
  for (const auto& row : rows) {
    fs::remove_all(root / "state");
    LayDown(save.traced.image, folder);
    row.make();
    std::string fault;
    const std::string project = row.project.empty() ? save.projectName : row.project;
    {
      HeldToRights held;
      const Road road = Follow(save, folder, project);
      fault = FaultOfOneBoxRoad(save, road, row.boxes);
      // Opened so, it closes: its save goes through, or its box says how.
      if (fault.empty()) fault = FaultOfTheClose(folder, project);
    }
    if (fault.empty()) continue;
    ++failing;
    ADD_FAILURE() << row.what << ": " << fault;
  }
  std::cout << std::size(rows) << " projects whose folders cannot be used as they stand: " << failing << " failing"
            << std::endl;
}

}  // namespace
