// Undo: the document and its snapshot exchange their states.
#include <utility>

#include "wave/UndoUnit.h"
#include "wave/WaveChangeMark.h"
#include "wave/WaveDocAssert.h"
#include "wave/unitwave.h"

// Exchanging instead of copying leaves the replaced state in the snapshot, so a second call with
// the same snapshot brings it back.
void TUnitWave::SwapWithUndo(TUndoUnit& undo) {
  WAVE_DOC_ASSERT(undo.UnitWave == this, "undoUnit->UnitWave == this");
  if (undo.UnitWave != this) return;
  if (Form != nullptr) Form->StopVolumeWriter();
  TWaveChangeMark mark(*this);
  std::swap(TheSound, undo.SoundHandle);
  // Both selection ends are positions in the sound, so they must change along with it.
  std::swap(Anchor, undo.Anchor);
  std::swap(OtherEnd, undo.OtherEnd);
  mark.Mark();
  if (Form != nullptr) Form->RefreshViews();
}
