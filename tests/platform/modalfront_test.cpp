// A modal dialog that closes gives the front back to the window that was
// active when it opened, also when the dialog belongs to another window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include "platform/modaldialog.h"
#include "platform/modalfront.h"
#include "tests/support/shown.h"
#include "tests/support/spin.h"

namespace {

// Brought to the front as the user does, through the window manager where there is one.
bool ActivateAndWait(QWidget& window) { return Activate(&window); }

TEST(ModalFront, TheWindowActiveBeforeADialogIsActiveAfterItWhoeverOwnsTheDialog) {
  static const bool installed = (GiveFrontBackAfterModalWindows(qApp), true);
  ASSERT_TRUE(installed);
  QWidget main;
  main.setWindowTitle("Main");
  main.resize(400, 300);
  main.show();
  // A tool window of the main window, as the factories window is.
  QWidget tool(&main, Qt::Window);
  tool.setWindowTitle("Tool");
  tool.resize(300, 200);
  tool.show();
  struct Case {
    const char* what;
    QWidget* activeBefore;
    QWidget* owner;
  };
  const Case cases[] = {
      {"the tool's command, a dialog of the main window", &tool, &main},
      {"the tool's command, its own dialog", &tool, &tool},
      {"the main window's command", &main, &main},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(ActivateAndWait(*c.activeBefore));
    QDialog dialog(c.owner);
    bool shownActive = false;
    const TModalDialogHook previous = SetModalDialogHook([&](QDialog* d) {
      SpinUntil([&] { return QApplication::activeWindow() == d; });
      shownActive = QApplication::activeWindow() == d;
      d->accept();
    });
    ShowModalDialog(&dialog);
    SetModalDialogHook(previous);
    EXPECT_TRUE(shownActive);
    SpinUntil([&] { return QApplication::activeWindow() == c.activeBefore; });
    EXPECT_EQ(QApplication::activeWindow(), c.activeBefore);
  }
  // A box over a dialog gives the front back to the dialog, and the dialog to the tool.
  ASSERT_TRUE(ActivateAndWait(tool));
  QDialog dialog(&main);
  QWidget* activeAfterBox = nullptr;
  QTimer::singleShot(0, &dialog, [&] {
    SpinUntil([&] { return QApplication::activeWindow() == &dialog; });
    QMessageBox box(QMessageBox::Warning, "Run Error", "Stopped", QMessageBox::Ok, &main);
    QTimer::singleShot(0, &box, [&box] { box.done(0); });
    box.exec();
    SpinUntil([&] { return QApplication::activeWindow() == &dialog; });
    activeAfterBox = QApplication::activeWindow();
    dialog.done(0);
  });
  dialog.exec();
  EXPECT_EQ(activeAfterBox, &dialog);
  SpinUntil([&] { return QApplication::activeWindow() == &tool; });
  EXPECT_EQ(QApplication::activeWindow(), &tool);
}

}  // namespace
