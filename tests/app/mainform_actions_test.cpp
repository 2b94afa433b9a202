// The action set inside the main window: the job engine, the project, the
// Edit-name dialog at start-up and the text edited in it reach the actions.
#include <QApplication>
#include <QMdiArea>

#include <gtest/gtest.h>

#include "app/DEditName.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "jobs/RuntimeState.h"
#include "tests/app/appsupport.h"
#include "tests/app/testdocs.h"

TEST(MainFormActions, JobEngineAndStartUpDialogReachTheActions) {
  BoxRecorder recorder;
  TMainForm form(nullptr, ProgramBinFolder());
  form.resize(1100, 700);
  form.show();
  TMainActionSet& set = *form.ActionSet;
  // The bundled preferences show the Edit-name dialog at start.
  EXPECT_TRUE(set.Dialogs().IsShown(dlgEditName));
  Spin(30);
  EXPECT_TRUE(set.Action(act_EditNameAction)->isChecked());
  EXPECT_TRUE(set.Actions().Menu(menuFile)->actions().contains(set.Action(act_FilePlay)));
  EXPECT_FALSE(set.Actions().Menu(menuWindow)->menuAction()->isVisible());
  ASSERT_TRUE(form.grab().save(QString::fromStdString(ScreenshotPath("mainform_no_window.png"))));

  auto* wave = new TestWaveDoc("Wave 1");
  wave->wave.values = 44100;
  wave->wave.selMin = 100;
  wave->wave.selMax = 2000;
  OpenTestWindow(form.MdiArea, wave);
  Spin(30);
  EXPECT_EQ(set.Dialogs().EditName()->editName->text(), "Wave 1");
  EXPECT_TRUE(set.Action(act_Volume)->isEnabled());
  EXPECT_FALSE(set.Action(act_actStopRun)->isEnabled());
  ASSERT_TRUE(form.grab().save(QString::fromStdString(ScreenshotPath("mainform_wave_window.png"))));

  RuntimeEngine().SetState(engineRunning);
  Spin(30);
  EXPECT_TRUE(set.Action(act_actStopRun)->isEnabled());
  EXPECT_FALSE(set.Action(act_actStopRun)->isChecked());
  EXPECT_FALSE(set.Action(act_Volume)->isEnabled());
  set.Action(act_actStopRun)->trigger();
  EXPECT_EQ(RuntimeEngine().GetState(), engineStopRequested);
  EXPECT_EQ(RuntimeEngine().GetMessage(), "Stopped by User.");
  Spin(30);
  EXPECT_TRUE(set.Action(act_actStopRun)->isChecked());
  RuntimeEngine().SetState(engineFinished);
  Spin(30);
  EXPECT_FALSE(set.Action(act_actStopRun)->isEnabled());
  EXPECT_TRUE(set.Action(act_Volume)->isEnabled());
  EXPECT_FALSE(set.Action(act_WaveRunSountory)->isEnabled());
  RuntimeEngine().SetState(engineIdle);

  // While the user is in the Edit-name dialog a text is edited: the music
  // delete has no key; in this wave window Del stays the wave set's delete,
  // there and back in the main window.
  QApplication::setActiveWindow(set.Dialogs().EditName());
  Spin(10);
  EXPECT_TRUE(form.IsTextEditing());
  EXPECT_TRUE(set.Action(act_MusicDelete)->shortcut().isEmpty());
  EXPECT_EQ(set.Action(act_EditDelete)->shortcut().toString(), "Del");
  QApplication::setActiveWindow(&form);
  Spin(10);
  EXPECT_FALSE(form.IsTextEditing());
  EXPECT_TRUE(set.Action(act_MusicDelete)->shortcut().isEmpty());
  EXPECT_EQ(set.Action(act_EditDelete)->shortcut().toString(), "Del");
  EXPECT_TRUE(recorder.boxes.empty());
}
