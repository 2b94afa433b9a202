// Mouse editing on the factories window's view: dragging the frame, nodes and
// glyphs, drawing connections with type feedback, toggling the memory mode of
// wave ports, deleting objects, hover highlight and hints.
#include <QCursor>
#include <QLabel>

#include "factory/runtime/sntRuntime.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "factory/runtime/sntRuntimeNode.h"
#include "factory/runtime/sntRuntimeSource.h"
#include "factory/sntConnection.h"
#include "factory/sntInOut.h"
#include "factory/sntNode.h"
#include "factory/sntNodeInOut.h"
#include "factory/sntTypeRules.h"
#include "factory/ui/FormSountories.h"
#include "factory/ui/ViewSountory.h"
#include "factory/unitSnt.h"
#include "platform/questionbox.h"
#include "platform/screencursor.h"

namespace {

bool EngineBusy() {
  const TRuntimeEngine* engine = TRuntimeEngine::Current();
  return engine != nullptr && engine->IsWaiting();
}

// Covers the four port kinds. The frame, nodes and empty space give false, and the mouse handlers
// take that as the sign to drag instead of acting on a port.
bool IsPort(sntSountoryObject kind) {
  return kind == sntSountoryObjectInput || kind == sntSountoryObjectOutput || kind == sntSountoryObjectNodeInput ||
         kind == sntSountoryObjectNodeOutput;
}

// The program's cursor numbers.
enum : int {
  cursorDefault = 0,
  cursorDelete = 2,
  cursorReject = 4,
  cursorToggleMem = 9,
  cursorDeleteWave = 10,
  cursorSizeNESW = -6,
  cursorSizeNS = -7,
  cursorSizeNWSE = -8,
  cursorSizeWE = -9,
  cursorDrag = -12,
};

// Opposite sides share a cursor because the edge moves along the same line either way; the same
// holds for opposite corners.
int CursorOfTouchPart(sntTouchPart part, bool dragging) {
  switch (part) {
    case sntTouchLeft:
    case sntTouchRight:
      return cursorSizeWE;
    case sntTouchTop:
    case sntTouchBottom:
      return cursorSizeNS;
    case sntTouchTopLeft:
    case sntTouchBottomRight:
      return cursorSizeNWSE;
    case sntTouchTopRight:
    case sntTouchBottomLeft:
      return cursorSizeNESW;
    // Reached for the inside and for a part not listed above: it shows the drag cursor only while
    // a drag runs, so plain hovering keeps the default one.
    default:
      return dragging ? cursorDrag : cursorDefault;
  }
}

// A Wave-typed factory input or node output: the ports that keep a memory mode.
bool CanHaveMemoryMode(sntSountoryObject kind, const TSountoryTouchable* object) {
  if (kind != sntSountoryObjectInput && kind != sntSountoryObjectNodeOutput) return false;
  // The cast gives null for a null object or one of another class, so both answer false here.
  const auto* port = dynamic_cast<const TSountoryAlgInputOutput*>(object);
  return port != nullptr && port->IsWave();
}

// What Delete Object and the popup's Delete may remove. A member of one of
// the role's groups goes with its whole instance while the group keeps more
// than its least count; other entries of the role's template stay.
bool MayDelete(sntSountoryObject kind, TSountoryTouchable* object) {
  // Both the hover cursor and DeleteObject ask this, so what the cursor promises is what a click
  // does. The kind must truly belong to the object, because the casts below are unchecked.
  switch (kind) {
    case sntSountoryObjectInput: {
      auto* in = static_cast<TSountoryInput*>(object);
      // Any mode but 0 permits the deletion; DeleteObject later singles out mode 2, which takes a
      // whole group instance.
      return in->GetFactory()->InputDeleteMode(*in) != 0;
    }
    case sntSountoryObjectOutput: {
      auto* out = static_cast<TSountoryOutput*>(object);
      return out->GetFactory()->OutputDeleteMode(*out) != 0;
    }
    case sntSountoryObjectNode:
      return true;
    case sntSountoryObjectNodeInput: {
      auto* in = static_cast<TSountoryNodeInput*>(object);
      // A port that does not come from the node's kind can always go. One that does needs a
      // template state other than 0.
      return !in->IsNodeKindEntry() || in->GetNode()->TemplateStateOfInput(*in) != 0;
    }
    case sntSountoryObjectNodeOutput: {
      auto* out = static_cast<TSountoryNodeOutput*>(object);
      return !out->IsNodeKindEntry() || out->GetNode()->TemplateStateOfOutput(*out) != 0;
    }
    // The frame and an empty hit can't be deleted.
    default:
      return false;
  }
}

}  // namespace

bool TFormFactories::HitTest(TSntPoint point, bool forDragging, sntSountoryObject& kind, TSountoryTouchable*& object,
                             sntTouchPart& part) const {
  // Set before the early return, so without a factory the caller finds no kind and a null object.
  // The part is left untouched in that case.
  kind = sntSountoryObjectNone;
  object = nullptr;
  TUnitSountory* f = GetCurrentFactory();
  if (f == nullptr) return false;
  // The runtime is drawn with its design's geometry, and the design is what the mouse edits.
  return f->PointInDesigntimeSntObject(point, kind, object, part, forDragging);
}

void TFormFactories::MarkModified() {
  if (TUnitSountory* f = GetCurrentFactory()) f->SetModified();
}

void TFormFactories::ContentMouseDown(Qt::MouseButton button, int x, int y, int h, int v) {
  if (EngineBusy()) return;
  // x and y are places in the viewport, h and v the scroll offsets; the sum is the place in the
  // drawing. With x = 40 and h = 100 the point lies at 140. It is stored before anything else
  // because the popup's commands, BeginDrag and BeginConnect all start from it.
  dragPoint = TSntPoint{x + h, y + v};
  if (button == Qt::RightButton && !connecting) {
    // The popup's commands act on the object at DragPoint; a right click moves nothing.
    const QPoint viewPlace = view->viewport()->mapTo(this, QPoint(0, 0));
    PopupAt(x + viewPlace.x(), y + viewPlace.y());
    return;
  }
  // While a connection is being drawn, further presses of any button are ignored, a right press
  // included, so its starting port stays the same.
  if (connecting || button != Qt::LeftButton) return;
  sntSountoryObject kind;
  TSountoryTouchable* object;
  sntTouchPart part;
  if (!HitTest(dragPoint, false, kind, object, part)) return;
  if (shownRuntime != nullptr && editMode == factoryEditDeleteWave) {
    // Delete Wave: a run-time port loses its sound; a node or the frame is dragged.
    if (IsPort(kind)) {
      // The hit gives a design port; the twin is the matching port of the shown runtime. Either
      // side may be null, so each is tested.
      const TRuntimePortTwin twin = RuntimeTwinOf(object, shownRuntime);
      if (twin.Source != nullptr) twin.Source->DeleteSound();
      if (twin.Target != nullptr) twin.Target->DeleteSound();
      InvalidateView();
    } else {
      BeginDrag();
    }
    return;
  }
  // Every mode except Delete Object goes on to the code below the switch, so a node that is
  // pressed also comes to the front.
  switch (editMode) {
    case factoryEditDrag:
      BeginDrag();
      break;
    case factoryEditConnect:
      // Connections are made on the design only. In the runtime view a press on a port slides its
      // glyph instead.
      if (IsPort(kind) && shownDesign != nullptr)
        BeginConnect();
      else
        BeginDrag();
      break;
    case factoryEditToggleMem:
      if (IsPort(kind)) {
        // Only the source kinds are toggled, and the port itself has the last word through
        // CanToggleMemKind.
        if (kind == sntSountoryObjectInput || kind == sntSountoryObjectNodeOutput) {
          auto* port = dynamic_cast<TSountoryAlgInputOutput*>(object);
          if (port != nullptr && port->CanToggleMemKind()) port->ToggleMemKind();
        }
        // Marked also when nothing toggled (a non-wave port).
        MarkModified();
        InvalidateView();
      } else {
        BeginDrag();
      }
      break;
    case factoryEditDeleteObj:
      DeleteObject(kind, object);
      // Returns instead of breaking, because the object may have been destroyed and the code below
      // would use it.
      return;
    default:
      break;
  }
  if (editMode != factoryEditDeleteObj && kind == sntSountoryObjectNode) {
    // Brought to the front: drawn on top and hit first (modified when it moved).
    GetCurrentFactory()->MoveNodeToFront(static_cast<TSountoryNode*>(object));
    InvalidateView();
  }
}

void TFormFactories::DeleteObject(sntSountoryObject kind, TSountoryTouchable* object) {
  // In the runtime view shownDesign is null, so nothing is deleted there.
  if (shownDesign == nullptr || !MayDelete(kind, object)) return;
  // The highlight and the hint hold plain pointers to objects. They are dropped while the object
  // still exists, since ClearHighlight calls into it.
  ClearHighlight();
  HideHint();
  TUnitSountory* f = shownDesign;
  switch (kind) {
    case sntSountoryObjectInput: {
      auto* in = static_cast<TSountoryInput*>(object);
      // A group member is not deleted alone: with mode 2 its whole instance goes.
      if (in->IsInTemplateGroup()) {
        if (f->InputDeleteMode(*in) == 2) f->DeleteInputGroupInstance(*in);
        break;
      }
      // A Counter or File Iterator hands each input on to the output of its
      // name: the pair goes together (a Table Iterator's outputs are columns).
      const int role = f->GetSntRoleKind();
      TSountoryOutput* paired = nullptr;
      // The role is tested first, so the output is looked up for these two roles only. The lookup
      // needs the input, so it must come before the input is deleted. An output belonging to the
      // role's template stays.
      if ((role == sntRoleCounterIterator || role == sntRoleFileIterator) && f->FindOutputOfInput(*in, paired) &&
          !paired->IsInRoleTemplate()) {
        delete paired;
      }
      if (!in->IsInRoleTemplate()) delete in;
      break;
    }
    case sntSountoryObjectOutput: {
      auto* out = static_cast<TSountoryOutput*>(object);
      if (out->IsInTemplateGroup()) {
        if (f->OutputDeleteMode(*out) == 2) f->DeleteOutputGroupInstance(*out);
      } else {
        delete out;
      }
      break;
    }
    case sntSountoryObjectNode:
      delete static_cast<TSountoryNode*>(object);
      break;
    case sntSountoryObjectNodeInput: {
      auto* in = static_cast<TSountoryNodeInput*>(object);
      // A node's ports are removed through their node, unlike factory ports and nodes, which are
      // deleted directly.
      in->GetNode()->DeleteInput(in);
      break;
    }
    case sntSountoryObjectNodeOutput: {
      auto* out = static_cast<TSountoryNodeOutput*>(object);
      out->GetNode()->DeleteOutput(out);
      break;
    }
    default:
      break;
  }
  f->SetModified();
  InvalidateView();
}

// Finds the run-time node by the identity of its design node. The result is null in the design
// view and for objects such as the frame that match no node. The runtime keeps ownership of the
// node returned.
const TSountoryRuntimeNode* TFormFactories::RuntimeNodeOf(const TSountoryTouchable* designNode) const {
  if (shownRuntime == nullptr) return nullptr;
  for (const auto& node : shownRuntime->Nodes()) {
    if (node->GetDesignNode() == designNode) return node.get();
  }
  return nullptr;
}

void TFormFactories::PopupAt(int x, int y) {
  // x and y are relative to the window, so the window's place is added, with a shift of 15 right
  // and 30 up. A window at (100, 200) and a click at (50, 80) give (165, 250).
  const QPoint screen(geometry().left() + x + 15, geometry().top() + y - 30);
  if (ShowObjectPopup) ShowObjectPopup(screen);
}

void TFormFactories::BeginDrag() {
  sntSountoryObject kind;
  TSountoryTouchable* object;
  sntTouchPart part;
  // Hit again with the dragging rules, so the kind and part may differ from those the press found.
  // On a miss no drag starts and the previous drag fields stay as they were.
  if (!HitTest(dragPoint, true, kind, object, part)) return;
  dragging = true;
  dragKind = kind;
  dragObject = object;
  dragPart = part;
  // Only the frame and nodes have edges to pull, so only they get a sizing or moving cursor; a
  // port's glyph keeps the default.
  const bool body = kind == sntSountoryObjectSountory || kind == sntSountoryObjectNode;
  view->viewport()->setCursor(CursorOf(body ? CursorOfTouchPart(part, true) : cursorDefault));
}

// Called on each finished release, even when no drag ran. The dragged object is not cleared: these
// handlers read it only while dragging or connecting is set.
void TFormFactories::EndDrag() {
  dragging = false;
  view->viewport()->setCursor(CursorOf(cursorDefault));
}

void TFormFactories::BeginConnect() {
  sntSountoryObject kind;
  TSountoryTouchable* object;
  sntTouchPart part;
  if (!HitTest(dragPoint, false, kind, object, part)) return;
  // The port under the pointer becomes the fixed end of the connection; PairState later reads it
  // from the drag fields.
  connecting = true;
  dragKind = kind;
  dragObject = object;
  dragPart = part;
}

void TFormFactories::EndConnect() {
  // Repaints on its own account only when a connection was being drawn, to remove its line.
  const bool was = connecting;
  connecting = false;
  ClearHighlight();
  HideHint();
  if (was) InvalidateView();
}

// Sorts the two ends into source and target, whichever was pressed first. A factory input counts
// as a source, since it feeds the inside, and a factory output as a target. Starting at a node
// input and hitting a factory input gives the hit as source and the pressed port as target.
sntTouchState TFormFactories::PairState(TSountoryTouchable* hit, sntSountoryObject hitKind,
                                        TSountoryOutputTarget*& target, TSountoryInputSource*& source) const {
  target = nullptr;
  source = nullptr;
  const bool startSource = dragKind == sntSountoryObjectInput || dragKind == sntSountoryObjectNodeOutput;
  const bool startTarget = dragKind == sntSountoryObjectOutput || dragKind == sntSountoryObjectNodeInput;
  const bool hitSource = hitKind == sntSountoryObjectInput || hitKind == sntSountoryObjectNodeOutput;
  const bool hitTarget = hitKind == sntSountoryObjectOutput || hitKind == sntSountoryObjectNodeInput;
  if (startSource && hitTarget) {
    source = dynamic_cast<TSountoryInputSource*>(dragObject);
    target = dynamic_cast<TSountoryOutputTarget*>(hit);
  } else if (startTarget && hitSource) {
    source = dynamic_cast<TSountoryInputSource*>(hit);
    target = dynamic_cast<TSountoryOutputTarget*>(dragObject);
  }
  // Two sources, two targets, a hit on a node or the frame, or a failed cast all end here. Both
  // results are null together, so callers need test only one.
  if (source == nullptr || target == nullptr) {
    source = nullptr;
    target = nullptr;
    return sntTouchNormal;
  }
  // Source and target stay set in this case, so a caller must check the state as well as the
  // pointers.
  if (!CanConnect(*target, *source)) return sntTouchNotConnectable;
  const TSountoryAlgInputOutput& s = source->GetPort();
  const TSountoryAlgInputOutput& t = target->GetPort();
  return TouchStateOfCompatibility(ConnectionCompatibility(s.GetValueDomain(), s.GetValueDomType(), s.IsMandatory(),
                                                           t.GetValueDomain(), t.GetValueDomType(), t.IsMandatory()));
}

void TFormFactories::ContentMouseMove(Qt::MouseButtons held, int x, int y, int h, int v) {
  if (EngineBusy()) return;
  TSntPoint p{x + h, y + v};
  // Hover feedback stops during a drag or a connection, as those set the cursor and highlight
  // themselves.
  if (!dragging && !connecting) TrackHover(p, x, y);
  TUnitSountory* f = GetCurrentFactory();
  if (dragging && f != nullptr && (held & (Qt::LeftButton | Qt::RightButton))) {
    // The distance since the last move, not since the press, because dragPoint is renewed at the
    // end of each move.
    const int dx = p.x - dragPoint.x, dy = p.y - dragPoint.y;
    if (dragKind == sntSountoryObjectSountory || dragKind == sntSountoryObjectNode) {
      auto* node = dragKind == sntSountoryObjectNode ? static_cast<TSountoryNode*>(dragObject) : nullptr;
      const TSntRect old = node != nullptr ? node->GetRectangle() : f->GetRectangle();
      TSntRect wanted = old;
      const sntTouchPart part = dragPart;
      auto in = [part](std::initializer_list<sntTouchPart> parts) {
        for (sntTouchPart q : parts) {
          if (q == part) return true;
        }
        return false;
      };
      // Each edge follows the pointer when the grabbed part touches it. With the top left corner
      // and a step of (5, -3), Left grows by 5 and Top falls by 3. The inside moves all four
      // edges, which shifts the rectangle without resizing it.
      if (in({sntTouchLeft, sntTouchTopLeft, sntTouchBottomLeft, sntTouchInside})) wanted.Left += dx;
      if (in({sntTouchTop, sntTouchTopLeft, sntTouchTopRight, sntTouchInside})) wanted.Top += dy;
      if (in({sntTouchRight, sntTouchTopRight, sntTouchBottomRight, sntTouchInside})) wanted.Right += dx;
      if (in({sntTouchBottom, sntTouchBottomRight, sntTouchBottomLeft, sntTouchInside})) wanted.Bottom += dy;
      // The wished rectangle is kept beside the constrained one; their difference corrects the
      // pointer below.
      TSntRect constrained = wanted;
      if (node != nullptr)
        node->MoveResize(part, constrained);
      else
        f->ConstrainRectangle(part, constrained);
      // Compared with the old rectangle before it is set, so a move that is held back completely
      // does not mark the factory modified.
      if (!(constrained == old)) f->SetModified();
      if (node != nullptr)
        node->SetRectangle(constrained);
      else
        f->SetRectangle(constrained);
      UpdateScrollRanges();
      // The pointer keeps its place on the rectangle's real edge.
      if (in({sntTouchLeft, sntTouchTopLeft, sntTouchBottomLeft, sntTouchInside}))
        p.x += constrained.Left - wanted.Left;
      // If a right edge at 200 is pulled by 50 but held at 230, p.x goes back by 20. The next step
      // then counts from the edge, and the edge does not start back until the pointer has returned
      // to it.
      if (in({sntTouchTop, sntTouchTopLeft, sntTouchTopRight, sntTouchInside})) p.y += constrained.Top - wanted.Top;
      // The inside is missing from these two lists because its shift was already corrected through
      // Left and Top; listing it would correct twice.
      if (in({sntTouchRight, sntTouchTopRight, sntTouchBottomRight})) p.x += constrained.Right - wanted.Right;
      if (in({sntTouchBottom, sntTouchBottomRight, sntTouchBottomLeft})) p.y += constrained.Bottom - wanted.Bottom;
    } else {
      // A glyph slides along its border and is held at the border's ends.
      auto slide = [&](auto* port) {
        // Only the vertical step counts. From 40 with a step of 30 the wish is 70; if the border
        // holds the glyph at 60, p.y goes back by 10 and the pointer stays with the glyph.
        const int y0 = port->GetBorderPosition();
        const int wanted = y0 + dy;
        port->SetPositionFromY(wanted);
        const int y1 = port->GetBorderPosition();
        if (y1 != y0) f->SetModified();
        p.y += y1 - wanted;
      };
      if (dragKind == sntSountoryObjectInput || dragKind == sntSountoryObjectOutput) {
        slide(dynamic_cast<TSountoryInputOutput*>(dragObject));
      } else if (dragKind == sntSountoryObjectNodeInput || dragKind == sntSountoryObjectNodeOutput) {
        slide(dynamic_cast<TSountoryNodeInputOutput*>(dragObject));
      }
    }
    InvalidateView();
  }
  if (connecting) {
    sntSountoryObject kind;
    TSountoryTouchable* hit;
    sntTouchPart part;
    TSountoryOutputTarget* target;
    TSountoryInputSource* source;
    // Only a hit that forms a source and target pair with something to report is coloured. Empty
    // space, nodes and ports of the same direction clear the highlight.
    if (HitTest(p, false, kind, hit, part) && PairState(hit, kind, target, source) != sntTouchNormal) {
      SetHighlight(hit, PairState(hit, kind, target, source));
    } else {
      ClearHighlight();
      HideHint();
    }
    view->viewport()->setCursor(CursorOf(cursorDrag));
    // Kept up to date because the release looks for its port here.
    dragPoint = p;
    InvalidateView();
    return;
  }
  // Stores the corrected point, not the raw one, as the base of the next step.
  dragPoint = p;
}

void TFormFactories::ContentMouseUp(Qt::MouseButtons held, int, int, int, int) {
  if (EngineBusy()) return;
  // Releasing another button while the left one is still down ends nothing.
  if (held & Qt::LeftButton) return;
  if (connecting) {
    sntSountoryObject kind;
    TSountoryTouchable* hit;
    sntTouchPart part;
    TSountoryOutputTarget* target = nullptr;
    TSountoryInputSource* source = nullptr;
    // Uses the point of the last move; the release's own coordinates are ignored.
    if (HitTest(dragPoint, false, kind, hit, part)) {
      const sntTouchState state = PairState(hit, kind, target, source);
      if (target != nullptr && state != sntTouchNotConnectable) {
        // The question is asked only when the values can never match; other connectable pairs are
        // joined at once. Any answer but OK leaves the design unchanged.
        const bool make =
            state != sntTouchMatchesNever ||
            AskQuestion("Values out from the Source of this connection will never match the Target.", "Make Connection",
                        TQuestionButtons::okCancel, TMessageIcon::warning) == TQuestionAnswer::ok;
        if (make) {
          target->Connect(source);
          MarkModified();
        }
      }
    }
    // Runs whether or not a connection was made, so a refused or missed one also leaves no line or
    // highlight behind.
    EndConnect();
  }
  EndDrag();
}

// The point is in drawing coordinates for the hit test; viewX and viewY are in the viewport and
// only place the hint on the screen.
void TFormFactories::TrackHover(TSntPoint point, int viewX, int viewY) {
  const QPoint screen = view->viewport()->mapToGlobal(QPoint(viewX, viewY));
  if (GetCurrentFactory() == nullptr) return;
  sntSountoryObject kind;
  TSountoryTouchable* object;
  sntTouchPart part;
  // Delete Object mode hovers with the same hit rules as its click, so the object shown as
  // deletable is the one that would go. Other modes hover with the dragging rules.
  if (!HitTest(point, editMode != factoryEditDeleteObj, kind, object, part)) {
    view->viewport()->setCursor(CursorOf(editMode == factoryEditToggleMem ? cursorReject : cursorDefault));
    ClearHighlight();
    HideHint();
    return;
  }
  if (kind == sntSountoryObjectSountory || kind == sntSountoryObjectNode) {
    ClearHighlight();
    // A node in error keeps its hint where it was first shown; others follow the pointer.
    const TSountoryRuntimeNode* runtimeNode = RuntimeNodeOf(object);
    if (runtimeNode == nullptr || runtimeNode->GetSntStatus() != sntNodeError) HideHint();
    view->viewport()->setCursor(CursorOf(CursorOfTouchPart(part, false)));
    if (runtimeNode != nullptr && !EngineBusy()) ShowObjectHint(const_cast<TSountoryRuntimeNode*>(runtimeNode), screen);
  } else {
    int cursor = cursorDefault;
    // In the runtime view only Delete Wave changes the cursor over a port; the memory mode cursors
    // belong to the design view.
    if (shownRuntime != nullptr) {
      if (editMode == factoryEditDeleteWave) {
        const TRuntimePortTwin twin = RuntimeTwinOf(object, shownRuntime);
        // Only a port that holds a sound on either side shows the deleting cursor.
        const bool sound =
            (twin.Source != nullptr && twin.Source->HasSound()) || (twin.Target != nullptr && twin.Target->HasSound());
        cursor = sound ? cursorDeleteWave : cursorReject;
      }
    } else if (editMode == factoryEditToggleMem) {
      cursor = CanHaveMemoryMode(kind, object) ? cursorToggleMem : cursorReject;
    }
    view->viewport()->setCursor(CursorOf(cursor));
    SetHighlight(object, sntTouchUnderMouse);
    // In the runtime view the run-time port tells its value (not while a job changes it).
    TSountoryTouchable* hinted = object;
    if (shownRuntime != nullptr) {
      const TRuntimePortTwin twin = RuntimeTwinOf(object, shownRuntime);
      hinted = twin.Source != nullptr   ? dynamic_cast<TSountoryTouchable*>(twin.Source)
               : twin.Target != nullptr ? dynamic_cast<TSountoryTouchable*>(twin.Target)
                                        : nullptr;
      if (EngineBusy()) hinted = nullptr;
    }
    if (hinted != nullptr) ShowObjectHint(hinted, screen);
  }
  // Comes last so that it replaces the cursor chosen above, over nodes and the frame too.
  if (shownDesign != nullptr && editMode == factoryEditDeleteObj) {
    view->viewport()->setCursor(CursorOf(MayDelete(kind, object) ? cursorDelete : cursorReject));
  }
}

// At most one object is highlighted: the former one goes back to normal before the new one is
// recorded. The object must not be null.
void TFormFactories::SetHighlight(TSountoryTouchable* object, sntTouchState state) {
  if (touchedObject != nullptr && touchedObject != object) {
    touchedObject->SetTouchState(sntTouchNormal);
    InvalidateView();
  }
  if (touchedObject != object) {
    object->SetTouchState(state);
    InvalidateView();
  }
  touchedObject = object;
}

void TFormFactories::ClearHighlight() {
  if (touchedObject != nullptr) {
    touchedObject->SetTouchState(sntTouchNormal);
    touchedObject = nullptr;
    InvalidateView();
  }
}

void TFormFactories::ShowObjectHint(TSountoryTouchable* object, QPoint screenPoint) {
  // A missing hook counts as hints turned off. The object already hinted returns early, so its box
  // stays in place until HideHint forgets it; TrackHover hides first where the box should follow
  // the pointer.
  if (!(hooks.GetShowHints && hooks.GetShowHints()) || object == hintedObject) return;
  const std::string text = object->HintText();
  // An object with nothing to tell (a run-time node without an error) shows no box.
  if (text.empty()) {
    HideHint();
    return;
  }
  auto* label = static_cast<QLabel*>(hintWindow);
  // Each byte of the text is read as one Latin-1 character.
  label->setText(QString::fromLatin1(text.c_str()));
  // The width is fixed before the size is adjusted, so long text wraps where the label allows it
  // and the height adapts.
  label->setFixedWidth(200);
  label->adjustSize();
  label->move(screenPoint.x(), screenPoint.y() + 25);
  label->show();
  hintedObject = object;
}

void TFormFactories::HideHint() {
  // Forgetting the object lets the next ShowObjectHint for it build and place the box anew.
  hintedObject = nullptr;
  if (hintWindow != nullptr) hintWindow->hide();
}
