// The frame's "Select and Zoom" window: the wave window's dialog as the
// modeless-dialog manager knows it. It hands the manager's document windows
// on as wave windows and answers the dialog's questions from the main
// window's action set (the active wave window, the action that shows the
// window) and the main window's place.
#pragma once

#include "app/ModelessDials.h"
#include "wave/ui/DSelZoom.h"

class TMainActionSet;

class TSelZoomForm : public TDlgSelZoom, public TSelZoomDialog {
 public:
  // owner: the main window.
  TSelZoomForm(QWidget* owner, TMainActionSet& actionSet);

  QWidget* Form() override { return this; }
  void ActiveChildChanged(TMDIChildBrumaphon* waveWindow) override;
  void UpdateSelection(TMDIChildBrumaphon* waveWindow) override;
  void UpdateZoom(TMDIChildBrumaphon* waveWindow, int view) override;
  void SetRunning(bool running) override { TDlgSelZoom::SetRunning(running); }
  bool LoadPosition(TXMLItem* first, std::string& error, std::int32_t& line, std::int32_t& column) override {
    return TDlgSelZoom::LoadPosition(first, error, line, column);
  }

 protected:
  TWaveViewWindow* GetActiveWaveWindow() override;
  TRect GetMainWindowRect() override;
  void UncheckSelectWave() override;

 private:
  TMainActionSet& actionSet;
};
