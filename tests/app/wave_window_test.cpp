// Wave windows in the real main window: WAV files read by the sound core
// shown through CreateWaveWindow, the volume diagram filling in and a window
// closed mid-run, the windows that draw another wave behind their own, and
// the rows of the main-window facade that the views use.
#include <QMdiSubWindow>
#include <QLabel>
#include <atomic>
#include <cmath>
#include <fstream>

#include <gtest/gtest.h>

#include "app/ChildWin.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "sound/WaveFile.h"
#include "sound/sound.h"
#include "tests/app/appsupport.h"
#include "tests/support/volume_writer_end.h"
#include "wave/VoldViewProps.h"
#include "wave/VolumeArray.h"
#include "wave/WaveViewProps.h"
#include "wave/unitwave.h"
#include "wave/ui/QtViewWaveGroup.h"
#include "wave/ui/WaveViewMainWindow.h"
#include "wave/ui/threadvold.h"
#include "wave/ui/viewwave.h"

namespace {
// A WAV file of 16-bit sines: the left channel rising in pitch, the right falling.
std::string WriteSineFile(const std::string& folder, const std::string& name, int channels, int count) {
  const std::string path = folder + name;
  unsigned char header[waveHeaderSize];
  BuildWaveHeader(header, static_cast<std::int16_t>(channels), 44100, 2,
                  static_cast<std::uint32_t>(count * channels * 2));
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(header), waveHeaderSize);
  double left = 0, right = 0;
  for (int i = 0; i < count; ++i) {
    left += 2 * M_PI * (200 + 1800.0 * i / count) / 44100;
    right += 2 * M_PI * (2000 - 1800.0 * i / count) / 44100;
    const double swell = 0.4 + 0.6 * std::sin(M_PI * i / count);
    for (int c = 0; c < channels; ++c) {
      const auto sample = static_cast<std::int16_t>(24000 * swell * std::sin(c == 0 ? left : right));
      out.write(reinterpret_cast<const char*>(&sample), 2);
    }
  }
  return path;
}

class WaveWindowTest : public ::testing::Test {
 protected:
  WaveWindowTest() : form(nullptr, ProgramBinFolder()), folder(FreshFolder("wave_windows")) {
    MainForm = &form;
    form.resize(1200, 800);
    form.show();
    Spin(20);
  }
  ~WaveWindowTest() override { MainForm = nullptr; }

  // A document of the file read by the sound core, in a new wave window.
  TMDIChildWave* Open(const std::string& path, const std::string& name,
                      const TWaveViewProps& waveProps = TWaveViewProps()) {
    Sound* sound = nullptr;
    std::string error;
    EXPECT_TRUE(readWaveFile(path, sound, error)) << error;
    auto* document = new TUnitWave(sound, name, path);
    TMDIChildWave* window = form.CreateWaveWindow(document, TVoldViewProps(), waveProps);
    Spin(30);
    return window;
  }
  static QMdiSubWindow* Sub(TMDIChildWave* window) { return qobject_cast<QMdiSubWindow*>(window->parentWidget()); }
  static TViewWave* Pane(TMDIChildWave* window) { return window->GetViewWaveGroup()->GetPane(2); }
  static int NonWhite(const QImage& image) {
    int count = 0;
    for (int x = 0; x < image.width(); x += 5)
      for (int y = 0; y < image.height(); y += 5) count += (image.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu;
    return count;
  }

  BoxRecorder boxes;
  QuestionRecorder questions;  // a window with unsaved view settings asks before it closes
  TMainForm form;
  std::string folder;
};
}  // namespace

TEST_F(WaveWindowTest, WaveFilesShowInCascadedWindowsAtThreeQuartersOfTheArea) {
  const std::string monoFile = WriteSineFile(folder, "mono.wav", 1, 88200);
  const QSize area = form.MdiArea->viewport()->size();
  TMDIChildWave* mono = Open(monoFile, "Wave 1");
  TMDIChildWave* stereo = Open(WriteSineFile(folder, "stereo.wav", 2, 88200), "Wave 2");
  EXPECT_EQ(Sub(mono)->width(), area.width() * 3 / 4);
  EXPECT_EQ(Sub(mono)->height(), area.height() * 3 / 4);
  EXPECT_EQ(Sub(stereo)->pos() - Sub(mono)->pos(), QPoint(24, 24));
  EXPECT_EQ(mono->windowTitle().toStdString(), "Wave 1 - " + folder + "mono.wav");
  EXPECT_EQ(mono->GetIconIndex(), 1);
  EXPECT_EQ(stereo->GetIconIndex(), 0);
  EXPECT_EQ(form.FindWaveDocument("Wave 2"), stereo->GetUnitWave());
  EXPECT_EQ(stereo->GetUnitWave()->Form, static_cast<TWaveWindow*>(stereo));
  // The left pane starts one pixel wide, the right one shows the wave.
  EXPECT_EQ(mono->GetViewWaveGroup()->GetPane(1)->GetWidth(), 1);
  EXPECT_GT(Pane(mono)->GetWidth(), 500);
  EXPECT_GT(NonWhite(Pane(stereo)->grab().toImage()), 100);
  // Half and half, then the left pane zoomed into the middle.
  stereo->GetViewWaveGroup()->SetSplitPosition(0.5);
  Spin(20);
  stereo->GetViewWaveGroup()->GetPane(1)->SetZoom(40000, 48000, true);
  Spin(30);
  ASSERT_TRUE(form.grab().save(QString::fromStdString(ScreenshotPath("wave_windows_mainform.png"))));
  // A switch to the volume diagram shows icon 3.
  stereo->SetWaveWindKind(waveWindVolume);
  EXPECT_EQ(stereo->GetIconIndex(), 3);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(WaveWindowTest, TheVolumeDiagramFillsInAndTheWindowClosesMidRun) {
  // Twenty seconds of stereo: the writer takes a while.
  TMDIChildWave* window = Open(WriteSineFile(folder, "long.wav", 2, 882000), "Wave 1");
  window->SetVoldProps(TVoldViewProps());
  window->RestartVolumeWriter();
  TQtViewWaveGroup* group = window->GetViewWaveGroup();
  SpinUntil([&] { return group->GetVolumeArrayLeft()->GetComputedColumns() >= 60; });
  EXPECT_GE(group->GetVolumeArrayLeft()->GetComputedColumns(), 60);
  ASSERT_NE(group->GetVolumeWriter(), nullptr);
  EXPECT_FALSE(group->GetVolumeWriter()->isFinished());
  // The window stays usable meanwhile: a zoom and a repaint go through.
  Pane(window)->SetZoom(0, 200000, true);
  Spin(20);
  ASSERT_TRUE(form.grab().save(QString::fromStdString(ScreenshotPath("wave_window_volume_filling.png"))));
  // The close stops the writer mid-run: it goes with the window, short of the last column.
  TThreadVolumeWriter* writer = group->GetVolumeWriter();
  TVolumeArray* left = group->GetVolumeArrayLeft();
  VolumeWriterEnd end(writer, left);
  Sub(window)->close();  // stops the writer before it returns
  Spin(10);                // the closed window and its document go
  EXPECT_TRUE(end.Gone);
  EXPECT_GE(end.ColumnsAtEnd, 60);
  EXPECT_LT(end.ColumnsAtEnd, end.Complete);
  EXPECT_EQ(form.FindWaveDocument("Wave 1"), nullptr);
  EXPECT_TRUE(form.MdiArea->subWindowList().isEmpty());
}

TEST_F(WaveWindowTest, WindowsThatDrawAnotherWaveBehindTheirsFollowIt) {
  TWaveViewProps behind;
  behind.DrawEnvelope = true;
  behind.EnvelopeName.Name = "Wave 2";
  behind.UseGridVertLines = false;
  TMDIChildWave* drawing = Open(WriteSineFile(folder, "a.wav", 1, 2000), "Wave 1", behind);
  TMDIChildWave* reference = Open(WriteSineFile(folder, "b.wav", 1, 44100), "Wave 2");
  TWaveViewProps other = behind;
  other.EnvelopeName.Name = "Wave 9";
  TMDIChildWave* unrelated = Open(WriteSineFile(folder, "c.wav", 1, 2000), "Wave 3", other);
  Spin(20);
  // A repaint of the reference's referencing windows reaches only the one that draws it.
  form.RefreshWaveWindowsReferencing(reference);
  EXPECT_TRUE(Pane(drawing)->FullRepaintPending);
  EXPECT_FALSE(Pane(unrelated)->FullRepaintPending);
  Spin(20);
  // A selection in the reference repaints the window that draws it.
  EXPECT_FALSE(Pane(drawing)->FullRepaintPending);
  reference->GetUnitWave()->MoveSelection(1000, 20000);
  EXPECT_TRUE(Pane(drawing)->FullRepaintPending);
  Spin(20);

  // The reference's volume diagram reaches the window that draws it chunk by
  // chunk, without a full repaint of that window.
  drawing->GetViewWaveGroup()->WaveViewProps.BackgroundColor = 0xFFFFFF;
  reference->GetUnitWave()->MoveCursor(0);
  Spin(20);
  TVoldViewProps bright;
  bright.BackgroundColor = 0x0000FF;
  reference->SetVoldProps(bright);
  const QImage before = Pane(drawing)->Image().copy();
  reference->RestartVolumeWriter();
  TThreadVolumeWriter* writer = reference->GetViewWaveGroup()->GetVolumeWriter();
  ASSERT_NE(writer, nullptr);
  SpinUntil([&] { return writer->isFinished(); });
  Spin(20);
  EXPECT_FALSE(Pane(drawing)->FullRepaintPending);
  // The faded red of the diagram's background now stands along the top row.
  auto reddish = [](const QImage& image) {
    int count = 0;
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, 3);
      count += qRed(p) > qGreen(p) + 20 && qRed(p) > qBlue(p) + 20;  // not the magenta cursor
    }
    return count;
  };
  EXPECT_EQ(reddish(before), 0);
  EXPECT_GT(reddish(Pane(drawing)->Image()), Pane(drawing)->GetWidth() * 3 / 4);
  ASSERT_TRUE(form.grab().save(QString::fromStdString(ScreenshotPath("wave_windows_reference_volume.png"))));
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(WaveWindowTest, TheViewsReachTheStatusBarAndTheDocumentsThroughTheFacade) {
  TMDIChildWave* window = Open(WriteSineFile(folder, "a.wav", 1, 8000), "Wave 1");
  TWaveViewMainWindow& facade = WaveViewMainWindow();
  QLabel* panel = facade.GetStatusPanel(1);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel, form.GetStatusPanel(1));
  EXPECT_EQ(facade.GetStatusPanel(99), nullptr);
  Pane(window)->ShowWaveStatus(0, 0);
  EXPECT_EQ(panel->text().toStdString(), Pane(window)->WaveStatusText(0, 0));
  EXPECT_EQ(panel->text().left(1).toStdString(), "(");
  EXPECT_EQ(facade.FindWaveDocument("Wave 1"), window->GetUnitWave());
  EXPECT_EQ(facade.FindWaveDocument("Wave 2"), nullptr);
  // A closing window's document is no longer found.
  form.ClosingChild = window;
  EXPECT_EQ(facade.FindWaveDocument("Wave 1"), nullptr);
  form.ClosingChild = nullptr;
}
