// The factories window's drawn pictures: a 24 x 24 picture on every toolbar
// button in the toolbar's order, each its own, and the runtime tree's item
// pictures by the kind of run.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QToolBar>
#include <QTreeWidget>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "factory/runtime/sntRuntime.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "factory/ui/FactoryPictures.h"
#include "factory/ui/FormSountories.h"
#include "factory/unitSnt.h"
#include "tests/support/builtin_templates.h"

namespace {

// Pixels a picture actually paints.
int PaintedPixels(const QImage& image) {
  // Only alpha decides: an opaque white pixel counts, while a coloured one with alpha 0 does not.
  int painted = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) painted += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
  return painted;
}

// Each test gets a new, visible factories window with default frame hooks, and the window is
// destroyed together with the fixture.
class FactoryPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallBuiltinTemplates();
    window = std::make_unique<TFormFactories>(TFactoriesFrameHooks{});
    window->show();
    // Lets the window handle its show and layout events before a test reads the toolbar or the
    // tree.
    QApplication::processEvents();
  }
  std::unique_ptr<TFormFactories> window;
};

// Walks the toolbar once to gather captions and pictures, then compares the captions with the
// fixed order and the pictures with each other. The limit of 60 painted pixels is about a tenth of
// the 576 in a 24 x 24 square.
TEST_F(FactoryPicturesTest, EveryToolbarButtonShowsAPictureOfItsOwnInTheToolbarsOrder) {
  // The ampersands are part of an action's text, so a changed shortcut letter fails the comparison
  // just as a moved button does.
  const std::vector<std::string> order = {"New &factory...",
                                          "Open factory...",
                                          "&Duplicate",
                                          "&Save",
                                          "Save a&ll",
                                          "Save &as...",
                                          "&Close",
                                          "&Revert",
                                          "I/O &Drag",
                                          "I/O &Connect",
                                          "Toggle I/O &Memory",
                                          "&Delete Object",
                                          "Delete &Wave",
                                          "Show &Hints",
                                          "&Validate",
                                          "Filter Action Create &Waves",
                                          "Filter Action Create &Files",
                                          "Filter Action Change &Table",
                                          "Create Runtime object for &Node",
                                          "Create Runtime object for It&eration",
                                          "Set Random &Seed",
                                          "Run Factory &Direct",
                                          "Run Factory &Action",
                                          "Run Factory &Iteration",
                                          "&Stop Run"};
  auto* toolbar = window->findChild<QToolBar*>();
  ASSERT_NE(toolbar, nullptr);
  EXPECT_EQ(toolbar->iconSize(), QSize(24, 24));
  std::vector<std::string> captions;
  std::vector<QImage> pictures;
  for (QAction* action : toolbar->actions()) {
    // Separators are actions too but have neither caption nor picture; counting them would shift
    // the order.
    if (action->isSeparator()) continue;
    captions.push_back(action->text().toStdString());
    // An icon may hand back a pixmap smaller than the size asked for, so the size check below
    // finds a picture that was drawn too small.
    const QImage picture = action->icon().pixmap(QSize(24, 24)).toImage();
    EXPECT_EQ(picture.size(), QSize(24, 24)) << captions.back();
    // Not a speck: a pictogram covers a good part of its square.
    EXPECT_GT(PaintedPixels(picture), 60) << captions.back();
    EXPECT_FALSE(action->toolTip().isEmpty()) << captions.back();
    pictures.push_back(picture);
  }
  EXPECT_EQ(captions, order);
  // Captions and pictures were added in step, so one index names both. Starting j after i compares
  // each pair once, which makes 300 comparisons for 25 buttons.
  for (std::size_t i = 0; i < pictures.size(); ++i)
    for (std::size_t j = i + 1; j < pictures.size(); ++j)
      EXPECT_NE(pictures[i], pictures[j]) << captions[i] << " and " << captions[j] << " look alike";
}

TEST_F(FactoryPicturesTest, TreeItemsShowThePictureOfTheirKindOfRun) {
  auto* f = new TUnitSountory("Kinds", "");
  window->AddFactory(f);
  window->ShowFactory(f);
  auto* runtime = new TSountoryRuntime(f);
  f->SetRuntime(runtime);
  // One item per kind, added without a node, lands at the top level in this order, so an item's
  // position in the tree equals its kind. The checks below rely on that.
  for (int kind = 0; kind < RuntimeImageKindCount; ++kind)
    window->AddRuntimeToTree(runtime, nullptr, nullptr, static_cast<std::uint8_t>(kind));
  QTreeWidget* tree = window->RuntimeTree();
  // Has to stop the test on a mismatch, because topLevelItem gives null for a position that does
  // not exist.
  ASSERT_EQ(tree->topLevelItemCount(), RuntimeImageKindCount);
  std::vector<QImage> shown;
  for (int kind = 0; kind < RuntimeImageKindCount; ++kind) {
    const QImage picture = RuntimeTreePicture(static_cast<std::uint8_t>(kind)).toImage();
    ASSERT_EQ(picture.size(), QSize(16, 16)) << kind;
    const QImage item = tree->topLevelItem(kind)->icon(0).pixmap(QSize(16, 16)).toImage();
    // Images of different formats compare unequal even when their pixels look the same, and the
    // way through the icon may change the format. The item's picture is therefore converted first.
    EXPECT_EQ(item.convertToFormat(picture.format()), picture) << kind;
    // shown holds only the kinds before this one, so each pair is compared once and no picture
    // meets itself.
    for (std::size_t other = 0; other < shown.size(); ++other)
      EXPECT_NE(shown[other], picture) << "kinds " << other << " and " << kind << " look alike";
    shown.push_back(picture);
  }
  QDir().mkpath("screenshots");
  window->grab().save("screenshots/factories_window_tree_pictures.png");
  // A kind no run has gets no picture.
  EXPECT_TRUE(RuntimeTreePicture(RuntimeImageKindCount).isNull());
}

}  // namespace
