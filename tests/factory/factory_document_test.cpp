// The factory document: defaults, names, lists and sequences, the current
// runtime, role changes and the role template's groups.
#include <gtest/gtest.h>

#include "factory/Templsnt.h"
#include "factory/sntRuntimeBase.h"
#include "tests/factory/factory_fixture.h"
#include "tests/support/builtin_templates.h"
#include "tests/support/fake_factory_tabs.h"
#include "tests/support/recording_sink.h"

namespace {

// Counts its own deletions in an int of the test, held by reference, so the int must outlive the
// runtime. The test can thus tell when the factory releases a runtime without touching the deleted
// object.
struct CountedRuntime : TSountoryRuntimeBase {
  explicit CountedRuntime(int& deleted) : deleted(deleted) {}
  ~CountedRuntime() override { ++deleted; }
  int& deleted;
};

}  // namespace

TEST(FactoryDocument, NewFactoryDefaults) {
  TUnitSountory f("Factory 1", "");
  EXPECT_EQ(f.DocumentKind, DocumentKindFactory);
  EXPECT_EQ(f.GetName(), "Factory 1");
  EXPECT_EQ(f.GetRectangle(), (TSntRect{25, 15, 460, 255}));
  // The rectangle holds left, top, right and bottom, so the width is 460 - 25 = 435 and the height
  // 255 - 15 = 240.
  EXPECT_EQ(f.GetWidth(), 435);
  EXPECT_EQ(f.GetHeight(), 240);
  EXPECT_EQ(f.GetNodesCombination(), NodesShift);
  EXPECT_TRUE(f.GetLayout().GetPool().GrowRight && f.GetLayout().GetPool().GrowDown);
  EXPECT_EQ(f.ShowNameIO, 1);
  EXPECT_EQ(f.ShowTypeIO, 0);
  EXPECT_EQ(f.ShowNameNIO, 1);
  EXPECT_EQ(f.ShowTypeNIO, 0);
  EXPECT_EQ(f.GetSntRoleKind(), sntRoleFree);
  EXPECT_FALSE(f.IsModified());
  EXPECT_TRUE(f.NeedsSaving());  // never saved
  EXPECT_EQ(f.GetSntSountoryObject(), sntSountoryObjectSountory);

  f.SetNodesCombination(NodesFixed);
  EXPECT_FALSE(f.GetLayout().GetPool().GrowRight || f.GetLayout().GetPool().GrowDown);
  f.SetWidth(100);
  f.SetHeight(50);
  EXPECT_EQ(f.GetRectangle(), (TSntRect{25, 15, 125, 65}));
}

TEST(FactoryDocument, RenamingMarksModifiedUnlessToldNotTo) {
  FakeFactoryTabs tabs;
  TUnitSountory f("A", "a.bqf");
  f.FactoriesWindow = &tabs;
  // With a file name a new factory has nothing to save, unlike the one with an empty name above;
  // from here the answer follows the modified flag.
  EXPECT_FALSE(f.NeedsSaving());
  f.SetNameUnmodified("B");
  EXPECT_FALSE(f.IsModified());
  f.SetName("C");
  EXPECT_TRUE(f.IsModified());
  EXPECT_EQ(f.GetName(), "C");
  EXPECT_EQ(tabs.renamed.size(), 2u);
  f.ClearModified();
  EXPECT_FALSE(f.NeedsSaving());
}

TEST(FactoryDocument, NewNodesGoToTheFrontAndMoveToTheFront) {
  RecordingSink sink;
  TUnitSountory f("F", "a.bqf");
  f.MoveNodeToFront(nullptr);
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_NE(sink.messages()[0].text.find("\"FirstSountoryNode\""), std::string::npos);

  TSountoryNode* a = Node(f, "A");
  TSountoryNode* b = Node(f, "B", {150, 20, 250, 80});
  EXPECT_EQ(Names(f.FirstNode()), "B,A");
  f.MoveNodeToFront(b);
  EXPECT_FALSE(f.IsModified());  // already at the front
  f.MoveNodeToFront(a);
  EXPECT_EQ(Names(f.FirstNode()), "A,B");
  EXPECT_TRUE(f.IsModified());
  EXPECT_EQ(f.FindNode("A"), a);
  // The second argument is a node to leave out, so a search for others of the same name does not
  // find the node itself.
  EXPECT_EQ(f.FindNode("A", a), nullptr);
  // Deleting a node takes it out of the factory's list and its rectangle out of the layout's pool.
  // Both lists must stay in step, as the pool would otherwise point to a rectangle that is gone.
  delete a;
  EXPECT_EQ(Names(f.FirstNode()), "B");
  EXPECT_EQ(f.GetLayout().GetPool().GetFirst(), &b->GetRectangleObject());
  EXPECT_EQ(f.GetLayout().GetPool().GetFirst()->GetNext(), nullptr);
}

TEST(FactoryDocument, SequencesFollowTheLastAndCloseGaps) {
  TUnitSountory f("F", "");
  EXPECT_EQ(f.LastInputSequence(), -1);
  TSountoryInput* a = In(f, "a");
  TSountoryInput* b = In(f, "b");
  TSountoryInput* c = In(f, "c");
  EXPECT_EQ(a->GetSequence(), 0);
  EXPECT_EQ(b->GetSequence(), 1);
  EXPECT_EQ(c->GetSequence(), 2);
  // Inputs behind the deleted one move down by one: c goes from 2 to 1, a stays at 0.
  delete b;
  EXPECT_EQ(a->GetSequence(), 0);
  EXPECT_EQ(c->GetSequence(), 1);
  EXPECT_EQ(f.FirstInput()->FindBySequence(1), c);
  // A sequence given to the constructor is kept as it is, even 7 for the first output. The next
  // one takes 7 + 1 = 8, and deleting o lowers that by one to 7, not to 0, as the earlier gap is
  // not closed.
  TSountoryOutput* o = new TSountoryOutput("o", &f, 0.5, false, false, GHDFactor, 0, "", false, 7);
  EXPECT_EQ(Out(f, "p")->GetSequence(), 8);
  EXPECT_EQ(f.LastOutputSequence(), 8);
  delete o;
  EXPECT_EQ(f.LastOutputSequence(), 7);
}

TEST(FactoryDocument, RepeatedSequencesAndNamesFromFilesKeepWorking) {
  RecordingSink sink;
  TUnitSountory f("F", "");
  // The constructor accepts a name and a sequence that are already in use. A search by name then
  // returns the first in the list, and the exclusion list leads on to the next.
  auto* a = new TSountoryInput("x", &f, 0.5, false, true, GHDFactor, 0, "", waveNodeMemNone, false, 3);
  auto* b = new TSountoryInput("x", &f, 0.5, false, true, GHDFactor, 0, "", waveNodeMemNone, false, 3);
  EXPECT_EQ(f.FindInput("x"), a);
  EXPECT_EQ(f.FindInput("x", {a}), b);
  // The deletion lowers the sequences above 3. One equal to it breaks the rule that sequences are
  // unique, so it is reported and left at 3.
  delete a;  // b still carries 3: the assertion box, then the program goes on
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_NE(sink.messages()[0].text.find("\"Sequence != sequence\""), std::string::npos);
  EXPECT_EQ(b->GetSequence(), 3);
  EXPECT_EQ(f.CountInputs(false), 1);
}

TEST(FactoryDocument, TheFactoryOwnsItsCurrentRuntime) {
  // Declared before the factory, as the factory still calls the tabs and counts a deletion while
  // it is being destroyed.
  FakeFactoryTabs tabs;
  int deleted = 0;
  {
    TUnitSountory f("F", "");
    f.FactoriesWindow = &tabs;
    auto* first = new CountedRuntime(deleted);
    f.SetRuntime(first);
    // Setting the runtime already held must not delete it, or the factory would keep a dangling
    // pointer.
    f.SetRuntime(first);  // the same again: kept
    EXPECT_EQ(deleted, 0);
    f.SetRuntime(new CountedRuntime(deleted));
    EXPECT_EQ(deleted, 1);
    ASSERT_EQ(tabs.forgotten.size(), 1u);
    // The first runtime is already deleted here, so just its address is compared and nothing is
    // read through it.
    EXPECT_EQ(tabs.forgotten[0], first);
    In(f, "a");
    Node(f, "n");
  }
  EXPECT_EQ(deleted, 2);  // the factory's end releases the current one
  EXPECT_EQ(tabs.forgotten.size(), 2u);
}

TEST(FactoryRole, InitRoleGivesTheTemplatesEntriesUnmodified) {
  InstallBuiltinTemplates();
  TUnitSountory f("F", "");
  f.SetModified();
  f.InitRole(sntRoleLoopMix);
  EXPECT_FALSE(f.IsModified());
  EXPECT_EQ(f.GetDescription(), "Create a Sample Wave for the Mix Loop Factory Node.");
  EXPECT_EQ(Names(f.FirstInput()), "Counter,Count,Wave");
  EXPECT_EQ(f.FirstOutput(), nullptr);  // group instances are the caller's
  const TSountoryInput* count = f.FindInput("Count");
  EXPECT_EQ(count->GetDescription(), "Total counts of running this Factory by the Mix Loop Node.");
  EXPECT_TRUE(count->IsPublic && count->IsMandatory());
  EXPECT_FALSE(f.FindInput("Counter")->IsPublic);
  EXPECT_EQ(count->GetSequence(), 1);
  EXPECT_TRUE(count->IsInRoleTemplate());
  EXPECT_FALSE(count->IsInTemplateOfRole(sntRoleFree));

  TUnitSountory custom("G", "");
  custom.InitRole(sntRoleFree);
  EXPECT_EQ(custom.GetDescription(), "");
  EXPECT_EQ(custom.FirstInput(), nullptr);
}

TEST(FactoryRole, ARoleChangeKeepsWhatStillFitsAndReplacesTheRest) {
  InstallBuiltinTemplates();
  TUnitSountory f("F", "");
  f.InitRole(sntRoleLoopMix);
  TSountoryOutput* out = Out(f, "Out", GHDInteger);
  out->Connect(f.FindInput("Counter"));
  TSountoryInput* oldCounter = f.FindInput("Counter");
  TSountoryInput* oldCount = f.FindInput("Count");
  oldCount->SetValueDomain(VDAllValues);  // no longer the template's domain
  TSountoryOutput* wrong = Out(f, "Wave", GHDWave);

  // The order matters. Marking tells the old entries from those the new role adds, and the merge
  // then pairs marked entries with new ones of the same name: a fitting old one is kept and
  // unmarked, one with another domain gives way to the new one, and one without a partner stays
  // marked.
  f.MarkAllInputsOutputs();
  f.ChangeRole(sntRoleTableIterator);
  f.MergeDuplicateInputsOutputs();

  EXPECT_EQ(f.GetSntRoleKind(), sntRoleTableIterator);
  EXPECT_EQ(f.FindInput("Counter"), oldCounter);  // same types: kept, connected, new description
  EXPECT_EQ(out->GetSource(), oldCounter);
  EXPECT_EQ(oldCounter->GetDescription(),
            "Counts how many times this Factory is used by Table Simple Loop Node. Counter starts with 1.");
  EXPECT_FALSE(oldCounter->Marked);
  EXPECT_NE(f.FindInput("Count"), oldCount);  // other domain: replaced
  EXPECT_EQ(f.FindInput("Count")->GetValueDomain(), VDPositive);
  EXPECT_TRUE(f.FindInput("Wave")->Marked);  // no partner: stays, marked
  EXPECT_EQ(f.FindOutput("Wave"), wrong);
  EXPECT_EQ(Names(f.FirstInput()), "Counter,Wave,Row Number,Count");
  EXPECT_EQ(f.GetDescription(), "Process one step out from all steps by the Table Simple Loop Node Factory.");
}

TEST(FactoryGroups, LoopAndMixOffersItsGroupsInListOrder) {
  InstallBuiltinTemplates();
  TUnitSountory f("F", "");
  f.InitRole(sntRoleLoopMix);
  struct Item {
    bool exists;
    const char* caption;
    bool enabled;
  };
  const auto inputItem = [&](int n) {
    Item item{};
    std::string caption;
    item.exists = f.GetAddInputGroupMenuText(n, caption, item.enabled);
    EXPECT_EQ(caption, item.exists ? "Add Input Group Random Seed" : "");
    return item;
  };
  EXPECT_TRUE(inputItem(1).exists);
  EXPECT_TRUE(inputItem(1).enabled);
  EXPECT_FALSE(inputItem(2).exists);

  const char* outputs[] = {"Add Output Group Filter Result", "Add Output Group Mix Wave Sample",
                           "Add Output Group Message"};
  for (int n = 1; n <= 3; ++n) {
    std::string caption;
    bool enabled = false;
    EXPECT_TRUE(f.GetAddOutputGroupMenuText(n, caption, enabled));
    EXPECT_EQ(caption, outputs[n - 1]);
    EXPECT_TRUE(enabled);
  }
  std::string caption;
  bool enabled = true;
  EXPECT_FALSE(f.GetAddOutputGroupMenuText(4, caption, enabled));

  f.AddInputGroupInstance(1);  // Random Seed: at most one, plain names
  EXPECT_EQ(Names(f.FirstInput()), "Counter,Count,Wave,Seed Value,Seed Timer");
  EXPECT_TRUE(f.GetAddInputGroupMenuText(1, caption, enabled));
  EXPECT_FALSE(enabled);
  // 2 marks an entry that goes with its whole group instance, 0 one the role does not let go, and
  // 1 a free entry outside the template.
  EXPECT_EQ(f.InputDeleteMode(*f.FindInput("Seed Timer")), 2);
  EXPECT_EQ(f.InputDeleteMode(*f.FindInput("Wave")), 0);
  EXPECT_EQ(f.InputDeleteMode(*In(f, "Free")), 1);
}

TEST(FactoryGroups, MixWaveSampleInstancesShareTheBorderAndRenumber) {
  InstallBuiltinTemplates();
  TUnitSountory f("F", "");
  f.InitRole(sntRoleLoopMix);
  f.AddOutputGroupInstance(2);  // Mix Wave Sample
  EXPECT_EQ(Names(f.FirstOutput()), "Position in Result 1,Position in Sample 1,Volume 1,Sample 1");
  // The group gets 500 of 501 parts of the height, below one part above it. A member at 0.2 in the
  // group lies at 1/501 + 100/501 = 101/501, about 0.2016.
  EXPECT_NEAR(f.FindOutput("Sample 1")->GetHeight(), 1.0 / 501 + 0.2 * 500 / 501, 1e-12);
  EXPECT_EQ(f.FindOutput("Sample 1")->GetDescription(), "A Sample to add to the result Wave, by mixing it.");
  EXPECT_EQ(f.OutputDeleteMode(*f.FindOutput("Sample 1")), 0);  // at its minimum

  f.AddOutputGroupInstanceAt(2);
  // Each further instance brings 500 more parts, so Sample 1 goes from 101/501 over 101/1001 to
  // 101/1501, about 0.067.
  f.AddOutputGroupInstance(2);
  EXPECT_NE(f.FindOutput("Sample 3"), nullptr);
  // The first instance was pressed up each time: by 501/1001, then 1001/1501.
  EXPECT_NEAR(f.FindOutput("Sample 1")->GetHeight(), (1.0 / 501 + 0.2 * 500 / 501) * 501 / 1001 * 1001 / 1501, 1e-12);
  EXPECT_EQ(f.OutputDeleteMode(*f.FindOutput("Volume 2")), 2);

  // The member passed names its instance, and the instance goes as a whole: 3 times 4 outputs less
  // 4 leaves 8. The third is renumbered to 2 and the sequences close up to 0 to 7.
  f.DeleteOutputGroupInstance(*f.FindOutput("Volume 2"));
  EXPECT_EQ(f.FindOutput("Sample 3"), nullptr);
  EXPECT_NE(f.FindOutput("Sample 2"), nullptr);  // the former third
  EXPECT_EQ(f.OutputCount(), 8);
  int sequence = 0;
  for (const TSountoryOutput* o = f.FirstOutput(); o != nullptr; o = o->GetNext())
    EXPECT_EQ(o->GetSequence(), sequence++);
}

TEST(FactoryGroups, PairedGroupsAreOfferedOnceAndNumberedByTheOutputs) {
  // A role template of its own: an input group and an output group of the
  // same name, any number of instances. Code 10 is no role of the program.
  const auto role = static_cast<sntRoleKind>(SntRoleCount);
  // The lambda runs once for the program, so the role is registered a single time; Register takes
  // the template over and returns the pointer kept here.
  static const TTemplateSountory* paired = [role] {
    auto tmpl = std::make_unique<TTemplateSountory>(role, "paired");
    auto ins = std::make_shared<TTemplateSountoryInOutGroup>("Band");
    ins->AddMemberFull("Band", 0.5, GHDFactor, 0, false, "", false, false, false, "");
    auto outs = std::make_shared<TTemplateSountoryInOutGroup>("Band");
    // The last argument is the wave reference name, which gets the instance number as the output's
    // name does: Band Window 2 for the second.
    outs->AddMemberFull("Band", 0.5, GHDFactor, 0, false, "", false, false, false, "Band Window");
    auto seeds = std::make_shared<TTemplateSountoryInOutGroup>("Seed");
    seeds->AddMemberFull("Seed", 0.5, GHDInteger, 0, false, "", false, false, false, "");
    tmpl->AddInputGroupUse(ins, 1.0, 0, 0);
    tmpl->AddInputGroupUse(seeds, 1.0, 0, 0);
    tmpl->AddOutputGroupUse(outs, 1.0, 0, 0);
    return TTemplateSountory::Register(std::move(tmpl));
  }();
  ASSERT_EQ(FindTemplateSountory(role), paired);

  TUnitSountory f("F", "");
  f.InitRole(role);
  std::string caption;
  bool enabled = false;
  ASSERT_TRUE(f.GetAddInputGroupMenuText(1, caption, enabled));
  EXPECT_EQ(caption, "Add Input Group Seed");  // "Band" comes with the outputs
  EXPECT_FALSE(f.GetAddInputGroupMenuText(2, caption, enabled));
  ASSERT_TRUE(f.GetAddOutputGroupMenuText(1, caption, enabled));
  EXPECT_EQ(caption, "Add Input and Output Group Band");

  f.AddInputGroupInstance(1);  // item 1 is the group its caption named
  f.AddOutputGroupInstance(1);
  f.AddOutputGroupInstance(1);
  // This call counts all input groups of the template, also the one the menu leaves out: Seed is 1
  // and Band is 2. The two output calls before it made no inputs, so Band 3 is the first input of
  // its group.
  f.AddInputGroupInstanceAt(2);  // "Band": numbered after the outputs' instances
  EXPECT_EQ(Names(f.FirstInput()), "Seed 1,Band 3");
  EXPECT_EQ(Names(f.FirstOutput()), "Band 1,Band 2");
  EXPECT_EQ(f.FindOutput("Band 2")->GetWaveRefName(), "Band Window 2");

  f.DeleteInputGroupInstance(*f.FindInput("Band 3"));
  EXPECT_EQ(Names(f.FirstInput()), "Seed 1");
  EXPECT_EQ(Names(f.FirstOutput()), "Band 1,Band 2");  // no instance 3 there
  f.DeleteInputGroupInstance(*f.FindInput("Seed 1"));
  EXPECT_EQ(Names(f.FirstInput()), "");
  // An input instance takes the output instance of its number along.
  In(f, "Band 2");
  // An entry belongs to an instance by its name, not by how it was made, so this plainly created
  // Band 2 counts as input instance 2 and removes output Band 2.
  f.DeleteInputGroupInstance(*f.FindInput("Band 2"));
  EXPECT_EQ(Names(f.FirstOutput()), "Band 1");
}

TEST(FactoryRole, EntriesAreCheckedAgainstATemplatesTypesAndDomains) {
  TUnitSountory f("F", "");
  struct Case {
    bool input;
    int kind, domain;
    int templateKind, templateDomain;
    const char* typeMessage;
    const char* domainMessage;
  };
  // The two directions are opposite: an input must accept all that the template's domain holds, an
  // output must stay within it. So All Values against Factor passes as an input and fails as an
  // output, while Integer and Time are unequal and fail both ways.
  const Case cases[] = {
      {true, GHDAllValue, 0, GHDFactor, 0, "", ""},
      {false, GHDAllValue, 0, GHDFactor, 0,
       "Output \"x\" has a valuetype domain of \"All Values\", which containes types that fall outside valuetype "
       "domain of \"Factor\".",
       ""},
      {true, GHDFactor, 0, GHDAllValue, 0,
       "Input \"x\" has a valuetype domain of \"Factor\", which cannot accept all types with valuetype domain of \"All "
       "Values\".",
       ""},
      {true, GHDInteger, 0, GHDTime, 0,
       "Input \"x\" has a valuetype domain of \"Integer\", which is unequal of valuetype domain \"Time\".", ""},
      {false, GHDTime, 0, GHDInteger, 0,
       "Output \"x\" has a valuetype domain of \"Time\", which is unequal of valuetype domain \"Integer\".", ""},
      {true, GHDFactor, VDPositive, GHDFactor, VDAllValues, "",
       "Input \"x\" has a value domain of \"Positive\", which cannot accept all values with value domain of \"All "
       "Values\"."},
      {false, GHDFactor, VDAllValues, GHDFactor, VDPositive, "",
       "Output \"x\" has a value domain of \"All Values\", which containes values that fall outside value domain of "
       "\"Positive\"."},
      {false, GHDFactor, VDPositive, GHDFactor, VDAllValues, "", ""},
  };
  for (const Case& c : cases) {
    std::unique_ptr<TSountoryInputOutput> entry(
        c.input ? static_cast<TSountoryInputOutput*>(In(f, "x", c.kind, c.domain)) : Out(f, "x", c.kind, c.domain));
    std::string typeMessage, domainMessage;
    // An empty expected message means the check must pass, so the result and the text are tested
    // together.
    EXPECT_EQ(entry->CheckTypeDomain(c.templateKind, typeMessage), std::string(c.typeMessage).empty());
    EXPECT_EQ(typeMessage, c.typeMessage);
    EXPECT_EQ(entry->CheckValueDomain(c.templateDomain, domainMessage), std::string(c.domainMessage).empty());
    EXPECT_EQ(domainMessage, c.domainMessage);
  }
}
