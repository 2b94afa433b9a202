// What the user is still typing, with no Enter or Tab, is part of what every
// command that saves, closes, exports or runs writes: each editor that stores
// its text when editing finishes (table cells, which are the factories' value
// editors, column names, players' fields, the music parts' fields, the
// factories window's depth) meets each such command, started as a key or a
// toolbar button starts it, and the files written afterwards hold the typed
// text. A text its box refuses stops the command instead, and stays.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <functional>
#include <initializer_list>

#include "app/ChildPlayers.h"
#include "app/ChildTable.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "factory/ui/TableView.h"
#include "music/unitmuz.h"
#include "tests/app/typed_text_fixture.h"

namespace {

// Where an editor stands: in a document window, in the factories window, or
// in the music parts window beside the active music window.
enum class TPlace { document, factories, musicParts };

class TypedTextTest : public TypedTextWindowsTest {
 protected:
  // Every file the project of that file keeps its documents in, one after another.
  std::string Copies(const std::string& projectFile) {
    const std::string copies = projectFile.substr(0, projectFile.size() - 4) + "TempSaveFiles";
    std::string all;
    if (!std::filesystem::exists(copies)) return all;
    for (const auto& entry : std::filesystem::directory_iterator(copies)) all += ReadFile(entry.path().string());
    return all;
  }
  TTableView* TableView() {
    auto* table = dynamic_cast<TMDIChildTable*>(Active());
    return table != nullptr ? table->View() : nullptr;
  }
};

// What a command wrote: the project file, the documents' files.
struct TWritten {
  std::string project;
  std::string documents;
};

TEST_F(TypedTextTest, EveryCommandThatSavesClosesExportsOrRunsKeepsWhatIsBeingTyped) {
  // A project to open, and a factory that the factories window runs.
  Choose({folder + "other.bqp"});
  Trigger(act_ProjectNew);
  Trigger(act_ProjectSave);
  ASSERT_TRUE(std::filesystem::exists(folder + "other.bqp"));

  struct Editor {
    const char* name;
    TPlace place;
    std::function<void()> open;         // opens its document (none for the factories window)
    std::function<QWidget*()> prepare;  // shows the editor; its text box
    const char* typed;
    const char* held;  // how the files hold it
  };
  const Editor editors[] = {
      {"a table cell", TPlace::document, [&] { form.FileNewTabExecute(); },
       [&]() -> QWidget* {
         TableView()->ShowPage(1);
         return TableView()->CellEditor(0, 0);
       },
       "4217", "4217"},
      {"a column name", TPlace::document, [&] { form.FileNewTabExecute(); },
       [&]() -> QWidget* {
         TableView()->ShowPage(0);
         return TableView()->findChild<QLineEdit*>("editColName");
       },
       "Typed73", "Typed73"},
      {"a player's name", TPlace::document, [&] { form.FileNewPlayExecute(); },
       [&]() -> QWidget* {
         auto* players = dynamic_cast<TMDIChildDlgPlayers*>(Active());
         players->btnPlayAppend->click();
         return players->editNamePlayer;
       },
       "Typed73", "Typed73"},
      {"the music parts' basic tempo", TPlace::musicParts, [&] { form.FileNewMuzExecute(); },
       [&]() -> QWidget* {
         TDlgMusTree* parts = Parts();
         ToFront(parts);
         return parts->editTempoTime;
       },
       "4.217 s", "<Tempo>4.217^Ws<"},
      {"the factories window's depth", TPlace::factories, [] {},
       [&]() -> QWidget* {
         ToFront(Factories());
         return Factories()->MaxDepthEdit();
       },
       "37", "<MaxDepth>37<"},
  };

  int n = 0;
  std::string project;
  std::string file;  // a document file a command writes
  auto documentFile = [&](const char* extension) {
    file = folder + "document" + std::to_string(n) + extension;
    return file;
  };
  auto extensionOf = [&]() -> const char* {
    switch (Active() != nullptr ? Active()->GetDocumentKind() : 0) {
      case DocumentKindTable: return ".bqt";
      case DocumentKindPlayerSet: return ".bqy";
      default: return ".bqm";
    }
  };
  auto saveAs = [&] {
    MainToFront();
    Choose({documentFile(extensionOf())});
    Trigger(act_FileSaveAs);
  };
  const TRuntimeEngine& engine = *form.GetRuntimeEngine();

  struct Command {
    const char* name;
    std::initializer_list<TPlace> places;
    std::function<void()> beforeTyping;
    std::function<TWritten()> run;  // with the editor's window in front
    const char* box = "";           // the caption of the box it ends with, or ""
  };
  const Command commands[] = {
      // Save without a dialog: the document has its file.
      {"File Save", {TPlace::document}, saveAs,
       [&] {
         Trigger(act_FileSave);
         return TWritten{ReadFile(project), ReadFile(file)};
       }},
      {"File Save As", {TPlace::document, TPlace::musicParts}, [] {},
       [&] {
         Choose({documentFile(extensionOf())});
         Trigger(act_FileSaveAs);
         return TWritten{ReadFile(project), ReadFile(file)};
       }},
      {"Project Save", {TPlace::document, TPlace::musicParts, TPlace::factories}, [] {},
       [&] {
         Trigger(act_ProjectSave);
         return TWritten{ReadFile(project), Copies(project)};
       }},
      {"Project Close", {TPlace::document, TPlace::musicParts, TPlace::factories}, [] {},
       [&] {
         Trigger(act_ProjectClose);
         return TWritten{ReadFile(project), Copies(project)};
       }},
      {"Project New", {TPlace::document, TPlace::musicParts, TPlace::factories}, [] {},
       [&] {
         Choose({folder + "new" + std::to_string(n) + ".bqp"});
         Trigger(act_ProjectNew);
         return TWritten{ReadFile(project), Copies(project)};
       }},
      {"Project Open", {TPlace::document, TPlace::musicParts, TPlace::factories}, [] {},
       [&] {
         Choose({folder + "other.bqp"});
         Trigger(act_ProjectOpen);
         return TWritten{ReadFile(project), Copies(project)};
       }},
      {"Project Export", {TPlace::document, TPlace::musicParts, TPlace::factories}, [] {},
       [&] {
         const std::string exported = folder + "export" + std::to_string(n) + ".bqp";
         Choose({exported});
         Trigger(act_ProjectExport);
         return TWritten{ReadFile(exported), Copies(exported)};
       }},
      // The close box of the main window.
      {"the program's close", {TPlace::document, TPlace::musicParts, TPlace::factories}, [] {},
       [&] {
         EXPECT_TRUE(form.close());
         form.show();
         Spin(20);
         return TWritten{ReadFile(project), Copies(project)};
       }},
      // A job: the run saves the project first.
      {"a run in the factories window", {TPlace::document, TPlace::factories}, [] {},
       [&] {
         TUnitSountory* factory = AddSumFactory();
         TFormFactories* factories = Factories();
         factories->ShowFactory(factory);
         ToFront(factories);
         factories->Action("Run Factory &Direct")->trigger();
         SpinUntil([&] { return !engine.JobPending(); });
         form.GetRuntimeEngine()->ResetFinished();
         factories->ResetRuntime();
         return TWritten{ReadFile(project), Copies(project)};
       }},
      // A job that writes nothing: the music as the job reads it.
      {"Generate", {TPlace::musicParts}, [] {},
       [&] {
         auto* music = dynamic_cast<TUnitMuz*>(form.ActionSet->GetActiveUnitMuz());
         Trigger(act_MusicGenerate);
         EXPECT_TRUE(engine.JobPending());
         music->SaveToFile(documentFile(".bqm"));
         SpinUntil([&] { return !engine.JobPending(); });
         form.GetRuntimeEngine()->ResetFinished();
         return TWritten{"", ReadFile(file)};
       },
       // The music has no players.
       "Run Error"},
  };

  for (const Editor& editor : editors) {
    for (const Command& command : commands) {
      if (std::find(command.places.begin(), command.places.end(), editor.place) == command.places.end()) continue;
      SCOPED_TRACE(std::string(editor.name) + ", " + command.name);
      ++n;
      // A project of its own, with the editor's document in front.
      MainToFront();
      project = folder + "project" + std::to_string(n) + ".bqp";
      Choose({project});
      Trigger(act_ProjectNew);
      editor.open();
      Spin(20);
      command.beforeTyping();
      QWidget* box = editor.prepare();
      ASSERT_NE(box, nullptr);
      Spin(10);

      // Typed, with no Enter.
      box->setFocus();
      Spin(5);
      if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->selectAll();
      QTest::keyClicks(box, editor.typed);
      Spin(5);
      ASSERT_EQ(QApplication::focusWidget(), box);
      boxes.boxes.clear();

      const TWritten written = command.run();
      const std::string& holder = editor.place == TPlace::factories ? written.project : written.documents;
      EXPECT_NE(holder.find(editor.held), std::string::npos) << holder;
      std::vector<std::string> shown;
      for (const ShownBox& b : boxes.boxes) shown.push_back(b.caption);
      EXPECT_EQ(shown, *command.box == 0 ? std::vector<std::string>() : std::vector<std::string>{command.box})
          << (boxes.boxes.empty() ? "" : boxes.boxes.front().text);
      Spin(10);
    }
  }
  MainToFront();
  Trigger(act_ProjectClose);
}

// A text its box refuses stops the command that stored it: nothing is saved,
// closed, exported or run, and the box keeps the text as typed, the caret and
// the keys, so that the user mends it; the command then goes on.
TEST_F(TypedTextTest, ARefusedTextStopsTheCommandAndStaysToBeMended) {
  TRuntimeEngine& engine = *form.GetRuntimeEngine();
  auto ran = [&] {
    if (!engine.JobPending() && engine.GetState() == engineIdle) return false;
    SpinUntil([&] { return !engine.JobPending(); });
    engine.ResetFinished();
    Factories()->ResetRuntime();
    return true;
  };

  int n = 0;
  std::string project;
  std::string file;
  bool closed = false;
  auto exists = [](const std::string& path) { return std::filesystem::exists(path); };
  struct Row {
    const char* command;
    TPlace place;                 // the table cell, or the factories window's depth
    std::function<void()> before;  // with the editor's window in front, before typing
    std::function<void()> run;
    std::function<bool()> wentOn;
  };
  const Row rows[] = {
      {"File Save", TPlace::document,
       [&] {
         file = folder + "table" + std::to_string(n) + ".bqt";
         Choose({file});
         Trigger(act_FileSaveAs);
         std::filesystem::remove(file);
       },
       [&] { Trigger(act_FileSave); }, [&] { return exists(file); }},
      {"Project Save", TPlace::document, [] {}, [&] { Trigger(act_ProjectSave); }, [&] { return exists(project); }},
      {"Project Close", TPlace::document, [] {}, [&] { Trigger(act_ProjectClose); },
       [&] { return !ProjectManager->IsProjectOpen() && Windows() == 0; }},
      {"File Close", TPlace::document, [] {}, [&] { Trigger(act_FileClose); }, [&] { return Windows() == 0; }},
      {"the window's close box", TPlace::document, [] {}, [&] { Active()->parentWidget()->close(); },
       [&] { return Windows() == 0; }},
      {"Project Export", TPlace::document, [] {},
       [&] {
         file = folder + "export" + std::to_string(n) + ".bqp";
         Choose({file});
         Trigger(act_ProjectExport);
       },
       [&] { return exists(file); }},
      {"Project Run", TPlace::document,
       [&] {
         Factories()->ShowFactory(AddSumFactory());
         ProjectManager->SetMainRun("Sum", 0);
         MainToFront();
       },
       [&] { Trigger(act_ProjectRun); }, ran},
      {"a run in the factories window", TPlace::factories, [&] { Factories()->ShowFactory(AddSumFactory()); },
       [&] { Factories()->Action("Run Factory &Direct")->trigger(); }, ran},
      {"the program's close", TPlace::document, [] {}, [&] { closed = form.close(); }, [&] { return closed; }},
  };

  for (const Row& row : rows) {
    SCOPED_TRACE(row.command);
    ++n;
    MainToFront();
    project = folder + "refused" + std::to_string(n) + ".bqp";
    Choose({project});
    Trigger(act_ProjectNew);
    QLineEdit* box = nullptr;
    if (row.place == TPlace::document) {
      form.FileNewTabExecute();
      Spin(20);
      TableView()->ShowPage(1);
      box = qobject_cast<QLineEdit*>(TableView()->CellEditor(0, 0));
    } else {
      ToFront(Factories());
      box = Factories()->MaxDepthEdit();
    }
    ASSERT_NE(box, nullptr);
    row.before();
    Spin(10);
    box->setFocus();
    Spin(5);
    box->selectAll();
    QTest::keyClicks(box, "4abc");
    box->setCursorPosition(1);
    ASSERT_EQ(QApplication::focusWidget(), box);
    boxes.boxes.clear();
    questions.questions.clear();

    // Refused each time, also when tried again unchanged.
    for (std::size_t tries = 1; tries <= 2; ++tries) {
      row.run();
      Spin(10);
      EXPECT_FALSE(row.wentOn());
      ASSERT_EQ(boxes.boxes.size(), tries);
      EXPECT_EQ(boxes.boxes.back().caption, "Input Error");
      EXPECT_TRUE(questions.questions.empty());
      EXPECT_EQ(QApplication::focusWidget(), box);
      EXPECT_EQ(box->text(), "4abc");
      EXPECT_EQ(box->cursorPosition(), 1);
      EXPECT_TRUE(ProjectManager->IsProjectOpen());
    }

    // Mended, the same command goes on.
    box->setCursorPosition(4);
    for (int i = 0; i < 3; ++i) QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, "2");
    boxes.boxes.clear();
    row.run();
    Spin(10);
    EXPECT_TRUE(row.wentOn());
    EXPECT_EQ(Boxes(), std::vector<std::string>());
    if (!form.isVisible()) {
      form.show();
      Spin(20);
    }
  }
  MainToFront();
  if (ProjectManager->IsProjectOpen()) Trigger(act_ProjectClose);
}

}  // namespace
