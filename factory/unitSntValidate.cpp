// Checking a factory before it runs, and finding what the user points at in
// its design view.
#include "factory/FactoryMainWindow.h"
#include "factory/sntNodeUseFactory.h"
#include "factory/unitTable.h"
#include "factory/unitSnt.h"
#include "foundation/guialg.h"
#include "foundation/quoted.h"

namespace {
std::string InNode(const TSountoryNode& node) { return "In Node " + Quoted(node.GetName()) + ": "; }
}  // namespace

// Stops at the first mandatory output that has neither a connection nor a value, so message names
// one output even if several lack them.
bool TUnitSountory::CheckMandatoryOutputs(std::string& message) const {
  for (const TSountoryOutput* output = FirstOutput(); output != nullptr; output = output->GetNext()) {
    if (output->IsMandatory() && !output->IsConnectedOrHasValue()) {
      message = "Output " + Quoted(output->GetName()) + " is mandatory.";
      return false;
    }
  }
  return true;
}

bool TUnitSountory::Validate(int stamp, std::string& message) {
  // Once per pass: a factory that uses itself, directly or through others,
  // is done when it comes round again.
  if (stamp == ValidationStamp) return true;
  // The stamp is set before the nodes are visited, not at the end. If A uses B and B uses A, the
  // second call on A finds its stamp and returns at once; set later, the two would call each other
  // without end.
  ValidationStamp = stamp;

  // Loops among the nodes are ruled out before any used factory is followed or any node is
  // checked.
  if (!TSountoryNode::CheckLoopsOfNodes(FirstNode(), message)) return false;

  for (TSountoryNode* node = FirstNode(); node != nullptr; node = node->GetNext()) {
    if (!node->UsesFactory()) continue;
    auto* user = static_cast<TSountoryNodeUseFactory*>(node);
    // The used factory must be resolved before it can be validated, and it gets the same stamp, so
    // it belongs to this pass. Each level puts its own node in front of the message, so an error
    // two factories down reads as a path from the outermost node inwards.
    if (!user->ResolveUsedFactory(message) || !user->ValidateUsedFactory(stamp, message)) {
      message = InNode(*node) + message;
      return false;
    }
  }

  if (Role == sntRoleTableIterator) {
    TUnitTable* table = FactoryMainWindow().FindTableDocument(TableName);
    // The table is held weakly through its Life, which the table ends when it is destroyed. When
    // no table is found the old pointer is cleared as well, so an earlier table is not kept after
    // a failure.
    TableDocument = table != nullptr ? TWeakPointer<TUnitTable>(table, table->Life) : TWeakPointer<TUnitTable>();
    if (table == nullptr) {
      message = "Table " + Quoted(TableName) + " not found.";
      return false;
    }
  }

  if (!CheckMandatoryOutputs(message)) return false;

  for (const TSountoryNode* node = FirstNode(); node != nullptr; node = node->GetNext()) {
    if (!node->ValidateInputs(message)) {
      message = InNode(*node) + message;
      return false;
    }
  }
  // A second loop, so that the inputs of all nodes have passed before the first ValidateNode runs.
  for (const TSountoryNode* node = FirstNode(); node != nullptr; node = node->GetNext()) {
    if (!node->ValidateNode(message)) {
      message = InNode(*node) + message;
      return false;
    }
  }
  return true;
}

bool TUnitSountory::CheckBeforeRun() {
  std::string message;
  // Each check takes a new stamp. With the previous one, Validate would take the factory as done
  // and return true without looking.
  if (Validate(FactoryMainWindow().NextPassStamp(), message)) return true;
  ShowSinkMessage("Cannot run Soundfactor " + Quoted(Name) + " : Validation failed:\n" + message,
                  "Unable to run Soundfactory", TMessageIcon::error);
  return false;
}

void TUnitSountory::ValidateAndReport() {
  std::string message;
  if (!Validate(FactoryMainWindow().NextPassStamp(), message)) {
    ShowSinkMessage(message, "Validation failed", TMessageIcon::information);
  }
}

bool TUnitSountory::PointIn(TSntPoint point, double& distance, sntTouchPart& part) const {
  return Layout.PointIn(point, distance, part);
}

bool TUnitSountory::PointInDesigntimeSntObject(TSntPoint point, sntSountoryObject& kind, TSountoryTouchable*& object,
                                               sntTouchPart& part, bool forDragging) {
  // Only hits nearer than this count, so best still equals none exactly when nothing was hit.
  const double none = 1000.0;
  double best = none;
  kind = sntSountoryObjectNone;
  object = nullptr;
  const auto consider = [&](TSountoryTouchable& candidate) {
    double distance = 0.0;
    sntTouchPart hitPart = sntTouchInside;
    // The comparison is strict, so on equal distance the candidate tried first wins. A node's
    // inputs and outputs come before the node, and the factory's frame comes last: if a node input
    // and its node are both hit at 3.0, the input is returned.
    if (candidate.PointIn(point, distance, hitPart) && distance < best) {
      best = distance;
      kind = candidate.GetSntSountoryObject();
      object = &candidate;
      part = hitPart;
    }
  };
  for (TSountoryNode* node = FirstNode(); node != nullptr; node = node->GetNext()) {
    for (TSountoryNodeInput* input = node->FirstInput(); input != nullptr; input = input->GetNext()) consider(*input);
    for (TSountoryNodeOutput* output = node->FirstOutput(); output != nullptr; output = output->GetNext()) {
      consider(*output);
    }
    consider(*node);
  }
  for (TSountoryInput* input = FirstInput(); input != nullptr; input = input->GetNext()) consider(*input);
  for (TSountoryOutput* output = FirstOutput(); output != nullptr; output = output->GetNext()) consider(*output);
  consider(*this);

  // Only dragging narrows the result; otherwise a hit on any part of the frame is reported as
  // found. A left, top or inner hit counts as no hit at all.
  if (kind == sntSountoryObjectSountory && forDragging) {
    // The frame is resized at its right and bottom edges only.
    switch (part) {
      case sntTouchLeft:
      case sntTouchTop:
      case sntTouchTopLeft:
      case sntTouchInside:
        kind = sntSountoryObjectNone;
        object = nullptr;
        return false;
      // A corner with one movable edge is reduced to that edge: the top right corner drags only
      // the right side, the bottom left one only the bottom.
      case sntTouchTopRight: part = sntTouchRight; break;
      case sntTouchBottomLeft: part = sntTouchBottom; break;
      default: break;
    }
  }
  return best != none;
}
