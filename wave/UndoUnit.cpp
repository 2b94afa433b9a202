/*
 * Captures a document's sound handle and selection, and passes itself to SwapWithUndo for the
 * exchange.
 */
#include "wave/UndoUnit.h"

#include "sound/SoundContainer.h"
#include "sound/wave.h"
#include "wave/unitwave.h"

TUndoUnit::TUndoUnit(TUnitWave* unitWave) : UnitWave(unitWave) {
  WaveCreator = "TUndoUnit(TUnitWave *unitWave)";
  // The document must already have a sound, as TheSound is dereferenced.
  SoundHandle = new TSountorySound(*unitWave->TheSound);
  WaveCreator = "";
  Anchor = unitWave->Anchor;
  OtherEnd = unitWave->OtherEnd;
}

TUndoUnit::~TUndoUnit() {
  WaveCreator = " ~TUndoUnit()";
  delete SoundHandle;
  WaveCreator = "";
}

void TUndoUnit::Undo() { UnitWave->SwapWithUndo(*this); }
