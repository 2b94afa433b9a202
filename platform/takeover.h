// When the window system has taken a window that shows over: put it where it
// stands, in the frame it gives it. On X a window manager takes a window
// that shows into a frame of its own (it reparents it), maps it and tells the
// place it gave it, in an order of its own, the place at times after the
// window is on the screen: the window is taken over once it is mapped and,
// where a window manager reparented it, that manager has told its place
// since. Where nothing reparents windows (offscreen, or X without such a
// window manager) a window is taken over as it is on the screen.
#pragma once

#include <QMargins>
#include <functional>
#include <optional>

class QObject;
class QWidget;

// Whether the program places the window: a window, dialog or tool window;
// menus, tooltips, splash screens and the desktop look after themselves.
bool IsPlacedWindow(const QWidget* widget);

// Follows the showing of every window of the application from now on; calls
// taken (on the main thread) for each window the program places once the
// window system has taken it over. The watch belongs to owner and ends with it.
void WatchTakeOvers(QObject* application, QObject* owner, std::function<void(QWidget*)> taken);

// Whether the window is shown and the window system has taken it over (a
// window shown before any watch began counts as taken over).
bool IsTakenOver(const QWidget* window);

// The frame the window system gave the window when it last took it over, none
// included (a window manager that draws no frame); nothing before it has.
std::optional<QMargins> FrameToldOf(const QWidget* window);

// Runs then once, when the window system next tells the window's place (on
// X, a window manager's answer to a request of a window it manages). Where
// nothing is watched, then runs once the events are back. Nothing runs once
// context has gone.
void WhenPlaceTold(QWidget* window, QObject* context, std::function<void()> then);

// Runs then once the window has been taken over: at once where it is already,
// else once it has, after it shows. Where nothing is watched, then runs once
// the events are back. Nothing runs once context has gone.
void WhenTakenOver(QWidget* window, QObject* context, std::function<void()> then);
