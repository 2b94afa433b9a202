/*
 * Paints small pictures with QPainter instead of loading image files. The helpers in the unnamed
 * namespace each draw one motif, and the public functions combine them by run kind or by button.
 * DrawRunKindSign works on a 16 x 16 design that TUnits stretches to the caller's box, so one
 * drawing serves the tree items and the larger buttons alike. The two picture functions start from
 * a transparent pixmap, paint on it and return it. The helpers set pen and brush for themselves
 * and leave them changed, so a case that draws on its own after a helper must set both again.
 */
#include "factory/ui/FactoryPictures.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>
#include <cmath>
#include <numbers>

#include "factory/runtime/sntRuntimeEngine.h"
#include "widgets/ButtonPictures.h"

namespace {

// A painter's drawing scaled so that a picture designed on units x units fills a box.
class TUnits {
 public:
  // Moves the origin before scaling, so the box's corner counts in the caller's coordinates and
  // only the drawing is stretched. A box 24 wide with 16 units scales by 1.5, and a pen 1.5 wide
  // then paints 2.25 wide. Units must not be zero.
  TUnits(QPainter& painter, const QRectF& box, double units) : painter(painter) {
    painter.save();
    painter.translate(box.topLeft());
    painter.scale(box.width() / units, box.height() / units);
  }
  // Undoes the shift and scale together with the pen and brush set meanwhile, so the caller's
  // painter comes back as it was.
  ~TUnits() { painter.restore(); }
  // A copy would call restore a second time for a single save, hence no copying.
  TUnits(const TUnits&) = delete;
  TUnits& operator=(const TUnits&) = delete;

 private:
  // Only a reference: the painter must outlive this object.
  QPainter& painter;
};

// Round caps reach half the width beyond the ends of a line, which matters close to a picture's
// border.
QPen RoundPen(const QColor& colour, double width) {
  QPen pen(colour, width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

// A new pixmap's pixels are undefined until filled. The transparent fill also lets the button or
// tree item show through around the drawing.
QPixmap Blank(int side) {
  QPixmap picture(side, side);
  picture.fill(Qt::transparent);
  return picture;
}

// A loop: an open ring with an arrow head at its end, turning clockwise, or
// anticlockwise when backwards (going back to what was).
void CircularArrow(QPainter& p, const QRectF& r, const QColor& colour, double width, bool backwards) {
  // Qt counts angles anticlockwise from three o'clock. Forwards the ring runs from 120 down to
  // -150 degrees, backwards from 60 up to 330, so a quarter stays open at the top or the right
  // side either way.
  const double start = backwards ? 60.0 : 120.0;
  const double span = backwards ? 270.0 : -270.0;
  p.setPen(RoundPen(colour, width));
  p.setBrush(Qt::NoBrush);
  // drawArc takes sixteenths of a degree: 120 and -270 become 1920 and -4320.
  p.drawArc(r, qRound(start * 16), qRound(span * 16));
  const double end = qDegreesToRadians(start + span);
  const QPointF centre = r.center();
  // The sine is subtracted because y grows downwards on the picture while the angle grows upwards.
  const QPointF tipBase(centre.x() + r.width() / 2 * qCos(end), centre.y() - r.height() / 2 * qSin(end));
  // The direction of travel at the end of the arc.
  QPointF along(-qSin(end), -qCos(end));
  // The vector above holds for a growing angle, so a negative span turns it round. At the end of
  // the forward arc, -150 degrees, it becomes (-0.5, -0.87), up and to the left, which is
  // clockwise there.
  if (span < 0) along = -along;
  const QPointF across(-along.y(), along.x());
  // The head grows with both ring and pen: a ring 11 wide with a 1.5 pen gives 3.7. The tip lies
  // that far ahead of the arc's end and the base a quarter of it behind, so the head covers the
  // arc's round cap.
  const double head = r.width() * 0.2 + width;
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPolygon(QPolygonF({tipBase + along * head, tipBase - along * (head * 0.25) + across * (head * 0.8),
                           tipBase - along * (head * 0.25) - across * (head * 0.8)}));
}

// One period and a half of a sine across a box.
void SineLine(QPainter& p, const QRectF& r, const QPen& pen) {
  QPainterPath path;
  // Three half waves in 24 steps are 8 steps each, so the points at 4, 12 and 20 fall exactly on
  // the crests and no peak is cut off. Both ends lie on the middle line.
  constexpr int steps = 24;
  for (int i = 0; i <= steps; ++i) {
    const double x = r.left() + r.width() * i / steps;
    // Subtracting makes the first half wave go up. The product starts with a double, so dividing
    // by the integer steps loses nothing.
    const double y = r.center().y() - r.height() / 2 * qSin(3.0 * std::numbers::pi * i / steps);
    if (i == 0)
      path.moveTo(x, y);
    else
      path.lineTo(x, y);
  }
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
}

// A note: a head, a stem and, for a short note, a flag.
void Note(QPainter& p, const QColor& ink, double x, double y) {
  // The position is the top left of the head, not of the whole note: the stem rises 8 above it and
  // the flag ends 7 to its right. A note at (1, 11) thus spans about 1 to 8 across and 3 to 14.4
  // down.
  p.setPen(RoundPen(ink, 1.3));
  p.setBrush(ink);
  p.drawEllipse(QRectF(x, y, 4.6, 3.4));
  p.drawLine(QPointF(x + 4.3, y + 1.5), QPointF(x + 4.3, y - 8));
  p.drawLine(QPointF(x + 4.3, y - 8), QPointF(x + 7, y - 5));
}

void Play(QPainter& p, const QRectF& r, const QColor& colour) {
  p.setPen(QPen(colour.darker(150), 1));
  p.setBrush(colour);
  p.drawPolygon(QPolygonF({r.topLeft(), QPointF(r.right(), r.center().y()), r.bottomLeft()}));
}

// A factory in small: its frame with two nodes, one feeding the other.
void FactoryMark(QPainter& p, const QRectF& r) {
  p.setPen(QPen(QColor(70, 70, 70), 1));
  p.setBrush(Qt::white);
  p.drawRect(r);
  // Both nodes are placed by fractions of the frame, so the mark keeps its proportions at the
  // different sizes the buttons use. In a frame 16 wide the first node starts 1.92 from the left
  // and is 5.12 wide.
  const QRectF a(r.left() + r.width() * 0.12, r.top() + r.height() * 0.16, r.width() * 0.32, r.height() * 0.28);
  const QRectF b(r.left() + r.width() * 0.56, r.top() + r.height() * 0.56, r.width() * 0.32, r.height() * 0.28);
  p.setPen(QPen(QColor(20, 40, 140), 1.2));
  // Drawn before the two boxes, so that their outlines lie over the ends of the line.
  p.drawLine(QPointF(a.right(), a.center().y()), QPointF(b.left(), b.center().y()));
  p.setPen(QPen(QColor(70, 70, 70), 1));
  p.setBrush(QColor(0xD0, 0xD0, 0xD0));
  p.drawRect(a);
  p.drawRect(b);
}

// A node box as the factory shows it.
void NodeBox(QPainter& p, const QRectF& r) {
  p.setPen(QPen(QColor(70, 70, 70), 1));
  p.setBrush(QColor(0xD0, 0xD0, 0xD0));
  p.drawRect(r);
}

void Cross(QPainter& p, const QRectF& r) {
  p.setPen(RoundPen(QColor(210, 30, 30), 2.6));
  p.drawLine(r.topLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomLeft());
}

void Star(QPainter& p, const QPointF& centre, double radius) {
  QPolygonF star;
  for (int i = 0; i < 10; ++i) {
    // Ten corners 36 degrees apart, starting straight up because y grows downwards. Even corners
    // are the tips and odd ones the notches: a radius of 6 gives notches at 2.7.
    const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
    const double reach = i % 2 == 0 ? radius : radius * 0.45;
    star << centre + QPointF(reach * qCos(angle), reach * qSin(angle));
  }
  p.setPen(QPen(QColor(150, 110, 0), 1));
  p.setBrush(QColor(255, 215, 40));
  p.drawPolygon(star);
}

// A small tree of runtime objects: a root and two children.
void MiniTree(QPainter& p) {
  // Laid out directly in the 24 x 24 button picture, with nothing right of x = 14 but the outline,
  // which leaves room for the mark that tells the two runtime buttons apart. The lines come first
  // so that the boxes cover their ends.
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.drawLine(QPointF(4.5, 7), QPointF(4.5, 19.5));
  p.drawLine(QPointF(4.5, 12), QPointF(9, 12));
  p.drawLine(QPointF(4.5, 19.5), QPointF(9, 19.5));
  p.setPen(QPen(QColor(20, 40, 140), 1));
  p.setBrush(QColor(120, 160, 230));
  for (const QRectF& item : {QRectF(2, 2, 5, 5), QRectF(9, 9.5, 5, 5), QRectF(9, 17, 5, 5)}) p.drawRect(item);
}

void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour) {
  p.setPen(RoundPen(colour, 1.8));
  p.drawLine(from, to);
  // The unit vector of the direction. The two points must differ, since it is divided by their
  // distance.
  const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
  const QPointF n(-d.y(), d.x());
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  // The tip lies 1.5 beyond the given end. From (12, 12) to (21, 12) the head runs from x = 17.5
  // to 22.5 and is 6 high, so callers keep the end at least that far from the border.
  p.drawPolygon(QPolygonF({to + d * 1.5, to - d * 3.5 + n * 3, to - d * 3.5 - n * 3}));
}

const QColor ink(30, 30, 70);
const QColor runGreen(40, 170, 60);

}  // namespace

void DrawRunKindSign(QPainter& p, std::uint8_t imageKind, const QRectF& box, const QColor& colour) {
  // Must be a named object that lives to the end of the function: all coordinates below are in
  // sixteenths of the box, and its destructor gives the painter back.
  TUnits units(p, box, 16);
  p.setPen(RoundPen(colour, 1.5));
  p.setBrush(Qt::NoBrush);
  switch (imageKind) {
    case runtimeImageCounterIterator:  // a tally: four strokes crossed by the fifth
      for (double x : {4.0, 6.5, 9.0, 11.5}) p.drawLine(QPointF(x, 4), QPointF(x, 12));
      p.drawLine(QPointF(2.5, 11), QPointF(13.5, 5));
      break;
    case runtimeImageFileIterator:  // a page with its corner folded
      p.drawPolygon(QPolygonF({{4, 1.5}, {10, 1.5}, {13, 4.5}, {13, 14.5}, {4, 14.5}}));
      p.drawPolyline(QPolygonF({{10, 1.5}, {10, 4.5}, {13, 4.5}}));
      p.setPen(RoundPen(colour, 1));
      p.drawLine(QPointF(6, 8), QPointF(11, 8));
      p.drawLine(QPointF(6, 11), QPointF(11, 11));
      break;
    case runtimeImageLoopAndMix:  // a loop around a plus
      CircularArrow(p, QRectF(2.5, 2.5, 11, 11), colour, 1.5, false);
      // CircularArrow leaves no pen behind, so without this the plus would not be drawn.
      p.setPen(RoundPen(colour, 1.5));
      p.drawLine(QPointF(8, 5.5), QPointF(8, 10.5));
      p.drawLine(QPointF(5.5, 8), QPointF(10.5, 8));
      break;
    case runtimeImageTableIterator:  // a grid
      p.drawRect(QRectF(2.5, 3.5, 11, 9));
      p.setPen(RoundPen(colour, 1));
      p.drawLine(QPointF(2.5, 6.5), QPointF(13.5, 6.5));
      p.drawLine(QPointF(2.5, 9.5), QPointF(13.5, 9.5));
      p.drawLine(QPointF(6.5, 3.5), QPointF(6.5, 12.5));
      p.drawLine(QPointF(10, 3.5), QPointF(10, 12.5));
      break;
    case runtimeImageCustom:  // straight through
      p.drawLine(QPointF(2.5, 8), QPointF(11, 8));
      p.setPen(Qt::NoPen);
      p.setBrush(colour);
      p.drawPolygon(QPolygonF({{9, 4}, {14, 8}, {9, 12}}));
      break;
    case runtimeImageActions:  // a flash
      p.setPen(RoundPen(colour, 0.8));
      p.setBrush(colour);
      p.drawPolygon(QPolygonF({{10, 1}, {3.5, 9}, {7.5, 9}, {5.5, 15}, {12.5, 6.5}, {8.5, 6.5}, {11, 1}}));
      break;
    case runtimeImageChangeWaveWindow:  // a window holding a wave
      p.setPen(RoundPen(colour, 1));
      // The frame is drawn while the brush is still empty. Only the bar along its top is filled,
      // and SineLine clears the brush again for the wave.
      p.drawRect(QRectF(1.5, 2.5, 13, 11));
      p.setBrush(colour);
      p.drawRect(QRectF(1.5, 2.5, 13, 2.5));
      SineLine(p, QRectF(3, 6.5, 10, 5.5), RoundPen(colour, 1.3));
      break;
    case runtimeImageWaveFormula:  // a wave
      SineLine(p, QRectF(1.5, 3, 13, 10), RoundPen(colour, 1.6));
      break;
    case runtimeImageMusicProcessor:  // a note turned into a wave
      Note(p, colour, 1, 11);
      SineLine(p, QRectF(9.5, 8.5, 5.5, 4), RoundPen(colour, 1.2));
      break;
    case runtimeImageNotePlayer:  // a note played
      Note(p, colour, 1, 11);
      p.setPen(Qt::NoPen);
      p.setBrush(colour);
      p.drawPolygon(QPolygonF({{10, 6}, {15, 9.5}, {10, 13}}));
      break;
    default:
      break;
  }
}

QPixmap RuntimeTreePicture(std::uint8_t imageKind) {
  // An unknown kind gives a null pixmap, which shows as no icon, rather than a tile without a
  // sign.
  if (imageKind >= RuntimeImageKindCount) return {};
  // The iterating runs, the single runs and the music runs each in a colour of their own.
  QColor tile(180, 214, 245);
  switch (imageKind) {
    case runtimeImageCounterIterator:
    case runtimeImageFileIterator:
    case runtimeImageLoopAndMix:
    case runtimeImageTableIterator:
      tile = QColor(250, 214, 150);
      break;
    case runtimeImageMusicProcessor:
    case runtimeImageNotePlayer:
      tile = QColor(190, 230, 175);
      break;
    default:
      break;
  }
  QPixmap picture = Blank(16);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(tile.darker(160), 1));
  p.setBrush(tile);
  // Shifted by half a pixel so that the outline, one wide, covers whole pixels: its edges at 0.5
  // and 15.5 fill the first and the last pixel row.
  p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
  DrawRunKindSign(p, imageKind, QRectF(1, 1, 14, 14), ink);
  return picture;
}

QPixmap FactoryButtonPicture(TFactoryButtonPicture which) {
  QPixmap picture = Blank(24);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  switch (which) {
    case fbpNewFactory:
      FactoryMark(p, QRectF(1.5, 2.5, 16, 14));
      Star(p, QPointF(17.5, 17), 6);
      break;
    case fbpOpenFactory:
      DrawFolderPicture(p, QRectF(-1, 0, 24, 24));
      FactoryMark(p, QRectF(11.5, 11.5, 11, 10));
      break;
    case fbpDuplicate:
      FactoryMark(p, QRectF(1.5, 1.5, 14, 12));
      FactoryMark(p, QRectF(8.5, 10.5, 14, 12));
      break;
    case fbpSave:
      DrawDiskPicture(p, QRectF(0, 0, 24, 24));
      break;
    case fbpSaveAll:
      // The boxes reach from -2 to 18 and from 6 to 26, and what falls outside the picture is cut
      // off. The second disk is drawn later and so lies in front.
      DrawDiskPicture(p, QRectF(-2, -2, 20, 20));
      DrawDiskPicture(p, QRectF(6, 6, 20, 20));
      break;
    case fbpSaveAs:
      DrawDiskPicture(p, QRectF(-2, -1, 22, 22));
      p.setPen(RoundPen(QColor(200, 140, 20), 3.2));
      p.drawLine(QPointF(21.5, 10), QPointF(14.5, 17));
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(40, 40, 40));
      p.drawPolygon(QPolygonF({{13, 15.5}, {15.5, 18.5}, {11.5, 20}}));
      break;
    case fbpClose:
      FactoryMark(p, QRectF(1.5, 1.5, 16, 14));
      Cross(p, QRectF(13, 12, 9, 9));
      break;
    case fbpRevert:
      FactoryMark(p, QRectF(1.5, 1.5, 16, 14));
      p.setPen(Qt::NoPen);
      // A white disc around the same centre (17, 17) as the arrow, to keep it readable over the
      // factory's frame.
      p.setBrush(Qt::white);
      p.drawEllipse(QRectF(10.5, 10.5, 13, 13));
      CircularArrow(p, QRectF(12.5, 12.5, 9, 9), runGreen, 2, true);
      break;
    case fbpModeDrag:  // moving in every direction
      Arrow(p, QPointF(12, 12), QPointF(21, 12), ink);
      Arrow(p, QPointF(12, 12), QPointF(3, 12), ink);
      Arrow(p, QPointF(12, 12), QPointF(12, 3), ink);
      Arrow(p, QPointF(12, 12), QPointF(12, 21), ink);
      break;
    case fbpModeConnect:  // one node feeding another
      NodeBox(p, QRectF(1.5, 13.5, 8, 8));
      NodeBox(p, QRectF(14.5, 2.5, 8, 8));
      Arrow(p, QPointF(9.5, 14), QPointF(14, 9.5), QColor(20, 40, 140));
      break;
    case fbpModeToggleMemory:  // a port's glyph in the frame that keeps its wave
      p.setPen(QPen(QColor(20, 40, 140), 2));
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRectF(3, 3, 18, 18));
      p.setPen(QPen(QColor(40, 40, 40), 1));
      p.setBrush(QColor(120, 200, 255));
      p.drawEllipse(QRectF(7.5, 7.5, 9, 9));
      break;
    case fbpModeDeleteObject:
      NodeBox(p, QRectF(1.5, 3.5, 15, 12));
      Cross(p, QRectF(12.5, 11.5, 9, 9));
      break;
    case fbpModeDeleteWave:
      SineLine(p, QRectF(1.5, 3, 17, 12), RoundPen(QColor(20, 40, 140), 2));
      Cross(p, QRectF(12.5, 11.5, 9, 9));
      break;
    case fbpShowHints:  // a hint box beside the pointer
      p.setPen(QPen(QColor(90, 90, 60), 1));
      p.setBrush(QColor(255, 250, 190));
      p.drawRect(QRectF(8.5, 1.5, 14, 10));
      p.setPen(QPen(QColor(90, 90, 60), 1));
      p.drawLine(QPointF(11, 5), QPointF(20, 5));
      p.drawLine(QPointF(11, 8), QPointF(17, 8));
      p.setPen(QPen(Qt::black, 1));
      p.setBrush(Qt::white);
      p.drawPolygon(QPolygonF({{3, 9}, {3, 21}, {6, 18}, {8.5, 22.5}, {10.5, 21.5}, {8, 17}, {12, 17}}));
      break;
    case fbpValidate:  // a tick
      p.setPen(RoundPen(runGreen, 3.5));
      p.drawPolyline(QPolygonF({{4, 13}, {9.5, 18.5}, {20, 5}}));
      break;
    case fbpFilterCreateWaves:
      // The 16 unit sign fills the whole button here, enlarged 1.5 times, so a change in
      // DrawRunKindSign shows on the tree and the buttons at once.
      DrawRunKindSign(p, runtimeImageChangeWaveWindow, QRectF(0, 0, 24, 24), ink);
      break;
    case fbpFilterCreateFiles:
      DrawRunKindSign(p, runtimeImageFileIterator, QRectF(0, 0, 24, 24), ink);
      break;
    case fbpFilterChangeTable:
      DrawRunKindSign(p, runtimeImageTableIterator, QRectF(0, 0, 24, 24), ink);
      break;
    case fbpRuntimePerNode:
      MiniTree(p);
      NodeBox(p, QRectF(15.5, 2.5, 7, 7));
      break;
    case fbpRuntimePerIteration:
      MiniTree(p);
      CircularArrow(p, QRectF(15, 2, 7, 7), ink, 1.6, false);
      break;
    case fbpRandomSeed: {  // a die showing five
      p.setPen(QPen(QColor(60, 60, 60), 1.2));
      p.setBrush(Qt::white);
      p.drawRoundedRect(QRectF(3, 3, 18, 18), 3.5, 3.5);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(30, 30, 30));
      for (const QPointF& pip : {QPointF(7.5, 7.5), QPointF(16.5, 7.5), QPointF(12, 12), QPointF(7.5, 16.5),
                                 QPointF(16.5, 16.5)})
        p.drawEllipse(pip, 1.8, 1.8);
      break;
    }
    case fbpRunDirect:
      Play(p, QRectF(5, 3, 14, 18), runGreen);
      break;
    case fbpRunAction:
      Play(p, QRectF(1.5, 3, 12, 18), runGreen);
      DrawRunKindSign(p, runtimeImageActions, QRectF(9, 6, 15, 15), QColor(230, 140, 0));
      break;
    case fbpRunIteration:
      Play(p, QRectF(1.5, 3, 12, 18), runGreen);
      CircularArrow(p, QRectF(12, 11, 10, 10), QColor(20, 40, 140), 2, false);
      break;
    case fbpStopRun:
      p.setPen(QPen(QColor(140, 20, 20), 1));
      p.setBrush(QColor(220, 40, 40));
      p.drawRect(QRectF(5.5, 5.5, 13, 13));
      break;
    // Not a button but the number of them; asking for it returns the transparent picture.
    case fbpCount:
      break;
  }
  return picture;
}
