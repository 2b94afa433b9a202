// The drawing of a volume diagram into a pane's picture: the cells of the
// computed columns under a strip, one channel in its colours or a palette,
// or both channels joined in one picture.
#pragma once

#include "platform/canvas.h"

class TPaneImage;
class TVoldViewProps;
class TVolumeArray;

// The cells under a strip of an area that shows samples from .. to of a wave
// of count samples: columns C0 .. C1 - 1 and rows R0 .. R1 - 1, and the
// pixel box X0 .. X1, Y0 .. Y1 (not whole) that those cells fill.
struct TVolumeCellRange {
  int C0 = 0, C1 = 0, R0 = 0, R1 = 0;
  double X0 = 0, X1 = 0, Y0 = 0, Y1 = 0;
};
TVolumeCellRange VolumeCellRange(const TRect& area, const TRect& strip, double from, double to, int count,
                                 int width, int height);

// A cell's level by the sensitivity (v squared, v, its square root or fourth
// root) times the strength; not cut.
double VolumeLevel(float volume, const TVoldViewProps& settings);
// The colour of one channel's cell: from the palette (at 1 - level when
// inverted), or the zero colour blended toward the full colour by the level cut to 1.
TColor VolumeCellColour(double level, TColor zeroColour, TColor fullColour, const TVoldViewProps& settings,
                        bool inverted);
// The colour of a joined cell with left level a and right level b (each cut
// to 1): silence the zero colour, equal channels the both colour, one-sided
// sound that side's colour.
TColor JoinedCellColour(double a, double b, TColor zeroColour, TColor bothColour, TColor leftColour,
                        TColor rightColour);

// One channel's computed cells under the strip. The rest of the strip shows
// the zero colour (no cells computed there yet, or no array).
void DrawVolumeArray(TPaneImage& image, const TVolumeArray* array, const TRect& area, const TRect& strip,
                     double from, double to, int count, const TVoldViewProps& settings, bool inverted);
// Both channels in one picture; the columns run to the larger computed count,
// a channel not computed that far counting as silence.
void DrawVolumeArraysJoined(TPaneImage& image, const TVolumeArray* left, const TVolumeArray* right,
                            const TRect& area, const TRect& strip, double from, double to, int count,
                            const TVoldViewProps& settings, bool inverted);
// A mono diagram, a stereo one in two halves, or joined.
void DrawVolumeDiagram(TPaneImage& image, const TVolumeArray* single, const TVolumeArray* left,
                       const TVolumeArray* right, int channels, const TRect& area, const TRect& strip, double from,
                       double to, int count, const TVoldViewProps& settings, bool inverted);
