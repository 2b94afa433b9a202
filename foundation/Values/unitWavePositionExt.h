// A position inside a wave as the wave-command dialogs take it: held in
// seconds from the start, shown and typed as a fraction, a percentage, an
// angle of the wave's length or a time, possibly counted back from the end.
#pragma once

#include <string>

#include "foundation/Values/ValuesAlg.h"

class unitWavePositionExt : public unitValue {
 public:
  // A Wave Position Count of seconds shown in unit; wave length 0.
  unitWavePositionExt(double seconds, TUnitKind unit, bool fromEnd);

  // A new wave length: positions shown as a fraction, percentage or angle
  // keep their fraction of the wave.
  void SetWaveLength(double length);
  double GetWaveLength() const { return WaveLength; }
  bool IsFromEnd() const { return FromEnd; }

  // The position in its unit: a fraction of the length for EHNone, EHPerc and
  // EHAngle, a time for EHS, EHMS, EHHZ and EHKHZ (negative when counted from
  // the end); the empty text for other units.
  std::string ToText() const;
  // ParsePosition; on failure false and "In <fieldName>: <message>".
  virtual bool SetFromText(const std::string& text, const std::string& fieldName, std::string& error);
  // Reads a position against the current wave length; the value stays
  // unchanged on failure. A note name and a length are the times they stand
  // for, read and shown in seconds.
  bool ParsePosition(const std::string& text, std::string& message);

  double WaveLength = 0;
  bool FromEnd;
};
