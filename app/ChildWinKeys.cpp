// The wave window's keys: the arrow keys, Home and End move the cursor, the
// anchor (Shift), the other end (Ctrl) or both ends (Ctrl+Shift) of the
// selection, by one pixel (left, right) or ten (up, down) of the pane's zoom,
// or to the begin or end of the wave; Ctrl+PgUp and Ctrl+PgDn move the
// selection by its own length. With Alt the keys act on the first pane,
// else on the second. Other keys are left to the main window's shortcuts.
#include <QKeyEvent>

#include "app/ChildWin.h"
#include "wave/ui/QtViewWaveGroup.h"
#include "wave/ui/viewwave.h"

bool TMDIChildWave::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  TQtViewWaveGroup* group = GetViewWaveGroup();
  if (group == nullptr) return false;
  TViewWave* pane = group->GetPane(modifiers.testFlag(Qt::AltModifier) ? 1 : 2);
  if (pane == nullptr) return false;
  const bool shift = modifiers.testFlag(Qt::ShiftModifier);
  const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
  // Which ends move: the cursor (neither key), the anchor, the other end, or both.
  const bool anchor = shift;
  const bool other = ctrl;
  int pixels = 0;
  switch (key) {
    case Qt::Key_Left: pixels = -1; break;
    case Qt::Key_Right: pixels = 1; break;
    case Qt::Key_Up: pixels = -10; break;
    case Qt::Key_Down: pixels = 10; break;
    case Qt::Key_Home:
    case Qt::Key_End: {
      const bool toEnd = key == Qt::Key_End;
      if (!shift && !ctrl) {
        pane->CursorToEdge(toEnd);
      } else {
        pane->SelectionToEdge(toEnd, anchor, other);
      }
      return true;
    }
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      if (!ctrl || shift) return false;
      pane->ShiftSelectionByLength(key == Qt::Key_PageDown);
      return true;
    default:
      return false;
  }
  if (!shift && !ctrl) {
    pane->MoveCursorByPixels(pixels);
  } else {
    pane->MoveSelectionByPixels(pixels, anchor, other);
  }
  return true;
}

void TMDIChildWave::keyPressEvent(QKeyEvent* event) {
  if (!FormKeyDown(event->key(), event->modifiers())) TMDIChildDocument::keyPressEvent(event);
}
