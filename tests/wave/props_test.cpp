// The settings records of the wave commands: every default in its unit,
// kind and domain, the copies, and the numbers the commands derive.
#include <gtest/gtest.h>

#include <functional>

#include "tests/wave/wave_fixture.h"
#include "wave/WaveCommandSettings.h"

namespace {

// A numeric field as "text in its unit | declared kind | domain".
std::string F(const unitValue& v) {
  // Joins the three properties into one string, so a default whose number survives but whose kind
  // or domain changes still fails its row. "50 %" alone could be a Factor or a Wave Value; the
  // second part tells them apart.
  return v.ToText(-1, true) + " | " + ExtValueKindName(v.GetDeclaredKind()) + " | " + DomainName(v.GetDomain());
}
// Taking int lets the narrow integer and enum kind fields share one helper and come out as digits.
std::string N(int number) { return std::to_string(number); }
std::string B(bool flag) { return flag ? "true" : "false"; }

// The actual text is owned because the helpers return temporaries. The other two members point at
// string literals, which outlive the row.
struct Row {
  const char* field;
  std::string actual;
  const char* expected;
};

// EXPECT rather than ASSERT, so one wrong default does not hide the rows after it. The field name
// is streamed into the failure because the line reported is the same for each row.
void ExpectRows(const std::vector<Row>& rows) {
  for (const Row& r : rows) EXPECT_EQ(r.actual, r.expected) << r.field;
}

TEST(WaveProps, FormatRecordAndItsFrequencies) {
  const TWaveFileProps p(2, 44100, 2);
  EXPECT_EQ(p.MonoStereo, 2);
  EXPECT_EQ(p.SampleFreq, 44100);
  EXPECT_EQ(p.BytesPSample, 2);
  // Copied into pairs so that one comparison covers the texts, the rates, the number of entries
  // and their order. The order matters because SampleFreqIndex answers with a position in this
  // table.
  std::vector<std::pair<std::string, int>> items;
  for (const auto& item : SampleFreqItems) items.emplace_back(item.Text, item.SampleFreq);
  EXPECT_EQ(items, (std::vector<std::pair<std::string, int>>{{"5 kHz", 5512},
                                                             {"11 kHz", 11025},
                                                             {"22 kHz", 22050},
                                                             {"44 kHz", 44100},
                                                             {"88 kHz", 88200},
                                                             {"176 kHz", 176128}}));
  // The match must be exact. 176128 is the sixth entry and gives 5, while 176400 and 48000 are not
  // in the table and give 0 rather than the nearest rate. Since 0 is also the position of 5512, a
  // caller cannot tell an unknown rate from the first entry by the result.
  EXPECT_EQ(SampleFreqIndex(176128), 5);
  EXPECT_EQ(SampleFreqIndex(176400), 0);
  EXPECT_EQ(SampleFreqIndex(48000), 0);
}

// The Frequency fields are declared as Time: "1 khz" is the display of a period of 0.001 s, the
// number that GetPeriod returns further down. Code that reads such a field gets seconds, not
// hertz.
TEST(WaveProps, GeneratorDefaults) {
  const TSilenceProps silence;
  const TLineProps line;
  const TNoiseProps noise;
  const TBlockTriangleProps bt;
  const TSinusProps sinus;
  ExpectRows({
      {"Silence Length", F(silence.Length), "100 ms | Time | Positive Not Zero"},
      {"Line LineKind", N(line.LineKind), "0"},
      {"Line BeginValue", F(line.BeginValue), "50 % | Wave Value | All Values"},
      // -16384: "-50 %" would read back as -16383.
      {"Line EndValue", F(line.EndValue), "-50.002 % | Wave Value | All Values"},
      {"Line Length", F(line.Length), "100 ms | Time | Positive Not Zero"},
      {"Noise Length", F(noise.Length), "500 ms | Time | Positive Not Zero"},
      {"Noise Volume", F(noise.Volume), "50 % | Wave Value | All Values"},
      {"BlockTriangle Height1", F(bt.Height1), "50 % | Wave Value | All Values"},
      {"BlockTriangle Height2", F(bt.Height2), "-50 % | Wave Value | All Values"},
      {"BlockTriangle BloTriHorKind", N(bt.BloTriHorKind), "0"},
      {"BlockTriangle Frequency", F(bt.Frequency), "1 khz | Time | Positive Not Zero"},
      {"BlockTriangle MiddleKind", N(bt.MiddleKind), "0"},
      {"BlockTriangle Middle", F(bt.Middle), "50 % | Factor | [-1,1]"},
      {"BlockTriangle MiddleEnvelope", bt.MiddleEnvelope.GetText(), ""},
      {"BlockTriangle Time1", F(bt.Time1), "5 ms | Time | Positive Not Zero"},
      {"BlockTriangle Time2", F(bt.Time2), "5 ms | Time | Positive Not Zero"},
      {"BlockTriangle LengthKind", N(bt.LengthKind), "0"},
      {"BlockTriangle LengthNew", F(bt.LengthNew), "1 s | Time | Positive Not Zero"},
      {"BlockTriangle LengthSameAs", bt.LengthSameAs.GetText(), ""},
      {"BlockTriangle LengthCount", F(bt.LengthCount), "10 | Factor | Positive Not Zero"},
      {"BlockTriangle StartPosition", F(bt.StartPosition), "0 | Factor | [-1,1]"},
      {"Sinus LengthKind", N(sinus.LengthKind), "0"},
      {"Sinus Amplitude", F(sinus.Amplitude), "50 % | Wave Value | All Values"},
      {"Sinus Frequency", F(sinus.Frequency), "1 khz | Time | Positive Not Zero"},
      {"Sinus StartPhase", F(sinus.StartPhase), "0 ' | Factor | [-1,1]"},
      {"Sinus Length", F(sinus.Length), "500 ms | Time | Positive Not Zero"},
      {"Sinus Count", F(sinus.Count), "500 | Factor | Positive Not Zero"},
  });
  // The exact sample values behind the percentages.
  EXPECT_EQ(line.EndValue.GetValue(), -16384);
  // Full scale is 32767, so -50 % is -16383.5 and becomes -16383 when the fraction is dropped. The
  // line's end value lies one step further out: 16384 / 32767 is 0.500015, hence its text of
  // -50.002 %.
  EXPECT_EQ(bt.Height2.GetValue(), -16383);
}

TEST(WaveProps, MultiFrequencyDefaults) {
  const TMFreqProps mf;
  const TMFreqBrowseRecord r;
  // StartVolume is a Factor here, while the Volume of the noise and the Amplitude of the sinus are
  // Wave Values. All three print as 50 %, so the kind in the row is what keeps them from being
  // swapped.
  ExpectRows({
      {"MFreq Length", F(mf.Length), "3 s | Time | Positive Not Zero"},
      {"MFreq UseKind", N(mf.UseKind), "0"},
      {"MFreq WaveForm", mf.WaveForm.GetText(), ""},
      {"MFreq DefVolume", B(mf.DefVolume), "true"},
      {"MFreq DefFrequency", B(mf.DefFrequency), "false"},
      {"MFreq DefAngle", B(mf.DefAngle), "true"},
      {"MFreq DefVolFact", B(mf.DefVolFact), "true"},
      {"MFreq DefVolFactTime", B(mf.DefVolFactTime), "true"},
      {"Record StartVolume", F(r.StartVolume), "50 % | Factor | All Values"},
      {"Record Frequency", F(r.Frequency), "1 khz | Time | Positive Not Zero"},
      {"Record StartAngle", F(r.StartAngle), "0 | Factor | [-1,1]"},
      {"Record VolumeFactor", F(r.VolumeFactor), "10 % | Factor | Positive Not Zero"},
      {"Record VolumeFactorAtTime", F(r.VolumeFactorAtTime), "1 s | Time | Positive Not Zero"},
  });
}

TEST(WaveProps, LevelAndChannelDefaults) {
  const TVolumeProps volume;
  const TUpProps up;
  const TRotateProps rotate;
  const TBlockProps block;
  const TLeftRightProps lr;
  const TBalanceProps balance;
  const TMixProps mix;
  const TDistortProps distort;
  // The two defaults of Rotate agree with each other on a wave of one second: a factor of 0.1 and
  // a time of 0.1 s both turn it by the same amount. ByFactor decides which of them counts.
  ExpectRows({
      {"Volume VolumeKind", N(volume.VolumeKind), "0"},
      {"Volume VolumeEnvelope", volume.VolumeEnvelope.GetText(), ""},
      {"Volume VolumeFactor", F(volume.VolumeFactor), "50 % | Factor | All Values"},
      {"Volume UseEnvelop", N(volume.UseEnvelop), "0"},
      {"Up AddValue", F(up.AddValue), "50 % | Wave Value | All Values"},
      {"Rotate ShiftTo", N(rotate.ShiftTo), "0"},
      {"Rotate ByFactor", B(rotate.ByFactor), "true"},
      {"Rotate Factor", F(rotate.Factor), "0.1 | Factor | [-1,1]"},
      {"Rotate Time", F(rotate.Time), "0.1 s | Time | All Values"},
      {"Block HorKind", N(block.HorKind), "0"},
      {"Block VertKind", N(block.VertKind), "0"},
      {"Block HorCount", F(block.HorCount), "20 | Integer | Positive Not Zero"},
      {"Block VertCount", F(block.VertCount), "20 | Integer | Positive Not Zero"},
      {"Block HorTime", F(block.HorTime), "10 ms | Time | Positive Not Zero"},
      // 3277: "10 %" would read back as 3276.
      {"Block VertHeight", F(block.VertHeight), "10.001 % | Wave Value | Positive Not Zero"},
      {"LeftRight Left2Left", F(lr.Left2Left), "100 % | Factor | All Values"},
      {"LeftRight Left2Right", F(lr.Left2Right), "0 % | Factor | All Values"},
      {"LeftRight Right2Left", F(lr.Right2Left), "0 % | Factor | All Values"},
      {"LeftRight Right2Right", F(lr.Right2Right), "100 % | Factor | All Values"},
      {"Balance DirKind", N(balance.DirKind), "0"},
      {"Balance DirConstant", F(balance.DirConstant), "0 ' | Balance Angle | [-1,1]"},
      {"Balance DirEnvelope", balance.DirEnvelope.GetText(), ""},
      {"Balance TimeDiff", B(balance.TimeDiff), "true"},
      {"Balance VolumeDiff", N(balance.VolumeDiff), "1"},
      {"Mix Place", N(mix.Place), "0"},
      {"Distort DistortEnvelope", distort.DistortEnvelope.GetText(), ""},
  });
  // This has to stop the test when it fails, since the lines below index up to entry 7.
  ASSERT_EQ(LeftRightExamples.size(), 8u);
  EXPECT_STREQ(LeftRightExamples[4].Name, "Surround");
  EXPECT_EQ(LeftRightExamples[4].Left2Right, -0.5);
  EXPECT_STREQ(LeftRightExamples[7].Name, "Mono at Right, Surround at Left");
  // -0.8 has no exact binary form, so plain equality holds because the table keeps the double of
  // the same literal. Storing these values as float would break this line, though not the -0.5
  // above.
  EXPECT_EQ(LeftRightExamples[7].Right2Left, -0.8);
}

TEST(WaveProps, FilterDefaults) {
  const TResNotchProps rn;
  const THighLowProps hl;
  const TBlockFilterProps bf;
  ExpectRows({
      {"ResNotch FreqKind", N(rn.FreqKind), "0"},
      {"ResNotch FreqConstant", F(rn.FreqConstant), "1 khz | Time | Positive Not Zero"},
      {"ResNotch WidthKind", N(rn.WidthKind), "0"},
      {"ResNotch WidthConstant", F(rn.WidthConstant), "0.25 | Factor | [0,1]"},
      {"ResNotch UseEnvelopFreq", N(rn.UseEnvelopFreq), "0"},
      {"ResNotch UseEnvelopWidth", N(rn.UseEnvelopWidth), "0"},
      {"HighLow FreqKind", N(hl.FreqKind), "0"},
      {"HighLow FreqConstant", F(hl.FreqConstant), "1 khz | Time | Positive Not Zero"},
      {"HighLow VolumeFactor", F(hl.VolumeFactor), "50 % | Factor | <0,1>"},
      {"HighLow Count", F(hl.Count), "1 | Integer | Positive Not Zero"},
      {"HighLow MaximizeVolume", B(hl.MaximizeVolume), "false"},
      {"HighLow UseEnvelop", N(hl.UseEnvelop), "0"},
      {"BlockFilter HasTimeEnvelope", B(bf.HasTimeEnvelope), "false"},
      {"BlockFilter BlockTime", F(bf.BlockTime), "10 ms | Time | All Values"},
      {"BlockFilter UseEnvelop", N(bf.UseEnvelop), "0"},
  });
}

TEST(WaveProps, TimeDefaults) {
  const TRollInProps in;
  const TRollOutProps out;
  const TLengthProps length;
  const TTempoPitchProps tp;
  const TShiftProps shift;
  // StartAt, EndAt and StartPosition are read through unitValue::ToText by its qualified name,
  // which bypasses any ToText of their own class and shows the bare number with its unit. Their
  // rows therefore carry no kind or domain, and two properties are checked separately after the
  // table.
  ExpectRows({
      {"RollIn Placement", N(in.Placement), "0"},
      {"RollIn Length", F(in.Length), "1 s | Time | Positive Not Zero"},
      {"RollIn StartAt", in.StartAt.unitValue::ToText(-1, true), "0 %"},
      {"RollIn EndAt", in.EndAt.unitValue::ToText(-1, true), "0 %"},
      {"RollOut SpeedFactor", F(out.SpeedFactor), "100 % | Factor | Not Zero"},
      {"RollOut HasSpeedEnvelope", B(out.HasSpeedEnvelope), "false"},
      {"RollOut LengthKind", N(out.LengthKind), "0"},
      {"RollOut LengthFactor", F(out.LengthFactor), "100 % | Factor | Positive Not Zero"},
      {"RollOut LengthNew", F(out.LengthNew), "2 s | Time | Positive Not Zero"},
      {"RollOut LengthCount", F(out.LengthCount), "3 | Factor | Positive Not Zero"},
      {"RollOut StartPosition", out.StartPosition.unitValue::ToText(-1, true), "0 %"},
      {"RollOut UseEnvelop", N(out.UseEnvelop), "0"},
      {"Length LengthKind", N(length.LengthKind), "0"},
      {"Length LengthFactor", F(length.LengthFactor), "50 % | Factor | All Values"},
      {"Length LengthNew", F(length.LengthNew), "2 s | Time | Positive Not Zero"},
      {"TempoPitch FreqFactor", F(tp.FreqFactor), "100 % | Factor | Not Zero"},
      {"TempoPitch HasFreqEnvelope", B(tp.HasFreqEnvelope), "false"},
      {"TempoPitch SpeedFactor", F(tp.SpeedFactor), "100 % | Factor | Not Zero"},
      {"TempoPitch HasSpeedEnvelope", B(tp.HasSpeedEnvelope), "false"},
      {"TempoPitch LengthFactor", F(tp.LengthFactor), "100 % | Factor | Positive Not Zero"},
      {"TempoPitch LengthNew", F(tp.LengthNew), "2 s | Time | Positive Not Zero"},
      {"TempoPitch LengthCount", F(tp.LengthCount), "3 | Factor | Positive Not Zero"},
      {"TempoPitch Quality", N(tp.Quality), "0"},
      {"TempoPitch BlockSize", F(tp.BlockSize), "40 ms | Time | Positive Not Zero"},
      {"TempoPitch UseEnvelopFreq", N(tp.UseEnvelopFreq), "0"},
      {"TempoPitch UseEnvelopSpeed", N(tp.UseEnvelopSpeed), "0"},
      {"Shift DiffTimeMiddle", F(shift.DiffTimeMiddle), "0 ms | Time | All Values"},
      {"Shift DiffTimeLeft", F(shift.DiffTimeLeft), "0 ms | Time | All Values"},
      {"Shift DiffTimeRight", F(shift.DiffTimeRight), "0 ms | Time | All Values"},
      {"Shift HasDiffTimeEnvelope", B(shift.HasDiffTimeEnvelope), "false"},
  });
  // The text "0 %" does not reveal that the position is declared as a count of samples.
  EXPECT_EQ(in.StartAt.GetDeclaredKind(), GHDWaveCount);
  EXPECT_FALSE(out.StartPosition.IsFromEnd());
}

TEST(WaveProps, EchoDefaults) {
  const TPerEchoProps pe;
  const TRandomEchoProps re;
  // The six sources are joined into one string of digits, so "012345" states that each dice starts
  // on a different number, counting up from TimeSource to TempoSource. The kinds below are joined
  // the same way. This reads unambiguously as long as each value has one digit.
  ExpectRows({
      {"PerEcho Time", F(pe.Time), "10 ms | Time | All Values"},
      {"PerEcho HasTimeEnvelope", B(pe.HasTimeEnvelope), "false"},
      {"PerEcho VolumeKind", N(pe.VolumeKind), "0"},
      {"PerEcho VolumeConstant", F(pe.VolumeConstant), "100 % | Factor | All Values"},
      {"PerEcho Count", F(pe.Count), "1 | Integer | Positive Not Zero"},
      {"PerEcho UseEnvelopTime", N(pe.UseEnvelopTime), "0"},
      {"PerEcho UseEnvelopVolume", N(pe.UseEnvelopVolume), "0"},
      {"RandomEcho ActivePage", N(re.ActivePage), "0"},
      {"RandomEcho Count", F(re.Count), "20 | Integer | Positive Not Zero"},
      {"RandomEcho Cyclable", B(re.Cyclable), "false"},
      {"RandomEcho RandomSeed", F(re.RandomSeed), "0 | Integer | All Values"},
      {"RandomEcho TimeDiff", F(re.TimeDiff), "1000 ms | Time | Positive Not Zero"},
      {"RandomEcho dice in tab order",
       N(re.TimeSource) + N(re.VolumeSource) + N(re.LengthSource) + N(re.BalSource) + N(re.PitchSource) +
           N(re.TempoSource),
       "012345"},
      {"RandomEcho kinds",
       N(re.TimeKind) + N(re.VolumeKind) + N(re.LengthKind) + N(re.BalKind) + N(re.PitchKind) + N(re.TempoKind),
       "000000"},
      {"RandomEcho BalVolumeDiff", N(re.BalVolumeDiff), "1"},
      {"RandomEcho BalTimeDiff", B(re.BalTimeDiff), "true"},
      {"RandomEcho FreqFactor", F(re.FreqFactor), "2 | Factor | All Values"},
      {"RandomEcho Quality", N(re.Quality), "0"},
      {"RandomEcho BlockSize", F(re.BlockSize), "40 ms | Time | Positive Not Zero"},
  });
}

// ---- derived numbers ----------------------------------------------------------------------

TEST(WaveProps, BlockAndTrianglePeriodMiddleAndLength) {
  // The defaults give a period of 1 ms from Frequency, the constant Middle, and a length taken
  // from LengthNew because LengthKind is 0.
  TBlockTriangleProps p;
  EXPECT_DOUBLE_EQ(p.GetPeriod(), 0.001);
  EXPECT_DOUBLE_EQ(p.GetMiddle(), 0.5);
  EXPECT_DOUBLE_EQ(p.GetLengthSeconds(), 1.0);
  p.LengthKind = 2;
  EXPECT_DOUBLE_EQ(p.GetLengthSeconds(), 0.01);  // 10 periods of 1 ms
  // By time, Frequency and Middle are ignored and both numbers come from the two parts: the period
  // is 3 ms + 5 ms = 8 ms and the middle 3 / 8 = 0.375. LengthKind is still 2, so the length
  // follows the new period: 10 * 8 ms = 0.08 s.
  p.BloTriHorKind = bloTriTime;
  p.Time1.SetValue(0.003);
  EXPECT_DOUBLE_EQ(p.GetPeriod(), 0.008);
  EXPECT_DOUBLE_EQ(p.GetMiddle(), 0.375);
  EXPECT_DOUBLE_EQ(p.GetLengthSeconds(), 0.08);
  // A length kind outside the known ones yields 0 seconds instead of falling back to one of the
  // length fields.
  p.LengthKind = 7;
  EXPECT_EQ(p.GetLengthSeconds(), 0);
  // By time the middle envelope is not used.
  p.MiddleKind = 1;
  EXPECT_FALSE(p.HasMiddleEnvelope());
}

TEST(WaveProps, TheMiddleAskedWrongGivesABoxAndAValue) {
  // The sink must exist before the calls below, because it records the assertion boxes they raise.
  RecordingSink sink;
  TBlockTriangleProps p;
  p.MiddleKind = 1;
  EXPECT_TRUE(p.HasMiddleEnvelope());
  EXPECT_DOUBLE_EQ(p.GetMiddle(), 0.5);  // the constant middle
  // MiddleKind is still 1, yet this call adds just one box, about the horizontal kind: an envelope
  // is not reported for an unknown kind. The constant middle and the equal default times of 5 ms
  // both come to 0.5, so the value does not show which of them was used.
  p.BloTriHorKind = 9;
  EXPECT_DOUBLE_EQ(p.GetMiddle(), 0.5);
  const auto boxes = sink.messages();
  // Exactly one box for each GetMiddle call. HasMiddleEnvelope itself raises none, so callers can
  // ask it first and thereby avoid the assertion.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].text.find("\"!HasMiddleEnvelope()\""), std::string::npos);
  EXPECT_NE(boxes[1].text.find("\"BloTriHorKind == bloTriTime\""), std::string::npos);
}

TEST(WaveProps, SinusCountIsNotRounded) {
  TSinusProps p;
  p.Length.SetValue(0.0105);
  EXPECT_DOUBLE_EQ(p.GetCount(), 10.5);  // 10.5 ms of a 1 ms period
  // Now the Count field answers and Length is ignored. Length was changed above, so the 500 cannot
  // come from dividing the default 500 ms by 1 ms.
  p.LengthKind = 1;
  EXPECT_DOUBLE_EQ(p.GetCount(), 500);
}

TEST(WaveProps, RotateTimeOnOneSecond) {
  struct Case {
    std::uint8_t shiftTo;
    bool byFactor;
    double factor, time, expected;
  };
  // The result is wrapped into the length of the wave, here one second. Direction 1 gives the
  // complement, 1 - 0.1 = 0.9, and a negative factor in direction 0 lands on the same place. A
  // time longer than the wave loses its whole turns: 2.5 s becomes 0.5 s.
  const Case cases[] = {
      {0, true, 0.1, 0, 0.1},    {1, true, 0.1, 0, 0.9},    {0, true, -0.1, 0, 0.9},
      {0, false, 0, 0.25, 0.25}, {1, false, 0, 0.25, 0.75}, {0, false, 0, 2.5, 0.5},
  };
  for (const Case& c : cases) {
    TRotateProps p;
    p.ShiftTo = c.shiftTo;
    p.ByFactor = c.byFactor;
    p.Factor.SetValue(c.factor);
    p.Time.SetValue(c.time);
    // Wrapping subtracts doubles, so a tiny tolerance is allowed. shiftTo is cast to int because a
    // std::uint8_t would be streamed as a character.
    EXPECT_NEAR(p.GetRotateTime(1.0), c.expected, 1e-12) << int(c.shiftTo) << c.byFactor << c.factor << c.time;
  }
  RecordingSink sink;
  // A wave without length leaves no range to wrap into, which raises the assertion "max > min".
  // The returned value is deliberately not checked, just the single box.
  TRotateProps().GetRotateTime(0);
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_NE(sink.messages()[0].text.find("\"max > min\""), std::string::npos);
}

TEST(WaveProps, BlockTimeAndLevels) {
  TBlockProps p;
  EXPECT_DOUBLE_EQ(p.GetBlockTime(2.0), 0.1);  // 2 s in 20 blocks
  // With kind 2 the block time is HorTime itself, 10 ms, whatever length is passed in.
  p.HorKind = 2;
  EXPECT_DOUBLE_EQ(p.GetBlockTime(2.0), 0.01);
  // Neither plain truncation nor plain rounding meets these cases. Over the span of -32767 to
  // 32767, 65534 / 3277 is 19.998 and must give 20, while 65534 / 1000 is 65.53 and must give 65.
  // A height of 0 gives 0 levels instead of a division by zero. The first element spells out
  // std::pair so that the type of the list can be deduced.
  for (auto [height, levels] : {std::pair{3277, 20}, {3276, 20}, {1000, 65}, {0, 0}}) {
    p.VertHeight.SetValue(height);
    EXPECT_EQ(p.GetBlockLevels(), levels) << height;
  }
  p.VertKind = 1;
  // The count is cut, not rounded: 7.9 gives 7. The height left at 0 by the loop no longer matters
  // for this kind.
  p.VertCount.SetValue(7.9);
  EXPECT_EQ(p.GetBlockLevels(), 7);
}

TEST_F(WaveDocTest, LengthFactors) {
  TRollOutProps out;
  // The factor for a count is the count divided by the size of the speed; the sign has no
  // influence. With the default count of 3, a speed of -0.5 gives 3 / 0.5 = 6 and a speed of 2
  // gives 1.5.
  out.LengthKind = lengthCount;
  out.SpeedFactor.SetValue(-0.5);
  EXPECT_DOUBLE_EQ(out.GetLengthFactor(), 6);
  out.SpeedFactor.SetValue(2.0);
  EXPECT_DOUBLE_EQ(out.GetLengthFactor(), 1.5);

  TLengthProps length;
  length.LengthKind = lengthNew;
  // The argument is the present length in seconds, so a new length of 2 s on 0.5 s makes a factor
  // of 4.
  EXPECT_DOUBLE_EQ(length.GetLengthFactor(0.5), 4);
  length.LengthKind = lengthByFactor;
  EXPECT_DOUBLE_EQ(length.GetLengthFactor(0.5), 0.5);
  length.LengthKind = lengthCount;  // Change Length has no count
  EXPECT_EQ(length.GetLengthFactor(0.5), 0);

  // The same length as an open wave of 0.25 s, on a range of 0.5 s.
  auto doc = MonoDoc(Ramp(2000), 8000);
  TTempoPitchProps tp;
  // Here the present length is a field of the record instead of an argument, so it must be filled
  // in before GetLengthFactor is called. The open wave has 2000 / 8000 = 0.25 s, which is half of
  // this range.
  tp.SelSeconds = 0.5;
  tp.LengthKind = lengthSameAs;
  tp.LengthSameAs.SetDocument(doc.get());
  EXPECT_DOUBLE_EQ(tp.GetLengthFactor(), 0.5);
  // Nothing divides by zero: a range without length, a speed of 0, a closed wave.
  tp.SelSeconds = 0;
  EXPECT_EQ(tp.GetLengthFactor(), 0);
  tp.LengthKind = lengthNew;
  EXPECT_EQ(tp.GetLengthFactor(), 0);
  out.SpeedFactor.SetValue(0);
  out.LengthKind = lengthCount;
  EXPECT_EQ(out.GetLengthFactor(), 0);
  // The range gets its length back first, so that the 0 expected below comes from the closed wave
  // and not from an empty range.
  tp.SelSeconds = 0.5;
  tp.LengthKind = lengthSameAs;
  // Destroying the document while LengthSameAs still refers to it is the point of this step: the
  // record must notice that the wave is gone and not read through a stale pointer.
  doc.reset();
  EXPECT_EQ(tp.GetLengthFactor(), 0);
  tp.LengthKind = 9;
  EXPECT_EQ(tp.GetLengthFactor(), 0);
}

TEST_F(WaveDocTest, RecordCopiesTakeEveryFieldAndTheWaveReference) {
  auto doc = MonoDoc(Ramp(800), 8000);
  TBlockTriangleProps p;
  p.Height1.SetValue(-100);
  // The unit is changed as well as the value because F prints in the field's own unit; a copy that
  // took the number but kept the default unit would give another text.
  p.Height1.SetUnit(EHValue);
  p.LengthKind = 1;
  p.LengthSameAs = unitUnitWave("Wave 1");
  // The document is attached after the assignment above, since assigning a unitUnitWave replaces
  // the reference together with the name.
  p.LengthSameAs.SetDocument(doc.get());
  const TBlockTriangleProps copy = p;
  EXPECT_EQ(F(copy.Height1), F(p.Height1));
  EXPECT_EQ(copy.LengthKind, 1);
  EXPECT_EQ(copy.LengthSameAs, p.LengthSameAs);
  // The copy refers to the same open document and does not clone it. That is why its length can be
  // worked out as 800 / 8000 = 0.1 s.
  EXPECT_EQ(copy.LengthSameAs.GetDocument(), doc.get());
  EXPECT_DOUBLE_EQ(copy.GetLengthSeconds(), 0.1);
  // Assignment onto a record that already holds defaults is a separate path from the copy
  // construction above, and must carry the length kind and the wave reference too. Without either
  // of them the length would not be 0.1 s.
  TBlockTriangleProps assigned;
  assigned = copy;
  EXPECT_DOUBLE_EQ(assigned.GetLengthSeconds(), 0.1);
}

}  // namespace
