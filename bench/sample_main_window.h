// For the player benchmarks: the wave main window the sampling one-players
// ask for their sample waves by name; every other call gets the stand-in's
// answer. The samples belong to the benchmark.
#pragma once

#include <string>
#include <vector>

#include "wave/WaveMainWindow.h"
#include "wave/unitwave.h"

class SampleMainWindow : public TWaveMainWindowStandIn {
 public:
  TUnitWave* FindWaveDocument(const std::string& name) override {
    for (TUnitWave* sample : samples)
      if (sample->GetName() == name) return sample;
    return nullptr;
  }
  std::vector<TUnitWave*> samples;
};
