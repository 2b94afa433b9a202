// The bar of a single part (its time signature, upbeat and bar-line grid) and
// the two markers that show where a repeat starts and ends.
#pragma once

#include <cstdint>

#include "music/MuzTouchSymbol.h"

class TLoopPartMuz;
class TMuzCanvas;
class TMuzData;
class TSinglePartMuz;

class TMuzBar : public TXTouchMuzSymbol {
 public:
  // Registers itself as the owner's bar; the owner must have none yet.
  TMuzBar(TSinglePartMuz* owner, int beatUnit, int beatsPerBar, int upbeatBeats);

  MuzSymbolKind GetMuzSymbolKind() const override { return muzSymbolBar; }
  TPartMuz* GetPartMuz() const override;

  int GetBeatUnit() const { return BeatUnit; }
  int GetBeatsPerBar() const { return BeatsPerBar; }
  int GetUpbeatBeats() const { return UpbeatBeats; }
  void SetBeatUnit(int beatUnit) { BeatUnit = static_cast<std::int8_t>(beatUnit); }
  void SetBeatsPerBar(int beatsPerBar) { BeatsPerBar = beatsPerBar; }
  void SetUpbeatBeats(int upbeatBeats) { UpbeatBeats = upbeatBeats; }
  TSinglePartMuz* GetSinglePartMuz() const { return SinglePartMuz; }

  // In whole notes.
  double GetBarLength() const { return static_cast<double>(BeatsPerBar) / BeatUnit; }
  double GetUpbeatLength() const { return static_cast<double>(UpbeatBeats) / BeatUnit; }
  // The first bar line strictly after t; bar lines stand at the upbeat length
  // plus every whole number of bar lengths.
  double NextBarStart(double t) const;
  double BarStartAtOrBefore(double t) const { return NextBarStart(t) - GetBarLength(); }

  // The time signature at x on every staff that is drawn; sets the x range.
  void Draw(TMuzCanvas& canvas, int x, int& end, bool selected, const TMuzData& data, bool hotspot);

  bool IsEqual(const TMuzBar& other) const;
  bool IsNotEqual(const TMuzBar& other) const { return !IsEqual(other); }

 private:
  std::int8_t BeatUnit;
  int BeatsPerBar;
  int UpbeatBeats;
  TSinglePartMuz* SinglePartMuz;
};

class TLoopPartSymbol : public TXTouchMuzSymbol {
 public:
  TLoopPartSymbol(TLoopPartMuz* loopPartMuz, LoopSide loopSide) : LoopPartMuz(loopPartMuz), Side(loopSide) {}

  MuzSymbolKind GetMuzSymbolKind() const override { return muzSymbolLoopPart; }
  TPartMuz* GetPartMuz() const override;

  TLoopPartMuz* GetLoopPartMuz() const { return LoopPartMuz; }
  LoopSide GetLoopSide() const { return Side; }
  // Layout width in pixels of the repeat count shown at the marker.
  static int GetCountWidth(int count);
  // The marker at x on every staff that is drawn; sets the x range.
  void Draw(TMuzCanvas& canvas, int x, int& end, bool selected, const TMuzData& data);

 private:
  TLoopPartMuz* LoopPartMuz;
  LoopSide Side;
};
