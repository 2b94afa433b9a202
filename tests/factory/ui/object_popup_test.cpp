// The factories window's object popup: a right click fits it to the object
// under the pointer, and its commands act on that object.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QCheckBox>
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "factory/runtime/sntRuntime.h"
#include "factory/ui/DSntValuesTypes.h"
#include "factory/ui/FactoryObjectPopup.h"
#include "factory/ui/FormSountories.h"
#include "factory/ui/ViewSountory.h"
#include "factory/sntVocabulary.h"
#include "factory/unitSnt.h"
#include "tests/factory/factory_fixture.h"
#include "tests/support/builtin_templates.h"
#include "tests/support/factories_popup_window.h"
#include "platform/modaldialog.h"
#include "sound/SoundContainer.h"
#include "sound/sound.h"
#include "tests/support/recording_sink.h"
#include "tests/support/wave_memory.h"
#include "tests/support/screenshots.h"

namespace {

// Right-clicks at content points and checks which commands the popup then offers and what they do
// to the factory. The base class brings the window, the popup and RightClick. The factory under
// test holds one node "A", whose input "x" is fed by the frame's input "Level", so there is a
// connection to delete and a frame around the node to hit.
class ObjectPopupTest : public ::testing::Test, protected FactoriesPopupWindow {
 protected:
  void SetUp() override {
    InstallBuiltinTemplates();
    Open();
    f = new TUnitSountory("Popup", "");
    // The rectangle turns into content coordinates by adding (25,15). Its middle (100,80) is thus
    // hit at (125,95), the point the tests click for the node; (300,220) lies right of and below
    // it, on the bare frame.
    a = Node(*f, "A", {40, 40, 160, 120});  // content (65,55)-(185,135)
    in = In(*f, "Level");
    x = NIn(a, "x");
    x->Connect(in);
    window->AddFactory(f);
    window->ShowFactory(f);
    // Building the factory must not count as a change: tests that check IsModified mean only what
    // a popup command did.
    f->ClearModified();
    QApplication::processEvents();
  }
  void TearDown() override { Close(); }

  // Lists the items on show in menu order, without separators. A disabled item gets a leading "!",
  // and the "&" of a shortcut stays in the text, so expected strings must carry both.
  std::vector<std::string> Visible() const {
    std::vector<std::string> shown;
    for (QAction* action : popup->Menu()->actions())
      if (action->isVisible() && !action->isSeparator())
        shown.push_back((action->isEnabled() ? "" : "!") + action->text().toStdString());
    return shown;
  }
  void SaveShot(const std::string& name) { SaveScreenshot(*popup->Menu(), name + ".png"); }

  // Keeps the messages the code under test reports, so that a test can demand silence or read the
  // text, caption and icon.
  RecordingSink sink;
  TUnitSountory* f = nullptr;
  TSountoryNodeBuiltin* a = nullptr;
  TSountoryInput* in = nullptr;
  TSountoryNodeInput* x = nullptr;
};

}  // namespace

TEST_F(ObjectPopupTest, ARightClickFitsThePopupToTheObject) {
  RightClick({125, 95});
  ASSERT_TRUE(popup->Menu()->isVisible());
  EXPECT_EQ(popup->Fitted().HitKind, sntSountoryObjectNode);
  const std::vector<std::string> node = Visible();
  EXPECT_EQ(node.front(), "&Properties...");  // the builtin node dialog
  EXPECT_NE(std::find(node.begin(), node.end(), "Delete Connection"), node.end());
  EXPECT_NE(std::find(node.begin(), node.end(), "&Help Builtin"), node.end());
  EXPECT_NE(std::find(node.begin(), node.end(), "Delete"), node.end());
  SaveShot("object_popup_node");
  popup->Menu()->close();

  RightClick({300, 220});
  EXPECT_EQ(popup->Fitted().HitKind, sntSountoryObjectSountory);
  const std::vector<std::string> frame = Visible();
  // For the frame, Delete stays in the menu but disabled, hence the "!"; Help Builtin is hidden
  // altogether.
  EXPECT_NE(std::find(frame.begin(), frame.end(), "!Delete"), frame.end());
  EXPECT_EQ(std::find(frame.begin(), frame.end(), "&Help Builtin"), frame.end());
  SaveShot("object_popup_frame");
  popup->Menu()->close();

  // Beyond the frame no object is hit: the menu has no item to show, and the click alone reports
  // nothing.
  RightClick({1500, 1400});
  EXPECT_TRUE(Visible().empty());
  EXPECT_TRUE(sink.messages().empty());
}

TEST_F(ObjectPopupTest, CommandsActOnTheObjectAtTheDragPoint) {
  // The node's connections go, then the node itself.
  RightClick({125, 95});
  popup->Action(pmuConnDel)->trigger();
  EXPECT_EQ(x->GetSource(), nullptr);
  EXPECT_TRUE(f->IsModified());
  popup->Menu()->close();
  // A new right click fits the popup to the node again, which is still there with its input "x"
  // unconnected.
  RightClick({125, 95});
  popup->Action(pmuDelete)->trigger();
  EXPECT_EQ(f->FirstNode(), nullptr);
  EXPECT_TRUE(sink.messages().empty());
  // The object the menu was fitted for is gone: the frame has no connections
  // to delete, and beyond the frame nothing is hit; each reports the misfit.
  popup->Execute(pmuConnDel);
  // Execute runs the command without its QAction, which would ignore a trigger while disabled.
  // That is how a command reaches an object it does not fit. The messages add up over the test:
  // one here, two after the next misfit.
  EXPECT_EQ(sink.messages().size(), 1u);
  popup->Menu()->close();
  RightClick({1500, 1400});
  popup->Execute(pmuDelete);
  EXPECT_EQ(sink.messages().size(), 2u);

}

TEST(BuiltinHelp, NewWaveActionsShareTheirTopics) {
  // Contexts do not simply follow the action's number: 0 and 5 give 1024 and 1029, but 36 gives
  // 1050 rather than 1060. From 90 to 94 they run from 1051 to 1055, and 95 jumps to 1119.
  const std::pair<int, int> cases[] = {{0, 1024}, {5, 1029}, {36, 1050}, {90, 1051}, {93, 1054}, {94, 1055}, {95, 1119}};
  for (const auto& [action, context] : cases) EXPECT_EQ(BuiltinHelpContext(action), context) << action;
}

TEST_F(ObjectPopupTest, AddedPortsStayOnOkAndGoOnCancel) {
  bool accept = true;
  int asked = 0;
  // Stands in for the dialog that edits a new port. Its result is the user's OK or Cancel, read
  // from accept at each call; adding an input passes no output.
  popup->EditNewPorts = [&](TSountoryAlgInputOutput* input, TSountoryAlgInputOutput* output) {
    ++asked;
    EXPECT_NE(input, nullptr);
    EXPECT_EQ(output, nullptr);
    return accept;
  };
  // The first new input stays after OK, so the second has to take a numbered name.
  for (const char* expected : {"Input", "Input 2"}) {
    RightClick({300, 220});
    popup->Action(pmuAddInput)->trigger();
    popup->Menu()->close();
    EXPECT_NE(f->FindInput(expected), nullptr) << expected;
  }
  EXPECT_TRUE(f->IsModified());
  accept = false;
  const int inputs = f->InputCount();
  RightClick({300, 220});
  popup->Action(pmuAddInput)->trigger();
  EXPECT_EQ(f->InputCount(), inputs);
  // Two accepted and one cancelled: the count shows that the third command did reach the dialog,
  // so the unchanged number of inputs comes from the cancel.
  EXPECT_EQ(asked, 3);
}

TEST_F(ObjectPopupTest, ColumnInputsAndOutputsNeedTheOpenTable) {
  auto* iterator = new TUnitSountory("Rows", "");
  iterator->InitRole(sntRoleTableIterator);
  iterator->SetTableName("Chords");
  window->AddFactory(iterator);
  window->ShowFactory(iterator);
  TFileUnit* open = nullptr;
  int edited = 0;
  // The lambda reads open at each call, so setting the pointer later in the test is enough to
  // "open" the table. While it is null, the command must report that and never reach the editor.
  popup->FindTable = [&](const std::string& name) { return name == "Chords" ? open : nullptr; };
  popup->EditColumnInputsOutputs = [&](TUnitSountory* factory, TFileUnit*) {
    EXPECT_EQ(factory, iterator);
    // The first OK makes an input of a column; the second changes nothing.
    if (++edited == 1) In(*factory, "Root");
    return true;
  };
  RightClick({300, 220});
  ASSERT_TRUE(popup->Action(pmuAddColumnInputsOutputs)->isVisible());
  popup->Action(pmuAddColumnInputsOutputs)->trigger();
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].text, "Cannot find Table \"Chords\".");
  EXPECT_EQ(sink.messages()[0].caption, "Unable add Column Inputs and Outputs");
  EXPECT_EQ(sink.messages()[0].icon, TMessageIcon::information);
  EXPECT_EQ(edited, 0);
  TUnitSountory table("Chords", "");
  open = &table;
  popup->Menu()->close();
  RightClick({300, 220});
  popup->Action(pmuAddColumnInputsOutputs)->trigger();
  EXPECT_EQ(edited, 1);
  EXPECT_TRUE(iterator->IsModified());
  // Cleared so that the second OK is judged alone: the editor returns true again but adds no
  // input, and the factory must stay unmodified.
  iterator->ClearModified();
  popup->Menu()->close();
  RightClick({300, 220});
  popup->Action(pmuAddColumnInputsOutputs)->trigger();
  EXPECT_EQ(edited, 2);
  EXPECT_FALSE(iterator->IsModified());
}

TEST_F(ObjectPopupTest, ValuesOfANodesInputsAndOfTheFactorysOutputs) {
  TSountoryNodeInput* free = NIn(a, "free", GHDInteger, 0, false, 0.8);
  Out(*f, "Result");
  std::vector<std::string> captions;
  bool accept = true;
  // Called with each modal dialog in place of a user: it fills in the node variant and clicks OK
  // or Cancel as accept says. An ASSERT in here leaves only the hook, not the test. Since it
  // captures locals by reference, the previous hook is put back before the test ends.
  const TModalDialogHook previous = SetModalDialogHook([&](QDialog* dialog) {
    auto* d = dynamic_cast<TDlgSntValuesTypes*>(dialog);
    ASSERT_NE(d, nullptr);
    captions.push_back(d->windowTitle().toStdString());
    if (d->Variant() == TDlgSntValuesTypes::variantNodeInputs) {
      // The connected input is shown, but not to be edited.
      ASSERT_EQ(d->RowCount(), 2);
      EXPECT_FALSE(d->Row(0).Editor->isEnabled());
      // Row 0 is the connected "x", row 1 is "free"; the text "5" must arrive there as the integer
      // value 5, while "x" keeps its source.
      d->Row(1).Check->setChecked(true);
      qobject_cast<QLineEdit*>(d->Row(1).Editor)->setText("5");
    }
    (accept ? d->OKBtn : d->CancelBtn)->click();
  });
  RightClick({125, 95});
  ASSERT_TRUE(popup->Action(pmuSetInputValues)->isVisible());
  ASSERT_TRUE(popup->Action(pmuSetInputValues)->isEnabled());
  popup->Action(pmuSetInputValues)->trigger();
  popup->Menu()->close();
  EXPECT_EQ(free->GetValue().GetValue(), 5);
  EXPECT_EQ(x->GetSource(), in);
  EXPECT_TRUE(f->IsModified());

  f->ClearModified();
  accept = false;
  RightClick({300, 220});
  ASSERT_TRUE(popup->Action(pmuSetOutputValues)->isEnabled());
  popup->Action(pmuSetOutputValues)->trigger();
  EXPECT_FALSE(f->IsModified());
  SetModalDialogHook(previous);
  EXPECT_EQ(captions, (std::vector<std::string>{"Input Values of Node \"A\"", "Output Values of Factory \"Popup\""}));
  EXPECT_TRUE(sink.messages().empty());
}

TEST_F(ObjectPopupTest, TheSoundOfARuntimePortPlaysAndCopiesToAWindow) {
  // Declared before any sound is made, as their waves live in it. The fixture's factory outlives
  // this local, and its runtime would hold the sound beyond the pool, so the runtime is dropped in
  // the last step.
  ScopedWaveMemory pool;
  TSountoryInput* source = In(*f, "Source", GHDWave, 0, false, true, 0.9);
  TSountoryOutput* out = Out(*f, "Out", GHDWave);
  out->Connect(source);
  auto* runtime = new TSountoryRuntime(f);
  f->SetRuntime(runtime);
  // Checked before the runtime joins the tree, so that adding it also brings it on view; the sound
  // items are asked of the shown runtime.
  window->FollowRunning()->setChecked(true);
  window->AddRuntimeToTree(runtime, nullptr, nullptr, 4);
  ASSERT_EQ(window->GetShownRuntime(), runtime);
  std::vector<const Sound*> played;
  std::vector<const Sound*> copied;
  popup->PlaySound = [&](TSountorySound* sound) { played.push_back(sound->GetContentSound()); };
  popup->CopySoundToWindow = [&](TSountorySound* sound) { copied.push_back(sound->GetContentSound()); };
  // Port glyphs sit on the frame's borders, inputs on the left and outputs on the right, each at
  // its port's own height.
  const TSntPoint input{f->GetRectangle().Left, source->GetBorderPosition()};
  const TSntPoint output{f->GetRectangle().Right, out->GetBorderPosition()};

  // No sound yet: the sound items stay hidden.
  RightClick(input);
  EXPECT_FALSE(popup->Action(pmuPlaySound)->isVisible());
  popup->Menu()->close();

  // The plain pointer is kept to compare identities: both ports must hand over this very sound,
  // not a copy.
  auto* sound = new MonoSound(NewWave(100), 8000, 2);
  runtime->FindInput("Source")->SetSound(new TSountorySound(sound));
  // The input holds the sound; the output it feeds lends it.
  for (const TSntPoint& p : {input, output}) {
    RightClick(p);
    // Delete Sound is only checked, not triggered: the output is clicked second and still needs
    // the input's sound.
    for (sntObjectMenuItem item : {pmuPlaySound, pmuCopySoundToWindow, pmuDeleteSound}) {
      EXPECT_TRUE(popup->Action(item)->isVisible() && popup->Action(item)->isEnabled()) << item;
    }
    popup->Action(pmuPlaySound)->trigger();
    popup->Action(pmuCopySoundToWindow)->trigger();
    popup->Menu()->close();
  }
  EXPECT_EQ(played, (std::vector<const Sound*>{sound, sound}));
  EXPECT_EQ(copied, (std::vector<const Sound*>{sound, sound}));
  EXPECT_TRUE(sink.messages().empty());
  // The sounds go before their pool.
  f->SetRuntime(nullptr);
}
