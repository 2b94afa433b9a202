// A mouse press at a point of the factories window's content, as its view
// hands one on: the point less the view's scroll positions, and the positions.
#pragma once

#include "factory/sntGeometry.h"
#include "factory/ui/FormSountories.h"
#include "factory/ui/ViewSountory.h"

inline void PressAtContent(TFormFactories& window, TSntPoint p, Qt::MouseButton button = Qt::RightButton) {
  const TViewSountory* view = window.View();
  window.ContentMouseDown(button, p.x - view->HorzPosition(), p.y - view->VertPosition(), view->HorzPosition(),
                          view->VertPosition());
}
