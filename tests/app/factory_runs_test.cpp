// Factory runs in the real main window with the real worker: a Wave Formula
// factory run by "Run Factory Iteration" opens one wave window named after
// the factory, a Counter Iterator opens a wave window per iteration, and a
// File Iterator over a real folder one per file.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "app/ChildWin.h"
#include "app/Main.h"
#include "factory/runtime/sntRuntime.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "factory/sntNodeBuiltin.h"
#include "factory/runtime/FileIteratePicker.h"
#include "factory/unitSnt.h"
#include "sound/WaveFile.h"
#include "sound/sound.h"
#include "sound/wave.h"
#include "tests/app/appsupport.h"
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
    for (int i = 0; i < 1000 && engine.JobPending(); ++i) Spin(10);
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

TEST(FactoryRuns, AWaveFormulaOpensOneWaveWindowNamedAfterTheFactory) {
  FormulaValues values;
  ShownForm shown;
  TMainForm& form = shown.form;

  // "Wave Value" := sine(2 x "Factor Position") x 20000: two periods.
  TUnitSountory factory("Sine", "");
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

TEST(FactoryRuns, AFileIteratorOverARealFolderShowsEachFile) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("brumaphon-factory-runs-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::vector<std::string> files;
  for (int length : {300, 500}) {
    Wave* samples = NewWave(length);
    for (int i = 0; i < length; ++i) samples->data[i] = static_cast<std::int16_t>(i);
    MonoSound sound(samples, 8000, 2);
    files.push_back((folder / ("josé " + std::to_string(length) + ".wav")).string());
    std::string error;
    ASSERT_TRUE(writeWaveFile(sound, files.back(), error, true, 0, length)) << error;
  }
  FolderPicker picker(files);
  ShownForm shown;

  TUnitSountory factory("Each", "");
  factory.InitRole(sntRoleFileIterator);
  factory.AddOutputGroupInstanceAt(3);
  ASSERT_NE(factory.FindOutput("Result 1"), nullptr);
  const std::pair<const char*, int> inputs[] = {{"Read File", GHDFile},
                                                {"Wave From File", GHDWave},
                                                {"Sample Frequency", GHDWaveSampleFrequency},
                                                {"Bytes Per Sample", GHDWaveBytesPerSample},
                                                {"Mono Stereo", GHDWaveMonoStereo},
                                                {"Overwrite Files", GHDBoolean},
                                                {"Create Directories", GHDBoolean}};
  for (const auto& [name, kind] : inputs) {
    if (factory.FindInput(name) == nullptr) new TSountoryInput(name, &factory, 0.5, false, true, kind, 0, "", 0, false, -1);
  }
  factory.FindOutput("Result 1")->Connect(factory.FindInput("Wave From File"));

  TMDIChildWave* last = shown.RunIterationOpening(factory, 2);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->GetUnitWave()->GetValues(), 500);
  factory.SetRuntime(nullptr);
  std::filesystem::remove_all(folder);
}

}  // namespace
