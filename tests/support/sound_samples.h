// For tests: the samples of a sound as one list (a stereo sound's channels mixed to mono).
#pragma once

#include <cstdint>
#include <vector>

#include "sound/sound.h"
#include "sound/wave.h"

inline std::vector<std::int16_t> MonoSamples(const Sound& sound) {
  std::vector<std::int16_t> v;
  bool isNew = false;
  Wave* w = sound.GetMonoWave(isNew);
  for (std::int32_t i = 0; i < w->values; ++i) v.push_back(w->data[i]);
  if (isNew) delete w;
  return v;
}
