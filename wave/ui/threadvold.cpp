#include "wave/ui/threadvold.h"

#include <exception>

#include "sound/sound.h"
#include "wave/VolumeComputation.h"
#include "wave/WaveDocAssert.h"
#include "wave/unitwave.h"
#include "wave/ui/QtViewWaveGroup.h"
#include "wave/ui/WaveViewWindow.h"

TThreadVolumeWriter::TThreadVolumeWriter(TQtViewWaveGroup* group, const TVoldViewProps& props)
    : ViewWaveGroup(group), VoldViewProps(props) {
  // The thread's name for debuggers.
  setObjectName("TreadVolumeWriter");
  // The document of the group's window, asked here on the main thread: the
  // window is no object to call into from the writer (it may be going).
  UnitWave = group != nullptr && group->Owner != nullptr ? group->Owner->GetUnitWave() : nullptr;
  Mono = UnitWave != nullptr && UnitWave->GetMonoStereo() == 1;
}

TThreadVolumeWriter::~TThreadVolumeWriter() {
  Terminate();
  WaitForServing();
}

void TThreadVolumeWriter::Execute() {
  try {
    if (ViewWaveGroup == nullptr || UnitWave == nullptr) return;
    // The sound's waves: the main thread changes them not while a writer runs.
    const Sound* sound = UnitWave->GetSound();
    if (sound == nullptr) return;
    const bool mono = Mono;
    SynchronizeServed([&] {
      if (mono) {
        VolumeArraySingle = ViewWaveGroup->GetVolumeArraySingle();
        WAVE_DOC_ASSERT(VolumeArraySingle != nullptr, "VolumeArraySingle != NULL");
      } else {
        VolumeArrayLeft = ViewWaveGroup->GetVolumeArrayLeft();
        VolumeArrayRight = ViewWaveGroup->GetVolumeArrayRight();
        WAVE_DOC_ASSERT(VolumeArrayLeft != nullptr, "VolumeArrayLeft != NULL");
        WAVE_DOC_ASSERT(VolumeArrayRight != nullptr, "VolumeArrayRight != NULL");
      }
    });
    if (mono) {
      if (VolumeArraySingle != nullptr) Compute(sound->GetLeftWave(), VolumeArraySingle);
    } else if (VolumeArrayLeft != nullptr && VolumeArrayRight != nullptr) {
      Compute(sound->GetLeftWave(), VolumeArrayLeft);
      if (!Terminated()) Compute(sound->GetRightWave(), VolumeArrayRight);
    }
  } catch (...) {
    // The run ends silently; the columns computed so far stay.
  }
}

void TThreadVolumeWriter::Compute(const Wave* wave, TVolumeArray* array) {
  if (wave == nullptr) return;
  TVolumeWriterSteps steps;
  steps.Terminated = [this] { return Terminated(); };
  steps.Synchronize = [this](const std::function<void()>& fn) { SynchronizeServed(fn); };
  steps.SampleFreq = [this] { return UnitWave->GetSampleFreq(); };
  steps.DrawNewColumns = [this] { ViewWaveGroup->DrawNewVolumeColumns(); };
  ComputeVolumeArray(steps, wave, array, VoldViewProps);
}
