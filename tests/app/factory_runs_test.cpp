// Factory runs in the real main window with the real worker: a Wave Formula
// factory run by "Run Factory Iteration" opens one wave window named after
// the factory, a Counter Iterator opens a wave window per iteration, a File
// Iterator over a real folder one per file, and a Change Wave Window factory
// run on a wave window shows the new wave in that window.
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/ChildWin.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "factory/runtime/sntRuntime.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "factory/sntNodeBuiltin.h"
#include "factory/runtime/FileIteratePicker.h"
#include "factory/ui/DSntRunSelectFiles.h"
#include "factory/ui/FormSountories.h"
#include "factory/unitSnt.h"
#include "music/MuzNotePlay.h"
#include "music/MuzNotePlayerRun.h"
#include "platform/modaldialog.h"
#include "project/ProjectManager.h"
#include "sound/WaveFile.h"
#include "sound/sound.h"
#include "sound/wave.h"
#include "tests/support/screenshots.h"
#include "tests/app/appsupport.h"
#include "tests/factory/factory_fixture.h"
#include "wave/ui/QtViewWaveGroup.h"
#include "wave/ui/threadvold.h"
#include "wave/ui/viewwave.h"
#include "wave/unitwave.h"

namespace {

// The main window shown offscreen, recording boxes and answering No.
struct ShownForm {
  ShownForm() {
    MainForm = &form;
    form.resize(1100, 700);
    form.show();
  }
  // "Run Factory Iteration" on the window's real worker until the job ends;
  // it must succeed without a box and open `windows` wave windows. The last
  // window opened, or null.
  TMDIChildWave* RunIterationOpening(TUnitSountory& factory, int windows) {
    TRuntimeEngine& engine = *form.GetRuntimeEngine();
    const int before = form.MdiArea->subWindowList().size();
    if (!engine.RunIteration(&factory, 100, 7)) {
      ADD_FAILURE() << "the run did not start";
      return nullptr;
    }
    SpinUntil([&] { return !engine.JobPending(); });
    if (engine.JobPending()) {
      ADD_FAILURE() << "the run did not end";
      return nullptr;
    }
    EXPECT_TRUE(engine.GetResult()) << engine.GetMessage();
    EXPECT_TRUE(boxes.boxes.empty());
    engine.ResetFinished();
    const QList<QMdiSubWindow*> subWindows = form.MdiArea->subWindowList();
    EXPECT_EQ(subWindows.size(), before + windows);
    if (subWindows.size() != before + windows || windows == 0) return nullptr;
    return dynamic_cast<TMDIChildWave*>(subWindows.back()->widget());
  }

  // Waits for the job the window started; false when none was started or it failed.
  bool FinishJob() {
    TRuntimeEngine& engine = *form.GetRuntimeEngine();
    if (!engine.JobPending()) return false;
    SpinUntil([&] { return !engine.JobPending(); });
    if (engine.JobPending()) return false;
    const bool result = engine.GetResult();
    EXPECT_TRUE(result) << engine.GetMessage();
    engine.ResetFinished();
    return result;
  }
  // The factories window, made as the project reader makes it, holding the factory.
  TFormFactories& WindowWith(TUnitSountory* factory) {
    form.FactoriesWindowStateForProject();
    TFormFactories& window = *TFormFactories::Instance();
    window.AddFactory(factory);
    return window;
  }

  BoxRecorder boxes;
  QuestionRecorder questions{TQuestionAnswer::no};
  TMainForm form{nullptr, ProgramBinFolder()};
};

// The user's values for a Wave Formula of one second at 8 kHz in 64 steps.
class FormulaValues : public TRuntimeValuesDialog {
 public:
  FormulaValues() : previous(SetRuntimeValuesDialog(this)) {}
  ~FormulaValues() override { SetRuntimeValuesDialog(previous); }
  bool AskValues(TSountoryRuntime& r, const std::vector<TSountoryRuntimeInput*>&, TFileUnit*) override {
    r.FindInput("Wave Count Length")->SetValue(TSountoryValue(8000, GHDWaveCount));
    r.FindInput("Steps")->SetValue(TSountoryValue(64, GHDInteger));
    r.FindInput("Sample Frequency")->SetValue(TSountoryValue(8000, GHDWaveSampleFrequency));
    r.FindInput("Bytes per Sample")->SetValue(TSountoryValue(2, GHDWaveBytesPerSample));
    return true;
  }

 private:
  TRuntimeValuesDialog* previous;
};

// "Wave Value" := sine(2 x "Factor Position") x 20000: two periods.
void BuildSine(TUnitSountory& factory) {
  factory.InitRole(sntRoleFormulaWave);
  auto* times2 = new TSountoryNodeBuiltin("Twice", builtinMultiply, &factory, {20, 20, 120, 80}, true);
  times2->FindInput("Operand 1")->Connect(factory.FindInput("Factor Position"));
  times2->FindInput("Operand 2")->SetValue(TSountoryValue(2.0, GHDFactor));
  auto* sine = new TSountoryNodeBuiltin("Sine", builtinSine, &factory, {20, 120, 120, 180}, true);
  sine->FindInput("Angle")->Connect(times2->FindOutput("Expression"));
  auto* scale = new TSountoryNodeBuiltin("Scale", builtinMultiply, &factory, {20, 220, 120, 280}, true);
  scale->FindInput("Operand 1")->Connect(sine->FindOutput("Expression"));
  scale->FindInput("Operand 2")->SetValue(TSountoryValue(20000.0, GHDWaveValue));
  factory.FindOutput("Wave Value")->Connect(scale->FindOutput("Expression"));
}

TEST(FactoryRuns, AWaveFormulaOpensOneWaveWindowNamedAfterTheFactory) {
  FormulaValues values;
  ShownForm shown;
  TMainForm& form = shown.form;

  TUnitSountory factory("Sine", "");
  BuildSine(factory);

  TMDIChildWave* window = shown.RunIterationOpening(factory, 1);
  ASSERT_NE(window, nullptr);
  TUnitWave* wave = window->GetUnitWave();
  EXPECT_EQ(wave->Name, "Wave 1 of Sine");
  EXPECT_EQ(wave->GetValues(), 8000);
  Spin(50);
  EXPECT_TRUE(form.grab().save(QString::fromStdString(ScreenshotPath("factory_runs.png"))));
  factory.SetRuntime(nullptr);
}

// The user's values for a Counter Iterator: three iterations on the wave named.
class CounterValues : public TRuntimeValuesDialog {
 public:
  explicit CounterValues(std::string wave) : wave(std::move(wave)), previous(SetRuntimeValuesDialog(this)) {}
  ~CounterValues() override { SetRuntimeValuesDialog(previous); }
  bool AskValues(TSountoryRuntime& r, const std::vector<TSountoryRuntimeInput*>&, TFileUnit*) override {
    r.FindInput("Count")->SetValue(TSountoryValue(3, GHDInteger));
    r.FindInput("Source")->SetValue(TSountoryValue(wave, GHDWave));
    return true;
  }

 private:
  std::string wave;
  TRuntimeValuesDialog* previous;
};

TEST(FactoryRuns, ACounterIteratorOpensAWaveWindowPerIteration) {
  ShownForm shown;
  TMainForm& form = shown.form;
  Wave* samples = NewWave(4000);
  for (int i = 0; i < 4000; ++i) samples->data[i] = static_cast<std::int16_t>((i % 400) * 50 - 10000);
  form.NewWaveWindowFromSound("Saw", 0, 0, new MonoSound(samples, 8000, 2), nullptr);
  auto* source = dynamic_cast<TMDIChildWave*>(form.MdiArea->subWindowList().back()->widget());
  ASSERT_NE(source, nullptr);
  CounterValues values(source->GetUnitWave()->Name);

  // Each iteration shows the wave "Source" in a new window.
  TUnitSountory factory("Repeat", "");
  factory.InitRole(sntRoleCounterIterator);
  factory.AddOutputGroupInstanceAt(3);
  ASSERT_NE(factory.FindOutput("Result 1"), nullptr);
  ASSERT_NE(factory.FindInput("Count"), nullptr);
  auto* wave = new TSountoryInput("Source", &factory, 0.5, false, true, GHDWave, 0, "", 0, false, -1);
  factory.FindOutput("Result 1")->Connect(wave);

  TMDIChildWave* last = shown.RunIterationOpening(factory, 3);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->GetUnitWave()->GetValues(), 4000);
  EXPECT_NE(last->GetUnitWave(), source->GetUnitWave());
  factory.SetRuntime(nullptr);
}

// Picks the files given, with "Overwrite Files" set.
class FolderPicker : public TFileIteratePicker {
 public:
  explicit FolderPicker(std::vector<std::string> files) : files(std::move(files)), previous(SetFileIteratePicker(this)) {}
  ~FolderPicker() override { SetFileIteratePicker(previous); }
  bool PickFiles(const std::string&, int, bool, bool, TFileIteratePick& pick) override {
    pick.Paths = files;
    pick.OverwriteFiles = true;
    return true;
  }

 private:
  std::vector<std::string> files;
  TFileIteratePicker* previous;
};

// The inputs a File Iterator run reads, added where the role lacks them.
const std::pair<const char*, int> FileIteratorInputs[] = {{"Read File", GHDFile},
                                                          {"Wave From File", GHDWave},
                                                          {"Sample Frequency", GHDWaveSampleFrequency},
                                                          {"Bytes Per Sample", GHDWaveBytesPerSample},
                                                          {"Mono Stereo", GHDWaveMonoStereo},
                                                          {"Overwrite Files", GHDBoolean},
                                                          {"Create Directories", GHDBoolean}};

// Mono 16-bit WAV files at 8 kHz whose sample i is i, one per length, named
// prefix + length + ".wav" in the folder.
std::vector<std::string> WriteRamps(const std::filesystem::path& folder, const std::string& prefix,
                                    std::initializer_list<int> lengths) {
  std::vector<std::string> files;
  for (int length : lengths) {
    Wave* samples = NewWave(length);
    for (int i = 0; i < length; ++i) samples->data[i] = static_cast<std::int16_t>(i);
    MonoSound sound(samples, 8000, 2);
    files.push_back((folder / (prefix + std::to_string(length) + ".wav")).string());
    std::string error;
    EXPECT_TRUE(writeWaveFile(sound, files.back(), error, true, 0, length)) << error;
  }
  return files;
}

// A File Iterator that opens a wave window of every file it reads.
void BuildEachFile(TUnitSountory& factory) {
  factory.InitRole(sntRoleFileIterator);
  factory.AddOutputGroupInstanceAt(3);
  for (const auto& [name, kind] : FileIteratorInputs) {
    if (factory.FindInput(name) == nullptr) new TSountoryInput(name, &factory, 0.5, false, true, kind, 0, "", 0, false, -1);
  }
  factory.FindOutput("Result 1")->Connect(factory.FindInput("Wave From File"));
}

TEST(FactoryRuns, AFileIteratorOverARealFolderShowsEachFile) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("brumaphon-factory-runs-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::vector<std::string> files = WriteRamps(folder, "josé ", {300, 500});
  ShownForm shown;
  // After the main window, which installs the window's own picker.
  FolderPicker picker(files);

  TUnitSountory factory("Each", "");
  BuildEachFile(factory);

  TMDIChildWave* last = shown.RunIterationOpening(factory, 2);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->GetUnitWave()->GetValues(), 500);
  factory.SetRuntime(nullptr);
  std::filesystem::remove_all(folder);
}

// The project's main run goes through the factories window: the factory is
// shown there and started as the window's run command of that kind, on the
// main window's engine and worker.
TEST(FactoryRuns, TheProjectsMainRunStartsTheFactoriesWindowsRun) {
  FormulaValues values;
  ShownForm shown;
  auto* factory = new TUnitSountory("Sine", "");
  BuildSine(*factory);
  TFormFactories& window = shown.WindowWith(factory);
  const int before = shown.form.MdiArea->subWindowList().size();

  shown.form.StartFactoriesWindowRun(factory, ProjectRunIterateAndAction);
  EXPECT_EQ(window.GetShownDesign(), factory);
  ASSERT_TRUE(shown.FinishJob());
  EXPECT_TRUE(shown.boxes.boxes.empty());
  const QList<QMdiSubWindow*> subWindows = shown.form.MdiArea->subWindowList();
  ASSERT_EQ(subWindows.size(), before + 1);
  auto* opened = dynamic_cast<TMDIChildWave*>(subWindows.back()->widget());
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->GetUnitWave()->Name, "Wave 1 of Sine");
}

// The window's Run Factory Iteration on a File Iterator asks its files in
// the window's own picker dialog; the files and the "Overwrite Files" choice
// made there reach the run. Cancel there starts nothing.
TEST(FactoryRuns, AFileIteratorRunFromTheWindowAsksTheFilesInThePicker) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("brumaphon-window-runs-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  WriteRamps(folder, "ü ", {300, 500});
  ShownForm shown;
  auto* factory = new TUnitSountory("Each", "");
  BuildEachFile(*factory);
  TFormFactories& window = shown.WindowWith(factory);
  window.ShowFactory(factory);

  for (const bool accept : {false, true}) {
    SCOPED_TRACE(accept ? "OK" : "Cancel");
    std::string caption;
    TModalDialogHook previous = SetModalDialogHook([&](QDialog* dialog) {
      auto* picker = dynamic_cast<TDlgSntRunSelectFiles*>(dialog);
      if (picker == nullptr) return;
      caption = picker->windowTitle().toStdString();
      if (!accept) return;
      picker->ShowFolder(folder.string());
      picker->optAllFromDirectory->setChecked(true);
      picker->chkOverwriteFiles->setChecked(true);
      picker->OKBtn->click();
    });
    const int before = shown.form.MdiArea->subWindowList().size();
    window.RunFactory(2);
    SetModalDialogHook(previous);
    EXPECT_EQ(caption, "Run Factory File Iterator");
    EXPECT_EQ(shown.FinishJob(), accept);
    EXPECT_EQ(shown.form.MdiArea->subWindowList().size(), before + (accept ? 2 : 0));
    if (accept) {
      auto* runtime = static_cast<TSountoryRuntime*>(factory->GetRuntime());
      ASSERT_NE(runtime, nullptr);
      EXPECT_EQ(runtime->FindInput("Overwrite Files")->GetValueRef().Number(), 1.0);
    }
  }
  EXPECT_TRUE(shown.boxes.boxes.empty());
  std::filesystem::remove_all(folder);
}

// A run over a folder that holds a file that is no wave fails with that file:
// the "Run Error" box and the window's red line name it, before the reader's
// text. The file read before it keeps its window.
TEST(FactoryRuns, ARunOverAFolderThatFailsNamesTheFileItFailedWith) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("brumaphon-failed-runs-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  WriteRamps(folder, "a ", {300});
  const std::string broken = (folder / "b notes.wav").string();
  std::ofstream(broken) << "no wave";
  ShownForm shown;
  // The end of the job shows its box as the program does.
  TMessageSink* previousSink = GetMessageSink();
  InstallQtMessageSink();
  auto* factory = new TUnitSountory("Each", "");
  BuildEachFile(*factory);
  TFormFactories& window = shown.WindowWith(factory);
  window.ShowFactory(factory);
  TModalDialogHook previous = SetModalDialogHook([&](QDialog* dialog) {
    if (auto* picker = dynamic_cast<TDlgSntRunSelectFiles*>(dialog)) {
      picker->ShowFolder(folder.string());
      picker->optAllFromDirectory->setChecked(true);
      picker->OKBtn->click();
    }
  });
  const int before = shown.form.MdiArea->subWindowList().size();
  window.RunFactory(2);
  SetModalDialogHook(previous);
  TRuntimeEngine& engine = *shown.form.GetRuntimeEngine();
  ASSERT_TRUE(engine.JobPending());
  SpinUntil([&] { return !engine.JobPending(); });
  ASSERT_FALSE(engine.JobPending());
  EXPECT_FALSE(engine.GetResult());
  Spin(10);

  const std::string text = "Running Convert File Factory failed with file\"" + broken + "\":\n\"RIFF\" not found.";
  ASSERT_EQ(shown.boxes.boxes.size(), 1u);
  EXPECT_EQ(shown.boxes.boxes[0].caption, "Run Error");
  EXPECT_EQ(shown.boxes.boxes[0].text, text);
  EXPECT_EQ(window.ErrorArea()->toPlainText().toStdString(), text);
  EXPECT_EQ(shown.form.MdiArea->subWindowList().size(), before + 1);
  engine.ResetFinished();
  SetMessageSink(previousSink);
  std::filesystem::remove_all(folder);
}

// A factory one-player of a players document runs its factory on the main
// window's engine: the factory is found among the open ones and validated as
// a Note Player there.
TEST(FactoryRuns, AFactoryOnePlayerRunsItsFactoryOnTheEngine) {
  ShownForm shown;
  auto* free = new TUnitSountory("Free", "");
  shown.WindowWith(free);
  TOnePlayer player(nullptr, unitValue(GHDFactor, 1.0, EHPerc), unitValue(GHDFrequency, 0.0, EHHZ),
                    unitValue(GHDFactor, 1.0, EHNone), unitValue(GHDTime, 0.0, EHMS), false,
                    unitValue(GHDBalanceAngle, 0.0, EHNone), 0, false);
  const struct {
    const char* factory;
    const char* errorStart;
  } cases[] = {
      {"Gone", "Cannot Find Factory \"Gone\"."},
      {"Free", "Cannot run Factory \"Free\" :\nValidation failed: "},
  };
  TNotePlayerRunner& runner = NotePlayerRunner();
  EXPECT_EQ(runner.MaxDepth(), 100);  // the factories window's starting depth
  for (const auto& c : cases) {
    SCOPED_TRACE(c.factory);
    TFactoryPlayerProps props;
    props.Factory = c.factory;
    player.SetFactoryPlayer(props);
    TNotePlayerInputs inputs;
    inputs.MaxDepth = runner.MaxDepth();
    inputs.Period = 0.01;
    TNotePlayerOutputs outputs;
    std::string error;
    EXPECT_FALSE(runner.RunNotePlayer(player, inputs, outputs, error));
    EXPECT_EQ(error.rfind(c.errorStart, 0), 0u) << error;
    EXPECT_EQ(outputs.Wave, nullptr);
  }
}

}  // namespace

// The main window's "Run Factory" on a wave window: the factory that halves
// the wave's volume runs on the worker, and the wave's pane shows the halved
// wave as soon as the run has ended, as it would after any other repaint.
TEST(FactoryRuns, AChangeWaveWindowRunShowsTheNewWaveInItsWindow) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("brumaphon-change-runs-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const int length = 4000;
  auto sample = [](int i) { return static_cast<std::int16_t>(30000 * std::sin(i / 100.0)); };
  const std::string file = (folder / "loud.wav").string();
  {
    Wave* samples = NewWave(length);
    for (int i = 0; i < length; ++i) samples->data[i] = sample(i);
    MonoSound sound(samples, 8000, 2);
    std::string error;
    ASSERT_TRUE(writeWaveFile(sound, file, error, true, 0, length)) << error;
  }

  ShownForm shown;
  TMainForm& form = shown.form;
  auto* factory = new TUnitSountory("Halve", "");
  TFormFactories& factories = shown.WindowWith(factory);
  BuildHalving(*factory);
  factories.ShowFactory(factory);

  // The wave itself, and its volume diagram, whose writer the run stops
  // before the sound changes and its end starts again.
  for (const int kind : {waveWindWave, waveWindVolume}) {
    SCOPED_TRACE(kind == waveWindWave ? "wave" : "volume diagram");
    form.OpenWaveFile(file);
    Spin(20);
    TUnitWave* wave = form.GetActiveUnitWave();
    ASSERT_NE(wave, nullptr);
    auto* window = dynamic_cast<TMDIChildWave*>(wave->Window);
    ASSERT_NE(window, nullptr);
    window->SetWaveWindKind(kind);
    TViewWave* pane = window->GetViewWaveGroup()->GetPane(2);
    // What the pane shows once a diagram's writer has ended.
    auto shownPicture = [&] {
      SpinUntil([&] {
        const TThreadVolumeWriter* writer = window->GetViewWaveGroup()->GetVolumeWriter();
        return writer == nullptr || writer->isFinished();
      });
      Spin(20);
      return pane->grab().toImage();
    };
    const QImage before = shownPicture();

    // "Run Factory" lists the factory; OK runs it.
    TModalDialogHook previous = SetModalDialogHook([](QDialog* dialog) {
      if (auto* list = dialog->findChild<QListWidget*>("lbSountories")) {
        ASSERT_EQ(list->count(), 1);
        list->setCurrentRow(0);
      }
      if (auto* ok = dialog->findChild<QPushButton*>("OKBtn")) ok->click();
    });
    form.ActionSet->Action(act_WaveRunSountory)->trigger();
    SetModalDialogHook(previous);
    ASSERT_TRUE(shown.FinishJob());
    EXPECT_NEAR(wave->GetSound()->GetLeftWave()->data[157], sample(157) / 2, 1);
    const QImage after = shownPicture();
    EXPECT_TRUE(after != before) << "the pane still shows the old wave";
    // What the pane shows is the picture of the new wave.
    window->RefreshViews();
    EXPECT_TRUE(after == shownPicture()) << "the pane shows another picture than that of the new wave";
    if (kind == waveWindWave) EXPECT_TRUE(SaveScreenshot(form, "change_wave_window_run.png"));
  }
  EXPECT_TRUE(shown.boxes.boxes.empty());
  factory->SetRuntime(nullptr);
  std::filesystem::remove_all(folder);
}
