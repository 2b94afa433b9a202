#include "wave/msx/MsxLog.h"

#include <algorithm>

#include "sound/wave.h"

void MsxLog::FillThrough(int through, std::int16_t value) {
  if (wave == nullptr) return;
  const int last = std::min(through, wave->values - 1);
  if (last < next) return;
  // Read anew on every fill: a box or a dialog between two fills lets the pool move samples.
  std::fill(wave->data + next, wave->data + last + 1, value);
  next = last + 1;
}
