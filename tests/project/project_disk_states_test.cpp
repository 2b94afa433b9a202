// What a project's folder can hold after kills, power losses and other
// hands, crossed: the project file (the old text, the new, missing) × the
// record of the version in place (the one the save before left, none as in
// a project of an earlier version, or one an earlier save left, which the
// disk does not match) × the text of a save (absent, whole,
// damaged) × the copies (the old ones, the new beside them, part renamed,
// all renamed, none, no copies' folder) × the records (none, the record
// whole, damaged, its copy alone, both, a damaged copy beside the record's
// draft). The pieces are a real save's: the save before of ten documents,
// then a save of three of them traced (tests/support/power_loss_disk.h).
// Each state is opened twice as the program opens a project: it opens as
// one whole save or changes nothing, no box claims what was not done, and
// where a whole save can be told from what stands it opens
// (tests/support/whole_save_check.h); where it refuses, its box says how to
// go on, and done so, the project opens as one whole save. Where no record
// stands, nothing tells which save the files belong to: an open may read
// them as they stand, changing nothing. Without a copies' folder there are
// no records in it: those rows are left out. Three roads by which a project
// was seen to end mixed or never to open again (a committed save whose text
// was renamed into place by hand, an open without the copies' folder, a
// save killed in its record's copy) are rows with an answer of their own.
// Each project file, with each record of its version, is a test of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <tuple>

#include "project/ProjectNames.h"
#include "tests/support/power_loss_disk.h"
#include "tests/support/whole_save_check.h"

namespace {

namespace fs = std::filesystem;

using Lay = std::function<void(FolderImage&)>;
struct Choice {
  const char* name;
  Lay lay;
};

std::string Flipped(std::string bytes) {
  bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 1);
  return bytes;
}

std::string Half(const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }

// The project file, and which record of the version in place stands: none,
// the one the save before left, or one an earlier save left.
class ProjectDiskStatesTest : public ::testing::TestWithParam<std::tuple<int, int>> {
 public:
  static constexpr const char* projectFiles[] = {"OldText", "NewText", "Missing"};
  static constexpr const char* versionRecords[] = {"OfAnEarlierVersion", "WithTheRecordOfItsVersion",
                                                   "WithAnEarlierSavesRecordOfItsVersion"};
  static std::string Name(const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
    return std::string("TheProjectFile") + projectFiles[std::get<0>(info.param)] +
           versionRecords[std::get<1>(info.param)];
  }

 protected:
  void SetUp() override { root = ScratchRoot() / ("brumaphon_disk_states_" + std::to_string(::getpid())); }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_P(ProjectDiskStatesTest, EveryStateOpensAsOneWholeSaveOrChangesNothingAndItsBoxSaysWhich) {
  const auto [project, versionRecord] = GetParam();
  SaveShape shape;
  if (versionRecord == 2) shape.hands = OtherHands::earlierSavesRecord;
  const TracedSave save(root / "traced", 3, shape);
  ASSERT_FALSE(HasFailure());
  const std::string in = save.copiesName + "/";
  const std::string song = save.projectName;
  const FolderImage& before = save.before.image;
  const auto file = [](const std::string& bytes) { return FolderEntryImage{'f', bytes}; };
  const auto put = [&](const std::string& path, const std::string& bytes) {
    return [path, bytes, file](FolderImage& image) { image[path] = file(bytes); };
  };
  const auto none = [](FolderImage&) {};
  // The copies of the save before, and those of the save traced under their new names.
  const auto oldCopies = [&](FolderImage& image) {
    for (const auto& [path, entry] : before)
      if (path.rfind(in + savedCopyPrefix, 0) == 0) image[path] = entry;
  };
  // Beside the old copies, the first renamed of the new ones under their saved names.
  const auto newCopies = [&](FolderImage& image, std::size_t renamed) {
    oldCopies(image);
    std::size_t i = 0;
    for (const auto& [name, bytes] : save.copies) image[in + (i++ < renamed ? SavedName(name) : name)] = file(bytes);
  };
  const std::size_t all = save.copies.size();
  const Choice projects[] = {
      {"the old text", put(song, before.at(song).bytes)}, {"the new text", put(song, save.text)}, {"missing", none}};
  const Choice texts[] = {{"no text of a save", none},
                          {"the text of the save whole", put(song + ".saving", save.text)},
                          {"the text of the save damaged", put(song + ".saving", Flipped(save.text))}};
  const Choice copies[] = {
      {"the old copies", oldCopies},
      {"the new copies beside the old", [&](FolderImage& image) { newCopies(image, 0); }},
      {"the new copies part renamed", [&](FolderImage& image) { newCopies(image, all / 2); }},
      {"the new copies all renamed", [&](FolderImage& image) { newCopies(image, all); }},
      {"no copies", none},
      {"no copies' folder", none},
  };
  const Choice records[] = {
      {"no record", none},
      {"the record", put(in + commitRecordName, save.record)},
      {"the record damaged", put(in + commitRecordName, Flipped(save.record))},
      {"the record's copy alone", put(in + commitCopyName, save.record)},
      {"the record and its copy",
       [&](FolderImage& image) {
         put(in + commitRecordName, save.record)(image);
         put(in + commitCopyName, save.record)(image);
       }},
      {"the record's draft and its copy cut short",
       [&](FolderImage& image) {
         put(in + commitDraftName, save.record)(image);
         put(in + commitCopyName, Half(save.record))(image);
       }},
  };
  // Three roads by which a project was seen to end mixed or never to open
  // again, by their choices, and what each opens as.
  struct Road {
    int text, copies, records;
    const char* what;
    const char* opens;
  };
  const std::map<int, std::vector<Road>> roads = {
      // A save killed at the first rename of its finish, its text then renamed into place by hand.
      {1, {{0, 1, 4, "a committed save whose text is in place", "the save traced"}}},
      // A save killed at the rename of its text, the copies' folder then moved away.
      {0,
       {{1, 5, 0, "an open without the copies' folder", "refused"},
        // A save killed while it wrote its record's copy, before its text.
        {0, 1, 5, "a save killed in its record's copy", "the save before"}}},
  };
  const fs::path folder = root / "state" / "songs";
  std::map<std::string, int> outcomes;
  int rows = 0;
  int failing = 0;
  for (int text = 0; text < 3; ++text)
    for (int copy = 0; copy < 6; ++copy)
      for (int record = 0; record < 6; ++record) {
        if (copy == 5 && record != 0) continue;
        ++rows;
        const std::string row = std::string(projects[project].name) + ", " + texts[text].name + ", " +
                                copies[copy].name + ", " + records[record].name;
        FolderImage state;
        if (copy != 5) {
          state[save.copiesName] = {'d', ""};
          state[in + ownerRecordName] = before.at(in + ownerRecordName);
          if (versionRecord != 0) state[in + versionRecordName] = before.at(in + versionRecordName);
        }
        for (const Lay& lay : {projects[project].lay, texts[text].lay, copies[copy].lay, records[record].lay})
          lay(state);
        fs::remove_all(root / "state");
        LayDown(state, folder);
        // Without a record nothing tells which save the files belong to:
        // read as they stand, and left so, they are the project.
        std::vector<WholeSave> asTheyStand;
        if (state.count(in + commitRecordName) == 0 && state.count(in + commitCopyName) == 0)
          asTheyStand.push_back({"the files as they stood", state, ""});
        // Where the documents of some save stand, a refusal says how to go
        // on, and that opens one whole save; where none stand (no copies, no
        // copies' folder), nothing can open, and nothing changes.
        int followed = 0;
        OpenVerdict verdict = copy < 4 ? save.OpenTwiceFollowingTheBox(folder, asTheyStand, nullptr, followed)
                                       : save.OpenTwice(folder, asTheyStand);
        ++outcomes[verdict.outcome];
        const std::string outcome = followed == 0 ? verdict.outcome : "refused";
        if (roads.count(project) != 0)
          for (const Road& road : roads.at(project))
            if (road.text == text && road.copies == copy && road.records == record && outcome != road.opens)
              verdict.fault += std::string(verdict.fault.empty() ? "" : "; ") + road.what + " opens as " + road.opens +
                               ", not as " + outcome +
                               (verdict.boxes.empty() ? "" : " [the box: " + verdict.boxes.back() + "]");
        if (verdict.fault.empty()) continue;
        ++failing;
        ADD_FAILURE() << row << ":\n  " << verdict.fault;
      }
  static const char* const recordsTold[] = {", no record of a version", ", the record of its version",
                                            ", an earlier save's record of its version"};
  std::string summary = std::string("The project file ") + projects[project].name + recordsTold[versionRecord] +
                        ": " + std::to_string(rows) + " states:";
  for (const auto& [outcome, count] : outcomes) summary += " " + std::to_string(count) + " " + outcome + ",";
  std::cout << summary << " " << failing << " failing" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(ProjectFiles, ProjectDiskStatesTest,
                         ::testing::Combine(::testing::Range(0, 3), ::testing::Range(0, 3)),
                         ProjectDiskStatesTest::Name);

}  // namespace
