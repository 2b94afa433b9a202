// Two project files with one base name beside each other ("song.bqp" and
// "song.xml" or "song.BQP") name one folder of copies. In the real main
// window the other file is opened, a document added, the project saved and
// closed: the save asks for another name instead of touching song.bqp's
// copies, and song.bqp, its folder and its documents stay byte for byte as
// they were, also when the folder was written before folders named their
// project file, and when the other file is a copy of song.bqp's text. A
// name declined at the question is never the project's.
#include <filesystem>
#include <functional>

#include "project/ProjectManager.h"
#include "tests/app/wave_documents_fixture.h"
#include "tests/support/folder_lock.h"
#include "tests/support/folder_snapshot.h"

namespace {

namespace fs = std::filesystem;

class ProjectSharedFolderTest : public WaveDocumentsTest {
 protected:
  ~ProjectSharedFolderTest() override {
    ProjectManager->SetWriteFile("");
    ProjectManager->SetReadFile("");
  }
  // A project saved and closed with one new music document or none.
  void SaveProject(const std::string& file, bool withMusic) {
    Choose({file});
    Trigger(act_ProjectNew);
    if (withMusic) form.FileNewMuzExecute();
    Trigger(act_ProjectSave);
    Trigger(act_ProjectClose);
    Spin(10);
  }
};

}  // namespace

TEST_F(ProjectSharedFolderTest, AProjectFileBesideAnotherOfItsNameNeverTouchesTheOthersDocuments) {
  const std::string songs = folder + "songs/";
  const std::string song = songs + "song.bqp";
  const std::string copies = songs + "songTempSaveFiles";
  const auto projectOpen = [this](const std::string& file) {
    Choose({file});
    Trigger(act_ProjectOpen);
  };
  const auto commandLine = [this](const std::string& file) { form.OpenFileByExtension(file); };
  const struct {
    const char* what;
    const char* name;
    std::function<void(const std::string&)> open;
    bool olderFolder;  // the folder written before it named its project file
    bool copyOfSong;   // the other file is a copy of song.bqp's text, naming its copies
  } cases[] = {
      {"song.xml by Project > Open", "song.xml", projectOpen, false, false},
      {"song.BQP from the command line", "song.BQP", commandLine, false, false},
      {"song.xml, an older folder", "song.xml", projectOpen, true, false},
      {"song.BQP, an older folder", "song.BQP", commandLine, true, false},
      {"a copy of song.bqp's text as song.xml", "song.xml", projectOpen, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(songs);
    fs::remove_all(folder + "mine.bqp");
    fs::remove_all(folder + "mineTempSaveFiles");
    fs::create_directories(songs);
    // song.bqp with three documents of its own in its folder.
    Choose({song});
    Trigger(act_ProjectNew);
    form.FileNewMuzExecute();
    form.FileNewPlayExecute();
    form.FileNewTabExecute();
    Trigger(act_ProjectSave);
    Trigger(act_ProjectClose);
    Spin(10);
    int saved = 0;
    for (const auto& entry : fs::directory_iterator(copies))
      saved += entry.path().filename().string().rfind("savedProjectWindowFile", 0) == 0 ? 1 : 0;
    ASSERT_EQ(saved, 3);
    if (c.olderFolder) ASSERT_TRUE(fs::remove(copies + "/ProjectOwner"));
    const std::string other = songs + c.name;
    if (c.copyOfSong) {
      fs::copy_file(song, other);
    } else {
      // An empty project.
      SaveProject(folder + "empty.bqp", false);
      fs::copy_file(folder + "empty.bqp", other);
    }
    const auto before = Snapshot(songs);
    boxes.boxes.clear();
    questions.questions.clear();

    c.open(other);
    Spin(10);
    ASSERT_TRUE(Boxes().empty()) << Boxes()[0];
    ASSERT_EQ(ProjectManager->GetWriteFileName(), other);
    // A copy of song.bqp's text reads song.bqp's documents: reading changes nothing.
    EXPECT_EQ(Windows(), c.copyOfSong ? 3 : 0);
    form.FileNewMuzExecute();
    // Save: the question, declined; nothing is written.
    questions.Answer({TQuestionAnswer::cancel});
    Trigger(act_ProjectSave);
    ASSERT_EQ(questions.questions.size(), 1u);
    EXPECT_EQ(questions.questions[0].caption, "Project Error");
    EXPECT_EQ(questions.questions[0].text,
              "The folder \"" + copies + "\" keeps the documents of the project \"" + song + "\": the project \"" +
                  other + "\" cannot keep its documents there. Save this project under another name?");
    EXPECT_EQ(Snapshot(songs), before);
    // OK, then a name whose folder is song.bqp's as well: the question comes
    // again, and declined, the project keeps its name and title.
    questions.Answer({TQuestionAnswer::ok, TQuestionAnswer::cancel});
    Choose({songs + "song.Xml"});
    Trigger(act_ProjectSave);
    ASSERT_EQ(questions.questions.size(), 3u);
    EXPECT_EQ(ProjectManager->GetWriteFileName(), other);
    EXPECT_EQ(form.windowTitle().toStdString(), "Brumaphon 10.0 - " + other);
    EXPECT_EQ(Snapshot(songs), before);
    // Close: the question again, then another name; the project goes there.
    questions.Answer({TQuestionAnswer::ok});
    Choose({folder + "mine.bqp"});
    Trigger(act_ProjectClose);
    Spin(10);
    EXPECT_EQ(questions.questions.size(), 4u);
    EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
    EXPECT_FALSE(ProjectManager->IsProjectOpen());
    int copied = 0;
    for (const auto& entry : fs::directory_iterator(folder + "mineTempSaveFiles"))
      copied += entry.path().filename().string().rfind("savedProjectWindowFile", 0) == 0 ? 1 : 0;
    EXPECT_EQ(copied, c.copyOfSong ? 4 : 1);
    EXPECT_EQ(Snapshot(songs), before);

    // song.bqp opens whole; open, it holds the lock of its folder.
    boxes.boxes.clear();
    projectOpen(song);
    Spin(10);
    EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
    EXPECT_EQ(Windows(), 3);
    EXPECT_EQ(SnapshotWithoutLocks(songs), before);
    EXPECT_TRUE(FolderIsHeld(copies));
    // Its own save asks nothing.
    Trigger(act_ProjectClose);
    Spin(10);
    EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
    EXPECT_EQ(questions.questions.size(), 4u);
    EXPECT_FALSE(ProjectManager->IsProjectOpen());
  }
}
