// Wave windows in the real main window worked with keys and commands: the key
// table reaching the window from either pane, the zoom-mode and draw-mode
// commands, Clear Clipboard with the actions it disables, and the "Select and
// Zoom" window installed for the manager and following the active window.
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTest>
#include <memory>

#include <gtest/gtest.h>

#include "app/ChildWin.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "app/SelZoomForm.h"
#include "platform/onscreen.h"
#include "sound/sound.h"
#include "sound/wave.h"
#include "tests/app/appsupport.h"
#include "tests/support/shown.h"
#include "wave/VoldViewProps.h"
#include "wave/WaveViewProps.h"
#include "wave/unitwave.h"
#include "wave/ui/QtViewWaveGroup.h"
#include "wave/ui/viewwave.h"

namespace {
class WaveCommandsTest : public ::testing::Test {
 protected:
  WaveCommandsTest() : form(nullptr, ProgramBinFolder()) {
    MainForm = &form;
    form.move(10, 20);
    form.resize(1300, 800);
    form.show();
    Spin(20);
  }
  ~WaveCommandsTest() override { MainForm = nullptr; }

  // A window for a mono document of `count` silent samples at 8000 Hz; its
  // second pane 1000 pixels wide.
  TMDIChildWave* Open(int count, const std::string& name = "Wave 1") {
    Wave* wave = NewWave(count);
    for (int i = 0; i < count; ++i) wave->data[i] = 0;
    auto* document = new TUnitWave(new MonoSound(wave, 8000, 2), name, "");
    TMDIChildWave* window = form.CreateWaveWindow(document, TVoldViewProps(), TWaveViewProps());
    Spin(30);
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    sub->resize(sub->width() + 1000 - Second(window)->GetWidth(), sub->height());
    Spin(30);
    return window;
  }
  static TViewWave* Second(TMDIChildWave* window) { return window->GetViewWaveGroup()->GetPane(2); }
  static TViewWave* First(TMDIChildWave* window) { return window->GetViewWaveGroup()->GetPane(1); }
  QAction* Action(TActionId a) { return form.ActionSet->Action(a); }

  BoxRecorder boxes;
  // A closing window with an unsaved wave asks; the tests answer No.
  QuestionRecorder questions;
  TMainForm form;
};
}  // namespace

TEST_F(WaveCommandsTest, TheKeysMoveTheCursorAndTheSelection) {
  // Ten samples a column in the second pane; the first, one pixel wide, shows all in one.
  TMDIChildWave* window = Open(10000);
  ASSERT_EQ(Second(window)->GetWidth(), 1000);
  ASSERT_EQ(First(window)->GetWidth(), 1);
  TUnitWave* document = window->GetUnitWave();
  const auto none = Qt::NoModifier;
  const auto shift = Qt::ShiftModifier;
  const auto ctrl = Qt::ControlModifier;
  const auto both = Qt::ShiftModifier | Qt::ControlModifier;
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers keys;
    int anchor, other;  // before
    int wantAnchor, wantOther;
  };
  // A moved end lands on the centre sample of its column, and so does an end
  // that does not move.
  const Case cases[] = {
      {Qt::Key_Left, none, 1003, 2007, 995, 995},
      {Qt::Key_Right, none, 1003, 2007, 1015, 1015},
      {Qt::Key_Up, none, 1003, 2007, 905, 905},
      {Qt::Key_Down, none, 1003, 2007, 1105, 1105},
      {Qt::Key_Home, none, 1003, 2007, 0, 0},
      {Qt::Key_End, none, 1003, 2007, 10000, 10000},
      {Qt::Key_Left, shift, 1003, 2007, 995, 2005},
      {Qt::Key_Down, shift, 1003, 2007, 1105, 2005},
      {Qt::Key_Home, shift, 1003, 2007, 0, 2007},
      {Qt::Key_End, shift, 100, 200, 10000, 200},
      {Qt::Key_Right, ctrl, 1003, 2007, 1005, 2015},
      {Qt::Key_Up, ctrl, 1003, 2007, 1005, 1905},
      {Qt::Key_Home, ctrl, 1003, 2007, 1003, 0},
      {Qt::Key_End, ctrl, 1003, 2007, 1003, 10000},
      {Qt::Key_PageDown, ctrl, 100, 200, 200, 300},
      {Qt::Key_PageUp, ctrl, 300, 200, 200, 100},
      {Qt::Key_PageUp, ctrl, 50, 200, 0, 50},
      {Qt::Key_Down, both, 1003, 2007, 1105, 2105},
      {Qt::Key_Left, both, 1003, 2007, 995, 1995},
      {Qt::Key_Home, both, 1003, 2007, 0, 1004},
      {Qt::Key_End, both, 1003, 2007, 8996, 10000},
      // Not in the table: nothing.
      {Qt::Key_PageDown, none, 1003, 2007, 1003, 2007},
      {Qt::Key_PageDown, shift, 1003, 2007, 1003, 2007},
      {Qt::Key_PageDown, both, 1003, 2007, 1003, 2007},
      // With Alt on the first pane: a column is the whole wave.
      {Qt::Key_Right, Qt::AltModifier, 1003, 2007, 10000, 10000},
      {Qt::Key_Left, Qt::AltModifier, 1003, 2007, 0, 0},
  };
  for (TViewWave* focused : {Second(window), First(window)}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(QKeySequence(c.key | c.keys).toString().toStdString() +
                   (focused == First(window) ? " (first pane focused)" : ""));
      document->Anchor = c.anchor;
      document->OtherEnd = c.other;
      QTest::keyClick(focused, c.key, c.keys);
      EXPECT_EQ(document->Anchor, c.wantAnchor);
      EXPECT_EQ(document->OtherEnd, c.wantOther);
    }
  }
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(WaveCommandsTest, ZoomInAndNoZoomArmAndDisarmTheWindowsMode) {
  TMDIChildWave* window = Open(10000);
  form.ZoomInExecute();
  EXPECT_EQ(window->GetZoomMode(), 1);
  form.ZoomInExecute();
  EXPECT_EQ(window->GetZoomMode(), 0);
  form.ZoomInExecute();
  form.NoZoomExecute();
  EXPECT_EQ(window->GetZoomMode(), 2);
  form.NoZoomExecute();
  EXPECT_EQ(window->GetZoomMode(), 0);
  // Armed, a click in a pane zooms in to the selection and ends the mode.
  window->GetUnitWave()->SetSelection(1000, 2000);
  form.ZoomInExecute();
  QTest::mouseClick(Second(window), Qt::LeftButton, Qt::NoModifier, QPoint(150, 40));
  EXPECT_EQ(window->GetZoomMode(), 0);
  EXPECT_TRUE(Second(window)->IsZoomed());
  EXPECT_NEAR(Second(window)->ZoomBegin(), 1000, 1);
}

TEST_F(WaveCommandsTest, TheDrawModeSwitch) {
  // An empty mono wave can be drawn.
  TMDIChildWave* window = Open(0);
  TUnitWave* document = window->GetUnitWave();
  document->ClearChanged();
  form.DrawWaveLinExecute();
  EXPECT_TRUE(document->UserDrawing);
  EXPECT_EQ(document->DrawKind, DrawLinear);
  EXPECT_EQ(document->GetValues(), 8001);
  EXPECT_TRUE(document->NeedsSaveShadow());
  EXPECT_TRUE(Action(act_DrawWaveLin)->isChecked());
  EXPECT_FALSE(Action(act_DrawWaveBP)->isChecked());
  // A node drawn, then another kind: the nodes stay and render with their slopes.
  QTest::mouseClick(Second(window), Qt::LeftButton, Qt::NoModifier, QPoint(500, 20));
  ASSERT_EQ(document->GetDrawNodeCount(), 3);
  document->DrawNodes->GetNext()->RC = 200000;
  form.DrawWaveBPExecute();
  EXPECT_TRUE(document->UserDrawing);
  EXPECT_EQ(document->DrawKind, DrawBendingPoint);
  EXPECT_EQ(document->GetDrawNodeCount(), 3);
  EXPECT_FALSE(Action(act_DrawWaveLin)->isChecked());
  EXPECT_TRUE(Action(act_DrawWaveBP)->isChecked());
  const int peak = static_cast<const MonoSound*>(document->GetSound())->GetWave()->data[4100];
  // The same kind again ends drawing; the drawn wave stays as samples.
  form.DrawWaveBPExecute();
  EXPECT_FALSE(document->UserDrawing);
  EXPECT_EQ(document->DrawNodes, nullptr);
  EXPECT_EQ(document->GetValues(), 8001);
  EXPECT_EQ(static_cast<const MonoSound*>(document->GetSound())->GetWave()->data[4100], peak);
  EXPECT_FALSE(Action(act_DrawWaveBP)->isChecked());
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(WaveCommandsTest, ClearClipboardDisablesPasteSwapAndMixAtTheNextUpdate) {
  TMDIChildWave* window = Open(1000);
  ASSERT_TRUE(window->GetUnitWave()->CopyToClipboard(0, 100));
  Spin(30);
  EXPECT_TRUE(Action(act_EditClearClipboard)->isEnabled());
  EXPECT_TRUE(Action(act_EditPaste)->isEnabled());
  EXPECT_TRUE(Action(act_EditMix)->isEnabled());
  Action(act_EditClearClipboard)->trigger();
  Spin(30);
  for (TActionId a : {act_EditClearClipboard, act_EditPaste, act_EditSwap, act_EditMix}) {
    EXPECT_FALSE(Action(a)->isEnabled()) << a;
  }
  EXPECT_EQ(Action(act_EditClearClipboard)->statusTip().toStdString(), "Clear the local Clipboard");
  EXPECT_EQ(Action(act_ZoomIn)->toolTip().toStdString(), "Zoom In");
  EXPECT_EQ(Action(act_NoZoom)->statusTip().toStdString(), "Shows the whole wave");
}

TEST_F(WaveCommandsTest, SelectAndZoomFollowsTheActiveWaveWindow) {
  // Shown windows are kept on the screen as the program keeps them.
  const std::unique_ptr<QObject> watch(KeepShownWindowsOnScreen(qApp));
  // The main window framed and placed, as it is long before the user asks for the dialog.
  ASSERT_TRUE(WaitUntilShown(&form));
  TMDIChildWave* window = Open(16000);
  TUnitWave* document = window->GetUnitWave();
  Action(act_SelectWave)->trigger();
  auto* dialog = dynamic_cast<TSelZoomForm*>(form.ActionSet->Dialogs().SelZoom());
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->isVisible());
  // At the main window's lower right, inside the screen, frame included,
  // once the window manager has framed and placed both.
  ASSERT_TRUE(WaitUntilShown(dialog));
  const auto wanted = [&] {
    const QRect main = form.frameGeometry();
    // The screen's free area: without the panels of the desktop.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize frame = dialog->frameGeometry().size();
    return QPoint(std::min(main.x() + main.width(), area.x() + area.width() - frame.width()),
                  std::min(main.y() + main.height(), area.y() + area.height() - frame.height()));
  };
  EXPECT_TRUE(SpinUntil([&] { return dialog->pos() == wanted(); }))
      << "at " << dialog->x() << "," << dialog->y() << ", wanted at " << wanted().x() << "," << wanted().y();
  EXPECT_TRUE(dialog->optCursor->isChecked());
  EXPECT_TRUE(dialog->OKBtn->isEnabled());
  // A drag in the pane shows as the selected part, a zoom as the pane's.
  QTest::mousePress(Second(window), Qt::LeftButton, Qt::NoModifier, QPoint(100, 40));
  QTest::mouseMove(Second(window), QPoint(101, 40));
  QTest::mouseMove(Second(window), QPoint(300, 40));
  QTest::mouseRelease(Second(window), Qt::LeftButton, Qt::NoModifier, QPoint(300, 40));
  EXPECT_TRUE(dialog->optPart->isChecked());
  EXPECT_EQ(dialog->editPartBegin->text().toStdString(), dialog->PartBegin.ToText(-1, true));
  EXPECT_DOUBLE_EQ(dialog->PartEnd.GetValue(), document->GetSelMax() / 8000.0);
  Second(window)->SetZoom(4000, 8000, true);
  EXPECT_TRUE(dialog->chkZoomed2->isChecked());
  EXPECT_FALSE(dialog->chkZoomed1->isChecked());
  // Apply: the cursor at 1.5 s.
  dialog->editCursorAt->setText("1.5 s");
  dialog->OKBtn->click();
  EXPECT_EQ(document->Anchor, 12000);
  EXPECT_EQ(document->OtherEnd, 12000);
  // A job running disables Apply.
  form.SetRunState(1);
  EXPECT_FALSE(dialog->OKBtn->isEnabled());
  form.SetRunState(0);
  EXPECT_TRUE(dialog->OKBtn->isEnabled());
  // Closing the dialog unchecks its action.
  Spin(30);
  EXPECT_TRUE(Action(act_SelectWave)->isChecked());
  dialog->CancelBtn->click();
  EXPECT_FALSE(Action(act_SelectWave)->isChecked());
  // Shown again and the wave window closed: nothing to work on.
  Action(act_SelectWave)->trigger();
  EXPECT_EQ(form.ActionSet->Dialogs().SelZoom(), dialog);
  qobject_cast<QMdiSubWindow*>(window->parentWidget())->close();
  Spin(30);
  EXPECT_FALSE(dialog->editCursorAt->isEnabled());
  EXPECT_FALSE(dialog->OKBtn->isEnabled());
  EXPECT_TRUE(boxes.boxes.empty());
}
