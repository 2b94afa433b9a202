#include "wave/WaveMainWindow.h"

#include "foundation/Fundamenteel/installed.h"
#include "sound/SoundContainer.h"
#include "wave/unitwave.h"

void TWaveMainWindowStandIn::WaveSelectionChanged(TWaveWindow*) {}
void TWaveMainWindowStandIn::CreateUndoPoint(TUnitWave*) {}
void TWaveMainWindowStandIn::DropUndoOfDocument(TUnitWave*) {}
// The handle is owned from this call on, so with nowhere to keep it, it would leak unless deleted
// here.
void TWaveMainWindowStandIn::SetClipBoardSound(TSountorySound* handle) { delete handle; }
TSountorySound* TWaveMainWindowStandIn::GetClipBoardSound() { return nullptr; }
bool TWaveMainWindowStandIn::HasClipBoardSound() { return false; }
TUnitWave* TWaveMainWindowStandIn::FindWaveDocument(const std::string&) { return nullptr; }
void TWaveMainWindowStandIn::NameReadWave(TUnitWave& document, const std::string& stored) {
  // An unusable stored name leaves the document's present name alone.
  if (StoredNameIsUsable(stored)) document.SetName(stored);
}

namespace {

TWaveMainWindowStandIn noMainWindow;
constinit TInstalled<TWaveMainWindow> installed(noMainWindow);

}  // namespace

TWaveMainWindow* SetWaveMainWindow(TWaveMainWindow* mainWindow) { return installed.Install(mainWindow); }

TWaveMainWindow& WaveMainWindow() { return installed.Get(); }
