// The music view on the score of 4 staves of 125 bars in a 1600 x 1000 view
// scrolled to its middle: a mouse move in Add mode (the hit test, the
// check-only add, the cursor and the hotspot; the repaint a changed hotspot
// asks for comes later), and the key L on a selected note with the repaint
// of the view (each run lengthens the note, the next one shortens it again).
#include <QApplication>
#include <QScrollBar>
#include <benchmark/benchmark.h>

#include "document/Pref.h"
#include "bench/music_score.h"
#include "bench/qt_bench_main.h"
#include "music/MuzData.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"
#include "music/ui/MuzWindowView.h"
#include "music/unitmuz.h"

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;

struct Window {
  Window() {
    BuildBenchScore(music.GetMuzData());
    view.SetDocument(&music);
    music.SetWindow(&view);
    view.resize(kWidth + view.verticalScrollBar()->sizeHint().width(),
                kHeight + view.horizontalScrollBar()->sizeHint().height());
    view.show();
    QCoreApplication::processEvents();
    view.viewport()->repaint();
    // To the middle of the music.
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum() / 2);
    view.viewport()->repaint();
  }
  ~Window() { music.SetWindow(nullptr); }
  TPrefMusic pref;
  TUnitMuz music{"Score", "", &pref};
  TMuzWindowView view{nullptr, nullptr};
};

Window& TheWindow() { return SharedByBenchmarks<Window>(); }

void BM_MouseMoveInAddMode(benchmark::State& state) {
  Window& w = TheWindow();
  w.music.SetModeAdd();
  w.view.viewport()->repaint();
  const int middle = w.music.GetMuzData().GetStartStave()->MiddleY;
  int x = 0;
  for (auto _ : state) {
    w.view.MouseMove(TMuzShiftState(), x, middle - 7);
    x = (x + 37) % kWidth;
  }
  state.counters["cursor"] = w.view.CursorNumber();
}
BENCHMARK(BM_MouseMoveInAddMode)->Unit(benchmark::kMicrosecond);

void BM_KeyLOnASelectedNoteWithItsRepaint(benchmark::State& state) {
  Window& w = TheWindow();
  w.music.SetModeSelect();
  w.view.viewport()->repaint();
  // A dotted quarter of the first staff in the middle of the view.
  TStaveSymbol* s = w.music.GetMuzData().GetFirstSinglePart()->GetFirstSymbol();
  TMuzNote* note = nullptr;
  for (; s; s = s->GetNext()) {
    note = AsNote(s);
    if (note && note->GetNoteStave() == w.music.GetMuzData().GetStartStave() && note->GetPoints() == 1 &&
        note->XLeft > kWidth / 2)
      break;
  }
  w.music.SelectSymbol(note);
  TMuzShiftState shorter;
  shorter.Shift = true;
  bool longer = true;
  for (auto _ : state) {
    w.view.FormKeyDown('L', longer ? TMuzShiftState() : shorter);
    w.view.viewport()->repaint();
    longer = !longer;
  }
  // The next run starts from the note as it was.
  if (!longer) w.view.FormKeyDown('L', shorter);
}
BENCHMARK(BM_KeyLOnASelectedNoteWithItsRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks<QApplication>(argc, argv); }
