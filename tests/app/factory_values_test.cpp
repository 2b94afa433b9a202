// The values dialog and the sounds of run-time ports in the real main
// window: a run asks its inputs (Cancel stops it), and the object popup of
// the runtime view plays a port's sound through the audio player and copies
// it into a new wave window.
#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include <gtest/gtest.h>

#include "app/MainFactories.h"
#include "factory/runtime/sntRuntime.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "factory/ui/DSntValuesTypes.h"
#include "factory/ui/FormSountories.h"
#include "factory/ui/ViewSountory.h"
#include "factory/unitSnt.h"
#include "platform/modaldialog.h"
#include "sound/SoundContainer.h"
#include "sound/WaveFile.h"
#include "sound/sound.h"
#include "tests/app/player_window_fixture.h"
#include "tests/support/fake_media_player.h"

namespace {

// Runs one factory, "Gainer", inside the real main window with a fake media player in place of the
// real one. The first test sends the factory through the engine and answers the values dialog from
// a modal dialog hook. The second starts no job: it builds a runtime by hand, gives it a sound and
// triggers the popup's actions. Both share the factory, and inWindow records whether the fixture
// still has to delete it.
class FactoryValuesTest : public PlayerWindowTest {
 protected:
  FactoryValuesTest() {
    // The raw pointer is taken before the move, which leaves the unique_ptr null; tests read the
    // fake's log through it.
    auto fake = std::make_unique<FakeMediaPlayer>();
    media = fake.get();
    form.ReplaceMediaPlayer(std::move(fake));
  }
  ~FactoryValuesTest() override {
    // The sounds of the runtime go while the program's pool is there.
    factory->SetRuntime(nullptr);
    // Once Window() has handed the factory over, deleting it here as well would free it twice.
    if (!inWindow) delete factory;
  }
  // The factories window, holding the factory from now on.
  TFormFactories& Window() {
    // Comes before Instance(), whose result is dereferenced unchecked.
    form.FactoriesWindowStateForProject();
    TFormFactories& window = *TFormFactories::Instance();
    window.AddFactory(factory);
    window.ShowFactory(factory);
    inWindow = true;
    return window;
  }

  FakeMediaPlayer* media = nullptr;
  TUnitSountory* factory = new TUnitSountory("Gainer", "");
  bool inWindow = false;
};

}  // namespace

TEST_F(FactoryValuesTest, ARunAsksItsInputsAndACancelStartsNothing) {
  InstallRuntimeValuesAsker(form);
  auto* gain = new TSountoryInput("Gain", factory, 0.5, false, true, GHDFactor, 0, "", waveNodeMemNone, true, -1);
  auto* result = new TSountoryOutput("Result", factory, 0.5, false, true, GHDFactor, 0, "", true, -1);
  result->Connect(gain);
  TRuntimeEngine& engine = *form.GetRuntimeEngine();
  // Cancel goes first, on an engine that has no job yet; the OK pass leaves its job pending for
  // the checks after the loop.
  for (const bool ok : {false, true}) {
    int asked = 0;
    const TModalDialogHook previous = SetModalDialogHook([&](QDialog* dialog) {
      auto* d = dynamic_cast<TDlgSntValuesTypes*>(dialog);
      // A failed ASSERT leaves only this lambda, so asked stays 0 and the count after the run
      // fails too.
      ASSERT_NE(d, nullptr);
      ++asked;
      EXPECT_EQ(d->windowTitle(), "Input Values of Sountory \"Gainer\"");
      qobject_cast<QLineEdit*>(d->Row(0).Editor)->setText("75 %");
      (ok ? d->OKBtn : d->CancelBtn)->click();
    });
    EXPECT_EQ(engine.RunDirect(factory, 100, 7), ok);
    SetModalDialogHook(previous);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(engine.JobPending(), ok);
  }
  SpinUntil([&] { return !engine.JobPending(); });
  EXPECT_TRUE(engine.GetResult()) << engine.GetMessage();
  engine.ResetFinished();
  auto* runtime = dynamic_cast<TSountoryRuntime*>(factory->GetRuntime());
  ASSERT_NE(runtime, nullptr);
  // The typed "75 %" is 75 / 100 = 0.75, and Result is connected straight to Gain, so the value
  // arrives unchanged.
  EXPECT_DOUBLE_EQ(runtime->FindOutput("Result")->GetValue().GetValue(), 0.75);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(FactoryValuesTest, ARuntimePortsSoundPlaysAndOpensInANewWaveWindow) {
  // Added before the runtime is built from the factory, so that the runtime has a "Source" to
  // find.
  auto* source = new TSountoryInput("Source", factory, 0.5, false, true, GHDWave, 0, "", waveNodeMemNone, true, -1);
  TFormFactories& window = Window();
  auto* runtime = new TSountoryRuntime(factory);
  factory->SetRuntime(runtime);
  Wave* samples = NewWave(50);
  for (int i = 0; i < 50; ++i) samples->data[i] = static_cast<std::int16_t>(i * 30);
  runtime->FindInput("Source")->SetSound(new TSountorySound(new MonoSound(samples, 8000, 2)));
  // Set before the runtime is added, so that the tree shows the new runtime at once.
  window.FollowRunning()->setChecked(true);
  window.AddRuntimeToTree(runtime, nullptr, nullptr, 4);
  ASSERT_EQ(window.GetShownRuntime(), runtime);

  // A right click on the input's glyph opens the fitted popup.
  TViewSountory* view = window.View();
  // Subtracting the scroll position turns content coordinates into view ones: a border position of
  // 300 scrolled by 120 is clicked at 180.
  window.ContentMouseDown(Qt::RightButton, factory->GetRectangle().Left - view->HorzPosition(),
                          source->GetBorderPosition() - view->VertPosition(), view->HorzPosition(),
                          view->VertPosition());
  Spin(10);
  QAction* play = nullptr;
  QAction* copy = nullptr;
  for (QMenu* menu : window.findChildren<QMenu*>()) {
    for (QAction* action : menu->actions()) {
      if (action->text() == "Play &Sound") play = action;
      if (action->text() == "Copy Sound to &Window") copy = action;
    }
  }
  ASSERT_NE(play, nullptr);
  ASSERT_NE(copy, nullptr);
  // A disabled QAction ignores trigger(), so this is checked first.
  ASSERT_TRUE(play->isVisible() && play->isEnabled());
  ASSERT_TRUE(copy->isVisible() && copy->isEnabled());

  play->trigger();
  ASSERT_FALSE(media->log.empty());
  EXPECT_EQ(media->log.back(), "Play");
  Sound* played = nullptr;
  std::string error;
  // The fake plays nothing audible, so the file handed to the player is read back; the caller owns
  // the sound read.
  ASSERT_TRUE(readWaveFile(form.GetAudioPlayer()->GetPlayFile(), played, error)) << error;
  EXPECT_EQ(played->GetValues(), 50);
  delete played;

  const int before = form.MdiArea->subWindowList().size();
  copy->trigger();
  Spin(20);
  ASSERT_EQ(form.MdiArea->subWindowList().size(), before + 1);
  // subWindowList() is in creation order by default, so the last entry is the newest window.
  auto* wave = dynamic_cast<TMDIChildWave*>(form.MdiArea->subWindowList().back()->widget());
  ASSERT_NE(wave, nullptr);
  EXPECT_EQ(wave->GetUnitWave()->GetValues(), 50);
  // A copy: the run-time port keeps its own sound.
  EXPECT_NE(wave->GetUnitWave()->GetSound(), runtime->FindInput("Source")->GetSound()->GetContentSound());
  for (QMenu* menu : window.findChildren<QMenu*>()) menu->close();
  EXPECT_TRUE(boxes.boxes.empty());
}
