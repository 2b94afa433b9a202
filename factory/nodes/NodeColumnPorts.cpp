/*
 * Turns the columns chosen in the column dialog into inputs and outputs of a builtin node, and
 * tells which columns already have them. A port is tied to its column by name alone, so adding,
 * finding and deleting all build the name with NodeColumnPortName. Applying a choice first deletes
 * the ports of the available columns and then makes those of the chosen ones.
 */
#include "factory/nodes/NodeColumnPorts.h"

#include "factory/Templsnt.h"
#include "factory/sntColumnPorts.h"
#include "factory/sntNodeBuiltin.h"
#include "factory/sntNodeInOut.h"
#include "factory/sntTable.h"
#include "factory/unitTable.h"
#include "foundation/Values/ValueKindRules.h"

std::string NodeColumnPortName(const std::string& member, const std::string& column) {
  return member + " " + column;
}

bool ColumnFitsGroup(TTableColumn& column, const TTemplateSountoryInOutGroupUse& use) {
  int kind = GHDAny;
  // kind goes in as GHDAny and is passed by reference to receive the group's column kind;
  // ApplyNodeColumnPorts reads it the same way.
  use.GetTableColumnGroup(kind);
  return ValueKindFitsKind(column.GetValueDomType(), kind);
}

bool NodeHasColumnPorts(const TNodeColumnRequest& request, const std::string& column) {
  // The first member stands for the whole group, because ApplyNodeColumnPorts handles the members
  // of a column together.
  const TTemplateSountoryInOut* first = request.groupUse->GetFirstInOut();
  if (first == nullptr) return false;
  const std::string name = NodeColumnPortName(first->Name, column);
  return (request.addInputs && request.node->FindInput(name) != nullptr) ||
         (request.addOutputs && request.node->FindOutput(name) != nullptr);
}

void ApplyNodeColumnPorts(const TNodeColumnRequest& request, TUnitTable& table,
                          const std::vector<std::string>& available, const std::vector<std::string>& chosen) {
  TSountoryNodeBuiltin& node = *request.node;
  const TTemplateInOutList& members = request.groupUse->GetGroup().GetMembers();
  for (const std::string& column : available) {
    for (const auto& member : members) {
      const std::string name = NodeColumnPortName(member->Name, column);
      if (request.addInputs && node.FindInput(name) != nullptr) node.DeleteInputByName(name);
      if (request.addOutputs && node.FindOutput(name) != nullptr) node.DeleteOutputByName(name);
    }
  }
  // Leaving here with the deletions done is how an empty choice clears the ports; it also keeps
  // the division for step away from zero.
  if (chosen.empty()) return;
  int groupKind = GHDAny;
  request.groupUse->GetTableColumnGroup(groupKind);
  const std::string caption = std::string("Error adding Node ") +
                              (request.addInputs && request.addOutputs ? "Input and Output"
                               : request.addInputs                     ? "Input"
                                                                       : "Output");
  // Border height per chosen column: top 0.2, bottom 0.8 and 3 columns give 0.2, so a member at
  // 0.5 sits 0.1 below its column's p.
  const double step = (request.bottom - request.top) / static_cast<double>(chosen.size());
  SpreadColumns(table, chosen, request.top, request.bottom, 0.0, caption,
                [&](const std::string& columnName, double p, TTableColumn& column) {
                  // A group of every kind takes the column's own kind; the others their own.
                  const bool ownKind = groupKind == GHDAny;
                  const int kind = ownKind ? column.GetValueDomType() : groupKind;
                  const int domain = ownKind ? column.GetValueDomain() : 0;
                  for (const auto& member : members) {
                    const std::string name = NodeColumnPortName(member->Name, columnName);
                    const bool exists =
                        request.addInputs ? node.FindInput(name) != nullptr : node.FindOutput(name) != nullptr;
                    // A name still found after the deletions can come from a column outside
                    // available or from one chosen twice.
                    if (exists) continue;
                    const double height = p + step * member->Position.GetValue();
                    const bool mandatory = column.GetMandatory();
                    if (request.addInputs) new TSountoryNodeInput(name, &node, height, kind, domain, mandatory);
                    if (request.addOutputs) {
                      new TSountoryNodeOutput(name, &node, height, kind, domain, mandatory, waveNodeMemNone);
                    }
                  }
                });
}
