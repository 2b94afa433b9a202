// Turns table columns into inputs and outputs of a factory: the column dialog
// collects which columns are chosen on each side and where along the border
// they go; this applies that choice, deleting the ports made from columns
// that are no longer chosen and adding the missing ones.
#pragma once

#include <functional>
#include <string>
#include <vector>

class TTableColumn;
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

// The box of a chosen column the table no longer has, under the caption.
void MissingColumn(const TUnitTable& table, const std::string& name, const std::string& caption);

// Calls add for every chosen column the table has, with its place: slot i of
// the n between top and bottom, offset within the slot; a column the table
// no longer has gives its box under the caption.
void SpreadColumns(TUnitTable& table, const std::vector<std::string>& names, double top, double bottom,
                   double offset, const std::string& caption,
                   const std::function<void(const std::string&, double, TTableColumn&)>& add);
