#include "app/MdiPlacement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <algorithm>

QRect CascadeSlot(QSize area, int index, int step, QSize minimum) {
  // An area smaller than the least size still gets a window that shows something.
  const int width = std::max(area.width() * 3 / 4, minimum.width());
  const int height = std::max(area.height() * 3 / 4, minimum.height());
  step = std::max(step, 1);
  // How many steps fit before the window would cross the right or bottom edge.
  const int room = std::min(area.width() - width, area.height() - height);
  const int places = std::max(room / step, 0) + 1;
  const int offset = step * (std::max(index, 0) % places);
  return QRect(offset, offset, width, height);
}

void PlaceNewSubWindow(QMdiArea* area, QMdiSubWindow* sub, int step, QSize minimum) {
  const int index = static_cast<int>(area->subWindowList().indexOf(sub));
  sub->setGeometry(CascadeSlot(area->viewport()->size(), index < 0 ? 0 : index, step, minimum));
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
    if (sub->isMaximized()) sub->showNormal();
    sub->setGeometry(CascadeSlot(size, i, step));
    sub->raise();
  }
  area->setActiveSubWindow(windows.back());
}
