// The repeatable groups of inputs and outputs that the builtin actions'
// templates share: the operands of the arithmetic, logic and text actions,
// the channels of the combining actions, the choices of the switches, the
// directories of a path, and the column groups of the table actions (by name
// and value, and those made per table column). Several groups bear the same
// name; the member type or the per-column flag tells them apart.
#pragma once

#include <memory>

#include "factory/Templsnt.h"

struct TSharedNodeGroups {
  using Group = std::shared_ptr<const TTemplateSountoryInOutGroup>;

  // "Operand" of All Computable Values, twice: one for the sums and products,
  // one for the means.
  Group operand;
  Group operandMean;
  Group operandBoolean;
  Group operandAllValues;
  Group operandString;
  Group mixChannel;
  Group concatChannel;
  Group choiceWave;
  Group choiceValue;
  Group value;
  Group wave;
  Group insertDirectories;
  // The table groups whose columns are named by an input.
  Group filter;
  Group insert;
  Group update;
  Group selectedNames;
  Group selectedValues;
  Group aggregatedNames;
  Group aggregatedValues;
  // The table groups made per column by the column dialog.
  Group columnFilter;
  Group columnSelected;
  Group columnAggregated;
  Group columnUpdate;
  Group columnInsert;
};

// Makes the groups, in the order above, with their members.
TSharedNodeGroups BuildSharedNodeGroups();
