// Sound parts: the silence they start with, adding in both modes, merging and shifting.
#include "tests/music/players_fixture.h"

namespace {

using SoundPartTest = PlayersTest;

TEST_F(SoundPartTest, APartStartsSilentOverItsWholeSpanAndAddsAtTheNotesTime) {
  TMuzSoundPart part(1, 22050, 2, AddToSilCut, -1.0, -1.0, 9.0);
  const Samples silent = PartSamples(part);
  ASSERT_EQ(silent.size(), 220501u);  // trunc(10 s * 22050) + 1
  EXPECT_EQ(NonZero(silent).first, -1);
  EXPECT_EQ(part.GetSound()->GetContentSoundConst()->MonoStereo, 1);

  auto tone = Mono(Samples(10, 100), 22050);
  EXPECT_TRUE(part.AddSound(tone.get(), 0.0, 1.0));
  EXPECT_EQ(NonZero(PartSamples(part)), std::make_pair(22050, 22060));

  TMuzSoundPart stereo(2, 22050, 2, AddToSilFit, 0.0, 0.0, 0.0);
  EXPECT_EQ(stereo.GetSound()->GetContentSoundConst()->MonoStereo, 2);
  EXPECT_EQ(stereo.GetSound()->GetValues(), 1);
}

TEST_F(SoundPartTest, CutKeepsTheLengthFitGrowsAndBothRecordTheWholeSound) {
  // 1 s at 100 Hz from start 0: 101 samples. A sound of 50 samples (0.5 s)
  // added at -0.2 s and one at 0.9 s.
  struct Case {
    std::uint8_t mode;
    std::size_t length;
    double start;
    std::pair<int, int> firstSound;  // where the sound added at -0.2 lands
  };
  const Case cases[] = {
      {AddToSilCut, 101, 0.0, {0, 30}},   // the first 20 samples fall before the part
      {AddToSilFit, 160, -0.2, {0, 50}},  // 20 samples more at the front, then to 1.1 s + 50 from there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    TMuzSoundPart part(1, 100, 2, c.mode, 0.0, 0.0, 1.0);
    auto sound = Mono(Samples(50, 1000), 100);
    part.AddSound(sound.get(), -0.2, 0.5);
    EXPECT_EQ(NonZero(PartSamples(part)), c.firstSound);
    EXPECT_EQ(PartSamples(part)[static_cast<std::size_t>(c.firstSound.first)], 500);
    part.AddSound(sound.get(), 0.9, 1.0);
    EXPECT_EQ(PartSamples(part).size(), c.length);
    EXPECT_DOUBLE_EQ(part.GetStart(), c.start);
    EXPECT_DOUBLE_EQ(part.GetMinimumStart(), -0.2);
    EXPECT_DOUBLE_EQ(part.GetMaximumEnd(), 1.4);
  }
}

TEST_F(SoundPartTest, MergingAddsTheOtherAtItsStartAndShiftingMovesTheStart) {
  for (std::uint8_t mode : {AddToSilCut, AddToSilFit}) {
    SCOPED_TRACE(static_cast<int>(mode));
    TMuzSoundPart whole(1, 100, 2, mode, 0.0, 0.0, 1.0);
    TMuzSoundPart staff(1, 100, 2, AddToSilFit, 0.5, 0.5, 0.5);
    auto sound = Mono(Samples(10, 300), 100);
    staff.AddSound(sound.get(), 0.5, 1.0);
    staff.ShiftStart(0.8);  // a processor's sound begins 0.8 s earlier
    EXPECT_DOUBLE_EQ(staff.GetStart(), -0.3);
    EXPECT_DOUBLE_EQ(staff.GetMinimumStart(), -0.3);
    EXPECT_DOUBLE_EQ(staff.GetMaximumEnd(), 0.6);  // the added sound still reaches 0.6
    whole.Merge(staff);
    EXPECT_DOUBLE_EQ(whole.GetMinimumStart(), -0.3);
    EXPECT_DOUBLE_EQ(whole.GetMaximumEnd(), 1.0);
    const Samples merged = PartSamples(whole);
    if (mode == AddToSilCut) {
      // The staff's sound, at -0.3..-0.2 s, falls wholly before the part.
      EXPECT_DOUBLE_EQ(whole.GetStart(), 0.0);
      EXPECT_EQ(merged.size(), 101u);
      EXPECT_EQ(NonZero(merged), std::make_pair(-1, -1));
    } else {
      EXPECT_DOUBLE_EQ(whole.GetStart(), -0.3);
      EXPECT_EQ(merged.size(), 131u);
      EXPECT_EQ(NonZero(merged), std::make_pair(0, 10));
    }
  }
}

}  // namespace
