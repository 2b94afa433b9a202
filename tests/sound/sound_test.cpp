// The sound classes: construction and ownership of waves, channel getters,
// seconds to samples, the stereo rule (left, then right on a copy of the
// selection), sounds as arguments, and the operations with their own logic.
#include <cmath>
#include <functional>

#include "sound/Envelope.h"
#include "sound/SoundPlay.h"
#include "sound/waveLoop.h"
#include "tests/sound/sound_fixture.h"

namespace {

// Range(1, 30) gives 1 to 30, so a test can tell from a value which sample it was.
Samples Range(int from, int count, int step = 1) {
  Samples s;
  for (int i = 0; i < count; ++i) s.push_back(from + i * step);
  return s;
}

TEST_F(SoundTest, ConstructionAdoptsWavesAndCopiesFormats) {
  Wave* w = MakeWave({1, 2, 3});
  {
    MonoSound a(w, 44100, 1);
    // Two sounds may share one wave: the count starts at 0 and each constructor adds one, so the
    // wave must not be deleted by the test as well.
    MonoSound b(w, 44100, 1);
    EXPECT_EQ(w->GetRefCount(), 2);
    EXPECT_EQ(a.GetWave(), w);
    EXPECT_EQ(a.MonoStereo, 1);
    EXPECT_DOUBLE_EQ(a.GetSeconds(), 3.0 / 44100);
  }  // the last release deletes the wave (ASan watches)

  SoundPtr emptyStereo(new StereoSound(22050, 1));
  // Turning a stereo sound into a mono one keeps its frequency and sample width, even when there
  // are no samples to average.
  MonoSound fromEmpty(*emptyStereo);
  EXPECT_EQ(fromEmpty.GetValues(), 0);
  EXPECT_EQ(fromEmpty.SampleFreq, 22050);
  EXPECT_EQ(fromEmpty.BytesPerSample, 1);

  SoundPtr stereo = Stereo({3, 1, -1}, {-4, 2, -2});
  MonoSound averaged(*stereo);
  // The other two averages, 1.5 and -1.5, become 1 and -1: halves are cut toward zero, not rounded
  // down.
  EXPECT_EQ(Left(averaged), (Samples{0, 1, -1}));  // (3 - 4) / 2 truncates to 0

  SoundPtr mono = Mono({5, 6});
  StereoSound twice(*mono);
  EXPECT_EQ(twice.MonoStereo, 2);
  EXPECT_EQ(Left(twice), (Samples{5, 6}));
  EXPECT_EQ(Right(twice), (Samples{5, 6}));
  // The channels hold equal samples in separate waves; with a shared wave, an in-place change of
  // one channel would alter the other.
  EXPECT_NE(twice.GetWaveLeft(), twice.GetWaveRight());
  StereoSound copied(twice);  // a copy of its own samples
  EXPECT_NE(copied.GetWaveLeft(), twice.GetWaveLeft());
  EXPECT_EQ(Right(copied), (Samples{5, 6}));

  // A null wave, or channels of different lengths, give empty waves.
  std::unique_ptr<Wave> notAdopted(MakeWave({1}));
  // When one channel is null the other is not taken over. Its count stays 0 and the caller still
  // has to delete it, hence the unique_ptr.
  StereoSound half(notAdopted.get(), nullptr, 8000, 2);
  EXPECT_EQ(half.GetValues(), 0);
  EXPECT_EQ(notAdopted->GetRefCount(), 0);
  EXPECT_EQ(half.GetWaveRight()->values, 0);
  StereoSound uneven(MakeWave({1}), MakeWave({1, 2}), 8000, 2);
  EXPECT_EQ(uneven.GetValues(), 0);
  // The single message comes from the uneven pair; the null channel above was accepted without
  // one.
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_NE(sink.messages()[0].text.find("waveLeft->getValues() == waveRight->getValues()"), std::string::npos);
}

TEST_F(SoundTest, ChannelGettersSayWhetherTheWaveIsNew) {
  SoundPtr stereo = Stereo({3, 1, -1}, {-4, 2, -2}, 8000);
  bool isNew = false;
  // isNew decides who deletes: a new wave belongs to the caller, while otherwise the pointer is
  // the sound's own wave and must be left alone. That is why own below is a plain pointer.
  std::unique_ptr<Wave> average(stereo->GetMonoWaveAtFreq(8000, isNew));
  EXPECT_TRUE(isNew);
  EXPECT_EQ(Read(average.get()), (Samples{0, 1, -1}));

  SoundPtr mono = Mono(Samples(1001, 7), 44100);
  Wave* own = mono->GetLeftWaveAtFreq(44100, isNew);
  EXPECT_FALSE(isNew);
  EXPECT_EQ(own, mono->GetLeftWave());
  std::unique_ptr<Wave> half(mono->GetLeftWaveAtFreq(22050, isNew));
  EXPECT_TRUE(isNew);
  // The lengths fit (n - 1) * ratio + 1: here 1000 / 2 + 1 = 501, and below three samples from
  // 8000 to 16000 Hz give 2 * 2 + 1 = 5.
  EXPECT_EQ(half->values, 501);
  std::unique_ptr<Wave> halfMono(mono->GetMonoWaveAtFreq(22050, isNew));
  EXPECT_EQ(halfMono->values, 501);
  EXPECT_EQ(mono->GetMonoMixAtFreq(44100, isNew), mono->GetLeftWave());
  EXPECT_FALSE(isNew);

  // The Copy getters have no isNew flag, since their result is a new wave even at the same
  // frequency. A frequency of 0 keeps that of the sound.
  std::unique_ptr<Wave> copy(mono->CopyWaveLeft(0));
  EXPECT_NE(copy.get(), mono->GetLeftWave());
  EXPECT_EQ(copy->values, 1001);
  std::unique_ptr<Wave> right(stereo->CopyWaveRight(16000));
  EXPECT_EQ(right->values, 5);
  std::unique_ptr<Wave> mix(stereo->CopyWaveMono(0));
  EXPECT_EQ(Read(mix.get()), (Samples{0, 1, -1}));
}

TEST_F(SoundTest, SecondsBecomeSamplesByTheRuleOfEachArgument) {
  SoundPtr s = Mono(Samples(10, 1), 8000);
  std::int32_t begin = 2, end = 2;
  SoundPtr silence(s->InsertSilence(0, begin, end));
  EXPECT_EQ(silence->GetValues(), 11);  // trunc+1: 0 seconds insert one sample
  EXPECT_EQ(end, 3);
  begin = end = 0;
  silence.reset(s->InsertSilence(1.0, begin, end));
  // The same rule at a whole number of samples: 1.0 s is 8000, plus one.
  EXPECT_EQ(silence->GetValues(), 10 + 8001);

  begin = end = 0;
  SoundPtr noise(s->InsertNoise(1000, 0.00099, begin, end));  // trunc: 7.92 samples
  EXPECT_EQ(noise->GetValues(), 10 + 7);

  SoundPtr fresh(s->NewSilence(4.9));  // a count of samples, not seconds
  EXPECT_EQ(Left(*fresh), (Samples{0, 0, 0, 0}));

  // Rotate: trunc(8000 * 0.0003) = 2 samples.
  SoundPtr counting = Mono({1, 2, 3, 4, 5}, 8000);
  SoundPtr rotated(counting->Rotate(0.0003, 0, 5));
  EXPECT_EQ(Left(*rotated), (Samples{3, 4, 5, 1, 2}));

  // AddAtSeconds at 44100 Hz: 0.5 s is sample 22050; -0.00001 s truncates to 0.
  SoundPtr target = Mono(Samples(22052, 0), 44100);
  SoundPtr one = Mono({5}, 44100);
  target->AddAtSeconds(one.get(), 0.5, 1.0);
  target->AddAtSeconds(one.get(), -0.00001, 1.0);
  Samples t = Left(*target);
  EXPECT_EQ(t[22050], 5);
  EXPECT_EQ(t[0], 5);
  // The target was all zeros, so exactly two fives show that nothing else was written.
  EXPECT_EQ(std::count(t.begin(), t.end(), 5), 2);
}

TEST_F(SoundTest, StereoRunsBothChannelsAndReturnsTheLeftSelection) {
  SoundPtr s = Stereo({1, 2, 3, 4}, {10, 20, 30, 40}, 100);
  std::int32_t begin = 1, end = 3;
  // The two selected samples become three, read 2/3 of a sample apart: on the right 20, 26.67 and
  // 33.33, cut to 20, 26 and 33. The last one already leans on the 40 behind the selection. begin
  // and end are updated to the new selection, 1 to 4.
  SoundPtr longer(s->ChangeLength(2.0, begin, end));
  EXPECT_EQ(begin, 1);
  EXPECT_EQ(end, 4);
  EXPECT_EQ(longer->GetValues(), 5);
  EXPECT_EQ(Left(*longer), (Samples{1, 2, 2, 3, 4}));
  EXPECT_EQ(Right(*longer), (Samples{10, 20, 26, 33, 40}));

  SoundPtr reversed(s->Reverse(0, 4));
  EXPECT_EQ(Left(*reversed), (Samples{4, 3, 2, 1}));
  EXPECT_EQ(Right(*reversed), (Samples{40, 30, 20, 10}));
  EXPECT_EQ(reversed->MonoStereo, 2);
  EXPECT_EQ(reversed->SampleFreq, 100);

  // Works in place on both channels. The end is exclusive, so the line reaches 30 at sample 3, the
  // last one drawn.
  s->DrawLine(0, 0, 4, 30);
  EXPECT_EQ(Left(*s), (Samples{0, 10, 20, 30}));
  EXPECT_EQ(Right(*s), (Samples{0, 10, 20, 30}));
  EXPECT_TRUE(sink.messages().empty());
}

// Kept outside the test because the poll hook's lambda captures nothing.
int pollsUntilStop = 0;

TEST_F(SoundTest, AStereoResultIsEmptyWhenOneChannelFails) {
  // A pool that holds the sound and one more channel, but not two; or a stop
  // at the sixth poll, inside the right channel's loop after the left one ran.
  struct Case {
    const char* name;
    bool smallPool;
    // 0 leaves the engine idle and sets no hook.
    int stopAtPoll;
    std::function<Sound*(const Sound&)> run;
    // A negative number leaves the length itself unchecked; the two channels must still agree.
    std::int32_t values;
  } cases[] = {
      {"ChangeVolume, no room", true, 0, [](const Sound& s) { return s.ChangeVolume(2.0, 0, 1000); }, 0},
      {"Clone, no room", true, 0, [](const Sound& s) { return s.Clone(); }, 0},
      {"InsertSilence, stopped",
       false,
       6,
       [](const Sound& s) {
         std::int32_t begin = 0, end = 0;
         return s.InsertSilence(3000.0 / 8000, begin, end);
       },
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetEngine();
    // 6064 bytes are three channels of 1000 two-byte samples and 64 to spare. The source takes
    // two, the left result the third, and the right result finds no room.
    Memory small(2 * 3 * 1000 + 64, 2 * 3 * 1000 + 64, 100, 0.95);
    Memory* previous = SetWaveMemory(c.smallPool ? &small : &pool);
    if (c.stopAtPoll > 0) {
      RuntimeEngine().SetState(engineRunning);
      pollsUntilStop = c.stopAtPoll;
      WavePollHook = [](std::int32_t) {
        // The counter passes zero once, so later polls do not ask for a stop again.
        if (--pollsUntilStop == 0) RuntimeEngine().StopRun("Stopped by User.");
      };
    }
    {
      // Both sounds live in this inner block, so their waves are released before the pool is
      // switched back and small is destroyed.
      SoundPtr s = Stereo(Samples(1000, 1), Samples(1000, 2));
      SoundPtr r(c.run(*s));
      // Taken out as soon as the operation is over, so that the checks below cannot trigger it.
      WavePollHook = nullptr;
      EXPECT_EQ(r->MonoStereo, 2);
      if (c.values >= 0) EXPECT_EQ(r->GetValues(), c.values);
      // Whatever fails, a stereo sound must keep two channels of one length. A finished left
      // channel beside an empty right one would break that.
      EXPECT_EQ(r->GetRightWave()->values, r->GetValues());
      if (c.smallPool) EXPECT_EQ(RuntimeEngine().GetMessage(), "Out of memory.");
    }
    SetWaveMemory(previous);
    // Neither a full pool nor a stop is a programming error: no box.
    EXPECT_TRUE(sink.messages().empty());
  }
  ResetEngine();
}

TEST_F(SoundTest, ArgumentSoundsAtThisFrequencyOrTheirOwn) {
  SoundPtr stereoTarget = Stereo(Samples(4, 0), Samples(4, 0), 8000);
  SoundPtr monoOther = Mono({1, 2}, 8000);
  stereoTarget->Add(monoOther.get(), 1);  // a mono argument reaches both channels
  EXPECT_EQ(Left(*stereoTarget), (Samples{0, 1, 2, 0}));
  EXPECT_EQ(Right(*stereoTarget), (Samples{0, 1, 2, 0}));

  SoundPtr monoTarget = Mono(Samples(3, 0), 8000);
  SoundPtr stereoOther = Stereo({10, 20, 31}, {0, 0, 0}, 16000);
  // The averages are 10 / 2, 20 / 2 and 31 / 2, the last cut to 15. Position 1.5 lies between 10
  // and 15, and 12.5 is cut to 12.
  monoTarget->Add(stereoOther.get(), 0);              // averaged, and resampled to 8000 Hz: 2 samples
  EXPECT_EQ(Left(*monoTarget), (Samples{5, 12, 0}));  // average 5, 10, 15 read at 0 and 1.5

  // MixStretch takes the other sound at its own frequency.
  SoundPtr base = Mono(Samples(4, 0), 8000);
  SoundPtr curve = Mono({0, 100, 200, 300, 400}, 16000);
  // All five curve samples count, with no conversion to 8000 Hz. The values show it being read 0.8
  // samples further at each step: 0, 0.8, 1.6 and 2.4.
  SoundPtr stretched(base->MixStretch(curve.get(), 0, 4));
  EXPECT_EQ(Left(*stretched), (Samples{0, 80, 160, 240}));

  // Replace inserts the other sound at this frequency.
  SoundPtr replaced(base->Replace(curve.get(), 1, 3));
  // Two of the four samples remain outside 1 to 3, and the five at 16000 Hz become 4 / 2 + 1 = 3
  // at 8000 Hz.
  EXPECT_EQ(replaced->GetValues(), 2 + 3);
}

TEST_F(SoundTest, NormalizeScalesThePeakAndSilenceStaysSilent) {
  SoundPtr silent = Mono({0, 0, 0});
  // A peak of 0 has no factor that would bring it to full scale, so the samples must come back
  // unchanged.
  SoundPtr stillSilent(silent->NormalizeMax(0, 3));
  EXPECT_EQ(Left(*stillSilent), (Samples{0, 0, 0}));

  SoundPtr s = Mono({16384, -8192, 100});
  SoundPtr max(s->NormalizeMax(0, 3));
  const double f = 32767.0 / 16384;
  // The casts mirror the cut toward zero: -8192 * f is -16383.5 and gives -16383.
  EXPECT_EQ(Left(*max), (Samples{int(16384 * f), int(-8192 * f), int(100 * f)}));
  SoundPtr seventy(s->Normalize70(0, 3));
  EXPECT_EQ(Left(*seventy)[0], int(16384 * (0.7 * 32767 / 16384)));

  // Stereo: the peak of both channels.
  SoundPtr st = Stereo({1000, 0}, {0, -2000});
  // The peak is the absolute value 2000 from the right channel, so both are scaled by 16.3835 and
  // keep their balance; 1000 becomes 16383.
  st->NormalizeMaxInPlace(0, 2);
  EXPECT_EQ(Left(*st), (Samples{int(1000 * (32767.0 / 2000)), 0}));
  EXPECT_EQ(Right(*st), (Samples{0, -32767}));
}

// A sound whose volume changes are counted: Normalize goes through the virtual table.
class CountingSound : public MonoSound {
 public:
  using MonoSound::MonoSound;
  Sound* ChangeVolume(double factor, std::int32_t begin, std::int32_t end) const override {
    lastFactor = factor;
    return MonoSound::ChangeVolume(factor, begin, end);
  }
  void ChangeVolumeInPlace(double factor, std::int32_t begin, std::int32_t end) override {
    // The sign marks the in-place override, so one field tells both the factor and which of the
    // two functions ran last.
    lastFactor = -factor;
    MonoSound::ChangeVolumeInPlace(factor, begin, end);
  }
  // Mutable because the const ChangeVolume writes it.
  mutable double lastFactor = 0;
};

TEST_F(SoundTest, NormalizeCallsOverriddenVolumeChanges) {
  CountingSound s(MakeWave({10000}), 8000, 2);
  SoundPtr r(s.Normalize70(0, 1));
  EXPECT_DOUBLE_EQ(s.lastFactor, 0.7 * 32767 / 10000);
  s.NormalizeMaxInPlace(0, 1);
  EXPECT_DOUBLE_EQ(s.lastFactor, -32767.0 / 10000);
}

TEST_F(SoundTest, AddAtExtendGrowsTheSoundAsFarAsTheOtherReaches) {
  SoundPtr s = Mono(Range(1000, 100), 8000);
  SoundPtr other = Mono(Range(1, 30), 8000);
  // Starting at -10, the first ten samples of other stand alone, the next twenty are added to the
  // old start, and the old sound moves back by ten: 100 + 10 = 110 samples.
  s->AddAtExtend(other.get(), -10, 1.0);
  Samples got = Left(*s);
  ASSERT_EQ(got.size(), 110u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(got[i], 1 + i);
  for (int i = 10; i < 30; ++i) EXPECT_EQ(got[i], (1000 + i - 10) + (1 + i));
  for (int i = 30; i < 110; ++i) EXPECT_EQ(got[i], 1000 + i - 10);

  // Inside the sound: the waves stay in place.
  Wave* before = s->GetLeftWave();
  // Samples 5 to 34 all exist already, so nothing has to grow and the wave pointer must stay
  // valid.
  s->AddAtExtend(other.get(), 5, 1.0);
  EXPECT_EQ(s->GetLeftWave(), before);

  // Stereo: after the end, both channels grow alike.
  SoundPtr st = Stereo({1, 1}, {2, 2}, 4);
  SoundPtr tail = Stereo({10, 10}, {20, 20}, 4);
  // 0.25 s at 4 Hz is sample 1. The last old sample gets the first of tail, and the second of tail
  // makes a third sample.
  st->AddAtExtendSeconds(tail.get(), 0.25, 1.0);
  EXPECT_EQ(Left(*st), (Samples{1, 11, 10}));
  EXPECT_EQ(Right(*st), (Samples{2, 22, 20}));

  // A sound added to itself: its old waves stay alive until they are added.
  SoundPtr self = Mono({1, 2, 3});
  self->AddAtExtend(self.get(), 2, 1.0);
  EXPECT_EQ(Left(*self), (Samples{1, 2, 4, 2, 3}));
  SoundPtr selfStereo = Stereo({1, 2, 3}, {4, 5, 6});
  // From -1 the left channel is 1, 2 + 1, 3 + 2, 3. Reading from a partly summed wave would give
  // other numbers.
  selfStereo->AddAtExtend(selfStereo.get(), -1, 1.0);
  EXPECT_EQ(Left(*selfStereo), (Samples{1, 3, 5, 3}));
  EXPECT_EQ(Right(*selfStereo), (Samples{4, 9, 11, 6}));
}

TEST_F(SoundTest, AddAtRelativeTakesPositionsFromTheLeftChannel) {
  SoundPtr st = Stereo(Samples(10, 0), Samples(10, 0));
  SoundPtr other = Stereo({1, 2, 3, 4}, {5, 6, 7, 8});
  st->AddAtRelative(other.get(), 0.5, 0.5);  // position 5, alignment 2: other starts at 3
  EXPECT_EQ(Left(*st), (Samples{0, 0, 0, 1, 2, 3, 4, 0, 0, 0}));
  EXPECT_EQ(Right(*st), (Samples{0, 0, 0, 5, 6, 7, 8, 0, 0, 0}));
  // At position 0 the halved values 0.5, 1, 1.5 and 2 are cut to 0, 1, 1 and 2; the last meets the
  // 1 already at sample 3.
  st->AddAtRelativeFactor(other.get(), 0.0, 0.0, 0.5);
  EXPECT_EQ(Left(*st), (Samples{0, 1, 1, 3, 2, 3, 4, 0, 0, 0}));
}

TEST_F(SoundTest, CuttingGivesEmptySoundsNeverNull) {
  SoundPtr s = Stereo({1, 2, 3}, {4, 5, 6}, 8000, 1);
  SoundPtr all(s->Delete(0, 3));
  // An empty selection or a fully deleted sound still gives an object with the same channels,
  // frequency and sample width, so callers need no null check.
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->GetValues(), 0);
  EXPECT_EQ(all->MonoStereo, 2);
  EXPECT_EQ(all->BytesPerSample, 1);
  SoundPtr none(s->Extract(1, 1));
  EXPECT_EQ(none->GetValues(), 0);
  SoundPtr middle(s->Extract(1, 2));
  EXPECT_EQ(Right(*middle), (Samples{5}));
  SoundPtr part(s->Delete(0, 1));
  EXPECT_EQ(Left(*part), (Samples{2, 3}));
  SoundPtr scaled(s->ExtractScaled(0, 2, 10));
  EXPECT_EQ(Right(*scaled), (Samples{40, 50}));
  SoundPtr empty(s->CreateEmpty());
  EXPECT_EQ(empty->MonoStereo, 2);
  EXPECT_EQ(empty->SampleFreq, 8000);
}

TEST_F(SoundTest, QueriesOfValuesAndLevels) {
  SoundPtr st = Stereo(Samples(5, 32767), Samples(5, -32768));
  // The channels average to -0.5, the exact middle of the 16-bit range, so the scale from 1 to -1
  // gives 0 at any position.
  for (double rel : {0.0, 0.3, 1.0}) EXPECT_DOUBLE_EQ(st->GetScaledValueAt(rel, 1.0, -1.0), 0.0);

  SoundPtr mono = Mono({0, 100, -300});
  // Scaling to 0 .. 65535 adds 32768, so the middle sample 100 reads as 32868.
  EXPECT_NEAR(mono->GetScaledValueAt(0.5, 65535, 0), 32868, 1e-9);
  double l = 0, r = 0, m = 0;
  // The position counts samples and may be fractional: 1.5 lies halfway between 100 and -300,
  // which is -100. On a mono sound, left and mono agree.
  mono->GetValueAt(1.5, l, r, m);
  EXPECT_DOUBLE_EQ(l, -100);
  EXPECT_DOUBLE_EQ(m, -100);
  SoundPtr st2 = Stereo({0, 100}, {0, 300});
  st2->GetValueAt(0.5, l, r, m);
  EXPECT_DOUBLE_EQ(l, 50);
  EXPECT_DOUBLE_EQ(r, 150);
  EXPECT_DOUBLE_EQ(m, 100);

  std::int16_t max = 0, minAbs = 0, peak = 0;
  SoundPtr levels = Stereo({100, -50}, {20, -400});
  // The result is the largest level of both channels. minAbs gets the lowest sample as a positive
  // number, 400 for -400.
  EXPECT_EQ(levels->GetMaxMin(0, 2, max, minAbs, peak), 400);
  EXPECT_EQ(max, 100);
  EXPECT_EQ(minAbs, 400);
}

TEST_F(SoundTest, ResampleCloneAndMixLeftRight) {
  SoundPtr st = Stereo({0, 10, 20}, {0, -10, -20}, 1000);
  // The frequency is cut to a whole number, 2000, and three samples become 2 * 2 + 1 = 5.
  SoundPtr twice(st->Resample(2000.7));
  EXPECT_EQ(twice->SampleFreq, 2000);
  EXPECT_EQ(twice->GetValues(), 5);
  // The temporary empty sound lives to the end of this statement, long enough for Resample to read
  // its format.
  SoundPtr emptyCopy(SoundPtr(st->CreateEmpty())->Resample(500));
  EXPECT_EQ(emptyCopy->SampleFreq, 500);
  EXPECT_EQ(emptyCopy->GetValues(), 0);

  SoundPtr clone(st->Clone());
  EXPECT_NE(clone->GetLeftWave(), st->GetLeftWave());
  EXPECT_EQ(Right(*clone), Right(*st));

  auto* stereo = static_cast<StereoSound*>(st.get());
  // The factors 0, 1, 1, 0 take each new channel wholly from the opposite one, which swaps them.
  SoundPtr swapped(stereo->MixLeftRight(0, 1, 1, 0, 0, 3));
  EXPECT_EQ(Left(*swapped), (Samples{0, -10, -20}));
  EXPECT_EQ(Right(*swapped), (Samples{0, 10, 20}));
}

TEST_F(SoundTest, StereoMoveReturnsTheUnionOfBothSelections) {
  SoundPtr st = Stereo(Samples(1000, 1), Samples(1000, 2), 2);
  auto* stereo = static_cast<StereoSound*>(st.get());
  std::int32_t begin = 100, end = 200;
  // At 2 Hz the shifts are 10.5 and -20.5 samples. The union runs from 79.5 to 210.5, both cut
  // down, while the sound keeps its length.
  SoundPtr moved(stereo->MoveHorizontally(5.25, -10.25, begin, end));
  EXPECT_EQ(begin, 79);      // the right channel moved 20.5 samples earlier
  EXPECT_EQ(end, 200 + 10);  // the left one 10.5 later
  EXPECT_EQ(moved->GetValues(), 1000);

  SoundPtr mono = Mono(Samples(1000, 1), 2);
  begin = 100;
  end = 200;
  SoundPtr m(static_cast<MonoSound*>(mono.get())->MoveHorizontally(5.25, begin, end));
  EXPECT_EQ(begin, 110);
  EXPECT_EQ(end, 210);
}

TEST_F(SoundTest, ConvertingAndFittingEnvelopesWorkOnEveryChannel) {
  TEnvelope wide;  // -1 .. 1
  TEnvelope narrow;
  narrow.SetValueBottom(TSountoryValue(-0.5, GHDFactor));
  narrow.SetValueTop(TSountoryValue(0.5, GHDFactor));
  SoundPtr st = Stereo({0, 100}, {0, 30000});
  EXPECT_TRUE(st->FitsEnvelope(&wide, &wide));
  // 30000 is about 0.92 of full scale, which lies inside -1 .. 1 but outside -0.5 .. 0.5.
  EXPECT_FALSE(st->FitsEnvelope(&wide, &narrow));  // the right channel does not fit
  // Half the range at the same 16 bits doubles the samples: 100 becomes about 200, and 60000 would
  // overflow without the clamp.
  st->ConvertEnvelopeWave(&wide, &narrow);
  EXPECT_EQ(Left(*st)[0], 0);
  EXPECT_NEAR(Left(*st)[1], 200, 1);
  EXPECT_EQ(Right(*st)[1], 32767);  // clamped
  EXPECT_TRUE(sink.messages().empty());
}

class FakePlayer : public TSoundPlayer {
 public:
  bool PlaySound(const Sound& sound, bool maximal, std::uint8_t playKind) override {
    // Keeps the address without owning the sound; the test compares it with the sound it played.
    played = &sound;
    lastMaximal = maximal;
    lastKind = playKind;
    return true;
  }
  const Sound* played = nullptr;
  bool lastMaximal = false;
  std::uint8_t lastKind = 0;
};

TEST_F(SoundTest, PlayGoesToTheInstalledPlayer) {
  SoundPtr s = Mono({1});
  EXPECT_FALSE(s->Play(false, audioPlayerPlayOther));  // nothing installed
  FakePlayer player;
  TSoundPlayer* previous = SetSoundPlayer(&player);
  EXPECT_TRUE(s->Play(true, audioPlayerPlayAutoNote));
  EXPECT_EQ(player.played, s.get());
  EXPECT_TRUE(player.lastMaximal);
  EXPECT_EQ(player.lastKind, 2);
  // player is a local of this test, so leaving it installed would leave a dangling pointer for
  // whoever plays next.
  SetSoundPlayer(previous);
}

}  // namespace
