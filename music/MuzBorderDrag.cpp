#include "music/MuzBorderDrag.h"

#include <algorithm>

#include "foundation/Values/NumericAlg.h"
#include "music/MuzStave.h"

namespace {

// The change d of a room of size room, held to the rooms a music file keeps.
int Held(int room, int d) { return std::clamp(d, kMinStaveRoom - room, std::max(0, kMaxStaveRoom - room)); }

}  // namespace

void TStaveBorderDrag::Start(TNoteStave* staff, int y) {
  Dragging = true;
  LastY = y;
  Staff = staff;
  OddToggle = true;
}

bool TStaveBorderDrag::Move(bool leftButton, bool rightButton, int y) {
  if (!leftButton && !rightButton) {
    Dragging = false;
    return false;
  }
  int up = TruncToInt(Staff->GetRoomUp().GetValue());
  int down = TruncToInt(Staff->GetRoomDown().GetValue());
  const int yDiff = y - LastY;
  if (leftButton && rightButton) {
    // Both rooms change: the middle line moves by about half the distance,
    // the odd pixel going to each room in turn.
    int diffUp = yDiff / 2;
    int diffDown = yDiff / 2;
    if (yDiff % 2 != 0) {
      const int small = yDiff / 2;
      const int large = yDiff - small;
      const bool upLarge = (yDiff > 0) == OddToggle;
      diffUp = upLarge ? large : small;
      diffDown = upLarge ? small : large;
      OddToggle = !OddToggle;
    }
    // A room that would shrink below its minimum hands the rest to the other.
    if (diffUp < kMinStaveRoom - up) {
      diffDown += diffUp - (kMinStaveRoom - up);
      diffUp = kMinStaveRoom - up;
    }
    if (diffDown < kMinStaveRoom - down) {
      diffUp += diffDown - (kMinStaveRoom - down);
      diffDown = kMinStaveRoom - down;
    }
    diffUp = Held(up, diffUp);
    diffDown = Held(down, diffDown);
    up += diffUp;
    down += diffDown;
    LastY += diffUp + diffDown;
  } else if (leftButton) {
    // The lower room: the staff's symbols stay where they are.
    const int d = Held(down, yDiff);
    down += d;
    LastY += d;
  } else {
    // The upper room: the middle line and the symbols move with the border.
    const int d = Held(up, yDiff);
    up += d;
    LastY += d;
  }
  Staff->GetRoomUp().SetValue(up);
  Staff->GetRoomDown().SetValue(down);
  return true;
}
