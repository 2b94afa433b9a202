// The WAV reader: RIFF/WAVE, an optional JUNK chunk, fmt, optional FLLR, LIST
// and fact chunks in this order, then data. Every size is checked against
// what the file still holds and every read against what it delivered.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "foundation/Files/RegularFile.h"
#include "foundation/RuntimeState.h"
#include "sound/Memory.h"
#include "sound/WaveFile.h"
#include "sound/sound.h"

namespace {

const char noErrors[] = "No errors occurred.";
const char dataNotFound[] = "Expected string 'data' not found.";
constexpr std::size_t bufferSize = 65536;

// Where the bytes come from: a file or memory.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to n bytes; returns how many it delivered (short only at the end or on an error).
  virtual std::size_t Read(void* buffer, std::size_t n) = 0;
  // Bytes left behind the current position.
  virtual std::uint64_t Remaining() const = 0;
  // Skips n bytes, at most Remaining().
  virtual bool Skip(std::uint64_t n) = 0;
  // Bytes read or skipped so far.
  virtual std::uint64_t Position() const = 0;
};

class MemorySource : public ByteSource {
 public:
  MemorySource(const void* bytes, std::size_t size) : bytes_(static_cast<const unsigned char*>(bytes)), size_(size) {}
  std::size_t Read(void* buffer, std::size_t n) override {
    n = std::min<std::size_t>(n, size_ - pos_);
    if (n > 0) std::memcpy(buffer, bytes_ + pos_, n);
    pos_ += n;
    return n;
  }
  std::uint64_t Remaining() const override { return size_ - pos_; }
  bool Skip(std::uint64_t n) override {
    if (n > Remaining()) return false;
    pos_ += static_cast<std::size_t>(n);
    return true;
  }
  std::uint64_t Position() const override { return pos_; }

 private:
  const unsigned char* bytes_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// A regular file opened for reading with a shared advisory lock: a writer of
// this program does not replace it while it is read.
class FileSource : public ByteSource {
 public:
  explicit FileSource(const std::string& fileName) {
    if (!file_.Open(fileName)) return;
    if (::flock(file_.Descriptor(), LOCK_SH | LOCK_NB) != 0) {
      file_.Close();
      return;
    }
    ::posix_fadvise(file_.Descriptor(), 0, 0, POSIX_FADV_SEQUENTIAL);
  }

  bool IsOpen() const { return file_.IsOpen(); }

  std::size_t Read(void* buffer, std::size_t n) override {
    const std::size_t done = file_.Read(buffer, n);
    pos_ += done;
    return done;
  }
  std::uint64_t Remaining() const override { return pos_ < file_.Size() ? file_.Size() - pos_ : 0; }
  bool Skip(std::uint64_t n) override {
    if (n > Remaining()) return false;
    if (::lseek(file_.Descriptor(), static_cast<off_t>(pos_ + n), SEEK_SET) < 0) return false;
    pos_ += n;
    return true;
  }
  std::uint64_t Position() const override { return pos_; }

 private:
  TRegularFile file_;
  std::uint64_t pos_ = 0;
};

std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool ReadExact(ByteSource& in, void* buffer, std::size_t n) { return in.Read(buffer, n) == n; }
bool ReadId(ByteSource& in, char id[4]) { return ReadExact(in, id, 4); }
bool ReadU32(ByteSource& in, std::uint32_t& value) {
  unsigned char b[4];
  if (!ReadExact(in, b, 4)) return false;
  value = U32(b);
  return true;
}
bool IsId(const char id[4], const char* name) { return std::memcmp(id, name, 4) == 0; }

std::string TooLarge(const char* id) { return std::string("Chunk \"") + id + "\" is larger than the file."; }

// Skips the rest of a chunk of `size` bytes and its pad byte (odd sizes).
bool SkipChunkBody(ByteSource& in, std::uint64_t size, const char* id, std::string& errorText) {
  if (size > in.Remaining()) {
    errorText = TooLarge(id);
    return false;
  }
  in.Skip(size);
  if ((size & 1) != 0 && in.Remaining() > 0) in.Skip(1);
  return true;
}

// An optional chunk: its size, then its skipped contents.
bool SkipChunk(ByteSource& in, const char* id, std::string& errorText, const char* endText) {
  std::uint32_t size = 0;
  if (!ReadU32(in, size)) {
    errorText = endText;
    return false;
  }
  return SkipChunkBody(in, size, id, errorText);
}

struct Format {
  std::uint16_t tag = 0;
  std::uint16_t channels = 0;
  std::uint32_t sampleRate = 0;
  std::uint32_t byteRate = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bitsPerSample = 0;
  std::uint16_t subFormat = 0;  // the format code inside an extensible fmt chunk
};

constexpr std::uint16_t formatPcm = 1;
constexpr std::uint16_t formatExtensible = 0xFFFE;

// Reads the fmt chunk behind its id; the rest of the chunk beyond what is used is skipped.
bool ReadFormat(ByteSource& in, Format& f, std::string& errorText) {
  std::uint32_t size = 0;
  if (!ReadU32(in, size) || size < 16) {
    errorText = "chunk too small.";
    return false;
  }
  if (size > in.Remaining()) {
    errorText = TooLarge("fmt ");
    return false;
  }
  unsigned char b[16];
  ReadExact(in, b, 16);
  f.tag = U16(b);
  f.channels = U16(b + 2);
  if (f.channels != 1 && f.channels != 2) {
    errorText = "MonoStereo must be 1 or 2.";
    return false;
  }
  f.sampleRate = U32(b + 4);
  f.byteRate = U32(b + 8);
  f.blockAlign = U16(b + 12);
  f.bitsPerSample = U16(b + 14);
  std::uint64_t rest = size - 16u;
  if (f.tag == formatExtensible && rest >= 24) {
    unsigned char e[24];
    ReadExact(in, e, 24);
    f.subFormat = U16(e + 8);
    rest -= 24;
  }
  // A chunk of odd size has its pad byte like every other chunk.
  SkipChunkBody(in, rest, "fmt ", errorText);
  if (f.tag != formatPcm && !(f.tag == formatExtensible && f.subFormat == formatPcm)) {
    errorText = "Format is not PCM: only PCM files can be read.";
    return false;
  }
  if (f.blockAlign == 0) {
    errorText = "Block align must not be 0.";
    return false;
  }
  if (f.sampleRate == 0 || f.sampleRate > 2147483647u) {
    errorText = "Sample rate must lie between 1 and 2147483647.";
    return false;
  }
  return true;
}

const char* channelNames[3] = {"middle", "left", "right"};
const char* channelTexts[3] = {
    "Creating Wave for Middle Channel: ", "Creating Wave for Left Channel: ", "Creating Wave for Right Channel: "};

// CreateWave with WaveCreator naming the channel and the file.
Wave* CreateChannel(int channel, std::int32_t n, const std::string& fileName, bool nameCreator,
                    std::string& errorText) {
  if (nameCreator) WaveCreator = std::string("readWaveFile, ") + channelNames[channel] + ", file = " + fileName + ".";
  Wave* w = CreateWave(n);
  if (nameCreator) WaveCreator.clear();
  if (w == nullptr) errorText = channelTexts[channel] + RuntimeEngine().GetMessage();
  return w;
}

// Reads frames of `frameBytes` bytes through a buffer and hands each buffer to convert(bytes, firstFrame, count).
template <class Convert>
bool ReadFrames(ByteSource& in, std::int32_t n, std::size_t frameBytes, Convert&& convert) {
  std::vector<unsigned char> buffer(bufferSize / frameBytes * frameBytes);
  const std::size_t framesPerBuffer = buffer.size() / frameBytes;
  for (std::int32_t done = 0; done < n;) {
    std::size_t count = std::min<std::size_t>(framesPerBuffer, static_cast<std::size_t>(n - done));
    if (!ReadExact(in, buffer.data(), count * frameBytes)) return false;
    convert(buffer.data(), done, static_cast<std::int32_t>(count));
    done += static_cast<std::int32_t>(count);
  }
  return true;
}

// Reads the chunks up to the first sample byte and checks that the samples
// can be read; leaves `in` at that byte.
bool ReadLayout(ByteSource& in, TWaveFileLayout& layout, std::string& errorText) {
  char id[4];
  auto fail = [&errorText](const std::string& text) {
    errorText = text;
    return false;
  };
  if (!ReadId(in, id) || !IsId(id, "RIFF")) return fail("\"RIFF\" not found.");
  std::uint32_t riffSize = 0;
  if (!ReadU32(in, riffSize) || !ReadId(in, id) || !IsId(id, "WAVE")) return fail("\"WAVE\" not found.");
  if (!ReadId(in, id)) return fail("\"fmt \" not found.");
  if (IsId(id, "JUNK")) {
    if (!SkipChunk(in, "JUNK", errorText, "\"fmt \" not found.")) return false;
    if (!ReadId(in, id)) return fail("\"fmt \" not found.");
  }
  if (!IsId(id, "fmt ")) return fail("\"fmt \" not found.");
  Format f;
  if (!ReadFormat(in, f, errorText)) return false;

  if (!ReadId(in, id)) return fail(dataNotFound);
  for (const char* optional : {"FLLR", "LIST", "fact"}) {
    if (!IsId(id, optional)) continue;
    if (!SkipChunk(in, optional, errorText, dataNotFound)) return false;
    if (!ReadId(in, id)) return fail(dataNotFound);
  }
  if (!IsId(id, "data")) return fail(dataNotFound);
  // The size is an unsigned 32-bit number: data of 2 to 4 GB is valid.
  std::uint32_t rawSize = 0;
  if (!ReadU32(in, rawSize)) return fail(dataNotFound);
  if (rawSize > in.Remaining()) return fail(TooLarge("data"));

  const std::int32_t bytes = f.bitsPerSample == 4 ? 2 : f.bitsPerSample / 8;
  const bool mono = f.channels == 1;
  layout.channels = static_cast<std::int16_t>(f.channels);
  layout.sampleFreq = static_cast<std::int32_t>(f.sampleRate);
  layout.bytesPerSample = static_cast<std::int16_t>(bytes);
  layout.dataOffset = in.Position();
  layout.frames = 0;
  if (rawSize == 0) return true;
  if (mono && bytes != 1 && bytes != 2) return fail("Combination of 24 bits and Mono is not implemented.");
  if (!mono && bytes != 1 && bytes != 2 && bytes != 3)
    return fail("Combination of other than 24, 16 or 8 bits, and Stereo is not implemented.");
  layout.frames = rawSize / static_cast<std::uint32_t>(f.channels * bytes);
  return true;
}

// A wave lies in one block of the sample memory, and the waves of all
// channels together in the whole of it: the most bytes one channel may have.
std::int64_t MostBytesPerChannel(int channels) {
  const Memory* pool = WaveMemory;
  const std::int64_t block = pool != nullptr ? pool->maxBlockSize : Memory::defaultMaxBlockSize;
  const std::int64_t total = pool != nullptr ? pool->maxTotalSize : Memory::defaultMaxTotalSize;
  return std::min(block, total / channels);
}

bool ReadWave(ByteSource& in, const std::string& fileName, Sound*& sound, std::string& errorText) {
  sound = nullptr;
  auto fail = [&errorText](const std::string& text) {
    errorText = text;
    return false;
  };
  TWaveFileLayout layout;
  if (!ReadLayout(in, layout, errorText)) return false;
  const std::int32_t bytes = layout.bytesPerSample;
  const std::int32_t rate = layout.sampleFreq;
  const std::int16_t soundBytes = bytes == 1 ? 1 : 2;
  const bool mono = layout.channels == 1;
  const std::int64_t need = layout.frames * 2;  // every sample takes 16 bits in memory
  const std::int64_t most = MostBytesPerChannel(layout.channels);
  if (need > most)
    return fail("The wave is too large to be held in memory: its samples need " + std::to_string(need) +
                " bytes per channel, the sample memory holds at most " + std::to_string(most) +
                " bytes per channel.");
  const auto n = static_cast<std::int32_t>(layout.frames);
  if (n == 0) {  // no data, or less than one frame of it
    if (mono) {
      sound = new MonoSound(rate, soundBytes);
    } else {
      sound = new StereoSound(rate, soundBytes);
    }
    errorText = noErrors;
    return true;
  }
  const char* truncated = "File ends inside the data chunk.";

  if (mono) {
    Wave* w = CreateChannel(0, n, fileName, true, errorText);
    if (w == nullptr) return false;
    bool ok;
    if (bytes == 1) {
      ok = ReadFrames(in, n, 1, [w](const unsigned char* b, std::int32_t first, std::int32_t count) {
        for (std::int32_t i = 0; i < count; ++i) w->data[first + i] = WaveFileSample(b + i, 1);
      });
    } else if constexpr (std::endian::native == std::endian::little) {
      ok = ReadExact(in, w->data, static_cast<std::size_t>(n) * 2);
    } else {
      ok = ReadFrames(in, n, 2, [w](const unsigned char* b, std::int32_t first, std::int32_t count) {
        for (std::int32_t i = 0; i < count; ++i) w->data[first + i] = WaveFileSample(b + 2 * i, 2);
      });
    }
    if (!ok) {
      delete w;
      return fail(truncated);
    }
    sound = new MonoSound(w, rate, soundBytes);
    errorText = noErrors;
    return true;
  }

  // The 24-bit path leaves WaveCreator alone.
  Wave* left = CreateChannel(1, n, fileName, bytes != 3, errorText);
  if (left == nullptr) return false;
  Wave* right = CreateChannel(2, n, fileName, bytes != 3, errorText);
  if (right == nullptr) {
    delete left;
    return false;
  }
  const std::size_t frameBytes = static_cast<std::size_t>(2 * bytes);
  bool ok = ReadFrames(in, n, frameBytes, [&](const unsigned char* b, std::int32_t first, std::int32_t count) {
    std::int16_t* l = left->data + first;
    std::int16_t* r = right->data + first;
    for (std::int32_t i = 0; i < count; ++i, b += frameBytes) {
      l[i] = WaveFileSample(b, bytes);
      r[i] = WaveFileSample(b + bytes, bytes);
    }
  });
  if (!ok) {
    delete left;
    delete right;
    return fail(truncated);
  }
  sound = new StereoSound(left, right, rate, soundBytes);
  errorText = noErrors;
  return true;
}

}  // namespace

bool readWaveFile(const std::string& fileName, Sound*& sound, std::string& errorText) {
  sound = nullptr;
  errorText = noErrors;
  FileSource in(fileName);
  if (!in.IsOpen()) {
    errorText = "Cannot open File.";
    return false;
  }
  return ReadWave(in, fileName, sound, errorText);
}

bool readWaveFileLayout(const std::string& fileName, TWaveFileLayout& layout, std::string& errorText) {
  layout = TWaveFileLayout();
  errorText = noErrors;
  FileSource in(fileName);
  if (!in.IsOpen()) {
    errorText = "Cannot open File.";
    return false;
  }
  return ReadLayout(in, layout, errorText);
}

bool readWaveData(const void* bytes, std::size_t size, const std::string& fileName, Sound*& sound,
                  std::string& errorText) {
  sound = nullptr;
  errorText = noErrors;
  MemorySource in(bytes, size);
  return ReadWave(in, fileName, sound, errorText);
}
