// The drawing of a factory on a canvas: the frame, the factory inputs and
// outputs on its borders, the connections with their arrows and the nodes
// with their inputs and outputs. The design view and the runtime view draw
// the same geometry; a runtime only colours nodes by their status and may
// show the sounds its ports hold (TFactoryPaintStyle).
#pragma once

#include <QPixmap>
#include <cstdint>
#include <functional>

#include "factory/sntGeometry.h"
#include "platform/canvas.h"

class TSountoryAlgInputOutput;
class TSountoryNode;
class TSountoryTouchable;
class TUnitSountory;

// The fill of a node in the design view.
inline constexpr TColor FactoryNodeDesignColour = 0xD0D0D0;

// Side of a border a glyph sits on.
enum TGlyphSide : int { glyphSideInput = 1, glyphSideOutput = 2 };

struct TFactoryPaintStyle {
  // The fill of a node (design: FactoryNodeDesignColour).
  std::function<TColor(const TSountoryNode& node)> NodeColour;
  // The mono (1) or stereo (2) sound a port holds at run time; 0 for none.
  std::function<int(const TSountoryAlgInputOutput& port)> PortSound;
  // Whether a target shows as holding its own value (the design's own values by default).
  std::function<bool(const TSountoryAlgInputOutput& port, bool designAnswer)> Outlined;
  // The picture of a node by image index (empty: none); the run-always picture is index -1.
  std::function<QPixmap(int index)> Picture;
};

// A content point in view coordinates for the scroll positions (h, v), held
// to a million pixels either way so that far-off points cannot overflow.
TSntPoint ShiftedPoint(TSntPoint p, int h, int v);

// A line with a filled arrow head whose tip lies tipOffset pixels before to.
void DrawArrow(TCanvas& canvas, TSntPoint from, TSntPoint to, int tipOffset, int penWidth, TColor colour);

// The glyph of an entry centred at x on the border of rect (view coordinates).
void DrawGlyph(TCanvas& canvas, const TSountoryAlgInputOutput& port, int x, const TSntRect& rect, bool outlined,
               TGlyphSide side, int monoStereo);

// The whole factory, shifted by the scroll positions (h, v).
void DrawFactory(TCanvas& canvas, const TUnitSountory& factory, int h, int v, const TFactoryPaintStyle& style);

// One node with its inputs and outputs (a runtime node whose status changed).
void DrawFactoryNode(TCanvas& canvas, const TUnitSountory& factory, const TSountoryNode& node, int h, int v,
                     const TFactoryPaintStyle& style);

// The width of the row of pictures the node shows under its top lines (0 for none).
int NodePictureRowWidth(const TSountoryNode& node, const TFactoryPaintStyle& style);

// The colour of a runtime node's status.
TColor RuntimeStatusColour(int status);
