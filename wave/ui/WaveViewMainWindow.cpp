/*
 * Holds the single main-window access object that the views reach: whatever SetWaveViewMainWindow
 * installs, WaveViewMainWindow returns, with a do-nothing object standing behind it.
 */
#include "wave/ui/WaveViewMainWindow.h"

#include "foundation/Fundamenteel/installed.h"

namespace {
class TStandInViewMainWindow : public TWaveViewMainWindow {
 public:
  void WaveViewZoomChanged(TWaveViewWindow*, int) override {}
  QLabel* GetStatusPanel(int) override { return nullptr; }
  void RefreshWaveWindowsReferencing(TWaveViewWindow*) override {}
  void RepaintReferencingViews(TQtViewWaveGroup*, const TVolumeColumns&) override {}
  TUnitWave* FindWaveDocument(const std::string&) override { return nullptr; }
};

TStandInViewMainWindow standIn;
// Constant-initialised, so it is ready even if another file's static initialiser installs or asks
// for the main window first.
constinit TInstalled<TWaveViewMainWindow> installed(standIn);
}  // namespace

TWaveViewMainWindow* SetWaveViewMainWindow(TWaveViewMainWindow* mainWindow) { return installed.Install(mainWindow); }

TWaveViewMainWindow& WaveViewMainWindow() { return installed.Get(); }
