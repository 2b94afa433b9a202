#include "wave/TimeProps.h"

#include <cmath>

#include "sound/sound.h"

namespace {

// The seconds of the sound of the referenced document; 0 when it is not open.
double SecondsOf(const unitUnitWave& wave) {
  const Sound* sound = wave.GetSound();
  return sound != nullptr ? sound->GetSeconds() : 0;
}

// The length factor of a result given by kind; a count of passes only where
// the command has one (count and speed not null).
double LengthFactorOf(std::uint8_t kind, const unitValue& factor, const unitValue& newLength,
                      const unitUnitWave& sameAs, double seconds, const unitValue* count = nullptr,
                      const unitValue* speed = nullptr) {
  switch (kind) {
    case lengthByFactor:
      return factor.GetValue();
    case lengthNew:
      return DivideOrZero(newLength.GetValue(), seconds);
    case lengthSameAs:
      return DivideOrZero(SecondsOf(sameAs), seconds);
    case lengthCount:
      if (count != nullptr && speed != nullptr) return DivideOrZero(count->GetValue(), std::fabs(speed->GetValue()));
      return 0;
    default:
      return 0;
  }
}

}  // namespace

double TSpeedLengthProps::GetLengthFactor() const {
  return LengthFactorOf(LengthKind, LengthFactor, LengthNew, LengthSameAs, SelSeconds, &LengthCount, &SpeedFactor);
}

double TLengthProps::GetLengthFactor(double seconds) const {
  return LengthFactorOf(LengthKind, LengthFactor, LengthNew, LengthSameAs, seconds);
}
