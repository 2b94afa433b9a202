/*
 * Moves the pointer through a hook if one is set, else through Qt, and tells whether it arrived.
 */
#include "platform/pointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <utility>

namespace {
TPointerMoveHook& Hook() {
  static TPointerMoveHook hook;
  return hook;
}
}  // namespace

bool MovePointer(const QPoint& global) {
  if (Hook()) return Hook()(global);
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return false;
  // On Wayland the pointer belongs to the compositor.
  if (QGuiApplication::platformName().startsWith("wayland")) return false;
  QCursor::setPos(global);
  // setPos returns nothing, so the position is read back: a pointer that ends up elsewhere gives
  // false.
  return QCursor::pos() == global;
}

TPointerMoveHook SetPointerMoveHook(TPointerMoveHook hook) { return std::exchange(Hook(), std::move(hook)); }
