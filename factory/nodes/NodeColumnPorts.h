// Turns table columns into instances of a builtin node's group made per
// column: which columns may become one, and applying the column dialog's
// choice to the node.
#pragma once

#include <string>
#include <vector>

#include "factory/nodes/NodeColumnDialog.h"

class TTableColumn;

// The name of a member's instance for a column: "<member> <column>".
std::string NodeColumnPortName(const std::string& member, const std::string& column);
// The column may become an instance of the group: its kind fits the group's.
bool ColumnFitsGroup(TTableColumn& column, const TTemplateSountoryInOutGroupUse& use);
// The node has the first member's instance of the column on the sides asked.
bool NodeHasColumnPorts(const TNodeColumnRequest& request, const std::string& column);
// Deletes the instances of the available columns and adds those of the
// chosen ones that are missing, spread between top and bottom; a missing
// column gives its "Error adding Node ..." box.
void ApplyNodeColumnPorts(const TNodeColumnRequest& request, TUnitTable& table,
                          const std::vector<std::string>& available, const std::vector<std::string>& chosen);
