/*
 * Defines the hook called before each stop poll, initially null.
 */
#include "sound/waveLoop.h"

void (*WavePollHook)(std::int32_t samples) = nullptr;
