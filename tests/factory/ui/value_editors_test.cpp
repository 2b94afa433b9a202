// The value editors by kind, the list of value kinds, the role list and the
// lists of another table's column.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "factory/sntVocabulary.h"
#include "factory/ui/ValueEditors.h"
#include "foundation/Values/ValueUnits.h"
#include "tests/factory/table_fixture.h"
#include "tests/support/fake_factory_main_window.h"

namespace {

// Checks the functions that make the value dialogs' controls: which widget class a value kind
// gets, where it is placed, which handler it calls and what its list holds. The first two tests
// need just a parent widget and handlers. The last one looks up another table's column by name, so
// a fake main window has to hold that table before any lookup.
TEST(ValueEditors, EachKindGetsItsEditor) {
  QWidget parent;
  int filterAsked = -1;
  TValueEditorHandlers handlers;
  handlers.FillWaveList = [&](QComboBox* combo, int filter) {
    filterAsked = filter;
    combo->addItem("Wave 1");
    return 1;
  };
  int changes = 0;
  handlers.OnChange = [&] { ++changes; };
  int clicks = 0;
  handlers.OnClick = [&] { ++clicks; };

  auto* flag = qobject_cast<QCheckBox*>(CreateValueEditor(&parent, handlers, GHDBoolean, 10, 150, 5, 0));
  ASSERT_NE(flag, nullptr);
  EXPECT_EQ(flag->text().toStdString(), "Flag Set");
  flag->click();
  EXPECT_EQ(clicks, 1);

  for (int kind : {GHDWaveMonoStereo, GHDWaveBytesPerSample, GHDWaveSampleFrequency, GHDMessageKind, GHDDirection,
                   GHDValueDistribution}) {
    auto* list = qobject_cast<QComboBox*>(CreateValueEditor(&parent, handlers, kind, 10, 150, 5, 0));
    ASSERT_NE(list, nullptr) << kind;
    EXPECT_FALSE(list->isEditable()) << kind;
    EXPECT_GT(list->count(), 0) << kind;
  }

  // Wave: the open waves by the value domain's filter (Stereo lists stereo waves).
  auto* waves = qobject_cast<QComboBox*>(CreateValueEditor(&parent, handlers, GHDWave, 10, 150, 5, VDStereo));
  ASSERT_NE(waves, nullptr);
  EXPECT_TRUE(waves->isEditable());
  // The value domain VDStereo, given as the last argument, reaches the handler as filter 3. The
  // variable starts at -1, so a handler that was not called fails here.
  EXPECT_EQ(filterAsked, 3);
  EXPECT_EQ(waves->itemText(0).toStdString(), "Wave 1");

  for (int kind : {GHDFactor, GHDTime, GHDString, GHDFile, GHDDirectory, GHDInteger}) {
    auto* edit = qobject_cast<QLineEdit*>(CreateValueEditor(&parent, handlers, kind, 10, 150, 5, 0));
    ASSERT_NE(edit, nullptr) << kind;
    EXPECT_EQ(edit->x(), 10);
    // The two numbers after the kind are the left and right edge, not left and width: 150 - 10 =
    // 140.
    EXPECT_EQ(edit->width(), 140);
  }
  auto* edit = qobject_cast<QLineEdit*>(CreateValueEditor(&parent, handlers, GHDFactor, 10, 150, 5, 0));
  edit->setText("0.5");
  // The counter has run since the top of the test, so this also proves that making the editors,
  // filling their lists and clicking the check box report no change.
  EXPECT_EQ(changes, 1);
}

TEST(ValueEditors, KindListAndRoleList) {
  QWidget parent;
  QComboBox* kinds = CreateValueKindComboBox(&parent, {}, 0, 100, 0, 22, 0);
  EXPECT_TRUE(kinds->isEditable());
  EXPECT_GT(kinds->count(), 1);
  QComboBox roles;
  FillFactoryRoleCombo(&roles, false);
  EXPECT_EQ(roles.count(), SntRoleCount);
  EXPECT_EQ(roles.itemText(0).toStdString(), SntRoleCaptions[0]);
  // Filled a second time without clearing it here: the count expected below is one more than the
  // roles, not twice as many, so the function has to empty the list first.
  FillFactoryRoleCombo(&roles, true);
  EXPECT_EQ(roles.count(), SntRoleCount + 1);
  EXPECT_EQ(roles.itemText(SntRoleCount).toStdString(), "(All Factories)");
}

}  // namespace

namespace {

TEST(ValueEditors, ReferenceListsReadTheKindsAndValuesOfAnotherTablesColumn) {
  FakeFactoryMainWindow frame;
  TUnitTable table("Scores", "");
  // Integer stands in three rows, a string in one, and one row is empty. The kind list must
  // therefore hold two entries, with repeats merged and the empty row left out.
  tables::Fill(table, {"Key"},
               {{TSountoryValue(3.0, GHDInteger)},
                {TSountoryValue("b", GHDString)},
                {TSountoryValue()},
                {TSountoryValue(5.0, GHDInteger)},
                {TSountoryValue(3.0, GHDInteger)}});
  frame.tables.push_back(&table);
  QWidget parent;

  const TReferenceKindItems kinds = ReferencedColumnKinds("Scores", "Key");
  ASSERT_FALSE(kinds.red);
  EXPECT_EQ(kinds.kinds, (std::vector<int>{GHDInteger, GHDString}));
  EXPECT_EQ(ReferencedColumnKindAt(1, "Scores", "Key"), GHDString);
  // Index 2 is one past the two kinds; it yields GHDEmpty instead of reading beyond the list.
  EXPECT_EQ(ReferencedColumnKindAt(2, "Scores", "Key"), GHDEmpty);
  QComboBox* kindList = CreateReferenceKindComboBox(&parent, {}, 0, 100, 0, "Scores", "Key");
  EXPECT_EQ(kindList->count(), 2);

  // Equal texts are all listed, in row order.
  QComboBox* values = CreateReferenceValueComboBox(&parent, {}, 0, 100, 0, GHDInteger, "Scores", "Key");
  ASSERT_EQ(values->count(), 3);
  EXPECT_EQ(values->itemText(0).toStdString(), values->itemText(2).toStdString());

  struct Row {
    const char* table;
    const char* column;
    const char* message;
  };
  const Row rows[] = {{"Missing", "Key", "Referenced table \"Missing\" does not exists."},
                      {"Scores", "Nope", "Referenced column \"Nope\" does not exists at table \"Scores\"."}};
  // A failed lookup still gives a list of one entry, the message itself. Choosing that entry must
  // not yield a kind, hence GHDEmpty at index 0.
  for (const Row& row : rows) {
    QComboBox* list = CreateReferenceKindComboBox(&parent, {}, 0, 100, 0, row.table, row.column);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->itemText(0).toStdString(), row.message);
    EXPECT_EQ(ReferencedColumnKindAt(0, row.table, row.column), GHDEmpty);
  }
  // The frame holds a plain pointer to the table, and the table, declared later, is destroyed
  // first. Clearing the list keeps the frame from being left with a dangling pointer.
  frame.tables.clear();
}

}  // namespace
