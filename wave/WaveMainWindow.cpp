#include "wave/WaveMainWindow.h"

#include <atomic>

#include "sound/SoundContainer.h"

void TWaveMainWindowStandIn::WaveSelectionChanged(TWaveWindow*) {}
void TWaveMainWindowStandIn::CreateUndoPoint(TUnitWave*) {}
void TWaveMainWindowStandIn::DropUndoOfDocument(TUnitWave*) {}
void TWaveMainWindowStandIn::SetClipBoardSound(TSountorySound* handle) { delete handle; }
TSountorySound* TWaveMainWindowStandIn::GetClipBoardSound() { return nullptr; }
bool TWaveMainWindowStandIn::HasClipBoardSound() { return false; }
TUnitWave* TWaveMainWindowStandIn::FindWaveDocument(const std::string&) { return nullptr; }
std::string TWaveMainWindowStandIn::MakeNameUniqueByUnderscore(const std::string& name, bool& changed) {
  changed = false;
  return name;
}

namespace {

TWaveMainWindowStandIn noMainWindow;
std::atomic<TWaveMainWindow*> installed{&noMainWindow};

}  // namespace

TWaveMainWindow* SetWaveMainWindow(TWaveMainWindow* mainWindow) {
  TWaveMainWindow* previous = installed.exchange(mainWindow != nullptr ? mainWindow : &noMainWindow);
  return previous == &noMainWindow ? nullptr : previous;
}

TWaveMainWindow& WaveMainWindow() { return *installed.load(); }
