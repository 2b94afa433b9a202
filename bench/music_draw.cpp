// A paint of a score of 4 staves of 125 bars (beamed eighths with chords,
// accidentals, triplets, rests and a note tied over every bar line; 4,000
// notes) in a 1600 x 1000 view scrolled to its middle: the paint that sends
// only the exposed bars to the canvas, the full draw of every bar, the
// layout and drawing alone on a canvas that drops everything, and one hit
// test over every symbol.
#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <memory>

#include "document/Pref.h"
#include "bench/music_score.h"
#include "bench/qt_bench_main.h"
#include "music/MuzData.h"
#include "music/MuzDrawContext.h"
#include "music/MuzPaint.h"
#include "music/ui/MuzQtCanvas.h"
#include "platform/canvas.h"

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;

struct Score {
  TPrefMusic pref;
  TMuzData data{&pref};
  TBenchScoreCounts counts;
};

std::unique_ptr<Score> MakeScore() {
  auto score = std::make_unique<Score>();
  score->counts = BuildBenchScore(score->data);
  return score;
}

Score& TheScore() {
  static std::unique_ptr<Score> score = MakeScore();
  return *score;
}

// Paints the score scrolled to its middle into the image; with `exposed`
// only what the view shows reaches the canvas.
int Paint(QImage& image, bool exposedOnly, int leftOffset) {
  Score& score = TheScore();
  TCanvas canvas(&image);
  TMuzQtCanvas muzCanvas(canvas);
  TMuzDrawContext context(muzCanvas);
  context.ClientRect = TMuzRect{0, 0, kWidth, kHeight};
  if (exposedOnly) context.ExposedRect = context.ClientRect;
  context.PrefMusic = &score.pref;
  return PaintMusic(score.data, context, leftOffset, 0).MusicEnd;
}

int MiddleOffset() {
  static const int offset = [] {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    const int end = Paint(image, true, 0);
    return -(end / 2 - kWidth / 2);
  }();
  return offset;
}

void BM_PaintScrolledToTheMiddle(benchmark::State& state) {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  const int offset = MiddleOffset();
  for (auto _ : state) benchmark::DoNotOptimize(Paint(image, true, offset));
  state.counters["notes"] = TheScore().counts.notes;
  image.save("bench_music_draw.png");
}
BENCHMARK(BM_PaintScrolledToTheMiddle)->Unit(benchmark::kMillisecond);

void BM_FullDrawScrolledToTheMiddle(benchmark::State& state) {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  const int offset = MiddleOffset();
  for (auto _ : state) benchmark::DoNotOptimize(Paint(image, false, offset));
}
BENCHMARK(BM_FullDrawScrolledToTheMiddle)->Unit(benchmark::kMillisecond);

void BM_LayoutAndDrawingWithoutCanvas(benchmark::State& state) {
  Score& score = TheScore();
  TMuzNullCanvas canvas;
  for (auto _ : state) {
    TMuzDrawContext context(canvas);
    context.ClientRect = TMuzRect{0, 0, kWidth, kHeight};
    context.PrefMusic = &score.pref;
    benchmark::DoNotOptimize(PaintMusic(score.data, context, MiddleOffset(), 0));
  }
}
BENCHMARK(BM_LayoutAndDrawingWithoutCanvas)->Unit(benchmark::kMillisecond);

void BM_HitTestOverEverySymbol(benchmark::State& state) {
  Score& score = TheScore();
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  Paint(image, true, MiddleOffset());
  int x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(HitTestMusic(score.data, x, 300));
    x = (x + 37) % kWidth;
  }
  state.counters["symbols"] = score.counts.symbols;
}
BENCHMARK(BM_HitTestOverEverySymbol)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks<QGuiApplication>(argc, argv); }
