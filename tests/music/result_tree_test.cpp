/*
 * Checks how a piece of music is expanded into a tree of result nodes, and what those nodes then
 * tell the tree view, the player lookup and the MIDI export. A test builds parts with the builder,
 * hangs them in the music as its root, expands them and compares either a text dump or single
 * nodes with values worked out by hand. The order matters: the parts and switches must be set
 * before the expansion, and players are resolved on an expanded tree while a test's own players
 * frame is installed. The later tests swap that frame in and put the former one back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "music/MidiFile.h"
#include "music/MuzCompoundPlayer.h"
#include "music/MuzNotePlay.h"
#include "music/MuzResultTree.h"
#include "music/MuzResultTrees.h"
#include "music/MuzSelectPartItem.h"
#include "music/MuzStave.h"
#include "music/MuzTreePart.h"
#include "music/PlayersFrame.h"
#include "music/unitplay.h"
#include "tests/support/muz_builder.h"
#include "tests/support/muz_tree_sink.h"

namespace {

unitValue Integer(double v) { return unitValue(GHDInteger, v, EHNone); }

// One line per node, indented by depth: kind letter (S single, R repeat, T
// turns), count, pitch offset, positions and times.
void DumpNodes(const TTreeDataResult* node, int depth, std::ostringstream& out) {
  // A null node ends the loop at once, so a leaf needs no check before the recursion. Children are
  // written before the next sibling, which gives the lines in playing order.
  for (; node; node = node->GetNextSiblingNode()) {
    // The part's kind is used directly as an index, so the letters must stay in the numeric order
    // of the kinds.
    const char kinds[] = "SCRTr";
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << kinds[node->GetPart()->GetPartMuzKind()]
        << " c" << node->GetCount() << " p" << node->GetPitchOffset() << " " << node->GetPositionStart() << "-"
        << node->GetPositionEnd() << " t" << node->GetTimeStart() << "-" << node->GetTimeEnd() << "\n";
    DumpNodes(node->GetFirstChildNode(), depth + 1, out);
  }
}

// The members depend on their order: the staff is created from the builder, so the builder must be
// declared first. Members are destroyed in reverse, so the result tree goes before the music it
// was expanded from.
class ResultTreeTest : public ::testing::Test {
 protected:
  // A single part of `duration` whole notes (a quarter rest ends it).
  TSinglePartMuz* Single(double duration, double tempoStart = 1.0, double tempoEnd = 1.0) {
    TSinglePartMuz* part = b.NewSingle();
    // The rest is placed a quarter before the end, so Single(1.0) puts it at 0.75 and the part
    // lasts until 1.0. A duration of 0 leaves the part without a rest.
    if (duration > 0) b.Rest(part, staff, duration - 0.25);
    part->SetTempoStart(PartTempoFactor(tempoStart));
    part->SetTempoEnd(PartTempoFactor(tempoEnd));
    return part;
  }
  TLoopPartMuz* Repeat(TPartMuz* child, double count, double tempoStart = 1.0, double tempoEnd = 1.0) {
    return new TLoopPartMuz(&b.data, child, Integer(count), PartTempoFactor(tempoStart), PartTempoFactor(tempoEnd));
  }
  TSelectPartMuz* Turns(TPartMuz* child) {
    return new TSelectPartMuz(&b.data, child, PartTempoFactor(1.0), PartTempoFactor(1.0));
  }
  // SetRootChild hands back the former root, which is deleted here. Part pointers from an earlier
  // case are dead afterwards, and nodes of an earlier expansion must not be read until Fill has
  // replaced them.
  void Root(TPartMuz* part) { delete b.data.SetRootChild(part); }

  // Expands the whole music afresh.
  TTreeDataResult& Fill(TNoteStave* onlyStaff = nullptr, TNoteGroup* onlyGroup = nullptr, TPartMuz* part = nullptr) {
    // A new tree replaces the old one, so a reference or node pointer taken from an earlier Fill
    // is no longer valid. The null arguments of Fill mean no restriction to a staff, a group or a
    // part.
    root = std::make_unique<TTreeDataResult>(&b.data, nullptr, nullptr, 0, 0);
    b.data.FillResultTree(root.get(), onlyStaff, onlyGroup, part);
    return *root;
  }
  // Starts below the root, which gets no line of its own. Music that expands to nothing therefore
  // gives an empty string.
  std::string Dump() {
    std::ostringstream out;
    DumpNodes(root->GetFirstChildNode(), 0, out);
    return out.str();
  }

  MuzBuilder b;
  TNoteStave* staff = b.AddStaff();
  std::unique_ptr<TTreeDataResult> root;
};

TEST_F(ResultTreeTest, TempoRampsGiveTemposAndTimes) {
  struct Case {
    double musicTempo, tempoStart, tempoEnd;
    std::string dump;
    double nodeTempoStart, nodeTempoEnd;
  };
  // A node's tempo is the music's tempo divided by the part's factor, and its time is the length
  // times the mean of both tempos. In the second case 2/1 = 2 falls to 2/2 = 1, so 4 whole notes
  // take 4 * 1.5 = 6. In the third 1/0.5 = 2 gives 4 * 2 = 8.
  const Case cases[] = {
      {2.0, 1.0, 1.0, "S c1 p0 0-4 t0-8\n", 2.0, 2.0},
      // The factor runs from 1 to 0.5: the second half is faster.
      {2.0, 1.0, 2.0, "S c1 p0 0-4 t0-6\n", 2.0, 1.0},
      {1.0, 0.5, 0.5, "S c1 p0 0-4 t0-8\n", 2.0, 2.0},
  };
  for (const Case& c : cases) {
    b.data.SetTempo(unitValue(GHDTime, c.musicTempo, EHS, VDPositiveNotZero));
    Root(Single(4.0, c.tempoStart, c.tempoEnd));
    Fill();
    EXPECT_EQ(Dump(), c.dump) << c.tempoStart << " " << c.tempoEnd;
    const TTreeDataResult* node = root->GetFirstChildNode();
    EXPECT_DOUBLE_EQ(node->GetTempoStart(), c.nodeTempoStart);
    EXPECT_DOUBLE_EQ(node->GetTempoEnd(), c.nodeTempoEnd);
  }
}

TEST_F(ResultTreeTest, ExpansionByKind) {
  struct Case {
    const char* name;
    // A function rather than a finished part: the tree is built only when its case runs, just
    // before Root takes it and deletes that of the case before.
    std::function<TPartMuz*()> make;
    std::string dump;
  };
  // Captured by reference, so a lambda can keep the new turns here while it adds items to them.
  TSelectPartMuz* turns = nullptr;
  const Case cases[] = {
      {"repeat of 3", [&] { return Repeat(Single(1.0), 3); },
       "R c1 p0 0-3 t0-3\n  S c1 p0 0-1 t0-1\n  S c2 p0 1-2 t1-2\n  S c3 p0 2-3 t2-3\n"},
      {"repeat of 0 keeps its node", [&] { return Repeat(Single(1.0), 0); }, "R c1 p0 0-0 t0-0\n"},
      {"disabled content: a childless repeat adds no time",
       [&] {
         // The disabled single yields no nodes in either pass. The repeat still has its own node
         // of length 0, so the single after it starts at position 0.
         TSinglePartMuz* inner = Single(1.0);
         inner->SetEnablePlayAndDraw(0, nullptr);
         return new TConcatPartMuz(&b.data, Repeat(inner, 2), Single(2.0));
       },
       "R c1 p0 0-0 t0-0\nS c1 p0 0-2 t0-2\n"},
      {"concatenation makes no node", [&] { return new TConcatPartMuz(&b.data, Single(1.0), Single(2.0)); },
       "S c1 p0 0-1 t0-1\nS c1 p0 1-3 t1-3\n"},
      // Only pass 2 plays the turns, an octave up and twice as fast.
      {"turns in pass 2",
       [&] {
         // The item's count is compared with the pass of the surrounding repeat. Pass 1 lasts 1
         // and pass 2 lasts 1 + 1, hence positions 0-3. The turns take 1/2 = 0.5 in time, so the
         // whole takes 1 + 1 + 0.5 = 2.5.
         turns = Turns(Single(1.0));
         turns->AddTurnItem(Integer(2), Integer(12), PartTempoFactor(2.0));
         return Repeat(new TConcatPartMuz(&b.data, Single(1.0), turns), 2);
       },
       "R c1 p0 0-3 t0-2.5\n  S c1 p0 0-1 t0-1\n  S c2 p0 1-2 t1-2\n  T c2 p12 2-3 t2-2.5\n    S c2 p12 2-3 "
       "t2-2.5\n"},
      {"turns whose part is disabled",
       [&] {
         // Here the item does match, but the content is off. Unlike a repeat, turns then leave no
         // node of their own.
         turns = Turns(Single(1.0));
         turns->AddTurnItem(Integer(1), Integer(0), PartTempoFactor(1.0));
         turns->GetSelectPart()->SetEnablePlayAndDraw(0, nullptr);
         return turns;
       },
       ""},
      {"turns without an item of the count",
       [&] {
         // Without a repeat around it the count is 1, so an item for count 2 is not chosen.
         turns = Turns(Single(1.0));
         turns->AddTurnItem(Integer(2), Integer(0), PartTempoFactor(1.0));
         return turns;
       },
       ""},
  };
  for (const Case& c : cases) {
    Root(c.make());
    Fill();
    EXPECT_EQ(Dump(), c.dump) << c.name;
  }
  // The turns node carries the label of its turn item.
  Root(Repeat(turns = Turns(Single(1.0)), 2));
  // The item is added after the part has become the root, which is fine because the tree is
  // expanded only by the Fill that follows.
  turns->AddTurnItem(Integer(2), Integer(-3), PartTempoFactor(1.0))->SetPartLabel("bridge");
  Fill();
  // The first child of the repeat is already the turns node of pass 2, since pass 1 has no item
  // and leaves no node.
  const TTreeDataResult* turnsNode = root->GetFirstChildNode()->GetFirstChildNode();
  ASSERT_TRUE(turnsNode && turnsNode->HasTurnLabel());
  EXPECT_EQ(turnsNode->GetTurnLabel(), "bridge");
  EXPECT_EQ(turnsNode->GetPitchOffset(), -3);
  EXPECT_FALSE(root->GetFirstChildNode()->HasTurnLabel());
}

TEST_F(ResultTreeTest, TreeViewShowsEveryPass) {
  TSinglePartMuz* a = Single(1.0);
  a->SetPartLabel("A");
  TSinglePartMuz* inner = Single(1.0);
  inner->SetPartLabel("B");
  TSelectPartMuz* turns = Turns(inner);
  turns->SetPartLabel("T");
  // The item's label differs from the label of the turns on purpose: the view's line shows "T",
  // while "up" is found on the result node.
  turns->AddTurnItem(Integer(2), Integer(12), PartTempoFactor(2.0))->SetPartLabel("up");
  TLoopPartMuz* repeat = Repeat(new TConcatPartMuz(&b.data, a, turns), 2);
  repeat->SetPartLabel("R");
  TSinglePartMuz* off = Single(1.0);
  off->SetEnablePlayAndDraw(0, nullptr);
  TLoopPartMuz* silent = Repeat(off, 2);
  silent->SetPartLabel("S");
  silent->SetExpanded(0);
  Root(new TConcatPartMuz(&b.data, repeat, silent));

  RecordingTreeSink sink;
  // The tree is left empty here instead of calling Fill, because FillResultTreeView expands the
  // music into it while it feeds the sink.
  root = std::make_unique<TTreeDataResult>(&b.data, nullptr, nullptr, 0, 0);
  b.data.FillResultTreeView(sink, root.get());
  EXPECT_EQ(sink.Render(),
            "R [0] +\n"
            "  A 1 [1]\n"
            "  A 2 [1]\n"
            "  T 2 [3] +\n"
            "    B 2 [1]\n"
            "S [0]\n");
  // Each tree node carries its result node.
  ASSERT_EQ(sink.nodes.size(), 6u);
  // The sink keeps its nodes in the order of the lines above: R, A, A, T. Index 3 is thus the
  // third child of the repeat, behind the two passes of A.
  EXPECT_EQ(sink.nodes[3]->item, root->GetFirstChildNode()->GetFirstChildNode()->GetNextSiblingNode()->GetNextSiblingNode());
  EXPECT_EQ(static_cast<TTreeDataResult*>(sink.nodes[3]->item)->GetTurnLabel(), "up");
}

TEST_F(ResultTreeTest, NestedTempoRampsMultiply) {
  // The repeat slows from factor 1 to 0.5 over its two passes; each pass has
  // its own even tempo, so the product is linear per pass.
  Root(Repeat(Single(1.0), 2, 1.0, 2.0));
  Fill();
  const TTreeDataResult* first = root->GetFirstChildNode()->GetFirstChildNode();
  const TTreeDataResult* second = first->GetNextSiblingNode();
  EXPECT_DOUBLE_EQ(first->GetTempoStart(), 1.0);
  // The tempo is interpolated, not the factor: half-way between 1/1 and 1/2 lies 0.75, whereas a
  // factor of 1.5 would give 0.667. The first pass then lasts (1 + 0.75) / 2 = 0.875 and the
  // second (0.75 + 0.5) / 2 = 0.625, together 1.5.
  EXPECT_DOUBLE_EQ(first->GetTempoEnd(), 0.75);
  EXPECT_DOUBLE_EQ(second->GetTempoStart(), 0.75);
  EXPECT_DOUBLE_EQ(second->GetTempoEnd(), 0.5);
  EXPECT_DOUBLE_EQ(first->GetTimeEnd(), 0.875);
  EXPECT_DOUBLE_EQ(second->GetTimeEnd(), 1.5);
  EXPECT_DOUBLE_EQ(root->GetFirstChildNode()->GetTimeEnd(), 1.5);

  // Expanding a given part lays it out from position 0 on its own.
  TSinglePartMuz* later = Single(2.0);
  Root(new TConcatPartMuz(&b.data, Single(1.0), later));
  Fill(nullptr, nullptr, later);
  EXPECT_EQ(Dump(), "S c1 p0 0-2 t0-2\n");
}

TEST_F(ResultTreeTest, WhoGetsItems) {
  TNoteGroup* a1 = staff->GetStartNoteGroup();
  TNoteGroup* a2 = b.AddGroup(staff);
  a2->SetEnablePlay(0);
  TNoteStave* off = b.AddStaff();
  off->SetEnablePlayAndDraw(0);
  TNoteGroup* b1 = off->GetStartNoteGroup();
  TNoteGroup* b2 = b.AddGroup(off);
  Root(Single(1.0));
  struct Case {
    const char* name;
    TNoteStave* onlyStaff;
    TNoteGroup* onlyGroup;
    bool a1, a2, b1, b2;
  };
  // Asking for a staff or a group by name overrides its switch, so something that is off still
  // gets its items. When both are given the group decides, even if it belongs to another staff.
  const Case cases[] = {
      {"no restriction", nullptr, nullptr, true, false, false, false},
      {"a staff that is off", off, nullptr, false, false, true, true},
      {"a group that does not play", nullptr, a2, false, true, false, false},
      {"a group on a staff that is off", nullptr, b2, false, false, false, true},
      {"a staff and a group of another staff", staff, b2, false, false, false, true},
  };
  for (const Case& c : cases) {
    Fill(c.onlyStaff, c.onlyGroup);
    // The root holds items of its own, so the same choice must show there and in the node below
    // it.
    for (const TTreeDataResult* node : {root.get(), root->GetFirstChildNode()}) {
      EXPECT_EQ(node->FindNoteGroupItem(a1) != nullptr, c.a1) << c.name;
      EXPECT_EQ(node->FindNoteGroupItem(a2) != nullptr, c.a2) << c.name;
      EXPECT_EQ(node->FindNoteGroupItem(b1) != nullptr, c.b1) << c.name;
      EXPECT_EQ(node->FindNoteGroupItem(b2) != nullptr, c.b2) << c.name;
    }
  }
  // These lookups rely on the last case, which left a tree with items for b2 alone. A group
  // without an item gets placeholder names and factors of 0 instead of an error.
  EXPECT_EQ(root->GetPlayerName(a2), "(none)");
  EXPECT_EQ(root->GetPlayerSetName(a2), "(none)");
  EXPECT_EQ(root->GetInputVolumeFactorStart(a2), 0.0);
  EXPECT_EQ(root->GetOutputVolumeFactorEnd(a2), 0.0);
}

// The turn's player already applies to the turns node itself, while the turn's volume factors
// first appear in the node below it. The ramps multiply down the tree.
TEST_F(ResultTreeTest, TurnPlayersAndFactorsReachOnlyTheChildren) {
  TNoteGroup* group = staff->GetStartNoteGroup();
  group->SetPlayerSet("Set");
  group->SetPlayer("Piano");
  TSinglePartMuz* single = Single(2.0);
  TSelectPartMuz* turns = Turns(single);
  // Count 1 matches although there is no repeat, so this item is the one chosen.
  TCountSelectPartItem* item = turns->AddTurnItem(Integer(1), Integer(0), PartTempoFactor(1.0));
  item->SetPlayer(group, "Other", "Organ");
  item->SetInputVolumeFactor(group, PartTempoFactor(0.5));
  item->SetOutputVolumeFactor(group, PartTempoFactor(0.25));
  // The turns fade in from 0.2 to 1.0, the single part fades out from 1.0 to 0.5.
  turns->SetInputVolumeFactorStart(group, PartTempoFactor(0.2));
  single->SetInputVolumeFactorEnd(group, PartTempoFactor(0.5));
  Root(turns);
  Fill();

  const TTreeDataResult* turnsNode = root->GetFirstChildNode();
  const TTreeDataResult* singleNode = turnsNode->GetFirstChildNode();
  EXPECT_EQ(root->GetPlayerName(group), "Piano");
  EXPECT_EQ(turnsNode->GetPlayerSetName(group), "Other");
  EXPECT_EQ(turnsNode->GetPlayerName(group), "Organ");
  EXPECT_EQ(singleNode->GetPlayerName(group), "Organ");
  // The turns node: its own ramp only.
  EXPECT_DOUBLE_EQ(turnsNode->GetInputVolumeFactorStart(group), 0.2);
  EXPECT_DOUBLE_EQ(turnsNode->GetInputVolumeFactorEnd(group), 1.0);
  EXPECT_DOUBLE_EQ(turnsNode->GetOutputVolumeFactorStart(group), 1.0);
  // The single part: the turn's factor times both ramps.
  EXPECT_DOUBLE_EQ(singleNode->GetInputVolumeFactorStart(group), 0.5 * 0.2 * 1.0);
  // At the end the turns' ramp has reached 1.0 and the single part's has fallen to 0.5, so 0.5 *
  // 1.0 * 0.5 = 0.25. The export's view must give the same number.
  EXPECT_DOUBLE_EQ(singleNode->GetInputVolumeFactorEnd(group), 0.5 * 1.0 * 0.5);
  EXPECT_DOUBLE_EQ(singleNode->GetOutputVolumeFactorStart(group), 0.25);
  EXPECT_DOUBLE_EQ(singleNode->GetOutputVolumeFactorEnd(group), 0.25);

  // The export's view of the same node.
  TMidiExportGroupItem view;
  // Through the base type the lookup fills a view given by the caller and returns whether the
  // group has an item, instead of returning the item itself.
  const TMidiExportNode& exportNode = *singleNode;
  ASSERT_TRUE(exportNode.FindNoteGroupItem(group, view));
  EXPECT_DOUBLE_EQ(view.InputVolumeFactorEnd, 0.25);
  EXPECT_EQ(exportNode.GetSinglePart(), single);
  EXPECT_EQ(static_cast<const TMidiExportNode&>(*turnsNode).GetSinglePart(), nullptr);
  EXPECT_EQ(root->GetFirstChild(), turnsNode);
}

TEST_F(ResultTreeTest, CountsNotesOfPlayingGroupsInEveryPass) {
  TNoteGroup* quiet = b.AddGroup(staff);
  quiet->SetEnablePlay(0);
  TSinglePartMuz* single = b.NewSingle();
  b.Note(single, staff, 0.0, 0);
  b.Note(single, staff, 0.25, 2);
  b.Note(single, staff, 0.5, 4, 4, 0, 1, 0, noteShiftNormal, quiet);
  b.Rest(single, staff, 0.75);
  Root(Repeat(single, 3));
  // Two of the three notes belong to the playing group, so three passes give 2 * 3 = 6. Asking for
  // the quiet group alone counts its one note three times, although it is switched off.
  EXPECT_EQ(Fill().CountNotes(), 6);
  EXPECT_EQ(Fill(nullptr, quiet).CountNotes(), 3);
}

// Finds nothing and records each request as "set/player", so a test can see how often and for what
// it was asked.
struct NoPlayersFrame : TPlayersFrame {
  TCompoundPlayer* FindPlayer(const std::string& set, const std::string& player) override {
    asked.push_back(set + "/" + player);
    return nullptr;
  }
  TUnitSountory* FindFactoryDocument(const std::string&) override { return nullptr; }
  std::vector<std::string> asked;
};

TEST_F(ResultTreeTest, AMissingPlayerEndsTheResolving) {
  TNoteGroup* group = staff->GetStartNoteGroup();
  group->SetPlayerSet("s");
  group->SetPlayer("p");
  Root(Repeat(Single(1.0), 2));
  Fill();
  NoPlayersFrame frame;
  // The frame is a local object, so the former one must be installed again before this one goes
  // out of scope.
  TPlayersFrame* previous = SetPlayersFrame(&frame);
  std::string error;
  EXPECT_FALSE(root->ResolvePlayers(error));
  SetPlayersFrame(previous);
  EXPECT_EQ(error, "Cannot find Player \"p\" in Player Set \"s\".");
  // The root, the repeat and both passes concern the same group, yet there is a single request:
  // the first failure ends the work.
  EXPECT_EQ(frame.asked, std::vector<std::string>{"s/p"});
}

// Finds the players of one players document.
struct OneDocumentFrame : TPlayersFrame {
  TCompoundPlayer* FindPlayer(const std::string& set, const std::string& player) override {
    // Another set's name gives null without a look at the players, which is how an unknown set is
    // played out.
    return set == players.GetName() ? players.FindPlayer(player) : nullptr;
  }
  TUnitSountory* FindFactoryDocument(const std::string&) override { return nullptr; }
  // A player whose chain is one MIDI one-player of the program, or a reference to another player.
  TCompoundPlayer* Add(const std::string& name, double program, const std::string& refersTo = "") {
    auto* player = new TCompoundPlayer(&players, name, unitValue(GHDFactor, 1.0, EHNone, VDPositive));
    players.InsertPlayerAfter(nullptr, player);
    auto* one = new TOnePlayer(player, unitValue(GHDFactor, 1.0, EHPerc), unitValue(GHDFrequency, 0.0, EHHZ),
                               unitValue(GHDFactor, 1.0, EHNone), unitValue(GHDTime, 0.0, EHMS), false,
                               unitValue(GHDBalanceAngle, 0.0, EHNone), 0, false);
    player->InsertOnePlayerAfter(nullptr, one);
    // A given reference decides the kind of the one-player, and the program is then ignored.
    if (refersTo.empty()) {
      TMidiPlayerProps midi;
      midi.MidiProgram = unitValue(GHDInteger, program, EHNone);
      one->SetMidiPlayer(midi);
    } else {
      TReferencePlayerProps reference;
      // The reference uses the document's own name as its set, so FindPlayer above accepts it when
      // the reference is followed.
      reference.PlayerSet = players.GetName();
      reference.Player = refersTo;
      one->SetReferencePlayer(reference);
    }
    return player;
  }
  TUnitPlayers players{"Band", ""};
};

// Without a player set there is nothing to look up: the text says which note
// group lacks one and where it is chosen; a set without the player keeps the
// lookup's own text.
TEST_F(ResultTreeTest, ANoteGroupWithoutAPlayerSetSaysWhereToChooseOne) {
  const std::string staves =
      "No Player Set is chosen for Note Group \"Note Group 1\" of Staff \"Staff 1\": choose one in \"Name Player "
      "Set\" of the Music Staves dialog box (View, Dialogbox Music Staves).";
  const std::string parts =
      "No Player Set is chosen for Note Group \"Note Group 1\" of Staff \"Staff 1\" in a turn of the music's parts: "
      "choose one in \"Name Player Set\" of that turn in the Music Parts dialog box (View, Music Parts).";
  struct Case {
    const char *set, *player;
    bool turnWithoutSet;
    std::string error;
  };
  // In the third case the group's own choice is valid, but the turn replaces it with an empty set,
  // so the text must point to the turn. The last two have a set name, so they get as far as the
  // lookup.
  const Case cases[] = {
      {"", "", false, staves},  // new music
      {"", "Piano", false, staves},
      {"Band", "Piano", true, parts},
      {"Band", "", false, "Cannot find Player \"\" in Player Set \"Band\"."},
      {"Other", "Piano", false, "Cannot find Player \"Piano\" in Player Set \"Other\"."},
  };
  OneDocumentFrame frame;
  frame.Add("Piano", 1);
  TPlayersFrame* previous = SetPlayersFrame(&frame);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.set) + "/" + c.player);
    TNoteGroup* group = staff->GetStartNoteGroup();
    // The staff is shared by the cases, so both names are set anew each time.
    group->SetPlayerSet(c.set);
    group->SetPlayer(c.player);
    TSelectPartMuz* turns = Turns(Single(1.0));
    // Without an item the turns expand to nothing. The error then comes from the root's own item
    // for the group.
    if (c.turnWithoutSet)
      turns->AddTurnItem(Integer(1), Integer(0), PartTempoFactor(1.0))->SetPlayer(group, "", "Organ");
    Root(turns);
    Fill();
    std::string error;
    EXPECT_FALSE(root->ResolvePlayers(error));
    EXPECT_EQ(error, c.error);
  }
  SetPlayersFrame(previous);
}

TEST_F(ResultTreeTest, TheExportWritesEveryPassThroughTheResolvedPlayers) {
  TNoteGroup* group = staff->GetStartNoteGroup();
  group->SetPlayerSet("Band");
  group->SetPlayer("Lead");
  TSinglePartMuz* single = b.NewSingle();
  b.Note(single, staff, 0.0, 0);
  b.Note(single, staff, 0.5, 2);
  b.Rest(single, staff, 0.75);
  Root(Repeat(single, 3));

  OneDocumentFrame frame;
  frame.Add("Piano", 5);
  // "Lead" has no program of its own to play: the 0 is unused, and the 5 of "Piano" must come
  // through the reference.
  frame.Add("Lead", 0, "Piano");
  TPlayersFrame* previous = SetPlayersFrame(&frame);
  TMuzResultTrees trees;
  std::unique_ptr<TMidiExportNode> tree = trees.FillResultTree(b.data, nullptr, nullptr, nullptr);
  std::string error;
  ASSERT_TRUE(trees.ResolvePlayers(*tree, error)) << error;
  // The frame can go now, because the players are already attached to the tree and the MIDI build
  // below works from them.
  SetPlayersFrame(previous);

  // The node's player is a view of "Lead", whose one-player leads to "Piano".
  TMidiExportGroupItem item;
  // The first step down reaches the repeat, the second its first pass.
  const TMidiExportNode* pass = tree->GetFirstChild()->GetFirstChild();
  ASSERT_TRUE(pass->FindNoteGroupItem(group, item));
  ASSERT_NE(item.Player, nullptr);
  ASSERT_EQ(item.Player->CountOnePlayers(), 1);
  const TMidiOnePlayerView lead = item.Player->GetOnePlayer(0);
  EXPECT_EQ(lead.Kind, TMidiOnePlayerView::kindReference);
  ASSERT_NE(lead.Referenced, nullptr);
  EXPECT_EQ(lead.Referenced->GetOnePlayer(0).Kind, TMidiOnePlayerView::kindMidi);
  EXPECT_EQ(lead.Referenced->GetOnePlayer(0).MidiProgram, 5.0);

  std::unique_ptr<TMidiFile> model = b.data.BuildMidiFile(*tree, error, nullptr, nullptr, nullptr);
  ASSERT_TRUE(model) << error;
  // A note-on with velocity 0 means note-off in MIDI, so those are left out of the count.
  std::vector<int> noteOnTimes;
  for (int t = 0; t < model->GetTrackCount(); ++t)
    for (const TMidiFileCommand* c = model->GetTrack(t)->GetFirstCommand(); c; c = c->Next)
      if (c->Kind == midiNoteOn && static_cast<const TMidiFileNoteOnOff*>(c)->Velocity > 0)
        noteOnTimes.push_back(c->Time);
  // Two notes in three passes make 6. Stopping here on a wrong count keeps the indexes below
  // within the vector.
  ASSERT_EQ(noteOnTimes.size(), 6u);
  // Three passes of one whole note each, the second note half-way.
  EXPECT_LT(noteOnTimes[0], noteOnTimes[1]);
  // Indexes 0, 2 and 4 are the first notes of the passes. Comparing distances keeps the test
  // independent of how many ticks a whole note has.
  EXPECT_EQ(noteOnTimes[2] - noteOnTimes[0], noteOnTimes[4] - noteOnTimes[2]);
  EXPECT_EQ(noteOnTimes[1] - noteOnTimes[0], (noteOnTimes[2] - noteOnTimes[0]) / 2);
}

}  // namespace
