// Making a table's columns from a factory's inputs and outputs, so that a
// table iterator factory finds a column for every value it takes and gives.
#include <algorithm>

#include "factory/FactoryMainWindow.h"
#include "factory/unitSnt.h"
#include "factory/unitTable.h"
#include "foundation/guialg.h"

namespace {

// The names the table iterator gives its factory itself; they are no columns.
bool IsIteratorInputName(const std::string& name) {
  return name == "Row Number" || name == "Count" || name == "Counter";
}

// Gives the least width in pixels for a column of the kind, which ColumnWidthFor only ever widens
// for a long name; a kind not listed gets 120.
int BaseWidthOf(int kind) {
  switch (kind) {
    case GHDFactor: return 110;
    case GHDInteger: return 90;
    case GHDWaveValue:
    case GHDWaveCount: return 110;
    case GHDBoolean:
    case GHDWaveMonoStereo: return 60;
    case GHDWaveBytesPerSample: return 114;
    case GHDWaveSampleFrequency: return 64;
    case GHDWave: return 130;
    case GHDString:
    case GHDFile:
    case GHDDirectory: return 150;
    case GHDMessageKind: return 63;
    case GHDDirection: return 47;
    case GHDAllValue: return 135;
    default: return 120;
  }
}

}  // namespace

// The order of the kind numbers decides here: a kind up to GHDWeight needs no extra room, so a
// kind's place among the constants matters.
int TUnitTable::UnitAllowance(int kind) {
  if (kind <= GHDWeight) return 0;
  return kind == GHDNoUnit ? 65 : 130;
}

// Without a textWidth function the name counts as 0 pixels and the base width results. With a base
// of 120 and an allowance of 65, a name of 250 pixels gives 250 - 65 - 15 = 170, while one of 180
// gives 100 and so stays at 120.
int TUnitTable::ColumnWidthFor(int kind, const TTextWidth& textWidth, const std::string& name) {
  const int measured = textWidth ? textWidth(name) : 0;
  return std::min(MaxColumnWidth, std::max(BaseWidthOf(kind), measured - UnitAllowance(kind) - 15));
}

void TUnitTable::CopyColumnsFromFactory(const std::string& factoryName, const TTextWidth& textWidth) {
  TUnitSountory* factory = FactoryMainWindow().FindFactoryDocument(factoryName);
  if (factory == nullptr) {
    GUI_ASSERT(factory != nullptr);
    return;
  }
  // Tested before the table is cleared, so a factory with nothing to copy leaves the old columns
  // in place.
  if (factory->FirstInput() == nullptr && factory->FirstOutput() == nullptr) {
    ShowSinkMessage("The Factory has no Inputs and Outputs.", "Cannot Copy Inputs and Outputs",
                    TMessageIcon::information);
    return;
  }
  Table.Clear();
  UpdateColumnControls();

  auto append = [&](const TSountoryInputOutput& entry, bool mandatory) {
    auto* column = new TTableColumn();
    column->SetName(entry.GetName());
    column->SetValueDomType(entry.GetValueDomType());
    column->SetValueDomain(entry.GetValueDomain());
    column->SetMandatory(mandatory);
    const TSountoryValue value = DefaultSountoryValue(entry.GetValueDomType());
    column->SetDefaultValue(value);
    column->SetWidth(unitValue(GHDInteger, ColumnWidthFor(entry.GetValueDomType(), textWidth, entry.GetName()),
                               EHNone, VDPositiveNotZero));
    Table.AppendColumn(column);
    const int position = Table.ColumnCount() - 1;
    // Any row the table still has gets its cell at the new column's own position, which keeps cell
    // and column indexes equal.
    for (int r = 0; r < Table.RowCount(); ++r) Table.GetRow(r)->InsertCell(value, position);
  };
  for (TSountoryInput* input = factory->FirstInput(); input != nullptr; input = input->GetNext())
    if (!IsIteratorInputName(input->GetName())) append(*input, input->IsMandatory());
  // Outputs come second because one whose name already has a column, from an input or an earlier
  // output, shares it, and that column keeps its kind and mandatory flag. The iterator's own names
  // are not left out here.
  for (TSountoryOutput* output = factory->FirstOutput(); output != nullptr; output = output->GetNext())
    if (Table.FindColumn(output->GetName()) == nullptr) append(*output, false);

  Table.CurrentToFirst();
  SetModified();
}
