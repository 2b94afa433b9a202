/*
 * Builds the object menu of the factories window, fits it to what lies under the drag point and
 * runs the chosen command. The constructor makes an action for each item and ties Fit to the
 * menu's opening; Fit gathers engine and runtime state through Context and applies the captions,
 * visibility and enabling that FitObjectMenu returns. A click enters Execute, which finds the
 * object anew through Rehit and passes it with its kind to a handler. Handlers change the current
 * factory, mark it modified through Changed, ChangedFrom or SetModified, and repaint. Fitting and
 * command share the window's drag point and current factory, so both must stay the same between
 * opening and click.
 */
#include "factory/ui/FactoryObjectPopup.h"

#include <QAction>
#include <QMenu>
#include <memory>

#include "factory/runtime/sntRuntimeEngine.h"
#include "factory/runtime/sntRuntimeSource.h"
#include "factory/sntAddPorts.h"
#include "factory/sntInOut.h"
#include "factory/sntNodeBuiltin.h"
#include "factory/sntNodeInOut.h"
#include "factory/sntNodeUseFactory.h"
#include "factory/ui/DSntBuiltinNodeProps.h"
#include "factory/ui/DSntIOSequence.h"
#include "factory/ui/DSntInOut.h"
#include "factory/ui/DSntSountoryProps.h"
#include "factory/ui/DSntUserNodeProps.h"
#include "factory/ui/DSntValuesTypes.h"
#include "factory/ui/FactoryDrawing.h"
#include "factory/ui/FormSountories.h"
#include "factory/ui/NodeTexts.h"
#include "factory/sntVocabulary.h"
#include "factory/unitSnt.h"
#include "foundation/guialg.h"
#include "platform/help.h"
#include "platform/modaldialog.h"

namespace {

// Separators follow these items.
bool SeparatorAfter(int item) {
  switch (item) {
    case pmuProperties:
    case pmuDeleteSound:
    case pmuNavigateToRuntimeFactory:
    case pmuSetOutputValues:
    case pmuAddFactoryNode:
    case pmuSynchronizeIOsWithFactory:
    case pmuSequenceOutputs:
    case pmuDelete:
      return true;
    default:
      return false;
  }
}

// Without an engine the state counts as idle, so the menu and the property dialogs behave as they
// do when no job runs.
RuntimeEngineState CurrentEngineState() {
  TRuntimeEngine* engine = TRuntimeEngine::Current();
  return engine != nullptr ? engine->GetState() : engineIdle;
}

// Gives the node itself for a node and the owning node for one of its ports; for other kinds there
// is none. The kind must be the one the hit test returned with the object, because the port cast
// is dereferenced at once. Callers that accept only the node itself must check the kind as well.
TSountoryNode* NodeOf(sntSountoryObject kind, TSountoryTouchable* object) {
  switch (kind) {
    case sntSountoryObjectNode:
      return dynamic_cast<TSountoryNode*>(object);
    case sntSountoryObjectNodeInput:
    case sntSountoryObjectNodeOutput:
      return dynamic_cast<TSountoryNodeInputOutput*>(object)->GetNode();
    default:
      return nullptr;
  }
}

}  // namespace

// Most actions map straight to 1024 plus their number, so action 5 gives 1029. The listed ones map
// by their position in the array instead, so reordering it changes their topics.
int BuiltinHelpContext(int action) {
  constexpr int newWaveActions[] = {36, 90, 91, 92, 93, 94};
  for (int i = 0; i < 6; ++i) {
    // Action 36 at position 0 gives 1050 and action 91 at position 2 gives 1052, the same contexts
    // as actions 26 and 28 get from the plain rule below.
    if (action == newWaveActions[i]) return 1024 + 26 + i;
  }
  return 1024 + action;
}

// The window is the Qt parent of both this object and the menu, and so deletes them. Actions are
// stored at the index of their item value; Fit, Action and the click handlers rely on that match.
TFactoryObjectPopup::TFactoryObjectPopup(TFormFactories& owner) : QObject(&owner), window(owner) {
  menu = new QMenu(&owner);
  for (int i = 0; i < pmuItemCount; ++i) {
    const auto item = static_cast<sntObjectMenuItem>(i);
    actions[i] = menu->addAction(QString::fromLatin1(ObjectMenuCaption(item)));
    QObject::connect(actions[i], &QAction::triggered, this, [this, item] { Execute(item); });
    if (SeparatorAfter(i)) menu->addSeparator();
  }
  // QMenu emits aboutToShow before it appears, so the callback below need only pop the menu up and
  // the items are already fitted when the user sees them.
  QObject::connect(menu, &QMenu::aboutToShow, this, [this] { Fit(); });
  window.ShowObjectPopup = [this](QPoint screenPoint) { menu->popup(screenPoint); };
}

// Collects the facts FitObjectMenu needs beyond the design object itself: what the engine is
// doing, whether a runtime is shown and what the runtime holds at the drag point. Without a shown
// runtime the hit test is skipped, kind stays none and the port and node fields keep their
// defaults.
TObjectMenuContext TFactoryObjectPopup::Context() const {
  TObjectMenuContext context;
  const RuntimeEngineState state = CurrentEngineState();
  context.EngineIdle = state == engineIdle;
  // A requested stop still counts as a running job until the engine leaves that state.
  context.JobRunning = state == engineRunning || state == engineStopRequested;
  TSountoryRuntime* runtime = window.GetShownRuntime();
  context.RuntimeShown = runtime != nullptr;
  TUnitSountory* f = window.GetCurrentFactory();
  sntSountoryObject kind = sntSountoryObjectNone;
  TSountoryTouchable* object = nullptr;
  sntTouchPart part = sntTouchInside;
  if (runtime != nullptr && f != nullptr &&
      f->PointInDesigntimeSntObject(window.GetDragPoint(), kind, object, part, false)) {
    // The hit test works on the design objects, which the runtime view draws with the same
    // geometry; the twin is the matching port in the shown runtime. When neither side of the twin
    // exists, the hit is not treated as a runtime port.
    const TRuntimePortTwin twin = RuntimeTwinOf(object, runtime);
    if (twin.Source != nullptr || twin.Target != nullptr) {
      context.RuntimePortHit = true;
      context.RuntimePortHasSoundObject = twin.Source != nullptr ? twin.Source->HasSound() : twin.Target->HasSound();
      context.RuntimePortHoldsSound = context.RuntimePortHasSoundObject;
    }
  }
  // A node's own runtime, when it made one that the tree holds.
  if (runtime != nullptr && f != nullptr &&
      (kind == sntSountoryObjectNode || kind == sntSountoryObjectNodeInput || kind == sntSountoryObjectNodeOutput)) {
    // A hit on a node's input or output counts as a hit on the node, so its runtime can be reached
    // from its ports too.
    context.RuntimeNodeHit = true;
    context.RuntimeNodeInTree =
        window.FindRuntimeTreeItem(window.RuntimeMadeByNodeAt(window.GetDragPoint())) != nullptr;
  }
  return context;
}

// Ends a drag or a connection in progress first, so that the menu does not open in the middle of
// one. The result is kept in fitted, which Fitted hands out.
void TFactoryObjectPopup::Fit() {
  window.EndDragAndConnect();
  fitted = FitObjectMenu(window.GetCurrentFactory(), window.GetDragPoint(), Context());
  for (int i = 0; i < pmuItemCount; ++i) {
    const TObjectMenuItemState& state = fitted.Items[i];
    actions[i]->setText(QString::fromLatin1(state.Caption));
    actions[i]->setVisible(state.Visible);
    actions[i]->setEnabled(state.Enabled);
  }
  // Must follow the loop, because it overrides the enabling just set there: Properties is
  // available whenever something was hit, also while a job runs, when its dialogs open as not
  // editable.
  actions[pmuProperties]->setEnabled(fitted.HitKind != sntSountoryObjectNone);
}

// Clears both results before the test, so a miss never leaves stale values with the caller. It
// succeeds for whatever object is hit and does not compare its kind with the fitted one, which is
// why handlers check the kind themselves.
bool TFactoryObjectPopup::Rehit(sntSountoryObject& kind, TSountoryTouchable*& object) const {
  kind = sntSountoryObjectNone;
  object = nullptr;
  sntTouchPart part = sntTouchInside;
  TUnitSountory* f = window.GetCurrentFactory();
  const bool hit = f != nullptr && f->PointInDesigntimeSntObject(window.GetDragPoint(), kind, object, part, false);
  GUI_ASSERT(hit);
  return hit;
}

// Marks the factory modified without comparing texts, for commands that act directly and have no
// dialog to cancel. Use ChangedFrom where the command may turn out to change nothing.
void TFactoryObjectPopup::Changed() {
  if (TUnitSountory* f = window.GetCurrentFactory()) f->SetModified();
  window.InvalidateView();
}

std::string TFactoryObjectPopup::FileTextNow() const {
  TUnitSountory* f = window.GetCurrentFactory();
  return f != nullptr ? f->FileText() : std::string();
}

// Compares the whole file text with the earlier copy, which must be taken before the change. Equal
// texts leave the modified mark as it was; they do not clear it.
void TFactoryObjectPopup::ChangedFrom(const std::string& before) {
  TUnitSountory* f = window.GetCurrentFactory();
  if (f != nullptr && f->FileText() != before) f->SetModified();
  window.InvalidateView();
}

// The runtime navigation is handled before Rehit, because Rehit asserts on empty space, where that
// item is allowed. The other items need a hit; on a miss the view is only repainted.
void TFactoryObjectPopup::Execute(sntObjectMenuItem item) {
  // Shown over empty space too: the run-time hit decides, and nothing there does nothing.
  if (item == pmuNavigateToRuntimeFactory) {
    window.NavigateToRuntimeFactory();
    return;
  }
  sntSountoryObject kind;
  TSountoryTouchable* object;
  if (!Rehit(kind, object)) {
    window.InvalidateView();
    return;
  }
  switch (item) {
    case pmuProperties:
      Properties(kind, object);
      break;
    case pmuAddBuiltinNode:
      AddBuiltinNode(kind);
      break;
    case pmuAddFactoryNode:
      AddFactoryNode(kind);
      break;
    case pmuAddInput:
    case pmuAddOutput:
    case pmuAddOutputInput:
      // Passes the offset from pmuAddInput, 0, 1 or 2, which AddInputOutput casts to
      // sntAddPortsWhat. The three menu items must therefore stay adjacent and in the order of
      // that enumeration.
      AddInputOutput(kind, object, item - pmuAddInput);
      break;
    case pmuAddPairedOutput:
      AddPaired(kind, object);
      break;
    case pmuAddColumnInputsOutputs:
      GUI_ASSERT(kind == sntSountoryObjectSountory);
      if (kind == sntSountoryObjectSountory) AddColumnInputsOutputs();
      window.InvalidateView();
      break;
    case pmuDelete:
      window.DeleteObject(kind, object);
      break;
    case pmuConnMake:
      window.BeginConnectAtDragPoint();
      break;
    case pmuConnDel:
      DeleteConnections(kind, object);
      break;
    case pmuAddInputOperand1:
    case pmuAddInputOperand2:
      // Turns the item into a group number counted from 1: pmuAddInputOperand2 gives 2. The
      // outputs below work the same way up to 4, so the operand items must stay consecutive.
      AddGroup(kind, object, true, item - pmuAddInputOperand1 + 1);
      break;
    case pmuAddOutputOperand1:
    case pmuAddOutputOperand2:
    case pmuAddOutputOperand3:
    case pmuAddOutputOperand4:
      AddGroup(kind, object, false, item - pmuAddOutputOperand1 + 1);
      break;
    case pmuNavigateToDesigntimeFactory:
      NavigateToFactory(NodeOf(kind, object));
      break;
    case pmuSynchronizeIOsWithFactory: {
      auto* node = dynamic_cast<TSountoryNodeUseFactory*>(NodeOf(kind, object));
      GUI_ASSERT(node != nullptr && kind == sntSountoryObjectNode);
      // NodeOf also answers for a port, so the kind is tested too: synchronising is accepted on
      // the node itself only.
      if (node != nullptr && kind == sntSountoryObjectNode) {
        node->SynchroniseWithFactoryByName();
        Changed();
      } else {
        window.InvalidateView();
      }
      break;
    }
    case pmuHelpBuiltin: {
      auto* node = dynamic_cast<TSountoryNodeBuiltin*>(NodeOf(kind, object));
      GUI_ASSERT(node != nullptr);
      if (node != nullptr) ShowHelpContext(BuiltinHelpContext(node->GetAction()));
      break;
    }
    case pmuDeleteSound:
      DeleteSound(object);
      break;
    case pmuPlaySound:
      UseRuntimeSound(object, PlaySound);
      break;
    case pmuCopySoundToWindow:
      UseRuntimeSound(object, CopySoundToWindow);
      break;
    case pmuSetInputValues:
    case pmuSetOutputValues:
      // One handler serves both items: the flag selects the input values of a node when true and
      // the output values of the factory when false.
      EditValues(kind, object, item == pmuSetInputValues);
      break;
    case pmuSequenceInputs:
    case pmuSequenceOutputs: {
      GUI_ASSERT(kind == sntSountoryObjectSountory);
      if (kind != sntSountoryObjectSountory) break;
      // The dialog changes the factory itself.
      TDlgSntIOSequence dialog(&window, item == pmuSequenceInputs ? sntSountoryObjectInput : sntSountoryObjectOutput,
                               window.GetCurrentFactory());
      ShowModalDialog(&dialog);
      window.InvalidateView();
      break;
    }
    default:
      break;
  }
}

bool TFactoryObjectPopup::EditBuiltinNode(TSountoryNodeBuiltin* node, bool editable) {
  TDlgSntBuiltinNodeProps dialog(&window, editable, node, ToolBarPicture, FillTableNames);
  return ShowModalDialog(&dialog) == QDialog::Accepted;
}

bool TFactoryObjectPopup::EditPorts(TSountoryAlgInputOutput* port, TSountoryAlgInputOutput* counterpart,
                                    bool editable) {
  TDlgSntInputOutputProps dialog(&window, editable, port, counterpart);
  return ShowModalDialog(&dialog) == QDialog::Accepted;
}

// Opens the dialog that suits the kind and records a change only after OK and only if the file
// text differs. While the engine is not idle the dialogs are opened as not editable.
void TFactoryObjectPopup::Properties(sntSountoryObject kind, TSountoryTouchable* object) {
  const bool editable = CurrentEngineState() == engineIdle;
  TUnitSountory* f = window.GetCurrentFactory();
  // In an iterator factory an input may have a paired output; the port dialog then receives both.
  // In other roles the pair is not looked up and the dialog gets the one port.
  const bool iterator = IsIteratorRole(f->GetSntRoleKind());
  const std::string before = f->FileText();
  bool accepted = false;
  switch (kind) {
    case sntSountoryObjectSountory: {
      TDlgSntSountoryProps dialog(&window, editable, f, FillTableNames, CheckNameFree);
      dialog.SetEditNameDialogText = SetEditNameDialogText;
      accepted = ShowModalDialog(&dialog) == QDialog::Accepted;
      break;
    }
    case sntSountoryObjectNode:
      if (auto* node = dynamic_cast<TSountoryNodeBuiltin*>(object)) accepted = EditBuiltinNode(node, editable);
      if (auto* node = dynamic_cast<TSountoryNodeUseFactory*>(object)) {
        TDlgSntUserNodeProps dialog(&window, editable, node, OpenFactories());
        accepted = ShowModalDialog(&dialog) == QDialog::Accepted;
        // The factory it now uses gives it its inputs and outputs.
        if (accepted) SynchroniseWithUsed(*node);
      }
      break;
    case sntSountoryObjectInput: {
      auto* input = dynamic_cast<TSountoryInput*>(object);
      TSountoryOutput* paired = nullptr;
      // The lookup fills paired while the condition is evaluated, before the value is read. If the
      // role is not an iterator or no partner is found, null is passed.
      accepted = EditPorts(input, iterator && f->FindOutputOfInput(*input, paired) ? paired : nullptr, editable);
      break;
    }
    case sntSountoryObjectOutput: {
      auto* output = dynamic_cast<TSountoryOutput*>(object);
      TSountoryInput* paired = nullptr;
      accepted = EditPorts(output, iterator && f->FindInputOfOutput(*output, paired) ? paired : nullptr, editable);
      break;
    }
    case sntSountoryObjectNodeInput: {
      auto* input = dynamic_cast<TSountoryNodeInput*>(object);
      TSountoryNodeOutput* paired = nullptr;
      // For node ports the pairing depends on the kind of the node, not on the role of the
      // factory: only a simple loop node has its counterpart looked up.
      const bool counter = input->GetNode()->GetSntNodeKind() == sntNodeSimpleLoop;
      accepted = EditPorts(input, counter && input->GetNode()->FindOutputOfInput(*input, paired) ? paired : nullptr,
                           editable);
      break;
    }
    case sntSountoryObjectNodeOutput: {
      auto* output = dynamic_cast<TSountoryNodeOutput*>(object);
      TSountoryNodeInput* paired = nullptr;
      const bool counter = output->GetNode()->GetSntNodeKind() == sntNodeSimpleLoop;
      accepted = EditPorts(output, counter && output->GetNode()->FindInputOfOutput(*output, paired) ? paired : nullptr,
                           editable);
      break;
    }
    default:
      break;
  }
  if (accepted) ChangedFrom(before);
}

// The style serves just to measure the picture row, so only its Picture callback is set. The width
// of that row goes into the size calculation together with the node's texts.
TSntRect TFactoryObjectPopup::FittedToTexts(const TSountoryNode& node) const {
  TFactoryPaintStyle style;
  style.Picture = ToolBarPicture;
  const auto [width, height] = NodeSizeForTexts(*window.GetCurrentFactory(), node, NodePictureRowWidth(node, style));
  return FittedNodeRect(node, width, height);
}

// A new node can be placed only on the factory itself. For another kind the search is not even
// started, and after false the caller must not use place.
bool TFactoryObjectPopup::NewNodePlace(sntSountoryObject kind, TSntRect& place) const {
  GUI_ASSERT(kind == sntSountoryObjectSountory);
  TUnitSountory* f = window.GetCurrentFactory();
  if (kind != sntSountoryObjectSountory || !FindPlaceForNewNode(*f, window.GetDragPoint(), place)) return false;
  // Grows the found place towards 120 by 105, the first size of the node until its dialog is
  // accepted and FittedToTexts sets the final one.
  GrowNodeRect(*f, place, 120, 105);
  return true;
}

// Makes the node before its dialog opens, since the dialog edits an existing node. Cancel deletes
// it again without marking the factory modified; AddFactoryNode differs in that its dialog creates
// the node.
void TFactoryObjectPopup::AddBuiltinNode(sntSountoryObject kind) {
  TUnitSountory* f = window.GetCurrentFactory();
  TSntRect place;
  if (!NewNodePlace(kind, place)) return;
  // Named by its function, as its dialog shows it until a name is typed.
  auto* node = new TSountoryNodeBuiltin(DefaultBuiltinNodeName(f, 0, nullptr), 0, f, place, true);
  window.InvalidateView();
  if (EditBuiltinNode(node, true)) {
    // Fitted only after OK, because the dialog can change the texts that decide the size.
    node->SetRectangle(FittedToTexts(*node));
    f->SetModified();
  } else {
    delete node;
  }
  window.InvalidateView();
}

// Hands out a function instead of a list, so the dialog gets the factories open at the moment it
// asks. The function holds this object's pointer and must not outlive it.
TDlgSntUserNodeProps::TOpenFactories TFactoryObjectPopup::OpenFactories() const {
  return [this] { return window.GetFactories(); };
}

// If no open factory has the name the node refers to, the node keeps the ports it has.
void TFactoryObjectPopup::SynchroniseWithUsed(TSountoryNodeUseFactory& node) {
  if (TUnitSountory* used = window.FindFactory(node.GetNameFactory())) node.Synchronise(*used);
}

void TFactoryObjectPopup::AddFactoryNode(sntSountoryObject kind) {
  TUnitSountory* f = window.GetCurrentFactory();
  TSntRect place;
  if (!NewNodePlace(kind, place)) return;
  window.InvalidateView();
  // The dialog makes the node on OK only; Cancel leaves nothing behind.
  TDlgSntUserNodeProps dialog(&window, window.GetShownRuntime() == nullptr, f, place, OpenFactories());
  if (ShowModalDialog(&dialog) == QDialog::Accepted && dialog.Node() != nullptr) {
    TSountoryNodeUseFactory* node = dialog.Node();
    // Ports come first and the rectangle second, so the size is worked out for the node in its
    // final form.
    SynchroniseWithUsed(*node);
    node->SetRectangle(FittedToTexts(*node));
    f->SetModified();
  }
  window.InvalidateView();
}

// Adds ports to the node that was hit, or to the factory itself when node is null. Other kinds,
// such as an existing port, are refused before anything is created.
void TFactoryObjectPopup::AddInputOutput(sntSountoryObject kind, TSountoryTouchable* object, int what) {
  TUnitSountory* f = window.GetCurrentFactory();
  TSountoryNode* node = kind == sntSountoryObjectNode ? dynamic_cast<TSountoryNode*>(object) : nullptr;
  if (kind != sntSountoryObjectSountory && node == nullptr) {
    GUI_ASSERT(false);
    window.InvalidateView();
    return;
  }
  // The ports exist before the dialog opens, so Cancel has to remove them through DeletePorts.
  // Either of the two may be null, depending on what was asked for.
  TSntNewPorts ports = AddPortsAt(*f, node, window.GetDragPoint(), static_cast<sntAddPortsWhat>(what));
  window.InvalidateView();
  // EditNewPorts replaces the dialog when it is set. Otherwise a new input is edited with the new
  // output, if there is one, as its counterpart, and an output on its own is edited without one.
  const bool accepted = EditNewPorts ? EditNewPorts(ports.Input, ports.Output)
                                     : ports.Input != nullptr ? EditPorts(ports.Input, ports.Output, true)
                                                              : EditPorts(ports.Output, nullptr, true);
  if (accepted)
    f->SetModified();
  else
    DeletePorts(ports);
  window.InvalidateView();
}

void TFactoryObjectPopup::AddColumnInputsOutputs() {
  TUnitSountory* f = window.GetCurrentFactory();
  // An unset FindTable is treated like a table that is not open: the user gets the message and the
  // factory stays as it is.
  TFileUnit* table = FindTable ? FindTable(f->GetTableName()) : nullptr;
  if (table == nullptr) {
    ShowSinkMessage("Cannot find Table \"" + f->GetTableName() + "\".", "Unable add Column Inputs and Outputs",
                    TMessageIcon::information);
    return;
  }
  const std::string before = f->FileText();
  // The text is compared even after OK, so accepting the dialog without a change leaves the
  // factory unmarked. An unset callback acts like Cancel.
  if (EditColumnInputsOutputs && EditColumnInputsOutputs(f, table)) ChangedFrom(before);
}

// Only inputs can be given a paired output; the type of the input selects the overload for the
// factory or for a node.
void TFactoryObjectPopup::AddPaired(sntSountoryObject kind, TSountoryTouchable* object) {
  if (kind == sntSountoryObjectInput) {
    AddPairedOutput(*dynamic_cast<TSountoryInput*>(object));
  } else if (kind == sntSountoryObjectNodeInput) {
    AddPairedOutput(*dynamic_cast<TSountoryNodeInput*>(object));
  } else {
    GUI_ASSERT(false);
    window.InvalidateView();
    return;
  }
  Changed();
}

// Factory inputs and node outputs are sources and drop all their connections, while factory
// outputs and node inputs are targets and drop their own. A node drops those of all its ports. The
// factory is marked modified even if nothing was connected.
void TFactoryObjectPopup::DeleteConnections(sntSountoryObject kind, TSountoryTouchable* object) {
  switch (kind) {
    case sntSountoryObjectInput:
    case sntSountoryObjectNodeOutput:
      dynamic_cast<TSountoryInputSource*>(object)->DisconnectAll();
      break;
    case sntSountoryObjectOutput:
    case sntSountoryObjectNodeInput:
      dynamic_cast<TSountoryOutputTarget*>(object)->Disconnect();
      break;
    case sntSountoryObjectNode:
      dynamic_cast<TSountoryNode*>(object)->DisconnectAll();
      break;
    default:
      GUI_ASSERT(false);
      window.InvalidateView();
      return;
  }
  Changed();
}

// The group number n counts from 1. On the factory it selects a group of its inputs or outputs, on
// a builtin node the matching entry of the node's own add menu; a hit on a node's port is refused.
void TFactoryObjectPopup::AddGroup(sntSountoryObject kind, TSountoryTouchable* object, bool input, int n) {
  // A group of table columns asks which in a dialog, which may add none.
  const std::string before = FileTextNow();
  if (kind == sntSountoryObjectSountory) {
    auto* f = dynamic_cast<TUnitSountory*>(object);
    if (input)
      f->AddInputGroupInstance(n);
    else
      f->AddOutputGroupInstance(n);
  } else if (auto* node = dynamic_cast<TSountoryNodeBuiltin*>(NodeOf(kind, object));
             node != nullptr && kind == sntSountoryObjectNode) {
    if (input)
      node->ExecuteAddInputMenuItem(n);
    else
      node->ExecuteAddOutputMenuItem(n);
  } else {
    GUI_ASSERT(false);
    window.InvalidateView();
    return;
  }
  ChangedFrom(before);
}

// Does nothing further if the factory the node names is not among the open ones.
void TFactoryObjectPopup::NavigateToFactory(TSountoryTouchable* object) {
  auto* node = dynamic_cast<TSountoryNodeUseFactory*>(object);
  GUI_ASSERT(node != nullptr);
  if (node == nullptr) return;
  if (TUnitSountory* used = window.FindFactory(node->GetNameFactory())) window.ShowFactory(used);
}

// Clears the sound on whichever sides of the twin exist. It changes the runtime and not the
// design, so it repaints without marking the factory modified.
void TFactoryObjectPopup::DeleteSound(TSountoryTouchable* object) {
  const TRuntimePortTwin twin = RuntimeTwinOf(object, window.GetShownRuntime());
  const bool soundFound = (twin.Source != nullptr && twin.Source->HasSound()) ||
                          (twin.Target != nullptr && twin.Target->HasSound());
  GUI_ASSERT(soundFound);
  if (twin.Source != nullptr) twin.Source->DeleteSound();
  if (twin.Target != nullptr) twin.Target->DeleteSound();
  window.InvalidateView();
}

void TFactoryObjectPopup::UseRuntimeSound(TSountoryTouchable* object, const std::function<void(TSountorySound*)>& use) {
  const TRuntimePortTwin twin = RuntimeTwinOf(object, window.GetShownRuntime());
  GUI_ASSERT(twin.Source != nullptr || twin.Target != nullptr);
  // A target lends its source's sound (or one of the window its value names) while the lease lives.
  const TRuntimeSoundLease lease = twin.Target != nullptr ? twin.Target->GetSound() : TRuntimeSoundLease();
  // A source is asked directly and takes precedence over a target. For a target the pointer comes
  // from the lease, which must stay a named local until use has returned.
  TSountorySound* sound = twin.Source != nullptr ? twin.Source->GetSound() : lease.Handle();
  if (sound != nullptr && use) use(sound);
  window.InvalidateView();
}

// Exactly one of node and f is set when the request fits the object hit, and that one selects the
// dialog's constructor. If both are null, nothing is opened.
void TFactoryObjectPopup::EditValues(sntSountoryObject kind, TSountoryTouchable* object, bool nodeInputs) {
  auto* node = nodeInputs ? dynamic_cast<TSountoryNode*>(object) : nullptr;
  TUnitSountory* f = !nodeInputs && kind == sntSountoryObjectSountory ? window.GetCurrentFactory() : nullptr;
  GUI_ASSERT(nodeInputs ? kind == sntSountoryObjectNode && node != nullptr : f != nullptr);
  if (node == nullptr && f == nullptr) {
    window.InvalidateView();
    return;
  }
  std::unique_ptr<TDlgSntValuesTypes> dialog =
      node != nullptr ? std::make_unique<TDlgSntValuesTypes>(&window, node, FillWaveList)
                      : std::make_unique<TDlgSntValuesTypes>(&window, f, FillWaveList);
  // Taken before the dialog is shown, so that edits made in it count as a difference.
  const std::string before = FileTextNow();
  if (ShowModalDialog(dialog.get()) == QDialog::Accepted)
    ChangedFrom(before);
  else
    window.InvalidateView();
}
