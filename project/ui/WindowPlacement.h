// Putting a window where a project file says it stood: the main window, the
// document windows and the factories window.
#pragma once

#include <QSize>

class QWidget;
struct TWindowPlacement;

// The size a placement stores, at least one pixel each way.
QSize StoredSize(const TWindowPlacement& placement);

// Moves and sizes the window (a window of its own kept on its screen), then
// shows it normal, maximized or minimized.
void PlaceWindow(QWidget* window, const TWindowPlacement& placement);
