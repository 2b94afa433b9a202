// A text its store refused, in every modeless window and child form that
// holds a typed value (the players window, "Music Parts", "Music Staves",
// the factories window's depth, a table cell in view or scrolled out of it,
// a table column's name and width), meets every road that ends or reads that
// window: its close box, its Close button or File Close, Return, Escape, the
// main window's command that hides it, a rebuild from the model after an edit
// elsewhere, a save, an export, a run, the table window's other page and
// another column. Each road is taken twice: each time it stops with one
// "Input Error" box, the field shows the text as typed, the model and the
// document's file keep what they held, and no question about unsaved changes
// comes. A rebuild goes on, with the text kept and still refused: the save
// after it stops. The walks of the reproductions are rows of their own.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include "app/ChildMuz.h"
#include "app/ChildPlayers.h"
#include "app/ChildTable.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "factory/ui/TableContent.h"
#include "factory/ui/TableView.h"
#include "factory/unitTable.h"
#include "music/MuzData.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/ui/MuzWindowView.h"
#include "music/unitmuz.h"
#include "music/unitplay.h"
#include "tests/app/typed_text_fixture.h"
#include "widgets/OpenEdit.h"

namespace {

enum class TKind { players, parts, staves, factories, cell, scrolledCell, columnName, columnWidth };

bool IsCell(TKind kind) { return kind == TKind::cell || kind == TKind::scrolledCell; }

// A window with a text refused in one of its fields.
struct TRefused {
  QPointer<QLineEdit> field;
  // The field as it is now: a table's refresh makes its cells anew.
  std::function<QLineEdit*()> now;
  // Null once the field has gone with its window.
  QLineEdit* Field() { return now ? now() : field.data(); }
  QString text;                        // as typed
  std::function<std::string()> stored;  // the value the model holds for the field
  std::string file;                     // the file a save of its document writes
  std::function<bool()> open;           // the window is still there, as it was
  QWidget* window = nullptr;            // the window, to bring in front
  QPointer<TMDIChildTable> table;       // the table window of a cell, name or width
  // Before each road: the field leaves the view again (its row scrolled away).
  std::function<void()> leave;
};

class RefusedTextRoads : public TypedTextWindowsTest {
 protected:
  static void TypeOver(QLineEdit* field, const QString& text) {
    field->setFocus();
    Spin(5);
    field->selectAll();
    QTest::keyClicks(field, text);
  }
  // Types the text and leaves the field as the window's user does: Tab, or
  // Return in a table cell (a Tab to another cell gives up a refused text).
  static void TypeAndLeave(QLineEdit* field, const QString& text, TKind kind) {
    TypeOver(field, text);
    QTest::keyClick(field, IsCell(kind) ? Qt::Key_Return : Qt::Key_Tab);
    Spin(20);
  }
  // A click of the table window's bottom row.
  static void Command(TMDIChildTable* table, const char* button) {
    auto* b = table->View()->findChild<QAbstractButton*>(button);
    ASSERT_NE(b, nullptr) << button;
    b->click();
    Spin(10);
  }
  // A click on a tab of the table window, or on an entry of its column list.
  static void ClickTab(TMDIChildTable* table, int page) {
    QTabBar* bar = table->View()->Tabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(page).center());
    Spin(20);
  }
  static void ClickColumn(TMDIChildTable* table, int row) {
    auto* list = table->View()->findChild<QListWidget*>("lbColumns");
    ASSERT_NE(list, nullptr);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(row)).center());
    Spin(20);
  }
  int InputErrors() const {
    return static_cast<int>(
        std::count_if(boxes.boxes.begin(), boxes.boxes.end(), [](const ShownBox& b) { return b.caption == "Input Error"; }));
  }
  TMDIChildMuz* MusicWindow() { return dynamic_cast<TMDIChildMuz*>(form.ActionSet->GetActiveMusicWindow()); }
  bool JobRan() {
    TRuntimeEngine& engine = *form.GetRuntimeEngine();
    if (!engine.JobPending() && engine.GetState() == engineIdle) return false;
    SpinUntil([&] { return !engine.JobPending(); });
    engine.ResetFinished();
    return true;
  }
  // A note added in the music window, as a click behind the selected symbol adds it.
  void AddNote() {
    TMDIChildMuz* window = MusicWindow();
    ASSERT_NE(window, nullptr);
    TUnitMuz& music = *window->GetUnitMuz();
    const TXTouchMuzSymbol* before = music.GetSelectedSymbol();
    const TStaveSymbol* last = AsStaveSymbol(music.GetSelectedSymbol());
    ASSERT_NE(last, nullptr);
    const int middle = music.GetMuzData().GetStartStave()->MiddleY;
    QTest::mouseClick(window->View()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(last->XRight + 25, middle));
    Spin(30);
    EXPECT_NE(music.GetSelectedSymbol(), before) << "a note was added";
  }
  // A point of the window's own background, where a click reaches no control.
  static QPoint Background(QWidget* window) {
    for (int y = 2; y < window->height(); y += 3)
      for (int x = 2; x < window->width(); x += 3)
        if (window->childAt(x, y) == nullptr) return {x, y};
    ADD_FAILURE() << "no background";
    return {};
  }

  // Opens the window of the kind on a document saved to a file (the
  // factories window's depth: the project file), makes an edit that is
  // taken, then types a text the field's store refuses and leaves the field:
  // one box.
  TRefused Refuse(TKind kind, int n, const char* refused) {
    TRefused r;
    const std::string name = folder + "document" + std::to_string(n);
    auto saveAs = [&](const std::string& file) {
      r.file = file;
      MainToFront();
      Choose({file});
      Trigger(act_FileSaveAs);
    };
    const int windows = Windows();
    switch (kind) {
      case TKind::players: {
        // Ctrl+Shift+Y, "2 s" in Time Offset and Tab, "-0" in Basic Frequency.
        Trigger(act_FileNewPlay);
        Spin(20);
        auto* players = dynamic_cast<TMDIChildDlgPlayers*>(Active());
        saveAs(name + ".bqy");
        TUnitPlayers* set = players->GetUnitPlayers();
        TypeAndLeave(players->editPlayTimeOffset, "2 s", kind);
        EXPECT_TRUE(set->IsModified());
        r.field = players->editPlaySOSBasicFreq;
        r.text = "-0";
        r.stored = [set] { return set->GetCurrentOnePlayer()->GetSimpleSamplerProps().BasicFreq.ToText(); };
        r.open = [this, windows] { return Windows() == windows + 1; };
        r.window = &form;
        break;
      }
      case TKind::parts:
      case TKind::staves: {
        Trigger(act_FileNewMuz);
        Spin(20);
        saveAs(name + ".bqm");
        TUnitMuz* music = MusicWindow()->GetUnitMuz();
        if (kind == TKind::parts) {
          TDlgMusTree* parts = Parts();
          ToFront(parts);
          // Its single part, whose sound the window plays and exports.
          parts->tvMusParts->setCurrentItem(parts->tvMusParts->topLevelItem(0));
          TypeAndLeave(parts->editTimeMarginAfterNotes, "2 s", kind);
          r.field = parts->editTimeMarginBeforeNotes;
          r.text = "-8 s";
          r.stored = [music] { return music->GetMuzData().GetMarginBefore().ToText(); };
          r.window = parts;
        } else {
          TDlgMusic* staves = Staves();
          ToFront(staves);
          TypeAndLeave(staves->editPlayFreqFactor, "2", kind);
          r.field = staves->editStaveRoomUp;
          r.text = "many";
          r.stored = [music] { return music->GetDialogStave()->GetRoomUp().ToText(); };
          r.window = staves;
        }
        EXPECT_TRUE(music->IsChanged());
        r.open = [window = r.window] { return window->isVisible(); };
        break;
      }
      case TKind::factories: {
        r.file = ProjectManager->GetWriteFileName();
        TFormFactories* factories = Factories();
        ToFront(factories);
        r.field = factories->MaxDepthEdit();
        r.text = "4abc";
        r.stored = [factories] { return factories->GetMaxDepth().ToText(); };
        r.open = [factories] { return factories->isVisible(); };
        r.window = factories;
        break;
      }
      case TKind::cell:
      case TKind::scrolledCell: {
        form.FileNewTabExecute();
        Spin(20);
        auto* table = dynamic_cast<TMDIChildTable*>(Active());
        r.table = table;
        TUnitTable* document = table->GetUnitTable();
        // Rows enough that the first leaves the view when they scroll.
        while (kind == TKind::scrolledCell && document->RowCount() < 60) document->InsertRowAt(document->RowCount());
        saveAs(name + ".bqt");
        table->View()->ShowPage(1);
        Spin(10);
        // A cell out of view is still the one the user typed into, hidden.
        r.now = [table = r.table] {
          return table != nullptr ? LineOf(table->View()->Content()->Cell(0, 0).Editor) : nullptr;
        };
        r.field = r.now();
        TypeAndLeave(r.field, "5", kind);
        EXPECT_TRUE(document->IsModified());
        r.text = "4abc";
        r.stored = [document] { return document->GetTable().GetRow(0)->GetCellValue(0).ToText(); };
        r.open = [this, windows] { return Windows() == windows + 1; };
        r.window = &form;
        if (kind == TKind::scrolledCell) {
          // The user drags the row bar to its end: the first row leaves the view.
          r.leave = [table = r.table] {
            QScrollBar* bar = table->View()->Content()->RowScrollBar();
            bar->setValue(bar->maximum());
            Spin(10);
            EXPECT_GT(table->View()->FirstRow(), 0);
          };
        }
        break;
      }
      case TKind::columnName:
      case TKind::columnWidth: {
        form.FileNewTabExecute();
        Spin(20);
        auto* table = dynamic_cast<TMDIChildTable*>(Active());
        r.table = table;
        TUnitTable* document = table->GetUnitTable();
        table->View()->ShowPage(0);
        // A second column, the first one current.
        Command(table, "btnAppend");
        Command(table, "btnFirst");
        saveAs(name + ".bqt");
        ToFront(&form);
        const bool named = kind == TKind::columnName;
        r.field = table->View()->findChild<QLineEdit*>(named ? "editColName" : "editColWidth");
        TypeAndLeave(r.field, named ? "Freq" : "80", kind);
        EXPECT_TRUE(document->IsModified());
        r.text = named ? "Column 9" : "a";
        r.stored = [document, named] {
          const TTableColumn* column = document->GetTable().GetColumn(0);
          return named ? column->GetName() : column->GetWidth().ToText();
        };
        r.open = [this, windows] { return Windows() == windows + 1; };
        r.window = &form;
        break;
      }
    }
    if (refused != nullptr) r.text = refused;
    boxes.boxes.clear();
    TypeAndLeave(r.field, r.text, kind);
    EXPECT_EQ(InputErrors(), 1) << "refused as it was left";
    EXPECT_EQ(r.field->text(), r.text);
    return r;
  }
  // The user mends the text, and it is taken.
  void Mend(TRefused& r, TKind kind) {
    const char* good = kind == TKind::players      ? "220 Hz"
                       : kind == TKind::parts      ? "3 s"
                       : kind == TKind::staves     ? "30"
                       : kind == TKind::columnName ? "Level"
                       : kind == TKind::columnWidth ? "90"
                                                    : "7";
    ToFront(r.window);
    if (kind == TKind::scrolledCell) r.table->View()->ScrollToRow(0);
    boxes.boxes.clear();
    TypeAndLeave(r.Field(), good, kind);
    EXPECT_EQ(InputErrors(), 0);
  }
};

struct TRoad {
  const char* name;
  std::set<TKind> kinds;
  // What the user does first: the box of a text left then does not count.
  std::function<void(TKind, TRefused&)> before;
  std::function<void(TKind, TRefused&)> take;
  // A rebuild goes on, and the text stays, still refused.
  bool stops = true;
  // A factory to run is in the factories window.
  bool factory = false;
  // The text refused, where it is not the window's usual one.
  const char* text = nullptr;
};

// The page of the table window that holds the field.
int PageOf(TKind kind) { return IsCell(kind) ? 1 : 0; }

TEST_F(RefusedTextRoads, ARefusedTextStopsEveryRoadOfItsWindowEachTimeAndStays) {
  const std::set<TKind> all = {TKind::players, TKind::parts,        TKind::staves,     TKind::factories,
                               TKind::cell,    TKind::scrolledCell, TKind::columnName, TKind::columnWidth};
  const std::set<TKind> music = {TKind::parts, TKind::staves};
  const std::set<TKind> tables = {TKind::cell, TKind::scrolledCell, TKind::columnName, TKind::columnWidth};
  const std::set<TKind> columns = {TKind::columnName, TKind::columnWidth};
  auto front = [](TKind, TRefused& r) {
    ToFront(r.window);
    r.Field()->setFocus();
    Spin(5);
  };
  auto main = [this](TKind, TRefused&) { MainToFront(); };
  auto sub = [this] { return qobject_cast<QMdiSubWindow*>(Active()->parentWidget()); };
  int n = 0;
  auto exported = [&] { return folder + "export" + std::to_string(n) + ".bqp"; };

  const TRoad roads[] = {
      {"the close box", all, front,
       [&](TKind kind, TRefused& r) {
         if (kind == TKind::players || tables.count(kind) > 0) {
           sub()->close();
         } else {
           r.window->close();
         }
       }},
      {"the Close button or File Close",
       {TKind::players, TKind::parts, TKind::staves, TKind::cell, TKind::scrolledCell, TKind::columnName,
        TKind::columnWidth},
       front,
       [&](TKind kind, TRefused& r) {
         if (auto* parts = dynamic_cast<TDlgMusTree*>(r.window)) {
           parts->btnClose->click();
         } else if (auto* staves = dynamic_cast<TDlgMusic*>(r.window)) {
           staves->btnClose->click();
         } else {
           (void)kind;
           Trigger(act_FileClose);
         }
       }},
      // Return reaches the dialogs' default button, and stores the text of a
      // depth or a cell.
      {"Return", {TKind::parts, TKind::staves, TKind::factories, TKind::cell, TKind::columnName, TKind::columnWidth},
       front,
       [](TKind, TRefused& r) { QTest::keyClick(r.Field(), Qt::Key_Return); }},
      {"Escape", music, front, [](TKind, TRefused& r) { QTest::keyClick(r.Field(), Qt::Key_Escape); }},
      {"the main window's command that hides it", music, main,
       [&](TKind kind, TRefused&) { Trigger(kind == TKind::parts ? act_MusicDialogParts : act_MusicDialogStaves); }},
      {"a rebuild from the model after an edit elsewhere", all,
       [&](TKind kind, TRefused& r) {
         if (kind == TKind::parts || kind == TKind::staves) MainToFront();
         if (kind == TKind::players || tables.count(kind) > 0) front(kind, r);
       },
       [&](TKind kind, TRefused& r) {
         switch (kind) {
           case TKind::players: {
             // A click on the window's background shows the document again.
             QWidget* players = Active();
             QTest::mouseClick(players, Qt::LeftButton, Qt::NoModifier, Background(players));
             break;
           }
           case TKind::parts: AddNote(); break;
           case TKind::staves:
             // Back in the window, which shows the music again.
             AddNote();
             ToFront(r.window);
             break;
           // What the end of a job does.
           case TKind::factories: Factories()->RefreshRuntime(); break;
           default: form.RefreshTableWindowRows(); break;
         }
       },
       false, false, "-6 s"},
      {"File Save or Project Save", all, main,
       [&](TKind kind, TRefused&) { Trigger(kind == TKind::factories ? act_ProjectSave : act_FileSave); }},
      {"Project Export", all, main,
       [&](TKind, TRefused&) {
         Choose({exported()});
         Trigger(act_ProjectExport);
         chosen.clear();
       }},
      {"the MIDI export of the window", music, front,
       [&](TKind kind, TRefused& r) {
         Choose({folder + "export.mid"});
         if (kind == TKind::parts) {
           dynamic_cast<TDlgMusTree*>(r.window)->btnMidiExport->click();
         } else {
           dynamic_cast<TDlgMusic*>(r.window)->btnStaveMidiExport->click();
         }
         chosen.clear();
       }},
      {"Generate of the window", music, front,
       [&](TKind kind, TRefused& r) {
         if (kind == TKind::parts) {
           dynamic_cast<TDlgMusTree*>(r.window)->btnGen->click();
         } else {
           dynamic_cast<TDlgMusic*>(r.window)->btnStaveGenBeforeFact->click();
         }
       }},
      {"Generate of the main window", music, main, [&](TKind, TRefused&) { Trigger(act_MusicGenerate); }},
      {"a run in the factories window",
       {TKind::players, TKind::factories, TKind::cell, TKind::scrolledCell, TKind::columnName, TKind::columnWidth},
       [&](TKind, TRefused&) { ToFront(Factories()); },
       [&](TKind, TRefused&) { Factories()->Action("Run Factory &Direct")->trigger(); }, true, true},
      // The other page stays behind the one that holds the text.
      {"the tab of the table window's other page", tables, front,
       [&](TKind kind, TRefused& r) {
         ClickTab(r.table, 1 - PageOf(kind));
         EXPECT_EQ(r.table->View()->Tabs()->currentIndex(), PageOf(kind));
       }},
      // The column whose name or width was refused stays chosen.
      {"another column chosen in the list", columns, front,
       [&](TKind, TRefused& r) {
         ClickColumn(r.table, 1);
         EXPECT_EQ(r.table->GetUnitTable()->GetTable().CurrentColumnIndex(), 1);
         EXPECT_EQ(r.table->View()->findChild<QListWidget*>("lbColumns")->currentRow(), 0);
       }},
      {"the next column's button", columns, front,
       [&](TKind, TRefused& r) {
         Command(r.table, "btnNext");
         EXPECT_EQ(r.table->GetUnitTable()->GetTable().CurrentColumnIndex(), 1);
       }},
  };

  const std::pair<TKind, const char*> windows[] = {{TKind::players, "the players window"},
                                                   {TKind::parts, "Music Parts"},
                                                   {TKind::staves, "Music Staves"},
                                                   {TKind::factories, "the factories window's depth"},
                                                   {TKind::cell, "a table cell"},
                                                   {TKind::scrolledCell, "a table cell scrolled out of view"},
                                                   {TKind::columnName, "a table column's name"},
                                                   {TKind::columnWidth, "a table column's width"}};
  for (const auto& [kind, windowName] : windows) {
    for (const TRoad& road : roads) {
      if (road.kinds.count(kind) == 0) continue;
      SCOPED_TRACE(std::string(windowName) + ", " + road.name);
      ++n;
      // A project of its own, saved.
      MainToFront();
      Choose({folder + "project" + std::to_string(n) + ".bqp"});
      Trigger(act_ProjectNew);
      if (road.factory) {
        Factories()->ShowFactory(AddSumFactory());
        MainToFront();
      }
      Trigger(act_ProjectSave);
      TRefused r = Refuse(kind, n, kind == TKind::parts ? road.text : nullptr);
      ASSERT_NE(r.field, nullptr);
      const std::string stored = r.stored();
      const std::string file = ReadFile(r.file);
      ASSERT_FALSE(file.empty());

      for (int take = 1; take <= 2; ++take) {
        SCOPED_TRACE(take);
        road.before(kind, r);
        if (r.leave) r.leave();
        boxes.boxes.clear();
        questions.questions.clear();
        road.take(kind, r);
        Spin(20);
        // A rebuild that leaves the field (a click on the players window) or
        // stores it first (a table's) tries the text as it goes on.
        if (road.stops) {
          EXPECT_EQ(InputErrors(), 1) << (boxes.boxes.empty() ? "" : boxes.boxes.back().text);
        } else {
          EXPECT_LE(InputErrors(), 1);
        }
        EXPECT_TRUE(questions.questions.empty());
        EXPECT_TRUE(r.open());
        if (r.Field() == nullptr) {
          ADD_FAILURE() << "the field went with its window";
          break;
        }
        EXPECT_EQ(r.Field()->text(), r.text);
        EXPECT_EQ(r.stored(), stored);
        EXPECT_EQ(ReadFile(r.file), file);
        EXPECT_FALSE(std::filesystem::exists(exported()));
        EXPECT_FALSE(std::filesystem::exists(folder + "export.mid"));
        EXPECT_FALSE(JobRan());
      }
      if (r.Field() == nullptr) {
        // A road that ended the window: the next row starts afresh.
        MainToFront();
        Trigger(act_ProjectClose);
        Spin(20);
        continue;
      }
      if (!road.stops) {
        // Still refused: the save that follows stops with its box.
        MainToFront();
        boxes.boxes.clear();
        Trigger(kind == TKind::factories ? act_ProjectSave : act_FileSave);
        Spin(20);
        EXPECT_EQ(InputErrors(), 1);
        EXPECT_EQ(r.Field()->text(), r.text);
        EXPECT_EQ(ReadFile(r.file), file);
      }

      // Mended, the text is taken; the project closes.
      Mend(r, kind);
      EXPECT_NE(r.stored(), stored);
      MainToFront();
      boxes.boxes.clear();
      Trigger(act_ProjectClose);
      Spin(20);
      EXPECT_EQ(InputErrors(), 0);
      EXPECT_FALSE(ProjectManager->IsProjectOpen());
    }
  }
}

}  // namespace
