// The column dialog of a factory: which columns it lists as chosen, where
// the ports made from columns go along the border, that moving a column back
// deletes only ports made from columns, and that a bad placement keeps it
// open on its page.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "factory/sntInOut.h"
#include "factory/ui/DColumnInOut.h"
#include "factory/unitSnt.h"
#include "tests/factory/table_fixture.h"
#include "factory/nodes/NodeColumnDialog.h"
#include "factory/sntNodeBuiltin.h"
#include "factory/sntNodeInOut.h"
#include "foundation/Values/BuiltinAction.h"
#include "platform/modaldialog.h"
#include "tests/support/builtin_templates.h"
#include "tests/support/fake_factory_main_window.h"
#include "tests/support/recording_sink.h"

namespace {

using tables::AddColumn;

// Every test starts from the same model: four integer columns A to D, with B as the one mandatory
// column, and a factory without ports. The dialogs get the addresses of these two members, so a
// dialog must end before the fixture does, which the local unique_ptr of each test sees to.
class ColumnDialogTest : public ::testing::Test {
 public:
  ColumnDialogTest() {
    // Clearing first makes the column numbers used by the tests hold whatever a new table starts
    // with: 0 is A, 1 is B, 2 is C and 3 is D.
    table.GetTable().Clear();
    for (const char* name : {"A", "B", "C", "D"}) AddColumn(table, name, GHDInteger);
    table.GetTable().GetColumn(1)->SetMandatory(true);
  }
  // The dialog is shown without a modal loop, so a test can call its handlers one after another
  // and look at its lists in between. The caller owns the result.
  std::unique_ptr<TDlgColumnInOut> Open() {
    auto d = std::make_unique<TDlgColumnInOut>(nullptr, &table, &factory);
    d->show();
    QApplication::processEvents();
    return d;
  }
  static void SelectAll(QListWidget* list) {
    for (int i = 0; i < list->count(); ++i) list->item(i)->setSelected(true);
  }
  static std::vector<std::string> Items(const QListWidget* list) {
    std::vector<std::string> names;
    for (int i = 0; i < list->count(); ++i) names.push_back(list->item(i)->text().toStdString());
    return names;
  }
  // Keyed by name, so two inputs of one name would fold into one entry; a size check on the map
  // therefore counts distinct names.
  std::map<std::string, double> InputPlaces() const {
    std::map<std::string, double> places;
    for (TSountoryInput* in = factory.FirstInput(); in != nullptr; in = in->GetNext())
      places[in->GetName()] = in->GetHeight();
    return places;
  }

  // Declared before the table and the factory, and so destroyed after them: boxes raised at any
  // time in their life still find the sink.
  RecordingSink sink;
  TUnitTable table{"Notes", ""};
  TUnitSountory factory{"F", ""};
};

// With four columns the inputs stand 0.225 apart from 0.05 down: 0.05, 0.275, 0.5, 0.725, and one
// more step would reach 0.95. The outputs B and D are expected at the heights of the inputs of the
// same names, although just two outputs are chosen.
TEST_F(ColumnDialogTest, ChosenColumnsBecomePortsSpreadBetweenTheirPlacements) {
  auto d = Open();
  d->btnAddAllClick(d->inputs);
  // Inputs and outputs keep separate lists. Moving all columns to the chosen inputs leaves A to D
  // among the available outputs, so items 1 and 3 are B and D.
  d->outputs.available->item(1)->setSelected(true);
  d->outputs.available->item(3)->setSelected(true);
  d->btnAddSelClick(d->outputs);
  EXPECT_EQ(Items(d->outputs.chosen), (std::vector<std::string>{"B", "D"}));
  d->OKBtnClick();
  EXPECT_TRUE(sink.messages().empty());

  const std::map<std::string, double> expectedIn{{"A", 0.05}, {"B", 0.275}, {"C", 0.5}, {"D", 0.725}};
  const auto places = InputPlaces();
  // Equal sizes rule out extra ports. A wrong name among them makes places.at throw in the loop
  // below.
  ASSERT_EQ(places.size(), expectedIn.size());
  for (const auto& [name, place] : expectedIn) EXPECT_NEAR(places.at(name), place, 1e-9) << name;
  struct OutCase {
    const char* name;
    double place;
  };
  for (const OutCase& c : {OutCase{"B", 0.275}, OutCase{"D", 0.725}}) {
    TSountoryOutput* out = factory.FindOutput(c.name);
    ASSERT_NE(out, nullptr) << c.name;
    EXPECT_NEAR(out->GetHeight(), c.place, 1e-9) << c.name;
  }
  // Used without a null check because places.at has already found an input B. It is mandatory
  // because the fixture made its column so.
  TSountoryInput* b = factory.FindInput("B");
  EXPECT_TRUE(b->IsTableColumn);
  EXPECT_FALSE(b->IsPublic);
  EXPECT_TRUE(b->IsMandatory());
  EXPECT_EQ(b->GetValueDomType(), GHDInteger);
  EXPECT_EQ(b->GetDescription(), "a column of a table");
  EXPECT_EQ(factory.FindOutput("A"), nullptr);

  // Opened again, the columns with ports are the chosen ones.
  auto again = Open();
  EXPECT_EQ(Items(again->inputs.chosen), (std::vector<std::string>{"A", "B", "C", "D"}));
  EXPECT_EQ(Items(again->outputs.chosen), (std::vector<std::string>{"B", "D"}));
  EXPECT_EQ(Items(again->outputs.available), (std::vector<std::string>{"A", "C"}));
  // Saving a pixmap does not create folders, so the folder must exist first.
  QDir().mkpath("screenshots");
  again->grab().save("screenshots/column_dialog_factory.png");
}

TEST_F(ColumnDialogTest, MovingBackDeletesOnlyPortsMadeFromColumns) {
  // "A" made by hand, "B" from a column; both move back to the available list.
  new TSountoryInput("A", &factory, 0.3, false, true, GHDInteger, 0, "", waveNodeMemNone, false, -1);
  // Apart from name and height, only the two flags after the height differ from A's: true, false
  // here against false, true there. They decide that B goes and A stays.
  new TSountoryInput("B", &factory, 0.6, true, false, GHDInteger, 0, "", waveNodeMemNone, false, -1);
  auto d = Open();
  // A is listed as chosen too, so a port made by hand counts for the column of its name. The
  // difference between the two shows when they are moved back.
  EXPECT_EQ(Items(d->inputs.chosen), (std::vector<std::string>{"A", "B"}));
  d->btnRemoveAllClick(d->inputs);
  d->OKBtnClick();
  EXPECT_NE(factory.FindInput("A"), nullptr);
  EXPECT_EQ(factory.FindInput("B"), nullptr);
}

TEST_F(ColumnDialogTest, UpAndDownMoveTheSelectionPastItsNeighbour) {
  auto d = Open();
  d->btnAddAllClick(d->inputs);
  struct Case {
    bool up;
    std::vector<int> selected;
    std::vector<std::string> order;
  };
  // A selected row changes places with the unselected neighbour in its way, and a selected block
  // keeps its own order. For down with rows 1 and 2, C passes D first, giving A B D C, then B
  // passes D, giving A D B C.
  const Case cases[] = {
      {true, {0, 2}, {"A", "C", "B", "D"}},  // the first stays: nothing unselected above it
      {true, {3}, {"A", "B", "D", "C"}},
      {false, {0, 3}, {"B", "A", "C", "D"}},  // the last stays
      {false, {1, 2}, {"A", "D", "B", "C"}},
  };
  for (const Case& c : cases) {
    // Back to A B C D.
    d->btnRemoveAllClick(d->inputs);
    d->btnAddAllClick(d->inputs);
    // The case before left its own order, and the row numbers in selected count from A B C D, so
    // the list is sorted by text before they are used.
    d->inputs.chosen->sortItems();
    // A selection left over from moving the columns would travel along with the rows of the case.
    d->inputs.chosen->clearSelection();
    for (int i : c.selected) d->inputs.chosen->item(i)->setSelected(true);
    if (c.up)
      d->btnUpClick(d->inputs);
    else
      d->btnDownClick(d->inputs);
    EXPECT_EQ(Items(d->inputs.chosen), c.order);
    for (int i = 0; i < d->inputs.chosen->count(); ++i) {
      const std::string name = d->inputs.chosen->item(i)->text().toStdString();
      bool wasSelected = false;
      // After sorting, row s held the letter 'A' + s, so row 2 means "C". The check finds the
      // moved item by its name and expects the selection to have moved with it, so that a second
      // click would move the same items on.
      for (int s : c.selected) wasSelected |= std::string(1, static_cast<char>('A' + s)) == name;
      EXPECT_EQ(d->inputs.chosen->item(i)->isSelected(), wasSelected) << name;
    }
  }
}

TEST_F(ColumnDialogTest, AnUnreadablePlacementKeepsTheDialogOnItsPage) {
  struct Case {
    bool inputsPage;
    const char* field;
  };
  for (const Case& c : {Case{true, "Top of Inputs"}, Case{false, "Bottom of Outputs"}}) {
    auto d = Open();
    d->btnAddAllClick(d->inputs);
    d->btnAddAllClick(d->outputs);
    // The dialog starts on the page without the bad field: page 1 when the inputs are wrong, page
    // 0 when the outputs are. The index expected after OK is the other one, so the test sees the
    // dialog turn the page.
    d->pcInputOutput->setCurrentIndex(c.inputsPage ? 1 : 0);
    (c.inputsPage ? d->inputs.editTop : d->outputs.editBottom)->setText("");
    // The sink keeps its messages over the cases, so each case counts from here.
    const std::size_t before = sink.messages().size();
    d->OKBtn->click();
    QApplication::processEvents();
    EXPECT_TRUE(d->isVisible()) << c.field;
    EXPECT_EQ(d->pcInputOutput->currentIndex(), c.inputsPage ? 0 : 1) << c.field;
    ASSERT_EQ(sink.messages().size(), before + 1) << c.field;
    EXPECT_NE(sink.messages().back().text.find(c.field), std::string::npos) << sink.messages().back().text;
    // This holds for the bad output field too, where the input placements were fine: both pages
    // are checked before the first port is made. The next case also relies on the factory still
    // being empty.
    EXPECT_EQ(factory.FirstInput(), nullptr) << c.field;
  }
}

TEST_F(ColumnDialogTest, AColumnGoneFromTheTableGivesItsBoxAndTheOthersStillCome) {
  auto d = Open();
  d->btnAddAllClick(d->inputs);
  // The column is renamed while the dialog still lists it as "C". OK then looks for a name the
  // table no longer has, while A, B and D still become inputs, hence three places.
  table.GetTable().GetColumn(2)->SetName("Renamed");
  d->OKBtnClick();
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].caption, "Error adding Input");
  EXPECT_EQ(sink.messages()[0].text, "Cannot find column with name \"C\" in table \"Notes\".");
  EXPECT_EQ(InputPlaces().size(), 3u);
}

TEST_F(ColumnDialogTest, ANodesGroupGetsOneInstancePerChosenColumnOfItsKind) {
  InstallBuiltinTemplates();
  FakeFactoryMainWindow frame;
  frame.tables = {&table};
  table.GetTable().GetColumn(0)->SetValueDomType(GHDString);  // no computable value: not offered
  TNodeColumnDialog* previous = InstallNodeColumnDialog();
  auto* select = new TSountoryNodeBuiltin("n", builtinTableStaticSelect, &factory, {20, 20, 120, 80}, true);
  select->SetNameTable("Notes");
  // Making the node and naming its table may mark the factory modified. Clearing here lets the
  // later check speak for the menu command alone.
  factory.ClearModified();

  std::vector<std::string> offered;
  QString caption;
  bool outputsShown = true;
  // The menu command opens the dialog modally, so the hook plays the user while the command waits.
  // What it sees goes into the locals above and is checked after the command returns. A failed
  // ASSERT in here leaves the lambda, not the test.
  TModalDialogHook before = SetModalDialogHook([&](QDialog* dialog) {
    auto* d = dynamic_cast<TDlgColumnInOut*>(dialog);
    ASSERT_NE(d, nullptr);
    offered = Items(d->inputs.available);
    caption = d->pcInputOutput->tabText(0);
    outputsShown = d->pcInputOutput->isTabVisible(1);
    d->btnAddAllClick(d->inputs);
    QDir().mkpath("screenshots");
    d->grab().save("screenshots/column_dialog_node.png");
    d->OKBtn->click();
  });
  select->ExecuteAddOutputMenuItem(1);  // the aggregated values per column
  SetModalDialogHook(before);
  SetNodeColumnDialog(previous);

  EXPECT_EQ(offered, (std::vector<std::string>{"B", "C", "D"}));
  EXPECT_EQ(caption.toStdString(), "Table Column Aggregated");
  EXPECT_FALSE(outputsShown);
  EXPECT_TRUE(factory.IsModified());
  EXPECT_EQ(select->FindOutput("Sum A"), nullptr);
  // Each column takes a slot; its members sit at their own place in it.
  TSountoryNodeOutput* first = select->FindOutput("Sum B");
  TSountoryNodeOutput* second = select->FindOutput("Sum C");
  TSountoryNodeOutput* last = select->FindOutput("Min D");
  ASSERT_TRUE(first != nullptr && second != nullptr && last != nullptr);
  // Sum sits at 0.2 of its column's slot and Min at 0.8, so Sum B to Min D is two slots and 0.6,
  // or 2.6 steps. If the slots began at 0.4, the step would be 0.2, with Sum B at 0.44, Sum C at
  // 0.64 and Min D at 0.96, and three slots from 0.4 would end at 1.0.
  const double step = second->GetHeight() - first->GetHeight();
  EXPECT_GT(step, 0.0);
  EXPECT_NEAR(first->GetHeight() - 0.2 * step + 3 * step, 1.0, 1e-9);  // the slots end at the bottom
  EXPECT_NEAR(last->GetHeight(), first->GetHeight() + 2.6 * step, 1e-9);
  EXPECT_EQ(first->GetValueDomType(), GHDAllComputable);
  EXPECT_TRUE(select->FindOutput("Avg B")->IsMandatory());  // B is a mandatory column
  EXPECT_TRUE(sink.messages().empty());
}

}  // namespace
