// Nodes that use another factory: what each kind takes over and adds, the
// resolution that finds the used factory and matches it, its messages, and
// references that outlive the used factory.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/factory/factory_fixture.h"
#include "tests/support/builtin_templates.h"
#include "tests/support/fake_factory_main_window.h"
#include "tests/support/recording_sink.h"
#include "tests/support/sountory_values.h"

namespace {

// The node only gets the name of the used factory here; its inputs and outputs come later from
// Synchronise. Kinds without a case of their own end up as a Direct node. Callers declare f before
// the node, so the node is destroyed first.
std::unique_ptr<TSountoryNodeUseFactory> MakeUser(sntNodeKind kind, TUnitSountory& f, const std::string& used) {
  const TSntRect r{20, 20, 120, 80};
  switch (kind) {
    case sntNodeMixLoop:
      return std::make_unique<TSountoryNodeMixLoop>("n", used, &f, r);
    case sntNodeFormulaWave:
      return std::make_unique<TSountoryNodeFormulaWave>("n", used, &f, r);
    case sntNodeSimpleLoop:
      return std::make_unique<TSountoryNodeSimpleLoop>("n", used, &f, r);
    case sntNodeTableSimpleLoop:
      return std::make_unique<TSountoryNodeTableSimpleLoop>("n", used, &f, r);
    case sntNodeAction:
      return std::make_unique<TSountoryNodeAction>("n", used, &f, r);
    default:
      return std::make_unique<TSountoryNodeDirect>("n", used, &f, r);
  }
}

// A used factory: A (public, mandatory), B (private); X (public), Y (private).
void FillUsed(TUnitSountory& used) {
  // After the type come the domain, the mandatory flag, the public flag and the height. A kind
  // that takes over only public entries sees A and X; one that takes over all of them sees B and Y
  // as well.
  In(used, "A", GHDFactor, VDPositive, true, true, 0.3);
  In(used, "B", GHDTime, 0, false, false, 0.6);
  Out(used, "X", GHDFactor, 0, false, true, 0.4);
  Out(used, "Y", GHDTime, 0, false, false, 0.9);
}

}  // namespace

// Each round gets a fresh F and node, so no entries carry over from one kind to the next.
// Synchronise is handed the used factory itself, which is why no main window is needed.
TEST(UseFactory, EachKindTakesOverAndAddsItsOwn) {
  InstallBuiltinTemplates();
  struct Case {
    sntNodeKind kind;
    const char* inputs;
    const char* outputs;
    int image;
  };
  // Direct takes over every entry. Action takes all inputs but drops the private output Y. The
  // other kinds take only the public input A; of these the simple loop adds its run counter, the
  // formula wave has its own Wave in place of the factory's outputs, and the mix loop shows no
  // result because U has no sample outputs to build one from.
  const Case cases[] = {
      {sntNodeDirect, "A,B", "X,Y", 141},      {sntNodeAction, "A,B", "X", 220},
      {sntNodeTableSimpleLoop, "A", "X", 216}, {sntNodeSimpleLoop, "A", "X,Count Iterations Run", 184},
      {sntNodeFormulaWave, "A", "Wave", 185},  {sntNodeMixLoop, "A", "", 142},
  };
  TUnitSountory used("U", "");
  FillUsed(used);
  for (const Case& c : cases) {
    TUnitSountory f("F", "");
    auto node = MakeUser(c.kind, f, "U");
    node->Synchronise(used);
    EXPECT_EQ(Names(node->FirstInput()), c.inputs) << c.kind;
    EXPECT_EQ(Names(node->FirstOutput()), c.outputs) << c.kind;
    EXPECT_EQ(node->GetSntNodeKind(), c.kind);
    EXPECT_EQ(node->GetImageIndex(), c.image);
    EXPECT_EQ(node->GetDisplayName(), "U");
    EXPECT_TRUE(node->UsesFactory());
    const TSountoryNodeInput* a = node->FindInput("A");
    EXPECT_DOUBLE_EQ(a->GetHeight(), 0.3);
    EXPECT_EQ(a->GetValueDomain(), VDPositive);
    EXPECT_TRUE(a->GetMandatoryFlag());
  }
  // The run counter has no counterpart in U, so its height, type, domain and flag can only come
  // from the node kind itself.
  TUnitSountory f("F", "");
  TSountoryNodeSimpleLoop counter("n", "U", &f, {20, 20, 120, 80});
  counter.Synchronise(used);
  const TSountoryNodeOutput* runs = counter.FindOutput("Count Iterations Run");
  EXPECT_DOUBLE_EQ(runs->GetHeight(), 0.5);
  EXPECT_EQ(runs->GetValueDomType(), GHDInteger);
  EXPECT_EQ(runs->GetValueDomain(), VDPositive);
  EXPECT_TRUE(runs->IsMandatory());
}

TEST(UseFactory, AMixLoopHasOneResultPerMixWaveSampleInstance) {
  InstallBuiltinTemplates();
  TUnitSountory used("U", "");
  used.InitRole(sntRoleLoopMix);
  for (int i = 0; i < 3; ++i) used.AddOutputGroupInstance(2);
  TUnitSountory f("F", "");
  TSountoryNodeMixLoop mix("n", "U", &f, {20, 20, 120, 80});
  mix.Synchronise(used);
  EXPECT_EQ(Names(mix.FirstInput()), "Count,Wave");  // the public ones
  EXPECT_EQ(Names(mix.FirstOutput()), "Result 1,Result 2,Result 3");
  // The results are spread evenly over the node's height: result k of n lies at k / (n + 1), so
  // three of them lie at 1/4, 2/4 and 3/4.
  const double heights[] = {0.25, 0.5, 0.75};
  int i = 0;
  for (const TSountoryNodeOutput* o = mix.FirstOutput(); o != nullptr; o = o->GetNext(), ++i) {
    EXPECT_DOUBLE_EQ(o->GetHeight(), heights[i]);
    EXPECT_TRUE(o->IsWave() && o->IsMandatory());
  }
  // The question goes to the node, since a kind may decide otherwise than the flag of the factory
  // input, as the formula wave does with "Time Length" in MatchingEdgeCases.
  EXPECT_TRUE(mix.IsInputMandatory(*mix.FindInput("Count")));
}

TEST(UseFactory, ResynchronisingKeepsWhatStillMatches) {
  FakeFactoryMainWindow frame;
  TUnitSountory used("U", "");
  FillUsed(used);
  // SynchroniseWithFactoryByName looks the name up among the frame's open factories, so U must be
  // listed before the call.
  frame.factories.push_back(&used);
  TUnitSountory f("F", "");
  TSountoryNodeAction node("n", "U", &f, {20, 20, 120, 80});
  node.SynchroniseWithFactoryByName();
  EXPECT_TRUE(used.IsModified());
  EXPECT_TRUE(f.IsModified());
  // The pointer is kept to tell the same input object from a new one of the same name after the
  // second synchronisation. The connection is what a replaced input would lose.
  TSountoryNodeInput* a = node.FindInput("A");
  a->Connect(In(f, "in", GHDFactor));

  // An Action node takes over public outputs only, so making X private removes its last one. B
  // changes from Time to String, which the node's B has to follow, while A is left alone and must
  // survive.
  used.FindOutput("X")->IsPublic = false;
  used.FindInput("B")->SetValueDomType(GHDString);
  node.Synchronise(used);
  EXPECT_EQ(node.FindInput("A"), a);  // same name and types: the same input, still connected
  EXPECT_NE(a->GetSource(), nullptr);
  EXPECT_EQ(node.FindInput("B")->GetValueDomType(), GHDString);
  EXPECT_EQ(node.FirstOutput(), nullptr);  // no public output left
}

// Resolution messages, one small case each, in the order they are checked.
TEST(UseFactory, ResolutionMessages) {
  InstallBuiltinTemplates();
  FakeFactoryMainWindow frame;
  struct Case {
    sntNodeKind kind;
    // Gets both sides, because some mismatches show only when the factory and the node are changed
    // together.
    std::function<void(TUnitSountory& used, TSountoryNodeUseFactory& node)> spoil;
    const char* message;
  };
  // Fitting has a direction. A node input must fit inside the factory input it feeds, so All
  // Values against Positive fails. For outputs it is the factory output that must fit inside the
  // node output, so X with All Values fails against a node output narrowed to Negative. Flags work
  // alike: a mandatory factory input needs a mandatory node input, and a mandatory node output
  // needs a mandatory factory output.
  const std::vector<Case> cases = {
      {sntNodeDirect, [](TUnitSountory& u, TSountoryNodeUseFactory&) { u.SetNameUnmodified("Renamed"); },
       "Factory \"U\" not found."},
      {sntNodeDirect, [](TUnitSountory&, TSountoryNodeUseFactory& n) { n.DeleteInputByName("B"); },
       "Input \"B\" not found, needed by Factory \"U\"."},
      {sntNodeDirect, [](TUnitSountory&, TSountoryNodeUseFactory& n) { n.FindInput("A")->SetValueDomType(GHDString); },
       "The typedomain \"String\" of Node Input \"A\" does not fit in typedomain \"Factor\" of Factory Input."},
      {sntNodeDirect, [](TUnitSountory&, TSountoryNodeUseFactory& n) { n.FindInput("A")->SetValueDomain(VDAllValues); },
       "The domain \"All Values\" of Node Input \"A\" does not fit in domain \"Positive\" of Factory Input."},
      {sntNodeDirect, [](TUnitSountory&, TSountoryNodeUseFactory& n) { n.FindInput("A")->SetMandatory(false); },
       "Node Input \"A\" must be mandatory when the Factory Input is mandatory."},
      {sntNodeDirect, [](TUnitSountory& u, TSountoryNodeUseFactory&) { u.DeleteOutputByName("Y"); },
       "Output \"Y\" not found at Factory \"U\"."},
      {sntNodeDirect, [](TUnitSountory& u, TSountoryNodeUseFactory&) { u.FindOutput("X")->SetValueDomType(GHDString); },
       "The typedomain \"String\" of Factory Output \"X\" does not fit in typedomain \"Factor\" of Node Output."},
      {sntNodeDirect, [](TUnitSountory&, TSountoryNodeUseFactory& n) { n.FindOutput("X")->SetValueDomain(VDNegative); },
       "The domain \"All Values\" of Factory Output \"X\" does not fit in domain \"Negative\" of Node Output."},
      {sntNodeDirect, [](TUnitSountory&, TSountoryNodeUseFactory& n) { n.FindOutput("X")->SetMandatory(true); },
       "Factory Input\"X\" must be mandatory when the Node Output is mandatory."},
      {sntNodeSimpleLoop, [](TUnitSountory& u, TSountoryNodeUseFactory&) { u.DeleteInputByName("X"); },
       "Output \"X\" has no corresponding Input at Factory \"U\"."},
      // The node's input X is changed alike, so that the inputs still match.
      {sntNodeSimpleLoop,
       [](TUnitSountory& u, TSountoryNodeUseFactory& n) {
         // Output X stays a Factor, so input and output X of the factory now disagree. With only
         // the factory's input changed, the plain input check would fail first with another
         // message.
         u.FindInput("X")->SetValueDomType(GHDInteger);
         n.FindInput("X")->SetValueDomType(GHDInteger);
       },
       "Output \"X\" has an other typedomain than the corresponding Input of Factory \"U\"."},
      {sntNodeSimpleLoop,
       [](TUnitSountory& u, TSountoryNodeUseFactory& n) {
         u.FindInput("X")->SetValueDomain(VDPositive);
         n.FindInput("X")->SetValueDomain(VDPositive);
       },
       "Output \"X\" has an other valuedomain than the corresponding Input of Factory \"U\"."},
      {sntNodeSimpleLoop,
       [](TUnitSountory& u, TSountoryNodeUseFactory& n) {
         u.FindInput("X")->SetMandatory(true);
         n.FindInput("X")->SetMandatory(true);
       },
       "Output \"X\" has an other mandatory type than the corresponding Input of Factory \"U\"."},
      {sntNodeTableSimpleLoop,
       [](TUnitSountory& u, TSountoryNodeUseFactory& n) {
         n.DeleteAllInputsOutputs();  // nothing would match: the role comes first
         u.InitRole(sntRoleFree);
       },
       "Factory \"U\" referred by \"n\" has not a role \"Table Simple Loop\"."},
      {sntNodeFormulaWave, [](TUnitSountory& u, TSountoryNodeUseFactory&) { u.DeleteOutputByName("Wave Value"); },
       "Output \"Wave Value\" not found at Factory \"U\"."},
      {sntNodeMixLoop, [](TUnitSountory& u, TSountoryNodeUseFactory&) { u.DeleteOutputByName("Sample 2"); },
       "Output \"Sample 2\" not found at Factory \"U\"."},
      {sntNodeMixLoop,
       [](TUnitSountory& u, TSountoryNodeUseFactory&) {
         u.FindOutput("Position in Sample 1")->SetValueDomType(GHDTime);
       },
       "The typedomain \"Time\" of Output \"Position in Sample 1\" does not fit in typedomain \"Factor\"."},
      {sntNodeMixLoop,
       [](TUnitSountory& u, TSountoryNodeUseFactory&) { u.FindOutput("Position in Result 2")->SetValueDomain(0); },
       "The domain \"All Values\" of Output \"Position in Result 2\" does not fit in domain \"[0,1]\"."},
      {sntNodeMixLoop,
       [](TUnitSountory& u, TSountoryNodeUseFactory&) { u.FindOutput("Sample 1")->SetMandatory(false); },
       "Output \"Sample 1\" must be mandatory."},
      {sntNodeMixLoop, [](TUnitSountory&, TSountoryNodeUseFactory& n) { n.DeleteOutputByName("Result 2"); },
       "Input \"Result 2\" is not found."},
  };
  for (const Case& c : cases) {
    TUnitSountory used("U", "");
    // The list is replaced in each round, so that the name U leads to the factory of this round.
    frame.factories = {&used};
    switch (c.kind) {
      case sntNodeMixLoop:
        used.InitRole(sntRoleLoopMix);
        // Two instances are needed, because the cases above spoil "Sample 2", "Position in Result
        // 2" and "Result 2".
        used.AddOutputGroupInstance(2);
        used.AddOutputGroupInstance(2);
        break;
      case sntNodeTableSimpleLoop:
        used.InitRole(sntRoleTableIterator);
        break;
      case sntNodeFormulaWave:
        Out(used, "Wave Value", GHDWaveValue, 0, true);
        break;
      case sntNodeSimpleLoop:
        FillUsed(used);
        used.FindInput("B")->IsPublic = true;      // iterators take over the public inputs only
        In(used, "X", GHDFactor, 0, false, true);  // the next iteration's input of X
        break;
      default:
        FillUsed(used);
    }
    TUnitSountory f("F", "");
    auto node = MakeUser(c.kind, f, "U");
    node->Synchronise(used);
    std::string message;
    // The untouched pair must resolve first. Otherwise the later failure could come from the setup
    // instead of from spoil, so ASSERT ends the test here.
    ASSERT_TRUE(node->ResolveUsedFactory(message)) << c.message << ": " << message;
    c.spoil(used, *node);
    EXPECT_FALSE(node->ResolveUsedFactory(message)) << c.message;
    EXPECT_EQ(message, c.message);
  }
}

TEST(UseFactory, MatchingEdgeCases) {
  FakeFactoryMainWindow frame;
  TUnitSountory used("U", "");
  frame.factories = {&used};
  In(used, "Time Length", GHDTime, 0, true);
  In(used, "Wave Count Length", GHDWaveCount, 0, false);
  // This input is mandatory but private, so the formula wave node does not get it. The resolution
  // below has to succeed without it.
  In(used, "Factor Position", GHDFactor, VDZeroInclOneIncl, true, false);
  auto* column = new TSountoryInput("Column", &used, 0.5, true, true, GHDFactor, 0, "", waveNodeMemNone, false, -1);
  Out(used, "Wave Value", GHDWaveValue, 0, true);
  TUnitSountory f("F", "");
  TSountoryNodeFormulaWave formula("n", "U", &f, {20, 20, 120, 80});
  formula.Synchronise(used);
  formula.DeleteInputByName("Column");  // a table column may be missing on the node
  std::string message;
  EXPECT_TRUE(formula.ResolveUsedFactory(message)) << message;  // "Time Length" is never mandatory here
  EXPECT_FALSE(formula.IsInputMandatory(*formula.FindInput("Time Length")));
  EXPECT_EQ(formula.FindInput("Time Length")->GetUsedFactoryInput(), used.FindInput("Time Length"));

  // A Direct node synchronised before the used factory made an input mandatory.
  TSountoryNodeDirect direct("d", "U", &f, {150, 20, 250, 80});
  direct.Synchronise(used);
  // The node still holds the flag that Synchronise copied while the input was optional. Resolving
  // compares the two and does not update the node, so the mismatch stays until the node is
  // synchronised again.
  used.FindInput("Wave Count Length")->SetMandatory(true);
  EXPECT_FALSE(direct.ResolveUsedFactory(message));
  EXPECT_EQ(message, "Node Input \"Wave Count Length\" must be mandatory when the Factory Input is mandatory.");
  direct.Synchronise(used);
  EXPECT_TRUE(direct.ResolveUsedFactory(message)) << message;
  EXPECT_EQ(direct.FindOutput("Wave Value")->GetUsedFactoryOutput(), used.FindOutput("Wave Value"));
  delete column;
}

TEST(UseFactory, InputChecksOfValidation) {
  FakeFactoryMainWindow frame;
  TUnitSountory used("U", "");
  frame.factories = {&used};
  FillUsed(used);
  In(used, "Steps", GHDInteger);
  In(used, "Time Length", GHDTime);
  In(used, "Wave Count Length", GHDWaveCount);
  TUnitSountory f("F", "");
  TSountoryNodeDirect direct("d", "U", &f, {20, 20, 120, 80});
  direct.Synchronise(used);
  std::string message;
  ASSERT_TRUE(direct.ResolveUsedFactory(message));
  EXPECT_FALSE(direct.ValidateInputs(message));
  EXPECT_EQ(message, "Input \"A\" is mandatory.");
  direct.FindInput("A")->SetValue(Fac(1));
  // Steps and the two lengths are still empty here. A Direct node accepts that, as their flags are
  // off; the formula wave below does not.
  EXPECT_TRUE(direct.ValidateInputs(message)) << message;
  // Must is added after the node was synchronised, so the node has no such output, and that alone
  // does not fail the resolution. ValidateNode goes on to validate U itself, and puts "at Factory"
  // with the name in front of what U reports.
  Out(used, "Must", GHDFactor, 0, true);
  EXPECT_FALSE(direct.ValidateNode(message));
  EXPECT_EQ(message, "at Factory \"U\": Output \"Must\" is mandatory.");

  TSountoryNodeFormulaWave formula("w", "U", &f, {150, 20, 250, 80});
  formula.Synchronise(used);
  formula.FindInput("A")->SetValue(Fac(1));
  EXPECT_FALSE(formula.ValidateInputs(message));
  EXPECT_EQ(message, "Input \"Steps\" is mandatory.");  // mandatory on this kind whatever its flag
  formula.FindInput("Steps")->SetValue(Num(100, GHDInteger));
  EXPECT_FALSE(formula.ValidateInputs(message));
  EXPECT_EQ(message,
            "You must use at one of the Inputs \"Time Length\" or \"Wave Count Length\", so that exact one of then can "
            "get a Value");
  // One of the two lengths is enough. With both left empty the check above failed, although
  // neither is mandatory by its flag.
  formula.FindInput("Wave Count Length")->SetValue(Num(10, GHDWaveCount));
  EXPECT_TRUE(formula.ValidateInputs(message)) << message;
}

TEST(UseFactory, AClosedUsedFactoryIsNotFoundAndNothingPointsIntoIt) {
  FakeFactoryMainWindow frame;
  RecordingSink sink;
  // Held by pointer so that U can be destroyed in the middle of the test, while F and its node
  // live on.
  auto used = std::make_unique<TUnitSountory>("U", "");
  FillUsed(*used);
  used->FindInput("A")->SetMandatory(false);
  frame.factories = {used.get()};
  TUnitSountory f("F", "");
  auto* direct = new TSountoryNodeDirect("d", "U", &f, {20, 20, 120, 80});
  direct->Synchronise(*used);
  std::string message;
  ASSERT_TRUE(f.Validate(frame.NextPassStamp(), message)) << message;
  EXPECT_EQ(direct->GetSountoryDef(), used.get());
  EXPECT_NE(direct->FindInput("A")->GetUsedFactoryInput(), nullptr);

  frame.Close(used.get());
  // U is closed in the frame and then freed. From here on the node's pointers to the factory, its
  // input and its output must read as null; an old address would lead into freed memory.
  used.reset();
  EXPECT_EQ(direct->GetSountoryDef(), nullptr);
  EXPECT_EQ(direct->FindInput("A")->GetUsedFactoryInput(), nullptr);
  EXPECT_EQ(direct->FindOutput("X")->GetUsedFactoryOutput(), nullptr);
  EXPECT_FALSE(f.Validate(frame.NextPassStamp(), message));
  EXPECT_EQ(message, "In Node \"d\": Factory \"U\" not found.");
  EXPECT_FALSE(direct->ValidateNode(message));  // asked on its own: the assertion box, no crash
  // One box in total means that the failed validation of F above reported through its message
  // alone.
  EXPECT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(message, "Factory \"U\" not found.");
}
