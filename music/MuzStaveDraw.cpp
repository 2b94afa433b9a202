// Drawing of a staff: its band with the hatch around the staves, its lines,
// bar lines and end bar, curved bands for ties and legato marks, and a
// finished bar of its layout (stems, beam lines, tuplet brackets, notes,
// flags and beams, rests, clefs, accidentals and ties).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/Grafisch/ruimtelijk/RectAlignItem.h"
#include "foundation/Values/ColorAlg.h"
#include "foundation/Values/NumericAlg.h"
#include "music/MuzCanvas.h"
#include "music/MuzDrawXPos.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"

namespace {

// Dark grey around the staves.
constexpr int kHatchColor = 4210752;

bool IsEmptyRect(const TMuzRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

void Fill(TMuzCanvas& canvas, const TMuzRect& r) {
  if (!IsEmptyRect(r)) canvas.FillRect(r);
}

}  // namespace

// ---- Staff geometry ----

void TNoteStave::DrawBackground(TMuzCanvas& canvas, const TMuzRect& client, bool firstStaff, int nextBandTop) {
  const int top = BandTop();
  const int bottom = BandBottom();
  canvas.SetBrush(BackgroundColor, muzBrushSolid);
  Fill(canvas, TMuzRect{client.Left, std::max(top, client.Top), client.Right, std::min(bottom, client.Bottom)});
  // The hatch below the band reaches to the next band, which would cover
  // any hatch beyond it; so it stays below the last staff and above the first.
  canvas.SetBrush(kHatchColor, muzBrushBDiagonal);
  Fill(canvas, TMuzRect{client.Left, std::max(bottom, client.Top), client.Right, std::min(nextBandTop, client.Bottom)});
  if (firstStaff) {
    canvas.SetBrush(kHatchColor, muzBrushFDiagonal);
    Fill(canvas, TMuzRect{client.Left, client.Top, client.Right, std::min(top, client.Bottom)});
  }
}

void TNoteStave::DrawLines(TMuzCanvas& canvas, const TMuzRect& client) {
  int first = -2;
  int last = 2;
  if (ExtraLines) {
    first = TruncToInt(-RoomUp.GetValue() / 10);
    last = TruncToInt(RoomDown.GetValue() / 10);
  }
  const int light = static_cast<int>(BlendColors(BackgroundColor, ForegroundColor, 0.25));
  for (int i = first; i <= last; ++i) {
    canvas.SetPen(i >= -2 && i <= 2 ? ForegroundColor : light, 1);
    canvas.Line(client.Left, MiddleY + 10 * i, client.Right, MiddleY + 10 * i);
  }
}

void TNoteStave::DrawBarLine(TMuzCanvas& canvas, int x) {
  canvas.SetPen(ForegroundColor, 1);
  canvas.Line(x, MiddleY - 20, x, MiddleY + 20);
}

void TNoteStave::DrawEndBar(TMuzCanvas& canvas, int x) {
  canvas.SetBrush(ForegroundColor, muzBrushSolid);
  canvas.FillRect(TMuzRect{x, MiddleY - 20, x + 1, MiddleY + 20});
  canvas.FillRect(TMuzRect{x + 3, MiddleY - 20, x + 7, MiddleY + 20});
}

void TNoteStave::DrawArc(TMuzCanvas& canvas, int x1, int y1, int x2, int y2, int height) {
  const int left = x1 < x2 ? x1 + 1 : x1 - 1;
  const int right = x1 < x2 ? x2 - 1 : x2 + 1;
  // A parabola through both ends whose apex lies h above them (for y1 = y2).
  auto at = [&](double h, double t) {
    const double l = h < 0 ? 2.0 : -2.0;
    const double e = l * std::sqrt(std::max(0.0, h * (y1 + h - y2))) - 2 * h;
    const double c = h != 0 ? e * e / (4 * h) : 0.0;
    return TMuzPoint{TruncToInt(MapRange(t, 0, 1, left, right)), TruncToInt(c * t * t + e * t + y1)};
  };
  // The inner edge lies 4 pixels nearer the ends.
  const double inner = height > 0 ? std::max(height - 4, 0) : std::min(height + 4, 0);
  TMuzPoint points[50];
  double t = 0.0;
  for (int i = 0; i < 25; ++i, t += 0.04) points[i] = at(height, t);
  t = 1.0;
  for (int i = 25; i < 50; ++i, t -= 0.04) points[i] = at(inner, t);
  canvas.SetPen(ForegroundColor, 1);
  canvas.SetBrush(ForegroundColor, muzBrushSolid);
  canvas.Polygon(points, 50);
}

// ---- A finished bar ----

namespace {

using NotesList = TLayoutItemList<TDrawXNotesItem>;

template <typename Item, typename Visit>
void ForItemsOfBar(const TLayoutItemList<Item>& list, double barEnd, Visit visit) {
  for (Item* item = list.First; item; item = item->Next)
    if (item->Position < barEnd) visit(*item);
}

void SetStemPositions(const NotesList& list, double barEnd) {
  ForItemsOfBar(list, barEnd, [](TDrawXNotesItem& item) {
    int stem = item.IsUp() ? item.HeadRight() : item.HeadLeft();
    // A tuplet place that a rest takes still carries the beam and bracket.
    if (item.MultiOol > 1 && item.Heads.empty()) stem = item.posInOol == 0 ? item.HeadLeft() : item.HeadRight();
    item.StemX = stem - item.Left;
  });
}

struct TLinePoint {
  int X = 0;
  int Y = 0;
};

// The line over the stem ends of a group: it touches the outermost stem end
// and tilts toward the group's other end only as far as every stem reaches it.
void LineOfGroup(const std::vector<TDrawXNotesItem*>& group, TLinePoint& a, TLinePoint& b) {
  const bool up = group.front()->IsUp();
  const int n = static_cast<int>(group.size());
  auto point = [&group](int i) { return TLinePoint{group[i]->StemAbsX(), group[i]->StemEndY}; };
  int ext = group.front()->StemEndY;
  for (const TDrawXNotesItem* item : group) ext = up ? std::min(ext, item->StemEndY) : std::max(ext, item->StemEndY);
  int iFirst = 0;
  while (group[iFirst]->StemEndY != ext) ++iFirst;
  int iLast = n - 1;
  while (group[iLast]->StemEndY != ext) --iLast;
  const int xFirst = point(iFirst).X;
  const int xLast = point(iLast).X;
  const int mid = (point(0).X + point(n - 1).X) / 2;
  // The slope from A to a candidate, positive where the stem ends bend away.
  auto slope = [up](const TLinePoint& from, const TLinePoint& to) {
    const double s = static_cast<double>(from.Y - to.Y) / std::abs(from.X - to.X);
    return up ? -s : s;
  };
  // From the outermost stem end toward the middle, from stem end to stem end
  // along the shallowest slope (the later of equal ones) that keeps every
  // other stem end on the far side, until the line lies level or crosses the middle.
  auto walk = [&](int start, int direction) {
    int ib = start;
    b = point(ib);
    a = b;
    while (direction < 0 ? mid < b.X - 2 : b.X + 2 < mid) {
      a = b;
      const int ia = ib;
      int best = -1;
      double bestSlope = 0.0;
      for (int j = 0; j < n; ++j) {
        const bool beyond = direction < 0 ? j < ia && point(j).X < a.X : point(j).X > a.X;
        if (!beyond) continue;
        const double s = slope(a, point(j));
        if (best < 0 || s <= bestSlope) {
          best = j;
          bestSlope = s;
        }
      }
      if (best < 0) break;
      ib = best;
      b = point(ib);
      if (std::abs(bestSlope) < 0.0001) break;
    }
  };
  if (mid < xFirst - 2) {
    walk(iFirst, -1);
  } else if (xLast + 2 < mid) {
    walk(iLast, 1);
  } else {
    a = TLinePoint{xFirst, ext};
    b = TLinePoint{xFirst + 1, ext};
  }
  if (a.X == b.X) b.X = a.X + 1;
}

double LineY(const TLinePoint& a, const TLinePoint& b, double x) { return MapRange(x, a.X, b.X, a.Y, b.Y); }

void DrawTupletBracket(TMuzCanvas& canvas, const TNoteStave& staff, const std::vector<TDrawXNotesItem*>& group,
                       const TLinePoint& a, const TLinePoint& b) {
  const int c = group.front()->IsUp() ? -1 : 1;
  const int xa = group.front()->StemAbsX();
  const int xb = group.back()->StemAbsX();
  const int xm = (xa + xb) / 2;
  auto y = [&](int u) { return TruncToInt(LineY(a, b, u) + staff.MiddleY); };
  canvas.SetPen(staff.GetForegroundColor(), 1);
  canvas.Line(xa - 3, y(xa - 3) + 6 * c, xa - 3, y(xa - 3) + 11 * c);
  canvas.Line(xa - 3, y(xa - 3) + 11 * c, xm - 7, y(xm - 7) + 11 * c);
  canvas.Line(xm + 7, y(xm + 7) + 11 * c, xb + 3, y(xb + 3) + 11 * c);
  canvas.Line(xb + 3, y(xb + 3) + 11 * c, xb + 3, y(xb + 3) + 6 * c);
  canvas.Text(xm - 3, y(xm) + 11 * c - 8, std::to_string(group.front()->MultiOol), TMuzFont{"Times New Roman", 12, true},
              staff.GetForegroundColor(), staff.GetBackgroundColor());
}

// Step 2: every tuplet, and every run of notes under one line, gets its stem
// ends on a straight line; a tuplet also gets its bracket.
void DrawLineGroups(TMuzCanvas& canvas, const TNoteStave& staff, const NotesList& list, double barEnd) {
  for (TDrawXNotesItem* item = list.First; item; item = item->Next) {
    if (item->Position >= barEnd) continue;
    const bool tuplet = item->MultiOol > 1 && item->posInOol == 0;
    const bool run = !tuplet && item->Next && item->LineStart && !item->LineEnd && item->posInOol == 0;
    if (!tuplet && !run) continue;
    std::vector<TDrawXNotesItem*> group;
    for (TDrawXNotesItem* g = item; g && g->Position < barEnd; g = g->Next) {
      group.push_back(g);
      if (g->LineEnd) break;
    }
    // A run that the bar line cut to one note keeps its own stem.
    if (!tuplet && group.size() < 2) continue;
    TLinePoint a;
    TLinePoint b;
    LineOfGroup(group, a, b);
    if (tuplet) DrawTupletBracket(canvas, staff, group, a, b);
    for (TDrawXNotesItem* g : group) {
      g->BeamY = TruncToInt(LineY(a, b, g->StemAbsX()));
      g->StemEndY = g->IsUp() ? g->BeamY - 1 : g->BeamY + 1;
    }
  }
}

int BeamLevels(int flagLength) {
  if (flagLength >= 64) return 4;
  if (flagLength >= 32) return 3;
  if (flagLength >= 16) return 2;
  if (flagLength >= 8) return 1;
  return 0;
}

// Drawing of one notes item with heads.
class TNotesDrawer {
 public:
  TNotesDrawer(TMuzCanvas& canvas, TNoteStave& staff) : Canvas(canvas), Staff(staff) {}

  void Draw(TDrawXNotesItem& item, const TDrawXNotesItem* previous, const TDrawXNotesItem* next) {
    const int m = Staff.MiddleY;
    const int x = item.GetX();
    const int headLeft = item.HeadLeft();
    const int headRight = item.HeadRight();
    const int lowest = item.LowestHeight();
    const int highest = item.HighestHeight();
    const int fg = Staff.GetForegroundColor();
    Canvas.SetPen(fg, 1);
    for (int i = 0; i < highest / 2 - 2; ++i) DrawLedgerLine(item, headLeft, headRight, 6 + 2 * i);
    for (int i = 0; i < (-lowest) / 2 - 2; ++i) DrawLedgerLine(item, headLeft, headRight, -6 - 2 * i);
    DrawArticulation(item, x, m - 5 * (item.IsUp() ? lowest : highest));
    DrawHeads(item, headLeft, headRight);
    const int flagLength = item.GetFlagLength();
    if (flagLength == 1) return;
    const int stemX = item.StemAbsX();
    Canvas.SetPen(fg, 1);
    if (item.IsUp()) {
      const int end = flagLength <= 4 ? m - 5 * highest - 34 : m + item.BeamY;
      Canvas.Line(stemX, m - 5 * lowest, stemX, end);
    } else {
      const int end = flagLength <= 4 ? m - 5 * lowest + 34 : m + item.BeamY;
      Canvas.Line(stemX, m - 5 * highest, stemX, end);
    }
    DrawFlagsAndBeams(item, previous, next);
  }

 private:
  // The ledger line at a height beyond the staff reaches under every head
  // on or beyond it, also under a head displaced beside the stem.
  void DrawLedgerLine(const TDrawXNotesItem& item, int headLeft, int headRight, int height) {
    int left = headLeft;
    int right = headRight;
    for (const TDrawXNoteItem& head : item.Heads) {
      const int h = TDrawXNotesItem::HeadHeight(head);
      if (!head.Displaced || (height > 0 ? h < height : h > height)) continue;
      if (item.IsUp())
        right = 2 * headRight - headLeft;
      else
        left = 2 * headLeft - headRight;
    }
    const int y = Staff.MiddleY - 5 * height;
    Canvas.Line(left - 6, y, right + 6, y);
  }

  void DrawArticulation(const TDrawXNotesItem& item, int x, int t) {
    const bool up = item.IsUp();
    const int u = up ? t + 8 : t - 8;
    const int fg = Staff.GetForegroundColor();
    Canvas.SetPen(fg, 1);
    Canvas.SetBrush(fg, muzBrushSolid);
    switch (item.NoteArtKind) {
      case noteArtStaccato:
        if (up) t += 17;
        Canvas.Ellipse(TMuzRect{x - 2, t - 10, x + 2, t - 6});
        break;
      case noteArtStaccatissimo:
        if (up) {
          Canvas.Line(x, u, x, t + 6);
          Canvas.Ellipse(TMuzRect{x - 2, t + 9, x + 2, t + 14});
        } else {
          Canvas.Line(x, u, x, t - 6);
          Canvas.Ellipse(TMuzRect{x - 2, t - 13, x + 2, t - 8});
        }
        break;
      case noteArtPortato: Canvas.Line(x - 5, u, x + 5, u); break;
      case noteArtLegato:
        if (up)
          Staff.DrawArc(Canvas, x - 10, t + 5, x + 10, t + 5, -9);
        else
          Staff.DrawArc(Canvas, x - 10, t - 5, x + 10, t - 5, 9);
        break;
      default: break;
    }
  }

  void DrawHeads(TDrawXNotesItem& item, int headLeft, int headRight) {
    for (TDrawXNoteItem& head : item.Heads) {
      if (!head.DrawNote) continue;
      int a = headLeft;
      int b = headRight;
      if (head.Displaced) {
        if (item.IsUp()) {
          a = headRight;
          b = 2 * headRight - headLeft;
        } else {
          a = 2 * headLeft - headRight;
          b = headLeft;
        }
      }
      int left = 0;
      int right = 0;
      head.DrawNote->Draw(Canvas, a, b, left, right, head.Selected, head.Hotspot);
      TMuzNote* note = head.VirtualNote->Note;
      note->ExtendXRange(left);
      note->ExtendXRange(right);
      note->SetDrawnHeight(head.DrawNote->Height);
    }
  }

  // Flags hang from the stem end toward the heads, right of the stem.
  void DrawFlags(const TDrawXNotesItem& item, int levels) {
    static constexpr TMuzPoint kFlag[] = {{0, 0}, {2, 3}, {6, 6}, {8, 10}, {7, 14}, {5, 16},
                                          {6, 12}, {5, 9}, {2, 7}, {0, 6}};
    const int direction = item.IsUp() ? 1 : -1;
    const int stemX = item.StemAbsX();
    Canvas.SetPen(Staff.GetForegroundColor(), 1);
    Canvas.SetBrush(Staff.GetForegroundColor(), muzBrushSolid);
    for (int k = 0; k < levels; ++k) {
      const int top = Staff.MiddleY + item.StemEndY + 6 * k * direction;
      TMuzPoint points[std::size(kFlag)];
      for (std::size_t i = 0; i < std::size(kFlag); ++i)
        points[i] = TMuzPoint{stemX + kFlag[i].X, top + direction * kFlag[i].Y};
      Canvas.Polygon(points, static_cast<int>(std::size(kFlag)));
    }
  }

  // Beam level k (1 the outermost) lies 7 (k - 1) pixels inside the stem end.
  int LevelY(const TDrawXNotesItem& item, int level) const {
    return Staff.MiddleY + item.StemEndY + 7 * (level - 1) * (item.IsUp() ? 1 : -1);
  }

  void DrawBeam(const TDrawXNotesItem& item, const TDrawXNotesItem& next, int level) {
    const int e = LevelY(item, level);
    const int f = LevelY(next, level);
    for (int i = -2; i <= 2; ++i) Canvas.Line(item.StemAbsX(), e + i, next.StemAbsX() + 1, f + i);
  }

  // A 5-pixel piece of beam from x1 to x2 along the line from (xa, ya) to (xb, yb).
  void DrawStub(int x1, int x2, int xa, int ya, int xb, int yb) {
    auto y = [&](int x) { return xa == xb ? ya : TruncToInt(MapRange(x, xa, xb, ya, yb)); };
    for (int i = -2; i <= 2; ++i) Canvas.Line(x1, y(x1) + i, x2, y(x2) + i);
  }

  void DrawRightStubs(const TDrawXNotesItem& item, const TDrawXNotesItem& next, int from, int to) {
    const int x = item.StemAbsX();
    for (int level = from; level <= to; ++level)
      DrawStub(x, x + 8, x, LevelY(item, level), next.StemAbsX(), LevelY(next, level));
  }

  void DrawLeftStubs(const TDrawXNotesItem& previous, const TDrawXNotesItem& item, int from, int to) {
    const int x = item.StemAbsX();
    for (int level = from; level <= to; ++level)
      DrawStub(x - 8, x + 1, previous.StemAbsX(), LevelY(previous, level), x, LevelY(item, level));
  }

  void DrawFlagsAndBeams(const TDrawXNotesItem& item, const TDrawXNotesItem* previous, const TDrawXNotesItem* next) {
    const int a = item.GetFlagLength();
    const int levels = BeamLevels(a);
    if (levels == 0) return;
    // A group cut short by the end of the bar ends where the bar does.
    const bool ends = item.BeamEnd || !next;
    const bool starts = item.BeamStart || !previous;
    if (starts && ends) {
      DrawFlags(item, levels);
      return;
    }
    Canvas.SetPen(Staff.GetForegroundColor(), 1);
    if (!ends) {
      const int l2 = next->GetFlagLength();
      const int shared = l2 < a ? BeamLevels(l2) : levels;
      for (int level = 1; level <= shared; ++level) DrawBeam(item, *next, level);
      if (starts && l2 < a) DrawRightStubs(item, *next, BeamLevels(l2) + 1, levels);
    }
    if (!starts) {
      const int lp = previous->GetFlagLength();
      const bool leftStubs = ends || next->GetFlagLength() < a;
      if (leftStubs && lp < a) DrawLeftStubs(*previous, item, BeamLevels(lp) + 1, levels);
    }
  }

  TMuzCanvas& Canvas;
  TNoteStave& Staff;
};

void DrawNotesItems(TMuzCanvas& canvas, TNoteStave& staff, const NotesList& list, double barEnd) {
  TNotesDrawer drawer(canvas, staff);
  const TDrawXNotesItem* previous = nullptr;
  for (TDrawXNotesItem* item = list.First; item; item = item->Next) {
    if (item->Position >= barEnd) continue;
    const TDrawXNotesItem* next = item->Next && item->Next->Position < barEnd ? item->Next : nullptr;
    if (!item->Heads.empty()) drawer.Draw(*item, previous, next);
    previous = item;
  }
}

// A tie joins an item to the one before it, drawn by the bar of the later one.
void DrawTies(TMuzCanvas& canvas, TNoteStave& staff, const NotesList& list, double barEnd) {
  const TDrawXNotesItem* previous = nullptr;
  for (const TDrawXNotesItem* item = list.Cursor ? list.Cursor : list.First; item && item->Position < barEnd;
       item = item->Next) {
    if (item->SlurEnd && previous && previous->SlurBegin) {
      if (item->IsUp()) {
        staff.DrawArc(canvas, previous->GetX(), staff.MiddleY - 5 * previous->LowestHeight() + 7, item->GetX(),
                      staff.MiddleY - 5 * item->LowestHeight() + 7, -13);
      } else {
        staff.DrawArc(canvas, previous->GetX(), staff.MiddleY - 5 * previous->HighestHeight() - 7, item->GetX(),
                      staff.MiddleY - 5 * item->HighestHeight() - 7, 13);
      }
    }
    previous = item;
  }
}

}  // namespace

void TNoteStave::DrawLayoutBar(double barEnd, TMuzCanvas& canvas) {
  SetStemPositions(Layout.UpNotesLayout, barEnd);
  SetStemPositions(Layout.DownNotesLayout, barEnd);
  DrawLineGroups(canvas, *this, Layout.UpNotesLayout, barEnd);
  DrawLineGroups(canvas, *this, Layout.DownNotesLayout, barEnd);
  DrawNotesItems(canvas, *this, Layout.UpNotesLayout, barEnd);
  DrawNotesItems(canvas, *this, Layout.DownNotesLayout, barEnd);
  ForItemsOfBar(Layout.RestsLayout, barEnd, [&canvas](TDrawXSilItem& item) {
    if (!item.DrawSilence) return;
    const int x = item.Left + item.WidthBefore;
    int end = x;
    item.DrawSilence->Draw(canvas, x, end, item.RestOffsetY, item.Selected, item.Hotspot);
    item.Silence->ExtendXRange(x);
    item.Silence->ExtendXRange(end);
  });
  ForItemsOfBar(Layout.ClefsLayout, barEnd, [&canvas](TDrawXClefsItem& item) {
    int x = item.Left;
    for (const TDrawXClefItem& entry : item.Clefs) {
      int end = x;
      entry.Clef->Draw(canvas, x, end, entry.Selected, entry.Hotspot);
      entry.Clef->ExtendXRange(x);
      entry.Clef->ExtendXRange(end);
      x = end;
    }
  });
  for (const TDrawXNoteShiftsItem* shifts : Layout.ShiftsLayout) {
    for (const TDrawXNoteShiftItem& entry : shifts->Shifts) {
      if (!entry.AlignItem) continue;
      int end = 0;
      entry.NoteShift.Draw(canvas, entry.AlignItem->Left, end, entry.Selected);
    }
  }
  DrawTies(canvas, *this, Layout.UpNotesLayout, barEnd);
  DrawTies(canvas, *this, Layout.DownNotesLayout, barEnd);
  Layout.DeleteBar(barEnd);
}
