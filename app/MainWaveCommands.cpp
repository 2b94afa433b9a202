// The wave commands of the Make, Effects and Edit menus on the active wave
// window, each walking its row of the command road: the dialog on the
// document's own last-used settings, the hourglass, the undo snapshot, the
// confirmed settings into the main window's last-used record, the operation
// (direct, or a job that returns while its worker runs), the change mark
// where the command changed what a save writes (a job's result sets its own).
// Also the dialogs behind the view settings' commands.
#include <QAction>

#include "app/Main.h"
#include "app/MainActionSet.h"
#include "app/WaveCommandRoad.h"
#include "jobs/RuntimeState.h"
#include "platform/modaldialog.h"
#include "wave/WaveChangeMark.h"
#include "wave/ui/DVoldViewProps.h"
#include "wave/ui/DWaveViewProps.h"
#include "wave/unitwave.h"
#include "widgets/OpenEdit.h"

void TMainForm::ConnectWaveCommands() {
  for (const TWaveCommandRow& row : WaveCommandRows()) {
    const TActionId action = row.Action;
    ConnectCommand(ActionSet->Action(action), this, [this, action] { RunWaveCommand(action); });
  }
  // The dialogs of the view settings' commands, each made for one use.
  EditWaveViewProps = [](QWidget* owner, TWaveViewProps& defaults, TWaveViewProps& settings) {
    TDlgWaveViewProps dialog(owner, settings, &defaults);
    if (ShowModalDialog(&dialog) != QDialog::Accepted) return false;
    settings = dialog.GetProps();
    return true;
  };
  EditVoldViewProps = [](QWidget* owner, int channels, int viewHeight, int totalWidth, int sampleFreq,
                         TVoldViewProps& defaults, TVoldViewProps& settings) {
    TDlgVoldViewProps dialog(owner, settings, &defaults, sampleFreq, totalWidth, viewHeight, channels);
    if (ShowModalDialog(&dialog) != QDialog::Accepted) return false;
    settings = dialog.GetProps();
    return true;
  };
}

void TMainForm::RunWaveCommand(TActionId action) {
  const TWaveCommandRow* row = FindWaveCommandRow(action);
  TUnitWave* document = GetActiveUnitWave();
  if (row == nullptr || document == nullptr) return;
  if (row->Precondition != nullptr && !row->Precondition(*document)) return;
  const std::unique_ptr<TWaveRoadCommand> command = row->Make();
  if (!command->Confirm(this, *document)) return;
  SetHourGlass();
  const bool snapshot =
      row->Snapshot == TUndoRule::always || (row->Snapshot == TUndoRule::notWhileDrawing && !document->UserDrawing);
  if (snapshot) CreateUndoPoint(document);
  TWaveChangeMark mark(*document);
  command->Operate(LastWaveSettings(), *document);
  // A command that started a job changes nothing yet: its result marks the
  // document when it comes. One that ran marks what it changed, if anything.
  if (!RuntimeEngine().IsWaiting()) mark.Mark();
  RestoreCursor();
}
