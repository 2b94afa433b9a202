#include "music/MuzDrawContext.h"

#include <algorithm>
#include <climits>
#include <limits>

#include "document/Pref.h"
#include "music/MuzBar.h"
#include "music/MuzData.h"
#include "music/MuzDrawXPos.h"
#include "music/MuzStave.h"
#include "music/MuzTreePart.h"

namespace {

// Glyphs reach this far beyond the columns that place them.
constexpr int kGlyphMargin = 20;

}  // namespace

TMuzDrawContext::TMuzDrawContext(TMuzCanvas& canvas)
    : Canvas(&canvas), ClientRect{0, 0, 0, 0}, ExposedRect{INT_MIN, INT_MIN, INT_MAX, INT_MAX} {}

TMuzCanvas& TMuzDrawContext::CanvasFor(int left, int right) {
  if (right < ExposedRect.Left || left >= ExposedRect.Right) return NullCanvas;
  return *Canvas;
}

bool TMuzDrawContext::MarksHotspot() const { return PrefMusic && PrefMusic->EnableHotspotMouseMove; }

int TMuzDrawContext::DrawAccidentals() const { return PrefMusic ? PrefMusic->DrawAccidentals : DrawAccNes; }

void TMuzDrawContext::DrawBar(TSinglePartMuz& part, double& nextBar, double& previousBar) {
  TMuzData& data = *part.GetMuzData();
  TDrawXPosMusStart& columns = data.GetDrawXPosMusStart();
  for (TNoteStave* s = data.GetStartStave(); s; s = s->GetNextStave())
    if (s->GetEnablePlayAndDraw()) s->FinishLayout(nextBar, previousBar, &part, DrawAccidentals());
  columns.ComputeWidths(nextBar);
  columns.ComputeRestOffsets(nextBar);
  // Ties into this bar start at the last notes of the bar before.
  int left = RunningX;
  for (TNoteStave* s = data.GetStartStave(); s; s = s->GetNextStave()) {
    for (const auto* list : {&s->Layout.UpNotesLayout, &s->Layout.DownNotesLayout})
      if (list->Cursor) left = std::min(left, list->Cursor->GetX());
  }
  const int x = columns.PlaceColumns(nextBar, RunningX);
  TMuzCanvas& canvas = CanvasFor(left - kGlyphMargin, x + 8 + kGlyphMargin);
  for (TNoteStave* s = data.GetStartStave(); s; s = s->GetNextStave())
    if (s->GetEnablePlayAndDraw()) s->DrawLayoutBar(nextBar, canvas);
  columns.DeleteColumns(nextBar);
  for (TNoteStave* s = data.GetStartStave(); s; s = s->GetNextStave())
    if (s->GetEnablePlayAndDraw()) s->DrawBarLine(canvas, x + 3);
  RunningX = x + 8;
  previousBar = nextBar;
  const double next = part.GetMuzBar()->NextBarStart(nextBar);
  // A bar that does not move on (no length, or beyond what a double tells
  // apart) takes in everything that is left.
  nextBar = next > nextBar ? next : std::numeric_limits<double>::infinity();
}
