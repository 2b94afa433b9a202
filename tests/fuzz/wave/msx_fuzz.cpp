// Fuzz target of the cassette decoder: the decode command's model path over
// any recording. The first byte picks the operation and how the rest is read:
// as samples, or as what the test tape encoder writes (rate, speed, level,
// wave form, DC and seeded noise from the next bytes, then blocks of bytes).
// Never a crash, a hang, a leak or an assertion box; the error range lies
// inside the wave and the diagnostic sounds are as long as the filtered one.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "foundation/guialg.h"
#include "sound/Memory.h"
#include "tests/fuzz/fuzz_files.h"
#include "tests/support/msx_tape.h"
#include "wave/Msx2.h"

namespace {

// Writes into a folder of its own; now and then cancels.
class Chooser : public TMsxFileChooser {
 public:
  bool ChooseFile(TMsxSaveDialog dialog, std::string& fileName, int) override {
    if (cancel) return false;
    fileName = Folder() + (dialog == TMsxSaveDialog::cassette ? "tape.cas" : "file.out");
    return true;
  }
  static std::string Folder() {
    static const std::string folder = FuzzFolder("msx");
    return folder;
  }
  bool cancel = false;
};

// The encoder's recording of the bytes: a style from the first six, then
// blocks (a length byte, then that many bytes) each behind a short leader.
std::vector<std::int16_t> Encoded(const std::uint8_t* data, std::size_t size, int& sampleFreq) {
  std::uint8_t head[6] = {};
  for (std::size_t i = 0; i < 6 && i < size; ++i) head[i] = data[i];
  MsxTapeStyle style;
  static const int rates[4] = {44100, 22050, 48000, 11025};
  style.sampleFreq = sampleFreq = rates[head[0] & 3];
  style.sine = (head[0] & 4) != 0;
  style.inverted = (head[0] & 8) != 0;
  style.speed = 0.9 + head[1] / 1275.0;  // 0.9 .. 1.1
  style.level = 50 + head[2] * 120;
  style.noise = head[3] * 20;
  style.gapNoise = (head[0] & 16) != 0 ? head[3] : 0;
  style.dc = static_cast<std::int8_t>(head[4]) * 100;
  style.seed = head[5];
  MsxTapeEncoder tape(style);
  std::size_t i = 6;
  // At most three blocks of up to 15 bytes, so one run stays short.
  for (int blocks = 0; i < size && blocks < 3; ++blocks) {
    const std::uint8_t lengthByte = data[i++];
    const std::size_t length = std::min<std::size_t>(lengthByte % 16, size - i);
    tape.Leader(40 + (lengthByte >> 4) * 4);
    for (std::size_t k = 0; k < length; ++k) tape.Byte(data[i + k]);
    i += length;
    tape.Silence(0.004);
  }
  return tape.Samples();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static AbortAtAssertionSink sink;
  static Chooser chooser;
  static Memory pool(256000000, 256000000, 1000000, 0.95);
  static bool ready = [] {
    SetMessageSink(&sink);
    SetWaveMemory(&pool);
    SetMsxFileChooser(&chooser);
    return true;
  }();
  (void)ready;
  if (size == 0) return 0;

  const std::uint8_t mode = data[0];
  ++data;
  --size;
  std::vector<std::int16_t> samples;
  int sampleFreq = 44100;
  if ((mode & 1) == 0) {
    for (std::size_t i = 0; i + 1 < size; i += 2) {
      samples.push_back(static_cast<std::int16_t>(data[i] | (data[i + 1] << 8)));
    }
    static const int rates[4] = {44100, 22050, 48000, 8000};
    sampleFreq = rates[(mode >> 3) & 3];
  } else {
    samples = Encoded(data, size, sampleFreq);
  }
  Wave* wave = NewWave(static_cast<std::int32_t>(samples.size()));
  Check(wave != nullptr);
  std::copy(samples.begin(), samples.end(), wave->data);
  MonoSound recording(wave, sampleFreq, 2);

  chooser.cancel = (mode & 0x20) != 0;
  TMsxDecodeRequest request;
  request.Recording = &recording;
  request.FileName = "/tapes/fuzz.wav";
  request.DocumentName = "Wave 1";
  request.Operation = MsxOperationOf((mode & 2) != 0, (mode & 4) != 0);
  TMsxDecodeResult result;
  Check(DecodeMsxWave(request, result));
  const int n = result.Windows[0].TheSound->GetValues();
  for (const TMsxDiagnosticWindow& w : result.Windows) Check(w.TheSound->GetValues() == n);
  const TMsxErrorView& v = result.View;
  Check(v.ErrorBegin >= 0 && v.ErrorBegin <= v.ErrorEnd && v.ErrorEnd <= n + 1);
  Check(!result.Decoded || (v.ErrorBegin == 0 && v.ErrorEnd == 0));
  std::error_code ec;
  std::filesystem::remove(Chooser::Folder() + "tape.cas", ec);
  return 0;
}
