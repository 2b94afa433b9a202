/*
 * Paints the dialogs' button pictures with QPainter. ButtonPicture draws into a transparent 20 x
 * 20 pixmap: the arrows go straight onto its pixels through Triangle, while the folder and the
 * disk go through the functions that other callers use with a box of their own. Those two put a
 * TPictureBox on the stack, which scales the painter for as long as it lives and gives it back as
 * it was.
 */
#include "widgets/ButtonPictures.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace {
// The side follows from the order of the two x values: tip 6 with base 14 points left, tip 15 with
// base 7 points right.
void Triangle(QPainter& painter, int tipX, int baseX) {
  painter.drawPolygon(QPolygon({QPoint(tipX, 10), QPoint(baseX, 4), QPoint(baseX, 16)}));
}

// The pictures are designed on 20 x 20; the painter draws them into a box of any size.
class TPictureBox {
 public:
  TPictureBox(QPainter& painter, const QRectF& box) : painter(painter) {
    painter.save();
    painter.translate(box.topLeft());
    // A box of 40 x 30 gives the factors 2 and 1.5, so the design point (17, 16) lands 34 right of
    // and 24 below the box's corner.
    painter.scale(box.width() / 20.0, box.height() / 20.0);
    // Width 0 makes a cosmetic pen, which stays one pixel wide at whatever scale is set.
    painter.setPen(QPen(Qt::black, 0));
  }
  ~TPictureBox() { painter.restore(); }
  TPictureBox(const TPictureBox&) = delete;
  TPictureBox& operator=(const TPictureBox&) = delete;

 private:
  QPainter& painter;
};
}  // namespace

void DrawFolderPicture(QPainter& painter, const QRectF& box) {
  TPictureBox scaled(painter, box);
  painter.setBrush(QColor(255, 220, 96));
  painter.drawPolygon(
      QPolygon({QPoint(2, 5), QPoint(7, 5), QPoint(9, 7), QPoint(17, 7), QPoint(17, 16), QPoint(2, 16)}));
}

void DrawDiskPicture(QPainter& painter, const QRectF& box) {
  // A disk with its label and shutter.
  TPictureBox scaled(painter, box);
  painter.setBrush(QColor(64, 64, 160));
  painter.drawRect(3, 3, 14, 14);
  painter.setBrush(Qt::white);
  painter.drawRect(6, 3, 8, 5);
  painter.drawRect(5, 11, 10, 6);
}

QIcon ButtonPicture(TButtonPicture picture) {
  QPixmap pixmap(20, 20);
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
      DrawFolderPicture(painter, QRectF(0, 0, 20, 20));
      break;
    case TButtonPicture::save:
      DrawDiskPicture(painter, QRectF(0, 0, 20, 20));
      break;
  }
  return QIcon(pixmap);
}
