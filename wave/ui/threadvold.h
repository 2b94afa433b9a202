// TThreadVolumeWriter: the volume-diagram writer of one wave window. On its
// own thread it computes the group's volume arrays from the document's
// samples, chunk by chunk, mono in one array, stereo the left channel
// completely before the right; everything that touches the group, the
// document or the window (fetching the arrays, the resonators' memory and
// set-up, drawing new columns) goes through its synchronous call, which the
// group's StopVolumeWriter serves while it waits. The samples it reads stay
// alive while it runs: the window stops it before the document's sound changes.
#pragma once

#include "platform/workerthread.h"
#include "wave/VoldViewProps.h"

class TQtViewWaveGroup;
class TUnitWave;
class TVolumeArray;

class TThreadVolumeWriter : public TWorkerThread {
 public:
  // Suspended, with its own copy of the settings; named "TreadVolumeWriter".
  TThreadVolumeWriter(TQtViewWaveGroup* group, const TVoldViewProps& props);
  // Stops and waits (serving its calls): Execute uses this object's members.
  ~TThreadVolumeWriter() override;

 protected:
  void Execute() override;

 private:
  void Compute(const class Wave* wave, TVolumeArray* array);

  TQtViewWaveGroup* ViewWaveGroup;
  TVoldViewProps VoldViewProps;
  TUnitWave* UnitWave = nullptr;
  bool Mono = true;
  TVolumeArray* VolumeArraySingle = nullptr;
  TVolumeArray* VolumeArrayLeft = nullptr;
  TVolumeArray* VolumeArrayRight = nullptr;
};
