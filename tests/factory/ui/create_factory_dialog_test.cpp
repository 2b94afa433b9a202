// The "Create Factory" dialog: rows of the role's group uses, the count
// checks with one box per broken row, and the choice handed to New Factory.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "factory/ui/DSntCreate.h"
#include "tests/support/builtin_templates.h"
#include "tests/support/recording_sink.h"
#include "tests/support/screenshots.h"

namespace {

// Gives the index of the radio button that stands for a role, or -1 if none does. Choose uses the
// index unchecked, so tests must pass a role from radioRoles.
int RadioOfRole(std::uint8_t role) {
  for (int i = 0; i < 10; ++i)
    if (TDlgSntCreate::radioRoles[i] == role) return i;
  return -1;
}

struct CreateFactoryDialog : ::testing::Test {
  // Tests call this again to start afresh: assigning the new dialog destroys the one before it,
  // with its typed counts. The callback reads the tables member when the dialog calls it, so a
  // test fills tables first and then calls SetUp.
  void SetUp() override {
    InstallBuiltinTemplates();
    dialog = std::make_unique<TDlgSntCreate>(nullptr, [this](QComboBox* c) {
      for (const char* t : tables) c->addItem(t);
    });
    dialog->show();
    QApplication::processEvents();
  }
  // A click emits clicked as well as toggled, as a user's choice does, so the rows are rebuilt the
  // way they would be in use.
  void Choose(std::uint8_t role) { dialog->Radios[RadioOfRole(role)]->click(); }
  // "<label>=<count>" per shown row, "!" before a disabled count.
  std::vector<std::string> Rows(bool inputs) const {
    std::vector<std::string> rows;
    const int n = inputs ? dialog->InputRowCount() : dialog->OutputRowCount();
    for (int r = 0; r < n; ++r) {
      QLabel* label = inputs ? dialog->InputLabels[r] : dialog->OutputLabels[r];
      QLineEdit* edit = inputs ? dialog->InputCounts[r] : dialog->OutputCounts[r];
      rows.push_back(label->text().toStdString() + "=" + (edit->isEnabled() ? "" : "!") + edit->text().toStdString());
    }
    return rows;
  }
  void SaveShot(const std::string& name) { SaveScreenshot(*dialog, name + ".png"); }

  RecordingSink sink;
  std::vector<const char*> tables;
  // Declared last and so destroyed first, while the tables its callback reads and the sink are
  // still there.
  std::unique_ptr<TDlgSntCreate> dialog;
};

}  // namespace

TEST_F(CreateFactoryDialog, RowsFollowTheRoleTemplate) {
  EXPECT_EQ(dialog->windowTitle(), "Create Factory");
  EXPECT_EQ(dialog->HelpContext(), 57);
  ASSERT_TRUE(dialog->Radios[0]->isChecked());
  EXPECT_EQ(dialog->Radios[0]->text(), "For Changing Wave Window");
  EXPECT_EQ(Rows(true), (std::vector<std::string>{"Wave Window=!1"}));
  EXPECT_EQ(Rows(false), (std::vector<std::string>{"Wave Window=!1", "Message=0"}));
  SaveShot("create_factory_role1");

  Choose(5);
  // The order of the rows matters to the next test, which reaches "Mix Wave Sample" as output row
  // 1.
  EXPECT_EQ(Rows(false), (std::vector<std::string>{"Filter Result=0", "Mix Wave Sample=1", "Message=0"}));
  SaveShot("create_factory_role5");

  Choose(0);
  // isVisibleTo asks whether the box would show together with the dialog, so a hidden box is told
  // apart from a dialog that is not on screen.
  EXPECT_FALSE(dialog->grpInputs->isVisibleTo(dialog.get()));
  EXPECT_FALSE(dialog->grpOutputs->isVisibleTo(dialog.get()));
  EXPECT_TRUE(dialog->cboUnitTable->currentText().isEmpty());  // no open table
}

TEST_F(CreateFactoryDialog, RefusedCountsKeepTheDialogOpen) {
  const std::string seed = "Input Groups | Count | Random Seed";
  const std::string mix = "Output Groups | Count | Mix Wave Sample";
  struct Case {
    std::uint8_t role;
    const char* seedCount;  // typed into "Random Seed" (empty: left)
    const char* mixCount;   // typed into "Mix Wave Sample"
    std::vector<std::string> boxes;  // each starts so; none: accepted
  };
  // In role 5 the mix row needs at least 1 and the seed row takes at most 1. A count of 0 is a
  // number and breaks the limit, while -2 is answered like the letter x, as a text that cannot be
  // read. Two broken rows give two boxes, the input row's first.
  const Case cases[] = {
      {5, "", "0", {"Count is too low, minimal Count of \"" + mix + " is 1"}},
      {5, "2", "", {"Count is too high, maximal Count of \"" + seed + " is 1"}},
      {5, "", "x", {"In " + mix}},
      {5, "", "-2", {"In " + mix}},
      // One box per broken row.
      {5, "2", "0", {"Count is too high", "Count is too low"}},
      {9, "", "", {"You must enter the name of a Table."}},
      {5, "1", "3", {}},
  };
  for (const Case& c : cases) {
    SetUp();
    // SetUp renews the dialog but not the sink, so messages of earlier cases stay and each case
    // counts from here.
    const std::size_t before = sink.messages().size();
    Choose(c.role);
    // An empty string leaves the count the role put there. The accepted case shows this: only the
    // middle output count was typed, and the choice holds 0, 3, 0.
    if (*c.seedCount != 0) dialog->InputCounts[0]->setText(c.seedCount);
    if (*c.mixCount != 0) dialog->OutputCounts[1]->setText(c.mixCount);
    dialog->OKBtn->click();
    QApplication::processEvents();
    const auto messages = sink.messages();
    // Must stop the test on a mismatch, since the loop below indexes the messages by the number of
    // expected boxes.
    ASSERT_EQ(messages.size(), before + c.boxes.size()) << c.seedCount << " " << c.mixCount;
    if (c.boxes.empty()) {
      EXPECT_EQ(dialog->result(), QDialog::Accepted);
      EXPECT_EQ(dialog->GetChoice().Role, c.role);
      EXPECT_EQ(dialog->GetChoice().InputGroupCounts, (std::vector<int>{1}));
      EXPECT_EQ(dialog->GetChoice().OutputGroupCounts, (std::vector<int>{0, 3, 0}));
      continue;
    }
    for (std::size_t i = 0; i < c.boxes.size(); ++i) {
      EXPECT_EQ(messages[before + i].caption, "Input Error");
      // rfind with position 0 yields 0 just when the message begins with the text, so the table
      // above needs no more than the openings.
      EXPECT_EQ(messages[before + i].text.rfind(c.boxes[i], 0), 0u) << messages[before + i].text;
    }
    EXPECT_TRUE(dialog->isVisible());
    // Cancel then closes.
    dialog->CancelBtn->click();
    EXPECT_FALSE(dialog->isVisible());
  }
}

TEST_F(CreateFactoryDialog, ATableIteratorTakesTheTableText) {
  tables = {"Notes", "Chords"};
  // The dialog made by the fixture was filled while tables was still empty; this one offers both
  // names and preselects the first.
  SetUp();
  EXPECT_EQ(dialog->cboUnitTable->currentText(), "Notes");
  Choose(9);
  // A name no table file can hold is refused, never stored with "?" in it.
  dialog->cboUnitTable->setEditText(QString::fromUtf8("Ch\u20acrds"));
  dialog->OKBtn->click();
  ASSERT_FALSE(sink.messages().empty());
  EXPECT_EQ(sink.messages().back().text.rfind("In Table: The text holds the character U+20AC", 0), 0u)
      << sink.messages().back().text;
  EXPECT_TRUE(dialog->isVisible());
  // The refused dialog is mended and accepted without being opened again, so a refusal must leave
  // the role and the other entries usable.
  dialog->cboUnitTable->setEditText("Chords");
  dialog->OKBtn->click();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(dialog->GetChoice().TableName, "Chords");
  EXPECT_EQ(dialog->GetChoice().Role, 9);
}
