// What the user's hand does after a save was killed, at every step of the
// save: the text of the save put in the project file's place (as one
// finishing it by hand, or restoring a backup taken then, would), the
// records of the save removed, a copy of the save changed under its new
// name or, renamed by the finish, under its saved one (the save, with that
// copy as it stands, is then as whole as any), the copies' folder moved out
// of the project's folder. Each state is laid down in a folder of its own
// and opened twice as the program opens a project: it opens as one whole
// save, or it refuses, changing nothing, with a box that says how to go on,
// and done as it says (the folder put back, a record put back as the save
// wrote it, never a copy the user changed), the project opens as one whole
// save (tests/support/whole_save_check.h). The saves are traced as the
// power-loss test traces them (tests/support/power_loss_disk.h); each save
// is a test of its own.
#include <gtest/gtest.h>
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

struct HandSave {
  int changed;
  SaveShape shape;
};

class ProjectHandAfterKillTest : public ::testing::TestWithParam<HandSave> {
 public:
  static std::string Name(const ::testing::TestParamInfo<HandSave>& info) {
    return "Of" + std::to_string(info.param.changed) + "ChangedDocuments" + info.param.shape.Name();
  }

 protected:
  void SetUp() override { root = ScratchRoot() / ("brumaphon_hand_after_kill_" + std::to_string(::getpid())); }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_P(ProjectHandAfterKillTest, EveryKillPointThenAHandOpensAsOneWholeSaveOrItsBoxLeadsToOne) {
  const TracedSave save(root / "traced", GetParam().changed, GetParam().shape);
  ASSERT_FALSE(HasFailure());
  const std::string in = save.copiesName + "/";
  const std::string song = save.projectName;
  // The copy of the save traced that a hand changed (by its new name), and its bytes then.
  std::string changedCopy;
  std::string changedBytes;
  // Each hand changes the state as it found it; false where it finds nothing to do.
  const struct {
    const char* what;
    std::function<bool(FolderImage&)> act;
  } hands[] = {
      {"the text of the save put in the project file's place",
       [&](FolderImage& state) {
         const auto text = state.find(song + ".saving");
         if (text == state.end()) return false;
         state[song] = text->second;
         state.erase(text);
         return true;
       }},
      {"the records of the save removed",
       [&](FolderImage& state) {
         bool removed = false;
         for (const char* name : {commitRecordName, commitCopyName, commitDraftName})
           removed = state.erase(in + name) != 0 || removed;
         return removed;
       }},
      // One byte of a copy the save traced wrote, still under its new name,
      // as another program or the user edits it: the bytes the save wrote
      // the user never had.
      {"a copy of the save changed by hand under its new name",
       [&](FolderImage& state) {
         for (const auto& [name, bytes] : save.copies) {
           const auto there = state.find(in + name);
           if (there == state.end() || there->second.bytes != bytes) continue;
           there->second.bytes[bytes.size() / 2] ^= 1;
           changedCopy = name;
           changedBytes = there->second.bytes;
           return true;
         }
         return false;
       }},
      // One byte of a copy the save traced wrote, which its finish renamed
      // to its saved name, as another program or the user edits it there
      // (a copy the save before holds byte for byte is left out: it cannot
      // be told whether it was renamed).
      {"a copy of the save changed by hand under its saved name",
       [&](FolderImage& state) {
         for (const auto& [name, bytes] : save.copies) {
           const auto before = save.before.image.find(in + SavedName(name));
           if (before != save.before.image.end() && before->second.bytes == bytes) continue;
           const auto there = state.find(in + SavedName(name));
           if (state.count(in + name) != 0 || there == state.end() || there->second.bytes != bytes) continue;
           there->second.bytes[bytes.size() / 2] ^= 1;
           changedCopy = name;
           changedBytes = there->second.bytes;
           return true;
         }
         return false;
       }},
      {"the copies' folder moved out of the project's folder",
       [&](FolderImage& state) {
         bool moved = false;
         for (auto it = state.begin(); it != state.end();) {
           const bool inFolder = it->first == save.copiesName || it->first.rfind(in, 0) == 0;
           moved = moved || inFolder;
           it = inFolder ? state.erase(it) : std::next(it);
         }
         return moved;
       }},
  };
  const fs::path folder = root / "state" / "songs";
  // Before the commit no box may ask the record back: nothing wrote it.
  const std::size_t commit =
      save.trace->StepOf(std::string("rename ") + commitDraftName + " to " + commitRecordName);
  std::set<FolderImage> seen;
  std::map<std::string, int> outcomes;
  int states = 0;
  int failing = 0;
  for (std::size_t count = 0; count <= save.trace->Steps(); ++count) {
    const FolderImage killed = save.trace->ImageAfter(count);
    for (const auto& hand : hands) {
      FolderImage state = killed;
      changedCopy.clear();
      if (!hand.act(state) || !seen.insert(state).second) continue;
      // A copy changed by hand: the save traced with it as it stands is the
      // user's now, and the bytes the save wrote are not.
      std::vector<WholeSave> others;
      std::set<std::string> lost;
      if (!changedCopy.empty()) {
        WholeSave changed = save.traced;
        changed.name = "the save traced with its copy as changed";
        changed.image[in + SavedName(changedCopy)] = {'f', changedBytes};
        changed.contents.clear();
        others.push_back(changed);
        lost.insert(in + changedCopy);
      }
      ++states;
      fs::remove_all(root / "state");
      LayDown(state, folder);
      // The folder moved out, put back as it was.
      const auto putFolderBack = [&] {
        for (const auto& [path, entry] : killed) {
          if (path != save.copiesName && path.rfind(in, 0) != 0) continue;
          if (entry.kind == 'd') {
            fs::create_directories(folder / path);
          } else {
            std::ofstream(folder / path, std::ios::binary | std::ios::trunc) << entry.bytes;
          }
        }
        return true;
      };
      int followed = 0;
      const OpenVerdict verdict =
          save.OpenTwiceFollowingTheBox(folder, others, putFolderBack, followed, count > commit, lost);
      ++outcomes[verdict.outcome];
      if (verdict.fault.empty()) continue;
      ++failing;
      ADD_FAILURE() << "Killed after step " << count << ", then " << hand.what << ":\n  " << verdict.fault;
    }
  }
  std::string summary = std::to_string(GetParam().changed) + " changed documents" +
                        (GetParam().shape.Name().empty() ? "" : " (" + GetParam().shape.Name() + ")") + ", " +
                        std::to_string(save.trace->Steps()) + " steps, " + std::to_string(states) + " states:";
  for (const auto& [outcome, count] : outcomes) summary += " " + std::to_string(count) + " " + outcome + ",";
  std::cout << summary << " " << failing << " failing" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Saves, ProjectHandAfterKillTest,
                         ::testing::Values(HandSave{3, {}}, HandSave{3, {true, 1}}, HandSave{3, {true, -1, true}},
                                           HandSave{10, {}}),
                         ProjectHandAfterKillTest::Name);

}  // namespace
