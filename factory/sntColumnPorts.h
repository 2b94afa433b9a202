// Turns table columns into inputs and outputs of a factory: the column dialog
// collects which columns are chosen on each side and where along the border
// they go; this applies that choice, deleting the ports made from columns
// that are no longer chosen and adding the missing ones.
#pragma once

#include <string>
#include <vector>

class TUnitSountory;
class TUnitTable;

struct TColumnPortChoice {
  // Display names of the columns, in the order of the dialog's lists.
  std::vector<std::string> availableInputs;
  std::vector<std::string> chosenInputs;
  std::vector<std::string> availableOutputs;
  std::vector<std::string> chosenOutputs;
  // Places along the border, 0 the top and 1 the bottom.
  double inputTop = 0.05;
  double inputBottom = 0.95;
  double outputTop = 0.05;
  double outputBottom = 0.95;
};

// A column the table no longer has gives an "Error adding Input"/"Error
// adding Output" box through the message sink; the others are still added.
void ApplyColumnPorts(TUnitSountory& factory, TUnitTable& table, const TColumnPortChoice& choice);

class TSountoryNode;
class TTemplateSountoryInOutGroupUse;
class TTableColumn;

// A builtin node's group made per column: the column name and its kind.
struct TNodeColumnPorts {
  TSountoryNode* node = nullptr;
  const TTemplateSountoryInOutGroupUse* groupUse = nullptr;
  bool addInputs = false;
  bool addOutputs = false;
  double top = 0.0;
  double bottom = 1.0;
};

// The name of a member's instance for a column: "<member> <column>".
std::string NodeColumnPortName(const std::string& member, const std::string& column);
// The column may become an instance of the group: its kind fits the group's.
bool ColumnFitsGroup(TTableColumn& column, const TTemplateSountoryInOutGroupUse& use);
// The node has the first member's instance of the column on the sides asked.
bool NodeHasColumnPorts(const TNodeColumnPorts& request, const std::string& column);
// Deletes the instances of the available columns and adds those of the
// chosen ones that are missing, spread between top and bottom; a missing
// column gives its "Error adding Node ..." box.
void ApplyNodeColumnPorts(const TNodeColumnPorts& request, TUnitTable& table,
                          const std::vector<std::string>& available, const std::vector<std::string>& chosen);
