/*
 * Keeps the table that leads from an action code to the function carrying it out. Registrations
 * pass through Claim, which turns away codes outside the table and reports a code wanted by two
 * families, before the function pointer is stored. The table is built once, on first use, and the
 * executor then looks up an entry by code and acts on its family.
 */
#include "factory/runtime/actions/BuiltinActions.h"

#include "factory/runtime/actions/BuiltinFamilies.h"
#include "foundation/guialg.h"

namespace {

bool Valid(int code) { return code >= 0 && code < TBuiltinActionTable::CodeCount; }

// A code is in one family only; registering it twice is a programming error.
TBuiltinActionEntry* Claim(TBuiltinActionEntry* entries, BuiltinAction code, TBuiltinFamily family) {
  if (!Valid(code)) {
    TGuiAlg().AssertionFailed("code <= 130", "BuiltinActions", __LINE__);
    return nullptr;
  }
  TBuiltinActionEntry& entry = entries[code];
  // Claiming a code again for the same family is allowed, since an expression code may register
  // once per operand shape.
  if (entry.Family != TBuiltinFamily::unset && entry.Family != family) {
    TGuiAlg().AssertionFailed("one family per action", "BuiltinActions", __LINE__);
  }
  entry.Family = family;
  return &entry;
}

}  // namespace

void TBuiltinActionTable::RegisterResult(BuiltinAction code, TResultAction action) {
  if (TBuiltinActionEntry* entry = Claim(entries, code, TBuiltinFamily::result)) entry->Result = action;
}

void TBuiltinActionTable::RegisterOwn(BuiltinAction code, TOwnAction action) {
  if (TBuiltinActionEntry* entry = Claim(entries, code, TBuiltinFamily::own)) entry->Own = action;
}

void TBuiltinActionTable::RegisterExpression(BuiltinAction code, TOperandShape shape, TExpressionAction action) {
  // Each shape has its own slot, so registering one leaves the others; the same shape again
  // replaces its function.
  TBuiltinActionEntry* entry = Claim(entries, code, TBuiltinFamily::expression);
  if (entry == nullptr) return;
  switch (shape) {
    case TOperandShape::both:
      entry->WithBoth = action;
      break;
    case TOperandShape::onlyA:
      entry->WithOnlyA = action;
      break;
    case TOperandShape::none:
      entry->WithNone = action;
      break;
  }
}

// The family mark alone matters: left unset, the executor would refuse the action with an error.
void TBuiltinActionTable::RegisterNothing(BuiltinAction code) { Claim(entries, code, TBuiltinFamily::nothing); }

const TBuiltinActionEntry& TBuiltinActionTable::Entry(int code) const {
  // A shared default entry lets callers take a reference for any code without a range check.
  static const TBuiltinActionEntry unset;
  return Valid(code) ? entries[code] : unset;
}

TBuiltinActionEntry TBuiltinActionTable::Replace(BuiltinAction code, const TBuiltinActionEntry& entry) {
  // Claim is bypassed here, so an entry may change family; passing the returned entry back
  // restores the old state.
  if (!Valid(code)) return {};
  const TBuiltinActionEntry previous = entries[code];
  entries[code] = entry;
  return previous;
}

TBuiltinActionTable& BuiltinActions() {
  // A function-local static is initialised once, even when threads arrive together.
  static TBuiltinActionTable table = [] {
    TBuiltinActionTable built;
    RegisterSoundMakingActions(built);
    RegisterSoundEditingActions(built);
    RegisterSoundManipulatingActions(built);
    RegisterSoundFilterActions(built);
    RegisterSoundCombiningActions(built);
    RegisterWaveMeasurementActions(built);
    RegisterMemoryActions(built);
    RegisterArithmeticActions(built);
    RegisterMathematicsActions(built);
    RegisterBooleanActions(built);
    RegisterChoiceActions(built);
    RegisterStringActions(built);
    RegisterFileActions(built);
    RegisterTableActions(built);
    return built;
  }();
  return table;
}
