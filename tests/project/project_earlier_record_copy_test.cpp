// The save of an earlier version (commit 92d09dc) wrote the record's draft,
// then the record's copy, then the project text, and committed last by the
// draft's rename. Killed while it wrote the record's copy (as it began it,
// half way through it) or half way through its text, it left new copies, a
// draft and a record's copy but no record: that save never committed. The
// folders are made by that version's own save (scripts/earlier-save-fixtures).
// Its text is the text of the version before byte for byte (the same
// documents, the same windows), so its draft names the project file's text:
// without a record of the version before, the project file may as well be
// that save's text put in place by hand, and only the save of the draft,
// whose every copy stands as it says, is whole either way. Each opens as the
// version before that save or as the save of its draft, whole, twice in a
// row, and a save then stands; or, where that could not be told, the open
// changes nothing and its box says which file to remove to go on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "foundation/Files/ReplaceFile.h"
#include "project/ProjectManager.h"
#include "project/ProjectNames.h"
#include "tests/support/fake_project_frame.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/recording_sink.h"
#include "tests/support/whole_save_check.h"

namespace {

namespace fs = std::filesystem;

class ProjectEarlierRecordCopyTest : public ::testing::Test {
 protected:
  void SetUp() override { root = ScratchRoot() / ("brumaphon_earlier_record_copy_" + std::to_string(::getpid())); }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_F(ProjectEarlierRecordCopyTest, ASaveKilledInItsRecordsCopyOpensAsTheVersionBeforeIt) {
  const fs::path folder = root / "songs";
  const std::string song = (folder / "song.bqp").string();
  const std::string copies = "songTempSaveFiles/";
  for (const char* state : {"record_copy_empty", "record_copy_half", "record_copy_text_half"}) {
    SCOPED_TRACE(state);
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(fs::path(BRUMAPHON_TEST_DATA) / "earlier_save_killed" / state, folder, fs::copy_options::recursive);
    const FolderImage killed = WithoutLocks(ImageOf(folder));
    ASSERT_EQ(killed.count(copies + commitRecordName), 0u);
    ASSERT_EQ(killed.count(copies + commitCopyName), 1u);
    ASSERT_EQ(killed.count(copies + commitDraftName), 1u);
    ASSERT_EQ(killed.count(copies + "newProjectWindowFile4.bqf"), 1u);
    // The version before: what the killed save wrote is gone, and nothing else.
    FolderImage before = killed;
    for (auto it = before.begin(); it != before.end();) {
      const std::string name = fs::path(it->first).filename().string();
      std::string target;
      const bool ofTheSave = it->first == "song.bqp.saving" || IsCopyName(name, newCopyPrefix) ||
                             name == commitCopyName || name == commitDraftName || IsTempFileBesideName(name, target);
      it = ofTheSave ? before.erase(it) : std::next(it);
    }
    const WholeSave old = {"the version before", before, "Doc 1=1;Doc 2=1;Doc 3=1;Doc 4=1;Doc 5=1;"};
    // The save of the draft, finished: its copies under their saved names,
    // its draft the record of the version in place.
    FolderImage drafted = before;
    for (const auto& [path, entry] : killed) {
      const std::string name = fs::path(path).filename().string();
      if (IsCopyName(name, newCopyPrefix)) drafted[copies + SavedName(name)] = entry;
    }
    drafted[copies + versionRecordName] = killed.at(copies + commitDraftName);
    const WholeSave draft = {"the save of the draft", drafted, "Doc 1=2;Doc 2=2;Doc 3=2;Doc 4=2;Doc 5=2;"};
    const OpenVerdict verdict = OpenTwiceAndJudge(folder, "song.bqp", {old, draft});
    EXPECT_EQ(verdict.fault, "");
    if (verdict.outcome == "refused") {
      // Which file to remove to go on, the box says.
      const std::string& box = verdict.boxes.back();
      EXPECT_NE(box.find("\"" + (folder / copies / commitCopyName).string() + "\""), std::string::npos) << box;
      EXPECT_TRUE(box.find("remove") != std::string::npos || box.find("Remove") != std::string::npos ||
                  box.find("Move") != std::string::npos)
          << box;
      continue;
    }
    EXPECT_TRUE(verdict.outcome == old.name || verdict.outcome == draft.name) << verdict.outcome;
    // The project goes on: the next save stands.
    RecordingSink sink;
    FakeProjectFrame frame;
    AddDocumentOfEveryKind(frame, folder.string(), "2");
    TProjectManager manager(nullptr);
    manager.SetFrame(&frame);
    EXPECT_TRUE(manager.SaveTo(song, false)) << (sink.boxes().empty() ? "" : sink.boxes().front());
    EXPECT_EQ(OpenAsTheProgramDoes(song).contents, "Doc 1=2;Doc 2=2;Doc 3=2;Doc 4=2;Doc 5=2;");
  }
}

}  // namespace
