/*
 * Runs each pull through three states: ReadSound's samples, then zero bytes counted down in
 * tailLeft, then an end that ended makes permanent.
 */
#include "platform/audio/playdevice.h"

#include <cstring>

TPlayDevice::TPlayDevice(std::function<qint64()> tail, QObject* parent) : QIODevice(parent), tailBytes(std::move(tail)) {}

qint64 TPlayDevice::readData(char* data, qint64 maxSize) {
  // Whole 32-bit words, so a frame of any of the formats used is never split.
  maxSize -= maxSize % 4;
  if (ended || maxSize <= 0) return 0;
  if (!soundEnded) {
    const qint64 n = ReadSound(data, maxSize);
    if (n < 0) {
      ended = true;
      return -1;
    }
    if (n > 0) {
      soundBytes += n;
      return n;
    }
    soundEnded = true;
    // Asked only once, when the sound runs out; 1003 bytes become 1000, so the silence stays in
    // whole words.
    tailLeft = tailBytes ? tailBytes() : 0;
    tailLeft -= tailLeft % 4;
  }
  const qint64 n = std::min(maxSize, tailLeft);
  if (n <= 0) {
    ended = true;
    return 0;
  }
  std::memset(data, 0, static_cast<std::size_t>(n));
  tailLeft -= n;
  return n;
}
