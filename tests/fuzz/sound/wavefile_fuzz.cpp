// Fuzz target of the WAV reader: any bytes give either a sound whose samples
// can all be read, or an error text; never a crash, a hang or a leak. The
// bytes are read from memory and, written to a file, by the file road
// (readWaveFile, and readWaveFileLayout for a player that streams the
// samples): both roads give the same sound or the same error, and the layout
// agrees with the sound.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/guialg.h"
#include "sound/Memory.h"
#include "sound/WaveFile.h"
#include "sound/sound.h"
#include "tests/fuzz/fuzz_files.h"

namespace {
// Boxes (assertions) are swallowed: the target looks for crashes only.
class SilentSink : public TMessageSink {
 public:
  void ShowMessage(const std::string&, const std::string&, TMessageIcon) override {}
};

bool SameSamples(const Wave* a, const Wave* b, std::int32_t n) {
  for (std::int32_t i = 0; i < n; ++i)
    if (a->data[i] != b->data[i]) return false;
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static SilentSink sink;
  static Memory pool(256000000, 256000000, 1000000, 0.95);
  static bool ready = [] {
    SetMessageSink(&sink);
    SetWaveMemory(&pool);
    return true;
  }();
  (void)ready;
  static const std::string folder = FuzzFolder("wavefile");

  Sound* sound = nullptr;
  std::string error;
  const bool read = readWaveData(data, size, "fuzz.wav", sound, error);
  if (read) {
    Check(sound != nullptr && sound->GetLeftWave() != nullptr && sound->GetRightWave() != nullptr);
    // Every sample the sound claims must be there.
    long sum = 0;
    for (std::int32_t i = 0; i < sound->GetValues(); ++i)
      sum += sound->GetLeftWave()->data[i] + sound->GetRightWave()->data[i];
    Check(sound->GetValues() * sound->MonoStereo <= static_cast<std::int64_t>(size));
    (void)sum;
  } else {
    Check(sound == nullptr && !error.empty());
  }

  // The file road: the same answer.
  const std::string file = WriteFuzzFile(folder, "fuzz.wav", std::string(reinterpret_cast<const char*>(data), size));
  Sound* fromFile = nullptr;
  std::string fileError;
  Check(readWaveFile(file, fromFile, fileError) == read && fileError == error);
  TWaveFileLayout layout;
  std::string layoutError;
  const bool laidOut = readWaveFileLayout(file, layout, layoutError);
  if (read) {
    const std::int32_t n = sound->GetValues();
    Check(fromFile != nullptr && fromFile->GetValues() == n && fromFile->MonoStereo == sound->MonoStereo &&
          fromFile->SampleFreq == sound->SampleFreq &&
          fromFile->BytesPerSample == sound->BytesPerSample);
    Check(SameSamples(fromFile->GetLeftWave(), sound->GetLeftWave(), n) &&
          SameSamples(fromFile->GetRightWave(), sound->GetRightWave(), n));
    // A player streaming the samples finds them where the reader did.
    Check(laidOut && layout.channels == sound->MonoStereo && layout.sampleFreq == sound->SampleFreq &&
          layout.frames == n &&
          layout.dataOffset + static_cast<std::uint64_t>(n) * layout.channels * layout.bytesPerSample <= size);
  } else if (!laidOut) {
    // What stops the layout stops the whole read with the same text.
    Check(layoutError == error);
  }
  delete fromFile;
  delete sound;
  return 0;
}
