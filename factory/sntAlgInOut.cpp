/*
 * Turns the state of an input or output into what the editor draws, hit-tests and stores. The type
 * domain picks the shape and, except for waves, the colour; waves take theirs from the value
 * domain. Two free functions convert between a relative height and a pixel y on a border, and both
 * accept any numbers, since heights and rectangles can come from files. The memory mode changes
 * here only through the two protected helpers that derived classes call.
 */
#include "factory/sntAlgInOut.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "foundation/Values/ColorAlg.h"
#include "foundation/guialg.h"

const std::uint32_t ValueKindColour[ValueKindColourCount] = {
    0x404040, 0x408878, 0x606060, 0xB00000, 0xA00070, 0x0000B0, 0x800098, 0x009800, 0x888800, 0xA000A0,
    0x809000, 0x00A000, 0x009080, 0x000000, 0x707070, 0x0080C0, 0xC08000, 0x804000, 0x0000B0, 0x804060,
    0x305030, 0x101010, 0x406090, 0x707070, 0x282828, 0x888800, 0x406040, 0x903090, 0x000000,
};

TSountoryAlgInputOutput::TSountoryAlgInputOutput(double height, int valueDomKind, int valueDomain,
                                                 const std::string& name, bool mandatory)
    : Height(GHDFactor, height, EHPerc, VDZeroInclOneIncl),
      Name(name),
      ValueDomType(static_cast<std::uint8_t>(valueDomKind)),
      ValueDomain(static_cast<std::uint8_t>(valueDomain)),
      Mandatory(mandatory) {}

void TSountoryAlgInputOutput::SetHeight(double height) {
  // Only the unit survives from the old height; kind and domain are set anew, so a position stored
  // earlier with another kind becomes a Factor again.
  Height = unitValue(GHDFactor, height, Height.GetUnit(), VDZeroInclOneIncl);
}

std::uint32_t TSountoryAlgInputOutput::GetGlyphColour() const {
  // Waves leave before the table lookup, so the table's own entry for the wave kind is not used
  // here.
  if (ValueDomType == GHDWave) {
    switch (ValueDomain) {
      case VDAllValues: return 0x606060;
      case VDMono: return 0x0000C0;
      case VDStereo: return 0xC00000;
      default: return 0xC0C0C0;
    }
  }
  // Codes beyond the table (possible in files) draw in black.
  return ValueDomType < ValueKindColourCount ? ValueKindColour[ValueDomType] : 0x000000;
}

std::uint32_t TSountoryAlgInputOutput::GetPreviewColour(int monoStereo) {
  if (monoStereo == 1) return 0x7070FF;
  if (monoStereo == 2) return 0xFF7070;
  return 0xC0C0C0;
}

std::uint32_t TSountoryAlgInputOutput::DarkerColour(std::uint32_t colour) { return BlendColors(0, colour, 0.75); }

TSntGlyphShape TSountoryAlgInputOutput::GetGlyphShape() const {
  switch (ValueDomType) {
    case GHDInteger:
    case GHDBoolean:
    case GHDWaveMonoStereo:
    case GHDWaveBytesPerSample:
    case GHDWaveSampleFrequency:
    case GHDMessageKind:
    case GHDDirection:
    case GHDValueDistribution: return sntGlyphBox;
    case GHDWave: return sntGlyphCircle;
    case GHDString:
    case GHDFile:
    case GHDDirectory: return sntGlyphTextBox;
    case GHDAllComputable:
    case GHDAllValue:
    case GHDNoUnit:
    case GHDWavePos:
    case GHDContinue:
    case GHDDiscrete: return sntGlyphHalfCircle;
    default: return sntGlyphTriangle;
  }
}

std::string TSountoryAlgInputOutput::GetTypeText() const {
  std::string text = ExtValueKindName(ValueDomType);
  TValueDomain domains[MaxAllowedDomains];
  // The array is filled only because the call needs somewhere to write; just the count matters,
  // and zero leaves the domain name out.
  if (AllowedDomainsOfValueKind(ValueDomType, domains) > 0) text += ", " + DomainName(ValueDomain);
  return text;
}

void TSountoryAlgInputOutput::SetMemKindChecked(std::uint8_t waveNodeMemKind, int valueDomKind) {
  GUI_ASSERT(waveNodeMemKind == waveNodeMemNone || valueDomKind == GHDWave);
  WaveNodeMemKind = waveNodeMemKind;
}

void TSountoryAlgInputOutput::ToggleWaveMemKind() {
  // Switching Save off does not ask for a wave, so an entry whose type has changed since can still
  // drop it. Switching it on does, and any other stored mode stays as it is.
  if (WaveNodeMemKind == waveNodeMemSave) {
    WaveNodeMemKind = waveNodeMemNone;
  } else if (WaveNodeMemKind == waveNodeMemNone && IsWave()) {
    WaveNodeMemKind = waveNodeMemSave;
  }
}

bool TSountoryAlgInputOutput::PointNear(TSntPoint point, int x, int y, double reach, double limit, double& distance,
                                        sntTouchPart& part) {
  const double dx = static_cast<double>(point.x) - x;
  const double dy = static_cast<double>(point.y) - y;
  // Anywhere within reach counts as distance 0. A point 3 right and 4 below the centre with reach
  // 2 gives 5 - 2 = 3, a hit only when limit is above 3.
  distance = std::max(0.0, std::sqrt(dx * dx + dy * dy) - reach);
  // Set on a miss too, so callers must go by the return value.
  part = sntTouchInside;
  return distance < limit;
}

int BorderY(double h, int top, int bottom, bool rounded) {
  // With h 0.5, top 10 and bottom 31 the sum is 20.5: the cast gives 20, or 21 when rounded adds
  // its half.
  const double y = (1.0 - h) * top + h * bottom + (rounded ? 0.5 : 0.0);
  // Heights from files may be anything: hold the place within 32 bits.
  if (!(y > INT32_MIN)) return INT32_MIN;
  // Casting a double outside the int range is undefined, hence both bounds. Not a number has
  // already left through the negated test above, as INT32_MIN.
  if (!(y < INT32_MAX)) return INT32_MAX;
  return static_cast<int>(y);
}

double HeightFromY(int y, int top, int bottom) {
  // The subtractions run in double so that extreme coordinates cannot overflow. An inverted border
  // works too: top 100, bottom 0 and y 75 give -25 / -100 = 0.25. When top equals bottom the
  // result is infinite or not a number, which the tests below turn into 0 or 1.
  const double h = (static_cast<double>(y) - top) / (static_cast<double>(bottom) - top);
  if (!(h >= 0.0)) return 0.0;
  return h > 1.0 ? 1.0 : h;
}
