// The column dialog of a builtin node whose template has a group made per
// table column: the table window's side shows it for the node, the group and
// the node's table, lets the user choose columns and makes one instance of
// the group per chosen column. The builtin node rules open it through this
// call; the window side installs it at start-up with SetNodeColumnDialog.
// Without it the popup items of such groups do nothing.
#pragma once

class TUnitTable;
class TSountoryNodeBuiltin;
class TTemplateSountoryInOutGroupUse;

struct TNodeColumnRequest {
  TSountoryNodeBuiltin* node = nullptr;
  const TTemplateSountoryInOutGroupUse* groupUse = nullptr;
  // The open table document the node names.
  TUnitTable* table = nullptr;
  // Which entries the chosen columns become: node inputs (the input popup),
  // or node outputs and, when the template pairs the output group with an
  // input group of its name, node inputs too (the output popup).
  bool addInputs = false;
  bool addOutputs = false;
  // Where the new entries go along the border (0 top, 1 bottom): the bottom
  // share the group's weight would take next to the node's instances.
  double top = 0.0;
  double bottom = 1.0;
};

class TNodeColumnDialog {
 public:
  virtual ~TNodeColumnDialog() = default;
  // Shows the dialog modally; true when it closed with OK.
  virtual bool Run(const TNodeColumnRequest& request) = 0;
};

// Installs the dialog (null: none); returns the previous one.
TNodeColumnDialog* SetNodeColumnDialog(TNodeColumnDialog* dialog);
TNodeColumnDialog* GetNodeColumnDialog();
