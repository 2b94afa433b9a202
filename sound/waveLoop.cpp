#include "sound/waveLoop.h"

void (*WavePollHook)() = nullptr;
