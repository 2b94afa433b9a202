// The wave views on a one-hour 44.1 kHz stereo wave: a full paint of a
// 1000 x 300 pane showing the whole wave (lines, points at strength 1 and
// 0.5); the volume-diagram writer at the default settings against the bare
// resonator loop over the same samples; the longest synchronous call the
// writer makes; the longest wait of the main thread for the pool's move lock
// while the writer reads; the mouse's steps: one step of the right-button
// zoom and one scroll step by a page (each a zoom change and a full repaint),
// and one step of dragging a node of a one-second drawing (the rendering and
// the repaint).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <shared_mutex>
#include <vector>

#include "bench/check_run.h"
#include "foundation/Fundamenteel/samplehold.h"
#include "platform/pointer.h"
#include "sound/Memory.h"
#include "sound/SoundContainer.h"
#include "sound/sound.h"
#include "sound/wave.h"
#include "wave/VolumeArray.h"
#include "wave/VolumeComputation.h"
#include "wave/unitwave.h"
#include "wave/ui/QtViewWaveGroup.h"
#include "wave/ui/WaveWindowViews.h"
#include "wave/ui/threadvold.h"
#include "wave/ui/viewwave.h"

namespace {
// A minute in a check run.
const std::int32_t HourSamples = MeasuredOr(3600, 60) * 44100;

class BenchWindow : public QWidget, public TWaveWindowViews {
 public:
  explicit BenchWindow(TUnitWave* document)
      : QWidget(nullptr), TWaveWindowViews(this, document, TVoldViewProps(), TWaveViewProps()) {}
};

Wave* HourWave(double periods, double phase) {
  Wave* wave = NewWave(HourSamples);
  for (std::int32_t i = 0; i < HourSamples; ++i) {
    const double t = static_cast<double>(i) / HourSamples;
    wave->data[i] = static_cast<std::int16_t>(20000 * (0.5 + 0.5 * std::sin(7 * t)) *
                                              std::sin(2 * M_PI * periods * t * 441 + phase));
  }
  return wave;
}

// The hour of stereo in a window with the second pane 1000 x 300.
struct HourWindow {
  HourWindow() {
    document = std::make_unique<TUnitWave>(new StereoSound(HourWave(3600, 0), HourWave(2500, 1), 44100, 2),
                                           "Wave 1", "");
    window = std::make_unique<BenchWindow>(document.get());
    window->resize(1 + window->Splitter->handleWidth() + 1000, 300);
    window->show();
    QApplication::processEvents();
    window->GetViewWaveGroup()->SetSplitPosition(0.0);
    QApplication::processEvents();
  }
  ~HourWindow() {
    window.reset();
    document.reset();
  }
  TViewWave* Pane() const { return window->GetViewWaveGroup()->GetPane(2); }
  std::unique_ptr<TUnitWave> document;
  std::unique_ptr<BenchWindow> window;
};

std::unique_ptr<HourWindow> hourWindow;

HourWindow& Hour() {
  if (!hourWindow) hourWindow = std::make_unique<HourWindow>();
  return *hourWindow;
}

void PaintWith(benchmark::State& state, std::uint8_t linePixel, double strength) {
  HourWindow& hour = Hour();
  TViewWave* pane = hour.Pane();
  TWaveViewProps& props = hour.window->GetViewWaveGroup()->WaveViewProps;
  props.DrawLinePixel = linePixel;
  props.Strength.SetValue(strength);
  if (pane->GetWidth() != 1000 || pane->GetHeight() != 300) state.SkipWithError("pane is not 1000 x 300");
  for (auto _ : state) {
    pane->Invalidate();
    pane->repaint();
  }
  props = TWaveViewProps();
}

void BM_FullPaintLines(benchmark::State& state) { PaintWith(state, 0, 1.0); }
BENCHMARK(BM_FullPaintLines)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_FullPaintPoints(benchmark::State& state) { PaintWith(state, 1, 1.0); }
BENCHMARK(BM_FullPaintPoints)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_FullPaintPointsHalfStrength(benchmark::State& state) { PaintWith(state, 1, 0.5); }
BENCHMARK(BM_FullPaintPointsHalfStrength)->Unit(benchmark::kMillisecond)->UseRealTime();

// The bare resonator loop over the first 20 million samples of the left
// channel: one call, no chunks, no lock, no synchronous calls.
void BM_BareResonatorLoop(benchmark::State& state) {
  const Wave* left = Hour().document->GetSound()->GetLeftWave();
  const std::int32_t count = std::min(20000000, HourSamples);
  auto array = TVolumeArray::Make(500, 50);
  for (auto _ : state) {
    TVolumeResonators bank;
    bank.Allocate(50);
    bank.Setup(TVoldViewProps(), 44100);
    bank.Begin(array.get(), count);
    bank.Process(left->data, count);
    benchmark::DoNotOptimize(array->GetVolume(499, 10));
  }
  state.counters["samples/s"] = benchmark::Counter(double(state.iterations()) * count, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareResonatorLoop)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(MeasuredOr(3, 1));

// The writer at the default settings on the hour, timed between two column
// writes of the left channel while the main thread serves its calls; the
// longest main-thread turn (a synchronous call and the repaints it asks for)
// and the waits for the pool's move lock, taken as a compaction takes it
// about once a millisecond.
void BM_VolumeWriter(benchmark::State& state) {
  HourWindow& hour = Hour();
  TQtViewWaveGroup* group = hour.window->GetViewWaveGroup();
  const double samplesPerColumn = static_cast<double>(HourSamples) / 501;
  double longestTurn = 0, rate = 0;
  std::vector<double> lockWaits;
  for (auto _ : state) {
    group->SetVoldViewProps(TVoldViewProps());
    group->StartVolumeWriter();
    const TVolumeArray* left = group->GetVolumeArrayLeft();
    // Wait for the first columns, then time sixty more (19 million samples).
    int startColumn = -1;
    std::chrono::steady_clock::time_point startTime;
    while (left->GetComputedColumns() < 2) QApplication::processEvents();
    startColumn = left->GetComputedColumns();
    startTime = std::chrono::steady_clock::now();
    auto lastLock = startTime;
    while (left->GetComputedColumns() < startColumn + 60) {
      auto t0 = std::chrono::steady_clock::now();
      QApplication::processEvents();
      auto t1 = std::chrono::steady_clock::now();
      longestTurn = std::max(longestTurn, std::chrono::duration<double, std::milli>(t1 - t0).count());
      // About a thousand compactions a second.
      if (t1 - lastLock >= std::chrono::milliseconds(1)) {
        lastLock = t1;
        std::unique_lock<std::shared_mutex> move(SampleMoveLock());
        auto t2 = std::chrono::steady_clock::now();
        lockWaits.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
      }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - startTime).count();
    rate = (left->GetComputedColumns() - startColumn) * samplesPerColumn / seconds;
    group->StopVolumeWriter();
  }
  state.counters["samples/s"] = rate;
  state.counters["longest turn ms"] = longestTurn;
  // The waits' spread: a thread taken off the processor while it holds the
  // lock (the machine is shared) shows as a rare long one.
  std::sort(lockWaits.begin(), lockWaits.end());
  auto quantile = [&](double q) { return lockWaits.empty() ? 0 : lockWaits[std::size_t(q * (lockWaits.size() - 1))]; };
  state.counters["lock waits"] = double(lockWaits.size());
  state.counters["lock wait p50 ms"] = quantile(0.5);
  state.counters["lock wait p99.9 ms"] = quantile(0.999);
  state.counters["longest lock wait ms"] = lockWaits.empty() ? 0 : lockWaits.back();
  state.counters["lock waits over 1 ms"] =
      double(lockWaits.end() - std::upper_bound(lockWaits.begin(), lockWaits.end(), 1.0));
}
BENCHMARK(BM_VolumeWriter)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(MeasuredOr(3, 1));

// The longest drawing call there can be: all 501 columns of both channels at once.
void BM_DrawAllNewColumns(benchmark::State& state) {
  HourWindow& hour = Hour();
  TQtViewWaveGroup* group = hour.window->GetViewWaveGroup();
  group->SetVoldViewProps(TVoldViewProps());
  group->StartVolumeWriter();
  group->StopVolumeWriter();
  TVolumeArray* left = group->GetVolumeArrayLeft();
  TVolumeArray* right = group->GetVolumeArrayRight();
  left->SetComputedColumns(501);
  right->SetComputedColumns(501);
  for (auto _ : state) {
    left->DrawnColumns = 0;
    right->DrawnColumns = 0;
    group->DrawNewVolumeColumns();
  }
  group->SetWaveViewProps(TWaveViewProps());
}
BENCHMARK(BM_DrawAllNewColumns)->Unit(benchmark::kMillisecond)->UseRealTime();
// Runs one step per iteration and reports the longest besides the mean:
// a step is a frame the user waits for.
template <class Step>
void TimeSteps(benchmark::State& state, Step step) {
  double longest = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    step();
    longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  state.counters["longest step ms"] = longest;
}

// One step of the right-button zoom on the hour (4 pixels up, then 4 down,
// so that it stays near ten minutes), with the full repaint it asks for.
void BM_VerticalZoomStep(benchmark::State& state) {
  TViewWave* pane = Hour().Pane();
  // The pointer stays where it is: each event's height is the next step's start.
  const TPointerMoveHook previous = SetPointerMoveHook([](const QPoint&) { return false; });
  pane->SetZoom(HourSamples / 2, HourSamples / 2 + HourSamples / 6, true);  // ten minutes of the hour
  pane->repaint();
  TShiftState right;
  right.Right = true;
  pane->VerticalZoomY = 100;
  int y = 100;
  TimeSteps(state, [&] {
    y = y == 100 ? 96 : 100;
    pane->VerticalDragZoom(500, y, right);
    pane->repaint();
  });
  SetPointerMoveHook(previous);
  pane->ZoomAll();
}
BENCHMARK(BM_VerticalZoomStep)->Unit(benchmark::kMillisecond)->UseRealTime();

// One scroll step by a page on the hour zoomed to one minute: every column is new.
void BM_ScrollStep(benchmark::State& state) {
  TViewWave* pane = Hour().Pane();
  pane->SetZoom(HourSamples / 2, HourSamples / 2 + HourSamples / 60, true);  // a minute of the hour
  pane->repaint();
  QScrollBar* bar = pane->HorzScrollBar();
  int direction = 1;
  TimeSteps(state, [&] {
    if (bar->value() + bar->pageStep() > bar->maximum()) direction = -1;
    if (bar->value() - bar->pageStep() < 0) direction = 1;
    bar->setValue(bar->value() + direction * bar->pageStep());
    pane->repaint();
  });
  pane->ZoomAll();
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond)->UseRealTime();

// One step of dragging the middle node of a one-second drawing of 21 nodes at
// 44100 Hz by its grip, up and down: the rendering and both panes' repaint.
void BM_NodeDragStep(benchmark::State& state) {
  auto document = std::make_unique<TUnitWave>(TWaveFileProps(1, 44100, 2), "Drawing", "");
  auto window = std::make_unique<BenchWindow>(document.get());
  window->resize(1 + window->Splitter->handleWidth() + 1000, 300);
  window->show();
  QApplication::processEvents();
  window->GetViewWaveGroup()->SetSplitPosition(0.0);
  QApplication::processEvents();
  document->StartDrawing(DrawBendingPoint);
  for (int i = 1; i < 20; ++i) {
    document->InsertDrawNode(new TDrawNode(static_cast<std::int16_t>(i % 2 == 0 ? 12000 : -12000), i / 20.0, 0));
  }
  document->RenderDrawNodes();
  TViewWave* pane = window->GetViewWaveGroup()->GetPane(2);
  if (pane->GetWidth() != 1000) state.SkipWithError("pane is not 1000 wide");
  const TDrawNode* middle = document->DrawNodes;
  for (int i = 0; i < 10; ++i) middle = middle->GetNext();
  const TViewRect rect{0, 0, pane->GetWidth(), pane->GetHeight()};
  const int x = static_cast<int>(middle->GetX(rect, 0, document->GetValues(), document->GetValues()));
  const int y = static_cast<int>(middle->GetY(rect));
  pane->HandDrawMouseDown(x, y);
  if (pane->DragNode != middle) state.SkipWithError("the node was not grabbed");
  int to = y;
  TimeSteps(state, [&] {
    to = to == y ? y + 40 : y;
    pane->HandDrawMouseMove(x, to);
    pane->repaint();
    window->GetViewWaveGroup()->GetPane(1)->repaint();
  });
  pane->HandDrawMouseUp(x, to);
}
BENCHMARK(BM_NodeDragStep)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  CreateWaveMemory();
  CreateMainSoundContainer();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  hourWindow.reset();
  return 0;
}
