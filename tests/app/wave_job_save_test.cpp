// What a wave command changes reaches the file: no save road writes while its
// job runs, the job's result marks the document changed, and a conversion in
// the envelope dialog is saved with the converted samples. Real main window,
// real documents, real engine; the WAV file on disk is read back.
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "factory/runtime/sntRuntimeEngine.h"
#include "project/ProjectManager.h"
#include "tests/app/wave_documents_fixture.h"
#include "wave/ui/DEnvelopeProps.h"

namespace {

class WaveJobSaveTest : public WaveDocumentsTest {
 protected:
  WaveJobSaveTest() {
    previousHook = SetModalDialogHook([this](QDialog* dialog) {
      if (onDialog) onDialog(*dialog);
      QPushButton* ok = dialog->findChild<QPushButton*>("OKBtn");
      ASSERT_NE(ok, nullptr);
      ok->click();
    });
  }
  ~WaveJobSaveTest() override {
    SetModalDialogHook(previousHook);
    ProjectManager->SetWriteFile("");
    ProjectManager->SetReadFile("");
  }

  TUnitWave* Open(const std::string& path) {
    form.OpenWaveFile(path);
    Spin(10);
    return form.GetActiveUnitWave();
  }
  static std::vector<std::int16_t> Samples(const Sound* sound, int count) {
    const Wave* left = sound->GetLeftWave();
    return std::vector<std::int16_t>(left->data, left->data + count);
  }
  // The samples of the WAV file as the program reads it.
  static std::vector<std::int16_t> FileSamples(const std::string& path) {
    Sound* sound = nullptr;
    std::string error;
    EXPECT_TRUE(readWaveFile(path, sound, error)) << error;
    if (sound == nullptr) return {};
    std::vector<std::int16_t> samples = Samples(sound, sound->GetValues());
    delete sound;
    return samples;
  }
  void WaitForTheJob() {
    for (int i = 0; i < 2000 && form.GetRuntimeEngine()->JobPending(); ++i) Spin(5);
    ASSERT_FALSE(form.GetRuntimeEngine()->JobPending()) << "the job did not end";
    Spin(10);
  }

  std::function<void(QDialog&)> onDialog;
  TModalDialogHook previousHook;
};

TEST_F(WaveJobSaveTest, NoSaveRoadWritesWhileAJobRunsAndItsResultIsSavedAfterIt) {
  const std::string path = WriteWave("long.wav", 1, 44100 * 2);
  TUnitWave* document = Open(path);
  ASSERT_NE(document, nullptr);
  const std::vector<std::int16_t> original = FileSamples(path);
  const auto writtenAt = std::filesystem::last_write_time(path);
  // A project is open, so that its save roads are there too.
  const std::string project = folder + "during.bqp";
  ProjectManager->SetWriteFile(project);

  // Change Volume (halves by default) runs as a job; its end waits for the
  // event loop, so it runs through every check below.
  Trigger(act_Volume);
  ASSERT_TRUE(RuntimeEngine().IsWaiting());
  form.ActionSet->ActionListUpdate();
  for (TActionId a : {act_FileSave, act_FileSaveAs, act_FileSaveAll, act_FileRevert, act_ProjectSave,
                      act_ProjectExport}) {
    EXPECT_FALSE(form.ActionSet->Action(a)->isEnabled()) << ActionName(a);
  }
  // The commands reached another way (not through their disabled actions):
  // nothing is written, no file dialog is shown.
  Choose({folder + "as.wav"});
  Choose({folder + "export.bqp"});
  form.FileSaveExecute();
  form.FileSaveAsExecute();
  form.FileSaveAllExecute();
  form.FileRevertExecute();
  form.ProjectSaveExecute();
  form.ProjectExportExecute();
  form.ProjectRunExecute();
  form.SaveProjectAfterCommand();
  ASSERT_TRUE(RuntimeEngine().IsWaiting());
  EXPECT_TRUE(fileDialogs.empty());
  EXPECT_EQ(std::filesystem::last_write_time(path), writtenAt);
  EXPECT_FALSE(std::filesystem::exists(folder + "as.wav"));
  EXPECT_FALSE(std::filesystem::exists(project));
  EXPECT_FALSE(std::filesystem::exists(folder + "export.bqp"));
  EXPECT_EQ(FileSamples(path), original);
  // Even marks cleared while the job ran do not lose its result.
  document->ClearChanged();
  ProjectManager->SetWriteFile("");
  chosen.clear();

  WaitForTheJob();
  EXPECT_TRUE(document->NeedsSaveWave());
  const std::vector<std::int16_t> result = Samples(document->GetSound(), document->GetValues());
  ASSERT_EQ(result.size(), original.size());
  EXPECT_EQ(result[7], original[7] / 2);
  Trigger(act_FileSave);
  EXPECT_FALSE(document->NeedsSave());
  EXPECT_EQ(FileSamples(path), result);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(WaveJobSaveTest, AConversionInTheEnvelopeDialogIsSavedWithTheConvertedSamples) {
  const std::string path = WriteWave("envelope.wav", 1, 1000);
  TUnitWave* document = Open(path);
  ASSERT_NE(document, nullptr);
  const std::vector<std::int16_t> original = FileSamples(path);
  // Twice the range: every sample halves to keep its value.
  onDialog = [](QDialog& dialog) {
    auto& envelope = static_cast<TDlgEnvelopeProps&>(dialog);
    envelope.editValueTop->setText("2");
    envelope.editValueBottom->setText("-2");
    envelope.chkConvertWave->setChecked(true);
  };
  Trigger(act_EnvProps);
  EXPECT_TRUE(questions.questions.empty());
  EXPECT_TRUE(document->NeedsSaveWave());
  const std::vector<std::int16_t> converted = Samples(document->GetSound(), document->GetValues());
  ASSERT_EQ(converted.size(), original.size());
  EXPECT_NE(converted, original);
  EXPECT_NEAR(converted[500], original[500] / 2, 1);

  Trigger(act_FileSave);
  EXPECT_EQ(FileSamples(path), converted);
  // Opened again, the wave has the new envelope and the converted samples.
  Sub(WindowOf(document))->close();
  Spin(10);
  TUnitWave* again = Open(path);
  ASSERT_NE(again, nullptr);
  EXPECT_DOUBLE_EQ(again->Envelope.ValueTop.GetValue(), 2);
  EXPECT_EQ(Samples(again->GetSound(), again->GetValues()), converted);
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
