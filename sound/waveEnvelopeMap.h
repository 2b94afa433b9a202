// The bodies of the envelope-driven wave operations: they map envelope samples
// onto numbers through a TEnvelopeNumbers; a null map means the operation's
// fixed scale.
#pragma once

#include <cstdint>

#include "sound/envelopeNumbers.h"

class Wave;

// wave.h has their public forms.
Wave* ChangeVolumeByMap(const Wave& source, TEnvelopeNumbers* map, const Wave* envelopeWave, std::int32_t begin,
                        std::int32_t end);
Wave* RollOutByMap(const Wave& source, TEnvelopeNumbers* map, const Wave* envelopeWave, double lengthfactor,
                   double factor, double startpos, std::int32_t& begin, std::int32_t& end);
Wave* MoveHorizontallyByMap(const Wave& source, double maxShift, TEnvelopeNumbers* map, const Wave* envelopeWave,
                            std::int32_t addBefore, std::int32_t addAfter, std::int32_t& begin, std::int32_t& end);
