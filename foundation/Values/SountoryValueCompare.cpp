// Chained comparisons, minimum, maximum and means of factory values.
#include <cmath>

#include "foundation/Values/SountoryValue.h"
#include "foundation/guialg.h"

namespace {

bool StoresText(const TSountoryValue& value) {
  const TValueKind kind = value.GetValueKind();
  return kind < BasicValueKindCount && valueKindInternalStore[kind] == internalStoreString;
}

// -1, 0 or 1 as later stands below, level with or above earlier: texts in
// byte order, otherwise numbers.
int Order(const TSountoryValue& earlier, const TSountoryValue& later, bool texts) {
  if (texts) {
    const int c = later.GetText().compare(earlier.GetText());
    return (c > 0) - (c < 0);
  }
  return (later.Number() > earlier.Number()) - (later.Number() < earlier.Number());
}

// The orders (bit 0 below, bit 1 level, bit 2 above) a neighbouring pair
// may have for the comparison to hold; 0 for an action that compares nothing.
int AllowedOrders(BuiltinAction action) {
  switch (action) {
    case builtinUnequal: return 0b101;
    case builtinEqual: return 0b010;
    case builtinGreater: return 0b100;
    case builtinGreaterEqual: return 0b110;
    case builtinLesser: return 0b001;
    case builtinLesserEqual: return 0b011;
    default: return 0;
  }
}

}  // namespace

void TSountoryValue::Compare(TSountoryValue& result, BuiltinAction action, int count,
                             const TSountoryValue operands[]) {
  if (AnyEmpty(count, operands)) {
    result.ValueKind = GHDEmpty;
    return;
  }
  result.ValueKind = GHDBoolean;
  const int allowed = AllowedOrders(action);
  if (allowed == 0) {
    GUI_ASSERT(false);
    return;
  }
  const bool texts = count > 0 && StoresText(operands[0]);
  // Unequal holds as soon as one pair differs; the others fail at the first
  // pair that breaks them.
  const bool any = action == builtinUnequal;
  bool holds = !any;
  for (int i = 1; i < count; ++i) {
    const bool pair = ((allowed >> (Order(operands[i - 1], operands[i], texts) + 1)) & 1) != 0;
    if (pair == any) {
      holds = any;
      break;
    }
  }
  result.value = holds ? 1.0 : 0.0;
}

void TSountoryValue::MinMax(TSountoryValue& result, BuiltinAction action, int count,
                            const TSountoryValue operands[]) {
  if (AnyEmpty(count, operands)) {
    result.ValueKind = GHDEmpty;
    return;
  }
  if (action != builtinMinimum && action != builtinMaximum) {
    GUI_ASSERT(false);
    return;
  }
  if (count <= 0) return;
  const bool texts = StoresText(operands[0]);
  const int wanted = action == builtinMinimum ? -1 : 1;
  int best = 0;
  for (int i = 1; i < count; ++i) {
    if (Order(operands[best], operands[i], texts) == wanted) best = i;
  }
  result.ValueKind = operands[0].ValueKind;
  if (texts) {
    result.text = operands[best].text;
  } else {
    result.value = operands[best].value;
  }
}

bool TSountoryValue::Mean(TSountoryValue& result, BuiltinAction action, int count, const TSountoryValue operands[],
                          std::string& error) {
  if (action != builtinMeanValue && action != builtinLogMeanValue) {
    GUI_ASSERT(false);
    return true;
  }
  if (count > 0) result.ValueKind = operands[0].ValueKind;
  if (count <= 0 || AnyEmpty(count, operands)) {
    result.ValueKind = GHDEmpty;
    return true;
  }
  if (action == builtinMeanValue) {
    double sum = 0.0;
    for (int i = 0; i < count; ++i) sum += operands[i].value;
    result.value = sum / count;
    return true;
  }
  double product = 1.0;
  for (int i = 0; i < count; ++i) product *= operands[i].value;
  if (count == 1) {
    result.value = product;
    return true;
  }
  if (product < 0) {
    error = "Cannot take a Log Mean Value of values whose product is negative.";
    return false;
  }
  result.value = product == 0.0 ? 0.0 : std::exp((1.0 / count) * std::log(product));
  return true;
}
