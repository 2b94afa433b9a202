// The main window's one undo slot and its sound clipboard, for the whole
// program. The slot holds at most one snapshot (TUndoUnit) of one wave
// document; a snapshot of any document replaces it. The clipboard holds at
// most one sound handle, which Copy, Cut, Swap and Extract fill and Paste,
// Swap and Mix read. The main window owns one of these and answers the wave
// documents' TWaveMainWindow calls and its own action rules from it.
#pragma once

#include <memory>

#include "wave/UndoUnit.h"

class TSountorySound;
class TUnitWave;

class TUndoClipboard {
 public:
  TUndoClipboard() = default;
  // Empties the slot and the clipboard (their sounds live in the sample pool).
  ~TUndoClipboard();
  TUndoClipboard(const TUndoClipboard&) = delete;
  TUndoClipboard& operator=(const TUndoClipboard&) = delete;

  // ---- the undo slot ----
  // Replaces the snapshot by a new one of the document's sound and selection.
  void CreateUndoPoint(TUnitWave* document);
  // Exchanges the snapshot with its document's state; nothing when the slot is empty.
  void Undo();
  // Deletes the snapshot; its sound goes when no other handle needs it.
  void DeleteUndo();
  // DeleteUndo when the snapshot belongs to the document.
  void DropUndoOfDocument(TUnitWave* document);
  // The snapshot, or null.
  TUndoUnit* GetUndo() const { return UndoUnit.get(); }
  // What the action rules ask: the slot holds a snapshot, and its document draws by hand.
  bool HasUndo() const { return UndoUnit != nullptr; }
  bool UndoDocumentDraws() const;

  // ---- the sound clipboard ----
  // The clipboard handle. Asking with an empty clipboard is a programming
  // error: the assertion box "ClipBoardSound != 0", and null.
  TSountorySound* GetClipBoardSound() const;
  bool HasClipBoardSound() const { return ClipBoardSound != nullptr; }
  // Deletes the handle held so far and keeps this one (owned from now on; null empties).
  TSountorySound* SetClipBoardSound(TSountorySound* handle);
  void ClearClipBoardSound() { SetClipBoardSound(nullptr); }

 private:
  std::unique_ptr<TUndoUnit> UndoUnit;
  TSountorySound* ClipBoardSound = nullptr;
};
