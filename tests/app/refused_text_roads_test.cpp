// A text its store refused, in every modeless window and child form that
// holds a typed value (the players window, "Music Parts", "Music Staves",
// the factories window's depth, a table cell in view or scrolled out of it,
// a unique key's cell, a table column's name and width), meets every road
// that ends or reads that window: its close box, its Close button or File
// Close, Return, Escape, Tab to the next cell, the main window's command that
// hides it, a rebuild from the model after an edit elsewhere, a save, an
// export, a run, the table window's other page and another column. Each road is taken twice: each time it stops with one
// "Input Error" box, the field shows the text as typed, the model and the
// document's file keep what they held, and no question about unsaved changes
// comes. A rebuild goes on, with the text kept and still refused: the save
// after it stops. The walks of the reproductions are rows of their own.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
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
#include <string>
#include <vector>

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
#include "widgets/ControlText.h"
#include "widgets/OpenEdit.h"
#include "widgets/RefusedText.h"

namespace {

enum class TKind { players, parts, staves, factories, cell, scrolledCell, uniqueCell, columnName, columnWidth };

bool IsCell(TKind kind) { return kind == TKind::cell || kind == TKind::scrolledCell || kind == TKind::uniqueCell; }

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
      case TKind::scrolledCell:
      case TKind::uniqueCell: {
        form.FileNewTabExecute();
        Spin(20);
        auto* table = dynamic_cast<TMDIChildTable*>(Active());
        r.table = table;
        TUnitTable* document = table->GetUnitTable();
        // Rows enough that the first leaves the view when they scroll; a
        // second row whose cell Tab goes to.
        while (kind == TKind::scrolledCell && document->RowCount() < 60) document->InsertRowAt(document->RowCount());
        if (kind == TKind::cell) document->InsertRowAt(1);
        if (kind == TKind::uniqueCell) {
          // A unique Time column whose second row holds 1 s.
          TTableColumn* column = document->GetTable().GetColumn(0);
          column->SetValueDomType(GHDTime);
          column->UniqueKey = true;
          document->InsertRowAt(1)->SetCellValue(0, TSountoryValue(1.0, GHDTime));
          document->GetTable().GetRow(0)->SetCellValue(0, TSountoryValue(2.0, GHDTime));
        }
        saveAs(name + ".bqt");
        table->View()->ShowPage(1);
        Spin(10);
        // A cell out of view is still the one the user typed into, hidden.
        r.now = [table = r.table] {
          return table != nullptr ? LineOf(table->View()->Content()->Cell(0, 0).Editor) : nullptr;
        };
        r.field = r.now();
        TypeAndLeave(r.field, kind == TKind::uniqueCell ? "5 s" : "5", kind);
        EXPECT_TRUE(document->IsModified());
        r.text = kind == TKind::uniqueCell ? "1000 ms" : "4abc";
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
                       : kind == TKind::uniqueCell  ? "7 s"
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
  // The "Input Error" boxes each time the road is taken.
  int boxes = 1;
};

// The page of the table window that holds the field.
int PageOf(TKind kind) { return IsCell(kind) ? 1 : 0; }

TEST_F(RefusedTextRoads, ARefusedTextStopsEveryRoadOfItsWindowEachTimeAndStays) {
  const std::set<TKind> all = {TKind::players,      TKind::parts,      TKind::staves,     TKind::factories, TKind::cell,
                               TKind::scrolledCell, TKind::uniqueCell, TKind::columnName, TKind::columnWidth};
  const std::set<TKind> music = {TKind::parts, TKind::staves};
  const std::set<TKind> tables = {TKind::cell, TKind::scrolledCell, TKind::uniqueCell, TKind::columnName,
                                  TKind::columnWidth};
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
       {TKind::players, TKind::parts, TKind::staves, TKind::cell, TKind::scrolledCell, TKind::uniqueCell,
        TKind::columnName, TKind::columnWidth},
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
      {"Return",
       {TKind::parts, TKind::staves, TKind::factories, TKind::cell, TKind::uniqueCell, TKind::columnName,
        TKind::columnWidth},
       front,
       [](TKind, TRefused& r) { QTest::keyClick(r.Field(), Qt::Key_Return); }},
      // The cell takes the keys back, refused again; the save after it asks
      // for the text and stops too.
      {"Tab to the next cell, then File Save", {TKind::cell, TKind::uniqueCell}, front,
       [&](TKind, TRefused& r) {
         QTest::keyClick(r.Field(), Qt::Key_Tab);
         Spin(20);
         EXPECT_EQ(QApplication::focusWidget(), r.Field());
         EXPECT_EQ(InputErrors(), 1);
         Trigger(act_FileSave);
       },
       true, false, nullptr, 2},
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
       {TKind::players, TKind::factories, TKind::cell, TKind::scrolledCell, TKind::uniqueCell, TKind::columnName,
        TKind::columnWidth},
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
                                                   {TKind::uniqueCell, "a unique key's cell"},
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
          EXPECT_EQ(InputErrors(), road.boxes) << (boxes.boxes.empty() ? "" : boxes.boxes.back().text);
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

namespace {

// A field of the table window as the user finds it.
struct TTableField {
  const char* what;
  // Gives the window's table its columns and rows; may open other tables.
  std::function<void(TMDIChildTable&)> make;
  // What changes after the window shows them (null: nothing).
  std::function<void()> after;
  int page;
  std::function<QWidget*(TMDIChildTable&)> field;
  // What the user types over the field's text; a list is moved one down.
  const char* typed;
  const char* box;  // the box's text, or its start where a reader's words follow
  // Held as typed and refused, or (a list) showing what the cell holds.
  bool held;
  std::function<std::string(TUnitTable&)> stored;  // what the model holds for the field
};

}  // namespace

// Every kind of field of the table window left by Tab, on the real program,
// as it stands afterwards and at the save after it: a text its store refuses
// (a number that does not read, a key another row holds, -0 beside a 0, a
// width beyond what the view shows, a name as the window names columns) is
// held as typed, a cell's with the keys, and the save and the program's
// close stop with its box again, the file as it was; a list's choice that its foreign key no longer
// finds gives way to the value the cell holds, which the save writes. Each
// box names its field.
TEST_F(RefusedTextRoads, ATableFieldLeftByTabShowsWhatItsSaveWrites) {
  auto cell = [](TMDIChildTable& window) { return window.View()->Content()->Cell(0, 0).Editor; };
  auto named = [](const char* name) {
    return [name](TMDIChildTable& window) -> QWidget* { return window.View()->findChild<QLineEdit*>(name); };
  };
  auto cellText = [](TUnitTable& table) { return table.GetTable().GetRow(0)->GetCellValue(0).ToText(); };
  // The first column, of that name and kind, a unique key or not; its rows hold the values.
  auto column = [](const char* name, TValueKind kind, bool unique, std::vector<TSountoryValue> values) {
    return [=](TMDIChildTable& window) {
      TUnitTable& table = *window.GetUnitTable();
      TTableColumn* first = table.GetTable().GetColumn(0);
      first->SetName(name);
      first->SetValueDomType(kind);
      first->UniqueKey = unique;
      while (table.RowCount() < static_cast<int>(values.size())) table.InsertRowAt(table.RowCount());
      for (std::size_t r = 0; r < values.size(); ++r)
        table.GetTable().GetRow(static_cast<int>(r))->SetCellValue(0, values[r]);
    };
  };
  // A table of unique keys 1 and 2 that the first column refers to.
  TMDIChildTable* keys = nullptr;
  auto reference = [&](TMDIChildTable& window) {
    form.FileNewTabExecute();
    Spin(20);
    keys = dynamic_cast<TMDIChildTable*>(Active());
    column("Id", GHDInteger, true, {TSountoryValue(1, GHDInteger), TSountoryValue(2, GHDInteger)})(*keys);
    keys->View()->ShowPage(1);
    column("Ref", GHDInteger, false, {TSountoryValue(1, GHDInteger)})(window);
    window.GetUnitTable()->GetTable().GetColumn(0)->SetForeignKey(true, keys->GetUnitTable()->Name, "Id");
  };
  // The key 2 becomes 5 in the keys' window, which the list made before still offers.
  auto keyChanged = [&] {
    form.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(keys->parentWidget()));
    Spin(10);
    QLineEdit* key = LineOf(keys->View()->Content()->Cell(1, 0).Editor);
    ASSERT_NE(key, nullptr);
    TypeOver(key, "5");
    QTest::keyClick(key, Qt::Key_Return);
    ASSERT_EQ(keys->GetUnitTable()->GetTable().GetRow(1)->GetCellValue(0).ToText(), "5");
  };
  const TTableField fields[] = {
      {"a number that does not read",
       column("Level", GHDFactor, false, {TSountoryValue(0.5, GHDFactor), TSountoryValue(0.25, GHDFactor)}), nullptr,
       1, cell, "4abc", "Input Error|In Cell in Row 1 of Column \"Level\": ", true, cellText},
      {"a time another row holds",
       column("Time", GHDTime, true, {TSountoryValue(2.0, GHDTime), TSountoryValue(1.0, GHDTime)}), nullptr, 1, cell,
       "1000 ms", "Input Error|In Cell in Row 1 of Column \"Time\": Value is not unique. Only unique values are allowed "
                  "in this column.",
       true, cellText},
      {"-0 beside a 0", column("Gain", GHDFactor, true, {TSountoryValue(0.5, GHDFactor), TSountoryValue(0.0, GHDFactor)}),
       nullptr, 1, cell, "-0",
       "Input Error|In Cell in Row 1 of Column \"Gain\": Value is not unique. Only unique values are allowed in this "
       "column.",
       true, cellText},
      {"a foreign key its table no longer holds", reference, keyChanged, 1, cell, nullptr,
       "Input Error|In Cell in Row 1 of Column \"Ref\": Value does not exists in column\"Id\" of table \"", false,
       cellText},
      {"a width beyond what the view shows", nullptr, nullptr, 0, named("editColWidth"), "2147483647",
       "Input Error|In Width: Width is too high. (maximum: 32767)", true,
       [](TUnitTable& table) { return table.GetTable().GetColumn(0)->GetWidth().ToText(); }},
      {"a name as the window names a column", nullptr, nullptr, 0, named("editColName"), "Columns",
       "Input Error|In Name: Name cannot start with \"Column\".", true,
       [](TUnitTable& table) { return table.GetTable().GetColumn(0)->GetName(); }},
  };
  int n = 0;
  for (const TTableField& f : fields) {
    SCOPED_TRACE(f.what);
    MainToFront();
    form.FileNewTabExecute();
    Spin(20);
    auto* window = dynamic_cast<TMDIChildTable*>(Active());
    ASSERT_NE(window, nullptr);
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    TUnitTable& table = *window->GetUnitTable();
    if (f.make) f.make(*window);
    form.MdiArea->setActiveSubWindow(sub);
    const std::string file = folder + "fields" + std::to_string(++n) + ".bqt";
    Choose({file});
    Trigger(act_FileSaveAs);
    window->View()->ShowPage(f.page);
    Spin(10);
    if (f.after) f.after();
    form.MdiArea->setActiveSubWindow(sub);
    Spin(10);
    const std::string saved = ReadFile(file);
    ASSERT_FALSE(saved.empty()) << (boxes.boxes.empty() ? "" : boxes.boxes.front().text);
    const std::string stored = f.stored(table);
    boxes.boxes.clear();

    QWidget* field = f.field(*window);
    ASSERT_NE(field, nullptr);
    QLineEdit* line = LineOf(field);
    const QString before = TypedText(field);
    if (line != nullptr) {
      TypeOver(line, f.typed);
    } else {
      field->setFocus();
      Spin(5);
      QTest::keyClick(field, Qt::Key_Down);
    }
    QTest::keyClick(line != nullptr ? line : field, Qt::Key_Tab);
    Spin(20);
    EXPECT_EQ(InputErrors(), 1);
    if (!boxes.boxes.empty()) EXPECT_EQ(Boxes().front().rfind(f.box, 0), 0u) << Boxes().front();
    EXPECT_EQ(f.stored(table), stored);
    if (f.held) {
      EXPECT_EQ(line->text(), f.typed);
      if (f.page == 1) EXPECT_EQ(QApplication::focusWidget(), line);
    } else {
      EXPECT_EQ(TypedText(field).toStdString(), stored);
      EXPECT_NE(QApplication::focusWidget(), field);
    }

    // The save: stopped by the text held, or writing what the cell shows.
    boxes.boxes.clear();
    Trigger(act_FileSave);
    Spin(20);
    TUnitTable read("Read", file);
    std::string error;
    ASSERT_TRUE(read.LoadFromFile(error)) << error;
    EXPECT_EQ(f.stored(read), stored);
    if (f.held) {
      EXPECT_EQ(ReadFile(file), saved);
      EXPECT_EQ(InputErrors(), 1);
      if (!boxes.boxes.empty()) EXPECT_EQ(Boxes().front().rfind(f.box, 0), 0u) << Boxes().front();
      EXPECT_EQ(line->text(), f.typed);
      EXPECT_TRUE(table.NeedsSaving());
      // The program's close asks for it too, and stays.
      boxes.boxes.clear();
      questions.questions.clear();
      EXPECT_FALSE(form.CloseQuery());
      EXPECT_EQ(InputErrors(), 1);
      EXPECT_EQ(line->text(), f.typed);
      EXPECT_TRUE(questions.questions.empty());
    } else {
      EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;
      EXPECT_FALSE(table.NeedsSaving());
      EXPECT_EQ(TypedText(field).toStdString(), stored);
    }

    // The text typed back as it was, the windows go.
    if (f.held) {
      TypeOver(line, before);
      QTest::keyClick(line, Qt::Key_Tab);
      Spin(20);
      EXPECT_FALSE(HoldsRefusedTextIn(window));
    }
    form.MdiArea->closeAllSubWindows();  // No to their questions
    Spin(20);
    ASSERT_EQ(Windows(), 0);
    keys = nullptr;
  }
}
