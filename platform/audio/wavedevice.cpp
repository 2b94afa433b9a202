/*
 * Reads a WAV file's sample data on demand, limited by both the sink's request and framesLeft.
 * OpenFile leaves the file at the first sample, so it must succeed before the first pull; from
 * there ReadSound only moves forward. Samples that already have the device's coding go straight to
 * the sink, the others are converted one by one through buffer.
 */
#include "platform/audio/wavedevice.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/audio/filename.h"

TWaveDevice::TWaveDevice(const TWaveFileLayout& fileLayout, std::function<qint64()> tailBytes, QObject* parent)
    : TPlayDevice(std::move(tailBytes), parent), layout(fileLayout), framesLeft(fileLayout.frames) {}

bool TWaveDevice::OpenFile(const std::string& fileName, std::string& errorText) {
  file.setFileName(QFileOfName(fileName));
  if (!file.open(QIODevice::ReadOnly) || !file.seek(static_cast<qint64>(layout.dataOffset))) {
    errorText = "Cannot open the file \"" + fileName + "\": " + file.errorString().toLocal8Bit().toStdString();
    return false;
  }
  return true;
}

qint64 TWaveDevice::ReadSound(char* data, qint64 maxSize) {
  // Output takes 2 bytes a sample whatever the file holds: 4096 bytes asked in stereo are 1024
  // frames, for which a file with 1-byte samples is read 2048 bytes.
  const qint64 outFrameBytes = 2 * layout.channels;
  const qint64 frames = std::min<qint64>(maxSize / outFrameBytes, framesLeft);
  if (frames <= 0) return 0;
  const qint64 inFrameBytes = static_cast<qint64>(layout.bytesPerSample) * layout.channels;
  if (layout.bytesPerSample == 2 && std::endian::native == std::endian::little) {
    // The file's coding is the device's: read straight into the sink's buffer.
    const qint64 got = file.read(data, frames * inFrameBytes);
    if (got < 0) return -1;
    const qint64 whole = got / inFrameBytes;
    framesLeft = whole < frames ? 0 : framesLeft - whole;  // a short file ends early
    return whole * outFrameBytes;
  }
  buffer.resize(static_cast<std::size_t>(frames * inFrameBytes));
  const qint64 got = file.read(reinterpret_cast<char*>(buffer.data()), frames * inFrameBytes);
  if (got < 0) return -1;
  const qint64 whole = got / inFrameBytes;
  // A short read leaves no frames, so the next call returns 0.
  framesLeft = whole < frames ? 0 : framesLeft - whole;
  auto* out = reinterpret_cast<std::int16_t*>(data);
  const unsigned char* in = buffer.data();
  for (qint64 i = 0; i < whole * layout.channels; ++i, in += layout.bytesPerSample) {
    out[i] = WaveFileSample(in, layout.bytesPerSample);
  }
  return whole * outFrameBytes;
}
