// What the next read or save of a project finds after a save that did not
// finish, on the real file system: a committed save reached through another
// spelling of the project's path is finished, the writers' temporary files
// go (and nothing else of the user's), and on a medium that cannot be
// changed nothing is touched while the read goes on from the committed state.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "foundation/Files/ReplaceFile.h"
#include "foundation/Files/filesalg.h"
#include "project/ProjectManager.h"
#include "tests/support/fake_project_frame.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/read_only_view.h"
#include "tests/support/recording_sink.h"

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

class ProjectRecoveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string id = std::to_string(::getpid()) + "_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    root = fs::temp_directory_path() / ("brumaphon_recovery_" + id);
    fs::remove_all(root);
    folder = root / "songs";
    fs::create_directories(folder);
    fs::create_directory_symlink(folder, root / "link");
  }
  void TearDown() override { fs::remove_all(root); }

  // A wave and a music without files of their own, a players document with one.
  static void AddDocuments(FakeProjectFrame& frame, const fs::path& where, int generation) {
    const std::string text = std::to_string(generation);
    frame.Add(DocumentKindWave, "w", "", text, true);
    frame.Add(DocumentKindMusic, "m", "", text, true);
    frame.Add(DocumentKindPlayerSet, "p", (where / "p.bqy").string(), text, true);
  }
  // A program holding the documents of the generation, ready to save them;
  // its boxes go to sink.
  struct Program {
    Program(const fs::path& where, int generation) {
      AddDocuments(frame, where, generation);
      manager.SetFrame(&frame);
    }
    RecordingSink sink;
    FakeProjectFrame frame;
    TProjectManager manager{nullptr};
  };
  // The documents of the generation saved whole into the project.
  bool SaveWhole(int generation) {
    Program program(folder, generation);
    return program.manager.SaveTo(Project(), false);
  }
  // Generation 1 saved whole, then generation 2 committed through the spelling but not finished.
  void SaveCommittedButUnfinished(const std::string& spelling) {
    RecordingSink sink;
    FakeProjectFrame first;
    AddDocuments(first, folder, 1);
    TProjectManager manager(nullptr);
    manager.SetFrame(&first);
    ASSERT_TRUE(manager.SaveTo(Project(), false));
    FakeProjectFrame second;
    AddDocuments(second, folder, 2);
    StopAfterCommit disk;
    manager.SetFrame(&second);
    manager.SetFileSystem(&disk);
    EXPECT_FALSE(manager.SaveTo(spelling, false));
    ASSERT_TRUE(disk.committed);
    ASSERT_TRUE(fs::exists(folder / "demoTempSaveFiles/ProjectSaveCommit"));
  }
  // The contents of every document read from the project file; "" when the read fails.
  static std::string Reopened(const std::string& file, std::string& error) {
    FakeProjectFrame frame;
    TProjectManager reader(nullptr);
    reader.SetFrame(&frame);
    if (reader.Read(file, error) != 1) return "";
    return frame.Contents();
  }
  std::string Project() const { return (folder / "demo.bqp").string(); }
  std::vector<std::string> CopyFolderNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder / "demoTempSaveFiles"))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path root;
  fs::path folder;
};

const std::string generationOne = "Doc 1=1;Doc 2=1;Doc 3=1;";
const std::string generationTwo = "Doc 1=2;Doc 2=2;Doc 3=2;";

TEST_F(ProjectRecoveryTest, ACommittedSaveIsFinishedWhicheverWayThePathIsSpelled) {
  const struct {
    const char* what;
    std::string savedAs;
    std::string readAs;
  } cases[] = {
      {"saved through a link", (root / "link/demo.bqp").string(), Project()},
      {"read through a link", Project(), (root / "link/demo.bqp").string()},
      {"read through ..", Project(), (folder / "../songs/demo.bqp").string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder);
    fs::create_directories(folder);
    SaveCommittedButUnfinished(c.savedAs);
    std::string error;
    EXPECT_EQ(Reopened(c.readAs, error), generationTwo) << error;
    EXPECT_EQ(CopyFolderNames(),
              (std::vector<std::string>{"ProjectOwner", "ProjectVersion", "savedProjectWindowFile0.bqy",
                                        "savedProjectWindowFile1.bqm", "savedProjectWindowFile2.wav"}));
    EXPECT_FALSE(fs::exists(Project() + ".saving"));
  }
}

TEST_F(ProjectRecoveryTest, ARecordOfAnOlderVersionIsFinishedWhereItStillFitsAndAnotherProjectsIsLeftAlone) {
  // Older versions named the files in the record by their whole paths, and
  // the copies by their names alone; they wrote no copy of the record.
  const auto spellRecordAsOlderVersions = [&](const fs::path& project) {
    const fs::path record = folder / "demoTempSaveFiles/ProjectSaveCommit";
    fs::remove(folder / "demoTempSaveFiles/ProjectSaveCommitCopy");
    std::ifstream in(record);
    std::string rest;
    for (std::string line; std::getline(in, line);)
      if (line.rfind("newProjectWindowFile", 0) == 0) rest += line.substr(0, line.find(' ')) + "\n";
    in.close();
    WriteFile(record, project.string() + "\n" + project.string() + ".saving\n" + rest);
  };
  const fs::path elsewhere = root / "elsewhere";
  const struct {
    const char* what;
    std::function<void()> after;  // what happened to the project after the kill
    fs::path recordedAs;          // where the record says the project was saved
    std::string readAs;
    bool finished;
  } cases[] = {
      {"an older record in place", [] {}, folder / "demo.bqp", Project(), true},
      {"an older record, the folder moved since",
       [&] {
         fs::rename(folder, root / "moved");
         fs::create_directories(folder);
       },
       folder / "demo.bqp", (root / "moved/demo.bqp").string(), true},
      // The project the record names is still there: it is that project's save.
      {"an older record of a project still at its place", [&] { fs::copy(Project(), elsewhere / "demo.bqp"); },
       elsewhere / "demo.bqp", Project(), false},
      // "demo.xml" shares the folder of "demo.bqp"'s copies.
      {"the record of another project beside it", [&] { fs::copy(Project(), folder / "demo.xml"); }, "",
       (folder / "demo.xml").string(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root / "moved");
    fs::remove_all(elsewhere);
    fs::create_directories(elsewhere);
    fs::remove_all(folder);
    fs::create_directories(folder);
    SaveCommittedButUnfinished(Project());
    if (!c.recordedAs.empty()) spellRecordAsOlderVersions(c.recordedAs);
    c.after();
    const fs::path where = fs::path(c.readAs).parent_path();
    const auto before = Snapshot(where);
    std::string error;
    const std::string contents = Reopened(c.readAs, error);
    if (c.finished) {
      EXPECT_EQ(contents, generationTwo) << error;
      EXPECT_FALSE(fs::exists(where / "demoTempSaveFiles/ProjectSaveCommit"));
      continue;
    }
    // Neither read nor saved, and nothing changed.
    EXPECT_EQ(contents, "");
    const std::string recorded = c.recordedAs.empty() ? Project() : c.recordedAs.string();
    EXPECT_EQ(error, "The folder \"" + (where / "demoTempSaveFiles").string() + "\" holds a save of the project \"" +
                         recorded + "\" that did not finish: open that project to finish it.");
    Program program(folder, 3);
    TProjectManager& manager = program.manager;
    RecordingSink& sink = program.sink;
    EXPECT_FALSE(manager.SaveTo(c.readAs, false));
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].text, "Cannot save Project: " + error);
    EXPECT_EQ(Snapshot(where), before);
  }
}

TEST_F(ProjectRecoveryTest, AnEarlierVersionsSaveKilledBeforeItsRecordOpensAsTheVersionBeforeIt) {
  // What the save of the version whose record's rename was its commit left,
  // made by that save itself (scripts/earlier-save-fixtures): killed as it
  // began its text, half way through the text, before the record's draft,
  // half way through the draft, and before the draft's rename. Without its
  // record that save never committed.
  const std::string song = (folder / "song.bqp").string();
  for (const char* state : {"text_empty", "text_half", "text_whole", "draft_half", "draft_whole"}) {
    SCOPED_TRACE(state);
    fs::remove_all(folder);
    fs::copy(fs::path(BRUMAPHON_TEST_DATA) / "earlier_save_killed" / state, folder, fs::copy_options::recursive);
    ASSERT_TRUE(fs::exists(folder / "songTempSaveFiles/newProjectWindowFile4.bqf"));
    std::string error;
    EXPECT_EQ(Reopened(song, error), "Doc 1=1;Doc 2=1;Doc 3=1;Doc 4=1;Doc 5=1;") << error;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder / "songTempSaveFiles"))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"ProjectOwner", "savedProjectWindowFile0.bqt",
                                               "savedProjectWindowFile1.bqy", "savedProjectWindowFile2.bqm",
                                               "savedProjectWindowFile3.wav", "savedProjectWindowFile4.bqf"}));
    EXPECT_FALSE(fs::exists(song + ".saving"));
    // The next save stands.
    RecordingSink sink;
    FakeProjectFrame frame;
    AddDocumentOfEveryKind(frame, folder.string(), "2");
    TProjectManager manager(nullptr);
    manager.SetFrame(&frame);
    EXPECT_TRUE(manager.SaveTo(song, false));
    EXPECT_EQ(Reopened(song, error), "Doc 1=2;Doc 2=2;Doc 3=2;Doc 4=2;Doc 5=2;") << error;
  }
}

TEST_F(ProjectRecoveryTest, ARenamedProjectWhoseSaveCannotBeToldNamesTheFilesToRenameBack) {
  // The project and its folder renamed after the commit, the text of the save
  // left under its old name: the save may be another project's.
  SaveCommittedButUnfinished(Project());
  const std::string song = (folder / "song.bqp").string();
  const std::string songFolder = (folder / "songTempSaveFiles").string();
  fs::rename(Project(), song);
  fs::rename(folder / "demoTempSaveFiles", songFolder);
  const auto before = Snapshot(folder);
  std::string error;
  EXPECT_EQ(Reopened(song, error), "");
  EXPECT_EQ(error, "The folder \"" + songFolder + "\" holds a save of the project \"" + Project() +
                       "\" that did not finish. To finish it, rename \"" + song + "\" back to \"" + Project() +
                       "\" and \"" + songFolder + "\" back to \"" + (folder / "demoTempSaveFiles").string() +
                       "\", then open \"" + Project() + "\".");
  EXPECT_EQ(Snapshot(folder), before);
  // Done as it says, the save is finished.
  fs::rename(song, Project());
  fs::rename(songFolder, folder / "demoTempSaveFiles");
  EXPECT_EQ(Reopened(Project(), error), generationTwo) << error;
}

TEST_F(ProjectRecoveryTest, ARecordOfTheSaveThatGrewPastItsBoundIsRefusedUnreadWithItsSize) {
  // A record is a few lines; one of a megabyte and more is no record of a
  // save. The record and its copy both grew: no record tells the save.
  SaveCommittedButUnfinished(Project());
  const fs::path record = folder / "demoTempSaveFiles/ProjectSaveCommit";
  fs::resize_file(record, (std::uintmax_t{1} << 20) + 1);
  fs::resize_file(folder / "demoTempSaveFiles/ProjectSaveCommitCopy", (std::uintmax_t{1} << 20) + 1);
  const auto before = Snapshot(folder);
  std::string error;
  EXPECT_EQ(Reopened(Project(), error), "");
  EXPECT_EQ(error.rfind("Cannot read the file \"" + record.string() +
                            "\": it holds 1048577 bytes, more than the 1048576 bytes that a file of this kind may "
                            "hold. Cannot read the file \"" + record.string() + "Copy\": it holds 1048577 bytes",
                        0),
            0u)
      << error;
  EXPECT_EQ(Snapshot(folder), before);
}

TEST_F(ProjectRecoveryTest, ACopiesFolderThatIsALinkOrNoFolderIsRefusedBeforeAnythingIsTouched) {
  // Another project beside this one, saved whole with its copies.
  ASSERT_TRUE(SaveWhole(1));
  fs::rename(Project(), folder / "other.bqp");
  fs::rename(folder / "demoTempSaveFiles", folder / "otherTempSaveFiles");
  const std::string copies = (folder / "demoTempSaveFiles").string();
  const struct {
    const char* what;
    std::function<void()> make;
    std::string wayOn;
  } cases[] = {
      // Its owner record names this project: it was this project's folder.
      {"a link to another project's copies",
       [&] { fs::create_directory_symlink(folder / "otherTempSaveFiles", folder / "demoTempSaveFiles"); },
       " To go on, remove the link \"" + copies + "\" and move the folder it leads to, \"" +
           (folder / "otherTempSaveFiles").string() + "\", to \"" + copies + "\", then open the project again."},
      {"a link to nothing", [&] { fs::create_directory_symlink(root / "nowhere", folder / "demoTempSaveFiles"); },
       " It leads to no folder. To go on, remove the link \"" + copies + "\", then open the project again."},
      {"a file", [&] { WriteFile(folder / "demoTempSaveFiles", "mine"); },
       " To go on, move \"" + copies + "\" elsewhere, then open the project again."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(folder / "demoTempSaveFiles");
    fs::remove(Project());
    fs::copy(folder / "other.bqp", Project());
    c.make();
    const auto before = Snapshot(root);
    const std::string refusal = "The folder of the project's documents \"" + copies +
                                "\" is a symbolic link or not a folder: the project keeps its documents only in a "
                                "folder of its own beside the project file. Nothing was changed." + c.wayOn;
    std::string error;
    EXPECT_EQ(Reopened(Project(), error), "");
    EXPECT_EQ(error, refusal);
    Program program(folder, 2);
    TProjectManager& manager = program.manager;
    RecordingSink& sink = program.sink;
    EXPECT_FALSE(manager.SaveTo(Project(), false));
    EXPECT_EQ(sink.boxes(), (std::vector<std::string>{"Project Error: Cannot save Project: " + refusal}));
    EXPECT_EQ(Snapshot(root), before);
  }
  // The other project is whole.
  std::string error;
  EXPECT_EQ(Reopened((folder / "other.bqp").string(), error), generationOne) << error;
}

TEST_F(ProjectRecoveryTest, TheWritersTemporaryFilesGoAndTheUsersFilesStay) {
  ASSERT_TRUE(SaveWhole(1));
  const fs::path copies = folder / "demoTempSaveFiles";
  // What killed writers leave of the copies, in the rule of today and of older versions.
  const std::vector<std::string> temporary = {
      TempFileBesideName("newProjectWindowFile0.bqy", 4242, 0),
      TempFileBesideName("savedProjectWindowFile2.wav", 17, 3),
      TempFileBesideName("newProjectWindowFile2.bqw", 17, 4),
      "newProjectWindowFile1.bqm.~tmp0",
  };
  // Names a user may have put there, some of them close.
  const std::vector<std::string> users = {
      ".notes.tmp", ".song.wav.1.2.tmp", "newProjectWindowFile0.bqy.1.2.tmp", ".newProjectWindowFile0.bqy.x.2.tmp",
      "ideas.txt",  "savedProjectWindowFile1.bqm.~tmp", ".savedProjectWindowFile1.bqm.1.tmp",
  };
  for (const std::string& name : temporary) WriteFile(copies / name, std::string(1000, 't'));
  for (const std::string& name : users) WriteFile(copies / name, "mine");
  WriteFile(folder / TempFileBesideName("demo.bqp", 3, 0), "the user's folder is not the project's");

  // The next save removes them, and so does the read after it.
  for (const bool save : {true, false}) {
    SCOPED_TRACE(save ? "save" : "read");
    if (!save)
      for (const std::string& name : temporary) WriteFile(copies / name, std::string(1000, 't'));
    std::string error;
    if (save) {
      ASSERT_TRUE(SaveWhole(2));
    } else {
      EXPECT_EQ(Reopened(Project(), error), generationTwo) << error;
    }
    for (const std::string& name : temporary) EXPECT_FALSE(fs::exists(copies / name)) << name;
    for (const std::string& name : users) EXPECT_TRUE(fs::exists(copies / name)) << name;
    EXPECT_TRUE(fs::exists(folder / TempFileBesideName("demo.bqp", 3, 0)));
  }
}

TEST_F(ProjectRecoveryTest, ASaveThatStopsAfterRecoverySaysWhatRecoveryRemoved) {
  // A killed writer's temporary file, then the folder's owner record made a
  // folder: the save removes the one and stops at the other.
  ASSERT_TRUE(SaveWhole(1));
  const fs::path copies = folder / "demoTempSaveFiles";
  const fs::path temporary = copies / TempFileBesideName("newProjectWindowFile0.bqy", 4242, 0);
  WriteFile(temporary, "half");
  fs::remove(copies / "ProjectOwner");
  fs::create_directory(copies / "ProjectOwner");
  Program program(folder, 2);
  TProjectManager& manager = program.manager;
  RecordingSink& sink = program.sink;
  EXPECT_FALSE(manager.SaveTo(Project(), false));
  EXPECT_EQ(sink.boxes(), (std::vector<std::string>{
                              "Project Error: Cannot save Project: The file \"" + (copies / "ProjectOwner").string() +
                              "\" cannot be used: it is a folder, not a file. Only what saves that did not finish had "
                              "left was removed (\"" + temporary.string() + "\"); nothing else was changed. Move it "
                              "elsewhere, then try again."}));
  EXPECT_FALSE(fs::exists(temporary));
  std::string error;
  EXPECT_EQ(Reopened(Project(), error), generationOne) << error;
}

TEST_F(ProjectRecoveryTest, OnAMediumThatCannotBeChangedTheReadGoesOnFromTheCommittedState) {
  const struct {
    const char* what;
    bool committed;
    std::string contents;
  } cases[] = {
      {"a save that did not commit", false, generationOne},
      {"a save that committed", true, generationTwo},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder);
    fs::create_directories(folder);
    if (c.committed) {
      SaveCommittedButUnfinished(Project());
    } else {
      ASSERT_TRUE(SaveWhole(1));
      // A second save killed before its commit: copies under their new names, the record's draft, the text
      // beside the file.
      WriteFile(folder / "demoTempSaveFiles/newProjectWindowFile0.bqy", "2");
      WriteFile(folder / "demoTempSaveFiles/ProjectSaveCommit.new", "the record to be");
      WriteFile(folder / "demo.bqp.saving", "half a project");
    }
    WriteFile(folder / "demoTempSaveFiles" / TempFileBesideName("newProjectWindowFile1.bqm", 99, 0), "half");
    const auto before = Snapshot(folder);
    std::string readError;
    std::string contents;
    std::string otherError;
    std::string other;
    {
      ReadOnlyView view(folder, root / "readonly");
      if (view.path.empty()) GTEST_SKIP() << "no read-only view of a folder can be made here";
      const std::string file = (view.path / "demo.bqp").string();
      // Read, then saved under a new name as after the read-only question.
      FakeProjectFrame frame;
      RecordingSink sink;
      TProjectManager manager(nullptr);
      manager.SetFrame(&frame);
      ASSERT_EQ(manager.Read(file, readError), 1) << readError;
      contents = frame.Contents();
      fs::create_directories(root / "elsewhere");
      EXPECT_TRUE(manager.SaveTo((root / "elsewhere/new.bqp").string(), false));
      EXPECT_TRUE(sink.messages().empty());
      // The same project saved into itself says which folder it cannot change.
      EXPECT_FALSE(manager.SaveTo(file, false));
      ASSERT_FALSE(sink.messages().empty());
      EXPECT_EQ(sink.messages().back().caption, "Project Error");
      EXPECT_EQ(sink.messages().back().text.rfind("Cannot save Project: ", 0), 0u) << sink.messages().back().text;
    }
    EXPECT_EQ(contents, c.contents);
    EXPECT_EQ(Snapshot(folder), before);
    other = Reopened((root / "elsewhere/new.bqp").string(), otherError);
    EXPECT_EQ(other, c.contents) << otherError;
    EXPECT_TRUE(fs::exists(root / "elsewhere/newTempSaveFiles/savedProjectWindowFile1.bqm"));
    fs::remove_all(root / "elsewhere");
  }
}

}  // namespace

TEST_F(ProjectRecoveryTest, WhatTheProjectsNameLeavesOrLacksIsToldOrTakenAway) {
  const std::string song = (folder / "song.bqp").string();
  const std::string songCopies = (folder / "songTempSaveFiles").string();
  const std::string demoCopies = (folder / "demoTempSaveFiles").string();
  const std::string longName = (folder / (std::string(245, 'a') + ".bqp")).string();
  const struct {
    const char* what;
    std::function<void()> make;
    std::string file;  // the project read, then saved
    std::string told;  // what the read says; empty when the project reads whole
    bool saves;        // the save from memory stands (else nothing changes)
  } cases[] = {
      // Killed before its commit, then renamed with its folder: the text of
      // that save is left under the old name, which is nobody's now.
      {"renamed after a save that did not commit",
       [&] {
         WriteFile(folder / "demo.bqp.saving", "half a project");
         WriteFile(folder / "demoTempSaveFiles/newProjectWindowFile0.bqy", "2");
         WriteFile(folder / "demoTempSaveFiles/ProjectSaveCommit.new", "the record to be");
         fs::rename(Project(), song);
         fs::rename(demoCopies, songCopies);
       },
       song, "", true},
      // The folder of the old name is the other name's: the save from memory starts a folder of its own.
      {"renamed without its folder",
       [&] { fs::rename(Project(), song); },
       song,
       "The Player Set copy \"" + songCopies + "/savedProjectWindowFile0.bqy\" that the project names is missing. "
       "The folder \"" + demoCopies + "\" holds that copy, and its project is gone: if this project was renamed "
       "without its folder, rename \"" + demoCopies + "\" to \"" + songCopies + "\", then open the project again.",
       true},
      // Its folder then moved onto the folder of the new name that stood
      // there (`mv` moves it into it): it is found inside.
      {"renamed without its folder, then the folder moved into the folder of the new name",
       [&] {
         fs::rename(Project(), song);
         fs::create_directory(songCopies);
         fs::rename(demoCopies, songCopies + "/demoTempSaveFiles");
       },
       song,
       "The Player Set copy \"" + songCopies + "/savedProjectWindowFile0.bqy\" that the project names is missing. "
       "The folder \"" + songCopies + "/demoTempSaveFiles\" holds that copy: if the folder of the project's "
       "documents was moved into \"" + songCopies + "\", move \"" + songCopies + "/demoTempSaveFiles\" to \"" +
           demoCopies + "\", remove the empty folder \"" + songCopies + "\" and rename \"" + demoCopies + "\" to \"" +
           songCopies + "\", then open the project again.",
       true},
      {"a name too long for its folder of copies", [&] { fs::copy(Project(), longName); }, longName,
       "The name of the folder of the project's documents \"" + longName.substr(0, longName.size() - 4) +
           "TempSaveFiles\" is too long: it may have at most 255 bytes, so the project file's name without its "
           "extension at most 242.",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder);
    fs::create_directories(folder);
    ASSERT_TRUE(SaveWhole(1));
    c.make();
    const auto before = Snapshot(folder);
    const auto demoBefore = fs::exists(demoCopies) ? Snapshot(demoCopies) : decltype(before)();
    std::string error;
    const std::string read = Reopened(c.file, error);
    if (c.told.empty()) {
      EXPECT_EQ(read, generationOne) << error;
    } else {
      EXPECT_EQ(read, "");
      EXPECT_NE(error.find(c.told), std::string::npos) << error;
    }
    Program program(folder, 2);
    TProjectManager& manager = program.manager;
    RecordingSink& sink = program.sink;
    EXPECT_EQ(manager.SaveTo(c.file, false), c.saves);
    if (!c.saves) {
      EXPECT_EQ(sink.messages().back().text, "Cannot save Project: " + error);
      EXPECT_EQ(Snapshot(folder), before);
      continue;
    }
    EXPECT_EQ(Reopened(c.file, error), generationTwo) << error;
    // What the save left under the old name went; another name's copies stay.
    EXPECT_FALSE(fs::exists(folder / "demo.bqp.saving"));
    EXPECT_EQ(Snapshot(folder).count("songTempSaveFiles/newProjectWindowFile0.bqy"), 0u);
    if (fs::exists(demoCopies)) EXPECT_EQ(Snapshot(demoCopies), demoBefore);
  }
}
