// WAV files: the reader that turns a PCM RIFF file into a mono or stereo
// sound, and the writer of the 44-byte PCM form in 8 or 16 bits. The reader
// trusts no size in the file; the writer never destroys the old file (it
// writes a temporary file beside it and renames that over it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class Sound;

// Reads 8/16-bit mono and 8/16/24-bit stereo PCM files. True with a new
// sound that the caller owns; false with the error text (and no sound).
// errorText is "No errors occurred." on success.
bool readWaveFile(const std::string& fileName, Sound*& sound, std::string& errorText);
// The same reader over bytes in memory; fileName only names the waves' creator.
bool readWaveData(const void* bytes, std::size_t size, const std::string& fileName, Sound*& sound,
                  std::string& errorText);

// Writes samples [begin,end) of the sound (BytesPerSample 1 or 2). overwrite
// false fails when the file exists. False with an error text on failure; a
// sound without its waves fails without a text.
bool writeWaveFile(const Sound& sound, const std::string& fileName, std::string& errorText, bool overwrite,
                   std::int32_t begin, std::int32_t end);
// writeWaveFile that shows its error text in a box captioned "FileError".
bool saveWaveFile(const Sound& sound, const std::string& fileName, bool overwrite, std::int32_t begin,
                  std::int32_t end);

// The header that writeWaveFile puts before the samples.
inline constexpr std::size_t waveHeaderSize = 44;
void BuildWaveHeader(unsigned char header[waveHeaderSize], std::int16_t channels, std::int32_t sampleFreq,
                     std::int16_t bytesPerSample, std::uint32_t dataSize);
