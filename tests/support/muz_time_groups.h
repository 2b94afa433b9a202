// What every edit keeps on one staff of a single part (MuzStaffChecks.h):
// an empty text when the staff is well formed, else its first fault.
#pragma once

#include <string>

#include "music/MuzStaffChecks.h"

inline std::string TimeGroupFault(const TSinglePartMuz* part, const TNoteStave* staff) {
  TStaffFault fault;
  return FindStaffFault(part, staff, fault) ? fault.Reason : std::string();
}
