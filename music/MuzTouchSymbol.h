// The base of every symbol that can be clicked in the music window: it keeps
// the pixel range the symbol covered when it was last drawn, which the
// window's hit tests read until the next paint.
#pragma once

#include <cstdint>

#include "music/MuzSymbolKinds.h"

class TPartMuz;

class TXTouchMuzSymbol {
 public:
  TXTouchMuzSymbol() = default;
  TXTouchMuzSymbol(const TXTouchMuzSymbol&) = delete;
  TXTouchMuzSymbol& operator=(const TXTouchMuzSymbol&) = delete;
  // Virtual so that every symbol is freed whole through any of its views.
  virtual ~TXTouchMuzSymbol() = default;

  virtual MuzSymbolKind GetMuzSymbolKind() const = 0;
  // The part that owns the symbol.
  virtual TPartMuz* GetPartMuz() const = 0;

  // 0 inside XLeft..XRight, else the distance to the nearer edge.
  int XDistance(int x) const;
  bool IsLeftOfMiddle(int x) const { return x < (XLeft + XRight) / 2; }
  void ClearXRange() { XRangeSet = 0; }
  // The first call after ClearXRange sets both edges to x; later calls widen.
  void ExtendXRange(int x);

  // Set by drawing only; they mean nothing before the first paint.
  int XLeft = 0;
  int XRight = 0;
  std::uint8_t XRangeSet = 0;
};
