// A power loss at any moment of a save: a save of 1, 3 and 10 changed
// documents (the first a wave with its shadow) over a whole earlier save is
// traced step by step, and every state a power loss can leave after each
// step (tests/support/power_loss_disk.h: any choice of a folder's changes
// not yet flushed lost, every one where they are few, a sample beyond) is
// laid down in a folder of its own and opened twice as the program opens a
// project. Saves of three documents also write the wave's copies byte for
// byte as before, add or drop a document, or follow the save of an earlier
// version of the program (no record of the version before). Each opens as
// one whole save, the one before or the one traced, or refuses, changes
// nothing, and says how to go on, and done as it says, the project opens as
// one whole save (tests/support/whole_save_check.h); where one of the two
// can be told whole from what stands, it opens. The states of one save are
// shared out among parts, each a test of its own; each part tells how many
// states it opened as what.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <tuple>

#include "tests/support/power_loss_disk.h"
#include "tests/support/whole_save_check.h"

namespace {

namespace fs = std::filesystem;

// The saves traced, by their changed documents and their shape, and into
// how many parts the states of each are shared out.
struct Traced {
  int changed;
  SaveShape shape;
  int parts;
};
const Traced saves[] = {
    {1, {}, 2},
    {3, {}, 3},
    {3, {true}, 3},
    {3, {false, 1}, 3},
    {3, {false, -1}, 3},
    {3, {true, 0, true}, 3},
    {10, {}, 14},
};

// A save and one part of its states.
struct Part {
  Traced save;
  int part;
};

std::vector<Part> Parts() {
  std::vector<Part> all;
  for (const Traced& save : saves)
    for (int part = 0; part < save.parts; ++part) all.push_back({save, part});
  return all;
}

class ProjectPowerLossTest : public ::testing::TestWithParam<Part> {
 public:
  static std::string Name(const ::testing::TestParamInfo<Part>& info) {
    const Traced& save = info.param.save;
    return "Of" + std::to_string(save.changed) + "ChangedDocuments" + save.shape.Name() + "Part" +
           std::to_string(info.param.part + 1) + "Of" + std::to_string(save.parts);
  }

 protected:
  void SetUp() override { root = ScratchRoot() / ("brumaphon_power_loss_" + std::to_string(::getpid())); }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_P(ProjectPowerLossTest, EveryStateAPowerLossCanLeaveOpensAsOneWholeSaveOrChangesNothing) {
  const int changed = GetParam().save.changed;
  const int part = GetParam().part;
  const int parts = GetParam().save.parts;
  const TracedSave save(root / "traced", changed, GetParam().save.shape);
  ASSERT_FALSE(HasFailure());
  const std::vector<PowerLossState> states = save.trace->PowerLossStates();
  // Before the commit no box may ask the record back: nothing wrote it.
  const std::size_t commit =
      save.trace->StepOf(std::string("rename ") + commitDraftName + " to " + commitRecordName);
  const fs::path folder = root / "state" / "songs";
  std::map<std::string, int> outcomes;
  int failing = 0;
  int shared = 0;
  for (std::size_t i = part; i < states.size(); i += parts) {
    ++shared;
    fs::remove_all(root / "state");
    LayDown(states[i].image, folder);
    int followed = 0;
    const OpenVerdict verdict =
        save.OpenTwiceFollowingTheBox(folder, {}, nullptr, followed, states[i].after > commit);
    ++outcomes[verdict.outcome];
    if (verdict.fault.empty()) continue;
    ++failing;
    ADD_FAILURE() << "State " << i << ", " << states[i].how << ":\n  " << verdict.fault;
  }
  std::string summary = std::to_string(changed) + " changed documents" +
                        (GetParam().save.shape.Name().empty() ? "" : " (" + GetParam().save.shape.Name() + ")") +
                        ", " + std::to_string(save.trace->Steps()) +
                        " steps, " + std::to_string(states.size()) + " states; part " + std::to_string(part + 1) +
                        ": " + std::to_string(shared) + " states:";
  for (const auto& [outcome, count] : outcomes) summary += " " + std::to_string(count) + " " + outcome + ",";
  summary += " " + std::to_string(failing) + " failing";
  std::cout << summary << std::endl;
  RecordProperty("states", static_cast<int>(states.size()));
  RecordProperty("failing", failing);
}

INSTANTIATE_TEST_SUITE_P(Saves, ProjectPowerLossTest, ::testing::ValuesIn(Parts()), ProjectPowerLossTest::Name);

// The recovery's own work under a power loss: the open of a save killed
// where the open finishes it (after its commit, or after the first rename
// of its finish), rolls it back (before its commit), takes it back (its
// text removed by other hands after the commit) or commits it (its text put
// in the project file's place before the commit) is traced as a save is,
// and every state a power loss can leave of that work is opened twice as
// the program opens a project: one whole save each, or a box that leads to
// one. The saves: one whose wave is byte-equal, and one that also adds a
// document, with the record of its version gone (the recovery then judges
// the version before by names and numbers, as for a save of an earlier
// version). Each save and road is a test of its own.
struct RecoverySave {
  Traced save;
  bool versionRecordGone;
};
const RecoverySave recoverySaves[] = {{{3, {true}, 1}, false}, {{3, {true, 1, true}, 1}, true}};
constexpr int recoveryRoads = 5;

class ProjectRecoveryPowerLossTest : public ::testing::TestWithParam<std::tuple<int, int>> {
 public:
  static std::string Name(const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
    static const char* const roads[recoveryRoads] = {"FinishedAfterItsCommit", "FinishedAfterARenameOfItsFinish",
                                                     "RolledBackBeforeItsCommit", "TakenBackWithoutItsText",
                                                     "CommittedWithItsTextPutInPlace"};
    const RecoverySave& recovery = recoverySaves[std::get<0>(info.param)];
    return "Of" + std::to_string(recovery.save.changed) + "ChangedDocuments" + recovery.save.shape.Name() +
           (recovery.versionRecordGone ? "WithoutTheRecordOfItsVersion" : "") + roads[std::get<1>(info.param)];
  }

 protected:
  void SetUp() override { root = ScratchRoot() / ("brumaphon_recovery_power_loss_" + std::to_string(::getpid())); }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_P(ProjectRecoveryPowerLossTest, EveryStateAPowerLossCanLeaveOfTheRecoveryOpensAsOneWholeSave) {
  const auto [which, road] = GetParam();
  const Traced& traced = recoverySaves[which].save;
  const TracedSave save(root / "traced", traced.changed, traced.shape);
  ASSERT_FALSE(HasFailure());
  const TracingDisk& trace = *save.trace;
  const std::size_t commit = trace.StepOf(std::string("rename ") + commitDraftName + " to " + commitRecordName);
  const std::size_t firstRename = trace.StepBeginning(std::string("rename ") + newCopyPrefix);
  ASSERT_LT(commit, firstRename);
  ASSERT_LT(firstRename, trace.Steps());
  const std::string text = save.projectName + ".saving";
  FolderImage start;
  switch (road) {
    case 0: start = trace.ImageAfter(commit + 1); break;
    case 1: start = trace.ImageAfter(firstRename + 1); break;
    case 2: start = trace.ImageAfter(commit); break;
    case 3:
      start = trace.ImageAfter(commit + 1);
      start.erase(text);
      break;
    default:
      start = trace.ImageAfter(commit);
      start[save.projectName] = start.at(text);
      start.erase(text);
      break;
  }
  if (recoverySaves[which].versionRecordGone) start.erase(save.copiesName + "/" + versionRecordName);
  const std::vector<PowerLossState> states = save.OpenTraced(start, root / "open" / "songs");
  ASSERT_FALSE(states.empty()) << "the open did nothing";
  const fs::path folder = root / "state" / "songs";
  std::map<std::string, int> outcomes;
  int failing = 0;
  for (std::size_t i = 0; i < states.size(); ++i) {
    fs::remove_all(root / "state");
    LayDown(states[i].image, folder);
    int followed = 0;
    const OpenVerdict verdict = save.OpenTwiceFollowingTheBox(folder, {}, nullptr, followed);
    ++outcomes[verdict.outcome];
    if (verdict.fault.empty()) continue;
    ++failing;
    ADD_FAILURE() << "State " << i << " of the open, " << states[i].how << ":\n  " << verdict.fault;
  }
  std::string summary =
      "The open of a save " + Name({GetParam(), 0}) + ": " + std::to_string(states.size()) + " states:";
  for (const auto& [outcome, count] : outcomes) summary += " " + std::to_string(count) + " " + outcome + ",";
  std::cout << summary << " " << failing << " failing" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Roads, ProjectRecoveryPowerLossTest,
                         ::testing::Combine(::testing::Range(0, 2), ::testing::Range(0, recoveryRoads)),
                         ProjectRecoveryPowerLossTest::Name);

}  // namespace
