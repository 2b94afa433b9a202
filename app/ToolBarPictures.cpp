#include "app/ToolBarPictures.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "factory/runtime/sntRuntimeEngine.h"
#include "factory/sntVocabulary.h"
#include "factory/ui/FactoryPictures.h"

namespace {

constexpr int side = 16;

// The tile of an action's category: its colour with a darker edge.
QPixmap CategoryTile(int action) {
  QPixmap picture(side, side);
  const int category = std::max(0, CategoryOfBuiltin(action));
  const QColor colour = QColor::fromHsv((category * 47) % 360, 110, 215);
  picture.fill(colour);
  QPainter p(&picture);
  p.setPen(colour.darker(170));
  p.drawRect(0, 0, side - 1, side - 1);
  return picture;
}

// The shape of the sound an action makes, as points across the tile; empty
// for an action that makes no sound of a fixed shape. A made sound and a
// created one of the same shape share their picture.
QPolygonF SoundShape(int action) {
  switch (action) {
    case builtinMakeSilence:
    case builtinMakeNewWave: return QPolygonF(QList<QPointF>{{2.5, 8}, {13.5, 8}});
    case builtinMakeLine:
    case builtinCreateLine: return QPolygonF(QList<QPointF>{{2.5, 12.5}, {13.5, 3.5}});
    case builtinMakeBlock:
    case builtinCreateBlock:
      return QPolygonF(QList<QPointF>{{2.5, 12}, {2.5, 4}, {8, 4}, {8, 12}, {13.5, 12}, {13.5, 4}});
    case builtinMakeTriangle:
    case builtinCreateTriangle:
      return QPolygonF(QList<QPointF>{{2.5, 12.5}, {5.25, 3.5}, {8, 12.5}, {10.75, 3.5}, {13.5, 12.5}});
    case builtinMakeSinus:
    case builtinCreateSinus: {
      QPolygonF sine;
      for (int i = 0; i <= 22; ++i) sine << QPointF(2.5 + i * 0.5, 8 - 4.5 * std::sin(i * 2 * std::numbers::pi / 22));
      return sine;
    }
    case builtinMakeNoise:
    case builtinCreateNoise:
      // A fixed scribble: the picture must not change from one start to the next.
      return QPolygonF(QList<QPointF>{{2.5, 8},
                        {3.5, 5},
                        {4.5, 10},
                        {5.5, 6},
                        {6.5, 12.5},
                        {7.5, 3.5},
                        {8.5, 9},
                        {9.5, 7},
                        {10.5, 11.5},
                        {11.5, 4},
                        {12.5, 9.5},
                        {13.5, 6.5}});
    default: return QPolygonF();
  }
}

// The table actions: a small table with the sign of what the action does to
// a row (a static and a dynamic action of one kind share their picture).
// False for any other action.
bool DrawTableSign(QPainter& p, int action) {
  enum { select, insert, update, remove } sign;
  switch (action) {
    case builtinTableStaticSelect:
    case builtinTableDynamicSelect: sign = select; break;
    case builtinTableStaticInsert:
    case builtinTableDynamicInsert: sign = insert; break;
    case builtinTableStaticUpdate:
    case builtinTableDynamicUpdate: sign = update; break;
    case builtinTableStaticDelete:
    case builtinTableDynamicDelete: sign = remove; break;
    default: return false;
  }
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(1.5, 1.5, 10, 9));
  if (sign == select) p.fillRect(QRectF(2, 4.5, 9, 3), Qt::black);  // the row found
  p.drawLine(QPointF(1.5, 4.5), QPointF(11.5, 4.5));
  p.drawLine(QPointF(1.5, 7.5), QPointF(11.5, 7.5));
  p.drawLine(QPointF(6.5, 1.5), QPointF(6.5, 10.5));
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap));
  switch (sign) {
    case select: p.drawPolyline(QPolygonF(QList<QPointF>{{8.5, 12}, {10.5, 14}, {14.5, 9.5}})); break;
    case insert:
      p.drawLine(QPointF(12, 9), QPointF(12, 15));
      p.drawLine(QPointF(9, 12), QPointF(15, 12));
      break;
    case update:
      p.drawLine(QPointF(8.5, 14.5), QPointF(14.5, 8.5));
      break;
    case remove:
      p.drawLine(QPointF(9.5, 9.5), QPointF(14.5, 14.5));
      p.drawLine(QPointF(9.5, 14.5), QPointF(14.5, 9.5));
      break;
  }
  return true;
}

// An action's picture on the category's tile: the sound's shape for the
// actions that make one and a table sign for the table actions (the captions
// of each group begin alike, so letters would not tell them apart), else the
// first letter of the caption.
QPixmap ActionPicture(int action) {
  QPixmap picture = CategoryTile(action);
  QPainter p(&picture);
  const QPolygonF shape = SoundShape(action);
  if (!shape.isEmpty()) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPolyline(shape);
    return picture;
  }
  if (DrawTableSign(p, action)) return picture;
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
