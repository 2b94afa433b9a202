// Hand drawing with the mouse in a pane 1000 x 200 showing one second at
// 8000 Hz (a node at Position p stands at column 1000 p, a value v at row
// 100 - 100 v / 32767): adding a node, dragging a node, its slope mark and
// its slope handles, dropping nodes outside the pane, and a drawing that
// ends while the button is held; in a narrow pane, nodes dragged onto their
// neighbours, saved and read back.
#include <QTest>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "foundation/Values/NumericAlg.h"
#include "tests/wave/ui/view_fixture.h"
#include "wave/ShadowFileName.h"

namespace {
constexpr double slopeBound = 1.57076465;

class HandDrawTest : public WaveViewTest {
 protected:
  // A mono document drawing with the kind, in a window; the slope line as asked.
  void StartDrawing(std::uint8_t kind, bool slopeLine) {
    document = EmptyDoc(1, 8000, 2);
    TWaveViewProps props;
    props.SlopeLine = slopeLine;
    window = Show(document.get(), props);
    document->StartDrawing(kind);
    window->RepaintPanes();
    pane = Pane(*window);
  }
  void Press(int x, int y) {
    Hover(pane, x, y);
    QTest::mousePress(pane, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
  }
  void MoveTo(int x, int y) { QTest::mouseMove(pane, QPoint(x, y)); }
  void Release(int x, int y) { QTest::mouseRelease(pane, Qt::LeftButton, Qt::NoModifier, QPoint(x, y)); }
  void Click(int x, int y) {
    Press(x, y);
    Release(x, y);
  }
  std::vector<TDrawNode*> Nodes() const {
    std::vector<TDrawNode*> nodes;
    for (TDrawNode* n = document->DrawNodes; n != nullptr; n = n->GetNext()) nodes.push_back(n);
    return nodes;
  }
  TViewRect Rect() const { return TViewRect{0, 0, pane->GetWidth(), pane->GetHeight()}; }
  int Sample(int index) const { return static_cast<const MonoSound*>(document->GetSound())->GetWave()->data[index]; }

  std::unique_ptr<TUnitWave> document;
  std::unique_ptr<TestWaveWindow> window;
  TViewWave* pane = nullptr;
};
}  // namespace

TEST_F(HandDrawTest, AClickAwayFromTheNodesAddsOneAndADragMovesIt) {
  StartDrawing(DrawBendingPoint, false);
  ASSERT_EQ(pane->GetWidth(), 1000);
  ASSERT_EQ(pane->GetHeight(), 200);
  ASSERT_EQ(document->GetValues(), 8001);
  document->ClearChanged();
  Click(500, 50);
  std::vector<TDrawNode*> nodes = Nodes();
  ASSERT_EQ(nodes.size(), 3u);
  EXPECT_DOUBLE_EQ(nodes[1]->Position, 0.5);
  EXPECT_EQ(nodes[1]->WaveValue, 16383);
  EXPECT_EQ(nodes[1]->RC, 0);
  EXPECT_NEAR(Sample(4000), 16383, 2);  // rendered
  EXPECT_TRUE(document->NeedsSaveWave());
  // Grabbed a pixel off the node, dragged: the node keeps that offset.
  Press(502, 51);
  MoveTo(602, 151);
  EXPECT_DOUBLE_EQ(nodes[1]->Position, 0.6);
  EXPECT_EQ(nodes[1]->WaveValue, -16383);
  EXPECT_NEAR(Sample(4800), -16383, 2);
  // Dragged past the last node's column: held one column short of it.
  MoveTo(1200, 151);
  EXPECT_DOUBLE_EQ(nodes[1]->Position, 0.999);
  Release(1200, 151);
  EXPECT_EQ(Nodes().size(), 3u);
  EXPECT_EQ(pane->DragNode, nullptr);
}

// One quick mouse step from a node to beyond its neighbour: the node ends
// one column short of the next node, or two columns past the previous one,
// dragged by its body or by its slope mark alike.
TEST_F(HandDrawTest, AQuickDragPastANeighbourStopsAtTheNeighbour) {
  struct Case {
    const char* what;
    int grabY;  // 50 the node, 100 its slope mark
    int toX;
    double position;
  };
  const Case cases[] = {
      {"body, right past the next node", 50, 900, 0.699},
      {"body, left past the previous node", 50, 60, 0.302},
      {"body, onto the next node's column", 50, 700, 0.699},
      {"slope mark, right past the next node", 100, 950, 0.699},
      {"slope mark, left past the previous node", 100, 10, 0.302},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    window.reset();
    StartDrawing(DrawBendingPoint, true);
    Click(300, 150);
    Click(700, 150);
    Click(500, 50);
    ASSERT_EQ(Nodes().size(), 5u);
    TDrawNode* middle = Nodes()[2];
    Press(500, c.grabY);
    ASSERT_EQ(pane->DragNode, middle);
    ASSERT_EQ(pane->DragPart, c.grabY == 50 ? gripNode : gripSlope);
    MoveTo(c.toX, c.grabY);
    EXPECT_DOUBLE_EQ(middle->Position, c.position);
    Release(c.toX, c.grabY);
    EXPECT_DOUBLE_EQ(middle->Position, c.position);
    EXPECT_EQ(Nodes()[2], middle);
    EXPECT_EQ(Nodes().size(), 5u);
  }
  EXPECT_EQ(AssertionBoxes(), 0);
}

TEST_F(HandDrawTest, OfTwoNodesEquallyNearTheFirstIsGrabbed) {
  StartDrawing(DrawLinear, false);
  Click(500, 50);
  Click(504, 54);
  ASSERT_EQ(Nodes().size(), 4u);
  TDrawNode* first = Nodes()[1];
  TDrawNode* second = Nodes()[2];
  auto pixel = [this](const TDrawNode* node) {
    return TPixel{TruncToInt(node->GetX(Rect(), 0, 8001, 8001)), TruncToInt(node->GetY(Rect()))};
  };
  ASSERT_EQ(pixel(first), (TPixel{500, 50}));
  ASSERT_EQ(pixel(second), (TPixel{504, 54}));
  Press(502, 52);
  EXPECT_EQ(pane->DragNode, first);
  Release(502, 52);
  Press(503, 53);
  EXPECT_EQ(pane->DragNode, second);
  Release(503, 53);
  // 5 pixels from the nearest node is too far: a new one.
  Click(509, 54);
  EXPECT_EQ(Nodes().size(), 5u);
}

TEST_F(HandDrawTest, TheSlopeMarkAndTheSlopeHandlesSetTheSlope) {
  StartDrawing(DrawBendingPoint, true);
  Click(500, 50);
  TDrawNode* node = Nodes()[1];
  // The slope mark of slope 0 stands at the middle row.
  Press(500, 100);
  EXPECT_EQ(pane->DragPart, gripSlope);
  MoveTo(500, 60);
  EXPECT_DOUBLE_EQ(node->RC, std::tan(MapRange(60, 0, 200, slopeBound, -slopeBound)) * 65536);
  EXPECT_DOUBLE_EQ(node->Position, 0.5);
  // Above the pane the slope stops one row below the top.
  MoveTo(500, -40);
  EXPECT_DOUBLE_EQ(node->RC, std::tan(MapRange(1, 0, 200, slopeBound, -slopeBound)) * 65536);
  MoveTo(500, 60);
  Release(500, 60);
  const double slope = node->RC;
  // The right handle, grabbed where it stands, dragged 20 right and 10 up of it.
  const TAnchorPoints handles = node->GetAnchorPoints(Rect(), 500, 50);
  Press(handles.Right.X, handles.Right.Y);
  ASSERT_EQ(pane->DragPart, gripAnchorRight);
  MoveTo(handles.Right.X + 20, handles.Right.Y - 10);
  const double dx = handles.Right.X + 20 - 500;
  const double dy = handles.Right.Y - 10 - 50;
  EXPECT_DOUBLE_EQ(node->RC, (-dy / 200 * 65536) / (dx / 1000));
  EXPECT_DOUBLE_EQ(node->AnchorLengthRight, std::sqrt(dx * dx + dy * dy) / std::sqrt(1000.0 * 1000 + 200 * 200));
  EXPECT_DOUBLE_EQ(node->AnchorLengthLeft, 0.012);
  EXPECT_NE(node->RC, slope);
  // Across the node the handle stops two pixels right of it and the slope stays.
  const double before = node->RC;
  MoveTo(400, 20);
  EXPECT_DOUBLE_EQ(node->RC, before);
  EXPECT_DOUBLE_EQ(node->AnchorLengthRight, std::sqrt(4.0 + 30.0 * 30.0) / std::sqrt(1000.0 * 1000 + 200 * 200));
  Release(400, 20);
}

TEST_F(HandDrawTest, NodesDroppedOutsideThePane) {
  StartDrawing(DrawParabola, false);
  Click(500, 50);
  ASSERT_EQ(Nodes().size(), 3u);
  // The last node dragged above the pane stays at the top row.
  TDrawNode* last = Nodes()[2];
  Press(999, 100);
  ASSERT_EQ(pane->DragNode, last);
  MoveTo(999, -30);
  EXPECT_EQ(last->WaveValue, 32767);
  EXPECT_TRUE(last->Visible);
  Release(999, -30);
  EXPECT_EQ(Nodes().size(), 3u);
  EXPECT_EQ(last->WaveValue, 32767);
  EXPECT_DOUBLE_EQ(last->Position, 1);
  // The first below the pane takes the bottom row.
  TDrawNode* first = Nodes()[0];
  Press(0, 100);
  MoveTo(0, 230);
  Release(0, 230);
  EXPECT_EQ(first->WaveValue, TruncToInt(MapRange(199, 0, 200, 32767, -32767)));
  EXPECT_EQ(Nodes().size(), 3u);
  // An inner node dragged below the pane hides and is removed on release;
  // back inside before the release it shows again.
  TDrawNode* inner = Nodes()[1];
  Press(500, 50);
  MoveTo(500, 250);
  EXPECT_FALSE(inner->Visible);
  MoveTo(500, 150);
  EXPECT_TRUE(inner->Visible);
  MoveTo(500, 260);
  EXPECT_FALSE(inner->Visible);
  Release(500, 260);
  EXPECT_EQ(Nodes().size(), 2u);
  EXPECT_EQ(pane->DragNode, nullptr);
  EXPECT_EQ(AssertionBoxes(), 0);
}

TEST_F(HandDrawTest, DrawingEndedWhileANodeIsHeld) {
  StartDrawing(DrawBendingPoint, false);
  Click(500, 50);
  Press(500, 50);
  ASSERT_NE(pane->DragNode, nullptr);
  document->StopDrawing();
  MoveTo(550, 60);
  Release(550, 60);
  EXPECT_EQ(pane->DragNode, nullptr);
  // The drawn wave stays as samples; a new drawing starts afresh.
  EXPECT_EQ(document->GetValues(), 8001);
}

TEST_F(HandDrawTest, ScreenshotOfADrawingWithItsHandles) {
  StartDrawing(DrawBendingPoint, true);
  window->GetViewWaveGroup()->WaveViewProps.SlopeGrid = true;
  Click(250, 40);
  Click(500, 150);
  Click(750, 70);
  // Tilt the middle node by its right handle.
  TDrawNode* middle = Nodes()[2];
  const TAnchorPoints handles = middle->GetAnchorPoints(Rect(), 500, 150);
  Press(handles.Right.X, handles.Right.Y);
  MoveTo(handles.Right.X + 30, handles.Right.Y - 25);
  Release(handles.Right.X + 30, handles.Right.Y - 25);
  Painted(pane);
  Screenshot(window.get(), "wave_hand_drawing_handles.png");
  EXPECT_EQ(Nodes().size(), 5u);
}

TEST_F(HandDrawTest, InANarrowPaneADraggedNodeStopsShortOfItsNeighboursAndTheDrawingReadsBack) {
  StartDrawing(DrawLinear, false);
  window->resize(1 + window->Splitter->handleWidth() + 40, 200);
  QApplication::processEvents();
  ASSERT_EQ(pane->GetWidth(), 40);
  // Columns: the first node 0, the last 40 (the pane's right edge).
  Click(20, 50);
  Click(30, 150);
  ASSERT_EQ(Nodes().size(), 4u);
  TDrawNode* left = Nodes()[1];
  TDrawNode* right = Nodes()[2];
  auto rising = [this] {
    const std::vector<TDrawNode*> nodes = Nodes();
    for (std::size_t i = 1; i < nodes.size(); ++i)
      if (!(nodes[i]->Position > nodes[i - 1]->Position)) return false;
    return nodes.front()->Position == 0 && nodes.back()->Position == 1;
  };
  // The last inner node, pixel by pixel onto the last node's column and past the edge.
  Press(30, 150);
  for (int x = 31; x <= 46; ++x) {
    MoveTo(x, 150);
    ASSERT_TRUE(rising()) << x;
  }
  Release(46, 150);
  EXPECT_DOUBLE_EQ(right->Position, 39.0 / 40);
  // The first inner node onto the first node's column and past the left edge,
  // then across to the other inner node and past it.
  Press(20, 50);
  for (int x = 19; x >= -6; --x) {
    MoveTo(x, 50);
    ASSERT_TRUE(rising()) << x;
  }
  EXPECT_DOUBLE_EQ(left->Position, 2.0 / 40);
  for (int x = -5; x <= 45; ++x) {
    MoveTo(x, 50);
    ASSERT_TRUE(rising()) << x;
  }
  Release(45, 50);
  EXPECT_DOUBLE_EQ(left->Position, 38.0 / 40);
  EXPECT_EQ(Nodes().size(), 4u);

  // Saved and opened again: the same nodes.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("hand_draw_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "drawn.wav").string();
  ASSERT_TRUE(document->SaveAs(file));
  auto back = EmptyDoc(1, 8000, 2);
  Sound* slot = back->GetSound()->Clone();
  std::string error;
  EXPECT_EQ(back->LoadShadowFile(ShadowFileName(file), error, false, slot), 1) << error;
  delete slot;
  std::vector<std::pair<double, int>> saved;
  std::vector<std::pair<double, int>> read;
  for (const TDrawNode* n : Nodes()) saved.emplace_back(n->Position, n->WaveValue);
  for (const TDrawNode* n = back->DrawNodes; n != nullptr; n = n->GetNext()) read.emplace_back(n->Position, n->WaveValue);
  ASSERT_EQ(read.size(), saved.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    EXPECT_NEAR(read[i].first, saved[i].first, 1e-12) << i;
    EXPECT_EQ(read[i].second, saved[i].second) << i;
  }
  EXPECT_EQ(AssertionBoxes(), 0);
  std::filesystem::remove_all(folder);
}
