// The Table Iterator: one iteration per ticked row of the factory's table.
// The row's cells feed the inputs named after their columns; after a
// selected iteration the outputs named after columns are written back into
// the row, whatever the action filter.
#include "factory/runtime/sntRuntime.h"
#include "factory/runtime/sntRuntimeAssertion.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "factory/runtime/sntRuntimeIteration.h"
#include "factory/sntTable.h"
#include "factory/unitTable.h"
#include "foundation/guialg.h"
#include "sound/SoundContainer.h"

namespace {

bool IsIterationInput(const std::string& name) {
  return name == "Count" || name == "Counter" || name == "Row Number";
}

// The cells of the row into the inputs named after their columns.
void FeedColumns(TSountoryRuntime& copy, const TTable& table, const TTableRow& row) {
  for (int c = 0; c < table.ColumnCount(); ++c) {
    const std::string name = table.GetColumn(c)->GetDisplayName(c);
    if (IsIterationInput(name)) continue;
    TSountoryRuntimeInput* input = copy.FindInput(name);
    if (input == nullptr) continue;
    TSountorySound* sound = c < row.CellCount() ? row.GetCellSound(c) : nullptr;
    if (input->GetValueTypeDomain() == GHDWave && sound != nullptr) {
      input->SetSound(new TSountorySound(*sound));
    } else {
      input->SetValue(row.GetCellValue(c));
    }
  }
}

// The outputs named after columns into the row.
void WriteBack(const TSountoryRuntime& copy, const TTable& table, TTableRow& row) {
  for (int c = 0; c < table.ColumnCount() && c < row.CellCount(); ++c) {
    const TSountoryRuntimeOutput* output = copy.FindOutput(table.GetColumn(c)->GetDisplayName(c));
    if (output == nullptr) continue;
    if (output->GetValueTypeDomain() == GHDWave) {
      // A private copy: the row keeps its sound whatever the run does next.
      TRuntimeSoundLease lease = output->GetSound();
      row.SetCellSound(c, lease.HasSound() ? lease.Handle()->NewHandleOnCopy() : nullptr);
    } else {
      TSountoryValue value = output->GetValue();
      value.ChooseBestUnit();
      row.SetCellValue(c, value);
    }
  }
}

}  // namespace

bool TRuntimeEngine::RunTableIterator(std::uint8_t createRuntime, TSountoryRuntime& runtime,
                                      TIterationOutcome& outcome, std::uint8_t filter, int maxDepth, int depth,
                                      std::string& error) {
  TUnitTable* unit = runtime.GetTableUnit();
  if (unit == nullptr) {
    RuntimeAssertion(__FILE__, "unitTable", __LINE__);
    error = "The Factory has no Table.";
    return false;
  }
  TTable& table = unit->GetTable();
  int ticked = 0;
  for (int r = 0; r < table.RowCount(); ++r) {
    if (table.GetRow(r)->Selected) ++ticked;
  }
  SetIterationInteger(runtime, "Count", ticked);
  TRuntimeIteration loop(*this, createRuntime, runtime, outcome, runtimeImageTableIterator);
  if (!loop.ReadSeeds(error)) return false;
  bool ok = true;
  int counter = 0;
  // The factory's table actions may delete rows meanwhile: each row is
  // fetched afresh, and a row that is gone ends the loop.
  for (int r = 0; r < table.RowCount(); ++r) {
    TTableRow* row = table.GetRow(r);
    if (row == nullptr) break;
    if (!row->Selected) continue;
    ++counter;
    const int selectedBefore = outcome.SelectedCount;
    bool next = false;
    ok = loop.Iterate(
        false,
        [&](TSountoryRuntime& copy, std::string&) {
          SetIterationInteger(copy, "Counter", counter);
          SetIterationInteger(copy, "Count Iterations Run", selectedBefore);
          SetIterationInteger(copy, "Row Number", r + 1);
          FeedColumns(copy, table, *row);
          return true;
        },
        filter, maxDepth, depth, next, error);
    if (IsStopRequested()) {
      error = "Stopped by user.";
      return false;
    }
    if (outcome.SelectedCount > selectedBefore) {
      TTableRow* same = table.GetRow(r);
      TSountoryRuntime* copy = loop.GetLastSelected();
      if (same != nullptr && copy != nullptr) {
        WriteBack(*copy, table, *same);
        // The written cells are the user's data now: closing the table asks to save them.
        unit->SetModified();
      }
    }
    if (!ok || !next) break;
  }
  return ok;
}
