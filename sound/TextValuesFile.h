// Text files of numbers read as waves: every number x becomes the sample
// trunc(x * 100) of a 256 Hz mono sound of 62713 samples. One stream feeds
// successive channels: each call continues where the previous one stopped.
#pragma once

#include <cstdint>
#include <istream>
#include <string>

#include "foundation/Files/RegularFile.h"

class MonoSound;

inline constexpr std::int32_t textValuesLength = 62713;
inline constexpr std::int32_t textValuesFreq = 256;

// Opens the stream on the file at its start, reading numbers with a point
// whatever the locale. False with "Cannot open File." when the file cannot be
// opened, and with "Cannot open File: " and what it is when it is no regular
// file (a folder, a device, a pipe: nothing waits on a pipe) or larger than
// textValuesFileMaxBytes; false with an empty text (the reason on standard
// error) when the stream library throws.
bool openInputFileStream(const std::string& fileName, std::string& errorText, TRegularFileStream& stream);

// Reads the next numbers of the stream into a new sound of exactly 62713
// samples (samples behind the last number are 0): stops at the end of input,
// at text that is no number, or after 62713 numbers, the number after them
// being read and dropped. False when no wave could be made or the stream
// threw. fileName and errorText are not used.
bool readTextValuesFile(const std::string& fileName, MonoSound*& sound, std::string& errorText, std::istream& stream);
