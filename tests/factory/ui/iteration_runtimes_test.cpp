// The runtimes of an iterated run on view: a Counter Iterator run on the real
// worker keeps one copy per iteration, and each copy shown tells its own
// values and offers its own sounds (hints, the sound commands of the popup,
// the sound marks), not only the newest copy. With one runtime per node the
// iterated runtime stays on view and answers for its own ports likewise.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "factory/runtime/sntRuntime.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "factory/runtime/sntRuntimeNode.h"
#include "factory/ui/FactoryObjectPopup.h"
#include "factory/ui/FormSountories.h"
#include "factory/ui/ViewSountory.h"
#include "factory/ui/threadSnt.h"
#include "factory/unitSnt.h"
#include "sound/SoundContainer.h"
#include "sound/sound.h"
#include "tests/factory/factory_fixture.h"
#include "tests/factory/ui/content_press.h"
#include "tests/factory/ui/spin_until_ended.h"
#include "tests/support/builtin_templates.h"
#include "tests/support/recording_sink.h"
#include "tests/support/screenshots.h"
#include "tests/support/spin.h"
#include "tests/support/wave_memory.h"

namespace {

// A Counter Iterator factory: its wave input "Source" goes straight out as
// "Wave", and node "Sum" adds 10 to the counter.
class IterationRuntimesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallBuiltinTemplates();
    TFactoriesFrameHooks hooks;
    hooks.GetShowHints = [] { return true; };
    window = std::make_unique<TFormFactories>(std::move(hooks));
    popup = new TFactoryObjectPopup(*window);
    popup->CopySoundToWindow = [this](TSountorySound* sound) { copied.push_back(sound); };
    window->resize(868, 657);
    window->show();
    engine.SetFactoriesWindow(window.get());

    f = new TUnitSountory("Steps", "");
    f->InitRole(sntRoleCounterIterator);
    source = In(*f, "Source", GHDWave, 0, false, true, 0.9);
    Out(*f, "Wave", GHDWave, 0, false, true, 0.9)->Connect(source);
    sum = Node(*f, "Sum", {140, 110, 280, 190}, builtinPlus);
    operand = NIn(sum, "Operand 1", GHDInteger, 0, false, 0.3);
    operand->Connect(f->FindInput("Counter"));
    NIn(sum, "Operand 2", GHDFactor, 0, false, 0.75)->SetValue(TSountoryValue(10.0, GHDFactor));
    Out(*f, "Sum", GHDFactor, 0, false, true, 0.5)->Connect(NOut(sum, "Expression"));
    window->AddFactory(f);
    window->ShowFactory(f);
    QApplication::processEvents();
  }
  void TearDown() override {
    popup->Menu()->close();
    if (engine.GetState() == engineFinished) window->ResetRuntime();
    engine.SetFactoriesWindow(nullptr);
    window.reset();
  }

  // A run of three iterations with one runtime object per node (0) or per iteration (1).
  void Run(std::uint8_t runtimeKind) {
    window->SetCreateRuntimeKind(runtimeKind);
    auto* runtime = new TSountoryRuntime(f);
    f->SetRuntime(runtime);
    runtime->FindInput("Count")->SetValue(TSountoryValue(3, GHDInteger));
    runtime->FindInput("Source")->SetSound(new TSountorySound(new MonoSound(NewWave(400), 8000, 2)));
    ASSERT_TRUE(engine.RunFactoryJob(runtime, 100, 7, sntRoleCounterIterator, nullptr));
    SpinUntilEnded(engine);
    ASSERT_TRUE(engine.GetResult()) << engine.GetMessage();
    Spin(20);
  }
  void Show(QTreeWidgetItem* item) {
    window->RuntimeTree()->setCurrentItem(item);
    QApplication::processEvents();
  }
  // The view point of a content point.
  QPoint ViewPoint(TSntPoint p) const {
    return {p.x - window->View()->HorzPosition(), p.y - window->View()->VertPosition()};
  }
  void Hover(TSntPoint p) {
    const QPoint v = ViewPoint(p);
    window->ContentMouseMove(Qt::NoButton, v.x(), v.y(), window->View()->HorzPosition(),
                             window->View()->VertPosition());
  }
  std::string HintShown() const {
    return window->HintWindow()->isVisible() ? static_cast<QLabel*>(window->HintWindow())->text().toStdString()
                                              : std::string();
  }
  TSntPoint SourceGlyph() const { return {f->GetRectangle().Left, source->GetBorderPosition()}; }
  TSntPoint OperandGlyph() const { return {sum->GetViewRect().Left, operand->GetBorderPosition()}; }
  TSntPoint SumBody() const {
    const TSntRect r = sum->GetViewRect();
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  // The runtime's own twin of the design input "Source" (walked, not asked of the design).
  static TSountoryRuntimeInput* OwnSource(const TSountoryRuntime& runtime) {
    for (const auto& input : runtime.Inputs()) {
      if (input->GetName() == "Source") return input.get();
    }
    return nullptr;
  }
  static TSountoryRuntimeNodeInput* OwnOperand(const TSountoryRuntime& runtime) {
    for (const auto& node : runtime.Nodes()) {
      if (TSountoryRuntimeNodeInput* input = node->GetInput("Operand 1")) return input;
    }
    return nullptr;
  }
  std::vector<bool> SoundItems() const {
    return {popup->Action(pmuPlaySound)->isVisible(), popup->Action(pmuCopySoundToWindow)->isVisible(),
            popup->Action(pmuDeleteSound)->isVisible()};
  }
  // The pixels around a glyph on the frame's left border.
  QImage GlyphPicture(TSntPoint glyph) {
    window->View()->viewport()->repaint();
    const QPoint v = ViewPoint(glyph);
    return window->View()->viewport()->grab().toImage().copy(v.x() - 12, v.y() - 12, 24, 24);
  }

  ScopedWaveMemory pool{4000000, 4000000};
  RecordingSink sink;
  TRuntimeEngine engine{&QtJobThreadHost(), nullptr};
  std::unique_ptr<TFormFactories> window;
  TFactoryObjectPopup* popup = nullptr;
  std::vector<TSountorySound*> copied;
  TUnitSountory* f = nullptr;
  TSountoryInput* source = nullptr;
  TSountoryNodeBuiltin* sum = nullptr;
  TSountoryNodeInput* operand = nullptr;
};

}  // namespace

TEST_F(IterationRuntimesTest, EveryIterationShownTellsItsOwnValuesAndOffersItsOwnSounds) {
  Run(CreateRuntimeForIteration);
  QTreeWidget* tree = window->RuntimeTree();
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  QTreeWidgetItem* root = tree->topLevelItem(0);
  ASSERT_EQ(root->childCount(), 3);
  std::set<std::string> hints;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("iteration " + std::to_string(i + 1));
    Show(root->child(i));
    const TSountoryRuntime* copy = window->GetShownRuntime();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(static_cast<const void*>(copy), root->child(i)->data(0, Qt::UserRole).value<void*>());
    // The port twins are this copy's.
    const TRuntimePortTwin twin = RuntimeTwinOf(operand, copy);
    ASSERT_NE(twin.Target, nullptr);
    EXPECT_EQ(twin.Target, OwnOperand(*copy));
    EXPECT_EQ(RuntimeTwinOf(source, copy).Source, OwnSource(*copy));
    // The hint of the node input: this iteration's counter.
    Hover(OperandGlyph());
    EXPECT_EQ(HintShown(), OwnOperand(*copy)->HintText());
    hints.insert(HintShown());
    // A node that ran without an error has nothing to tell: no empty box.
    Hover(SumBody());
    EXPECT_FALSE(window->HintWindow()->isVisible());
    // The wave port offers its sound.
    PressAtContent(*window, SourceGlyph());
    QApplication::processEvents();
    ASSERT_TRUE(popup->Menu()->isVisible());
    EXPECT_EQ(SoundItems(), (std::vector<bool>{true, true, true}));
    if (i == 0) {
      SaveScreenshot(*popup->Menu(), "factories_older_iteration_popup.png");
      SaveScreenshot(*window, "factories_window_after_iterated_run.png");
    }
    popup->Menu()->close();
    popup->Execute(pmuCopySoundToWindow);
    ASSERT_EQ(copied.size(), static_cast<std::size_t>(i + 1));
    EXPECT_EQ(copied.back(), OwnSource(*copy)->GetSound());
  }
  // Three iterations, three counters.
  EXPECT_EQ(hints.size(), 3u);

  // Delete Sound on the first iteration: that copy's sound goes and its mark with it; the last keeps its own.
  Show(root->child(0));
  const TSountoryRuntime* first = window->GetShownRuntime();
  const QImage withMark = GlyphPicture(SourceGlyph());
  PressAtContent(*window, SourceGlyph());
  popup->Menu()->close();
  popup->Execute(pmuDeleteSound);
  EXPECT_FALSE(OwnSource(*first)->HasSound());
  EXPECT_NE(GlyphPicture(SourceGlyph()), withMark);
  PressAtContent(*window, SourceGlyph());
  popup->Menu()->close();
  EXPECT_EQ(SoundItems(), (std::vector<bool>{false, false, false}));
  Show(root->child(2));
  EXPECT_TRUE(OwnSource(*window->GetShownRuntime())->HasSound());
  EXPECT_EQ(GlyphPicture(SourceGlyph()), withMark);
  for (const RecordedMessage& m : sink.messages()) ADD_FAILURE() << m.caption << ": " << m.text;
}

TEST_F(IterationRuntimesTest, WithOneRuntimePerNodeTheIteratedRuntimeAnswersForItsOwnPorts) {
  Run(CreateRuntimeForNode);
  QTreeWidget* tree = window->RuntimeTree();
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  EXPECT_EQ(tree->topLevelItem(0)->childCount(), 0);
  Show(tree->topLevelItem(0));
  const TSountoryRuntime* shown = window->GetShownRuntime();
  ASSERT_NE(shown, nullptr);
  // The copies are gone, and with them every newer twin of the design.
  EXPECT_EQ(RuntimeTwinOf(source, shown).Source, OwnSource(*shown));
  Hover(SourceGlyph());
  EXPECT_EQ(HintShown(), OwnSource(*shown)->HintText());
  PressAtContent(*window, SourceGlyph());
  QApplication::processEvents();
  EXPECT_EQ(SoundItems(), (std::vector<bool>{true, true, true}));
  popup->Menu()->close();
  Hover(SumBody());
  EXPECT_FALSE(window->HintWindow()->isVisible());
  for (const RecordedMessage& m : sink.messages()) ADD_FAILURE() << m.caption << ": " << m.text;
}
