// Damaged and foreign files where a project keeps its records, its copies
// and the text of its save: each row opens the project and saves it, then
// looks at the disk. Either every file of the project and every file
// outside is byte for byte as before (and the open and the save say what
// was found), or the project is one whole version that opens again, and
// nothing outside it was written or made.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "project/ProjectManager.h"
#include "tests/support/fake_project_frame.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/recording_sink.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

class ProjectDamagedFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("brumaphon_damaged_" + std::to_string(::getpid()));
    fs::remove_all(root);
    folder = root / "songs";
    copies = folder / "songTempSaveFiles";
    outside = root / "outside";
  }
  void TearDown() override { fs::remove_all(root); }

  bool Save(int generation, TProjectFileSystem* disk = nullptr) {
    FakeProjectFrame frame;
    AddDocumentOfEveryKind(frame, folder.string(), std::to_string(generation));
    TProjectManager manager(nullptr);
    manager.SetFrame(&frame);
    manager.SetFileSystem(disk);
    return manager.SaveTo(Song(), false);
  }
  // The generation every document reopened holds; -1 when they differ, 0 with error when the read fails.
  int Reopened(std::string& error) {
    FakeProjectFrame frame;
    TProjectManager reader(nullptr);
    reader.SetFrame(&frame);
    if (reader.Read(Song(), error) != 1) return 0;
    if (frame.documents.size() != 5) return -1;
    for (auto& doc : frame.documents)
      if (doc->contents != frame.documents.front()->contents) return -1;
    return std::stoi(frame.documents.front()->contents);
  }
  std::string Song() const { return (folder / "song.bqp").string(); }
  std::vector<std::string> Names(const fs::path& where) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(where)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path root;
  fs::path folder;
  fs::path copies;
  fs::path outside;
};

TEST_F(ProjectDamagedFilesTest, AProjectActsOnlyOnWhatItsOwnSaveWroteWhole) {
  const fs::path record = copies / "ProjectSaveCommit";
  const fs::path owner = copies / "ProjectOwner";
  const fs::path saving = folder / "song.bqp.saving";
  const fs::path draft = copies / "ProjectSaveCommit.new";
  const fs::path secret = outside / "secret.txt";
  const fs::path nowhere = outside / "nowhere.txt";
  // What can stand under a name instead of the file a save writes there.
  const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> foreign = {
      {"a link to a file outside", [&](const fs::path& at) { fs::create_symlink(secret, at); }},
      {"a link that leads nowhere", [&](const fs::path& at) { fs::create_symlink(nowhere, at); }},
      {"a pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }},
      {"a folder", [](const fs::path& at) { fs::create_directory(at); }},
  };
  const auto replace = [](const fs::path& at, const std::function<void(const fs::path&)>& make) {
    fs::remove(at);
    make(at);
  };
  const auto withCrLf = [](const std::string& text) {
    std::string crlf;
    for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return crlf;
  };
  struct Row {
    std::string what;
    bool committed;                 // a save of generation 2 committed but not finished first
    std::function<void()> damage;
    int generation;                 // the whole version that opens; 0: nothing changes
    std::string told;               // then, what the open and the save say was found
  };
  std::vector<Row> rows = {
      {"commit record \"x\"", true, [&] { WriteFile(record, "x"); }, 0, "is damaged: it is no whole record of a save"},
      {"commit record empty", true, [&] { WriteFile(record, ""); }, 0, "is damaged: it is no whole record of a save"},
      {"commit record cut short", true,
       [&] {
         const std::string text = ReadFile(record);
         WriteFile(record, text.substr(0, text.size() / 2));
       },
       0, "is damaged: it is no whole record of a save"},
      {"commit record with Windows line ends", true, [&] { WriteFile(record, withCrLf(ReadFile(record))); }, 2, ""},
      // The version before the save is whole: the save is taken back.
      {"the text of the save removed after the commit", true, [&] { fs::remove(saving); }, 1, ""},
      // A copy has replaced an old one already: neither version is whole.
      {"the text removed after a copy was renamed", true,
       [&] {
         fs::remove(saving);
         fs::rename(copies / "newProjectWindowFile0.bqt", copies / "savedProjectWindowFile0.bqt");
       },
       0, "It cannot be finished, since the text of that save \"" + saving.string() + "\" is gone"},
      {"owner record empty", false, [&] { WriteFile(owner, ""); }, 1, ""},
      {"owner record with Windows line ends", false, [&] { WriteFile(owner, withCrLf(ReadFile(owner))); }, 1, ""},
      {"owner record of the older form with a Windows line end", false, [&] { WriteFile(owner, "../song.bqp\r\n"); },
       1, ""},
  };
  for (const auto& [kind, make] : foreign) {
    // The owner record is the folder's: it is refused, never replaced.
    rows.push_back({"ProjectOwner " + kind, false, [&, make = make] { replace(owner, make); }, -1,
                    "The file \"" + owner.string() + "\" cannot be used: "});
    // The save's own leftovers are set aside; a folder there is refused.
    const bool isFolder = kind == "a folder";
    for (const fs::path& leftover : {saving, draft})
      rows.push_back({leftover.filename().string() + " " + kind, false,
                      [&, leftover, make = make] { replace(leftover, make); }, isFolder ? 0 : 1,
                      isFolder ? "The file \"" + leftover.string() + "\" cannot be used: " : ""});
  }

  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    fs::remove_all(root);
    fs::create_directories(folder);
    fs::create_directories(outside);
    WriteFile(secret, "not the project's");
    RecordingSink sink;
    ASSERT_TRUE(Save(1));
    if (row.committed) {
      StopAfterCommit stop;
      EXPECT_FALSE(Save(2, &stop));
      ASSERT_TRUE(stop.committed);
    }
    row.damage();
    const auto before = Snapshot(root);

    std::string error;
    const int opened = Reopened(error);
    if (row.generation == 0) {
      // Nothing is read, nothing saved, nothing changed.
      EXPECT_EQ(opened, 0);
      EXPECT_NE(error.find(row.told), std::string::npos) << error;
      EXPECT_NE(error.find("Nothing was changed."), std::string::npos) << error;
      EXPECT_FALSE(Save(3));
      ASSERT_FALSE(sink.messages().empty());
      EXPECT_EQ(sink.messages().back().text, "Cannot save Project: " + error);
      EXPECT_EQ(Snapshot(root), before);
      continue;
    }
    // The whole version opens (the owner record's rows: the one before),
    // then a save of generation 3 stands, or is refused and changes nothing.
    EXPECT_EQ(opened, row.generation > 0 ? row.generation : 1) << error;
    const bool saved = Save(3);
    if (row.generation < 0) {
      EXPECT_FALSE(saved);
      ASSERT_FALSE(sink.messages().empty());
      EXPECT_NE(sink.messages().back().text.find(row.told), std::string::npos) << sink.messages().back().text;
      EXPECT_EQ(Snapshot(root), before);
      continue;
    }
    EXPECT_TRUE(saved);
    EXPECT_EQ(Reopened(error), 3) << error;
    EXPECT_EQ(Names(copies), (std::vector<std::string>{"ProjectOwner", "savedProjectWindowFile0.bqt",
                                                        "savedProjectWindowFile1.bqy", "savedProjectWindowFile2.bqm",
                                                        "savedProjectWindowFile3.wav", "savedProjectWindowFile4.bqf"}));
    EXPECT_FALSE(fs::exists(fs::symlink_status(saving)));
    // Nothing outside was written or made.
    EXPECT_EQ(Names(outside), std::vector<std::string>{"secret.txt"});
    EXPECT_EQ(ReadFile(secret), "not the project's");
  }
}

}  // namespace
