#include "factory/sntColumnPorts.h"

#include "factory/Templsnt.h"
#include "factory/sntInOut.h"
#include "factory/sntNode.h"
#include "factory/sntNodeInOut.h"
#include "factory/sntTable.h"
#include "factory/unitSnt.h"
#include "factory/unitTable.h"
#include "foundation/Values/ValueKindRules.h"
#include "foundation/guialg.h"

namespace {

constexpr const char* columnDescription = "a column of a table";

void MissingColumn(const TUnitTable& table, const std::string& name, const std::string& caption) {
  ShowSinkMessage("Cannot find column with name \"" + name + "\" in table \"" + table.GetName() + "\".", caption,
                  TMessageIcon::error);
}

}  // namespace

void ApplyColumnPorts(TUnitSountory& factory, TUnitTable& table, const TColumnPortChoice& choice) {
  // Only ports made from a column go: a hand-made port of a column's name stays.
  for (const std::string& name : choice.availableInputs) {
    TSountoryInput* input = factory.FindInput(name);
    if (input != nullptr && input->IsTableColumn) factory.DeleteInputByName(name);
  }
  for (const std::string& name : choice.availableOutputs) {
    TSountoryOutput* output = factory.FindOutput(name);
    if (output != nullptr && output->IsTableColumn) factory.DeleteOutputByName(name);
  }

  // Every chosen column counts for a slot, so existing ports keep their places
  // and the new ones fill the gaps between them.
  const auto& inputs = choice.chosenInputs;
  if (!inputs.empty()) {
    const double step = (choice.inputBottom - choice.inputTop) / static_cast<double>(inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      TTableColumn* column = table.GetTable().FindColumn(inputs[i]);
      if (column == nullptr) {
        MissingColumn(table, inputs[i], "Error adding Input");
        continue;
      }
      if (factory.FindInput(inputs[i]) != nullptr) continue;
      new TSountoryInput(inputs[i], &factory, choice.inputTop + static_cast<double>(i) * step, true, false,
                         column->GetOwnValueDomType(), column->GetOwnValueDomain(), columnDescription,
                         waveNodeMemNone, column->GetOwnMandatory(), -1);
    }
  }
  const auto& outputs = choice.chosenOutputs;
  if (!outputs.empty()) {
    const double step = (choice.outputBottom - choice.outputTop) / static_cast<double>(outputs.size());
    for (std::size_t i = 0; i < outputs.size(); ++i) {
      TTableColumn* column = table.GetTable().FindColumn(outputs[i]);
      if (column == nullptr) {
        MissingColumn(table, outputs[i], "Error adding Output");
        continue;
      }
      if (factory.FindOutput(outputs[i]) != nullptr) continue;
      new TSountoryOutput(outputs[i], &factory, choice.outputTop + (static_cast<double>(i) + 0.5) * step, true,
                          false, column->GetOwnValueDomType(), column->GetOwnValueDomain(), columnDescription,
                          column->GetOwnMandatory(), -1);
    }
  }
}

std::string NodeColumnPortName(const std::string& member, const std::string& column) {
  return member + " " + column;
}

bool ColumnFitsGroup(TTableColumn& column, const TTemplateSountoryInOutGroupUse& use) {
  int kind = GHDAny;
  use.GetTableColumnGroup(kind);
  return ValueKindFitsKind(column.GetValueDomType(), kind);
}

bool NodeHasColumnPorts(const TNodeColumnPorts& request, const std::string& column) {
  const TTemplateSountoryInOut* first = request.groupUse->GetFirstInOut();
  if (first == nullptr) return false;
  const std::string name = NodeColumnPortName(first->Name, column);
  return (request.addInputs && request.node->FindInput(name) != nullptr) ||
         (request.addOutputs && request.node->FindOutput(name) != nullptr);
}

void ApplyNodeColumnPorts(const TNodeColumnPorts& request, TUnitTable& table,
                          const std::vector<std::string>& available, const std::vector<std::string>& chosen) {
  TSountoryNode& node = *request.node;
  const TTemplateInOutList& members = request.groupUse->GetGroup().GetMembers();
  for (const std::string& column : available) {
    for (const auto& member : members) {
      const std::string name = NodeColumnPortName(member->Name, column);
      if (request.addInputs && node.FindInput(name) != nullptr) node.DeleteInputByName(name);
      if (request.addOutputs && node.FindOutput(name) != nullptr) node.DeleteOutputByName(name);
    }
  }
  if (chosen.empty()) return;
  int groupKind = GHDAny;
  request.groupUse->GetTableColumnGroup(groupKind);
  const std::string caption = std::string("Error adding Node ") +
                              (request.addInputs && request.addOutputs ? "Input and Output"
                               : request.addInputs                     ? "Input"
                                                                       : "Output");
  const double step = (request.bottom - request.top) / static_cast<double>(chosen.size());
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    TTableColumn* column = table.GetTable().FindColumn(chosen[i]);
    if (column == nullptr) {
      MissingColumn(table, chosen[i], caption);
      continue;
    }
    // A group of every kind takes the column's own kind; the others their own.
    const bool ownKind = groupKind == GHDAny;
    const int kind = ownKind ? column->GetValueDomType() : groupKind;
    const int domain = ownKind ? column->GetValueDomain() : 0;
    const double p = request.top + static_cast<double>(i) * step;
    for (const auto& member : members) {
      const std::string name = NodeColumnPortName(member->Name, chosen[i]);
      const bool exists = request.addInputs ? node.FindInput(name) != nullptr : node.FindOutput(name) != nullptr;
      if (exists) continue;
      const double height = p + step * member->Position.GetValue();
      if (request.addInputs) new TSountoryNodeInput(name, &node, height, kind, domain, column->GetMandatory());
      if (request.addOutputs)
        new TSountoryNodeOutput(name, &node, height, kind, domain, column->GetMandatory(), waveNodeMemNone);
    }
  }
}
