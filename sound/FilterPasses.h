// The filter that works one pass at a time and brings the level back after
// each pass, shared by the wave commands and the factory nodes that filter
// with "maximal volume".
#pragma once

#include <cstdint>
#include <functional>

class Sound;

// One pass of a filter on a sound: a new sound, or null.
using TFilterPass = std::function<Sound*(const Sound& sound)>;

// A copy of the sound whose range [begin,end) is brought to 70 % of full
// scale, then passes times: one pass on it, and the range of what the pass
// gave back to 70 %. A pass that gives nothing, or after which the job
// engine asks to stop, ends the passes: its sound goes, and the last whole
// pass (or the first copy) is the result. Null only when the first copy is.
Sound* FilterPassesAt70(const Sound& sound, std::int32_t passes, std::int32_t begin, std::int32_t end,
                        const TFilterPass& pass);
