/*
 * Keeps one undo snapshot and one clipboard sound, freeing the old one when another replaces it.
 * Undo leaves the slot filled, so calling it again redoes. A snapshot only points at its document,
 * so DropUndoOfDocument has to run before that document goes away.
 */
#include "wave/UndoClipboard.h"

#include "sound/SoundContainer.h"
#include "wave/WaveDocAssert.h"
#include "wave/unitwave.h"

TUndoClipboard::~TUndoClipboard() {
  DeleteUndo();
  ClearClipBoardSound();
}

void TUndoClipboard::CreateUndoPoint(TUnitWave* document) {
  // The old snapshot goes first, so its sound is freed before the new handle is made.
  DeleteUndo();
  UndoUnit = std::make_unique<TUndoUnit>(document);
}

void TUndoClipboard::Undo() {
  if (UndoUnit != nullptr) UndoUnit->Undo();
}

void TUndoClipboard::DeleteUndo() { UndoUnit.reset(); }

void TUndoClipboard::DropUndoOfDocument(TUnitWave* document) {
  if (UndoUnit != nullptr && UndoUnit->UnitWave == document) DeleteUndo();
}

bool TUndoClipboard::UndoDocumentDraws() const { return UndoUnit != nullptr && UndoUnit->UnitWave->UserDrawing; }

TSountorySound* TUndoClipboard::GetClipBoardSound() const {
  WAVE_DOC_ASSERT(ClipBoardSound != nullptr, "ClipBoardSound != 0");
  return ClipBoardSound;
}

TSountorySound* TUndoClipboard::SetClipBoardSound(TSountorySound* handle) {
  // Without this test, setting the handle already held would delete it and keep a dangling
  // pointer.
  if (handle != ClipBoardSound) {
    delete ClipBoardSound;
    ClipBoardSound = handle;
  }
  return ClipBoardSound;
}
