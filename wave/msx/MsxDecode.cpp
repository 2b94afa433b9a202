/*
 * Runs one decode from recording to window contents. The recording is made mono, resampled if
 * needed and filtered; four log waves of the same length are then made, and the stages are chained
 * by pointer, from pulses through bits, bytes and blocks to files. The chosen file operation pulls
 * data through that chain while the stages fill the logs. Afterwards the logs are wrapped in
 * sounds and paired with names, places and view settings; a decoding error still yields all four.
 */
#include "wave/msx/MsxDecode.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "sound/OutOfMemoryWatch.h"
#include "sound/filter.h"
#include "wave/msx/MsxByteBlockStreamer.h"
#include "wave/msx/MsxFileNames.h"
#include "wave/msx/MsxFileStreamer.h"

namespace {

// A wave that no sound holds yet; released when no sound adopted it.
struct LooseWave {
  Wave* wave;
  ~LooseWave() {
    if (wave != nullptr && wave->GetRefCount() == 0) delete wave;
  }
};

// The recording as one channel at the rate the decoder is tuned to, filtered
// so that only the tones are left around zero.
std::unique_ptr<MonoSound> FilteredRecording(const Sound& recording) {
  std::unique_ptr<Sound> mono(new MonoSound(recording));
  // Resample reads the old sound and finishes before reset deletes it, so the source outlives its
  // copy.
  if (mono->SampleFreq != MsxSampleFreq) mono.reset(mono->Resample(MsxSampleFreq));
  const std::int32_t n = mono->GetValues();
  // An empty recording skips the filter and stays an empty sound at the decoder's rate.
  if (n == 0) return std::make_unique<MonoSound>(MsxSampleFreq, mono->BytesPerSample);
  return std::unique_ptr<MonoSound>(
      static_cast<MonoSound*>(mono->ApplyFilter(FilterHighHandle, MsxFilterSeconds, MsxFilterFactor, 1, 1, 0, n)));
}

int HoldInt(std::int64_t x) { return static_cast<int>(std::clamp<std::int64_t>(x, INT_MIN, INT_MAX)); }

}  // namespace

// The cassette flag wins: with both flags set the answer is casFile.
TMsxOperation MsxOperationOf(bool bytes, bool cas) {
  if (cas) return TMsxOperation::casFile;
  return bytes ? TMsxOperation::byteFile : TMsxOperation::typedFiles;
}

// One p is changed from row to row, so a setting holds until a later row overwrites it. The fourth
// row therefore keeps the envelope and the vertical grid lines of the third; reordering rows
// changes what the later ones inherit.
std::array<TWaveViewProps, 4> MsxDiagnosticViewProps(const TWaveViewProps& active, const std::string& filteredName) {
  std::array<TWaveViewProps, 4> props;
  TWaveViewProps p = active;
  p.ValuesPerPixel.SetValue(MsxValuesPerPixel);
  p.UseGridHorLines = true;
  p.UseGridVertLines = false;
  props[0] = p;
  p.DrawLinePixel = 1;  // points
  p.DrawDist = 0;       // constant
  p.UseGridHorLines = false;
  p.UseGridVertLines = false;
  props[1] = p;
  p.DrawLinePixel = 0;  // lines
  p.UseGridHorLines = true;
  p.UseGridVertLines = true;
  p.SingleColor = 0x808080;
  p.DrawEnvelope = true;
  p.EnvelopeStrength.SetValue(0.73);
  p.EnvelopeName = unitUnitWave(filteredName);
  props[2] = p;
  p.UseGridHorLines = false;
  p.SingleColor = 0;
  props[3] = p;
  return props;
}

// Reported 100 and 109 become 101 and 110, width 9, and the zoom runs from 56 to 155. A range left
// at 0 and 0 gives 1 and 1, width 0 and no zoom. The sums are done in 64 bits and then clamped, so
// a range near the int limits cannot overflow.
TMsxErrorView MsxErrorView(bool decoded, int errorBegin, int errorEnd) {
  TMsxErrorView view;
  if (decoded) return view;
  view.ErrorBegin = HoldInt(std::int64_t{errorBegin} + 1);
  view.ErrorEnd = HoldInt(std::int64_t{errorEnd} + 1);
  const std::int64_t width = std::int64_t{view.ErrorEnd} - view.ErrorBegin;
  if (width > 0) {
    view.Zoomed = true;
    view.ZoomBegin = HoldInt(view.ErrorBegin - 5 * width);
    view.ZoomEnd = HoldInt(view.ErrorEnd + 5 * width);
  }
  return view;
}

// The return value tells only whether memory sufficed; a failed decode still returns true and
// shows in result.Decoded.
bool DecodeMsxWave(const TMsxDecodeRequest& request, TMsxDecodeResult& result) {
  result = TMsxDecodeResult();
  TOutOfMemoryWatch watch;
  std::unique_ptr<MonoSound> filtered = FilteredRecording(*request.Recording);
  const std::int32_t n = filtered != nullptr ? filtered->GetValues() : 0;
  // Until a sound adopts them, these waves belong to their LooseWave, which frees them on the
  // early return below. They have as many samples as the filtered sound, since the pulse stage
  // leaves a shorter log unused.
  LooseWave pulseLog{new Wave(n, true)};
  LooseWave pulseTimes{new Wave(n, true)};
  LooseWave bitLog{new Wave(n, true)};
  LooseWave byteLog{new Wave(n, true)};
  if (filtered == nullptr || watch.Failed()) {
    watch.ReportIfRefused();
    return false;
  }

  // Every wave is made before the stages start: nothing is allocated while they run.
  Wave* wave = filtered->GetWave();
  // The thresholds lie at 130 and -130: a high level ends only below -130 and a low one only above
  // 130, so small noise around zero makes no pulse.
  MsxPulseStreamer pulses(wave, static_cast<std::int16_t>(MsxThreshold), static_cast<std::int16_t>(-MsxThreshold),
                          pulseLog.wave, pulseTimes.wave);
  // Each stage from here on keeps a pointer to the one before it, so they must be declared in this
  // order and all live until the operation is done.
  MsxBitStreamer bits(&pulses, MsxBit0Min, MsxBit0Max, MsxBit1Min, MsxBit1Max, bitLog.wave);
  MsxByteStreamer bytes(&bits, byteLog.wave);
  MsxByteBlockStreamer blocks(&bytes);
  MsxFileStreamer files(&blocks, MsxBaseName(request.FileName));
  int errorBegin = 0;
  int errorEnd = 0;
  switch (request.Operation) {
    case TMsxOperation::casFile:
      result.Decoded = files.WriteCasFile(errorBegin, errorEnd);
      break;
    case TMsxOperation::byteFile:
      result.Decoded = files.WriteByteFile(errorBegin, errorEnd);
      break;
    case TMsxOperation::typedFiles:
      result.Decoded = files.WriteFiles(errorBegin, errorEnd);
      break;
  }
  result.NoBlock = files.FoundNoBlock();
  result.View = MsxErrorView(result.Decoded, errorBegin, errorEnd);

  // The windows, in the order they open.
  static const char* const kinds[4] = {"Filtered of ", "KlikKlak times of ", "KlikKlak log of ", "BitBatByte log of "};
  static const int offsets[4] = {40, 20, 85, 60};
  const std::string suffix = "of " + request.DocumentName;
  for (int i = 0; i < 4; ++i) {
    TMsxDiagnosticWindow& w = result.Windows[static_cast<std::size_t>(i)];
    w.KindText = kinds[i];
    w.Name = request.MakeName ? request.MakeName(w.KindText, suffix) : w.KindText + suffix;
    w.Offset = offsets[i];
    const TWindowBounds& b = request.ActiveBounds;
    // The new window keeps the active one's size and only shifts: bounds 100, 50, 500, 350 with
    // offset 40 give 140, 90, 400, 300.
    w.Place = {b.Left + w.Offset, b.Top + w.Offset, b.Right - b.Left, b.Bottom - b.Top};
    w.SelectError = i > 0;
  }
  // Needs the loop above to have run, because the third row's envelope refers to the name given to
  // the first window.
  const auto props = MsxDiagnosticViewProps(request.ActiveWaveViewProps, result.Windows[0].Name);
  for (std::size_t i = 0; i < 4; ++i) result.Windows[i].WaveViewProps = props[i];
  // Moved only now, after the operation, because the pulse stage reads its samples from this
  // sound's wave.
  result.Windows[0].TheSound = std::move(filtered);
  result.Windows[1].TheSound = std::make_unique<MonoSound>(pulseTimes.wave, MsxSampleFreq, 2);
  result.Windows[2].TheSound = std::make_unique<MonoSound>(pulseLog.wave, MsxSampleFreq, 2);
  result.Windows[3].TheSound = std::make_unique<StereoSound>(bitLog.wave, byteLog.wave, MsxSampleFreq, 2);
  return true;
}
