// Fixture of the music-to-sound tests: a music document built in code, players
// documents of Simple One Samplers and Repeat Wave Forms over wave documents
// in the pool, an engine without a worker (its hand-overs run at once) and a
// main window that answers the margins question and records it.
#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "document/Pref.h"
#include "document/WaveFileProps.h"
#include "factory/runtime/ActionCreateSound.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "music/MuzCompoundPlayer.h"
#include "music/MuzResultTree.h"
#include "music/MuzSelectPartItem.h"
#include "music/unitmuz.h"
#include "music/unitmuzPartsDialog.h"
#include "tests/music/players_fixture.h"
#include "tests/support/muz_builder.h"

// Answers the engine's questions and records them; opens no window.
class FakeMusicJobWindow : public TRuntimeMainWindow {
 public:
  void SetRunState(int) override {}
  bool AskYesNo(const std::string& text, const std::string& caption) override {
    questions.push_back(text + " | " + caption);
    return answer;
  }
  void NewWaveWindowFromSound(const std::string&, std::int32_t, std::int32_t, Sound*, TFileUnit*) override {}
  void RefreshTableWindowRows() override {}

  bool answer = true;
  std::vector<std::string> questions;
};

// Records which document the parts dialog was told about, and on which thread.
class MarginsPartsDialog : public TMuzPartsDialog {
 public:
  MarginsPartsDialog() : previous(SetMuzPartsDialog(this)) {}
  ~MarginsPartsDialog() override { SetMuzPartsDialog(previous); }
  MarginsPartsDialog(const MarginsPartsDialog&) = delete;
  MarginsPartsDialog& operator=(const MarginsPartsDialog&) = delete;
  void NotifyPartsDialogDocument(TUnitMuz& document) override {
    documents.push_back(&document);
    threads.push_back(std::this_thread::get_id());
  }
  void NotifyPartsDialogPartTree(TUnitMuz&) override {}
  void NotifyPartsDialogNames(TUnitMuz&) override {}
  void NotifyPartsDialogNoteGroup(TNoteGroup*, TUnitMuz&) override {}
  void NotifyPartsDialogStave(TNoteStave*, TUnitMuz&) override {}

  std::vector<TUnitMuz*> documents;
  std::vector<std::thread::id> threads;
  TMuzPartsDialog* previous;
};

class MusicToSoundTest : public PlayersTest {
 protected:
  static constexpr std::int32_t kFreq = 8000;

  MusicToSoundTest() {
    music.SetWaveFileProps(TWaveFileProps(1, kFreq, 2), TWaveFileProps(1, kFreq, 2));
    pref.ModifyMarginKind = ModifyMarginNever;
  }

  // A players document "Set" with a Simple One Sampler on a wave "S" of a
  // ramp of samples (basic period 1/440 s).
  TCompoundPlayer* Sampler(const std::string& name = "Sampler", int samples = 400, int scale = 10) {
    if (!players) players = &Document("Set");
    Samples ramp(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i) ramp[static_cast<std::size_t>(i)] = 100 + (i * scale) % 3000;
    AddSampleWave("S" + name, ramp);
    TCompoundPlayer* player = AddPlayer(*players, name);
    AddOne(player)->SetSimpleSampler(Simple("S" + name, 1.0 / 440));
    return player;
  }
  // A Repeat Wave Form on a wave "F" of 40 samples.
  TCompoundPlayer* Form(const std::string& name = "Form") {
    if (!players) players = &Document("Set");
    Samples form(40);
    for (int i = 0; i < 40; ++i) form[static_cast<std::size_t>(i)] = (i - 20) * 150;
    AddSampleWave("F" + name, form);
    TCompoundPlayer* player = AddPlayer(*players, name);
    TRepeatWaveFormProps props;
    props.SampleWave = unitUnitWave("F" + name);
    AddOne(player, 0.9)->SetRepeatWaveForm(props);
    return player;
  }
  void AddSampleWave(const std::string& name, const Samples& samples) {
    auto doc = MonoDoc(samples, kFreq);
    doc->Name = name;
    mainWindow.documents[name] = doc.get();
    waves.push_back(std::move(doc));
  }

  // A staff whose one note group plays the player of "Set".
  TNoteStave* Staff(const std::string& player) {
    TNoteStave* staff = b.AddStaff();
    staff->GetSelectedNoteGroup()->SetPlayerSet("Set");
    staff->GetSelectedNoteGroup()->SetPlayer(player);
    return staff;
  }
  // A single part of the given duration (a quarter rest on the staff ends it).
  TSinglePartMuz* Single(TNoteStave* staff, double duration, double tempoStart = 1.0, double tempoEnd = 1.0) {
    TSinglePartMuz* part = b.NewSingle();
    b.Rest(part, staff, duration - 0.25);
    part->SetTempoStart(PartTempoFactor(tempoStart));
    part->SetTempoEnd(PartTempoFactor(tempoEnd));
    return part;
  }
  void Root(TPartMuz* part) { delete music.SetRootChild(part); }
  // Music of one whole note's part with an A4 quarter at its start on a
  // staff of the player.
  TNoteStave* OneNote(const std::string& player, TSinglePartMuz*& part) {
    TNoteStave* staff = Staff(player);
    part = Single(staff, 1.0);
    b.Note(part, staff, 0.0, 5);
    Root(part);
    return staff;
  }

  // The job's start on the main thread and its body, at once.
  bool Run(TActionCreateSound& job, std::string& error) {
    doc.PrepareCreateSound(job);
    return doc.CreateSound(*engine, job, error);
  }
  bool Run(TActionCreateSound& job) {
    std::string error;
    const bool ok = Run(job, error);
    EXPECT_TRUE(ok) << error;
    return ok;
  }
  static Samples ResultSamples(const TActionCreateSound& job) {
    const TSountorySound* handle = job.GetResultSound();
    if (handle == nullptr || handle->GetContentSoundConst() == nullptr) return {};
    return Left(*handle->GetContentSoundConst());
  }
  // An engine whose jobs run on the host's worker threads, with the music
  // side's hooks: the start on the main thread and the body on the worker.
  void WithWorker(TJobThreadHost& host) {
    engine.reset();
    engine = std::make_unique<TRuntimeEngine>(&host, &jobWindow);
    engine->Hooks.PrepareCreateSound = [this](TActionCreateSound* job) { doc.PrepareCreateSound(*job); };
    engine->Hooks.GenerateSound = [this](TActionCreateSound* job, std::string& error) {
      return doc.CreateSound(*engine, *job, error);
    };
  }

  // The four margins in seconds: before and after the notes, before and after the result.
  std::vector<double> Margins() const {
    return {music.GetMarginBefore().GetValue(), music.GetMarginAfter().GetValue(),
            music.GetMarginBeforeResult().GetValue(), music.GetMarginAfterResult().GetValue()};
  }

  TPrefMusic pref;
  TUnitMuz doc{"Music 1", "", &pref};
  TMuzData& music = doc.GetMuzData();
  MuzBuilder b{music};
  FakeMusicJobWindow jobWindow;
  // Without a worker; WithWorker replaces it by one on a worker thread.
  std::unique_ptr<TRuntimeEngine> engine = std::make_unique<TRuntimeEngine>(nullptr, &jobWindow);
  MarginsPartsDialog partsDialog;
  TUnitPlayers* players = nullptr;
};
