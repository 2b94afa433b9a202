// The randomizer and the main window's further commands: seeding, the
// factory run on the active wave, the factory hints and the wave search.
#include <gtest/gtest.h>

#include <QMdiSubWindow>
#include <algorithm>
#include <filesystem>
#include <set>

#include "app/Main.h"
#include "app/MainActionSet.h"
#include "document/Pref.h"
#include "frame/WaveFactoryRun.h"
#include "factory/ui/DResetDie.h"
#include "foundation/Fundamenteel/runtimerandom.h"
#include "platform/modaldialog.h"
#include "tests/app/appsupport.h"
#include "tests/app/testdocs.h"
#include "tests/support/recording_sink.h"
#include "wave/unitwave.h"

namespace {
// Builds settings as the dialog would leave them; mode 0 selects the timer option and mode 1 the
// seed value.
TResetDieProps Props(std::uint8_t mode, double seed) {
  TResetDieProps props;
  props.SetMode(mode);
  props.SetSeedValue(unitValue(GHDInteger, seed, EHNone, VDPositive));
  return props;
}

// Shows the randomizer modally, lets act() work in it, and gives the result.
int RunRandomizer(TDlgResetDie& dialog, const std::function<void(TDlgResetDie&)>& act) {
  // The hook is called with the dialog being shown, here always the one passed in, which makes the
  // cast valid. It captures act by reference, so the previous hook is put back before this
  // function returns.
  TModalDialogHook previous = SetModalDialogHook([&act](QDialog* shown) { act(*static_cast<TDlgResetDie*>(shown)); });
  const int result = ShowModalDialog(&dialog);
  SetModalDialogHook(previous);
  return result;
}

// Drawing moves the generator on by n numbers, so two equal results in a row need a reseed between
// them.
std::vector<int> Draws(int n) {
  std::vector<int> numbers;
  for (int i = 0; i < n; ++i) numbers.push_back(rtl::rand());
  return numbers;
}
}  // namespace

TEST(Randomizer, OpensWithTheStoredModeAndKeepsIt) {
  TDlgResetDie dialog(nullptr, Props(0, 7));
  EXPECT_EQ(RunRandomizer(dialog,
                          [](TDlgResetDie& d) {
                            EXPECT_EQ(d.windowTitle(), "Randomizer");
                            EXPECT_EQ(d.size(), QSize(369, 103));
                            // The minimum comes to 232 by 103, so the dialog opens at its minimum
                            // height and can shrink only in width.
                            EXPECT_EQ(d.minimumSize(), QSize(240 - 8, 130 - 27));
                            EXPECT_FALSE(d.HelpBtn->isVisible());
                            EXPECT_TRUE(d.optSeedTimer->isChecked());
                            EXPECT_FALSE(d.optSeedValue->isChecked());
                            // The stored seed is shown even though the timer option is the one
                            // selected.
                            EXPECT_EQ(d.editSeedValue->text(), "7");
                            d.grab().save(QString::fromStdString(ScreenshotPath("randomizer.png")));
                            d.OKBtn->click();
                          }),
            QDialog::Accepted);
  EXPECT_EQ(dialog.GetProps().GetMode(), 0);
  EXPECT_EQ(dialog.GetProps().GetSeedValue().GetValue(), 7);
}

TEST(Randomizer, TypingChoosesSeedValueAndABadSeedKeepsTheDialogOpen) {
  RecordingSink sink;
  TDlgResetDie dialog(nullptr, Props(0, 7));
  EXPECT_EQ(RunRandomizer(dialog,
                          [&sink](TDlgResetDie& d) {
                            // Setting the text is enough to switch from the timer option, which
                            // mode 0 had selected, to the seed value.
                            d.editSeedValue->setText("x");
                            EXPECT_TRUE(d.optSeedValue->isChecked());
                            d.OKBtn->click();
                            // A refused OK leaves the dialog open, so the same hook call can go on
                            // to correct the input and try again.
                            EXPECT_TRUE(d.isVisible());
                            EXPECT_EQ(sink.messages().size(), 1u);
                            d.editSeedValue->setText("-3");
                            d.OKBtn->click();
                            EXPECT_TRUE(d.isVisible());
                            d.editSeedValue->setText("12345");
                            d.OKBtn->click();
                            EXPECT_FALSE(d.isVisible());
                          }),
            QDialog::Accepted);
  // One message for "x" and one for "-3"; the accepted 12345 adds none.
  ASSERT_EQ(sink.messages().size(), 2u);
  EXPECT_EQ(sink.messages()[0].caption, "Input Error");
  EXPECT_EQ(sink.messages()[1].text, "In Seed Value: Value must be positive.");
  // The dialog started with mode 0; the mode is 1 because typing moved the selection and OK stored
  // it.
  EXPECT_EQ(dialog.GetProps().GetMode(), 1);
  EXPECT_EQ(dialog.GetProps().GetSeedValue().GetValue(), 12345);
}

TEST(Randomizer, RandomDrawsAWideSeedAndTheReseedStaysAfterCancel) {
  std::set<std::string> seeds;
  for (int i = 0; i < 3; ++i) {
    TDlgResetDie dialog(nullptr, Props(1, 5));
    EXPECT_EQ(RunRandomizer(dialog,
                            [&seeds](TDlgResetDie& d) {
                              // The timer option is selected first, so that the check after the
                              // click shows the button itself moving the selection back.
                              d.optSeedTimer->setChecked(true);
                              d.btnRandom->click();
                              EXPECT_TRUE(d.optSeedValue->isChecked());
                              seeds.insert(d.editSeedValue->text().toStdString());
                              d.CancelBtn->click();
                            }),
              QDialog::Rejected);
    // The drawn seed reached only the edit box; after Cancel the settings still hold the 5 they
    // were given.
    EXPECT_EQ(dialog.GetProps().GetSeedValue().GetValue(), 5);
  }
  long long largest = 0;
  for (const std::string& seed : seeds) {
    const long long value = std::stoll(seed);
    EXPECT_GE(value, 0);
    EXPECT_LT(value, 2147483647LL);
    // The round trip proves the text is a plain decimal number: a leading zero, a plus sign or a
    // trailing fraction would not survive it.
    EXPECT_EQ(seed, std::to_string(value));
    // Only the largest of the three seeds has to pass the bound below, since a single wide draw
    // may happen to be small.
    largest = std::max(largest, value);
  }
  // Beyond the 32768 values one 15-bit draw reaches.
  EXPECT_GT(largest, 32768);
}

// Runs the command through its action with a scripted dialog each time, and compares the numbers
// drawn afterwards to see whether the generator was reseeded.
TEST(FurtherCommands, RandomizeWithASeedRepeatsTheNumbersOfTheProgram) {
  TMainForm form(nullptr, ProgramBinFolder());
  EXPECT_EQ(form.ResetDieProps.GetMode(), 1);
  EXPECT_EQ(form.ResetDieProps.GetSeedValue().GetValue(), 0);
  QAction* randomize = form.ActionSet->Actions().Randomize1;
  ASSERT_NE(randomize, nullptr);
  EXPECT_EQ(randomize->text(), "&Randomize...");
  // The action is hidden, yet trigger() still runs it, which the rest of the test relies on.
  EXPECT_FALSE(randomize->isVisible());
  // Only this first call keeps the returned hook. The later calls would return one of the test's
  // own lambdas, so their results are dropped.
  TModalDialogHook previous = SetModalDialogHook([](QDialog* shown) {
    auto* d = static_cast<TDlgResetDie*>(shown);
    d->editSeedValue->setText("12345");
    d->OKBtn->click();
  });
  randomize->trigger();
  const std::vector<int> first = Draws(5);
  // The five draws above moved the generator on, so equal numbers after this second run show that
  // it was seeded afresh.
  randomize->trigger();
  EXPECT_EQ(Draws(5), first);
  // Seeding draws nothing: the numbers are the sequence of the seed itself.
  rtl::srand(12345);
  EXPECT_EQ(Draws(5), first);
  EXPECT_EQ(form.ResetDieProps.GetSeedValue().GetValue(), 12345);
  // The clock: the settings keep mode 0; Cancel leaves them alone.
  SetModalDialogHook([](QDialog* shown) {
    static_cast<TDlgResetDie*>(shown)->optSeedTimer->setChecked(true);
    static_cast<TDlgResetDie*>(shown)->OKBtn->click();
  });
  randomize->trigger();
  EXPECT_EQ(form.ResetDieProps.GetMode(), 0);
  SetModalDialogHook([](QDialog* shown) {
    // The seed option is mode 1, so the mode would change from 0 to 1 if Cancel let the dialog's
    // state through.
    static_cast<TDlgResetDie*>(shown)->optSeedValue->setChecked(true);
    static_cast<TDlgResetDie*>(shown)->CancelBtn->click();
  });
  randomize->trigger();
  EXPECT_EQ(form.ResetDieProps.GetMode(), 0);
  SetModalDialogHook(previous);
  // Any other mode leaves the sequence where it is.
  rtl::srand(99);
  form.ApplyRandomSeed(Props(2, 12345));
  // Nothing is drawn after srand(99), so the state is still the seed itself; taking the 12345 from
  // the settings would change it.
  EXPECT_EQ(rtl::seedState(), 99u);
}

namespace {
// Installs itself as the runner for its lifetime and puts the previous one back on destruction, so
// it must be a scoped object in the test. The order of calls is kept as text, which lets one
// comparison check both sequence and arguments.
class RecordingRunner : public TWaveFactoryRunner {
 public:
  RecordingRunner() : previous(SetWaveFactoryRunner(this)) {}
  ~RecordingRunner() override { SetWaveFactoryRunner(previous); }
  TFileUnit* ChooseFactory(int role) override {
    calls.push_back("choose " + std::to_string(role));
    return chosen;
  }
  void RunOnWaveWindow(TFileUnit* factory, TFileUnit* wave) override {
    calls.push_back("run " + factory->Name + " on " + wave->Name);
  }
  // Null stands for no factory chosen, and no run may follow it.
  TFileUnit* chosen = nullptr;
  std::vector<std::string> calls;
  TWaveFactoryRunner* previous;
};
}  // namespace

TEST(FurtherCommands, RunFactoryChangeWaveTakesTheActiveWaveThenChoosesAndRuns) {
  TMainForm form(nullptr, ProgramBinFolder());
  RecordingRunner runner;
  // Without a wave window nothing is asked.
  form.WaveRunSountoryExecute();
  EXPECT_TRUE(runner.calls.empty());
  OpenTestWindow(form.MdiArea, new TestWaveDoc("Wave 3"));
  form.WaveRunSountoryExecute();
  // A wave window is active now, so the choice is asked for, but chosen is still null and the
  // command stops there.
  EXPECT_EQ(runner.calls, std::vector<std::string>{"choose 1"});
  TestListDoc factory(DocumentKindFactory, "Factory 1");
  runner.chosen = &factory;
  runner.calls.clear();
  // This time the command goes through its action, which also checks that the action is connected
  // to it.
  form.ActionSet->Action(act_WaveRunSountory)->trigger();
  EXPECT_EQ(runner.calls, (std::vector<std::string>{"choose 1", "run Factory 1 on Wave 3"}));
}

TEST(FurtherCommands, FactoryHintsChangeInMemoryOnly) {
  const std::string folder = FreshFolder("brumaphon_hints");
  // The form works on a copy in a fresh folder, so its timestamp can be watched and the program's
  // own preferences stay untouched.
  std::filesystem::copy_file(ProgramBinFolder() + preferencesFileName, folder + preferencesFileName);
  const auto written = std::filesystem::last_write_time(folder + preferencesFileName);
  {
    TMainForm form(nullptr, folder);
    EXPECT_TRUE(form.GetShowFactoryHints());
    form.SetShowFactoryHints(false);
    EXPECT_FALSE(form.GetShowFactoryHints());
    EXPECT_EQ(form.GetPref()->prefGUI->ShowFactoryHints, 0);
  }
  // Checked after the form is destroyed, so a write during shutdown would be noticed as well.
  EXPECT_EQ(std::filesystem::last_write_time(folder + preferencesFileName), written);
  std::filesystem::remove_all(folder);
}

TEST(FurtherCommands, WaveReferencesFindTheWaveDocumentsOfTheWindows) {
  TMainForm form(nullptr, ProgramBinFolder());
  auto* wave = new TUnitWave(TWaveFileProps(1, 44100, 2), "Wave 1", "");
  OpenTestWindow(form.MdiArea, wave);
  OpenTestWindow(form.MdiArea, new TestMusicDoc("Music 1"));
  std::string error;
  EXPECT_EQ(unitUnitWave("Wave 1").FindWaveDocument(error), wave);
  EXPECT_EQ(error, "");
  // A window of that name is open, but it holds music; the search counts only wave documents and
  // reports it as not found.
  EXPECT_EQ(unitUnitWave("Music 1").FindWaveDocument(error), nullptr);
  EXPECT_EQ(error, "Cannot find window \"Music 1\".");
  // The windows go before the sample pool does.
  for (QMdiSubWindow* sub : form.MdiArea->subWindowList()) delete sub;
}
