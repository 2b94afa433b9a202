// Music to sound: the job's body renders the expanded music through the
// players into the music's sound, sample for sample as the players' own
// calls would, within the window of the margins, which it widens.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "factory/unitSnt.h"
#include "music/MuzStave.h"
#include "music/MuzTreePart.h"
#include "factory/sntInOut.h"
#include "tests/jobs/fake_job_host.h"
#include "tests/support/builtin_templates.h"
#include "tests/music/music_to_sound_fixture.h"

namespace {

unitValue Integer(double v) { return unitValue(GHDInteger, v, EHNone); }

double PeriodOf(double semitonesFromA4) { return 1.0 / (440.0 * std::pow(2.0, semitonesFromA4 / 12.0)); }

// Two staves, a chord and a triplet in a part played twice, the second pass
// an octave up through turns, then a part whose tempo doubles.
TEST_F(MusicToSoundTest, TheJobsWaveEqualsThePlayersDirectCalls) {
  TCompoundPlayer* sampler = Sampler();
  TCompoundPlayer* form = Form();
  TNoteStave* one = Staff("Sampler");
  TNoteStave* two = Staff("Form");
  two->GetSelectedNoteGroup()->SetOutputVolumeFactor(unitValue(GHDFactor, 0.8, EHPerc));

  TSinglePartMuz* a = Single(one, 1.0);
  b.Note(a, one, 0.0, 5)->SetAccord(accordNormal, accord4None, 0);  // A4 major: 0, 4, 7 semitones
  for (int i = 0; i < 3; ++i) b.Note(a, two, 0.0, 7, 8, 0, 3, i);    // a C5 triplet sharing one eighth
  auto* turns = new TSelectPartMuz(&music, a, PartTempoFactor(1.0), PartTempoFactor(1.0));
  turns->AddTurnItem(Integer(1), Integer(0), PartTempoFactor(1.0));
  turns->AddTurnItem(Integer(2), Integer(12), PartTempoFactor(1.0));
  auto* repeat = new TLoopPartMuz(&music, turns, Integer(2), PartTempoFactor(1.0), PartTempoFactor(1.0));
  TSinglePartMuz* ramp = Single(one, 1.0, 1.0, 2.0);  // tempo 1.0 s down to 0.5 s per whole note
  b.Note(ramp, one, 0.5, 5);
  Root(new TConcatPartMuz(&music, repeat, ramp));

  TActionCreateSound job(&doc);
  ASSERT_TRUE(Run(job));

  // The calls as worked out by hand, in the order of the part's list (the
  // first triplet member stands before the chord): pass 1 at 0 s, pass 2 at 1 s twelve
  // semitones up; the ramp's note at position 0.5 gets the tempo halfway to
  // it, 1 + 0.25 * (0.5 - 1) = 0.875, and starts at 2 + 0.5 * 0.875 s. The
  // music is 2.75 s long and 3 whole notes; the window -1 .. 7.75 s.
  struct Call {
    TCompoundPlayer* player;
    double semitones, position, start, length, tempo, output;
  };
  const double third = 1.0 / 24;  // each member of the triplet
  const Call calls[] = {
      {form, 3, 0, 0, third, 1, 0.8},
      {sampler, 0, 0, 0, 0.25, 1, 1.0},
      {sampler, 4, 0, 0, 0.25, 1, 1.0},
      {sampler, 7, 0, 0, 0.25, 1, 1.0},
      {form, 3, third, third, third, 1, 0.8},
      {form, 3, 2 * third, 2 * third, third, 1, 0.8},
      {form, 15, 1, 1, third, 1, 0.8},
      {sampler, 12, 1, 1, 0.25, 1, 1.0},
      {sampler, 16, 1, 1, 0.25, 1, 1.0},
      {sampler, 19, 1, 1, 0.25, 1, 1.0},
      {form, 15, 1 + third, 1 + third, third, 1, 0.8},
      {form, 15, 1 + 2 * third, 1 + 2 * third, third, 1, 0.8},
      {sampler, 0, 2.5, 2.4375, 0.25, 0.875, 1.0},
  };
  TMuzSoundPart expected(1, kFreq, 2, AddToSilCut, -1.0, -1.0, 7.75);
  for (const Call& c : calls) {
    TPlayedNote note = Note(PeriodOf(c.semitones), c.start, c.length, c.tempo, 1, 0.5, c.output);
    note.MusicPosition = c.position;
    note.TotalMusicBars = 3.0;
    TOnePlayerStackItem* stack = nullptr;
    std::string error;
    ASSERT_TRUE(c.player->RenderInto(expected, note, stack, error)) << error;
  }
  const Samples wave = ResultSamples(job);
  EXPECT_EQ(wave.size(), 8.75 * kFreq + 1);
  const Samples want = PartSamples(expected);
  ASSERT_EQ(wave.size(), want.size());
  for (std::size_t i = 0; i < wave.size(); ++i) ASSERT_EQ(wave[i], want[i]) << "sample " << i;
}

TEST_F(MusicToSoundTest, TheMarginsMakeTheWindowOfTheSound) {
  struct Case {
    const char* name;
    double duration;  // of the one single part, whole notes at 1 s each
    bool note;
    int samples;
    int firstSound;
  };
  const Case cases[] = {
      // 1 s of silence, the music, 5 s of silence, and one sample.
      {"four seconds of music", 4.0, true, 10 * kFreq + 1, kFreq},
      {"no notes: the silent window", 1.0, false, 7 * kFreq + 1, -1},
  };
  Sampler();
  TNoteStave* staff = Staff("Sampler");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSinglePartMuz* part = Single(staff, c.duration);
    if (c.note) b.Note(part, staff, 0.0, 5);
    Root(part);
    TActionCreateSound job(&doc);
    ASSERT_TRUE(Run(job));
    const Samples wave = ResultSamples(job);
    EXPECT_EQ(wave.size(), static_cast<std::size_t>(c.samples));
    EXPECT_EQ(NonZero(wave).first, c.firstSound);
    EXPECT_EQ(Margins(), (std::vector<double>{1, 5, 1, 5}));
  }
}

TEST_F(MusicToSoundTest, StereoMusicGivesAStereoSoundOfItsFormat) {
  music.SetWaveFileProps(TWaveFileProps(1, kFreq, 2), TWaveFileProps(2, 11025, 1));
  Sampler();
  TSinglePartMuz* part = nullptr;
  OneNote("Sampler", part);
  TActionCreateSound job(&doc);
  ASSERT_TRUE(Run(job));
  const TSountorySound* sound = job.GetResultSound();
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->GetMonoStereo(), 2);
  EXPECT_EQ(sound->GetSampleFreq(), 11025);
  EXPECT_EQ(sound->GetBytesPerSample(), 1);
  EXPECT_EQ(sound->GetValues(), 7 * 11025 + 1);
  EXPECT_EQ(Left(*sound->GetContentSoundConst()), Read(sound->GetContentSoundConst()->GetRightWave()));
  EXPECT_EQ(NonZero(Left(*sound->GetContentSoundConst())).first, 11025);
}

// A note whose sound reaches 2 s past the window: cut there or fitted, and
// either way the margins after grow by 2 s so that the next job holds it.
TEST_F(MusicToSoundTest, ASoundPastTheWindowIsCutOrFittedAndTheMarginsGrow) {
  struct Case {
    std::uint8_t mode;
    std::uint8_t modify;
    bool answer;
    int samples;
    std::vector<double> margins;
    std::size_t questions;
  };
  const std::vector<double> grown{1, 7, 1, 7};
  const std::vector<double> kept{1, 5, 1, 5};
  const Case cases[] = {
      {AddToSilCut, ModifyMarginAlways, true, 7 * kFreq + 1, grown, 0},
      {AddToSilFit, ModifyMarginAlways, true, 9 * kFreq, grown, 0},
      {AddToSilCut, ModifyMarginAsk, true, 7 * kFreq + 1, grown, 1},
      {AddToSilCut, ModifyMarginAsk, false, 7 * kFreq + 1, kept, 1},
      {AddToSilCut, ModifyMarginNever, true, 7 * kFreq + 1, kept, 0},
  };
  Sampler("Long", 8 * kFreq, 0);  // 8 s of a constant 100 at the note's own period
  TSinglePartMuz* part = nullptr;
  OneNote("Long", part);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.modify) + " " + std::to_string(c.answer));
    music.SetAllMargins(unitValue(GHDTime, 1.0, EHS), unitValue(GHDTime, 5.0, EHS));
    pref.AddToSilKind = c.mode;
    pref.ModifyMarginKind = c.modify;
    jobWindow.answer = c.answer;
    jobWindow.questions.clear();
    partsDialog.documents.clear();
    TActionCreateSound job(&doc);
    ASSERT_TRUE(Run(job));
    const Samples wave = ResultSamples(job);
    EXPECT_GE(wave.size(), static_cast<std::size_t>(c.samples));
    EXPECT_LE(wave.size(), static_cast<std::size_t>(c.samples) + 1);
    EXPECT_EQ(Margins(), c.margins);
    ASSERT_EQ(jobWindow.questions.size(), c.questions);
    if (c.questions > 0)
      EXPECT_EQ(jobWindow.questions[0],
                "Change the Margins of the Music? | The Margins need to expand to contain the whole music.");
    EXPECT_EQ(partsDialog.documents.size(), c.margins == grown ? 1u : 0u);
  }
  // With the grown margins the next job holds the whole note and asks nothing.
  pref.AddToSilKind = AddToSilCut;
  pref.ModifyMarginKind = ModifyMarginAsk;
  music.SetAllMargins(unitValue(GHDTime, 1.0, EHS), unitValue(GHDTime, 7.0, EHS));
  jobWindow.questions.clear();
  TActionCreateSound again(&doc);
  ASSERT_TRUE(Run(again));
  EXPECT_EQ(ResultSamples(again).size(), 9u * kFreq + 1);
  EXPECT_TRUE(jobWindow.questions.empty());
}

// A chord is three calls of the player; the factory one-player shows what
// each received, pitch offset and total bars included.
TEST_F(MusicToSoundTest, AChordIsThreeCallsWithTheAccordOffsetsOnThePitchOffset) {
  TUnitPlayers& set = Document("Set");
  TCompoundPlayer* player = AddPlayer(set, "Factory");
  TFactoryPlayerProps factory;
  factory.Factory = "Notes";
  AddOne(player)->SetFactoryPlayer(factory);
  TUnitSountory notes("Notes", "");
  frame.factories["Notes"] = &notes;
  runner.wave = Mono(Samples(10, 500), kFreq);
  TNoteStave* staff = Staff("Factory");
  TSinglePartMuz* part = Single(staff, 1.0);
  b.Note(part, staff, 0.25, 5)->SetAccord(accordNormal, accord4None, 0);
  auto* turns = new TSelectPartMuz(&music, part, PartTempoFactor(1.0), PartTempoFactor(1.0));
  turns->AddTurnItem(Integer(1), Integer(-12), PartTempoFactor(1.0));
  Root(turns);
  TActionCreateSound job(&doc);
  ASSERT_TRUE(Run(job));
  ASSERT_EQ(runner.runs.size(), 3u);
  const double semitones[] = {-12, -8, -5};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(runner.runs[i].Period, PeriodOf(semitones[i]), 1e-15);
    EXPECT_DOUBLE_EQ(runner.runs[i].StartTime, 0.25);
    EXPECT_DOUBLE_EQ(runner.runs[i].MusicPosition, 0.25);
    EXPECT_DOUBLE_EQ(runner.runs[i].TotalMusicBars, 1.0);
  }
}

TEST_F(MusicToSoundTest, MissingProcessorFactoriesFailOnlyWhenTheirKindProcesses) {
  struct Case {
    bool staffUses, groupUses, processStaves, processGroups;
    std::string error;
  };
  const Case cases[] = {
      {false, true, true, true,
       "Cannot create music: Cannot find Music Process Factory \"Group Proc\" for a Note Group."},
      {false, true, true, false, ""},
      {true, false, true, true, "Cannot create music: Cannot find Music Process Factory \"Staff Proc\" for a Stave."},
      {true, false, false, true, ""},
  };
  Sampler();
  TNoteStave* staff = Staff("Sampler");
  staff->SetSoundFactory("Staff Proc");
  staff->GetSelectedNoteGroup()->SetSoundFactory("Group Proc");
  TSinglePartMuz* part = Single(staff, 1.0);
  b.Note(part, staff, 0.0, 5);
  Root(part);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    staff->SetUseFactory(c.staffUses);
    staff->GetSelectedNoteGroup()->SetUseFactory(c.groupUses);
    TActionCreateSound job(&doc);
    job.ProcessStave = c.processStaves;
    job.ProcessNoteGroup = c.processGroups;
    std::string error;
    EXPECT_EQ(Run(job, error), c.error.empty());
    EXPECT_EQ(error, c.error);
    // Without processing the note plays through the music's own part.
    EXPECT_EQ(NonZero(ResultSamples(job)).first, c.error.empty() ? kFreq : -1);
    EXPECT_EQ(staff->GetSoundPart(), nullptr);
    EXPECT_EQ(staff->GetSelectedNoteGroup()->GetSoundPart(), nullptr);
    EXPECT_EQ(music.GetSoundPart(), nullptr);
  }
}

// A node chosen on the music parts dialog's result tab: the job renders a
// copy of its subtree (the dialog may drop its tree meanwhile) over the
// node's own times, not the nodes after it, and the margins stay.
TEST_F(MusicToSoundTest, AResultNodeSoundsItsSubtreeOnly) {
  Sampler();
  TNoteStave* staff = Staff("Sampler");
  TSinglePartMuz* first = Single(staff, 1.0);
  b.Note(first, staff, 0.0, 5);
  TSinglePartMuz* second = Single(staff, 2.0);
  b.Note(second, staff, 0.0, 5);
  Root(new TConcatPartMuz(&music, first, second));
  pref.ModifyMarginKind = ModifyMarginAlways;
  struct Case {
    const char* name;
    int node;  // 0 the first single part's node, 1 the second's
    int samples;
  };
  const Case cases[] = {
      {"first node: its second only", 0, 7 * kFreq + 1},
      {"second node: from 0 s to 8 s", 1, 8 * kFreq + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto dialogTree = std::make_unique<TTreeDataResult>(&music, nullptr, nullptr, 0, 0);
    music.FillResultTree(dialogTree.get(), nullptr, nullptr, nullptr);
    TTreeDataResult* node = dialogTree->GetFirstChildNode();
    if (c.node == 1) node = node->GetNextSiblingNode();
    TActionCreateSound job(&doc);
    job.ResultNode = node;
    const TUnitMuz::TSoundJobStart start = doc.PrepareCreateSound(job);
    EXPECT_EQ(start.NoteCount, 1);
    EXPECT_EQ(start.PositionStart, c.node);
    dialogTree.reset();
    std::string error;
    ASSERT_TRUE(doc.CreateSound(*engine, job, error)) << error;
    const Samples wave = ResultSamples(job);
    EXPECT_EQ(wave.size(), static_cast<std::size_t>(c.samples));
    // One note only, one second into the sound.
    EXPECT_EQ(NonZero(wave).first, kFreq);
    EXPECT_LT(NonZero(wave).second, 2 * kFreq);
    EXPECT_EQ(Margins(), (std::vector<double>{1, 5, 1, 5}));
  }
}

// A part that is off, generated on its own, plays as if it were on, and is
// off again after the job, whether the job succeeded or failed.
TEST_F(MusicToSoundTest, APartGeneratedOnItsOwnPlaysAndIsOffAgainAfterwards) {
  Sampler();
  TSinglePartMuz* part = nullptr;
  TNoteStave* staff = OneNote("Sampler", part);
  part->SetEnablePlayAndDraw(0, nullptr);
  for (const char* player : {"Sampler", "Nobody"}) {
    SCOPED_TRACE(player);
    staff->GetSelectedNoteGroup()->SetPlayer(player);
    TActionCreateSound job(&doc);
    job.Part = part;
    std::string error;
    const bool ok = Run(job, error);
    EXPECT_EQ(ok, std::string(player) == "Sampler") << error;
    if (ok) EXPECT_EQ(NonZero(ResultSamples(job)).first, kFreq);
    else EXPECT_EQ(error, "Cannot create music: Cannot find Player \"Nobody\" in Player Set \"Set\".");
    EXPECT_EQ(part->IsPlayForced(), 0);
    EXPECT_FALSE(part->IsEnabledPlayDraw());
  }
}

}  // namespace

namespace {

// Stops the job in its second run, as a factory stopped by the user fails.
class StoppingRunner : public FakeNotePlayerRunner {
 public:
  bool RunNotePlayer(TOnePlayer& player, const TNotePlayerInputs& in, TNotePlayerOutputs& out,
                     std::string& error) override {
    if (runs.size() + 1 == stopAt) {
      runs.push_back(in);
      RuntimeEngine().StopRun("Stopped by User.");
      error = "Stopped by user.";
      return false;
    }
    return FakeNotePlayerRunner::RunNotePlayer(player, in, out, error);
  }
  std::size_t stopAt = 2;
};

class MusicToSoundStopTest : public MusicToSoundTest {
 protected:
  // Three notes of a factory player a quarter apart.
  void ThreeFactoryNotes() {
    TCompoundPlayer* player = AddPlayer(Document("Set"), "Factory");
    TFactoryPlayerProps factory;
    factory.Factory = "Notes";
    AddOne(player)->SetFactoryPlayer(factory);
    frame.factories["Notes"] = &notes;
    TNoteStave* staff = Staff("Factory");
    TSinglePartMuz* part = Single(staff, 1.0);
    for (int i = 0; i < 3; ++i) b.Note(part, staff, 0.25 * i, 5);
    Root(part);
  }
  TUnitSountory notes{"Notes", ""};
};

// A user's Stop Run: the notes rendered so far are the result.
TEST_F(MusicToSoundStopTest, AStopRunKeepsTheNotesRenderedSoFar) {
  StoppingRunner stopping;
  stopping.wave = Mono(Samples(10, 500), kFreq);
  ThreeFactoryNotes();
  RuntimeEngine().SetState(engineRunning);
  TActionCreateSound job(&doc);
  ASSERT_TRUE(Run(job));
  EXPECT_EQ(stopping.runs.size(), 2u);  // the third note is not played
  const Samples wave = ResultSamples(job);
  EXPECT_EQ(wave.size(), 7u * kFreq + 1);
  EXPECT_EQ(NonZero(wave), std::make_pair(kFreq, kFreq + 10));
}

// A full pool is no stop of the user's: the job fails, nothing is left to
// play or open and the margins stay.
TEST_F(MusicToSoundStopTest, OutOfMemoryFailsTheJobAndKeepsTheMargins) {
  runner.wave = Mono(Samples(10, 500), kFreq);
  ThreeFactoryNotes();
  pref.ModifyMarginKind = ModifyMarginAlways;
  music.SetMargin(1, unitValue(GHDTime, 100000.0, EHS));  // 800 million samples
  RuntimeEngine().SetState(engineRunning);
  TActionCreateSound job(&doc);
  std::string error;
  EXPECT_FALSE(Run(job, error));
  EXPECT_EQ(error, "Cannot create music: Out of memory.");
  EXPECT_EQ(job.GetResultSound(), nullptr);
  EXPECT_EQ(Margins(), (std::vector<double>{1, 100000, 1, 5}));
  EXPECT_EQ(music.GetSoundPart(), nullptr);
}

// On a worker thread: the progress steps the dialog shows are handed over
// (the first and every ProgressEvery-th after it), and the margins change on
// the main thread, where the parts dialog hears of it.
TEST_F(MusicToSoundStopTest, OnTheWorkerProgressAndMarginsGoToTheMainThread) {
  struct Case {
    int every;
    std::vector<std::pair<int, double>> steps;  // step, position
  };
  const Case cases[] = {
      {1, {{2, 0.0}, {3, 0.25}, {4, 0.5}}},
      {2, {{3, 0.25}}},
      {3, {{4, 0.5}}},
      {0, {}},
  };
  runner.wave = Mono(Samples(10, 500), kFreq);
  ThreeFactoryNotes();
  pref.ModifyMarginKind = ModifyMarginAsk;
  FakeJobHost host;
  WithWorker(host);
  std::vector<std::pair<int, double>> steps;
  std::vector<std::thread::id> threads;
  engine->Hooks.ProgressCreateSound = [&](TActionCreateSound*, int step, double position) {
    steps.emplace_back(step, position);
    threads.push_back(std::this_thread::get_id());
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.every);
    steps.clear();
    music.SetAllMargins(unitValue(GHDTime, 1.0, EHS), unitValue(GHDTime, 5.0, EHS));
    music.SetMargin(3, unitValue(GHDTime, 4.0, EHS));  // below what the result needs
    partsDialog.threads.clear();
    auto job = std::make_unique<TActionCreateSound>(&doc);
    job->ProgressEvery = c.every;
    ASSERT_TRUE(engine->RunActionCreateSound(std::move(job), 100));
    host.ServeUntil([&] { return !engine->JobPending(); });
    ASSERT_TRUE(engine->GetResult()) << engine->GetMessage();
    EXPECT_EQ(steps, c.steps);
    for (std::thread::id id : threads) EXPECT_EQ(id, host.mainThread);
    EXPECT_EQ(Margins(), (std::vector<double>{1, 5, 1, 5}));
    ASSERT_EQ(partsDialog.threads.size(), 1u);
    EXPECT_EQ(partsDialog.threads[0], host.mainThread);
  }
  engine.reset();  // its worker goes before the host the worker belongs to
}

}  // namespace

namespace {

// The sound of one note while the music is edited: the note group's player
// at the music's tempo and format, no ramps or offsets; a chord is its
// notes added at their first samples into the first one's sound.
TEST_F(MusicToSoundTest, ANoteAloneSoundsThroughItsGroupsPlayer) {
  TCompoundPlayer* sampler = Sampler();
  TNoteStave* staff = Staff("Sampler");
  TSinglePartMuz* part = Single(staff, 1.0);
  TMuzNote* single = b.Note(part, staff, 0.5, 5);
  TMuzNote* chord = b.Note(part, staff, 0.0, 5);
  chord->SetAccord(accordNormal, accord4None, 0);
  Root(part);
  const auto direct = [&](double semitones) {
    bool success = true;
    std::string error;
    TPlayedNote note = Note(PeriodOf(semitones), 0.0, 0.25, 1.0, 1, 0.5, 1.0);
    note.TotalMusicBars = 1.0;
    TOnePlayerStackItem* stack = nullptr;
    std::unique_ptr<TSountorySound> sound(sampler->RenderNote(kFreq, 2, note, success, stack, error));
    EXPECT_TRUE(success) << error;
    return Left(*sound->GetContentSoundConst());
  };

  ASSERT_TRUE(single->CanSound());
  std::unique_ptr<TSountorySound> alone(single->CreateSymbolSound());
  ASSERT_NE(alone, nullptr);
  EXPECT_EQ(Left(*alone->GetContentSoundConst()), direct(0));

  Samples sum = direct(0);
  for (double semitones : {4.0, 7.0}) {
    const Samples other = direct(semitones);
    for (std::size_t i = 0; i < other.size() && i < sum.size(); ++i) sum[i] += other[i];
  }
  std::unique_ptr<TSountorySound> three(chord->CreateSymbolSound());
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(Left(*three->GetContentSoundConst()), sum);
}

TEST_F(MusicToSoundTest, ANoteWhosePlayerCannotSoundGivesNothing) {
  Sampler();
  TCompoundPlayer* missingWave = AddPlayer(*players, "No Wave");
  AddOne(missingWave)->SetSimpleSampler(Simple("not open", 1.0 / 440));
  TNoteStave* staff = Staff("Sampler");
  TSinglePartMuz* part = Single(staff, 1.0);
  TMuzNote* note = b.Note(part, staff, 0.0, 5);
  Root(part);
  struct Case {
    const char* set;
    const char* player;
  };
  for (const Case& c : {Case{"Not Open", "Sampler"}, Case{"Set", "Nobody"}, Case{"Set", "No Wave"}}) {
    SCOPED_TRACE(std::string(c.set) + " " + c.player);
    staff->GetSelectedNoteGroup()->SetPlayerSet(c.set);
    staff->GetSelectedNoteGroup()->SetPlayer(c.player);
    EXPECT_FALSE(note->CanSound());
    EXPECT_EQ(note->CreateSymbolSound(), nullptr);
  }
  EXPECT_TRUE(sink.messages().empty());
}

}  // namespace

namespace {

// Two music processor factories: "Through" hands its "Wave" on as it came,
// "Nothing" feeds its "Wave" with nothing.
class MusicProcessorTest : public MusicToSoundTest {
 protected:
  MusicProcessorTest() {
    InstallBuiltinTemplates();
    through.InitRole(sntRoleMusicProcessor);
    through.FindOutput("Wave")->Connect(through.FindInput("Wave"));
    nothing.InitRole(sntRoleMusicProcessor);
    frame.factories["Through"] = &through;
    frame.factories["Nothing"] = &nothing;
  }
  ~MusicProcessorTest() override { frame.factories.clear(); }

  TUnitSountory through{"Through", ""};
  TUnitSountory nothing{"Nothing", ""};
};

// Music processor factories on a staff and on a note group: one that hands
// its "Wave" on unchanged leaves the music as it was, merged back at its
// place; one whose "Wave" is fed by nothing fails the job with its text and
// leaves no part behind.
TEST_F(MusicProcessorTest, ProcessorsRunOnTheirPartsAndMergeThemBack) {
  Sampler();
  TNoteStave* staff = Staff("Sampler");
  TNoteStave* other = Staff("Sampler");
  TSinglePartMuz* part = Single(staff, 1.0);
  b.Note(part, staff, 0.0, 5);
  b.Note(part, other, 0.5, 7);
  Root(part);
  TActionCreateSound plain(&doc);
  ASSERT_TRUE(Run(plain));
  const Samples unprocessed = ResultSamples(plain);

  struct Case {
    const char* staffFactory;
    const char* groupFactory;
    std::string error;
  };
  const std::string noWave =
      "Cannot create music: Cannot run Factory \"Nothing\" :\nValidation failed: Output \"Wave\" is mandatory.";
  const Case cases[] = {
      {"Through", "", ""},
      {"", "Through", ""},
      {"Through", "Through", ""},
      {"", "Nothing", noWave},
      {"Nothing", "Through", noWave},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.staffFactory) + " / " + c.groupFactory);
    staff->SetUseFactory(*c.staffFactory != 0);
    staff->SetSoundFactory(c.staffFactory);
    staff->GetSelectedNoteGroup()->SetUseFactory(*c.groupFactory != 0);
    staff->GetSelectedNoteGroup()->SetSoundFactory(c.groupFactory);
    TActionCreateSound job(&doc);
    std::string error;
    EXPECT_EQ(Run(job, error), c.error.empty());
    EXPECT_EQ(error, c.error);
    if (c.error.empty()) EXPECT_EQ(ResultSamples(job), unprocessed);
    else EXPECT_EQ(job.GetResultSound(), nullptr);
    EXPECT_EQ(staff->GetSoundPart(), nullptr);
    EXPECT_EQ(staff->GetSelectedNoteGroup()->GetSoundPart(), nullptr);
    EXPECT_EQ(music.GetSoundPart(), nullptr);
  }
}

}  // namespace

namespace {

// A staff that does not play and draw, generated on its own, plays; its
// processor is found like that of any staff that plays.
TEST_F(MusicProcessorTest, AStaffGeneratedOnItsOwnRunsItsProcessor) {
  Sampler();
  TSinglePartMuz* part = nullptr;
  TNoteStave* staff = OneNote("Sampler", part);
  staff->SetEnablePlayAndDraw(0);
  TActionCreateSound plain(&doc);
  plain.Stave = staff;
  ASSERT_TRUE(Run(plain));
  const Samples unprocessed = ResultSamples(plain);
  EXPECT_EQ(NonZero(unprocessed).first, kFreq);

  staff->SetUseFactory(1);
  staff->SetSoundFactory("Through");
  TActionCreateSound processed(&doc);
  processed.Stave = staff;
  ASSERT_TRUE(Run(processed));
  EXPECT_EQ(ResultSamples(processed), unprocessed);
  EXPECT_EQ(AssertionBoxes(), 0);
}

}  // namespace
