// Jobs in the main window with the real worker: run mode and Stop Run at
// idle moments, a stop within one poll, questions from the worker, and
// closing the window while a job runs.
#include <QAction>
#include <QThread>
#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "app/Main.h"
#include "app/MainActionSet.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "jobs/RuntimeJobs.h"
#include "music/unitmuz.h"
#include "platform/mainthread.h"
#include "platform/questionbox.h"
#include "sound/wave.h"
#include "tests/app/appsupport.h"
#include "tests/app/testdocs.h"

namespace {

// A long wave command: each step polls the stop request and hands a question
// to the main thread; once it sees the stop it unwinds when released.
class PollingDocument : public TWaveJobDocument {
 public:
  void RunJobWorker(ThreadJobKind) override {
    while (!RuntimeEngine().IsStopRequested()) {
      ++steps;
      if (Wave* w = NewWave(1000)) {  // samples made on the worker while the main thread works
        for (int i = 0; i < 1000; ++i) w->data[i] = static_cast<std::int16_t>(i);
        delete w;
      }
      if (TUnitMuz::AskChangeMargins(*MainForm->GetRuntimeEngine())) ++yes;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    stepsAtStop = steps.load();
    while (!released) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void InstallJobResult() override {
    ++installs;
    installOnMain = IsMainThread();
  }

  std::atomic<int> steps{0}, yes{0}, stepsAtStop{-1};
  std::atomic<bool> released{false};
  int installs = 0;
  bool installOnMain = false;
};

// Answers every question with Yes on the main thread.
class YesToEverything {
 public:
  YesToEverything()
      : previous(SetQuestionAnswerHook([this](const std::string&, const std::string&, TQuestionButtons) {
          if (!IsMainThread()) offMainThread = true;
          ++asked;
          return TQuestionAnswer::yes;
        })) {}
  ~YesToEverything() { SetQuestionAnswerHook(previous); }
  std::atomic<int> asked{0};
  bool offMainThread = false;

 private:
  TQuestionAnswerHook previous;
};

TEST(MainFormJobs, StopRunStopsTheJobWithinOnePollAndTheActionsFollow) {
  BoxRecorder boxes;
  YesToEverything answers;
  TMainForm form(nullptr, ProgramBinFolder());
  MainForm = &form;
  form.resize(1100, 700);
  form.show();
  auto* wave = new TestWaveDoc("Wave 1");
  wave->wave.values = 44100;
  OpenTestWindow(form.MdiArea, wave);
  QAction* stop = form.ActionSet->Action(act_actStopRun);
  Spin(30);
  EXPECT_FALSE(stop->isEnabled());

  PollingDocument job;
  ASSERT_TRUE(RuntimeEngine().RunWaveJob(&job, waveJobVolume));
  SpinUntil([&] { return job.steps >= 5; });
  Spin(30);
  EXPECT_TRUE(stop->isEnabled());
  EXPECT_FALSE(stop->isChecked());
  EXPECT_FALSE(form.ActionSet->Action(act_Volume)->isEnabled());
  ASSERT_TRUE(form.grab().save(QString::fromStdString(ScreenshotPath("mainform_job_running.png"))));

  const int stepsBefore = job.steps;
  stop->trigger();
  EXPECT_EQ(RuntimeEngine().GetMessage(), "Stopped by User.");
  SpinUntil([&] { return job.stepsAtStop >= 0; });
  EXPECT_LE(job.stepsAtStop - stepsBefore, 1);  // the next poll saw the stop
  Spin(30);
  EXPECT_TRUE(stop->isEnabled());
  EXPECT_TRUE(stop->isChecked());

  job.released = true;
  SpinUntil([&] { return !form.GetRuntimeEngine()->JobPending(); });
  Spin(30);
  EXPECT_EQ(job.installs, 1);
  EXPECT_TRUE(job.installOnMain);
  EXPECT_EQ(RuntimeEngine().GetState(), engineFinished);
  EXPECT_FALSE(stop->isEnabled());
  EXPECT_FALSE(stop->isChecked());
  EXPECT_TRUE(form.ActionSet->Action(act_Volume)->isEnabled());
  EXPECT_EQ(job.yes, job.stepsAtStop);  // every step's question came back Yes
  EXPECT_EQ(answers.asked, job.stepsAtStop);
  EXPECT_FALSE(answers.offMainThread);
  EXPECT_TRUE(boxes.boxes.empty());
  RuntimeEngine().ResetFinished();
}

TEST(MainFormJobs, ClosingTheWindowMidJobStopsItAndLetsItEndFirst) {
  BoxRecorder boxes;
  YesToEverything answers;
  for (bool close : {true, false}) {
    SCOPED_TRACE(close ? "close" : "delete");
    PollingDocument job;
    job.released = true;  // unwinds at once after the stop; a question may still be on its way
    auto* form = new TMainForm(nullptr, ProgramBinFolder());
    MainForm = form;
    form->show();
    ASSERT_TRUE(RuntimeEngine().RunWaveJob(&job, waveJobVolume));
    SpinUntil([&] { return job.steps >= 3; });
    if (close) {
      form->close();
      EXPECT_EQ(job.installs, 1);  // the end came before the window went
      EXPECT_EQ(RuntimeEngine().GetMessage(), "Stopped by User.");
      EXPECT_EQ(RuntimeEngine().GetState(), engineFinished);
    }
    delete form;
    EXPECT_EQ(job.installs, 1);
    EXPECT_EQ(RuntimeEngine().GetState(), engineIdle);  // the built-in engine answers again
  }
  MainForm = nullptr;
}

}  // namespace
