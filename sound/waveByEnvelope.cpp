// The envelope-driven wave operations: each envelope sample becomes a number
// through the envelope (TEnvelope::GetValue); a null envelope keeps the
// operation's fixed scale.
#include "sound/Envelope.h"
#include "sound/waveEnvelopeMap.h"
#include "sound/wave.h"

// The range comes in by value, so the caller does not see how ChangeVolumeByMap resolves an end of
// -1 or holds the range inside the wave.
Wave* Wave::ChangeVolumeByEnvelope(const TEnvelope* envelope, const Wave* envelopeWave, std::int32_t begin,
                                   std::int32_t end) const {
  if (envelope == nullptr) return ChangeVolumeByMap(*this, nullptr, envelopeWave, begin, end);
  // The map lives in this stack frame and is passed as a pointer, so it is valid for this call
  // only. It is built after the null test and so never gets a null envelope.
  TEnvelopeNumbers numbers(envelope);
  return ChangeVolumeByMap(*this, &numbers, envelopeWave, begin, end);
}

// begin and end pass through by reference: RollOutByMap holds them inside the wave and moves end
// behind the new samples.
Wave* Wave::RollOutByEnvelope(const TEnvelope* envelope, const Wave* envelopeWave, double lengthfactor,
                              double factor, double startpos, std::int32_t& begin, std::int32_t& end) const {
  if (envelope == nullptr)
    return RollOutByMap(*this, nullptr, envelopeWave, lengthfactor, factor, startpos, begin, end);
  TEnvelopeNumbers numbers(envelope);
  return RollOutByMap(*this, &numbers, envelopeWave, lengthfactor, factor, startpos, begin, end);
}

Wave* Wave::MoveHorizontallyByEnvelope(double maxShift, const TEnvelope* envelope, const Wave* envelopeWave,
                                       std::int32_t addBefore, std::int32_t addAfter, std::int32_t& begin,
                                       std::int32_t& end) const {
  if (envelope == nullptr)
    return MoveHorizontallyByMap(*this, maxShift, nullptr, envelopeWave, addBefore, addAfter, begin, end);
  TEnvelopeNumbers numbers(envelope);
  return MoveHorizontallyByMap(*this, maxShift, &numbers, envelopeWave, addBefore, addAfter, begin, end);
}
