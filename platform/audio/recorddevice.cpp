/*
 * Collects written bytes until they form whole frames and passes those on to the stream. A failed
 * Append is remembered in writeError, which refuses further writes and turns Commit into a
 * discard.
 */
#include "platform/audio/recorddevice.h"

#include <cstring>

TRecordDevice::TRecordDevice(const TWaveFileLayout& fileFormat, QObject* parent)
    : QIODevice(parent), format(fileFormat) {}

bool TRecordDevice::Begin(const std::string& fileName, std::string& errorText) {
  writeError.clear();
  partial.clear();
  return stream.Begin(fileName, format.channels, format.sampleFreq, format.bytesPerSample, errorText);
}

qint64 TRecordDevice::writeData(const char* data, qint64 size) {
  if (!writeError.empty()) return -1;
  const std::size_t frameBytes = 2 * static_cast<std::size_t>(format.channels);
  partial.insert(partial.end(), data, data + size);
  // In stereo a frame is 4 bytes, so 10 pending bytes give 2 frames and the last 2 bytes wait in
  // partial for the next write.
  const std::size_t frames = partial.size() / frameBytes;
  if (frames > 0) {
    std::vector<std::int16_t> samples(frames * format.channels);
    std::memcpy(samples.data(), partial.data(), frames * frameBytes);
    partial.erase(partial.begin(), partial.begin() + static_cast<std::ptrdiff_t>(frames * frameBytes));
    if (!stream.Append(samples.data(), frames, writeError)) return -1;
  }
  return size;
}

bool TRecordDevice::Commit(std::string& errorText) {
  if (!writeError.empty()) {
    errorText = writeError;
    stream.Discard();
    return false;
  }
  return stream.Commit(errorText);
}
