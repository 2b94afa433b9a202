/*
 * Converts action numbers to names and back through one table expanded from the action list, so a
 * name's index is its action number. Names must match exactly, including case.
 */
#include "frame/ActionIds.h"

namespace {
const char* const actionNames[] = {
#define BRUMAPHON_ACTION_NAME(name) #name,
    BRUMAPHON_ACTIONS(BRUMAPHON_ACTION_NAME)
#undef BRUMAPHON_ACTION_NAME
};
static_assert(sizeof(actionNames) / sizeof(actionNames[0]) == ActionCount);
}  // namespace

std::string ActionName(int action) {
  if (action < 0 || action >= ActionCount) return std::string();
  return actionNames[action];
}

int ActionOfName(const std::string& name) {
  for (int i = 0; i < ActionCount; ++i) {
    if (name == actionNames[i]) return i;
  }
  return -1;
}
