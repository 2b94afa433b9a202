// The part commands of the music document: turn items, unwrapping and
// deleting parts, moving parts along their level, into a neighbouring repeat
// or turns and out of the enclosing one; each on a tree given as a compact
// string, with the tree and the selected item afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>
#include <string>

#include "music/MuzPartRules.h"
#include "music/MuzSelectPartItem.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"
#include "music/unitmuz.h"
#include "tests/support/engine_state.h"
#include "tests/support/fake_muz_services.h"
#include "tests/support/muz_part_tree.h"

namespace {

using TCommand = std::function<bool(TUnitMuz&, TPartMuz*)>;

TCommand Along(bool forward) { return [forward](TUnitMuz& d, TPartMuz* p) { return d.MovePartAlong(p, forward); }; }
TCommand Into(bool forward) { return [forward](TUnitMuz& d, TPartMuz* p) { return d.MovePartInto(p, forward); }; }
TCommand Out(bool forward) { return [forward](TUnitMuz& d, TPartMuz* p) { return d.MovePartOut(p, forward); }; }

TEST(MuzPartCommands, CommandTable) {
  // Rows worth tracing: deleting a from R(T1(a)) b would leave T1 and then R without content, so
  // both go with it and b remains; in R(a) the same climb would empty the document, so the command
  // is refused. Leaving a repeat puts the part before or behind it by direction, even from the
  // middle: b of x R(a b c) goes forward to x R(a c) b.
  const struct {
    const char* tree;
    const char* node;
    const char* command;
    TCommand run;
    const char* after;  // nullptr: refused, the tree unchanged
    const char* selected;
  } cases[] = {
      {"a b c", "b", "forward", Along(true), "a c b", "b"},
      {"a b c", "b", "backward", Along(false), "b a c", "b"},
      {"a b c", "c", "forward on the last", Along(true), nullptr, ""},
      {"a b c", "a", "backward on the first", Along(false), nullptr, ""},
      {"R(a b) c", "b", "forward at the end of a repeat", Along(true), nullptr, ""},
      {"a R(b) c", "a", "forward over a repeat", Along(true), "R(b) a c", "a"},
      {"a R(b c)", "a", "forward into next", Into(true), "R(a b c)", "a"},
      {"a R(b) c", "a", "forward into a one-part repeat", Into(true), "R(a b) c", "a"},
      {"R(b) a", "a", "backward into previous", Into(false), "R(b a)", "a"},
      {"T1(b c) a", "a", "backward into turns", Into(false), "T1(b c a)", "a"},
      {"a b", "a", "into a single part", Into(true), nullptr, ""},
      {"R(a b) c", "a", "backward out", Out(false), "a R(b) c", "a"},
      {"R(a b) c", "b", "forward out", Out(true), "R(a) b c", "b"},
      {"x R(a b c)", "b", "forward out of the middle", Out(true), "x R(a c) b", "b"},
      {"a b", "a", "out at the top level", Out(true), nullptr, ""},
      {"a R(b)", "R", "unwrap a repeat", [](TUnitMuz& d, TPartMuz* p) { return d.UnwrapPart(p); }, "a b", "b"},
      {"T1(a b) c", "T", "unwrap turns", [](TUnitMuz& d, TPartMuz* p) { return d.UnwrapPart(p); }, "a b c", "a"},
      {"a b", "a", "unwrap a single part", [](TUnitMuz& d, TPartMuz* p) { return d.UnwrapPart(p); }, nullptr, ""},
      {"a b c", "b", "delete a single part",
       [](TUnitMuz& d, TPartMuz* p) { return d.DeleteSinglePart(static_cast<TSinglePartMuz*>(p)); }, "a c", "-"},
      {"a b", "a", "delete leaves the sibling",
       [](TUnitMuz& d, TPartMuz* p) { return d.DeleteSinglePart(static_cast<TSinglePartMuz*>(p)); }, "b", "-"},
      {"R(T1(a)) b", "a", "delete takes the enclosing parts",
       [](TUnitMuz& d, TPartMuz* p) { return d.DeleteSinglePart(static_cast<TSinglePartMuz*>(p)); }, "b", "-"},
      {"R(a)", "a", "delete the only part",
       [](TUnitMuz& d, TPartMuz* p) { return d.DeleteSinglePart(static_cast<TSinglePartMuz*>(p)); }, nullptr, ""},
      {"a", "a", "insert", [](TUnitMuz& d, TPartMuz* p) { return d.InsertSinglePart(p, false) != nullptr; },
       "part a", "part"},
      {"a b", "b", "repeat", [](TUnitMuz& d, TPartMuz* p) { return d.WrapPart(p, partMuzLoop) != nullptr; },
       "a R(b)", "R"},
      {"T1(a)", "T", "turn after 1",
       [](TUnitMuz& d, TPartMuz* p) { return d.AddTurn(static_cast<TSelectPartMuz*>(p)) != nullptr; }, "T1,2(a)",
       "T2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    MuzDocFixture f;
    BuildPartTree(f.doc, c.tree);
    // The builder and CompactTree must agree on the spelling first, otherwise a difference after
    // the command would say nothing about the command.
    ASSERT_EQ(CompactTree(f.doc), c.tree);
    f.doc.ClearChanged();
    const bool done = c.run(f.doc, FindPart(f.doc, c.node));
    f.doc.GetMuzData().GetStartPartMuz()->CheckParentLinks(nullptr);
    if (c.after == nullptr) {
      EXPECT_FALSE(done);
      EXPECT_EQ(CompactTree(f.doc), c.tree);
      continue;
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(CompactTree(f.doc), c.after);
    EXPECT_EQ(SelectedLabel(f.doc), c.selected);
    EXPECT_TRUE(f.doc.IsChanged());
  }
}

// A new turn counts on from the items there: none gives 1, then come 2 and 3. Deleting 2 leaves a
// gap that is not filled, since after 1 and 3 the next is 4. With the deleted item gone, the
// selection falls to the turns part itself.
TEST(MuzPartCommands, TurnItemsCountOnAndGo) {
  MuzDocFixture f;
  BuildPartTree(f.doc, "T(a)");
  auto* turns = static_cast<TSelectPartMuz*>(FindPart(f.doc, "T"));
  TCountSelectPartItem* first = f.doc.AddTurn(turns);
  EXPECT_EQ(first->GetCount().GetValue(), 1) << "a turns part without items gets item 1";
  EXPECT_EQ(first->GetPitch().GetValue(), 0);
  EXPECT_EQ(first->GetPitch().GetValueKind(), GHDInteger);
  EXPECT_EQ(first->GetTempo().GetValue(), 1.0);
  EXPECT_EQ(first->GetTempo().GetUnit(), EHPerc);
  EXPECT_EQ(first->GetTempo().GetDomain(), VDPositiveNotZero);
  f.doc.AddTurn(turns);
  f.doc.AddTurn(turns);
  EXPECT_EQ(CompactTree(f.doc), "T1,2,3(a)");
  auto* second = static_cast<TCountSelectPartItem*>(first->GetNext());
  ASSERT_TRUE(f.doc.DeleteTurnItem(second));
  EXPECT_EQ(CompactTree(f.doc), "T1,3(a)");
  EXPECT_EQ(SelectedLabel(f.doc), "T");
  EXPECT_EQ(f.doc.AddTurn(turns)->GetCount().GetValue(), 4);
}

TEST(MuzPartCommands, ForwardThenBackwardRestores) {
  MuzDocFixture f;
  BuildPartTree(f.doc, "a R(b c) d");
  TPartMuz* repeat = FindPart(f.doc, "R");
  ASSERT_TRUE(f.doc.MovePartAlong(repeat, true));
  EXPECT_EQ(CompactTree(f.doc), "a d R(b c)");
  ASSERT_TRUE(f.doc.MovePartAlong(repeat, false));
  EXPECT_EQ(CompactTree(f.doc), "a R(b c) d");
  // Into and out again.
  TPartMuz* a = FindPart(f.doc, "a");
  ASSERT_TRUE(f.doc.MovePartInto(a, true));
  // Out must run against the direction of Into: moved in forward, a is first in R(a b c), and
  // going out backward sets it before the repeat again; forward would set it behind.
  ASSERT_TRUE(f.doc.MovePartOut(a, false));
  EXPECT_EQ(CompactTree(f.doc), "a R(b c) d");
}

TEST(MuzPartCommands, DeletingForgetsTheSelectionInsideAndUnwrappingKeepsIt) {
  MuzDocFixture f;
  BuildPartTree(f.doc, "a R(b)");
  auto* b = static_cast<TSinglePartMuz*>(FindPart(f.doc, "b"));
  auto* repeat = static_cast<TLoopPartMuz*>(FindPart(f.doc, "R"));
  // The repeat's own marker goes with it; a symbol of its content stays selected.
  f.doc.SetHotspotSymbol(repeat->GetLeftLoopSymbol());
  f.doc.SelectSymbol(b->GetFirstSymbol());
  ASSERT_TRUE(f.doc.UnwrapPart(repeat));
  EXPECT_EQ(f.doc.GetHotspotSymbol(), nullptr);
  EXPECT_EQ(f.doc.GetSelectedSymbol(), b->GetFirstSymbol());
  // By now b is a direct part of the sequence a b; deleting it must clear the selection, or the
  // document would keep a pointer to a symbol that is gone.
  ASSERT_TRUE(f.doc.DeleteSinglePart(b));
  EXPECT_EQ(f.doc.GetSelectedSymbol(), nullptr);
  EXPECT_EQ(CompactTree(f.doc), "a");
}

TEST(MuzPartCommands, NothingChangesWhileAJobRuns) {
  MuzDocFixture f;
  BuildPartTree(f.doc, "a R(b) T1(c)");
  // The tree is built before the engine counts as running; from here to the end of the test each
  // command must refuse, AddTurn with a null pointer and the others with false.
  ScopedEngineState running(engineRunning);
  TPartMuz* a = FindPart(f.doc, "a");
  EXPECT_FALSE(f.doc.MovePartAlong(a, true));
  EXPECT_FALSE(f.doc.MovePartInto(a, true));
  EXPECT_FALSE(f.doc.MovePartOut(FindPart(f.doc, "b"), true));
  EXPECT_FALSE(f.doc.UnwrapPart(FindPart(f.doc, "R")));
  EXPECT_FALSE(f.doc.DeleteSinglePart(static_cast<TSinglePartMuz*>(a)));
  EXPECT_EQ(f.doc.AddTurn(static_cast<TSelectPartMuz*>(FindPart(f.doc, "T"))), nullptr);
  EXPECT_FALSE(f.doc.SetPartEnabled(a, false));
  EXPECT_EQ(CompactTree(f.doc), "a R(b) T1(c)");
}

// PartBeside looks along one level: a repeat is one neighbour, so d has R before it and not c, and
// the edge of a repeat's content ends the search with null. The root has no neighbours at all.
TEST(MuzPartCommands, PartBesideStaysOnItsLevel) {
  MuzDocFixture f;
  BuildPartTree(f.doc, "a R(b c) d");
  EXPECT_EQ(TUnitMuz::PartBeside(FindPart(f.doc, "a"), true), FindPart(f.doc, "R"));
  EXPECT_EQ(TUnitMuz::PartBeside(FindPart(f.doc, "d"), false), FindPart(f.doc, "R"));
  EXPECT_EQ(TUnitMuz::PartBeside(FindPart(f.doc, "b"), true), FindPart(f.doc, "c"));
  EXPECT_EQ(TUnitMuz::PartBeside(FindPart(f.doc, "c"), true), nullptr) << "not the repeat around it";
  EXPECT_EQ(TUnitMuz::PartBeside(FindPart(f.doc, "b"), false), nullptr);
  EXPECT_EQ(TUnitMuz::PartBeside(FindPart(f.doc, "d"), true), nullptr);
  EXPECT_EQ(TUnitMuz::PartBeside(f.doc.GetMuzData().GetStartPartMuz(), true), nullptr);
}

}  // namespace

namespace {

// Every part of the tree below the root, in a walk's order.
void CollectParts(TPartMuz* part, std::vector<TPartMuz*>& parts) {
  if (!part) return;
  // The root and the sequence nodes are left out: they merely hold the tree together, so the
  // random run does not hand them to a command or accept them as owners of a selection.
  if (part->GetPartMuzKind() != partMuzStart && part->GetPartMuzKind() != partMuzConcat) parts.push_back(part);
  switch (part->GetPartMuzKind()) {
    case partMuzConcat:
      CollectParts(static_cast<TConcatPartMuz*>(part)->GetFirstPart(), parts);
      CollectParts(static_cast<TConcatPartMuz*>(part)->GetSecondPart(), parts);
      break;
    case partMuzSingle: break;
    // Covers the root, repeats and turns, which are all reached through TWrapPartMuz; a new kind
    // of part not derived from it needs a case of its own, or this cast is wrong.
    default: CollectParts(static_cast<TWrapPartMuz*>(part)->GetChild(), parts); break;
  }
}

int CountSingles(const std::vector<TPartMuz*>& parts) {
  int singles = 0;
  for (TPartMuz* p : parts) singles += p->GetPartMuzKind() == partMuzSingle;
  return singles;
}

// Seeded runs of every part command on whatever part comes: the tree stays
// linked both ways and one a music file holds, single parts come and go
// only by insert and delete, and the selected item is always a part or turn
// item of the tree.
TEST(MuzPartCommands, RandomRunsKeepTheTreeSound) {
  // The seeds are fixed and std::mt19937 gives the same numbers with every standard library, so a
  // failing seed and step can be run again. Plain remainders keep that true, where the standard
  // distributions may differ between libraries.
  for (unsigned seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE(seed);
    MuzDocFixture f;
    BuildPartTree(f.doc, "a b c");
    std::mt19937 random(seed);
    int singles = 3;
    std::string before = CompactTree(f.doc);
    int changes = 0;
    for (int step = 0; step < 400; ++step) {
      // Collected anew at each step because the last command may have deleted or replaced parts,
      // leaving old pointers dangling.
      std::vector<TPartMuz*> parts;
      CollectParts(f.doc.GetMuzData().GetStartPartMuz(), parts);
      ASSERT_EQ(CountSingles(parts), singles);
      // The remainder needs at least one part, which holds because deleting the last single part
      // is refused and merging takes two. Part, direction and command take exactly three draws a
      // step, whether or not the command applies.
      TPartMuz* part = parts[random() % parts.size()];
      const bool forward = random() % 2 == 0;
      switch (random() % 9) {
        case 0:
          if (f.doc.InsertSinglePart(part, forward)) ++singles;
          break;
        // The direction has no meaning for wrapping, so it picks the kind of wrapper instead.
        case 1: f.doc.WrapPart(part, forward ? partMuzLoop : partMuzSelect); break;
        case 2:
          if (part->GetPartMuzKind() == partMuzSelect) f.doc.AddTurn(static_cast<TSelectPartMuz*>(part));
          break;
        case 3: f.doc.UnwrapPart(part); break;
        case 4:
          if (part->GetPartMuzKind() == partMuzSingle && f.doc.DeleteSinglePart(static_cast<TSinglePartMuz*>(part)))
            --singles;
          break;
        case 5: f.doc.MovePartAlong(part, forward); break;
        case 6: f.doc.MovePartInto(part, forward); break;
        case 7: f.doc.MovePartOut(part, forward); break;
        // Merging needs two neighbouring single parts in display order: going forward, part comes
        // first; going back, its neighbour does. The second goes into the first, so a success
        // costs one single part.
        default: {
          TPartMuz* other = TUnitMuz::PartBeside(part, forward);
          if (part->GetPartMuzKind() == partMuzSingle && other && other->GetPartMuzKind() == partMuzSingle &&
              f.doc.MergeSingleParts(static_cast<TSinglePartMuz*>(forward ? part : other),
                                     static_cast<TSinglePartMuz*>(forward ? other : part)))
            --singles;
          break;
        }
      }
      f.doc.GetMuzData().GetStartPartMuz()->CheckParentLinks(nullptr);
      // What every command leaves, a music file holds.
      std::string reason;
      EXPECT_FALSE(FindUnreadablePartTree(*f.doc.GetMuzData().GetStartPartMuz(), reason)) << "step " << step << reason;
      const std::string after = CompactTree(f.doc);
      // Counts the steps whose tree text differs from the one before. A run of mere refusals would
      // satisfy the checks above, so more than 100 of the 400 steps must show a change.
      changes += after != before;
      before = after;
      // The selected item is in the tree.
      if (const TMusTreeItem* item = f.doc.GetSelMusTreeItem()) {
        std::vector<TPartMuz*> now;
        CollectParts(f.doc.GetMuzData().GetStartPartMuz(), now);
        // A turn item is not a part and is not in the collected list, so the turns part owning it
        // is looked up; another item is taken to be a part itself.
        const TPartMuz* owner = item->GetMusTreeItemKind() == musTreeItemTurn
                                    ? static_cast<const TSelectPartItem*>(item)->GetOwner()
                                    : static_cast<const TPartMuz*>(item);
        EXPECT_NE(std::find(now.begin(), now.end(), owner), now.end()) << "step " << step;
      }
    }
    EXPECT_GT(changes, 100) << "the commands did change the tree";
  }
}

}  // namespace

// Unwrapping a repeat whose marker is selected, and merging a single part
// into the one before, leave the staff the user worked in current: the part
// commands Begin and End and the note-group box go on following it.
TEST(MuzPartCommands, UnwrapAndMergeKeepTheCurrentStaff) {
  {
    MuzDocFixture f;
    BuildPartTree(f.doc, "a R(b)");
    TNoteStave* staff = f.doc.GetMuzData().GetStartStave();
    ASSERT_NE(staff, nullptr);
    auto* repeat = static_cast<TLoopPartMuz*>(FindPart(f.doc, "R"));
    f.doc.SelectSymbol(FindPart(f.doc, "b")->FirstStaveSymbol(staff));
    // The order matters: the symbol of b makes the staff current, and the marker selected after it
    // must leave it so, which is asserted before the unwrapping is tried.
    f.doc.SelectSymbol(repeat->GetLeftLoopSymbol());
    ASSERT_EQ(f.doc.GetCurrentStave(), staff);
    ASSERT_TRUE(f.doc.UnwrapPart(repeat));
    EXPECT_EQ(CompactTree(f.doc), "a b");
    EXPECT_EQ(f.doc.GetCurrentStave(), staff);
    // The selected marker is gone with the repeat, so the selection passes to the bar of b, the
    // first part of what the repeat held.
    EXPECT_EQ(f.doc.GetSelectedSymbol(), static_cast<TSinglePartMuz*>(FindPart(f.doc, "b"))->GetMuzBar());
  }
  {
    MuzDocFixture f;
    BuildPartTree(f.doc, "a b");
    TNoteStave* staff = f.doc.GetMuzData().GetStartStave();
    auto* first = static_cast<TSinglePartMuz*>(FindPart(f.doc, "a"));
    auto* second = static_cast<TSinglePartMuz*>(FindPart(f.doc, "b"));
    f.doc.SelectSymbol(second->FirstStaveSymbol(staff));
    // The selection ends on the bar of second, whose part is then merged away; the staff chosen
    // one step earlier must still be the current one afterwards.
    f.doc.SelectSymbol(second->GetMuzBar());
    ASSERT_EQ(f.doc.GetCurrentStave(), staff);
    ASSERT_TRUE(f.doc.MergeSingleParts(first, second));
    EXPECT_EQ(f.doc.GetCurrentStave(), staff);
  }
}
