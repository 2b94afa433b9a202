// The save decisions of the wave document, per combination of its flags,
// against a shadow-file writer that records what it is asked to write.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "sound/WaveFile.h"
#include "tests/wave/wave_fixture.h"

namespace {

// A document whose shadow file is only recorded.
class ShadowRecordingWave : public TUnitWave {
 public:
  using TUnitWave::TUnitWave;
  bool SaveShadowFile(const std::string& fileName) override {
    shadowWrites.push_back(fileName);
    return shadowResult;
  }
  std::vector<std::string> shadowWrites;
  bool shadowResult = true;
};

class WaveSaveTest : public WaveDocTest {
 protected:
  WaveSaveTest() : folder(std::filesystem::temp_directory_path() / ("wave_save_" + std::to_string(getpid()))) {
    std::filesystem::create_directories(folder);
  }
  ~WaveSaveTest() override { std::filesystem::remove_all(folder); }

  std::unique_ptr<ShadowRecordingWave> Doc(int values) {
    auto* doc = new ShadowRecordingWave(new MonoSound(MakeWave(Ramp(values)), 8000, 2), "Wave 1", "");
    doc->SetForm(&window);
    return std::unique_ptr<ShadowRecordingWave>(doc);
  }
  std::string File(const char* name) const { return (folder / name).string(); }
  bool Exists(const std::string& file) const { return std::filesystem::exists(file); }

  std::filesystem::path folder;
};

TEST_F(WaveSaveTest, WhatNeedsSavingPerFlag) {
  struct Case {
    bool named, noSaveWhenUnnamed, waveChanged, shadowChanged;
    bool needsWave, needsShadow;
  };
  const Case cases[] = {
      {true, false, false, false, false, false}, {true, false, true, false, true, false},
      {true, false, false, true, false, true},   {true, false, true, true, true, true},
      {false, false, false, false, true, true},  {false, true, false, false, false, false},
      {false, true, true, false, true, false},   {false, true, false, true, false, true},
      {true, true, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "named " << c.named << ", unnamed flag " << c.noSaveWhenUnnamed << ", wave "
                                      << c.waveChanged << ", shadow " << c.shadowChanged);
    auto doc = Doc(10);
    doc->FileName = c.named ? "x.wav" : "";
    doc->NoSaveWhenUnnamed = c.noSaveWhenUnnamed;
    doc->WaveChanged = c.waveChanged;
    doc->ShadowChanged = c.shadowChanged;
    EXPECT_EQ(doc->NeedsSaveWave(), c.needsWave);
    EXPECT_EQ(doc->NeedsSaveShadow(), c.needsShadow);
    EXPECT_EQ(doc->NeedsSave(), c.needsWave || c.needsShadow);
    // Without samples only an edit of the samples (one that emptied the
    // wave) needs a save, or, in a wave read from its file, a change of
    // what its shadow file holds; an untouched empty wave needs none.
    auto empty = Doc(0);
    empty->FileName = doc->FileName;
    empty->NoSaveWhenUnnamed = c.noSaveWhenUnnamed;
    empty->WaveChanged = c.waveChanged;
    empty->ShadowChanged = c.shadowChanged;
    const bool shadowOfAFile = c.named && c.shadowChanged;
    EXPECT_EQ(empty->CanSaveFile(), c.waveChanged || shadowOfAFile);
    EXPECT_EQ(empty->NeedsSaveWave(), c.waveChanged);
    EXPECT_EQ(empty->NeedsSave(), c.waveChanged || shadowOfAFile);
  }
}

TEST_F(WaveSaveTest, SaveAsWritesWhatIsNeeded) {
  struct Case {
    const char* name;
    bool waveChanged, shadowChanged;
    bool writesWave, writesShadow;
  };
  const Case cases[] = {
      {"nothing changed", false, false, false, false},
      {"only the shadow settings", false, true, false, true},
      {"the samples", true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = File((std::string(c.name) + ".wav").c_str());
    auto doc = Doc(10);
    doc->FileName = file;
    doc->WaveChanged = c.waveChanged;
    doc->ShadowChanged = c.shadowChanged;
    EXPECT_TRUE(doc->SaveAs(file));
    EXPECT_EQ(Exists(file), c.writesWave);
    EXPECT_EQ(doc->shadowWrites.size(), c.writesShadow ? 1u : 0u);
    // No save clears the flags: the caller does after success.
    EXPECT_EQ(doc->WaveChanged, c.waveChanged);
    EXPECT_EQ(doc->ShadowChanged, c.shadowChanged);
  }
}

TEST_F(WaveSaveTest, SaveUsesTheDocumentsOwnName) {
  auto doc = Doc(10);
  doc->FileName = File("own.wav");
  doc->SetChanged();
  EXPECT_TRUE(doc->Save());
  EXPECT_TRUE(Exists(File("own.wav")));
  EXPECT_EQ(doc->shadowWrites, std::vector<std::string>{File("own.wav")});
}

TEST_F(WaveSaveTest, AFailedWaveWriteSkipsTheShadowFile) {
  const std::string unwritable = File("missing-folder/x.wav");
  auto doc = Doc(10);
  doc->SetChanged();
  EXPECT_FALSE(doc->SaveAs(unwritable));
  EXPECT_FALSE(doc->SaveChanged(unwritable));
  EXPECT_FALSE(doc->SaveAll(unwritable));
  EXPECT_TRUE(doc->shadowWrites.empty());
  ASSERT_FALSE(sink.messages().empty());
  EXPECT_EQ(sink.messages()[0].caption, "FileError");
}

TEST_F(WaveSaveTest, ProjectSavesWriteTheShadowFileAlways) {
  // SaveChanged: the samples only when needed, the shadow file always.
  auto doc = Doc(10);
  doc->FileName = File("p.wav");
  EXPECT_TRUE(doc->SaveChanged(File("p.wav")));
  EXPECT_FALSE(Exists(File("p.wav")));
  EXPECT_EQ(doc->shadowWrites.size(), 1u);
  doc->shadowResult = false;
  EXPECT_FALSE(doc->SaveChanged(File("p.wav")));

  // SaveAll: both, whatever the flags; false as soon as one fails.
  auto all = Doc(10);
  all->FileName = File("q.wav");
  EXPECT_TRUE(all->SaveAll(File("all.wav")));
  EXPECT_TRUE(Exists(File("all.wav")));
  EXPECT_EQ(all->shadowWrites, std::vector<std::string>{File("all.wav")});
  all->shadowResult = false;
  EXPECT_FALSE(all->SaveAll(File("all.wav")));
}

TEST_F(WaveSaveTest, AnEmptySoundIsWrittenAsAWaveFileWithoutSamples) {
  // Over a file that held samples: what is on disk afterwards is the empty
  // wave of the document's format, not the samples it had before.
  struct Case {
    const char* name;
    Sound* sound;
  };
  const Case cases[] = {{"mono", new MonoSound(22050, 1)}, {"stereo", new StereoSound(44100, 2)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = File((std::string(c.name) + ".wav").c_str());
    auto full = Doc(10);
    ASSERT_TRUE(full->WriteWaveFile(file));
    ShadowRecordingWave doc(c.sound, "Wave 2", file);
    doc.SetChanged();
    EXPECT_TRUE(doc.Save());
    EXPECT_EQ(doc.shadowWrites, std::vector<std::string>{file});
    EXPECT_EQ(std::filesystem::file_size(file), 44u);
    Sound* back = nullptr;
    std::string error;
    ASSERT_TRUE(readWaveFile(file, back, error)) << error;
    std::unique_ptr<Sound> owned(back);
    EXPECT_EQ(back->GetValues(), 0);
    EXPECT_EQ(back->MonoStereo, c.sound->MonoStereo);
    EXPECT_EQ(back->SampleFreq, c.sound->SampleFreq);
    EXPECT_EQ(back->BytesPerSample, c.sound->BytesPerSample);
  }
  // An untouched empty wave (a project's copy of a new wave) has only its
  // shadow file, which keeps its format.
  auto untouched = Doc(0);
  EXPECT_TRUE(untouched->SaveAll(File("new.wav")));
  EXPECT_FALSE(Exists(File("new.wav")));
  EXPECT_EQ(untouched->shadowWrites, std::vector<std::string>{File("new.wav")});
}

TEST_F(WaveSaveTest, ChangeTrackingOffMarksNothing) {
  auto doc = Doc(10);
  doc->TrackChanges = 0;
  doc->SetChanged();
  doc->SetShadowChanged();
  EXPECT_FALSE(doc->WaveChanged || doc->ShadowChanged);
  doc->TrackChanges = 1;
  doc->SetChanged();
  doc->TrackChanges = 0;
  doc->ClearChanged();
  EXPECT_TRUE(doc->WaveChanged && doc->ShadowChanged);
  doc->TrackChanges = 1;
  doc->ClearChanged();
  EXPECT_FALSE(doc->WaveChanged || doc->ShadowChanged);
}

}  // namespace
