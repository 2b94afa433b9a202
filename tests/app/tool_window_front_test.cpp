// A text refused in a tool window as the user brings another of the
// program's windows to the front through the window manager: one box, and
// after it the tool window has the keys, in the field refused, with the text
// as typed, shown (a window manager may have hidden the main window's tool
// windows as the other window came to the front) and not minimized.
#include <QApplication>
#include <QLineEdit>

#include "app/DEditName.h"
#include "music/ui/DMusStaves.h"
#include "tests/app/keyed_boxes.h"
#include "tests/app/typed_text_fixture.h"
#include "tests/support/typed_keys.h"
#include "widgets/RefusedText.h"

namespace {

using ToolWindowFront = TypedTextWindowsTest;

TEST_F(ToolWindowFront, ARefusalAsTheFactoriesWindowComesToTheFrontGivesTheKeysBackToTheToolWindow) {
  form.FileNewMuzExecute();
  Spin(20);
  TDlgMusic* staves = Staves();
  ASSERT_NE(staves, nullptr);
  ASSERT_NE(Parts(), nullptr);
  form.ActionSet->Dialogs().ShowDialog(dlgEditName, true);
  TFormFactories* factories = Factories();
  ASSERT_NE(factories, nullptr);
  factories->show();
  ASSERT_TRUE(WaitUntilShown(factories));
  MainToFront();
  ToFront(staves);
  QLineEdit* field = staves->editStaveRoomUp;
  field->setFocus();
  field->selectAll();
  TypeKeys(field, "abc");
  ASSERT_EQ(field->text(), "abc");

  KeyedBoxes real(&form, Qt::Key_Return);
  // The user activates the factories window (on X, the window manager does).
  AskToActivate(factories);
  EXPECT_TRUE(SpinUntil([&] {
    return !real.shown.empty() && QApplication::activeModalWidget() == nullptr && staves->isActiveWindow() &&
           QApplication::focusWidget() == field;
  })) << "active: " << (QApplication::activeWindow() != nullptr ? QApplication::activeWindow()->windowTitle().toStdString() : "none")
      << ", staves " << (staves->isMinimized() ? "minimized" : staves->isVisible() ? "shown" : "hidden");
  EXPECT_EQ(real.shown.size(), 1u) << ::testing::PrintToString(real.shown);
  // The tool windows a window manager hid as the factories window came to
  // the front show again with it.
  for (QWidget* tool : {static_cast<QWidget*>(staves), static_cast<QWidget*>(Parts()),
                        static_cast<QWidget*>(form.ActionSet->Dialogs().EditName())}) {
    EXPECT_TRUE(tool->isVisible()) << tool->windowTitle().toStdString();
    EXPECT_TRUE(SpinUntil([tool] { return !tool->isMinimized(); })) << tool->windowTitle().toStdString();
  }
  EXPECT_EQ(field->text(), "abc");
  // The text given up, the windows close without asking.
  ReleaseRefusedText(field);
  for (int d = dlgSelZoom; d <= dlgEditName; ++d) form.ActionSet->Dialogs().ShowDialog(d, false);
  factories->hide();
  Spin(10);
}

}  // namespace
