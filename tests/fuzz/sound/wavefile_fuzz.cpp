// Fuzz target of the WAV reader: any bytes give either a sound whose samples
// can all be read, or an error text; never a crash, a hang or a leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/guialg.h"
#include "sound/Memory.h"
#include "sound/WaveFile.h"
#include "sound/sound.h"

namespace {
// Boxes (assertions) are swallowed: the target looks for crashes only.
class SilentSink : public TMessageSink {
 public:
  void ShowMessage(const std::string&, const std::string&, TMessageIcon) override {}
};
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

  Sound* sound = nullptr;
  std::string error;
  if (readWaveData(data, size, "fuzz.wav", sound, error)) {
    if (sound == nullptr || sound->GetLeftWave() == nullptr || sound->GetRightWave() == nullptr) __builtin_trap();
    // Every sample the sound claims must be there.
    long sum = 0;
    for (std::int32_t i = 0; i < sound->GetValues(); ++i)
      sum += sound->GetLeftWave()->data[i] + sound->GetRightWave()->data[i];
    if (sound->GetValues() * sound->MonoStereo > static_cast<std::int64_t>(size)) __builtin_trap();
    (void)sum;
    delete sound;
  } else if (sound != nullptr || error.empty()) {
    __builtin_trap();
  }
  return 0;
}
