#include "app/HeldSubWindows.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSignalBlocker>
#include <vector>

#include "project/ui/WindowPlacement.h"

QMdiSubWindow* THeldSubWindows::Add(QWidget* window) {
  if (!holding || held.size() < StayOnTopFrom) {
    QMdiSubWindow* sub = area->addSubWindow(window);
    if (holding) Hold(sub);
    return sub;
  }
  // The area stacks a window it adds below the windows that stay on top, and
  // looks for each of its windows among all of them for that: a pass over
  // every window for each. A window that stays on top itself is only raised;
  // held windows are hidden, and ShowHeld puts those that stay on top back on top.
  QMdiSubWindow* sub = area->addSubWindow(window, Qt::WindowStaysOnTopHint);
  // The flag alone goes: the sub-window's own setWindowFlags would renew
  // every action of its menu, each a search among the keys of every window.
  // The menu's one check, Stay on Top, is cleared without acting on it.
  sub->setWindowFlag(Qt::WindowStaysOnTopHint, false);
  for (QAction* action : sub->systemMenu()->actions()) {
    if (!action->isCheckable()) continue;
    const QSignalBlocker quiet(action);
    action->setChecked(false);
  }
  Hold(sub);
  return sub;
}

void THeldSubWindows::Hold(QMdiSubWindow* sub) {
  index[sub] = held.size();
  held.push_back({sub, TWindowPlacement::normal, {}});
}

void THeldSubWindows::Place(QMdiSubWindow* sub, const TWindowPlacement& placement) {
  const auto found = index.find(sub);
  if (found == index.end()) return;
  sub->move(placement.Left, placement.Top);
  sub->resize(StoredSize(placement));
  held[found->second].show = placement.Show;
}

void THeldSubWindows::WhenShown(QMdiSubWindow* sub, std::function<void()> then) {
  const auto found = index.find(sub);
  if (found == index.end()) {
    then();
    return;
  }
  held[found->second].then.push_back(std::move(then));
}

void THeldSubWindows::End() {
  holding = false;
  ShowHeld();
}

void THeldSubWindows::ShowHeld() {
  std::vector<THeld> shown = std::move(held);
  held.clear();
  index.clear();
  std::vector<QMdiSubWindow*> order;
  std::size_t firstMaximized = shown.size();
  for (THeld& window : shown) {
    QMdiSubWindow* sub = window.sub;
    if (sub == nullptr) continue;  // closed while the read went on
    // A window that is shown enabled takes the activation, and the area
    // takes it from every other window first.
    sub->setEnabled(false);
    if (window.show == TWindowPlacement::maximized) {
      if (firstMaximized == shown.size()) firstMaximized = order.size();
      sub->showMaximized();
    } else if (window.show == TWindowPlacement::minimized) {
      sub->showMinimized();
    } else {
      sub->showNormal();
    }
    sub->setEnabled(true);
    order.push_back(sub);
  }
  // A window shown maximized comes to the top: the windows from it on are
  // raised again in their order (the area keeps the minimized ones below).
  for (std::size_t i = firstMaximized; i < order.size(); ++i)
    if (!order[i]->isMinimized()) order[i]->raise();
  if (!order.empty()) {
    QMdiSubWindow* last = order.back();
    // The area would show a maximized window below the active one normal,
    // and the active one maximized in its place.
    const bool dontMaximize = area->testOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
    area->setActiveSubWindow(last);
    area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, dontMaximize);
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::StackingOrder))
      if (sub->isVisible() && (sub->windowFlags() & Qt::WindowStaysOnTopHint)) sub->raise();
  }
  for (THeld& window : shown) {
    if (window.sub == nullptr) continue;
    for (const std::function<void()>& then : window.then) then();
  }
}
