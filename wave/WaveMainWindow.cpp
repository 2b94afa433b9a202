#include "wave/WaveMainWindow.h"

#include "foundation/Fundamenteel/installed.h"
#include "sound/SoundContainer.h"

void TWaveMainWindowStandIn::WaveSelectionChanged(TWaveWindow*) {}
void TWaveMainWindowStandIn::CreateUndoPoint(TUnitWave*) {}
void TWaveMainWindowStandIn::DropUndoOfDocument(TUnitWave*) {}
void TWaveMainWindowStandIn::SetClipBoardSound(TSountorySound* handle) { delete handle; }
TSountorySound* TWaveMainWindowStandIn::GetClipBoardSound() { return nullptr; }
bool TWaveMainWindowStandIn::HasClipBoardSound() { return false; }
TUnitWave* TWaveMainWindowStandIn::FindWaveDocument(const std::string&) { return nullptr; }
std::string TWaveMainWindowStandIn::TakeReadName(const std::string& name, bool& changed) {
  changed = false;
  return name;
}

namespace {

TWaveMainWindowStandIn noMainWindow;
constinit TInstalled<TWaveMainWindow> installed(noMainWindow);

}  // namespace

TWaveMainWindow* SetWaveMainWindow(TWaveMainWindow* mainWindow) { return installed.Install(mainWindow); }

TWaveMainWindow& WaveMainWindow() { return installed.Get(); }
