/*
 * Paints the music in passes that depend on one another. PlaceStaves must run first, because the
 * bands, the symbols and the staff lines all take their heights from the middle lines it sets. The
 * running x in the context carries the horizontal place through the parts to the end bar. Staves
 * not enabled for play and draw are skipped in every pass over the staves.
 */
#include "music/MuzPaint.h"

#include "foundation/Values/NumericAlg.h"
#include "music/MuzData.h"
#include "music/MuzDrawContext.h"
#include "music/MuzNotesReach.h"
#include "music/MuzStave.h"
#include "music/MuzTreePart.h"

namespace {

// Dark grey where no staff is.
constexpr int kHatchColor = 4210752;

template <typename Visit>
void ForDrawnStaves(const TMuzData& data, Visit visit) {
  for (TNoteStave* s = data.GetStartStave(); s; s = s->GetNextStave())
    if (s->GetEnablePlayAndDraw()) visit(*s);
}

TNoteStave* FirstDrawnStaff(const TMuzData& data) {
  for (TNoteStave* s = data.GetStartStave(); s; s = s->GetNextStave())
    if (s->GetEnablePlayAndDraw()) return s;
  return nullptr;
}

}  // namespace

int PlaceStaves(TMuzData& data, int top) {
  // Notes beyond the outer bands get room above the first and below the last.
  const TNotesReach reach = NotesBeyondStaves(data);
  double t = top + reach.Above;
  ForDrawnStaves(data, [&t](TNoteStave& staff) {
    // The middle line is cut to a whole pixel and the next band is measured from that, so the lost
    // fractions of the upper rooms do not add up. From t = 10, room up 30.6 and room down 20.5
    // give middle 40 and t = 60.5.
    staff.SetMiddleY(TruncToInt(t + staff.GetRoomUp().GetValue()));
    t = staff.MiddleY + staff.GetRoomDown().GetValue();
  });
  return TruncToInt(t) + 40 + reach.Below;
}

void DrawStaffBackgrounds(TMuzData& data, TMuzCanvas& canvas, const TMuzRect& client) {
  TNoteStave* previous = nullptr;
  ForDrawnStaves(data, [&](TNoteStave& staff) {
    // A band ends where the next drawn one begins, so each is drawn one staff late; the last one
    // runs to the bottom of the client area.
    if (previous) previous->DrawBackground(canvas, client, previous == FirstDrawnStaff(data), staff.BandTop());
    previous = &staff;
  });
  if (previous) previous->DrawBackground(canvas, client, previous == FirstDrawnStaff(data), client.Bottom);
  if (!previous) {
    canvas.SetBrush(kHatchColor, muzBrushVertical);
    canvas.FillRect(client);
  }
}

int DrawMusic(TMuzData& data, TMuzDrawContext& context, int left) {
  context.RunningX = left;
  data.GetStartPartMuz()->Draw(context);
  // The end bar is drawn at this x without advancing it, on a canvas asked for 7 pixels' width.
  const int x = context.RunningX;
  TMuzCanvas& canvas = context.CanvasFor(x, x + 7);
  ForDrawnStaves(data, [&](TNoteStave& staff) { staff.DrawEndBar(canvas, x); });
  return x;
}

void DrawStaffLines(TMuzData& data, TMuzCanvas& canvas, const TMuzRect& client) {
  ForDrawnStaves(data, [&](TNoteStave& staff) { staff.DrawLines(canvas, client); });
}

TMuzPaintResult PaintMusic(TMuzData& data, TMuzDrawContext& context, int leftOffset, int topOffset) {
  TMuzPaintResult result;
  result.MusicBottom = PlaceStaves(data, topOffset);
  DrawStaffBackgrounds(data, *context.Canvas, context.ClientRect);
  result.MusicEnd = DrawMusic(data, context, leftOffset);
  DrawStaffLines(data, *context.Canvas, context.ClientRect);
  return result;
}

TXTouchMuzSymbol* HitTestMusic(const TMuzData& data, int x, int y) {
  // Starting best at the reach makes anything at or beyond it lose. A bar's distance is weighted
  // by 12: an XDistance of 10 gives 14400 and is found, 11 gives 17424 and is not.
  double best = kMuzHitTestReach;
  TXTouchMuzSymbol* symbol = nullptr;
  data.GetStartPartMuz()->HitTest(x, y, best, symbol);
  return symbol;
}
