// Projects that once could not be saved and so kept the program from
// closing, in the real main window: each row opens the project, adds a
// document and closes the program, which ends by the user's own answer.
// Where the save fails (ProjectOwner a folder), the close asks whether to
// leave without saving and names what is lost; No keeps everything, Yes
// closes, and nothing on disk changed; its default answer, which Enter
// gives, is No. Two byte-identical project files of
// an older folder, and a folder duplicated while a save of it was
// unfinished, save and close.
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "project/ProjectManager.h"
#include "tests/app/wave_documents_fixture.h"
#include "tests/support/fake_project_frame.h"
#include "tests/support/folder_snapshot.h"

namespace {

namespace fs = std::filesystem;

class ProjectDeadEndsTest : public WaveDocumentsTest {
 protected:
  ~ProjectDeadEndsTest() override {
    ProjectManager->SetFileSystem(nullptr);
    ProjectManager->SetWriteFile("");
    ProjectManager->SetReadFile("");
  }
  // song.bqp with a new music document, saved and closed.
  void SaveSong() {
    Choose({Song()});
    Trigger(act_ProjectNew);
    form.FileNewMuzExecute();
    Trigger(act_ProjectClose);
    Spin(10);
    ASSERT_TRUE(Boxes().empty()) << Boxes()[0];
  }
  // The saved song open again, with one more music document; the number of
  // document windows then.
  int OpenSongAndAddMusic() {
    form.OpenProject(Song());
    Spin(10);
    EXPECT_TRUE(ProjectManager->IsProjectOpen());
    form.FileNewMuzExecute();
    Spin(10);
    return Windows();
  }
  std::string Songs() const { return folder + "songs/"; }
  std::string Song() const { return Songs() + "song.bqp"; }
  int SavedCopies(const std::string& copies) {
    int saved = 0;
    for (const auto& entry : fs::directory_iterator(copies))
      saved += entry.path().filename().string().rfind("savedProjectWindowFile", 0) == 0 ? 1 : 0;
    return saved;
  }
};

}  // namespace

TEST_F(ProjectDeadEndsTest, EveryProjectLetsTheProgramCloseByTheUsersOwnAnswer) {
  const std::string copies = Songs() + "songTempSaveFiles";
  const std::string song2 = Songs() + "song2.bqp";
  const struct {
    const char* what;
    // Makes the project on disk; the file to open.
    std::function<std::string()> make;
    // The answers at the program's close, in turn: the program stays open until the last.
    std::vector<TQuestionAnswer> answers;
    bool saved;  // the close saves the project (else nothing on disk changes)
    std::function<void()> check;
  } rows[] = {
      {"ProjectOwner a folder",
       [&] {
         SaveSong();
         fs::remove(copies + "/ProjectOwner");
         fs::create_directory(copies + "/ProjectOwner");
         return Song();
       },
       {TQuestionAnswer::no, TQuestionAnswer::yes}, false, [] {}},
      // Each names exactly the saved copies: the first to save keeps the folder.
      {"two byte-identical project files of an older folder",
       [&] {
         SaveSong();
         fs::remove(copies + "/ProjectOwner");
         fs::copy_file(Song(), Songs() + "song.xml");
         return Song();
       },
       {}, true,
       [&] {
         EXPECT_EQ(ReadFile(copies + "/ProjectOwner"), "ProjectOwner 2\n../song.bqp\nEnd\n");
         EXPECT_EQ(SavedCopies(copies), 2);
       }},
      // Duplicated while a save of song.bqp was committed but not finished:
      // refused until song.bqp is opened as told, then the copy opens as its
      // file names it and saves.
      {"a folder duplicated while a save of it was unfinished",
       [&] {
         SaveSong();
         form.OpenProject(Song());
         form.FileNewMuzExecute();
         StopAfterCommit stop;
         ProjectManager->SetFileSystem(&stop);
         Trigger(act_ProjectSave);
         ProjectManager->SetFileSystem(nullptr);
         EXPECT_TRUE(stop.committed);
         // Gone as if the program had been killed: nothing more is saved.
         form.CloseAllDocuments();
         ProjectManager->SetWriteFile("");
         ProjectManager->SetReadFile("");
         fs::copy_file(Song(), song2);
         fs::copy(copies, Songs() + "song2TempSaveFiles", fs::copy_options::recursive);
         boxes.boxes.clear();
         form.OpenProject(song2);
         Spin(10);
         EXPECT_EQ(Boxes(), std::vector<std::string>{"File Error|Cannot read the file: \"" + song2 +
                                                     "\": The folder \"" + Songs() + "song2TempSaveFiles" +
                                                     "\" holds a save of the project \"" + Song() +
                                                     "\" that did not finish: open that project to finish it."});
         EXPECT_FALSE(ProjectManager->IsProjectOpen());
         form.OpenProject(Song());
         Spin(10);
         EXPECT_EQ(Windows(), 2);
         Trigger(act_ProjectClose);
         Spin(10);
         return song2;
       },
       {}, true,
       [&] {
         EXPECT_EQ(ReadFile(Songs() + "song2TempSaveFiles/ProjectOwner"), "ProjectOwner 2\n../song2.bqp\nEnd\n");
         EXPECT_EQ(SavedCopies(Songs() + "song2TempSaveFiles"), 2);
         EXPECT_EQ(SavedCopies(copies), 2);
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    fs::remove_all(Songs());
    fs::create_directories(Songs());
    ProjectManager->SetWriteFile("");
    ProjectManager->SetReadFile("");
    boxes.boxes.clear();
    form.show();
    Spin(10);
    const std::string file = row.make();
    boxes.boxes.clear();
    questions.questions.clear();
    form.OpenProject(file);
    Spin(10);
    ASSERT_TRUE(Boxes().empty()) << Boxes()[0];
    ASSERT_TRUE(ProjectManager->IsProjectOpen());
    const int windows = Windows();
    form.FileNewMuzExecute();
    const auto before = Snapshot(Songs());
    const std::size_t exits = std::max<std::size_t>(row.answers.size(), 1);
    for (std::size_t exit = 0; exit < exits; ++exit) {
      // No question is expected without answers: one would be cancelled.
      questions.Answer({row.answers.empty() ? TQuestionAnswer::cancel : row.answers[exit]});
      Trigger(act_FileExit);
      Spin(10);
      EXPECT_EQ(form.isVisible(), exit + 1 < exits) << exit;
    }
    EXPECT_EQ(questions.questions.size(), row.answers.size());
    if (!row.answers.empty()) {
      // What a No keeps and a Yes leaves: the new document exists nowhere else.
      EXPECT_EQ(questions.questions.back().caption, "Project Error");
      const std::string& asked = questions.questions.back().text;
      EXPECT_EQ(asked.rfind("The project \"" + file + "\" could not be saved. Close the program without saving it? "
                            "What changed since the project's last save is lost; no file of their own keeps ",
                            0),
                0u)
          << asked;
      EXPECT_NE(asked.find("Music \"Music " + std::to_string(windows + 1) + "\""), std::string::npos) << asked;
      EXPECT_EQ(Snapshot(Songs()), before);
      EXPECT_FALSE(Boxes().empty());
    } else {
      EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
      EXPECT_NE(Snapshot(Songs()), before);
    }
    EXPECT_EQ(Windows(), 0);
    row.check();
  }
}

TEST_F(ProjectDeadEndsTest, EnterAtTheCloseQuestionKeepsEverything) {
  const std::string copies = Songs() + "songTempSaveFiles";
  fs::create_directories(Songs());
  SaveSong();
  // A folder under the owner record's name: every save fails.
  fs::remove(copies + "/ProjectOwner");
  fs::create_directory(copies + "/ProjectOwner");
  const int windows = OpenSongAndAddMusic();
  ASSERT_TRUE(ProjectManager->IsProjectOpen());
  const auto before = Snapshot(Songs());
  // The real box, answered with Enter.
  const TQuestionAnswerHook hook = SetQuestionAnswerHook(nullptr);
  bool asked = false;
  bool noIsTheDefault = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    // Still up after Enter: No, so that nothing hangs.
    if (asked) {
      box->button(QMessageBox::No)->click();
      return;
    }
    asked = true;
    noIsTheDefault = box->defaultButton() == box->button(QMessageBox::No);
    QTest::keyClick(box, Qt::Key_Return);
  });
  poll.start(10);
  form.ActionSet->Action(act_FileExit)->trigger();
  poll.stop();
  SetQuestionAnswerHook(hook);
  Spin(10);
  EXPECT_TRUE(asked);
  EXPECT_TRUE(noIsTheDefault);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(Windows(), windows);
  EXPECT_TRUE(ProjectManager->IsProjectOpen());
  EXPECT_EQ(Snapshot(Songs()), before);
}

// A save that committed but could not finish lost nothing: the close says so
// instead of warning of a loss, keeps the program on No, and the next close
// finishes the save and leaves without a question.
TEST_F(ProjectDeadEndsTest, TheCloseAfterASaveThatCommittedSaysTheProjectIsSaved) {
  fs::create_directories(Songs());
  SaveSong();
  const int windows = OpenSongAndAddMusic();
  ASSERT_TRUE(ProjectManager->IsProjectOpen());
  StopAfterCommit stop;
  ProjectManager->SetFileSystem(&stop);
  questions.questions.clear();
  questions.Answer({TQuestionAnswer::no});
  Trigger(act_FileExit);
  Spin(10);
  ProjectManager->SetFileSystem(nullptr);
  EXPECT_TRUE(stop.committed);
  ASSERT_EQ(questions.questions.size(), 1u);
  EXPECT_EQ(questions.questions[0].text, "The project \"" + Song() +
                                             "\" is saved, but its save could not be finished; the next open of "
                                             "the project finishes it. Close the program?");
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(Windows(), windows);

  questions.questions.clear();
  boxes.boxes.clear();
  Trigger(act_FileExit);
  Spin(10);
  EXPECT_TRUE(questions.questions.empty());
  EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
  EXPECT_EQ(Windows(), 0);
  form.show();
  form.OpenProject(Song());
  Spin(10);
  EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
  EXPECT_EQ(Windows(), windows);
}
