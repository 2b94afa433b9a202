// TMainWindowAccess: the facade through which the other subsystems reach the
// main window. Each operation forwards to one operation of the main window
// and returns its result unchanged. Here are the rows the wave windows' views
// call (TWaveViewMainWindow, which it installs while it lives).
#pragma once

#include "wave/ui/WaveViewMainWindow.h"

class TMainForm;

class TMainWindowAccess : public TWaveViewMainWindow {
 public:
  // Installs itself for the views; the one installed before comes back when it goes.
  explicit TMainWindowAccess(TMainForm& form);
  ~TMainWindowAccess() override;
  TMainWindowAccess(const TMainWindowAccess&) = delete;
  TMainWindowAccess& operator=(const TMainWindowAccess&) = delete;

  void WaveViewZoomChanged(TWaveViewWindow* window, int pane) override;
  QLabel* GetStatusPanel(int index) override;
  void RefreshWaveWindowsReferencing(TWaveViewWindow* window) override;
  void RepaintReferencingViews(TQtViewWaveGroup* group, const TVolumeColumns& columns) override;
  TUnitWave* FindWaveDocument(const std::string& name) override;

 private:
  TMainForm& form;
  TWaveViewMainWindow* previous;
};
