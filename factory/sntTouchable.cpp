#include "factory/sntTouchable.h"

#include "foundation/guialg.h"

std::uint32_t TouchColour(const TSountoryTouchable& touchable) {
  switch (touchable.GetTouchState()) {
    case sntTouchUnderMouse: return 0xC0E0F0;
    case sntTouchMatchesAlways: return 0x00FFC0;
    case sntTouchMatchesPartly: return 0x00E0FF;
    case sntTouchMatchesNever: return 0x0080FF;
    case sntTouchNotConnectable: return 0x000000;
    default: break;
  }
  // State 0 keeps the object's own colour: the caller must not ask for it.
  GUI_ASSERT(touchable.GetTouchState() >= sntTouchUnderMouse && touchable.GetTouchState() <= sntTouchNotConnectable);
  return 0x000000;
}
