// The real main window for the tests of playing and recording: wave windows
// of given sounds, and the actions run as a user would, after an idle update.
#pragma once

#include <gtest/gtest.h>

#include "app/ChildWin.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "tests/app/appsupport.h"
#include "tests/support/shown.h"
#include "wave/VoldViewProps.h"
#include "wave/WaveViewProps.h"
#include "wave/unitwave.h"

class PlayerWindowTest : public ::testing::Test {
 protected:
  PlayerWindowTest() : form(nullptr, ProgramBinFolder()) {
    MainForm = &form;
    form.resize(1000, 700);
    form.show();
    // In front with the keys, as the user finds the program.
    EXPECT_TRUE(Activate(&form));
  }
  ~PlayerWindowTest() override {
    Spin(5);
    MainForm = nullptr;
  }

  // A window for a new document of the sound (the document takes it).
  TMDIChildWave* OpenWindow(Sound* sound, const std::string& name) {
    auto* document = new TUnitWave(sound, name, "");
    TMDIChildWave* window = form.CreateWaveWindow(document, TVoldViewProps(), TWaveViewProps());
    Spin(30);
    return window;
  }
  QAction* Action(TActionId a) { return form.ActionSet->Action(a); }
  void Trigger(TActionId a) {
    Spin(10);
    ASSERT_TRUE(Action(a)->isEnabled()) << ActionName(a);
    Action(a)->trigger();
  }

  BoxRecorder boxes;
  // A closing window with an unsaved wave asks; the tests answer No.
  QuestionRecorder questions;
  TMainForm form;
};
