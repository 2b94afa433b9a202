// TVoldViewProps: how a wave window computes and draws the volume diagram of
// its wave (columns and rows, the period range and scale, sensitivity,
// strength, colours and a colour palette for single diagrams), with its XML
// element "ViewVolume" and that element's grammars. A plain value: every
// wave window keeps one, the main window one more as the default.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Grafisch/ColorPalette1D.h"
#include "foundation/Values/ValuesAlg.h"
#include "foundation/Values/unitColor.h"
#include "wave/PropsValues.h"

class TDTDCompound;
class TDTDContentText;
class TXMLComplexElement;
class TXMLItem;

class TVoldViewProps {
 public:
  // Copying makes a copy of the palette's items; assignment shares them, as
  // palettes do (see ColorPalette1D.h).
  TVoldViewProps() = default;

  // Equal when every member is: bytes, flags and colours exactly, the six
  // values by their numbers, the palettes by the palette comparison.
  bool operator==(const TVoldViewProps& other) const;
  bool operator!=(const TVoldViewProps& other) const { return !(*this == other); }

  // Whether the diagram must be computed again for the new settings: the
  // scale, the period range, the resolutions or the width changed. Colours,
  // sensitivity, strength, palette and DrawSingle need only a repaint.
  static bool NeedsRecompute(const TVoldViewProps& newProps, const TVoldViewProps& oldProps);

  // Background, single, left, right and cursor colours, and both colours of
  // every palette item, become BlendColors(toward, colour, factor). The
  // palette gets items of its own first, so no other holder changes.
  void FadeColors(TColor toward, double factor);

  // The volume diagram's columns and rows: the whole parts of XResolution
  // and YResolution.
  int DiagramColumns() const;
  int DiagramRows() const;
  // Whether the volume diagram can be made of that many cells (TVolumeArray::Holds).
  bool DiagramHolds() const;

  // Reads a "ViewVolume" element with a palette of either model. False with
  // error set when a value, colour or the palette does not read; line and
  // column then name that element, and what was read before it stays. The
  // palette read goes into items of this object's own. Resolutions the
  // diagram cannot hold are held to the size it can (TVolumeArray::HoldSize),
  // also when the read fails after them: a file that an earlier version let
  // ask for more still opens, and its next save writes what the diagram shows.
  bool ReadXML(TXMLItem* xmlViewVolume, std::string& error, std::int32_t& line, std::int32_t& column);
  // A new "ViewVolume" element; the caller adds it to its parent.
  TXMLComplexElement* ToXML() const;

  unitValue XResolution = IntegerValue(500, VDPositiveNotZero);     // time columns
  unitValue YResolution = IntegerValue(50, VDPositiveNotZero);      // frequency rows
  unitValue TimeTop = TimeValue(5e-05, EHKHZ, VDPositiveNotZero);   // period of the top row
  unitValue TimeBottom = TimeValue(0.05, EHHZ, VDPositiveNotZero);  // period of the bottom row
  unitValue YWidth = FactorValue(1.0, EHNone, VDPositiveNotZero);
  std::uint8_t YScale = 1;       // rows: 0 linear in frequency, 1 logarithmic, 2 linear in time
  bool DrawSingle = true;        // a stereo wave as two single diagrams, else joined
  std::uint8_t Sensitivity = 1;  // 0 low, 1 normal, 2 high, 3 very high
  unitValue Strength = FactorValue(1.3, EHNone, VDPositiveNotZero);
  TColor BackgroundColor = 0x000000;
  TColor SingleColor = 0xFFFFFF;
  TColor LeftColor = 0x0000FF;
  TColor RightColor = 0x808000;
  TColor CursorColor = 0xFF00FF;
  bool UseColorPalette1D = false;
  TColorPalette1D ColorPalette1D{false, 0x000000, 0xFFFFFF};
};

// A new "ViewVolume" grammar around the palette grammar given (new element
// objects at every call).
TDTDCompound* BuildViewVolumeDTD(TDTDCompound* palette);
// With the palette grammar of form 1.0 (files of version 8.0) and of form
// 2.0 (later files). position, when given, stands for the palette items'
// "Position" element, so that a file whose other elements hold a Position
// too declares it once.
TDTDCompound* BuildViewVolumeDTDOld();
TDTDCompound* BuildViewVolumeDTDNew(TDTDContentText* position = nullptr);
