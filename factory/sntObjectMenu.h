// The object popup of the factories window as plain data: which items show,
// which are enabled and their captions, fitted to the object under the
// pointer, the engine's state and the shown runtime. The window turns the
// result into its menu; every command hit-tests the point again.
#pragma once

#include <array>
#include <string>

#include "factory/sntGeometry.h"
#include "factory/sntTouchable.h"

class TUnitSountory;

// The items of the object popup, in menu order.
enum sntObjectMenuItem : int {
  pmuProperties,
  pmuPlaySound,
  pmuCopySoundToWindow,
  pmuDeleteSound,
  pmuNavigateToDesigntimeFactory,
  pmuNavigateToRuntimeFactory,
  pmuConnMake,
  pmuConnDel,
  pmuSetInputValues,
  pmuSetOutputValues,
  pmuAddBuiltinNode,
  pmuAddFactoryNode,
  pmuAddInput,
  pmuAddOutput,
  pmuAddOutputInput,
  pmuAddInputOperand1,
  pmuAddInputOperand2,
  pmuAddOutputOperand1,
  pmuAddOutputOperand2,
  pmuAddOutputOperand3,
  pmuAddOutputOperand4,
  pmuAddPairedOutput,
  pmuAddColumnInputsOutputs,
  pmuSynchronizeIOsWithFactory,
  pmuSequenceInputs,
  pmuSequenceOutputs,
  pmuDelete,
  pmuHelpBuiltin,
  pmuItemCount
};

struct TObjectMenuItemState {
  bool Visible = false;
  bool Enabled = true;
  std::string Caption;
};

// What the fitting needs beyond the factory and the point.
struct TObjectMenuContext {
  bool RuntimeShown = false;
  // The job engine is in its idle state.
  bool EngineIdle = true;
  // A job runs (the engine may be neither idle nor running, e.g. waiting).
  bool JobRunning = false;
  // The run-time hit at the point: a run-time port, whether it has a sound
  // object and whether it holds a sound.
  bool RuntimePortHit = false;
  bool RuntimePortHasSoundObject = false;
  bool RuntimePortHoldsSound = false;
  // A run-time node or node port was hit and the run-time object made for
  // its node is in the runtime tree.
  bool RuntimeNodeHit = false;
  bool RuntimeNodeInTree = false;
};

struct TObjectMenu {
  std::array<TObjectMenuItemState, pmuItemCount> Items;
  // What the point hit in the design (sntSountoryObjectNone for nothing).
  sntSountoryObject HitKind = sntSountoryObjectNone;
  TSountoryTouchable* HitObject = nullptr;
  TObjectMenuItemState& operator[](sntObjectMenuItem item) { return Items[item]; }
  const TObjectMenuItemState& operator[](sntObjectMenuItem item) const { return Items[item]; }
};

// The design captions of the items (the group items before fitting).
const char* ObjectMenuCaption(sntObjectMenuItem item);

// Fits the menu to what lies at the view point of the factory (null: none).
TObjectMenu FitObjectMenu(TUnitSountory* factory, TSntPoint point, const TObjectMenuContext& context);

// The 35 x 23 rectangle around the view point in frame coordinates, moved to
// a free place within 10 pixels of it; false when there is none.
bool FindPlaceForNewNode(const TUnitSountory& factory, TSntPoint point, TSntRect& rectangle);
// Whether a new node fits at the view point (nothing is moved).
bool CanPlaceNewNode(const TUnitSountory& factory, TSntPoint point);

class TSountoryNode;
// Grows a new node's rectangle around its place: from 40 x 30 by 10 pixels,
// the height and then the width fitted at each step (centred, inside the
// frame and, unless nodes overlap, between the neighbours), up to the size.
void GrowNodeRect(const TUnitSountory& factory, TSntRect& rectangle, int width, int height);
// A new node's rectangle after its dialog: grown to 170 wide and 25 pixels
// per port of its longer side, at least 68 high, and to the size its texts
// need where that is larger.
TSntRect FittedNodeRect(const TSountoryNode& node, int textWidth = 0, int textHeight = 0);
