// A record of the version in place that the disk does not match byte for
// byte proves nothing. The record left an earlier save of the project, or
// another project's, stands in its place; or one byte of the project text
// or of a copy was changed in place by other hands, its size kept, since
// the save or while it was under way, its time put back a second earlier
// or, during the save, just as it was (the open then names it); or the
// version of the program before this one (which keeps no record of its
// version) saved over a save of this one. Then a save is traced
// (tests/support/power_loss_disk.h), and every state it leaves when it is
// killed before its commit, and every state a power loss leaves then, is
// opened twice as the program opens a project: the save never committed,
// and the version before it, whole on the disk, opens; or a box says how to
// go on, and done so, one whole version opens
// (tests/support/whole_save_check.h). And where no save is under way but
// the project file or a copy is not what the record of the version tells
// (parts of a backup put back), the open says so in one box that names
// them, opens the project as it stands and changes nothing; saved, the
// project is recorded as it stands.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>

#include "project/ProjectNames.h"
#include "tests/support/failing_rows.h"
#include "tests/support/power_loss_disk.h"
#include "tests/support/whole_save_check.h"

namespace {

namespace fs = std::filesystem;

class ProjectStaleVersionRecordTest : public ::testing::TestWithParam<SaveShape> {
 public:
  static std::string Name(const ::testing::TestParamInfo<SaveShape>& info) { return info.param.Name(); }

 protected:
  void SetUp() override { root = ScratchRoot() / ("brumaphon_stale_version_" + std::to_string(::getpid())); }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_P(ProjectStaleVersionRecordTest, EveryStateBeforeTheCommitOpensTheVersionBeforeOrItsBoxLeadsToOne) {
  const TracedSave save(root / "traced", 3, GetParam());
  ASSERT_FALSE(HasFailure());
  // A file changed by other hands, since its save or while it was under
  // way: the open of the save before names it in one box.
  const OtherHands hands = GetParam().hands;
  const std::string changed = hands == OtherHands::textChangedInPlace || hands == OtherHands::textChangedAsItCommitted
                                  ? (save.folder / save.projectName).string()
                              : hands == OtherHands::copyChangedInPlace || DuringTheSave(hands)
                                  ? (save.folder / save.copiesName / (std::string(savedCopyPrefix) + "1.bqt")).string()
                                  : std::string();
  // The one judge of whether the disk matches the record: its mark a cache
  // of the bytes, never another answer. No record here tells the version.
  EXPECT_EQ(save.judgedByMark.Matches(), save.judgedByBytes.Matches());
  EXPECT_EQ(save.differByMark, save.differByBytes);
  EXPECT_TRUE(save.judgedByBytes.recorded);
  EXPECT_FALSE(save.judgedByBytes.Matches());
  if (!changed.empty()) EXPECT_EQ(save.differByBytes, std::vector<std::string>{changed});
  if (!changed.empty()) {
    EXPECT_EQ(save.boxesBefore.size(), 1u);
    for (const std::string& box : save.boxesBefore) {
      EXPECT_NE(box.find("\"" + changed + "\" is not what the record"), std::string::npos) << box;
      EXPECT_EQ(box.find(savedCopyPrefix + std::string("0")), std::string::npos) << box;
    }
  }
  const TracingDisk& trace = *save.trace;
  const std::size_t commit = trace.StepOf(std::string("rename ") + commitDraftName + " to " + commitRecordName);
  ASSERT_LT(commit, trace.Steps());
  // This version's save records the version in place anew before its
  // draft, as its bytes stand (a record of the same sizes among them).
  if (!GetParam().byTheVersionBefore) {
    const std::size_t recorded =
        trace.StepOf(std::string("rename ") + versionRecordName + ".new to " + versionRecordName);
    EXPECT_LT(recorded, trace.StepOf(std::string("write ") + commitDraftName));
    EXPECT_EQ(VersionRecordFault(save.before.image, trace.ImageAfter(recorded + 1), save.projectName), "");
  }
  // Killed after each step before the commit, and whatever a power loss leaves of those steps.
  std::vector<PowerLossState> states;
  std::set<FolderImage> seen;
  for (std::size_t count = 0; count <= commit; ++count) {
    FolderImage image = trace.ImageAfter(count);
    if (seen.insert(image).second) states.push_back({"killed after step " + std::to_string(count), std::move(image)});
  }
  for (PowerLossState& state : trace.PowerLossStates(1, commit))
    if (seen.insert(state.image).second) states.push_back(std::move(state));
  const fs::path folder = root / "state" / "songs";
  std::map<std::string, int> outcomes;
  int failing = 0;
  for (const PowerLossState& state : states) {
    fs::remove_all(root / "state");
    LayDown(state.image, folder);
    int followed = 0;
    const OpenVerdict verdict = save.OpenTwiceFollowingTheBox(folder, {}, nullptr, followed, false);
    ++outcomes[verdict.outcome];
    if (verdict.fault.empty()) continue;
    ++failing;
    ADD_FAILURE() << state.how << ":\n  " << verdict.fault;
  }
  std::string summary = GetParam().Name() + ": " + std::to_string(commit) + " steps before the commit, " +
                        std::to_string(states.size()) + " states:";
  for (const auto& [outcome, count] : outcomes) summary += " " + std::to_string(count) + " " + outcome + ",";
  std::cout << summary << " " << failing << " failing" << std::endl;
}

SaveShape Shape(OtherHands hands, bool byTheVersionBefore = false, bool timePutBack = false) {
  SaveShape shape;
  shape.hands = hands;
  shape.byTheVersionBefore = byTheVersionBefore;
  shape.timePutBack = timePutBack;
  return shape;
}

INSTANTIATE_TEST_SUITE_P(Saves, ProjectStaleVersionRecordTest,
                         ::testing::Values(Shape(OtherHands::earlierSavesRecord),
                                           Shape(OtherHands::anotherProjectsRecord),
                                           Shape(OtherHands::textChangedInPlace), Shape(OtherHands::copyChangedInPlace),
                                           Shape(OtherHands::textChangedAsItCommitted),
                                           Shape(OtherHands::copyChangedAsItCommitted),
                                           Shape(OtherHands::copyChangedAsItFinished), Shape(OtherHands::none, true),
                                           // Changed during the save, the time put back as it was.
                                           Shape(OtherHands::textChangedAsItCommitted, false, true),
                                           Shape(OtherHands::copyChangedAsItCommitted, false, true),
                                           Shape(OtherHands::copyChangedAsItFinished, false, true)),
                         ProjectStaleVersionRecordTest::Name);

// What other hands do to a project between its saves: parts of a backup
// taken one save earlier put back, or a copy written in place, its size
// kept.
class ProjectOtherHandsTest : public ::testing::Test {
 protected:
  void SetUp() override { root = ScratchRoot() / ("brumaphon_backup_put_back_" + std::to_string(::getpid())); }
  void TearDown() override { fs::remove_all(root); }
  // The ten documents, all changed, with the words given, saved into the
  // project; without the one named without, where given.
  void SaveAll(const std::string& words, const std::string& without = "") {
    RecordingSink sink;
    FakeProjectFrame frame;
    AddTenDocuments(frame, (root / "documents").string(), words, 10);
    for (auto document = frame.documents.begin(); document != frame.documents.end(); ++document)
      if ((*document)->unit->Name == without) {
        frame.documents.erase(document);
        break;
      }
    frame.frame.Left += static_cast<int>(words.size());
    TProjectManager manager(nullptr);
    manager.SetFrame(&frame);
    ASSERT_TRUE(manager.SaveTo(Song(), false)) << sink.boxes().front();
  }
  std::string Song() const { return (root / "songs" / "song.bqp").string(); }
  fs::path root;
};

// No save under way: the open tells which files are not what the record
// of the version says, in one box, and opens them as they stand; nothing
// changes. Saved, the project is recorded as it stands, and opens without
// a box.
TEST_F(ProjectOtherHandsTest, TheOpenNamesWhatIsNotAsTheRecordOfTheVersionTellsAndOpensItAsItStands) {
  const std::string in = "songTempSaveFiles/";
  const std::string song = "song.bqp";
  const std::string music = in + savedCopyPrefix + "5.bqm";
  const std::string table = in + savedCopyPrefix + "1.bqt";
  const auto copy = [&in](const char* name) { return in + savedCopyPrefix + name; };
  const struct {
    const char* what;
    std::vector<std::string> putBack;  // by their paths in the project's folder; a folder with all in it
    std::vector<std::string> told;     // the files the box names as not what the record tells
    const char* backedUpWithout = "";  // the document the backup was saved without, with the words saved last
  } rows[] = {
      {"the project file", {song}, {song}},
      // With the folder comes the record of the version the backup holds: the project file is not that.
      {"the copies' folder", {"songTempSaveFiles"}, {song}},
      {"one copy", {music}, {music}},
      {"two copies", {music, table}, {music, table}},
      {"the project file and a copy", {song, music}, {song, music}},
      // The record of a save of nine documents (the last music "m0.bqm",
      // the seventh copy, left out; the copies before it as they stand)
      // over the version of ten: its seventh copy is a factory's, "7.bqf",
      // which is not there; the text names the music's and an eighth and
      // ninth factory's, which the record does not tell as they stand.
      {"the record of a save of nine documents",
       {in + versionRecordName},
       {song, copy("7.bqm"), copy("8.bqf"), copy("9.bqf")},
       "m0.bqm"},
  };
  int failing = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    if (RowFails([&] {
      fs::remove_all(root);
      fs::create_directories(root / "documents");
      fs::create_directories(root / "songs");
      if (*row.backedUpWithout != 0)
        SaveAll("saved last", row.backedUpWithout);
      else
        SaveAll("backed up");
      const FolderImage backup = WithoutLocks(ImageOf(root / "songs"));
      SaveAll("saved last");
      FolderImage state = WithoutLocks(ImageOf(root / "songs"));
      for (const std::string& path : row.putBack) {
        for (auto it = state.begin(); it != state.end();)
          it = it->first == path || it->first.rfind(path + "/", 0) == 0 ? state.erase(it) : std::next(it);
        for (const auto& [name, entry] : backup)
          if (name == path || name.rfind(path + "/", 0) == 0) state[name] = entry;
      }
      LayDown(state, root / "songs");
      std::vector<std::string> named;
      for (const std::string& path : row.told) named.push_back((root / "songs" / path).string());
      for (int open = 0; open < 2; ++open) {
        const ProjectOpen opened = OpenAsTheProgramDoes(Song());
        EXPECT_TRUE(opened.read) << opened.error;
        ASSERT_EQ(opened.boxes.size(), 1u);
        const std::string& box = opened.boxes.front();
        for (const std::string& path : named) EXPECT_NE(box.find("\"" + path + "\""), std::string::npos) << box;
        std::size_t quoted = 0;
        for (std::size_t at = box.find("\"" + (root / "songs").string()); at != std::string::npos;
             at = box.find("\"" + (root / "songs").string(), at + 1))
          ++quoted;
        // The files that differ, and the record of the version.
        EXPECT_EQ(quoted, named.size() + 1) << box;
        EXPECT_NE(box.find(versionRecordName), std::string::npos) << box;
        EXPECT_EQ(WithoutLocks(ImageOf(root / "songs")), state) << ImageDifference(state, ImageOf(root / "songs"));
      }
      // Saved as it stands, it is recorded so.
      {
        RecordingSink sink;
        FakeProjectFrame frame;
        TProjectManager manager(nullptr);
        manager.SetFrame(&frame);
        std::string error;
        ASSERT_TRUE(manager.RecoverForOpen(Song(), error)) << error;
        ASSERT_EQ(manager.Read(Song(), error), 1) << error;
        for (auto& document : frame.documents) document->changed = true;
        EXPECT_TRUE(manager.SaveTo(Song(), false));
      }
      const ProjectOpen again = OpenAsTheProgramDoes(Song());
      EXPECT_TRUE(again.read) << again.error;
      EXPECT_TRUE(again.boxes.empty()) << again.boxes.front();
      EXPECT_EQ(VersionRecordFaultOf(Song()), "");
    }))
      ++failing;
  }
  std::cout << std::size(rows) << " parts of a backup put back: " << failing << " failing" << std::endl;
}

// A save reads no file of the version in place that its mark tells
// unchanged since the save before; one written in place since, its size
// kept, is read, and the version is recorded anew as it stands before the
// save goes on, whether the program saved the project or opened it last.
TEST_F(ProjectOtherHandsTest, ASameSizeChangeSinceTheLastSaveIsReadAndRecordedBeforeTheNextSave) {
  // The disk where a save stops as it names its record's draft (what it
  // recorded of the version in place before that stays), and which tells
  // the files it read whole.
  class StopsAtTheDraft : public TPassOnFileSystem {
   public:
    StopsAtTheDraft() : TPassOnFileSystem(DiskFileSystem()) {}
    bool WriteText(const std::string& path, const std::string& text, std::string& reason,
                 TFolderEntry* written = nullptr) override {
      if (FilePart(path) == commitDraftName) {
        reason = "stopped here";
        return false;
      }
      return TPassOnFileSystem::WriteText(path, text, reason, written);
    }
    bool Checksum(const std::string& path, TChecksumKind kind, std::uint64_t& size, std::uint64_t& checksum,
                TFolderEntry* summed = nullptr) override {
      read.push_back(FilePart(path));
      return TPassOnFileSystem::Checksum(path, kind, size, checksum, summed);
    }
    std::vector<std::string> read;
  };
  const std::string table = (root / "songs" / "songTempSaveFiles" / (std::string(savedCopyPrefix) + "1.bqt")).string();
  for (const bool opened : {false, true}) {
    SCOPED_TRACE(opened ? "opened, then changed" : "saved, then changed");
    fs::remove_all(root);
    fs::create_directories(root / "documents");
    fs::create_directories(root / "songs");
    RecordingSink sink;
    FakeProjectFrame frame;
    AddTenDocuments(frame, (root / "documents").string(), "saved", 10);
    TProjectManager manager(nullptr);
    manager.SetFrame(&frame);
    ASSERT_TRUE(manager.SaveTo(Song(), false));
    std::string error;
    if (opened) {
      for (auto& document : frame.documents) document->changed = false;
      ASSERT_TRUE(manager.RecoverForOpen(Song(), error)) << error;
      ASSERT_EQ(manager.Read(Song(), error), 1) << error;
      for (auto& document : frame.documents) document->changed = true;
    }
    const std::string version = ReadBytes(root / "songs" / "songTempSaveFiles" / versionRecordName);
    {
      StopsAtTheDraft stops;
      manager.SetFileSystem(&stops);
      EXPECT_FALSE(manager.SaveTo(Song(), false));
      EXPECT_EQ(stops.read, std::vector<std::string>{});
      EXPECT_EQ(ReadBytes(root / "songs" / "songTempSaveFiles" / versionRecordName), version);
    }
    // Another program writes the table's copy in place, its size kept, and
    // keeps its time as it was but for a second.
    const auto time = fs::last_write_time(table);
    std::string bytes = ReadBytes(table);
    bytes[bytes.find("saved ") + 6] = 'T';
    {
      std::fstream in(table, std::ios::binary | std::ios::in | std::ios::out);
      in.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    fs::last_write_time(table, time - std::chrono::seconds(1));
    ASSERT_NE(VersionRecordFaultOf(Song()), "");
    StopsAtTheDraft stops;
    manager.SetFileSystem(&stops);
    EXPECT_FALSE(manager.SaveTo(Song(), false));
    EXPECT_NE(std::find(stops.read.begin(), stops.read.end(), FilePart(table)), stops.read.end());
    EXPECT_EQ(VersionRecordFaultOf(Song()), "");
    manager.SetFileSystem(nullptr);
  }
}

}  // namespace
