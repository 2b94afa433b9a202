// A paint of a score of 4 staves of 125 bars (beamed eighths with chords,
// accidentals, triplets, rests and a note tied over every bar line; 4,000
// notes) in a 1600 x 1000 view scrolled to its middle: the paint that sends
// only the exposed bars to the canvas, the full draw of every bar, the
// layout and drawing alone on a canvas that drops everything, and one hit
// test over every symbol.
#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "app/model/Pref.h"
#include "music/MuzBar.h"
#include "music/MuzData.h"
#include "music/MuzDrawContext.h"
#include "music/MuzPaint.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"
#include "music/ui/MuzQtCanvas.h"
#include "platform/canvas.h"

namespace {

constexpr int kStaves = 4;
constexpr int kBars = 125;
constexpr int kWidth = 1600;
constexpr int kHeight = 1000;

struct Score {
  TPrefMusic pref;
  TMuzData data{&pref};
  int notes = 0;
  int symbols = 0;
};

std::unique_ptr<Score> MakeScore() {
  auto score = std::make_unique<Score>();
  TMuzData& data = score->data;
  std::vector<TNoteStave*> staves;
  TNoteStave* after = nullptr;
  for (int s = 0; s < kStaves; ++s) {
    after = data.NewStaff(after, "", 0, 0xFFFFFF, unitValue(GHDInteger, 80, EHNone), unitValue(GHDInteger, 80, EHNone),
                          2, 0, 0, "", 1, 0);
    auto* group = new TNoteGroup(after);
    after->InsertNoteGroupAfter(nullptr, group);
    after->SetSelectedNoteGroup(group);
    after->SetCursorNoteGroup(group);
    staves.push_back(after);
  }
  auto* part = new TSinglePartMuz(&data, PartTempoFactor(1.0), PartTempoFactor(1.0));
  new TMuzBar(part, 4, 4, 0);
  delete data.SetRootChild(part);
  for (int s = 0; s < kStaves; ++s) {
    TNoteStave* staff = staves[s];
    TClef* clef = data.CreateClef(staff, 0.0, 0, s < 2 ? clefKindG : clefKindF, 1, part);
    if (s % 2) clef->SetKeyNoteShift(4, noteShiftKruis);
    auto note = [&](double t, int pitch, int kind, int points, NoteShiftKind shift, int multi = 1, int place = 0) {
      data.CreateNote(staff, t, kind, points, pitch, staff->GetSelectedNoteGroup(), shift, multi, place, noteArtNormal,
                      part, drawStickUp, accordNone, accord4None, 0);
      ++score->notes;
    };
    const int base = s < 2 ? 6 : -6;
    for (int bar = 0; bar < kBars; ++bar) {
      const double b = bar;
      const int p = base + (bar * 3 + s) % 5 - 2;
      // The note tied over the bar line before holds the first quarter.
      if (bar == 0) note(b, p, 4, 0, noteShiftNormal);
      // A chord of three eighths, then an eighth with an accidental.
      for (int d : {0, 2, 4}) note(b + 0.25, p + d, 8, 0, noteShiftNormal);
      note(b + 0.375, p + 1, 8, 0, bar % 2 ? noteShiftKruis : noteShiftMol);
      // A triplet of eighths.
      for (int i = 0; i < 3; ++i) note(b + 0.5, p + i, 4, 0, noteShiftNormal, 3, i);
      data.CreateRest(staff, b + 0.75, 8, 0, 1, 0, part);
      ++score->symbols;
      // A dotted quarter over the bar line.
      if (bar + 1 < kBars) note(b + 0.875, p + 3, 4, 1, noteShiftNormal);
    }
  }
  score->symbols += score->notes + kStaves;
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
  state.counters["notes"] = TheScore().notes;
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
  state.counters["symbols"] = score.symbols;
}
BENCHMARK(BM_HitTestOverEverySymbol)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
