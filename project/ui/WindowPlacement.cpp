#include "project/ui/WindowPlacement.h"

#include <QWidget>
#include <algorithm>

#include "platform/onscreen.h"
#include "project/ProjectManager.h"

QSize StoredSize(const TWindowPlacement& placement) {
  return QSize(std::max(placement.Width, 1), std::max(placement.Height, 1));
}

void PlaceWindow(QWidget* window, const TWindowPlacement& placement) {
  if (placement.Show == TWindowPlacement::normal) window->showNormal();
  const QPoint place(placement.Left, placement.Top);
  const QSize size = StoredSize(placement);
  if (window->isWindow()) {
    PlaceAtStored(window, place, size);
  } else {
    window->move(place);
    window->resize(size);
  }
  // A window of its own comes back onto the screen, frame included, when the
  // place was stored on a screen that is gone or larger.
  if (window->isWindow()) KeepOnScreen(window);
  if (placement.Show == TWindowPlacement::maximized) window->showMaximized();
  if (placement.Show == TWindowPlacement::minimized) window->showMinimized();
}
