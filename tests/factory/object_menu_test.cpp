// The object popup fitted to what lies under the pointer: items, captions
// and enabled states by hit kind, engine state and role.
#include <gtest/gtest.h>

#include <set>

#include "factory/sntAddPorts.h"
#include "factory/sntObjectMenu.h"
#include "factory/sntSequence.h"
#include "factory/sntVocabulary.h"
#include "tests/factory/factory_fixture.h"

namespace {

// The visible items of a menu, each with "!" when disabled.
std::set<std::string> Shown(const TObjectMenu& menu) {
  // A set drops the order of the items and merges equal captions, so these tests say which items
  // show and never where they stand in the menu.
  std::set<std::string> shown;
  for (const TObjectMenuItemState& item : menu.Items)
    if (item.Visible) shown.insert((item.Enabled ? "" : "!") + item.Caption);
  return shown;
}

// Gives the connect point of a port of the factory or of a node, so a test can aim at a port
// without working out its place by hand.
template <class Port>
TSntPoint At(const Port& port) {
  return port.GetConnectPoint();
}

// Frame at view (25,15)-(460,255); a builtin node at view (45,35)-(145,95).
struct ObjectMenu : ::testing::Test {
  // GoogleTest makes a new fixture for each test, so ports added to f in one test never reach the
  // next. The view lies (25,15) from the factory's own coordinates: the node's {20,20,120,80} is
  // seen at (45,35)-(145,95). The point frame is right of that node and still inside the frame;
  // outside is beyond both.
  TUnitSountory f{"F", ""};
  TSountoryNode* node = Node(f, "N", {20, 20, 120, 80});
  TSntPoint frame{300, 200};
  TSntPoint outside{600, 600};
};

}  // namespace

// Three ways to hit nothing: a point outside at design time, the same point with a run-time port
// under the pointer, and no factory at all. The last uses a point that would hit the frame, so the
// empty menu comes from the null pointer.
TEST_F(ObjectMenu, NothingHitKeepsOnlyTheRuntimeNavigation) {
  TObjectMenuContext design;
  EXPECT_TRUE(Shown(FitObjectMenu(&f, outside, design)).empty());
  TObjectMenuContext runtime;
  runtime.RuntimeShown = true;
  runtime.RuntimePortHit = runtime.RuntimePortHasSoundObject = true;
  EXPECT_EQ(Shown(FitObjectMenu(&f, outside, runtime)), (std::set<std::string>{"Navigate to &Runtime Factory"}));
  EXPECT_TRUE(Shown(FitObjectMenu(nullptr, frame, design)).empty());
}

// The factory here holds a node but no ports, and the items about outputs, values and sequences
// still show, only disabled. With the engine busy everything but the properties disappears instead
// of being greyed.
TEST_F(ObjectMenu, TheFrameByRoleAndEngineState) {
  struct Case {
    sntRoleKind role;
    bool idle;
    std::set<std::string> shown;
  };
  const Case cases[] = {
      {sntRoleFree, true, {"&Properties...", "Add &Builtin Node...", "Add &Factory Node...", "Add &Input...",
                           "Add &Output...", "!Set Output &Values...", "!&Sequence Inputs...", "!Se&quence Output...",
                           "!Delete"}},
      {sntRoleFree, false, {"&Properties..."}},
  };
  for (const Case& c : cases) {
    TObjectMenuContext context;
    context.EngineIdle = c.idle;
    EXPECT_EQ(Shown(FitObjectMenu(&f, frame, context)), c.shown) << c.role << " " << c.idle;
  }
}

// Iterator roles hide the plain output item and offer an output together with an input; only the
// table iterator also offers columns. Each role gets its own factory, so one InitRole does not
// build on another.
TEST_F(ObjectMenu, IteratorRolesAddOutputsWithInputs) {
  struct Case {
    sntRoleKind role;
    bool output, outputInput, columns;
  };
  const Case cases[] = {
      {sntRoleFree, true, false, false},
      {sntRoleChangeWW, true, false, false},
      {sntRoleCounterIterator, false, true, false},
      {sntRoleTableIterator, false, true, true},
  };
  for (const Case& c : cases) {
    TUnitSountory g("G", "");
    g.InitRole(c.role);
    const TObjectMenu menu = FitObjectMenu(&g, frame, TObjectMenuContext{});
    EXPECT_EQ(menu[pmuAddOutput].Visible, c.output) << c.role;
    // Visible and enabled part ways for the Change Wave Window role: the item shows there but is
    // disabled. For the iterators it is hidden and disabled as well.
    EXPECT_EQ(menu[pmuAddOutput].Enabled, c.role == sntRoleFree) << c.role;
    EXPECT_EQ(menu[pmuAddOutputInput].Visible, c.outputInput) << c.role;
    EXPECT_EQ(menu[pmuAddColumnInputsOutputs].Visible, c.columns) << c.role;
  }
}

// The delete caption is singular for exactly one connection and plural otherwise, so zero
// connections read "Delete Connections", disabled. The make caption turns to "Replace" on a node
// input that already has its source.
TEST_F(ObjectMenu, ConnectionCaptionsCountByWavenessWithoutTheOwnNode) {
  TSountoryInput* a = In(f, "a");
  TSountoryOutput* o = Out(f, "o");
  TSountoryNodeInput* x = NIn(node, "x");
  TSountoryNodeOutput* y = NOut(node, "y", GHDWave);
  // The only connection of the test. It is counted three times below: at a, at x and at the node
  // that owns x.
  x->Connect(a);
  struct Case {
    TSntPoint point;
    sntSountoryObject kind;
    std::string make;  // empty: hidden
    bool makeEnabled;
    std::string del;
    bool delEnabled;
  };
  const Case cases[] = {
      // a feeds x; o is a Factor target it does not feed yet.
      {At(*a), sntSountoryObjectInput, "Add &Connection", true, "Delete Connection", true},
      {At(*o), sntSountoryObjectOutput, "Add &Connection", true, "Delete Connections", false},
      {At(*x), sntSountoryObjectNodeInput, "Replace &Connection", false, "Delete Connection", true},
      // A wave output: the only wave targets would be its own node's inputs.
      {At(*y), sntSountoryObjectNodeOutput, "Add &Connection", false, "Delete Connections", false},
      {{95, 50}, sntSountoryObjectNode, "", false, "Delete Connection", true},
  };
  // Each port is hit at its own connect point. The last row aims at (95,50), inside the node's
  // view rectangle (45,35)-(145,95) and away from its ports.
  for (const Case& c : cases) {
    const TObjectMenu menu = FitObjectMenu(&f, c.point, TObjectMenuContext{});
    // Stops the test on a wrong hit, since the captions that follow would then belong to another
    // object.
    ASSERT_EQ(menu.HitKind, c.kind) << c.point.x << "," << c.point.y;
    EXPECT_EQ(menu[pmuConnMake].Visible, !c.make.empty()) << c.kind;
    if (!c.make.empty()) {
      EXPECT_EQ(menu[pmuConnMake].Caption, c.make) << c.kind;
      EXPECT_EQ(menu[pmuConnMake].Enabled, c.makeEnabled) << c.kind;
    }
    EXPECT_EQ(menu[pmuConnDel].Caption, c.del) << c.kind;
    EXPECT_EQ(menu[pmuConnDel].Enabled, c.delEnabled) << c.kind;
  }
}

// Builtin nodes have help but no factory behind them to navigate to or synchronize with. The
// context is changed step by step, and the menu must be fitted again after each change because it
// is a snapshot.
TEST_F(ObjectMenu, BuiltinNodesAndRuntimeSounds) {
  TObjectMenuContext context;
  TObjectMenu menu = FitObjectMenu(&f, {95, 50}, context);
  EXPECT_TRUE(menu[pmuHelpBuiltin].Visible);
  EXPECT_FALSE(menu[pmuNavigateToDesigntimeFactory].Visible);
  EXPECT_FALSE(menu[pmuSynchronizeIOsWithFactory].Visible);
  EXPECT_TRUE(menu[pmuDelete].Visible && menu[pmuDelete].Enabled);
  EXPECT_EQ(menu[pmuDelete].Caption, "Delete");
  EXPECT_FALSE(menu[pmuSetInputValues].Enabled);  // no inputs

  // Sound items only on a run-time port and never while a job runs.
  context.RuntimeShown = true;
  context.RuntimePortHit = true;
  context.RuntimePortHasSoundObject = true;
  menu = FitObjectMenu(&f, {95, 50}, context);
  EXPECT_TRUE(menu[pmuPlaySound].Visible && menu[pmuCopySoundToWindow].Visible);
  EXPECT_FALSE(menu[pmuDeleteSound].Visible);
  EXPECT_EQ(menu[pmuNavigateToDesigntimeFactory].Caption, "&Navigate to Designtime Factory");
  // Both flags change together, as during a run. The sound items go although the port still has
  // its sound, and Delete goes although it was enabled a moment ago.
  context.JobRunning = true;
  context.EngineIdle = false;
  menu = FitObjectMenu(&f, {95, 50}, context);
  EXPECT_FALSE(menu[pmuPlaySound].Visible || menu[pmuCopySoundToWindow].Visible);
  EXPECT_FALSE(menu[pmuDelete].Visible);
}

TEST_F(ObjectMenu, ANewNodeNeedsRoomNearThePoint) {
  EXPECT_TRUE(CanPlaceNewNode(f, frame));
  TSntRect place;
  ASSERT_TRUE(FindPlaceForNewNode(f, frame, place));
  // The place is in factory coordinates: view (300,200) less the offset (25,15) is (275,185), and
  // the rectangle of 35 by 23 lies around that point.
  EXPECT_EQ(place, (TSntRect{258, 174, 293, 197}));
  // A node filling the frame around the point leaves no room within 10 pixels.
  TUnitSountory g("G", "");
  // In the view this node ends at y 165 and the one below starts at 185. The gap of 20 is lower
  // than the 23 a new node needs, yet the point at y 175 in it still hits the factory and not a
  // node.
  Node(g, "Wide", {5, 5, 430, 150});
  Node(g, "Low", {5, 170, 430, 235});
  const TObjectMenu menu = FitObjectMenu(&g, {300, 175}, TObjectMenuContext{});
  ASSERT_EQ(menu.HitKind, sntSountoryObjectSountory);
  EXPECT_TRUE(menu[pmuAddBuiltinNode].Visible);
  EXPECT_FALSE(menu[pmuAddBuiltinNode].Enabled);
  EXPECT_FALSE(menu[pmuAddFactoryNode].Enabled);
}

TEST_F(ObjectMenu, NewPortsTakeFreeNamesAndThePlaceOfThePointer) {
  In(f, "Input");
  Out(f, "Input and Output 2");
  struct Case {
    sntAddPortsWhat what;
    bool onNode;
    std::string name;
  };
  // The rows build on each other, as every port made stays in the factory. Names are looked up per
  // owner: the node may take "Input" while the factory has one, but a pair needs a name free among
  // both inputs and outputs.
  const Case cases[] = {
      {addInput, false, "Input 2"},
      {addOutput, false, "Output"},
      {addInputAndOutput, false, "Input and Output"},
      {addInputAndOutput, false, "Input and Output 3"},  // 1 taken now, 2 by an output
      {addInput, true, "Input"},
      {addInput, true, "Input 2"},
  };
  for (const Case& c : cases) {
    // Only y counts for the height. On the factory (135 - 15) / 240 gives 0.5; on the node (135 -
    // 35) / 60 is above 1 and is held at 1.0.
    TSntNewPorts made = AddPortsAt(f, c.onNode ? node : nullptr, {0, 135}, c.what);
    TSountoryAlgInputOutput* any = made.Input != nullptr ? made.Input : made.Output;
    ASSERT_NE(any, nullptr);
    EXPECT_EQ(any->GetName(), c.name);
    EXPECT_EQ(made.Input != nullptr, c.what != addOutput);
    EXPECT_EQ(made.Output != nullptr, c.what != addInput);
    EXPECT_TRUE(any->IsWave());
    EXPECT_TRUE(any->IsMandatory());
    // Frame (view) 15..255 and node 35..95: y 135 is the middle and past the bottom.
    EXPECT_DOUBLE_EQ(any->GetHeight(), c.onNode ? 1.0 : 0.5) << c.name;
  }
  // Cancel: deleting what was made leaves the factory as it was.
  const int inputs = f.InputCount();
  // The pair would be number 4, as 1 and 3 were made above and 2 was taken from the start. Both
  // halves must go again, so the input count and the output's name are checked.
  TSntNewPorts cancelled = AddPortsAt(f, nullptr, {0, 20}, addInputAndOutput);
  DeletePorts(cancelled);
  EXPECT_EQ(f.InputCount(), inputs);
  EXPECT_EQ(f.FindOutput("Input and Output 4"), nullptr);
}

// Unlike ports added at the pointer, which start as waves, a paired output takes over name,
// height, value domain and the mandatory flag of its input.
TEST_F(ObjectMenu, APairedOutputCopiesItsInput) {
  TSountoryInput* gain = In(f, "Gain", GHDFactor, 0, false, true, 0.25);
  AddPairedOutput(*gain);
  TSountoryOutput* paired = f.FindOutput("Gain");
  ASSERT_NE(paired, nullptr);
  EXPECT_DOUBLE_EQ(paired->GetHeight(), 0.25);
  EXPECT_EQ(paired->GetValueDomType(), GHDFactor);
  EXPECT_TRUE(paired->IsMandatory());
}

TEST(Sequence, FileNumbersWithHolesOrRepeatsListByNumberThenListOrder) {
  struct Case {
    std::vector<int> numbers;  // of inputs a, b, c, d in list order
    std::string order;
    std::string afterMovingTheLastUp;
  };
  // In the second row b and d share 0 and keep their list order, then come a with 3 and c with 7.
  // Moving c up swaps it with a, giving b,d,c,a.
  const Case cases[] = {
      {{0, 1, 2, 3}, "a,b,c,d", "a,b,d,c"},
      {{3, 0, 7, 0}, "b,d,a,c", "b,d,c,a"},  // a hole and a repeat
      {{5, 5, 5, 5}, "a,b,c,d", "a,b,d,c"},
  };
  for (const Case& c : cases) {
    TUnitSountory f("F", "");
    const char* names[] = {"a", "b", "c", "d"};
    for (int i = 0; i < 4; ++i) In(f, names[i])->SetSequence(c.numbers[i]);
    auto names_of = [](const std::vector<TSountoryInputOutput*>& ports) {
      std::string s;
      for (const auto* p : ports) s += (s.empty() ? "" : ",") + p->GetName();
      return s;
    };
    std::vector<TSountoryInputOutput*> ordered = PortsInSequence(f, true);
    EXPECT_EQ(names_of(ordered), c.order);
    ASSERT_TRUE(MoveInSequence(ordered, 3, -1));
    // The first port cannot move up. The refused move must leave the order alone, which the next
    // check would show.
    EXPECT_FALSE(MoveInSequence(ordered, 0, -1));
    // Reads the order from the factory again, so the move is proved to be stored in the ports'
    // numbers and not just in the vector.
    ordered = PortsInSequence(f, true);
    EXPECT_EQ(names_of(ordered), c.afterMovingTheLastUp);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ordered[i]->GetSequence(), i);  // renumbered 0..n-1
  }
}
