/*
 * Passes calls between the modeless-dialog manager, the dialog base class and the main window's
 * action set. Document windows go through WaveWindowOf on the way, so the base class gets null
 * when the window is null or of another kind.
 */
#include "app/SelZoomForm.h"

#include "app/Child.h"
#include "app/MainActionSet.h"
#include "platform/onscreen.h"
#include "wave/ui/WaveViewWindow.h"

namespace {
TWaveViewWindow* WaveWindowOf(TMDIChildBrumaphon* window) { return dynamic_cast<TWaveViewWindow*>(window); }
}  // namespace

TSelZoomForm::TSelZoomForm(QWidget* owner, TMainActionSet& set) : TDlgSelZoom(owner), actionSet(set) {}

void TSelZoomForm::ActiveChildChanged(TMDIChildBrumaphon* waveWindow) {
  TDlgSelZoom::ActiveChildChanged(WaveWindowOf(waveWindow));
}

void TSelZoomForm::UpdateSelection(TMDIChildBrumaphon* waveWindow) {
  TDlgSelZoom::UpdateSelection(WaveWindowOf(waveWindow));
}

void TSelZoomForm::UpdateZoom(TMDIChildBrumaphon* waveWindow, int view) {
  TDlgSelZoom::UpdateZoom(WaveWindowOf(waveWindow), view);
}

TWaveViewWindow* TSelZoomForm::GetActiveWaveWindow() { return WaveWindowOf(actionSet.GetActiveWaveWindow()); }

TRect TSelZoomForm::GetMainWindowRect() {
  const QWidget* main = parentWidget();
  if (main == nullptr) return TRect{};
  const QRect frame = FrameGeometryOf(main);
  // Right and bottom lie one past the last pixel: x 100 with width 800 gives 900, where
  // QRect::right() would give 899.
  return TRect{frame.x(), frame.y(), frame.x() + frame.width(), frame.y() + frame.height()};
}

void TSelZoomForm::UncheckSelectWave() { actionSet.UncheckSelectWave(); }
