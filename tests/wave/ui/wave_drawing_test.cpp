// The wave as a pane draws it, read back pixel by pixel: the selection strip,
// the cursor line, blended points, empty waves, the grids of stereo halves,
// a flat envelope, the faded wave of another window behind this one, hand
// drawing, and screenshots of each.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "foundation/Fundamenteel/runtimerandom.h"
#include "tests/wave/ui/view_fixture.h"
#include "wave/ui/DrawNodePaint.h"
#include "wave/ui/WaveDrawing.h"

namespace {
constexpr TColor Green = 0x00FF00;

TWaveViewProps Plain() {
  TWaveViewProps props;
  props.UseGridVertLines = false;
  return props;
}

// Sine waves of a few periods over the length, for the screenshots.
Samples Sine(int count, double periods, double amplitude, double phase = 0) {
  Samples s(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const double envelope = 0.3 + 0.7 * std::sin(M_PI * i / count);
    s[static_cast<std::size_t>(i)] =
        static_cast<int>(amplitude * envelope * std::sin(2 * M_PI * periods * i / count + phase));
  }
  return s;
}

std::set<int> RowsOfColour(const QImage& image, int x, TColor colour) {
  std::set<int> rows;
  for (int y = 0; y < image.height(); ++y)
    if (PixelAt(image, x, y) == colour) rows.insert(y);
  return rows;
}

class WaveDrawingTest : public WaveViewTest {};
}  // namespace

TEST_F(WaveDrawingTest, TheSelectionIsInvertedUpToItsLargerEndAndTheCursorLineStandsAtTheAnchor) {
  // 1000 samples over 1000 columns: one sample a column.
  auto document = MonoDoc(Samples(1000, 0));
  document->Anchor = 100;
  document->OtherEnd = 200;
  auto window = Show(document.get(), Plain());
  const QImage& image = Painted(Pane(*window));
  EXPECT_EQ(At(image, 99, 10), clWhite);
  EXPECT_EQ(At(image, 100, 10), 0xFF00FFu);  // the cursor line at the anchor
  EXPECT_EQ(At(image, 101, 10), clBlack);    // inverted: background in the wave's colour
  EXPECT_EQ(At(image, 199, 10), clBlack);
  EXPECT_EQ(At(image, 200, 10), clWhite);  // the larger end's column is normal
  EXPECT_EQ(At(image, 150, 100), clWhite);  // the wave in the background colour
  EXPECT_EQ(At(image, 250, 100), clBlack);
  // The cursor line runs the full height.
  EXPECT_EQ(At(image, 100, 0), 0xFF00FFu);
  EXPECT_EQ(At(image, 100, image.height() - 1), 0xFF00FFu);
  Screenshot(window.get(), "wave_selection.png");

  // A cursor at the end of the wave stands at the last sample's column.
  document->SetCursorPos(1000);
  Pane(*window)->Invalidate();
  const QImage& end = Painted(Pane(*window));
  EXPECT_EQ(At(end, 999, 0), 0xFF00FFu);
  EXPECT_EQ(At(end, 999, end.height() - 1), 0xFF00FFu);
  EXPECT_EQ(At(end, 998, 10), clWhite);
}

TEST_F(WaveDrawingTest, PointsOfStrengthOneHalfBlendWithWhatIsThere) {
  // One value a column, black at half strength on white: 127 in each byte.
  TWaveViewProps props = Plain();
  props.DrawLinePixel = 1;
  props.ValuesPerPixel.SetValue(1);
  props.Strength.SetValue(0.5);
  auto document = MonoDoc(Samples(1000, 0));
  auto window = Show(document.get(), props);
  const QImage& image = Painted(Pane(*window));
  EXPECT_EQ(At(image, 500, 100), RGBColor(127, 127, 127));
  EXPECT_EQ(At(image, 500, 99), clWhite);
  // At full strength the point takes the colour.
  window->GetViewWaveGroup()->WaveViewProps.Strength.SetValue(1.0);
  Pane(*window)->Invalidate();
  EXPECT_EQ(At(Painted(Pane(*window)), 500, 100), clBlack);
}

TEST_F(WaveDrawingTest, AnEmptyWaveFillsThePaneWithTheWaveBackgroundInBothKinds) {
  TWaveViewProps props = Plain();
  props.BackgroundColor = 0x336699;
  for (std::uint8_t kind : {waveWindWave, waveWindVolume}) {
    SCOPED_TRACE(static_cast<int>(kind));
    auto document = EmptyDoc(2, 44100, 2);
    auto window = Show(document.get(), props);
    window->SetWaveWindKind(kind);
    window->RestartVolumeWriter();  // an empty wave starts no writer
    EXPECT_EQ(window->GetViewWaveGroup()->GetVolumeWriter(), nullptr);
    const QImage& image = Painted(Pane(*window));
    for (int x : {0, 500, 999})
      for (int y : {0, 100, 199}) EXPECT_EQ(At(image, x, y), 0x336699u);
  }
}

TEST_F(WaveDrawingTest, StereoHalvesHaveTheirOwnValueGridsAndASeparator) {
  TWaveViewProps props = Plain();
  props.UseGridHorLines = true;
  props.GridHorLinesColor = Green;
  auto document = StereoDoc(Samples(1000, 0), Samples(1000, 0));
  auto window = Show(document.get(), props, TVoldViewProps(), 200);
  const QImage& image = Painted(Pane(*window));
  const int mid = image.height() / 2;
  const std::set<int> rows = RowsOfColour(image, 500, Green);
  std::set<int> upper, lower;
  for (int y : rows) {
    if (y < mid) upper.insert(y);
    if (y > mid) lower.insert(y - mid);
  }
  EXPECT_TRUE(rows.count(mid));  // the separator
  EXPECT_GE(upper.size(), 3u);
  EXPECT_EQ(upper, lower);  // the same grid in each half
  // Each half's lines lie within it: the upper grid never reaches the separator row from above twice.
  EXPECT_LT(*upper.rbegin(), mid);
  Screenshot(window.get(), "wave_stereo_halves_grids.png");

  // Joined, one grid over the whole area.
  window->GetViewWaveGroup()->WaveViewProps.DrawSingle = false;
  Pane(*window)->Invalidate();
  const std::set<int> joined = RowsOfColour(Painted(Pane(*window)), 500, Green);
  EXPECT_FALSE(joined.empty());
  EXPECT_NE(joined, rows);
}

TEST_F(WaveDrawingTest, AFlatEnvelopeGivesNoValueLines) {
  TWaveViewProps props = Plain();
  props.UseGridHorLines = true;
  props.GridHorLinesColor = Green;
  auto document = MonoDoc(Samples(1000, 0));
  document->Envelope.ValueTop = document->Envelope.ValueBottom;
  auto window = Show(document.get(), props);
  EXPECT_TRUE(RowsOfColour(Painted(Pane(*window)), 500, Green).empty());
  // The default envelope (-1 .. 1) has its lines.
  document->Envelope = TEnvelope();
  Pane(*window)->Invalidate();
  EXPECT_FALSE(RowsOfColour(Painted(Pane(*window)), 500, Green).empty());
}

TEST_F(WaveDrawingTest, LinesSpanEachColumnsValuesAndTheTimeGridMarksRoundSeconds) {
  // A square wave of period 20 at 10 samples a column: every column reads
  // values of both signs, so it is a line from top to bottom.
  Samples square(10000);
  for (int i = 0; i < 10000; ++i) square[static_cast<std::size_t>(i)] = (i / 10) % 2 == 0 ? 16000 : -16000;
  TWaveViewProps props;
  props.GridVertLinesColor = Green;
  auto document = MonoDoc(square, 8000);
  auto window = Show(document.get(), props);
  const QImage& image = Painted(Pane(*window));
  const TRect area{0, 0, 1000, image.height()};
  // Every column not on a grid line runs from +16000 to -16000.
  const int top = SampleToY(area, 16000), bottom = SampleToY(area, -16000);
  for (int x : {3, 321, 998}) {
    EXPECT_EQ(At(image, x, top), clBlack) << x;
    EXPECT_EQ(At(image, x, bottom), clBlack) << x;
    EXPECT_EQ(At(image, x, top - 1), clWhite) << x;
    EXPECT_EQ(At(image, x, bottom + 1), clWhite) << x;
  }
  // 1.25 s over 1000 columns: steps of NiceStep(1.25 / 50) = 0.02 s, a line every 16 columns.
  std::vector<int> grid;
  for (int x = 0; x < 1000; ++x)
    if (At(image, x, 2) == Green) grid.push_back(x);
  ASSERT_EQ(grid.size(), 62u);
  for (std::size_t i = 0; i < grid.size(); ++i) EXPECT_NEAR(grid[i], 16 * (static_cast<int>(i) + 1), 1) << i;
  Screenshot(window.get(), "wave_lines_time_grid.png");
}

TEST_F(WaveDrawingTest, JoinedStereoDrawsTheChannelInFrontLastAndTheOverlapInTheDrawingColour) {
  // Left at +8000, right at -8000 .. +8000 around it: mixed front draws the
  // overlap in the single colour.
  Samples left(1000, 8000), right(1000);
  for (int i = 0; i < 1000; ++i) right[static_cast<std::size_t>(i)] = i % 2 == 0 ? -8000 : 8000;
  TWaveViewProps props = Plain();
  props.DrawSingle = false;
  props.ValuesPerPixel.SetValue(4);
  auto document = StereoDoc(left, right);
  auto window = Show(document.get(), props);
  TQtViewWaveGroup* group = window->GetViewWaveGroup();
  const TRect area{0, 0, 1000, 200};
  const int yPlus = SampleToY(area, 8000), yMinus = SampleToY(area, -8000);
  struct Case {
    std::uint8_t front;
    TColor atPlus, atMinus;
  };
  for (const Case& c : {Case{0, clBlack, props.RightColor}, Case{1, props.LeftColor, props.RightColor},
                        Case{2, props.RightColor, props.RightColor}}) {
    SCOPED_TRACE(static_cast<int>(c.front));
    group->WaveViewProps.Front = c.front;
    Pane(*window)->Invalidate();
    const QImage& image = Painted(Pane(*window));
    EXPECT_EQ(At(image, 400, yPlus), c.atPlus);
    EXPECT_EQ(At(image, 400, yMinus), c.atMinus);
  }
  group->WaveViewProps.Front = 1;
  Pane(*window)->Invalidate();
  Painted(Pane(*window));
  Screenshot(window.get(), "wave_stereo_joined.png");
}

TEST_F(WaveDrawingTest, AnotherWaveShowsFadedBehindThisOne) {
  // Wave 2 (a line at +16000) is drawn behind Wave 1 (silence), faded 40 %
  // toward white; its whole length stretched over Wave 1's.
  TWaveViewProps props = Plain();
  props.DrawEnvelope = true;
  props.EnvelopeName.Name = "Wave 2";
  auto document = MonoDoc(Samples(1000, 0));
  auto reference = MonoDoc(Samples(500, 16000));
  reference->Name = "Wave 2";
  mainWindow.documents["Wave 2"] = reference.get();
  auto referenceWindow = Show(reference.get(), Plain());
  auto window = Show(document.get(), props);
  const QImage& image = Painted(Pane(*window));
  const int y = SampleToY(TRect{0, 0, 1000, image.height()}, 16000);
  const TColor faded = At(image, 500, y);
  EXPECT_NE(faded, clWhite);
  EXPECT_NE(faded, clBlack);
  EXPECT_EQ(RedOf(faded), GreenOf(faded));
  EXPECT_EQ(At(image, 500, 100), clBlack);  // this wave on top
  EXPECT_TRUE(Pane(*window)->DoubleBuffered);
  Screenshot(window.get(), "wave_reference_behind.png");

  // A reference that shows its volume diagram: no double buffering.
  referenceWindow->SetWaveWindKind(waveWindVolume);
  window->GetViewWaveGroup()->UpdateViews();
  EXPECT_FALSE(Pane(*window)->DoubleBuffered);
  EXPECT_TRUE(Pane(*referenceWindow)->DoubleBuffered == false);
  mainWindow.documents.clear();
}

TEST_F(WaveDrawingTest, ANodeIsACircleWithHandlesAndASlopeMarkAsItsKindShowsThem) {
  QImage image(600, 600, QImage::Format_RGB32);
  const TViewRect rect{0, 0, 600, 600};
  TDrawNode node(0, 0.5, 65536.0 * 2);
  struct Case {
    bool anchors, slope;
  };
  for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(std::to_string(c.anchors) + std::to_string(c.slope));
    image.fill(Qt::white);
    {
      TCanvas canvas(&image);
      PaintDrawNode(canvas, node, clBlack, 0x0000FF, Green, rect, c.anchors, c.slope, 0, 600, 600);
    }
    const int x = static_cast<int>(node.GetX(rect, 0, 600, 600));
    const int y = static_cast<int>(node.GetY(rect));
    const TAnchorPoints a = node.GetAnchorPoints(rect, x, y);
    // The circle in the box (x - 3, y - 3) .. (x + 4, y + 4): 7 pixels across.
    EXPECT_EQ(PixelAt(image, x + 3, y), clBlack);
    EXPECT_EQ(PixelAt(image, x + 1, y), Green);
    EXPECT_EQ(PixelAt(image, x - 4, y), clWhite);
    EXPECT_EQ(PixelAt(image, x, y), c.slope ? 0x0000FFu : clBlack);
    EXPECT_EQ(PixelAt(image, a.Right.X, a.Right.Y), c.anchors ? clBlack : clWhite);
    const TColor slopeEdge = PixelAt(image, x, a.SlopeRow - 3);
    EXPECT_EQ(slopeEdge == 0x0000FFu, c.slope);
  }
  // Hand drawing in a pane: the drawn wave, its nodes and the slope curve.
  TWaveViewProps props;
  props.SlopeLine = true;
  props.SlopeGrid = true;
  auto document = EmptyDoc(1, 8000, 2);
  auto window = Show(document.get(), props, TVoldViewProps(), 300);
  document->StartDrawing(DrawBendingPoint);
  document->InsertDrawNode(new TDrawNode(20000, 0.3, 65536.0 * 3));
  document->InsertDrawNode(new TDrawNode(-15000, 0.7, -65536.0));
  ASSERT_TRUE(document->RenderDrawNodes());
  window->RepaintPanes();
  Painted(Pane(*window));
  Screenshot(window.get(), "wave_hand_drawing.png");
  document->StopDrawing();
}

TEST_F(WaveDrawingTest, ScreenshotsOfLinesAndPointsInMonoAndStereo) {
  TWaveViewProps props;
  props.UseGridHorLines = true;
  auto mono = MonoDoc(Sine(40000, 30, 30000), 8000);
  auto window = Show(mono.get(), props);
  mono->SetSelection(12000, 20000);
  window->RepaintPanes();
  Painted(Pane(*window));
  Screenshot(window.get(), "wave_mono_lines.png");
  window->GetViewWaveGroup()->WaveViewProps.DrawLinePixel = 1;
  window->GetViewWaveGroup()->WaveViewProps.DrawDist = 1;
  window->GetViewWaveGroup()->WaveViewProps.Strength.SetValue(0.5);
  window->RepaintPanes();
  Painted(Pane(*window));
  Screenshot(window.get(), "wave_mono_points_random.png");

  auto stereo = StereoDoc(Sine(40000, 30, 30000), Sine(40000, 23, 20000, 1.0), 8000);
  auto stereoWindow = Show(stereo.get(), TWaveViewProps());
  Painted(Pane(*stereoWindow));
  Screenshot(stereoWindow.get(), "wave_stereo_lines.png");
}
