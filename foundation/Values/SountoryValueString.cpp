// Text operations of factory values. Positions count from 1 and never reach
// outside the text.
#include <algorithm>
#include <string>

#include "foundation/Values/NumericAlg.h"
#include "foundation/Values/SountoryValue.h"
#include "foundation/guialg.h"

void TSountoryValue::Concat(TSountoryValue& result, int count, const TSountoryValue operands[]) {
  if (AnyEmpty(count, operands)) {
    result.ValueKind = GHDEmpty;
    return;
  }
  // Without operands there is no kind to take over, so result stays as it came.
  if (count <= 0) return;
  const TValueKind ValueKind = operands[0].ValueKind;
  GUI_ASSERT(valueKindInternalStore[ValueKind] == internalStoreString);
  // Gathered apart from result, so an operand that is the same object as result is still read
  // whole.
  std::string joined;
  for (int i = 0; i < count; ++i) joined += operands[i].text;
  result.ValueKind = ValueKind;
  result.text = std::move(joined);
}

// An Empty value stays Empty and is not the same as a value that holds an empty text, which gives
// 1.
void TSountoryValue::StringIsEmpty(TSountoryValue& value) {
  if (value.IsEmpty()) return;
  value.ValueKind = GHDBoolean;
  value.value = value.text.empty() ? 1.0 : 0.0;
}

void TSountoryValue::StringLength(TSountoryValue& value) {
  if (value.IsEmpty()) return;
  value.ValueKind = GHDInteger;
  // Counts bytes, so a character stored in several bytes counts more than once.
  value.value = static_cast<double>(value.text.size());
}

// Both ends are included: 2 to 4 of "abcdef" gives "bcd". A range wholly outside the text, or one
// with end before start, leaves an empty text of the same kind.
void TSountoryValue::SubString(TSountoryValue& value, int start, int end) {
  if (value.IsEmpty()) return;
  const long long length = static_cast<long long>(value.text.size());
  const long long first = std::max<long long>(start, 1);
  const long long last = std::min<long long>(end, length);
  if (last < first) {
    value.text.clear();
  } else {
    value.text = value.text.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
  }
}

void TSountoryValue::ReplaceString(TSountoryValue& value, int start, int end, const TSountoryValue& replacement) {
  if (value.IsEmpty()) return;
  const long long length = static_cast<long long>(value.text.size());
  // A first of length + 1 appends, and a last of first - 1 removes nothing and so inserts. In
  // "abcd", start 3 and end 2 with "X" give "abXcd", while start 2 and end 3 give "aXd".
  const long long first = std::clamp<long long>(start, 1, length + 1);
  const long long last = std::min<long long>(std::max<long long>(end, first - 1), length);
  std::string replaced = value.text.substr(0, static_cast<std::size_t>(first - 1));
  // An Empty replacement only deletes the range.
  if (!replacement.IsEmpty()) replaced += replacement.text;
  replaced += value.text.substr(static_cast<std::size_t>(last));
  value.text = std::move(replaced);
}

void TSountoryValue::SplitString(TSountoryValue& text, const TSountoryValue& separator, int direction,
                                 TSountoryValue& item) {
  item = TSountoryValue();
  if (text.IsEmpty()) return;
  if (direction != 1 && direction != 2) {
    GUI_ASSERT(false);
    return;
  }
  const std::string& sep = separator.IsEmpty() ? std::string() : separator.text;
  // An empty separator counts as not found, because a search for it would match without using up
  // any text. Direction 1 splits at the first match, direction 2 at the last.
  const std::size_t at = sep.empty() ? std::string::npos : direction == 1 ? text.text.find(sep) : text.text.rfind(sep);
  if (at == std::string::npos) {
    item = TSountoryValue(text.text, GHDString);
    // The last item takes all that remains and text turns Empty, which tells a repeating caller
    // that nothing is left. "a,b" gives "a", then "b" with text Empty; "a," leaves an empty text
    // and so yields one more, empty item.
    text.ValueKind = GHDEmpty;
    text.text.clear();
    return;
  }
  std::string before = text.text.substr(0, at);
  std::string after = text.text.substr(at + sep.size());
  if (direction == 1) {
    item = TSountoryValue(before, GHDString);
    text.text = std::move(after);
  } else {
    item = TSountoryValue(after, GHDString);
    text.text = std::move(before);
  }
}

void TSountoryValue::SplitStringAtPos(const TSountoryValue& text, double position, int direction,
                                      TSountoryValue& left, TSountoryValue& right) {
  const std::string whole = text.IsEmpty() ? std::string() : text.text;
  const long long length = static_cast<long long>(whole.size());
  double split = 0;
  if (direction == 1) split = position;
  // Direction 2 counts from the end: "abcde" with position 2 splits at 3 into "abc" and "de". For
  // directions other than 1 and 2 the split stays 0 and right gets the whole text.
  if (direction == 2) split = static_cast<double>(length) - position;
  // Clamped to 32 bits before truncation, then held inside the text.
  const long long n = std::clamp<long long>(TruncToInt(split), 0, length);
  left = TSountoryValue(whole.substr(0, static_cast<std::size_t>(n)), GHDString);
  right = TSountoryValue(whole.substr(static_cast<std::size_t>(n)), GHDString);
}
