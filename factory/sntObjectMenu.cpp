/*
 * Builds the popup menu for whatever lies under a point as a table of visibility, enabling and
 * captions. FitObjectMenu starts from hidden items with default captions, hit-tests the factory
 * and lets one branch per object kind switch items on through the Fit helpers. Deletion and
 * run-time navigation are settled after that branch because they depend on what it decided. Items
 * passed through ShowIfIdle vanish while the engine is busy. The remaining functions find a place
 * for a new node and size its rectangle; the frame's menu runs the same placement search to enable
 * its add-node items.
 */
#include "factory/sntObjectMenu.h"

#include <algorithm>

#include "factory/sntInOut.h"
#include "factory/sntNode.h"
#include "factory/sntNodeInOut.h"
#include "factory/sntVocabulary.h"
#include "factory/unitSnt.h"

namespace {

// Indexed by sntObjectMenuItem, so the order must match the enum exactly. A missing entry would
// leave a null pointer at the end, which FitObjectMenu would then assign to a std::string.
const char* const designCaptions[pmuItemCount] = {
    "&Properties...",
    "Play &Sound",
    "Copy Sound to &Window",
    "Delete Sound",
    "&Navigate to Factory",
    "Navigate to &Runtime Factory",
    "Add &Connection",
    "Delete Connections",
    "Set Input &Values...",
    "Set Output &Values...",
    "Add &Builtin Node...",
    "Add &Factory Node...",
    "Add &Input...",
    "Add &Output...",
    "Add &Output and Input...",
    "Add &Input Operand 1",
    "Add &Input Operand 2",
    "Add &Output Operand 1",
    "Add &Output Operand 2",
    "Add &Output Operand 3",
    "Add &Output Operand 4",
    "Add P&aired Output",
    "Add Column Inputs and Outputs...",
    "S&ynchronize Inputs and Outputs with Factory",
    "&Sequence Inputs...",
    "Se&quence Output...",
    "Delete",
    "&Help Builtin",
};

// Zero also takes the plural; the callers disable the item in that case.
std::string DeleteConnectionCaption(int count) { return count == 1 ? "Delete Connection" : "Delete Connections"; }

// Shows the item only when the engine is idle, enabled as given.
void ShowIfIdle(TObjectMenu& menu, sntObjectMenuItem item, bool idle, bool enabled = true) {
  menu[item].Visible = idle;
  menu[item].Enabled = enabled;
}

// An input source (factory input, node output): connect when a target of its
// Wave-ness is not fed by it yet; delete by the number it feeds.
void FitSource(TObjectMenu& menu, const TSountoryInputSource& source, const TSountoryNode* ownNode, bool idle) {
  int others = 0;
  int fed = 0;
  // Fills both counters by reference: targets that could still be connected, and those already
  // fed. A null ownNode means the port belongs to the factory itself.
  source.CountTargets(others, fed, source.GetPort().GetValueDomType(), ownNode);
  ShowIfIdle(menu, pmuConnMake, idle, others > 0);
  menu[pmuConnMake].Caption = "Add &Connection";
  ShowIfIdle(menu, pmuConnDel, idle, fed > 0);
  menu[pmuConnDel].Caption = DeleteConnectionCaption(fed);
}

// An output target (factory output, node input): add or replace its one
// source when another of its Wave-ness exists; delete when connected.
void FitTarget(TObjectMenu& menu, const TSountoryOutputTarget& target, const TSountoryNode* ownNode, bool idle) {
  int count = 0;
  int connected = 0;
  target.CountSources(count, connected, target.GetPort().GetValueDomType(), ownNode);
  ShowIfIdle(menu, pmuConnMake, idle, count > 0);
  // A target keeps a single source, so connecting again replaces the old one and the caption says
  // so.
  menu[pmuConnMake].Caption = connected != 0 ? "Replace &Connection" : "Add &Connection";
  ShowIfIdle(menu, pmuConnDel, idle, connected != 0);
  menu[pmuConnDel].Caption = DeleteConnectionCaption(connected);
}

// Offers a run of numbered items, asking the callback for the caption and enabling of each. The
// enumerators of a group must stay consecutive: with first at pmuAddOutputOperand1, n = 3 reaches
// pmuAddOutputOperand3.
template <class Offer>
void FitGroupItems(TObjectMenu& menu, sntObjectMenuItem first, int count, bool idle, Offer offer) {
  for (int n = 1; n <= count; ++n) {
    auto& item = menu[static_cast<sntObjectMenuItem>(first + n - 1)];
    std::string caption;
    bool enabled = false;
    // While the engine is busy the callback is not even asked. A declined item stays hidden and
    // keeps its default caption.
    if (idle && offer(n, caption, enabled)) {
      item.Visible = true;
      item.Enabled = enabled;
      item.Caption = caption;
    }
  }
}

void FitFrame(TObjectMenu& menu, TUnitSountory& f, TSntPoint point, bool idle) {
  const int role = f.GetSntRoleKind();
  const bool iterator = IsIteratorRole(role);
  menu[pmuConnDel].Caption = "Delete Connections";
  ShowIfIdle(menu, pmuSetOutputValues, idle, f.OutputCount() > 0);
  // Testing idle first spares the search for a free place when the items would be hidden anyway.
  const bool fits = idle && CanPlaceNewNode(f, point);
  ShowIfIdle(menu, pmuAddBuiltinNode, idle, fits);
  ShowIfIdle(menu, pmuAddFactoryNode, idle, fits);
  ShowIfIdle(menu, pmuAddInput, idle);
  // Iterator roles get the combined output and input item instead of the plain output, so the two
  // never show together. Other roles see the plain item, but it is enabled only for sntRoleFree.
  ShowIfIdle(menu, pmuAddOutput, idle && !iterator, role == sntRoleFree);
  ShowIfIdle(menu, pmuAddOutputInput, idle && iterator);
  FitGroupItems(menu, pmuAddInputOperand1, 2, idle,
                [&](int n, std::string& c, bool& e) { return f.GetAddInputGroupMenuText(n, c, e); });
  FitGroupItems(menu, pmuAddOutputOperand1, 4, idle,
                [&](int n, std::string& c, bool& e) { return f.GetAddOutputGroupMenuText(n, c, e); });
  ShowIfIdle(menu, pmuAddColumnInputsOutputs, idle && role == sntRoleTableIterator);
  ShowIfIdle(menu, pmuSequenceInputs, idle, f.InputCount() > 0);
  ShowIfIdle(menu, pmuSequenceOutputs, idle, f.OutputCount() > 0);
  menu[pmuDelete].Enabled = false;
}

void FitNode(TObjectMenu& menu, TSountoryNode& node, bool idle) {
  const sntNodeKind kind = node.GetSntNodeKind();
  // Every kind except the builtin one counts as backed by a factory: those offer navigation and
  // synchronizing, builtins offer help instead. These three items do not depend on the idle state.
  const bool usesFactory = kind != sntNodeBuiltin;
  const bool counter = kind == sntNodeSimpleLoop;
  menu[pmuNavigateToDesigntimeFactory].Visible = usesFactory;
  const int connections = node.CountConnections();
  ShowIfIdle(menu, pmuConnDel, idle, connections > 0);
  menu[pmuConnDel].Caption = DeleteConnectionCaption(connections);
  ShowIfIdle(menu, pmuSetInputValues, idle, node.InputCount() > 0);
  ShowIfIdle(menu, pmuAddInput, idle);
  // A simple loop swaps this item for the combined one below. Mix loops and formula waves still
  // show it, but disabled.
  ShowIfIdle(menu, pmuAddOutput, idle && !counter, kind != sntNodeMixLoop && kind != sntNodeFormulaWave);
  ShowIfIdle(menu, pmuAddOutputInput, idle && counter);
  FitGroupItems(menu, pmuAddInputOperand1, 2, idle,
                [&](int n, std::string& c, bool& e) { return node.GetAddInputMenuText(n, c, e); });
  FitGroupItems(menu, pmuAddOutputOperand1, 4, idle,
                [&](int n, std::string& c, bool& e) { return node.GetAddOutputMenuText(n, c, e); });
  menu[pmuSynchronizeIOsWithFactory].Visible = usesFactory;
  menu[pmuHelpBuiltin].Visible = !usesFactory;
}

}  // namespace

const char* ObjectMenuCaption(sntObjectMenuItem item) { return designCaptions[item]; }

bool FindPlaceForNewNode(const TUnitSountory& factory, TSntPoint point, TSntRect& rectangle) {
  const TSntPoint p = factory.ToFactoryCoordinates(point);
  // Roughly centred on the point: (100, 60) gives left 83, top 49, right 118, bottom 72, which is
  // 35 by 23.
  rectangle = TSntRect{p.x - 17, p.y - 11, p.x + 18, p.y + 12};
  return factory.FindFreePlace(rectangle, 8, 8, p);
}

bool CanPlaceNewNode(const TUnitSountory& factory, TSntPoint point) {
  // Scratch result of the search; only whether a place was found matters here.
  TSntRect rectangle;
  return FindPlaceForNewNode(factory, point, rectangle);
}

TObjectMenu FitObjectMenu(TUnitSountory* factory, TSntPoint point, const TObjectMenuContext& context) {
  TObjectMenu menu;
  // Done before the hit test so that the early return also hands back a complete set of captions.
  for (int i = 0; i < pmuItemCount; ++i) menu.Items[i].Caption = designCaptions[i];
  menu[pmuNavigateToDesigntimeFactory].Caption =
      context.RuntimeShown ? "&Navigate to Designtime Factory" : "&Navigate to Factory";
  // Provisional: it stands when the point hits nothing, but a run-time node hit decides it anew at
  // the end.
  menu[pmuNavigateToRuntimeFactory].Visible = context.RuntimeShown;

  sntSountoryObject kind = sntSountoryObjectNone;
  TSountoryTouchable* object = nullptr;
  sntTouchPart part = sntTouchInside;
  if (factory == nullptr || !factory->PointInDesigntimeSntObject(point, kind, object, part, false) ||
      kind == sntSountoryObjectNone) {
    return menu;
  }
  menu.HitKind = kind;
  menu.HitObject = object;
  const bool idle = context.EngineIdle;
  const int role = factory->GetSntRoleKind();
  menu[pmuProperties].Visible = true;
  bool deletable = true;
  bool deletesGroup = false;
  switch (kind) {
    case sntSountoryObjectSountory:
      FitFrame(menu, *factory, point, idle);
      deletable = false;
      break;
    case sntSountoryObjectInput: {
      auto* input = dynamic_cast<TSountoryInput*>(object);
      FitSource(menu, *input, nullptr, idle);
      TSountoryOutput* paired = nullptr;
      // An input can gain a paired output only under an iterator role, when it has none yet and is
      // not part of the role's template. The found output itself is not needed.
      ShowIfIdle(menu, pmuAddPairedOutput,
                 idle && IsIteratorRole(role) && !factory->FindOutputOfInput(*input, paired) &&
                     !input->IsInTemplateOfRole(role));
      // Mode 0 forbids deletion and mode 2 means the whole group goes with the input; outputs use
      // the same codes.
      const int mode = factory->InputDeleteMode(*input);
      deletable = mode != 0;
      deletesGroup = mode == 2;
      break;
    }
    case sntSountoryObjectOutput: {
      auto* output = dynamic_cast<TSountoryOutput*>(object);
      FitTarget(menu, *output, nullptr, idle);
      const int mode = factory->OutputDeleteMode(*output);
      deletable = mode != 0;
      deletesGroup = mode == 2;
      break;
    }
    case sntSountoryObjectNode:
      FitNode(menu, *dynamic_cast<TSountoryNode*>(object), idle);
      break;
    case sntSountoryObjectNodeInput: {
      auto* input = dynamic_cast<TSountoryNodeInput*>(object);
      TSountoryNode* node = input->GetNode();
      // A port of a factory-backed node navigates like the node itself. The run-time check at the
      // end reads this flag back.
      menu[pmuNavigateToDesigntimeFactory].Visible = node->GetSntNodeKind() != sntNodeBuiltin;
      FitTarget(menu, *input, node, idle);
      TSountoryNodeOutput* paired = nullptr;
      ShowIfIdle(menu, pmuAddPairedOutput,
                 idle && node->GetSntNodeKind() == sntNodeSimpleLoop && !node->FindOutputOfInput(*input, paired) &&
                     !input->IsNodeKindEntry());
      const int state = node->TemplateStateOfInput(*input);
      // Ports that are not entries of the node kind can be deleted whatever their state; entries
      // need a nonzero template state, and state 2 removes their group.
      deletable = !input->IsNodeKindEntry() || state != 0;
      deletesGroup = state == 2;
      break;
    }
    case sntSountoryObjectNodeOutput: {
      auto* output = dynamic_cast<TSountoryNodeOutput*>(object);
      TSountoryNode* node = output->GetNode();
      menu[pmuNavigateToDesigntimeFactory].Visible = node->GetSntNodeKind() != sntNodeBuiltin;
      FitSource(menu, *output, node, idle);
      const int state = node->TemplateStateOfOutput(*output);
      deletable = !output->IsNodeKindEntry() || state != 0;
      deletesGroup = state == 2;
      break;
    }
    default:
      break;
  }
  // Runs after the switch and has the last word on Delete for each kind of object.
  menu[pmuDelete].Visible = idle;
  menu[pmuDelete].Enabled = deletable;
  menu[pmuDelete].Caption = deletesGroup ? "Delete Group" : "Delete";

  // Sound items only on a run-time port while no job runs.
  if (context.RuntimeShown && !context.JobRunning && context.RuntimePortHit) {
    menu[pmuPlaySound].Visible = context.RuntimePortHasSoundObject;
    menu[pmuCopySoundToWindow].Visible = context.RuntimePortHasSoundObject;
    menu[pmuDeleteSound].Visible = context.RuntimePortHoldsSound;
  }
  if (context.RuntimeShown && context.RuntimeNodeHit) {
    // Reuses the visibility set in the switch as the test for a factory-backed node, so this must
    // come after it.
    const bool factoryNode =
        (kind == sntSountoryObjectNode || kind == sntSountoryObjectNodeInput || kind == sntSountoryObjectNodeOutput) &&
        menu[pmuNavigateToDesigntimeFactory].Visible;
    // Replaces the provisional value: over a run-time node the item shows only while the engine is
    // not idle and the node's run-time object is in the tree.
    menu[pmuNavigateToRuntimeFactory].Visible = !idle && factoryNode && context.RuntimeNodeInTree;
  }
  return menu;
}

// The rectangle is carried from step to step, so each fit starts from the previous one. The size
// is tested after fitting, so the final size is applied before returning.
void GrowNodeRect(const TUnitSountory& factory, TSntRect& rectangle, int width, int height) {
  int w = 40;
  int h = 30;
  for (;;) {
    factory.FitNodeHeight(h, rectangle);
    factory.FitNodeWidth(w, rectangle);
    if (w >= width && h >= height) return;
    // The cap makes the last step land on the wanted size: with height 68, h goes from 60 to 68,
    // not 70. Its lower bound keeps a small request from shrinking the start size, and a side that
    // is done waits for the other.
    w = std::min(w + 10, std::max(width, 40));
    h = std::min(h + 10, std::max(height, 30));
  }
}

// Works on a copy, so the node keeps its rectangle until the caller stores the result. Two ports
// on the longer side give 50, raised to 68; four give 100. Without a factory the rectangle comes
// back unchanged.
TSntRect FittedNodeRect(const TSountoryNode& node, int textWidth, int textHeight) {
  TSntRect rectangle = node.GetRectangle();
  int height = 25 * std::max(node.InputCount(), node.OutputCount());
  if (height < 69) height = 68;
  if (const TUnitSountory* factory = node.GetFactory())
    GrowNodeRect(*factory, rectangle, std::max(170, textWidth), std::max(height, textHeight));
  return rectangle;
}
