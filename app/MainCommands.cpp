// The main window's further commands: the randomizer, the Options dialog,
// running a factory on the active wave and the factory-hints preference.
#include <QAction>

#include "app/DPref.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "app/ChildWin.h"
#include "app/MainWaveLink.h"
#include "app/MainWindowAccess.h"
#include "document/Pref.h"
#include "frame/WaveFactoryRun.h"
#include "factory/ui/DResetDie.h"
#include "platform/modaldialog.h"
#include "widgets/OpenEdit.h"

// Builds the helpers behind the main window's further commands, ties the actions to their
// handlers, and takes the helpers down again. ActionSet must exist before connecting and still
// exist when disconnecting, since both reach through it. A triggered action runs its handler here,
// which works on the preferences, the random seed or the active wave. The handlers return quietly
// when a dialog is cancelled or something they need is null.
void TMainForm::ConnectFurtherCommands() {
  prefHost = new TPrefDialogHost(this, [this] { ActionSet->RepaintMusicWindows(); });
  SetPrefEditHost(prefHost);
  waveLink = new TMainWaveLink(ActionSet->Registry());
  // A selection change reaches the select-and-zoom window and the windows
  // that draw this wave behind their own.
  waveLink->SelectionChanged = [this](TWaveWindow* window) {
    ActionSet->WaveSelectionChanged(dynamic_cast<TMDIChildWave*>(window));
  };
  ActionSet->RefreshWaveWindowsReferencing = [this](TMDIChildBrumaphon* window) {
    if (TMDIChildWave* waveWindow = WaveWindowOf(window)) RefreshWaveWindowsReferencing(waveWindow);
  };
  windowAccess = new TMainWindowAccess(*this);
  ConnectCommand(ActionSet->Actions().Randomize1, this, [this] { RandomizeActionExecute(); });
  ConnectCommand(ActionSet->Action(act_actPref), this, [this] { actPrefExecute(); });
  ConnectCommand(ActionSet->Action(act_WaveRunSountory), this, [this] { WaveRunSountoryExecute(); });
  ConnectWaveViewCommands();
  ConnectWaveCommands();
  ConnectSplitMergeCommands();
  ConnectMsxCommands();
  ConnectMusicCommands();
}

// Undoes the setup backwards: music before MSX commands, then the helpers in the reverse of the
// order they were made.
void TMainForm::DisconnectFurtherCommands() {
  DisconnectMusicCommands();
  DisconnectMsxCommands();
  delete windowAccess;
  windowAccess = nullptr;
  // The hook's lambda holds this window, so it must not outlive it in ActionSet.
  ActionSet->RefreshWaveWindowsReferencing = nullptr;
  delete waveLink;
  waveLink = nullptr;
  // Another host installed since stays.
  TPrefEditHost* installed = SetPrefEditHost(nullptr);
  // The call above emptied the slot and returned its holder; a holder other than prefHost is put
  // back.
  if (installed != prefHost) SetPrefEditHost(installed);
  delete prefHost;
  prefHost = nullptr;
}

void TMainForm::RandomizeActionExecute() {
  TDlgResetDie dialog(this, ResetDieProps);
  if (ShowModalDialog(&dialog) != QDialog::Accepted) return;
  // Reached only on OK, so a cancelled dialog leaves both the kept settings and the seed alone.
  ResetDieProps.Assign(dialog.GetProps());
  ApplyRandomSeed(ResetDieProps);
}

void TMainForm::ApplyRandomSeed(const TResetDieProps& settings) { settings.Seed(); }

void TMainForm::actPrefExecute() {
  if (pref != nullptr) pref->Edit();
}

void TMainForm::WaveRunSountoryExecute() {
  TFileUnit* wave = ActionSet->GetActiveUnitWave();
  if (wave == nullptr) return;
  TWaveFactoryRunner* runner = WaveFactoryRunner();
  if (runner == nullptr) return;
  // The factory is asked for last, so no dialog opens without an active wave and a runner.
  TFileUnit* factory = runner->ChooseFactory(waveWindowFactoryRole);
  if (factory == nullptr) return;
  runner->RunOnWaveWindow(factory, wave);
}

// Without preferences the hints read as off, and setting them does nothing.
bool TMainForm::GetShowFactoryHints() const { return pref != nullptr && pref->prefGUI->ShowFactoryHints != 0; }

void TMainForm::SetShowFactoryHints(bool show) {
  if (pref != nullptr) pref->prefGUI->ShowFactoryHints = show ? 1 : 0;
}
