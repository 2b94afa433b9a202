// The workers of the long wave commands, on the job engine's worker thread.
// Each reads the document's sound, the job's range and its settings member,
// asks the sound core for the new sound and leaves it in JobSound; the range
// the changed part takes comes back in JobBegin and JobEnd. Nothing here
// touches a window: InstallJobResult does that on the main thread.
#include <cmath>
#include <vector>

#include "foundation/Values/NumericAlg.h"
#include "sound/FilterPasses.h"
#include "sound/SoundContainer.h"
#include "sound/filter.h"
#include "sound/sound.h"
#include "wave/PropsValues.h"
#include "wave/WaveDocAssert.h"
#include "wave/WaveOperation.h"
#include "wave/unitwave.h"

namespace {

// A null from the sound core stays a null handle instead of becoming a wrapper around nothing, so
// InstallJobResult sees that there is no sound to install. A real result gets a new handle, which
// InstallJobResult later passes to SetTheSound or deletes.
TSountorySound* JobHandle(Sound* result) { return result != nullptr ? new TSountorySound(result) : nullptr; }

// The seconds of the job's range.
double JobSeconds(const TUnitWave& document) {
  // Range ends are sample indexes, so their difference over the sample frequency is a time: 0 to
  // 22050 at 44100 Hz gives 0.5. The workers must ask for this before they hand JobBegin and
  // JobEnd to the sound core, which may move them.
  return DivideOrZero(document.JobEnd - document.JobBegin, document.GetSound()->SampleFreq);
}

}  // namespace

// VolumeKind 1 takes the volume from the envelope and leaves VolumeFactor unused; any other kind
// multiplies by the constant factor.
void TUnitWave::VolumeWorker() {
  const TVolumeProps& p = Settings.VolumeProps;
  const Sound* sound = GetSound();
  if (p.VolumeKind == 1) {
    JobSound = JobHandle(sound->ChangeVolumeByEnvelope(EnvelopeMapping(p.VolumeEnvelope, p.UseEnvelop),
                                                       EnvelopeSound(p.VolumeEnvelope), JobBegin, JobEnd));
  } else {
    JobSound = JobHandle(sound->ChangeVolume(p.VolumeFactor.GetValue(), JobBegin, JobEnd));
  }
}

void TUnitWave::BalanceWorker() {
  const TBalanceProps& p = Settings.BalanceProps;
  const auto* mono = dynamic_cast<const MonoSound*>(GetSound());
  // Only a mono sound can be balanced. Leaving here keeps JobSound null, as StartJob set it, and
  // InstallJobResult then installs nothing.
  if (mono == nullptr) return;
  // VolumeDiff is a choice of one: 1 sets the first flag, 2 the second, and any other value leaves
  // both false, so that only TimeDiff is left to act.
  const bool volumeDiff = p.VolumeDiff == 1, filterDiff = p.VolumeDiff == 2;
  if (p.DirKind == 1) {
    // No range goes along, because Balance starts this job over the whole sound, from 0 to
    // GetValues().
    JobSound = JobHandle(mono->MakeBalancedByEnvelope(EnvelopeSound(p.DirEnvelope), p.TimeDiff, volumeDiff, filterDiff));
  } else {
    JobSound = JobHandle(mono->MakeBalanced(p.DirConstant.GetValue(), p.TimeDiff, volumeDiff, filterDiff));
  }
}

void TUnitWave::RollInWorker() {
  const TRollInProps& p = Settings.RollInProps;
  const Sound* sound = GetSound();
  const double freq = sound->SampleFreq;
  const double length = p.Length.GetValue();
  // The target is the sample where the range is to begin. With EndAt the range's own length is
  // taken off first: at 1000 Hz, an EndAt of 2 seconds and a range of 500 samples give 2000 - 500
  // = 1500, so the range ends at sample 2000.
  double target = p.Placement == 0 ? std::trunc(freq * p.StartAt.GetValue())
                                   : std::trunc(freq * p.EndAt.GetValue() + JobBegin - JobEnd);
  // The subtraction above can give a negative target, when the range is longer than the time
  // before EndAt. The target is therefore brought into the span from 0 to Length in samples before
  // it becomes an integer.
  target = WrapIntoRange(target, 0, std::trunc(freq * length));
  JobSound = JobHandle(sound->RollIn(length, TruncToInt(target), JobBegin, JobEnd));
}

void TUnitWave::RollOutWorker() {
  const TRollOutProps& p = Settings.RollOutProps;
  const Sound* sound = GetSound();
  const double seconds = JobSeconds(*this);
  const double speed = p.SpeedFactor.GetValue();
  // The sound core takes the start as a share of the range, not as seconds: a StartPosition of 0.5
  // in a range of 2 seconds gives 0.25.
  const double start = DivideOrZero(p.StartPosition.GetValue(), seconds);
  const double factor = p.GetLengthFactor();
  if (p.HasSpeedEnvelope) {
    // The envelope call takes the length factor and the speed separately and in this order, while
    // the constant call below folds the speed into its first two arguments.
    JobSound = JobHandle(sound->RollOutByEnvelope(EnvelopeMapping(p.SpeedEnvelope, p.UseEnvelop),
                                                  EnvelopeSound(p.SpeedEnvelope), factor, speed, start, JobBegin,
                                                  JobEnd));
  } else {
    // The first argument is the time one run through the range takes at this speed, the second how
    // many runs to make. A 4 second range at speed -2 with factor 3 gives -2 seconds and 6 runs:
    // the sign, and with it the direction, stays in the first argument only.
    JobSound = JobHandle(sound->RollOut(DivideOrZero(seconds, speed), std::abs(speed) * factor, start, JobBegin, JobEnd));
  }
}

void TUnitWave::TempoPitchWorker() {
  const TTempoPitchProps& p = Settings.TempoPitchProps;
  const Sound* sound = GetSound();
  const double speed = p.SpeedFactor.GetValue();
  // As in RollOutWorker, the start is a share of the range and not a time.
  const double start = DivideOrZero(p.StartPosition.GetValue(), JobSeconds(*this));
  const double factor = p.GetLengthFactor();
  const double pitch = p.FreqFactor.GetValue();
  const double block = p.BlockSize.GetValue();
  // Maps and envelope sounds are fetched for both envelopes whether or not they are used. The Has
  // flags alone decide below which of them reach the sound core.
  const TEnvelope* speedMap = EnvelopeMapping(p.SpeedEnvelope, p.UseEnvelopSpeed);
  const Sound* speedSound = EnvelopeSound(p.SpeedEnvelope);
  const TEnvelope* freqMap = EnvelopeMapping(p.FreqEnvelope, p.UseEnvelopFreq);
  const Sound* freqSound = EnvelopeSound(p.FreqEnvelope);
  Sound* result;
  // The case with both envelopes must be tested first, or the speed branch would catch it and drop
  // the pitch envelope. The constant speed and pitch go into all four calls, next to the envelopes
  // where there are any.
  if (p.HasSpeedEnvelope && p.HasFreqEnvelope) {
    result = sound->TempoPitchBoth(speed, speedMap, speedSound, start, factor, pitch, freqMap, freqSound, block,
                                   p.Quality, JobBegin, JobEnd);
  } else if (p.HasSpeedEnvelope) {
    result = sound->TempoPitchSpeedEnvelope(speed, speedMap, speedSound, start, factor, pitch, block, p.Quality,
                                            JobBegin, JobEnd);
  } else if (p.HasFreqEnvelope) {
    result = sound->TempoPitchFreqWave(speed, start, factor, pitch, freqMap, freqSound, block, p.Quality, JobBegin,
                                       JobEnd);
  } else {
    result = sound->TempoPitchRange(speed, start, factor, pitch, block, p.Quality, JobBegin, JobEnd);
  }
  JobSound = JobHandle(result);
}

// A mono sound has one shift, a stereo sound one for each channel, while a single envelope serves
// both channels. A sound of neither type leaves JobSound null, so nothing is installed.
void TUnitWave::MoveHWorker() {
  const TShiftProps& p = Settings.ShiftProps;
  const TEnvelope* map = EnvelopeMapping(p.DiffTimeEnvelope, p.UseEnvelop);
  const Sound* envelope = EnvelopeSound(p.DiffTimeEnvelope);
  if (const auto* mono = dynamic_cast<const MonoSound*>(GetSound())) {
    const double shift = p.DiffTimeMiddle.GetValue();
    // JobBegin and JobEnd themselves are passed, not copies, since this kind has an edit bracket
    // and InstallJobResult closes it with whatever the two fields hold after the worker.
    JobSound = JobHandle(p.HasDiffTimeEnvelope
                             ? mono->MoveHorizontallyByEnvelope(shift, map, envelope, JobBegin, JobEnd)
                             : mono->MoveHorizontally(shift, JobBegin, JobEnd));
  } else if (const auto* stereo = dynamic_cast<const StereoSound*>(GetSound())) {
    const double left = p.DiffTimeLeft.GetValue(), right = p.DiffTimeRight.GetValue();
    JobSound = JobHandle(p.HasDiffTimeEnvelope
                             ? stereo->MoveHorizontallyByEnvelope(left, right, map, envelope, JobBegin, JobEnd)
                             : stereo->MoveHorizontally(left, right, JobBegin, JobEnd));
  }
}

// The envelope's sound is used without a mapping, unlike in the other envelope commands.
void TUnitWave::DistortWorker() {
  JobSound = JobHandle(GetSound()->Distort(EnvelopeSound(Settings.DistortProps.DistortEnvelope), JobBegin, JobEnd));
}

void TUnitWave::PerEchoWorker() {
  const TPerEchoProps& p = Settings.PerEchoProps;
  const Sound* sound = GetSound();
  const double time = p.Time.GetValue();
  const double volume = p.VolumeConstant.GetValue();
  const int count = TruncToInt(p.Count.GetValue());
  const TEnvelope* timeMap = EnvelopeMapping(p.TimeEnvelope, p.UseEnvelopTime);
  const Sound* timeSound = EnvelopeSound(p.TimeEnvelope);
  const TEnvelope* volumeMap = EnvelopeMapping(p.VolumeEnvelope, p.UseEnvelopVolume);
  const Sound* volumeSound = EnvelopeSound(p.VolumeEnvelope);
  // The volume is chosen by a kind and the time by a flag, so the two are independent and give
  // four cases. The constant volume is passed only where no volume envelope replaces it; the time
  // goes into every call.
  const bool byVolumeEnvelope = p.VolumeKind == 1;
  Sound* result;
  if (p.HasTimeEnvelope && byVolumeEnvelope) {
    result = sound->PeriodEchoEnvelopes(time, timeMap, timeSound, volumeMap, volumeSound, count, JobBegin, JobEnd);
  } else if (p.HasTimeEnvelope) {
    result = sound->PeriodEchoTimeEnvelope(time, timeMap, timeSound, volume, count, JobBegin, JobEnd);
  } else if (byVolumeEnvelope) {
    result = sound->PeriodEchoVolumeEnvelope(time, volumeMap, volumeSound, count, JobBegin, JobEnd);
  } else {
    result = sound->PeriodEcho(time, volume, count, JobBegin, JobEnd);
  }
  JobSound = JobHandle(result);
}

// High and low share one worker, as do resonant and notch. The flag must match the settings
// member, for it alone picks the filter functions.
void TUnitWave::FilterHighWorker() { FilterHighLowWorker(Settings.HighProps, true); }
void TUnitWave::FilterLowWorker() { FilterHighLowWorker(Settings.LowProps, false); }
void TUnitWave::FilterResWorker() { FilterResNotchWorker(Settings.ResonantProps, true); }
void TUnitWave::FilterNotchWorker() { FilterResNotchWorker(Settings.NotchProps, false); }

void TUnitWave::FilterHighLowWorker(const THighLowProps& p, bool high) {
  const TWaveFilter constant = high ? FilterHighHandle : FilterLowHandle;
  const TWaveFilterByEnvelope byEnvelope = high ? FilterHighByEnvelopeHandle : FilterLowByEnvelopeHandle;
  const TEnvelope* map = EnvelopeMapping(p.FreqEnvelope, p.UseEnvelop);
  const Sound* envelope = EnvelopeSound(p.FreqEnvelope);
  const double factor = p.VolumeFactor.GetValue();
  const int n = TruncToInt(p.Count.GetValue());
  const int begin = JobBegin, end = JobEnd;
  // The sound is a parameter because the filter runs either on the document's sound or, pass by
  // pass, on the sound that FilterPassesAt70 hands in. Both n and passesNow go to the core: with a
  // Count of 3, one call does 3 of 3 passes, or each call does 1 of 3. The local begin and end
  // leave the job's range as it was, which suits a kind without an edit bracket.
  auto filter = [&](const Sound& s, int passesNow) {
    return p.FreqKind == 1 ? s.ApplyFilterByEnvelope(map, byEnvelope, envelope, factor, n, passesNow, begin, end)
                           : s.ApplyFilter(constant, p.FreqConstant.GetValue(), factor, n, passesNow, begin, end);
  };
  // Without the volume step the passes need no stop between them, so one call makes all n.
  if (!p.MaximizeVolume) {
    JobSound = JobHandle(filter(*GetSound(), n));
    return;
  }
  // Each pass filters once and brings the range back to 70 % of full scale.
  JobSound = JobHandle(FilterPassesAt70(*GetSound(), n, begin, end, [&](const Sound& s) { return filter(s, 1); }));
}

// Frequency and width can each be a constant or an envelope. The core gets one filter function for
// each of the four combinations, plus two flags that are true for a constant. All four functions
// must come from the same family, resonant or notch.
void TUnitWave::FilterResNotchWorker(const TResNotchProps& p, bool resonant) {
  const bool freqByEnvelope = p.FreqKind == 1, widthByEnvelope = p.WidthKind == 1;
  // An envelope that is not chosen is passed as null, even if the settings still hold one.
  const TEnvelope* freqMap = freqByEnvelope ? EnvelopeMapping(p.FreqEnvelope, p.UseEnvelopFreq) : nullptr;
  const Sound* freqSound = freqByEnvelope ? EnvelopeSound(p.FreqEnvelope) : nullptr;
  const TEnvelope* widthMap = widthByEnvelope ? EnvelopeMapping(p.WidthEnvelope, p.UseEnvelopWidth) : nullptr;
  const Sound* widthSound = widthByEnvelope ? EnvelopeSound(p.WidthEnvelope) : nullptr;
  JobSound = JobHandle(GetSound()->ApplyResNotch(
      !freqByEnvelope, !widthByEnvelope, p.FreqConstant.GetValue(), p.WidthConstant.GetValue(), freqMap, freqSound,
      widthMap, widthSound, resonant ? FilterResHandle : FilterNotchHandle,
      resonant ? FilterResByFreqEnvelopeHandle : FilterNotchByFreqEnvelopeHandle,
      resonant ? FilterResByWidthEnvelopeHandle : FilterNotchByWidthEnvelopeHandle,
      resonant ? FilterResByEnvelopesHandle : FilterNotchByEnvelopesHandle, JobBegin, JobEnd));
}

void TUnitWave::FilterBlockWorker() {
  const TBlockFilterProps& p = Settings.BlockFilterProps;
  const Sound* sound = GetSound();
  // The block time goes into both calls; with an envelope it is an extra argument beside it.
  if (p.HasTimeEnvelope) {
    JobSound = JobHandle(sound->BlockFilterByEnvelope(EnvelopeMapping(p.TimeEnvelope, p.UseEnvelop),
                                                      EnvelopeSound(p.TimeEnvelope), p.BlockTime.GetValue(),
                                                      JobBegin, JobEnd));
  } else {
    JobSound = JobHandle(sound->BlockFilter(p.BlockTime.GetValue(), JobBegin, JobEnd));
  }
}

void TUnitWave::MakeMFreqWorker() {
  const TMFreqProps& p = Settings.MFreqProps;
  const int freqCount = p.Records.GetCount();
  // The arrays start as zeros and share one index for each record. They live until this method
  // returns, so the pointers passed to the sound core hold for the length of the call only.
  std::vector<double> volumes(freqCount), periods(freqCount), decayFactors(freqCount), decayTimes(freqCount),
      phases(freqCount);
  // The browser is closed: walk its list from the first record without moving its iterator.
  const TBrowseRecord* record = p.Records.GetIterRecord();
  while (record != nullptr && record->GetPrevious() != nullptr) record = record->GetPrevious();
  for (int index = 0; record != nullptr; record = record->GetNext(), ++index) {
    WAVE_DOC_ASSERT(index < freqCount, "index < freqCount");
    const auto* mFreqBrowseRecord = dynamic_cast<const TMFreqBrowseRecord*>(record);
    WAVE_DOC_ASSERT(mFreqBrowseRecord != nullptr, "mFreqBrowseRecord != NULL");
    // This test protects the writes below if an assertion lets the run go on. The loop still steps
    // index, so a record of another type leaves zeros in its place and the later ones keep their
    // positions.
    if (index >= freqCount || mFreqBrowseRecord == nullptr) continue;
    volumes[index] = mFreqBrowseRecord->StartVolume.GetValue();
    periods[index] = mFreqBrowseRecord->Frequency.GetValue();
    decayFactors[index] = mFreqBrowseRecord->VolumeFactor.GetValue();
    decayTimes[index] = mFreqBrowseRecord->VolumeFactorAtTime.GetValue();
    phases[index] = mFreqBrowseRecord->StartAngle.GetValue();
  }
  const double length = p.Length.GetValue();
  if (p.UseKind == 1) {
    // The core takes the decay times before the decay factors, the reverse of the order in which
    // the loop fills them. All five arrays hold doubles, so the compiler would not notice a swap.
    JobSound = JobHandle(GetSound()->InsertMFreqWithForm(length, EnvelopeSound(p.WaveForm), freqCount, volumes.data(),
                                                         periods.data(), decayTimes.data(), decayFactors.data(),
                                                         phases.data(), JobBegin, JobEnd));
  } else {
    JobSound = JobHandle(GetSound()->InsertMFreq(length, freqCount, volumes.data(), periods.data(), decayTimes.data(),
                                                 decayFactors.data(), phases.data(), JobBegin, JobEnd));
  }
}
