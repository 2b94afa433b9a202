// Modal boxes and dialogs come above the tool windows that stay on top of the
// main window (the name box, the music windows, the zoom window, the memory
// window), so that a question or an error never hides behind one of them.
#pragma once

class QObject;

// Watches every window of the application from now on: a modal window that
// shows is kept on top as well, and being the newest, stands above the others.
void KeepModalWindowsAboveToolWindows(QObject* application);
