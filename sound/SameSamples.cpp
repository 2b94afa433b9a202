/*
 * Compares format and length first, so samples are read only for sounds that agree in both.
 */
#include "sound/SameSamples.h"

#include <algorithm>

#include "sound/sound.h"
#include "sound/wave.h"

namespace {

bool SameWave(const Wave* a, const Wave* b) {
  // Also covers two null waves, so a channel missing from both sounds counts as equal.
  if (a == b) return true;
  if (a == nullptr || b == nullptr || a->values != b->values) return false;
  return a->values == 0 || std::equal(a->data, a->data + a->values, b->data);
}

}  // namespace

bool SameSamples(const Sound& a, const Sound& b) {
  if (a.MonoStereo != b.MonoStereo || a.SampleFreq != b.SampleFreq || a.BytesPerSample != b.BytesPerSample ||
      a.GetValues() != b.GetValues()) {
    return false;
  }
  return SameWave(a.GetLeftWave(), b.GetLeftWave()) && SameWave(a.GetRightWave(), b.GetRightWave());
}
