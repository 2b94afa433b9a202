#include "app/ToolBarPictures.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <algorithm>
#include <string>

#include "factory/sntVocabulary.h"

namespace {

constexpr int side = 16;

// A tile in the colour of the action's category with the first letter of its caption.
QPixmap ActionPicture(int action) {
  QPixmap picture(side, side);
  const int category = std::max(0, CategoryOfBuiltin(action));
  const QColor colour = QColor::fromHsv((category * 47) % 360, 110, 215);
  picture.fill(colour);
  QPainter p(&picture);
  p.setPen(colour.darker(170));
  p.drawRect(0, 0, side - 1, side - 1);
  QFont font("Liberation Sans");
  font.setPixelSize(11);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::black);
  const std::string caption = BuiltinActionCaptions[action];
  p.drawText(QRect(0, 0, side, side), Qt::AlignCenter, QString(QChar(caption.empty() ? ' ' : caption[0])));
  return picture;
}

// The nodes that use a factory: a frame with the kind's sign.
QPixmap NodeKindPicture(int kind) {
  QPixmap picture(side, side);
  picture.fill(QColor(240, 240, 220));
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(90, 90, 60));
  p.drawRect(0, 0, side - 1, side - 1);
  p.setPen(QPen(QColor(40, 40, 140), 1.5));
  switch (kind) {
    case sntNodeMixLoop:  // a loop
      p.drawArc(3, 3, 10, 10, 30 * 16, 300 * 16);
      break;
    case sntNodeFormulaWave:
      p.drawLine(3, 11, 6, 4), p.drawLine(6, 4, 9, 12), p.drawLine(9, 12, 13, 5);
      break;
    case sntNodeSimpleLoop:
      p.drawLine(4, 4, 4, 12), p.drawLine(8, 4, 8, 12), p.drawLine(12, 4, 12, 12);
      break;
    case sntNodeTableSimpleLoop:
      p.drawRect(3, 3, 10, 10), p.drawLine(3, 8, 13, 8), p.drawLine(8, 3, 8, 13);
      break;
    case sntNodeAction:
      p.drawLine(4, 8, 12, 8), p.drawLine(9, 5, 12, 8), p.drawLine(9, 11, 12, 8);
      break;
    default:
      p.drawLine(4, 4, 12, 12), p.drawLine(4, 12, 12, 4);
      break;  // Direct
  }
  return picture;
}

}  // namespace

std::vector<QPixmap> BuildToolBarPictures() {
  int count = 0;
  for (int action = 0; action < BuiltinActionCount; ++action)
    count = std::max(count, BuiltinActionImageIndex[action] + 1);
  for (int kind = 0; kind < SntNodeKindCount; ++kind) count = std::max(count, SntNodeKindImageIndex[kind] + 1);
  std::vector<QPixmap> pictures(static_cast<std::size_t>(count));
  for (int action = 0; action < BuiltinActionCount; ++action) {
    const int index = BuiltinActionImageIndex[action];
    if (index >= 0 && pictures[index].isNull()) pictures[index] = ActionPicture(action);
  }
  for (int kind = 1; kind < SntNodeKindCount; ++kind) {
    const int index = SntNodeKindImageIndex[kind];
    if (index >= 0) pictures[index] = NodeKindPicture(kind);
  }
  return pictures;
}
