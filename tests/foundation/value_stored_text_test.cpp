// The reader and the writer of a value are one pair: every kind, in every
// unit its reader gives, at the edges of the numbers and of every domain,
// is stored as a text that reads back inside the domain as a value stored
// with the same text.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "foundation/Values/NumberParse.h"
#include "foundation/Values/ValuesAlg.h"

namespace {

const TValueKind numericKinds[] = {GHDFactor,   GHDBalanceAngle, GHDInteger,   GHDFysicalLength,
                                   GHDFysicalSpeed, GHDTime,     GHDFrequency, GHDWaveValue,
                                   GHDWaveCount, GHDMemory,      GHDWeight};

// The units the reader of the kind gives: a number typed with every unit
// word the reader knows (and none, and an unknown one), and a note name.
std::set<TUnitKind> UnitsTheReaderGives(TValueKind kind) {
  static const char* const words[] = {
      "",    "octave", "ounche", "nmile", "knots", "pound", "stone", "mile", "feet", "inch", "km/h",
      "mach", "pond",  "khz",    "m/s",   "mph",   "ons",   "ton",   "ms",   "hz",   "db",   "dm",
      "cm",  "mm",     "km",     "kb",    "mb",    "gb",    "tb",    "pb",   "eb",   "ug",   "mg",
      "kg",  "%",      "$",      "s",     "b",     "g",     "'",     "m",    "#",    "&",    "xyz"};
  std::set<TUnitKind> units;
  std::vector<std::string> texts = {"a4 and the rest"};
  for (const char* word : words) texts.push_back(std::string(kind == GHDInteger ? "1 " : "0.5 ") + word);
  texts.push_back("1");
  for (const std::string& text : texts) {
    unitValue value(kind);
    std::string error;
    if (value.FromText(text, "F", error)) units.insert(value.GetUnit());
  }
  return units;
}

// Domains that hold no value the reader of the kind in that unit gives:
// no whole number lies between 0 and 1 (both left out), a balance is never
// above 1, and a count in degrees is a phase of a turn, from 0 to below 1.
bool DomainHoldsNothing(TValueKind kind, TUnitKind unit, TValueDomain domain) {
  if ((kind == GHDInteger || kind == GHDWaveValue) && domain == VDZeroExclOneExcl) return true;
  if (kind == GHDBalanceAngle && domain == VDOneMore) return true;
  return kind == GHDWaveCount && unit == EHAngle && (domain == VDNegativeNotZero || domain == VDOneMore);
}

// A number that the reader of the kind gives: a whole number of 32 bits,
// a balance from -1 to 1, a sample, a phase of a turn.
bool WithinTheKind(TValueKind kind, TUnitKind unit, double x) {
  switch (kind) {
    case GHDInteger: return x == std::trunc(x) && std::fabs(x) <= 2147483647;
    case GHDBalanceAngle: return std::fabs(x) <= 1;
    case GHDWaveValue: return x == std::trunc(x) && x >= (unit == EHValue ? -32768 : -32767) && x <= 32767;
    case GHDWaveCount: return unit != EHAngle || (x >= 0 && x < 1);
    default: return true;
  }
}

std::string Describe(TValueKind kind, TUnitKind unit, TValueDomain domain, double x) {
  char number[64];
  std::snprintf(number, sizeof number, "%.17g", x);
  return "kind " + std::to_string(kind) + ", unit " + std::to_string(unit) + ", domain " +
         std::to_string(domain) + ", " + number;
}

}  // namespace

TEST(ValueStoredText, TheReaderGivesOnlyUnitsWithATextOfTheirOwn) {
  for (TValueKind kind : numericKinds) {
    const std::set<TUnitKind> units = UnitsTheReaderGives(kind);
    EXPECT_FALSE(units.empty()) << kind;
    for (TUnitKind unit : units) {
      EXPECT_NE(unit, EHNote) << kind;
      // A value of that unit shows in it: its text ends in the unit's word.
      const unitValue value(kind, kind == GHDInteger ? 1 : 0.5, unit);
      unitValue back(kind);
      std::string error;
      ASSERT_TRUE(back.FromText(value.StoredText(), "F", error)) << kind << " " << unit << ": " << error;
      EXPECT_EQ(back.GetUnit(), unit) << kind << " " << value.StoredText();
    }
  }
}

TEST(ValueStoredText, EveryKindUnitDomainAndEdgeValueStoresATextThatReadsBackAsItself) {
  const double largest = std::numeric_limits<double>::max();
  const double smallest = std::numeric_limits<double>::denorm_min();
  const double values[] = {0.0,
                           -0.0,
                           1,
                           -1,
                           0.37,
                           -2.5,
                           1e-3,
                           smallest,
                           -smallest,
                           1e-310,
                           std::numeric_limits<double>::min(),
                           1 - 0x1p-53,
                           1 + 0x1p-52,
                           -1 - 0x1p-52,
                           32767.5,
                           -32768.5,
                           2147483648.0,
                           1e300,
                           -1e300,
                           largest,
                           -largest,
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()};
  int checked = 0;
  for (TValueKind kind : numericKinds) {
    for (TUnitKind unit : UnitsTheReaderGives(kind)) {
      for (int d = VDAllValues; d <= VDNegOneInclPosOneIncl; ++d) {
        const auto domain = static_cast<TValueDomain>(d);
        if (DomainHoldsNothing(kind, unit, domain)) continue;
        for (double x : values) {
          SCOPED_TRACE(Describe(kind, unit, domain, x));
          const unitValue value(kind, x, unit, domain);
          const std::string stored = value.StoredText();
          unitValue first(kind, domain);
          std::string error;
          // The reader checks the domain: what it takes lies inside.
          if (!first.FromText(stored, "F", error)) {
            ADD_FAILURE() << stored << ": " << error;
            continue;
          }
          const std::string again = first.StoredText();
          EXPECT_EQ(again, stored);
          unitValue second(kind, domain);
          if (!second.FromText(again, "F", error)) {
            ADD_FAILURE() << again << ": " << error;
            continue;
          }
          EXPECT_EQ(second.GetValue(), first.GetValue()) << again;
          EXPECT_EQ(second.GetUnit(), first.GetUnit()) << again;
          // A value the kind holds, inside its domain, shows the text it is
          // stored as, which its field takes back.
          std::string message;
          if (std::isfinite(x) && WithinTheKind(kind, unit, x) && CheckValueDomain(x, domain, unit, message))
            EXPECT_EQ(value.ToText(), stored);
          ++checked;
        }
      }
    }
  }
  EXPECT_GT(checked, 10000);
}
