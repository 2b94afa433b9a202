// A filled rectangle with a frame lit from the top left: the fill is 75 % of
// the colour, the top and left edges the colour itself, the right and bottom
// edges 50 % of it.
#pragma once

#include "platform/canvas.h"

void DrawFramedRect(TCanvas& canvas, const TRect& rect, TColor color);
// The same frame around a fill of the colour given (a factory's area is white).
void DrawFramedRect(TCanvas& canvas, const TRect& rect, TColor color, TColor fill);
