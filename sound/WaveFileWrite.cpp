// The WAV writer: a 44-byte PCM header and the samples, written to a
// temporary file beside the target that replaces the target only when every
// write, the flush to disk and the close have succeeded.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <vector>

#include "foundation/Files/ReplaceFile.h"
#include "foundation/guialg.h"
#include "sound/WaveFile.h"
#include "sound/sound.h"

namespace {

const char cannotOpen[] = "Cannot save Wave: Operating System cannot open file for writing: ";
const char cannotWrite[] = "Cannot save Wave: Operating System cannot write the file: ";
const char cannotClose[] = "Cannot save Wave: Operating System cannot close the file: ";
const char cannotReplace[] = "Cannot save Wave: Operating System cannot replace the file: ";
constexpr std::size_t bufferSize = 65536;

// Low byte first by shifting, so the result does not depend on the byte order of the machine:
// 0x1234 becomes 34 12.
void Put16(unsigned char* p, std::uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}
void Put32(unsigned char* p, std::uint32_t v) {
  Put16(p, static_cast<std::uint16_t>(v));
  Put16(p + 2, static_cast<std::uint16_t>(v >> 16));
}

// Samples in the file's coding, one after the other (a mono wave, or frames
// already interleaved).
void EncodeSamples(unsigned char* out, const std::int16_t* samples, std::size_t count, int bytes) {
  if (bytes == 1) {
    // The division rounds toward zero: -300 gives -1 and is stored as 127, and -200 gives 0 and is
    // stored as 128.
    for (std::size_t i = 0; i < count; ++i) out[i] = WaveFileByte(samples[i]);
  } else {
    for (std::size_t i = 0; i < count; ++i) Put16(out + 2 * i, static_cast<std::uint16_t>(samples[i]));
  }
}

// Frames of two channels in the file's coding, left sample first.
void EncodeStereo(unsigned char* out, const std::int16_t* left, const std::int16_t* right, std::int32_t count,
                  int bytes) {
  if (bytes == 1) {
    for (std::int32_t i = 0; i < count; ++i) {
      out[2 * i] = WaveFileByte(left[i]);
      out[2 * i + 1] = WaveFileByte(right[i]);
    }
  } else if constexpr (std::endian::native == std::endian::little) {
    // One 32-bit store a frame: the compiler turns the loop into vector interleaving.
    for (std::int32_t i = 0; i < count; ++i) {
      // The left sample sits in the low half, which a little-endian store puts first. The cast to
      // 16 unsigned bits keeps a negative left sample from spreading its sign over the right one:
      // left -1 and right 1 give 0x0001FFFF, stored as FF FF 01 00.
      const std::uint32_t frame = static_cast<std::uint16_t>(left[i]) |
                                  (static_cast<std::uint32_t>(static_cast<std::uint16_t>(right[i])) << 16);
      std::memcpy(out + 4 * i, &frame, 4);
    }
  } else {
    for (std::int32_t i = 0; i < count; ++i) {
      Put16(out + 4 * i, static_cast<std::uint16_t>(left[i]));
      Put16(out + 4 * i + 2, static_cast<std::uint16_t>(right[i]));
    }
  }
}

}  // namespace

void BuildWaveHeader(unsigned char h[waveHeaderSize], std::int16_t channels, std::int32_t sampleFreq,
                     std::int16_t bytesPerSample, std::uint32_t dataSize) {
  std::memcpy(h, "RIFF", 4);
  // The RIFF size counts what follows its own 8 bytes: 44 - 8 = 36 header bytes plus the samples.
  // This sum must fit in 32 bits, which is why the callers refuse data above 0xFFFFFFFF - 36.
  Put32(h + 4, dataSize + 36);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  Put32(h + 16, 16);
  Put16(h + 20, 1);
  Put16(h + 22, static_cast<std::uint16_t>(channels));
  Put32(h + 24, static_cast<std::uint32_t>(sampleFreq));
  // Bytes per second: 16-bit stereo at 44100 Hz gives 2 * 44100 * 2 = 176400, and the frame size
  // below is 4.
  Put32(h + 28, static_cast<std::uint32_t>(channels) * static_cast<std::uint32_t>(sampleFreq) *
                   static_cast<std::uint32_t>(bytesPerSample));
  Put16(h + 32, static_cast<std::uint16_t>(channels * bytesPerSample));
  Put16(h + 34, static_cast<std::uint16_t>(bytesPerSample * 8));
  std::memcpy(h + 36, "data", 4);
  Put32(h + 40, dataSize);
}

// Everything about the sound is checked before the lock and the temporary file are made, so a
// refused sound or range leaves the disk alone. Then the order is fixed: write, flush, close, and
// only then replace the target.
bool writeWaveFile(const Sound& sound, const std::string& fileName, std::string& errorText, bool overwrite,
                   std::int32_t begin, std::int32_t end, TWaveFileFlush flush) {
  const bool mono = sound.MonoStereo == 1;
  bool isNew = false;
  Wave* w = nullptr;
  Wave* left = nullptr;
  Wave* right = nullptr;
  if (mono) {
    w = sound.GetMonoWave(isNew);
    if (w == nullptr) return false;
  } else {
    left = sound.GetLeftWave();
    right = sound.GetRightWave();
    if (left == nullptr || right == nullptr) return false;
  }
  // Frees the mono wave on every later return when GetMonoWave reported it as new. For stereo w is
  // null and isNew false, so the sound's own waves are left alone.
  struct OwnedWave {
    Wave* w;
    bool isNew;
    ~OwnedWave() {
      if (isNew) delete w;
    }
  } owned{w, isNew};

  const std::int32_t values = mono ? w->values : left->values;
  // end is exclusive, so it may equal the number of values, and begin == end is allowed and writes
  // a header without samples. Both channels must have the same length, because one index runs
  // through both.
  if (begin < 0 || end < begin || end > values || (!mono && right->values != values)) {
    errorText = "Cannot save Wave: the range to write lies outside the sound.";
    return false;
  }
  if (sound.BytesPerSample != 1 && sound.BytesPerSample != 2) {
    errorText = "Cannot save Wave: BytesPerSample must be 1 or 2.";
    return false;
  }
  const std::int16_t channels = mono ? 1 : 2;
  // Computed in 64 bits so that the limit below sees the true size: 2000000000 frames of 16-bit
  // stereo are 8000000000 bytes, which 32 bits could not hold.
  const std::uint64_t dataSize = static_cast<std::uint64_t>(channels) * static_cast<std::uint64_t>(end - begin) *
                                 static_cast<std::uint64_t>(sound.BytesPerSample);
  if (dataSize > 0xFFFFFFFFull - 36) {
    errorText = "Cannot save Wave: the sound is too long for a WAV file.";
    return false;
  }

  // Declared before the temporary file and kept to the end of the function, so the test for an
  // existing file and the replacement happen within the life of one lock object.
  TTargetLock lock(fileName);
  // Tested before lock.error, so an existing file that may not be overwritten is reported as such
  // whatever else the lock ran into.
  if (lock.Exists() && !overwrite) {
    errorText = cannotOpen + SystemErrorText(EEXIST);
    return false;
  }
  if (lock.error != 0) {
    errorText = cannotOpen + SystemErrorText(lock.error);
    return false;
  }
  TTempFileBeside out(fileName);
  if (out.fd < 0) {
    errorText = cannotOpen + SystemErrorText(out.error);
    return false;
  }
  // The temporary file takes the place of the old one, so it is given the old file's mode. This
  // needs the open descriptor and must come before Close.
  if (lock.Exists()) ::fchmod(out.fd, lock.mode);

  unsigned char header[waveHeaderSize];
  BuildWaveHeader(header, channels, sound.SampleFreq, sound.BytesPerSample, static_cast<std::uint32_t>(dataSize));
  bool ok = out.Write(header, waveHeaderSize);
  // Here the samples in memory already have the file's coding, so the range goes out in one write
  // without the buffer.
  if (ok && mono && sound.BytesPerSample == 2 && std::endian::native == std::endian::little) {
    ok = out.Write(w->data + begin, static_cast<std::size_t>(end - begin) * 2);
  } else if (ok) {
    std::vector<unsigned char> buffer(bufferSize);
    const std::size_t frameBytes = static_cast<std::size_t>(channels * sound.BytesPerSample);
    // Frames take 1, 2 or 4 bytes, which divide 65536 evenly, so no frame is split between
    // buffers. 40000 frames of 16-bit stereo go out as 16384, 16384 and 7232.
    const auto framesPerBuffer = static_cast<std::int32_t>(bufferSize / frameBytes);
    for (std::int32_t first = begin; first < end && ok; first += framesPerBuffer) {
      const std::int32_t count = std::min(framesPerBuffer, end - first);
      if (mono) {
        EncodeSamples(buffer.data(), w->data + first, count, sound.BytesPerSample);
      } else {
        EncodeStereo(buffer.data(), left->data + first, right->data + first, count, sound.BytesPerSample);
      }
      ok = out.Write(buffer.data(), static_cast<std::size_t>(count) * frameBytes);
    }
  }
  // The flush is tried only after all writes succeeded, and needs the file still open.
  if (!ok || (flush == TWaveFileFlush::toDisk && !out.Sync())) {
    errorText = cannotWrite + SystemErrorText(out.error);
    return false;
  }
  if (!out.Close()) {
    errorText = cannotClose + SystemErrorText(out.error);
    return false;
  }
  // Without overwrite a file may have appeared at the target since the test above; EEXIST then
  // gives the same text as that test.
  if (!out.Commit(fileName, overwrite)) {
    errorText = (out.error == EEXIST ? cannotOpen : cannotReplace) + SystemErrorText(out.error);
    return false;
  }
  return true;
}

bool saveWaveFile(const Sound& sound, const std::string& fileName, bool overwrite, std::int32_t begin,
                  std::int32_t end, TWaveFileFlush flush) {
  std::string errorText;
  bool ok = writeWaveFile(sound, fileName, errorText, overwrite, begin, end, flush);
  if (!ok) {
    // Without a message sink the text goes to standard error instead.
    if (TMessageSink* sink = GetMessageSink()) {
      sink->ShowMessage(errorText, "FileError", TMessageIcon::information);
    } else {
      std::fprintf(stderr, "FileError: %s\n", errorText.c_str());
    }
  }
  return ok;
}

// State of one file being written; it exists exactly while the stream is open. The constructor
// already makes the temporary file, so Begin has to look at out.fd before using it.
struct TWaveFileStream::Impl {
  Impl(const std::string& target, std::int16_t channels, std::int32_t sampleFreq, std::int16_t bytesPerSample)
      : target(target), out(target), channels(channels), sampleFreq(sampleFreq), bytesPerSample(bytesPerSample) {}
  std::string target;
  TTempFileBeside out;
  std::int16_t channels;
  std::int32_t sampleFreq;
  std::int16_t bytesPerSample;
  // Frames written successfully so far; Commit derives the data size from it.
  std::uint64_t frames = 0;
  // Kept between calls so that Append can reuse its memory.
  std::vector<unsigned char> buffer;
};

TWaveFileStream::TWaveFileStream() = default;
// Defined here, where Impl is complete, because unique_ptr needs the whole type to delete it.
TWaveFileStream::~TWaveFileStream() = default;

bool TWaveFileStream::Begin(const std::string& fileName, std::int16_t channels, std::int32_t sampleFreq,
                            std::int16_t bytesPerSample, std::string& errorText) {
  // A file still being written is dropped first, even if the new format is then refused.
  impl.reset();
  if ((channels != 1 && channels != 2) || (bytesPerSample != 1 && bytesPerSample != 2) || sampleFreq <= 0) {
    errorText = "Cannot save Wave: the format must be mono or stereo, 8 or 16 bits, at a positive rate.";
    return false;
  }
  auto started = std::make_unique<Impl>(fileName, channels, sampleFreq, bytesPerSample);
  if (started->out.fd < 0) {
    errorText = cannotOpen + SystemErrorText(started->out.error);
    return false;
  }
  // The header is completed on Commit, when the data size is known.
  unsigned char header[waveHeaderSize];
  // The data size 0 holds the place: the 44 bytes must be there so that the samples start behind
  // them.
  BuildWaveHeader(header, channels, sampleFreq, bytesPerSample, 0);
  if (!started->out.Write(header, waveHeaderSize)) {
    errorText = cannotWrite + SystemErrorText(started->out.error);
    return false;
  }
  // Set only after the header is written, so a failed Begin leaves the stream closed.
  impl = std::move(started);
  return true;
}

bool TWaveFileStream::IsOpen() const { return impl != nullptr; }

std::uint64_t TWaveFileStream::Frames() const { return impl ? impl->frames : 0; }

bool TWaveFileStream::Append(const std::int16_t* samples, std::size_t frames, std::string& errorText) {
  if (!impl) return false;
  // Single samples, not frames: 480 stereo frames are 960 samples, already interleaved, so the
  // plain encoder serves for both channel counts.
  const std::size_t count = frames * static_cast<std::size_t>(impl->channels);
  const std::uint64_t frameBytes = static_cast<std::uint64_t>(impl->channels) * impl->bytesPerSample;
  // Checks the total including this buffer before anything is written; a refused buffer leaves the
  // file and the count as they were.
  if ((impl->frames + frames) * frameBytes > 0xFFFFFFFFull - 36) {
    errorText = "Cannot save Wave: the sound is too long for a WAV file.";
    return false;
  }
  impl->buffer.resize(count * static_cast<std::size_t>(impl->bytesPerSample));
  EncodeSamples(impl->buffer.data(), samples, count, impl->bytesPerSample);
  if (!impl->out.Write(impl->buffer.data(), impl->buffer.size())) {
    errorText = cannotWrite + SystemErrorText(impl->out.error);
    return false;
  }
  impl->frames += frames;
  return true;
}

bool TWaveFileStream::Commit(std::string& errorText) {
  if (!impl) return false;
  // Taking the state out closes the stream whatever happens next: after a failed Commit, IsOpen is
  // false and the call cannot be repeated.
  std::unique_ptr<Impl> done = std::move(impl);
  // The cast loses nothing, since Append keeps the total within the 32-bit limit.
  const auto dataSize = static_cast<std::uint32_t>(done->frames * static_cast<std::uint64_t>(done->channels) *
                                                   static_cast<std::uint64_t>(done->bytesPerSample));
  unsigned char header[waveHeaderSize];
  BuildWaveHeader(header, done->channels, done->sampleFreq, done->bytesPerSample, dataSize);
  // The target is locked only now, not while samples arrive, so its existence and mode are those
  // at the time of the replacement.
  TTargetLock lock(done->target);
  if (lock.error != 0) {
    errorText = cannotOpen + SystemErrorText(lock.error);
    return false;
  }
  if (lock.Exists()) ::fchmod(done->out.fd, lock.mode);
  // Writes the header again at offset 0, now with the real sizes; the samples behind it stay in
  // place.
  if (!done->out.WriteAt(0, header, waveHeaderSize)) {
    errorText = cannotWrite + SystemErrorText(done->out.error);
    return false;
  }
  if (!done->out.Sync()) {
    errorText = cannotWrite + SystemErrorText(done->out.error);
    return false;
  }
  if (!done->out.Close()) {
    errorText = cannotClose + SystemErrorText(done->out.error);
    return false;
  }
  // An existing target is replaced without asking; unlike writeWaveFile there is no overwrite
  // choice, and the flush above is not optional.
  if (!done->out.Commit(done->target, true)) {
    errorText = cannotReplace + SystemErrorText(done->out.error);
    return false;
  }
  return true;
}

void TWaveFileStream::Discard() { impl.reset(); }
