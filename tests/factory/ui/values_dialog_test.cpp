// The values dialog: rows of value editors for a node's inputs, a factory's
// outputs and the inputs a run asks; its geometry, its checks and that
// nothing is stored unless every row reads.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <memory>

#include <gtest/gtest.h>

#include "factory/SntXMLSave.h"
#include "factory/runtime/sntRuntime.h"
#include "foundation/Files/xmlalg.h"
#include "factory/ui/DSntValuesTypes.h"
#include "platform/modaldialog.h"
#include "tests/factory/factory_fixture.h"
#include "tests/support/recording_sink.h"
#include "tests/support/spin.h"

namespace {

// Drives the values dialog as a user would and compares its rows with what it stores. A test
// builds a factory, a node or a run, opens the dialog on it, types into the row editors and
// presses OK or Cancel, then reads the values back from the inputs or outputs. The dialog is
// either shown without a loop and clicked directly, or run modally with a hook that acts inside
// the loop. Two pure functions, for the columns and for the height, are checked on their own first
// and then serve as the measure for the real dialog.
QLineEdit* EditOf(const TDlgSntValuesTypes& d, int row) { return qobject_cast<QLineEdit*>(d.Row(row).Editor); }

std::vector<std::string> RowNames(const TDlgSntValuesTypes& d) {
  std::vector<std::string> names;
  for (int i = 0; i < d.RowCount(); ++i) names.push_back(d.Row(i).Caption);
  return names;
}

// Runs the dialog modally; the hook acts inside its loop.
int RunModal(TDlgSntValuesTypes& d, const std::function<void(TDlgSntValuesTypes&)>& act) {
  // The hook has to be in place before ShowModalDialog, which does not return until the dialog
  // closes; act must therefore close it. The previous hook is put back afterwards, so that later
  // dialogs do not call into this finished function.
  const TModalDialogHook previous = SetModalDialogHook([&](QDialog*) { act(d); });
  const int result = ShowModalDialog(&d);
  SetModalDialogHook(previous);
  return result;
}

}  // namespace

TEST(ValuesDialogGeometry, ColumnsFollowTheWidthOfTheList) {
  struct Case {
    int w;
    bool groups;
    TValuesRowColumns expected;
  };
  // The last column ends 10 before the width (378 gives 368, 241 gives 231), and neighbouring
  // columns are 4 apart. Without type groups the combo's edges are both 0. At a width of 100 with
  // groups the name column shrinks to nothing: it starts and ends at 30.
  const Case cases[] = {
      {378, false, {30, 195, 199, 368, 0, 0}},
      {378, true, {30, 156, 160, 260, 264, 368}},
      // Fractions are cut off.
      {100, true, {30, 30, 34, 46, 50, 90}},
      {241, false, {30, 118, 122, 231, 0, 0}},
  };
  for (const Case& c : cases) {
    const TValuesRowColumns got = ValuesRowColumns(c.w, c.groups);
    EXPECT_EQ(got.NameLeft, c.expected.NameLeft) << c.w;
    EXPECT_EQ(got.NameRight, c.expected.NameRight) << c.w << c.groups;
    EXPECT_EQ(got.EditorLeft, c.expected.EditorLeft) << c.w << c.groups;
    EXPECT_EQ(got.EditorRight, c.expected.EditorRight) << c.w << c.groups;
    EXPECT_EQ(got.ComboLeft, c.expected.ComboLeft) << c.w << c.groups;
    EXPECT_EQ(got.ComboRight, c.expected.ComboRight) << c.w << c.groups;
  }
}

TEST(ValuesDialogGeometry, HeightGrowsWithTheRowsBetween100And264) {
  struct Case {
    int rows;
    bool runtime;
    int lines;
    int height;
  };
  const Case cases[] = {
      {1, false, 0, 100},  {3, false, 0, 100},  {4, false, 0, 122},  {10, false, 0, 254},
      {11, false, 0, 264}, {20, false, 0, 264}, {2, true, 0, 100},   {3, true, 2, 141},
      {8, true, 0, 250},   {8, true, 1, 263},  {9, true, 0, 264},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ValuesClientHeight(c.rows, c.runtime, c.lines), c.height) << c.rows << " " << c.runtime << c.lines;
  // An empty text has no line; any other has one more than its line breaks, so a break at the end
  // counts as a further line.
  const std::pair<std::string, int> lines[] = {{"", 0}, {"one", 1}, {"one\ntwo", 2}, {"one\n", 2}, {"\n\n", 3}};
  for (const auto& [text, count] : lines) EXPECT_EQ(DescriptionLineCount(text), count) << text;
}

TEST(ValuesDialog, NodeInputsRunDownTheBorderAndConnectedOnesStayAsTheyAre) {
  RecordingSink sink;
  TUnitSountory f("F", "");
  TSountoryInput* feed = In(f, "Feed");
  TSountoryNodeBuiltin* node = Node(f, "Mixer", {20, 20, 120, 200});
  // The last argument is the place along the node's border, and the rows follow it from 0.1 to
  // 0.9, not the order of creation. Top and Also Top share 0.1 and keep the order in which they
  // were made.
  TSountoryNodeInput* low = NIn(node, "Low", GHDFactor, 0, false, 0.9);
  TSountoryNodeInput* top = NIn(node, "Top", GHDTime, 0, false, 0.1);
  TSountoryNodeInput* alsoTop = NIn(node, "Also Top", GHDInteger, 0, false, 0.1);
  TSountoryNodeInput* fed = NIn(node, "Fed", GHDFactor, 0, false, 0.5);
  TSountoryNodeInput* any = NIn(node, "Any", GHDAllValue, 0, false, 0.7);
  fed->Connect(feed);
  top->SetValue(TSountoryValue(0.25, GHDTime, EHS));

  TDlgSntValuesTypes d(nullptr, node, {});
  d.show();
  QApplication::processEvents();
  EXPECT_EQ(d.windowTitle(), "Input Values of Node \"Mixer\"");
  EXPECT_EQ(RowNames(d), (std::vector<std::string>{"Top", "Also Top", "Fed", "Any", "Low"}));
  EXPECT_TRUE(d.HasTypeGroups());
  // Rows 22 apart from 10; the columns of a list with a type group.
  const int w = d.sboValues->widget()->width();
  const TValuesRowColumns c = ValuesRowColumns(w, true);
  for (int i = 0; i < d.RowCount(); ++i) {
    const TDlgSntValuesTypes::TRow& row = d.Row(i);
    EXPECT_EQ(row.Top, 10 + 22 * i);
    EXPECT_EQ(row.Check->geometry(), QRect(10, row.Top, 15, 15));
    EXPECT_EQ(row.Name->geometry(), QRect(30, row.Top, c.NameRight - 30, 15));
    EXPECT_EQ(row.Editor->x(), c.EditorLeft);
    EXPECT_EQ(row.Editor->width(), c.EditorRight - c.EditorLeft);
    // Row 3 is \"Any\", the one input declared as GHDAllValue, and so the one with a type list.
    // That single row is enough to narrow the editor column of all the rows.
    EXPECT_EQ(row.TypeCombo != nullptr, i == 3) << i;
  }
  EXPECT_EQ(d.Row(3).TypeCombo->geometry().left(), c.ComboLeft);
  EXPECT_EQ(d.Row(3).TypeCombo->width(), c.ComboRight - c.ComboLeft);
  // Own values tick their rows; the connected row is disabled.
  EXPECT_TRUE(d.Row(0).Check->isChecked());
  EXPECT_FALSE(d.Row(1).Check->isChecked());
  // The negated \"or\" demands that both the check box and the editor are off.
  EXPECT_FALSE(d.Row(2).Check->isEnabled() || d.Row(2).Editor->isEnabled());
  EXPECT_TRUE(d.Row(1).Check->isEnabled() && d.Row(1).Editor->isEnabled());
  EXPECT_EQ(EditOf(d, 0)->text(), "0.25 s");
  // Typing ticks the row.
  EditOf(d, 1)->setText("7");
  EXPECT_TRUE(d.Row(1).Check->isChecked());
  d.OKBtn->click();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(alsoTop->GetValue().GetValueKind(), GHDInteger);
  EXPECT_EQ(alsoTop->GetValue().GetValue(), 7);
  EXPECT_EQ(top->GetValue().GetValueKind(), GHDTime);
  // OK must leave the connection alone and must not give the connected input a value of its own.
  EXPECT_EQ(fed->GetSource(), feed);
  EXPECT_TRUE(fed->GetValue().IsEmpty());
  // Unticked rows have no own value.
  EXPECT_TRUE(low->GetValue().IsEmpty());
  EXPECT_TRUE(any->GetValue().IsEmpty());
  // No box is expected in this test; if one came, its text becomes the failure message.
  for (const RecordedMessage& m : sink.messages()) ADD_FAILURE() << m.text;
}

TEST(ValuesDialog, FactoryOutputsListBySequenceWhateverTheFileGaveThem) {
  TUnitSountory f("Outs", "");
  TSountoryOutput* c = Out(f, "C");
  TSountoryOutput* a = Out(f, "A", GHDFactor, 0, true);
  TSountoryOutput* b = Out(f, "B");
  TSountoryOutput* wave = Out(f, "W", GHDWave);
  // Holes and repeats, as a hand-edited file may bring.
  c->SetSequence(7);
  a->SetSequence(2);
  b->SetSequence(7);
  wave->SetSequence(-3);
  wave->SetValue(TSountoryValue("Take 1", GHDWave));
  TDlgSntValuesTypes d(nullptr, &f, {});
  d.show();
  EXPECT_EQ(d.windowTitle(), "Output Values of Factory \"Outs\"");
  EXPECT_EQ(RowNames(d), (std::vector<std::string>{"W", "A", "C", "B"}));
  EXPECT_FALSE(d.HasTypeGroups());
  // A wave output shows the window its own value names.
  auto* waves = qobject_cast<QComboBox*>(d.Row(0).Editor);
  ASSERT_NE(waves, nullptr);
  EXPECT_EQ(waves->currentText(), "Take 1");
  EXPECT_TRUE(d.Row(0).Check->isChecked());
  const TValuesRowColumns columns = ValuesRowColumns(d.sboValues->widget()->width(), false);
  EXPECT_EQ(d.Row(1).Editor->x(), columns.EditorLeft);
  EXPECT_EQ(d.Row(1).Editor->width(), columns.EditorRight - columns.EditorLeft);
  // Four rows: 22 x 4 + 34.
  EXPECT_EQ(d.WantedClientHeight(), 122);
  EXPECT_EQ(d.height(), 122);
  // A mandatory output may go without an own value at design time.
  RecordingSink sink;
  d.OKBtn->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_TRUE(sink.messages().empty());
  // A was declared mandatory and its row stayed unticked, yet OK accepted it above without a
  // message and stored nothing for it.
  EXPECT_TRUE(a->GetValue().IsEmpty());
  EXPECT_EQ(wave->GetValue().GetText(), "Take 1");
  EXPECT_EQ(wave->GetValue().GetValueKind(), GHDWave);
}

// A connected output takes its value from the connection: its whole row is
// disabled, the text box as the check box, whatever the kind of its editor.
TEST(ValuesDialog, AConnectedOutputsRowIsDisabledWithItsEditor) {
  RecordingSink sink;
  TUnitSountory f("Outs", "");
  TSountoryInput* feed = In(f, "Feed", GHDAllValue);
  TSountoryInput* wave = In(f, "Wave In", GHDWave);
  TSountoryNodeOutput* sum = NOut(Node(f, "Sum"), "Expression");
  struct Row {
    const char* name;
    int kind;
    TSountoryInputSource* source;
  };
  // Both sorts of source are covered, a factory input and a node's output, and so are rows with
  // and without a type list. The two rows without a source are the counter-check: a dialog that
  // disabled everything would fail on them.
  const Row rows[] = {{"Fed Factor", GHDFactor, feed},   {"Fed Any", GHDAllValue, feed},
                      {"Fed Wave", GHDWave, wave},        {"Fed by a Node", GHDFactor, sum},
                      {"Free Factor", GHDFactor, nullptr}, {"Free Any", GHDAllValue, nullptr}};
  int sequence = 0;
  for (const Row& row : rows) {
    TSountoryOutput* out = Out(f, row.name, row.kind);
    // Rising sequence numbers make the dialog's row i the same as rows[i], which the loop over the
    // rows below relies on.
    out->SetSequence(sequence++);
    if (row.source != nullptr) out->Connect(row.source);
  }
  TDlgSntValuesTypes d(nullptr, &f, {});
  d.show();
  QApplication::processEvents();
  ASSERT_EQ(d.RowCount(), 6);
  for (int i = 0; i < d.RowCount(); ++i) {
    const TDlgSntValuesTypes::TRow& row = d.Row(i);
    const bool free = rows[i].source == nullptr;
    SCOPED_TRACE(row.Caption);
    EXPECT_EQ(row.Check->isEnabled(), free);
    EXPECT_EQ(row.Editor->isEnabled(), free);
    // The type list exists just for the GHDAllValue rows; where there is one, it has to follow the
    // row's state too.
    if (row.TypeCombo != nullptr) EXPECT_EQ(row.TypeCombo->isEnabled(), free);
  }
  d.OKBtn->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_TRUE(sink.messages().empty());
}

TEST(ValuesDialog, NothingIsStoredUnlessEveryRowReads) {
  RecordingSink sink;
  TUnitSountory f("F", "");
  TSountoryNodeBuiltin* node = Node(f, "N", {20, 20, 120, 200});
  TSountoryNodeInput* first = NIn(node, "First", GHDFactor, 0, false, 0.1);
  TSountoryNodeInput* second = NIn(node, "Second", GHDTime, 0, false, 0.5);
  TSountoryNodeInput* third = NIn(node, "Third", GHDInteger, 0, false, 0.9);
  TDlgSntValuesTypes d(nullptr, node, {});
  int oks = 0;
  const int result = RunModal(d, [&](TDlgSntValuesTypes& dialog) {
    EditOf(dialog, 0)->setText("0.5");
    // The unreadable text stands between two good ones. A dialog that stored row by row until the
    // first error would be caught by the first input, and one that skipped the bad row by the
    // third.
    EditOf(dialog, 1)->setText("not a time");
    EditOf(dialog, 2)->setText("3");
    dialog.OKBtn->click();
    ++oks;
    // Refused: open, and nothing stored, not even the first row.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(first->GetValue().IsEmpty());
    EXPECT_TRUE(third->GetValue().IsEmpty());
    // Cancel now closes.
    dialog.CancelBtn->click();
  });
  // The expectations inside the hook count for nothing if the hook did not run, so this proves
  // that it ran once.
  EXPECT_EQ(oks, 1);
  EXPECT_EQ(result, QDialog::Rejected);
  // One refusal gives one box, and the Cancel that follows adds none.
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].caption, "Input Error");
  EXPECT_TRUE(first->GetValue().IsEmpty() && second->GetValue().IsEmpty() && third->GetValue().IsEmpty());
}

// OK with nothing changed stores every value as it was: numbers to their
// last digit in their own unit, texts with bytes an edit cannot hold; the
// factory file would hold the same bytes.
TEST(ValuesDialog, OKWithNothingChangedKeepsTheFactoryBytes) {
  RecordingSink sink;
  TUnitSountory f("F", "");
  TSountoryNodeBuiltin* node = Node(f, "N", {20, 20, 120, 200});
  // 1/3, 2/3 and 1/440.3 have no finite decimal form. If OK read the numbers back from a rounded
  // text in the editor, their last digits would change and the comparison at the end would fail.
  NIn(node, "Time", GHDTime, 0, false, 0.1)->SetValue(TSountoryValue(1.0 / 3.0, GHDTime, EHMS));
  NIn(node, "Factor", GHDFactor, 0, false, 0.3)->SetValue(TSountoryValue(2.0 / 3.0, GHDFactor, EHPerc));
  NIn(node, "Text", GHDString, 0, false, 0.5)->SetValue(TSountoryValue("two\r\nlines\x01", GHDString));
  NIn(node, "Any", GHDAllValue, 0, false, 0.7)->SetValue(TSountoryValue(1 / 440.3, GHDFrequency, EHHZ));
  // An input without a value belongs to the check as well: OK must not turn its empty editor into
  // a stored value.
  NIn(node, "None", GHDFactor, 0, false, 0.9);
  // Writes the whole factory afresh at each call, so kind, unit and digits of all the inputs are
  // compared at once. The element tree is owned here and freed once its text is made.
  auto bytes = [&f] {
    std::unique_ptr<TXMLComplexElement> root(FactoryToXML(f));
    return XMLFileText(root.get(), "_v9_2Plus");
  };
  const std::string before = bytes();
  TDlgSntValuesTypes d(nullptr, node, {});
  EXPECT_EQ(RunModal(d, [](TDlgSntValuesTypes& dialog) { dialog.OKBtn->click(); }), QDialog::Accepted);
  EXPECT_EQ(bytes(), before);
  for (const RecordedMessage& m : sink.messages()) ADD_FAILURE() << m.text;
}

// The type list holds the kinds that fit the declared group, in kind order:
// its position is a kind only for "All Values".
TEST(ValuesDialog, ChoosingAKindReplacesTheEditorInPlaceAndTicksTheRow) {
  // declared is the kind the input is made with, chosen the caption picked in the type list, and
  // kind, text and stored what must come out. For a string the text is compared and stored plays
  // no part.
  struct Case {
    int declared;
    const char* chosen;
    TValueKind kind;
    const char* text;
    double stored;
  };
  const Case cases[] = {
      {GHDAllValue, "Time", GHDTime, "2 s", 2},
      {GHDAllValue, "String", GHDString, "hello", 0},
      {GHDNoUnit, "Integer", GHDInteger, "12", 12},
      {GHDWavePos, "Wave Position Count", GHDWaveCount, "300", 300},
      {GHDDiscrete, "Integer", GHDInteger, "4", 4},
  };
  for (const Case& c : cases) {
    TUnitSountory f("F", "");
    TSountoryNodeBuiltin* node = Node(f, "N");
    TSountoryNodeInput* input = NIn(node, "In", c.declared);
    TDlgSntValuesTypes d(nullptr, node, {});
    d.show();
    const TDlgSntValuesTypes::TRow& row = d.Row(0);
    ASSERT_NE(row.TypeCombo, nullptr) << c.declared;
    EXPECT_FALSE(row.Check->isChecked());
    // Copied before the choice, because the choice replaces the editor: row refers to the dialog's
    // own row, so row.Editor is the new widget afterwards.
    const QRect place = row.Editor->geometry();
    // Looked up by caption, since the same kind can stand at a different position in each declared
    // group's list.
    const int index = row.TypeCombo->findText(c.chosen);
    ASSERT_GE(index, 0) << c.chosen;
    row.TypeCombo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, the signal of a user's choice, so the test makes
    // the choice itself with the row and the list position.
    d.ChooseKind(0, index);
    EXPECT_TRUE(row.Check->isChecked()) << c.chosen;
    EXPECT_EQ(row.Editor->geometry().left(), place.left());
    EXPECT_EQ(row.Editor->width(), place.width());
    EXPECT_EQ(d.Row(0).Value.GetValueKind(), c.kind) << c.declared << " " << c.chosen;
    // With each of the chosen kinds the new editor is a text box; the next line would otherwise
    // use a null pointer.
    ASSERT_NE(EditOf(d, 0), nullptr);
    EditOf(d, 0)->setText(c.text);
    d.OKBtn->click();
    EXPECT_EQ(d.result(), QDialog::Accepted) << c.chosen;
    EXPECT_EQ(input->GetValue().GetValueKind(), c.kind) << c.declared << " " << c.chosen;
    if (c.kind == GHDString) {
      EXPECT_EQ(input->GetValue().GetText(), c.text);
    } else {
      EXPECT_DOUBLE_EQ(input->GetValue().GetValue(), c.stored) << c.chosen;
    }
  }
}

namespace {

// A runtime of a factory with described inputs, as a run asks them.
struct AskedRun {
  // Descriptions and sequence numbers are set before the runtime is made from the factory. The
  // sequence puts Any Value first, then Source, then Gain, unlike the order of creation, so a test
  // can tell the two apart.
  AskedRun() {
    gain = In(f, "Gain", GHDFactor, 0, true);
    gain->SetDescription("How loud\nthe result is");
    kind = In(f, "Any Value", GHDAllValue, 0, false);
    kind->SetDescription("Anything that is no wave");
    source = In(f, "Source", GHDWave, 0, true);
    hidden = In(f, "Hidden", GHDInteger, 0, false, false);
    gain->SetSequence(2);
    kind->SetSequence(0);
    source->SetSequence(1);
    runtime = std::make_unique<TSountoryRuntime>(&f);
  }
  // The runtime was made from the address of f, so it has to go before the factory does. Declaring
  // it after f gives the same order.
  ~AskedRun() { runtime.reset(); }
  // Leaves out Hidden, the input that is not public, and returns the others out of sequence, so
  // that the dialog has to sort them itself.
  std::vector<TSountoryRuntimeInput*> Shown() const {
    return {runtime->FindInput("Gain"), runtime->FindInput("Any Value"), runtime->FindInput("Source")};
  }

  TUnitSountory f{"Maker", ""};
  TSountoryInput* gain;
  TSountoryInput* kind;
  TSountoryInput* source;
  TSountoryInput* hidden;
  std::unique_ptr<TSountoryRuntime> runtime;
};

}  // namespace

TEST(ValuesDialog, ARunShowsItsInputsWithTheirDescriptions) {
  AskedRun run;
  // Stands in for the main window's wave list: it ignores the filter, adds two names and returns
  // how many it added.
  TDlgSntValuesTypes d(nullptr, run.Shown(), *run.runtime, [](QComboBox* combo, int) {
    combo->addItem("Take 1");
    combo->addItem("Take 2");
    return 2;
  });
  d.show();
  QApplication::processEvents();
  EXPECT_EQ(d.windowTitle(), "Input Values of Sountory \"Maker\"");
  EXPECT_EQ(RowNames(d), (std::vector<std::string>{"Any Value", "Source", "Gain"}));
  struct Row {
    int top;
    int lines;
    bool checkEnabled;
    bool ticked;
  };
  // 27 per row and 13 per line of description.
  const Row expected[] = {{10, 1, true, false}, {10 + 27 + 13, 0, false, true}, {10 + 27 + 13 + 27, 2, false, true}};
  const int w = d.sboValues->widget()->width();
  for (int i = 0; i < 3; ++i) {
    const TDlgSntValuesTypes::TRow& row = d.Row(i);
    EXPECT_EQ(row.Top, expected[i].top) << i;
    EXPECT_EQ(row.DescriptionLines, expected[i].lines) << i;
    EXPECT_EQ(row.Check->isEnabled(), expected[i].checkEnabled) << i;
    EXPECT_EQ(row.Check->isChecked(), expected[i].ticked) << i;
    EXPECT_TRUE(row.Editor->isEnabled());
    if (expected[i].lines > 0) {
      ASSERT_NE(row.Description, nullptr);
      // The description sits 22 below the row's top and is 13 high per line. A row without one has
      // no label at all, not an empty one.
      EXPECT_EQ(row.Description->geometry(), QRect(10, row.Top + 22, w - 12, 13 * expected[i].lines)) << i;
    } else {
      EXPECT_EQ(row.Description, nullptr);
    }
  }
  EXPECT_EQ(d.Row(2).Description->text(), "How loud\nthe result is");
  // 3 rows of 27 + 34 + 3 lines of 13.
  EXPECT_EQ(d.WantedClientHeight(), 3 * 27 + 34 + 39);
  // The wave list comes from the main window.
  auto* waves = qobject_cast<QComboBox*>(d.Row(1).Editor);
  ASSERT_NE(waves, nullptr);
  EXPECT_EQ(waves->count(), 2);

  // Saving does not create folders, so the folder is made first, relative to the directory the
  // test runs in.
  QDir().mkpath("screenshots");
  EXPECT_TRUE(d.grab().save("screenshots/values_dialog.png"));

  waves->setEditText("Take 2");
  EditOf(d, 2)->setText("0.5");
  d.OKBtn->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(run.runtime->FindInput("Source")->GetWaveName(), "Take 2");
  EXPECT_EQ(run.runtime->FindInput("Source")->GetValue().GetValueKind(), GHDWave);
  EXPECT_DOUBLE_EQ(run.runtime->FindInput("Gain")->GetValue().GetValue(), 0.5);
  // This row was neither typed into nor ticked, so OK leaves the optional input empty.
  EXPECT_TRUE(run.runtime->FindInput("Any Value")->GetValue().IsEmpty());
}

TEST(ValuesDialog, TwentyRowsScrollInTheHighestDialog) {
  TUnitSountory f("Many", "");
  for (int i = 0; i < 20; ++i) Out(f, "Out " + std::to_string(i));
  TDlgSntValuesTypes d(nullptr, &f, {});
  d.show();
  QApplication::processEvents();
  // Twenty rows would want 20 x 22 + 34 = 474, which is cut to 264; the rows keep their distance
  // and the list scrolls instead.
  EXPECT_EQ(d.height(), 264);
  EXPECT_TRUE(d.sboValues->verticalScrollBar()->isVisible());
  EXPECT_EQ(d.Row(19).Top, 10 + 19 * 22);
}

TEST(ValuesDialog, ARunAsksItsValuesAndACancelStopsIt) {
  RecordingSink sink;
  // The asker is not handed to AskInputValues; it is made before the runs and stays alive through
  // both cases.
  TRuntimeValuesAsker asker(nullptr, {});
  struct Case {
    bool ok;
    bool result;
    const char* error;
  };
  for (const Case c : {Case{true, true, ""}, Case{false, false, "Stopped by user."}}) {
    // A new run for each case, so that the values stored by OK in the first cannot show up in the
    // second.
    AskedRun run;
    int shown = 0;
    const TModalDialogHook previous = SetModalDialogHook([&](QDialog* dialog) {
      auto* d = dynamic_cast<TDlgSntValuesTypes*>(dialog);
      ASSERT_NE(d, nullptr);
      ++shown;
      // Only the public inputs are asked.
      EXPECT_EQ(d->RowCount(), 3);
      // Both cases fill in the same good values before the button is pressed. In the second,
      // Cancel has to throw them away: Source must end without a value although its row would have
      // read.
      qobject_cast<QComboBox*>(d->Row(1).Editor)->setEditText("Take 1");
      EditOf(*d, 2)->setText("0.75");
      (c.ok ? d->OKBtn : d->CancelBtn)->click();
    });
    std::string error;
    EXPECT_EQ(run.runtime->AskInputValues(error, true, &run.f), c.result);
    SetModalDialogHook(previous);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(run.runtime->FindInput("Source")->HasPlainValue(), c.ok);
  }
  EXPECT_TRUE(sink.messages().empty());
}

// A run's values are asked over the window whose command started it (the
// factories window), not over the main window the asker was made with, so
// the main window does not come forward over the factories window.
TEST(ValuesDialog, ARunAsksOverTheActiveWindow) {
  QWidget main;
  main.show();
  // Qt::Window makes this a window of its own although it has a parent; without the flag it would
  // be a part of the main window and could not become the active one.
  QWidget factories(&main, Qt::Window);
  factories.show();
  factories.activateWindow();
  // A window becomes active through events, some time after the request, so the test waits for it.
  // The assertion after it stops the test if another window is active, since the result would then
  // say nothing.
  SpinUntil([&] { return QApplication::activeWindow() == &factories; });
  ASSERT_EQ(QApplication::activeWindow(), &factories);
  TRuntimeValuesAsker asker(&main, {});
  AskedRun run;
  QWidget* owner = nullptr;
  const TModalDialogHook previous = SetModalDialogHook([&](QDialog* dialog) {
    // Taken while the dialog is open. The variable starts as null, so a run that opened no dialog
    // fails the last check; the rejection also makes AskInputValues return false.
    owner = dialog->parentWidget();
    dialog->reject();
  });
  std::string error;
  EXPECT_FALSE(run.runtime->AskInputValues(error, true, &run.f));
  SetModalDialogHook(previous);
  EXPECT_EQ(owner, &factories);
}
