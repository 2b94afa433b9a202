// Carrying out results: wave windows open only when every result is there,
// files are written by their numbered names (a relative name in the folder
// of the file read or of the saved factory), and the runs of the Actions and
// Change Wave Window roles around them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "sound/WaveFile.h"
#include "tests/factory/runtime/runtime_fixture.h"
#include "tests/support/quiet_wave_window.h"
#include "wave/unitwave.h"

namespace {

namespace fs = std::filesystem;

// Each test describes its results as numbered outputs of an Actions factory, runs it and looks at
// what the frame recorded or what files appeared. A test that replaces the factory must call
// InitRole again, because only the constructor does it for the first one.
class CarryOutTest : public RuntimeTest {
 protected:
  CarryOutTest() {
    // The random part keeps test runs at the same time out of each other's folder.
    folder = fs::temp_directory_path() / ("brumaphon-carry-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    factory->InitRole(sntRoleActions);
  }
  ~CarryOutTest() override {
    // The overload with an error code does not throw, as a destructor must not.
    std::error_code code;
    fs::remove_all(folder, code);
  }
  // Instance n of the "Wave Window" outputs; Result fed by a producer when samples > 0.
  void WaveWindow(int n, int samples, const TSountoryValue& name, const TSountoryValue& begin,
                  const TSountoryValue& end) {
    const std::string number = " " + std::to_string(n);
    Out(*factory, "Window Name" + number, GHDString)->SetValue(name);
    TSountoryOutput* result = Out(*factory, "Result" + number, GHDWave);
    // With 0 samples Result stays without a source, which is the case of a missing wave.
    if (samples > 0) Feed(result, NodeOut(Producer("P" + number, samples), "Sound"));
    for (const auto& [position, value] : {std::pair{"Position Begin", &begin}, std::pair{"Position End", &end}}) {
      TSountoryOutput* output = Out(*factory, position + number, GHDWavePos);
      output->SetValue(*value);
      // Ties the position to the wave it counts in, so each window's range is measured against its
      // own Result.
      output->SetWaveRefName("Result" + number);
    }
  }
  // Instance n of the "Write File" outputs.
  void WriteFile(int n, const std::string& name, bool overwrite, bool create) {
    const std::string number = " " + std::to_string(n);
    Out(*factory, "Write File" + number, GHDFile)->SetValue(TSountoryValue(name, GHDFile));
    // The length depends on n: file 1 has 6 samples and file 2 has 7, so a test can tell from the
    // length which wave was written.
    Feed(Out(*factory, "Wave" + number, GHDWave), NodeOut(Producer("W" + number, 5 + n), "Sound"));
    Out(*factory, "Overwrite Files" + number, GHDBoolean)->SetValue(Bool(overwrite));
    Out(*factory, "Create Directories" + number, GHDBoolean)->SetValue(Bool(create));
  }
  // Results are carried out only if the run succeeded. The default 7 has the bits for windows (1)
  // and files (2) set; tests pass 6 to leave out the windows and 5 to leave out the files.
  bool RunAndCarryOut(std::uint8_t filter = 7) {
    error.clear();
    return Run(filter) && runtime->CarryOutResults(filter, error);
  }
  // Returns -1 when the file cannot be read, so a missing file fails the comparison of lengths.
  // The sound read belongs to the caller and is deleted here.
  static std::int32_t SamplesOf(const fs::path& file) {
    Sound* sound = nullptr;
    std::string text;
    if (!readWaveFile(file.string(), sound, text)) return -1;
    const std::int32_t samples = sound->GetValues();
    delete sound;
    return samples;
  }

  fs::path folder;
};

TEST_F(CarryOutTest, WaveWindowsOpenWithTheirNamesAndClampedRangesOnlyWhenEveryResultIsThere) {
  // The end 50 is past the 10 samples and is held at 10; the begin 2 stays.
  WaveWindow(1, 10, Str("First"), Num(2, GHDWaveCount), Num(50, GHDWaveCount));
  // An empty end means the end of the wave, 20, and an empty name turns into "0".
  WaveWindow(2, 20, Empty(), Num(-1, GHDWaveCount), Empty());  // -1 counts back: 20 - 1 - 1
  ASSERT_TRUE(RunAndCarryOut()) << error;
  ASSERT_EQ(frame.newWindows.size(), 2u);
  EXPECT_EQ(frame.newWindows[0].name, "First");
  EXPECT_EQ(frame.newWindows[0].begin, 2);
  EXPECT_EQ(frame.newWindows[0].end, 10);
  EXPECT_EQ(frame.newWindows[1].name, "0");
  EXPECT_EQ(frame.newWindows[1].begin, 18);
  EXPECT_EQ(frame.newWindows[1].end, 20);
  EXPECT_EQ(frame.newWindows[0].source, factory.get());
  EXPECT_EQ(frame.newWindows[0].sound->GetValues(), 10);

  // Nothing opens when one result has no wave; nothing at all without bit 1.
  factory = std::make_unique<TUnitSountory>("F", "");
  factory->InitRole(sntRoleActions);
  // The frame outlives the replaced factory, so the windows of the first half must be cleared
  // before counting again.
  frame.newWindows.clear();
  WaveWindow(1, 10, Str("First"), Empty(), Empty());
  // The first window is complete and still must not open: all results are checked before any
  // window is made.
  WaveWindow(2, 0, Str("Second"), Empty(), Empty());
  EXPECT_FALSE(RunAndCarryOut());
  EXPECT_EQ(error, "Output \"Result 2\" has no Wave.");
  EXPECT_TRUE(frame.newWindows.empty());
  // With the windows left out, the missing wave is not even an error.
  EXPECT_TRUE(RunAndCarryOut(6)) << error;
  EXPECT_TRUE(frame.newWindows.empty());
}

TEST_F(CarryOutTest, FilesAreWrittenByTheirNumberedNamesAndAFailureStopsBeforeTheNextFile) {
  const fs::path made = folder / "made";
  WriteFile(1, (made / "one.wav").string(), false, true);
  WriteFile(2, (folder / "two.wav").string(), false, false);
  ASSERT_TRUE(RunAndCarryOut()) << error;
  EXPECT_EQ(SamplesOf(made / "one.wav"), 6);
  EXPECT_EQ(SamplesOf(folder / "two.wav"), 7);

  // Without "Overwrite Files" an existing file is not replaced.
  EXPECT_FALSE(RunAndCarryOut());
  // Only the start of the message is compared, as the reason at its end can differ by system.
  EXPECT_EQ(error.rfind("Cannot write to file \"" + (made / "one.wav").string() + "\", at Output Write File 1: ", 0),
            0u)
      << error;

  // A folder that cannot be made stops the first file; the second is not written.
  factory = std::make_unique<TUnitSountory>("F", "");
  factory->InitRole(sntRoleActions);
  // A plain file stands where a folder is needed, so no folder can be made below it, even with
  // both flags set. The stream is a temporary and is closed at the end of this statement.
  std::ofstream(folder / "blocker") << "a file where a folder should be";
  WriteFile(1, (folder / "blocker" / "sub" / "x.wav").string(), true, true);
  WriteFile(2, (folder / "three.wav").string(), true, false);
  EXPECT_FALSE(RunAndCarryOut());
  EXPECT_EQ(error.rfind("Cannot create directory \"" + (folder / "blocker" / "sub").string() +
                            "\": for write file \"x.wav\": ",
                        0),
            0u)
      << error;
  EXPECT_FALSE(fs::exists(folder / "three.wav"));
  // Without bit 2 nothing is written.
  EXPECT_TRUE(RunAndCarryOut(5)) << error;
  EXPECT_FALSE(fs::exists(folder / "three.wav"));
}

TEST_F(CarryOutTest, ARelativeNameTakesTheFolderOfTheFileReadElseOfTheSavedFactoryNeverTheWorkingFolder) {
  WriteFile(1, "rel.wav", true, false);
  EXPECT_FALSE(RunAndCarryOut());
  EXPECT_EQ(error,
            "Cannot write to file \"rel.wav\", at Output Write File 1: a relative file name needs the folder of the "
            "\"Read File\" input or of the saved Factory.");
  EXPECT_FALSE(fs::exists(fs::current_path() / "rel.wav"));

  // Setting the name is enough; no factory file is written. Only its folder is used, so rel.wav
  // lands beside it.
  factory->FileName = (folder / "saved.bqf").string();
  ASSERT_TRUE(RunAndCarryOut()) << error;
  EXPECT_EQ(SamplesOf(folder / "rel.wav"), 6);

  fs::create_directories(folder / "read");
  In(*factory, "Read File", GHDFile);
  TSountoryRuntime& r = MakeRuntime();
  // The value goes into the runtime's input, so MakeRuntime must come first. The folder of this
  // name now wins over that of the saved factory, though in.wav itself does not exist.
  r.FindInput("Read File")->SetValue(TSountoryValue((folder / "read" / "in.wav").string(), GHDFile));
  ASSERT_TRUE(r.RunCustom(7, 100, 0, error) && r.CarryOutResults(7, error)) << error;
  EXPECT_EQ(SamplesOf(folder / "read" / "rel.wav"), 6);

  // A name with ".." is refused before anything is written.
  factory->FindOutput("Write File 1")->SetValue(TSountoryValue("../up.wav", GHDFile));
  // MakeRuntime on the left replaces runtime before the right side uses it. Either step may refuse
  // the name.
  EXPECT_FALSE(MakeRuntime().RunCustom(7, 100, 0, error) && runtime->CarryOutResults(7, error));
  EXPECT_FALSE(fs::exists(folder / "up.wav"));
}

TEST_F(CarryOutTest, AnActionsRunCarriesOutOnlyAfterASuccessfulEvaluationAndRestoresTheCursorOnFailure) {
  WaveWindow(1, 10, Str("Made"), Empty(), Empty());
  TSountoryRuntime& r = MakeRuntime();
  // RunActions evaluates and carries out in one call, so CarryOutResults is not called here.
  ASSERT_TRUE(r.RunActions(7, 100, 0, error)) << error;
  EXPECT_EQ(frame.newWindows.size(), 1u);
  EXPECT_EQ(frame.cursorsRestored, 0);

  WriteFile(1, "nowhere.wav", true, false);  // relative, and the factory was never saved
  // A new runtime is needed to take in the outputs just added. Its evaluation can succeed; the
  // failure comes when the relative name finds no folder, and the cursor is put back once.
  TSountoryRuntime& failing = MakeRuntime();
  EXPECT_FALSE(failing.RunActions(7, 100, 0, error));
  EXPECT_EQ(frame.cursorsRestored, 1);
}

TEST_F(CarryOutTest, AChangeWaveWindowRunReplacesTheSoundAndClampsTheSelectionToIt) {
  factory = std::make_unique<TUnitSountory>("F", "");
  factory->InitRole(sntRoleChangeWW);
  In(*factory, "Wave", GHDWave);
  TSountoryOutput* result = Out(*factory, "Result", GHDWave);
  for (const char* name : {"Position Begin", "Position End"}) Out(*factory, name, GHDWavePos)->SetWaveRefName("Result");
  // 100 samples with 30 to 60 selected; these are the values that must survive a run without a
  // result.
  TUnitWave document(Ramp(100), "Wave 1", "");
  QuietWaveWindow window;
  document.SetForm(&window);
  document.SetSelection(30, 60);

  // No wave: the old one stays, the edit bracket still ends on the old range.
  TSountoryRuntime& empty = MakeRuntime();
  empty.FindInput("Wave")->SetSound(new TSountorySound(Ramp(100)));
  // Result has no source yet, so the run fails and the document keeps its sound, while the window
  // still gets the old end 60.
  EXPECT_FALSE(empty.RunChangeWaveWindow(7, 100, 0, &document, error));
  EXPECT_EQ(error, "No Wave is generated, keeping old Wave.");
  EXPECT_EQ(document.GetValues(), 100);
  EXPECT_EQ(window.zoomEnd, 60);
  // Nothing changed, nothing marked.
  EXPECT_FALSE(document.WaveChanged || document.ShadowChanged);

  Feed(result, NodeOut(Producer("New", 40), "Sound"));
  factory->FindOutput("Position Begin")->SetValue(Num(35, GHDWaveCount));
  // The new wave has 40 samples, so 500 is held at 40 while the begin 35 stays. The selection is
  // measured against the new wave, not the old one of 100.
  factory->FindOutput("Position End")->SetValue(Num(500, GHDWaveCount));
  TSountoryRuntime& r = MakeRuntime();
  r.FindInput("Wave")->SetSound(new TSountorySound(Ramp(100)));
  error.clear();
  ASSERT_TRUE(r.RunChangeWaveWindow(7, 100, 0, &document, error)) << error;
  EXPECT_EQ(document.GetValues(), 40);
  EXPECT_EQ(document.GetSelBegin(), 35);
  EXPECT_EQ(document.GetSelEnd(), 40);
  EXPECT_EQ(window.zoomBegin, 35);
  EXPECT_EQ(window.zoomEnd, 40);
  EXPECT_TRUE(document.WaveChanged);

  // The same sound and selection again: saved, the wave stays unmarked.
  document.ClearChanged();
  TSountoryRuntime& again = MakeRuntime();
  again.FindInput("Wave")->SetSound(new TSountorySound(Ramp(100)));
  // The document already holds these 40 samples and the selection 35 to 40, so the run succeeds
  // without marking a change.
  ASSERT_TRUE(again.RunChangeWaveWindow(7, 100, 0, &document, error)) << error;
  EXPECT_EQ(document.GetValues(), 40);
  EXPECT_FALSE(document.WaveChanged || document.ShadowChanged);
  // Lets the factory go while document and window, locals of this test, still exist.
  factory.reset();
}

}  // namespace
