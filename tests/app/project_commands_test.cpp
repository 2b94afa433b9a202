// The project commands in the real main window: a project made, saved,
// closed and opened again brings every window back in its place; the
// read-only question, a file that does not read, and the settings dialog.
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include "factory/unitTable.h"
#include "project/ProjectManager.h"
#include "project/ui/DProjectSettings.h"
#include "tests/app/wave_documents_fixture.h"

namespace {

class ProjectCommandsTest : public WaveDocumentsTest {
 protected:
  ~ProjectCommandsTest() override {
    ProjectManager->SetWriteFile("");
    ProjectManager->SetReadFile("");
  }
  struct Placed {
    std::string name;
    QRect rect;
    bool maximized;
    bool minimized;
  };
  static std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::vector<Placed> Placements() {
    std::vector<Placed> placed;
    for (TMDIChildBrumaphon* child : form.ActionSet->Registry().Children()) {
      QWidget* frame = child->parentWidget();
      placed.push_back({child->Document->Name, frame->geometry(), frame->isMaximized(), frame->isMinimized()});
    }
    return placed;
  }
};

TEST_F(ProjectCommandsTest, AProjectSavedClosedAndOpenedBringsItsWindowsBackInPlace) {
  // A new project closes what is open, then the documents are opened in it.
  Choose({folder + "demo.bqp"});
  Trigger(act_ProjectNew);
  EXPECT_EQ(ProjectManager->GetWriteFileName(), folder + "demo.bqp");
  EXPECT_NE(form.windowTitle().toStdString().find("demo.bqp"), std::string::npos);
  TUnitWave* first = form.OpenWaveDocument(0, WriteWave("one.wav", 2, 4000), "");
  TUnitWave* second = form.OpenWaveDocument(0, WriteWave("two.wav", 1, 3000), "");
  form.FileNewMuzExecute();  // never saved: it travels as the project's copy
  Spin(10);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(Windows(), 3);
  Sub(WindowOf(first))->setGeometry(10, 20, 300, 200);
  Sub(WindowOf(second))->setGeometry(320, 30, 280, 180);
  Spin(10);

  Trigger(act_ProjectSave);
  ASSERT_TRUE(std::filesystem::exists(folder + "demo.bqp")) << (Boxes().empty() ? "" : Boxes()[0]);
  // Windows from the bottom of the stack up: the music, opened last, is the third.
  EXPECT_TRUE(std::filesystem::exists(folder + "demoTempSaveFiles/savedProjectWindowFile2.bqm"))
      << ReadText(folder + "demo.bqp");
  const std::vector<Placed> before = Placements();
  std::filesystem::create_directories(ScreenshotPath(""));
  form.grab().save(QString::fromStdString(ScreenshotPath("project_before.png")));

  Trigger(act_ProjectClose);
  Spin(10);
  EXPECT_EQ(Windows(), 0);
  EXPECT_FALSE(ProjectManager->IsProjectOpen());

  Choose({folder + "demo.bqp"});
  Trigger(act_ProjectOpen);
  Spin(20);
  EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
  ASSERT_EQ(Windows(), 3);
  EXPECT_EQ(ProjectManager->GetWriteFileName(), folder + "demo.bqp");
  const std::vector<Placed> after = Placements();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE(before[i].name);
    EXPECT_EQ(after[i].rect, before[i].rect);
    EXPECT_EQ(after[i].maximized, before[i].maximized);
  }
  form.grab().save(QString::fromStdString(ScreenshotPath("project_after.png")));
  // The music read from the copy keeps its changes to be saved.
  TFileUnit* music = form.ActionSet->Registry().Children().back()->Document;
  EXPECT_EQ(music->DocumentKind, DocumentKindMusic);
  EXPECT_TRUE(music->HasNoFileName());
}

TEST_F(ProjectCommandsTest, CancelAtTheReadOnlyQuestionLeavesNoProjectOpen) {
  // A missing file cannot be written: the question, then Cancel.
  questions.Answer({TQuestionAnswer::cancel});
  form.OpenProject(folder + "missing.bqp");
  ASSERT_EQ(questions.questions.size(), 1u);
  EXPECT_EQ(questions.questions[0].caption, "Project is Readonly");
  EXPECT_FALSE(ProjectManager->IsProjectOpen());
  EXPECT_EQ(ProjectManager->GetReadFileName(), "");
  // OK, then Cancel in the save dialog: none either.
  questions.Answer({TQuestionAnswer::ok});
  form.OpenProject(folder + "missing.bqp");
  EXPECT_FALSE(ProjectManager->IsProjectOpen());
}

TEST_F(ProjectCommandsTest, AFileThatDoesNotReadSaysWhyAndLeavesNoProject) {
  WriteText(folder + "bad.bqp", "<?xml version=\"1.0\"?>\n<!DOCTYPE x>\n<Project><Version>10.1</Version></Project>");
  form.OpenProject(folder + "bad.bqp");
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "File Error|Cannot read the file: \"" + folder +
                            "bad.bqp\": Opening a projectfile with version 10.1 is not supported by this version of "
                            "the Brumaphon.");
  EXPECT_FALSE(ProjectManager->IsProjectOpen());
}

TEST_F(ProjectCommandsTest, SettingsEditTheMainRunAndRunSaysWhatIsMissing) {
  ProjectManager->SetWriteFile(folder + "demo.bqp");
  bool shown = false;
  const TModalDialogHook previous = SetModalDialogHook([&](QDialog* dialog) {
    auto* settings = dynamic_cast<TDlgProjectSettings*>(dialog);
    ASSERT_NE(settings, nullptr);
    shown = true;
    EXPECT_EQ(settings->windowTitle(), "Project Settings");
    EXPECT_EQ(settings->HelpContext(), 62);
    EXPECT_FALSE(settings->cboStartFactory->isEnabled());
    settings->chkHasMainRun->click();
    EXPECT_TRUE(settings->cboStartFactory->isEnabled());
    // A name no open factory has: all three kinds may be chosen.
    settings->cboStartFactory->setEditText("Main");
    EXPECT_TRUE(settings->optAction->isEnabled());
    settings->optIterationAction->setChecked(true);
    settings->grab().save(QString::fromStdString(ScreenshotPath("project_settings.png")));
    settings->OKBtn->click();
  });
  Trigger(act_ProjectSettings);
  SetModalDialogHook(previous);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(ProjectManager->HasMainRunOpen());
  EXPECT_EQ(ProjectManager->GetStartFactoryName(), "Main");
  EXPECT_EQ(ProjectManager->GetMainRunKind(), ProjectRunIterateAndAction);

  // Run: the project is saved first; no factory has the name.
  Trigger(act_ProjectRun);
  ASSERT_FALSE(Boxes().empty());
  EXPECT_EQ(Boxes().back(), "Cannot run the Main Factory of this Project.|Factory with name \"Main\" not found.");
  EXPECT_TRUE(std::filesystem::exists(folder + "demo.bqp"));
  ProjectManager->ClearMainRun();
}

}  // namespace

TEST_F(ProjectCommandsTest, NewPlayersAndTablesTravelAsTheProjectsCopiesAndTheTableKeepsItsPage) {
  Choose({folder + "sets.bqp"});
  Trigger(act_ProjectNew);
  form.FileNewPlayExecute();
  form.FileNewTabExecute();
  Spin(10);
  ASSERT_EQ(Windows(), 2);
  // The table shows its rows: it comes back on that page.
  auto* table = dynamic_cast<TUnitTable*>(form.ActionSet->Registry().Children().back()->Document);
  ASSERT_NE(table, nullptr);
  table->ShowPage(1);
  Trigger(act_ProjectSave);
  ASSERT_TRUE(std::filesystem::exists(folder + "sets.bqp")) << (Boxes().empty() ? "" : Boxes()[0]);
  Trigger(act_ProjectClose);
  Spin(10);
  EXPECT_EQ(Windows(), 0);

  Choose({folder + "sets.bqp"});
  Trigger(act_ProjectOpen);
  Spin(20);
  EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
  ASSERT_EQ(Windows(), 2);
  std::vector<std::uint8_t> kinds;
  for (TMDIChildBrumaphon* child : form.ActionSet->Registry().Children()) kinds.push_back(child->Document->DocumentKind);
  EXPECT_EQ(kinds, (std::vector<std::uint8_t>{DocumentKindPlayerSet, DocumentKindTable}));
  auto* reread = dynamic_cast<TUnitTable*>(form.ActionSet->Registry().Children().back()->Document);
  ASSERT_NE(reread, nullptr);
  EXPECT_EQ(reread->GetPage(), 1);
}
