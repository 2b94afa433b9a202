#include "factory/sntColumnPorts.h"

#include "factory/sntInOut.h"
#include "factory/sntTable.h"
#include "factory/unitSnt.h"
#include "factory/unitTable.h"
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
