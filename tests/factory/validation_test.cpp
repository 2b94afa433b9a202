// Validation before a run: each message with the smallest factory that
// gives it, in the order the checks come, and the boxes of a run and of the
// validate command.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/factory/factory_fixture.h"
#include "tests/support/fake_factory_main_window.h"
#include "tests/support/recording_sink.h"
#include "tests/support/sountory_values.h"

namespace {

// A use-factory node in f that uses the factory named used, with no entries.
TSountoryNodeDirect* Uses(TUnitSountory& f, const std::string& name, const std::string& used) {
  // Constructing the node with f is enough for f to validate it. The name in used may belong to no
  // open factory, as in the first cases below.
  return new TSountoryNodeDirect(name, used, &f, {150, 100, 250, 160});
}

}  // namespace

TEST(Validation, EachMessageInTheOrderOfTheChecks) {
  struct Case {
    const char* what;
    std::function<void(TUnitSountory& f, TUnitSountory& used, FakeFactoryMainWindow& frame)> build;
    const char* message;
  };
  // Several cases carry a second defect that is checked later, so that the message also shows the
  // order: loop, used factory, table, mandatory outputs, node inputs. Only the first failure is
  // reported.
  const std::vector<Case> cases = {
      {"a loop, before the used factory is looked up",
       [](TUnitSountory& f, TUnitSountory&, FakeFactoryMainWindow&) {
         Uses(f, "user", "Missing");
         TSountoryNode* a = Node(f, "A");
         // The shortest loop there is: the node feeds its own input. The node "user", with its
         // missing factory, would fail too and must not be reached first.
         NIn(a, "in")->Connect(NOut(a, "out"));
       },
       "Loop found at Input \"in\" at Node \"A\"."},
      {"a used factory that is not open",
       [](TUnitSountory& f, TUnitSountory&, FakeFactoryMainWindow&) { Uses(f, "user", "Missing"); },
       "In Node \"user\": Factory \"Missing\" not found."},
      {"a used factory that fails",
       [](TUnitSountory& f, TUnitSountory& used, FakeFactoryMainWindow&) {
         Out(used, "Must", GHDFactor, 0, true);
         Uses(f, "user", "U")->Synchronise(used);
       },
       "In Node \"user\": at Factory \"U\": Output \"Must\" is mandatory."},
      {"a Table Iterator without its table",
       [](TUnitSountory& f, TUnitSountory&, FakeFactoryMainWindow&) {
         f.InitRole(sntRoleTableIterator);
         f.SetTableName("Scores");
         // Must has no value and would fail as well, but the missing table is reported first.
         Out(f, "Must", GHDFactor, 0, true);
       },
       "Table \"Scores\" not found."},
      {"a Table Iterator without a table name",
       [](TUnitSountory& f, TUnitSountory&, FakeFactoryMainWindow&) { f.InitRole(sntRoleTableIterator); },
       "Table \"\" not found."},
      {"a mandatory output with an Empty value",
       [](TUnitSountory& f, TUnitSountory&, FakeFactoryMainWindow&) {
         Out(f, "Free");
         // An Empty value counts as no value. Free stays silent because it is not mandatory, and
         // the input of node n would be reported only after the outputs.
         Out(f, "Must", GHDFactor, 0, true)->SetValue(Empty());
         NIn(Node(f, "n"), "x", GHDFactor, 0, true);
       },
       "Output \"Must\" is mandatory."},
      {"a mandatory node input",
       [](TUnitSountory& f, TUnitSountory&, FakeFactoryMainWindow&) { NIn(Node(f, "n"), "x", GHDFactor, 0, true); },
       "In Node \"n\": Input \"x\" is mandatory."},
      {"a wave input naming a wave that is not open",
       [](TUnitSountory& f, TUnitSountory&, FakeFactoryMainWindow&) {
         NIn(Node(f, "n"), "x", GHDWave)->SetValue(TSountoryValue("Wave 9", GHDWave));
       },
       "In Node \"n\": Cannot find Wave with name \"Wave 9\"."},
  };
  for (const Case& c : cases) {
    FakeFactoryMainWindow frame;
    TUnitSountory used("U", "");
    TUnitSountory f("F", "");
    frame.factories = {&f, &used};
    c.build(f, used, frame);
    std::string message;
    // Each validation takes a new stamp; a factory that already carries the stamp counts as passed
    // in that pass.
    EXPECT_FALSE(f.Validate(frame.NextPassStamp(), message)) << c.what;
    EXPECT_EQ(message, c.message) << c.what;
  }
}

TEST(Validation, ANodeCheckFailsWhenTheUsedFactoryWasPassedInThisPass) {
  // U uses F, F uses U: validating U reaches F, which finds U already in this
  // pass; F's node then checks U's mandatory output itself, after the inputs
  // of every node of F.
  FakeFactoryMainWindow frame;
  TUnitSountory f("F", "");
  TUnitSountory u("U", "");
  frame.factories = {&f, &u};
  Out(u, "Must", GHDFactor, 0, true);
  TSountoryNodeInput* x = NIn(Node(f, "n"), "x", GHDFactor, 0, true);
  Uses(f, "to U", "U");  // in front of n
  Uses(u, "to F", "F");
  std::string message;
  // The message grows from the inside out: F's text for n, then the name of F, then U's node "to
  // F" in front. The empty x hides the second failure until it gets a value.
  EXPECT_FALSE(u.Validate(frame.NextPassStamp(), message));
  EXPECT_EQ(message, "In Node \"to F\": at Factory \"F\": In Node \"n\": Input \"x\" is mandatory.");
  x->SetValue(Fac(1));
  EXPECT_FALSE(u.Validate(frame.NextPassStamp(), message));
  EXPECT_EQ(message,
            "In Node \"to F\": at Factory \"F\": In Node \"to U\": at Factory \"U\": Output \"Must\" is mandatory.");
  // Equal stamps show that F was validated within U's pass and not in a pass of its own.
  EXPECT_EQ(f.GetValidationStamp(), u.GetValidationStamp());
}

TEST(Validation, PassingFactories) {
  FakeFactoryMainWindow frame;
  TUnitSountory a("A", "");
  TUnitSountory b("B", "");
  auto table = std::make_unique<TUnitTable>("Scores", "");
  auto wave = std::make_unique<TFileUnit>(DocumentKindWave);
  wave->Name = "Wave 1";
  frame.factories = {&a, &b};
  frame.tables = {table.get()};
  frame.waves = {wave.get()};
  // A and B use each other; one pass validates each once.
  Uses(a, "to B", "B");
  Uses(b, "to A", "A");
  Out(a, "Own", GHDFactor, 0, true)->SetValue(Fac(1));
  // One output feeding two nodes makes two paths to the same node, which is no loop and must not
  // be reported as one.
  TSountoryNode* shared = Node(a, "shared");
  TSountoryNodeOutput* source = NOut(shared, "out");
  NIn(Node(a, "x"), "in")->Connect(source);
  NIn(Node(a, "y"), "in")->Connect(source);
  // The wave is found by its name among the open waves of the frame.
  NIn(shared, "w", GHDWave)->SetValue(TSountoryValue("Wave 1", GHDWave));
  std::string message;
  EXPECT_TRUE(a.Validate(frame.NextPassStamp(), message)) << message;
  EXPECT_EQ(a.GetValidationStamp(), b.GetValidationStamp());
  EXPECT_TRUE(a.Validate(a.GetValidationStamp(), message));  // the same pass again: done at once

  TUnitSountory c("C", "");
  c.InitRole(sntRoleTableIterator);
  c.SetTableName("Scores");
  // C is not in the frame's list of factories but can be validated all the same, and a passing
  // validation leaves its table available through GetTableDocument.
  EXPECT_TRUE(c.Validate(frame.NextPassStamp(), message)) << message;
  EXPECT_EQ(c.GetTableDocument(), table.get());
  table.reset();  // the table closes
  EXPECT_EQ(c.GetTableDocument(), nullptr);
}

TEST(Validation, TheRunAndTheValidateCommandReportInTheirBoxes) {
  FakeFactoryMainWindow frame;
  RecordingSink sink;
  TUnitSountory f("Mixer", "");
  Out(f, "Must", GHDFactor, 0, true);
  // The check before a run puts its own sentence in front of the reason and shows an error box,
  // while the validate command shows the bare reason as information.
  EXPECT_FALSE(f.CheckBeforeRun());
  f.ValidateAndReport();
  ASSERT_EQ(sink.messages().size(), 2u);
  EXPECT_EQ(sink.messages()[0].text,
            "Cannot run Soundfactor \"Mixer\" : Validation failed:\nOutput \"Must\" is mandatory.");
  EXPECT_EQ(sink.messages()[0].caption, "Unable to run Soundfactory");
  EXPECT_EQ(sink.messages()[0].icon, TMessageIcon::error);
  EXPECT_EQ(sink.messages()[1].text, "Output \"Must\" is mandatory.");
  EXPECT_EQ(sink.messages()[1].caption, "Validation failed");
  EXPECT_EQ(sink.messages()[1].icon, TMessageIcon::information);
  EXPECT_EQ(frame.stamp, 2);  // a new pass each time

  // Zero is a value, unlike Empty, so the mandatory output is satisfied. Passing shows no box in
  // either call.
  f.FindOutput("Must")->SetValue(Fac(0));
  EXPECT_TRUE(f.CheckBeforeRun());
  f.ValidateAndReport();
  EXPECT_EQ(sink.messages().size(), 2u);
}
