// The changed mark of a document says whether a save now writes other bytes
// than the save before: for wave commands that change their wave and the same
// commands where they change nothing (a maximum already at full scale, no
// offset to take away, a factor of one, undo of nothing), run as the user
// runs them, jobs among them, and a selection dragged away and back; for
// table cells confirmed with the value they hold or with a new one, rows and
// columns moved or chosen and back, a name and a width typed back, and the
// Name box unticked and ticked; for OK in every dialog of the factories
// window, with and without an edit; and for a wave's zooms and split, which an
// open and a save write back as they were.
#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "app/ChildTable.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "factory/ui/DSntIOSequence.h"
#include "factory/ui/DSntSountoryProps.h"
#include "factory/ui/FactoryObjectPopup.h"
#include "factory/ui/FormSountories.h"
#include "factory/ui/TableContent.h"
#include "factory/ui/TableView.h"
#include "factory/ui/ViewSountory.h"
#include "tests/app/wave_documents_fixture.h"
#include "tests/factory/factory_fixture.h"
#include "tests/factory/table_fixture.h"
#include "tests/support/leave_field.h"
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
    LeaveField(line);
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

namespace {

// A Note Player factory whose role's inputs and outputs carry descriptions
// the user typed, its Wave output made mono and fed by a node; a node
// using a Table Iterator factory of the table "Takes", itself with a column
// input. Both are saved into the folder as the files the test opens.
void WritePlayerAndRows(const std::string& folder) {
  TUnitSountory rows("Row Fact", "");
  rows.InitRole(sntRoleTableIterator);
  rows.SetTableName("Takes");
  new TSountoryInput("Level", &rows, 0.9, true, true, GHDFactor, 0, "a column of a table", waveNodeMemNone, false, -1);
  rows.FindInput("Counter")->SetDescription("Which row, typed by the user.");
  ASSERT_TRUE(rows.SaveToFile(folder + "rows.bqf"));

  TUnitSountory player("Player", "");
  player.InitRole(sntRoleNotePlayer);
  player.FindInput("Frequency")->SetDescription("The pitch, as the user put it.");
  player.FindInput("Volume Factor")->SetDescription("");
  TSountoryOutput* wave = player.FindOutput("Wave");
  wave->SetDescription("One note.\nTwo lines.");
  wave->SetValueDomain(VDMono);
  auto* volume = new TSountoryNodeBuiltin("Volume", builtinVolume, &player, {40, 30, 140, 90}, true);
  volume->FindInput("Factor")->SetValue(TSountoryValue(0.5, GHDFactor));
  wave->Connect(volume->FindOutput("Result"));
  // Named by its function once ("Plus") and stored so with another name and
  // a table, as files of before hold it; it feeds the Volume node.
  auto* sum = new TSountoryNodeBuiltin("Sum", builtinPlus, &player, {40, 200, 140, 260}, true);
  ASSERT_EQ(sum->DefaultName, 1);
  sum->SetNameTable("Takes");
  volume->FirstInput()->Connect(sum->FirstOutput());
  // Named after its factory, as its dialog names it.
  auto* loop = new TSountoryNodeTableSimpleLoop("Row Fact", "Row Fact", &player, {40, 130, 140, 180});
  loop->Synchronise(rows);
  ASSERT_TRUE(player.SaveToFile(folder + "player.bqf"));
}

}  // namespace

// OK with no edits in every dialog of the factories window writes the bytes
// the factory wrote and marks nothing: the factory's properties with its role
// unchanged keep what the user made of the role's inputs and outputs (typed
// descriptions, a mono wave). An edit in the same dialogs marks.
TEST_F(SaveBytesMarksTest, OkInAFactoryDialogMarksTheFactoryExactlyWhenItsSaveWritesOtherBytes) {
  TUnitTable takes("Takes", "");
  tables::Fill(takes, {"Level", "Name"},
               {{TSountoryValue(0.5, GHDFactor), TSountoryValue("first", GHDString)}});
  takes.GetTable().GetColumn(0)->SetValueDomType(GHDFactor);
  takes.GetTable().GetColumn(1)->SetValueDomType(GHDString);
  ASSERT_TRUE(takes.SaveToFile(folder + "takes.bqt"));
  ASSERT_NE(form.OpenTableFile(folder + "takes.bqt"), nullptr);
  WritePlayerAndRows(folder);
  if (HasFatalFailure()) return;
  auto* rows = dynamic_cast<TUnitSountory*>(form.OpenFactoryFile(folder + "rows.bqf"));
  auto* player = dynamic_cast<TUnitSountory*>(form.OpenFactoryFile(folder + "player.bqf"));
  ASSERT_TRUE(rows != nullptr && player != nullptr);
  TFormFactories& window = *TFormFactories::Instance();
  TFactoryObjectPopup* popup = nullptr;
  for (QObject* child : window.children())
    if (auto* p = dynamic_cast<TFactoryObjectPopup*>(child)) popup = p;
  ASSERT_NE(popup, nullptr);
  const auto factoryBytes = [this](TUnitSountory* factory) {
    const std::string path = folder + "saved" + std::to_string(++saves) + ".bqf";
    EXPECT_TRUE(factory->SaveToFile(path));
    return ReadFile(path);
  };

  const auto frame = [](TUnitSountory* f) {
    return TSntPoint{f->GetRectangle().Right - 30, f->GetRectangle().Bottom - 20};
  };
  const auto node = [](TUnitSountory* f, const char* name) {
    const TSntRect r = f->FindNode(name)->GetViewRect();
    return TSntPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  };
  struct Road {
    const char* what;
    TUnitSountory* factory;
    std::function<TSntPoint()> at;
    sntObjectMenuItem item;
    std::function<void(QDialog*)> edit;  // before OK; none: OK as the dialog shows
    bool changes;
  };
  const auto ok = std::function<void(QDialog*)>();
  const Road roads[] = {
      {"the factory's properties", player, [&] { return frame(player); }, pmuProperties, ok, false},
      {"the properties of a Table Iterator factory", rows, [&] { return frame(rows); }, pmuProperties, ok, false},
      {"a factory input's properties", player,
       [&] { return player->FindInput("Frequency")->GetConnectPoint(); }, pmuProperties, ok, false},
      {"the properties of a factory output fed by a node", player,
       [&] { return player->FindOutput("Wave")->GetConnectPoint(); }, pmuProperties, ok, false},
      {"a builtin node's properties", player, [&] { return node(player, "Volume"); }, pmuProperties, ok, false},
      {"the properties of a builtin node named by its function once, with a table", player,
       [&] { return node(player, "Sum"); }, pmuProperties, ok, false},
      {"a node input's properties", player,
       [&] { return player->FindNode("Volume")->FindInput("Factor")->GetConnectPoint(); }, pmuProperties, ok, false},
      {"a factory node's properties", player, [&] { return node(player, "Row Fact"); }, pmuProperties, ok, false},
      {"Set Input Values of a node", player, [&] { return node(player, "Volume"); }, pmuSetInputValues, ok, false},
      {"Set Output Values of the factory", player, [&] { return frame(player); }, pmuSetOutputValues, ok, false},
      {"Column Inputs and Outputs", rows, [&] { return frame(rows); }, pmuAddColumnInputsOutputs, ok, false},
      {"Sequence Inputs, closed", player, [&] { return frame(player); }, pmuSequenceInputs, ok, false},
      {"Sequence Outputs, a move and back", player, [&] { return frame(player); }, pmuSequenceOutputs,
       [](QDialog* d) {
         auto* sequence = dynamic_cast<TDlgSntIOSequence*>(d);
         ASSERT_NE(sequence, nullptr);
         sequence->btnMoveDownClick();
         sequence->btnMoveUpClick();
       },
       false},
      {"Sequence Outputs, a move", player, [&] { return frame(player); }, pmuSequenceOutputs,
       [](QDialog* d) { dynamic_cast<TDlgSntIOSequence*>(d)->btnMoveDownClick(); }, true},
      {"the factory's properties, its description typed", player, [&] { return frame(player); }, pmuProperties,
       [](QDialog* d) { dynamic_cast<TDlgSntSountoryProps*>(d)->reditDescription->setPlainText("Plays a note."); },
       true},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    window.ShowFactory(road.factory);
    Spin(5);
    road.factory->ClearModified();
    const std::string saved = factoryBytes(road.factory);
    int shown = 0;
    const TModalDialogHook outer = SetModalDialogHook([&](QDialog* dialog) {
      ++shown;
      if (road.edit) road.edit(dialog);
      QPushButton* okButton = dialog->findChild<QPushButton*>("OKBtn");
      ASSERT_NE(okButton, nullptr);
      okButton->click();
    });
    // A right click on the object, then the popup's item, as the user chooses them.
    const TSntPoint p = road.at();
    TViewSountory* view = window.View();
    QTest::mouseClick(view->viewport(), Qt::RightButton, {},
                      QPoint(p.x - view->HorzPosition(), p.y - view->VertPosition()));
    Spin(5);
    QAction* item = popup->Action(road.item);
    ASSERT_TRUE(item->isVisible() && item->isEnabled());
    popup->Menu()->close();
    item->trigger();
    SetModalDialogHook(outer);
    EXPECT_EQ(shown, 1);
    const bool differs = factoryBytes(road.factory) != saved;
    EXPECT_EQ(differs, road.changes);
    EXPECT_EQ(road.factory->IsModified(), differs);
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;
  }
  // What the user typed for the role's inputs and outputs stands.
  EXPECT_EQ(player->FindInput("Frequency")->GetDescription(), "The pitch, as the user put it.");
  EXPECT_EQ(player->FindOutput("Wave")->GetDescription(), "One note.\nTwo lines.");
  EXPECT_EQ(player->FindOutput("Wave")->GetValueDomain(), VDMono);
  EXPECT_NE(player->FindOutput("Wave")->GetSource(), nullptr);
  EXPECT_EQ(rows->FindInput("Counter")->GetDescription(), "Which row, typed by the user.");
  for (TUnitSountory* f : {player, rows}) {
    f->ClearModified();
    window.CloseFactory(f);
  }
}

// A wave window opens at the zooms and the split its shadow file holds, and a
// save writes them back as they were read: no drift through an open and a
// save, and nothing marked by the showing.
TEST_F(SaveBytesMarksTest, AWaveOpensAtItsStoredZoomsAndSplitAndWritesThemBackUnchanged) {
  struct Case {
    const char* what;
    int samples;
    const char* split;
    int zoom[2][2];  // begin and end of each pane; {0, 0}: not zoomed
  };
  const Case cases[] = {
      {"both panes zoomed, the split in half", 44100, "0.5", {{200, 9000}, {200, 9000}}},
      {"a zoom reaching beyond the wave's end", 8820, "0.25", {{0, 0}, {200, 9000}}},
      {"a split at the left edge", 44100, "0", {{0, 0}, {0, 0}}},
      {"a split of many digits, a narrow zoom", 44100, "0.123456789", {{0, 0}, {1000, 1017}}},
  };
  int n = 0;
  const auto zoomsShown = [](TUnitWave* document, const Case& c) {
    TQtViewWaveGroup* group = WindowOf(document)->GetViewWaveGroup();
    for (int pane = 1; pane <= 2; ++pane) {
      const auto& zoom = c.zoom[pane - 1];
      EXPECT_EQ(group->GetView(pane)->IsZoomed(), zoom[1] != 0) << pane;
      if (zoom[1] == 0) continue;
      EXPECT_EQ(group->GetView(pane)->GetZoomBegin(), zoom[0]) << pane;
      EXPECT_EQ(group->GetView(pane)->GetZoomEnd(), zoom[1]) << pane;
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = WriteWave("zoom" + std::to_string(++n) + ".wav", 2, c.samples);
    TUnitWave* first = form.OpenWaveDocument(0, path, "");
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->SaveShadowFile(path));
    Sub(WindowOf(first))->close();
    Spin(10);
    // The view state as a user's earlier save left it.
    std::string shadow = ReadFile(ShadowFileName(path));
    const std::size_t begin = shadow.find("<SplitPosition>");
    const std::size_t end = shadow.find("<ShowWave />");
    ASSERT_TRUE(begin != std::string::npos && end != std::string::npos);
    std::string state = std::string("<SplitPosition>") + c.split + "</SplitPosition>\r\n";
    for (const auto& zoom : c.zoom) {
      state += zoom[1] == 0 ? "  <View />\r\n"
                            : "  <View>\r\n    <Zoom>\r\n      <WavePos>" + std::to_string(zoom[0]) +
                                  "</WavePos>\r\n      <WavePos>" + std::to_string(zoom[1]) +
                                  "</WavePos>\r\n    </Zoom>\r\n  </View>\r\n";
    }
    shadow.replace(begin, end - begin, state + "  ");
    WriteText(ShadowFileName(path), shadow);

    TUnitWave* document = form.OpenWaveDocument(0, path, "");
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;
    Spin(20);  // shown and painted
    zoomsShown(document, c);
    EXPECT_FALSE(document->NeedsSave());
    const std::string saved = WaveBytes(document);
    EXPECT_EQ(saved.substr(saved.rfind('|') + 1), shadow);
    Sub(WindowOf(document))->close();
    Spin(10);
    EXPECT_TRUE(questions.questions.empty());

    // Opened by a project, which places the window before the zooms and the
    // split apply, and saved with it: the shadow file stays as it was.
    Choose({folder + "zooms" + std::to_string(n) + ".bqp"});
    Trigger(act_ProjectNew);
    ASSERT_NE(form.OpenWaveDocument(0, path, ""), nullptr);
    Trigger(act_ProjectSave);
    Trigger(act_ProjectClose);
    Choose({folder + "zooms" + std::to_string(n) + ".bqp"});
    Trigger(act_ProjectOpen);
    Spin(20);
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;
    document = form.GetActiveUnitWave();
    ASSERT_NE(document, nullptr);
    zoomsShown(document, c);
    EXPECT_FALSE(document->NeedsSave());
    Trigger(act_ProjectSave);
    EXPECT_EQ(ReadFile(ShadowFileName(path)), shadow);
    Trigger(act_ProjectClose);
    EXPECT_TRUE(questions.questions.empty());
  }
}
