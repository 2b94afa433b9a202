// A modal dialog or box that closes gives the front back to the window the
// user worked in when it opened: that window is raised and activated again,
// and once more when the events are back, since the window manager gives the
// keys to a window of its own choice as the modal window goes (the main
// window, for a box over a tool window), which may come after the first.
// A tool window the window manager hid meanwhile (some hide a window's tool
// windows while a window of another owner is active) is shown again; a
// window the user minimized stays so. A modal window that opens meanwhile
// takes the window over and gives it back when it closes; a window the program shows or brings to the front
// itself meanwhile keeps the front.
// A command of a tool window (the factories window's runs, its file and
// value dialogs, their error boxes) so leaves that window in front, even
// when the dialog belongs to the main window, whose closing transient the
// window manager would otherwise answer by bringing the main window forward.
#pragma once

class QObject;
class QWidget;

// Watches every window of the application from now on.
void GiveFrontBackAfterModalWindows(QObject* application);

// Raises the window and gives it the keys: the program puts it in front on
// purpose, also right after a modal window closed; a window minimized (or
// hidden by the window manager) is shown again.
void BringToFront(QWidget* window);

// The owner for a dialog of the command at hand: the program's active window
// (the one whose command it is), else fallback; so that opening the dialog
// does not bring another window forward.
QWidget* ActiveWindowOr(QWidget* fallback);
