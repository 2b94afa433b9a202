// Rendering one note by a one-player of each sounding kind: the chained
// period, the kind's sound, volume factor and start shift, then the time
// shift and the balance.
#include <cmath>
#include <memory>

#include "music/MuzAssert.h"
#include "music/MuzNotePlay.h"
#include "music/MuzNotePlayerRun.h"
#include "sound/filter.h"
#include "sound/sound.h"
#include "wave/unitwave.h"

namespace {

// The sample of a sampler or wave form: its document's sound and range.
struct TSample {
  // Borrowed from the wave document, so nothing here deletes it.
  const Sound* sound = nullptr;
  double freq = 0.0;       // SF
  std::int32_t values = 0; // N
  std::int32_t begin = 0;  // B: the selection, or 0..N without one
  std::int32_t end = 0;    // E
};

// False only when the document is missing. A document without a sound gives true with a null sound
// and zero counts, which the caller has to test.
bool FindSample(const unitUnitWave& reference, TSample& sample, std::string& error) {
  TUnitWave* document = reference.FindWaveDocument(error);
  if (document == nullptr) return false;
  sample.sound = document->GetSound();
  if (sample.sound != nullptr) {
    sample.freq = sample.sound->SampleFreq;
    sample.values = sample.sound->GetValues();
    sample.begin = document->GetSelBegin();
    sample.end = document->GetSelEnd();
  }
  return true;
}

// A loop or a wave form of no samples would be repeated without end.
bool HasSamples(const TSample& sample, std::int32_t count, const unitUnitWave& reference, std::string& error) {
  // count is the length that will be repeated: the selection for the samplers with a loop, the
  // whole sound for the wave forms.
  if (sample.sound != nullptr && sample.freq > 0 && count > 0) return true;
  error += "Sample Wave \"" + reference.GetText() + "\" has no samples.";
  return false;
}

// A repetition shorter than one sample would be repeated beyond any count.
bool RepeatsWholeSamples(double samplesPerRepetition, const unitUnitWave& reference, std::string& error) {
  // At 44100 samples per second a period of 1/30000 s is 1.47 samples and passes; 1/50000 s is
  // 0.88 and is refused.
  if (samplesPerRepetition >= 1.0) return true;
  error += "The note is too high for Sample Wave \"" + reference.GetText() + "\".";
  return false;
}

// trunc() of the rendering: toward zero, held to what a count can be.
std::int32_t TruncCount(double value) {
  // Written as a negation so that NaN gives 0 too. The limits come before the cast because
  // converting a double outside the range of the integer is undefined.
  if (!(value > 0)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  return static_cast<std::int32_t>(value);
}

}  // namespace

// The stack must already hold this one-player, or its own transform and balance would be left out.
// False means an error; true with a null Result means that the note has no sound here.
bool TOnePlayer::Render(const TPlayedNote& note, const TOnePlayerStackItem* stack, TRenderedNote& rendered,
                        std::string& error) {
  const double period = ApplyFrequencyChain(stack, note.Period);
  // A frequency of zero gives an infinite period: as for one not above zero,
  // the one-player adds nothing.
  if (!(period > 0) || !std::isfinite(period)) return true;
  double startShift = 0.0;
  bool done = false;
  if (!RenderKind(period, note, rendered, startShift, done, error)) return false;
  if (done) return true;
  // startShift is the part of the sound that lies before the note's start. If a loop begins 4410
  // samples into an unstretched sound at 44100 Hz, the sound is placed 0.1 s earlier so that the
  // loop starts on the note.
  rendered.TimeShift = OnePlayerProps.TimeOffset.GetValue() - startShift;
  const TOnePlayer* balance = FindBalanceOnePlayer(stack);
  // Balance needs two channels to differ, so a mono result goes without it.
  if (balance != nullptr && rendered.Result != nullptr && note.Channels == 2) ApplyBalance(*balance, rendered);
  return true;
}

bool TOnePlayer::RenderKind(double period, const TPlayedNote& note, TRenderedNote& rendered, double& startShift,
                            bool& done, std::string& error) {
  // Whole notes times seconds per whole note: a quarter at 2 s per whole note lasts 0.5 s.
  const double duration = note.Length * note.Tempo;
  const double volume = OnePlayerProps.VolumeFactor.GetValue();
  const double allVolumes = volume * note.InputVolume * note.OutputVolume;
  TSample sample;
  switch (OnePlayerProps.NotePlayerKind) {
    case notePlayerFactory: {
      TNotePlayerRunner& runner = NotePlayerRunner();
      TNotePlayerInputs inputs;
      inputs.MaxDepth = runner.MaxDepth();
      inputs.VolumeFactor = OnePlayerProps.FactoryPlayerProps.InputVolumeFactor.GetValue() * note.InputVolume;
      inputs.Period = period;
      inputs.Length = note.Length;
      inputs.Tempo = note.Tempo;
      inputs.MusicPosition = note.MusicPosition;
      inputs.TotalMusicBars = note.TotalMusicBars;
      inputs.StartTime = note.StartTime;
      TNotePlayerOutputs outputs;
      if (!runner.RunNotePlayer(*this, inputs, outputs, error)) return false;
      rendered.Borrow(outputs.Wave, outputs.Keep);
      rendered.VolumeFactor = volume * note.OutputVolume;  // the input volume reached the factory
      // Negated because Render subtracts startShift, so the factory's shift is added to the start
      // time.
      startShift = -outputs.HorizontalShift;
      return true;
    }
    case notePlayerSimpleSampler: {
      const TSimpleSamplerProps& props = OnePlayerProps.SimpleSamplerProps;
      if (!FindSample(props.SampleWave, sample, error)) return false;
      if (sample.sound == nullptr) return true;
      // The ratio stretches the length and so lowers the pitch: a sample of 1/440 s played at
      // 1/220 s gets a ratio of 2, twice as long and an octave lower. The note's own length plays
      // no part in this kind.
      const float ratio = static_cast<float>(period / props.BasicFreq.GetValue());
      rendered.TakeOwned(sample.sound->ChangeLengthByFactor(ratio));
      rendered.VolumeFactor = allVolumes;
      return true;
    }
    case notePlayerRollOutSampler: {
      const TRollOutSamplerProps& props = OnePlayerProps.RollOutSamplerProps;
      if (!FindSample(props.SampleWave, sample, error)) return false;
      if (!HasSamples(sample, sample.end - sample.begin, props.SampleWave, error)) return false;
      const float ratio = static_cast<float>(period / props.BasicFreq.GetValue());
      // Length in seconds of one loop after the change of pitch; the number of repetitions has to
      // be based on this, not on the loop as sampled.
      const double loop = (sample.end - sample.begin) * static_cast<double>(ratio) / sample.freq;  // L
      if (!RepeatsWholeSamples(loop * sample.freq, props.SampleWave, error)) return false;
      // Rounded to the nearest whole loop: 1.6 s of 0.5 s loops gives 3.7, so 3 repetitions.
      const std::int32_t count = TruncCount(duration / loop + 0.5);
      std::int32_t begin = sample.begin;
      std::int32_t end = sample.end;
      // The loop is rolled out at the sample's own speed, hence loop / ratio, and the whole result
      // is then stretched once by ratio.
      std::unique_ptr<Sound> rolled(sample.sound->RollOut(loop / ratio, count, 0.0, begin, end));
      if (rolled != nullptr && rolled->GetValues() > 0) rendered.TakeOwned(rolled->ChangeLengthByFactor(ratio));
      rendered.VolumeFactor = allVolumes;
      startShift = sample.begin * static_cast<double>(ratio) / sample.freq;
      return true;
    }
    case notePlayerResonantSampler: {
      const TResonantSamplerProps& props = OnePlayerProps.ResonantSamplerProps;
      // Set before the first exit, because an empty sound returned below is still added with this
      // factor.
      rendered.VolumeFactor = allVolumes;
      if (!FindSample(props.SampleWave, sample, error)) return false;
      if (!HasSamples(sample, sample.end - sample.begin, props.SampleWave, error)) return false;
      // No ratio here: the loop keeps its own speed, and the note's period enters only through the
      // filter.
      const double loop = (sample.end - sample.begin) / sample.freq;  // L0
      const std::int32_t count = TruncCount(duration / loop + 0.5);
      std::int32_t begin = sample.begin;
      std::int32_t end = sample.end;
      std::unique_ptr<Sound> rolled(sample.sound->RollOut(loop, count, 0.0, begin, end));
      if (rolled == nullptr) return true;
      if (rolled->GetValues() == 0) {
        // Nothing to filter: the empty sound goes in at the note's own time.
        rendered.TakeOwned(rolled.release());
        // With done set, Render skips the time offset and the balance, so TimeShift stays 0.
        done = true;
        return true;
      }
      rendered.TakeOwned(rolled->ApplyResNotch(true, true, period, props.ResFactor.GetValue(), nullptr, nullptr,
                                               nullptr, nullptr, FilterResHandle, FilterResByFreqEnvelopeHandle,
                                               FilterResByWidthEnvelopeHandle, FilterResByEnvelopesHandle, 0,
                                               rolled->GetValues()));
      startShift = sample.begin / sample.freq;
      return true;
    }
    case notePlayerRepeatWaveForm: {
      const TRepeatWaveFormProps& props = OnePlayerProps.RepeatWaveFormProps;
      if (!FindSample(props.SampleWave, sample, error)) return false;
      if (!HasSamples(sample, sample.values, props.SampleWave, error)) return false;
      if (!RepeatsWholeSamples(period * sample.freq, props.SampleWave, error)) return false;
      // One more than the rounded number of periods: 0.5 s at 440 Hz is 220 periods, 221.5 before
      // truncation, so 221 copies.
      const std::int32_t copies = TruncCount(duration / period + 1.5);  // A
      std::unique_ptr<Sound> scaled(sample.sound->ChangeVolume(allVolumes, 0, sample.values));
      if (scaled == nullptr) return true;
      std::int32_t begin = 0;
      std::int32_t end = sample.values;
      rendered.TakeOwned(scaled->PeriodEcho(period, 1.0, copies, begin, end));
      rendered.VolumeFactor = 1.0;  // the volume is in the samples already
      // Moves the start back by all the copies, 221/440 s or about 0.502 s in that example.
      startShift = copies * period;
      return true;
    }
    case notePlayerRollOutWaveForm: {
      const TRollOutWaveFormProps& props = OnePlayerProps.RollOutWaveFormProps;
      if (!FindSample(props.SampleWave, sample, error)) return false;
      if (!HasSamples(sample, sample.values, props.SampleWave, error)) return false;
      if (!RepeatsWholeSamples(period * sample.freq, props.SampleWave, error)) return false;
      // Rounded down, unlike the loops of the samplers, so a note shorter than one period gets a
      // count of 0.
      const std::int32_t count = TruncCount(duration / period);
      std::int32_t begin = 0;
      std::int32_t end = sample.values;
      rendered.TakeOwned(sample.sound->RollOut(period, count, 0.0, begin, end));
      rendered.VolumeFactor = allVolumes;
      return true;
    }
    default:
      // MIDI and reference one-players are played, never rendered.
      MUZ_ASSERT(false);
      return false;
  }
}

// The settings come from the balance one-player passed in, which may be an outer one, and not from
// this one. Result must not be null. VolumeFactor and TimeShift stay as they are and still apply
// to the new sound.
void TOnePlayer::ApplyBalance(const TOnePlayer& balance, TRenderedNote& rendered) const {
  const TOnePlayerProps& props = balance.GetOnePlayerProps();
  const Sound* sound = rendered.Result;
  std::unique_ptr<MonoSound> mixed;
  const auto* mono = dynamic_cast<const MonoSound*>(sound);
  // Balancing starts from a single channel, so any sound that is not mono is mixed down first;
  // mixed keeps that copy alive until the end of the method.
  if (mono == nullptr) {
    mixed = std::make_unique<MonoSound>(*sound);  // both channels averaged
    mono = mixed.get();
  }
  // MakeBalanced finishes before TakeOwned lets go of the old sound, which mono may still point
  // to.
  rendered.TakeOwned(
      mono->MakeBalanced(props.BalanceFactor.GetValue(), props.TimeDiff != 0, props.VolDiff == 1, props.VolDiff == 2));
}
