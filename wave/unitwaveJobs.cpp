// The long wave commands on the main thread: each stores its settings, takes
// its range into the job's fields, opens the edit bracket where the length
// may change and starts its job; InstallJobResult takes what the worker made.
#include "jobs/RuntimeState.h"
#include "sound/SoundContainer.h"
#include "sound/sound.h"
#include "wave/WaveChangeMark.h"
#include "wave/WaveOperation.h"
#include "wave/unitwave.h"

namespace {

// The kinds whose result may have another length than their range.
bool HasEditBracket(ThreadJobKind kind) {
  switch (kind) {
    case waveJobRollIn:
    case waveJobRollOut:
    case waveJobTempoPitch:
    case waveJobMoveH:
    case waveJobPerEcho:
    case waveJobFilterBlock:
    case waveJobMakeMFreq:
      return true;
    default:
      return false;
  }
}

void StartJob(TUnitWave& document, ThreadJobKind kind, int begin, int end) {
  // Whatever an earlier job left is gone: a worker that gives nothing installs nothing.
  delete document.JobSound;
  document.JobSound = nullptr;
  document.JobKind = kind;
  document.JobBegin = document.JobStartBegin = begin;
  document.JobEnd = document.JobStartEnd = end;
  const bool bracket = HasEditBracket(kind);
  if (bracket) document.BeginEdit(begin, end);
  // A job runs already: nothing started, and the bracket ends as it began.
  if (!RuntimeEngine().RunWaveJob(&document, kind) && bracket) document.EndEdit(begin, end);
}

void StartOnCommandRange(TUnitWave& document, ThreadJobKind kind) {
  StartJob(document, kind, document.GetSelBegin(), document.GetSelEnd());
}

}  // namespace

// ---- start operations --------------------------------------------------------------

void TUnitWave::ChangeVolume(const TVolumeProps& props) {
  Settings.VolumeProps = props;
  if (!UserDrawing) {
    StartOnCommandRange(*this, waveJobVolume);
    return;
  }
  // While drawing the nodes change at once, without a job.
  const double factor = Settings.VolumeProps.VolumeFactor.GetValue();
  ChangeDrawing(*this, [&] {
    MapNodeValues(DrawNodes, [&](double value) { return factor * value; });
    return true;
  });
}

void TUnitWave::Balance(const TBalanceProps& props) {
  Settings.BalanceProps = props;
  if (GetValues() == 0 || GetMonoStereo() == 2) return;
  StartJob(*this, waveJobBalance, 0, GetValues());
}

void TUnitWave::RollIn(const TRollInProps& props) {
  Settings.RollInProps = props;
  StartOnCommandRange(*this, waveJobRollIn);
}

void TUnitWave::RollOut(const TRollOutProps& props) {
  Settings.RollOutProps = props;
  StartOnCommandRange(*this, waveJobRollOut);
}

void TUnitWave::TempoPitch(const TTempoPitchProps& props) {
  Settings.TempoPitchProps = props;
  StartOnCommandRange(*this, waveJobTempoPitch);
}

void TUnitWave::MoveHorizontally(const TShiftProps& props) {
  Settings.ShiftProps = props;
  StartOnCommandRange(*this, waveJobMoveH);
}

void TUnitWave::Distort(const TDistortProps& props) {
  Settings.DistortProps = props;
  StartOnCommandRange(*this, waveJobDistort);
}

void TUnitWave::PeriodEcho(const TPerEchoProps& props) {
  Settings.PerEchoProps = props;
  StartOnCommandRange(*this, waveJobPerEcho);
}

void TUnitWave::RandomEcho(const TRandomEchoProps& props) {
  Settings.RandomEchoProps = props;
  StartJob(*this, waveJobRndEcho, 0, GetValues());
}

void TUnitWave::FilterHigh(const THighLowProps& props) {
  Settings.HighProps = props;
  StartOnCommandRange(*this, waveJobFilterHigh);
}

void TUnitWave::FilterLow(const THighLowProps& props) {
  Settings.LowProps = props;
  StartOnCommandRange(*this, waveJobFilterLow);
}

void TUnitWave::FilterResonant(const TResNotchProps& props) {
  Settings.ResonantProps = props;
  StartOnCommandRange(*this, waveJobFilterRes);
}

void TUnitWave::FilterNotch(const TResNotchProps& props) {
  Settings.NotchProps = props;
  StartOnCommandRange(*this, waveJobFilterNotch);
}

void TUnitWave::FilterBlock(const TBlockFilterProps& props) {
  Settings.BlockFilterProps = props;
  StartOnCommandRange(*this, waveJobFilterBlock);
}

void TUnitWave::MakeMFreq(const TMFreqProps& props) {
  Settings.MFreqProps = props;
  StartJob(*this, waveJobMakeMFreq, GetSelMin(), GetSelMax());
}

// ---- the engine's calls --------------------------------------------------------------

void TUnitWave::RunJobWorker(ThreadJobKind kind) {
  switch (kind) {
    case waveJobVolume: VolumeWorker(); break;
    case waveJobBalance: BalanceWorker(); break;
    case waveJobRollIn: RollInWorker(); break;
    case waveJobRollOut: RollOutWorker(); break;
    case waveJobTempoPitch: TempoPitchWorker(); break;
    case waveJobMoveH: MoveHWorker(); break;
    case waveJobDistort: DistortWorker(); break;
    case waveJobPerEcho: PerEchoWorker(); break;
    case waveJobRndEcho: RndEchoWorker(); break;
    case waveJobFilterHigh: FilterHighWorker(); break;
    case waveJobFilterLow: FilterLowWorker(); break;
    case waveJobFilterRes: FilterResWorker(); break;
    case waveJobFilterNotch: FilterNotchWorker(); break;
    case waveJobFilterBlock: FilterBlockWorker(); break;
    case waveJobMakeMFreq: MakeMFreqWorker(); break;
    default: break;
  }
}

void TUnitWave::InstallJobResult() {
  if (Form != nullptr) Form->StopVolumeWriter();
  // Against what stands now: a save during the job wrote the old samples and
  // cleared the marks, and the result is a change of its own unless it is
  // the very samples there were (a shift by nothing, a factor of one).
  TWaveChangeMark mark(*this);
  const Sound* result = JobSound != nullptr ? JobSound->GetContentSound() : nullptr;
  // A stop leaves a null or partial sound; a worker that gave up (or threw)
  // leaves none, or one whose channels came back empty.
  const bool emptied = result != nullptr && result->GetValues() == 0 && GetValues() > 0;
  const bool install = !RuntimeEngine().IsStopRequested() && result != nullptr && !emptied;
  if (install) {
    SetTheSound(JobSound);
  } else {
    delete JobSound;
  }
  JobSound = nullptr;
  if (HasEditBracket(JobKind)) {
    if (install) {
      EndEdit(JobBegin, JobEnd);
    } else {
      EndEdit(JobStartBegin, JobStartEnd);
    }
  }
  if (install && JobKind == waveJobRndEcho) MoveCursor(0);
  mark.Mark();
  if (Form != nullptr) Form->RefreshViews();
}
