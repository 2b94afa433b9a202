/*
 * Creates ports on a factory's frame or on one of its nodes, where a null node means the factory
 * throughout. A new port gets the first free name and a height computed from the pointer's y
 * within the owner's rectangle. The pointers come back in a TSntNewPorts, which DeletePorts uses
 * to undo the addition. The paired outputs instead copy an existing input and are not returned.
 */
#include "factory/sntAddPorts.h"

#include "factory/sntInOut.h"
#include "factory/sntNode.h"
#include "factory/sntNodeInOut.h"
#include "factory/unitSnt.h"

namespace {

bool InputTaken(const TUnitSountory& f, const TSountoryNode* node, const std::string& name) {
  return node != nullptr ? node->FindInput(name) != nullptr : f.FindInput(name) != nullptr;
}
bool OutputTaken(const TUnitSountory& f, const TSountoryNode* node, const std::string& name) {
  return node != nullptr ? node->FindOutput(name) != nullptr : f.FindOutput(name) != nullptr;
}

}  // namespace

std::string FreePortName(const TUnitSountory& factory, const TSountoryNode* node, sntAddPortsWhat what) {
  // Indexed by the value of sntAddPortsWhat, so the order here must match the enum.
  const char* const bases[] = {"Input", "Output", "Input and Output"};
  const std::string base = bases[what];
  auto taken = [&](const std::string& name) {
    // A side counts only if a port is added to it; for both, the name must be free among inputs
    // and outputs alike.
    return (what != addOutput && InputTaken(factory, node, name)) ||
           (what != addInput && OutputTaken(factory, node, name));
  };
  std::string name = base;
  // Numbering starts at 2, as the plain base is the first: with "Input" and "Input 2" taken, the
  // result is "Input 3".
  for (int n = 2; taken(name); ++n) name = base + " " + std::to_string(n);
  return name;
}

TSntNewPorts AddPortsAt(TUnitSountory& factory, TSountoryNode* node, TSntPoint point, sntAddPortsWhat what) {
  const TSntRect r = node != nullptr ? node->GetViewRect() : factory.GetRectangle();
  const double height = HeightFromY(point.y, r.Top, r.Bottom);
  const std::string name = FreePortName(factory, node, what);
  TSntNewPorts made;
  if (node != nullptr) {
    // Input and output made together share one name and height; the one not asked for stays null.
    if (what != addOutput) made.Input = new TSountoryNodeInput(name, node, height, GHDWave, 0, true);
    if (what != addInput) made.Output = new TSountoryNodeOutput(name, node, height, GHDWave, 0, true, waveNodeMemNone);
  } else {
    if (what != addOutput)
      made.Input = new TSountoryInput(name, &factory, height, false, true, GHDWave, 0, "", waveNodeMemNone, true, -1);
    if (what != addInput)
      made.Output = new TSountoryOutput(name, &factory, height, false, true, GHDWave, 0, "", true, -1);
  }
  return made;
}

void DeletePorts(TSntNewPorts& ports) {
  delete ports.Input;
  delete ports.Output;
  // The pointers are cleared so that a second call deletes nothing.
  ports = TSntNewPorts{};
}

void AddPairedOutput(TSountoryInput& input) {
  auto* output = new TSountoryOutput(input.GetName(), input.GetFactory(), 0.0, false, true, input.GetValueDomType(),
                                     input.GetValueDomain(), input.GetDescription(), true, -1);
  // The height of 0.0 given above is only provisional; the input's position replaces it here.
  output->SetPosition(input.GetPosition());
}

void AddPairedOutput(TSountoryNodeInput& input) {
  auto* output = new TSountoryNodeOutput(input.GetName(), input.GetNode(), 0.0, input.GetValueDomType(),
                                         input.GetValueDomain(), true, waveNodeMemNone);
  output->SetPosition(input.GetPosition());
}
