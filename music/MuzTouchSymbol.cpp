/*
 * Grows a horizontal pixel range point by point and measures how far an x lies outside it.
 */
#include "music/MuzTouchSymbol.h"

int TXTouchMuzSymbol::XDistance(int x) const {
  if (x < XLeft) return XLeft - x;
  if (x > XRight) return x - XRight;
  return 0;
}

void TXTouchMuzSymbol::ExtendXRange(int x) {
  if (!XRangeSet) {
    XLeft = XRight = x;
    XRangeSet = 1;
    return;
  }
  if (x < XLeft) XLeft = x;
  if (x > XRight) XRight = x;
}
