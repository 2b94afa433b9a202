// The changed mark of a document says whether a save now writes other bytes
// than the save before: for wave commands that change their wave and the same
// commands where they change nothing (a maximum already at full scale, no
// offset to take away, a factor of one, undo of nothing), run as the user
// runs them, jobs among them, and a selection dragged away and back; and for
// table cells confirmed with the value they hold or with a new one, rows and
// columns moved or chosen and back, a name and a width typed back, and the
// Name box unticked and ticked.
#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "app/ChildTable.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "factory/ui/TableContent.h"
#include "factory/ui/TableView.h"
#include "tests/app/wave_documents_fixture.h"
#include "tests/factory/table_fixture.h"
#include "wave/ShadowFileName.h"
#include "wave/ui/QtViewWaveGroup.h"
#include "wave/ui/viewwave.h"
#include "widgets/OpenEdit.h"

namespace {

class SaveBytesMarksTest : public WaveDocumentsTest {
 protected:
  SaveBytesMarksTest() {
    previousHook = SetModalDialogHook([](QDialog* dialog) {
      QPushButton* ok = dialog->findChild<QPushButton*>("OKBtn");
      ASSERT_NE(ok, nullptr);
      ok->click();
    });
  }
  ~SaveBytesMarksTest() override { SetModalDialogHook(previousHook); }

  // What a save of the wave writes now (its samples and its shadow file),
  // whatever its marks say, under a name of its own.
  std::string WaveBytes(TUnitWave* document) {
    const std::string path = folder + "saved" + std::to_string(++saves) + ".wav";
    EXPECT_TRUE(document->SaveAll(path));
    return ReadFile(path) + "|" + ReadFile(ShadowFileName(path));
  }
  std::string TableBytes(TUnitTable* table) {
    const std::string path = folder + "saved" + std::to_string(++saves) + ".bqt";
    EXPECT_TRUE(table->SaveToFile(path));
    return ReadFile(path);
  }
  void WaitForTheJob() {
    SpinUntil([&] { return !form.GetRuntimeEngine()->JobPending(); });
    Spin(5);
  }

  int saves = 0;
  TModalDialogHook previousHook;
};

struct WaveCase {
  const char* what;
  // Brings the wave where the case starts; a save follows.
  std::function<void(TUnitWave&)> before;
  // What the user does then: a command, or a drag in the wave.
  std::function<void(TUnitWave&)> edit;
  bool changes;  // whether the edit changes a byte of the save
};

}  // namespace

TEST_F(SaveBytesMarksTest, AWaveCommandMarksItsWaveExactlyWhenTheSaveWritesOtherBytes) {
  const auto none = [](TUnitWave&) {};
  const auto run = [this](TActionId action) {
    return [this, action](TUnitWave&) {
      Trigger(action);
      WaitForTheJob();
    };
  };
  const auto volume = [](double factor) {
    return [factor](TUnitWave& d) { d.Settings.VolumeProps.VolumeFactor = factor; };
  };
  // A drag with the left button across the wave's lower pane, from column to column.
  const auto drag = [](int from, int to) {
    return [from, to](TUnitWave& d) {
      TViewWave* pane = WindowOf(&d)->GetViewWaveGroup()->GetPane(2);
      QTest::mousePress(pane, Qt::LeftButton, Qt::NoModifier, QPoint(from, 40));
      QTest::mouseMove(pane, QPoint(from + 1, 40));
      QTest::mouseMove(pane, QPoint(to, 40));
      QTest::mouseRelease(pane, Qt::LeftButton, Qt::NoModifier, QPoint(to, 40));
    };
  };
  const auto both = [](std::function<void(TUnitWave&)> first, std::function<void(TUnitWave&)> second) {
    return [first, second](TUnitWave& d) {
      first(d);
      second(d);
    };
  };
  const WaveCase cases[] = {
      {"Maximal Volume below full scale", none, run(act_MaxVolume), true},
      {"Maximal Volume at full scale", run(act_MaxVolume), run(act_MaxVolume), false},
      {"Normalize Vertically of a wave with an offset", none, run(act_NormalizeVertically), true},
      {"Normalize Vertically of a wave without one", run(act_NormalizeVertically), run(act_NormalizeVertically),
       false},
      {"a volume of 50 %", volume(0.5), run(act_Volume), true},
      {"a volume of 100 %", volume(1), run(act_Volume), false},
      {"a move by nothing", [](TUnitWave& d) { d.Settings.UpProps.AddValue = 0; }, run(act_MoveV), false},
      {"a trim of the whole wave selected", [](TUnitWave& d) { d.SetSelection(0, d.GetValues()); },
       run(act_EditTrim), false},
      {"a trim of a part", [](TUnitWave& d) { d.SetSelection(10, 20); }, run(act_EditTrim), true},
      {"Copy", none, run(act_EditCopy), false},
      {"undo of a command that changed something", run(act_Reverse), run(act_Undo), true},
      {"undo of one that changed nothing",
       [this](TUnitWave& d) {
         d.Settings.UpProps.AddValue = 0;
         Trigger(act_MoveV);
       },
       run(act_Undo), false},
      {"a selection dragged elsewhere", drag(100, 300), drag(100, 200), true},
      {"a selection dragged elsewhere and back to the one saved", drag(100, 300),
       both(drag(100, 200), drag(100, 300)), false},
  };
  int n = 0;
  for (const WaveCase& c : cases) {
    SCOPED_TRACE(c.what);
    TUnitWave* document = form.OpenWaveDocument(0, WriteWave("w" + std::to_string(++n) + ".wav", 1, 2000), "");
    ASSERT_NE(document, nullptr);
    Spin(10);
    c.before(*document);
    document->ClearChanged();  // as a save leaves it
    const std::string saved = WaveBytes(document);

    c.edit(*document);
    const bool differs = WaveBytes(document) != saved;
    EXPECT_EQ(differs, c.changes);
    EXPECT_EQ(document->NeedsSave(), differs);
    EXPECT_TRUE(boxes.boxes.empty());
  }
}

TEST_F(SaveBytesMarksTest, ATableEditMarksItsTableExactlyWhenTheSaveWritesOtherBytes) {
  WriteWave("sound.wav", 1, 100);
  ASSERT_NE(form.OpenWaveDocument(0, folder + "sound.wav", ""), nullptr);
  TUnitTable source("Takes", "");
  const TSountoryValue sound(form.GetActiveUnitWave()->Name, GHDWave);
  tables::Fill(source, {"Level", "Name", "Sound"},
               {{TSountoryValue(0.07, GHDFactor, EHPerc), TSountoryValue("first", GHDString), sound},
                {TSountoryValue(0.5, GHDFactor), TSountoryValue("other", GHDString), sound}});
  source.GetTable().GetColumn(0)->SetValueDomType(GHDFactor);
  source.GetTable().GetColumn(1)->SetValueDomType(GHDString);
  source.GetTable().GetColumn(2)->SetValueDomType(GHDWave);
  source.SetCurrentRowIndex(0);  // the row the cells are edited in
  ASSERT_TRUE(source.SaveToFile(folder + "takes.bqt"));
  auto* table = dynamic_cast<TUnitTable*>(form.OpenTableFile(folder + "takes.bqt"));
  ASSERT_NE(table, nullptr);
  auto* window = dynamic_cast<TMDIChildTable*>(table->Window);
  ASSERT_NE(window, nullptr);
  window->View()->ShowPage(1);
  Spin(10);

  struct Case {
    const char* what;
    int column;
    const char* typed;  // null: the text the cell shows
    bool changes;
  };
  const Case cases[] = {
      {"a percentage confirmed as it shows", 0, nullptr, false},
      {"a percentage typed anew as it shows", 0, "7 %", false},
      {"the same number in another unit", 0, "0.07", true},
      {"a new percentage", 0, "8 %", true},
      {"a text confirmed as it is", 1, nullptr, false},
      {"a new text", 1, "second", true},
      {"a wave's name confirmed as it is", 2, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    table->ClearModified();
    const std::string saved = TableBytes(table);
    QWidget* editor = window->View()->Content()->Cell(0, c.column).Editor;
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (auto* combo = qobject_cast<QComboBox*>(editor)) line = combo->lineEdit();
    ASSERT_NE(line, nullptr);
    line->setFocus();
    // Typed over: Save is offered while the text is open.
    const QString text = c.typed != nullptr ? QString(c.typed) : line->text();
    line->clear();
    line->setText(text);
    if (editor == line) EXPECT_TRUE(table->NeedsSaving());
    emit line->editingFinished();
    const bool differs = TableBytes(table) != saved;
    EXPECT_EQ(differs, c.changes);
    EXPECT_EQ(table->NeedsSaving(), differs);
    EXPECT_TRUE(boxes.boxes.empty());
  }

  // The commands of the bottom row and the fields of the Columns page, as the user clicks and types.
  auto click = [window](const char* name) {
    auto* button = window->View()->findChild<QAbstractButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->isEnabled()) << name;
    button->click();
    Spin(5);
  };
  auto field = [window](const char* name) { return window->View()->findChild<QLineEdit*>(name); };
  auto type = [&](const char* name, const char* text) {
    QLineEdit* line = field(name);
    ASSERT_NE(line, nullptr) << name;
    line->setFocus();
    Spin(5);
    line->selectAll();
    QTest::keyClicks(line, text);
    QTest::keyClick(line, Qt::Key_Tab);
    Spin(5);
  };
  // The page shown, the keys on its tab.
  auto page = [window](int index) {
    return [window, index] {
      window->View()->Tabs()->setCurrentIndex(index);
      window->View()->Tabs()->tabBar()->setFocus();
      Spin(5);
    };
  };
  auto chooseColumn = [window](int row) {
    auto* list = window->View()->findChild<QListWidget*>("lbColumns");
    ASSERT_NE(list, nullptr);
    list->setCurrentRow(row);
    Spin(5);
  };
  // The column's width as its name needs it, so that a name typed back gives it back.
  auto recalculated = [&] { click("btnColWidthRecalculate"); };
  struct Edit {
    const char* what;
    std::function<void()> before;  // where the case starts; a save follows
    std::function<void()> edit;
    bool changes;
  };
  const Edit edits[] = {
      {"a row moved down", page(1), [&] { click("btnMoveNext"); }, true},
      {"a row moved up and down again", page(1),
       [&] {
         click("btnMovePrev");
         click("btnMoveNext");
       },
       false},
      {"the other row made current and this one again", page(1),
       [&] {
         click("btnFirst");
         click("btnNext");
       },
       false},
      {"the other row made current, moved and back, and this one again", page(1),
       [&] {
         click("btnFirst");
         click("btnMoveNext");
         click("btnMovePrev");
         click("btnNext");
       },
       false},
      {"a row moved, a cell of it typed anew, and the row moved back", page(1),
       [&] {
         click("btnMovePrev");
         QLineEdit* cell = LineOf(window->View()->Content()->Cell(0, 1).Editor);
         ASSERT_NE(cell, nullptr);
         cell->setFocus();
         cell->selectAll();
         QTest::keyClicks(cell, "third");
         QTest::keyClick(cell, Qt::Key_Return);
         page(1)();
         click("btnMoveNext");
       },
       true},
      {"a column moved right and back",
       [&] {
         page(0)();
         chooseColumn(0);
       },
       [&] {
         click("btnMoveNext");
         click("btnMovePrev");
       },
       false},
      {"another column chosen in the list and the first again", page(0),
       [&] {
         chooseColumn(2);
         chooseColumn(0);
       },
       false},
      {"another column chosen", page(0), [&] { chooseColumn(1); }, true},
      {"a name typed anew", [&] { page(0)(); chooseColumn(0); recalculated(); }, [&] { type("editColName", "Gain"); },
       true},
      {"a name typed anew and back as it was", recalculated,
       [&] {
         type("editColName", "Loudness");
         type("editColName", "Gain");
       },
       false},
      {"a name typed over as it is", nullptr, [&] { type("editColName", "Gain"); }, false},
      {"a width typed anew and back", nullptr,
       [&] {
         const std::string width = field("editColWidth")->text().toStdString();
         type("editColWidth", "123");
         type("editColWidth", width.c_str());
       },
       false},
      {"a width typed anew", nullptr, [&] { type("editColWidth", "77"); }, true},
      // A rename leaves the width the user typed as it is.
      {"a name typed anew and back, the width as typed", nullptr,
       [&] {
         type("editColName", "Loudness");
         EXPECT_EQ(field("editColWidth")->text(), "77");
         type("editColName", "Gain");
       },
       false},
      {"the Name box unticked", nullptr, [&] { click("chkColName"); }, true},
      {"the Name box ticked again", nullptr, [&] { click("chkColName"); }, false},
      {"the Name box unticked and the name typed back", [&] { type("editColName", "Gain"); },
       [&] {
         click("chkColName");
         type("editColName", "Gain");
       },
       false},
  };
  for (const Edit& c : edits) {
    SCOPED_TRACE(c.what);
    if (c.before) c.before();
    table->ClearModified();
    const std::string saved = TableBytes(table);
    c.edit();
    const bool differs = TableBytes(table) != saved;
    EXPECT_EQ(differs, c.changes);
    EXPECT_EQ(table->NeedsSaving(), differs);
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;
  }
}
