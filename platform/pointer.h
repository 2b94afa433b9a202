// The mouse pointer on the screen: putting it at a point. Some platforms do
// not let a program move the pointer (offscreen, Wayland); the call then
// answers false and the caller works from where the pointer really is.
// Tests observe (and answer) every move through a hook.
#pragma once

#include <QPoint>
#include <functional>

// Puts the pointer at a point of the screen; true when it stands there afterwards.
bool MovePointer(const QPoint& global);

// Installed, the hook is called instead of moving the pointer and its answer
// is returned; an empty hook moves the real pointer again. Returns the previous hook.
using TPointerMoveHook = std::function<bool(const QPoint& global)>;
TPointerMoveHook SetPointerMoveHook(TPointerMoveHook hook);
