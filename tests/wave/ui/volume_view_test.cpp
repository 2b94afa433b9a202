// The volume diagram in a pane: cell colours by sensitivity, strength,
// palette and the joined stereo blend, only computed columns drawn, the
// status texts, and the writer thread that fills the arrays while the window
// stays usable, stops within a chunk (also while the pool compacts) and goes
// with its window.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

#include "platform/workerthread.h"
#include "tests/support/volume_writer_end.h"
#include "tests/wave/ui/view_fixture.h"
#include "wave/ui/VolumeDrawing.h"
#include "wave/ui/threadvold.h"
#include "wave/VolumeArray.h"

namespace {
Samples Chirp(int count, double amplitude) {
  Samples s(static_cast<std::size_t>(count));
  double phase = 0;
  for (int i = 0; i < count; ++i) {
    const double frequency = 100 + 1500.0 * i / count;
    phase += 2 * M_PI * frequency / 8000;
    s[static_cast<std::size_t>(i)] = static_cast<int>(amplitude * std::sin(phase) * (i % 8000 < 6000 ? 1 : 0.2));
  }
  return s;
}

class VolumeViewTest : public WaveViewTest {
 protected:
  // Shows the volume diagram and waits until the writer has finished.
  static void RunDiagram(TestWaveWindow& window) {
    window.SetWaveWindKind(waveWindVolume);
    window.RestartVolumeWriter();
    TThreadVolumeWriter* writer = window.GetViewWaveGroup()->GetVolumeWriter();
    ASSERT_NE(writer, nullptr);
    ASSERT_TRUE(SpinUntil([&] { return writer->isFinished(); }));
    QApplication::processEvents();
  }
};
}  // namespace

TEST_F(VolumeViewTest, ACellsLevelFollowsSensitivityAndStrength) {
  TVoldViewProps props;
  props.Strength.SetValue(1.3);
  const double expected[] = {0.25 * 0.25 * 1.3, 0.25 * 1.3, 0.65, std::sqrt(0.5) * 1.3};
  for (std::uint8_t sensitivity = 0; sensitivity < 4; ++sensitivity) {
    props.Sensitivity = sensitivity;
    EXPECT_DOUBLE_EQ(VolumeLevel(0.25f, props), expected[sensitivity]) << static_cast<int>(sensitivity);
  }
  // Without the palette the level is cut at 1 and blends the zero colour into the full one.
  props.UseColorPalette1D = false;
  EXPECT_EQ(VolumeCellColour(0.5, RGBColor(0, 0, 0), RGBColor(255, 101, 11), props, false), RGBColor(127, 50, 5));
  EXPECT_EQ(VolumeCellColour(3.0, RGBColor(0, 0, 0), RGBColor(255, 101, 11), props, false), RGBColor(255, 101, 11));
  // The palette at the level, at 1 - level when inverted.
  props.UseColorPalette1D = true;
  props.ColorPalette1D = TColorPalette1D(false, RGBColor(0, 0, 0), RGBColor(200, 0, 100));
  EXPECT_EQ(VolumeCellColour(0.25, 0, 0, props, false), props.ColorPalette1D.ColorAt(0.25));
  EXPECT_EQ(VolumeCellColour(0.25, 0, 0, props, true), props.ColorPalette1D.ColorAt(0.75));
}

TEST_F(VolumeViewTest, JoinedCellsMixTheSidesByTheirLevels) {
  const TColor zero = RGBColor(0, 0, 0), both = RGBColor(255, 255, 255);
  const TColor left = RGBColor(255, 0, 0), right = RGBColor(0, 0, 255);
  EXPECT_EQ(JoinedCellColour(0, 0, zero, both, left, right), zero);        // silence
  EXPECT_EQ(JoinedCellColour(1.0, 0, zero, both, left, right), left);      // one-sided
  EXPECT_EQ(JoinedCellColour(0, 2.0, zero, both, left, right), right);     // cut to 1
  EXPECT_EQ(JoinedCellColour(0.8, 0.8, zero, both, left, right), RGBColor(204, 204, 204));  // 0.8 x both
  // Left louder: t = 0.5, A = 1: half both, half left.
  EXPECT_EQ(JoinedCellColour(1.0, 0.5, zero, both, left, right), RGBColor(255, 127, 127));
}

TEST_F(VolumeViewTest, OnlyComputedColumnsAreDrawnCellByCell) {
  // 4 x 2 cells over an 8 x 4 area: 2 x 2 pixels a cell, inclusive boxes.
  auto array = TVolumeArray::Make(4, 2);
  array->SetVolume(0, 0, 1.0f);
  array->SetVolume(1, 1, 0.5f);
  array->SetVolume(2, 0, 1.0f);  // computed only up to column 2
  array->SetComputedColumns(2);
  TVoldViewProps props;
  props.Strength.SetValue(1.0);
  props.BackgroundColor = 0x000000;
  props.SingleColor = 0xFFFFFF;
  QImage image(8, 4, QImage::Format_RGB32);
  image.fill(Qt::red);
  TPaneImage pane(image);
  const TRect area{0, 0, 8, 4};
  DrawVolumeArray(pane, array.get(), area, area, 0, 400, 400, props, false);
  EXPECT_EQ(PixelAt(image, 0, 0), 0xFFFFFFu);
  EXPECT_EQ(PixelAt(image, 1, 1), 0xFFFFFFu);
  EXPECT_EQ(PixelAt(image, 0, 2), 0u);
  EXPECT_EQ(PixelAt(image, 2, 2), RGBColor(127, 127, 127));
  EXPECT_EQ(PixelAt(image, 3, 3), RGBColor(127, 127, 127));
  EXPECT_EQ(PixelAt(image, 4, 0), 0u);  // column 2 is not computed yet: the zero colour
  EXPECT_EQ(PixelAt(image, 7, 3), 0u);
  // A strip of one column inverted: zero and full colours swap.
  image.fill(Qt::red);
  DrawVolumeArray(pane, array.get(), area, TRect{2, 0, 3, 4}, 0, 400, 400, props, true);
  EXPECT_EQ(PixelAt(image, 2, 0), 0xFFFFFFu);
  EXPECT_EQ(PixelAt(image, 2, 2), RGBColor(127, 127, 127));
  EXPECT_EQ(PixelAt(image, 1, 0), 0x0000FFu);  // outside the strip
  EXPECT_EQ(PixelAt(image, 3, 0), 0x0000FFu);
}

TEST_F(VolumeViewTest, TheStatusTextNamesTimeFrequencyAndVolume) {
  auto document = MonoDoc(Samples(8000, 0));
  auto window = Show(document.get());
  TViewWave* pane = Pane(*window);
  const std::string wave = pane->WaveStatusText(500, 0);
  EXPECT_EQ(wave.substr(0, 1), "(");
  EXPECT_NE(wave.find(", 100.00 % -> "), std::string::npos) << wave;
  EXPECT_EQ(wave.back(), ')');
  EXPECT_NE(pane->WaveStatusText(0, 199).find(", 0.00 % -> "), std::string::npos);
  // Over a volume diagram without volume there: ": 0".
  window->SetWaveWindKind(waveWindVolume);
  const std::string volume = pane->VolumeStatusText(500, 100);
  EXPECT_NE(volume.find(" )"), std::string::npos) << volume;
  EXPECT_EQ(volume.substr(volume.size() - 3), ": 0") << volume;
}

// The envelope's value under the pointer is rounded as the frequency beside
// it is, whatever its kind and unit.
TEST_F(VolumeViewTest, TheStatusTextRoundsTheEnvelopesValue) {
  auto document = MonoDoc(Samples(8000, 0));
  auto window = Show(document.get());
  TViewWave* pane = Pane(*window);
  struct Case {
    bool frequency;  // 1 to 3 kHz, else the default factor of -1 to 1
    int y;
    const char* shown;
  };
  const Case cases[] = {
      {false, 98, ", 50.75 % -> 1.505 %)"},  // 493 of 32767 steps up
      {false, 0, ", 100.00 % -> 1)"},
      {false, 199, ", 0.00 % -> -1)"},
      {true, 98, ", 50.75 % -> 2.015 khz)"},
      {true, 199, ", 0.00 % -> 1 khz)"},
  };
  for (const Case& c : cases) {
    if (c.frequency) {
      document->Envelope.ValueKind = GHDFrequency;
      document->Envelope.SetValueBottom(TSountoryValue(1000, GHDFrequency));
      document->Envelope.SetValueTop(TSountoryValue(3000, GHDFrequency));
    }
    const std::string text = pane->WaveStatusText(500, c.y);
    EXPECT_TRUE(text.ends_with(c.shown)) << text;
  }
}

TEST_F(VolumeViewTest, TheWriterFillsTheMonoDiagramWhileTheWindowStaysUsable) {
  // 1000 samples at 500 columns: 501 columns counted when done.
  auto document = MonoDoc(Chirp(1000, 20000));
  auto window = Show(document.get());
  RunDiagram(*window);
  TQtViewWaveGroup* group = window->GetViewWaveGroup();
  ASSERT_NE(group->GetVolumeArraySingle(), nullptr);
  EXPECT_EQ(group->GetVolumeArraySingle()->GetComputedColumns(), 501);
  EXPECT_EQ(group->GetVolumeArraySingle()->DrawnColumns, 501);
  EXPECT_EQ(group->GetVolumeArrayLeft(), nullptr);
  EXPECT_EQ(window->GetIconIndex(), 3);
  // The diagram is in the picture: not all of it the background colour.
  const QImage& image = Painted(Pane(*window));
  int lit = 0;
  for (int x = 0; x < image.width(); x += 7)
    for (int y = 0; y < image.height(); y += 3) lit += PixelAt(image, x, y) != 0u;
  EXPECT_GT(lit, 50);
  // Switching back to the wave keeps writer and arrays.
  window->SetWaveWindKind(waveWindWave);
  EXPECT_NE(group->GetVolumeArraySingle(), nullptr);
  EXPECT_EQ(window->GetIconIndex(), 1);
  EXPECT_TRUE(sink.messages().empty());
}

TEST_F(VolumeViewTest, TheRightChannelStaysEmptyUntilTheLeftOneIsComplete) {
  auto document = StereoDoc(Chirp(200000, 20000), Chirp(200000, 10000));
  auto window = Show(document.get());
  window->SetWaveWindKind(waveWindVolume);
  window->RestartVolumeWriter();
  TQtViewWaveGroup* group = window->GetViewWaveGroup();
  TThreadVolumeWriter* writer = group->GetVolumeWriter();
  ASSERT_NE(writer, nullptr);
  const int complete = group->GetVolumeArrayLeft()->GetWidth() + 1;  // the position ends at the width
  bool sawLeftAlone = false;
  bool rightBeforeLeft = false;
  SpinUntil([&] {
    // The right count first: once it moved, the left one must be complete.
    const int right = group->GetVolumeArrayRight()->GetComputedColumns();
    const int left = group->GetVolumeArrayLeft()->GetComputedColumns();
    if (right > 0 && left != complete) rightBeforeLeft = true;
    if (right == 0 && left > 0 && left < complete) sawLeftAlone = true;
    return writer->isFinished();
  });
  EXPECT_FALSE(rightBeforeLeft);
  EXPECT_TRUE(sawLeftAlone);
  EXPECT_EQ(group->GetVolumeArrayRight()->GetComputedColumns(), complete);
}

TEST_F(VolumeViewTest, AStopReturnsWithinAChunkWhileThePoolCompacts) {
  auto document = MonoDoc(Chirp(3000000, 20000));
  auto window = Show(document.get());
  window->SetWaveWindKind(waveWindVolume);
  window->RestartVolumeWriter();
  TQtViewWaveGroup* group = window->GetViewWaveGroup();
  // The main thread moves samples meanwhile: waves come and go and the pool
  // compacts, while the writer goes on computing columns.
  const int first = group->GetVolumeArraySingle()->GetComputedColumns();
  int compactions = 0;
  SpinUntil([&] {
    Wave* a = MakeWave(Samples(20000, 1));
    Wave* b = MakeWave(Samples(20000, 2));
    delete a;
    WaveMemory->DefragAll();
    delete b;
    ++compactions;
    return compactions > 10 && group->GetVolumeArraySingle()->GetComputedColumns() > first + 2;
  });
  const int computed = group->GetVolumeArraySingle()->GetComputedColumns();
  EXPECT_GT(computed, first + 2);
  EXPECT_LT(computed, 501);  // still running
  window->StopVolumeWriter();
  EXPECT_EQ(group->GetVolumeWriter(), nullptr);
  EXPECT_GT(compactions, 10);
  const int after = group->GetVolumeArraySingle()->GetComputedColumns();
  EXPECT_LT(after, 501);
  // The columns computed before the stop stay.
  EXPECT_GE(after, computed);
}

TEST_F(VolumeViewTest, AWindowThatClosesMidRunTakesItsWriterWithIt) {
  auto document = StereoDoc(Chirp(2000000, 20000), Chirp(2000000, 20000));
  auto window = Show(document.get());
  window->SetWaveWindKind(waveWindVolume);
  window->RestartVolumeWriter();
  SpinUntil([&] { return window->GetViewWaveGroup()->GetVolumeArrayLeft()->GetComputedColumns() > 2; });
  // The writer goes with the window, stopped short of the last column.
  TThreadVolumeWriter* writer = window->GetViewWaveGroup()->GetVolumeWriter();
  TVolumeArray* left = window->GetViewWaveGroup()->GetVolumeArrayLeft();
  VolumeWriterEnd end(writer, left);
  window.reset();
  EXPECT_TRUE(end.Gone);
  EXPECT_GT(end.ColumnsAtEnd, 2);
  EXPECT_LT(end.ColumnsAtEnd, end.Complete);
  EXPECT_EQ(document->Form, nullptr);
  // A restart stops the running writer first, and the new one runs on new arrays.
  auto again = Show(document.get());
  again->SetWaveWindKind(waveWindVolume);
  again->RestartVolumeWriter();
  TQtViewWaveGroup* group = again->GetViewWaveGroup();
  SpinUntil([&] { return group->GetVolumeArrayLeft()->GetComputedColumns() > 2; });
  again->RestartVolumeWriter();
  ASSERT_NE(group->GetVolumeWriter(), nullptr);
  EXPECT_LE(group->GetVolumeArrayLeft()->GetComputedColumns(), 2);
  EXPECT_TRUE(SpinUntil([&] { return group->GetVolumeArrayLeft()->GetComputedColumns() > 2; }));
}

TEST_F(VolumeViewTest, ResolutionsTooLargeForMemoryGiveTheBoxAndNoWriter) {
  auto document = MonoDoc(Samples(1000, 100));
  TVoldViewProps props;
  props.XResolution.SetValue(2147483647);
  props.YResolution.SetValue(2147483647);
  auto window = Show(document.get(), TWaveViewProps(), props);
  window->SetWaveWindKind(waveWindVolume);
  window->RestartVolumeWriter();
  EXPECT_EQ(window->GetViewWaveGroup()->GetVolumeWriter(), nullptr);
  EXPECT_EQ(window->GetViewWaveGroup()->GetVolumeArraySingle(), nullptr);
  ASSERT_EQ(AssertionBoxes(), 1);
  EXPECT_NE(sink.messages()[0].text.find("Volumes != 0"), std::string::npos);
  // The pane shows an empty diagram.
  const QImage& image = Painted(Pane(*window));
  EXPECT_EQ(PixelAt(image, 500, 100), props.BackgroundColor);
}

TEST_F(VolumeViewTest, ScreenshotsOfTheDiagramMonoStereoJoinedAndWithAPalette) {
  auto mono = MonoDoc(Chirp(24000, 25000));
  auto window = Show(mono.get());
  mono->SetSelection(9000, 12000);
  RunDiagram(*window);
  Pane(*window)->Invalidate();
  Painted(Pane(*window));
  Screenshot(window.get(), "volume_mono.png");

  TVoldViewProps palette;
  palette.UseColorPalette1D = true;
  palette.ColorPalette1D = TColorPalette1D(false, RGBColor(0, 0, 80), RGBColor(255, 230, 0));
  window->SetVoldProps(palette);
  Pane(*window)->Invalidate();
  Painted(Pane(*window));
  Screenshot(window.get(), "volume_palette.png");

  auto stereo = StereoDoc(Chirp(24000, 25000), Chirp(24000, 8000));
  auto stereoWindow = Show(stereo.get());
  RunDiagram(*stereoWindow);
  Pane(*stereoWindow)->Invalidate();
  Painted(Pane(*stereoWindow));
  Screenshot(stereoWindow.get(), "volume_stereo.png");
  TVoldViewProps joined;
  joined.DrawSingle = false;
  stereoWindow->GetViewWaveGroup()->VoldViewProps = joined;
  Pane(*stereoWindow)->Invalidate();
  Painted(Pane(*stereoWindow));
  Screenshot(stereoWindow.get(), "volume_stereo_joined.png");
}
