// The real main window with wave files in a folder of their own, for the
// tests of the frame's wave documents: every box, question and file dialog
// goes through the platform hooks, which record them and answer as told.
#pragma once

#include <QMdiSubWindow>
#include <fstream>
#include <gtest/gtest.h>

#include "app/ChildWin.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "platform/filedialogs.h"
#include "platform/modaldialog.h"
#include "sound/WaveFile.h"
#include "sound/sound.h"
#include "tests/app/appsupport.h"
#include "tests/support/shown.h"
#include "wave/unitwave.h"

class WaveDocumentsTest : public ::testing::Test {
 protected:
  struct FileDialogShown {
    TFileDialogKind kind;
    TFileDialogSpec spec;
  };

  WaveDocumentsTest() : form(nullptr, ProgramBinFolder()), folder(FreshFolder("wave_documents")) {
    // The writers' boxes go through the message sink to the recorded boxes.
    previousSink = GetMessageSink();
    InstallQtMessageSink();
    MainForm = &form;
    form.resize(1000, 700);
    form.show();
    // In front with the keys, as the user finds the program.
    EXPECT_TRUE(Activate(&form));
    previousFiles = SetFileDialogHook(
        [this](TFileDialogKind kind, const TFileDialogSpec& spec, std::vector<std::string>& files) {
          fileDialogs.push_back({kind, spec});
          if (chosen.empty()) return false;  // Cancel
          files = chosen.front();
          chosen.erase(chosen.begin());
          return true;
        });
  }
  ~WaveDocumentsTest() override {
    Spin(5);  // windows closed by the test go
    SetMessageSink(previousSink);
    SetFileDialogHook(previousFiles);
    MainForm = nullptr;
    std::filesystem::remove_all(folder);
  }

  // A 16-bit WAV file of count frames: channel c of frame i holds (i * 7 + c * 1000) % 30000.
  std::string WriteWave(const std::string& name, int channels, int count, int sampleFreq = 44100) {
    const std::string path = folder + name;
    unsigned char header[waveHeaderSize];
    BuildWaveHeader(header, static_cast<std::int16_t>(channels), sampleFreq, 2,
                    static_cast<std::uint32_t>(count * channels * 2));
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(header), waveHeaderSize);
    for (int i = 0; i < count; ++i) {
      for (int c = 0; c < channels; ++c) {
        const auto sample = static_cast<std::int16_t>((i * 7 + c * 1000) % 30000);
        out.write(reinterpret_cast<const char*>(&sample), 2);
      }
    }
    return path;
  }
  void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
  }
  // Replaces the first occurrence of from in the file at path by to.
  void ReplaceInFile(const std::string& path, const std::string& from, const std::string& to) {
    std::string text = ReadFile(path);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    WriteText(path, text);
  }

  static TMDIChildWave* WindowOf(TUnitWave* document) {
    return document != nullptr ? dynamic_cast<TMDIChildWave*>(document->Window) : nullptr;
  }
  static QMdiSubWindow* Sub(TMDIChildWave* window) { return qobject_cast<QMdiSubWindow*>(window->parentWidget()); }
  // The names of the open documents, first window first.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (TMDIChildBrumaphon* child : form.ActionSet->Registry().Children()) names.push_back(child->Document->Name);
    return names;
  }
  int Windows() { return form.ActionSet->Registry().ChildCount(); }
  // Runs the action as a user would: after an idle moment has set its state.
  void Trigger(TActionId action) {
    Spin(10);
    QAction* a = form.ActionSet->Action(action);
    EXPECT_TRUE(a->isEnabled()) << ActionName(action);
    a->trigger();
  }
  // The file dialog answers with these files, in turn; none left is Cancel.
  void Choose(std::vector<std::string> files) { chosen.push_back(std::move(files)); }
  // Every box shown, as "caption|text".
  std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const ShownBox& box : boxes.boxes) texts.push_back(box.caption + "|" + box.text);
    return texts;
  }
  // The error text the sound core gives for reading that file.
  static std::string ReadError(const std::string& path) {
    Sound* sound = nullptr;
    std::string error;
    EXPECT_FALSE(readWaveFile(path, sound, error));
    return error;
  }
  static std::int16_t SampleAt(TUnitWave* document, int index) {
    return document->GetSound()->GetLeftWave()->data[index];
  }

  BoxRecorder boxes;
  QuestionRecorder questions;
  TMainForm form;
  std::string folder;
  std::vector<std::vector<std::string>> chosen;
  std::vector<FileDialogShown> fileDialogs;
  TFileDialogHook previousFiles;
  TMessageSink* previousSink = nullptr;
};
