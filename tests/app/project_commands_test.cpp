// The project commands in the real main window: a project made, saved,
// closed and opened again brings every window back in its place; the
// read-only question, a file that does not read, a name that is not there
// and a project open in another program (refused before the open one is
// closed), a first save that committed, and the settings dialog.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRadioButton>

#include <functional>
#include <memory>

#include "app/ChildPlayers.h"
#include "app/HeldSubWindows.h"
#include "factory/unitSnt.h"
#include "factory/unitTable.h"
#include "music/MuzCompoundPlayer.h"
#include "music/unitmuz.h"
#include "music/unitplay.h"
#include "document/Pref.h"
#include "foundation/Files/xmlitem.h"
#include "foundation/Files/xmlwriter.h"
#include "wave/ui/QtViewWaveGroup.h"
#include "project/ProjectLock.h"
#include "project/ProjectManager.h"
#include "project/ui/DProjectSettings.h"
#include "tests/app/wave_documents_fixture.h"
#include "tests/support/fake_project_frame.h"
#include "tests/support/folder_lock.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/read_only_view.h"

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
  // A project with one new music document in a folder of its own under the
  // test's folder, saved and closed.
  std::string SaveProjectIn(const std::string& subfolder) {
    std::filesystem::create_directories(folder + subfolder);
    const std::string file = folder + subfolder + "/demo.bqp";
    Choose({file});
    Trigger(act_ProjectNew);
    form.FileNewMuzExecute();
    Trigger(act_ProjectClose);
    Spin(10);
    EXPECT_TRUE(std::filesystem::exists(file));
    return file;
  }
  // Where a view of a folder that cannot be changed stands: beside the test's folder.
  std::string ViewPoint() const { return folder.substr(0, folder.size() - 1) + "_view"; }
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

// Each document window of a project comes back at the place and size the
// project stores for it and in its state, stacked in the file's order with
// the last one active; a wave's split and zooms come back with it. A window
// stored maximized below another stays maximized.
TEST_F(ProjectCommandsTest, EveryWindowComesBackAtItsStoredPlaceAndInItsState) {
  // A wave whose shadow file holds a split and a zoom, made in the window
  // at the size the project gives it.
  const std::string wave = WriteWave("take.wav", 1, 4000);
  const QRect waveRect(10, 20, 420, 260);
  double split = 0;
  double zoomBegin = 0;
  double zoomEnd = 0;
  {
    TUnitWave* document = form.OpenWaveDocument(0, wave, "");
    ASSERT_NE(document, nullptr);
    Sub(WindowOf(document))->setGeometry(waveRect);
    Spin(10);
    TQtViewWaveGroup* group = WindowOf(document)->GetViewWaveGroup();
    group->SetSplitPosition(0.3);
    group->GetView(1)->SetZoom(1000, 3000, true);
    Spin(10);
    split = group->GetSplitPosition();
    zoomBegin = group->GetView(1)->GetZoomBegin();
    zoomEnd = group->GetView(1)->GetZoomEnd();
    ASSERT_TRUE(document->SaveShadowFile(wave));
    ASSERT_TRUE(form.CloseAllDocuments());
    Spin(10);
  }
  TPrefMusic prefMusic;
  const std::string music = folder + "song.bqm";
  TUnitMuz song("", music, &prefMusic);
  song.InitNew();
  ASSERT_TRUE(song.SaveToFile(music));
  const std::string table = folder + "takes.bqt";
  TUnitTable takes("", table);
  takes.InitNew();
  ASSERT_TRUE(takes.SaveToFile(table));

  struct Window {
    const char* kind;
    std::string file;
    QRect rect;
    const char* state;
  };
  const Window waveWindow{"Wave", wave, waveRect, "Normal"};
  const Window musicWindow{"Music", music, QRect(60, 50, 450, 300), "Normal"};
  const Window tableWindow{"Table", table, QRect(120, 80, 640, 340), "Normal"};
  auto as = [](Window window, const char* state) {
    window.state = state;
    return window;
  };
  const struct {
    const char* what;
    std::vector<Window> windows;  // in the file's order
  } rows[] = {
      {"every window normal", {waveWindow, musicWindow, tableWindow}},
      {"the top window maximized", {waveWindow, tableWindow, as(musicWindow, "Maximized")}},
      {"a maximized window below the others", {as(musicWindow, "Maximized"), waveWindow, tableWindow}},
      {"a minimized window", {tableWindow, as(musicWindow, "Minimized"), waveWindow}},
  };
  // Each row also with every window added as one that stays on top, as the
  // windows of a large project are.
  const std::size_t stayOnTopFrom = THeldSubWindows::StayOnTopFrom;
  for (const std::size_t from : {stayOnTopFrom, std::size_t{0}})
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    SCOPED_TRACE(from == 0 ? "added as windows that stay on top" : "added as they are");
    THeldSubWindows::StayOnTopFrom = from;
    auto project = std::make_unique<TXMLComplexElement>("Project");
    project->Add(new TXMLStringElement("Version", "10.0"));
    auto* frame = new TXMLComplexElement("Frame");
    TProjectManager::WriteWindowState(TMainForm::PlacementOfWindow(&form), frame);
    project->Add(frame);
    project->Add(new TXMLComplexElement("ModelessDialogs"));
    for (const Window& window : row.windows) {
      auto* element = new TXMLComplexElement("Window");
      auto* kind = new TXMLComplexElement(window.kind);
      kind->Add(new TXMLStringElement("File", window.file));
      element->Add(kind);
      for (const auto& [name, value] : {std::pair{"Left", window.rect.x()}, std::pair{"Top", window.rect.y()},
                                        std::pair{"Width", window.rect.width()},
                                        std::pair{"Height", window.rect.height()}})
        element->Add(new TXMLStringElement(name, std::to_string(value)));
      element->Add(new TXMLComplexElement(window.state));
      project->Add(element);
    }
    const std::string file = folder + "places.bqp";
    WriteText(file, XMLFileText(project.get(), xmlSuffixProject));
    form.OpenProject(file);
    Spin(20);
    EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
    const std::vector<TMDIChildBrumaphon*> children = form.ActionSet->Registry().Children();
    ASSERT_EQ(children.size(), row.windows.size());
    // The windows not minimized (the area keeps those at the bottom) are
    // stacked in the file's order.
    std::vector<QMdiSubWindow*> stacked;
    for (QMdiSubWindow* sub : form.MdiArea->subWindowList(QMdiArea::StackingOrder))
      if (!sub->isMinimized()) stacked.push_back(sub);
    std::vector<QMdiSubWindow*> inFileOrder;
    for (std::size_t i = 0; i < children.size(); ++i) {
      const Window& stored = row.windows[i];
      SCOPED_TRACE(stored.kind);
      auto* sub = qobject_cast<QMdiSubWindow*>(children[i]->parentWidget());
      ASSERT_NE(sub, nullptr);
      EXPECT_TRUE(sub->isVisible());
      // Windows added as windows that stay on top stay on top no longer.
      EXPECT_FALSE(sub->windowFlags() & Qt::WindowStaysOnTopHint);
      for (QAction* action : sub->systemMenu()->actions())
        if (action->isCheckable()) EXPECT_FALSE(action->isChecked()) << action->text().toStdString();
      EXPECT_EQ(sub->isMaximized(), std::string(stored.state) == "Maximized");
      EXPECT_EQ(sub->isMinimized(), std::string(stored.state) == "Minimized");
      if (std::string(stored.state) == "Normal") EXPECT_EQ(sub->geometry(), stored.rect);
      if (std::string(stored.state) != "Minimized") inFileOrder.push_back(sub);
      if (auto* waveWindow = dynamic_cast<TMDIChildWave*>(children[i])) {
        // The zoom in samples, to a pixel of the pane (the samples of one, and a hair).
        TQtViewWaveGroup* group = waveWindow->GetViewWaveGroup();
        const double pixel = (zoomEnd - zoomBegin) / group->GetView(1)->GetWidth() * 1.001;
        EXPECT_EQ(group->GetSplitPosition(), split);
        EXPECT_NEAR(group->GetView(1)->GetZoomBegin(), zoomBegin, pixel);
        EXPECT_NEAR(group->GetView(1)->GetZoomEnd(), zoomEnd, pixel);
      }
    }
    EXPECT_EQ(stacked, inFileOrder);
    EXPECT_EQ(form.MdiArea->activeSubWindow(), children.back()->parentWidget());
    Trigger(act_ProjectClose);
    Spin(10);
  }
  THeldSubWindows::StayOnTopFrom = stayOnTopFrom;
}

TEST_F(ProjectCommandsTest, CancelAtTheReadOnlyQuestionLeavesNoProjectOpen) {
  // A project seen where it cannot be written: the question, then Cancel.
  SaveProjectIn("ro");
  ReadOnlyView view(folder + "ro", ViewPoint());
  if (view.path.empty()) GTEST_SKIP() << "no read-only view of a folder can be made here";
  const std::string file = (view.path / "demo.bqp").string();
  questions.Answer({TQuestionAnswer::cancel});
  form.OpenProject(file);
  ASSERT_EQ(questions.questions.size(), 1u);
  EXPECT_EQ(questions.questions[0].caption, "Project is Readonly");
  EXPECT_FALSE(ProjectManager->IsProjectOpen());
  EXPECT_EQ(ProjectManager->GetReadFileName(), "");
  // OK, then Cancel in the save dialog: none either.
  questions.Answer({TQuestionAnswer::ok});
  form.OpenProject(file);
  EXPECT_FALSE(ProjectManager->IsProjectOpen());
  EXPECT_EQ(Windows(), 0);
}

// Refused before the project that is open is saved and closed, with one box
// and nothing asked: a name that is not there, and a project that another
// program has open. From the command line, nothing is open afterwards; let go
// by the other program, the project opens.
TEST_F(ProjectCommandsTest, AProjectMissingOrOpenInAnotherProgramIsRefusedFirstAndTheOpenOneStays) {
  const std::string other = SaveProjectIn("other");
  const std::string mine = folder + "mine.bqp";
  Choose({mine});
  Trigger(act_ProjectNew);
  form.FileNewMuzExecute();
  Spin(10);
  ASSERT_EQ(Windows(), 1);
  // Another program holds the other project's lock.
  const std::string otherCopies = folder + "other/demoTempSaveFiles";
  auto held = std::make_unique<HeldFolder>(otherCopies);
  ASSERT_TRUE(held->held);
  const std::string openElsewhere = "Project Error|" + OpenElsewhereText(other, otherCopies);
  const auto before = Snapshot(folder);
  const struct {
    const char* what;
    std::string file;
    std::string box;
  } rows[] = {
      {"a name that is not there", folder + "missing.bqp",
       "File Error|Cannot read the file: \"" + folder +
           "missing.bqp\": cannot open file: there is no file of that name."},
      {"a project open in another program", other, openElsewhere},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    boxes.boxes.clear();
    Choose({row.file});
    Trigger(act_ProjectOpen);
    Spin(10);
    EXPECT_EQ(Boxes(), std::vector<std::string>{row.box});
    EXPECT_TRUE(questions.questions.empty()) << questions.questions[0].text;
    EXPECT_EQ(Windows(), 1);
    EXPECT_EQ(ProjectManager->GetWriteFileName(), mine);
    EXPECT_EQ(Snapshot(folder), before);
  }
  Trigger(act_ProjectClose);
  Spin(10);
  const auto closed = Snapshot(folder);
  boxes.boxes.clear();
  form.OpenProject(other);
  Spin(10);
  EXPECT_EQ(Boxes(), std::vector<std::string>{openElsewhere});
  EXPECT_FALSE(ProjectManager->IsProjectOpen());
  EXPECT_EQ(Windows(), 0);
  EXPECT_EQ(Snapshot(folder), closed);
  held.reset();
  boxes.boxes.clear();
  Choose({other});
  Trigger(act_ProjectOpen);
  Spin(20);
  EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
  EXPECT_EQ(ProjectManager->GetWriteFileName(), other);
  EXPECT_EQ(Windows(), 1);
}

// The first save of a project killed after its commit leaves only the text
// of that save beside the name, and the folder: the open finishes the save
// before it looks whether the file can be written, and the project opens.
TEST_F(ProjectCommandsTest, AFirstSaveThatCommittedIsFinishedWhenTheProjectOpens) {
  const std::string song = folder + "song.bqp";
  Choose({song});
  Trigger(act_ProjectNew);
  form.FileNewMuzExecute();
  {
    StopAfterCommit stop;
    ProjectManager->SetFileSystem(&stop);
    Trigger(act_ProjectSave);
    ProjectManager->SetFileSystem(nullptr);
    ASSERT_TRUE(stop.committed);
  }
  // Gone as if the program had been killed.
  form.CloseAllDocuments();
  ProjectManager->SetWriteFile("");
  ProjectManager->SetReadFile("");
  ASSERT_FALSE(std::filesystem::exists(song));
  ASSERT_TRUE(std::filesystem::exists(song + ".saving"));
  boxes.boxes.clear();
  Choose({song});
  Trigger(act_ProjectOpen);
  Spin(20);
  // The open dialog lets the name be chosen though no file has it yet.
  ASSERT_FALSE(fileDialogs.empty());
  EXPECT_FALSE(fileDialogs.back().spec.FileMustExist);
  EXPECT_TRUE(questions.questions.empty()) << questions.questions[0].text;
  EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
  EXPECT_EQ(ProjectManager->GetWriteFileName(), song);
  EXPECT_EQ(Windows(), 1);
  EXPECT_TRUE(std::filesystem::exists(song));
  EXPECT_FALSE(std::filesystem::exists(song + ".saving"));
  EXPECT_TRUE(std::filesystem::exists(folder + "songTempSaveFiles/savedProjectWindowFile0.bqm"));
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

TEST_F(ProjectCommandsTest, AFailedSaveShowsItsOwnBoxesOnlyWithTheCommandsWordAndKeepsTheProject) {
  // The folder of the project file is gone: the folder of its copies, where
  // the save takes the project's lock first, cannot be made.
  const struct {
    TActionId action;
    const char* word;
  } commands[] = {{act_ProjectClose, "close"}, {act_ProjectSave, "save"}};
  for (const auto& command : commands) {
    SCOPED_TRACE(command.word);
    boxes.boxes.clear();
    ProjectManager->SetWriteFile(folder + "gone/demo.bqp");
    Trigger(command.action);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Project Error|Cannot " + std::string(command.word) +
                                                 " Project: Cannot create the folder \"" + folder +
                                                 "gone/demoTempSaveFiles\"."}));
    EXPECT_TRUE(ProjectManager->IsProjectOpen());
  }
}

// A close of the program that comes while a project opens (while one of the
// open's boxes is up: the read's own, the read-only question, the box of a
// failed read) saves nothing then, so the project on disk is neither a half
// read one nor an empty one (the lock file of the project being opened
// aside); the program closes once the open has ended.
TEST_F(ProjectCommandsTest, ACloseWhileAProjectOpensWaitsForTheOpenToEnd) {
  const std::string project = folder + "demo.bqp";
  // Two music documents travel as the project's copies.
  const auto saveProject = [&] {
    Choose({project});
    Trigger(act_ProjectNew);
    form.FileNewMuzExecute();
    form.FileNewMuzExecute();
    Trigger(act_ProjectSave);
    Trigger(act_ProjectClose);
    Spin(10);
    ASSERT_EQ(Windows(), 0);
    ASSERT_TRUE(std::filesystem::exists(folder + "demoTempSaveFiles/savedProjectWindowFile1.bqm"));
  };
  // A project seen where it cannot be written, for the read-only question.
  SaveProjectIn("ro");
  ReadOnlyView view(folder + "ro", ViewPoint());
  const std::string readOnly = view.path.empty() ? std::string() : (view.path / "demo.bqp").string();
  const struct {
    const char* what;
    std::function<void()> prepare;
    std::string open;  // empty: the row cannot be made here
  } cases[] = {
      // An older file whose second document's name is taken: a box in the middle of the read.
      {"a box of the read",
       [&] {
         std::string text = ReadText(project);
         text.replace(text.find("<Version>10.0"), 13, "<Version>9.3");
         for (std::size_t at = text.find("</Music>"); at != std::string::npos; at = text.find("</Music>", at + 1))
           text.insert(at + 8, "<Name>Same</Name>");
         WriteText(project, text);
       },
       project},
      {"the box of a read that failed",
       [&] { std::filesystem::remove(folder + "demoTempSaveFiles/savedProjectWindowFile1.bqm"); }, project},
      // The project saved and closed before, still named as the one to save into.
      {"the read-only question", [&] { ProjectManager->SetWriteFile(project); }, readOnly},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.open.empty()) continue;
    form.show();
    Spin(10);
    saveProject();
    c.prepare();
    const auto before = SnapshotWithoutLocks(folder);
    bool asked = false;
    const auto closeNow = [&] {
      if (asked) return;
      asked = true;
      form.close();
      EXPECT_TRUE(form.isVisible());
      EXPECT_EQ(SnapshotWithoutLocks(folder), before);
    };
    const TMessageBoxHook boxHook = SetMessageBoxHook([&](const std::string&, const std::string&, TMessageIcon) {
      closeNow();
    });
    const TQuestionAnswerHook questionHook =
        SetQuestionAnswerHook([&](const std::string&, const std::string&, TQuestionButtons) {
          closeNow();
          return TQuestionAnswer::cancel;
        });
    form.OpenProject(c.open);
    SetMessageBoxHook(boxHook);
    SetQuestionAnswerHook(questionHook);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(form.isVisible());
    SpinUntil([&] { return !form.isVisible(); });
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(Windows(), 0);
    if (std::string(c.what) == "a box of the read") {
      // Read whole, then saved whole by the close.
      const std::string text = ReadText(project);
      EXPECT_NE(text.find("<Version>10.0"), std::string::npos);
      std::size_t windows = 0;
      for (std::size_t at = text.find("<Window>"); at != std::string::npos; at = text.find("<Window>", at + 1))
        ++windows;
      EXPECT_EQ(windows, 2u) << text;
    } else {
      EXPECT_EQ(SnapshotWithoutLocks(folder), before);
    }
    ProjectManager->SetWriteFile("");
    ProjectManager->SetReadFile("");
  }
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

// Every kind of document with a file of its own, changed in the project: the
// close saves the change into the project's copy, the open reads it from
// there and keeps it marked changed, so a second close and open without
// touching anything still brings the change back.
TEST_F(ProjectCommandsTest, AChangeReadFromTheProjectsCopySurvivesTheNextCloseAndOpen) {
  Choose({folder + "kinds.bqp"});
  Trigger(act_ProjectNew);
  form.OpenWaveDocument(0, WriteWave("w.wav", 1, 100), "");
  const auto active = [this] { return form.ActionSet->GetActiveChild()->Document; };
  form.FileNewMuzExecute();
  Choose({folder + "m.bqm"});
  ASSERT_TRUE(form.SaveMusicDocumentAs(dynamic_cast<TUnitMuz*>(active())));
  form.FileNewPlayExecute();
  Choose({folder + "p.bqy"});
  ASSERT_TRUE(form.SavePlayersDocumentAs(active()));
  form.FileNewTabExecute();
  Choose({folder + "t.bqt"});
  ASSERT_TRUE(form.SaveTableDocumentAs(active()));
  {
    TUnitSountory factory("Factory 1", "");
    ASSERT_TRUE(factory.SaveToFile(folder + "f.bqf"));
  }
  ASSERT_NE(form.OpenFactoryFile(folder + "f.bqf"), nullptr);
  Spin(10);
  ASSERT_TRUE(Boxes().empty()) << Boxes()[0];

  const auto documentOf = [this](std::uint8_t kind) -> TFileUnit* {
    for (TMDIChildBrumaphon* child : form.ActionSet->Registry().Children())
      if (child->Document != nullptr && child->Document->DocumentKind == kind) return child->Document;
    for (TFileUnit* factory : form.FactoriesOfFactoriesWindow())
      if (factory->DocumentKind == kind) return factory;
    return nullptr;
  };
  const auto playerCount = [](TFileUnit* document) {
    int count = 0;
    for (TCompoundPlayer* p = dynamic_cast<TUnitPlayers*>(document)->GetFirstPlayer(); p != nullptr;
         p = p->GetNext())
      ++count;
    return count;
  };
  const struct {
    const char* what;
    std::uint8_t kind;
  } kinds[] = {
      {"wave", DocumentKindWave},   {"music", DocumentKindMusic},     {"players", DocumentKindPlayerSet},
      {"table", DocumentKindTable}, {"factory", DocumentKindFactory},
  };
  for (const auto& k : kinds) {
    TFileUnit* document = documentOf(k.kind);
    ASSERT_NE(document, nullptr) << k.what;
    ASSERT_FALSE(document->HasNoFileName()) << k.what;
    document->SetName(std::string("Changed ") + k.what);
  }
  // The players window's own Append, as a user adds a player.
  auto* playersWindow = dynamic_cast<TMDIChildDlgPlayers*>(documentOf(DocumentKindPlayerSet)->Window);
  ASSERT_NE(playersWindow, nullptr);
  playersWindow->btnPlayAppend->click();
  ASSERT_EQ(playerCount(documentOf(DocumentKindPlayerSet)), 2);

  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("open number " + std::to_string(round));
    Trigger(act_ProjectClose);
    Spin(10);
    EXPECT_EQ(Windows(), 0);
    Choose({folder + "kinds.bqp"});
    Trigger(act_ProjectOpen);
    Spin(20);
    ASSERT_TRUE(Boxes().empty()) << Boxes()[0] << ReadText(folder + "kinds.bqp");
    for (const auto& k : kinds) {
      SCOPED_TRACE(k.what);
      TFileUnit* document = documentOf(k.kind);
      ASSERT_NE(document, nullptr);
      EXPECT_EQ(document->Name, std::string("Changed ") + k.what);
    }
    EXPECT_EQ(playerCount(documentOf(DocumentKindPlayerSet)), 2);
  }
}
