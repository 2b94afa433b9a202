// TSountoryValue: the value that travels through factories, table cells and
// envelopes, with the arithmetic of the builtin node actions. Every operation
// works in place on values the caller hands over; one that can fail answers
// false and leaves its message in the error text (the caller adds where it
// happened). An Empty operand stands for a value that is not there and is
// mostly handed on.
#pragma once

#include <string>

#include "foundation/Values/BuiltinAction.h"
#include "foundation/Values/TValue.h"

class TSountoryValue : public TValue {
 public:
  // Empty: internal kind 22, declared kind 23 (All Values), EHNone, 0.0.
  TSountoryValue() = default;
  // The default value of a declared kind (Sample Frequency 44100, Direction
  // 1.0, otherwise 0.0) in the kind's default unit.
  explicit TSountoryValue(TValueKind kind) : TValue(unitValue(kind)) {}
  // The number as a value of the kind, unit EHNone.
  TSountoryValue(double number, TValueKind kind) : TValue(number, kind) {}
  // A text value of a String, File, Directory or Wave kind; another kind
  // shows the assertion box and keeps the text.
  TSountoryValue(const std::string& text, TValueKind kind) : TValue(text, kind) {}
  TSountoryValue(double number, TValueKind kind, TUnitKind unit) : TValue(number, kind, unit) {}
  // A copy of all six fields of any value.
  TSountoryValue(const unitValue& value) : TValue(value) {}

  // Sets the number; a logarithmic unit that cannot show it falls back to EHNone.
  void SetNumber(double number);
  // The number without the virtual getter or the unit check (the arithmetic
  // reads and writes it per sample).
  double Number() const { return value; }
  void SetRawNumber(double number) { value = number; }
  bool IsEmpty() const { return ValueKind == GHDEmpty; }

  // Same kind and same content: equal numbers, equal texts (case counts);
  // two Empty values are equal, two Wave values never.
  static bool Equals(const TSountoryValue& a, const TSountoryValue& b);
  static bool NotEquals(const TSountoryValue& a, const TSountoryValue& b) { return !Equals(a, b); }
  // Is any of the operands Empty?
  static bool AnyEmpty(int count, const TSountoryValue operands[]);
  // Does the value's kind fit a kind or group of kinds?
  static bool FitsKind(const TSountoryValue& value, int group, bool mandatory);

  // ---- Sums, products and quotients ----
  // Sum of the operands; Integer when all are Integer, the common kind when
  // all share one, else Factor. Any Empty operand makes the result Empty.
  static void Add(TSountoryValue& result, int count, const TSountoryValue operands[]);
  // a becomes a - b.
  static void Subtract(TSountoryValue& a, const TSountoryValue& b);
  // Product with its kind from the lengths and times among the operands.
  static bool Multiply(TSountoryValue& result, int count, const TSountoryValue operands[], std::string& error);
  // Multiply of (value, factor) into value.
  static bool MultiplyBy(TSountoryValue& value, const TSountoryValue& factor, std::string& error);
  // a becomes a / b with the kind of the quotient.
  static bool Divide(TSountoryValue& a, const TSountoryValue& b, std::string& error);
  static void Abs(TSountoryValue& value);
  static void NegAbs(TSountoryValue& value);
  // Whole quotient (Integer, toward zero) and remainder (numerator's kind).
  static bool DivideWithRemainder(const TSountoryValue& numerator, const TSountoryValue& denominator,
                                  TSountoryValue& quotient, TSountoryValue& remainder, std::string& error);

  // ---- Logic over Booleans, with Empty as "not known" ----
  static void Not(TSountoryValue& value);
  // And, Or, Nand, Nor, Xor or Imp over the operands, left to right.
  static void Logic(TSountoryValue& result, BuiltinAction action, int count, const TSountoryValue operands[]);

  // ---- Angles in turns, powers, logarithms ----
  static bool Sine(TSountoryValue& angle, bool hasFactor, const TSountoryValue& factor, std::string& error);
  static bool Cosine(TSountoryValue& angle, bool hasFactor, const TSountoryValue& factor, std::string& error);
  static bool Tangent(TSountoryValue& angle, bool hasFactor, const TSountoryValue& factor, bool hasMin,
                      const TSountoryValue& min, bool hasMax, const TSountoryValue& max, std::string& error);
  static bool ArcSine(TSountoryValue& expression, bool hasDivisor, const TSountoryValue& divisor,
                      std::string& error);
  static bool ArcCosine(TSountoryValue& expression, bool hasDivisor, const TSountoryValue& divisor,
                        std::string& error);
  static bool ArcTangent(TSountoryValue& expression, bool hasDivisor, const TSountoryValue& divisor,
                         std::string& error);
  static bool Power(TSountoryValue& base, const TSountoryValue& exponent, bool hasFactor,
                    const TSountoryValue& factor, std::string& error);
  static bool Root(TSountoryValue& base, const TSountoryValue& root, bool hasFactor, const TSountoryValue& factor,
                   std::string& error);
  static bool Log(TSountoryValue& base, const TSountoryValue& x, bool hasFactor, const TSountoryValue& factor,
                  std::string& error);

  // ---- Random values from the program's generator ----
  // Uniform (or log-uniform) between begin and end; whole kinds give each
  // whole value from begin to end equally often. The result replaces begin.
  static bool RandomInRange(TSountoryValue& begin, const TSountoryValue& end, const TSountoryValue& logarithmic,
                            std::string& error);
  // Normally distributed around the mean, optionally held within max dev.
  static bool GaussianRandom(TSountoryValue& mean, const TSountoryValue& stdDev, bool hasMaxDev,
                             const TSountoryValue& maxDev, std::string& error);

  // ---- Comparisons and summaries ----
  // Unequal, Equal, Greater, GreaterEqual, Lesser or LesserEqual over
  // neighbouring operands: Greater holds when every operand exceeds the one
  // before it.
  static void Compare(TSountoryValue& result, BuiltinAction action, int count, const TSountoryValue operands[]);
  // Minimum or Maximum (texts for text kinds, else numbers).
  static void MinMax(TSountoryValue& result, BuiltinAction action, int count, const TSountoryValue operands[]);
  // MeanValue (arithmetic) or LogMeanValue (geometric); fails only where the
  // geometric mean of a negative product is not a real number.
  static bool Mean(TSountoryValue& result, BuiltinAction action, int count, const TSountoryValue operands[],
                   std::string& error);

  // ---- Texts (positions count from 1, ends included) ----
  static void Concat(TSountoryValue& result, int count, const TSountoryValue operands[]);
  static void StringIsEmpty(TSountoryValue& value);
  static void StringLength(TSountoryValue& value);
  // The characters start..end; a start below 1 counts as 1, an end past the
  // text as its length, an end before the start gives the empty text.
  static void SubString(TSountoryValue& value, int start, int end);
  // Characters start..end replaced by the replacement's text (an Empty
  // replacement deletes them); an end before the start replaces nothing and
  // inserts at the start.
  static void ReplaceString(TSountoryValue& value, int start, int end, const TSountoryValue& replacement);
  // Direction 1 splits at the first separator (item = the part before it),
  // direction 2 at the last (item = the part after it); the text keeps the
  // other part. Without a separator in it the item takes the whole text and
  // the text becomes Empty.
  static void SplitString(TSountoryValue& text, const TSountoryValue& separator, int direction,
                          TSountoryValue& item);
  // Left and right parts at a position counted from the left (direction 1)
  // or from the right (direction 2).
  static void SplitStringAtPos(const TSountoryValue& text, double position, int direction, TSountoryValue& left,
                               TSountoryValue& right);
};

// The value shown or stored for a declared kind: the kind's default value,
// or Factor 0.0 for Empty and the groups of kinds.
TSountoryValue DefaultSountoryValue(int kind);
