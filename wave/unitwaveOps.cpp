// The generators and the clipboard edits: direct operations on the main thread.
#include <cmath>

#include "foundation/Values/NumericAlg.h"
#include "jobs/RuntimeState.h"
#include "sound/SoundContainer.h"
#include "sound/sound.h"
#include "wave/WaveOperation.h"
#include "wave/unitwave.h"

namespace {

// A generator replaces the insertion range by what it makes (or inserts it at
// the cursor) and selects what it made.
template <class Generate>
void InsertGenerated(TUnitWave& document, Generate generate) {
  std::int32_t begin = document.GetSelMin(), end = document.GetSelMax();
  TWaveOperation operation(document, true, begin, end);
  Sound* result = generate(*document.GetSound(), begin, end);
  operation.Finish(result, begin, end, begin, end);
}

void InsertBlockTriangle(TUnitWave& document, const TBlockTriangleProps& props, bool triangle) {
  const double length = props.GetLengthSeconds();
  const std::int16_t height1 = WaveValueArg(props.Height1);
  const std::int16_t height2 = WaveValueArg(props.Height2);
  const double period = props.GetPeriod();
  const double start = props.StartPosition.GetValue();
  InsertGenerated(document, [&](const Sound& sound, std::int32_t& begin, std::int32_t& end) {
    if (props.HasMiddleEnvelope()) {
      return sound.InsertBlockTriangleByEnvelope(height1, height2, period, EnvelopeSound(props.MiddleEnvelope), length,
                                                 start, triangle, begin, end);
    }
    return sound.InsertBlockTriangle(height1, height2, period, props.GetMiddle(), length, start, triangle, begin,
                                     end);
  });
}

// The clipboard's sound, or null (after the assertion box) when it holds none.
const Sound* ClipboardSound() {
  TSountorySound* handle = WaveMainWindow().GetClipBoardSound();
  return handle != nullptr ? handle->GetContentSound() : nullptr;
}

// Where a clipboard sound put into [begin, ...) ends: it is taken at the
// document's sample frequency.
int ScaledEnd(int begin, const Sound& clip, int documentFreq) {
  return begin + TruncToInt(static_cast<double>(clip.GetValues()) * documentFreq / clip.SampleFreq);
}

// The end of what a Replace of begin..end put into a sound of oldValues
// samples: the clipboard comes in at the document's frequency, and the
// result's length tells how many samples that made. Without a whole result
// (none, or one a stop cut short) the clipboard's length scaled by the
// frequencies stands in.
int InsertedEnd(int begin, int end, int oldValues, const Sound* result, const Sound& clip, int documentFreq) {
  if (result == nullptr || StopRequested()) return ScaledEnd(begin, clip, documentFreq);
  return begin + (result->GetValues() - (oldValues - (end - begin)));
}

}  // namespace

// ---- generators ---------------------------------------------------------------

void TUnitWave::MakeLine(const TLineProps& props) {
  Settings.LineProps = props;
  const TLineProps& p = Settings.LineProps;
  InsertGenerated(*this, [&](const Sound& sound, std::int32_t& begin, std::int32_t& end) {
    return sound.InsertLine(WaveValueArg(p.BeginValue), WaveValueArg(p.EndValue), p.Length.GetValue(),
                            p.LineKind == 1, begin, end);
  });
}

void TUnitWave::MakeSilence(const TSilenceProps& props) {
  Settings.SilenceProps = props;
  const TSilenceProps& p = Settings.SilenceProps;
  InsertGenerated(*this, [&](const Sound& sound, std::int32_t& begin, std::int32_t& end) {
    return sound.InsertSilence(p.Length.GetValue(), begin, end);
  });
}

void TUnitWave::MakeNoise(const TNoiseProps& props) {
  Settings.NoiseProps = props;
  const TNoiseProps& p = Settings.NoiseProps;
  InsertGenerated(*this, [&](const Sound& sound, std::int32_t& begin, std::int32_t& end) {
    return sound.InsertNoise(WaveValueArg(p.Volume), p.Length.GetValue(), begin, end);
  });
}

void TUnitWave::MakeBlock(const TBlockTriangleProps& props) {
  Settings.MakeBlockProps = props;
  InsertBlockTriangle(*this, Settings.MakeBlockProps, false);
}

void TUnitWave::MakeTriangle(const TBlockTriangleProps& props) {
  Settings.MakeTriangleProps = props;
  InsertBlockTriangle(*this, Settings.MakeTriangleProps, true);
}

void TUnitWave::MakeSinus(const TSinusProps& props) {
  Settings.SinusProps = props;
  const TSinusProps& p = Settings.SinusProps;
  const std::int16_t top = WaveValueArg(p.Amplitude);
  const std::int16_t bottom = WaveValueArg(-static_cast<double>(top));
  const double phase = WrapIntoRange(p.StartPhase.GetValue(), 0, 1);
  InsertGenerated(*this, [&](const Sound& sound, std::int32_t& begin, std::int32_t& end) {
    return sound.InsertSinus(top, bottom, p.Frequency.GetValue(), p.GetCount(), phase, begin, end);
  });
}

// ---- clipboard edits ---------------------------------------------------------------

void TUnitWave::EditCopy() { CopyToClipboard(GetSelBegin(), GetSelEnd()); }

void TUnitWave::EditDelete() {
  const int begin = GetSelBegin(), end = GetSelEnd();
  TWaveOperation operation(*this, true, begin, end);
  Sound* result = GetSound()->Delete(begin, end);
  operation.Finish(result, begin, begin, begin, end, true);
}

void TUnitWave::EditCut() {
  const int begin = GetSelBegin(), end = GetSelEnd();
  TWaveOperation operation(*this, true, begin, end);
  // Nothing is deleted that did not reach the clipboard.
  if (!CopyToClipboard(begin, end)) {
    operation.Abandon();
    return;
  }
  Sound* result = GetSound()->Delete(begin, end);
  operation.Finish(result, begin, begin, begin, end, true);
}

void TUnitWave::EditTrim() {
  const int begin = GetSelBegin(), end = GetSelEnd();
  TWaveOperation operation(*this, true, begin, end);
  Sound* result = GetSound()->Extract(begin, end);
  operation.Finish(result, 0, end - begin, begin, end);
}

void TUnitWave::EditPaste() {
  const Sound* clip = ClipboardSound();
  if (clip == nullptr) return;
  const int begin = GetSelMin(), end = GetSelMax();
  TWaveOperation operation(*this, true, begin, end);
  Sound* result = GetSound()->Replace(clip, begin, end);
  const int pastedEnd = InsertedEnd(begin, end, GetValues(), result, *clip, GetSampleFreq());
  operation.Finish(result, begin, pastedEnd, begin, end);
}

void TUnitWave::EditSwap() {
  const Sound* clip = ClipboardSound();
  if (clip == nullptr) return;
  const int begin = GetSelMin(), end = GetSelMax();
  TWaveOperation operation(*this, true, begin, end);
  Sound* extracted = GetSound()->Extract(begin, end);
  Sound* result = GetSound()->Replace(clip, begin, end);
  const int pastedEnd = InsertedEnd(begin, end, GetValues(), result, *clip, GetSampleFreq());
  // The clipboard changes only together with the document.
  if (operation.Finish(result, begin, pastedEnd, begin, pastedEnd)) {
    WaveMainWindow().SetClipBoardSound(new TSountorySound(extracted));
  } else {
    delete extracted;
  }
}

void TUnitWave::EditExtract() {
  const int begin = GetSelBegin(), end = GetSelEnd();
  if (!CopyToClipboard(begin, end)) return;
  TWaveOperation operation(*this, false, begin, end);
  // The line goes into a copy of the document's own; the shared sound stays as it was.
  Sound* result = GetSound()->Clone();
  // A copy cut short (no room) has no samples to draw into and is not installed.
  if (result->GetValues() == GetValues()) result->DrawLine(begin, 0, end, 0);
  operation.Finish(result);
}
