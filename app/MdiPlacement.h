// Where document windows stand in the main window's area: a new window steps
// down and right from the one before, Cascade lines them all up that way, and
// both keep every window wholly inside the area at three quarters of its size.
#pragma once

#include <QRect>
#include <QSize>

class QMdiArea;
class QMdiSubWindow;

// How far each new document window stands below and right of the one before.
inline constexpr int NewWindowStep = 24;

// The place of the index-th window of a cascade stepping by step pixels: three
// quarters of the area (at least minimum), the offset
// starting again at the top left before a window would leave the area.
QRect CascadeSlot(QSize area, int index, int step, QSize minimum = QSize(200, 150));

// Gives a window just added to the area its size and place: the next slot of
// a cascade stepping by step pixels.
void PlaceNewSubWindow(QMdiArea* area, QMdiSubWindow* sub, int step, QSize minimum = QSize(200, 150));

// Cascade: every shown, not minimized window in the order they were made,
// stepping by the height of a window's title bar, the last on top.
void CascadeSubWindows(QMdiArea* area);
