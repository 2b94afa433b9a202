// TUndoUnit: the one step back of a wave document. It keeps a second handle
// on the sound the document held when it was made (the sound is shared, not
// copied) and the two ends of the selection then. Undo exchanges both with
// the document's current ones, so the snapshot then holds the state that was
// current and a second Undo redoes.
#pragma once

class TSountorySound;
class TUnitWave;

class TUndoUnit {
 public:
  explicit TUndoUnit(TUnitWave* unitWave);
  // The kept sound goes when no other handle needs it.
  ~TUndoUnit();
  TUndoUnit(const TUndoUnit&) = delete;
  TUndoUnit& operator=(const TUndoUnit&) = delete;

  void Undo();

  TUnitWave* UnitWave;           // not owned
  TSountorySound* SoundHandle;   // owned
  int Anchor;
  int OtherEnd;
};
