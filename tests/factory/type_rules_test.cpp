/*
 * Checks how well one port's values fit another, how that grade becomes a touch state and a
 * colour, how a wave is described in text, and how the random generator is seeded again. A grade
 * runs from 0 to 2 and reaches the colour through the state set on a touchable object. The seeding
 * tests work on the generator's one global state, so their fixture saves it before each test and
 * puts it back afterwards. They compare the numbers drawn after seeding, which makes the order of
 * seeding and drawing part of each check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "factory/ResetDieProps.h"
#include "factory/sntTouchable.h"
#include "factory/sntTypeRules.h"
#include "factory/sntWaveDescription.h"
#include "foundation/Fundamenteel/runtimerandom.h"
#include "tests/support/recording_sink.h"

// Kind and domain are graded apart and the smaller grade counts: 0 fits never, 1 partly, 2 always.
// A mono wave into a stereo port agrees in kind, but the domains share nothing, so the result is
// 0.
TEST(SntTypeRules, ConnectionCompatibilityIsTheSmallerGrade) {
  struct Case {
    int sourceDomain, sourceKind;
    bool sourceMandatory;
    int targetDomain, targetKind;
    bool targetMandatory;
    int grade;
  };
  const int all = VDAllValues;
  // The direction matters. A File always fits a String, but a String fits a File only partly;
  // likewise positive numbers fit a port without zero only partly, because zero is among them.
  const std::vector<Case> cases = {
      {all, GHDString, true, all, GHDFile, true, 1},
      {all, GHDFile, true, all, GHDString, true, 2},
      {all, GHDDirectory, true, all, GHDString, true, 2},
      {all, GHDTime, true, all, GHDFrequency, true, 1},
      {all, GHDFrequency, true, all, GHDTime, true, 1},
      {all, GHDWave, true, all, GHDWave, true, 2},
      {all, GHDInteger, true, all, GHDFactor, true, 0},
      {VDPositive, GHDInteger, true, VDPositive, GHDFactor, true, 0},
      // Generic source, concrete target: some of its values may fit.
      {all, GHDAllValue, true, all, GHDFactor, true, 1},
      {all, GHDDiscrete, true, all, GHDInteger, true, 1},
      {all, GHDNoUnit, true, all, GHDTime, true, 0},
      // Concrete source, generic target.
      {all, GHDFactor, true, all, GHDContinue, true, 2},
      {all, GHDInteger, true, all, GHDContinue, true, 0},
      {all, GHDWave, true, all, GHDAny, false, 2},
      // Both generic.
      {all, GHDContinue, true, all, GHDAllValue, true, 2},
      {all, GHDNoUnit, true, all, GHDContinue, true, 1},
      // Domains: disjoint, partly inside, inside.
      {all, GHDFactor, true, VDPositive, GHDFactor, true, 1},
      {VDNegativeNotZero, GHDFactor, true, VDPositiveNotZero, GHDFactor, true, 0},
      {VDPositiveNotZero, GHDFactor, true, VDPositive, GHDFactor, true, 2},
      {VDPositive, GHDFactor, true, VDPositiveNotZero, GHDFactor, true, 1},
      {VDMono, GHDWave, true, VDStereo, GHDWave, true, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConnectionCompatibility(c.sourceDomain, c.sourceKind, c.sourceMandatory, c.targetDomain, c.targetKind,
                                      c.targetMandatory),
              c.grade)
        << "kind " << c.sourceKind << " domain " << c.sourceDomain << " into kind " << c.targetKind << " domain "
        << c.targetDomain;
  }
}

TEST(SntTypeRules, GradesStatesColoursAndWaveFilters) {
  struct Case {
    int grade;
    sntTouchState state;
    std::uint32_t colour;
  };
  // A touchable that no point ever hits, since only the state and the hint text of the base class
  // are of interest.
  class Touchable : public TSountoryTouchable {
   public:
    bool PointIn(TSntPoint, double&, sntTouchPart&) const override { return false; }
    sntSountoryObject GetSntSountoryObject() const override { return sntSountoryObjectNode; }
  } touchable;
  EXPECT_EQ(touchable.GetTouchState(), sntTouchNormal);
  EXPECT_EQ(touchable.HintText(), "");
  // Grades outside 0 to 2 are taken as not connectable and drawn black, here one on each side of
  // the range.
  for (const Case& c : {Case{0, sntTouchMatchesNever, 0x0080FF}, Case{1, sntTouchMatchesPartly, 0x00E0FF},
                        Case{2, sntTouchMatchesAlways, 0x00FFC0}, Case{3, sntTouchNotConnectable, 0x000000},
                        Case{-1, sntTouchNotConnectable, 0x000000}}) {
    EXPECT_EQ(TouchStateOfCompatibility(c.grade), c.state) << c.grade;
    touchable.SetTouchState(c.state);
    EXPECT_EQ(TouchColour(touchable), c.colour) << c.grade;
  }
  touchable.SetTouchState(sntTouchUnderMouse);
  EXPECT_EQ(TouchColour(touchable), 0xC0E0F0u);
  RecordingSink sink;
  // Numbers that are no touch state are forced in by the cast. Each turn adds one box, which gives
  // the three counted below.
  for (int bad : {0, 6, 1000}) {
    touchable.SetTouchState(static_cast<sntTouchState>(bad));
    TouchColour(touchable);
  }
  EXPECT_EQ(sink.messages().size(), 3u);

  // Only the mono and stereo domains narrow the list of waves; other domains give filter 0.
  EXPECT_EQ(WaveListFilterOfValueDomain(VDMono), 2);
  EXPECT_EQ(WaveListFilterOfValueDomain(VDStereo), 3);
  EXPECT_EQ(WaveListFilterOfValueDomain(VDAllValues), 0);
  EXPECT_EQ(WaveListFilterOfValueDomain(VDAbsolute), 0);
}

TEST(SntTypeRules, WaveDescriptionLines) {
  // The arguments are sample rate, channels, bytes per sample and length. The word "byte" follows
  // the number, and a length of 0 is still written out.
  EXPECT_EQ(WaveDescription(44100, 1, 2, 88200), "Mono\n2 bytes per sample\nsample freq: 44100 Hz\nlength: 88200 samples");
  EXPECT_EQ(WaveDescription(8000, 2, 1, 0), "Stereo\n1 byte per sample\nsample freq: 8000 Hz\nlength: 0 samples");
}

namespace {

class ResetDie : public ::testing::Test {
 protected:
  void SetUp() override { saved = rtl::seedState(); }
  void TearDown() override { rtl::setSeedState(saved); }
  std::uint32_t saved = 0;

  // Draws ten numbers and so moves the generator on. Two results can be compared only if the
  // generator was seeded anew before each call.
  static std::vector<int> Following() {
    std::vector<int> numbers;
    for (int i = 0; i < 10; ++i) numbers.push_back(rtl::randomWide(rtl::RANDOM_WIDE_RANGE));
    return numbers;
  }
};

// Changes only the number in a copy of the default seed value and sets it back, so kind, unit and
// domain stay those of the default.
TResetDieProps Seeded(double seed) {
  TResetDieProps props;
  unitValue value = props.GetSeedValue();
  value.SetValue(seed);
  props.SetSeedValue(value);
  return props;
}

}  // namespace

TEST_F(ResetDie, DefaultsAndCopies) {
  const TResetDieProps props;
  EXPECT_EQ(props.GetMode(), TResetDieProps::seedFromValue);
  EXPECT_EQ(props.GetSeedValue().GetValue(), 0.0);
  EXPECT_EQ(props.GetSeedValue().GetValueKind(), GHDInteger);
  EXPECT_EQ(props.GetSeedValue().GetUnit(), EHNone);
  EXPECT_EQ(props.GetSeedValue().GetDomain(), VDPositive);

  TResetDieProps other;
  other.SetMode(TResetDieProps::seedFromTimer);
  // Mode, number, kind, unit and domain all differ from the defaults, so a part forgotten by
  // Assign would show.
  other.SetSeedValue(unitValue(GHDFactor, 2.5, EHPerc, VDNotZero));
  TResetDieProps copy = props;
  copy.Assign(other);
  EXPECT_EQ(copy.GetMode(), TResetDieProps::seedFromTimer);
  EXPECT_EQ(copy.GetSeedValue().GetValue(), 2.5);
  EXPECT_EQ(copy.GetSeedValue().GetDeclaredKind(), GHDFactor);
  EXPECT_EQ(copy.GetSeedValue().GetUnit(), EHPerc);
  EXPECT_EQ(copy.GetSeedValue().GetDomain(), VDNotZero);
}

TEST_F(ResetDie, ApplySeedsThenTakesExactlyOneStep) {
  const TResetDieProps twelve = Seeded(12);
  EXPECT_EQ(twelve.Apply(), 0);
  // The numbers after one Apply are the yardstick for the checks below; a second Apply must lead
  // to the same ones, however far the generator has moved.
  const std::vector<int> first = Following();
  twelve.Apply();
  EXPECT_EQ(Following(), first);
  // Seed 12 then one step of the generator.
  rtl::srand(12);
  rtl::rand();
  EXPECT_EQ(Following(), first);
  // A fractional seed is truncated; one beyond 32 bits is held at the end.
  Seeded(12.9).Apply();
  EXPECT_EQ(Following(), first);
  // 5e9 does not fit in a signed 32-bit number and acts like the largest one, 2147483647.
  Seeded(5e9).Apply();
  const std::vector<int> huge = Following();
  rtl::srand(2147483647u);
  rtl::rand();
  EXPECT_EQ(Following(), huge);
  // Another mode keeps the sequence going, one number further on.
  TResetDieProps keep = Seeded(12);
  // The seed value 12 has no effect in this mode: from seed 77, Apply leaves the same state as a
  // single rand call.
  keep.SetMode(2);
  rtl::srand(77);
  EXPECT_EQ(keep.Apply(), 0);
  const std::uint32_t afterKeep = rtl::seedState();
  rtl::srand(77);
  rtl::rand();
  EXPECT_EQ(rtl::seedState(), afterKeep);
  TResetDieProps timer;
  timer.SetMode(TResetDieProps::seedFromTimer);
  // The seed depends on the clock here, so only the return value can be checked.
  EXPECT_EQ(timer.Apply(), 0);
}
