// An envelope: how the samples of an envelope wave (-32767..32767) map onto
// values of a physical quantity, between a bottom and a top value along a
// linear, logarithmic, reciprocal or arc-tangent curve. Wave operations that
// take an envelope wave use it to turn each envelope sample into a value.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/Values/SountoryValue.h"
#include "sound/EnvelopeNames.h"

class TXMLComplexElement;
class TXMLItem;

class TEnvelope {
 public:
  // Top 1.0, bottom -1.0, tan 1.0 (Factors), kind Factor, linear, volume factor.
  TEnvelope();

  // The value of an envelope sample: a value of kind ValueKind, unit EHNone.
  // -32768 counts as -32767.
  TValue GetValue(std::int16_t sample) const;
  // The sample whose value is the value's number; outOfRange is set when the
  // value lies outside the envelope's range (the sample is then clamped).
  std::int16_t GetSample(const unitValue& value, bool& outOfRange) const;
  std::int16_t GetSample(double value, bool& outOfRange) const;
  // rel 0..1 along the sample axis: sample trunc(-32767 + rel * 65534).
  TValue GetValueAtRelative(double rel) const;
  // That value's text in the unit suited to its magnitude.
  std::string GetValueTextAtRelative(double rel) const;

  // A new "Envelope" element that the caller adds to its tree.
  TXMLComplexElement* ToXML() const;
  // Reads an "Envelope" element; null with errorText, line and column of the
  // faulty element when it cannot be read. version is the Version text of
  // the file being read.
  static std::unique_ptr<TEnvelope> FromXML(TXMLItem* element, const std::string& version,
                                            std::string& errorText, std::int32_t& line, std::int32_t& column);

  void SetValueTop(const TSountoryValue& value) { ValueTop = value; }
  void SetValueBottom(const TSountoryValue& value) { ValueBottom = value; }
  void SetValueTan(const TSountoryValue& value) { ValueTan = value; }

  bool operator==(const TEnvelope& other) const;

  TSountoryValue ValueTop;
  TSountoryValue ValueBottom;
  TSountoryValue ValueTan;
  signed char ValueKind;
  signed char ValueDistribution;
  signed char EnvelopeFunction;
  bool ConvertEnvelopeWave;
};
