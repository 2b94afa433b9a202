// What the edits under test keep on one staff of a single part
// (MuzStaffChecks.h): an empty text when the staff is well formed and no voice overlaps itself,
// else its first fault.
#pragma once

#include <string>

#include "music/MuzStaffChecks.h"

inline std::string TimeGroupFault(const TSinglePartMuz* part, const TNoteStave* staff) {
  TStaffFault fault;
  if (FindStaffFault(part, staff, fault) || FindVoiceOverlap(part, staff, fault)) return fault.Reason;
  return std::string();
}
