/*
 * Checks how TEnvelope turns a 16-bit sample into a value between its bottom and top along a
 * chosen curve, and how GetSample turns a value back into a sample. The curve tests run tables of
 * cases on envelopes built by Curve, with a fresh RecordingSink for each case to catch assertion
 * boxes. Further tests cover relative positions on the axis and the tables that tie curve and
 * function numbers to identifiers and display texts.
 */
#include "sound/Envelope.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/recording_sink.h"

namespace {

// The curve number is cast straight into the field, so a test can also set numbers that name no
// curve, such as -1, 4 or 7.
TEnvelope Curve(int distribution, double bottom, double top, double tan = 1.0) {
  TEnvelope e;
  e.ValueDistribution = static_cast<signed char>(distribution);
  e.SetValueBottom(TSountoryValue(bottom, GHDFactor));
  e.SetValueTop(TSountoryValue(top, GHDFactor));
  e.SetValueTan(TSountoryValue(tan, GHDFactor));
  return e;
}

}  // namespace

TEST(Envelope, Defaults) {
  TEnvelope e;
  EXPECT_EQ(e.ValueTop.GetValue(), 1.0);
  EXPECT_EQ(e.ValueBottom.GetValue(), -1.0);
  EXPECT_EQ(e.ValueTan.GetValue(), 1.0);
  EXPECT_EQ(e.ValueTop.GetValueKind(), GHDFactor);
  EXPECT_EQ(e.ValueKind, GHDFactor);
  EXPECT_EQ(e.ValueDistribution, valueLinear);
  EXPECT_EQ(e.EnvelopeFunction, envelopeVolumeFactor);
  EXPECT_FALSE(e.ConvertEnvelopeWave);
}

// Linear, logarithmic and reciprocal curves interpolate the value, its logarithm or its
// reciprocal. Between 1 and 4 the reciprocal middle is 1 / 0.625 = 1.6; between 20 and 20000 the
// logarithmic middle is about 632.5.
TEST(Envelope, GetValueOfCurves) {
  struct Case {
    const char* what;
    int distribution;
    double bottom, top;
    int sample;
    double expected;
  };
  // The factor 2 is the tan setting passed to Curve below. At sample 32767 the angle is still
  // about 0.00008 short of half pi, so the tangent stays finite, about 12560, and the value is
  // about 25100.
  const double arcTanTop = std::tan(1.57076465 * 32767 / 32768) * 2.0;
  const Case cases[] = {
      {"linear top", valueLinear, -1, 1, 32767, 1.0},
      {"linear bottom", valueLinear, -1, 1, -32767, -1.0},
      {"linear -32768 is bottom", valueLinear, -1, 1, -32768, -1.0},
      {"linear middle", valueLinear, -1, 1, 0, 0.0},
      {"log geometric mean", valueLog, 20, 20000, 0, std::sqrt(20.0 * 20000.0)},
      {"log top", valueLog, 20, 20000, 32767, 20000},
      {"log negative ends give positive", valueLog, -1, -100, 32767, 100},
      {"reciprocal middle", valueReprLinear, 1, 4, 0, 1 / ((1 + 0.25) / 2)},
      {"arc tangent middle", valueArcTan, -1, 1, 0, 0.0},
      {"arc tangent top", valueArcTan, -1, 1, 32767, arcTanTop},
      {"unknown curve", -1, -1, 1, 1000, 0.0},
      {"unknown curve 4", 4, -1, 1, 32767, 0.0},
  };
  for (const Case& c : cases) {
    RecordingSink sink;
    TEnvelope e = Curve(c.distribution, c.bottom, c.top, 2.0);
    TValue v = e.GetValue(static_cast<std::int16_t>(c.sample));
    EXPECT_NEAR(v.GetValue(), c.expected, std::fabs(c.expected) * 1e-9 + 1e-12) << c.what;
    EXPECT_EQ(v.GetValueKind(), GHDFactor) << c.what;
    // No box may appear here: an unknown curve quietly gives 0, and two negative ends pass the
    // sign check because their product is positive.
    EXPECT_TRUE(sink.messages().empty()) << c.what;
  }
  EXPECT_TRUE(std::isfinite(arcTanTop));
  EXPECT_GT(arcTanTop, 1e4);
}

TEST(Envelope, GetValueHasKindAndNoUnit) {
  TEnvelope e;
  e.ValueKind = GHDFrequency;
  e.SetValueBottom(TSountoryValue(20, GHDFrequency));
  e.SetValueTop(TSountoryValue(20000, GHDFrequency));
  TValue v = e.GetValue(32767);
  EXPECT_EQ(v.GetValueKind(), GHDFrequency);
  EXPECT_EQ(v.GetUnit(), EHNone);
  EXPECT_EQ(v.GetValue(), 20000);
}

TEST(Envelope, LogAndReciprocalCurvesAssertOnSignChangeAndGoOn) {
  for (int d : {static_cast<int>(valueLog), static_cast<int>(valueReprLinear)}) {
    RecordingSink sink;
    TEnvelope e = Curve(d, -1, 1);
    (void)e.GetValue(100);
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_NE(sink.messages()[0].text.find("dValueTop * dValueBottom > 0"), std::string::npos);
    sink.clear();
    bool out = false;
    (void)e.GetSample(0.5, out);
    ASSERT_EQ(sink.messages().size(), 1u);
  }
}

// A value outside the ends gives the sample of the end it passed and sets the flag. On the
// logarithmic and reciprocal curves, zero or a value of the other sign goes to the end with the
// smaller value: with bottom 20000 and top 20, zero gives 32767.
TEST(Envelope, GetSampleOfCurves) {
  struct Case {
    const char* what;
    int distribution;
    double bottom, top;
    double value;
    int sample;
    bool outOfRange;
  };
  // Fractions are cut toward zero: 0.5 * 32767 = 16383.5 gives 16383, and -0.5 gives -16383. Equal
  // ends leave no range to divide by, so even the value 1 between 1 and 1 counts as out of range,
  // with sample 0.
  const Case cases[] = {
      {"linear above top", valueLinear, -1, 1, 2.0, 32767, true},
      {"linear below bottom", valueLinear, -1, 1, -1.5, -32767, true},
      {"linear truncated half", valueLinear, -1, 1, 0.5, 16383, false},
      {"linear negative truncates toward zero", valueLinear, -1, 1, -0.5, -16383, false},
      {"linear top itself", valueLinear, -1, 1, 1.0, 32767, false},
      {"log other sign, bottom smaller", valueLog, 20, 20000, -5, -32767, true},
      {"log zero, bottom larger", valueLog, 20000, 20, 0, 32767, true},
      {"log geometric mean", valueLog, 20, 20000, std::sqrt(20.0 * 20000.0), 0, false},
      {"log above top", valueLog, 20, 20000, 40000, 32767, true},
      {"reciprocal other sign", valueReprLinear, 1, 4, -1, -32767, true},
      {"reciprocal top", valueReprLinear, 1, 4, 4, 32767, false},
      {"arc tangent zero", valueArcTan, -1, 1, 0, 0, false},
      {"arc tangent huge", valueArcTan, -1, 1, 1e300, 32767, true},
      {"unknown curve, zero", 7, -1, 1, 0, 0, false},
      {"unknown curve, other", 7, -1, 1, 0.3, 0, true},
      {"linear without range", valueLinear, 1, 1, 1, 0, true},
  };
  for (const Case& c : cases) {
    RecordingSink sink;
    TEnvelope e = Curve(c.distribution, c.bottom, c.top);
    // Starts as the opposite of the expected flag, so a GetSample that left it unwritten would
    // fail.
    bool out = !c.outOfRange;
    EXPECT_EQ(e.GetSample(c.value, out), c.sample) << c.what;
    EXPECT_EQ(out, c.outOfRange) << c.what;
  }
}

TEST(Envelope, GetSampleInvertsGetValue) {
  for (int d = 0; d < 4; ++d) {
    // Logarithmic and reciprocal curves need ends of one sign, hence bottom 2; the other two take
    // -3 and so cross zero.
    TEnvelope e = Curve(d, d == valueLinear || d == valueArcTan ? -3 : 2, 50, 5);
    for (int s : {-32767, -20000, -1, 0, 1, 12345, 32766}) {
      bool out = true;
      const int back = e.GetSample(e.GetValue(static_cast<std::int16_t>(s)), out);
      EXPECT_FALSE(out) << d << " " << s;
      // GetSample truncates, so a value a rounding error short of its sample comes back one step
      // off.
      EXPECT_LE(std::abs(back - s), 1) << d << " " << s;
    }
  }
}

TEST(Envelope, ValueAtRelative) {
  TEnvelope e;
  EXPECT_EQ(e.GetValueAtRelative(0.5).GetValue(), 0.0);
  EXPECT_EQ(e.GetValueAtRelative(0).GetValue(), -1.0);
  EXPECT_EQ(e.GetValueAtRelative(1).GetValue(), 1.0);
  // Positions beyond the axis stay at its ends.
  EXPECT_EQ(e.GetValueAtRelative(3).GetValue(), 1.0);
  EXPECT_EQ(e.GetValueAtRelative(-3).GetValue(), -1.0);
  // NaN compares false with both limits, yet it must land on a defined place, the bottom.
  EXPECT_EQ(e.GetValueAtRelative(NAN).GetValue(), -1.0);
  EXPECT_EQ(e.GetValueTextAtRelative(0.5), "0 %");
  EXPECT_EQ(e.GetValueTextAtRelative(1), "1");
  TEnvelope f = Curve(valueLinear, 1000, 3000);
  // The text follows ValueKind: the ends were set as factors, yet the middle value 2000 is shown
  // as a frequency.
  f.ValueKind = GHDFrequency;
  EXPECT_EQ(f.GetValueTextAtRelative(0.5), "2 khz");
}

TEST(EnvelopeNames, IdentifiersAndTexts) {
  const char* distributions[][2] = {{"valueLinear", "Linear"},
                                    {"valueLog", "Log"},
                                    {"valueReprLinear", "Linear Repricoke"},
                                    {"valueArcTan", "Arc Tangens"}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(ValueDistributionIdentifier(i), distributions[i][0]);
    EXPECT_EQ(ValueDistributionText(i), distributions[i][1]);
    EXPECT_EQ(ValueDistributionOfIdentifier(distributions[i][0]), i);
    EXPECT_EQ(ValueDistributionComboTexts()[i], distributions[i][1]);
  }
  const char* functions[][2] = {{"envelopeNoFunction", "(No Function)"},
                                {"envelopeHiLo", "High/Low Filter"},
                                {"envelopeResNotFreq", "Frequency Res/Notch Filter"},
                                {"envelopeResNotFactor", "Factor Res/Notch Filter"},
                                {"envelopePitchFactor", "Pitch Factor"},
                                {"envelopeSpeedFactor", "Speed Factor"},
                                {"envelopeVolumeFactor", "Volume Factor"},
                                {"envelopeDiffTime", "Time Difference"}};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(EnvelopeFunctionIdentifier(i), functions[i][0]);
    EXPECT_EQ(EnvelopeFunctionText(i), functions[i][1]);
    EXPECT_EQ(EnvelopeFunctionOfIdentifier(functions[i][0]), i);
    EXPECT_EQ(EnvelopeFunctionComboTexts()[i], functions[i][1]);
  }
  EXPECT_EQ(ValueDistributionComboTexts().size(), 4u);
  EXPECT_EQ(EnvelopeFunctionComboTexts().size(), 8u);
  // Identifiers match exactly: a display text, another case or a trailing space gives -1.
  for (const char* bad : {"", "Linear", "valuelinear", "valueLinear "}) {
    EXPECT_EQ(ValueDistributionOfIdentifier(bad), -1) << bad;
    EXPECT_EQ(EnvelopeFunctionOfIdentifier(bad), -1) << bad;
  }
  EXPECT_EQ(ValueDistributionIdentifier(-1), "");
  EXPECT_EQ(EnvelopeFunctionText(8), "");
}
