// Hand drawing: the node list, the three curve kinds, the rendering and its
// limits, and the node geometry with the hit test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "sound/OutOfMemoryWatch.h"
#include "tests/support/wave_memory.h"
#include "tests/wave/wave_fixture.h"

namespace {

class DrawingTest : public WaveDocTest {
 protected:
  // A drawing document of `freq` Hz over one second with the nodes (position, value, slope).
  std::unique_ptr<TUnitWave> Drawing(std::uint8_t kind, const std::vector<std::array<double, 3>>& nodes,
                                     int freq = 100) {
    auto doc = EmptyDoc(1, freq, 2);
    doc->StartDrawing(kind);
    TUnitWave::DeleteDrawNodes(doc->DrawNodes);
    doc->DrawNodes = nullptr;
    for (const auto& n : nodes) doc->InsertDrawNode(new TDrawNode(static_cast<std::int16_t>(n[1]), n[0], n[2]));
    EXPECT_TRUE(doc->RenderDrawNodes());
    return doc;
  }
  static Samples Rendered(const TUnitWave& doc) { return Read(static_cast<MonoSound*>(doc.GetSound())->GetWave()); }
  static std::vector<double> Positions(const TUnitWave& doc) {
    std::vector<double> p;
    for (const TDrawNode* n = doc.DrawNodes; n != nullptr; n = n->Next) p.push_back(n->Position);
    return p;
  }
};

// The cubic Hermite curve through (x0, y0) with slope m0 and (x1, y1) with slope m1.
double Hermite(double x, double x0, double x1, double y0, double y1, double m0, double m1) {
  const double h = x1 - x0;
  const double t = (x - x0) / h;
  const double t2 = t * t, t3 = t2 * t;
  return (2 * t3 - 3 * t2 + 1) * y0 + (t3 - 2 * t2 + t) * h * m0 + (-2 * t3 + 3 * t2) * y1 + (t3 - t2) * h * m1;
}

TEST_F(DrawingTest, StartingGivesOneSecondOfSilenceBetweenTwoNodes) {
  auto doc = EmptyDoc(1, 44100, 2);
  doc->StartDrawing(DrawParabola);
  EXPECT_TRUE(doc->UserDrawing);
  EXPECT_EQ(doc->DrawKind, DrawParabola);
  EXPECT_EQ(doc->DrawLength, 1.0);
  EXPECT_EQ(Positions(*doc), (std::vector<double>{0, 1}));
  EXPECT_EQ(doc->GetValues(), 44101);
  std::int16_t max = 1, minAbs = 1, peak = 1;
  EXPECT_EQ(doc->GetSound()->GetMaxMin(0, doc->GetValues(), max, minAbs, peak), 0);
}

TEST_F(DrawingTest, EdgeCasesOfTheNodeList) {
  auto doc = Drawing(DrawLinear, {{0, 0, 0}, {0.5, 100, 0}, {1, 0, 0}});
  // A node whose position is taken is not linked.
  doc->InsertDrawNode(new TDrawNode(555, 0.5, 0));
  EXPECT_EQ(doc->GetDrawNodeCount(), 3);
  EXPECT_EQ(doc->DrawNodes->Next->WaveValue, 100);

  // Another kind keeps the nodes and renders again.
  const Samples linear = Rendered(*doc);
  doc->DrawKind = DrawParabola;
  ASSERT_TRUE(doc->RenderDrawNodes());
  EXPECT_EQ(doc->GetDrawNodeCount(), 3);
  EXPECT_NE(Rendered(*doc), linear);

  // Mirrored positions resorted: slopes kept, handles and visibility back to default.
  for (TDrawNode* n = doc->DrawNodes; n != nullptr; n = n->Next) {
    n->Position = 1 - n->Position;
    n->RC = n->WaveValue * 2;
    n->AnchorLengthLeft = 0.5;
    n->Visible = false;
  }
  doc->ResortDrawNodes();
  EXPECT_EQ(Positions(*doc), (std::vector<double>{0, 0.5, 1}));
  for (const TDrawNode* n = doc->DrawNodes; n != nullptr; n = n->Next) {
    EXPECT_EQ(n->RC, n->WaveValue * 2);
    EXPECT_EQ(n->AnchorLengthLeft, 0.02);
    EXPECT_EQ(n->AnchorLengthRight, 0.04);
    EXPECT_TRUE(n->Visible);
    if (n->Next != nullptr) EXPECT_EQ(n->Next->Prev, n);
  }

  // Removing the first node moves the head.
  doc->RemoveDrawNode(doc->DrawNodes);
  EXPECT_EQ(Positions(*doc), (std::vector<double>{0.5, 1}));
  EXPECT_EQ(doc->DrawNodes->Prev, nullptr);

  // Stopping keeps the last rendering as an ordinary wave.
  const Samples last = Rendered(*doc);
  doc->StopDrawing();
  EXPECT_FALSE(doc->UserDrawing);
  EXPECT_EQ(doc->DrawNodes, nullptr);
  EXPECT_EQ(Rendered(*doc), last);
}

TEST_F(DrawingTest, ParabolaRisesToASmoothMaximum) {
  auto doc = Drawing(DrawParabola, {{0, 0, 0}, {0.5, 10000, 0}, {1, 0, 0}}, 1000);
  const Samples s = Rendered(*doc);
  ASSERT_EQ(s.size(), 1001u);
  for (std::size_t i = 1; i <= 500; ++i) ASSERT_GE(s[i], s[i - 1]) << i;
  EXPECT_EQ(s[500], 9999);        // x = 500 / 1001, a hair before the node
  EXPECT_LE(s[499] - s[498], 1);  // flat at the top
  for (std::size_t i = 501; i < s.size(); ++i) ASSERT_LE(s[i], s[i - 1]) << i;

  // Bending points with every slope 0 draw the same curve.
  auto bending = Drawing(DrawBendingPoint, {{0, 0, 0}, {0.5, 10000, 0}, {1, 0, 0}}, 1000);
  EXPECT_EQ(Rendered(*bending), s);
}

TEST_F(DrawingTest, SamplesFollowEachCurveKind) {
  const double x1 = 0.4, y1 = 12000, m1 = -30000;
  const double y2 = -8000, m0 = 50000, m2 = 10000;
  const std::vector<std::array<double, 3>> nodes{{0, 0, m0}, {x1, y1, m1}, {1, y2, m2}};
  for (int kind : {DrawLinear, DrawParabola, DrawBendingPoint}) {
    SCOPED_TRACE(kind);
    auto doc = Drawing(static_cast<std::uint8_t>(kind), nodes, 50);
    const Samples s = Rendered(*doc);
    ASSERT_EQ(s.size(), 51u);
    for (int i = 0; i < 51; ++i) {
      const double x = i / 51.0;
      const bool first = x <= x1;
      const double xa = first ? 0 : x1, xb = first ? x1 : 1;
      const double ya = first ? 0 : y1, yb = first ? y1 : y2;
      double v;
      if (kind == DrawLinear) {
        v = ya + (x - xa) / (xb - xa) * (yb - ya);
      } else if (kind == DrawParabola) {
        v = Hermite(x, xa, xb, ya, yb, 0, 0);
      } else {
        v = Hermite(x, xa, xb, ya, yb, first ? m0 : m1, first ? m1 : m2);
      }
      EXPECT_NEAR(s[static_cast<std::size_t>(i)], std::trunc(v), 1) << "sample " << i;
    }
  }
}

TEST_F(DrawingTest, SegmentCoefficients) {
  auto doc = EmptyDoc(1, 100, 2);
  doc->DrawKind = DrawBendingPoint;
  const TSegmentCurve c = doc->GetSegmentCurve(0.25, 0.75, 100, 300, 1000, -1000);
  // v(u) through both nodes with both slopes.
  auto v = [&](double u) { return c.D + c.C * u + c.B * u * u + c.A * u * u * u; };
  auto dv = [&](double u) { return c.C + 2 * c.B * u + 3 * c.A * u * u; };
  EXPECT_NEAR(v(0), 100, 1e-9);
  EXPECT_NEAR(v(0.5), 300, 1e-9);
  EXPECT_NEAR(dv(0), 1000, 1e-9);
  EXPECT_NEAR(dv(0.5), -1000, 1e-9);
  const TSegmentCurve slope = doc->GetSegmentSlopeCurve(0.25, 0.75, 100, 300, 1000, -1000);
  EXPECT_DOUBLE_EQ(slope.A, 3 * c.A);
  EXPECT_DOUBLE_EQ(slope.B, 2 * c.B);
  EXPECT_DOUBLE_EQ(slope.C, c.C);
  // Nodes that do not follow each other, and straight lines, have no coefficients.
  EXPECT_EQ(doc->GetSegmentCurve(0.5, 0.5, 1, 2, 3, 4).D, 0);
  doc->DrawKind = DrawLinear;
  EXPECT_EQ(doc->GetSegmentCurve(0, 1, 1, 2, 3, 4).D, 0);
}

TEST_F(DrawingTest, AnOvershootingCurveIsHeldAtTheEndsOfTheRange) {
  auto doc = Drawing(DrawBendingPoint, {{0, 30000, 400000}, {1, 30000, -400000}}, 100);
  const Samples s = Rendered(*doc);
  EXPECT_EQ(*std::max_element(s.begin(), s.end()), 32767);
  EXPECT_GT(*std::min_element(s.begin(), s.end()), 0);  // no wrapped, flipped peak
}

TEST_F(DrawingTest, RenderingRefusesWhatItCannotDraw) {
  auto doc = Drawing(DrawLinear, {{0, 0, 0}, {1, 1000, 0}});
  Sound* before = doc->GetSound();

  // A single node.
  doc->RemoveDrawNode(doc->DrawNodes->Next);
  EXPECT_FALSE(doc->RenderDrawNodes());
  EXPECT_EQ(AssertionBoxes(), 1);
  doc->InsertDrawNode(new TDrawNode(1000, 1, 0));

  // Sample counts no wave can have: "Out of memory.", nothing installed.
  for (double length : {-1.0, 1e10, std::nan("")}) {
    SCOPED_TRACE(length);
    sink.clear();
    doc->DrawLength = length;
    EXPECT_FALSE(doc->RenderDrawNodes());
    EXPECT_EQ(Texts(sink.messages()), std::vector<std::string>{"Out of memory."});
    EXPECT_EQ(doc->GetSound(), before);
  }

  // A stop request: nothing installed, no box.
  sink.clear();
  doc->DrawLength = 1;
  RuntimeEngine().SetState(engineStopRequested);
  EXPECT_FALSE(doc->RenderDrawNodes());
  ResetEngine();
  EXPECT_TRUE(sink.messages().empty());
  EXPECT_EQ(doc->GetSound(), before);
}

TEST_F(DrawingTest, AFullPoolKeepsTheOldSound) {
  auto doc = Drawing(DrawLinear, {{0, 0, 0}, {1, 1000, 0}}, 1000);
  Sound* before = doc->GetSound();
  sink.clear();
  doc->DrawLength = 100;  // 100001 samples: more than the pool holds
  {
    ScopedWaveMemory small(100000, 100000, 100);
    EXPECT_FALSE(doc->RenderDrawNodes());
  }
  EXPECT_EQ(Texts(sink.messages()), std::vector<std::string>{"Out of memory."});
  EXPECT_EQ(sink.messages()[0].caption, "Error");
  EXPECT_EQ(doc->GetSound(), before);
}

TEST_F(DrawingTest, ABrokenListIsNeverWalkedPast) {
  // Nodes as a file might hold them: the last one before 1.
  auto doc = EmptyDoc(1, 10, 2);
  doc->StartDrawing(DrawLinear);
  doc->DrawNodes->Next->Position = 0.5;
  doc->DrawNodes->Next->WaveValue = 500;
  sink.clear();
  ASSERT_TRUE(doc->RenderDrawNodes());
  EXPECT_EQ(AssertionBoxes(), 1);
  const Samples s = Rendered(*doc);
  ASSERT_EQ(s.size(), 11u);
  EXPECT_EQ(s[5], 454);   // x = 5 / 11 on the line
  EXPECT_EQ(s[10], 500);  // beyond the last node its value holds
}

// The rendering walked sample by sample as the drawing rules say, with the
// held ends of a broken list: what the segment-wise rendering must equal.
Samples WalkedRendering(const TDrawNode* first, int kind, std::int32_t n) {
  Samples out;
  const TDrawNode* a = first;
  for (std::int32_t i = 0; i < n; ++i) {
    const double x = static_cast<double>(i) / n;
    while (x > a->Next->Position && a->Next->Next != nullptr) a = a->Next;
    const double x0 = a->Position, x1 = a->Next->Position, y0 = a->WaveValue, y1 = a->Next->WaveValue;
    const double xs = std::max(std::min(x, std::max(x0, x1)), std::min(x0, x1));
    const TSegmentCurve c = SegmentCurve(kind, x0, x1, y0, y1, a->RC, a->Next->RC);
    const double u = xs - x0;
    double v;
    if (kind == DrawLinear) {
      v = x0 == x1 ? (y0 + y1) / 2 : y0 + (xs - x0) / (x1 - x0) * (y1 - y0);
    } else {
      v = c.D + c.C * u + c.B * (u * u) + c.A * (u * u * u);
    }
    out.push_back(static_cast<int>(std::trunc(std::clamp(v, -32768.0, 32767.0))));
  }
  return out;
}

TEST_F(DrawingTest, SegmentWiseRenderingEqualsTheSampleWalk) {
  std::uint32_t seed = 12345;
  auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
  };
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    const int kind = round % 3;
    const std::int32_t n = 1 + next(3000);
    // Random positions, sometimes coinciding with sample places or out of order, sometimes ending before 1.
    std::vector<TDrawNode*> nodes;
    const int count = 2 + next(12);
    for (int k = 0; k < count; ++k) {
      double position = k == 0 ? 0 : (k == count - 1 && round % 5 != 0 ? 1 : next(1000) / 1000.0);
      if (round % 2 == 0) position = static_cast<double>(next(n)) / n;
      nodes.push_back(new TDrawNode(static_cast<std::int16_t>(next(65535) - 32767), position, next(400001) - 200000));
    }
    for (std::size_t k = 0; k + 1 < nodes.size(); ++k) {
      nodes[k]->Next = nodes[k + 1];
      nodes[k + 1]->Prev = nodes[k];
    }
    std::vector<std::int16_t> out(static_cast<std::size_t>(n));
    RenderDrawNodes(nodes[0], kind, out.data(), n);
    EXPECT_EQ(Samples(out.begin(), out.end()), WalkedRendering(nodes[0], kind, n));
    TUnitWave::DeleteDrawNodes(nodes[0]);
  }
}

// ---- node geometry ----------------------------------------------------------------------------

const TViewRect rect{0, 0, 400, 200};

TEST(DrawNodeGeometry, NodesMapOntoThePixelsOfTheView) {
  TDrawNode n(16383, 0.25, 0);
  EXPECT_DOUBLE_EQ(n.GetX(rect, 0, 1000, 1000), 100);
  EXPECT_DOUBLE_EQ(n.GetX(rect, 250, 750, 1000), 0);
  EXPECT_NEAR(n.GetY(rect), 50, 0.01);

  TDrawNode fromPixel(300, 20, rect, 0, 2000, 1000);
  EXPECT_DOUBLE_EQ(fromPixel.Position, 1.5);
  EXPECT_EQ(fromPixel.WaveValue, 26213);  // trunc(32767 - 20 / 200 x 65534)
  EXPECT_EQ(fromPixel.RC, 0);
  EXPECT_EQ(fromPixel.AnchorLengthLeft, 0.02);
  EXPECT_EQ(fromPixel.AnchorLengthRight, 0.04);
  // Beyond the view the value is held, not wrapped.
  fromPixel.SetValueFromY(-50, rect);
  EXPECT_EQ(fromPixel.WaveValue, 32767);
  fromPixel.SetValueFromY(260, rect);
  EXPECT_EQ(fromPixel.WaveValue, -32767);
}

TEST(DrawNodeGeometry, AnchorPointsFollowTheSlope) {
  TDrawNode flat(0, 0.5, 0);
  TAnchorPoints a = flat.GetAnchorPoints(rect, 200, 100);
  // d = sqrt(200^2 + 400^2) = 447.2; the handles lie on the row of the node.
  EXPECT_EQ(a.Left, (TPixel{192, 100}));
  EXPECT_EQ(a.Right, (TPixel{217, 100}));
  EXPECT_EQ(a.SlopeRow, 100);

  // RC 65536 in a view twice as wide as high: angle atan(-0.5), rows up to the right.
  TDrawNode rising(0, 0.5, 65536);
  rising.AnchorLengthLeft = 0.031;
  rising.AnchorLengthRight = 0.0805;
  a = rising.GetAnchorPoints(rect, 200, 100);
  EXPECT_EQ(a.Left, (TPixel{188, 106}));
  EXPECT_EQ(a.Right, (TPixel{232, 84}));
  EXPECT_EQ(a.SlopeRow, 49);
}

TEST(DrawNodeGeometry, HitTestNearEachGrip) {
  // The node stands at (200, 100), its left handle at (188, 106), its slope mark at (200, 49);
  // the right handle at (232, 84) with the long right handle, at (230, 85) with the short one.
  struct Case {
    const char* name;
    double rightLength;
    int px, py;
    bool anchors, slope;
    TDrawNodeGrip grip;
    double distance;
  };
  const double longR = 0.0805, shortR = 0.0755;
  const Case cases[] = {
      {"on the left handle", longR, 188, 106, true, true, gripAnchorLeft, 0},
      {"on the right handle", longR, 232, 84, true, true, gripAnchorRight, 0},
      {"on the slope mark", longR, 200, 49, true, true, gripSlope, 0},
      {"on the node", longR, 200, 100, true, true, gripNode, 0},
      {"on the left handle, handles hidden", longR, 188, 106, false, true, gripNode, std::sqrt(180.0)},
      {"on the slope mark, slope hidden", longR, 200, 49, true, false, gripAnchorRight, std::sqrt(32.0 * 32 + 35 * 35)},
      {"as near the left handle as the node", longR, 194, 103, true, true, gripNode, std::sqrt(45.0)},
      {"as near the right handle as the node", longR, 216, 92, true, true, gripNode, std::sqrt(320.0)},
      {"as near the right handle as the slope mark", shortR, 215, 67, true, true, gripSlope, std::sqrt(549.0)},
      {"as near the right handle as the slope mark, slope hidden", shortR, 215, 67, true, false, gripAnchorRight,
       std::sqrt(549.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TDrawNode n(0, 0.5, 65536);
    n.AnchorLengthLeft = 0.031;
    n.AnchorLengthRight = c.rightLength;
    double distance = -1;
    EXPECT_EQ(n.HitTest(c.px, c.py, rect, c.anchors, c.slope, 0, 1000, 1000, distance), c.grip);
    EXPECT_NEAR(distance, c.distance, 1e-9);
  }
}

}  // namespace
