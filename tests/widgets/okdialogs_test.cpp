// Layout and keys of the four dialog bases.
#include <QApplication>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/help.h"
#include "platform/messagebox.h"
#include "widgets/OKBottomDlg.h"
#include "widgets/OKRightDlg.h"

namespace {
// A child's geometry is relative to its parent, so the point compares directly with the layout's
// numbers wherever the dialog stands on the screen.
QPoint At(QWidget* w) { return w->geometry().topLeft(); }

// Runs the dialog modally and presses a key once it shows; returns the result.
int ExecWithKey(QDialog& dialog, Qt::Key key) {
  // exec() blocks, so the key has to be queued beforehand; the timer fires once the dialog's own
  // event loop runs. The dialog itself takes the key when none of its controls has the focus.
  QTimer::singleShot(0, &dialog, [&dialog, key] {
    QWidget* target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
    QTest::keyClick(target, key);
  });
  // A key that closes nothing would leave exec() running for good. After three seconds this ends
  // it with -1, which is neither Accepted nor Rejected, so the test fails instead of hanging.
  QTimer::singleShot(3000, &dialog, [&dialog] { dialog.done(-1); });
  return dialog.exec();
}
}  // namespace

TEST(DialogBases, ButtonsStandWhereTheLayoutsSay) {
  TOKBottomDlg bottom(nullptr);
  TOKHelpBottomDlg helpBottom(nullptr);
  TOKRightDlg right(nullptr);
  TOKHelpRightDlg helpRight(nullptr);
  EXPECT_EQ(bottom.windowTitle(), "Dialog");
  EXPECT_EQ(bottom.size(), QSize(313, 214));
  EXPECT_EQ(right.size(), QSize(384, 179));
  EXPECT_EQ(bottom.Bevel1->geometry(), QRect(8, 8, 297, 161));
  EXPECT_EQ(right.Bevel1->geometry(), QRect(8, 8, 281, 161));
  // Buttons in a bottom row stand 80 apart and those in a right column 30 apart. The help button
  // makes the bottom row start 9 further left, at 70 instead of 79.
  EXPECT_EQ(At(bottom.OKBtn), QPoint(79, 180));
  EXPECT_EQ(At(bottom.CancelBtn), QPoint(159, 180));
  EXPECT_EQ(At(helpBottom.OKBtn), QPoint(70, 180));
  EXPECT_EQ(At(helpBottom.CancelBtn), QPoint(150, 180));
  EXPECT_EQ(At(helpBottom.HelpBtn), QPoint(230, 180));
  EXPECT_EQ(At(right.OKBtn), QPoint(300, 8));
  EXPECT_EQ(At(right.CancelBtn), QPoint(300, 38));
  EXPECT_EQ(At(helpRight.HelpBtn), QPoint(300, 68));
  EXPECT_EQ(helpRight.HelpBtn->size(), QSize(75, 25));
  EXPECT_EQ(helpRight.HelpBtn->text(), "&Help");
  EXPECT_TRUE(helpRight.OKBtn->isDefault());
}

TEST(DialogBases, EnterIsOKAndEscapeIsCancel) {
  // The keys click the buttons, so a derived dialog's button handlers run as for a mouse click.
  int okClicks = 0, cancelClicks = 0;
  TOKHelpRightDlg enter(nullptr);
  QObject::connect(enter.OKBtn, &QPushButton::clicked, [&okClicks] { ++okClicks; });
  EXPECT_EQ(ExecWithKey(enter, Qt::Key_Return), QDialog::Accepted);
  EXPECT_EQ(okClicks, 1);
  TOKHelpBottomDlg escape(nullptr);
  QObject::connect(escape.CancelBtn, &QPushButton::clicked, [&cancelClicks] { ++cancelClicks; });
  EXPECT_EQ(ExecWithKey(escape, Qt::Key_Escape), QDialog::Rejected);
  // QDialog by itself rejects on Escape without touching a button, so the result alone would not
  // show that Cancel was clicked; the count does.
  EXPECT_EQ(cancelClicks, 1);
}

TEST(DialogBases, HelpOpensTheDerivedDialogsContext) {
  std::vector<std::string> boxes;
  TMessageBoxHook previous =
      SetMessageBoxHook([&](const std::string& text, const std::string&, TMessageIcon) { boxes.push_back(text); });
  // The context is set after the base's constructor has run, so the help button must look the
  // number up when it is clicked, not when it is built.
  struct Derived : TOKHelpBottomDlg {
    Derived() : TOKHelpBottomDlg(nullptr) { SetHelpContext(4711); }
  } dialog;
  dialog.show();
  dialog.HelpBtn->click();
  // The hook writes into the local boxes, so the previous one goes back before the assertion below
  // can leave the test.
  SetMessageBoxHook(previous);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], HelpTopicText(4711));
  EXPECT_TRUE(dialog.isVisible());
}

TEST(DialogBases, F1OpensTheOwnHelpContextAndAFormMayRefuseAClose) {
  std::vector<std::string> boxes;
  TMessageBoxHook previous =
      SetMessageBoxHook([&](const std::string& text, const std::string&, TMessageIcon) { boxes.push_back(text); });
  struct Refusing : TOKHelpRightDlg {
    Refusing() : TOKHelpRightDlg(nullptr) { SetHelpContext(68); }
    int refusals = 1;
    // False refuses the close. The count is compared before it is lowered: the first close sees 1
    // and is refused, the second sees 0 and goes through.
    bool FormClose(int) override { return refusals-- <= 0; }
  } dialog;
  dialog.show();
  // F1 with the focus on a control of the dialog.
  QTest::keyClick(dialog.CancelBtn, Qt::Key_F1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], HelpTopicText(68));
  EXPECT_TRUE(dialog.isVisible());
  dialog.OKBtn->click();
  EXPECT_TRUE(dialog.isVisible());
  dialog.OKBtn->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  SetMessageBoxHook(previous);
}
