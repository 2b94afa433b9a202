// Drawing and hit testing of the music parts. A single part lays out and
// draws its symbols bar by bar; a repeat draws its markers around its part;
// the other parts draw their children. Parts follow one another on one line,
// joined only by the running x of the paint.
#include <algorithm>
#include <cmath>
#include <limits>

#include "music/MuzBar.h"
#include "music/MuzData.h"
#include "music/MuzDrawContext.h"
#include "music/MuzDrawXPos.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"

namespace {

MuzSymbolKind KindOf(const TXTouchMuzSymbol* symbol) {
  return symbol ? symbol->GetMuzSymbolKind() : muzSymbolNone;
}

// A symbol takes the answer only when it lies strictly nearer.
void Offer(TXTouchMuzSymbol* candidate, double distance, double& best, TXTouchMuzSymbol*& symbol) {
  if (distance < best) {
    best = distance;
    symbol = candidate;
  }
}

double Square(double d) { return d * d; }

}  // namespace

// ---- Single parts ----

void TSinglePartMuz::Draw(TMuzDrawContext& context) {
  if (!MuzBar) return;
  const bool marking = context.MarksHotspot();
  const MuzSymbolKind selectedKind = KindOf(context.SelectedSymbol);
  const MuzSymbolKind hotspotKind = KindOf(context.HotspotSymbol);
  const int x0 = context.RunningX;
  int maxX = x0;
  // The clefs that open the staves stand one above the other at the start.
  TStaveSymbol* s = FirstSymbol;
  for (; s; s = s->GetNext()) {
    TClef* clef = AsClef(s);
    if (!clef || clef->GetVolgnr() > 1) break;
    TNoteStave* staff = clef->GetNoteStave();
    if (!staff->GetEnablePlayAndDraw()) continue;
    staff->SetCurrentClef(clef);
    const bool selected = context.SelectedSymbol == s;
    const bool hotspot = marking && context.HotspotSymbol == s;
    int end = x0;
    clef->Draw(context.CanvasFor(x0 - 3, x0 + clef->GetWidth() + 3), x0, end, selected, hotspot);
    maxX = std::max(maxX, end);
  }
  {
    const bool selected = selectedKind == muzSymbolBar && context.SelectedSymbol == MuzBar;
    const bool hotspot = marking && hotspotKind == muzSymbolBar && context.HotspotSymbol == MuzBar;
    int end = maxX;
    MuzBar->Draw(context.CanvasFor(maxX - 3, maxX + 42), maxX, end, selected, *MuzData, hotspot);
    context.RunningX = end;
  }
  double nextBar = MuzBar->NextBarStart(0.0);
  // A bar without length holds the whole part.
  if (!(nextBar > 0.0)) nextBar = std::numeric_limits<double>::infinity();
  double previousBar = 0.0;
  for (; s; s = s->GetNext()) {
    TNoteStave* staff = s->GetNoteStave();
    if (!staff->GetEnablePlayAndDraw()) continue;
    const double position = s->GetPosition();
    if (position != staff->Layout.LastLayoutPosition)
      while (nextBar <= position && std::isfinite(nextBar)) context.DrawBar(*this, nextBar, previousBar);
    if (s->IsTimeSymbol()) s->ClearXRange();
    const std::uint8_t selected = selectedKind == muzSymbolStave && context.SelectedSymbol == s;
    const std::uint8_t hotspot = marking && hotspotKind == muzSymbolStave && context.HotspotSymbol == s;
    if (TClef* clef = AsClef(s))
      staff->AddClefToLayout(clef, selected, hotspot);
    else if (TMuzNote* note = AsNote(s))
      staff->AddNoteToLayout(note, selected, hotspot);
    else if (TRest* rest = AsRest(s))
      staff->AddRestToLayout(rest, selected, hotspot);
    staff->Layout.LastLayoutPosition = position;
  }
  // Every part ends with a bar line, also an empty one.
  TDrawXPosMusStart& columns = MuzData->GetDrawXPosMusStart();
  do {
    context.DrawBar(*this, nextBar, previousBar);
  } while (!columns.IsEmpty() && std::isfinite(previousBar));
  // Only times no bar can hold are left over; they are not drawn.
  if (!columns.IsEmpty()) {
    columns.Clear();
    for (TNoteStave* staff = MuzData->GetStartStave(); staff; staff = staff->GetNextStave()) staff->Layout.Clear();
  }
}

void TSinglePartMuz::HitTest(int x, int y, double& best, TXTouchMuzSymbol*& symbol) {
  if (!IsEnabledPlayDraw()) return;
  if (MuzBar) Offer(MuzBar, Square(12.0 * MuzBar->XDistance(x)), best, symbol);
  for (TStaveSymbol* s = FirstSymbol; s; s = s->GetNext()) {
    if (!s->GetNoteStave()->GetEnablePlayAndDraw()) continue;
    Offer(s, Square(2.5 * s->XDistance(x)) + Square(s->GetYDistance(y)), best, symbol);
  }
}

// ---- Concatenations ----

void TConcatPartMuz::Draw(TMuzDrawContext& context) {
  if (FirstPart->GetEnablePlayAndDraw()) FirstPart->Draw(context);
  if (SecondPart->GetEnablePlayAndDraw()) SecondPart->Draw(context);
}

void TConcatPartMuz::HitTest(int x, int y, double& best, TXTouchMuzSymbol*& symbol) {
  if (!IsEnabledPlayDraw()) return;
  FirstPart->HitTest(x, y, best, symbol);
  SecondPart->HitTest(x, y, best, symbol);
}

// ---- Turns and the root ----

void TWrapPartMuz::Draw(TMuzDrawContext& context) {
  if (Child && Child->GetEnablePlayAndDraw()) Child->Draw(context);
}

void TWrapPartMuz::HitTest(int x, int y, double& best, TXTouchMuzSymbol*& symbol) {
  if (!IsEnabledPlayDraw() || !Child) return;
  Child->HitTest(x, y, best, symbol);
}

// ---- Repeats ----

namespace {

void DrawMarker(TMuzDrawContext& context, TLoopPartSymbol* marker, const TMuzData& data, int count) {
  const bool selected = KindOf(context.SelectedSymbol) == muzSymbolLoopPart && context.SelectedSymbol == marker;
  const int x = context.RunningX;
  int end = x;
  marker->Draw(context.CanvasFor(x - 3, x + TLoopPartSymbol::GetCountWidth(count) + 5), x, end, selected, data);
  context.RunningX = end;
}

}  // namespace

void TLoopPartMuz::Draw(TMuzDrawContext& context) {
  const int count = static_cast<int>(Count.GetValue());
  DrawMarker(context, LeftLoopSymbol, *MuzData, count);
  TWrapPartMuz::Draw(context);
  DrawMarker(context, RightLoopSymbol, *MuzData, count);
}

void TLoopPartMuz::HitTest(int x, int y, double& best, TXTouchMuzSymbol*& symbol) {
  if (!IsEnabledPlayDraw()) return;
  Offer(LeftLoopSymbol, Square(12.0 * LeftLoopSymbol->XDistance(x)), best, symbol);
  Offer(RightLoopSymbol, Square(12.0 * RightLoopSymbol->XDistance(x)), best, symbol);
  if (Child) Child->HitTest(x, y, best, symbol);
}
