// Windows kept wholly on the screen that shows their owner, frame included:
// the rectangle rule itself, the inside placed for a frame of a given size
// (also when the frame is first guessed and known only later), a tool window
// opened beside a main window that covers nearly the whole screen, a window
// larger than the screen, a window shown at a place past the screen's edge,
// a stored place put back on a shown window, and a tool window moved by
// another program after it was placed as it showed.
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "platform/onscreen.h"
#include "platform/takeover.h"
#include "tests/support/shown.h"

namespace {

QRect Screen() { return QGuiApplication::primaryScreen()->availableGeometry(); }

void Settle() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// Hears the events of one object while it lives.
class TEventWatch : public QObject {
 public:
  TEventWatch(QObject* watched, std::function<void(QEvent*)> heard) : heard(std::move(heard)) {
    watched->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    heard(event);
    return false;
  }

 private:
  std::function<void(QEvent*)> heard;
};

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

QRect FrameAround(const QRect& inside, const QMargins& frame) { return inside.marginsAdded(frame); }

// A caption of 20 pixels and thin borders, as a window manager draws them.
constexpr QMargins caption(1, 20, 1, 4);

TEST(OnScreen, TheInsideGoesWhereItsWholeFrameLiesOnTheArea) {
  const QSize noLimit(0, 0), anySize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  struct Case {
    const char* what;
    QPoint frameTopLeft;
    QSize size, minimum, maximum;
    QMargins frame;
    QRect area, expected;
  };
  const QRect large(0, 0, 1280, 1024), small(0, 0, 1024, 700), belowAPanel(0, 30, 1024, 670);
  const Case cases[] = {
      {"inside the area: kept", {100, 100}, {300, 200}, noLimit, anySize, caption, large, {101, 120, 300, 200}},
      {"caption above the top edge", {100, -15}, {300, 200}, noLimit, anySize, caption, large, {101, 20, 300, 200}},
      {"above and left of the area", {-80, -300}, {300, 200}, noLimit, anySize, caption, large, {1, 20, 300, 200}},
      {"past the right and the bottom edge", {900, 600}, {300, 200}, noLimit, anySize, caption, small,
       {723, 496, 300, 200}},
      {"below a panel", {10, 0}, {300, 200}, noLimit, anySize, caption, belowAPanel, {11, 50, 300, 200}},
      {"fixed size taller than the area: its caption on it", {200, 300}, {561, 737}, {561, 737}, {561, 737},
       caption, small, {201, 20, 561, 737}},
      {"sizeable, larger than the area: shrinks to it", {300, 200}, {1200, 900}, {200, 150}, anySize, caption, small,
       {1, 20, 1022, 676}},
      {"sizeable, taller than the area, not below its minimum", {0, 100}, {400, 900}, {200, 800}, anySize, caption,
       small, {1, 20, 400, 800}},
      {"no frame", {100, -15}, {300, 200}, noLimit, anySize, QMargins(), large, {100, 0, 300, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QRect inside = InsideOnArea(c.frameTopLeft, c.size, c.frame, c.area, c.minimum, c.maximum);
    EXPECT_EQ(inside, c.expected);
    if (FrameAround(inside, c.frame).height() <= c.area.height())
      EXPECT_TRUE(c.area.contains(FrameAround(inside, c.frame)));
    // Placed again from where it now stands, it stays.
    EXPECT_EQ(InsideOnArea(FrameAround(inside, c.frame).topLeft(), inside.size(), c.frame, c.area, c.minimum,
                           c.maximum),
              inside);
  }
}

// A place stored in a project is the window's inside. At the reopen the window
// is placed before the window system has framed it, for a guessed frame, and
// again once its real frame is known; what is stored then comes back as it is,
// at every later save and reopen.
TEST(OnScreen, AStoredPlaceComesBackWithItsRealFrameOnTheAreaAndStaysThere) {
  const QRect large(0, 0, 1280, 1024), small(0, 0, 1024, 700);
  const QMargins guessedLarger(4, 23, 4, 4), thick(5, 30, 5, 5);
  struct Case {
    const char* what;
    QRect stored;  // the inside
    bool sizeable;
    QMargins guessed, real;
    QRect area;
  };
  const Case cases[] = {
      {"caption dragged above the top, guessed right", {300, 5, 330, 300}, true, caption, caption, large},
      {"caption dragged above the top, guessed larger", {300, 5, 330, 300}, true, guessedLarger, caption, large},
      {"caption dragged above the top, guessed smaller", {300, 5, 330, 300}, true, caption, thick, large},
      {"inside above the top", {300, -40, 330, 300}, true, guessedLarger, caption, large},
      {"wholly on the area at the top edge", {300, 20, 330, 300}, true, guessedLarger, caption, large},
      {"stored on a larger screen", {1100, 900, 480, 360}, true, guessedLarger, caption, small},
      {"taller than the smaller screen, fixed", {200, 250, 561, 737}, false, caption, thick, small},
      {"larger than the smaller screen, sizeable", {150, 100, 868, 957}, true, caption, thick, small},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QSize minimum = c.sizeable ? QSize(200, 150) : c.stored.size();
    const QSize maximum = c.sizeable ? QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) : c.stored.size();
    const auto reopen = [&](const QRect& stored) {
      const QPoint guessedCorner = stored.topLeft() - QPoint(c.guessed.left(), c.guessed.top());
      const QRect shown = InsideOnArea(guessedCorner, stored.size(), c.guessed, c.area, minimum, maximum);
      const QPoint realCorner = stored.topLeft() - QPoint(c.real.left(), c.real.top());
      return InsideOnArea(realCorner, shown.size(), c.real, c.area, minimum, maximum);
    };
    QRect inside = reopen(c.stored);
    const QRect frame = FrameAround(inside, c.real);
    EXPECT_TRUE(c.area.contains(frame.topLeft())) << frame.x() << "," << frame.y();
    if (frame.height() <= c.area.height()) EXPECT_TRUE(c.area.contains(frame)) << frame.x() << "," << frame.y();
    // Where the whole frame was on the area already, nothing moved.
    if (c.area.contains(FrameAround(c.stored, c.real))) EXPECT_EQ(inside, c.stored);
    for (int round = 2; round <= 5; ++round) EXPECT_EQ(reopen(inside), inside) << round;
  }
}

class OnScreenTest : public ::testing::Test {
 protected:
  OnScreenTest() {
    // The main window covers nearly the whole screen.
    main.setWindowTitle("Main");
    main.move(Screen().topLeft());
    main.resize(Screen().size() - QSize(10, 40));
    main.show();
    // Framed, as the main window is long before it places other windows.
    EXPECT_TRUE(WaitUntilShown(&main));
  }
  QWidget main;
};

TEST_F(OnScreenTest, AToolWindowBesideANearFullScreenMainWindowLiesWhollyOnTheScreen) {
  QWidget tool(&main, Qt::Tool);
  tool.resize(640, 560);
  // Asked for at the main window's lower right corner: moved back by its frame, not only its inside.
  const QPoint corner = main.frameGeometry().bottomRight();
  MoveOnScreen(&tool, corner);
  // Not framed yet: its frame is taken to be the main window's (none included).
  EXPECT_EQ(FrameMarginsOf(&tool, &main), FrameMarginsOf(&main, nullptr));
  EXPECT_TRUE(Screen().contains(FrameOf(tool, &main))) << tool.x() << "," << tool.y();
  EXPECT_EQ(FrameOf(tool, &main).bottomRight(), Screen().bottomRight());
  tool.show();
  ASSERT_TRUE(WaitUntilShown(&tool));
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
  sizeable.show();
  ASSERT_TRUE(WaitUntilShown(&sizeable));
  EXPECT_TRUE(Screen().contains(sizeable.frameGeometry()));

  QDialog fixed(&main);
  fixed.setFixedSize(Screen().width() + 100, 200);
  MoveOnScreen(&fixed, QPoint(300, Screen().bottom()));
  EXPECT_EQ(fixed.size(), QSize(Screen().width() + 100, 200));
  // Its caption stays on the screen, the rest goes past the right edge.
  EXPECT_EQ(fixed.pos().x(), Screen().left());
  EXPECT_TRUE(Screen().contains(QRect(fixed.pos(), QSize(100, FrameMarginsOf(&fixed, &main).top()))));
}

// Plain windows: a window manager may bring a window onto the screen itself
// (some do, some leave it where the program put it), the program does.
TEST_F(OnScreenTest, AWindowShownPastTheScreensEdgeComesOntoItOnceWatched) {
  std::unique_ptr<QObject> watch(KeepShownWindowsOnScreen(qApp));
  QWidget window(&main, Qt::Window);
  window.resize(300, 200);
  window.move(Screen().bottomRight() - QPoint(100, 50));
  window.show();
  ASSERT_TRUE(WaitUntilShown(&window));
  EXPECT_TRUE(SpinUntil([&] { return Screen().contains(window.frameGeometry()); }))
      << window.x() << "," << window.y();
  // A window the user moves later (it is framed by then) is left alone.
  // (The window system may still report a place it had before, then this one.)
  const QPoint moved(Screen().right() - 150, 10);
  window.move(moved);
  Settle();
  EXPECT_TRUE(SpinUntil([&] { return window.pos() == moved; })) << window.x() << "," << window.y();
}

// A place stored in a project put back on a shown window that was last
// placed by its frame: the inside goes to the place, however the window
// manager reads the first request (some read it as the frame's, by a hint
// that reaches them after it).
TEST_F(OnScreenTest, AStoredPlacePutBackOnAShownWindowIsTheInsides) {
  std::unique_ptr<QObject> watch(KeepShownWindowsOnScreen(qApp));
  QWidget window(&main, Qt::Window);
  window.resize(300, 200);
  window.move(Screen().topLeft() + QPoint(50, 60));
  window.show();
  ASSERT_TRUE(WaitUntilShown(&window));
  const QPoint stored = Screen().topLeft() + QPoint(200, 150);
  bool answered = false;
  WhenPlaceTold(&window, &window, [&answered] { answered = true; });
  PlaceAtStored(&window, stored);
  // Once the window system has answered the request.
  ASSERT_TRUE(SpinUntil([&] { return answered; }));
  Settle();
  EXPECT_TRUE(SpinUntil([&] { return window.geometry().topLeft() == stored; }))
      << window.geometry().x() << "," << window.geometry().y();
}

// A tool window the program places as it shows, each time it shows, and
// that is then moved by another program (a window manager's rule, a keyboard
// move) without being made active: the move stays. The program asks for its
// place again only while the window manager takes the window over.
TEST_F(OnScreenTest, AToolWindowPlacedAsItShowsKeepsAMoveMadeWithoutActivatingIt) {
  const QString xdotool = QStandardPaths::findExecutable("xdotool");
  if (QGuiApplication::platformName() != "xcb" || xdotool.isEmpty())
    GTEST_SKIP() << "another program moves windows on X (with xdotool)";
  std::unique_ptr<QObject> watch(KeepShownWindowsOnScreen(qApp));
  QWidget tool(&main, Qt::Tool);
  tool.resize(300, 200);
  const QPoint placed = Screen().topLeft() + QPoint(100, 100);
  const QPoint elsewhere = Screen().topLeft() + QPoint(600, 50);
  for (int showing = 1; showing <= 3; ++showing) {
    SCOPED_TRACE(showing);
    MoveOnScreen(&tool, placed);
    tool.show();
    ASSERT_TRUE(WaitUntilShown(&tool));
    ASSERT_TRUE(SpinUntil([&] { return IsTakenOver(&tool); }));
    Settle();
    const QPoint before = tool.pos();
    // Moves the program makes from now on.
    int programMoves = 0;
    TEventWatch watchMoves(&tool, [&](QEvent* event) {
      if (event->type() == QEvent::Move && !event->spontaneous()) ++programMoves;
    });
    QProcess::execute(xdotool, {"windowmove", QString::number(tool.winId()), QString::number(elsewhere.x()),
                                QString::number(elsewhere.y())});
    // Moved as the window system tells it, unless the program moved it first.
    ASSERT_TRUE(SpinUntil([&] { return tool.pos() != before || programMoves > 0; }));
    const QPoint moved = tool.pos();
    // Whatever the program does about the move, it has done once the calls
    // the move queued have run.
    Settle();
    EXPECT_EQ(programMoves, 0);
    EXPECT_EQ(tool.pos(), moved);
    tool.hide();
    ASSERT_TRUE(WaitUntilHidden(&tool));
  }
}

}  // namespace
