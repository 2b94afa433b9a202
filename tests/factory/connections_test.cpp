// Connections: a target is connected or holds its own value, never both;
// the editor's rule for offering a connection; the question before one that
// can never match; what deleting a source leaves; the connection lists.
#include <gtest/gtest.h>

#include "tests/factory/factory_fixture.h"
#include "tests/support/recording_sink.h"
#include "tests/support/sountory_values.h"

TEST(Connections, ConnectedOrOwnValueNeverBoth) {
  TUnitSountory f("F", "");
  TSountoryInput* in = In(f, "in");
  TSountoryOutput* out = Out(f, "out");
  // A new target has neither a connection nor a value, so this third state exists besides the two
  // that exclude each other.
  EXPECT_FALSE(out->IsConnectedOrHasValue());

  out->SetValue(Fac(2.0));
  EXPECT_TRUE(out->IsConnectedOrHasValue());
  out->Connect(in);  // connecting empties the value
  EXPECT_EQ(out->GetSource(), in);
  EXPECT_TRUE(out->GetValue().IsEmpty());
  out->SetValue(Fac(3.0));  // a value drops the connection
  EXPECT_EQ(out->GetSource(), nullptr);
  // The connection is already gone here, so this shows that Disconnect on an unconnected target
  // does not clear its value.
  out->Disconnect();  // keeps the own value
  EXPECT_DOUBLE_EQ(out->GetValue().Number(), 3.0);

  const TSntSourceItems sources = f.FillSourceList(GHDFactor, nullptr);
  // Indices refer to the filled list: entry 0 stands for no source and entry 1 is the input "in".
  // Choosing entry 1 empties the value 3.0 just as a direct Connect does, and choosing entry 0
  // disconnects.
  out->SetSourceFromList(sources, 1);  // through the list too
  EXPECT_EQ(out->GetSource(), in);
  EXPECT_TRUE(out->GetValue().IsEmpty());
  EXPECT_EQ(out->SelectSourceInList(sources), 1);
  out->SetSourceFromList(sources, 0);
  EXPECT_EQ(out->GetSource(), nullptr);
  EXPECT_EQ(out->SelectSourceInList(sources), 0);
}

TEST(Connections, TheEditorOffersSameWavenessAndNeverTheOwnNode) {
  TUnitSountory f("F", "");
  TSountoryNode* a = Node(f, "A");
  TSountoryNode* b = Node(f, "B", {150, 20, 250, 80});
  TSountoryNodeOutput* wave = NOut(a, "wave", GHDWave);
  TSountoryNodeOutput* time = NOut(a, "time", GHDTime);
  TSountoryNodeInput* factor = NIn(b, "factor", GHDFactor);
  TSountoryNodeInput* freq = NIn(b, "freq", GHDFrequency);
  TSountoryNodeInput* own = NIn(a, "own", GHDTime);
  // The target comes first and the source second. Both must be waves or both must be something
  // else, so a wave is not offered to a factor, while a time is offered to a frequency although
  // the two units differ.
  EXPECT_FALSE(CanConnect(*factor, *wave));
  EXPECT_TRUE(CanConnect(*freq, *time));
  // Both sides are times, so it is the shared node alone that rules this connection out.
  EXPECT_FALSE(CanConnect(*own, *time));
  EXPECT_TRUE(CanConnect(*Out(f, "o", GHDWave), *In(f, "i", GHDWave)));
  // A target of kind GHDAllValue counts as not being a wave here, so a wave source is not offered
  // for it.
  EXPECT_FALSE(CanConnect(*Out(f, "p", GHDAllValue), *In(f, "j", GHDWave)));
}

TEST(Connections, ANeverMatchingConnectionAsksFirst) {
  RecordingSink sink;
  TUnitSountory f("F", "");
  TSountoryInput* text = In(f, "Text", GHDString);
  TSountoryOutput* file = Out(f, "File", GHDFile);
  TSountoryNode* node = Node(f, "N");
  TSountoryNodeOutput* integer = NOut(node, "Int", GHDInteger);
  TSountoryNodeInput* factor = NIn(Node(f, "M", {150, 20, 250, 80}), "Factor", GHDFactor);

  // String into File matches partly: connected without a question.
  EXPECT_TRUE(file->ConnectChecked(text));
  EXPECT_EQ(file->GetSource(), text);
  EXPECT_TRUE(sink.messages().empty());

  // Integer into Factor never matches: Cancel leaves the target as it was.
  factor->SetValue(Fac(1.5));
  // The answer has to be given to the sink before ConnectChecked asks its question.
  sink.answerOkCancel(false);
  EXPECT_FALSE(factor->ConnectChecked(integer));
  EXPECT_EQ(factor->GetSource(), nullptr);
  EXPECT_DOUBLE_EQ(factor->GetValue().Number(), 1.5);
  ASSERT_EQ(sink.messages().size(), 1u);
  // A copy, so the checks below don't depend on what the sink records afterwards.
  const RecordedMessage asked = sink.messages()[0];
  EXPECT_TRUE(asked.question);
  EXPECT_EQ(asked.text, "Values out from the Source of this connection will never match the Target.");
  // The source is named first and the target second, each with its node's name in front.
  EXPECT_EQ(asked.caption, "Make Connection between \"N.Int\" and \"M.Factor\"");
  EXPECT_EQ(asked.icon, TMessageIcon::warning);

  sink.answerOkCancel(true);
  EXPECT_TRUE(factor->ConnectChecked(integer));
  EXPECT_EQ(factor->GetSource(), integer);
  // Agreeing to the warning has the same effect as a direct Connect: the value 1.5 that survived
  // the Cancel is now emptied.
  EXPECT_TRUE(factor->GetValue().IsEmpty());
}

TEST(Connections, ADeletedSourceLeavesItsTargetsUnconnectedAndEmpty) {
  TUnitSountory f("F", "");
  TSountoryInput* in = In(f, "in");
  TSountoryOutput* o1 = Out(f, "o1");
  TSountoryOutput* o2 = Out(f, "o2");
  TSountoryNode* node = Node(f, "N");
  TSountoryNodeInput* ni = NIn(node, "x");
  TSountoryNodeOutput* no = NOut(node, "y");
  TSountoryNodeInput* other = NIn(Node(f, "M", {150, 20, 250, 80}), "z");
  // The casts give the list one common element type, since outputs and node inputs are pointers to
  // different classes.
  for (TSountoryOutputTarget* t : {static_cast<TSountoryOutputTarget*>(o1), static_cast<TSountoryOutputTarget*>(o2),
                                   static_cast<TSountoryOutputTarget*>(ni)}) {
    t->Connect(in);
  }
  other->Connect(no);
  // Replaces the connection to "in" made in the loop. Deleting "in" must therefore leave o2 alone,
  // which is checked below.
  o2->Connect(no);
  delete in;
  EXPECT_EQ(o1->GetSource(), nullptr);
  EXPECT_EQ(ni->GetSource(), nullptr);
  EXPECT_TRUE(o1->GetValue().IsEmpty());
  EXPECT_EQ(o2->GetSource(), no);
  // Takes the node's inputs and outputs along, so ni and no must not be used after this line. The
  // targets of the deleted output lie outside the node and have to lose their source.
  delete node;  // its output goes with it
  EXPECT_EQ(other->GetSource(), nullptr);
  EXPECT_EQ(o2->GetSource(), nullptr);
}

TEST(Connections, ListsCountsAndSelections) {
  RecordingSink sink;
  TUnitSountory f("F", "");
  TSountoryInput* in = In(f, "In");
  In(f, "Snd", GHDWave);
  TSountoryOutput* out = Out(f, "Out");
  Out(f, "OutWave", GHDWave);
  TSountoryNode* a = Node(f, "A");
  TSountoryNode* b = Node(f, "B", {150, 20, 250, 80});
  TSountoryNodeInput* ax = NIn(a, "x");
  NOut(a, "y");
  TSountoryNodeInput* bx = NIn(b, "x");
  NOut(b, "y");

  // Passing node A leaves out its own output y, and asking for a time leaves out the wave input
  // Snd. What remains is the entry for no source, In and B.y.
  const TSntSourceItems sources = f.FillSourceList(GHDTime, a);
  ASSERT_EQ(sources.size(), 3u);
  EXPECT_EQ(sources[0].Text, "<none>");
  EXPECT_EQ(sources[0].Object, nullptr);
  EXPECT_EQ(sources[1].Text, "In <Input>");
  EXPECT_EQ(sources[2].Text, "B.y <Node Output>");
  const TSntTargetItems targets = f.FillTargetList(GHDFactor, nullptr);
  std::vector<std::string> texts;
  for (const auto& item : targets) texts.push_back(item.Text);
  // The unit's outputs come before the node inputs, and node B comes before A although A was added
  // first. The indices used below depend on this order.
  EXPECT_EQ(texts, (std::vector<std::string>{"<none>", "Out <Output>", "B.x <Node Input>", "A.x <Node Input>"}));

  // Out and A.x selected; B.x listed but not selected; OutWave (fed across
  // Wave-ness, as files may have it) not listed at all.
  bx->Connect(in);
  TSountoryOutput* outWave = f.FindOutput("OutWave");
  outWave->Connect(in);
  // Makes the selection the complete set of targets of "in": entries 1 and 3, Out and A.x, are
  // connected, and targets not selected lose this source, even OutWave, which the list doesn't
  // contain.
  in->SetTargetsFromList(targets, {1, 3});
  EXPECT_EQ(out->GetSource(), in);
  EXPECT_EQ(ax->GetSource(), in);
  EXPECT_EQ(bx->GetSource(), nullptr);
  EXPECT_EQ(outWave->GetSource(), nullptr);
  TSntSelection selection;
  EXPECT_EQ(f.SelectTargetsOfSource(targets, in, selection), 2);
  EXPECT_EQ(selection, (TSntSelection{1, 3}));

  // Entry 0 stands for no target, so selecting it disconnects the targets that "in" still has.
  // With none left, SelectTargetsInList reports entry 0 in turn.
  in->SetTargetsFromList(targets, {0});
  EXPECT_EQ(out->GetSource(), nullptr);
  EXPECT_EQ(ax->GetSource(), nullptr);
  EXPECT_EQ(in->SelectTargetsInList(targets), (TSntSelection{0}));
  EXPECT_TRUE(sink.messages().empty());

  ax->Connect(in);
  // Starting at -1 makes a count that was never written differ from a real zero.
  int others = -1, fed = -1, count = -1, connected = -1;
  // The one target fed is A.x, connected just above. Out is the other possible target, and passing
  // node B leaves out B.x.
  in->CountTargets(others, fed, GHDFactor, b);
  EXPECT_EQ(fed, 1);
  EXPECT_EQ(others, 1);  // Out; B's inputs are skipped
  // Seen from the target A.x: "in" is its present source and counts as connected, B.y is the other
  // possible one, and the output y of node A itself is left out.
  ax->CountSources(count, connected, GHDFactor, a);
  EXPECT_EQ(connected, 1);
  EXPECT_EQ(count, 1);  // B.y; In is its own source
}

TEST(Connections, NodeConnectionCountsAndDisconnectAll) {
  TUnitSountory f("F", "");
  TSountoryNode* a = Node(f, "A");
  TSountoryNode* b = Node(f, "B", {150, 20, 250, 80});
  TSountoryNodeInput* ax = NIn(a, "x");
  TSountoryNodeInput* aw = NIn(a, "w", GHDWave);
  TSountoryNodeOutput* ay = NOut(a, "y");
  TSountoryNodeOutput* av = NOut(a, "v", GHDWave);
  TSountoryNodeInput* bx = NIn(b, "x");
  TSountoryNodeInput* bw = NIn(b, "w", GHDWave);
  TSountoryOutput* out = Out(f, "out");
  ax->Connect(In(f, "in"));
  bx->Connect(ay);
  bw->Connect(av);
  out->Connect(ay);
  aw->Connect(av);  // on the node itself: not counted
  // The sum is 5: the inputs x and w of A are fed, which gives 2, and outside the node y feeds B.x
  // and out while v feeds B.w, which gives 3. The connection from v to w enters the sum once.
  EXPECT_EQ(a->CountConnections(), 2 + 3);
  // Works in both directions: the node's inputs lose their sources, and targets elsewhere that
  // were fed by its outputs lose theirs.
  a->DisconnectAll();
  EXPECT_EQ(a->CountConnections(), 0);
  EXPECT_EQ(bx->GetSource(), nullptr);
  EXPECT_EQ(out->GetSource(), nullptr);
}
