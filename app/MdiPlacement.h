// Where document windows stand in the main window's area: a new window steps
// down and right from the one before, Cascade lines them all up that way, and
// both keep every window wholly inside the area where it fits.
#pragma once

#include <QRect>
#include <QSize>

class QMdiArea;
class QMdiSubWindow;

// How far each new document window stands below and right of the one before.
inline constexpr int NewWindowStep = 24;

// Three quarters of the area, at least minimum (an area smaller than that
// still gets a window that shows something).
QSize ThreeQuartersOf(QSize area, QSize minimum = QSize(200, 150));

// The place of the index-th window of that size in a cascade stepping by
// step pixels: the offset starts again at the top left before a window would
// leave the area.
QRect CascadeSlot(QSize area, QSize window, int index, int step);

// Gives a window just added to the area that size and the next place of a
// cascade stepping by step pixels.
void PlaceNewSubWindow(QMdiArea* area, QMdiSubWindow* sub, QSize size, int step = NewWindowStep);

// Cascade: every shown, not minimized window in the order they were made, at
// three quarters of the area, stepping by the height of a window's title bar,
// the last on top.
void CascadeSubWindows(QMdiArea* area);
