/*
 * Brings a factory's column-made inputs and outputs in line with the choice from the column
 * dialog. Ports for columns left in the available lists are deleted first, then the chosen names
 * are spread along each border and those without a port get one. Looking up the column and placing
 * it is shared by both sides; the callback passed in does the creating.
 */
#include "factory/sntColumnPorts.h"

#include "factory/sntInOut.h"
#include "factory/sntTable.h"
#include "factory/unitSnt.h"
#include "factory/unitTable.h"
#include "foundation/guialg.h"

namespace {

constexpr const char* columnDescription = "a column of a table";

}  // namespace

void MissingColumn(const TUnitTable& table, const std::string& name, const std::string& caption) {
  ShowSinkMessage("Cannot find column with name \"" + name + "\" in table \"" + table.GetName() + "\".", caption,
                  TMessageIcon::error);
}

void SpreadColumns(TUnitTable& table, const std::vector<std::string>& names, double top, double bottom,
                   double offset, const std::string& caption,
                   const std::function<void(const std::string&, double, TTableColumn&)>& add) {
  if (names.empty()) return;
  // Three names between 0.05 and 0.95 give a step of 0.3. Offset 0 places them at 0.05, 0.35 and
  // 0.65, offset 0.5 at 0.2, 0.5 and 0.8. A missing column still uses up its slot, so the others
  // do not shift.
  const double step = (bottom - top) / static_cast<double>(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    TTableColumn* column = table.GetTable().FindColumn(names[i]);
    if (column == nullptr)
      MissingColumn(table, names[i], caption);
    else
      add(names[i], top + (static_cast<double>(i) + offset) * step, *column);
  }
}

void ApplyColumnPorts(TUnitSountory& factory, TUnitTable& table, const TColumnPortChoice& choice) {
  // Only ports made from a column go: a hand-made port of a column's name stays.
  for (const std::string& name : choice.availableInputs) {
    TSountoryInput* input = factory.FindInput(name);
    // The flag has to be read from the port itself, as deletion goes by name alone and would take
    // a hand-made port just as well.
    if (input != nullptr && input->IsTableColumn) factory.DeleteInputByName(name);
  }
  for (const std::string& name : choice.availableOutputs) {
    TSountoryOutput* output = factory.FindOutput(name);
    if (output != nullptr && output->IsTableColumn) factory.DeleteOutputByName(name);
  }

  // Every chosen column counts for a slot, so existing ports keep their places
  // and the new ones fill the gaps between them.
  SpreadColumns(table, choice.chosenInputs, choice.inputTop, choice.inputBottom, 0.0, "Error adding Input",
                [&](const std::string& name, double height, TTableColumn& column) {
                  // Any port of that name blocks the new one, hand-made ones included, and keeps
                  // its own height and type.
                  if (factory.FindInput(name) != nullptr) return;
                  // The pointer is not kept here; the constructor receives the factory the port
                  // belongs to. Type, value domain and mandatory flag are read from the column at
                  // this moment.
                  new TSountoryInput(name, &factory, height, true, false, column.GetOwnValueDomType(),
                                     column.GetOwnValueDomain(), columnDescription, waveNodeMemNone,
                                     column.GetOwnMandatory(), -1);
                });
  // Outputs sit in the middle of their slots, whereas inputs start at the top edge of theirs.
  SpreadColumns(table, choice.chosenOutputs, choice.outputTop, choice.outputBottom, 0.5, "Error adding Output",
                [&](const std::string& name, double height, TTableColumn& column) {
                  if (factory.FindOutput(name) != nullptr) return;
                  new TSountoryOutput(name, &factory, height, true, false, column.GetOwnValueDomType(),
                                      column.GetOwnValueDomain(), columnDescription, column.GetOwnMandatory(), -1);
                });
}
