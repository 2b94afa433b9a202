/*
 * Computes sizes and places of document windows by plain arithmetic, then applies them to the
 * area's windows. A new window and the cascade command both get their place from CascadeSlot, so
 * they follow the same wrapping rule and differ only in step and index.
 */
#include "app/MdiPlacement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <algorithm>

QSize ThreeQuartersOf(QSize area, QSize minimum) {
  return QSize(std::max(area.width() * 3 / 4, minimum.width()), std::max(area.height() * 3 / 4, minimum.height()));
}

QRect CascadeSlot(QSize area, QSize window, int index, int step) {
  step = std::max(step, 1);
  // How many steps fit before the window would cross the right or bottom edge.
  const int room = std::min(area.width() - window.width(), area.height() - window.height());
  // With an area of 1000 by 800 and a window of 750 by 600, room is 200; a step of 24 gives 9
  // places, so index 8 stands at 192 and index 9 is back at 0. A window larger than the area gives
  // negative room, hence one place at the top left.
  const int places = std::max(room / step, 0) + 1;
  const int offset = step * (std::max(index, 0) % places);
  return QRect(QPoint(offset, offset), window);
}

void PlaceNewSubWindow(QMdiArea* area, QMdiSubWindow* sub, QSize size, int step) {
  // The window has to be in the area already; if it is not, indexOf gives -1 and the first place
  // is used.
  const int index = static_cast<int>(area->subWindowList().indexOf(sub));
  sub->setGeometry(CascadeSlot(area->viewport()->size(), size, index < 0 ? 0 : index, step));
}

void CascadeSubWindows(QMdiArea* area) {
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
    if (!sub->isMinimized() && !sub->isHidden()) windows.push_back(sub);
  }
  if (windows.isEmpty()) return;
  QStyleOptionTitleBar option;
  option.initFrom(windows.front());
  const int step = area->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, windows.front());
  const QSize size = area->viewport()->size();
  for (int i = 0; i < windows.size(); ++i) {
    QMdiSubWindow* sub = windows[i];
    // Leaves the maximized state first, so that the geometry set next is that of a normal window.
    if (sub->isMaximized()) sub->showNormal();
    sub->setGeometry(CascadeSlot(size, ThreeQuartersOf(size), i, step));
    sub->raise();
  }
  area->setActiveSubWindow(windows.back());
}
