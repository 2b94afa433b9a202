// One-players rendering and playing a note: each kind's length, volume and
// time shift worked out by hand, the frequency chain, balance, references
// and the mended limits.
#include <cmath>

#include "tests/music/players_fixture.h"

namespace {

class OnePlayerRenderTest : public PlayersTest {
 protected:
  // Renders the note through one on a stack of its own.
  bool RenderOne(TOnePlayer* one, const TPlayedNote& note, TRenderedNote& rendered, std::string& error) {
    TOnePlayerStackItem* stack = nullptr;
    PushOnePlayerStack(stack, one);
    const bool ok = one->Render(note, stack, rendered, error);
    PopOnePlayerStack(stack);
    return ok;
  }

  TUnitPlayers& set = Document("Set");
  TCompoundPlayer* player = AddPlayer(set, "P");
};

// The sample: 80 samples of 1000 at 8000 Hz unless a case says otherwise.
// Volume 50 %, input 0.8, output 0.5: V x in x out = 0.2. TimeOffset 0.01 s.
struct KindCase {
  const char* name;
  int kind;
  int sampleValues;
  int selBegin, selEnd;  // -1: no selection
  double basicPeriod;    // samplers with a pitch
  double period;         // the note's
  double length, tempo;  // D = length x tempo
  int values;            // of the rendered sound
  double volumeFactor;
  double timeShift;
  int firstValue;        // its first sample
};

TEST_F(OnePlayerRenderTest, EachKindRendersItsLengthVolumeAndShift) {
  const KindCase cases[] = {
      // ratio 2: trunc(79 x 2 + 1) samples; S = 0.
      {"simple, an octave lower", 3, 80, -1, -1, 1.0 / 440, 1.0 / 220, 0.25, 2.0, 159, 0.2, 0.01, 1000},
      // The ratio 0.99999999 is 1.0 in single precision: 80 samples, where the
      // double ratio would give trunc(79 x 0.99999999 + 1) = 79.
      {"simple, single-precision ratio", 3, 80, -1, -1, 1.0 / 440, 0.99999999 / 440, 0.25, 2.0, 80, 0.2, 0.01, 1000},
      // The selection does not matter to the simple sampler.
      {"simple, selection ignored", 3, 80, 20, 60, 1.0 / 440, 1.0 / 440, 0.25, 2.0, 80, 0.2, 0.01, 1000},
      // L = 80 / 8000 = 0.01 s, D = 0.5 s, n = trunc(50 + 0.5) = 50: 4000 samples; S = 0.
      {"roll out, whole sample", 6, 80, -1, -1, 1.0 / 440, 1.0 / 440, 0.25, 2.0, 4000, 0.2, 0.01, 1000},
      // ratio 2, loop 20..60: L = 40 x 2 / 8000 = 0.01 s, n = 50; R = 20 + 50 x 40 + 20 = 2040,
      // resampled trunc(2039 x 2 + 1) = 4079; S = 20 x 2 / 8000 = 0.005 s.
      {"roll out, selected loop", 6, 80, 20, 60, 1.0 / 440, 1.0 / 220, 0.25, 2.0, 4079, 0.2, 0.005, 1000},
      // L0 = 0.01 s, n = 50: 4000 samples filtered; S = 0.
      {"resonant, whole sample", 4, 80, -1, -1, 0, 1.0 / 440, 0.25, 2.0, 4000, 0.2, 0.01, INT32_MIN},
      // L0 = 40 / 8000 = 0.005 s, n = trunc(100 + 0.5) = 100: 20 + 4000 + 20; S = 20 / 8000.
      {"resonant, selected loop", 4, 80, 20, 60, 0, 1.0 / 440, 0.25, 2.0, 4040, 0.2, 0.0075, INT32_MIN},
      // 10 samples, P = 0.0025 s (20 samples), D = 0.01 s: A = trunc(4 + 1.5) = 5 copies, the
      // echo growing by trunc(20 + 1) per copy: 10 + 5 x 21; the volume is in the samples
      // (200); S = 5 x P.
      {"repeat wave form", 5, 10, -1, -1, 0, 1.0 / 400, 0.005, 2.0, 115, 1.0, 0.01 - 0.0125, 200},
      // P = 1/256 s (31.25 samples), D = 1/64 s: n = 4, trunc(4 x 31.25) = 125 samples.
      {"roll out wave form", 7, 80, -1, -1, 0, 1.0 / 256, 0.0625, 0.25, 125, 0.2, 0.01, 1000},
      // D < P: no repetition, an empty sound.
      {"roll out wave form, short note", 7, 80, -1, -1, 0, 1.0 / 256, 0.001, 1.0, 0, 0.2, 0.01, INT32_MIN},
  };
  for (const bool stereo : {false, true}) {
    for (const KindCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (stereo ? ", stereo sample" : ", mono sample"));
      TUnitWave* sample = AddWave("sample", c.sampleValues, 1000, 8000, stereo);
      if (c.selBegin >= 0) sample->SetSelection(c.selBegin, c.selEnd);
      TOnePlayer* one = AddOne(player, 0.5, 0.0, 1.0, 0.01);
      switch (c.kind) {
        case 3: one->SetSimpleSampler(Simple("sample", c.basicPeriod)); break;
        case 6: {
          TRollOutSamplerProps props;
          props.BasicFreq = unitValue(GHDTime, c.basicPeriod, EHHZ, VDPositiveNotZero);
          one->SetRollOutSampler(props);
          break;
        }
        case 4: one->SetResonantSampler(TResonantSamplerProps()); break;
        case 5: one->SetRepeatWaveForm(TRepeatWaveFormProps()); break;
        case 7: one->SetRollOutWaveForm(TRollOutWaveFormProps()); break;
      }
      TRenderedNote rendered;
      std::string error;
      ASSERT_TRUE(RenderOne(one, Note(c.period, 1.0, c.length, c.tempo, 1, 0.8, 0.5), rendered, error)) << error;
      ASSERT_NE(rendered.Result, nullptr);
      EXPECT_EQ(rendered.Result->GetValues(), c.values);
      EXPECT_EQ(rendered.Result->MonoStereo, stereo ? 2 : 1);  // no balance: the sample's channels
      EXPECT_NEAR(rendered.VolumeFactor, c.volumeFactor, 1e-12);
      EXPECT_NEAR(rendered.TimeShift, c.timeShift, 1e-12);
      if (c.firstValue != INT32_MIN) EXPECT_EQ(Left(*rendered.Result)[0], c.firstValue);
      // The sample itself never changes.
      EXPECT_EQ(Left(*sample->GetSound()), Samples(static_cast<std::size_t>(c.sampleValues), 1000));
      waves.clear();
      mainWindow.documents.clear();
    }
  }
}

TEST_F(OnePlayerRenderTest, PlayingAddsTheSoundAtTheShiftedTimeWithItsFactor) {
  // At 8192 Hz the times below are whole samples.
  AddWave("sample", 80, 1000, 8192)->SetSelection(20, 60);
  TOnePlayer* one = AddOne(player, 0.5, 0.0, 1.0, 1.0 / 64);
  TRollOutSamplerProps props;
  props.BasicFreq = unitValue(GHDTime, 1.0 / 440, EHHZ, VDPositiveNotZero);
  one->SetRollOutSampler(props);
  TMuzSoundPart part(1, 8192, 2, AddToSilCut, 0.0, 0.0, 2.0);
  TOnePlayerStackItem* stack = nullptr;
  std::string error;
  // ratio 2: L = 40 x 2 / 8192 s, n = trunc(51.2 + 0.5) = 51, R = 20 + 51 x 40 + 20 = 2080,
  // resampled trunc(2079 x 2 + 1) = 4159 samples; S = 20 x 2 / 8192 s (40 samples). The
  // note at 1 s (8192) plus the offset (128) less S: from sample 8280.
  ASSERT_TRUE(one->PlayNote(part, Note(1.0 / 220, 1.0, 0.25, 2.0, 1, 0.8, 0.5), stack, error)) << error;
  EXPECT_EQ(stack, nullptr);
  const Samples samples = PartSamples(part);
  EXPECT_EQ(NonZero(samples), std::make_pair(8280, 8280 + 4159));
  EXPECT_EQ(samples[8280], 200);
}

TEST_F(OnePlayerRenderTest, TheResonantSamplersEmptyLoopGoesInAtTheNotesOwnTime) {
  // The whole sample is the loop and the note is too short for one pass:
  // nothing is filtered, and neither the time offset nor the balance applies.
  AddWave("sample", 80, 1000);
  TOnePlayer* one = AddOne(player, 0.5, 0.0, 1.0, 0.3);
  one->SetResonantSampler(TResonantSamplerProps());
  one->SetBalance();
  TRenderedNote rendered;
  std::string error;
  ASSERT_TRUE(RenderOne(one, Note(1.0 / 440, 0.0, 0.001, 1.0, 2), rendered, error));
  ASSERT_NE(rendered.Result, nullptr);
  EXPECT_EQ(rendered.Result->GetValues(), 0);
  EXPECT_EQ(rendered.Result->MonoStereo, 1);
  EXPECT_DOUBLE_EQ(rendered.TimeShift, 0.0);

  TMuzSoundPart part(1, 8000, 2, AddToSilFit, 0.0, 0.0, 0.0);
  TOnePlayerStackItem* stack = nullptr;
  ASSERT_TRUE(one->PlayNote(part, Note(1.0 / 440, 0.5, 0.001, 1.0, 1), stack, error));
  EXPECT_DOUBLE_EQ(part.GetMaximumEnd(), 0.5);
}

TEST_F(OnePlayerRenderTest, FrequenciesChainFromTheRenderingOnePlayerDown) {
  // A reference with FreqFactor 2 over a sampler with FreqUp 10 Hz: a note of
  // 100 Hz renders at 2 x (100 + 10) = 220 Hz.
  TOnePlayer* reference = AddOne(player, 1.0, 0.0, 2.0);
  TCompoundPlayer* inner = AddPlayer(set, "Inner");
  TOnePlayer* sampler = AddOne(inner, 1.0, 10.0, 1.0);
  TOnePlayerStackItem* stack = nullptr;
  EXPECT_DOUBLE_EQ(ApplyFrequencyChain(stack, 0.01), 0.01);
  PushOnePlayerStack(stack, reference);
  PushOnePlayerStack(stack, sampler);
  EXPECT_NEAR(1.0 / ApplyFrequencyChain(stack, 0.01), 220.0, 1e-9);
  PopOnePlayerStack(stack);
  PopOnePlayerStack(stack);
  EXPECT_EQ(stack, nullptr);

  // Played: a sample recorded at 220 Hz comes out at its own length.
  AddWave("sample", 80, 1000);
  sampler->SetSimpleSampler(Simple("sample", 1.0 / 220));
  reference->SetReferencePlayer(Reference("Set", "Inner"));
  std::string error;
  ASSERT_TRUE(player->ResolvePlayers(error)) << error;
  TMuzSoundPart part(1, 8000, 2, AddToSilFit, 0.0, 0.0, 0.0);
  ASSERT_TRUE(player->RenderInto(part, Note(0.01, 0.0, 1.0, 1.0), stack, error)) << error;
  EXPECT_EQ(NonZero(PartSamples(part)), std::make_pair(0, 80));
}

TEST_F(OnePlayerRenderTest, APeriodThatIsNotAboveZeroOrInfiniteAddsNothing) {
  AddWave("sample", 80, 1000);
  struct Case {
    const char* name;
    double freqUp, freqFactor;
  };
  const Case cases[] = {
      {"FreqUp -500 Hz on 440 Hz", -500.0, 1.0},
      {"frequency 0: an infinite period", 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TOnePlayer* one = AddOne(player, 1.0, c.freqUp, c.freqFactor);
    one->SetSimpleSampler(Simple("sample", 1.0 / 440));
    TMuzSoundPart part(1, 8000, 2, AddToSilFit, 0.0, 0.0, 0.0);
    TOnePlayerStackItem* stack = nullptr;
    std::string error;
    EXPECT_TRUE(one->PlayNote(part, Note(1.0 / 440, 0.0, 1.0, 1.0), stack, error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(part.GetSound()->GetValues(), 1);
    EXPECT_DOUBLE_EQ(part.GetMaximumEnd(), 0.0);
  }
}

TEST_F(OnePlayerRenderTest, TheOutermostBalanceAppliesToStereoResultsOnly) {
  TOnePlayer* outer = AddOne(player);
  TCompoundPlayer* inner = AddPlayer(set, "Inner");
  TOnePlayer* sampler = AddOne(inner);
  outer->SetBalance();
  outer->GetOnePlayerProps().BalanceFactor = -1.0;
  sampler->SetBalance();
  sampler->GetOnePlayerProps().BalanceFactor = 1.0;
  TOnePlayerStackItem* stack = nullptr;
  PushOnePlayerStack(stack, outer);
  PushOnePlayerStack(stack, sampler);
  EXPECT_EQ(FindBalanceOnePlayer(stack), outer);
  PopOnePlayerStack(stack);
  EXPECT_EQ(FindBalanceOnePlayer(stack), outer);
  PopOnePlayerStack(stack);
  EXPECT_EQ(FindBalanceOnePlayer(stack), nullptr);

  // A stereo sample with different channels, placed by the sampler's own
  // balance: the mix to mono is what is placed.
  const Samples left(80, 1000);
  const Samples right(80, 3000);
  auto doc = StereoDoc(left, right);
  mainWindow.documents["stereo"] = doc.get();
  sampler->SetSimpleSampler(Simple("stereo", 1.0 / 440));
  sampler->SetVolDiff(1);
  struct Case {
    std::int16_t channels;
    int monoStereo;
  };
  for (const Case c : {Case{1, 2}, Case{2, 2}}) {
    SCOPED_TRACE(c.channels);
    TRenderedNote rendered;
    std::string error;
    ASSERT_TRUE(RenderOne(sampler, Note(1.0 / 440, 0.0, 1.0, 1.0, c.channels), rendered, error));
    ASSERT_NE(rendered.Result, nullptr);
    if (c.channels == 1) {
      // No balance: the sampler's stereo sound unchanged.
      EXPECT_EQ(Left(*rendered.Result), left);
      EXPECT_EQ(Right(*rendered.Result), right);
      continue;
    }
    auto source = Stereo(left, right);
    MonoSound mixed(*source);
    std::unique_ptr<Sound> expected(mixed.MakeBalanced(1.0, false, true, false));
    EXPECT_EQ(rendered.Result->MonoStereo, 2);
    EXPECT_EQ(Left(*rendered.Result), Left(*expected));
    EXPECT_EQ(Right(*rendered.Result), Right(*expected));
  }
}

TEST_F(OnePlayerRenderTest, AFactoryPlayersOutputIsBorrowedAndItsInputsAreTheNotes) {
  runner.wave.reset(Mono(Samples(40, 1000)).release());
  runner.horizontalShift = 0.002;
  TOnePlayer* one = AddOne(player, 0.5, 0.0, 1.0, 0.01);
  TFactoryPlayerProps props;
  props.InputVolumeFactor = unitValue(GHDFactor, 0.4, EHPerc, VDPositive);
  one->SetFactoryPlayer(props);
  TMuzSoundPart part(1, 8000, 2, AddToSilCut, 0.0, 0.0, 2.0);
  TOnePlayerStackItem* stack = nullptr;
  std::string error;
  TPlayedNote note = Note(1.0 / 440, 1.0, 0.25, 2.0, 1, 0.8, 0.5);
  note.MusicPosition = 3.5;
  note.TotalMusicBars = 12;
  ASSERT_TRUE(one->PlayNote(part, note, stack, error)) << error;
  ASSERT_EQ(runner.runs.size(), 1u);
  const TNotePlayerInputs& in = runner.runs[0];
  EXPECT_EQ(in.MaxDepth, 7);
  EXPECT_DOUBLE_EQ(in.VolumeFactor, 0.4 * 0.8);
  EXPECT_DOUBLE_EQ(in.Period, 1.0 / 440);
  EXPECT_DOUBLE_EQ(in.Length, 0.25);
  EXPECT_DOUBLE_EQ(in.Tempo, 2.0);
  EXPECT_DOUBLE_EQ(in.MusicPosition, 3.5);
  EXPECT_DOUBLE_EQ(in.TotalMusicBars, 12);
  EXPECT_DOUBLE_EQ(in.StartTime, 1.0);
  EXPECT_EQ(runner.players[0], one);
  // Volume V x out = 0.25 (the input went into the factory); shift 0.01 + 0.002 s: sample 8096.
  const Samples samples = PartSamples(part);
  EXPECT_EQ(NonZero(samples), std::make_pair(8096, 8136));
  EXPECT_EQ(samples[8096], 250);
  // The run's output is still whole (the sanitizer checks it was never freed).
  EXPECT_EQ(Left(*runner.wave), Samples(40, 1000));

  // Placed in the stereo field, the output is read and still not freed.
  one->SetBalance();
  TMuzSoundPart stereo(2, 8000, 2, AddToSilCut, 0.0, 0.0, 2.0);
  ASSERT_TRUE(one->PlayNote(stereo, Note(1.0 / 440, 1.0, 0.25, 2.0, 2), stack, error)) << error;
  EXPECT_EQ(Left(*runner.wave), Samples(40, 1000));

  runner.failure = "At Node 3: no wave.";
  EXPECT_FALSE(one->PlayNote(part, note, stack, error));
  EXPECT_EQ(error, "At Node 3: no wave.");
  EXPECT_EQ(stack, nullptr);
}

TEST_F(OnePlayerRenderTest, SamplesWithoutLoopsAndNotesTooHighFailInsteadOfRunningAway) {
  struct Case {
    const char* name;
    int kind;
    int sampleValues;
    double period;
    const char* error;
  };
  const Case cases[] = {
      {"roll out sampler, empty sample", 6, 0, 1.0 / 440, "Sample Wave \"sample\" has no samples."},
      {"resonant sampler, empty sample", 4, 0, 1.0 / 440, "Sample Wave \"sample\" has no samples."},
      {"repeat wave form, empty sample", 5, 0, 1.0 / 440, "Sample Wave \"sample\" has no samples."},
      {"roll out wave form, empty sample", 7, 0, 1.0 / 440, "Sample Wave \"sample\" has no samples."},
      // ratio 0.01: a loop of 80 samples shrinks to 0.8 of a sample.
      {"roll out sampler, too high", 6, 80, 0.01 / 440, "The note is too high for Sample Wave \"sample\"."},
      // P x SF = 0.8 samples.
      {"repeat wave form, too high", 5, 80, 1.0 / 10000, "The note is too high for Sample Wave \"sample\"."},
      {"roll out wave form, too high", 7, 80, 1.0 / 10000, "The note is too high for Sample Wave \"sample\"."},
      {"sample not open", 3, -1, 1.0 / 440, "Cannot find window \"sample\"."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.sampleValues >= 0) AddWave("sample", c.sampleValues, 1000);
    TOnePlayer* one = AddOne(player);
    switch (c.kind) {
      case 3: one->SetSimpleSampler(Simple("sample", 1.0 / 440)); break;
      case 4: one->SetResonantSampler(TResonantSamplerProps()); break;
      case 5: one->SetRepeatWaveForm(TRepeatWaveFormProps()); break;
      case 6: one->SetRollOutSampler(TRollOutSamplerProps()); break;
      case 7: one->SetRollOutWaveForm(TRollOutWaveFormProps()); break;
    }
    TMuzSoundPart part(1, 8000, 2, AddToSilFit, 0.0, 0.0, 0.0);
    TOnePlayerStackItem* stack = nullptr;
    std::string error;
    EXPECT_FALSE(one->PlayNote(part, Note(c.period, 0.0, 1000.0, 1.0), stack, error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(stack, nullptr);
    EXPECT_EQ(part.GetSound()->GetValues(), 1);
    waves.clear();
    mainWindow.documents.clear();
  }
}

}  // namespace
