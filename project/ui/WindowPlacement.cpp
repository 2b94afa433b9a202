#include "project/ui/WindowPlacement.h"

#include <QWidget>
#include <algorithm>

#include "project/ProjectManager.h"

void PlaceWindow(QWidget* window, const TWindowPlacement& placement) {
  if (placement.Show == TWindowPlacement::normal) window->showNormal();
  window->move(placement.Left, placement.Top);
  window->resize(std::max(placement.Width, 1), std::max(placement.Height, 1));
  if (placement.Show == TWindowPlacement::maximized) window->showMaximized();
  if (placement.Show == TWindowPlacement::minimized) window->showMinimized();
}
