/*
 * Marks a window through a dynamic property on the window itself; a null or unmarked one reads as
 * false.
 */
#include "widgets/TextWindow.h"

#include <QVariant>
#include <QWidget>

namespace {
constexpr const char* textWindowProperty = "brumaphonTextWindow";
}  // namespace

void MarkTextWindow(QWidget* window) { window->setProperty(textWindowProperty, true); }

bool IsTextWindow(const QWidget* window) {
  return window != nullptr && window->property(textWindowProperty).toBool();
}
