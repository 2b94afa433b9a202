#include "wave/ui/WaveViewMainWindow.h"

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
TWaveViewMainWindow* installed = nullptr;
}  // namespace

TWaveViewMainWindow* SetWaveViewMainWindow(TWaveViewMainWindow* mainWindow) {
  TWaveViewMainWindow* previous = installed;
  installed = mainWindow;
  return previous;
}

TWaveViewMainWindow& WaveViewMainWindow() { return installed != nullptr ? *installed : standIn; }
