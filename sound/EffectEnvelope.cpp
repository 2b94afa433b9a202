// The number a TEnvelope gives for an envelope sample, for the envelope forms
// of the filters and effects.
#include "sound/Envelope.h"
#include "sound/filterkit.h"

namespace effects {
double EnvelopeNumber(const TEnvelope& envelope, std::int32_t sample) {
  return envelope.GetValue(static_cast<std::int16_t>(sample)).GetValue();
}
}  // namespace effects
