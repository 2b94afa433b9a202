// The table window's body: its two pages, the editors of the shown rows and
// visible columns placed by hand, the incremental refresh when it scrolls,
// committing a cell with its checks, and the rows during a job.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QApplication>
#include <QPointer>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "factory/ui/DSntRunSelectFiles.h"
#include "factory/ui/TableContent.h"
#include "factory/ui/TableView.h"
#include "foundation/Values/ValueCombos.h"
#include "platform/messagebox.h"
#include "platform/modaldialog.h"
#include "sound/SoundContainer.h"
#include "sound/sound.h"
#include "sound/wave.h"
#include "tests/factory/table_fixture.h"
#include "tests/factory/ui/table_window_fixture.h"
#include "tests/support/fake_factory_main_window.h"
#include "tests/support/recording_sound_player.h"
#include "tests/support/wave_memory.h"
#include "wave/unitwave.h"

namespace {

using tables::AddColumn;
using tables::Fill;

class TableViewTest : public TableWindowTest {
 public:
  ~TableViewTest() override { view.reset(); }

  // Key (unique Integer, 60 wide), Text (String), Hidden (Factor, not
  // visible); rows hold the keys 1..rows.
  void MakeTable(int rows) {
    std::vector<std::vector<TSountoryValue>> values;
    for (int r = 0; r < rows; ++r) values.push_back({Int(r + 1), Str("t" + std::to_string(r)), Fac(0.5)});
    Fill(table, {"Key", "Text", "Hidden"}, values);
    TTable& t = table.GetTable();
    t.GetColumn(0)->SetValueDomType(GHDInteger);
    t.GetColumn(0)->UniqueKey = true;
    t.GetColumn(0)->SetWidth(unitValue(GHDInteger, 60.0, EHNone, VDPositiveNotZero));
    t.GetColumn(1)->SetValueDomType(GHDString);
    t.GetColumn(2)->Visible = false;
    table.ClearModified();
  }

  void Show(int page) {
    view = std::make_unique<TTableView>();
    view->resize(620, 492);
    view->SetDocument(&table);
    view->ShowPage(page);
    view->ReloadRows();
  }

  // The text of a cell's edit box ("<none>" without one).
  QString EditText(int row, int visibleColumn) const {
    auto* editor = qobject_cast<QLineEdit*>(view->CellEditor(row, visibleColumn));
    return editor != nullptr ? editor->text() : QString("<none>");
  }

  TUnitTable table{"Notes", ""};
  std::unique_ptr<TTableView> view;
};

}  // namespace

TEST_F(TableViewTest, ColumnsPageListsTheColumnsAndShowsTheCurrentOne) {
  MakeTable(3);
  table.GetTable().GetColumn(0)->SetDefaultValue(Int(1));
  Show(0);
  EXPECT_EQ(view->Tabs()->geometry().topLeft(), QPoint(8, 8));
  EXPECT_EQ(view->Tabs()->tabText(0), "Columns");
  EXPECT_EQ(view->Tabs()->tabText(1), "Content");
  auto* list = view->findChild<QListWidget*>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(2)->text(), "Hidden");
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_EQ(table.GetPage(), 0);
  auto* defaultEditor = view->findChild<QLineEdit*>("DefaultEditor");
  ASSERT_NE(defaultEditor, nullptr);
  EXPECT_EQ(defaultEditor->text(), "1");
  // The column's fields lie in "Definitions", the default editor at its place
  // there, the reference's fields in their own "Column Reference" box.
  auto* definitions = view->findChild<QGroupBox*>("grpColDefinitions");
  ASSERT_NE(definitions, nullptr);
  EXPECT_EQ(definitions->title(), "Definitions");
  EXPECT_EQ(defaultEditor->parentWidget(), definitions);
  EXPECT_EQ(defaultEditor->geometry().topLeft(), QPoint(112, 120));
  EXPECT_EQ(defaultEditor->width(), 145);
  auto* reference = view->findChild<QGroupBox*>("grpColReference");
  ASSERT_NE(reference, nullptr);
  EXPECT_EQ(reference->title(), "Column Reference");
  EXPECT_TRUE(reference->isAncestorOf(view->findChild<QComboBox*>("cboColRefTable")));
  EXPECT_TRUE(view->findChild<QCheckBox*>("chkColReference")->text().isEmpty());
  QDir().mkpath("screenshots");
  view->grab().save("screenshots/table_columns.png");
}

namespace {

// The Columns page's controls by their names.
template <class T>
T* Named(const TTableView& view, const char* name) {
  return view.findChild<T*>(name);
}

// Chooses the kind in the type list as the user does.
void ChooseKind(const TTableView& view, int kind) {
  auto* kinds = Named<QComboBox>(view, "cboColDomainType");
  ASSERT_NE(kinds, nullptr);
  kinds->setCurrentIndex(kind);
}

// The check box of that caption on the window.
QCheckBox* Box(const TTableView& view, const char* caption) {
  for (QCheckBox* box : view.findChildren<QCheckBox*>())
    if (box->text() == caption) return box;
  return nullptr;
}

// The Text column (a String column without default) current on the Columns
// page, then given the kind as the user chooses it.
void ShowTextColumnAs(TUnitTable& table, const TTableView& view, int kind) {
  table.GetTable().SetCurrentColumnIndex(1);
  table.UpdateColumnControls();
  ChooseKind(view, kind);
}

}  // namespace

TEST_F(TableViewTest, TheNameBoxAndTheNameFieldFollowTheNamingRules) {
  MakeTable(3);
  Show(0);
  table.GetTable().SetCurrentColumnIndex(2);
  table.UpdateColumnControls();
  auto* nameBox = Named<QCheckBox>(*view, "chkColName");
  auto* name = Named<QLineEdit>(*view, "editColName");
  ASSERT_TRUE(nameBox && name);
  // Unticking leaves the column without a name: it shows as "Column 3",
  // which no typed name can be, and the box stays unticked.
  nameBox->click();
  EXPECT_EQ(table.GetCurrentColumn()->GetName(), "");
  EXPECT_EQ(name->text(), "Column 3");
  EXPECT_FALSE(nameBox->isChecked());
  EXPECT_TRUE(table.IsModified());

  struct Case {
    const char* typed;
    const char* box;  // nullptr: taken
    const char* stored;
    const char* shown;
  };
  // A refused name stays as typed.
  const Case cases[] = {
      {"Columns", "Input Error: In Name: Name cannot start with \"Column\".", "", "Columns"},
      {"Key", "Input Error: In Name: Name \"Key\" already exists.", "", "Key"},
      {"Level", nullptr, "Level", "Level"},
      {"", nullptr, "", "Column 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    boxes.clear();
    Type(name, c.typed);
    if (c.box == nullptr) {
      EXPECT_TRUE(boxes.empty());
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0], c.box);
    }
    EXPECT_EQ(table.GetCurrentColumn()->GetName(), c.stored);
    EXPECT_EQ(name->text().toStdString(), c.shown);
  }
  EXPECT_FALSE(nameBox->isChecked());
}

TEST_F(TableViewTest, OnlyKindsThatCompareCanBeKeysOrReferences) {
  struct Case {
    int kind;
    bool keyShown, keyUsable;
  };
  const Case cases[] = {
      {GHDInteger, true, true},         {GHDString, true, true},   {GHDFile, true, true},
      {GHDWave, false, false},          {GHDBoolean, true, false}, {GHDWaveSampleFrequency, true, false},
      {GHDValueDistribution, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ExtValueKindName(c.kind));
    MakeTable(2);
    Show(0);
    ChooseKind(*view, c.kind);
    auto* key = Named<QCheckBox>(*view, "chkColUniqueKey");
    auto* reference = Named<QCheckBox>(*view, "chkColReference");
    EXPECT_EQ(table.GetCurrentColumn()->GetOwnValueDomType(), c.kind);
    EXPECT_EQ(key->isVisibleTo(view.get()), c.keyShown);
    EXPECT_EQ(key->isEnabled(), c.keyUsable);
    EXPECT_EQ(reference->isEnabled(), c.keyUsable);
    // The Key column was a unique key: it stays one only where it can be.
    EXPECT_EQ(key->isChecked(), c.keyUsable);
    EXPECT_EQ(table.GetCurrentColumn()->UniqueKey, c.keyUsable);
    EXPECT_TRUE(tables::Aligned(table));
  }
}

TEST_F(TableViewTest, TheDefaultValueGetsAnEditorMadeForItsKind) {
  struct Case {
    int kind;
    const char* editorClass;
    bool editable;  // a combo box the user types into
    bool kindList, browse, play;
  };
  const Case cases[] = {
      {GHDInteger, "QLineEdit", false, false, false, false},
      {GHDBoolean, "QCheckBox", false, false, false, false},
      {GHDWaveSampleFrequency, "QComboBox", false, false, false, false},
      {GHDDirection, "QComboBox", false, false, false, false},
      {GHDWave, "QComboBox", true, false, false, true},
      {GHDFile, "QLineEdit", false, false, true, false},
      {GHDDirectory, "QLineEdit", false, false, true, false},
      {GHDAllValue, "QLineEdit", false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ExtValueKindName(c.kind));
    MakeTable(1);
    Show(0);
    ShowTextColumnAs(table, *view, c.kind);
    Box(*view, "Default Value")->click();
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    auto* editor = Named<QWidget>(*view, "DefaultEditor");
    ASSERT_NE(editor, nullptr);
    EXPECT_STREQ(editor->metaObject()->className(), c.editorClass);
    if (auto* combo = qobject_cast<QComboBox*>(editor)) EXPECT_EQ(combo->isEditable(), c.editable);
    EXPECT_EQ(Named<QComboBox>(*view, "DefaultKindList") != nullptr, c.kindList);
    EXPECT_EQ(Named<QPushButton>(*view, "btnColDefBrowse")->isVisibleTo(view.get()), c.browse);
    EXPECT_EQ(Named<QPushButton>(*view, "btnColDefPlayWave")->isVisibleTo(view.get()), c.play);
    // Ticking gives the kind's default (a wave has none to give).
    if (c.kind != GHDWave)
      EXPECT_TRUE(TSountoryValue::Equals(table.GetCurrentColumn()->GetDefaultValue(),
                                         DefaultSountoryValue(c.kind < GHDAllComputable ? c.kind : GHDFactor)));
    // Every refresh makes the editor anew.
    QPointer<QWidget> before = editor;
    table.UpdateColumnControls();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(before.isNull());
    ASSERT_NE(Named<QWidget>(*view, "DefaultEditor"), nullptr);
    // Unticked: Empty, and no editor.
    Box(*view, "Default Value")->click();
    EXPECT_TRUE(table.GetCurrentColumn()->GetDefaultValue().IsEmpty());
    EXPECT_EQ(Named<QWidget>(*view, "DefaultEditor"), nullptr);
  }
}

TEST_F(TableViewTest, MandatoryGivesTheKindsDefaultAndATypedDefaultIsRead) {
  MakeTable(1);
  Show(0);
  ShowTextColumnAs(table, *view, GHDWaveSampleFrequency);
  Box(*view, "Mandatory")->click();
  EXPECT_TRUE(Box(*view, "Default Value")->isChecked());
  EXPECT_EQ(table.GetCurrentColumn()->GetDefaultValue().GetValue(), 44100);
  auto* rates = Named<QComboBox>(*view, "DefaultEditor");
  ASSERT_NE(rates, nullptr);
  EXPECT_EQ(rates->currentText(), "44 kHz");
  Box(*view, "Default Value")->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Input Error: A value is mandatory.");
  EXPECT_TRUE(Box(*view, "Default Value")->isChecked());
  EXPECT_EQ(table.GetCurrentColumn()->GetDefaultValue().GetValue(), 44100);

  // A typed default: what reads is stored, what does not keeps the stored one.
  ChooseKind(*view, GHDTime);
  struct Case {
    const char* typed;
    bool box;
    double stored;
  };
  const Case cases[] = {{"2 s", false, 2}, {"two", true, 2}, {"0.5 s", false, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    boxes.clear();
    auto* edit = Named<QLineEdit>(*view, "DefaultEditor");
    ASSERT_NE(edit, nullptr);
    Type(edit, c.typed);
    EXPECT_EQ(boxes.size(), c.box ? 1u : 0u);
    if (c.box) EXPECT_NE(boxes[0].find("Default Value"), std::string::npos) << boxes[0];
    EXPECT_DOUBLE_EQ(table.GetCurrentColumn()->GetDefaultValue().GetValue(), c.stored);
  }
}

TEST_F(TableViewTest, BrowseChoosesOneFileOrFolderAsTheDefault) {
  // A folder of this run's own: the suite runs other tests beside it.
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  const std::string folder = scratch.path().toStdString();
  QDir().mkpath(QString::fromStdString(folder + "/sub"));
  QFile wav(QString::fromStdString(folder + "/a.wav"));
  ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
  wav.close();
  struct Case {
    int kind;
    const char* caption;
    const char* picked;
  };
  const Case cases[] = {{GHDFile, "Select a File as Default", "/a.wav"},
                        {GHDDirectory, "Select a Directory as Default", "/sub"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    MakeTable(1);
    Show(0);
    ShowTextColumnAs(table, *view, c.kind);
    Box(*view, "Default Value")->click();
    std::string caption;
    TModalDialogHook previous = SetModalDialogHook([&](QDialog* dialog) {
      auto* picker = dynamic_cast<TDlgSntRunSelectFiles*>(dialog);
      ASSERT_NE(picker, nullptr);
      caption = picker->windowTitle().toStdString();
      picker->ShowFolder(folder);
      QListWidget* list = c.kind == GHDFile ? picker->flbSelWaves : picker->dlbSelWaves;
      const auto found = list->findItems(c.kind == GHDFile ? "a.wav" : "sub", Qt::MatchExactly);
      ASSERT_EQ(found.size(), 1);
      list->setCurrentItem(found.front());
      picker->OKBtn->click();
    });
    Named<QPushButton>(*view, "btnColDefBrowse")->click();
    SetModalDialogHook(previous);
    EXPECT_EQ(caption, c.caption);
    EXPECT_EQ(table.GetCurrentColumn()->GetDefaultValue().GetText(), folder + c.picked);
  }
}

TEST_F(TableViewTest, AWaveColumnKeepsTheDomainChosen) {
  MakeTable(1);
  Show(0);
  ChooseKind(*view, GHDWave);
  auto* domains = Named<QComboBox>(*view, "cboColDomainValue");
  const int mono = ComboIndexOfDomain(GHDWave, VDMono);
  ASSERT_GE(mono, 0);
  domains->setCurrentIndex(mono);
  EXPECT_EQ(table.GetCurrentColumn()->GetOwnValueDomain(), VDMono);
  EXPECT_EQ(static_cast<int>(VDMono), 11);
  table.UpdateColumnControls();
  EXPECT_EQ(domains->currentIndex(), mono);
}

TEST_F(TableViewTest, TheWidthIsReadWhenItsFieldIsLeft) {
  MakeTable(1);
  Show(0);
  auto* width = Named<QLineEdit>(*view, "editColWidth");
  ASSERT_NE(width, nullptr);
  EXPECT_EQ(width->text(), "60");
  // Typing offers Save and stores nothing yet.
  width->selectAll();
  QTest::keyClicks(width, "a");
  EXPECT_TRUE(boxes.empty());
  EXPECT_FALSE(table.IsModified());
  EXPECT_EQ(table.GetCurrentColumn()->GetWidth().GetValue(), 60);
  struct Case {
    const char* typed;
    bool box;
    double stored;
  };
  // No wider than the view shows a column.
  const Case cases[] = {{"", true, 60},           {"9", false, 9},      {"90", false, 90},
                        {"0", true, 90},          {"-4", true, 90},     {"32768", true, 90},
                        {"2147483647", true, 90}, {"32767", false, 32767}, {"60", false, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    boxes.clear();
    Type(width, c.typed);
    ASSERT_EQ(boxes.size(), c.box ? 1u : 0u);
    if (c.box) EXPECT_NE(boxes[0].find("Width"), std::string::npos) << boxes[0];
    EXPECT_EQ(table.GetCurrentColumn()->GetWidth().GetValue(), c.stored);
    // A refused width stays as typed.
    EXPECT_EQ(width->text().toStdString(), c.typed);
  }
  // Back at the width it had: nothing to save.
  EXPECT_FALSE(table.IsModified());
  // Recalculate: what the kind and the name need.
  Named<QPushButton>(*view, "btnColWidthRecalculate")->click();
  const QFontMetrics metrics(view->font());
  const int expected = TUnitTable::ColumnWidthFor(
      GHDInteger, [&metrics](const std::string& text) { return metrics.horizontalAdvance(QString::fromStdString(text)); },
      "Key");
  EXPECT_EQ(table.GetCurrentColumn()->GetWidth().GetValue(), expected);
  EXPECT_EQ(width->text().toInt(), expected);
}

TEST_F(TableViewTest, TheNavigationButtonsMoveThroughTheColumns) {
  MakeTable(2);
  table.SetCurrentRow(0);
  Show(0);
  // The bottom row below the pages: on the Columns page it counts columns.
  auto* count = Named<QLineEdit>(*view, "editCount");
  auto* cursor = Named<QLineEdit>(*view, "editCursor");
  ASSERT_TRUE(count && cursor);
  struct Case {
    const char* button;
    const char* cursor;
    bool back, forward;
  };
  const Case cases[] = {{"btnLast", "3", true, false},
                        {"btnPrev", "2", true, true},
                        {"btnFirst", "1", false, true},
                        {"btnNext", "2", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Named<QAbstractButton>(*view, c.button)->click();
    EXPECT_EQ(count->text(), "3");
    EXPECT_EQ(cursor->text().toStdString(), c.cursor);
    EXPECT_EQ(view->findChild<QListWidget*>()->currentRow() + 1, cursor->text().toInt());
    EXPECT_EQ(Named<QAbstractButton>(*view, "btnFirst")->isEnabled(), c.back);
    EXPECT_EQ(Named<QAbstractButton>(*view, "btnPrev")->isEnabled(), c.back);
    EXPECT_EQ(Named<QAbstractButton>(*view, "btnNext")->isEnabled(), c.forward);
    EXPECT_EQ(Named<QAbstractButton>(*view, "btnLast")->isEnabled(), c.forward);
  }
  EXPECT_EQ(table.GetCurrentRow(), 0);
  // Clicking a name in the list shows that column.
  view->findChild<QListWidget*>()->setCurrentRow(0);
  EXPECT_EQ(cursor->text(), "1");
  EXPECT_EQ(Named<QLineEdit>(*view, "editColName")->text(), "Key");

  // On the Content page the same row counts and moves through the rows; the
  // current column stays.
  view->Tabs()->setCurrentIndex(1);
  EXPECT_EQ(count->text(), "2");
  EXPECT_EQ(cursor->text(), "1");
  Named<QAbstractButton>(*view, "btnLast")->click();
  EXPECT_EQ(table.GetCurrentRow(), 1);
  EXPECT_EQ(cursor->text(), "2");
  EXPECT_EQ(table.GetTable().CurrentColumnIndex(), 1);
  // Back on the Columns page it speaks of the columns again.
  view->Tabs()->setCurrentIndex(0);
  EXPECT_EQ(count->text(), "3");
  EXPECT_EQ(cursor->text(), "1");
  EXPECT_TRUE(Named<QAbstractButton>(*view, "btnLast")->isEnabled());
}

TEST_F(TableViewTest, CopyFromFactoryListsTheFactoriesOfTheChosenRole) {
  MakeTable(1);
  view = std::make_unique<TTableView>();
  view->FactoryNames = [] { return std::vector<std::string>{"Echo", "Iterate"}; };
  view->FactoryNamesOfRole = [](int role) {
    if (role == 9) return std::vector<std::string>{"Iterate"};
    return std::vector<std::string>{};
  };
  view->SetDocument(&table);
  auto* roles = Named<QComboBox>(*view, "cboFactoryTypes");
  auto* factories = Named<QComboBox>(*view, "cboFactories");
  auto* copy = Named<QPushButton>(*view, "btnColCopyFromFactory");
  ASSERT_TRUE(roles && factories && copy);
  ASSERT_EQ(roles->count(), 11);
  EXPECT_EQ(roles->currentText(), "(All Factories)");
  struct Case {
    int role;
    int listed;
    const char* first;
  };
  const Case cases[] = {{10, 2, "Echo"}, {9, 1, "Iterate"}, {1, 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.role);
    roles->setCurrentIndex(c.role);
    EXPECT_EQ(factories->count(), c.listed);
    EXPECT_EQ(factories->currentText().toStdString(), c.first);
    EXPECT_EQ(copy->isEnabled(), c.listed > 0);
  }
  roles->setCurrentIndex(10);
  view->RunStarting();
  EXPECT_FALSE(copy->isEnabled());
  view->RunFinished();
  EXPECT_TRUE(copy->isEnabled());
}

TEST_F(TableViewTest, AWaveDefaultIsChosenFromTheOpenWavesOfItsDomainAndPlays) {
  MakeTable(1);
  // "Wave 1" is open and has samples; "Wave 2" is not open.
  ScopedWaveMemory pool;
  FakeFactoryMainWindow main;
  Wave* samples = NewWave(40);
  for (int i = 0; i < 40; ++i) samples->data[i] = 0;
  auto wave1 = std::make_unique<TUnitWave>(new MonoSound(samples, 8000, 2), "Wave 1", "");
  main.waves = {wave1.get()};
  RecordingSoundPlayer player;
  view = std::make_unique<TTableView>();
  std::vector<int> filters;
  view->FillWaveList = [&filters](QComboBox* combo, int filter) {
    filters.push_back(filter);
    combo->addItem("Wave 1");
    combo->addItem("Wave 2");
    return 2;
  };
  view->SetDocument(&table);
  ShowTextColumnAs(table, *view, GHDWave);
  Named<QComboBox>(*view, "cboColDomainValue")->setCurrentIndex(ComboIndexOfDomain(GHDWave, VDMono));
  filters.clear();
  Box(*view, "Default Value")->click();
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  ASSERT_FALSE(filters.empty());
  EXPECT_EQ(filters.back(), 2);  // mono waves only
  EXPECT_EQ(table.GetCurrentColumn()->GetDefaultValue().GetText(), "Wave 1");
  auto* play = Named<QPushButton>(*view, "btnColDefPlayWave");
  EXPECT_TRUE(play->isEnabled());
  play->click();
  EXPECT_EQ(player.played, std::vector<int>{40});
  // Another wave chosen from the list: stored; it has no samples to play.
  auto* waves = Named<QComboBox>(*view, "DefaultEditor");
  ASSERT_NE(waves, nullptr);
  waves->setCurrentIndex(1);
  emit waves->activated(1);
  EXPECT_EQ(table.GetCurrentColumn()->GetDefaultValue().GetText(), "Wave 2");
  EXPECT_FALSE(Named<QPushButton>(*view, "btnColDefPlayWave")->isEnabled());
}

TEST_F(TableViewTest, AGenericColumnsDefaultHasTheKindChosenBesideIt) {
  MakeTable(1);
  Show(0);
  ShowTextColumnAs(table, *view, GHDAllValue);
  Box(*view, "Default Value")->click();
  struct Case {
    int kind;
    const char* editorClass;
  };
  const Case cases[] = {{GHDBoolean, "QCheckBox"}, {GHDFile, "QLineEdit"}, {GHDDirection, "QComboBox"},
                        {GHDString, "QLineEdit"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ExtValueKindName(c.kind));
    boxes.clear();
    auto* kinds = Named<QComboBox>(*view, "DefaultKindList");
    ASSERT_NE(kinds, nullptr);
    const int index = kinds->findText(QString::fromStdString(ValueKindName(c.kind)));
    ASSERT_GE(index, 0);
    kinds->setCurrentIndex(index);
    emit kinds->activated(index);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_STREQ(Named<QWidget>(*view, "DefaultEditor")->metaObject()->className(), c.editorClass);
    EXPECT_EQ(table.GetCurrentColumn()->GetDefaultValue().GetValueKind(), c.kind);
    // The refresh shows the stored kind again.
    table.UpdateColumnControls();
    EXPECT_EQ(Named<QComboBox>(*view, "DefaultKindList")->currentIndex(), index);
  }
  // A typed text of the chosen kind.
  Type(Named<QLineEdit>(*view, "DefaultEditor"), "spoken");
  EXPECT_EQ(table.GetCurrentColumn()->GetDefaultValue().GetText(), "spoken");
  EXPECT_EQ(table.GetCurrentColumn()->GetDefaultValue().GetValueKind(), GHDString);
}

TEST_F(TableViewTest, ContentShowsTheVisibleColumnsOfTheRowsThatFit) {
  MakeTable(40);
  Show(1);
  const int shown = view->ShownRowCount();
  ASSERT_GT(shown, 5);
  ASSERT_LT(shown, 40);
  // Hidden columns have no editors; rows from 35 down in steps of 20, the
  // first column at 60 and the next one beside it.
  EXPECT_EQ(view->EditorCount(), shown * 2);
  QWidget* key = view->CellEditor(0, 0);
  QWidget* text = view->CellEditor(3, 1);
  ASSERT_TRUE(key && text);
  // Optional columns: the has-value box, then the editor 20 to the right,
  // reaching 3 pixels past the width where no button follows; the next
  // column 3 pixels after that.
  ASSERT_NE(view->CellValueBox(0, 0), nullptr);
  EXPECT_EQ(view->CellValueBox(0, 0)->geometry(), QRect(60, 35, 18, 17));
  EXPECT_EQ(key->geometry(), QRect(80, 35, 63, 20));
  EXPECT_EQ(text->geometry(), QRect(146 + 20, 35 + 3 * 20, 78, 20));
  EXPECT_EQ(EditText(0, 0), "1");
  EXPECT_EQ(EditText(3, 1), "t3");

  // One row down: row 0 leaves, one row enters, the others stay and move up.
  QWidget* staying = view->CellEditor(1, 0);
  view->ScrollToRow(1);
  EXPECT_EQ(view->CellEditor(0, 0), nullptr);
  EXPECT_EQ(view->CellEditor(1, 0), staying);
  EXPECT_EQ(staying->y(), 35);
  EXPECT_NE(view->CellEditor(shown, 0), nullptr);
  EXPECT_EQ(view->EditorCount(), shown * 2);
  // Past the end the last page is shown.
  view->ScrollToRow(1000);
  EXPECT_EQ(view->FirstRow(), 40 - shown);
  EXPECT_EQ(view->EditorCount(), shown * 2);
}

TEST_F(TableViewTest, CellsOfEveryKindGetTheirEditorWithoutAnAssertion) {
  MakeTable(1);
  TTable& t = table.GetTable();
  t.Clear();
  for (int kind = 0; kind < GHDEmpty; ++kind) {
    TTableColumn* column = AddColumn(table, "k" + std::to_string(kind), kind);
    column->SetWidth(unitValue(GHDInteger, 20.0, EHNone, VDPositiveNotZero));
    t.GetRow(0)->SetCellValue(kind, DefaultSountoryValue(kind));
  }
  // Wide enough for all of them side by side.
  view = std::make_unique<TTableView>();
  view->resize(1400, 492);
  view->SetDocument(&table);
  view->ShowPage(1);
  for (int kind = 0; kind < GHDEmpty; ++kind) {
    SCOPED_TRACE(kind);
    QWidget* editor = view->CellEditor(0, kind);
    ASSERT_NE(editor, nullptr);
    auto* list = qobject_cast<QComboBox*>(editor);
    if (kind == GHDBoolean) {
      auto* flag = qobject_cast<QCheckBox*>(editor);
      ASSERT_NE(flag, nullptr);
      EXPECT_EQ(flag->text(), "Flag Set");
      EXPECT_FALSE(flag->isChecked());
    } else if (kind == GHDWave) {
      ASSERT_TRUE(list && list->isEditable());
    } else if (!EnumValueComboTexts(kind).empty() || kind == GHDWaveSampleFrequency) {
      ASSERT_TRUE(list && !list->isEditable());
      EXPECT_GE(list->currentIndex(), 0);
    } else {
      EXPECT_NE(qobject_cast<QLineEdit*>(editor), nullptr);
    }
  }
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

TEST_F(TableViewTest, TablesWithoutRowsOrVisibleColumnsShowNoEditors) {
  MakeTable(0);
  Show(1);
  EXPECT_EQ(view->EditorCount(), 0);
  MakeTable(5);
  for (int c = 0; c < 3; ++c) table.GetTable().GetColumn(c)->Visible = false;
  Show(1);
  EXPECT_EQ(view->EditorCount(), 0);
  table.GetTable().Clear();
  Show(1);
  view->ScrollToRow(3);
  EXPECT_EQ(view->EditorCount(), 0);
}

TEST_F(TableViewTest, ACellCommitsOnlyAValueThatReadsAndIsUnique) {
  MakeTable(3);
  Show(1);
  struct Case {
    int column;
    const char* text;
    const char* box;  // nullptr: taken
    const char* stored;
    const char* shown;  // the editor's text afterwards
  };
  // A key another row holds, or a text that does not read, is not stored;
  // the rejected text stays for the user to mend (the keys go to no other
  // cell).
  const Case cases[] = {
      {0, "2",
       "Input Error: In Cell in Row 1 of Column \"Key\": Value is not unique. Only unique values are allowed in this "
       "column.",
       "Integer 1", "2"},
      {0, "abc", "Input Error: In Cell in Row 1 of Column \"Key\": ", "Integer 1", "abc"},
      {0, "7", nullptr, "Integer 7", "7"},
      {1, "hello", nullptr, "\"hello\"", "hello"},
      {1, "", nullptr, "\"\"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    boxes.clear();
    Type(view->CellEditor(0, c.column), c.text);
    if (c.box != nullptr) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].rfind(c.box, 0), 0u) << boxes[0];
    } else {
      EXPECT_TRUE(boxes.empty());
      EXPECT_TRUE(table.IsModified());
    }
    EXPECT_EQ(EditText(0, c.column).toStdString(), c.shown);
    EXPECT_EQ(tables::CellText(table.GetTable().GetRow(0)->GetCellValue(c.column)), c.stored);
  }
  EXPECT_EQ(table.GetCurrentRow(), 0);
}

TEST_F(TableViewTest, AJobLeavesNoEditorsAndItsChangesShowAfterwards) {
  MakeTable(3);
  Show(1);
  ASSERT_GT(view->EditorCount(), 0);
  view->RunStarting();
  EXPECT_EQ(view->EditorCount(), 0);
  // The buttons that change the columns or rows are off; moving through
  // the columns, Recalculate and the default's buttons stay usable.
  const QStringList usable{"", "Recalculate", "Browse..."};
  for (QPushButton* button : view->findChildren<QPushButton*>())
    if (!usable.contains(button->text())) EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
  // A scroll or resize during the job makes none.
  view->ScrollToRow(1);
  EXPECT_EQ(view->EditorCount(), 0);
  // The job changed a cell.
  table.GetTable().GetRow(2)->SetCellValue(1, Str("from the job"));
  // The column's kind, domain, mandatory flag and name wait for the job's end.
  for (const char* name : {"cboColDomainType", "cboColDomainValue", "chkColMandatory", "editColName"})
    EXPECT_FALSE(view->findChild<QWidget*>(name)->isEnabled()) << name;
  view->RunFinished();
  for (const char* name : {"cboColDomainType", "cboColDomainValue", "chkColMandatory", "editColName"})
    EXPECT_TRUE(view->findChild<QWidget*>(name)->isEnabled()) << name;
  ASSERT_NE(view->CellEditor(2, 1), nullptr);
  EXPECT_EQ(EditText(2, 1), "from the job");
  EXPECT_TRUE(view->CellEditor(2, 1)->isEnabled());
}

// The window with the keys keeps them while a job has its controls away: an
// edit stores what was typed, and afterwards the control of the same place
// has the keys again.
TEST_F(TableViewTest, AJobGivesTheKeysBackToTheControlThatHadThem) {
  MakeTable(3);
  Show(1);
  view->show();
  view->activateWindow();
  QApplication::setActiveWindow(view.get());
  QCoreApplication::processEvents();
  struct Case {
    const char* where;
    std::function<QWidget*()> control;
  };
  const Case cases[] = {
      {"a cell's edit", [this] { return view->CellEditor(1, 1); }},
      {"a row's Selected box", [this] { return static_cast<QWidget*>(view->Content()->RowSelectedBox(2)); }},
      {"the Insert button", [this] { return static_cast<QWidget*>(view->findChild<QPushButton*>("btnInsert")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    QWidget* before = c.control();
    ASSERT_NE(before, nullptr);
    before->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), before);
    if (auto* edit = qobject_cast<QLineEdit*>(before)) edit->setText("typed");
    view->RunStarting();
    EXPECT_EQ(QApplication::activeWindow(), view.get());
    EXPECT_TRUE(QApplication::focusWidget() == view.get()) << "the keys left the window";
    view->RunFinished();
    EXPECT_EQ(QApplication::focusWidget(), c.control());
  }
  // The text typed before the job was stored as the edit let go.
  EXPECT_EQ(tables::CellText(table.GetTable().GetRow(1)->GetCellValue(1)), "\"typed\"");
  EXPECT_EQ(EditText(1, 1), "typed");
  // The row of the last cell with the keys stays current.
  EXPECT_EQ(table.GetCurrentRow(), 2);
}

TEST_F(TableViewTest, ColumnButtonsKeepEveryRowInLineWithTheColumns) {
  MakeTable(4);
  Show(0);
  // The bottom row's commands act on the columns on this page.
  auto button = [this](const char* name) { return Named<QAbstractButton>(*view, name); };
  ASSERT_TRUE(button("btnAppend") && button("btnDelete"));
  EXPECT_FALSE(button("btnMovePrev")->isEnabled());  // the first column is current
  EXPECT_EQ(table.RowCount(), 4);
  button("btnAppend")->click();
  EXPECT_EQ(table.RowCount(), 4);
  EXPECT_EQ(table.GetTable().ColumnCount(), 4);
  EXPECT_TRUE(tables::Aligned(table));
  EXPECT_TRUE(table.IsModified());
  EXPECT_EQ(view->findChild<QListWidget*>()->currentRow(), 1);
  button("btnDelete")->click();
  button("btnDelete")->click();
  EXPECT_EQ(tables::ColumnNames(table), "Key,Hidden");
  EXPECT_TRUE(tables::Aligned(table));
  // Insert puts the new column before the current one; moving takes the cells along.
  table.GetTable().SetCurrentColumnIndex(1);
  table.UpdateColumnControls();
  button("btnInsert")->click();
  EXPECT_EQ(tables::ColumnNames(table), "Key,Column 2,Hidden");
  EXPECT_EQ(table.GetTable().CurrentColumnIndex(), 2);
  button("btnMoveNext")->click();
  EXPECT_EQ(tables::ColumnNames(table), "Key,Hidden,Column 3");
  EXPECT_TRUE(tables::Aligned(table));
  EXPECT_EQ(table.RowCount(), 4);
}

TEST_F(TableViewTest, AMandatoryColumnAlwaysKeepsADefaultValue) {
  MakeTable(2);
  Show(0);
  table.GetTable().SetCurrentColumnIndex(1);  // Text, a String column without default
  table.UpdateColumnControls();
  QCheckBox* mandatory = Box(*view, "Mandatory");
  QCheckBox* hasDefault = Box(*view, "Default Value");
  ASSERT_TRUE(mandatory && hasDefault);
  EXPECT_FALSE(hasDefault->isChecked());
  // The default's editor exists only while Default Value is ticked.
  EXPECT_EQ(view->findChild<QWidget*>("DefaultEditor"), nullptr);

  mandatory->click();
  TTableColumn* column = table.GetCurrentColumn();
  EXPECT_TRUE(column->GetOwnMandatory());
  EXPECT_TRUE(hasDefault->isChecked());
  auto* defaultEdit = view->findChild<QLineEdit*>("DefaultEditor");
  ASSERT_NE(defaultEdit, nullptr);
  EXPECT_TRUE(defaultEdit->isEnabled());
  Type(defaultEdit, "none yet");
  EXPECT_EQ(column->GetDefaultValue().GetText(), "none yet");
  // Unticking is refused on a mandatory column; the kind's default stays.
  hasDefault->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Input Error: A value is mandatory.");
  EXPECT_TRUE(hasDefault->isChecked());
  EXPECT_FALSE(column->GetDefaultValue().IsEmpty());
  EXPECT_TRUE(table.IsModified());
}

TEST_F(TableViewTest, TheDomainListFollowsTheKindAndRefitsTheCells) {
  MakeTable(2);  // Key holds 1 and 2
  Show(0);
  auto* domain = view->findChild<QComboBox*>("cboColDomainValue");
  ASSERT_NE(domain, nullptr);
  ASSERT_EQ(domain->count(), static_cast<int>(DomainComboTexts(GHDInteger).size()));
  // Negative: the positive keys no longer fit and take the kind's default.
  const int negative = ComboIndexOfDomain(GHDInteger, VDNegative);
  ASSERT_GE(negative, 0);
  domain->setCurrentIndex(negative);
  EXPECT_EQ(table.GetCurrentColumn()->GetOwnValueDomain(), VDNegative);
  EXPECT_TRUE(table.IsModified());
  EXPECT_TRUE(tables::Aligned(table));
  // A String column has the one domain of texts.
  table.GetTable().SetCurrentColumnIndex(1);
  table.UpdateColumnControls();
  EXPECT_EQ(domain->count(), static_cast<int>(DomainComboTexts(GHDString).size()));
}

TEST_F(TableViewTest, CopyFromAFactoryThatIsNotOpenChangesNothing) {
  MakeTable(2);
  view = std::make_unique<TTableView>();
  view->FactoryNames = [] { return std::vector<std::string>{"Echo"}; };
  view->SetDocument(&table);
  auto* factories = view->findChild<QComboBox*>("cboFactories");
  ASSERT_NE(factories, nullptr);
  ASSERT_EQ(factories->count(), 1);
  EXPECT_EQ(factories->currentText(), "Echo");
  factories->setEditText("Gone");
  QPushButton* copy = nullptr;
  for (QPushButton* b : view->findChildren<QPushButton*>())
    if (b->text() == "Copy From Factory...") copy = b;
  ASSERT_NE(copy, nullptr);
  copy->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Cannot Copy Inputs and Outputs: Factory \"Gone\" not found.");
  EXPECT_EQ(tables::ColumnNames(table), "Key,Text,Hidden");
  EXPECT_FALSE(table.IsModified());
}

TEST_F(TableViewTest, TheHasValueBoxEmptiesOrFillsTheCellAndKeepsKeysUnique) {
  MakeTable(2);  // Key holds 1 and 2
  table.GetTable().GetColumn(0)->SetDefaultValue(Int(2));
  Show(1);
  QCheckBox* box = view->CellValueBox(0, 0);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isChecked());
  box->click();  // unticked: Empty, and only the box is left
  EXPECT_EQ(tables::CellText(table.GetTable().GetRow(0)->GetCellValue(0)), "Empty");
  EXPECT_EQ(view->CellEditor(0, 0), nullptr);
  EXPECT_TRUE(table.IsModified());
  // Ticked: the column's default, which row 2 holds already: refused.
  box->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0],
            "Input Error: In Cell in Row 1 of Column \"Key\": Value is not unique. Only unique values are allowed in "
            "this column.");
  EXPECT_FALSE(box->isChecked());
  EXPECT_EQ(tables::CellText(table.GetTable().GetRow(0)->GetCellValue(0)), "Empty");
  // Elsewhere the default is taken.
  table.GetTable().GetColumn(0)->SetDefaultValue(Int(5));
  box->click();
  EXPECT_EQ(tables::CellText(table.GetTable().GetRow(0)->GetCellValue(0)), "Integer 5");
  EXPECT_EQ(EditText(0, 0), "5");
}
