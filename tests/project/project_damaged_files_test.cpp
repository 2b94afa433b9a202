// Damaged and foreign files where a project keeps its records, its copies
// and the text of its save, a save killed part-way through its finish, and
// what the user then does as a box advises: each row opens the project and
// saves it, then looks at the disk. Either every file of the project and
// every file outside is byte for byte as before (and the open and the save
// say what was found), or the project is one whole version that opens
// again, never documents of two saves, and nothing outside it was written
// or made.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "project/ProjectManager.h"
#include "project/ProjectRecords.h"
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

  // Each generation's project text differs from the others' (the frame
  // stands elsewhere), as a real save's mostly does; with sameTexts every
  // generation writes one text.
  bool Save(int generation, TProjectFileSystem* disk = nullptr) {
    FakeProjectFrame frame;
    AddDocumentOfEveryKind(frame, folder.string(), std::to_string(generation));
    if (!sameTexts) frame.frame.Left = generation;
    TProjectManager manager(nullptr);
    manager.SetFrame(&frame);
    manager.SetFileSystem(disk);
    return manager.SaveTo(Song(), false);
  }
  // The generation every document reopened holds; -1 when they differ, 0
  // with error when the read fails. Opened as the program opens it: its
  // recovery, then the read.
  int Reopened(std::string& error) {
    FakeProjectFrame frame;
    TProjectManager reader(nullptr);
    reader.SetFrame(&frame);
    EXPECT_TRUE(reader.RecoverForOpen(Song(), error));
    if (reader.Read(Song(), error) != 1) return 0;
    if (frame.documents.size() != 5) return -1;
    for (auto& doc : frame.documents)
      if (doc->contents != frame.documents.front()->contents) return -1;
    return std::stoi(frame.documents.front()->contents);
  }
  std::string Song() const { return (folder / song).string(); }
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
  std::string song = "song.bqp";
  bool sameTexts = false;
};

TEST_F(ProjectDamagedFilesTest, AProjectActsOnlyOnWhatItsOwnSaveWroteWhole) {
  const fs::path record = copies / "ProjectSaveCommit";
  const fs::path recordCopy = copies / "ProjectSaveCommitCopy";
  const fs::path owner = copies / "ProjectOwner";
  const fs::path saving = folder / "song.bqp.saving";
  const fs::path draft = copies / "ProjectSaveCommit.new";
  const fs::path pendingWave = copies / "newProjectWindowFile3.wav";
  const fs::path oldFolder = copies / "savedProjectWindowFile12.wav";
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
  const auto flipByte3 = [](const fs::path& at) {
    std::string text = ReadFile(at);
    text[3] = static_cast<char>(text[3] ^ 1);
    WriteFile(at, text);
  };
  // Both records changed alike, each whole as a record.
  const auto editRecords = [&](const std::function<void(TCommitRecord&)>& edit) {
    TCommitRecord read;
    ASSERT_TRUE(read.Read(ReadFile(record)));
    edit(read);
    WriteFile(record, read.Text());
    WriteFile(recordCopy, read.Text());
  };
  // What the user moves out of the folder, to put back as a box says.
  std::string kept;
  const auto keep = [&](const fs::path& at) {
    kept = ReadFile(at);
    fs::remove(at);
  };
  const auto moveOut = [&](const fs::path& at) { fs::rename(at, outside / at.filename()); };
  struct Row {
    std::string what;
    int renamed;                   // -1: only generation 1 saved; else generation 2 committed with as many renames
                                   // of its finish done (its copies in turn, then its text)
    std::function<void()> damage;
    int opens;                     // the whole generation that opens; 0: nothing is read or changed
    std::string told;              // what the open, the save or a box of them says was found
    bool saves = true;             // a save of generation 3 then stands; else it is refused and nothing changes
    std::function<void()> advice = {};  // then the user does as the box says
    int afterAdvice = 0;           // the generation that then opens; 0: again nothing is read or changed
    std::string adviceTold = {};
    std::vector<std::string> stays = {};  // names left in the copies' folder besides the project's own
    std::string name = "song.bqp";
    bool first = false;            // generation 2 is the project's first save
    bool sameTexts = false;        // every generation writes one project text
  };
  const std::string damagedRecord = "is damaged: it is no whole record of a save";
  const std::string cannotTell = "It cannot be told whether that save committed";
  const std::string takenBack = "that did not finish was taken back, since its text";
  const std::string folderLeft = "The folder \"" + oldFolder.string() + "\" stands under the name of a copy";
  std::vector<Row> rows = {
      // One record that does not read: its copy tells the save, which is finished.
      {"commit record \"x\"", 0, [&] { WriteFile(record, "x"); }, 2, ""},
      {"commit record empty", 0, [&] { WriteFile(record, ""); }, 2, ""},
      {"commit record cut short", 0,
       [&] {
         const std::string text = ReadFile(record);
         WriteFile(record, text.substr(0, text.size() / 2));
       },
       2, ""},
      {"commit record and its copy with Windows line ends", 0,
       [&] {
         WriteFile(record, withCrLf(ReadFile(record)));
         WriteFile(recordCopy, withCrLf(ReadFile(recordCopy)));
       },
       2, ""},
      {"byte 3 of the record flipped after two renames of the finish", 2, [&] { flipByte3(record); }, 2, ""},
      {"the record removed after two renames of the finish", 2, [&] { fs::remove(record); }, 2, ""},
      // Neither record reads, or both are gone: it cannot be told which save
      // each copy belongs to, also once they are moved out as the box said before.
      {"byte 3 of the record and of its copy flipped after two renames", 2,
       [&] {
         flipByte3(record);
         flipByte3(recordCopy);
       },
       0, damagedRecord, true,
       [&] {
         moveOut(record);
         moveOut(recordCopy);
       },
       0, cannotTell},
      // Nothing of the save is left but its damaged records: whether the
      // project file and its copies are that save, the user knows, and the
      // box says which files to move out then.
      {"byte 3 of the record and of its copy flipped after the finish renamed the text", 6,
       [&] {
         flipByte3(record);
         flipByte3(recordCopy);
       },
       0,
       "If the project file and its copies hold the save you made last, move \"" + record.string() + "\" and \"" +
           recordCopy.string() + "\" out of the folder, then open the project again.",
       true,
       [&] {
         fs::remove(record);
         fs::remove(recordCopy);
       },
       2},
      {"the record and its copy removed after two renames", 2,
       [&] {
         fs::remove(record);
         fs::remove(recordCopy);
       },
       0, cannotTell},
      // The box names the copies in the order of their numbers.
      {"the record and its copy removed after two renames, a copy numbered 10 beside", 2,
       [&] {
         fs::remove(record);
         fs::remove(recordCopy);
         WriteFile(copies / "newProjectWindowFile10.bqm", "9");
       },
       0,
       "left: the copies \"" + (copies / "newProjectWindowFile2.bqm").string() + "\", \"" +
           (copies / "newProjectWindowFile3.wav").string() + "\" and 2 more, the text"},
      // A text that no record names beside a whole version is nobody's: it
      // stays, and the open says so and what else it did.
      {"a file of junk under the name of the text", -1, [&] { WriteFile(saving, "junk"); }, 1,
       "No record of a save names the file \"" + saving.string() + "\": it was left as it is, and the project is "
       "opened as its file \"" + (folder / "song.bqp").string() + "\" names it."},
      {"a file of junk under the name of the text after the finish renamed the text", 6,
       [&] { WriteFile(saving, "junk"); }, 2,
       "A save of the project \"" + (folder / "song.bqp").string() +
           "\" that did not finish was finished. The file \"" + saving.string() +
           "\" is not the text of that save: it was left as it is."},
      // A text that names the copies there may be the text of a save whose
      // copies took their names already.
      {"the records removed after the finish renamed every copy", 5,
       [&] {
         fs::remove(record);
         fs::remove(recordCopy);
       },
       0, cannotTell},
      // The version before the save is whole: the save is taken back, and the open says so.
      {"the text of the save removed after the commit", 0, [&] { fs::remove(saving); }, 1, takenBack},
      {"a wrong text checksum in both records", 0, [&] { editRecords([](TCommitRecord& r) { r.textChecksum ^= 1; }); },
       1, takenBack},
      // A copy has replaced an old one already: neither version is whole.
      {"the text removed after a copy was renamed", 1, [&] { keep(saving); }, 0,
       "It cannot be finished, since the text of that save \"" + saving.string() + "\" is gone", true,
       [&] { WriteFile(saving, kept); }, 2},
      // A copy renamed already and changed since is no copy of the version
      // before: the save is not taken back, and only its text is asked back;
      // with it, the save can be had with the copy as it stands.
      {"the text removed and the renamed copy changed after a copy was renamed", 1,
       [&] {
         keep(saving);
         WriteFile(copies / "savedProjectWindowFile0.bqt", "7");
       },
       0,
       "the text of that save \"" + saving.string() + "\" is gone, and the project cannot go back to the version " +
           "before it: some of its copies have replaced the ones before it already. Nothing was changed. To go on, " +
           "put back \"" + saving.string() + "\" as that save wrote it, then open the project again.",
       true, [&] { WriteFile(saving, kept); }, 0,
       "Nothing was changed. To open that save with \"" + (copies / "savedProjectWindowFile0.bqt").string() +
           "\" as it stands now, finish it by hand: rename "},
      {"a wrong text checksum in both records after a copy was renamed", 1,
       [&] { editRecords([](TCommitRecord& r) { r.textChecksum ^= 1; }); }, 0,
       "its text \"" + saving.string() + "\" is not as its record \"" + record.string() + "\" says that save wrote it"},
      {"a pending copy removed after two renames", 2, [&] { keep(pendingWave); }, 0,
       "its copy \"" + pendingWave.string() + "\" is missing", true, [&] { WriteFile(pendingWave, kept); }, 2},
      // The record disagrees with a copy that is there: the box says so.
      {"a pending copy changed after two renames", 2, [&] { WriteFile(pendingWave, "9"); }, 0,
       "its copy \"" + pendingWave.string() + "\" is not as its record \"" + record.string() +
           "\" says that save wrote it (its size is the one the record gives, but not its bytes)"},
      // A record that lacks a copy its save's text names is no record the disk
      // matches: the version before, whole as its own record shows, opens.
      {"both records lacking the line of a pending copy", 0,
       [&] { editRecords([](TCommitRecord& r) { r.copies.erase(r.copies.begin() + 3); }); }, 1,
       "its record \"" + record.string() + "\" does not name the copy \"" + pendingWave.string() +
           "\" that the folder holds"},
      {"both records lacking the line of a copy renamed already", 4,
       [&] { editRecords([](TCommitRecord& r) { r.copies.erase(r.copies.begin() + 3); }); }, 0,
       "its record \"" + record.string() + "\" does not agree with the text of that save"},
      // A folder under a copy's name: the one the finish gives a pending
      // copy stops the finish (the read goes on from the committed save);
      // one under an old copy's name stays and is named once by each save.
      {"a folder under the saved name of a pending copy", 0,
       [&] {
         fs::remove(copies / "savedProjectWindowFile3.wav");
         fs::create_directory(copies / "savedProjectWindowFile3.wav");
       },
       2, "\"" + (copies / "savedProjectWindowFile3.wav").string() + "\" cannot be used: it is a folder, not a file.",
       false, [&] { fs::remove(copies / "savedProjectWindowFile3.wav"); }, 2},
      {"a folder under an old copy's name at the save", -1, [&] { fs::create_directory(oldFolder); }, 1, folderLeft,
       true, {}, 0, {}, {"savedProjectWindowFile12.wav"}},
      {"a folder under an old copy's name at the open", 0, [&] { fs::create_directory(oldFolder); }, 2, folderLeft,
       true, {}, 0, {}, {"savedProjectWindowFile12.wav"}},
      // Without record or draft, new copies and no text are of a save killed
      // while it wrote them; where the version before it is not whole they
      // stay, and moved out as told nothing else changes.
      {"copies of a save killed before its text, the version before it not whole", -1,
       [&] {
         WriteFile(copies / "newProjectWindowFile0.bqt", "9");
         fs::remove(copies / "savedProjectWindowFile2.bqm");
       },
       0, "and they cannot go, since the project file", true, [&] { moveOut(copies / "newProjectWindowFile0.bqt"); },
       0, "that the project names is missing"},
      {"owner record empty", -1, [&] { WriteFile(owner, ""); }, 1, ""},
      {"owner record with Windows line ends", -1, [&] { WriteFile(owner, withCrLf(ReadFile(owner))); }, 1, ""},
      {"owner record of the older form with a Windows line end", -1, [&] { WriteFile(owner, "../song.bqp\r\n"); },
       1, ""},
      // A project whose name ends in a blank keeps it in its records.
      {"a project named with a space at its end", 0, [] {}, 2, "", true, {}, 0, {}, {}, "song.bqp "},
      {"a project named with a tab at its end", 0, [] {}, 2, "", true, {}, 0, {}, {}, "song.bqp\t"},
      // Killed after its commit, the first save leaves only its text and the folder.
      {"the first save killed after its commit", 0, [] {}, 2, "", true, {}, 0, {}, {}, "song.bqp", true},
      // The text of a committed save in place (renamed over the project file
      // by hand, or the one rename of its finish that reached the disk): the
      // save is finished, never taken back; with a copy missing nothing
      // changes, and the box says which to put back.
      {"the text renamed over the project file before any copy took its saved name", 0,
       [&] { fs::rename(saving, folder / "song.bqp"); }, 2, ""},
      {"the text renamed over the project file, a pending copy removed", 0,
       [&] {
         fs::rename(saving, folder / "song.bqp");
         keep(pendingWave);
       },
       0, "Nothing was changed. To go on, put back \"" + pendingWave.string() + "\"", true,
       [&] { WriteFile(pendingWave, kept); }, 2},
      // A save whose text is the one before it byte for byte has its text in place.
      {"the text of the save removed after the commit, the same text as the one before", 0,
       [&] { fs::remove(saving); }, 2, "", true, {}, 0, {}, {}, "song.bqp", false, true},
      // Without its copies' folder the text of a committed save names copies
      // that are nowhere: nothing changes until the folder is back.
      {"the copies' folder moved away before the rename of the text", 5, [&] { moveOut(copies); }, 0,
       "The folder of the project's documents \"" + copies.string() + "\" is missing", true,
       [&] { fs::rename(outside / copies.filename(), copies); }, 2},
      // What a power loss can leave of a save whose commit did not reach the
      // disk: the name of the record's copy without its bytes, the copies'
      // names lost (as writers' renames not flushed yet). Its draft shows
      // that nothing of it took its place: it goes.
      {"the record's rename lost, its copy's name left empty", 0,
       [&] {
         fs::rename(record, draft);
         WriteFile(recordCopy, "");
       },
       1, ""},
      {"the record's rename lost, its copy's name left empty, the same text as the one before", 0,
       [&] {
         fs::rename(record, draft);
         WriteFile(recordCopy, "");
       },
       1, "", true, {}, 0, {}, {}, "song.bqp", false, true},
      {"the record's rename lost, its copy whole", 0, [&] { fs::rename(record, draft); }, 1, ""},
      {"the record's rename lost, its copy's name left with half its bytes", 0,
       [&] {
         fs::rename(record, draft);
         const std::string half = ReadFile(recordCopy);
         WriteFile(recordCopy, half.substr(0, half.size() / 2));
       },
       1, ""},
      {"the record's rename and its copy lost, two copies' names lost", 0,
       [&] {
         fs::rename(record, draft);
         fs::remove(recordCopy);
         fs::remove(copies / "newProjectWindowFile1.bqy");
         fs::remove(pendingWave);
       },
       1, ""},
      {"the record's rename and its copy lost, every copy's name lost", 0,
       [&] {
         fs::rename(record, draft);
         fs::remove(recordCopy);
         for (const std::string& name : Names(copies))
           if (name.rfind("newProjectWindowFile", 0) == 0) fs::remove(copies / name);
       },
       1, ""},
  };
  for (const auto& [kind, make] : foreign) {
    // The owner record is the folder's: it is refused, never replaced.
    rows.push_back({"ProjectOwner " + kind, -1, [&, make = make] { replace(owner, make); }, 1,
                    "The file \"" + owner.string() + "\" cannot be used: ", false, [&] { fs::remove(owner); }, 1});
    // The save's own leftovers are set aside; a folder there is refused.
    const bool isFolder = kind == "a folder";
    for (const fs::path& leftover : {saving, draft})
      rows.push_back({leftover.filename().string() + " " + kind, -1,
                      [&, leftover, make = make] { replace(leftover, make); }, isFolder ? 0 : 1,
                      isFolder ? "The file \"" + leftover.string() + "\" cannot be used: " : "", true,
                      isFolder ? std::function<void()>([leftover] { fs::remove(leftover); }) : nullptr, 1});
  }

  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    song = row.name;
    sameTexts = row.sameTexts;
    const fs::path text = folder / (row.name + ".saving");
    fs::remove_all(root);
    fs::create_directories(folder);
    fs::create_directories(outside);
    WriteFile(secret, "not the project's");
    RecordingSink sink;
    if (!row.first) ASSERT_TRUE(Save(1));
    if (row.renamed >= 0) {
      StopAfterCommit stop;
      stop.finishRenames = row.renamed;
      EXPECT_FALSE(Save(2, &stop));
      ASSERT_TRUE(stop.committed);
    }
    row.damage();
    auto before = Snapshot(root);

    std::string error;
    int opened = Reopened(error);
    bool told = row.told.empty();
    if (row.opens == 0) {
      // Nothing is read, nothing saved, nothing changed.
      EXPECT_EQ(opened, 0);
      EXPECT_NE(error.find(row.told), std::string::npos) << error;
      EXPECT_NE(error.find("Nothing was changed."), std::string::npos) << error;
      EXPECT_FALSE(Save(3));
      ASSERT_FALSE(sink.messages().empty());
      EXPECT_EQ(sink.messages().back().text, "Cannot save Project: " + error);
      EXPECT_EQ(Snapshot(root), before);
      if (!row.advice) continue;
      // Done as the box says, the project opens whole, or nothing changes again.
      row.advice();
      before = Snapshot(root);
      opened = Reopened(error);
      if (row.afterAdvice == 0) {
        EXPECT_EQ(opened, 0);
        EXPECT_NE(error.find(row.adviceTold), std::string::npos) << error;
        // Where recovery cannot tell, no save changes anything either.
        if (error.find("Nothing was changed.") != std::string::npos) EXPECT_FALSE(Save(3));
        EXPECT_EQ(Snapshot(root), before);
        continue;
      }
      EXPECT_EQ(opened, row.afterAdvice) << error;
      told = true;
    } else {
      // The whole version opens; a save of generation 3 stands, or is refused and changes nothing.
      EXPECT_EQ(opened, row.opens) << error;
      if (!row.saves) {
        const auto opened = Snapshot(root);
        EXPECT_FALSE(Save(3));
        ASSERT_FALSE(sink.messages().empty());
        EXPECT_NE(sink.messages().back().text.find(row.told), std::string::npos) << sink.messages().back().text;
        EXPECT_EQ(Snapshot(root), opened);
        if (!row.advice) continue;
        row.advice();
        EXPECT_EQ(Reopened(error), row.afterAdvice) << error;
        told = true;
      }
    }
    EXPECT_TRUE(Save(3));
    for (const RecordedMessage& message : sink.messages()) told = told || message.text.find(row.told) != std::string::npos;
    EXPECT_TRUE(told) << row.told;
    EXPECT_EQ(Reopened(error), 3) << error;
    std::vector<std::string> names = {"ProjectOwner",
                                      "ProjectVersion",
                                      "savedProjectWindowFile0.bqt",
                                      "savedProjectWindowFile1.bqy",
                                      "savedProjectWindowFile2.bqm",
                                      "savedProjectWindowFile3.wav",
                                      "savedProjectWindowFile4.bqf"};
    names.insert(names.end(), row.stays.begin(), row.stays.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(Names(copies), names);
    EXPECT_FALSE(fs::exists(fs::symlink_status(text)));
    // The owner record keeps the project's name byte for byte.
    std::string named;
    bool older = false;
    EXPECT_TRUE(ReadOwnerRecord(ReadFile(owner), copies.string(), named, older));
    EXPECT_EQ(fs::path(named).filename().string(), row.name);
    // Nothing outside was written or made.
    EXPECT_EQ(Names(outside), std::vector<std::string>{"secret.txt"});
    EXPECT_EQ(ReadFile(secret), "not the project's");
  }
}

}  // namespace
