#include "app/MainWindowAccess.h"

#include "app/ChildWin.h"
#include "app/Main.h"

TMainWindowAccess::TMainWindowAccess(TMainForm& mainForm) : form(mainForm), previous(SetWaveViewMainWindow(this)) {}

TMainWindowAccess::~TMainWindowAccess() {
  TWaveViewMainWindow* installed = SetWaveViewMainWindow(previous);
  // Another one installed since stays.
  if (installed != this) SetWaveViewMainWindow(installed);
}

void TMainWindowAccess::WaveViewZoomChanged(TWaveViewWindow* window, int pane) {
  form.WaveViewZoomChanged(dynamic_cast<TMDIChildWave*>(window), pane);
}

QLabel* TMainWindowAccess::GetStatusPanel(int index) { return form.GetStatusPanel(index); }

void TMainWindowAccess::RefreshWaveWindowsReferencing(TWaveViewWindow* window) {
  form.RefreshWaveWindowsReferencing(dynamic_cast<TMDIChildWave*>(window));
}

void TMainWindowAccess::RepaintReferencingViews(TQtViewWaveGroup* group, const TVolumeColumns& columns) {
  form.RepaintReferencingViews(group, columns);
}

TUnitWave* TMainWindowAccess::FindWaveDocument(const std::string& name) { return form.FindWaveDocument(name); }
