// How a node of a hand-drawn wave looks in a pane: a circle around the node
// pixel, the two square slope handles joined through the node (bending
// points), and a circle at the row of its slope.
#pragma once

#include "platform/canvas.h"
#include "wave/DrawNode.h"

// Nothing for a node that is not Visible. showAnchors: the slope handles;
// showSlope: the slope mark. The view shows samples viewBegin .. viewEnd of
// a wave of `values` samples in rect.
void PaintDrawNode(TCanvas& canvas, const TDrawNode& node, TColor nodeColour, TColor slopeColour, TColor fillColour,
                   const TViewRect& rect, bool showAnchors, bool showSlope, double viewBegin, double viewEnd,
                   int values);
