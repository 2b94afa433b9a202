// String actions: joining texts, testing and measuring them, taking and
// replacing a part of a text by positions counted from either end,
// splitting at a separator or a position, and converting between numbers
// and text. Texts are the 8-bit texts the factory values hold; positions
// count characters from 1.
#include <algorithm>
#include <cstdint>
#include <string>

#include "factory/runtime/actions/BuiltinActions.h"
#include "factory/runtime/actions/BuiltinFamilies.h"
#include "factory/runtime/actions/BuiltinRun.h"
#include "foundation/Values/NumberFormat.h"
#include "foundation/Values/NumericAlg.h"

namespace {

const std::string stringName = "String";
const std::string startName = "Start Position";
const std::string startDirectionName = "Start Position from Direction";
const std::string lengthName = "Length";
const std::string endName = "End Position";
const std::string endDirectionName = "End Position from Direction";
const std::string replaceName = "Replace String";
const std::string toSplitName = "String To Split";

// The most digits Convert Value to String writes on either side of the
// point: every digit asked for is written, so a count must stay small.
constexpr int maxDigitCount = 255;

bool StrConcat(TBuiltinRun& run, const TExpressionOperands& operands, TSountoryValue& result) {
  if (!CheckOperandsSameType(operands.Values->Count(), operands.Values->Data(), run.Node.GetMandatoryIOs(),
                             run.Error)) {
    return false;
  }
  TSountoryValue::Concat(result, operands.Values->Count(), operands.Values->Data());
  return true;
}

bool StringIsEmpty(TBuiltinRun& run) {
  TSountoryValue value;
  if (!run.Value(stringName, value)) return false;
  TSountoryValue::StringIsEmpty(value);
  run.SetValue("Is Empty", value);
  return true;
}

bool LengthOfString(TBuiltinRun& run) {
  TSountoryValue value;
  if (!run.Value(stringName, value)) return false;
  TSountoryValue::StringLength(value);
  run.SetValue(lengthName, value);
  return true;
}

// A position counted from the start (direction 1) or, for any other
// direction, from the end: the last character is 1 from the end.
bool Position(TBuiltinRun& run, const std::string& name, const std::string& directionName, long long length,
              long long& position) {
  std::int32_t given = 0;
  double direction = 0.0;
  if (!run.Integer(name, given) || !run.Number(directionName, direction)) return false;
  position = direction == 1.0 ? given : length - given + 1;
  return true;
}

// The characters start..end that Sub String takes and Replace String
// replaces, from the position inputs: a missing end follows from the start
// and "Length", a missing start from the end and "Length"; without either
// the text's first or last character bounds it.
bool PartOfText(TBuiltinRun& run, const TSountoryValue& text, long long& start, long long& end) {
  const auto length = static_cast<long long>(text.IsEmpty() ? 0 : text.GetText().size());
  start = 0;
  end = -1;
  if (run.HasValue(startName)) {
    if (!Position(run, startName, startDirectionName, length, start)) return false;
    start = std::min(std::max(start, 1LL), length);
  }
  if (run.HasValue(endName)) {
    if (!Position(run, endName, endDirectionName, length, end)) return false;
    end = std::min(std::max(end, 0LL), length);
  }
  if (run.HasValue(lengthName)) {
    std::int32_t count = 0;
    if (!run.Integer(lengthName, count)) return false;
    if (end == -1) {
      end = start + count - 1;
    } else if (start == 0) {
      start = end - count + 1;
    }
  }
  if (start == 0) start = 1;
  if (end == -1) end = length;
  return true;
}

// Positions as the value's operations take them, held at 32 bits.
int Held(long long position) { return static_cast<int>(std::clamp<long long>(position, INT32_MIN, INT32_MAX)); }

bool SubString(TBuiltinRun& run) {
  TSountoryValue value;
  long long start = 0;
  long long end = 0;
  if (!run.Value(stringName, value) || !PartOfText(run, value, start, end)) return false;
  // A start before the text takes as many characters as start..end counts,
  // from the first one on.
  if (start < 1) {
    end += 1 - start;
    start = 1;
  }
  TSountoryValue::SubString(value, Held(start), Held(end));
  run.SetValue("Substring", value);
  return true;
}

bool ReplaceString(TBuiltinRun& run) {
  TSountoryValue value;
  TSountoryValue replacement;
  long long start = 0;
  long long end = 0;
  if (!run.Value(stringName, value) || !PartOfText(run, value, start, end)) return false;
  if (run.Input(replaceName) != nullptr && !run.Value(replaceName, replacement)) return false;
  TSountoryValue::ReplaceString(value, Held(start), Held(end), replacement);
  run.SetValue(stringName, value);
  return true;
}

// An optional digit count: its value, or the default without one. Counts
// outside low..255 fail (every digit asked for is written).
bool DigitCount(TBuiltinRun& run, const std::string& name, std::int32_t low, std::int32_t fallback,
                std::int32_t& count) {
  count = fallback;
  if (!run.HasValue(name)) return true;
  if (!run.Integer(name, count)) return false;
  if (count < low || count > maxDigitCount) {
    run.Error = "Input \"" + name + "\" must be a number from " + std::to_string(low) + " to " +
                std::to_string(maxDigitCount) + ".";
    return false;
  }
  return true;
}

bool ConvertValueToString(TBuiltinRun& run) {
  TSountoryValue value;
  if (!run.Value("Value", value)) return false;
  std::int32_t minBefore = 1;
  std::string text;
  switch (value.GetValueKind()) {
    case GHDFactor: {
      std::int32_t minAfter = 0;
      std::int32_t maxAfter = 18;
      if (!DigitCount(run, "Min Digits Before", 1, 1, minBefore) ||
          !DigitCount(run, "Min Digits After", 0, 0, minAfter) ||
          !DigitCount(run, "Max Digits After", 0, 18, maxAfter)) {
        return false;
      }
      if (maxAfter < minAfter) {
        run.Error = "Input \"Min Digits After\" must not be greater than input \"Max Digits After\".";
        return false;
      }
      text = FormatFixed(value.Number(), minBefore, minAfter, maxAfter);
      break;
    }
    case GHDInteger:
      if (!DigitCount(run, "Min Digits Before", 1, 1, minBefore)) return false;
      text = FormatFixed(value.Number(), minBefore, 0, 0);
      break;
    case GHDEmpty: break;
    default: run.Error = "wrong type: sntValue.ValueKind, internal error"; return false;
  }
  run.SetValue(stringName, TSountoryValue(text, GHDString));
  return true;
}

bool SplitString(TBuiltinRun& run) {
  if (!run.HasValue(toSplitName)) {
    run.SetValue("String Item", TSountoryValue());
    run.SetValue("String Rest", TSountoryValue());
    return true;
  }
  TSountoryValue text;
  TSountoryValue separator;
  std::int32_t direction = 0;
  if (!run.Value(toSplitName, text) || !run.Value("Separator", separator) ||
      !run.Integer("Separator from Direction", direction)) {
    return false;
  }
  // A direction that is neither from the start nor from the end splits
  // nothing: the item is Empty and the rest the whole text.
  TSountoryValue item;
  if (direction == 1 || direction == 2) TSountoryValue::SplitString(text, separator, direction, item);
  run.SetValue("String Item", item);
  run.SetValue("String Rest", text);
  return true;
}

bool ConvertStringToInteger(TBuiltinRun& run) {
  TSountoryValue value;
  if (!run.Value(stringName, value)) return false;
  const std::string text = value.IsEmpty() ? std::string() : value.GetText();
  TSountoryValue integer(GHDInteger);
  std::string reason;
  if (!integer.FromText(text, stringName, reason)) {
    run.Error = "Cannot convert string value\"" + text + "\" to a integer: " + reason;
    return false;
  }
  run.SetValue("Integer", integer);
  return true;
}

bool SplitStringAtPos(TBuiltinRun& run) {
  TSountoryValue text;
  double position = 0.0;
  std::int32_t direction = 0;
  if (run.Input(toSplitName) != nullptr && !run.Value(toSplitName, text)) return false;
  if (!run.Number("Position", position) || !run.Integer("Position from Direction", direction)) return false;
  TSountoryValue left;
  TSountoryValue right;
  TSountoryValue::SplitStringAtPos(text, position, direction, left, right);
  run.SetValue("String Left", left);
  run.SetValue("String Right", right);
  return true;
}

}  // namespace

void RegisterStringActions(TBuiltinActionTable& table) {
  // A single operand leaves "Expression" Empty.
  table.RegisterExpression(builtinStrConcat, TOperandShape::both, StrConcat);
  table.RegisterOwn(builtinStringIsEmpty, StringIsEmpty);
  table.RegisterOwn(builtinLengthOfString, LengthOfString);
  table.RegisterOwn(builtinSubString, SubString);
  table.RegisterOwn(builtinReplaceString, ReplaceString);
  table.RegisterOwn(builtinConvertValue2String, ConvertValueToString);
  table.RegisterOwn(builtinSplitString, SplitString);
  table.RegisterOwn(builtinConvertStringToInteger, ConvertStringToInteger);
  table.RegisterOwn(builtinSplitStringAtPos, SplitStringAtPos);
}
