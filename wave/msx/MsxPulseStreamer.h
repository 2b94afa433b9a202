// The lowest stage of the cassette decoder: a level detector with hysteresis
// over the samples of a (filtered) recording, which hands out the lengths of
// half cycles and of whole cycles, and draws each pulse as a ramp into the
// pulse log and its length into the pulse-times wave.
#pragma once

#include <cstdint>

#include "wave/msx/MsxLog.h"
#include "wave/msx/MsxRecords.h"

class Wave;

class MsxPulseStreamer {
 public:
  // The analysed wave and the two logs are not owned; the logs are as long as
  // the wave (zero-filled). A log that is missing or shorter is left alone.
  MsxPulseStreamer(const Wave* wave, std::int16_t high, std::int16_t low, Wave* pulseLog, Wave* pulseTimes);

  // From the current position to the next switch of the level. At the end of
  // the samples: the samples counted so far (0 when called at the very end).
  MsxPulse NextHalfPulse();
  // The same up to the switch back to the level that ends a full pulse.
  MsxPulse NextFullPulse();
  // Goes back to a sample with the level inverted, and makes that the level
  // that ends a full pulse: the next full pulse measures the cycle that starts there.
  void Restart(int position);

  int GetPosition() const { return position; }

 private:
  template <bool full>
  MsxPulse NextPulse();

  const Wave* wave;
  int count;
  std::int16_t high;
  std::int16_t low;
  int position = 0;
  std::uint8_t level = 1;      // 1 high, 0 low
  std::uint8_t fullLevel = 1;  // the level whose switch ends a full pulse
  Wave* pulseLog;
  MsxLog times;  // the pulse-times wave
};
