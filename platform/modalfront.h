// A modal dialog or box that closes gives the front back to the window the
// user worked in when it opened: that window is raised and activated again.
// A command of a tool window (the factories window's runs, its file and
// value dialogs, their error boxes) so leaves that window in front, even
// when the dialog belongs to the main window, whose closing transient the
// window manager would otherwise answer by bringing the main window forward.
#pragma once

class QObject;
class QWidget;

// Watches every window of the application from now on.
void GiveFrontBackAfterModalWindows(QObject* application);

// The owner for a dialog of the command at hand: the program's active window
// (the one whose command it is), else fallback; so that opening the dialog
// does not bring another window forward.
QWidget* ActiveWindowOr(QWidget* fallback);
