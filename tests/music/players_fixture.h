// Shared fixture of the players tests: a sample pool and a recording main
// window (tests/wave/wave_fixture.h) that finds wave documents by name, a
// players frame that finds compound players and factories, a note-player
// runner double, and helpers that read a sound part back.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "music/MuzNotePlayerRun.h"
#include "music/MuzSoundPart.h"
#include "music/PlayersFrame.h"
#include "music/unitplay.h"
#include "sound/SoundContainer.h"
#include "tests/wave/wave_fixture.h"

// Finds players in the documents listed, factories by name.
class FakePlayersFrame : public TPlayersFrame {
 public:
  FakePlayersFrame() : previous(SetPlayersFrame(this)) {}
  ~FakePlayersFrame() override { SetPlayersFrame(previous); }
  FakePlayersFrame(const FakePlayersFrame&) = delete;
  FakePlayersFrame& operator=(const FakePlayersFrame&) = delete;

  TCompoundPlayer* FindPlayer(const std::string& playersName, const std::string& playerName) override {
    for (TUnitPlayers* document : documents) {
      if (document->GetName() == playersName) return document->FindPlayer(playerName);
    }
    return nullptr;
  }
  TUnitSountory* FindFactoryDocument(const std::string& name) override {
    auto it = factories.find(name);
    return it != factories.end() ? it->second : nullptr;
  }

  std::vector<TUnitPlayers*> documents;
  std::map<std::string, TUnitSountory*> factories;
  TPlayersFrame* previous;
};

// Stands in for the factory runtime: records what a run received and gives
// back a sound it keeps, or fails with a text.
class FakeNotePlayerRunner : public TNotePlayerRunner {
 public:
  FakeNotePlayerRunner() : previous(SetNotePlayerRunner(this)) {}
  ~FakeNotePlayerRunner() override { SetNotePlayerRunner(previous); }
  FakeNotePlayerRunner(const FakeNotePlayerRunner&) = delete;
  FakeNotePlayerRunner& operator=(const FakeNotePlayerRunner&) = delete;

  int MaxDepth() override { return maxDepth; }
  bool RunNotePlayer(TOnePlayer& player, const TNotePlayerInputs& in, TNotePlayerOutputs& out,
                     std::string& error) override {
    runs.push_back(in);
    players.push_back(&player);
    if (!failure.empty()) {
      error = failure;
      return false;
    }
    out.Wave = wave.get();
    out.HorizontalShift = horizontalShift;
    out.Keep = keep;
    return true;
  }

  int maxDepth = 7;
  std::shared_ptr<Sound> wave;  // the run's "Wave" output, owned by the run
  std::shared_ptr<void> keep = std::make_shared<int>(0);
  double horizontalShift = 0.0;
  std::string failure;
  std::vector<TNotePlayerInputs> runs;
  std::vector<TOnePlayer*> players;
  TNotePlayerRunner* previous;
};

class PlayersTest : public WaveDocTest {
 protected:
  // A mono or stereo document of a constant value, registered under its name.
  TUnitWave* AddWave(const std::string& name, int count, int value, std::int32_t freq = 8000, bool stereo = false) {
    const Samples samples(static_cast<std::size_t>(count), value);
    auto doc = stereo ? StereoDoc(samples, samples, freq) : MonoDoc(samples, freq);
    doc->Name = name;
    TUnitWave* raw = doc.get();
    mainWindow.documents[name] = raw;
    waves.push_back(std::move(doc));
    return raw;
  }

  // A compound player of the one-players, in a document of the frame.
  TUnitPlayers& Document(const std::string& name) {
    documents.push_back(std::make_unique<TUnitPlayers>(name, ""));
    frame.documents.push_back(documents.back().get());
    return *documents.back();
  }
  static TCompoundPlayer* AddPlayer(TUnitPlayers& document, const std::string& name, double inputFactor = 1.0) {
    auto* player = new TCompoundPlayer(&document, name, unitValue(GHDFactor, inputFactor, EHNone, VDPositive));
    TCompoundPlayer* last = document.GetFirstPlayer();
    while (last != nullptr && last->GetNext() != nullptr) last = last->GetNext();
    document.InsertPlayerAfter(last, player);
    if (document.GetCurrentPlayer() == nullptr) document.SetCurrentPlayer(player);
    return player;
  }
  // A one-player at the end of the chain: volume, FreqUp (Hz), FreqFactor, TimeOffset (s).
  static TOnePlayer* AddOne(TCompoundPlayer* player, double volume = 1.0, double freqUp = 0.0,
                            double freqFactor = 1.0, double timeOffset = 0.0) {
    auto* one = new TOnePlayer(player, unitValue(GHDFactor, volume, EHPerc), unitValue(GHDFrequency, freqUp, EHHZ),
                               unitValue(GHDFactor, freqFactor, EHNone), unitValue(GHDTime, timeOffset, EHMS), false,
                               unitValue(GHDBalanceAngle, 0.0, EHNone), 0, false);
    TOnePlayer* last = player->GetStartOnePlayer();
    while (last != nullptr && last->GetNext() != nullptr) last = last->GetNext();
    player->InsertOnePlayerAfter(last, one);
    if (player->GetCurrentOnePlayer() == nullptr) player->SetCurrentOnePlayer(one);
    return one;
  }
  static TSimpleSamplerProps Simple(const std::string& wave, double basicPeriod) {
    TSimpleSamplerProps props;
    props.SampleWave = unitUnitWave(wave);
    props.BasicFreq = unitValue(GHDTime, basicPeriod, EHHZ, VDPositiveNotZero);
    return props;
  }
  static TReferencePlayerProps Reference(const std::string& set, const std::string& player, double input = 1.0) {
    TReferencePlayerProps props;
    props.PlayerSet = set;
    props.Player = player;
    props.InputVolumeFactor = unitValue(GHDFactor, input, EHPerc, VDPositive);
    return props;
  }

  // A note of the period (s), start time, length (whole notes) and tempo (s per whole note).
  static TPlayedNote Note(double period, double start, double length, double tempo, std::int16_t channels = 1,
                          double input = 1.0, double output = 1.0) {
    TPlayedNote note;
    note.Period = period;
    note.StartTime = start;
    note.Length = length;
    note.Tempo = tempo;
    note.Channels = channels;
    note.InputVolume = input;
    note.OutputVolume = output;
    return note;
  }

  // The samples of a part's sound (left channel).
  static Samples PartSamples(const TMuzSoundPart& part) {
    return Left(*part.GetSound()->GetContentSoundConst());
  }
  // Index of the first and one past the last sample that is not zero; -1, -1 when all are zero.
  static std::pair<int, int> NonZero(const Samples& samples) {
    int first = -1;
    int last = -1;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      if (samples[i] == 0) continue;
      if (first < 0) first = static_cast<int>(i);
      last = static_cast<int>(i) + 1;
    }
    return {first, last};
  }

  FakePlayersFrame frame;
  FakeNotePlayerRunner runner;
  std::vector<std::unique_ptr<TUnitWave>> waves;
  std::vector<std::unique_ptr<TUnitPlayers>> documents;
};
