// "Properties Builtin Node" and the popup's "Add Builtin Node...": default
// names, the function by category, the checks of OK, the rectangle
// correction that moves nothing before OK, and a new node's size.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <memory>

#include <gtest/gtest.h>

#include "factory/sntObjectMenu.h"
#include "factory/sntVocabulary.h"
#include "factory/ui/DSntBuiltinNodeProps.h"
#include "factory/ui/DSntInOut.h"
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

// Finds the index of a category by its caption, so that the tests do not depend on the order of
// the categories; -1 when there is none.
int CategoryNamed(const std::string& caption) {
  for (int c = 0; c < BuiltinCategoryCount; ++c)
    if (caption == BuiltinCategoryCaptions[c]) return c;
  return -1;
}

// Chooses an action as the user does: the category, then a click on the function.
void ChooseAction(TDlgSntBuiltinNodeProps& d, int action) {
  // The category comes first, because the function's index counts within that category's list.
  // Setting an index from code does not send activated, which Qt keeps for the user's choice, so
  // the signal is sent by hand both times.
  d.cboCat->setCurrentIndex(CategoryOfBuiltin(action));
  emit d.cboCat->activated(d.cboCat->currentIndex());
  d.cboFunction->setCurrentIndex(IndexInCategoryOfBuiltin(action));
  emit d.cboFunction->activated(d.cboFunction->currentIndex());
}

// Gives each test the builtin templates, a message recorder and an empty factory. The factory is
// declared last and so destroyed first, while the recorder still exists.
struct BuiltinNodeDialog : ::testing::Test {
  void SetUp() override { InstallBuiltinTemplates(); }
  std::unique_ptr<TDlgSntBuiltinNodeProps> Open(TSountoryNodeBuiltin* node, bool editable = true) {
    auto d = std::make_unique<TDlgSntBuiltinNodeProps>(nullptr, editable, node, nullptr, nullptr);
    d->show();
    // The keys go to the dialog once the window manager has made it active.
    EXPECT_TRUE(WaitUntilActive(d.get()));
    return d;
  }
  RecordingSink sink;
  TUnitSountory f{"F", ""};
};

}  // namespace

TEST_F(BuiltinNodeDialog, DefaultNamesFollowTheFunctionUntilTyped) {
  // This node takes the name "Plus", so the default name for the edited node has to become "Plus
  // 2".
  Node(f, "Plus", {200, 20, 300, 80}, builtinPlus);
  auto* node = new TSountoryNodeBuiltin("Builtin", 0, &f, {20, 20, 120, 80}, true);
  auto d = Open(node);
  EXPECT_EQ(d->windowTitle(), "Properties Builtin Node");
  ChooseAction(*d, builtinPlus);
  EXPECT_EQ(d->editName->text(), "Plus 2");
  EXPECT_TRUE(d->chkMandatoryIOs->isVisibleTo(d.get()));
  d->OKBtn->click();
  EXPECT_EQ(d->result(), QDialog::Accepted);
  EXPECT_EQ(node->GetName(), "Plus 2");
  EXPECT_EQ(node->GetAction(), builtinPlus);
  // 1 marks a name that still comes from the function. Typing a name sets it to 0, as the second
  // half of the test shows.
  EXPECT_EQ(node->DefaultName, 1);

  // A typed name stays when the function changes.
  d = Open(node);
  d->editName->setText("Mine");
  ChooseAction(*d, builtinDivide);
  EXPECT_EQ(d->editName->text(), "Mine");
  EXPECT_EQ(d->cboCat->currentIndex(), CategoryNamed("Mathematics Basic"));
  EXPECT_EQ(d->cboFunction->count(), 17);
  d->OKBtn->click();
  EXPECT_EQ(node->GetAction(), builtinDivide);
  EXPECT_EQ(node->DefaultName, 0);
  // The change of function also gives the node the ports that belong to it.
  EXPECT_GT(node->InputCount(), 0);
  EXPECT_TRUE(sink.messages().empty());
}

// Each case spoils one entry and presses OK. The dialog must show its box and stay open, and after
// Cancel the node must still have its name and function.
TEST_F(BuiltinNodeDialog, RefusedInputKeepsTheNodeAsItWas) {
  Node(f, "Taken", {200, 20, 300, 80}, builtinPlus);
  TSountoryNodeBuiltin* node = Node(f, "N", {20, 20, 120, 80}, builtinPlus);
  // Marks "N" as a typed name, so that the dialog does not treat it as one derived from the
  // function.
  node->DefaultName = 0;
  struct Case {
    std::function<void(TDlgSntBuiltinNodeProps&)> edit;
    std::string box;
  };
  const Case cases[] = {
      {[](TDlgSntBuiltinNodeProps& d) { d.editName->setText("Taken"); },
       "A Node with name \"Taken\" already exists."},
      {[](TDlgSntBuiltinNodeProps& d) {
         // Choosing a category without a function afterwards leaves the function list with nothing
         // selected, which OK refuses.
         d.cboCat->setCurrentIndex(0);
         emit d.cboCat->activated(0);
       },
       "No function is selected in the Listbox \"Function\"."},
      {[](TDlgSntBuiltinNodeProps& d) { d.editLeft->setText("x"); }, "In Rectangle Left"},
  };
  for (const Case& c : cases) {
    auto d = Open(node);
    // The recorder keeps the boxes of earlier cases, so the first one after this mark belongs to
    // the current case.
    const std::size_t before = sink.messages().size();
    c.edit(*d);
    d->OKBtn->click();
    ASSERT_GT(sink.messages().size(), before) << c.box;
    // Only the beginning of the text is compared, since the rectangle message goes on after the
    // name of the field.
    EXPECT_EQ(sink.messages()[before].text.rfind(c.box, 0), 0u) << sink.messages()[before].text;
    EXPECT_TRUE(d->isVisible());
    d->CancelBtn->click();
    EXPECT_EQ(node->GetName(), "N");
    EXPECT_EQ(node->GetAction(), builtinPlus);
  }
}

TEST_F(BuiltinNodeDialog, LeavingARectangleEditCorrectsWithoutMovingNeighbours) {
  // In this mode nodes push their neighbours aside, so a rectangle applied too early would move
  // "R".
  f.SetNodesCombination(SntNodesComb::NodesShift);
  TSountoryNodeBuiltin* node = Node(f, "N", {20, 20, 120, 80}, builtinPlus);
  TSountoryNodeBuiltin* right = Node(f, "R", {130, 20, 230, 80}, builtinPlus);
  auto d = Open(node);
  d->editLeft->setFocus();
  d->editLeft->setText("5");
  d->editRight->setFocus();  // leaves Left
  // Lets waiting focus events arrive, as the correction happens when the edit loses the focus.
  QApplication::processEvents();
  ASSERT_FALSE(sink.messages().empty());
  // The 5 lies too far left and is raised to 15. The box tells the user which field was changed.
  EXPECT_EQ(sink.messages().back().text, "Field Rectangle Left is corrected.");
  EXPECT_EQ(d->editLeft->text(), "15");
  // A right edge of 200 would reach over "R", which begins at 130. Cancel must leave both nodes
  // where they were.
  d->editRight->setText("200");
  d->CancelBtn->click();
  EXPECT_EQ(node->GetRectangle(), (TSntRect{20, 20, 120, 80}));
  EXPECT_EQ(right->GetRectangle(), (TSntRect{130, 20, 230, 80}));
}

TEST_F(BuiltinNodeDialog, ANewNodeFitsItsPorts) {
  struct Case {
    int inputs, outputs;
    int width, height;
  };
  // Two ports on each side need no more height than none at all, so 68 is the least height; five
  // inputs raise it to 125. The width is 170 in each case, although the node starts only 35 wide
  // and 23 high.
  const Case cases[] = {{5, 2, 170, 125}, {2, 2, 170, 68}, {0, 0, 170, 68}};
  for (const Case& c : cases) {
    TUnitSountory g("G", "");
    g.SetRectangle({25, 15, 800, 600});
    TSountoryNodeBuiltin* node = Node(g, "N", {200, 200, 235, 223}, builtinPlus);
    for (int i = 0; i < c.inputs; ++i) NIn(node, "i" + std::to_string(i));
    for (int o = 0; o < c.outputs; ++o) NOut(node, "o" + std::to_string(o));
    const TSntRect r = FittedNodeRect(*node);
    EXPECT_EQ(r.Right - r.Left, c.width) << c.inputs << "/" << c.outputs;
    EXPECT_EQ(r.Bottom - r.Top, c.height) << c.inputs << "/" << c.outputs;
  }
}

TEST_F(BuiltinNodeDialog, ThePopupAddsABuiltinNodeOrNothingOnCancel) {
  FactoriesPopupWindow factories;
  factories.Open();
  std::unique_ptr<TFormFactories>& window = factories.window;
  TFactoryObjectPopup* popup = factories.popup;
  auto* g = new TUnitSountory("Empty", "");
  window->AddFactory(g);
  window->ShowFactory(g);
  // Adding and showing the factory may count as changes, so the flag is cleared to let the later
  // checks see only what the popup does.
  g->ClearModified();
  const auto rightClick = [&](TSntPoint p) { factories.PressThenClosePopup(p); };
  bool accept = false;
  // The handler answers the dialog that opens inside Execute, so the driver must exist before the
  // first call. It reads accept by reference: the first time it returns without pressing OK, the
  // second time it fills in the dialog.
  DialogDriver driver([&](QDialog* dialog) {
    auto* d = dynamic_cast<TDlgSntBuiltinNodeProps*>(dialog);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->editName->text().toStdString(), BuiltinActionCaptions[0]);
    if (!accept) return;
    ChooseAction(*d, builtinPlus);
    // Saving a picture does not create a missing folder.
    QDir().mkpath("screenshots");
    d->grab().save("screenshots/builtin_node_dialog.png");
    d->OKBtn->click();
  });
  rightClick({200, 150});
  popup->Execute(pmuAddBuiltinNode);
  // A cancelled dialog leaves no half-made node behind and does not mark the factory as changed.
  EXPECT_EQ(g->FirstNode(), nullptr);
  EXPECT_FALSE(g->IsModified());

  accept = true;
  rightClick({200, 150});
  popup->Execute(pmuAddBuiltinNode);
  auto* node = dynamic_cast<TSountoryNodeBuiltin*>(g->FirstNode());
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->GetAction(), builtinPlus);
  EXPECT_EQ(node->GetName(), "Plus");
  // The new node has the fitted width, not one chosen by the user.
  EXPECT_EQ(node->GetRectangle().Right - node->GetRectangle().Left, 170);
  EXPECT_TRUE(g->IsModified());
  EXPECT_TRUE(sink.messages().empty());
  // Closes the window while the driver and the recorder still exist.
  window.reset();
}

// Goes the whole way of a user: add a node, add an output, connect the two, save and load again.
// Each step needs the object made by the one before, hence the assertions that stop the test at
// the first missing one.
TEST_F(BuiltinNodeDialog, AFactoryBuiltFromNothingWithTheMouseSavesAndReopensEqual) {
  FactoriesPopupWindow factories;
  factories.Open();
  std::unique_ptr<TFormFactories>& window = factories.window;
  TFactoryObjectPopup* popup = factories.popup;
  auto* g = new TUnitSountory("Built", "");
  window->AddFactory(g);
  window->ShowFactory(g);
  TViewSountory* view = window->View();
  const auto at = [&](TSntPoint p, Qt::MouseButton button) { factories.PressThenClosePopup(p, button); };
  int sinus = -1;
  for (int a = 0; a < BuiltinActionCount; ++a)
    if (std::string(BuiltinActionCaptions[a]) == "Create Sinus") sinus = a;
  // Without this stop, -1 would go on as an action number into the category lookup.
  ASSERT_GE(sinus, 0);
  // Two kinds of dialog open in this test. The output's is accepted as it stands, which leaves the
  // name "Output" looked up later; any other must be the node's.
  DialogDriver driver([&](QDialog* dialog) {
    if (auto* ports = dynamic_cast<TDlgSntInputOutputProps*>(dialog)) {
      EXPECT_EQ(ports->windowTitle(), "Output Properties");
      ports->OKBtn->click();
      return;
    }
    auto* d = dynamic_cast<TDlgSntBuiltinNodeProps*>(dialog);
    ASSERT_NE(d, nullptr);
    ChooseAction(*d, sinus);
    d->OKBtn->click();
  });

  // A node, then an output on the frame's right half, then the connection.
  at({200, 150}, Qt::RightButton);
  popup->Execute(pmuAddBuiltinNode);
  auto* node = dynamic_cast<TSountoryNodeBuiltin*>(g->FirstNode());
  ASSERT_NE(node, nullptr);
  TSountoryNodeOutput* wave = node->FirstOutput();
  ASSERT_NE(wave, nullptr);
  at({420, 200}, Qt::RightButton);
  popup->Execute(pmuAddOutput);
  TSountoryOutput* output = g->FindOutput("Output");
  ASSERT_NE(output, nullptr);
  // The connection starts at the node's output: the click selects the port and the menu command
  // switches the window to connecting.
  at(wave->GetConnectPoint(), Qt::RightButton);
  popup->Execute(pmuConnMake);
  ASSERT_TRUE(window->IsConnecting());
  const TSntPoint end = output->GetConnectPoint();
  // The window expects positions within the view, so the scroll position is taken off the
  // factory's coordinates.
  window->ContentMouseMove(Qt::NoButton, end.x - view->HorzPosition(), end.y - view->VertPosition(),
                           view->HorzPosition(), view->VertPosition());
  // The release carries only zeros, so the target is the one found by the move before it; without
  // that move there would be nothing to connect to.
  window->ContentMouseUp(Qt::NoButton, 0, 0, 0, 0);
  ASSERT_EQ(output->GetSource(), wave);
  EXPECT_TRUE(g->IsModified());
  QDir().mkpath("screenshots");
  window->grab().save("screenshots/factory_built_with_the_mouse.png");

  const std::string file = QDir::tempPath().toStdString() + "/built_with_the_mouse.xml";
  ASSERT_TRUE(g->SaveToFile(file));
  // The name is left empty, so what is compared below has to come from the file.
  TUnitSountory reopened(std::string(), file);
  std::string error;
  ASSERT_TRUE(reopened.LoadFromFile(error)) << error;
  auto* again = dynamic_cast<TSountoryNodeBuiltin*>(reopened.FirstNode());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetAction(), sinus);
  EXPECT_EQ(again->GetName(), node->GetName());
  EXPECT_EQ(again->GetRectangle(), node->GetRectangle());
  TSountoryOutput* out = reopened.FindOutput("Output");
  ASSERT_NE(out, nullptr);
  ASSERT_NE(out->GetSource(), nullptr);
  // Loading makes new objects, so the source is compared by its port's name and not by its
  // address.
  EXPECT_EQ(out->GetSource()->GetPort().GetName(), wave->GetName());
  EXPECT_TRUE(sink.messages().empty());
  window.reset();
  QFile::remove(QString::fromStdString(file));
}
