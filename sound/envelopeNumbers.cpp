// The number a TEnvelope gives for an envelope sample, behind TEnvelopeNumbers.
#include "sound/envelopeNumbers.h"

#include "sound/Envelope.h"

double EnvelopeNumber(const TEnvelope& envelope, std::int32_t sample) {
  return envelope.GetValue(static_cast<std::int16_t>(sample)).GetValue();
}
