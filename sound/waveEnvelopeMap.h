// The mapping of envelope samples onto numbers behind the envelope-driven wave
// operations. The operations only see this interface; the one over a
// TEnvelope lives beside the envelope, and a null map means the operation's
// fixed scale.
#pragma once

#include <cstdint>

class Wave;

class TEnvelopeMap {
 public:
  virtual ~TEnvelopeMap() = default;
  // The number that the envelope gives for an envelope sample.
  virtual double Number(std::int16_t sample) = 0;
};

// The bodies of the envelope-driven operations (wave.h has their public forms).
Wave* ChangeVolumeByMap(const Wave& source, TEnvelopeMap* map, const Wave* envelopeWave, std::int32_t begin,
                        std::int32_t end);
Wave* RollOutByMap(const Wave& source, TEnvelopeMap* map, const Wave* envelopeWave, double lengthfactor,
                   double factor, double startpos, std::int32_t& begin, std::int32_t& end);
Wave* MoveHorizontallyByMap(const Wave& source, double maxShift, TEnvelopeMap* map, const Wave* envelopeWave,
                            std::int32_t addBefore, std::int32_t addAfter, std::int32_t& begin, std::int32_t& end);
