// The real main window for the tests of music to sound: a wave window
// "sample" that the default player of a new players document samples, new
// music of a given format whose first staff plays that player, and the waits
// for a job on the real worker.
#pragma once

#include <QApplication>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "document/Pref.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "factory/ui/FormSountories.h"
#include "factory/unitSnt.h"
#include "foundation/guialg.h"
#include "music/MuzCompoundPlayer.h"
#include "music/MuzData.h"
#include "music/MuzNotePlay.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"
#include "music/ui/DMusGenerateProgress.h"
#include "music/unitmuz.h"
#include "music/unitplay.h"
#include "sound/sound.h"
#include "tests/app/player_window_fixture.h"

// The first and the last sample that is not silent, or -1, -1.
inline std::pair<int, int> Sounding(const std::vector<std::int16_t>& samples) {
  int first = -1;
  int last = -1;
  for (int i = 0; i < static_cast<int>(samples.size()); ++i) {
    if (samples[static_cast<std::size_t>(i)] == 0) continue;
    if (first < 0) first = i;
    last = i;
  }
  return {first, last};
}

class MusicSoundWindows : public PlayerWindowTest {
 protected:
  MusicSoundWindows(std::int32_t sampleFreq, std::int16_t channels)
      : sampleFreq(sampleFreq), channels(channels), previousSink(GetMessageSink()) {
    InstallQtMessageSink();
  }
  ~MusicSoundWindows() override {
    Engine().StopJobAndWait();
    SetMessageSink(previousSink);
  }

  TRuntimeEngine& Engine() { return *form.GetRuntimeEngine(); }

  // The players document "Players 1" with its default player, whose sampler
  // plays the wave window "sample" (800 samples of 1000, mono).
  TCompoundPlayer* SamplerPlayers() {
    Wave* wave = NewWave(800);
    for (int i = 0; i < 800; ++i) wave->data[i] = 1000;
    OpenWindow(new MonoSound(wave, sampleFreq, 2), "sample");
    players = form.NewPlayersDocument("Players");
    Spin(10);
    return players->GetFirstPlayer();
  }
  // The same player plays through the factory "Notes" of the factories window.
  void FactoryPlayers() {
    TCompoundPlayer* player = SamplerPlayers();
    TFactoryPlayerProps props;
    props.Factory = "Notes";
    player->GetStartOnePlayer()->SetFactoryPlayer(props);
    form.FactoriesWindowStateForProject();
    TFormFactories::Instance()->AddFactory(new TUnitSountory("Notes", ""));
  }
  // New music in the fixture's format whose first staff plays the first
  // player of "Players 1": quarter notes on A at 0, 1/4, 1/2 ...
  TUnitMuz* Music(int notes = 3) {
    form.FileNewMuzExecute();
    music = dynamic_cast<TUnitMuz*>(form.ActionSet->GetActiveMusicWindow()->Document);
    TMuzData& data = music->GetMuzData();
    data.SetWaveFileProps(TWaveFileProps(channels, sampleFreq, 2), TWaveFileProps(channels, sampleFreq, 2));
    TSinglePartMuz* part = data.GetFirstSinglePart();
    TNoteStave* staff = data.GetStartStave();
    TNoteGroup* group = staff->GetStartNoteGroup();
    group->SetPlayerSet(players != nullptr ? players->GetName() : "Nowhere");
    group->SetPlayer(players != nullptr ? players->GetFirstPlayer()->GetNamePlayer() : "Nobody");
    for (int i = 0; i < notes; ++i) {
      part->InsertSymbol(new TMuzNote(&data, group, 4, 0, 0.25 * i, 5, staff, noteShiftNormal, 1, 0, noteArtNormal,
                                      part, drawStickUp, accordNone, accord4None, 0));
    }
    Spin(10);
    return music;
  }
  // The music's first note.
  TMuzNote* FirstNote() {
    for (TStaveSymbol* s = music->GetMuzData().GetFirstSinglePart()->GetFirstSymbol(); s; s = s->GetNext()) {
      if (auto* note = dynamic_cast<TMuzNote*>(s)) return note;
    }
    return nullptr;
  }
  void ActivateMusic() {
    for (QMdiSubWindow* sub : form.MdiArea->subWindowList()) {
      if (auto* child = dynamic_cast<TMDIChildBrumaphon*>(sub->widget()); child && child->Document == music) {
        form.MdiArea->setActiveSubWindow(sub);
      }
    }
    Spin(10);
  }
  // Waits for the job's end callback; false when it did not come.
  bool WaitForTheEnd() {
    SpinUntil([&] { return !Engine().JobPending(); });
    if (Engine().JobPending()) return false;
    Spin(5);
    Engine().ResetFinished();
    return true;
  }
  int SubWindows() { return form.MdiArea->subWindowList().size(); }
  TMDIChildWave* LastWaveWindow() {
    const QList<QMdiSubWindow*> list = form.MdiArea->subWindowList();
    return list.empty() ? nullptr : dynamic_cast<TMDIChildWave*>(list.back()->widget());
  }
  static TDlgMusGenerateProgress* ProgressWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* dialog = dynamic_cast<TDlgMusGenerateProgress*>(w)) return dialog;
    }
    return nullptr;
  }

  std::int32_t sampleFreq;
  std::int16_t channels;
  TMessageSink* previousSink;
  TUnitPlayers* players = nullptr;
  TUnitMuz* music = nullptr;
};
