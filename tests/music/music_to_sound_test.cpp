// Music to sound: the job's body renders the expanded music through the
// players into the music's sound, sample for sample as the players' own
// calls would, within the window of the margins, which it widens.
#include <gtest/gtest.h>

#include <cmath>

#include "factory/unitSnt.h"
#include "music/MuzStave.h"
#include "music/MuzTreePart.h"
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
  TNoteStave* staff = Staff("Long");
  TSinglePartMuz* part = Single(staff, 1.0);
  b.Note(part, staff, 0.0, 5);
  Root(part);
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
    ASSERT_TRUE(doc.CreateSound(engine, job, error)) << error;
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
  TNoteStave* staff = Staff("Sampler");
  TSinglePartMuz* part = Single(staff, 1.0);
  b.Note(part, staff, 0.0, 5);
  Root(part);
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
