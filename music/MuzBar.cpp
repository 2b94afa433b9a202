/*
 * Computes the bar-line grid, compares time signatures and sizes repeat counts.
 */
#include "music/MuzBar.h"

#include <cmath>

#include "music/MuzTreePart.h"

TMuzBar::TMuzBar(TSinglePartMuz* owner, int beatUnit, int beatsPerBar, int upbeatBeats)
    : BeatUnit(static_cast<std::int8_t>(beatUnit)),
      BeatsPerBar(beatsPerBar),
      UpbeatBeats(upbeatBeats),
      SinglePartMuz(owner) {
  owner->SetMuzBar(this);
}

TPartMuz* TMuzBar::GetPartMuz() const { return SinglePartMuz; }

double TMuzBar::NextBarStart(double t) const {
  const double length = GetBarLength();
  const double origin = GetUpbeatLength() - length;
  // For 3/4 with one upbeat beat, length is 0.75 and origin 0.25 - 0.75 = -0.5. At t = 0.25 floor
  // gives 1, so the result is -0.5 + 2 * 0.75 = 1.0: a time on a bar line yields the next one.
  return origin + (std::floor((t - origin) / length) + 1) * length;
}

bool TMuzBar::IsEqual(const TMuzBar& other) const {
  return BeatUnit == other.BeatUnit && BeatsPerBar == other.BeatsPerBar && UpbeatBeats == other.UpbeatBeats;
}

TPartMuz* TLoopPartSymbol::GetPartMuz() const { return LoopPartMuz; }

int TLoopPartSymbol::GetCountWidth(int count) {
  if (count == 2) return 13;
  if (count > 9) return 40;
  return 26;
}
