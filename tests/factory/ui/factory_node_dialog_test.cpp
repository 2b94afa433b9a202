// "Properties Factory Node" and the popup's "Add Factory Node...": the
// factories listed per node kind, the proposed names, when OK is enabled,
// the checks and writes of OK, the rectangle correction that moves nothing
// before OK, and a new node that takes the ports of the factory it uses.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <memory>

#include <gtest/gtest.h>

#include "factory/runtime/sntRuntime.h"
#include "factory/sntObjectMenu.h"
#include "factory/ui/DSntUserNodeProps.h"
#include "factory/ui/FactoryObjectPopup.h"
#include "factory/ui/FormSountories.h"
#include "factory/ui/ViewSountory.h"
#include "tests/factory/factory_fixture.h"
#include "tests/support/builtin_templates.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/factories_popup_window.h"
#include "tests/support/recording_sink.h"
#include "tests/support/shown.h"

namespace {

// Runs the factory node dialog against factories and nodes held in memory. The fixture keeps the
// owning factory beside a set of open ones and shows the dialog either for a node still to be made
// or for one that exists. The tests set the dialog's controls directly, click OK or Cancel, then
// read back the node, the owner's node list and the messages gathered by the sink. The last test
// takes the longer way through the popup of a factories window, where a driver callback works the
// dialog while the menu command is still running.
std::vector<std::string> Items(const QComboBox* combo) {
  std::vector<std::string> items;
  for (int i = 0; i < combo->count(); ++i) items.push_back(combo->itemText(i).toStdString());
  return items;
}

// The owning factory F and one open factory of each role the node kinds use.
struct FactoryNodeDialog : ::testing::Test {
  void SetUp() override {
    InstallBuiltinTemplates();
    // Player's role belongs to none of the node kinds, so this factory must stay out of every
    // expected list below.
    const std::pair<const char*, sntRoleKind> roles[] = {
        {"Sampler", sntRoleLoopMix},   {"Shape", sntRoleFormulaWave},     {"Counter", sntRoleCounterIterator},
        {"Rows", sntRoleTableIterator}, {"Files", sntRoleFileIterator},  {"Act", sntRoleActions},
        {"Helper", sntRoleFree},       {"Player", sntRoleNotePlayer},
    };
    for (const auto& [name, role] : roles) {
      open.push_back(std::make_unique<TUnitSountory>(name, ""));
      open.back()->SetSntRoleKind(role);
    }
    f.SetRectangle({25, 15, 800, 600});
  }
  // The returned function builds its list anew at each call, so a factory erased from open while a
  // dialog is up is gone at the next change of kind. It puts the owner f first, which leaves it to
  // the dialog to drop f from the choices. The pointers are borrowed: the fixture keeps the
  // factories.
  TDlgSntUserNodeProps::TOpenFactories Open() {
    return [this] {
      std::vector<TUnitSountory*> all{&f};
      for (auto& factory : open) all.push_back(factory.get());
      return all;
    };
  }
  // Shows the dialog for a node that does not exist yet: it gets the owner f and the rectangle the
  // node would have. Node() gives the result after OK.
  std::unique_ptr<TDlgSntUserNodeProps> New(bool editable = true) {
    auto d = std::make_unique<TDlgSntUserNodeProps>(nullptr, editable, &f, TSntRect{200, 200, 320, 305}, Open());
    d->show();
    // The keys go to the dialog once the window manager has made it active.
    EXPECT_TRUE(WaitUntilActive(d.get()));
    return d;
  }
  // Shows the dialog for an existing node, which OK changes in place; the kind can then no longer
  // be chosen.
  std::unique_ptr<TDlgSntUserNodeProps> Edit(TSountoryNodeUseFactory* node, bool editable = true) {
    auto d = std::make_unique<TDlgSntUserNodeProps>(nullptr, editable, node, Open());
    d->show();
    // The keys go to the dialog once the window manager has made it active.
    EXPECT_TRUE(WaitUntilActive(d.get()));
    return d;
  }
  // Gathers messages over the whole test and is not emptied between dialogs, so a test with
  // several dialogs has to count from where it stood.
  RecordingSink sink;
  TUnitSountory f{"F", ""};
  std::vector<std::unique_ptr<TUnitSountory>> open;
};

}  // namespace

TEST_F(FactoryNodeDialog, EachKindListsTheFactoriesOfItsRoles) {
  struct Case {
    // Position in cboNodeKinds, not a value of sntNodeKind.
    int kindIndex;
    std::vector<std::string> listed;
    // Whether the choice of when the runtime object is created shows; only the first four kinds
    // have it.
    bool radioGroup;
  };
  const Case cases[] = {
      {0, {"Sampler"}, true},
      {1, {"Shape"}, true},
      {2, {"Counter"}, true},
      {3, {"Rows"}, true},
      // The iterators before the action factories.
      {4, {"Counter", "Rows", "Files", "Act"}, false},
      // Custom factories only, the owning one left out.
      {5, {"Helper"}, false},
  };
  auto d = New();
  EXPECT_EQ(d->windowTitle(), "Properties Factory Node");
  ASSERT_EQ(d->cboNodeKinds->count(), 6);
  EXPECT_EQ(d->cboNodeKinds->itemText(0), "Factory Node Mix Loop");
  EXPECT_EQ(d->cboNodeKinds->itemText(5), "Factory Node Direct");
  // One dialog goes through all the kinds, so each change has to replace the list, select its
  // first factory and propose that factory's name, with nothing left from the kind before.
  for (const Case& c : cases) {
    d->cboNodeKinds->setCurrentIndex(c.kindIndex);
    EXPECT_EQ(Items(d->cboSountory), c.listed) << c.kindIndex;
    EXPECT_EQ(d->cboSountory->currentIndex(), 0) << c.kindIndex;
    EXPECT_EQ(d->rgrCreateRuntimeObject->isVisibleTo(d.get()), c.radioGroup) << c.kindIndex;
    EXPECT_TRUE(d->OKBtn->isEnabled()) << c.kindIndex;
    EXPECT_EQ(d->editName->text().toStdString(), c.listed.front()) << c.kindIndex;
  }
  // No open factory of the kind's roles: an empty list, OK disabled.
  open.erase(open.begin());  // Sampler
  // The loop ended on kind 5, so this is a real change of index and the list is built again
  // without Sampler. Setting the index it already had would signal nothing.
  d->cboNodeKinds->setCurrentIndex(0);
  EXPECT_EQ(d->cboSountory->count(), 0);
  EXPECT_FALSE(d->OKBtn->isEnabled());
  EXPECT_TRUE(sink.messages().empty());
}

TEST_F(FactoryNodeDialog, TheProposedNameAvoidsTakenNamesUntilTheUserTypesOne) {
  // Names are taken by nodes, not by the factories they use: this node uses Helper but is called
  // Counter, so the first proposal for factory Counter becomes "Counter 2".
  new TSountoryNodeDirect("Counter", "Helper", &f, {20, 20, 120, 80});
  auto d = New();
  d->cboNodeKinds->setCurrentIndex(2);
  EXPECT_EQ(d->editName->text(), "Counter 2");
  // Added while the dialog is open, so the next proposal has to look at f's nodes again. Counter
  // and "Counter 2" are both taken by then, which gives "Counter 3".
  new TSountoryNodeDirect("Counter 2", "Helper", &f, {20, 100, 120, 160});
  d->cboNodeKinds->setCurrentIndex(4);
  // Kind 4 lists Counter, Rows, Files, Act, so 1 is Rows, whose name is free, and 0 is Counter
  // again.
  d->cboSountory->setCurrentIndex(1);
  EXPECT_EQ(d->editName->text(), "Rows");
  d->cboSountory->setCurrentIndex(0);
  EXPECT_EQ(d->editName->text(), "Counter 3");
  d->editName->setText("Mine");
  // Act and then Helper would each bring a new proposal; the typed name has to outlast a change of
  // factory as well as a change of kind.
  d->cboSountory->setCurrentIndex(3);
  d->cboNodeKinds->setCurrentIndex(5);
  EXPECT_EQ(d->editName->text(), "Mine");
  d->OKBtn->click();
  ASSERT_NE(d->Node(), nullptr);
  EXPECT_EQ(d->Node()->GetName(), "Mine");
  // 0 marks a name of the user's own, 1 a proposed one. The flag decides whether a later change of
  // factory may rename the node.
  EXPECT_EQ(d->Node()->DefaultName, 0);
}

TEST_F(FactoryNodeDialog, EditingANodeWhoseFactoryIsNotOpen) {
  // No open factory is called Gone, so the node's factory name has no entry in the list.
  auto* node = new TSountoryNodeSimpleLoop("Loop", "Gone", &f, {20, 20, 120, 80});
  // Makes "Loop" the node's own name. With the flag left as the constructor sets it, the dialog
  // would show the factory's name, as it does for node D in the read-only test.
  node->DefaultName = 0;
  // This and RunAlways differ from what an untouched dialog gives a new node, so finding them in
  // the controls proves that they were read from the node.
  node->CreateRuntimeKind = CreateRuntimeForIteration;
  node->RunAlways = 1;
  auto d = Edit(node);
  EXPECT_EQ(d->cboNodeKinds->currentIndex(), 2);
  EXPECT_FALSE(d->cboNodeKinds->isEnabled());
  EXPECT_EQ(Items(d->cboSountory), std::vector<std::string>{"Counter"});
  // -1 is Qt's index for no selection. The missing factory is not added to the list, yet
  // FactoryText still tells its name, and OK stays disabled until an open one is chosen.
  EXPECT_EQ(d->cboSountory->currentIndex(), -1);
  EXPECT_EQ(d->FactoryText(), "Gone");
  EXPECT_EQ(d->editName->text(), "Loop");
  EXPECT_TRUE(d->chkRunAlways->isChecked());
  EXPECT_TRUE(d->rbtRuntimeForIteration->isChecked());
  EXPECT_EQ(d->editLeft->text(), "20");
  EXPECT_FALSE(d->OKBtn->isEnabled());
  // Choosing an open factory enables OK, which then writes it.
  d->cboSountory->setCurrentIndex(0);
  EXPECT_TRUE(d->OKBtn->isEnabled());
  // Choosing Counter proposes no name here, because "Loop" is the node's own.
  EXPECT_EQ(d->editName->text(), "Loop");
  d->OKBtn->click();
  EXPECT_EQ(d->result(), QDialog::Accepted);
  EXPECT_EQ(node->GetNameFactory(), "Counter");
  EXPECT_EQ(node->GetName(), "Loop");
  EXPECT_EQ(node->CreateRuntimeKind, CreateRuntimeForIteration);
  // The same node object is still the only one in f, so OK changed it and did not replace it or
  // add a second.
  EXPECT_EQ(f.FirstNode(), node);
  EXPECT_EQ(node->GetNext(), nullptr);
}

TEST_F(FactoryNodeDialog, NotEditableLeavesOnlyTheRectangleAndTheRuntimeChoice) {
  auto* node = new TSountoryNodeDirect("D", "Helper", &f, {20, 20, 120, 80});
  auto d = Edit(node, false);
  for (QWidget* control : std::initializer_list<QWidget*>{d->editName, d->cboNodeKinds, d->cboSountory,
                                                          d->chkRunAlways})
    EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
  for (QWidget* control : std::initializer_list<QWidget*>{d->editLeft, d->editRight, d->editTop, d->editBottom,
                                                          d->rgrCreateRuntimeObject})
    EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
  EXPECT_EQ(d->editName->text(), "Helper");  // still bears its default name
  // Only Bottom is changed, from 80 to 90. OK has to write it even though the node is not
  // editable, and leave the factory as it was.
  d->editBottom->setText("90");
  d->OKBtn->click();
  EXPECT_EQ(node->GetRectangle(), (TSntRect{20, 20, 120, 90}));
  EXPECT_EQ(node->GetNameFactory(), "Helper");
}

TEST_F(FactoryNodeDialog, OKReportsEachFailedCheckAndChangesNothing) {
  // Gives the name clash its partner; it lies well to the right of N, so the two rectangles do not
  // meet.
  new TSountoryNodeDirect("Taken", "Helper", &f, {200, 20, 300, 80});
  auto* node = new TSountoryNodeDirect("N", "Helper", &f, {20, 20, 120, 80});
  // The dialog then shows and checks "N" itself and not the factory's name.
  node->DefaultName = 0;
  struct Case {
    // Puts the wrong input into a dialog that is already showing, before OK is clicked.
    std::function<void(TDlgSntUserNodeProps&)> edit;
    std::vector<std::string> boxes;  // their beginnings, in order
  };
  const Case cases[] = {
      {[](TDlgSntUserNodeProps& d) { d.editName->setText("Taken"); }, {"A Node with name \"Taken\" already exists."}},
      {[](TDlgSntUserNodeProps& d) { d.editName->setText(QString::fromUtf8("Dr\u20acms")); },
       {"In Name: The text holds the character U+20AC"}},
      {[](TDlgSntUserNodeProps& d) { d.editTop->setText("x"); }, {"In Rectangle Top"}},
      // Right is read before Top; after the first failure the rest are
      // skipped, but the name is still checked.
      {[](TDlgSntUserNodeProps& d) {
         d.editTop->setText("x");
         d.editRight->setText("-4");
         d.editName->setText("Taken");
       },
       {"In Rectangle Right", "A Node with name \"Taken\" already exists."}},
  };
  // Each case opens a new dialog on the same node, so a case that changed the node would also
  // spoil the ones after it.
  for (const Case& c : cases) {
    auto d = Edit(node);
    // The sink still holds the messages of earlier cases; this case's own start at this index.
    const std::size_t before = sink.messages().size();
    c.edit(*d);
    d->OKBtn->click();
    const auto boxes = sink.messages();
    // Has to stop the test on a mismatch, since the loop below indexes boxes by the expected
    // count.
    ASSERT_EQ(boxes.size() - before, c.boxes.size());
    for (std::size_t i = 0; i < c.boxes.size(); ++i) {
      // Searching backwards from position 0 can match only at the very start, so this compares the
      // beginning of the message and leaves its remaining words free.
      EXPECT_EQ(boxes[before + i].text.rfind(c.boxes[i], 0), 0u) << boxes[before + i].text;
      EXPECT_EQ(boxes[before + i].caption, "Input Error");
    }
    // A failed check keeps the dialog open with the input in it.
    EXPECT_TRUE(d->isVisible());
    // Cancel then closes and the node is as it was.
    d->CancelBtn->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(node->GetName(), "N");
    EXPECT_EQ(node->GetRectangle(), (TSntRect{20, 20, 120, 80}));
  }
}

TEST_F(FactoryNodeDialog, OKMakesTheNodeOfTheChosenKind) {
  struct Case {
    int kindIndex;
    sntNodeKind kind;
    bool iteration;
  };
  const Case cases[] = {{0, sntNodeMixLoop, true},         {1, sntNodeFormulaWave, false},
                        {2, sntNodeSimpleLoop, true},      {3, sntNodeTableSimpleLoop, false},
                        {4, sntNodeAction, false},         {5, sntNodeDirect, false}};
  // Each node is 60 high and starts 80 below the last, so they never overlap. The sixth goes from
  // 420 to 480, still inside f's height of 600, so no correction applies and the rectangles can be
  // compared exactly.
  int top = 20;
  for (const Case& c : cases) {
    // Built here and not by New, because each node needs a rectangle of its own. No focus changes
    // are tested, so there is no wait for the window to become active.
    auto d = std::make_unique<TDlgSntUserNodeProps>(nullptr, true, &f, TSntRect{20, top, 140, top + 60}, Open());
    d->show();
    d->cboNodeKinds->setCurrentIndex(c.kindIndex);
    const std::string used = d->cboSountory->currentText().toStdString();
    d->chkRunAlways->setChecked(c.iteration);
    // Only kinds 0 and 2 ask for this, and both show the radio group; kinds 4 and 5 hide it.
    if (c.iteration) d->rbtRuntimeForIteration->setChecked(true);
    EXPECT_EQ(d->Node(), nullptr);
    d->OKBtn->click();
    TSountoryNodeUseFactory* node = d->Node();
    ASSERT_NE(node, nullptr) << c.kindIndex;
    EXPECT_EQ(node->GetSntNodeKind(), c.kind);
    EXPECT_EQ(node->GetFactory(), &f);
    EXPECT_EQ(f.FindNode(node->GetName()), node);
    EXPECT_EQ(node->GetNameFactory(), used);
    // A proposed name counts as a default one even when it had to be altered. Kind 4 uses Counter,
    // whose name the node of kind 2 already has, so that node gets a numbered name and still has 1
    // here.
    EXPECT_EQ(node->DefaultName, 1);
    EXPECT_EQ(node->RunAlways, c.iteration ? 1 : 0);
    EXPECT_EQ(node->CreateRuntimeKind, c.iteration ? CreateRuntimeForIteration : CreateRuntimeForNode);
    EXPECT_EQ(node->GetRectangle(), (TSntRect{20, top, 140, top + 60}));
    EXPECT_EQ(node->InputCount() + node->OutputCount(), 0);  // the caller synchronises
    top += 80;
  }
  EXPECT_TRUE(sink.messages().empty());
}

TEST_F(FactoryNodeDialog, RectangleEditsCorrectWithoutMovingNeighbours) {
  // The mode in which moving a node may push its neighbours. R starts only 10 to the right of N,
  // so a correction that really moved N could show up as a change in R.
  f.SetNodesCombination(SntNodesComb::NodesShift);
  auto* node = new TSountoryNodeDirect("N", "Helper", &f, {20, 20, 120, 80});
  auto* right = new TSountoryNodeDirect("R", "Helper", &f, {130, 20, 230, 80});
  auto d = Edit(node);
  // The correction runs when an edit loses the focus, and setText alone does not cause that. Left
  // needs the focus first so that moving on to Right makes it lose it.
  d->editLeft->setFocus();
  d->editLeft->setText("5");
  d->editRight->setFocus();  // leaves Left
  QApplication::processEvents();
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages().back().text, "Field Rectangle Left is corrected.");
  EXPECT_EQ(sink.messages().back().caption, "Input Error");
  EXPECT_EQ(d->editLeft->text(), "15");
  // 200 would reach past R's left edge at 130. Cancel has to drop this and the corrected Left
  // together.
  d->editRight->setText("200");
  d->CancelBtn->click();
  EXPECT_EQ(node->GetRectangle(), (TSntRect{20, 20, 120, 80}));
  EXPECT_EQ(right->GetRectangle(), (TSntRect{130, 20, 230, 80}));

  // OK applies what is entered through the same correction, even when the
  // edit was never left; the neighbour stays.
  d = Edit(node);
  // With Right left at 120, the entries 5, 0, 120, 10 come out as 15, 2, 120, 25: Left and Top are
  // raised, and Bottom is moved down to 25.
  d->editLeft->setText("5");
  d->editTop->setText("0");
  d->editBottom->setText("10");
  d->OKBtn->click();
  EXPECT_EQ(d->result(), QDialog::Accepted);
  EXPECT_EQ(node->GetRectangle(), (TSntRect{15, 2, 120, 25}));
  EXPECT_EQ(right->GetRectangle(), (TSntRect{130, 20, 230, 80}));
}

// The popup end to end: the node is made only on OK, takes the ports of the
// factory it uses and its size from them; Properties resynchronises.
TEST_F(FactoryNodeDialog, ThePopupAddsAFactoryNodeOrNothingOnCancel) {
  FactoriesPopupWindow factories;
  factories.Open();
  std::unique_ptr<TFormFactories>& window = factories.window;
  TFactoryObjectPopup* popup = factories.popup;
  auto* helper = new TUnitSountory("Helper", "");
  In(*helper, "Level");
  In(*helper, "Speed");
  Out(*helper, "Result");
  auto* other = new TUnitSountory("Other", "");
  In(*other, "Gain");
  auto* g = new TUnitSountory("Host", "");
  for (TUnitSountory* factory : {helper, other, g}) window->AddFactory(factory);
  window->ShowFactory(g);
  // Building the factories may have marked them modified. Clearing both makes the later checks
  // tell what the commands did: the host changes, the factory that is merely used does not.
  g->ClearModified();
  helper->ClearModified();
  // Each press fits the popup to what lies under the point, after which a command can be executed
  // without the menu on screen.
  const auto rightClick = [&](TSntPoint p) { factories.PressThenClosePopup(p); };
  rightClick({200, 150});
  EXPECT_TRUE(popup->Action(pmuAddFactoryNode)->isEnabled());

  bool accept = false;
  int shown = 0;
  // Has to exist before Execute, since the dialog is worked from inside that call. It reads accept
  // by reference, so the same driver cancels the first run and confirms the second.
  DialogDriver driver([&](QDialog* dialog) {
    auto* d = dynamic_cast<TDlgSntUserNodeProps*>(dialog);
    // A failing ASSERT here leaves only the callback, not the test; the checks after Execute still
    // run.
    ASSERT_NE(d, nullptr);
    ++shown;
    EXPECT_TRUE(d->cboNodeKinds->isEnabled());
    if (!accept) {
      d->CancelBtn->click();
      return;
    }
    d->cboNodeKinds->setCurrentIndex(5);
    // Host is a custom factory too but owns the new node, so it is not offered.
    EXPECT_EQ(Items(d->cboSountory), (std::vector<std::string>{"Helper", "Other"}));
    QDir().mkpath("screenshots");
    d->grab().save("screenshots/factory_node_dialog.png");
    d->OKBtn->click();
  });
  popup->Execute(pmuAddFactoryNode);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(g->FirstNode(), nullptr);
  EXPECT_FALSE(g->IsModified());

  accept = true;
  rightClick({200, 150});
  popup->Execute(pmuAddFactoryNode);
  // The dialog alone leaves a new node without ports, so the ports found below show that the popup
  // synchronised the node after OK.
  auto* node = dynamic_cast<TSountoryNodeDirect*>(g->FirstNode());
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->GetName(), "Helper");
  EXPECT_EQ(node->GetNameFactory(), "Helper");
  EXPECT_EQ(Names(node->FirstInput()), "Level,Speed");
  EXPECT_EQ(Names(node->FirstOutput()), "Result");
  const TSntRect r = node->GetRectangle();
  EXPECT_EQ(r.Right - r.Left, 170);
  EXPECT_EQ(r.Bottom - r.Top, 68);
  EXPECT_TRUE(g->IsModified());
  EXPECT_FALSE(helper->IsModified());

  // Properties on the node: another factory, and the node follows it.
  g->ClearModified();
  // Node rectangles are relative to their factory, so the factory's corner is added to reach the
  // node's middle. A node from 100 to 270 in a factory whose Left is 25 would be pressed at 185 +
  // 25 = 210.
  rightClick({(r.Left + r.Right) / 2 + g->GetRectangle().Left, (r.Top + r.Bottom) / 2 + g->GetRectangle().Top});
  ASSERT_EQ(popup->Fitted().HitKind, sntSountoryObjectNode);
  EXPECT_TRUE(popup->Action(pmuProperties)->isEnabled());
  DialogDriver edit([&](QDialog* dialog) {
    auto* d = dynamic_cast<TDlgSntUserNodeProps*>(dialog);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->cboNodeKinds->isEnabled());
    // Selects Other. The node still has its proposed name, so the name follows the factory.
    d->cboSountory->setCurrentIndex(1);
    EXPECT_EQ(d->editName->text(), "Other");
    d->OKBtn->click();
  });
  popup->Execute(pmuProperties);
  EXPECT_EQ(node->GetNameFactory(), "Other");
  EXPECT_EQ(Names(node->FirstInput()), "Gain");
  // Helper's output Result has to go, because Other has no output: ports the new factory lacks are
  // not kept.
  EXPECT_EQ(node->FirstOutput(), nullptr);
  EXPECT_TRUE(g->IsModified());

  // While a runtime of the factory is shown, a new node's dialog only shows
  // what it would make.
  auto* runtime = new TSountoryRuntime(g);
  g->SetRuntime(runtime);
  // Switched on before the runtime goes into the tree, so that the window turns to it; the
  // assertion below makes sure that it did.
  window->FollowRunning()->setChecked(true);
  window->AddRuntimeToTree(runtime, runtime->Nodes().front().get(), nullptr, 4);
  ASSERT_EQ(window->GetShownRuntime(), runtime);
  rightClick({420, 150});
  ASSERT_TRUE(popup->Action(pmuAddFactoryNode)->isEnabled());
  shown = 0;
  DialogDriver readOnly([&](QDialog* dialog) {
    auto* d = dynamic_cast<TDlgSntUserNodeProps*>(dialog);
    ASSERT_NE(d, nullptr);
    ++shown;
    EXPECT_FALSE(d->cboNodeKinds->isEnabled());
    EXPECT_FALSE(d->editName->isEnabled());
    EXPECT_TRUE(d->editLeft->isEnabled());
    d->CancelBtn->click();
  });
  popup->Execute(pmuAddFactoryNode);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(node->GetNext(), nullptr);
  g->SetRuntime(nullptr);
  EXPECT_TRUE(sink.messages().empty());
  // window refers to the unique_ptr inside factories, so this destroys the window now, ahead of
  // the drivers and of factories itself. Nothing obtained from the window may be used after it.
  window.reset();
}
