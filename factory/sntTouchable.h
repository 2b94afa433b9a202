// TSountoryTouchable: the base of everything the factories window draws and
// lets the user point at (the factory frame, inputs, outputs, nodes and their
// ports, design-time and run-time alike): a hit test, an object kind, a hint
// text and the highlight state it is drawn in.
#pragma once

#include <cstdint>
#include <string>

#include "factory/sntGeometry.h"

enum sntSountoryObject : unsigned char {
  sntSountoryObjectNone = 0,      // nothing was hit
  sntSountoryObjectSountory = 1,  // the factory frame
  sntSountoryObjectInput = 2,
  sntSountoryObjectOutput = 3,
  sntSountoryObjectNode = 4,
  sntSountoryObjectNodeInput = 5,
  sntSountoryObjectNodeOutput = 6,
};

// The part of a rectangle under a point.
enum sntTouchPart : unsigned char {
  sntTouchLeft = 0,
  sntTouchTop = 1,
  sntTouchRight = 2,
  sntTouchBottom = 3,
  sntTouchTopLeft = 4,
  sntTouchTopRight = 5,
  sntTouchBottomRight = 6,
  sntTouchBottomLeft = 7,
  sntTouchInside = 8,
};

// How an object is highlighted.
enum sntTouchState : std::uint16_t {
  sntTouchNormal = 0,          // its own colour
  sntTouchUnderMouse = 1,
  sntTouchMatchesAlways = 2,   // a connection target whose values always match
  sntTouchMatchesPartly = 3,
  sntTouchMatchesNever = 4,
  sntTouchNotConnectable = 5,
};

class TSountoryTouchable {
 public:
  TSountoryTouchable() = default;
  virtual ~TSountoryTouchable() = default;

  // Does the point lie within the object's reach? distance and part say how
  // near it is and which part of the object it hits.
  virtual bool PointIn(TSntPoint point, double& distance, sntTouchPart& part) const = 0;
  virtual sntSountoryObject GetSntSountoryObject() const = 0;
  // The text the window shows as the object's hint; none in the base.
  virtual std::string HintText() const { return {}; }

  sntTouchState GetTouchState() const { return touchState; }
  void SetTouchState(sntTouchState state) { touchState = state; }

 protected:
  sntTouchState touchState = sntTouchNormal;
};

// The highlight colour (0x00BBGGRR) of the touchable's state 1..5; any other
// state shows the assertion box and answers black.
std::uint32_t TouchColour(const TSountoryTouchable& touchable);
