// The factories window: a tab per factory, the drawing of frame, nodes,
// glyphs and connections, the scroll bookkeeping, mouse editing (drags,
// connections with type feedback, memory toggles, deletes), the file
// commands with their questions, and the runtime tree.
#include <QApplication>
#include <QPainter>
#include <unistd.h>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "factory/runtime/sntRuntime.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "factory/runtime/sntRuntimeNode.h"
#include "factory/ui/DSntRunAtWnd.h"
#include "factory/ui/FactoryDrawing.h"
#include "factory/ui/FormSountories.h"
#include "factory/ui/NodeTexts.h"
#include "factory/ui/ViewSountory.h"
#include "factory/unitSnt.h"
#include "platform/filedialogs.h"
#include "platform/jobthread.h"
#include "platform/messagebox.h"
#include "platform/questionbox.h"
#include "tests/factory/factory_fixture.h"
#include "tests/support/builtin_templates.h"
#include "tests/support/leave_field.h"
#include "tests/support/recording_sink.h"
#include "tests/support/spin.h"
#include "tests/support/text_room.h"
#include "tests/support/screenshots.h"
#include "tests/support/shown.h"
#include "tests/factory/ui/spin_until_ended.h"
#include <atomic>
#include <chrono>
#include <thread>

namespace {

namespace fs = std::filesystem;

// The factory data lies two folders above the test data folder, whose path is set when the test is
// built.
std::string DataFile(const std::string& name) { return std::string(BRUMAPHON_TEST_DATA) + "/../../" + name; }

// Answers every question with the next answer and records the texts.
struct Questions {
  // Both hooks hold this object's address, so it has to stay in place while they are set. The
  // hooks found here are kept and put back by the destructor, which lets a test ask in one block
  // and work with the former hooks after it.
  Questions() {
    previous = SetQuestionAnswerHook([this](const std::string& text, const std::string& caption, TQuestionButtons) {
      asked.push_back(caption + ": " + text);
      // A question beyond the prepared answers is still recorded and gets Cancel, the answer that
      // leaves things as they are, so a surprise question shows up in asked without changing the
      // model.
      if (answers.empty()) return TQuestionAnswer::cancel;
      TQuestionAnswer a = answers.front();
      answers.erase(answers.begin());
      return a;
    });
    previousBox = SetMessageBoxHook([this](const std::string& text, const std::string& caption, TMessageIcon) {
      boxes.push_back(caption + ": " + text);
    });
  }
  // Since each object restores what it found, objects that overlap must end in the reverse order
  // of their making, as nested blocks do.
  ~Questions() {
    SetQuestionAnswerHook(previous);
    SetMessageBoxHook(previousBox);
  }
  std::vector<TQuestionAnswer> answers;
  std::vector<std::string> asked;
  std::vector<std::string> boxes;
  TQuestionAnswerHook previous;
  TMessageBoxHook previousBox;
};

class FactoriesWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallBuiltinTemplates();
    TFactoriesFrameHooks hooks;
    // The number counts up within a test, beginning at 1. Kind "Copy" with suffix "of Factory 1"
    // gives "Copy 1 of Factory 1", the name the duplicate test expects.
    hooks.MakeUniqueDocumentName = [this](const std::string& kind, const std::string& suffix) {
      return kind + " " + std::to_string(++names) + (suffix.empty() ? "" : " " + suffix);
    };
    // This hook and the next read the members when they are called, so a test can change
    // projectSaves or hintsOn after the window is made.
    hooks.SaveProjectIfOpen = [this] { return projectSaves; };
    hooks.GetShowHints = [this] { return hintsOn; };
    window = std::make_unique<TFormFactories>(std::move(hooks));
    // The tests press and read pixels at computed points, so the window gets a fixed size, and
    // pending events are handled before a test asks for the layout.
    window->resize(868, 657);
    window->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    // The window goes before the folder its factories were saved to. With the error code, removing
    // a folder that a test did not create does not throw.
    window.reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  // A factory with two Plus-like nodes A and B (A's output Factor, B's input
  // Factor), a factory input and a factory output.
  TUnitSountory* TwoNodes(const std::string& name = "Two") {
    auto* f = new TUnitSountory(name, "");
    In(*f, "Level");
    Out(*f, "Result");
    // B is made after A and therefore comes first in the factory's node list; the painting and
    // right-click tests rely on that.
    TSountoryNodeBuiltin* a = Node(*f, "A", {40, 40, 160, 120});
    TSountoryNodeBuiltin* b = Node(*f, "B", {240, 60, 360, 140});
    NIn(a, "In A");
    NOut(a, "Out A");
    NIn(b, "In B");
    // The one wave port of this factory: the memory toggle test needs it, since a port of another
    // kind keeps no sound.
    NOut(b, "Out B", GHDWave);
    // The factory is handed to the window and the tests do not delete it. It is added before it is
    // shown, because showing picks one of the window's factories.
    window->AddFactory(f);
    window->ShowFactory(f);
    // Comes last, after the building steps, so that IsModified in a test tells what the test
    // itself did.
    f->ClearModified();
    return f;
  }

  // Only the viewport is taken, so a pixel of the image has the same coordinates as a point from
  // ViewPoint.
  QImage Shot() { return window->View()->viewport()->grab().toImage(); }
  // A content point in view coordinates.
  QPoint ViewPoint(TSntPoint content) const {
    return QPoint(content.x - window->View()->HorzPosition(), content.y - window->View()->VertPosition());
  }
  // Calls the window's handler as the view would, with the point less the scroll positions and the
  // positions beside it. A test can therefore name content points at any scroll position.
  void Press(TSntPoint p) {
    const QPoint v = ViewPoint(p);
    window->ContentMouseDown(Qt::LeftButton, v.x(), v.y(), window->View()->HorzPosition(),
                             window->View()->VertPosition());
  }
  void Move(TSntPoint p) {
    const QPoint v = ViewPoint(p);
    window->ContentMouseMove(Qt::LeftButton, v.x(), v.y(), window->View()->HorzPosition(),
                             window->View()->VertPosition());
  }
  // Carries no real position. A drag ends where the last Move left it, so a test must Move to the
  // target before it releases.
  void Release() { window->ContentMouseUp(Qt::NoButton, 0, 0, 0, 0); }

  std::unique_ptr<TFormFactories> window;
  int names = 0;
  bool projectSaves = true;
  bool hintsOn = false;
  // The process number keeps test processes that run at the same time out of each other's folder.
  fs::path folder = fs::temp_directory_path() / ("factories_window_" + std::to_string(::getpid()));
};

TColor Pixel(const QImage& image, QPoint p) { return FromQColor(image.pixelColor(p)); }

TEST_F(FactoriesWindowTest, DrawsFrameNodesGlyphsAndConnectionsOfTheGoldenFactory) {
  auto* f = new TUnitSountory("", DataFile("data/golden.bqf"));
  std::string error;
  ASSERT_TRUE(f->LoadFromFile(error)) << error;
  window->AddFactory(f);
  window->ShowFactory(f);
  QApplication::processEvents();
  EXPECT_EQ(window->windowTitle().toStdString(), "Factories - " + DataFile("data/golden.bqf"));
  EXPECT_EQ(window->Tabs()->tabText(0).toStdString(), f->GetName());
  SaveScreenshot(*window, "factories_window_golden.png");
  // Every node's body: 75 % of the design grey just above its bottom edge,
  // where no text of a node lies and no earlier node lies on top.
  const QImage image = Shot();
  // The texts of all nodes are gathered before any pixel is read, because the text of one node may
  // lie over the body of another.
  std::vector<QRect> texts;
  for (TSountoryNode* node = f->FirstNode(); node != nullptr; node = node->GetNext()) {
    for (const TPlacedText& text : LayOutNodeTexts(*f, *node, node->GetViewRect(), 0).All()) texts.push_back(text.box);
  }
  for (TSountoryNode* node = f->FirstNode(); node != nullptr; node = node->GetNext()) {
    const TSntRect r = node->GetViewRect();
    const int y = r.Bottom - 2;
    // Tells whether the body shows at x. Nodes earlier in the list are painted later and lie on
    // top, so the walk stops at the node itself; the ones after it cannot hide it. Texts count
    // with 2 px around them, for the soft edges of letters.
    auto free = [&](int x) {
      for (TSountoryNode* other = f->FirstNode(); other != node; other = other->GetNext()) {
        const TSntRect o = other->GetViewRect();
        if (x >= o.Left && x < o.Right && y >= o.Top && y < o.Bottom) return false;
      }
      for (const QRect& t : texts)
        if (t.adjusted(-2, -2, 2, 2).contains(x, y)) return false;
      return true;
    };
    int x = r.Left + 3;
    while (x < r.Right - 3 && !free(x)) ++x;
    const QPoint p = ViewPoint({x, y});
    // A node without a free place, or with its place outside the viewport, is passed over: there
    // is no pixel of its body to read.
    if (x >= r.Right - 3 || !image.rect().contains(p)) continue;
    // 0x9C is 156, which is 75 % of a grey of 208.
    EXPECT_EQ(Pixel(image, p), 0x9C9C9Cu) << node->GetName();
  }
}

TEST_F(FactoriesWindowTest, PaintsNodesLastToFirstAndColoursRuntimeStatuses) {
  TUnitSountory* f = TwoNodes();
  // B, made last, is first in the list: moved over A it lies on top, so
  // A's shaded bottom edge is hidden under B's body.
  TSountoryNode* a = f->FindNode("A");
  TSountoryNode* b = f->FindNode("B");
  ASSERT_EQ(f->FirstNode(), b);
  // In these coordinates A spans 40 to 160 across with its bottom at 120, and B now spans 100 to
  // 220 across and 80 to 160 down. Fifteen in from A's right end, at 145, its bottom edge lies
  // under B. Fifteen in from its left end, at 55, it is free and shows the shade.
  b->SetRectangle({100, 80, 220, 160});
  // The rectangle was set on the node itself and not through a drag in the window, so the view is
  // told that its picture is out of date.
  window->InvalidateView();
  QImage image = Shot();
  const TSntRect ra = a->GetViewRect();
  EXPECT_EQ(Pixel(image, ViewPoint({ra.Right - 15, ra.Bottom})), 0x9C9C9Cu);
  EXPECT_EQ(Pixel(image, ViewPoint({ra.Left + 15, ra.Bottom})), 0x686868u);
  // The factory's area is white, its bottom edge shaded.
  const TSntRect frame = f->GetRectangle();
  const TSntPoint inside{(frame.Left + frame.Right) / 2, frame.Bottom - 5};
  const TSntPoint edge{(frame.Left + frame.Right) / 2, frame.Bottom};
  EXPECT_EQ(Pixel(image, ViewPoint(inside)), 0xFFFFFFu);
  // The shade is half of the white beside it: 255 / 2 gives 127, or 0x7F. In the same way A's edge
  // above, 0x68 or 104, is half of 208.
  EXPECT_EQ(Pixel(image, ViewPoint(edge)), 0x7F7F7Fu);

  // The status colours, each at 75 % in the body's fill.
  const TColor fills[] = {0xB4A890, 0x6CB4BF, 0x90BF90, 0x6C6CBF, 0x9C9C9C};
  // Each status is drawn on its own small image without a window. The style's callback gives the
  // colour for the node, so the model needs no runtime. Status 4 comes out in the same grey as a
  // node in the design.
  for (int status = 0; status < 5; ++status) {
    QImage canvasImage(400, 300, QImage::Format_RGB32);
    canvasImage.fill(Qt::white);
    {
      // The canvas ends with the inner block, before the image is read and saved.
      TCanvas canvas(&canvasImage);
      TFactoryPaintStyle style;
      style.NodeColour = [status](const TSountoryNode&) { return RuntimeStatusColour(status); };
      DrawFactoryNode(canvas, *f, *a, 0, 0, style);
    }
    EXPECT_EQ(FromQColor(canvasImage.pixelColor(ra.Left + 60, ra.Bottom - 3)), fills[status]) << status;
    if (status < 4) canvasImage.save(QString("screenshots/factory_node_status_%1.png").arg(status));
  }
}

TEST_F(FactoriesWindowTest, GlyphShapesAndTouchStatesAreDrawnAtTheirSizes) {
  // One glyph of each shape, in each touch state, on a node border; the
  // pixel right of the centre at the touched size is the glyph's (or not).
  struct Row {
    int kind;
    int normalReach;   // half width of the shape at the centre line, untouched
    int touchedReach;  // touched (states 1-4)
  };
  const Row rows[] = {{GHDInteger, 4, 6}, {GHDWave, 6, 8}, {GHDString, 6, 9}, {GHDFactor, 5, 8}};
  auto* f = new TUnitSountory("Glyphs", "");
  TSountoryNodeBuiltin* n = Node(*f, "N", {60, 20, 200, 180});
  window->AddFactory(f);
  QImage all(640, 260, QImage::Format_RGB32);
  all.fill(Qt::white);
  int column = 0;
  for (const Row& row : rows) {
    TSountoryNodeInput* in = NIn(n, "x", row.kind);
    const TSntRect rect{20, 20, 120, 200};
    const int y = in->GetBorderY(rect);
    // States 1 to 4 draw the larger glyph. State 0 is the resting one, and state 5 is drawn at the
    // resting size as well, so both use normalReach below.
    for (int state = 0; state <= 5; ++state) {
      in->SetTouchState(static_cast<sntTouchState>(state));
      QImage image(160, 220, QImage::Format_RGB32);
      image.fill(Qt::white);
      {
        TCanvas canvas(&image);
        DrawGlyph(canvas, *in, 60, rect, false, glyphSideInput, 0);
      }
      const bool touched = state != 0 && state != 5;
      const int reach = touched ? row.touchedReach : row.normalReach;
      // Inside the shape just short of its reach, outside beyond the larger reach.
      EXPECT_NE(image.pixelColor(60 + reach - 2, y), QColor(Qt::white)) << row.kind << " state " << state;
      // For GHDWave the pixel at 64 must be coloured at rest and the one at 66 when touched, while
      // the one at 71, which is 60 + 8 + 3, stays white in every state. The outer check uses the
      // touched reach throughout, so it bounds the largest size.
      EXPECT_EQ(image.pixelColor(60 + row.touchedReach + 3, y), QColor(Qt::white)) << row.kind << " state " << state;
      // Tiles of 40 px go 16 to a row of 640. Four kinds in six states make 24 tiles, so tiles 16
      // to 23 begin the second row, 130 px down.
      QPainter(&all).drawImage(column * 40 % 640, (column * 40 / 640) * 130, image.copy(40, y - 20, 40, 40));
      ++column;
    }
    // Each kind gets its own input, which goes before the next one is made, so N holds one port at
    // a time.
    delete in;
  }
  all.save("screenshots/factory_glyphs.png");
}

TEST_F(FactoriesWindowTest, ArrowTipStopsItsSetBackBeforeTheTarget) {
  QImage image(200, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    TCanvas canvas(&image);
    // With a set back of 6 the tip stands at 150 - 6 = 144, short of the target point at 150.
    DrawArrow(canvas, {10, 50}, {150, 50}, 6, 1, 0x0000B0);
  }
  // The line reaches the target point; the head's back corners are 14 px behind the tip at 144.
  EXPECT_NE(image.pixelColor(148, 50), QColor(Qt::white));
  // At x = 132 the pixel 2 above the middle is coloured, which a line of width 1 along y = 50
  // cannot do, so it belongs to the head. The one 6 above is white, so the head's half width there
  // is between the two.
  EXPECT_NE(image.pixelColor(144 - 12, 50 - 2), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(144 - 12, 50 - 6), QColor(Qt::white));
}

TEST_F(FactoriesWindowTest, ScrollRangesFollowTheFrameAndPositionsRoundTrip) {
  auto* f = new TUnitSountory("New", "");
  window->AddFactory(f);
  window->ShowFactory(f);
  window->UpdateScrollRanges();
  EXPECT_EQ(window->View()->HorzRange(), 465);
  EXPECT_EQ(window->View()->VertRange(), 261);
  // In the smaller window the content no longer fits, so a position of 40 can be taken and is not
  // cut back to 0.
  ASSERT_TRUE(ResizeShown(window.get(), QSize(300, 250)));
  window->View()->SetHorzPosition(40);
  window->StoreHorzScroll();
  // The factory keeps the position 10 higher than the view has it: 40 is stored as 50, and
  // restoring takes the 10 off again. Code that moves values between the two must go through the
  // store and restore methods.
  EXPECT_EQ(f->GetHorScrollPos(), 50);
  // Scrolled away first, so that the 40 found afterwards can only come from the stored value.
  window->View()->SetHorzPosition(0);
  window->RestoreHorzScroll();
  EXPECT_EQ(window->View()->HorzPosition(), 40);
}

TEST_F(FactoriesWindowTest, DraggingANodeMovesItStopsAtTheFrameAndMarksModified) {
  TUnitSountory* f = TwoNodes();
  TSountoryNode* a = f->FindNode("A");
  const TSntRect before = a->GetRectangle();
  const TSntRect view = a->GetViewRect();
  // Real mouse events on the view's surface.
  QWidget* surface = window->View()->viewport();
  // Sixty across and fifty down from the corner lies in the body of a node of 120 by 80, away from
  // the ports on its left and right borders.
  const QPoint start = ViewPoint({view.Left + 60, view.Top + 50});
  QTest::mousePress(surface, Qt::LeftButton, {}, start);
  // The event is built by hand to look like a drag: a move has no button of its own, but the left
  // one is among those held down. Without the held button it would be a mere hover.
  QMouseEvent move(QEvent::MouseMove, start + QPoint(20, 10), surface->mapToGlobal(start + QPoint(20, 10)),
                   Qt::NoButton, Qt::LeftButton, {});
  QApplication::sendEvent(surface, &move);
  QTest::mouseRelease(surface, Qt::LeftButton, {}, start + QPoint(20, 10));
  EXPECT_EQ(a->GetRectangle().Left, before.Left + 20);
  EXPECT_EQ(a->GetRectangle().Top, before.Top + 10);
  EXPECT_TRUE(f->IsModified());
  SaveScreenshot(*window, "factories_window_dragged_node.png");

  // Far past the frame's left edge: the node stops inside the frame.
  const TSntRect now = a->GetViewRect();
  Press({now.Left + 60, now.Top + 50});
  // One step of 5000 px to the left goes far beyond the frame. The node must come to rest at the
  // frame's edge or inside it, not keep the offset.
  Move({now.Left + 60 - 5000, now.Top + 50});
  Release();
  EXPECT_GE(a->GetViewRect().Left, f->GetRectangle().Left);
}

TEST_F(FactoriesWindowTest, DraggingAGlyphClampsItAtTheBorderEnd) {
  TUnitSountory* f = TwoNodes();
  TSountoryInput* level = f->FindInput("Level");
  // The glyph of a factory input sits on the frame's left edge, at the port's border position.
  const TSntPoint glyph{f->GetRectangle().Left, level->GetBorderPosition()};
  Press(glyph);
  Move({glyph.x, glyph.y - 5000});
  Release();
  // Exactly 0.0 can be expected because the height is clamped to the end of the border and not
  // computed from the mouse.
  EXPECT_EQ(level->GetHeight(), 0.0);
  EXPECT_TRUE(f->IsModified());
  // Already at the top: dragging up again leaves the factory unmodified.
  f->ClearModified();
  // The first drag moved the glyph to the top, so the point to press is worked out again.
  const TSntPoint top{f->GetRectangle().Left, level->GetBorderPosition()};
  Press(top);
  Move({top.x, top.y - 50});
  Release();
  EXPECT_FALSE(f->IsModified());
}

TEST_F(FactoriesWindowTest, ConnectingGivesTypeFeedbackAndRefusesOrAsks) {
  TUnitSountory* f = TwoNodes();
  window->SetEditModeCommand(factoryEditConnect);
  f->ClearModified();
  auto* a = f->FindNode("A");
  auto* b = f->FindNode("B");
  TSountoryNodeOutput* outA = a->FirstOutput();
  TSountoryNodeInput* inB = b->FirstInput();
  TSountoryNodeInput* inA = a->FirstInput();
  // Outputs have their glyph on the node's right border and inputs on the left one. The point is
  // computed at each call, so it stays right if a node or port moves.
  auto glyphOf = [](TSountoryNodeInputOutput* port, bool right) {
    const TSntRect r = port->GetNode()->GetViewRect();
    return TSntPoint{right ? r.Right : r.Left, port->GetBorderPosition()};
  };
  // A's output onto B's input: both Factor, fully compatible (state 2) while dragged.
  Press(glyphOf(outA, true));
  ASSERT_TRUE(window->IsConnecting());
  Move(glyphOf(inB, false));
  // Read before Release, since letting go sets the touch state back to normal.
  EXPECT_EQ(inB->GetTouchState(), sntTouchMatchesAlways);
  SaveScreenshot(*window, "factories_window_dragged_connection.png");
  Release();
  // A connection is kept at its target: the input knows its source, and that is where the test
  // looks.
  EXPECT_EQ(inB->GetSource(), outA);
  EXPECT_TRUE(f->IsModified());

  // A node output into an input of the same node: not connectable, nothing made.
  Press(glyphOf(outA, true));
  Move(glyphOf(inA, false));
  EXPECT_EQ(inA->GetTouchState(), sntTouchNotConnectable);
  Release();
  EXPECT_EQ(inA->GetSource(), nullptr);
  EXPECT_EQ(inA->GetTouchState(), sntTouchNormal);

  // Releasing over the port of the same direction makes nothing.
  Press(glyphOf(outA, true));
  Move(glyphOf(b->FirstOutput(), true));
  Release();
  EXPECT_EQ(b->FirstOutput()->GetTouchState(), sntTouchNormal);

  // Kinds that never match ask first: Cancel leaves the model, OK connects.
  TSountoryNodeInput* text = NIn(b, "Text", GHDString, 0, false, 0.8);
  window->InvalidateView();
  // Cancel has to come first: it leaves the input without a source, so the OK round starts
  // unconnected and its result is its own.
  for (TQuestionAnswer answer : {TQuestionAnswer::cancel, TQuestionAnswer::ok}) {
    // Made anew in each round, so asked holds the questions of this round alone and the hook is
    // restored at its end.
    Questions questions;
    questions.answers = {answer};
    Press(glyphOf(outA, true));
    Move(glyphOf(text, false));
    EXPECT_EQ(text->GetTouchState(), sntTouchMatchesNever);
    Release();
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_EQ(questions.asked[0],
              "Make Connection: Values out from the Source of this connection will never match the Target.");
    EXPECT_EQ(text->GetSource(), answer == TQuestionAnswer::ok ? outA : nullptr);
  }
}

TEST_F(FactoriesWindowTest, ToggleMemoryAndDeleteObjectModes) {
  TUnitSountory* f = TwoNodes();
  auto* b = f->FindNode("B");
  TSountoryNodeOutput* wave = b->FirstOutput();
  const TSntRect rb = b->GetViewRect();
  window->SetEditModeCommand(factoryEditToggleMem);
  f->ClearModified();
  Press({rb.Right, wave->GetBorderPosition()});
  Release();
  // One click takes the wave port from no memory to saving. The press has to hit its glyph on B's
  // right border.
  EXPECT_EQ(wave->GetWaveNodeMemKind(), waveNodeMemSave);
  // A click on a non-wave factory input toggles nothing but marks the factory modified.
  f->ClearModified();
  TSountoryInput* level = f->FindInput("Level");
  Press({f->GetRectangle().Left, level->GetBorderPosition()});
  Release();
  EXPECT_EQ(level->GetWaveNodeMemKind(), waveNodeMemNone);
  EXPECT_TRUE(f->IsModified());

  window->SetEditModeCommand(factoryEditDeleteObj);
  // This press deletes B together with its ports, so b and wave must not be used after it. The
  // rectangle rb is a copy and stays valid.
  Press({rb.Left + 60, rb.Top + 50});
  Release();
  EXPECT_EQ(f->FindNode("B"), nullptr);
  // The frame is never deleted.
  Press({f->GetRectangle().Right - 20, f->GetRectangle().Bottom - 2});
  Release();
  EXPECT_EQ(window->GetShownDesign(), f);
}

TEST_F(FactoriesWindowTest, TabsFindTheirFactoryByPlaceNotByCaption) {
  TUnitSountory* first = TwoNodes("Same");
  TUnitSountory* second = TwoNodes("Same");
  // With two factories of one name the search by name yields the first, so a tab that looked up
  // its caption would show the wrong one.
  EXPECT_EQ(window->FindFactory("Same"), first);
  // The second factory is already shown, and a tab bar reports just changes of its index. Going to
  // 0 and back to 1 makes the window choose the factory anew.
  window->Tabs()->setCurrentIndex(0);
  window->Tabs()->setCurrentIndex(1);
  EXPECT_EQ(window->GetShownDesign(), second);
  second->SetName("Renamed");
  EXPECT_EQ(window->Tabs()->tabText(1).toStdString(), "Renamed");
  window->Tabs()->setCurrentIndex(0);
  window->Tabs()->setCurrentIndex(1);
  EXPECT_EQ(window->GetShownDesign(), second);
}

TEST_F(FactoriesWindowTest, ClosingAsksLastToFirstAndCancelKeepsBoth) {
  TUnitSountory* one = TwoNodes("One");
  TUnitSountory* two = TwoNodes("Two");
  one->SetModified();
  two->SetModified();
  {
    // The hooks are set for this block alone, so the second round of closing starts with empty
    // lists of questions and answers.
    Questions questions;
    questions.answers = {TQuestionAnswer::cancel};
    EXPECT_FALSE(window->CloseQuery());
    // Closing goes from the last factory to the first and stops at Cancel. Two is asked about, One
    // is not, and neither has been closed by then.
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_NE(questions.asked[0].find("You have unsaved changes: "), std::string::npos);
    EXPECT_NE(questions.asked[0].find("Two"), std::string::npos);
  }
  EXPECT_EQ(window->GetFactories().size(), 2u);
  {
    Questions questions;
    // No discards the changes and closes. After two of them the window holds no factory, and the
    // pointers one and two must not be used any more.
    questions.answers = {TQuestionAnswer::no, TQuestionAnswer::no};
    EXPECT_TRUE(window->CloseQuery());
    EXPECT_EQ(questions.asked.size(), 2u);
  }
  EXPECT_TRUE(window->GetFactories().empty());
  EXPECT_EQ(window->windowTitle().toStdString(), "Factories");
}

TEST_F(FactoriesWindowTest, SaveAsRevertDuplicateAndFailedWrites) {
  fs::create_directories(folder);
  TUnitSountory* f = TwoNodes("Factory 1");
  f->SetModified();
  const std::string file = (folder / "one.bqf").string();
  // Stands in for the file dialog: it checks the title and filter it is asked for and answers with
  // the prepared path. It refers to locals of this test, so the former hook is put back at the
  // end.
  auto previous = SetFileDialogHook([&](TFileDialogKind, const TFileDialogSpec& spec, std::vector<std::string>& files) {
    EXPECT_EQ(spec.Title, "Save Factory");
    EXPECT_EQ(spec.Filter, "Factory Files (*.bqf)|*.bqf|XML Files (*.xml)|*.xml|All files (*.*)|*.*");
    files = {file};
    return true;
  });
  window->FileSaveAsExecute();
  EXPECT_EQ(f->FileName, file);
  EXPECT_FALSE(f->NeedsSaving());
  EXPECT_EQ(window->windowTitle().toStdString(), "Factories - " + file);

  // Revert reads the file again and keeps the name (no underscore, no box).
  f->FindNode("A")->SetRectangle({50, 50, 170, 130});
  f->SetModified();
  {
    Questions questions;
    window->FileRevertExecute();
    EXPECT_TRUE(questions.boxes.empty());
  }
  // Asked for again, because the revert replaces the shown factory with what the file holds. From
  // here on the test works with this pointer and leaves f alone.
  TUnitSountory* reverted = window->GetShownDesign();
  ASSERT_NE(reverted, nullptr);
  EXPECT_EQ(reverted->GetName(), "Factory 1");
  EXPECT_EQ(reverted->FindNode("A")->GetRectangle().Left, 40);
  EXPECT_EQ(window->Tabs()->count(), 1);

  // Duplicate: "Copy n of <name>", its own tab, the original's nodes.
  window->FileDuplicateFactExecute();
  TUnitSountory* copy = window->GetShownDesign();
  ASSERT_NE(copy, reverted);
  EXPECT_EQ(copy->GetName(), "Copy 1 of Factory 1");
  EXPECT_NE(copy->FindNode("B"), nullptr);
  EXPECT_TRUE(copy->NeedsSaving());

  // A write into a missing folder is no save: the factory still needs saving and Close asks again.
  copy->SetFileName((folder / "missing" / "copy.bqf").string());
  copy->SetModified();
  {
    Questions questions;
    EXPECT_FALSE(window->SaveFactory(copy));
    questions.answers = {TQuestionAnswer::yes};
    // The user says Yes, yet the answer is false because the save failed. A caller that closed the
    // factory here would lose its changes.
    EXPECT_FALSE(window->QuerySaveFactory(copy));
  }
  EXPECT_TRUE(copy->IsModified());
  // A failed project save after Save is reported.
  projectSaves = false;
  {
    Questions questions;
    // The copy is the shown factory and cannot be written. Switching to the reverted one lets its
    // own save succeed, so the last box is about the project.
    window->ShowFactory(reverted);
    window->FileSaveExecute();
    ASSERT_FALSE(questions.boxes.empty());
    EXPECT_EQ(questions.boxes.back(), "Error when saving Project: Error when saving Project");
  }
  SetFileDialogHook(previous);
}

TEST_F(FactoriesWindowTest, RuntimeTreeCaptionsAndFollowing) {
  TUnitSountory* f = TwoNodes("Loop");
  auto* runtime = new TSountoryRuntime(f);
  // This runtime belongs to the factory from here on and ends with SetRuntime(nullptr). The child
  // is not handed to a factory, so the test deletes it itself.
  f->SetRuntime(runtime);
  auto* child = new TSountoryRuntime(f);
  window->AddRuntimeToTree(runtime, nullptr, nullptr, 4);
  window->AddRuntimeToTree(child, nullptr, runtime, 4);
  // The same runtime is added a second time on purpose: each call makes an item of its own, and
  // items under a parent are numbered by their turn.
  window->AddRuntimeToTree(child, nullptr, runtime, 4);
  QTreeWidget* tree = window->RuntimeTree();
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  EXPECT_EQ(tree->topLevelItem(0)->text(0).toStdString(), "Loop");
  ASSERT_EQ(tree->topLevelItem(0)->childCount(), 2);
  EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0).toStdString(), "iteration 1");
  EXPECT_EQ(tree->topLevelItem(0)->child(1)->text(0).toStdString(), "iteration 2");
  EXPECT_EQ(window->GetShownRuntime(), nullptr);  // not followed

  // From now on each runtime added to the tree is also shown. The ones added before stayed in the
  // tree without changing the view.
  window->FollowRunning()->setChecked(true);
  // A runtime entered with a node gets a caption of factory and node. The test takes the first
  // node of the runtime and accepts either name, so it does not depend on the order of the nodes.
  window->AddRuntimeToTree(runtime, runtime->Nodes().front().get(), nullptr, 4);
  const std::string caption = tree->topLevelItem(1)->text(0).toStdString();
  EXPECT_TRUE(caption == "Loop - A" || caption == "Loop - B") << caption;
  EXPECT_EQ(window->GetShownRuntime(), runtime);
  EXPECT_EQ(window->GetCurrentFactory(), f);
  SaveScreenshot(*window, "factories_window_runtime.png");

  // The shown runtime going shows the design again.
  f->SetRuntime(nullptr);
  EXPECT_EQ(window->GetShownRuntime(), nullptr);
  EXPECT_EQ(window->GetShownDesign(), f);
  delete child;
}

TEST_F(FactoriesWindowTest, NoTextOfTheWindowIsWiderThanItsRoom) {
  // Runtimes of a factory with a long name, nested: the tree's items, the
  // panel's buttons and labels at the font in use.
  TUnitSountory* f = TwoNodes("Factory for Normalizing Vertically");
  auto* runtime = new TSountoryRuntime(f);
  f->SetRuntime(runtime);
  auto* child = new TSountoryRuntime(f);
  auto* grandchild = new TSountoryRuntime(f);
  window->AddRuntimeToTree(runtime, nullptr, nullptr, 4);
  window->AddRuntimeToTree(child, nullptr, runtime, 4);
  // One item is nested two levels deep and named after a node, which gives a long caption at the
  // greatest indent used here.
  window->AddRuntimeToTree(grandchild, runtime->Nodes().front().get(), child, 4);
  // Opened so that the nested items are laid out and measured too.
  window->RuntimeTree()->expandAll();
  Spin(20);
  const std::vector<text_room::TCut> cuts = TextsWiderThanTheirRoom(window.get());
  EXPECT_TRUE(cuts.empty()) << Describe(cuts);
  SaveScreenshot(*window, "factories_window_texts.png");
  f->SetRuntime(nullptr);
  delete grandchild;
  delete child;
}

TEST_F(FactoriesWindowTest, ActionStatesByEngineStateViewAndRole) {
  TRuntimeEngine engine;
  TUnitSountory* f = TwoNodes();
  struct Row {
    RuntimeEngineState state;
    bool runDirect, close, stop, reset;
  };
  // Run and Close go together and need the idle engine. Stop stays enabled after a stop was asked
  // for and is then checked, so the user can see that the request is waiting. A finished run still
  // blocks both Run and Close until the engine is idle again.
  const Row rows[] = {{engineIdle, true, true, false, false},
                      {engineRunning, false, false, true, false},
                      {engineStopRequested, false, false, true, false},
                      {engineFinished, false, false, false, true}};
  for (const Row& row : rows) {
    // The actions take up a new state when the event loop is idle, not within this call, so the
    // test has to spin before it looks.
    engine.SetState(row.state);
    Spin(30);  // a real idle moment
    EXPECT_EQ(window->Action("Run Factory &Direct")->isEnabled(), row.runDirect) << row.state;
    EXPECT_EQ(window->Action("&Close")->isEnabled(), row.close) << row.state;
    EXPECT_EQ(window->Action("&Stop Run")->isEnabled(), row.stop) << row.state;
    EXPECT_EQ(window->Action("&Stop Run")->isChecked(), row.state == engineStopRequested) << row.state;
    EXPECT_TRUE(window->Action("I/O &Drag")->isEnabled());
  }
  // A Custom Factory runs neither as Actions nor as an Iteration.
  engine.SetState(engineIdle);
  Spin(30);  // a real idle moment
  // Compared with the factory's own answers, so the test checks that the window follows them and
  // not which roles may run.
  EXPECT_EQ(window->Action("Run Factory &Action")->isEnabled(), f->CanRunAction());
  EXPECT_EQ(window->Action("Run Factory &Iteration")->isEnabled(), f->CanRunIteration());
  EXPECT_EQ(window->Action("Save &as...")->shortcut(), QKeySequence("Ctrl+A"));
  EXPECT_EQ(window->Action("&Stop Run")->shortcut(), QKeySequence("Ctrl+Backspace"));
  // While a job runs the window refuses to close.
  engine.SetState(engineRunning);
  {
    Questions questions;
    // With a job running there is nothing to ask: the refusal comes as a message box, and no
    // question about unsaved changes is put first.
    EXPECT_FALSE(window->CloseQuery());
    ASSERT_EQ(questions.boxes.size(), 1u);
    EXPECT_EQ(questions.boxes[0], "There are runnings factories.: You cannot close this Window.");
  }
  engine.SetState(engineIdle);
}

}  // namespace

namespace {

// A run followed in the window: the job's worker side of the test's own puts
// the runtime into the tree, evaluates it (the nodes change colour as they
// run) and then waits for the user's stop; Stop Run ends it within one poll
// and Reset Runtime returns to the design.
TEST_F(FactoriesWindowTest, ARunFillsTheTreeColoursNodesStopsAndResets) {
  TRuntimeEngine engine(&QtJobThreadHost(), nullptr);
  window->SetEditMode(factoryEditDrag);
  engine.SetFactoriesWindow(window.get());
  auto* f = new TUnitSountory("Run", "");
  TSountoryNodeBuiltin* plus = Node(*f, "Sum", {40, 40, 160, 120}, builtinPlus);
  NIn(plus, "Operand 1", GHDFactor, 0, false, 0.3)->SetValue(TSountoryValue(2.0, GHDFactor));
  NIn(plus, "Operand 2", GHDFactor, 0, false, 0.7)->SetValue(TSountoryValue(3.0, GHDFactor));
  // The factory's output asks for Sum's result (evaluation is pulled from the outputs).
  Out(*f, "Result")->Connect(NOut(plus, "Expression"));
  window->AddFactory(f);
  window->ShowFactory(f);
  // Written by the job and read by the test's thread while both run, hence atomic.
  std::atomic<bool> evaluated{false};
  engine.Hooks.ExecFactoryJob = [&](TRuntimeEngine& e) {
    TSountoryRuntime* runtime = e.FactoryJob.Runtime;
    e.AddRuntimeToTree(runtime, nullptr, nullptr, 4);
    std::string text;
    runtime->RunChecked(e.FactoryJob.FilterMask, e.FactoryJob.MaxDepth, 0, text);
    evaluated = true;
    // Holds the job open so that the test can look at a running window. It ends on the user's
    // stop, or after 60000 rounds of at least a millisecond, so a stop that gets lost fails the
    // test instead of hanging it.
    for (int i = 0; i < 60000 && !e.IsStopRequested(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    e.SetResult(false);
  };
  int runsAsked = 0;
  // The engine's run as the runs by role will start it: a runtime and the job.
  window->FollowRunning()->setChecked(true);
  auto start = [&](TUnitSountory* factory, int, int depth, std::uint8_t filter) {
    ++runsAsked;
    auto* runtime = new TSountoryRuntime(factory);
    // The factory takes the runtime before the job starts, so the window finds the design that
    // belongs to it.
    factory->SetRuntime(runtime);
    return engine.RunFactoryJob(runtime, depth, filter, 0, nullptr);
  };
  window->SetRunStarter(start);
  Spin(30);
  window->Action("Run Factory &Direct")->trigger();
  // The action must reach the run starter exactly once. The job itself may still be waiting to
  // begin.
  EXPECT_EQ(runsAsked, 1);
  // Keeps the event loop going while it waits, since the job's additions to the tree have to be
  // handled on this thread.
  SpinUntil([&] { return evaluated.load(); });
  Spin(30);
  ASSERT_EQ(window->RuntimeTree()->topLevelItemCount(), 1);
  EXPECT_EQ(window->RuntimeTree()->topLevelItem(0)->text(0).toStdString(), "Run");
  ASSERT_NE(window->GetShownRuntime(), nullptr);
  // Sum ran: light green (at 75 % in the body) where the design grey was.
  const TSntRect r = plus->GetViewRect();
  // The colour is that of status 2 in the painting test. It is read 3 px above the bottom edge,
  // below the node's texts.
  EXPECT_EQ(Pixel(Shot(), ViewPoint({r.Left + 60, r.Bottom - 3})), 0x90BF90u);
  SaveScreenshot(*window, "factories_window_run.png");
  // Running: only Stop Run is useful, and the window does not close.
  EXPECT_TRUE(window->Action("&Stop Run")->isEnabled());
  EXPECT_FALSE(window->Action("Run Factory &Direct")->isEnabled());
  window->Action("&Stop Run")->trigger();
  SpinUntilEnded(engine);
  EXPECT_FALSE(engine.JobPending());
  EXPECT_EQ(engine.GetState(), engineFinished);
  // The job set no message of its own, so the engine supplies this text for a run that was
  // stopped.
  EXPECT_EQ(engine.GetMessage(), "Stopped by User.");
  Spin(30);
  EXPECT_TRUE(window->ErrorArea()->isVisible());
  EXPECT_EQ(window->ErrorArea()->toPlainText().toStdString(), "Stopped by User.");
  // Finished: runs wait for Reset Runtime.
  EXPECT_FALSE(window->Action("Run Factory &Direct")->isEnabled());
  // Takes the engine from finished to idle, empties the tree and brings the design back. Run is
  // enabled again only after this.
  window->ResetRuntime();
  Spin(30);
  EXPECT_EQ(engine.GetState(), engineIdle);
  EXPECT_EQ(window->RuntimeTree()->topLevelItemCount(), 0);
  EXPECT_EQ(window->GetShownRuntime(), nullptr);
  EXPECT_EQ(window->GetShownDesign(), f);
  EXPECT_TRUE(window->Action("Run Factory &Direct")->isEnabled());
}

}  // namespace

namespace {

// The red error line belongs to the run: it shows with the factory that ran
// and with a factory its text names, not with another factory's tab, and it
// goes when Reset Runtime (here, or the main window's) ends the run's time on view.
TEST_F(FactoriesWindowTest, TheRunsErrorLineShowsOnlyWithItsFactoriesUntilReset) {
  RecordingSink sink;
  TRuntimeEngine engine(&QtJobThreadHost(), nullptr);
  engine.SetFactoriesWindow(window.get());
  TUnitSountory* outer = TwoNodes("Outer");
  TUnitSountory* inner = TwoNodes("Inner");
  TUnitSountory* other = TwoNodes("Other");
  std::string failure;
  // This job fails at once with the message of the case. It clears the tree first, so the runtime
  // of the run is the top item 0 that the test picks below.
  engine.Hooks.ExecFactoryJob = [&](TRuntimeEngine& e) {
    e.ClearRuntimeTree();
    e.AddRuntimeToTree(e.FactoryJob.Runtime, nullptr, nullptr, 4);
    e.SetMessage(failure);
    e.SetResult(false);
  };
  window->SetRunStarter([&](TUnitSountory* factory, int, int depth, std::uint8_t filter) {
    auto* runtime = new TSountoryRuntime(factory);
    factory->SetRuntime(runtime);
    return engine.RunFactoryJob(runtime, depth, filter, 0, nullptr);
  });
  // Switches to the factory's tab and tells whether the error line shows there. If it does, seven
  // characters are compared: they tell "At Node" from "Stopped" and stop before the line break,
  // which a text widget hands back as a plain newline.
  auto shownWith = [&](TUnitSountory* factory) {
    window->ShowFactory(factory);
    QApplication::processEvents();
    const bool shown = window->ErrorArea()->isVisible();
    if (shown) EXPECT_EQ(window->ErrorArea()->toPlainText().toStdString().substr(0, 7), failure.substr(0, 7));
    return shown;
  };
  struct Case {
    const char* failure;
    bool outerShown, innerShown, otherShown;
    bool resetByMainWindow;
  };
  // Outer is the factory that runs in both cases. The first message names "Inner", so the line
  // shows with both of them. The second names no factory, so it shows with Outer alone.
  const Case cases[] = {
      {"At Node \"Pow\" of Factory \"Inner\":\r\nThe base must not be negative.", true, true, false, false},
      {"Stopped by User.", true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failure);
    failure = c.failure;
    // RunFactory runs the shown factory, and the checks of the case before left another tab in
    // front.
    window->ShowFactory(outer);
    window->RunFactory(0);
    SpinUntilEnded(engine);
    ASSERT_EQ(engine.GetState(), engineFinished);
    EXPECT_EQ(shownWith(outer), c.outerShown);
    EXPECT_EQ(shownWith(inner), c.innerShown);
    EXPECT_EQ(shownWith(other), c.otherShown);
    // The runtime of the run, picked in the tree, is the run's factory's too.
    window->RuntimeTree()->setCurrentItem(window->RuntimeTree()->topLevelItem(0));
    QApplication::processEvents();
    EXPECT_TRUE(window->ErrorArea()->isVisible());
    if (c.outerShown && !c.resetByMainWindow) SaveScreenshot(*window, "factories_window_after_failed_run.png");
    if (c.resetByMainWindow) {
      // Ends the run at the engine, as the main window does, without calling the factories window.
      // The line has to go all the same.
      engine.ResetFinished();
    } else {
      window->ResetRuntime();
    }
    EXPECT_FALSE(shownWith(outer));
    EXPECT_FALSE(shownWith(inner));
    if (c.resetByMainWindow) window->ResetRuntime();
  }
  EXPECT_EQ(sink.messages().size(), 2u);  // the two "Run Error" boxes
  // The engine ends with this test, before TearDown destroys the window, so the two are parted
  // while both still exist.
  engine.SetFactoriesWindow(nullptr);
}

TEST_F(FactoriesWindowTest, DeletingAnInputFollowsTheRolesPairsAndGroups) {
  struct Case {
    const char* what;
    int role;
    bool seedGroup;      // the role's "Random Seed" group gets an instance
    const char* input;   // the input deleted
    bool inputStays;
    bool outputStays;    // the free output "Gain"
    const char* goneToo; // another input that goes with it, or ""
  };
  // A Counter or File Iterator pairs an input with the output of its name, so both go. In the
  // other roles here the output stays. An input the template demands is not deleted at all, and
  // one from a group instance takes the rest of the instance along: "Seed Value" takes "Seed
  // Timer".
  const Case cases[] = {
      {"a Counter Iterator's pair", sntRoleCounterIterator, false, "Gain", false, false, ""},
      {"a File Iterator's pair", sntRoleFileIterator, false, "Gain", false, false, ""},
      {"a Table Iterator's column output", sntRoleTableIterator, false, "Gain", false, true, ""},
      {"a Custom Factory's output", sntRoleFree, false, "Gain", false, true, ""},
      {"an input of the role's template", sntRoleCounterIterator, false, "Count", true, true, ""},
      {"a group instance above its least count", sntRoleLoopMix, true, "Seed Value", false, true, "Seed Timer"},
  };
  for (const Case& c : cases) {
    auto* f = new TUnitSountory(c.what, "");
    f->InitRole(static_cast<sntRoleKind>(c.role));
    if (c.seedGroup) f->AddInputGroupInstance(1);
    // Input and output share the name "Gain", because the name is what makes them a pair in the
    // roles that have pairs.
    In(*f, "Gain");
    Out(*f, "Gain");
    window->AddFactory(f);
    window->ShowFactory(f);
    TSountoryInput* input = f->FindInput(c.input);
    ASSERT_NE(input, nullptr) << c.what;
    // The second input must be there before the deletion, or its absence afterwards would prove
    // nothing.
    ASSERT_TRUE(*c.goneToo == 0 || f->FindInput(c.goneToo) != nullptr) << c.what;
    window->DeleteObject(sntSountoryObjectInput, input);
    // The name is looked up anew, since input may point to a deleted port by now.
    EXPECT_EQ(f->FindInput(c.input) != nullptr, c.inputStays) << c.what;
    EXPECT_EQ(f->FindOutput("Gain") != nullptr, c.outputStays) << c.what;
    if (*c.goneToo != 0) EXPECT_EQ(f->FindInput(c.goneToo), nullptr) << c.what;
  }
}

TEST_F(FactoriesWindowTest, TheKeyDDuplicatesTheShownFactoryButTypesIntoAnEdit) {
  TwoNodes("Keyed");
  QApplication::setActiveWindow(window.get());
  // A widget gets the keyboard only in the active window, so the keys are sent after the
  // activation has come through, within a time limit.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), hangGuardMs));
  window->MaxDepthEdit()->setFocus();
  Spin(10);
  QTest::keyClick(window->MaxDepthEdit(), Qt::Key_D);
  EXPECT_EQ(window->Tabs()->count(), 1);
  // The letter arrived in the field as text, and the tab count above shows that it did not work as
  // the command as well.
  EXPECT_TRUE(window->MaxDepthEdit()->text().endsWith('d'));
  // The field now ends in "d" and would be refused with an Input Error box when the focus leaves,
  // so a readable number is put back first.
  window->MaxDepthEdit()->setText("100");
  window->View()->viewport()->setFocus();
  Spin(10);
  QTest::keyClick(window->View()->viewport(), Qt::Key_D);
  ASSERT_EQ(window->Tabs()->count(), 2);
  ASSERT_NE(window->GetShownDesign(), nullptr);
  EXPECT_EQ(window->GetShownDesign()->GetName(), "Copy 1 of Keyed");
}

TEST_F(FactoriesWindowTest, ARunOnAWaveWindowReportsAFailedAutoSaveBeforeItsHourglassAndRuns) {
  std::vector<std::string> events;
  TFactoriesFrameHooks hooks;
  hooks.AutoSaveBeforeRun = [] { return false; };
  hooks.RunChangeWaveWindow = [&events](TUnitSountory*, int depth, TFileUnit*, std::string&) {
    events.push_back("run at depth " + std::to_string(depth));
    return true;
  };
  // A second window with its own hooks: an auto save that fails and a run that just notes its
  // depth. The events are declared before it, because its hook refers to them.
  TFormFactories runner(std::move(hooks));
  TUnitSountory factory("Changer", "");
  TUnitSountory document("Wave", "");
  Questions questions;
  // The callback notes how many boxes there were when it was called. "1 box" proves that the
  // failure was reported before the preparation, and the second event that the run went on
  // regardless, at the default depth of 100.
  EXPECT_TRUE(runner.RunOnWaveWindow(&factory, &document, [&] {
    events.push_back("prepared after " + std::to_string(questions.boxes.size()) + " box");
  }));
  EXPECT_EQ(events, (std::vector<std::string>{"prepared after 1 box", "run at depth 100"}));
  EXPECT_EQ(questions.boxes,
            (std::vector<std::string>{"Error when saving Project: Error when auto saving Project before run Factory"}));
}

TEST_F(FactoriesWindowTest, RunFactoryDialogListsTheRoleAndCustomFactoriesAndNeedsAChoice) {
  TUnitSountory* custom = TwoNodes("Custom");
  TUnitSountory* changer = TwoNodes("Changer");
  changer->SetSntRoleKind(static_cast<sntRoleKind>(1));
  TUnitSountory* other = TwoNodes("Other");
  other->SetSntRoleKind(static_cast<sntRoleKind>(6));
  // This one has a fitting role but no name, so it is left out: there would be nothing to pick in
  // the list. With Other, whose role is 6, two of the four factories remain.
  TUnitSountory* unnamed = TwoNodes("");
  (void)unnamed;
  TDlgSntRunAtWnd dialog(window.get(), 1);
  dialog.show();
  QApplication::processEvents();
  EXPECT_EQ(dialog.HelpContext(), 65);
  EXPECT_FALSE(dialog.HelpBtn->isVisible());
  EXPECT_EQ(dialog.lblSountories->text().toStdString(), "Name Factory");
  ASSERT_EQ(dialog.lbSountories->count(), 2);
  EXPECT_EQ(dialog.lbSountories->item(0)->text().toStdString(), "Custom");
  EXPECT_EQ(dialog.lbSountories->item(1)->text().toStdString(), "Changer");
  SaveScreenshot(dialog, "run_factory_dialog.png");
  // OK without a choice keeps the dialog open.
  dialog.OKBtn->click();
  EXPECT_TRUE(dialog.isVisible());
  dialog.lbSountories->setCurrentRow(1);
  dialog.OKBtn->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The answer is the factory itself, not its name, so two factories of one name could not be
  // mixed up by the caller.
  EXPECT_EQ(dialog.GetChosen(), changer);
  (void)custom;
}

TEST_F(FactoriesWindowTest, SaveTempFilesWritesWhatNeedsSavingIntoTheProjectsFolder) {
  fs::create_directories(folder);
  TUnitSountory* saved = TwoNodes("Saved");
  saved->SetFileName((folder / "saved.bqf").string());
  ASSERT_TRUE(saved->Save());
  saved->ClearModified();
  TUnitSountory* fresh = TwoNodes("Fresh");
  TUnitSountory* changed = TwoNodes("Changed");
  changed->SetFileName((folder / "changed.bqf").string());
  // With a file name but changed since, so it needs saving just like Fresh, which has no file yet.
  changed->SetModified();
  // No folder in the project's name: nothing is written.
  EXPECT_FALSE(window->SaveTempFiles("song.bqp", false, 3));
  // Numbers start at the 3 passed in and are given in the order of the factories to those that
  // need saving: Fresh gets 3 and Changed 4. Saved is skipped without using up a number and stays
  // at -1.
  ASSERT_TRUE(window->SaveTempFiles((folder / "song.bqp").string(), false, 3));
  EXPECT_EQ(saved->TempIndex, -1);
  EXPECT_EQ(fresh->TempIndex, 3);
  EXPECT_EQ(changed->TempIndex, 4);
  EXPECT_TRUE(fs::exists(folder / "songTempSaveFiles" / "newProjectWindowFile3.bqf"));
  EXPECT_TRUE(fs::exists(folder / "songTempSaveFiles" / "newProjectWindowFile4.bqf"));
  // With true even the unchanged factory is written. It comes first in the window, so it gets the
  // starting number 1.
  ASSERT_TRUE(window->SaveTempFiles((folder / "song.bqp").string(), true, 1));
  EXPECT_EQ(saved->TempIndex, 1);
}

}  // namespace

namespace {

TEST_F(FactoriesWindowTest, DeleteWaveInTheRuntimeViewLeavesPortsWithoutSoundAndDragsNodes) {
  TUnitSountory* f = TwoNodes("Shown");
  auto* runtime = new TSountoryRuntime(f);
  f->SetRuntime(runtime);
  window->FollowRunning()->setChecked(true);
  window->AddRuntimeToTree(runtime, nullptr, nullptr, 4);
  // The mode set next is meant for the runtime view, so the test makes sure that it is the runtime
  // and not the design that is shown.
  ASSERT_EQ(window->GetShownRuntime(), runtime);
  window->SetEditMode(factoryEditDeleteWave);
  TSountoryNode* a = f->FindNode("A");
  const TSntRect r = a->GetViewRect();
  // A port without a sound: nothing changes.
  Press({r.Left, a->FirstInput()->GetBorderPosition()});
  Release();
  EXPECT_FALSE(f->IsModified());
  // A node: dragged (the runtime is drawn with the design's geometry).
  Press({r.Left + 60, r.Top + 50});
  Move({r.Left + 70, r.Top + 50});
  Release();
  // The drag moves the node of the design by 10 px, and the view goes on showing the runtime.
  EXPECT_EQ(a->GetViewRect().Left, r.Left + 10);
  EXPECT_EQ(window->GetShownRuntime(), runtime);
}

}  // namespace

namespace {

TEST_F(FactoriesWindowTest, TheSplitterKeepsThePanelBetween40AndTheWidthLess80) {
  window->resize(868, 657);
  QApplication::processEvents();
  QWidget* surface = window->centralWidget();
  const int start = window->PanelWidth();
  // The handle lies at the panel's right edge, so the press is at x = panel width. The button
  // stays down over the three moves that follow, which makes them one drag.
  QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(start, 300));
  QMouseEvent narrow(QEvent::MouseMove, QPointF(start - 1000, 300), surface->mapToGlobal(QPointF(start - 1000, 300)),
                     Qt::NoButton, Qt::LeftButton, {});
  QApplication::sendEvent(surface, &narrow);
  EXPECT_EQ(window->PanelWidth(), 40);
  QMouseEvent wide(QEvent::MouseMove, QPointF(start + 5000, 300), surface->mapToGlobal(QPointF(start + 5000, 300)),
                   Qt::NoButton, Qt::LeftButton, {});
  QApplication::sendEvent(surface, &wide);
  // The limit follows the window: at a width of 868 the panel may grow to 788.
  EXPECT_EQ(window->PanelWidth(), window->width() - 80);
  QMouseEvent back(QEvent::MouseMove, QPointF(start + 20, 300), surface->mapToGlobal(QPointF(start + 20, 300)),
                   Qt::NoButton, Qt::LeftButton, {});
  QApplication::sendEvent(surface, &back);
  QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(start + 20, 300));
  // After being stopped at both ends the panel is again right at the pointer, 20 px from where it
  // began. The width comes from the pointer's distance to the press, so clamped moves leave no
  // error behind.
  EXPECT_EQ(window->PanelWidth(), start + 20);
}

}  // namespace

namespace {

// Rectangles as files may hold them: zero-size, inverted, far out and crowded
// on one spot. Painting, hovering and dragging over them neither crashes nor hangs.
TEST_F(FactoriesWindowTest, OddRectanglesFromFilesPaintAndHoverSafely) {
  auto* f = new TUnitSountory("Odd", "");
  // In order: no size, left and right as well as top and bottom exchanged, and far out on either
  // side. Two thousand million is close to the limit of a 32-bit integer, 2147483647, so sums of
  // such coordinates need care in drawing and hit tests.
  const TSntRect rects[] = {{50, 50, 50, 50},
                            {120, 90, 60, 40},
                            {2000000000, 2000000000, 2000000100, 2000000100},
                            {-2000000000, -5, -1999999900, 40}};
  for (const TSntRect& r : rects) {
    TSountoryNodeBuiltin* node = Node(*f, "N", {20, 20, 120, 80});
    // Set after the node is made, as the helper gets an ordinary rectangle.
    node->SetRectangle(r);
    NIn(node, "In");
    NOut(node, "Out");
  }
  // Two hundred nodes with a port each on one spot make every search for the object under the
  // pointer go through many candidates.
  for (int k = 0; k < 200; ++k) NIn(Node(*f, "Crowd", {30, 30, 130, 90}), "In");
  window->AddFactory(f);
  window->ShowFactory(f);
  window->InvalidateView();
  Shot();
  for (std::uint8_t mode : {factoryEditDrag, factoryEditConnect, factoryEditDeleteObj}) {
    window->SetEditMode(mode);
    // Steps of 37 px along a slanted line give 17 points from 0 to 592. The delete mode is only
    // hovered with, not clicked, so the nodes are still there for the drag that follows.
    for (int x = 0; x < 600; x += 37) {
      window->ContentMouseMove(Qt::NoButton, x, x / 2, window->View()->HorzPosition(), window->View()->VertPosition());
    }
  }
  window->SetEditMode(factoryEditDrag);
  Press({60, 60});
  Move({400, 300});
  Release();
  Shot();
  // No values are compared after this work; arriving here is the result.
  SUCCEED();
}

}  // namespace

namespace {

TEST_F(FactoriesWindowTest, ARightClickRecordsThePointOpensThePopupAndMovesNothing) {
  TUnitSountory* f = TwoNodes();
  TSountoryNode* a = f->FindNode("A");
  TSountoryNode* first = f->FirstNode();
  // Makes sure that A is not in front already, or the check that the click did not raise it would
  // say nothing.
  ASSERT_NE(first, a);
  std::vector<QPoint> popups;
  // Takes the place of the real popup, which would wait for the user, and keeps the point it was
  // to open at.
  window->ShowObjectPopup = [&](QPoint p) { popups.push_back(p); };
  const TSntRect r = a->GetViewRect();
  const QPoint v = ViewPoint({r.Left + 60, r.Top + 50});
  window->ContentMouseDown(Qt::RightButton, v.x(), v.y(), window->View()->HorzPosition(),
                           window->View()->VertPosition());
  // The handler got view coordinates and the scroll positions; what it records is the content
  // point, which stays right when the view scrolls later.
  EXPECT_EQ(window->GetDragPoint(), (TSntPoint{r.Left + 60, r.Top + 50}));
  EXPECT_EQ(f->FirstNode(), first);  // not brought to the front
  EXPECT_FALSE(f->IsModified());
  ASSERT_EQ(popups.size(), 1u);
  const QPoint place = window->View()->viewport()->mapTo(window.get(), QPoint(0, 0));
  // The popup's place is built from the window's position, the viewport's place in the window and
  // the pointer in the viewport, then 15 to the right and 30 up.
  EXPECT_EQ(popups[0], QPoint(window->geometry().left() + v.x() + place.x() + 15,
                              window->geometry().top() + v.y() + place.y() - 30));
}

}  // namespace

namespace {

TEST_F(FactoriesWindowTest, ABadMaxDepthKeepsItsValueAfterTheInputErrorBox) {
  QLineEdit* edit = window->MaxDepthEdit();
  EXPECT_EQ(edit->text().toStdString(), "100");
  {
    RecordingSink sink;
    edit->setFocus();
    // The typed letter makes this an edit by the user: setText alone does not send the signal for
    // edited text. The text is then replaced by the one to be refused.
    QTest::keyClicks(edit, "x");
    edit->setText("abc");
    // The text is checked when the field is left, not while it is typed, so the box comes here.
    LeaveField(edit);
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].caption, "Input Error");
  }
  // The depth keeps its value; the text stays as typed, to be mended.
  EXPECT_EQ(window->GetMaxDepth().GetValue(), 100.0);
  EXPECT_EQ(edit->text().toStdString(), "abc");
  // Only the user's typing replaces it.
  window->SetMaxDepth(unitValue(GHDInteger, 7, EHNone));
  EXPECT_EQ(edit->text().toStdString(), "abc");
  // Selected first so that the typed digits replace "abc" and are not added to it.
  edit->selectAll();
  QTest::keyClicks(edit, "250");
  LeaveField(edit);
  EXPECT_EQ(window->GetMaxDepth().GetValue(), 250.0);
}

}  // namespace

namespace {

TEST_F(FactoriesWindowTest, HintsShowOnlyWhenOnBelowThePointer) {
  TUnitSountory* f = TwoNodes();
  TSountoryNodeInput* in = f->FindNode("A")->FirstInput();
  // A port with a value has a hint that says something; without one the check against "Undefined"
  // below could not tell.
  in->SetValue(TSountoryValue(0.5, GHDFactor));
  const TSntRect r = f->FindNode("A")->GetViewRect();
  const QPoint v = ViewPoint({r.Left, in->GetBorderPosition()});
  auto hover = [&] {
    window->ContentMouseMove(Qt::NoButton, v.x(), v.y(), window->View()->HorzPosition(),
                             window->View()->VertPosition());
  };
  hover();
  EXPECT_FALSE(window->HintWindow()->isVisible());
  // The highlight under the pointer does not depend on the hints being on, so it is expected here
  // although no hint shows.
  EXPECT_EQ(in->GetTouchState(), sntTouchUnderMouse);
  window->ContentMouseMove(Qt::NoButton, 1, 1, 0, 0);  // away: the highlight goes
  EXPECT_EQ(in->GetTouchState(), sntTouchNormal);
  // The window asks its hook on each move, so switching the member is enough and the next hover
  // shows the hint.
  hintsOn = true;
  hover();
  ASSERT_TRUE(window->HintWindow()->isVisible());
  auto* label = static_cast<QLabel*>(window->HintWindow());
  EXPECT_EQ(label->text().toStdString(), in->HintText());
  EXPECT_NE(label->text().toStdString(), "Undefined");
  EXPECT_EQ(label->width(), 200);
  // The hint is a window of its own, so its y is in screen coordinates. It stands 25 px below the
  // pointer, so it does not cover the port.
  EXPECT_EQ(label->y(), window->View()->viewport()->mapToGlobal(v).y() + 25);
}

}  // namespace
