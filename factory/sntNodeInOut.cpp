/*
 * Places the inputs and outputs of a node on its border and ties their lifetime to the node's
 * lists. Inputs sit on the left edge and outputs on the right, at a stored height that is turned
 * into a y position from the node's current view rectangle, so they follow when the node moves or
 * is resized. Each entry joins its node's list in its constructor and leaves it in its destructor.
 * Questions that depend on the kind of node, such as whether an entry is mandatory, are passed to
 * the node.
 */
#include "factory/sntNodeInOut.h"

#include "factory/sntInOut.h"
#include "factory/sntNode.h"
#include "factory/unitSnt.h"

// Does not link the entry: inputs and outputs live in separate typed lists, so the derived
// constructors do that.
TSountoryNodeInputOutput::TSountoryNodeInputOutput(const std::string& name, TSountoryNode* node, double height,
                                                   int valueDomKind, int valueDomain, bool mandatory)
    : TSountoryAlgInputOutput(height, valueDomKind, valueDomain, name, mandatory), Node(node) {}

TSntGlyphSizes TSountoryNodeInputOutput::GetGlyphSizes() const {
  if (touchState == sntTouchNormal || touchState == sntTouchNotConnectable) return {6, 4, 5, 9};
  return {8, 6, 8, 11};
}

int TSountoryNodeInputOutput::GetBorderY(const TSntRect& rectangle) const {
  // The entry moves between 8 below the top and 7 above the bottom: a node from 100 to 200 gives
  // 108 to 193. SetPositionFromY and ConnectPointAt use the same margins, and all three must
  // change together, or a dragged entry would not land where it was dropped.
  return BorderY(GetHeight(), rectangle.Top + 8, rectangle.Bottom - 7, true);
}

TUnitSountory* TSountoryNodeInputOutput::GetFactory() const { return Node->GetFactory(); }

std::string TSountoryNodeInputOutput::GetDisplayName() const { return Node->GetName() + "." + Name; }

int TSountoryNodeInputOutput::GetBorderPosition() const { return GetBorderY(Node->GetViewRect()); }

void TSountoryNodeInputOutput::SetPositionFromY(int y) {
  const TSntRect r = Node->GetViewRect();
  SetHeight(HeightFromY(y, r.Top + 8, r.Bottom - 7));
}

// The name is left out because the merge has already paired the entries by name, and the mandatory
// flag because the kept entry takes it over.
bool TSountoryNodeInputOutput::SameSignature(const TSountoryNodeInputOutput& other) const {
  return ValueDomType == other.ValueDomType && ValueDomain == other.ValueDomain;
}

bool TSountoryNodeInputOutput::PointInAt(int x, TSntPoint point, double& distance, sntTouchPart& part) const {
  return PointNear(point, x, GetBorderY(Node->GetViewRect()), 8.0, 6.0, distance, part);
}

TSntPoint TSountoryNodeInputOutput::ConnectPointAt(bool rightSide) const {
  const TSntRect r = Node->GetViewRect();
  return {rightSide ? r.Right : r.Left, BorderY(GetHeight(), r.Top + 8, r.Bottom - 7, false)};
}

// ---- Node inputs ----

TSountoryNodeInput::TSountoryNodeInput(const std::string& name, TSountoryNode* node, double height, int valueDomKind,
                                       int valueDomain, bool mandatory)
    : TSountoryNodeInputOutput(name, node, height, valueDomKind, valueDomain, mandatory) {
  // Appending puts the input last, so the list keeps the order in which the inputs were made.
  node->AppendInput(this);
}

// TSntList::DeleteAll relies on this unlinking: it deletes the first entry until the list is
// empty, and would otherwise delete the same object again.
TSountoryNodeInput::~TSountoryNodeInput() { Node->RemoveInput(this); }

bool TSountoryNodeInput::PointIn(TSntPoint point, double& distance, sntTouchPart& part) const {
  return PointInAt(Node->GetViewRect().Left, point, distance, part);
}

std::string TSountoryNodeInput::HintText() const { return TargetValueHint(*this); }

bool TSountoryNodeInput::IsMandatory() const { return Node->IsInputMandatory(*this); }

// Tells the inputs that belong to the node kind itself from the others. The names are compared
// exactly, so they must stay equal to those the inputs are made with. "Count" gives true on a
// simple loop or mix loop node but false on a Formula Wave node.
bool TSountoryNodeInput::IsNodeKindInput() const {
  switch (Node->GetSntNodeKind()) {
    case sntNodeBuiltin: return true;
    case sntNodeMixLoop: return Name == "Wave" || Name == "Count";
    case sntNodeFormulaWave:
      return Name == "Time Length" || Name == "Wave Count Length" || Name == "Steps" || Name == "Sample Frequency" ||
             Name == "Bytes per Sample";
    case sntNodeSimpleLoop:
    case sntNodeTableSimpleLoop: return Name == "Count";
    default: return false;
  }
}

TSountoryValue TSountoryNodeInput::GetEditValue() const { return TargetEditValue(*this); }

bool TSountoryNodeInput::CheckLoop(std::string& message) { return Node->CheckLoopsFrom(this, message); }

void TSountoryNodeInput::SetUsedFactoryInput(TSountoryInput* input) {
  // The link is weak and bound to the Life of the used factory's input, which can go before this
  // node does. Passing null clears the link.
  UsedFactoryInput =
      input != nullptr ? TWeakPointer<TSountoryInput>(input, input->Life) : TWeakPointer<TSountoryInput>();
}

// ---- Node outputs ----

TSountoryNodeOutput::TSountoryNodeOutput(const std::string& name, TSountoryNode* node, double height, int valueDomKind,
                                         int valueDomain, bool mandatory, std::uint8_t waveNodeMemKind)
    : TSountoryNodeInputOutput(name, node, height, valueDomKind, valueDomain, mandatory) {
  SetMemKindChecked(waveNodeMemKind, valueDomKind);
  node->AppendOutput(this);
}

TSountoryNodeOutput::~TSountoryNodeOutput() {
  Node->RemoveOutput(this);
  // Targets elsewhere may still name this output as their source, so the factory clears them
  // before the memory goes. An input needs no such step, since it holds its source itself.
  if (TUnitSountory* factory = Node->GetFactory()) factory->DisconnectSource(this);
}

bool TSountoryNodeOutput::PointIn(TSntPoint point, double& distance, sntTouchPart& part) const {
  return PointInAt(Node->GetViewRect().Right, point, distance, part);
}

bool TSountoryNodeOutput::IsMandatory() const { return Node->IsOutputMandatory(*this); }

// Unlike for inputs, no output name is singled out for the other node kinds.
bool TSountoryNodeOutput::IsNodeKindOutput() const { return Node->GetSntNodeKind() == sntNodeBuiltin; }

void TSountoryNodeOutput::SetUsedFactoryOutput(TSountoryOutput* output) {
  UsedFactoryOutput =
      output != nullptr ? TWeakPointer<TSountoryOutput>(output, output->Life) : TWeakPointer<TSountoryOutput>();
}
