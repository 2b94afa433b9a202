// The hand-over between iterations when some are not selected: the next
// iteration takes the outputs of the last selected one, and a node whose
// last iteration was not selected still gives the last selected one's
// outputs. Every iterator, with and without copies on view; the expected
// numbers are worked out by hand below.
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "factory/sntNodeUseFactory.h"
#include "factory/sntTable.h"
#include "factory/unitTable.h"
#include "sound/WaveFile.h"
#include "tests/factory/runtime/runtime_fixture.h"
#include "tests/factory/table_fixture.h"

namespace {

enum class Iterator { counter, table, file };

const char* NameOf(Iterator iterator) {
  switch (iterator) {
    case Iterator::counter: return "counter";
    case Iterator::table: return "table";
    default: return "file";
  }
}

const char* NameOfMode(std::uint8_t mode) { return mode == CreateRuntimeForNode ? "per node" : "per iteration"; }

// The iterated factory: "Carry" := Counter + Carry (handed on from the last
// selected iteration), "Select" := Counter is not `skip`.
//
// Four iterations, the second unselected (skip 2), Carry 0 at first:
//   1: 1 + 0 = 1, selected
//   2: 2 + 1 = 3, not selected
//   3: 3 + 1 = 4 (the carry of iteration 1, the last selected), selected
//   4: 4 + 4 = 8, selected
// so the last selected iteration ends with Carry 8 after 3 selected ones,
// and had 2 earlier selected iterations ("Count Iterations Run").
// Three iterations, the third unselected (skip 3): 1, 3, then 6 unselected:
// the last selected one is the second, with Carry 3, after 2 selected ones.
struct Case {
  int count, skip;
  double carry;  // of the last selected iteration
  int selected;
  double runsBefore;  // "Count Iterations Run" of the last selected iteration
  std::vector<double> cells;  // the table's "Carry" column afterwards (ticked rows, all)
};

const Case cases[] = {{4, 2, 8, 3, 2, {1, 0, 4, 8}}, {3, 3, 3, 2, 1, {1, 3, 0}}};

class IterationHandOverTest : public RuntimeTest {
 protected:
  ~IterationHandOverTest() override {
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }

  void Iterated(TUnitSountory& f, Iterator iterator, int skip) {
    f.InitRole(iterator == Iterator::counter ? sntRoleCounterIterator
               : iterator == Iterator::table ? sntRoleTableIterator
                                             : sntRoleFileIterator);
    for (const char* name : {"Count", "Counter", "Count Iterations Run"}) {
      if (f.FindInput(name) == nullptr) In(f, name, GHDInteger);
    }
    TSountoryInput* carry = In(f, "Carry");
    TSountoryNodeBuiltin* sum = Node(f, "Sum", {20, 20, 120, 80}, builtinTest);
    Feed(NIn(sum, "C", GHDInteger), f.FindInput("Counter"));
    Feed(NIn(sum, "K"), carry);
    Feed(Out(f, "Carry"), NOut(sum, "V"));
    auto* unequal = new TSountoryNodeBuiltin("Skip", builtinUnequal, &f, {20, 100, 120, 160}, true);
    Feed(unequal->FindInput("Operand 1"), f.FindInput("Counter"));
    unequal->FindInput("Operand 2")->SetValue(Int(skip));
    Feed(Out(f, "Select", GHDBoolean), unequal->FindOutput("Expression"));
    In(f, "Select", GHDBoolean);  // a node matches every output of its factory with an input
    if (iterator == Iterator::table) {
      f.SetTableName("T");
      std::string message;
      ASSERT_TRUE(f.Validate(frame.NextPassStamp(), message)) << message;
    }
  }

  // A table "T" of `rows` ticked rows whose column "Carry" holds 0, open in the frame.
  void Table(int rows) {
    table = std::make_unique<TUnitTable>("T", "");
    tables::Fill(*table, {"Carry"}, std::vector<std::vector<TSountoryValue>>(rows, {Fac(0)}));
    frame.tables = {table.get()};
  }
  std::vector<double> Cells() const {
    std::vector<double> cells;
    const TTable& t = table->GetTable();
    for (int r = 0; r < t.RowCount(); ++r) cells.push_back(t.GetRow(r)->GetCellValue(0).Number());
    return cells;
  }

  // `count` small WAV files.
  std::vector<std::string> Files(int count) {
    folder = std::filesystem::temp_directory_path() /
             ("brumaphon-handover-" + std::to_string(::getpid()) + "-" +
              std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(folder);
    std::vector<std::string> files;
    for (int k = 0; k < count; ++k) {
      const std::string path = (folder / ("w" + std::to_string(k) + ".wav")).string();
      std::unique_ptr<Sound> sound(Ramp(20, 8000));
      std::string text;
      EXPECT_TRUE(writeWaveFile(*sound, path, text, true, 0, 20)) << text;
      files.push_back(path);
    }
    return files;
  }

  TRuntimeEngine engine;  // no host: hand-overs run at once on this thread
  std::unique_ptr<TUnitTable> table;
  std::filesystem::path folder;
};

TEST_F(IterationHandOverTest, AfterAnUnselectedIterationTheNextTakesTheLastSelectedOnesOutputs) {
  for (const Iterator iterator : {Iterator::counter, Iterator::table, Iterator::file}) {
    for (const std::uint8_t mode : {CreateRuntimeForNode, CreateRuntimeForIteration}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NameOf(iterator)) + ", " + NameOfMode(mode) + ", count " +
                     std::to_string(c.count) + " skip " + std::to_string(c.skip));
        factory = std::make_unique<TUnitSountory>("F", "");
        factory->FactoriesWindow = &tabs;
        if (iterator == Iterator::table) Table(c.count);
        Iterated(*factory, iterator, c.skip);
        TSountoryRuntime& r = MakeRuntime();
        r.FindInput("Carry")->SetValue(Fac(0));
        TIterationOutcome outcome;
        error.clear();
        bool ok = false;
        switch (iterator) {
          case Iterator::counter:
            r.FindInput("Count")->SetValue(Int(c.count));
            ok = engine.RunCounterIterator(mode, r, outcome, 7, 100, 0, error);
            break;
          case Iterator::table: ok = engine.RunTableIterator(mode, r, outcome, 7, 100, 0, error); break;
          case Iterator::file: ok = engine.RunFileIterator(mode, r, Files(c.count), outcome, 7, 100, 0, error); break;
        }
        ASSERT_TRUE(ok) << error;
        EXPECT_EQ(outcome.SelectedCount, c.selected);
        ASSERT_NE(outcome.LastSelected, nullptr);
        EXPECT_EQ(outcome.LastSelected->FindOutput("Carry")->GetValue().Number(), c.carry);
        EXPECT_EQ(outcome.LastSelected->FindInput("Count Iterations Run")->GetValueRef().Number(), c.runsBefore);
        if (iterator == Iterator::table) EXPECT_EQ(Cells(), c.cells);
        if (mode == CreateRuntimeForNode) {
          // Only the iterated runtime stays; the last selected copy is the caller's.
          EXPECT_EQ(r.GetFirstChild(), nullptr);
          delete outcome.LastSelected;
        }
        factory->SetRuntime(nullptr);
      }
    }
  }
}

TEST_F(IterationHandOverTest, ANodeGivesTheLastSelectedIterationsOutputsWhateverCameAfter) {
  for (const Iterator iterator : {Iterator::counter, Iterator::table}) {
    for (const std::uint8_t mode : {CreateRuntimeForNode, CreateRuntimeForIteration}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NameOf(iterator)) + " node, " + NameOfMode(mode) + ", count " +
                     std::to_string(c.count) + " skip " + std::to_string(c.skip));
        auto usedFactory = std::make_unique<TUnitSountory>("Used", "");
        TUnitSountory& used = *usedFactory;
        frame.factories = {&used};
        if (iterator == Iterator::table) Table(c.count);
        Iterated(used, iterator, c.skip);
        factory = std::make_unique<TUnitSountory>("F", "");
        factory->FactoriesWindow = &tabs;
        TSountoryNodeUseFactory* node =
            iterator == Iterator::counter
                ? static_cast<TSountoryNodeUseFactory*>(
                      new TSountoryNodeSimpleLoop("L", "Used", factory.get(), {20, 20, 120, 80}))
                : new TSountoryNodeTableSimpleLoop("L", "Used", factory.get(), {20, 20, 120, 80});
        node->CreateRuntimeKind = mode;
        node->SynchroniseWithUsedFactory(used);
        std::string message;
        ASSERT_TRUE(node->ResolveUsedFactory(message)) << message;
        if (TSountoryNodeInput* count = node->FindInput("Count")) count->SetValue(Int(c.count));
        ASSERT_NE(node->FindInput("Carry"), nullptr);
        node->FindInput("Carry")->SetValue(Fac(0));
        Feed(Out(*factory, "Carry"), NodeOut(node, "Carry"));
        // Only a Counter Iterator node tells how many iterations were selected.
        TSountoryNodeOutput* runs = NodeOut(node, "Count Iterations Run");
        EXPECT_EQ(runs != nullptr, iterator == Iterator::counter);
        if (runs != nullptr) Feed(Out(*factory, "Runs", GHDInteger), runs);
        ASSERT_TRUE(Run()) << error;
        EXPECT_EQ(RuntimeOut(factory->FindOutput("Carry"))->GetValue().Number(), c.carry);
        if (runs != nullptr) EXPECT_EQ(RuntimeOut(factory->FindOutput("Runs"))->GetValue().Number(), c.selected);
        if (iterator == Iterator::table) EXPECT_EQ(Cells(), c.cells);
        factory.reset();
        frame.factories.clear();
      }
    }
  }
}

}  // namespace
