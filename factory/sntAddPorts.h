// The new inputs and outputs the factories window's popup adds to a factory
// or a node at the pointer: free names, the place along the border, Wave
// typed and mandatory; and the paired output that copies an input.
#pragma once

#include <string>

#include "factory/sntGeometry.h"
#include "factory/sntTouchable.h"

class TSountoryAlgInputOutput;
class TSountoryInput;
class TSountoryNode;
class TSountoryNodeInput;
class TUnitSountory;

enum sntAddPortsWhat : int { addInput = 0, addOutput = 1, addInputAndOutput = 2 };

// What was made (either may be none); deleting them undoes the command.
struct TSntNewPorts {
  TSountoryAlgInputOutput* Input = nullptr;
  TSountoryAlgInputOutput* Output = nullptr;
};

// "Input", "Input 2", ... (likewise "Output", "Input and Output") free on
// the side, or on both sides for an input and output, of the factory or the
// node (null: the factory).
std::string FreePortName(const TUnitSountory& factory, const TSountoryNode* node, sntAddPortsWhat what);

// Adds the ports at the content point's height on the frame (node null) or
// on the node.
TSntNewPorts AddPortsAt(TUnitSountory& factory, TSountoryNode* node, TSntPoint point, sntAddPortsWhat what);
// Deletes what AddPortsAt made.
void DeletePorts(TSntNewPorts& ports);

// A factory output of the input's name, place, types and description.
void AddPairedOutput(TSountoryInput& input);
// A node output of the node input's name, place and types.
void AddPairedOutput(TSountoryNodeInput& input);
