/*
 * Pins the name tables, unit factors, fitting rules, list texts and small numeric and colour
 * helpers that the value code relies on. Names are looked up in both directions, number to name
 * and name to number, and lookups that find nothing must give an empty text or -1. The fitting
 * rules decide which kinds a slot accepts, and the combo lists must offer the same kinds in the
 * same order. Calls with arguments outside their range are checked through a RecordingSink for
 * both the assertion and the returned fallback.
 */
#include "foundation/Values/ValueUnits.h"

#include <gtest/gtest.h>

#include "foundation/Values/ColorAlg.h"
#include "foundation/Values/NumericAlg.h"
#include "foundation/Values/ValueCombos.h"
#include "foundation/Values/ValueKindRules.h"
#include "tests/support/recording_sink.h"

// Slot 29 holds the joined name "EHKnotsEHBytes", so from there on each unit carries the name of
// the next one and the last, EHStone, has an empty name. Texts that use these names depend on
// exactly this table.
TEST(ValueNames, UnitXMLNamesRunOneAheadFromKnots) {
  const char* expected[UnitKindCount] = {
      "EHNone",   "EHPerc",  "EHDB",    "EHPitch",   "EHOctave", "EHS",        "EHMS",     "EHHZ",
      "EHKHZ",    "EHTime",  "EHFreq",  "EHValue",   "EHAngle",  "EHWavePos",  "EHNote",   "EHError",
      "EHM",      "EHDM",    "EHCM",    "EHMM",      "EHKM",     "EHMile",     "EHNautMile", "EHFeet",
      "EHInch",   "EHMpS",   "EHKMpH",  "EHMpH",     "EHMach",   "EHKnotsEHBytes", "EHKBytes", "EHMBytes",
      "EHGBytes", "EHTBytes", "EHPBytes", "EHEBytes", "EHUG",     "EHMG",       "EHG",      "EHOns",
      "EHPond",   "EHKG",    "EHTon",   "EHOunche",  "EHPound",  "EHStone",    ""};
  for (int i = 0; i < UnitKindCount; ++i) {
    EXPECT_EQ(UnitXMLName(i), expected[i]) << i;
    // The last unit is left out because its name is empty; looking up an empty name is checked
    // separately below.
    if (i != EHStone) EXPECT_EQ(IndexOfUnitXMLName(expected[i]), i) << i;
  }
  EXPECT_EQ(UnitXMLName(EHKnots), "EHKnotsEHBytes");
  EXPECT_EQ(UnitXMLName(EHBytes), "EHKBytes");
  EXPECT_EQ(UnitXMLName(EHStone), "");
  EXPECT_EQ(IndexOfUnitXMLName("EHKnotsEHBytes"), 29);
  // Looking up a unit by its own spelling lands one lower from here on: "EHKBytes" gives 30, the
  // number of EHBytes.
  EXPECT_EQ(IndexOfUnitXMLName("EHKBytes"), 30);
  EXPECT_EQ(IndexOfUnitXMLName("EHStone"), 45);
  EXPECT_EQ(IndexOfUnitXMLName(""), 46);
  // The plain name is not in the table, only the joined one. Lookups compare whole names and
  // respect case.
  EXPECT_EQ(IndexOfUnitXMLName("EHKnots"), -1);
  EXPECT_EQ(IndexOfUnitXMLName("ehnone"), -1);
  // Numbers just outside the table, on either side, give an empty name.
  EXPECT_EQ(UnitXMLName(47), "");
  EXPECT_EQ(UnitXMLName(-1), "");
}

TEST(ValueNames, KindTablesSwapDirectoryNames) {
  // For kind 16 the short and long names trade places between the display and XML tables, and
  // again between the basic and extended ones. A name written with one table is therefore not
  // found through the other.
  EXPECT_EQ(ValueKindName(GHDDirectory), "Dir");
  EXPECT_EQ(ValueKindXMLName(GHDDirectory), "Directory");
  EXPECT_EQ(ExtValueKindName(GHDDirectory), "Directory");
  EXPECT_EQ(ExtValueKindXMLName(GHDDirectory), "Dir");
  EXPECT_EQ(IndexOfExtValueKindXMLName("Dir"), 16);
  EXPECT_EQ(IndexOfExtValueKindXMLName("Directory"), -1);
  EXPECT_EQ(IndexOfValueKindXMLName("Directory"), 16);
  EXPECT_EQ(IndexOfValueKindXMLName("Dir"), -1);

  EXPECT_EQ(ValueKindName(GHDWaveCount), "Wave Position Count");
  EXPECT_EQ(ValueKindXMLName(GHDWaveCount), "WaveCount");
  EXPECT_EQ(ValueKindName(GHDEmpty), "Empty");
  EXPECT_EQ(ValueKindName(23), "");
  // Number 22 means different things in the two tables: "Empty" in the basic one and all
  // computable values in the extended one.
  EXPECT_EQ(ExtValueKindName(22), "All Computable Values");
  EXPECT_EQ(ExtValueKindXMLName(22), "AllComputable");
  EXPECT_EQ(ExtValueKindXMLName(23), "AllValue");
  EXPECT_EQ(ExtValueKindXMLName(24), "NoUnit");
  EXPECT_EQ(ExtValueKindXMLName(25), "WavePos");
  EXPECT_EQ(ExtValueKindXMLName(27), "Discrete");
  EXPECT_EQ(ExtValueKindXMLName(28), "");
  EXPECT_EQ(ExtValueKindXMLName(29), "");
  // Both 28 and 29 give an empty name; the lookup returns 28.
  EXPECT_EQ(IndexOfExtValueKindXMLName(""), 28);
  EXPECT_EQ(IndexOfValueKindXMLName("Empty"), 22);
  EXPECT_EQ(IndexOfValueKindXMLName("AllComputable"), -1);
  for (int k = 0; k < BasicValueKindCount; ++k) {
    EXPECT_EQ(IndexOfValueKindXMLName(ValueKindXMLName(k)), k);
    // The tables agree below 22 except for kind 16 with its swapped names.
    if (k != 16 && k < 22) {
      EXPECT_EQ(ValueKindName(k), ExtValueKindName(k));
      EXPECT_EQ(ValueKindXMLName(k), ExtValueKindXMLName(k));
    }
  }
}

TEST(ValueNames, Domains) {
  const char* display[] = {"All Values", "Not Zero",  "Negative", "Positive", "Negative Not Zero",
                           "Positive Not Zero", "[0,1]", "<0,1>", "[0,1>", "Positive More Than 1",
                           "[-1,1]", "Mono", "Stereo", "Absolute", "Relative", "Relative Single"};
  const char* xml[] = {"AllValues",       "NotZero",  "Negative", "Positive",        "NegativeNotZero",
                       "PositiveNotZero", "ZeroInclOneIncl", "ZeroExclOneExcl", "ZeroInclOneExcl", "OneMore",
                       "NegOneInclPosOneIncl", "Mono", "Stereo", "Absolute", "Relative", "RelativeSingle"};
  // The arrays are indexed by domain number, so this also fixes the order of the domains.
  for (int d = 0; d < ValueDomainCount; ++d) {
    EXPECT_EQ(DomainName(d), display[d]);
    EXPECT_EQ(DomainXMLName(d), xml[d]);
    EXPECT_EQ(IndexOfDomainXMLName(xml[d]), d);
  }
  EXPECT_EQ(IndexOfDomainXMLName("allvalues"), -1);
  // An empty name is not found here, unlike in the unit and extended kind tables, where it matches
  // an entry.
  EXPECT_EQ(IndexOfDomainXMLName(""), -1);
}

TEST(ValueTables, DefaultUnitsStorageAndFactors) {
  EXPECT_EQ(DefaultUnitOfValueKind(GHDFactor), EHPerc);
  EXPECT_EQ(DefaultUnitOfValueKind(GHDBalanceAngle), EHAngle);
  // The default unit need not be the base unit: speeds are stored in m/s but default to km/h, and
  // weights are stored in grams but default to kg.
  EXPECT_EQ(DefaultUnitOfValueKind(GHDFysicalSpeed), EHKMpH);
  EXPECT_EQ(DefaultUnitOfValueKind(GHDWaveCount), EHPerc);
  EXPECT_EQ(DefaultUnitOfValueKind(GHDMemory), EHBytes);
  EXPECT_EQ(DefaultUnitOfValueKind(GHDWeight), EHKG);
  EXPECT_EQ(valueKindInternalStore[GHDWave], internalStoreWave);
  EXPECT_EQ(valueKindInternalStore[GHDDirectory], internalStoreString);
  EXPECT_EQ(valueKindInternalStore[GHDValueDistribution], internalStoreDouble);
  EXPECT_EQ(valueKindInternalStore[GHDEmpty], internalStoreNone);
  // A factor is the size of one unit in the base unit, so a stored number is divided by it for
  // display: 5.41 m/s / 0.541 = 10 knots. Units without a factor of their own, such as EHNote,
  // give 1.
  EXPECT_EQ(UnitFactor(EHKnots), 0.541);
  EXPECT_EQ(UnitFactor(EHMile), 1609);
  EXPECT_EQ(UnitFactor(EHMpH), 0.44694);
  EXPECT_EQ(UnitFactor(EHEBytes), 1152921504606846976.0);
  EXPECT_EQ(UnitFactor(EHStone), 6350);
  EXPECT_EQ(UnitFactor(EHG), 1);
  EXPECT_EQ(UnitFactor(EHNote), 1);
}

TEST(ValueKindRules, FitsRules) {
  RecordingSink sink;
  for (int k = 0; k <= 29; ++k) {
    // The last argument decides about empty values: without it they fit in every slot from 0 to
    // 29, with it in none.
    EXPECT_TRUE(ValueKindFits(GHDEmpty, k, false)) << k;
    EXPECT_FALSE(ValueKindFits(GHDEmpty, k, true)) << k;
  }
  for (bool m : {false, true}) {
    // Time and frequency can stand in for each other in both directions. String and directory do
    // so too, but file and directory do not.
    EXPECT_TRUE(ValueKindFits(GHDTime, GHDFrequency, m));
    EXPECT_TRUE(ValueKindFits(GHDFrequency, GHDTime, m));
    EXPECT_FALSE(ValueKindFits(GHDFile, GHDDirectory, m));
    EXPECT_TRUE(ValueKindFits(GHDString, GHDDirectory, m));
    EXPECT_TRUE(ValueKindFits(GHDDirectory, GHDString, m));
  }
  // Which single kinds each generic slot takes (bit k = kind k).
  struct Case {
    int declared;
    unsigned mask;
  };
  auto bits = [](std::initializer_list<int> kinds) {
    unsigned m = 0;
    for (int k : kinds) m |= 1u << k;
    return m;
  };
  // One bit for each of the kinds 0 to 21, the ones that are not generic.
  const unsigned all = (1u << 22) - 1;
  const unsigned nineTo19 = bits({9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
  const Case cases[] = {
      {GHDAllComputable, all & ~nineTo19},
      {GHDAllValue, all & ~bits({13})},
      {GHDNoUnit, bits({0, 2})},
      {GHDDiscrete, bits({0, 2})},
      {GHDWavePos, bits({0, 5, 8})},
      {GHDContinue, all & ~nineTo19 & ~bits({2})},
      {GHDComputableOrText, all & ~bits({9, 10, 11, 12, 13, 17, 18, 19})},
      {GHDAny, all},
      {GHDWeight, bits({21})},
  };
  for (const Case& c : cases) {
    for (int k = 0; k < 22; ++k) {
      // Checks all 22 kinds against each slot, so a kind that is accepted too much is caught as
      // well as one that is missing.
      EXPECT_EQ(ValueKindFits(k, c.declared, true), ((c.mask >> k) & 1u) != 0) << k << " in " << c.declared;
    }
  }
  EXPECT_TRUE(sink.messages().empty());
  // Kind 30 lies beyond the slots tried above: it records an assertion and fits nothing.
  EXPECT_FALSE(ValueKindFits(GHDFactor, 30, false));
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_NE(sink.messages()[0].text.find("Condition \"false\""), std::string::npos);
}

TEST(ValueKindRules, MasksAndDomains) {
  EXPECT_EQ(ValueKindClassMask(GHDFactor), 2);
  EXPECT_EQ(ValueKindClassMask(GHDWave), 128);
  // A kind fits another when its bits all lie within the other's mask. 115 has the bits 64, 32,
  // 16, 2 and 1, which 503 contains; 375 also has 256 and 4, so it does not fit in 115.
  EXPECT_EQ(ValueKindClassMask(22), 115);
  EXPECT_EQ(ValueKindClassMask(23), 375);
  EXPECT_EQ(ValueKindClassMask(27), 64);
  EXPECT_EQ(ValueKindClassMask(29), 503);
  // A number that is no kind gets the mask 64, whereas an unknown domain gets 0.
  EXPECT_EQ(ValueKindClassMask(99), 64);
  EXPECT_EQ(DomainClassMask(10), 203);
  EXPECT_EQ(DomainClassMask(16), 0);
  EXPECT_TRUE(ValueKindFitsKind(GHDNoUnit, GHDAllValue));  // 3 within 375
  EXPECT_FALSE(ValueKindFitsKind(GHDAllValue, GHDAllComputable));
  EXPECT_TRUE(ValueKindFitsKind(GHDTime, GHDFrequency));
  EXPECT_TRUE(ValueKindFitsKind(GHDAllComputable, GHDAny));  // 115 within 503
  EXPECT_TRUE(IsGenericValueKind(22));
  EXPECT_TRUE(IsGenericValueKind(127));
  EXPECT_FALSE(IsGenericValueKind(21));
  EXPECT_FALSE(IsGenericValueKind(200));

  // Zero counts as both negative and positive; the domains with "Not Zero" in their name exist to
  // exclude it.
  EXPECT_TRUE(DoubleFitsDomain(0, VDNegative));
  EXPECT_TRUE(DoubleFitsDomain(0, VDPositive));
  EXPECT_FALSE(DoubleFitsDomain(1, VDZeroInclOneExcl));
  EXPECT_TRUE(DoubleFitsDomain(-1, VDNegOneInclPosOneIncl));
  EXPECT_FALSE(DoubleFitsDomain(-1.5, VDNegOneInclPosOneIncl));
  EXPECT_TRUE(DoubleFitsDomain(1.5, VDOneMore));
  EXPECT_FALSE(DoubleFitsDomain(0, VDNotZero));
  // Domain 7 is <0,1> and domain 6 is [0,1]: the open range lies within the closed one, but not
  // the other way round.
  EXPECT_TRUE(DomainFitsDomain(7, 6));
  EXPECT_FALSE(DomainFitsDomain(6, 7));
  EXPECT_TRUE(DomainFitsDomain(15, 14));
  EXPECT_TRUE(TextFitsDomain("anything", VDAbsolute));
}

TEST(ValueCombos, KindAndDomainLists) {
  const auto all = AllValueKindsComboTexts();
  ASSERT_EQ(all.size(), 29u);
  EXPECT_EQ(all[16], "Directory");
  EXPECT_EQ(all.back(), "");

  // These are the kinds 0, 5 and 8, the same set the fitting rules give for this slot, in
  // ascending order.
  const auto wavePos = ValueKindComboTexts(GHDWavePos, true);
  EXPECT_EQ(wavePos, (std::vector<std::string>{"Factor", "Time", "Wave Position Count"}));
  EXPECT_EQ(ValueKindOfComboIndex(1, GHDWavePos, true), GHDTime);
  // An index past the end of the list gives the empty kind, and a kind that is not in the list
  // gives 22, the number of that same empty kind.
  EXPECT_EQ(ValueKindOfComboIndex(3, GHDWavePos, true), GHDEmpty);
  EXPECT_EQ(ComboIndexOfValueKind(GHDWaveCount, GHDWavePos, true), 2);
  EXPECT_EQ(ComboIndexOfValueKind(GHDInteger, GHDWavePos, true), 22);
  EXPECT_EQ(ValueKindComboTexts(GHDString, false), (std::vector<std::string>{"String", "File", "Dir"}));

  EXPECT_TRUE(DomainComboTexts(GHDBoolean).empty());
  EXPECT_EQ(DomainComboTexts(GHDFactor).size(), 11u);
  EXPECT_EQ(DomainComboTexts(GHDTime).size(), 6u);
  EXPECT_EQ(DomainComboTexts(GHDFile),
            (std::vector<std::string>{"All Values", "Absolute", "Relative", "Relative Single"}));
  EXPECT_EQ(DomainComboTexts(GHDValueDistribution),
            (std::vector<std::string>{"All Values", "Positive", "Positive Not Zero"}));
  EXPECT_EQ(ComboIndexOfDomain(GHDWave, VDStereo), 2);
  // A domain that the list lacks gives -1, unlike a missing kind.
  EXPECT_EQ(ComboIndexOfDomain(GHDWave, VDPositive), -1);
  // The first entry is not the same for all kinds: a wave count starts with [0,1> instead of "All
  // Values".
  EXPECT_EQ(DomainOfComboIndex(0, GHDWaveCount), VDZeroInclOneExcl);

  EXPECT_EQ(EnumValueComboTexts(GHDWaveSampleFrequency).size(), 6u);
  EXPECT_TRUE(EnumValueComboTexts(GHDFactor).empty());
  EXPECT_EQ(EnumComboIndexOfValue(GHDWaveSampleFrequency, 22050), 2);
  // List positions start at 0 but directions are numbered from 1, so position and value must not
  // be mixed up. For the message kinds below the two are equal.
  EXPECT_EQ(EnumComboIndexOfValue(GHDDirection, 2), 1);
  EXPECT_EQ(EnumComboIndexOfValue(GHDMessageKind, 3), 3);
  EXPECT_EQ(EnumComboIndexOfValue(GHDMessageKind, 4), -1);
  EXPECT_EQ(EnumValueOfComboIndex(GHDWaveMonoStereo, 1), 2);
  EXPECT_EQ(EnumValueOfComboIndex(GHDWaveSampleFrequency, 5), 176128);
}

TEST(NumericAlg, Helpers) {
  RecordingSink sink;
  // Steps are 2, 5 or 10 times a power of ten: 2.5 goes down to 2, 3 goes up to 5, and 700 becomes
  // 1000.
  EXPECT_EQ(NiceStep(1), 2);
  EXPECT_EQ(NiceStep(2.5), 2);
  EXPECT_EQ(NiceStep(3), 5);
  EXPECT_DOUBLE_EQ(NiceStep(0.07), 0.1);
  EXPECT_EQ(NiceStep(700), 1000);

  int whole, num, den;
  SplitBinaryFraction(2.375, whole, num, den);
  EXPECT_EQ((std::vector<int>{whole, num, den}), (std::vector<int>{2, 3, 8}));
  // 0.1 has no finite binary fraction, so it ends in 128ths: 0.1 * 128 = 12.8 is cut to 12, and
  // 12/128 is not reduced.
  SplitBinaryFraction(0.1, whole, num, den);
  EXPECT_EQ((std::vector<int>{whole, num, den}), (std::vector<int>{0, 12, 128}));

  EXPECT_EQ(WrapIntoRange(-1, 0, 360), 359);
  // The upper bound is not part of the range and wraps to the lower one.
  EXPECT_EQ(WrapIntoRange(360, 0, 360), 0);
  EXPECT_EQ(WrapIntoRange(725, 0, 360), 5);
  EXPECT_TRUE(sink.messages().empty());
  EXPECT_EQ(WrapIntoRange(7, 1, 1), 7);  // an empty range leaves x alone
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_NE(sink.messages()[0].text.find("\"max > min\""), std::string::npos);
  sink.clear();

  EXPECT_EQ(Max(1, 2), 2);
  EXPECT_EQ(Min(1, 2), 1);
  EXPECT_EQ(Clamp(5, 0, 3), 3);
  EXPECT_EQ(Clamp(-5, 0, 3), 0);
  EXPECT_EQ(MapRange(5, 0, 10, 100, 200), 150);
  // The result is greater than the input even when that is already a multiple: 10 gives 15.
  EXPECT_EQ(NextMultiple(10, 5), 15);
  EXPECT_EQ(NextMultiple(11, 5), 15);

  int first = 0, last = 0;
  EXPECT_FALSE(IntersectRanges(0, 5, 6, 9, first, last));
  // The overlap runs from 2.5 to 5.7, and both ends are cut to whole numbers.
  EXPECT_TRUE(IntersectRanges(0, 5.7, 2.5, 9, first, last));
  EXPECT_EQ(first, 2);
  EXPECT_EQ(last, 5);

  double a = 4, b = 7, c = 2, d = 6;
  // The matrix is replaced by its inverse. The determinant is 4 * 6 - 7 * 2 = 10, so the first
  // element becomes 6 / 10. With a determinant of 0 the call below returns false and e keeps its
  // value.
  EXPECT_TRUE(Invert2x2(a, b, c, d));
  EXPECT_DOUBLE_EQ(a, 0.6);
  EXPECT_DOUBLE_EQ(b, -0.7);
  EXPECT_DOUBLE_EQ(c, -0.2);
  EXPECT_DOUBLE_EQ(d, 0.4);
  double e = 1, f = 2, g = 2, h = 4;
  EXPECT_FALSE(Invert2x2(e, f, g, h));
  EXPECT_EQ(e, 1);

  // The arguments are the source point and then the target. The expected angles are multiples of
  // 3.1415293 compared exactly, so using another value of pi would change them.
  EXPECT_EQ(VectorAngle(0, 0, 0, 5), 1.57076465);
  EXPECT_EQ(VectorAngle(0, 5, 0, 0), 4.71229395);
  EXPECT_EQ(VectorAngle(0, 0, 1, 0), 0);
  EXPECT_EQ(VectorAngle(0, 0, -1, 0), 3.1415293);
  EXPECT_TRUE(sink.messages().empty());
  // Two equal points have no direction: the call asserts and still returns 4.71229395.
  EXPECT_EQ(VectorAngle(3, 3, 3, 3), 4.71229395);
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_NE(sink.messages()[0].text.find("\"pointTarget.x != pointSource.x || pointTarget.y != pointSource.y\""),
            std::string::npos);

  EXPECT_EQ(CountLines(""), 1);
  EXPECT_EQ(CountLines("a\nb"), 2);
  // A newline at the end does not start another line, yet an empty text counts as one.
  EXPECT_EQ(CountLines("a\nb\n"), 2);

  EXPECT_EQ(ParseNumberedName("Wave", "Wave 12", false), 12);
  EXPECT_EQ(ParseNumberedName("Wave", "Table 12", true), 0);
  // The bare name counts as number 1 here; 0 means that the text is not a numbered form of the
  // name.
  EXPECT_EQ(ParseNumberedName("Wave", "Wave", true), 1);
  EXPECT_EQ(ParseNumberedName("Wave", "Wave x", false), 0);
  EXPECT_EQ(ParseNumberedName("Wave", "Wave 1a", true), 0);
  // The number does not fit in an int, and the result is 0 instead of a wrapped number.
  EXPECT_EQ(ParseNumberedName("Wave", "Wave 99999999999", true), 0);
}

TEST(ColorAlg, BlendColorsPerByte) {
  // Each byte is blended by itself and the fraction dropped: 255 * 0.5 = 127.5 gives 0x7F.
  EXPECT_EQ(BlendColors(0x000000FF, 0x00FF0000, 0.5), 0x007F007Fu);
  // The top byte is cleared in the result, even when both colours have it set.
  EXPECT_EQ(BlendColors(0xFF102030, 0xFF102030, 0.25), 0x00102030u);
  EXPECT_EQ(BlendColors(0x00000010, 0x00000020, 0), 0x00000010u);
  EXPECT_EQ(BlendColors(0x00000010, 0x00000020, 1), 0x00000020u);
}
