// A factory made from nothing in the real main window, as a user makes it:
// File > New factory through the "Create Factory" dialog, a "Create Sinus"
// node through the object popup and the builtin node dialog, its input
// values through the values dialog, a factory output, a connection dragged
// with the mouse, Save As, Close, Open again, and a direct run whose result
// is copied into a wave window. Every dialog is the real one, driven through
// the modal-dialog hook.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <utility>

#include <gtest/gtest.h>

#include "app/ChildWin.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "app/MainFactories.h"
#include "factory/runtime/sntRuntime.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "factory/sntNodeBuiltin.h"
#include "factory/sntVocabulary.h"
#include "factory/ui/DSntBuiltinNodeProps.h"
#include "factory/ui/DSntCreate.h"
#include "factory/ui/DSntInOut.h"
#include "factory/ui/DSntValuesTypes.h"
#include "factory/ui/FactoryObjectPopup.h"
#include "factory/ui/FormSountories.h"
#include "factory/ui/ViewSountory.h"
#include "factory/unitSnt.h"
#include "platform/filedialogs.h"
#include "sound/SoundContainer.h"
#include "sound/sound.h"
#include "sound/wave.h"
#include "tests/app/appsupport.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/sound_samples.h"
#include "wave/unitwave.h"

namespace {

int ActionCaptioned(const std::string& caption) {
  for (int a = 0; a < BuiltinActionCount; ++a)
    if (caption == BuiltinActionCaptions[a]) return a;
  return -1;
}

// The item of that caption of the shown popup (the open menu of the
// factories window), when it is enabled.
QAction* PopupItem(QWidget& window, const QString& caption) {
  for (QMenu* menu : window.findChildren<QMenu*>()) {
    if (!menu->isVisible()) continue;
    for (QAction* action : menu->actions())
      if (action->text() == caption && action->isVisible() && action->isEnabled()) return action;
  }
  return nullptr;
}

// Closes whatever menu of the window is open.
void ClosePopup(QWidget& window) {
  for (QMenu* menu : window.findChildren<QMenu*>()) menu->close();
}

class FactoryFromNothing : public ::testing::Test {
 protected:
  FactoryFromNothing() {
    MainForm = &form;
    form.resize(1100, 700);
    form.show();
    // The program's creator for this window, until the window goes.
    previousCreator = SetFactoryCreator(nullptr);
    InstallFactoryCreator(form);
    InstallRuntimeValuesAsker(form);
    folder = FreshFolder("brumaphon_factory_from_nothing");
    previousFiles = SetFileDialogHook([this](TFileDialogKind, const TFileDialogSpec& spec, std::vector<std::string>& files) {
      asked.push_back(spec.Title);
      files = {file};
      return true;
    });
  }
  ~FactoryFromNothing() override {
    if (TFormFactories* window = TFormFactories::Instance()) window->ResetRuntime();
    SetFileDialogHook(previousFiles);
    SetFactoryCreator(std::move(previousCreator));
    std::filesystem::remove_all(folder);
    Spin(5);
    MainForm = nullptr;
  }

  // A click of that button at a point of the factory (content coordinates)
  // on the view's viewport, as the mouse gives it.
  void Press(Qt::MouseButton button, TSntPoint p) {
    TViewSountory* view = window->View();
    QTest::mousePress(view->viewport(), button, {}, QPoint(p.x - view->HorzPosition(), p.y - view->VertPosition()));
  }
  void Release(Qt::MouseButton button, TSntPoint p) {
    TViewSountory* view = window->View();
    QTest::mouseRelease(view->viewport(), button, {}, QPoint(p.x - view->HorzPosition(), p.y - view->VertPosition()));
  }
  void Move(TSntPoint p) {
    TViewSountory* view = window->View();
    QTest::mouseMove(view->viewport(), QPoint(p.x - view->HorzPosition(), p.y - view->VertPosition()));
  }
  // A right click at p and the popup's item of that caption chosen.
  void Choose(TSntPoint p, const QString& caption) {
    Press(Qt::RightButton, p);
    Release(Qt::RightButton, p);
    QAction* item = PopupItem(*window, caption);
    ASSERT_NE(item, nullptr) << caption.toStdString();
    ClosePopup(*window);
    item->trigger();
  }

  BoxRecorder boxes;
  QuestionRecorder questions{TQuestionAnswer::no};
  TMainForm form{nullptr, ProgramBinFolder()};
  TFormFactories* window = nullptr;
  std::string folder;
  std::string file;
  std::vector<std::string> asked;
  TFileDialogHook previousFiles;
  TFactoryCreator previousCreator;
};

}  // namespace

TEST_F(FactoryFromNothing, IsBuiltSavedReopenedEqualAndRunIntoAWaveWindow) {
  const int sinus = ActionCaptioned("Create Sinus");
  ASSERT_GE(sinus, 0);
  std::vector<std::string> dialogs;
  DialogDriver driver([&](QDialog* dialog) {
    if (auto* create = dynamic_cast<TDlgSntCreate*>(dialog)) {
      dialogs.push_back("create");
      // The last radio stands for Custom.
      ASSERT_EQ(TDlgSntCreate::radioRoles[9], sntRoleFree);
      create->Radios[9]->click();
      create->OKBtn->click();
    } else if (auto* node = dynamic_cast<TDlgSntBuiltinNodeProps*>(dialog)) {
      dialogs.push_back("builtin node");
      node->cboCat->setCurrentIndex(CategoryOfBuiltin(sinus));
      emit node->cboCat->activated(node->cboCat->currentIndex());
      node->cboFunction->setCurrentIndex(IndexInCategoryOfBuiltin(sinus));
      emit node->cboFunction->activated(node->cboFunction->currentIndex());
      node->OKBtn->click();
    } else if (auto* port = dynamic_cast<TDlgSntInputOutputProps*>(dialog)) {
      dialogs.push_back(port->windowTitle().toStdString());
      port->OKBtn->click();
    } else if (auto* values = dynamic_cast<TDlgSntValuesTypes*>(dialog)) {
      dialogs.push_back(values->windowTitle().toStdString());
      const std::vector<std::pair<std::string, const char*>> typed = {
          {"Frequency", "0.002 s"}, {"Length", "0.02 s"}, {"Height 1", "-12000 $"}, {"Height 2", "12000 $"}};
      for (const auto& [name, text] : typed) {
        int found = -1;
        for (int r = 0; r < values->RowCount(); ++r)
          if (values->Row(r).Caption == name) found = r;
        ASSERT_GE(found, 0) << name;
        auto* edit = qobject_cast<QLineEdit*>(values->Row(found).Editor);
        ASSERT_NE(edit, nullptr) << name;
        edit->setText(text);
        EXPECT_TRUE(values->Row(found).Check->isChecked()) << name;
      }
      values->OKBtn->click();
      EXPECT_FALSE(values->isVisible()) << (boxes.boxes.empty() ? "" : boxes.boxes.back().text + " / " + boxes.boxes.back().caption);
    } else {
      ADD_FAILURE() << "unexpected dialog " << dialog->windowTitle().toStdString();
      dialog->reject();
    }
  });

  // File > New factory: an empty Custom factory in the factories window.
  form.ActionSet->Action(act_FileNewFactory)->trigger();
  window = TFormFactories::Instance();
  ASSERT_NE(window, nullptr);
  TUnitSountory* factory = window->GetCurrentFactory();
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(factory->GetSntRoleKind(), sntRoleFree);
  EXPECT_EQ(factory->FirstNode(), nullptr);
  EXPECT_EQ(factory->FirstInput(), nullptr);
  EXPECT_EQ(factory->FirstOutput(), nullptr);
  window->resize(868, 657);
  Spin(20);

  // A node from the popup, its input values, and an output on the frame's right half.
  Choose({200, 150}, "Add &Builtin Node...");
  auto* sine = dynamic_cast<TSountoryNodeBuiltin*>(factory->FirstNode());
  ASSERT_NE(sine, nullptr);
  EXPECT_EQ(sine->GetAction(), sinus);
  const TSntRect place = sine->GetRectangle();
  Choose({(place.Left + place.Right) / 2, (place.Top + place.Bottom) / 2}, "Set Input &Values...");
  Choose({factory->GetRectangle().Right - 40, 200}, "Add &Output...");
  TSountoryOutput* output = factory->FirstOutput();
  ASSERT_NE(output, nullptr);
  EXPECT_EQ(output->GetValueDomType(), GHDWave);

  // The connection dragged with the mouse in the I/O Connect mode.
  window->Action("I/O &Connect")->trigger();
  TSountoryNodeOutput* result = sine->FindOutput("Result");
  ASSERT_NE(result, nullptr);
  Press(Qt::LeftButton, result->GetConnectPoint());
  Move(output->GetConnectPoint());
  Release(Qt::LeftButton, output->GetConnectPoint());
  ASSERT_EQ(output->GetSource(), result);
  EXPECT_TRUE(factory->IsModified());
  EXPECT_EQ(dialogs, (std::vector<std::string>{"create", "builtin node", "Input Values of Node \"" + sine->GetName() + "\"",
                                               "Output Properties"}));
  EXPECT_TRUE(window->grab().save(QString::fromStdString(ScreenshotPath("factory_from_nothing.png"))));

  // Save As, Close, and Open through the main window.
  file = folder + "sine.bqf";
  window->Action("Save &as...")->trigger();
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_FALSE(factory->IsModified());
  const std::string written = ReadFile(file);
  const std::string nodeName = sine->GetName();
  window->Action("&Close")->trigger();
  EXPECT_TRUE(window->GetFactories().empty());
  form.ActionSet->Action(act_FileOpenFactory)->trigger();
  EXPECT_EQ(asked, (std::vector<std::string>{"Save Factory", "Open Factory"}));
  ASSERT_EQ(window->GetFactories().size(), 1u);
  TUnitSountory* reopened = window->GetCurrentFactory();
  ASSERT_NE(reopened, nullptr);
  EXPECT_FALSE(reopened->IsModified());
  auto* again = dynamic_cast<TSountoryNodeBuiltin*>(reopened->FirstNode());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetAction(), sinus);
  EXPECT_EQ(again->GetName(), nodeName);
  EXPECT_EQ(again->GetRectangle(), place);
  EXPECT_EQ(again->FindInput("Length")->GetValue().GetValue(), 0.02);
  TSountoryOutput* out = reopened->FirstOutput();
  ASSERT_NE(out, nullptr);
  ASSERT_NE(out->GetSource(), nullptr);
  EXPECT_EQ(out->GetSource(), again->FindOutput("Result"));
  // Written again, the reopened factory gives the same bytes.
  window->Action("&Save")->trigger();
  EXPECT_EQ(ReadFile(file), written);

  // Run Direct on the real worker; the run's output shows in the factories
  // window and its sound is copied into a new wave window.
  window->FollowRunning()->setChecked(true);
  TRuntimeEngine& engine = *form.GetRuntimeEngine();
  window->Action("Run Factory &Direct")->trigger();
  ASSERT_TRUE(engine.JobPending()) << (boxes.boxes.empty() ? "" : boxes.boxes.back().text);
  SpinUntil([&] { return !engine.JobPending(); });
  ASSERT_FALSE(engine.JobPending());
  ASSERT_TRUE(engine.GetResult()) << engine.GetMessage();
  auto* runtime = dynamic_cast<TSountoryRuntime*>(reopened->GetRuntime());
  ASSERT_NE(runtime, nullptr);
  ASSERT_EQ(window->GetShownRuntime(), runtime);
  const Sound* made = runtime->FindOutput(out->GetName())->GetSound().GetSound();
  ASSERT_NE(made, nullptr);
  const int before = form.MdiArea->subWindowList().size();
  Choose(out->GetConnectPoint(), "Copy Sound to &Window");
  Spin(20);
  ASSERT_EQ(form.MdiArea->subWindowList().size(), before + 1);
  auto* wave = dynamic_cast<TMDIChildWave*>(form.MdiArea->subWindowList().back()->widget());
  ASSERT_NE(wave, nullptr);
  const Sound* shown = wave->GetUnitWave()->GetSound();
  ASSERT_NE(shown, nullptr);
  EXPECT_NE(shown, made);
  // 0.02 s at the node's 44.1 kHz, mono: ten periods swinging between the heights.
  const std::vector<std::int16_t> samples = MonoSamples(*shown);
  EXPECT_EQ(samples.size(), 882u);
  EXPECT_EQ(samples, MonoSamples(*made));
  ASSERT_FALSE(samples.empty());
  const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
  EXPECT_LE(*high, 12000);
  EXPECT_GT(*high, 11500);
  EXPECT_GE(*low, -12000);
  EXPECT_LT(*low, -11500);
  EXPECT_TRUE(form.grab().save(QString::fromStdString(ScreenshotPath("factory_from_nothing_run.png"))));
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;
}
