#include "app/MainWaveLink.h"

#include "app/DocumentRegistry.h"
#include "platform/mainthread.h"
#include "sound/SoundContainer.h"
#include "wave/unitwave.h"

TMainWaveLink::TMainWaveLink(TDocumentRegistry& documents) : registry(documents), previous(SetWaveMainWindow(this)) {}

TMainWaveLink::~TMainWaveLink() { SetWaveMainWindow(previous); }

void TMainWaveLink::WaveSelectionChanged(TWaveWindow* window) {
  if (SelectionChanged) SelectionChanged(window);
}

void TMainWaveLink::CreateUndoPoint(TUnitWave* document) { undoSlots.CreateUndoPoint(document); }

void TMainWaveLink::DropUndoOfDocument(TUnitWave* document) { undoSlots.DropUndoOfDocument(document); }

void TMainWaveLink::SetClipBoardSound(TSountorySound* handle) { undoSlots.SetClipBoardSound(handle); }

TSountorySound* TMainWaveLink::GetClipBoardSound() { return undoSlots.GetClipBoardSound(); }

bool TMainWaveLink::HasClipBoardSound() { return undoSlots.HasClipBoardSound(); }

// The players look their sample waves up on the job engine's worker too: the
// registry walks the document windows, so the look-ups run on the main thread.
TUnitWave* TMainWaveLink::FindWaveDocument(const std::string& name) {
  TUnitWave* found = nullptr;
  RunOnMainThread([&] { found = dynamic_cast<TUnitWave*>(registry.FindWaveDocument(name)); });
  return found;
}

void TMainWaveLink::NameReadWave(TUnitWave& document, const std::string& stored) {
  RunOnMainThread([&] { registry.NameReadDocument(document, stored); });
}
