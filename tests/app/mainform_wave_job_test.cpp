// A long wave command on the real worker, stopped with the main window's
// Stop Run: the document keeps its sound and selection.
#include <QAction>
#include <functional>

#include <gtest/gtest.h>

#include "app/Main.h"
#include "app/MainActionSet.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "sound/sound.h"
#include "tests/app/appsupport.h"
#include "tests/app/testdocs.h"
#include "tests/support/quiet_wave_window.h"
#include "wave/unitwave.h"

namespace {

TEST(MainFormWaveJob, StopRunStopsTempoAndPitchAndTheDocumentKeepsItsSound) {
  BoxRecorder boxes;
  TMainForm form(nullptr, ProgramBinFolder());
  MainForm = &form;
  form.show();
  OpenTestWindow(form.MdiArea, new TestWaveDoc("Wave 1"));
  QAction* stop = form.ActionSet->Action(act_actStopRun);
  Spin(30);
  {
    // A minute at 44100 Hz in the high quality: the job runs long enough to be stopped.
    constexpr std::int32_t count = 44100 * 60;
    Wave* wave = NewWave(count);
    ASSERT_NE(wave, nullptr);
    for (std::int32_t i = 0; i < count; ++i) wave->data[i] = static_cast<std::int16_t>((i * 37) % 20000 - 10000);
    TUnitWave doc(new MonoSound(wave, 44100, 2), "Wave 2", "");
    QuietWaveWindow panes;
    doc.SetForm(&panes);
    doc.SetSelection(1000, count - 1000);
    Sound* before = doc.GetSound();
    TTempoPitchProps tempo;
    tempo.SelSeconds = doc.GetSelSeconds();
    tempo.SpeedFactor = 0.8;
    tempo.FreqFactor = 1.2;
    tempo.Quality = 1;
    doc.TempoPitch(tempo);
    ASSERT_TRUE(RuntimeEngine().IsWaiting());
    SpinUntil([&] { return stop->isEnabled() || !form.GetRuntimeEngine()->JobPending(); });
    ASSERT_TRUE(form.GetRuntimeEngine()->JobPending()) << "the job ended before it could be stopped";
    stop->trigger();
    EXPECT_EQ(RuntimeEngine().GetMessage(), "Stopped by User.");
    SpinUntil([&] { return !form.GetRuntimeEngine()->JobPending(); });
    EXPECT_EQ(RuntimeEngine().GetState(), engineFinished);
    EXPECT_EQ(doc.GetSound(), before);
    EXPECT_EQ(doc.GetValues(), count);
    EXPECT_EQ(doc.GetSelMin(), 1000);
    EXPECT_EQ(doc.GetSelMax(), count - 1000);
    EXPECT_EQ(doc.JobSound, nullptr);
    EXPECT_EQ(panes.refreshes, 1);
    EXPECT_EQ(panes.zoomBegin, 1000);  // the zoom comes back to the range as it was
    EXPECT_EQ(panes.zoomEnd, count - 1000);
    EXPECT_TRUE(boxes.boxes.empty());
    RuntimeEngine().ResetFinished();
  }
}

}  // namespace
