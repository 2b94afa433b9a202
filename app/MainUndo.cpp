// The main window's one undo slot and its sound clipboard: kept by the wave
// documents' link to the main window (TMainWaveLink) and used here by the
// frame's commands and the action rules.
#include "app/ChildWin.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "app/MainWaveLink.h"
#include "wave/UndoClipboard.h"

TUndoClipboard& TMainForm::UndoAndClipboard() { return waveLink->UndoAndClipboard(); }

void TMainForm::CreateUndoPoint(TUnitWave* document) { UndoAndClipboard().CreateUndoPoint(document); }

void TMainForm::UndoExecute() { UndoAndClipboard().Undo(); }

void TMainForm::DeleteUndo() { UndoAndClipboard().DeleteUndo(); }

void TMainForm::DropUndoOfDocument(TUnitWave* document) { UndoAndClipboard().DropUndoOfDocument(document); }

TSountorySound* TMainForm::GetClipBoardSound() { return UndoAndClipboard().GetClipBoardSound(); }

TSountorySound* TMainForm::SetClipBoardSound(TSountorySound* handle) {
  return UndoAndClipboard().SetClipBoardSound(handle);
}

void TMainForm::ClearClipBoardSound() { UndoAndClipboard().ClearClipBoardSound(); }
