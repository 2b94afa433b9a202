#include "app/MainWaveLink.h"

#include "app/DocumentRegistry.h"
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

TUnitWave* TMainWaveLink::FindWaveDocument(const std::string& name) {
  return dynamic_cast<TUnitWave*>(registry.FindWaveDocument(name));
}

std::string TMainWaveLink::MakeNameUniqueByUnderscore(const std::string& name, bool& changed) {
  return registry.MakeNameUniqueByUnderscore(name, changed);
}
