// The drawing of a wave into a pane's picture: one channel or both in lines
// or points, stereo in two halves or joined, with the time, value and slope
// grids. A drawing covers one strip of an area that shows samples from .. to
// of the wave; every pixel column reads the same number of samples whatever
// the zoom, so a long wave is sampled sparsely rather than scanned.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/canvas.h"

class TEnvelope;
class TPaneImage;
class TWaveViewProps;

// What a drawing reads of a wave document.
struct TWaveSource {
  const std::int16_t* Left = nullptr;   // the mono channel, or the left one
  const std::int16_t* Right = nullptr;  // the right channel of a stereo wave, else null
  int Count = 0;                        // samples per channel
  int SampleFreq = 0;
  const TEnvelope* Envelope = nullptr;  // the value scale of the samples
  bool UserDrawing = false;             // hand drawing: the slope grid may show
};

// The row of a sample in an area: +32767 lands just below the top, -32768 at the bottom.
int SampleToY(const TRect& area, int sample);

// The wave in the strip with its grids: mono in the whole area, stereo in two
// halves with a separator, or joined. Inverted, the drawing colour is the
// background colour and left and right swap colours.
void DrawWave(TPaneImage& image, const TWaveSource& source, const TRect& area, const TRect& strip, double from,
              double to, const TWaveViewProps& settings, bool inverted);
// One channel of count samples, a .. b being the samples at the centres of the
// strip's first column and of the column just after it.
void DrawMonoWave(TPaneImage& image, const TRect& strip, const TRect& area, const std::int16_t* samples, int count,
                  double a, double b, TColor colour, const TWaveViewProps& settings);
// Both channels in one area, the one in front drawn last.
void DrawStereoWave(TPaneImage& image, const TRect& strip, const TRect& area, const std::int16_t* left,
                    const std::int16_t* right, int count, double a, double b, TColor drawColour, TColor leftColour,
                    TColor rightColour, const TWaveViewProps& settings);
// Time grid, value grid and (hand drawing) slope grid over the area, inside the strip.
void DrawGrids(TPaneImage& image, const TWaveSource& source, double from, double to, const TRect& strip,
               const TRect& area, const TWaveViewProps& settings);
void PaintTimeGrid(TPaneImage& image, double from, double to, int sampleFreq, const TRect& strip, const TRect& area,
                   TColor colour);
void DrawValueGrid(TPaneImage& image, const TEnvelope& envelope, const TRect& strip, const TRect& area,
                   TColor colour);
void DrawSlopeGrid(TPaneImage& image, const TRect& area, TColor colour);
