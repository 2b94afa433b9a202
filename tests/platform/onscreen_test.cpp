// Windows kept wholly on the screen that shows their owner, frame included:
// the rectangle rule itself, a tool window opened beside a main window that
// covers nearly the whole screen, a window larger than the screen, and a
// window shown at a place past the screen's edge.
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <memory>

#include <gtest/gtest.h>

#include "platform/onscreen.h"

namespace {

QRect Screen() { return QGuiApplication::primaryScreen()->availableGeometry(); }

void Settle() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// The whole frame: the window's own once it is framed, else the one it was placed for.
QRect FrameOf(const QWidget& window, const QWidget* anchor) {
  return QRect(window.pos(), window.size().grownBy(FrameMarginsOf(&window, anchor)));
}

TEST(OnScreen, AFrameIsMovedInsideTheAreaAndALargerOneKeepsItsCaptionOnIt) {
  struct Case {
    QRect frame;
    QPoint expected;
  };
  const QRect area(0, 0, 1600, 1000);
  const Case cases[] = {
      {{100, 100, 640, 560}, {100, 100}},    // inside: unchanged
      {{954, 453, 648, 587}, {952, 413}},    // past the right and the bottom edge
      {{-30, -5, 200, 100}, {0, 0}},         // past the left and the top edge
      {{500, 500, 1700, 1100}, {0, 0}},      // larger than the area: its top-left corner on it
      {{1500, -200, 1700, 300}, {0, 0}},     // wider than the area, above it
  };
  for (const Case& c : cases) EXPECT_EQ(PlaceInside(c.frame, area), c.expected) << c.frame.x() << "," << c.frame.y();
  // An area that does not start at 0 (a second screen on the right).
  EXPECT_EQ(PlaceInside(QRect(1500, 900, 400, 300), QRect(1600, 0, 1280, 1024)), QPoint(1600, 724));
}

class OnScreenTest : public ::testing::Test {
 protected:
  OnScreenTest() {
    // The main window covers nearly the whole screen.
    main.setWindowTitle("Main");
    main.move(Screen().topLeft());
    main.resize(Screen().size() - QSize(10, 40));
    main.show();
    Settle();
  }
  QWidget main;
};

TEST_F(OnScreenTest, AToolWindowBesideANearFullScreenMainWindowLiesWhollyOnTheScreen) {
  QWidget tool(&main, Qt::Tool);
  tool.resize(640, 560);
  // Asked for at the main window's lower right corner: moved back by its frame, not only its inside.
  const QPoint corner = main.frameGeometry().bottomRight();
  MoveOnScreen(&tool, corner);
  const QMargins frame = FrameMarginsOf(&tool, &main);
  EXPECT_FALSE(frame.isNull());
  EXPECT_TRUE(Screen().contains(FrameOf(tool, &main))) << tool.x() << "," << tool.y();
  EXPECT_EQ(FrameOf(tool, &main).bottomRight(), Screen().bottomRight());
  tool.show();
  Settle();
  EXPECT_TRUE(Screen().contains(tool.frameGeometry()));
  // Kept where it stands when it is already inside.
  const QPoint inside = Screen().topLeft() + QPoint(10, 10);
  MoveOnScreen(&tool, inside);
  EXPECT_EQ(tool.pos(), inside);
}

TEST_F(OnScreenTest, AWindowLargerThanTheScreenShrinksUnlessItsSizeIsFixed) {
  QWidget sizeable(&main, Qt::Window);
  sizeable.setMinimumSize(200, 150);
  sizeable.resize(Screen().size() + QSize(300, 300));
  KeepOnScreen(&sizeable);
  EXPECT_TRUE(Screen().contains(FrameOf(sizeable, &main)));

  QDialog fixed(&main);
  fixed.setFixedSize(Screen().width() + 100, 200);
  MoveOnScreen(&fixed, QPoint(300, Screen().bottom()));
  EXPECT_EQ(fixed.size(), QSize(Screen().width() + 100, 200));
  // Its caption stays on the screen, the rest goes past the right edge.
  EXPECT_EQ(fixed.pos().x(), Screen().left());
  EXPECT_TRUE(Screen().contains(QRect(fixed.pos(), QSize(100, FrameMarginsOf(&fixed, &main).top()))));
}

TEST_F(OnScreenTest, AWindowShownPastTheScreensEdgeComesOntoItOnceWatched) {
  QDialog before(&main);
  before.resize(300, 200);
  before.move(Screen().bottomRight() - QPoint(100, 50));
  before.show();
  Settle();
  // Not watched yet: where it was put.
  EXPECT_FALSE(Screen().contains(before.frameGeometry()));
  before.hide();

  std::unique_ptr<QObject> watch(KeepShownWindowsOnScreen(qApp));
  QDialog dialog(&main);
  dialog.resize(300, 200);
  dialog.move(Screen().bottomRight() - QPoint(100, 50));
  dialog.show();
  Settle();
  EXPECT_TRUE(Screen().contains(dialog.frameGeometry())) << dialog.x() << "," << dialog.y();
  // A window the user moves later is left alone.
  dialog.move(Screen().right() - 20, 10);
  Settle();
  EXPECT_EQ(dialog.pos(), QPoint(Screen().right() - 20, 10));
}

}  // namespace
