#include "app/ToolBarPictures.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <algorithm>
#include <string>

#include "factory/runtime/sntRuntimeEngine.h"
#include "factory/sntVocabulary.h"
#include "factory/ui/FactoryPictures.h"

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

// The nodes that use a factory: a frame with the sign of the run the node
// makes, as the factories window's runtime tree shows it.
QPixmap NodeKindPicture(int kind) {
  QPixmap picture(side, side);
  picture.fill(QColor(240, 240, 220));
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(90, 90, 60));
  p.drawRect(QRectF(0.5, 0.5, side - 1, side - 1));
  DrawRunKindSign(p, RuntimeImageOfNodeKind(kind), QRectF(1, 1, side - 2, side - 2), QColor(40, 40, 140));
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
