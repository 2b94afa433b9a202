// Fuzz target of a text file of numbers opened as wave documents: any bytes
// are the text file (and, after the first NUL byte, its shadow file); one
// stream feeds the nineteen channels, each a wave document that reads the
// shadow file beside the text, keeps no file name and is never saved over
// the text. Every channel must be a whole 256 Hz mono wave of 62713 samples,
// silent from the channel on whose numbers the stream ran out; never a
// crash, a hang, a leak or an assertion box.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/guialg.h"
#include "sound/Memory.h"
#include "sound/SoundContainer.h"
#include "sound/TextValuesFile.h"
#include "sound/sound.h"
#include "tests/fuzz/fuzz_files.h"
#include "wave/ShadowFileName.h"
#include "wave/unitwave.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Assertion boxes end the run, but the one for a shadow file of an unknown version.
  AbortAtAssertionBoxes("version == ");
  static Memory pool(64000000, 64000000, 1000000, 0.95);
  static Memory* const previous = SetWaveMemory(&pool);
  (void)previous;

  static const std::string folder = FuzzFolder("text");
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = bytes.find('\0');
  const std::string text = WriteFuzzFile(folder, "numbers.txt", bytes.substr(0, nul));
  const std::string shadow = ShadowFileName(text);
  if (nul != std::string::npos) {
    WriteFuzzFile(folder, "numbers.bqw", bytes.substr(nul + 1));
  } else {
    std::remove(shadow.c_str());
  }

  TRegularFileStream stream;
  std::string error;
  Check(openInputFileStream(text, error, stream));
  bool exhausted = false;
  for (int channel = 1; channel <= 19; ++channel) {
    MonoSound* sound = nullptr;
    Check(readTextValuesFile(text, sound, error, stream));
    Check(sound != nullptr && sound->SampleFreq == textValuesFreq && sound->BytesPerSample == 2);
    Check(sound->GetValues() == textValuesLength);
    if (exhausted) {
      static const std::int16_t silence[textValuesLength] = {};
      Check(std::memcmp(sound->GetLeftWave()->data, silence, sizeof silence) == 0);
    }
    exhausted = exhausted || !stream.good();

    TUnitWave document(sound, "Wave kanaal " + std::to_string(channel) + " 1", text);
    document.TrackChanges = 0;
    Sound* const placeholder = new MonoSound(textValuesFreq, 2);
    Sound* slot = placeholder;
    std::string shadowError;
    const int result = document.LoadShadowFile(shadow, shadowError, false, slot);
    Check(result >= 0 && result <= 2);
    if (result == 2) Check(!shadowError.empty());
    if (slot != placeholder) {
      document.SetTheSound(new TSountorySound(slot));
    } else {
      delete placeholder;
    }
    Check(document.Anchor >= 0 && document.Anchor <= document.GetValues());
    Check(document.OtherEnd >= 0 && document.OtherEnd <= document.GetValues());
    // A channel keeps no file name: a save asks for one instead of writing over the text.
    document.TrackChanges = 1;
    document.SetFileName(std::string());
    document.NoSaveWhenUnnamed = 1;
    document.ClearChanged();
    Check(!document.NeedsSave());
  }
  return 0;
}
