/*
 * Opens a text file as a stream of numbers and turns successive runs of them into mono sounds. The
 * two functions share only the stream: the first checks its file and places it at the start, the
 * second reads on from wherever it stands. So a file is opened once and then read call by call.
 */
#include "sound/TextValuesFile.h"

#include <algorithm>
#include <iostream>
#include <locale>

#include "foundation/Files/FileSizeBounds.h"
#include "sound/sound.h"

bool openInputFileStream(const std::string& fileName, std::string& errorText, TRegularFileStream& stream) {
  try {
    if (!stream.Open(fileName)) {
      const std::string& notAFile = stream.File().NotAFile();
      errorText = notAFile.empty() ? "Cannot open File." : "Cannot open File: " + notAFile;
      return false;
    }
    if (stream.File().Size() > textValuesFileMaxBytes) {
      errorText = "Cannot open File: " + TooLargeText(stream.File().Size(), textValuesFileMaxBytes);
      return false;
    }
    stream.imbue(std::locale::classic());
    stream.seekg(0, std::ios::beg);
    return true;
  } catch (const std::ios_base::failure& e) {
    std::cerr << e.what() << '\n';
    return false;
  }
}

bool readTextValuesFile(const std::string& /*fileName*/, MonoSound*& sound, std::string& /*errorText*/,
                        std::istream& stream) {
  sound = nullptr;
  Wave* wave = CreateWave(textValuesLength);
  if (wave == nullptr) return false;
  std::int32_t count = 0;
  try {
    double x = 0;
    while (stream >> x) {
      if (count == textValuesLength) break;  // this number is consumed and dropped
      wave->data[count++] = ToSample(x * 100);
    }
  } catch (const std::ios_base::failure& e) {
    std::cerr << e.what() << '\n';
    // No sound has taken the wave yet, so it is freed here.
    delete wave;
    return false;
  }
  // After 3 numbers this clears samples 3 to 62712; after a full wave the range is empty.
  std::fill(wave->data + count, wave->data + textValuesLength, std::int16_t{0});
  sound = new MonoSound(wave, textValuesFreq, 2);
  return true;
}
