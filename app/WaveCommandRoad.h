// The one road of the wave commands of the Make, Effects and Edit menus: a
// table with a row per command (its captions, help context, undo rule, when
// the rules enable it and its precondition) and, per row, the command's own
// part: the dialog it shows on a copy of the document's last-used settings
// and the document operation it hands the confirmed settings to.
// TMainForm::RunWaveCommand walks a row.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "frame/ActionIds.h"

class QDialog;
class QWidget;
class TUnitWave;
struct TWaveCommandSettings;

// When a command stores the undo snapshot before it works.
enum class TUndoRule : std::uint8_t {
  always,
  notWhileDrawing,  // skipped while the document is hand drawing (the old snapshot stays)
  none,             // Copy: neither snapshot nor change mark
};

// A command's own part of the road, made for one run.
class TWaveRoadCommand {
 public:
  virtual ~TWaveRoadCommand() = default;
  // Shows the command's dialog modally on a copy of the document's own
  // last-used settings; true after OK (a command without a dialog: always).
  virtual bool Confirm(QWidget* owner, TUnitWave& document) = 0;
  // The confirmed settings into the main window's last-used record, then the
  // document operation (which copies them into the document).
  virtual void Operate(TWaveCommandSettings& lastUsed, TUnitWave& document) = 0;
};

struct TWaveCommandRow {
  TActionId Action;
  const char* Caption;        // the action's menu caption
  const char* DialogCaption;  // "" without a dialog
  int HelpContext;            // 0 without a dialog
  TUndoRule Snapshot;
  const char* Enabled;  // when the rules enable it (A, B, C or G, with their extras)
  // Null, or false when the command must not even open its dialog.
  bool (*Precondition)(TUnitWave& document);
  // Null while the command's dialog is not built: the command stays disabled.
  std::unique_ptr<TWaveRoadCommand> (*Make)();
};

// The 37 rows in the order of the command list.
const std::vector<TWaveCommandRow>& WaveCommandRows();
// The row of that action, or null.
const TWaveCommandRow* FindWaveCommandRow(TActionId action);
