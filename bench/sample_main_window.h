// For the player benchmarks: the wave main window the sampling one-players
// ask for their sample waves by name; nothing else is asked while notes are
// rendered. The samples belong to the benchmark.
#pragma once

#include <string>
#include <vector>

#include "sound/SoundContainer.h"
#include "wave/WaveMainWindow.h"
#include "wave/unitwave.h"

class SampleMainWindow : public TWaveMainWindow {
 public:
  void WaveSelectionChanged(TWaveWindow*) override {}
  void CreateUndoPoint(TUnitWave*) override {}
  void DropUndoOfDocument(TUnitWave*) override {}
  void SetClipBoardSound(TSountorySound* handle) override { delete handle; }
  TSountorySound* GetClipBoardSound() override { return nullptr; }
  bool HasClipBoardSound() override { return false; }
  TUnitWave* FindWaveDocument(const std::string& name) override {
    for (TUnitWave* sample : samples)
      if (sample->GetName() == name) return sample;
    return nullptr;
  }
  std::string MakeNameUniqueByUnderscore(const std::string& name, bool& changed) override {
    changed = false;
    return name;
  }
  std::vector<TUnitWave*> samples;
};
