/*
 * Paints the requested picture with QPainter onto a transparent 20 by 20 pixmap and returns it as
 * an icon. Pen and brush start out black; the arrow pictures keep them, while the two file
 * pictures change the brush.
 */
#include "foundation/ui/ButtonPictures.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace {
// The tip sits at height 10, midway between the base corners at 4 and 16. A tip left of its base
// points left, as in previous (5 and 13); a larger tipX points right, as in next (15 and 7).
void Triangle(QPainter& painter, int tipX, int baseX) {
  painter.drawPolygon(QPolygon({QPoint(tipX, 10), QPoint(baseX, 4), QPoint(baseX, 16)}));
}
}  // namespace

QIcon ButtonPicture(TButtonPicture picture) {
  QPixmap pixmap(20, 20);
  // A new pixmap has undefined contents, so it is cleared before painting.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::black);
  switch (picture) {
    case TButtonPicture::first:
      painter.drawRect(4, 4, 1, 12);
      Triangle(painter, 6, 14);
      break;
    case TButtonPicture::previous:
      Triangle(painter, 5, 13);
      break;
    case TButtonPicture::next:
      Triangle(painter, 15, 7);
      break;
    case TButtonPicture::last:
      Triangle(painter, 14, 6);
      painter.drawRect(15, 4, 1, 12);
      break;
    case TButtonPicture::open:
      // A folder.
      painter.setBrush(QColor(255, 220, 96));
      painter.drawPolygon(
          QPolygon({QPoint(2, 5), QPoint(7, 5), QPoint(9, 7), QPoint(17, 7), QPoint(17, 16), QPoint(2, 16)}));
      break;
    case TButtonPicture::save:
      // A disk with its label and shutter.
      painter.setBrush(QColor(64, 64, 160));
      painter.drawRect(3, 3, 14, 14);
      painter.setBrush(Qt::white);
      painter.drawRect(6, 3, 8, 5);
      painter.drawRect(5, 11, 10, 6);
      break;
  }
  return QIcon(pixmap);
}
