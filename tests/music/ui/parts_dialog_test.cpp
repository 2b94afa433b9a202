// The "Music Parts" window on a music document: its tree, the commands run
// from its actions with the trees before and after, the enabling rules, the
// protocol by which typed texts reach the model (refusals, the duplicate
// turn count, the octave), the play-and-draw box, the notices of the
// document, the sound jobs it asks for, its placement, and screenshots.
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <functional>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "music/MuzSelectPartItem.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzSymbolChecks.h"
#include "music/MuzTreePart.h"
#include "music/ui/DMusTree.h"
#include "music/unitmuzSoundJobs.h"
#include "platform/onscreen.h"
#include "tests/support/engine_state.h"
#include "tests/support/fake_muz_services.h"
#include "tests/support/leave_field.h"
#include "tests/support/muz_builder.h"
#include "tests/support/muz_file.h"
#include "tests/support/muz_part_tree.h"
#include "tests/support/recording_sound_jobs.h"
#include "tests/support/screenshots.h"
#include "tests/support/shown.h"
#include "tests/support/text_room.h"

namespace {

class FakeTreeHost : public TDlgMusTreeHost {
 public:
  QRect MainWindowRect() override { return mainRect; }
  void UncheckPartsAction() override { ++unchecks; }
  void SetHourGlass() override { calls.push_back("hourglass"); }
  void RestoreCursor() override { calls.push_back("restore"); }
  void ExportMidi(TUnitMuz*, TPartMuz* part, TMusTreeItem* node) override {
    calls.push_back(std::string("midi ") + (part ? part->GetTreeViewLabel() : "-") + (node ? " node" : ""));
  }
  std::vector<std::string> PlayerNames(const std::string& set) override {
    return set == "Band" ? std::vector<std::string>{"Piano", "Flute"} : std::vector<std::string>{};
  }
  QRect mainRect{0, 0, 400, 300};
  int unchecks = 0;
  std::vector<std::string> calls;
};

class PartsDialogTest : public MuzDocTest {
 public:
  PartsDialogTest() : dialog(nullptr, host) {}

  void Bind(const std::string& tree) {
    BuildPartTree(doc, tree);
    // A file name, so that the changed flag tells.
    doc.FileName = "song.bqm";
    // A current staff: the first symbol is selected.
    doc.SelectSymbol(doc.GetMuzData().GetFirstEnabledSymbol());
    dialog.SetDocument(&doc);
    dialog.RebuildAll();
  }
  // The node showing the label (a turn item: "turn <n>").
  QTreeWidgetItem* Node(const std::string& text) {
    for (QTreeWidgetItemIterator it(dialog.tvMusParts); *it; ++it)
      if ((*it)->text(0).toStdString() == text) return *it;
    return nullptr;
  }
  void Select(const std::string& text) {
    QTreeWidgetItem* node = Node(text);
    ASSERT_NE(node, nullptr) << text;
    dialog.tvMusParts->setCurrentItem(node);
  }
  std::string Shown() {
    QTreeWidgetItem* node = dialog.tvMusParts->currentItem();
    return node ? node->text(0).toStdString() : "-";
  }
  // Types the text over the field's, as the user does.
  static void Retype(QLineEdit* edit, const std::string& text) {
    edit->selectAll();
    if (text.empty()) QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QString::fromStdString(text));
  }
  // Types the text and leaves the field, as the user does.
  void Type(QLineEdit* edit, const std::string& text) {
    Retype(edit, text);
    LeaveField(edit);
  }
  std::string Enabled() {
    std::string names;
    for (QAction* a : {dialog.cmdInsertSingle, dialog.cmdAppendSingle, dialog.cmdAddLoop, dialog.cmdAddTurns,
                       dialog.cmdAddTurn, dialog.cmdMoveForward, dialog.cmdMoveBackward, dialog.cmdMoveForwardIn,
                       dialog.cmdMoveBackwardIn, dialog.cmdMoveForwardOut, dialog.cmdMoveBackwardOut,
                       dialog.cmdDelete, dialog.cmdMergeNextSingle, dialog.cmdMergePrevSingle, dialog.cmdGotoBegin,
                       dialog.cmdGotoEnd, dialog.cmdTreeExpand})
      if (a->isEnabled()) names += (names.empty() ? "" : " ") + a->objectName().toStdString().substr(3);
    return names;
  }

  FakeTreeHost host;
  RecordingSoundJobs jobs;
  TDlgMusTree dialog;
};

TEST_F(PartsDialogTest, TheFormAndItsTree) {
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Music Parts");
  EXPECT_EQ(dialog.HelpContext(), 52);
  EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(dialog.tcMusic->tabText(0).toStdString(), "Music Structure");
  EXPECT_EQ(dialog.tcMusic->tabText(1).toStdString(), "Music Result");
  EXPECT_EQ(dialog.tvMusParts->indentation(), 28);
  EXPECT_TRUE(dialog.HelpBtn->isHidden());
  // Menus and toolbars in their order, separators as "|".
  std::vector<std::string> menus;
  for (QAction* menu : dialog.MainMenuMuzTree->actions()) {
    std::string items = menu->text().toStdString() + ":";
    for (QAction* a : menu->menu()->actions()) items += " " + (a->isSeparator() ? "|" : a->text().toStdString());
    menus.push_back(items);
  }
  EXPECT_EQ(menus, (std::vector<std::string>{
                       "&Add: &Insert Single &Append Single | &Repeat &Turns | T&urn",
                       "&Move: &Forward &Backward | Forward into &Next Backward into &Previous | Forward &out Backward o&ut",
                       "&Delete: &Part", "&Merge: &Next Single Music Part &Previous Single Music Part",
                       "&Go To Symbol: &Begin &End", "&View: &Expand E&xpand All | &Collapse C&ollapse All"}));
  auto bar = [](QToolBar* toolbar) {
    std::string names;
    for (QAction* a : toolbar->actions()) names += (a->isSeparator() ? "|" : a->objectName().toStdString().substr(3)) + " ";
    return names;
  };
  EXPECT_EQ(bar(dialog.ToolBar1),
            "InsertSingle AddLoop AddTurns AddTurn | MoveForward MoveForwardIn MoveForwardOut | MergeNextSingle "
            "GotoBegin TreeExpand TreeExpandAll ");
  EXPECT_EQ(bar(dialog.ToolBar2),
            "AppendSingle Delete | MoveBackward MoveBackwardIn MoveBackwardOut | MergePrevSingle GotoEnd "
            "TreeCollapse TreeCollapseAll ");
  EXPECT_EQ(dialog.cmdAddTurn->toolTip().toStdString(), "Add Turn Item");
  EXPECT_EQ(dialog.cmdAddTurn->statusTip().toStdString(), "Add a new Turn Item to the selected Repeat Music Part");
  EXPECT_EQ(dialog.cmdDelete->statusTip().toStdString(), "Delete Music Part");

  // Without a document nothing is enabled and the settings are empty; the menus themselves stay.
  EXPECT_EQ(Enabled(), "");
  for (QAction* menu : dialog.MainMenuMuzTree->actions()) EXPECT_TRUE(menu->isEnabled());
  EXPECT_FALSE(dialog.editTempoTime->isEnabled());
  EXPECT_FALSE(dialog.cboContextNoteGroup->isEnabled());
  SaveScreenshot(dialog, "music_parts_empty.png");

  Bind("a R(b c) T1,2(d)");
  EXPECT_EQ(dialog.tvMusParts->topLevelItemCount(), 3) << "no node for sequences or the root";
  QTreeWidgetItem* turns = Node("turns");
  ASSERT_NE(turns, nullptr);
  EXPECT_EQ(turns->childCount(), 3);
  EXPECT_EQ(turns->child(0)->text(0).toStdString(), "turn 1");
  EXPECT_EQ(turns->child(2)->text(0).toStdString(), "d");
  EXPECT_TRUE(dialog.editTempoTime->isEnabled());
  EXPECT_EQ(dialog.editTempoTime->text().toStdString(), doc.GetMuzData().GetTempo().ToText());
  EXPECT_EQ(dialog.cboContextNoteGroup->itemText(0).toStdString(), "<all>");
  EXPECT_EQ(dialog.cboContextNoteGroup->itemText(1).toStdString(), "Staff 1 - Note Group 1");
  Select("b");
  EXPECT_EQ(doc.GetSelMusTreeItem(), FindPart(doc, "b")) << "the document remembers the selected part";
  dialog.show();
  SaveScreenshot(dialog, "music_parts_bound.png");
  const QImage shot = dialog.grab().toImage();
  EXPECT_FALSE(shot.isNull());
  EXPECT_TRUE(dialog.Row(TDlgMusTree::rowTempoStart).Field->isVisible());
}

TEST_F(PartsDialogTest, TurnItemsAreSortedByCountAndNothingElseMoves) {
  Bind("a T1(b c) d");
  auto* turns = static_cast<TSelectPartMuz*>(FindPart(doc, "T"));
  turns->AddTurnItem(unitValue(GHDInteger, 7, EHNone), unitValue(GHDInteger, 0, EHNone), PartTempoFactor(1.0));
  turns->AddTurnItem(unitValue(GHDInteger, 3, EHNone), unitValue(GHDInteger, 0, EHNone), PartTempoFactor(1.0));
  dialog.RebuildTree();
  std::vector<std::string> order;
  QTreeWidgetItem* node = Node("turns");
  for (int i = 0; i < node->childCount(); ++i) order.push_back(node->child(i)->text(0).toStdString());
  EXPECT_EQ(order, (std::vector<std::string>{"turn 1", "turn 3", "turn 7", "b", "c"}));
  EXPECT_EQ(dialog.tvMusParts->topLevelItem(0)->text(0).toStdString(), "a");
  EXPECT_EQ(dialog.tvMusParts->topLevelItem(2)->text(0).toStdString(), "d");
}

TEST_F(PartsDialogTest, LabelsAndExpandedStatesReachTheParts) {
  Bind("a R(b) T1(c)");
  doc.ClearChanged();
  Node("repeat 2")->setExpanded(false);
  EXPECT_EQ(FindPart(doc, "R")->GetExpanded(), 0);
  EXPECT_TRUE(doc.IsChanged());
  doc.ClearChanged();
  Node("b")->setText(0, "Chorus");
  EXPECT_EQ(static_cast<TLoopPartMuz*>(FindPart(doc, "R"))->GetLoopPart()->GetPartLabel(), "Chorus");
  EXPECT_TRUE(doc.IsChanged());
  Node("turn 1")->setText(0, "First time");
  auto* turns = static_cast<TSelectPartMuz*>(FindPart(doc, "T"));
  EXPECT_EQ(turns->GetSelectPartItems()->GetNext()->GetPartLabel(), "First time");
  // A rebuild keeps both.
  dialog.RebuildTree();
  EXPECT_FALSE(Node("repeat 2")->isExpanded());
  EXPECT_NE(Node("Chorus"), nullptr);
  EXPECT_NE(Node("First time"), nullptr);
}

TEST_F(PartsDialogTest, CommandsFromTheActions) {
  const struct {
    const char* tree;
    const char* node;
    QAction* TDlgMusTree::*action;
    const char* after;
    const char* selected;  // the node shown afterwards
  } cases[] = {
      {"a b", "a", &TDlgMusTree::cmdInsertSingle, "part a b", "part"},
      {"a b", "a", &TDlgMusTree::cmdAppendSingle, "a part b", "part"},
      {"a b", "b", &TDlgMusTree::cmdAddLoop, "a R(b)", "repeat 2"},
      {"a b", "a", &TDlgMusTree::cmdAddTurns, "T1(a) b", "turns"},
      {"T1,2(a)", "turns", &TDlgMusTree::cmdAddTurn, "T1,2,3(a)", "turn 3"},
      {"T1,2(a)", "turn 1", &TDlgMusTree::cmdDelete, "T2(a)", "turns"},
      {"a R(b c)", "repeat 2", &TDlgMusTree::cmdDelete, "a b c", "b"},
      {"a b c", "b", &TDlgMusTree::cmdDelete, "a c", "-"},
      {"a b c", "a", &TDlgMusTree::cmdMoveForward, "b a c", "a"},
      {"a b c", "c", &TDlgMusTree::cmdMoveBackward, "a c b", "c"},
      {"a R(b)", "a", &TDlgMusTree::cmdMoveForwardIn, "R(a b)", "a"},
      {"R(b) a", "a", &TDlgMusTree::cmdMoveBackwardIn, "R(b a)", "a"},
      {"R(a b) c", "a", &TDlgMusTree::cmdMoveBackwardOut, "a R(b) c", "a"},
      {"R(a b) c", "b", &TDlgMusTree::cmdMoveForwardOut, "R(a) b c", "b"},
      {"a b c", "a", &TDlgMusTree::cmdMergeNextSingle, "a c", "a"},
      {"a b c", "c", &TDlgMusTree::cmdMergePrevSingle, "a b", "b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tree) + " / " + c.node + " / " + (dialog.*c.action)->objectName().toStdString());
    sink.clear();
    Bind(c.tree);
    Select(c.node);
    ASSERT_TRUE((dialog.*c.action)->isEnabled());
    (dialog.*c.action)->trigger();
    doc.GetMuzData().GetStartPartMuz()->CheckParentLinks(nullptr);
    EXPECT_EQ(CompactTree(doc), c.after);
    EXPECT_EQ(Shown(), c.selected);
    EXPECT_EQ(dialog.SelectedNode, dialog.tvMusParts->currentItem());
  }
  // Deleting a single part asks; Cancel keeps it.
  Bind("a b");
  Select("a");
  sink.answerOkCancel(false);
  sink.clear();
  dialog.cmdDelete->trigger();
  EXPECT_EQ(CompactTree(doc), "a b");
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].caption, "A Single Part containing music is selected");
  EXPECT_EQ(sink.messages()[0].text, "Do you want to delete a part of music?");
  EXPECT_TRUE(sink.messages()[0].question);
}

TEST_F(PartsDialogTest, EnablingRules) {
  const struct {
    const char* tree;
    const char* node;
    const char* enabled;
  } cases[] = {
      {"a", "a", "InsertSingle AppendSingle AddLoop AddTurns GotoBegin GotoEnd"},
      {"a b", "a",
       "InsertSingle AppendSingle AddLoop AddTurns MoveForward Delete MergeNextSingle GotoBegin GotoEnd"},
      {"a b", "b",
       "InsertSingle AppendSingle AddLoop AddTurns MoveBackward Delete MergePrevSingle GotoBegin GotoEnd"},
      {"a R(b)", "a",
       "InsertSingle AppendSingle AddLoop AddTurns MoveForward MoveForwardIn Delete GotoBegin GotoEnd"},
      // The only part of a repeat: no deleting, no moving out.
      {"a R(b)", "b", "InsertSingle AppendSingle AddLoop AddTurns GotoBegin GotoEnd"},
      {"R(b c)", "b",
       "InsertSingle AppendSingle AddLoop AddTurns MoveForward MoveForwardOut MoveBackwardOut Delete MergeNextSingle "
       "GotoBegin GotoEnd"},
      {"a R(b)", "repeat 2",
       "InsertSingle AppendSingle AddLoop AddTurns MoveBackward Delete GotoBegin GotoEnd TreeExpand"},
      {"T1(b)", "turns", "InsertSingle AppendSingle AddLoop AddTurns AddTurn Delete GotoBegin GotoEnd TreeExpand"},
      // Beside its turn item the only part of turns has no part before it.
      {"T1(b)", "b", "InsertSingle AppendSingle AddLoop AddTurns GotoBegin GotoEnd"},
      {"T1(b c)", "b",
       "InsertSingle AppendSingle AddLoop AddTurns MoveForward MoveForwardOut MoveBackwardOut Delete MergeNextSingle "
       "GotoBegin GotoEnd"},
      {"T1(b)", "turn 1", "Delete"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tree) + " / " + c.node);
    Bind(c.tree);
    Select(c.node);
    EXPECT_EQ(Enabled(), c.enabled);
  }
  // A turn item: the box and the buttons are off.
  EXPECT_FALSE(dialog.chkPlayDraw->isEnabled());
  EXPECT_FALSE(dialog.btnPlay->isEnabled());
  // Neither merge is offered where the merged music would reach past the
  // last place a music file takes: b's note at that place lands a quarter
  // behind it, after a's quarter.
  Bind("a b");
  MuzBuilder music(doc.GetMuzData());
  music.Note(static_cast<TSinglePartMuz*>(FindPart(doc, "a")), Staff(), 0.0, 7);
  music.Note(static_cast<TSinglePartMuz*>(FindPart(doc, "b")), Staff(), kLastFilePosition, 7);
  dialog.RebuildAll();
  Select("a");
  EXPECT_EQ(Enabled(), "InsertSingle AppendSingle AddLoop AddTurns MoveForward Delete GotoBegin GotoEnd");
  Select("b");
  EXPECT_EQ(Enabled(), "InsertSingle AppendSingle AddLoop AddTurns MoveBackward Delete GotoBegin GotoEnd");
  // Begin selects the part's first symbol of the current staff; without a
  // current staff there is none to go to.
  Bind("a b");
  Select("b");
  dialog.cmdGotoBegin->trigger();
  ASSERT_NE(doc.GetSelectedSymbol(), nullptr);
  EXPECT_EQ(doc.GetSelectedSymbol()->GetPartMuz(), FindPart(doc, "b"));
  doc.SelectSymbol(nullptr);
  dialog.ShowNode(Node("b"));
  if (doc.GetCurrentStave() == nullptr) EXPECT_FALSE(dialog.cmdGotoBegin->isEnabled());
}

TEST_F(PartsDialogTest, RefusedTextsKeepTheNodeAndTheTab) {
  Bind("a R(b) T1,2(c)");
  Select("repeat 2");
  ASSERT_TRUE(dialog.editCount->isVisible() || dialog.RowShown(TDlgMusTree::rowCount));
  Type(dialog.editCount, "3");
  EXPECT_EQ(static_cast<TLoopPartMuz*>(FindPart(doc, "R"))->GetCount().GetValue(), 3);
  EXPECT_TRUE(sink.boxes().empty());

  doc.ClearChanged();
  Type(dialog.editCount, "three");
  ASSERT_EQ(sink.boxes().size(), 1u) << "one bad text, one box";
  EXPECT_NE(sink.boxes()[0].find("Input Error: In Count"), std::string::npos) << sink.boxes()[0];
  EXPECT_TRUE(dialog.EditRefused);
  EXPECT_EQ(dialog.RefusedNode, Node("repeat 2"));
  EXPECT_FALSE(doc.IsChanged());
  // Another node chosen by the click that left the field: it stays put,
  // without another box for the same text.
  sink.clear();
  dialog.tvMusParts->setCurrentItem(Node("a"));
  EXPECT_EQ(Shown(), "repeat 2");
  QCoreApplication::processEvents();
  EXPECT_EQ(Shown(), "repeat 2") << "also after the click is over";
  EXPECT_EQ(dialog.editCount->text().toStdString(), "three") << "the typed text stays";
  EXPECT_TRUE(sink.boxes().empty());
  // Each later road (a tab, a command, leaving the field) tries it again,
  // shows its box and stops.
  EXPECT_FALSE(dialog.CommitPending());
  QCoreApplication::processEvents();
  dialog.cmdAddLoop->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(CompactTree(doc), "a R(b) T1,2(c)");
  LeaveField(dialog.editCount);
  EXPECT_EQ(sink.boxes().size(), 3u);
  EXPECT_EQ(dialog.editCount->text().toStdString(), "three");
  // Corrected, it commits and the tree may change again.
  Retype(dialog.editCount, "4");
  EXPECT_TRUE(dialog.CommitPending());
  EXPECT_EQ(static_cast<TLoopPartMuz*>(FindPart(doc, "R"))->GetCount().GetValue(), 4);
  EXPECT_TRUE(doc.IsChanged());

  // A turn item's Count that a sibling has is refused and restored; its own Count commits nothing.
  sink.clear();
  dialog.tvMusParts->setCurrentItem(Node("turn 1"));
  EXPECT_EQ(Shown(), "turn 1");
  Type(dialog.editCount, "2");
  ASSERT_EQ(sink.boxes(), (std::vector<std::string>{"Input Error: In Count: 2 already exist"}));
  auto* first = static_cast<TCountSelectPartItem*>(static_cast<TSelectPartMuz*>(FindPart(doc, "T"))->GetSelectPartItems()->GetNext());
  EXPECT_EQ(first->GetCount().GetValue(), 1);
  sink.clear();
  doc.ClearChanged();
  Type(dialog.editCount, "1");
  EXPECT_TRUE(sink.boxes().empty());
  EXPECT_FALSE(dialog.EditRefused);
  EXPECT_FALSE(doc.IsChanged()) << "the same Count commits nothing";
  Type(dialog.editTempoFactor, "50 %");
  EXPECT_DOUBLE_EQ(first->GetTempo().GetValue(), 0.5);

  // Settings: the basic tempo and a margin under their field names.
  sink.clear();
  Type(dialog.editTimeMarginAfterResult, "-1");
  ASSERT_EQ(sink.boxes().size(), 1u);
  EXPECT_NE(sink.boxes()[0].find("Time Margin After Result"), std::string::npos) << sink.boxes()[0];
  Retype(dialog.editTimeMarginAfterResult, "2 s");
  EXPECT_TRUE(dialog.CommitPending());
  EXPECT_DOUBLE_EQ(doc.GetMuzData().GetMarginAfterResult().GetValue(), 2.0);
  Type(dialog.editTempoTime, "0.5 s");
  EXPECT_DOUBLE_EQ(doc.GetMuzData().GetTempo().GetValue(), 0.5);
}

// Every field that takes a time or a factor, typed as a user may type it (a
// note name and the text after it, a length, zero, a sign, the largest and
// smallest numbers): it is refused with its box, or the music saved with it
// opens again showing the field as before.
TCountSelectPartItem* FirstTurn(TUnitMuz& doc) {
  return static_cast<TCountSelectPartItem*>(
      static_cast<TSelectPartMuz*>(FindPart(doc, "T"))->GetSelectPartItems()->GetNext());
}

TEST_F(PartsDialogTest, EveryTypedNumberIsRefusedOrSavedAsItOpensAgain) {
  Bind("a R(b) T1,2(c)");
  struct Field {
    const char* node;  // the node whose panel shows the field; null: a setting
    QLineEdit* edit;
    const unitValue& (*value)(TUnitMuz&);
  };
  const Field fields[] = {
      {nullptr, dialog.editTempoTime, [](TUnitMuz& d) -> const unitValue& { return d.GetMuzData().GetTempo(); }},
      {nullptr, dialog.editTimeMarginBeforeNotes,
       [](TUnitMuz& d) -> const unitValue& { return d.GetMuzData().GetMarginBefore(); }},
      {nullptr, dialog.editTimeMarginAfterNotes,
       [](TUnitMuz& d) -> const unitValue& { return d.GetMuzData().GetMarginAfter(); }},
      {"a", dialog.editTempoStart, [](TUnitMuz& d) -> const unitValue& { return FindPart(d, "a")->GetTempoStart(); }},
      {"a", dialog.editTempoEnd, [](TUnitMuz& d) -> const unitValue& { return FindPart(d, "a")->GetTempoEnd(); }},
      {"repeat 2", dialog.editCount,
       [](TUnitMuz& d) -> const unitValue& { return static_cast<TLoopPartMuz*>(FindPart(d, "R"))->GetCount(); }},
      {"turn 1", dialog.editTempoFactor, [](TUnitMuz& d) -> const unitValue& { return FirstTurn(d)->GetTempo(); }},
      {"turn 1", dialog.editPitch, [](TUnitMuz& d) -> const unitValue& { return FirstTurn(d)->GetPitch(); }},
      // Last: a Count taken renames the node.
      {"turn 1", dialog.editCount, [](TUnitMuz& d) -> const unitValue& { return FirstTurn(d)->GetCount(); }},
  };
  // Besides, each whole number just inside and just past a rule of the file:
  // a turn's Count above 0, its Pitch within 127 semitones, a repeat's
  // Count at most 9999.
  const char* const texts[] = {"a4",   "abc",       "c5 and more", "3 feet", "1 km",     "0",        "-1",
                               "0.5",  "50 %",      "2 s",         "1e-320 s", "1e300 khz", "7",     "1e-300 hz",
                               "-6 dB", "12 #",     "-2",          "127",    "-127",     "128",      "-128",
                               "130",  "-500",      "9999",        "10000"};
  for (const Field& f : fields) {
    if (f.node != nullptr) Select(f.node);
    for (const char* text : texts) {
      SCOPED_TRACE(f.edit->objectName().toStdString() + ": " + text);
      const std::string before = f.value(doc).ToText();
      sink.clear();
      Type(f.edit, text);
      if (!sink.boxes().empty()) {
        ASSERT_EQ(sink.boxes().size(), 1u);
        EXPECT_EQ(sink.boxes()[0].rfind("Input Error: In ", 0), 0u) << sink.boxes()[0];
        EXPECT_EQ(f.value(doc).ToText(), before);
        // Mended, the field commits what it held.
        sink.clear();
        Type(f.edit, before);
        ASSERT_TRUE(sink.boxes().empty()) << before;
        continue;
      }
      const std::string shown = f.value(doc).ToText();
      ASSERT_TRUE(doc.SaveToFile(MuzTestFolder() + "typed.bqm"));
      TUnitMuz read("Read", "", &pref);
      std::string error;
      ASSERT_TRUE(ReadMuzText(read, ReadMuzFileBytes(MuzTestFolder() + "typed.bqm"), error)) << error;
      EXPECT_EQ(f.value(read).ToText(), shown);
      EXPECT_TRUE(sink.boxes().empty());
    }
  }
}

TEST_F(PartsDialogTest, TheOctaveOfThePitch) {
  Bind("T1(a)");
  Select("turn 1");
  const struct {
    const char* pitch;
    const char* octave;
  } cases[] = {{"25", "2"}, {"-13", "-1"}, {"-11", "0"}, {"12", "1"}, {"0", "0"}, {"", ""}};
  for (const auto& c : cases) {
    dialog.editPitch->setText(c.pitch);
    EXPECT_EQ(dialog.editOctave->text().toStdString(), c.octave) << c.pitch;
  }
  EXPECT_TRUE(sink.boxes().empty());
  // Keys show the octave of a pitch the field takes and no box: the text is
  // judged when the field is left.
  dialog.editPitch->clear();
  QTest::keyClicks(dialog.editPitch, "-");
  EXPECT_EQ(dialog.editOctave->text().toStdString(), "");
  QTest::keyClicks(dialog.editPitch, "25");
  EXPECT_EQ(dialog.editOctave->text().toStdString(), "-2");
  Retype(dialog.editPitch, "130");
  EXPECT_EQ(dialog.editOctave->text().toStdString(), "") << "past what a turn takes";
  Retype(dialog.editPitch, "1.5.");
  EXPECT_TRUE(sink.boxes().empty());
  LeaveField(dialog.editPitch);
  ASSERT_EQ(sink.boxes().size(), 1u);
  EXPECT_EQ(sink.boxes()[0], "Input Error: In Pitch: Invalid value: \"1.5.\".");
}

// The window's Repeat wraps the chosen part until a file could no longer
// hold how often the repeats play it, and a repeat's Count typed inside
// others is taken only as far as that: refused with the reader's words, or
// saved and opened again as typed.
TEST_F(PartsDialogTest, RepeatsWrapAndCountOnlyAsFarAsAFileHoldsThem) {
  Bind("a b");
  Select("a");
  for (int i = 0; i < 13; ++i) dialog.cmdAddLoop->trigger();
  EXPECT_TRUE(sink.boxes().empty());
  const std::string thirteen = CompactTree(doc);
  ASSERT_EQ(thirteen.substr(0, 28), "R(R(R(R(R(R(R(R(R(R(R(R(R(a)");
  EXPECT_EQ(Shown(), "repeat 2");
  dialog.cmdAddLoop->trigger();
  EXPECT_EQ(sink.boxes(), (std::vector<std::string>{"Music Parts: Repeats play a part at most 9999 times."}));
  EXPECT_EQ(CompactTree(doc), thirteen);
  // The outermost repeat, chosen: 3 would play a 12288 times.
  sink.clear();
  Type(dialog.editCount, "3");
  EXPECT_EQ(sink.boxes(),
            (std::vector<std::string>{"Input Error: In Count: Repeats play a part at most 9999 times."}));
  EXPECT_EQ(static_cast<TLoopPartMuz*>(FindPart(doc, "R"))->GetCount().GetValue(), 2);
  Retype(dialog.editCount, "1");
  EXPECT_TRUE(dialog.CommitPending());
  EXPECT_EQ(static_cast<TLoopPartMuz*>(FindPart(doc, "R"))->GetCount().GetValue(), 1);
  ASSERT_TRUE(doc.SaveToFile(MuzTestFolder() + "repeats.bqm"));
  TUnitMuz read("Read", "", &pref);
  std::string error;
  ASSERT_TRUE(ReadMuzText(read, ReadMuzFileBytes(MuzTestFolder() + "repeats.bqm"), error)) << error;
  EXPECT_EQ(CompactTree(read), thirteen);
  EXPECT_EQ(static_cast<TLoopPartMuz*>(FindPart(read, "R"))->GetCount().GetValue(), 1);
}

TEST_F(PartsDialogTest, ContextGroupPanelsAndTurnPlayers) {
  Bind("R(a) T1(b)");
  TNoteGroup* group = Staff()->GetStartNoteGroup();
  group->SetPlayerSet("Band");
  group->SetPlayer("Piano");
  dialog.cboContextNoteGroup->setCurrentIndex(1);
  EXPECT_EQ(dialog.ContextNoteGroup, group);
  Select("repeat 2");
  EXPECT_TRUE(dialog.RowShown(TDlgMusTree::rowVolInputStart));
  EXPECT_TRUE(dialog.editTempoStart->isReadOnly());
  EXPECT_TRUE(dialog.editCount->isReadOnly());
  Type(dialog.editVolFactorOutputEnd, "50 %");
  EXPECT_DOUBLE_EQ(FindPart(doc, "R")->GetOutputVolumeFactorEnd(group).GetValue(), 0.5);

  Select("turn 1");
  EXPECT_TRUE(dialog.RowShown(TDlgMusTree::rowAssignPlayer));
  EXPECT_FALSE(dialog.chkAssignPlayer->isChecked());
  EXPECT_FALSE(dialog.cboPlayerSet->isEnabled());
  EXPECT_EQ(dialog.cboPlayerSet->currentText().toStdString(), "Band") << "the group's own player";
  EXPECT_EQ(dialog.cboPlayer->count(), 2);
  dialog.chkAssignPlayer->click();
  auto* turn = static_cast<TCountSelectPartItem*>(static_cast<TSelectPartMuz*>(FindPart(doc, "T"))->GetSelectPartItems()->GetNext());
  std::string set, player;
  ASSERT_TRUE(turn->GetPlayer(group, set, player));
  EXPECT_EQ(set + "/" + player, "Band/Piano");
  dialog.cboPlayerSet->setEditText("Choir");
  ASSERT_TRUE(turn->GetPlayer(group, set, player));
  EXPECT_EQ(set + "/" + player, "Choir/");
  dialog.cboPlayer->setEditText("Alto");
  turn->GetPlayer(group, set, player);
  EXPECT_EQ(set + "/" + player, "Choir/Alto");
  dialog.chkAssignPlayer->click();
  EXPECT_FALSE(turn->GetPlayer(group, set, player));
}

TEST_F(PartsDialogTest, EveryRowShowsItsLabelAndValueWhole) {
  Bind("a R(b) T1,2(c)");
  dialog.show();
  std::vector<std::string> seen;
  auto check = [&](const std::string& where) {
    QApplication::processEvents();
    const std::vector<text_room::TCut> cuts = TextsWiderThanTheirRoom(&dialog);
    EXPECT_TRUE(cuts.empty()) << where << ":\n" << Describe(cuts);
    seen.push_back(where);
  };
  // Each node of the structure, with every note group and with one (the volume factors and players).
  for (int group : {0, 1}) {
    dialog.cboContextNoteGroup->setCurrentIndex(group);
    for (QTreeWidgetItemIterator it(dialog.tvMusParts); *it; ++it) {
      dialog.tvMusParts->setCurrentItem(*it);
      check((*it)->text(0).toStdString() + (group == 0 ? "" : " in a group"));
    }
  }
  // The result's nodes, read only, with their tempi in seconds and hertz.
  dialog.cboContextNoteGroup->setCurrentIndex(0);
  dialog.tcMusic->setCurrentIndex(1);
  dialog.tvMusParts->expandAll();
  for (QTreeWidgetItemIterator it(dialog.tvMusParts); *it; ++it) {
    dialog.tvMusParts->setCurrentItem(*it);
    check("result " + (*it)->text(0).toStdString());
  }
  EXPECT_GT(seen.size(), 10u);
  SaveScreenshot(dialog, "music_parts_rows.png");
}

TEST_F(PartsDialogTest, NoticesOfTheDocument) {
  Bind("a b");
  Select("b");
  TUnitMuz other{"Music 2", "", &pref};
  other.InitNew();
  // Another document's notices change nothing.
  dialog.PartsChanged(&other);
  dialog.StaveChanged(Staff(), &other);
  EXPECT_EQ(Shown(), "b");
  // A note edit with "<all>" keeps the node at its place.
  dialog.MusicChanged(&doc);
  EXPECT_EQ(Shown(), "b");
  // A context group is chosen: the note edit leaves the dialog alone.
  dialog.cboContextNoteGroup->setCurrentIndex(1);
  dialog.tvMusParts->setCurrentItem(nullptr);
  dialog.MusicChanged(&doc);
  EXPECT_EQ(Shown(), "-");
  // The group goes: the box no longer lists it and falls back to "<all>".
  TNoteGroup* group = Staff()->GetStartNoteGroup();
  auto* second = new TNoteGroup(Staff());
  Staff()->InsertNoteGroupAfter(group, second);
  dialog.NoteGroupsChanged(&doc);
  EXPECT_EQ(dialog.cboContextNoteGroup->count(), 3);
  dialog.cboContextNoteGroup->setCurrentIndex(2);
  EXPECT_EQ(dialog.ContextNoteGroup, second);
  Staff()->RemoveNoteGroup(second);
  dialog.NoteGroupChanged(second, &doc);
  delete second;
  EXPECT_EQ(dialog.ContextNoteGroup, nullptr);
  EXPECT_EQ(dialog.cboContextNoteGroup->count(), 2);
  EXPECT_EQ(dialog.cboContextNoteGroup->currentIndex(), 0);
  // Edits are recorded and committed as before.
  Select("a");
  Type(dialog.editTempoEnd, "80 %");
  EXPECT_DOUBLE_EQ(FindPart(doc, "a")->GetTempoEnd().GetValue(), 0.8);
  // The split of the music window rebuilds the tree.
  doc.SplitSinglePart(0.0001, static_cast<TSinglePartMuz*>(FindPart(doc, "b")));
  dialog.PartsChanged(&doc);
  EXPECT_EQ(dialog.tvMusParts->topLevelItemCount(), CompactTree(doc) == "a b" ? 2 : 3);
}

TEST_F(PartsDialogTest, TabSwitchesLeaveNoResultTreeBehind) {
  Bind("a R(b)");
  for (int i = 0; i < 100; ++i) {
    dialog.tcMusic->setCurrentIndex(1);
    dialog.tcMusic->setCurrentIndex(0);
  }
  EXPECT_EQ(dialog.ResultTree, nullptr);
  EXPECT_EQ(dialog.tvMusParts->topLevelItemCount(), 2);
  dialog.cboContextNoteGroup->setCurrentIndex(1);
  dialog.tcMusic->setCurrentIndex(1);
  EXPECT_FALSE(dialog.chkPlayDraw->isVisible());
  dialog.show();
  SaveScreenshot(dialog, "music_parts_result.png");
  ASSERT_NE(dialog.ResultTree, nullptr);
  EXPECT_EQ(dialog.tvMusParts->topLevelItemCount(), 2) << "the expanded music";
  dialog.tcMusic->setCurrentIndex(0);
  EXPECT_EQ(dialog.ResultTree, nullptr);
  EXPECT_EQ(dialog.tvMusParts->topLevelItemCount(), 2);
}

std::string TreeText(QTreeWidget* tree) {
  std::string text;
  std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* node) {
    text += (text.empty() ? "" : " ") + node->text(0).toStdString();
    if (node->childCount() == 0) return;
    text += " (";
    for (int i = 0; i < node->childCount(); ++i) walk(node->child(i));
    text += " )";
  };
  for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i));
  return text;
}

TEST_F(PartsDialogTest, TheResultTabShowsTheMusicAsPlayed) {
  Bind("a R(b)");
  // b lasts a whole note: a quarter rest ends it.
  auto* b = static_cast<TSinglePartMuz*>(FindPart(doc, "b"));
  b->InsertSymbol(new TRest(0.75, Staff(), 4, 0, 1, 0, b));
  dialog.tcMusic->setCurrentIndex(1);
  EXPECT_EQ(TreeText(dialog.tvMusParts), "a repeat 2 ( b 1 b 2 )");
  for (QTreeWidgetItemIterator it(dialog.tvMusParts); *it; ++it)
    EXPECT_FALSE((*it)->flags() & Qt::ItemIsEditable) << "labels are edited on the structure tab";
  Select("b 2");
  // The second pass: one whole note after the first, at one second a whole note.
  EXPECT_EQ(dialog.editTimeStart->text().toStdString(), "1 s");
  EXPECT_EQ(dialog.editTimeLength->text().toStdString(), "1 s");
  EXPECT_EQ(dialog.editPositionStart->text().toStdString(), "1");
  EXPECT_EQ(dialog.editPositionLength->text().toStdString(), "1");
  EXPECT_EQ(dialog.editTempoStart2->text().toStdString(), "1 s");
  EXPECT_EQ(dialog.editTempoStart2Extra->text().toStdString(), "1 hz");
  // A node that spans nothing shows no tempo.
  Select("a");
  EXPECT_EQ(dialog.editTempoStart2->text().toStdString(), "");
  EXPECT_EQ(dialog.editTempoEnd2Extra->text().toStdString(), "");
  Select("b 2");
  EXPECT_EQ(dialog.editPitch->text().toStdString(), "0");
  EXPECT_TRUE(dialog.editTimeStart->isReadOnly());
  EXPECT_FALSE(dialog.RowShown(TDlgMusTree::rowPlayerSet)) << "players show for a context group only";
  EXPECT_TRUE(dialog.btnPlay->isEnabled());
  // Play sounds the chosen result node.
  dialog.btnPlay->click();
  ASSERT_EQ(jobs.requests.size(), 1u);
  EXPECT_EQ(jobs.requests[0].Part, nullptr);
  EXPECT_NE(jobs.requests[0].ResultNode, nullptr);
  // With a context group the node's player and factors show.
  TNoteGroup* group = Staff()->GetStartNoteGroup();
  group->SetPlayerSet("Band");
  group->SetPlayer("Piano");
  dialog.cboContextNoteGroup->setCurrentIndex(1);
  dialog.RebuildTree();
  Select("b 2");
  EXPECT_TRUE(dialog.RowShown(TDlgMusTree::rowPlayerSet));
  EXPECT_EQ(dialog.cboPlayer->currentText().toStdString(), "Piano");
  EXPECT_EQ(dialog.editVolFactorInputStart->text().toStdString(), "100 %");
}

TEST_F(PartsDialogTest, PlayAndDrawBoxCycles) {
  Bind("a R(b c)");
  Select("b");
  EXPECT_EQ(dialog.chkPlayDraw->checkState(), Qt::Checked);
  dialog.chkPlayDraw->click();
  EXPECT_EQ(dialog.chkPlayDraw->checkState(), Qt::Unchecked);
  EXPECT_FALSE(FindPart(doc, "b")->GetEnablePlayAndDraw());
  EXPECT_FALSE(dialog.btnPlay->isEnabled());
  dialog.chkPlayDraw->click();
  EXPECT_EQ(dialog.chkPlayDraw->checkState(), Qt::Checked) << "under enabled parts grayed means checked";
  EXPECT_TRUE(dialog.btnPlay->isEnabled());
  // Under a disabled repeat the box alternates unchecked and grayed.
  FindPart(doc, "R")->SetEnablePlayAndDraw(0, &doc);
  dialog.RebuildTree();
  Select("c");
  EXPECT_EQ(dialog.chkPlayDraw->checkState(), Qt::PartiallyChecked);
  EXPECT_FALSE(dialog.btnGen->isEnabled());
  dialog.chkPlayDraw->click();
  EXPECT_EQ(dialog.chkPlayDraw->checkState(), Qt::Unchecked) << "checked means nothing under a disabled part";
  dialog.chkPlayDraw->click();
  EXPECT_EQ(dialog.chkPlayDraw->checkState(), Qt::PartiallyChecked);
  EXPECT_TRUE(FindPart(doc, "c")->GetEnablePlayAndDraw());
}

TEST_F(PartsDialogTest, SoundJobsAndTheMidiExport) {
  Bind("a R(b)");
  Select("repeat 2");
  dialog.btnPlay->click();
  dialog.btnGen->click();
  ASSERT_EQ(jobs.requests.size(), 2u);
  EXPECT_EQ(jobs.requests[0].Part, FindPart(doc, "R"));
  EXPECT_EQ(jobs.requests[0].ResultNode, nullptr);
  EXPECT_TRUE(jobs.requests[0].Play);
  EXPECT_EQ(jobs.requests[0].PlayFrom, 0);
  EXPECT_EQ(jobs.requests[0].PlayFlags, 3);
  EXPECT_FALSE(jobs.requests[1].Play);
  EXPECT_EQ(jobs.requests[1].WindowKind, "Wave");
  EXPECT_EQ(jobs.requests[1].WindowSuffix, "of Music Tree Music 1");
  dialog.btnMidiExport->click();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"hourglass", "restore", "hourglass", "restore", "hourglass",
                                                  "midi repeat 2", "restore"}));
}

TEST_F(PartsDialogTest, NothingChangesWhileAJobRuns) {
  Bind("a b");
  Select("a");
  ScopedEngineState running(engineRunning);
  Type(dialog.editTempoStart, "50 %");
  EXPECT_DOUBLE_EQ(FindPart(doc, "a")->GetTempoStart().GetValue(), 1.0);
  EXPECT_FALSE(dialog.EditRefused) << "the text goes back to the model's value";
  EXPECT_EQ(dialog.editTempoStart->text().toStdString(), FindPart(doc, "a")->GetTempoStart().ToText());
  dialog.cmdMoveForward->trigger();
  dialog.chkPlayDraw->click();
  EXPECT_EQ(CompactTree(doc), "a b");
  EXPECT_TRUE(FindPart(doc, "a")->GetEnablePlayAndDraw());
  EXPECT_TRUE(sink.boxes().empty());
}

TEST_F(PartsDialogTest, PlacedAtTheMainWindowsCornerInsideTheScreen) {
  // Shown windows are kept on the screen as the program keeps them.
  const std::unique_ptr<QObject> watch(KeepShownWindowsOnScreen(qApp));
  // The screen's free area: without the panels of the desktop.
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const struct {
    const char* name;
    QRect main;
  } cases[] = {{"small", QRect(10, 20, 300, 200)},
               {"maximised", area},
               {"far left", QRect(-5000, -5000, 300, 200)}};
  // Framed by the window system once, so that its frame is known and not guessed.
  dialog.show();
  ASSERT_TRUE(WaitUntilShown(&dialog));
  dialog.hide();
  ASSERT_TRUE(WaitUntilHidden(&dialog));
  for (const auto& c : cases) {
    host.mainRect = c.main;
    dialog.show();
    // At the corner where the screen has room for the whole frame there, else
    // at the screen's edge, once the window manager has framed and placed it.
    const int right = c.main.x() + c.main.width();
    const int bottom = c.main.y() + c.main.height();
    const auto wanted = [&] {
      const QRect frame = dialog.frameGeometry();
      const int areaRight = area.x() + area.width();
      const int areaBottom = area.y() + area.height();
      const bool roomRight = right >= area.x() && right + frame.width() <= areaRight;
      const bool roomBelow = bottom >= area.y() && bottom + frame.height() <= areaBottom;
      return QPoint(roomRight ? right : areaRight - frame.width(), roomBelow ? bottom : areaBottom - frame.height());
    };
    ASSERT_TRUE(WaitUntilShown(&dialog)) << c.name;
    EXPECT_TRUE(SpinUntil([&] { return dialog.frameGeometry().topLeft() == wanted(); }))
        << c.name << ": the frame at " << dialog.frameGeometry().left() << "," << dialog.frameGeometry().top()
        << ", wanted at " << wanted().x() << "," << wanted().y();
    dialog.hide();
    ASSERT_TRUE(WaitUntilHidden(&dialog));
  }
  EXPECT_EQ(host.unchecks, 0) << "hiding is no close";
  dialog.show();
  dialog.close();
  EXPECT_EQ(host.unchecks, 1);
}

}  // namespace
