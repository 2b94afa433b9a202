#include "wave/msx/MsxBitStreamer.h"

namespace {

// What the bit log shows for each verdict.
std::int16_t BitLogValue(std::uint8_t code) {
  switch (code) {
    case msxBit1:
      return 10000;
    case msxBit0:
      return 7000;
    case msxBitTooShort:
      return -15000;
    case msxBitBetween:
      return -10000;
    case msxBitNoSecondOne:
      return -25000;
    default:  // msxBitTooLong
      return -7000;
  }
}

constexpr std::int16_t logLeader = 20000;      // a short half cycle, too few of them yet
constexpr std::int16_t logLeaderFull = 25000;  // a short half cycle of a leader long enough
constexpr std::int16_t logNoLeader = 15000;    // anything else: the count starts again

}  // namespace

MsxBitStreamer::MsxBitStreamer(MsxPulseStreamer* pulses, std::int16_t bit0Min, std::int16_t bit0Max,
                               std::int16_t bit1Min, std::int16_t bit1Max, Wave* bitLog)
    : pulses(pulses), bit0Min(bit0Min), bit0Max(bit0Max), bit1Min(bit1Min), bit1Max(bit1Max), log(bitLog) {}

MsxPulse MsxBitStreamer::NextJoinedPulse() {
  MsxPulse p = pulses->NextFullPulse();
  if (p.length > 0 && p.length < bit1Min) {
    const MsxPulse next = pulses->NextFullPulse();
    p.length = next.start + next.length - p.start;
  }
  return p;
}

MsxBit MsxBitStreamer::Logged(std::uint8_t code, int start, int length) {
  log.FillThrough(start + length, BitLogValue(code));
  return {code, start, length};
}

MsxBit MsxBitStreamer::NextBit() {
  const MsxPulse p = NextJoinedPulse();
  if (p.length == 0) return {msxBitEnd, p.start, 0};
  if (p.length < bit1Min) return Logged(msxBitTooShort, p.start, p.length);
  if (p.length <= bit1Max) {
    // The first cycle of a 1 bit: the second must be short too.
    const MsxPulse q = NextJoinedPulse();
    if (q.length == 0) return {msxBitEnd, q.start, 0};
    if (q.length < bit1Min) return Logged(msxBitTooShort, q.start, q.length);
    if (q.length <= bit1Max) return Logged(msxBit1, p.start, p.length + q.length);
    if (q.length < bit0Min) return Logged(msxBitBetween, q.start, q.length);
    if (q.length <= bit0Max) return Logged(msxBitNoSecondOne, q.start, q.length);
    return Logged(msxBitTooLong, q.start, q.length);
  }
  if (p.length < bit0Min) return Logged(msxBitBetween, p.start, p.length);
  if (p.length <= bit0Max) return Logged(msxBit0, p.start, p.length);
  return Logged(msxBitTooLong, p.start, p.length);
}

MsxBit MsxBitStreamer::FindStartBit() {
  int count = 0;  // short half cycles in a row (counted up to what a leader needs)
  for (;;) {
    const MsxPulse h = pulses->NextHalfPulse();
    if (h.length == 0) return {msxBitEnd, h.start, h.start};
    const int end = h.start + h.length;
    if (h.length >= bit1Min / 2 && h.length <= bit1Max / 2) {
      log.FillThrough(end, count < MsxLeaderHalfPulses ? logLeader : logLeaderFull);
      if (count < MsxLeaderHalfPulses) ++count;
    } else if (h.length >= bit0Min / 2 && h.length <= bit0Max / 2 && count >= MsxLeaderHalfPulses) {
      pulses->Restart(h.start);
      return {msxBitStartFound, h.start, h.length};
    } else {
      log.FillThrough(end, logNoLeader);
      count = 0;
    }
  }
}
