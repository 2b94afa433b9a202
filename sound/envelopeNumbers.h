// The numbers that a TEnvelope gives for envelope samples, for one run of an
// envelope-driven wave operation or effect: envelope waves are mostly smooth,
// so the number of the last sample is kept.
#pragma once

#include <cstdint>

class TEnvelope;

// The number that a TEnvelope gives for an envelope sample (the double of its
// value; the sample is taken as a 16-bit sample).
double EnvelopeNumber(const TEnvelope& envelope, std::int32_t sample);

class TEnvelopeNumbers {
 public:
  explicit TEnvelopeNumbers(const TEnvelope* envelope) : envelope(envelope) {}
  // EnvelopeNumber of the envelope (not null when called) for the sample.
  double Number(std::int32_t sample) {
    if (sample != lastSample) {
      lastSample = sample;
      lastNumber = EnvelopeNumber(*envelope, sample);
    }
    return lastNumber;
  }

 private:
  const TEnvelope* envelope;
  std::int32_t lastSample = -2147483647 - 1;
  double lastNumber = 0.0;
};
