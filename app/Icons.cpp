/*
 * Paints the program's window icons in code, each on a new framed pixmap, and returns them in the
 * order pushed, which is the index callers use.
 */
#include "app/Icons.h"

#include <QPainter>
#include <cmath>

namespace {
QPixmap Frame() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setPen(QColor(0, 0, 100));
  p.setBrush(QColor(255, 255, 230));
  p.drawRect(1, 1, 29, 29);
  return pixmap;
}

// The swing stops one pixel short of half the height to leave room for the two-pixel pen: top 3
// and height 12 give a centre of 9 and at most 4 to 14.
void DrawWave(QPainter& p, int top, int height, QColor colour) {
  p.setPen(QPen(colour, 2));
  QPointF last(3, top + height / 2.0);
  for (int x = 4; x <= 28; ++x) {
    const double y = top + height / 2.0 - std::sin((x - 3) * 0.55) * (height / 2.0 - 1) * (x < 16 ? 1.0 : 0.6);
    p.drawLine(last, QPointF(x, y));
    last = QPointF(x, y);
  }
}
}  // namespace

std::vector<QPixmap> BuildImageListIcons() {
  std::vector<QPixmap> icons;
  QPixmap stereo = Frame();
  {
    // The block ends this painter before the pixmap is copied into the list.
    QPainter p(&stereo);
    p.setRenderHint(QPainter::Antialiasing);
    DrawWave(p, 3, 12, QColor(0, 0, 100));
    DrawWave(p, 16, 12, QColor(150, 0, 0));
  }
  icons.push_back(stereo);
  QPixmap mono = Frame();
  {
    QPainter p(&mono);
    p.setRenderHint(QPainter::Antialiasing);
    DrawWave(p, 5, 22, QColor(0, 0, 100));
  }
  icons.push_back(mono);
  QPixmap document = Frame();
  {
    QPainter p(&document);
    p.setPen(QColor(0, 100, 0));
    for (int y = 8; y <= 24; y += 4) p.drawLine(6, y, 25, y);
  }
  icons.push_back(document);
  QPixmap volume = Frame();
  {
    QPainter p(&volume);
    p.setPen(Qt::NoPen);
    for (int x = 4; x <= 26; x += 3) {
      // Stays within 4 to 24, so bars keep inside the frame; x = 4 gives 23, a bar from 5 down to
      // 28.
      const int h = 4 + static_cast<int>(10 * (1 + std::sin(x * 0.4)));
      p.setBrush(QColor(100, 210, 255));
      p.drawRect(x, 28 - h, 2, h);
    }
  }
  icons.push_back(volume);
  return icons;
}
