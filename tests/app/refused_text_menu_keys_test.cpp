// A text refused as its field is left for a menu that a key of the window's
// menu bar opens (a title's Alt with its letter, or Alt alone, which gives the
// bar the keys): the box comes once the menu bar has done with the key, never
// inside its handling. Answered with Return or with Escape, the program runs
// on, no menu is left open, the field shows the text as typed and holds it as
// refused (the next road asks for it again), its document keeps what it held,
// and the field has the keys, its window in front. Every kind of refusal of
// the main window's document windows (a reader's, a unique key's, a character
// outside Latin-1) meets every menu key of the main window; the factories
// window's depth meets every menu key of that window.
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <functional>

#include "app/ChildPlayers.h"
#include "app/ChildTable.h"
#include "factory/sntTable.h"
#include "factory/ui/TableView.h"
#include "factory/unitTable.h"
#include "foundation/Values/SountoryValue.h"
#include "music/unitplay.h"
#include "platform/menuletters.h"
#include "tests/app/keyed_boxes.h"
#include "tests/app/typed_text_fixture.h"
#include "tests/support/typed_keys.h"
#include "widgets/ControlText.h"
#include "widgets/OpenEdit.h"
#include "widgets/RefusedText.h"

namespace {

// A field with a text its store refuses.
struct TRefusal {
  const char* name;
  std::function<QWidget*()> field;  // the control typed into, as it is now
  QString typed;
  const char* says;  // in the box's text
  QString mended;    // a text the store takes
  std::function<std::string()> stored;
  QWidget* window = nullptr;    // its window, whose menu bar the keys reach
  std::function<void()> front;  // its window in front, as a click there puts it
};

// A key of the menu bar: Alt with the letter of a title, or Alt alone.
struct TMenuKey {
  std::string name;
  Qt::Key key;
};

class RefusedTextMenuKeys : public TypedTextWindowsTest {
 protected:
  // The document window in front in the main window, as a click on it makes it.
  std::function<void()> InMain(QWidget* documentWindow) {
    return [this, documentWindow] {
      MainToFront();
      form.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(documentWindow->parentWidget()));
      Spin(10);
    };
  }
  static void TypeOver(QWidget* field, const QString& text) {
    field->setFocus();
    Spin(5);
    QLineEdit* line = LineOf(field);
    ASSERT_NE(line, nullptr) << field->metaObject()->className();
    line->selectAll();
    TypeKeys(field, text);
  }
  // The keys of the titles the bar shows now with a letter, and Alt alone.
  static std::vector<TMenuKey> MenuKeys(QMenuBar* bar) {
    std::vector<TMenuKey> keys;
    for (QAction* title : bar->actions()) {
      const std::string letter = MnemonicKey(title->text());
      if (!title->isVisible() || !title->isEnabled() || letter.empty()) continue;
      keys.push_back({letter + " (" + title->text().remove('&').toStdString() + ")",
                      QKeySequence::fromString(QString::fromStdString(letter))[0].key()});
    }
    keys.push_back({"Alt alone", Qt::Key_Alt});
    return keys;
  }
  static void Press(QWidget* window, Qt::Key key) {
    QWindow* handle = window->windowHandle();
    if (key == Qt::Key_Alt) {
      QTest::keyPress(handle, Qt::Key_Alt, Qt::AltModifier);
      QTest::keyRelease(handle, Qt::Key_Alt, Qt::NoModifier);
    } else {
      QTest::keyClick(handle, key, Qt::AltModifier);
    }
  }

  TMDIChildDlgPlayers* NewPlayers() {
    form.FileNewPlayExecute();
    Spin(20);
    return dynamic_cast<TMDIChildDlgPlayers*>(Active());
  }
  TMDIChildTable* NewTable() {
    form.FileNewTabExecute();
    Spin(20);
    return dynamic_cast<TMDIChildTable*>(Active());
  }
};

TEST_F(RefusedTextMenuKeys, ARefusedTextLeftForAMenuIsAskedForOnceTheMenuKeyIsDone) {
  // The players window, on its factory player's page.
  TMDIChildDlgPlayers* players = NewPlayers();
  ASSERT_NE(players, nullptr);
  TUnitPlayers* set = players->GetUnitPlayers();
  players->pcPlayTabs->button(notePlayerFactory)->click();
  Spin(10);
  // A table of unique keys 1 and 2, on the page of its rows.
  TMDIChildTable* keysWindow = NewTable();
  ASSERT_NE(keysWindow, nullptr);
  TUnitTable* keys = keysWindow->GetUnitTable();
  TTableColumn* id = keys->GetCurrentColumn();
  id->SetName("Id");
  id->SetValueDomType(GHDInteger);
  id->UniqueKey = true;
  keys->InsertRowAt(1);
  keys->GetTable().GetRow(0)->SetCellValue(0, TSountoryValue(1, GHDInteger));
  keys->GetTable().GetRow(1)->SetCellValue(0, TSountoryValue(2, GHDInteger));
  keys->UpdateColumnControls();
  keysWindow->View()->ShowPage(1);
  keysWindow->View()->ReloadRows();
  // Another table for its column's name, on the page of its columns.
  TMDIChildTable* namedWindow = NewTable();
  ASSERT_NE(namedWindow, nullptr);
  TUnitTable* named = namedWindow->GetUnitTable();
  namedWindow->View()->ShowPage(0);
  Spin(10);
  auto keyCell = [keysWindow] { return keysWindow->View()->CellEditor(0, 0); };
  auto key = [keys] { return keys->GetTable().GetRow(0)->GetCellValue(0).ToText(); };
  // The factories window with a factory shown, so that its menus all act.
  TFormFactories* factories = Factories();
  factories->ShowFactory(AddSumFactory());

  const std::vector<TRefusal> refusals = {
      {"a reader's: Frequency Factor", [players] { return players->editPlayFreqFactor; }, "abc", "In Freq Factor: ",
       "2", [set] { return set->GetCurrentOnePlayer()->GetOnePlayerProps().FreqFactor.ToText(); }, &form,
       InMain(players)},
      {"outside Latin-1: Name Player", [players] { return players->editNamePlayer; }, "Take\u20ac",
       "In Name Player: ", "Take", [set] { return set->GetCurrentPlayer()->GetNamePlayer(); }, &form, InMain(players)},
      {"outside Latin-1: Name Factory", [players] { return players->cboFactory; }, "Take\u20ac", "In Name Factory: ",
       "Take", [set] { return set->GetCurrentOnePlayer()->GetOnePlayerProps().FactoryPlayerProps.Factory; }, &form,
       InMain(players)},
      {"a reader's: a key cell", keyCell, "abc", "Cell", "1", key, &form, InMain(keysWindow)},
      {"a unique key's: a key cell", keyCell, "2", "not unique", "1", key, &form, InMain(keysWindow)},
      {"outside Latin-1: a column's Name",
       [namedWindow] { return namedWindow->View()->findChild<QLineEdit*>("editColName"); }, "Take\u20ac", "U+20AC",
       "Take", [named] { return named->GetTable().GetColumn(0)->GetName(); }, &form, InMain(namedWindow)},
      {"a reader's: the factories window's depth", [factories] { return factories->MaxDepthEdit(); }, "4abc",
       "In Max. Depth: ", "40", [factories] { return factories->GetMaxDepth().ToText(); }, factories,
       [factories] { ToFront(factories); }},
  };

  for (const TRefusal& r : refusals) {
    SCOPED_TRACE(r.name);
    r.front();
    ASSERT_NE(r.field(), nullptr);
    const std::string stored = r.stored();
    const std::vector<TMenuKey> menuKeys = MenuKeys(static_cast<QMainWindow*>(r.window)->menuBar());
    EXPECT_GT(menuKeys.size(), 2u);
    for (const TMenuKey& menuKey : menuKeys) {
      for (const Qt::Key answer : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(menuKey.name + (answer == Qt::Key_Return ? ", Return" : ", Escape"));
        r.front();
        TypeOver(r.field(), r.typed);
        KeyedBoxes real(&form, answer);
        Press(r.window, menuKey.key);
        SpinUntil([&] { return !real.shown.empty(); });
        Spin(30);

        ASSERT_EQ(real.shown.size(), 1u) << ::testing::PrintToString(real.shown);
        EXPECT_EQ(real.shown[0].substr(0, real.shown[0].find('|')), "Input Error");
        EXPECT_NE(real.shown[0].find(r.says), std::string::npos) << real.shown[0];
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        QWidget* field = r.field();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(TypedText(field), r.typed);
        EXPECT_TRUE(HoldsRefusedText(LineOf(field)));
        EXPECT_EQ(r.stored(), stored);
        EXPECT_EQ(QApplication::activeWindow(), r.window);
        QWidget* keysAt = QApplication::focusWidget();
        EXPECT_TRUE(keysAt == field || field->isAncestorOf(keysAt))
            << (keysAt != nullptr ? keysAt->metaObject()->className() : "nowhere");
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
      }
    }
    // Mended, the text is taken as the field is left.
    KeyedBoxes real(&form, Qt::Key_Return);
    r.front();
    TypeOver(r.field(), r.mended);
    QTest::keyClick(r.field(), Qt::Key_Return);
    QTest::keyClick(r.field(), Qt::Key_Tab);
    Spin(20);
    EXPECT_EQ(real.shown, std::vector<std::string>{});
    EXPECT_FALSE(HoldsRefusedText(LineOf(r.field())));
  }
  EXPECT_TRUE(form.isVisible());
}

}  // namespace
