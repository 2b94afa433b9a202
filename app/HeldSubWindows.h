// The document windows that a project's read adds to the main window's area,
// held hidden at the places the project gives them until the read has added
// them all, then shown at once with the last one active. Shown one by one,
// each window cost the area a pass over every window open (its placement
// against each, then the activation it takes from each), and a project of n
// documents opened in time that grew with n squared.
#pragma once

#include <QPointer>
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

#include "project/ProjectManager.h"

class QMdiArea;
class QMdiSubWindow;
class QWidget;

class THeldSubWindows {
 public:
  explicit THeldSubWindows(QMdiArea* mdiArea) : area(mdiArea) {}

  // From now on the windows added are held, until End.
  void Begin() { holding = true; }
  bool Holding() const { return holding; }
  // Adds the window to the area in a sub-window of its own, held (not shown)
  // while holding.
  QMdiSubWindow* Add(QWidget* window);
  // The number of windows held from which a window is added as one that
  // stays on top, which the area adds without a pass over all its windows:
  // such a window costs more to make, as much as that pass at about a
  // thousand windows.
  static inline std::size_t StayOnTopFrom = 500;
  // A window just added to the area, not shown: it is shown in its turn.
  void Hold(QMdiSubWindow* sub);
  // Whether the window (a sub-window of the area) waits to be shown.
  bool Holds(const QWidget* sub) const { return index.count(sub) != 0; }
  // Where a held window stands, and the state it is shown in.
  void Place(QMdiSubWindow* sub, const TWindowPlacement& placement);
  // Runs once the window is shown: at once when it is not held.
  void WhenShown(QMdiSubWindow* sub, std::function<void()> then);
  // Shows every held window still open in the order they were held, each in
  // its state, none of them taking the activation from the others on the
  // way; then the last one becomes the active window (a maximized one below
  // it stays maximized) and the windows that stay on top come to the top
  // again, and what waited for each window runs. Windows added later are
  // held as before.
  void ShowHeld();
  // ShowHeld, and the windows added from now on are shown as they come.
  void End();

 private:
  struct THeld {
    QPointer<QMdiSubWindow> sub;
    TWindowPlacement::TShow show = TWindowPlacement::normal;
    std::vector<std::function<void()>> then;
  };
  QMdiArea* area;
  bool holding = false;
  std::vector<THeld> held;
  std::unordered_map<const QWidget*, std::size_t> index;  // of each held window in held
};
