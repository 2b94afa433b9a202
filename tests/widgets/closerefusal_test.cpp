// A failed check of a dialog's OK handler refuses the close that follows
// once: the dialog stays for the value to be corrected, and Cancel, Escape or
// an OK with good values then closes it.
#include <QTest>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "widgets/OKRightDlg.h"

namespace {

// A dialog with one value that its OK handler checks.
struct CheckingDialog : TOKHelpRightDlg {
  explicit CheckingDialog(bool onlyOK) : TOKHelpRightDlg(nullptr) {
    if (onlyOK) RefuseOnlyOK();
    SetOKClick(OKBtn, [this] { Check(); });
  }
  void Check() {
    ++checks;
    if (!valueGood) InputOK = false;
  }
  void FormShow() override {
    // Filling the controls runs the checks too; that counts for no close.
    Check();
  }
  bool valueGood = false;
  int checks = 0;
};

// Takes the steps on a shown dialog: "ok", "cancel", "escape", "fix" (the value
// becomes good), "check" (the OK handler runs without the OK's close).
void Press(CheckingDialog& dialog, const std::vector<std::string>& steps) {
  for (const std::string& step : steps) {
    if (step == "ok") dialog.OKBtn->click();
    if (step == "cancel") dialog.CancelBtn->click();
    if (step == "escape") QTest::keyClick(&dialog, Qt::Key_Escape);
    if (step == "fix") dialog.valueGood = true;
    if (step == "check") dialog.Check();
  }
}

}  // namespace

TEST(DialogCloseRefusal, AFailedCheckKeepsTheDialogForOneClose) {
  struct Case {
    bool onlyOK;
    std::vector<std::string> steps;
    bool open;
    int result;
  };
  const Case cases[] = {
      {false, {"ok"}, true, 0},
      {false, {"ok", "cancel"}, false, QDialog::Rejected},
      {false, {"ok", "escape"}, false, QDialog::Rejected},
      // Each OK reads the value afresh: a bad one keeps refusing.
      {false, {"ok", "ok", "ok"}, true, 0},
      {false, {"ok", "fix", "ok"}, false, QDialog::Accepted},
      {false, {"fix", "ok"}, false, QDialog::Accepted},
      // A failed check standing when Cancel comes refuses it once, unless
      // only OK is held back.
      {false, {"check", "cancel"}, true, 0},
      {false, {"check", "cancel", "cancel"}, false, QDialog::Rejected},
      {true, {"check", "cancel"}, false, QDialog::Rejected},
      {true, {"ok"}, true, 0},
      {true, {"ok", "escape"}, false, QDialog::Rejected},
      {true, {"ok", "fix", "ok"}, false, QDialog::Accepted},
  };
  for (const Case& c : cases) {
    std::string name = c.onlyOK ? "only OK:" : "any close:";
    for (const std::string& step : c.steps) name += " " + step;
    CheckingDialog dialog(c.onlyOK);
    dialog.show();
    Press(dialog, c.steps);
    EXPECT_EQ(dialog.isVisible(), c.open) << name;
    if (!c.open) EXPECT_EQ(dialog.result(), c.result) << name;
  }
}

TEST(DialogCloseRefusal, ShowingAgainStartsWithoutARefusal) {
  CheckingDialog dialog(true);
  dialog.show();
  // A failed check that no close took (Cancel closes even so).
  Press(dialog, {"check", "cancel"});
  ASSERT_FALSE(dialog.isVisible());
  dialog.valueGood = true;
  dialog.show();
  const int checks = dialog.checks;
  dialog.OKBtn->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.checks, checks + 1);
}
