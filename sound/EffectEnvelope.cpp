// The number a TEnvelope gives for an envelope sample, for the envelope forms
// of the filters and effects.
#include "sound/filterkit.h"

#if __has_include("sound/Envelope.h")
#include "sound/Envelope.h"
#define BRUMAPHON_HAS_ENVELOPE 1
#endif

namespace effects {
double EnvelopeNumber(const TEnvelope& envelope, std::int32_t sample) {
#ifdef BRUMAPHON_HAS_ENVELOPE
  return envelope.GetValue(static_cast<std::int16_t>(sample)).GetDouble();
#else
  (void)envelope;
  return sample / 32767.0;
#endif
}
}  // namespace effects
