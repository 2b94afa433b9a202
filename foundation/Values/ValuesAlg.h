// unitValue: the typed value of the whole program. It knows what its slot may
// hold (declared kind), what it holds now (ValueKind), the unit it is shown
// and typed in, the domain it admits, a double and a text. It turns itself
// into text with a unit suffix and reads itself back from typed text.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Values/NumberFormat.h"
#include "foundation/Values/ValueUnits.h"

class TXMLComplexElement;
class TXMLItem;

class unitValue {
 public:
  unitValue();
  explicit unitValue(TValueKind declaredKind);
  unitValue(TValueKind declaredKind, TValueKind internalKind);
  unitValue(TValueKind declaredKind, TValueDomain domain);
  unitValue(TValueKind declaredKind, double value, TUnitKind unit);
  unitValue(TValueKind declaredKind, double value, TUnitKind unit, TValueDomain domain);
  unitValue(TValueKind declaredKind, TValueKind internalKind, double value, TUnitKind unit, TValueDomain domain);
  unitValue(TValueKind declaredKind, const std::string& text);
  unitValue(const unitValue&) = default;
  unitValue& operator=(const unitValue&) = default;
  // Virtual so that a derived value deleted through this class is released whole.
  virtual ~unitValue() = default;

  // ---- Fields ----
  virtual double GetValue() const;
  void SetValue(double value);
  unitValue& operator=(double value);  // the same as SetValue
  TUnitKind GetUnit() const { return unit; }
  void SetUnit(TUnitKind u) { unit = u; }
  TValueDomain GetDomain() const { return domain; }
  void SetDomain(TValueDomain d) { domain = d; }
  TValueKind GetValueKind() const { return ValueKind; }
  void SetValueKind(TValueKind kind) { ValueKind = kind; }
  TValueKind GetDeclaredKind() const { return declaredKind; }
  // Sets the declared kind and derives ValueKind from it.
  void SetDeclaredKind(TValueKind kind);
  const std::string& GetText() const { return text; }
  void SetText(const std::string& t) { text = t; }

  // ValueKind from the declared kind: 0..21 unchanged, Discrete gives
  // Integer, every other generic kind Factor.
  void UpdateValueKind();
  // A logarithmic unit cannot show 0 or less: Factor and Balance Angle then
  // fall back to EHNone.
  void NormaliseUnit();
  unitValue Scaled(double factor) const;
  // The double brought into [0, 1) (phases).
  double WrappedFraction() const;
  // ValueKind, with Integer reported as Factor.
  TValueKind NumericKind() const;
  void ChooseBestUnit();
  // The unit that suits the magnitude of the value.
  TUnitKind BestUnit() const;

  // ---- Text ----
  // The text in the value's own unit with its suffix; precision -1 is the
  // kind's default. A number in a unit its kind has no text in (a note, a
  // length of a time) shows in the unit of its quantity (seconds, hertz,
  // metres, ...); "(unknown unitkind)" for the kinds without numbers.
  // The default text reads back (FromText) inside the domain as a value
  // whose default text is the same; a wave value of a whole sample reads
  // back as that very sample. A value outside what the kind's reader
  // takes is shown as the nearest value it takes (a count in degrees as its
  // phase of a turn); one that a unit cannot show in the plain number (a
  // logarithm of 0 or less, any logarithm of a balance) or in the unit of
  // its quantity (0 in a reciprocal unit: "0 s", "0 hz"). Where the kind's
  // digits do not read back, more are written, or the fewest that give the
  // number itself; where no text of the number does, the nearest number
  // toward zero (or away from it) whose text does. A value outside its
  // domain, or not finite, shows its own digits. A number that shows as
  // zero has no sign.
  std::string ToText(int precision = -1, bool trimZeros = true) const;
  // The text that files store: the default text, but a value outside its
  // domain as the nearest value inside it, an infinity as the largest
  // number of its sign, no number as 0, and a clock or musical frequency
  // text in seconds or hertz, so that the file opens again.
  std::string StoredText() const;
  // The double becomes the one StoredText stores (the nearest the reader
  // of the kind gives inside the domain); true when it moved.
  bool TakeNearestStored();
  // The default text where it reads back as exactly this value, else the
  // fewest digits that do; empty where no text of the unit does.
  std::string ExactText() const;
  std::string ToTextInUnit(TUnitKind unit, bool quote) const;
  std::string ToTextBestUnit() const;
  std::string ToTextBestUnitPlain() const;
  // "Type: <kind>\nValue: <value>" ("Undefined" for an empty value).
  std::string Describe(TUnitKind unit) const;
  std::string DescribeBestUnit() const;
  std::string ToFixedText(int minDigitsBefore, int minDigitsAfter, int maxDigitsAfter) const;

  // ---- Reading typed text ----
  // true and the value filled; or false, the value unchanged and the error
  // text "In <fieldName>: <message>". The value keeps the typed unit where
  // its kind has a text that reads back in it, else the unit of its
  // quantity: a note is a time in seconds or a frequency in hertz, a length
  // typed for a time seconds, a time typed for a length metres. A note is
  // checked against the domain as a number is.
  bool FromText(const std::string& input, const std::string& fieldName, std::string& error);
  // Nothing when ok is false already; on failure one "Input Error" box and ok cleared.
  void FromTextWithMessage(bool& ok, const std::string& input, const std::string& fieldName);
  // The same without a box: on failure ok is cleared and the error text returned.
  void FromTextWithError(bool& ok, const std::string& input, const std::string& fieldName, std::string& error);
  // Reads the number of a numeric kind (Factor .. Wave Position Count, Memory,
  // Weight) from typed text checked against domain; the double and the unit
  // read (FromText) are taken, the value's own domain stays. On failure, or for another
  // kind, one "Input Error" box, false, and the value as it was.
  bool SetNumberFromText(const std::string& input, const std::string& fieldName, TValueDomain checkDomain);

  // ---- XML element (ValueXML.cpp) ----
  // Appends a text element named name holding StoredText() to parent.
  void WriteXMLElement(const std::string& name, TXMLComplexElement* parent) const;
  // FromText of the element's text with the element's name as the field name;
  // line and column become the element's.
  bool FromXMLElement(TXMLItem* element, std::string& error, std::int32_t& line, std::int32_t& column);

 protected:
  TUnitKind unit;
  TValueDomain domain;
  TValueKind ValueKind;
  TValueKind declaredKind;
  double value;
  std::string text;

 private:
  // The parsers of the kinds: false with the bare message on failure.
  bool ParseText(const std::string& input, std::string& message);
  // The double that the number x typed in unit typed stands for (the kind's
  // conversion, its limits and the domain); false with the bare message.
  bool NumberInBaseUnit(double x, TUnitKind typed, double& parsed, std::string& message) const;
  // The double that the number text [first, last) of a text of this value
  // in unit typed reads back as; false where the reader refuses it.
  bool ReadsNumberBack(const char* first, const char* last, TUnitKind typed, double& back) const;

  // ---- Stored texts (ValueText.cpp) ----
  // The unit a value of this kind typed in unit typed keeps: typed where
  // the kind has a text in it that reads back in it, else the unit of the
  // kind's quantity.
  TUnitKind ReadUnit(TUnitKind typed) const;
  // ToText(precision, trimZeros), or StoredText() where stored is set.
  std::string TextOf(int precision, bool trimZeros, bool stored) const;
  // The number x (the value's own at first) and unit u (its own) that the
  // default text shows: x brought inside what the reader of the kind takes
  // (its limits, a phase of a turn for a count in degrees, whole samples
  // and integers; a number inside the domain too small for the unit at the
  // smallest the unit shows) and, where intoDomain is set, inside the
  // domain, at the nearest number there (an infinity first at the largest
  // number of its sign, no number at 0); u the plain number where a
  // logarithmic unit cannot show x, and the unit of the quantity where a
  // reciprocal unit would have to show 0. False where x stays outside the
  // domain or not finite.
  bool StoredForm(double& x, TUnitKind& u, bool intoDomain) const;
  // Whether text, made at precision from x in unit u, reads back inside the
  // domain as x or as one with the same text (a whole sample only as x), so
  // that it needs no further read-back. wideMargin: its number was rounded at ten significant digits
  // or fewer.
  bool ProvesItself(const std::string& text, double x, TUnitKind u, TValueKind format, int precision,
                    bool trimZeros, bool wideMargin) const;
  // The number of a text of this value in unit u as the reader reads it
  // (in the unit of the suffix, inside the domain); false where it does not
  // read, or where the text is not a number and the suffix of u.
  bool NumberReadBack(const std::string& text, TUnitKind u, double& back) const;
  bool TextReadsBack(const std::string& text) const;
  // The first text of x in unit u that reads back: the kind's digits, more
  // digits, the fewest that give the number, or a number moved inward.
  std::string ReadableText(double x, TUnitKind u, TValueKind format, int precision, bool trimZeros) const;
  // The text of the whole sample x that reads back as x itself, with the
  // fewest digits more than the kind's and of those the nearest to x
  // (StableText where none does).
  std::string SampleText(double x, TUnitKind u, TValueKind format, int precision, bool trimZeros) const;
  // ReadableText, read back and written again until the text stays.
  std::string StableText(double x, TUnitKind u, TValueKind format, int precision, bool trimZeros) const;
};

// The default domain of an internal kind: [-1,1] for Balance Angle, else All Values.
TValueDomain DefaultDomainOfValueKind(TValueKind kind);
// Internal kind derived from a declared kind.
TValueKind ValueKindOfDeclaredKind(TValueKind declaredKind);
