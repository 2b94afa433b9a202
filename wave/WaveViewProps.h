// TWaveViewProps: how a wave window draws its wave (lines or points, values
// per pixel, grids, colours of mono and stereo waves, a faded reference wave
// behind it, the slope aids of hand drawing), with its XML element "ViewWave"
// in both stored models and the grammars of that element. A plain value:
// every wave window keeps one, the main window one more as the default.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Values/ValuesAlg.h"
#include "foundation/Values/unitColor.h"
#include "wave/PropsValues.h"
#include "wave/unitUnitWave.h"

class TDTDCompound;
class TXMLComplexElement;
class TXMLItem;

class TWaveViewProps {
 public:
  // Equal when every member is: bytes, flags and colours exactly, the three
  // values by their numbers, EnvelopeName by its name.
  bool operator==(const TWaveViewProps& other) const;
  bool operator!=(const TWaveViewProps& other) const { return !(*this == other); }

  // Background, single, left, right, cursor and both grid colours become
  // BlendColors(toward, colour, factor); the slope colours stay.
  void FadeColors(TColor toward, double factor);

  // Reads a "ViewWave" element of either model. Elements the older model
  // lacks leave their members as they were. False with error set when a
  // value or colour does not read; line and column then name that element,
  // and what was read before it stays.
  bool ReadXML(TXMLItem* xmlViewWave, std::string& error, std::int32_t& line, std::int32_t& column);
  // A new "ViewWave" element of the current model; the caller adds it to its parent.
  TXMLComplexElement* ToXML() const;

  std::uint8_t DrawLinePixel = 0;  // 0 lines, 1 points
  std::uint8_t DrawDist = 0;       // 0 constant, 1 random
  unitValue ValuesPerPixel = IntegerValue(15, VDPositiveNotZero);
  bool UseGridHorLines = false;
  bool UseGridVertLines = true;
  TColor GridHorLinesColor = 0x808080;
  TColor GridVertLinesColor = 0x808080;
  TColor CursorColor = 0xFF00FF;
  unitValue Strength = FactorValue(1.0, EHNone, VDPositiveNotZero);  // of drawn points
  TColor BackgroundColor = 0xFFFFFF;
  TColor SingleColor = 0x000000;
  bool DrawSingle = true;  // a stereo wave as two single waves, else joined
  TColor LeftColor = 0x0000FF;
  TColor RightColor = 0x808000;
  std::uint8_t Front = 0;  // joined stereo: 0 mixed, 1 left, 2 right in front
  bool DrawEnvelope = false;
  unitValue EnvelopeStrength = FactorValue(0.4, EHPerc, VDZeroInclOneIncl);
  unitUnitWave EnvelopeName;  // the wave drawn faded behind this one
  bool SlopeLine = false;
  TColor SlopeLineColor = 0xFF4040;
  bool SlopeGrid = false;
  TColor SlopeGridColor = 0xFF8080;
  bool SlopeNodes = true;
  bool SlopeAnchors = true;
};

// The export's builder: both "ViewWave" grammars are built at the first
// call and kept; the current one is written as "ViewWave100.dtd".
void BuildViewWaveDTDs();
// The grammar of the current model and that of files of versions 8.0 and 9.2
// (one grid, no slope settings); built on first use.
TDTDCompound* ViewWaveDTD();
TDTDCompound* ViewWaveDTDOld();
