// WAV files: the reader that turns a PCM RIFF file into a mono or stereo
// sound, and the writer of the 44-byte PCM form in 8 or 16 bits. The reader
// trusts no size in the file; the writer never destroys the old file (it
// writes a temporary file beside it and renames that over it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class Sound;

// Reads 8/16-bit mono and 8/16/24-bit stereo PCM files. True with a new
// sound that the caller owns; false with the error text (and no sound).
// errorText is "No errors occurred." on success.
bool readWaveFile(const std::string& fileName, Sound*& sound, std::string& errorText);
// Where the samples of a file lie, for a player that streams them from disk
// instead of reading them whole: the reader's checks up to the first sample.
struct TWaveFileLayout {
  std::int16_t channels = 0;
  std::int32_t sampleFreq = 0;
  std::int16_t bytesPerSample = 0;  // 1, 2, or 3 (stereo only)
  std::uint64_t dataOffset = 0;     // of the first sample byte
  std::int64_t frames = 0;          // whole frames (one sample per channel) of data
};
bool readWaveFileLayout(const std::string& fileName, TWaveFileLayout& layout, std::string& errorText);

// One sample in a file's coding as a 16-bit sample: 8-bit samples are
// unsigned around 128, 24-bit ones give their upper two bytes.
inline std::int16_t WaveFileSample(const unsigned char* p, int bytesPerSample) {
  if (bytesPerSample == 1) return static_cast<std::int16_t>((p[0] - 128) * 256);
  const unsigned char* q = bytesPerSample == 3 ? p + 1 : p;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(q[0] | (q[1] << 8)));
}
// The 8-bit coding of a sample: trunc(s / 256) + 128, the division truncating toward zero.
inline unsigned char WaveFileByte(std::int16_t s) { return static_cast<unsigned char>(s / 256 + 128); }

// The same reader over bytes in memory; fileName only names the waves' creator.
bool readWaveData(const void* bytes, std::size_t size, const std::string& fileName, Sound*& sound,
                  std::string& errorText);

// Whether a written file is flushed to the disk before it replaces the old
// one (a document must survive a crash), or not (a temporary file that is
// played at once and thrown away).
enum class TWaveFileFlush { toDisk, none };

// Writes samples [begin,end) of the sound (BytesPerSample 1 or 2). overwrite
// false fails when the file exists. False with an error text on failure; a
// sound without its waves fails without a text.
bool writeWaveFile(const Sound& sound, const std::string& fileName, std::string& errorText, bool overwrite,
                   std::int32_t begin, std::int32_t end, TWaveFileFlush flush = TWaveFileFlush::toDisk);
// writeWaveFile that shows its error text in a box captioned "FileError".
bool saveWaveFile(const Sound& sound, const std::string& fileName, bool overwrite, std::int32_t begin,
                  std::int32_t end, TWaveFileFlush flush = TWaveFileFlush::toDisk);

// The header that writeWaveFile puts before the samples.
inline constexpr std::size_t waveHeaderSize = 44;
void BuildWaveHeader(unsigned char header[waveHeaderSize], std::int16_t channels, std::int32_t sampleFreq,
                     std::int16_t bytesPerSample, std::uint32_t dataSize);

// A WAV file whose samples arrive a buffer at a time, as a recording delivers them.
// Header and samples go into a temporary file beside the target, which
// replaces the target only on Commit; until then the target stays as it was,
// and an uncommitted file is removed when the stream ends.
class TWaveFileStream {
 public:
  TWaveFileStream();
  ~TWaveFileStream();
  TWaveFileStream(const TWaveFileStream&) = delete;
  TWaveFileStream& operator=(const TWaveFileStream&) = delete;

  // Starts a file of the given format (bytesPerSample 1 or 2).
  bool Begin(const std::string& fileName, std::int16_t channels, std::int32_t sampleFreq,
             std::int16_t bytesPerSample, std::string& errorText);
  bool IsOpen() const;
  // Appends whole frames of 16-bit samples (interleaved by channel), written in the file's coding.
  bool Append(const std::int16_t* samples, std::size_t frames, std::string& errorText);
  std::uint64_t Frames() const;
  // Completes the header and moves the file onto the target.
  bool Commit(std::string& errorText);
  // Drops what was written; the target is untouched.
  void Discard();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};
