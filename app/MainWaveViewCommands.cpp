// The wave commands that do not take the command road: clearing the sound
// clipboard, arming the zoom modes of the active wave window, and starting,
// switching and ending hand drawing.
#include <QAction>

#include "app/ChildWin.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "app/MainWaveLink.h"
#include "wave/unitwave.h"

void TMainForm::ConnectWaveViewCommands() {
  ConnectCommands({
      {act_EditClearClipboard, &TMainForm::EditClearClipboardExecute},
      {act_ZoomIn, &TMainForm::ZoomInExecute},
      {act_NoZoom, &TMainForm::NoZoomExecute},
      {act_DrawWaveLin, &TMainForm::DrawWaveLinExecute},
      {act_DrawWaveMM, &TMainForm::DrawWaveMMExecute},
      {act_DrawWaveBP, &TMainForm::DrawWaveBPExecute},
  });
}

void TMainForm::EditClearClipboardExecute() {
  if (WaveWindowOf(ActionSet->GetActiveWaveWindow()) != nullptr) ClearClipBoardSound();
}

void TMainForm::ZoomInExecute() {
  if (TMDIChildWave* window = WaveWindowOf(ActionSet->GetActiveWaveWindow())) {
    // Asked again in mode 1, the command goes back to 0; from 0 or 2 it goes to 1. The window
    // holds one mode value, so arming this mode replaces the one NoZoomExecute sets, and the other
    // way round.
    window->SetZoomMode(window->GetZoomMode() == 1 ? 0 : 1);
  }
}

void TMainForm::NoZoomExecute() {
  if (TMDIChildWave* window = WaveWindowOf(ActionSet->GetActiveWaveWindow())) {
    window->SetZoomMode(window->GetZoomMode() == 2 ? 0 : 2);
  }
}

void TMainForm::DrawWaveLinExecute() { SwitchDrawMode(DrawLinear); }
void TMainForm::DrawWaveMMExecute() { SwitchDrawMode(DrawParabola); }
void TMainForm::DrawWaveBPExecute() { SwitchDrawMode(DrawBendingPoint); }

// Starts drawing when none is running, changes the kind when another one is, and ends drawing when
// the same kind is asked for again. The kind is also the index into actions, so it has to be 0 to
// 2 and follow the order of that array.
void TMainForm::SwitchDrawMode(std::uint8_t kind) {
  TMDIChildWave* window = WaveWindowOf(ActionSet->GetActiveWaveWindow());
  TUnitWave* document = window != nullptr ? window->GetUnitWave() : nullptr;
  // WaveWindowOf gives null for no active window and for one that is not a wave window, so both
  // end here with nothing changed.
  if (document == nullptr) return;
  const TActionId actions[3] = {act_DrawWaveLin, act_DrawWaveMM, act_DrawWaveBP};
  // The action that ran is checked, the other two not.
  auto checkOnly = [this, &actions](int ran) {
    for (int i = 0; i < 3; ++i) ActionSet->Action(actions[i])->setChecked(i == ran);
  };
  if (!document->UserDrawing) {
    window->SetDrawCursor();
    document->StartDrawing(kind);
    document->SetShadowChanged();
    checkOnly(kind);
  } else if (document->DrawKind != kind) {
    window->SetDrawKind(kind);
    document->SetShadowChanged();
    checkOnly(kind);
    window->SetDefaultCursor();
  } else {
    document->StopDrawing();
    document->SetShadowChanged();
    // When this kind was started or switched to, checkOnly left its action as the one checked, so
    // only that one has to be cleared.
    ActionSet->Action(actions[kind])->setChecked(false);
    window->SetDefaultCursor();
  }
  window->RefreshViews();
}
