// The main window with one open document of every kind a save writes (a
// wave, a music, a player set and a factory), for the tables of tests over
// every writer; the project's files are let go of at the end.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "factory/ui/FormSountories.h"
#include "factory/unitSnt.h"
#include "music/unitmuz.h"
#include "music/unitplay.h"
#include "project/ProjectManager.h"
#include "tests/app/wave_documents_fixture.h"

class EveryKindTest : public WaveDocumentsTest {
 protected:
  ~EveryKindTest() override {
    ProjectManager->SetWriteFile("");
    ProjectManager->SetReadFile("");
  }

  // The names in a folder, sorted.
  static std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Opens take.wav (one channel of 100 frames) and a new music, player set
  // and factory, as the user does; asserts that no box came.
  void OpenOneOfEach() {
    take = WriteWave("take.wav", 1, 100);
    form.OpenWaveFile(take);
    wave = dynamic_cast<TUnitWave*>(form.GetActiveUnitWave());
    ASSERT_NE(wave, nullptr);
    form.ActionSet->Action(act_FileNewMuz)->trigger();
    music = dynamic_cast<TUnitMuz*>(form.ActionSet->GetActiveUnitMuz());
    ASSERT_NE(music, nullptr);
    form.ActionSet->Action(act_FileNewPlay)->trigger();
    players = dynamic_cast<TUnitPlayers*>(form.ActionSet->GetActiveUnitPlayers());
    ASSERT_NE(players, nullptr);
    form.ActionSet->Action(act_FileNewFactory)->trigger();
    ASSERT_NE(TFormFactories::Instance(), nullptr);
    factory = TFormFactories::Instance()->GetCurrentFactory();
    ASSERT_NE(factory, nullptr);
    Spin(10);
    ASSERT_TRUE(Boxes().empty()) << Boxes()[0];
  }

  std::string take;  // the wave's file
  TUnitWave* wave = nullptr;
  TUnitMuz* music = nullptr;
  TUnitPlayers* players = nullptr;
  TUnitSountory* factory = nullptr;
};
