// Table actions: select, insert, update and delete rows of an open table
// while a factory runs. The static actions work on the table the node's
// properties name, with one input or output per chosen column named after
// the column; the dynamic ones on the table their input "Table" names, with
// columns named at run time by numbered inputs. Rows are matched by a row
// filter built afresh for each execution.
//
// The actions change the table on the job's worker; meanwhile the table
// windows hold no row editors and the main thread reads no row until the
// job has ended.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "factory/FactoryMainWindow.h"
#include "factory/runtime/actions/BuiltinActions.h"
#include "factory/runtime/actions/BuiltinFamilies.h"
#include "factory/runtime/actions/BuiltinRun.h"
#include "factory/sntNodeBuiltin.h"
#include "factory/sntTableRowFilter.h"
#include "factory/unitTable.h"
#include "foundation/Values/NumericAlg.h"
#include "foundation/Values/ValueKindRules.h"
#include "foundation/Values/ValueUnits.h"
#include "sound/SoundContainer.h"

namespace {

const std::string rowNumberName = "Row Number";
const std::string matchNumberName = "Match Number";
const std::string countName = "Count";

bool IsStatic(BuiltinAction action) {
  return action == builtinTableStaticSelect || action == builtinTableStaticInsert ||
         action == builtinTableStaticUpdate || action == builtinTableStaticDelete;
}

std::string Numbered(const std::string& member, int n) { return member + " " + std::to_string(n); }

TSountoryValue Integer(double number) { return TSountoryValue(number, GHDInteger); }

// The value of an input the node may lack: Empty then.
TSountoryValue ValueIfAny(const TBuiltinRun& run, const std::string& name) {
  const TSountoryRuntimeNodeInput* input = run.Input(name);
  return input != nullptr ? input->GetValue() : TSountoryValue();
}

bool ColumnMissing(TBuiltinRun& run, const std::string& input, const std::string& column, const TUnitTable& table) {
  run.Error = "Input \"" + input + "\" has a name of a column \"" + column + "\" which does not exists in table \"" +
              table.GetName() + "\".";
  return false;
}

// The table the node works on: the one its properties name (static), or
// the one its input "Table" names (dynamic).
bool FindTable(TBuiltinRun& run, TUnitTable*& document) {
  if (IsStatic(run.Action)) {
    const std::string& name = run.Node.GetDesignBuiltinNode()->GetNameTable();
    document = FactoryMainWindow().FindTableDocument(name);
    if (document == nullptr) {
      run.Error = "The name of a table \"" + name +
                  "\" does not exists, which is given property of the Builtin Node.";
    }
    return document != nullptr;
  }
  const std::string name = ValueIfAny(run, "Table").GetText();
  document = FactoryMainWindow().FindTableDocument(name);
  if (document == nullptr) run.Error = "Input \"Table\" has a name of a table \"" + name + "\" which does not exists.";
  return document != nullptr;
}

// The row filter of the node: conditions in column order from the inputs
// "Filter <column>" (static), or from the numbered pairs "Filter Name
// Column N" and "Filter Value N" (dynamic), whose values must fit the
// column's type. A value outside the column's value domain is used as it
// is: it equals no cell.
bool BuildRowFilter(TBuiltinRun& run, TUnitTable& document, std::unique_ptr<TTableRowFilter>& filter) {
  const TTable& table = document.GetTable();
  std::vector<std::string> names;
  std::vector<TSountoryValue> values;
  if (IsStatic(run.Action)) {
    for (int p = 0; p < table.ColumnCount(); ++p) {
      std::string name = table.GetColumn(p)->GetDisplayName(p);
      if (const TSountoryRuntimeNodeInput* input = run.Input("Filter " + name)) {
        values.push_back(input->GetValue());
        names.push_back(std::move(name));
      }
    }
  } else {
    const int count = run.Node.GetGroupInstanceCount("Table Column Filter");
    for (int n = 1; n <= count; ++n) {
      const std::string nameInput = Numbered("Filter Name Column", n);
      const std::string valueInput = Numbered("Filter Value", n);
      std::string name;
      TSountoryValue value;
      if (!run.Text(nameInput, name) || !run.Value(valueInput, value)) return false;
      TTableColumn* column = table.FindColumn(name);
      if (column == nullptr) return ColumnMissing(run, nameInput, name, document);
      if (!ValueKindFits(value.GetValueKind(), column->GetValueDomType(), false)) {
        run.Error = "Input \"" + valueInput + "\" has a value of Type \"" + ValueKindName(value.GetValueKind()) +
                    "\" which does not fit in Type Domain \"" + ExtValueKindName(column->GetValueDomType()) +
                    "\" of column \"" + name + "\".";
        return false;
      }
      names.push_back(std::move(name));
      values.push_back(value);
    }
  }
  const int count = static_cast<int>(names.size());
  filter = std::make_unique<TTableRowFilter>(std::move(names), std::move(values), count,
                                             ValueIfAny(run, rowNumberName), ValueIfAny(run, matchNumberName));
  return true;
}

// The node's table found and its row filter started on it.
bool StartFilter(TBuiltinRun& run, TUnitTable*& document, std::unique_ptr<TTableRowFilter>& filter) {
  if (!FindTable(run, document) || !BuildRowFilter(run, *document, filter)) return false;
  filter->Start(&document->GetTable());
  return true;
}

// A cell onto outputs: a wave cell's attached sound, else the open wave
// window its text names, goes to the wave output as a new handle (nothing
// when neither is there); any other cell's value to the value output.
void WriteCellToOutput(const TBuiltinRun& run, const TTableCell& cell, const std::string& valueOutput,
                       const std::string& waveOutput) {
  if (cell.GetValue().GetValueKind() != GHDWave) {
    run.SetValue(valueOutput, cell.GetValue());
    return;
  }
  if (cell.GetSound() != nullptr) {
    run.SetSharedSound(waveOutput, *cell.GetSound());
    return;
  }
  TSountoryRuntimeNodeOutput* output = run.Output(waveOutput);
  if (output == nullptr) return;
  if (TSountorySound* handle = NewHandleOnWaveWindow(cell.GetValue().GetText())) output->SetSound(handle);
}

// An input's value into a cell: a wave named by the wave input's value is
// stored by name; a sound the wave input is connected to is attached to
// the cell (shared); otherwise the value input's value. Neither the
// column's type nor its value domain is checked.
void StoreIntoCell(TTableCell& cell, const TSountoryRuntimeNodeInput& valueInput,
                   const TSountoryRuntimeNodeInput& waveInput) {
  const TSountoryValue wave = waveInput.GetValue();
  if (wave.GetValueKind() == GHDWave) {
    cell.SetValue(wave);
    return;
  }
  if (waveInput.HasSound()) {
    const TRuntimeSoundLease lease = waveInput.GetSound();
    if (lease.Handle() != nullptr) {
      cell.AttachSound(lease.NewSharedHandle());
      return;
    }
  }
  cell.SetValue(&valueInput == &waveInput ? wave : valueInput.GetValue());
}

// The columns a dynamic insert or update stores into: the column of each
// "<member> Name Column N", found before the table changes.
struct TStore {
  int Position;
  const TSountoryRuntimeNodeInput* Value;
  const TSountoryRuntimeNodeInput* Wave;
};

bool ResolveStores(TBuiltinRun& run, const TUnitTable& document, const std::string& group, const std::string& member,
                   std::vector<TStore>& stores) {
  const int count = run.Node.GetGroupInstanceCount(group);
  for (int n = 1; n <= count; ++n) {
    const std::string nameInput = Numbered(member + " Name Column", n);
    std::string name;
    if (!run.Text(nameInput, name)) return false;
    int position = -1;
    if (document.GetTable().FindColumnIndexed(name, position) == nullptr) {
      return ColumnMissing(run, nameInput, name, document);
    }
    const TSountoryRuntimeNodeInput* value = run.RequireInput(Numbered(member + " Value", n));
    if (value == nullptr) return false;
    const TSountoryRuntimeNodeInput* wave = run.RequireInput(Numbered(member + " Wave", n));
    if (wave == nullptr) return false;
    stores.push_back({position, value, wave});
  }
  return true;
}

// The static form of the same: every column with an input "<member> <column>".
void StaticStores(const TBuiltinRun& run, const TTable& table, const std::string& member,
                  std::vector<TStore>& stores) {
  for (int p = 0; p < table.ColumnCount(); ++p) {
    if (const TSountoryRuntimeNodeInput* input = run.Input(member + " " + table.GetColumn(p)->GetDisplayName(p))) {
      stores.push_back({p, input, input});
    }
  }
}

void Store(TTableRow& row, const std::vector<TStore>& stores) {
  for (const TStore& store : stores) {
    if (TTableCell* cell = row.GetCell(store.Position)) StoreIntoCell(*cell, *store.Value, *store.Wave);
  }
}

// ---- Select ----

// The running minimum, maximum, sum and mean of every column over the rows met.
struct TAggregates {
  explicit TAggregates(int columns)
      : Min(static_cast<std::size_t>(columns)),
        Max(Min.size()),
        Sum(Min.size()),
        Mean(Min.size()) {}
  void Add(const TTableRow& row, int count) {
    for (int p = 0; p < row.CellCount() && p < static_cast<int>(Min.size()); ++p) {
      const double x = row.GetCell(p)->GetValue().Number();
      const auto i = static_cast<std::size_t>(p);
      if (count == 0) {
        Min[i] = Max[i] = Sum[i] = Mean[i] = x;
        continue;
      }
      if (Min[i] > x) Min[i] = x;
      if (Max[i] < x) Max[i] = x;
      Sum[i] += x;
      const double w = count + 1;
      Mean[i] = (1 - 1 / w) * Mean[i] + (1 / w) * x;
    }
  }
  std::vector<double> Min, Max, Sum, Mean;
};

// The aggregates of the column at the position onto the four outputs; Empty
// when no row was met. A column typed by a group of kinds, or by a kind
// that holds texts, gives Factor values.
void WriteAggregates(const TBuiltinRun& run, const TTable& table, int p, const TAggregates* aggregates,
                     const std::string& min, const std::string& max, const std::string& sum,
                     const std::string& mean) {
  int kind = table.GetColumn(p)->GetValueDomType();
  if (kind >= GHDEmpty || InternalStoreOfValueKind(kind) != internalStoreDouble) kind = GHDFactor;
  const auto i = static_cast<std::size_t>(p);
  auto value = [&](const std::vector<double> TAggregates::*numbers) {
    if (aggregates == nullptr) return TSountoryValue();
    return TSountoryValue((aggregates->*numbers)[i], static_cast<TValueKind>(kind));
  };
  run.SetValue(min, value(&TAggregates::Min));
  run.SetValue(max, value(&TAggregates::Max));
  run.SetValue(sum, value(&TAggregates::Sum));
  run.SetValue(mean, value(&TAggregates::Mean));
}

bool Select(TBuiltinRun& run) {
  TUnitTable* document = nullptr;
  std::unique_ptr<TTableRowFilter> filter;
  if (!StartFilter(run, document, filter)) return false;
  TTable& table = document->GetTable();
  TAggregates aggregates(table.ColumnCount());
  int count = 0;
  TTableRow* single = nullptr;
  int singleNumber = 0;
  int number = 0;
  while (TTableRow* row = filter->Next(number)) {
    single = count == 0 ? row : nullptr;
    if (count == 0) singleNumber = number;
    aggregates.Add(*row, count);
    ++count;
  }
  run.SetValue(countName, Integer(count));
  const TAggregates* met = count > 0 ? &aggregates : nullptr;
  if (IsStatic(run.Action)) {
    for (int p = 0; single != nullptr && p < table.ColumnCount() && p < single->CellCount(); ++p) {
      const std::string output = "Selected " + table.GetColumn(p)->GetDisplayName(p);
      if (run.Output(output) != nullptr) WriteCellToOutput(run, *single->GetCell(p), output, output);
    }
    for (int p = 0; p < table.ColumnCount(); ++p) {
      const std::string name = table.GetColumn(p)->GetDisplayName(p);
      WriteAggregates(run, table, p, met, "Min " + name, "Max " + name, "Sum " + name, "Avg " + name);
    }
  } else {
    const int aggregated = run.Node.GetGroupInstanceCount("Table Column Aggregated");
    for (int n = 1; n <= aggregated; ++n) {
      const std::string nameInput = Numbered("Aggregated Column Name", n);
      std::string name;
      if (!run.Text(nameInput, name)) return false;
      int p = -1;
      if (table.FindColumnIndexed(name, p) == nullptr) return ColumnMissing(run, nameInput, name, *document);
      WriteAggregates(run, table, p, met, Numbered("Column Min", n), Numbered("Column Max", n),
                      Numbered("Column Sum", n), Numbered("Column Avg", n));
    }
    const int selected = single != nullptr ? run.Node.GetGroupInstanceCount("Table Column Selected") : 0;
    for (int n = 1; n <= selected; ++n) {
      const std::string nameInput = Numbered("Selected Column Name", n);
      std::string name;
      if (!run.Text(nameInput, name)) return false;
      TTableColumn* column = nullptr;
      TTableCell* cell = nullptr;
      if (!table.FindCell(name, *single, column, cell)) return ColumnMissing(run, nameInput, name, *document);
      WriteCellToOutput(run, *cell, Numbered("Selected Column Value", n), Numbered("Selected Column Wave", n));
    }
  }
  if (single != nullptr) run.SetValue(rowNumberName, Integer(singleNumber));
  return true;
}

// ---- Insert, update, delete ----

bool Insert(TBuiltinRun& run) {
  double given = 0.0;
  if (!run.Number(rowNumberName, given)) return false;
  const std::int32_t r = TruncToInt(given);
  TUnitTable* document = nullptr;
  if (!FindTable(run, document)) return false;
  const int rows = document->RowCount();
  if (r > rows + 1) {
    run.Error = "Input \"Row Number\" (" + std::to_string(r) +
                ") is higher than the current count of rows in the table + 1 (" + std::to_string(rows + 1) + ").";
    return false;
  }
  if (r < 1) {
    run.Error = "Input \"Row Number\" (" + std::to_string(r) + ") must be at least 1.";
    return false;
  }
  // Every column is found before the table changes, so that a failing
  // insert leaves the table as it was.
  std::vector<TStore> stores;
  if (IsStatic(run.Action)) {
    StaticStores(run, document->GetTable(), "Insert", stores);
  } else if (!ResolveStores(run, *document, "Table Column Insert", "Insert", stores)) {
    return false;
  }
  if (TTableRow* row = document->InsertRowAt(r - 1)) Store(*row, stores);
  run.SetValue(rowNumberName, Integer(r));
  document->SetModified();
  return true;
}

bool Update(TBuiltinRun& run) {
  TUnitTable* document = nullptr;
  std::unique_ptr<TTableRowFilter> filter;
  if (!StartFilter(run, document, filter)) return false;
  TTable& table = document->GetTable();
  std::vector<TStore> stores;
  if (IsStatic(run.Action)) StaticStores(run, table, "Update", stores);
  int count = 0;
  int singleNumber = 0;
  int number = 0;
  while (TTableRow* row = filter->Next(number)) {
    singleNumber = count == 0 ? number : 0;
    if (IsStatic(run.Action)) {
      Store(*row, stores);
    } else {
      // Rows already updated stay updated when a later name fails.
      const int updates = run.Node.GetGroupInstanceCount("Table Column Update");
      for (int n = 1; n <= updates; ++n) {
        const std::string nameInput = Numbered("Update Name Column", n);
        std::string name;
        if (!run.Text(nameInput, name)) return false;
        TTableColumn* column = nullptr;
        TTableCell* cell = nullptr;
        if (!table.FindCell(name, *row, column, cell)) return ColumnMissing(run, nameInput, name, *document);
        const TSountoryRuntimeNodeInput* value = run.RequireInput(Numbered("Update Value", n));
        const TSountoryRuntimeNodeInput* wave = value != nullptr ? run.RequireInput(Numbered("Update Wave", n)) : nullptr;
        if (wave == nullptr) return false;
        StoreIntoCell(*cell, *value, *wave);
      }
    }
    ++count;
    document->SetModified();
  }
  run.SetValue(countName, Integer(count));
  if (count == 1) run.SetValue(rowNumberName, Integer(singleNumber));
  return true;
}

bool Delete(TBuiltinRun& run) {
  TUnitTable* document = nullptr;
  std::unique_ptr<TTableRowFilter> filter;
  if (!StartFilter(run, document, filter)) return false;
  TTable& table = document->GetTable();
  // First pass: the rows that match, and the one when it is alone.
  int count = 0;
  int singleNumber = 0;
  int number = 0;
  while (filter->Next(number) != nullptr) {
    singleNumber = count == 0 ? number : 0;
    ++count;
  }
  filter->Start(&table);
  const int deleted = filter->DeleteMatches();
  if (deleted > 0) {
    document->SetCurrentRowIndex(0);
    document->SetModified();
  }
  run.SetValue(countName, Integer(deleted));
  if (count == 1) run.SetValue(rowNumberName, Integer(singleNumber));
  return true;
}

}  // namespace

void RegisterTableActions(TBuiltinActionTable& table) {
  table.RegisterOwn(builtinTableStaticSelect, Select);
  table.RegisterOwn(builtinTableDynamicSelect, Select);
  table.RegisterOwn(builtinTableStaticInsert, Insert);
  table.RegisterOwn(builtinTableDynamicInsert, Insert);
  table.RegisterOwn(builtinTableStaticUpdate, Update);
  table.RegisterOwn(builtinTableDynamicUpdate, Update);
  table.RegisterOwn(builtinTableStaticDelete, Delete);
  table.RegisterOwn(builtinTableDynamicDelete, Delete);
}
