// Shared fixture of the wave-document tests: a small sample pool, an idle job
// engine, recorded boxes, a recording wave window and a recording main window,
// and helpers that build documents from sample lists.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "sound/SoundContainer.h"
#include "tests/sound/sound_fixture.h"
#include "wave/ViewWaveGroup.h"
#include "wave/UndoClipboard.h"
#include "wave/unitwave.h"

// Records what the document asks of its window, one text per call. The view
// state goes to the view group set in `group` (a new window's when none).
class RecordingWaveWindow : public TWaveWindow {
 public:
  void InvalidateAtPosition(int position) override { Add("InvalidateAtPosition " + std::to_string(position)); }
  void InvalidateRange(int begin, int end) override {
    Add("InvalidateRange " + std::to_string(begin) + " " + std::to_string(end));
  }
  void DrawCursorLine() override { Add("DrawCursorLine"); }
  void StopVolumeWriter() override { Add("StopVolumeWriter"); }
  void RefreshViews() override { Add("RefreshViews"); }
  void SetIconByChannels(int channels) override { Add("SetIconByChannels " + std::to_string(channels)); }
  int GetWaveWindKind() override { return windKind; }
  bool HasViewGroup() override { return hasViewGroup; }
  void BeginZoomEdit(int begin, int end) override {
    Add("BeginZoomEdit " + std::to_string(begin) + " " + std::to_string(end));
  }
  void EndZoomEdit(int newBegin, int newEnd) override {
    Add("EndZoomEdit " + std::to_string(newBegin) + " " + std::to_string(newEnd));
  }
  void WriteViewsXml(TXMLComplexElement* parent) override {
    if (group != nullptr) {
      group->SaveToXML(parent);
    } else {
      TViewWaveGroup().SaveToXML(parent);
    }
  }
  bool ReadViewsXml(TXMLItem* first, std::string& error, std::int32_t& line, std::int32_t& column,
                    bool deferred) override {
    Add(deferred ? "ReadViewsXml deferred" : "ReadViewsXml");
    if (group != nullptr) return group->LoadFromXML(first, error, line, column, deferred);
    return TViewWaveGroup().LoadFromXML(first, error, line, column, true);
  }
  void SetDrawCursor() override { Add("SetDrawCursor"); }

  void Add(const std::string& call) { calls.push_back(call); }

  std::vector<std::string> calls;
  int windKind = 0;
  bool hasViewGroup = true;
  TViewWaveGroup* group = nullptr;
};

// Records the notices, keeps the undo slot and the clipboard as the main
// window does, and finds documents by name.
class RecordingMainWindow : public TWaveMainWindow {
 public:
  RecordingMainWindow() : previous(SetWaveMainWindow(this)) {}
  ~RecordingMainWindow() override { SetWaveMainWindow(previous); }
  RecordingMainWindow(const RecordingMainWindow&) = delete;
  RecordingMainWindow& operator=(const RecordingMainWindow&) = delete;

  void WaveSelectionChanged(TWaveWindow* window) override {
    if (auto* recording = dynamic_cast<RecordingWaveWindow*>(window)) recording->Add("WaveSelectionChanged");
    ++selectionNotices;
  }
  void CreateUndoPoint(TUnitWave* document) override { undoSlots.CreateUndoPoint(document); }
  void DropUndoOfDocument(TUnitWave* document) override {
    dropped.push_back(document);
    undoSlots.DropUndoOfDocument(document);
  }
  void SetClipBoardSound(TSountorySound* handle) override { undoSlots.SetClipBoardSound(handle); }
  TSountorySound* GetClipBoardSound() override { return undoSlots.GetClipBoardSound(); }
  bool HasClipBoardSound() override { return undoSlots.HasClipBoardSound(); }
  // The clipboard handle, or null (without the assertion box).
  TSountorySound* clipboard() const { return undoSlots.HasClipBoardSound() ? undoSlots.GetClipBoardSound() : nullptr; }
  TUnitWave* FindWaveDocument(const std::string& name) override {
    auto it = documents.find(name);
    return it != documents.end() ? it->second : nullptr;
  }
  // The names in `documents` and `otherNames` are taken, but the wave's own.
  void NameReadWave(TUnitWave& document, const std::string& stored) override {
    const auto taken = [&](const std::string& name) {
      return name != document.Name && (documents.count(name) != 0 || otherNames.count(name) != 0);
    };
    std::string unique = stored;
    while (taken(unique)) unique += "_";
    document.SetName(unique);
  }

  TWaveMainWindow* previous;
  int selectionNotices = 0;
  std::vector<TUnitWave*> dropped;
  TUndoClipboard undoSlots;
  std::map<std::string, TUnitWave*> documents;
  std::set<std::string> otherNames;
};

// The sound tests' fixture (pool, idle engine, recorded boxes) with the two recording windows.
class WaveDocTest : public SoundTest {
 protected:
  // The snapshot's and the clipboard's samples live in the pool.
  ~WaveDocTest() override {
    mainWindow.undoSlots.DeleteUndo();
    mainWindow.undoSlots.ClearClipBoardSound();
  }

  // 0, 1, 2, ... (wrapping at 16 bits).
  static Samples Ramp(int count) {
    Samples s(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) s[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
    return s;
  }
  // A document of a mono sound, linked to the recording window.
  std::unique_ptr<TUnitWave> MonoDoc(const Samples& samples, std::int32_t freq = 8000, std::int16_t bytes = 2) {
    return Linked(new TUnitWave(new MonoSound(MakeWave(samples), freq, bytes), "Wave 1", ""));
  }
  std::unique_ptr<TUnitWave> StereoDoc(const Samples& left, const Samples& right, std::int32_t freq = 8000,
                                       std::int16_t bytes = 2) {
    return Linked(new TUnitWave(new StereoSound(MakeWave(left), MakeWave(right), freq, bytes), "Wave 1", ""));
  }
  // An empty document of a format, linked to the recording window.
  std::unique_ptr<TUnitWave> EmptyDoc(std::int16_t channels, std::int32_t freq, std::int16_t bytes) {
    return Linked(new TUnitWave(TWaveFileProps(channels, freq, bytes), "Wave 1", ""));
  }
  std::unique_ptr<TUnitWave> Linked(TUnitWave* doc) {
    doc->SetForm(&window);
    return std::unique_ptr<TUnitWave>(doc);
  }

  static std::vector<std::string> Texts(const std::vector<RecordedMessage>& messages) {
    std::vector<std::string> texts;
    for (const auto& m : messages) texts.push_back(m.text);
    return texts;
  }
  int AssertionBoxes() const {
    int n = 0;
    for (const auto& m : sink.messages()) n += m.caption == "Assertion failed";
    return n;
  }

  RecordingWaveWindow window;
  RecordingMainWindow mainWindow;
};
