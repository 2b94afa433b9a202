/*
 * Draws the pictograms for action tiles in a coordinate space of 16 by 16 units, and supplies tile
 * colours and theme icon names. The entry point sets a white round pen and no brush, then one
 * large switch composes each picture from small helpers for strokes, arrows, notes, sheets and
 * cases. Helpers draw with the pen they are given, and code that needs another pen or brush
 * usually saves and restores the painter around it. Document actions pass through a kind, which
 * fixes both the tile's colour and the mark on the paper, so the two match. Later drawing covers
 * earlier drawing, so the order of the calls is part of each picture.
 */
#include "app/ActionPictograms.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <functional>
#include <initializer_list>

namespace {

constexpr double pi = 3.14159265358979;

// Round caps reach half the pen's width past each end point, so lines drawn close to the tile's
// edge need that much room.
QPen Stroke(double width = 1.3, const QColor& colour = Qt::white) {
  QPen pen(colour, width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

// Clears the brush and leaves it cleared, so a caller that still needs a fill must set it again or
// save the painter around this call.
void Lines(QPainter& p, std::initializer_list<QPointF> points) {
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF(QList<QPointF>(points)));
}

// Fills a closed polygon without an outline. It ignores the caller's brush, so a colour other than
// white has to be passed in; the caller's pen and brush are restored afterwards.
void Filled(QPainter& p, std::initializer_list<QPointF> points, const QColor& colour = Qt::white) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPolygon(QPolygonF(QList<QPointF>(points)));
  p.restore();
}

// The curve of f (t from 0 to 1, values from -1 to 1) across r.
void Curve(QPainter& p, const QRectF& r, const std::function<double(double)>& f, int steps = 28) {
  QPainterPath path;
  for (int i = 0; i <= steps; ++i) {
    // Dividing by steps while looping up to and including it makes the curve reach both side edges
    // of r.
    const double t = static_cast<double>(i) / steps;
    // The value is subtracted because y grows downwards: 1 lands on the top edge of r, 0 on its
    // middle and -1 on the bottom. In a box from y = 3 to 13 these are 3, 8 and 13.
    const QPointF point(r.left() + t * r.width(), r.center().y() - f(t) * r.height() / 2);
    if (i == 0) path.moveTo(point);
    else path.lineTo(point);
  }
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
}

// One full period as t goes from 0 to 1. Callers scale t for more, so Sine(3 * t) shows three
// periods.
double Sine(double t) { return std::sin(2 * pi * t); }

void SineIn(QPainter& p, const QRectF& r) { Curve(p, r, Sine); }

// The head is two strokes of length 3, each turned 0.6 radians from the shaft. For an arrow from
// (2, 5) to (14, 5) the angle is 0 and the strokes start near (11.5, 6.7) and (11.5, 3.3). The
// ends should differ, as equal points give angle 0 and a head pointing right.
void Arrow(QPainter& p, QPointF from, QPointF to) {
  p.drawLine(from, to);
  const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
  const double head = 3.0;
  const QPointF a(to.x() - head * std::cos(angle - 0.6), to.y() - head * std::sin(angle - 0.6));
  const QPointF b(to.x() - head * std::cos(angle + 0.6), to.y() - head * std::sin(angle + 0.6));
  // Lines leaves the painter without a brush, so a fill needed after an arrow has to be set again.
  Lines(p, {a, to, b});
}

void Plus(QPainter& p, QPointF c, double r = 2.5) {
  p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
  p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
}

// Here r is half the side of the square around the cross, so the arms reach about 1.4 times r from
// the centre.
void Cross(QPainter& p, QPointF c, double r = 2.2) {
  p.drawLine(QPointF(c.x() - r, c.y() - r), QPointF(c.x() + r, c.y() + r));
  p.drawLine(QPointF(c.x() - r, c.y() + r), QPointF(c.x() + r, c.y() - r));
}

// A page with a folded corner.
void Page(QPainter& p, const QRectF& r) {
  const double fold = 3;
  // One polyline without lifting the pen: it goes round the page from the fold, closes the cut
  // corner with a diagonal, then adds the two inner edges of the fold. The page must be larger
  // than the fold in both directions.
  Lines(p, {QPointF(r.right() - fold, r.top()), r.topLeft(), r.bottomLeft(), r.bottomRight(),
            QPointF(r.right(), r.top() + fold), QPointF(r.right() - fold, r.top()),
            QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold)});
}

// The head is always filled white, while its outline and stem use the caller's pen. An upward stem
// leaves the right edge of the head and a downward one the left. A stem of 0 is used to stack the
// heads of a chord.
void NoteHead(QPainter& p, QPointF c, bool stemUp = true, double stem = 7) {
  p.save();
  p.setBrush(Qt::white);
  p.drawEllipse(c, 2.0, 1.5);
  p.restore();
  if (stemUp) p.drawLine(QPointF(c.x() + 2, c.y()), QPointF(c.x() + 2, c.y() - stem));
  else p.drawLine(QPointF(c.x() - 2, c.y()), QPointF(c.x() - 2, c.y() + stem));
}

// The given point is the middle of the speaker's left edge; the shape extends 5 to the right and 4
// up and down, so (2, 8) covers x 2 to 7 and y 4 to 12.
void Speaker(QPainter& p, QPointF at) {
  Filled(p, {QPointF(at.x(), at.y() - 1.5), QPointF(at.x() + 2, at.y() - 1.5), QPointF(at.x() + 5, at.y() - 4),
             QPointF(at.x() + 5, at.y() + 4), QPointF(at.x() + 2, at.y() + 1.5), QPointF(at.x(), at.y() + 1.5)});
}

// Eight teeth, 45 degrees apart, stick out 1.8 beyond the body. With radius 3.5 at the centre of
// the tile they end 5.3 from it, which leaves a margin. The body takes the current brush, so
// without one it is a ring.
void Gear(QPainter& p, QPointF c, double r) {
  for (int i = 0; i < 8; ++i) {
    const double a = i * pi / 4;
    p.drawLine(QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a)),
               QPointF(c.x() + (r + 1.8) * std::cos(a), c.y() + (r + 1.8) * std::sin(a)));
  }
  p.drawEllipse(c, r, r);
}

// The place is fixed: the point rests at (8, 9.5) and the shaft runs to the upper right. Pictures
// that add the pencil keep their own drawing towards the lower left.
void Pencil(QPainter& p) {
  Filled(p, {QPointF(9, 7), QPointF(13, 3), QPointF(14.5, 4.5), QPointF(10.5, 8.5)});
  Filled(p, {QPointF(9, 7), QPointF(10.5, 8.5), QPointF(8, 9.5)});
}

// The lens is fixed at (6.5, 6.5) with radius 4. The zoom pictures place their plus or minus on
// that same centre, so moving the lens means moving those too.
void Magnifier(QPainter& p) {
  p.drawEllipse(QPointF(6.5, 6.5), 4, 4);
  p.save();
  p.setPen(Stroke(2.2));
  p.drawLine(QPointF(9.5, 9.5), QPointF(13.5, 13.5));
  p.restore();
}

void Disk(QPainter& p, const QRectF& r) {
  p.drawRect(r);
  // The shutter is centred, half as wide as the disk and 35 percent of its height, so it follows
  // whatever size is passed in.
  p.drawRect(QRectF(r.left() + r.width() * 0.25, r.top(), r.width() * 0.5, r.height() * 0.35));
}

// The kinds of document: each has a colour and a mark of its own, which its
// New, Open and Duplicate buttons share.
enum class Kind { wave, music, factory, players, table, none };

// Ties the actions of one document type together. Factories and tables have no duplicate action in
// this list, and an unlisted action gives none, which sends the tile colour search on to its other
// rules.
Kind KindOf(TActionId a) {
  switch (a) {
    case act_FileNewWave:
    case act_FileOpenWave:
    case act_DuplicateWave: return Kind::wave;
    case act_FileNewMuz:
    case act_FileOpenMuz:
    case act_DuplicateMuz: return Kind::music;
    case act_FileNewFactory:
    case act_FileOpenFactory: return Kind::factory;
    case act_FileNewPlay:
    case act_FileOpenPlay:
    case act_DuplicatePlay: return Kind::players;
    case act_FileNewTab:
    case act_FileOpenTab: return Kind::table;
    default: return Kind::none;
  }
}

// Used for the tile as well as for the mark, so a mark would vanish if it were drawn straight on
// its own tile; the callers put paper or a folder beneath it first.
QColor ColourOf(Kind kind) {
  switch (kind) {
    case Kind::wave: return QColor(0x1f, 0x62, 0xc8);     // blue
    case Kind::music: return QColor(0x2a, 0x2a, 0x2a);    // black, as notes are
    case Kind::factory: return QColor(0xd8, 0x6c, 0x00);  // orange
    case Kind::players: return QColor(0x2c, 0x92, 0x2c);  // green
    case Kind::table: return QColor(0x8a, 0x2c, 0xa8);    // violet
    // An invalid colour, which stands for having no colour of its own.
    default: return QColor();
  }
}

const QColor paper(0xff, 0xff, 0xff);
const QColor folderBack(0xe8, 0xb8, 0x30);
const QColor folderFront(0xff, 0xd8, 0x58);
const QColor star(0xff, 0xe0, 0x40);
const QColor alarm(0xff, 0x50, 0x50);

// The kind's mark inside r, in its own colour, on paper or a folder.
void KindMark(QPainter& p, Kind kind, const QRectF& r) {
  const QColor colour = ColourOf(kind);
  p.save();
  p.setPen(Stroke(1.5, colour));
  const QPointF c = r.center();
  switch (kind) {
    // The curve takes the pen set above, so the wave comes out in the kind's colour.
    case Kind::wave: SineIn(p, r); break;
    case Kind::music:
      p.setBrush(colour);
      p.drawEllipse(QPointF(r.left() + 2, r.bottom() - 1.5), 2.0, 1.5);
      p.drawLine(QPointF(r.left() + 4, r.bottom() - 1.5), QPointF(r.left() + 4, r.top()));
      p.drawLine(QPointF(r.left() + 4, r.top()), QPointF(r.right(), r.top() + 2.5));
      break;
    case Kind::factory:
      p.setBrush(colour);
      p.drawRect(QRectF(r.left(), r.top(), 2.5, 2.5));
      p.drawRect(QRectF(r.right() - 2.5, r.bottom() - 2.5, 2.5, 2.5));
      // The line ends 1.2 inside the corners, close to the middle of each 2.5 wide box, so it
      // joins the two boxes.
      p.drawLine(QPointF(r.left() + 1.2, r.top() + 1.2), QPointF(r.right() - 1.2, r.bottom() - 1.2));
      break;
    case Kind::players:
      // The colour is passed explicitly because Filled neither uses the pen nor the brush of its
      // caller.
      Filled(p, {QPointF(r.left(), c.y() - 1.2), QPointF(r.left() + 2, c.y() - 1.2), QPointF(r.left() + 4.5, r.top()),
                 QPointF(r.left() + 4.5, r.bottom()), QPointF(r.left() + 2, c.y() + 1.2), QPointF(r.left(), c.y() + 1.2)},
             colour);
      // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. From -60
      // over 120 degrees gives the right-hand part of the ellipse, like sound leaving the speaker.
      p.drawArc(QRectF(r.right() - 5, r.top() + 0.5, 4, r.height() - 1), -60 * 16, 120 * 16);
      break;
    case Kind::table:
      // A thinner pen than for the other marks keeps the four cells open in such a small box.
      p.setPen(Stroke(1.1, colour));
      p.drawRect(r);
      p.drawLine(QPointF(r.left(), c.y()), QPointF(r.right(), c.y()));
      p.drawLine(QPointF(c.x(), r.top()), QPointF(c.x(), r.bottom()));
      break;
    default: break;
  }
  p.restore();
}

// A sheet of paper with a folded corner, standing upright.
void Sheet(QPainter& p, const QRectF& r) {
  const double fold = 3;
  // The outline already cuts off the corner; the grey triangle added next lies inside it and shows
  // the paper folded over.
  Filled(p, {r.topLeft(), QPointF(r.right() - fold, r.top()), QPointF(r.right(), r.top() + fold), r.bottomRight(),
             r.bottomLeft()},
         paper);
  Filled(p, {QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold),
             QPointF(r.right(), r.top() + fold)},
         QColor(0xb0, 0xb0, 0xb0));
}

// A little star in the corner: something new.
void NewStar(QPainter& p, QPointF c) {
  QPolygonF points;
  for (int i = 0; i < 10; ++i) {
    // Even points lie on the outer radius and odd ones on the inner, 36 degrees apart, which makes
    // five tips. Starting at -pi / 2 puts the first tip straight up: for a centre of (12, 4) it is
    // at (12, 0.6).
    const double radius = i % 2 == 0 ? 3.4 : 1.4;
    const double angle = -pi / 2 + i * pi / 5;
    points << QPointF(c.x() + radius * std::cos(angle), c.y() + radius * std::sin(angle));
  }
  p.save();
  p.setPen(QPen(QColor(0x80, 0x60, 0x00), 0.6));
  p.setBrush(star);
  p.drawPolygon(points);
  p.restore();
}

// An open folder lying wide: its back and its opened front.
void OpenFolder(QPainter& p) {
  // The back goes first, because the slanted front has to cover its lower part.
  Filled(p, {QPointF(1, 3), QPointF(6, 3), QPointF(7.5, 4.5), QPointF(14, 4.5), QPointF(14, 14), QPointF(1, 14)},
         folderBack);
  Filled(p, {QPointF(3.5, 7), QPointF(15.5, 7), QPointF(13.5, 14), QPointF(1, 14)}, folderFront);
}

void NewDocument(QPainter& p, Kind kind) {
  Sheet(p, QRectF(2.5, 1.5, 10, 13));
  // The mark starts at y = 6.5, below the fold that ends at 4.5. The star comes last so that it
  // lies over the sheet's corner.
  KindMark(p, kind, QRectF(4, 6.5, 6.5, 6));
  NewStar(p, QPointF(12, 4));
}

void OpenDocument(QPainter& p, Kind kind) {
  OpenFolder(p);
  // The box lies within the folder's front, which spans y 7 to 14, so the mark has one plain
  // colour behind it.
  KindMark(p, kind, QRectF(4.5, 8.5, 7, 4.5));
}

void DuplicateDocument(QPainter& p, Kind kind) {
  // The rear sheet comes first and the front one overlaps it. The mark is put on the front sheet
  // alone, as there is little of the rear one left to see.
  Sheet(p, QRectF(1.5, 1, 8, 10));
  p.save();
  // Two white sheets would run together where they overlap. This darker outline separates them,
  // and the front sheet then covers its inner half.
  p.setPen(Stroke(1, ColourOf(kind).darker(130)));
  p.drawRect(QRectF(6, 4.5, 8.5, 10.5));
  p.restore();
  Sheet(p, QRectF(6, 4.5, 8.5, 10.5));
  KindMark(p, kind, QRectF(7.5, 8.5, 5.5, 5));
}

// A project: a case holding documents, filled white.
void ProjectCase(QPainter& p, const QRectF& r) {
  p.save();
  p.setPen(Stroke(1.2));
  // The handle takes the middle third of the width and rises 2 above r, so callers must leave that
  // space free. For a case at y = 6 it reaches y = 4.
  const double handle = r.width() / 3;
  p.drawLine(QPointF(r.left() + handle, r.top()), QPointF(r.left() + handle, r.top() - 2));
  p.drawLine(QPointF(r.left() + handle, r.top() - 2), QPointF(r.right() - handle, r.top() - 2));
  p.drawLine(QPointF(r.right() - handle, r.top() - 2), QPointF(r.right() - handle, r.top()));
  p.restore();
  Filled(p, {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()}, paper);
}

// A tape cassette: its body and two reels in the tile's colour.
void Cassette(QPainter& p, const QRectF& r, const QColor& reels) {
  Filled(p, {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()}, paper);
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(reels);
  // The smaller of the two limits keeps the reels inside the body and apart from each other: a 9
  // by 6 cassette gets 1.125 and a 14 by 10 one gets 1.75.
  const double radius = std::min(r.height() / 4, r.width() / 8);
  p.drawEllipse(QPointF(r.left() + r.width() * 0.3, r.top() + r.height() * 0.45), radius, radius);
  p.drawEllipse(QPointF(r.right() - r.width() * 0.3, r.top() + r.height() * 0.45), radius, radius);
  p.restore();
}

// Shared by the tile and by the details drawn on white shapes, so that these look like holes
// through to the tile. Changing a colour here changes both together.
const QColor cassetteTile(0x80, 0x50, 0x20);
const QColor projectTile(0x6a, 0x3d, 0x9a);

// A filter's frequency response over the tile.
void Response(QPainter& p, const std::function<double(double)>& gain) {
  p.save();
  // The base line is half transparent and thin, so the response curve stands out against it.
  p.setPen(Stroke(0.8, QColor(255, 255, 255, 140)));
  p.drawLine(QPointF(2, 13.5), QPointF(14, 13.5));
  p.restore();
  // Gains run from 0 to 1 while Curve expects -1 to 1, hence the rescaling: gain 0 gives -1 at y =
  // 13, gain 0.5 the middle, and gain 1 the top at y = 3.
  Curve(p, QRectF(2, 3, 12, 10), [&](double t) { return 2 * gain(t) - 1; });
}

// Each pair is an x position and a height above the common base at y = 13, so {7, 10} runs from y
// = 13 up to y = 3. Heights near 13 would touch the top of the tile.
void Pulses(QPainter& p, std::initializer_list<std::pair<double, double>> pulses) {
  for (auto [x, height] : pulses) p.drawLine(QPointF(x, 13), QPointF(x, 13 - height));
}

void Tuplet(QPainter& p, const char* number) {
  Lines(p, {QPointF(2, 7), QPointF(2, 4), QPointF(14, 4), QPointF(14, 7)});
  QFont font("Liberation Sans");
  font.setPixelSize(8);
  font.setBold(true);
  // The font stays set on the painter here; the restore in DrawActionPictogram puts the old one
  // back.
  p.setFont(font);
  p.drawText(QRectF(0, 6, 16, 10), Qt::AlignCenter, QString::fromLatin1(number));
}

void Articulation(QPainter& p, TActionId a) {
  // The stem ends at y = 6, which leaves the space above it for the sign. The normal articulation
  // has no case below and so shows the bare note.
  NoteHead(p, QPointF(7, 12), true, 6);
  p.save();
  p.setBrush(Qt::white);
  switch (a) {
    case act_MusicStaccatissimo: Filled(p, {QPointF(5.5, 2), QPointF(8.5, 2), QPointF(7, 5.5)}); break;
    case act_MusicStaccato: p.drawEllipse(QPointF(7, 3.5), 1.1, 1.1); break;
    case act_MusicPortato:
      p.drawEllipse(QPointF(7, 4.5), 1, 1);
      p.drawLine(QPointF(4.5, 2), QPointF(9.5, 2));
      break;
    case act_MusicLegato: p.drawLine(QPointF(4, 3), QPointF(10, 3)); break;
    default: break;
  }
  p.restore();
}

// Notes and a direction: select (a dashed frame) or move (a note) one step.
void Step(QPainter& p, bool select, QPointF from, QPointF to) {
  if (select) {
    p.save();
    QPen dashed = Stroke(1);
    // Qt measures dashes in pen widths; with a pen of width 1 they equal drawing units.
    dashed.setDashPattern({1.5, 1.5});
    p.setPen(dashed);
    p.drawRect(QRectF(5, 5, 6, 6));
    p.restore();
  } else {
    NoteHead(p, QPointF(7, 9), true, 5);
  }
  // Comes after the restore, so the arrow is solid even beside a dashed frame.
  Arrow(p, from, to);
}

// Returns true when it has painted the action and false, with nothing painted, when it has no case
// for it. A new picture needs its own case returning true, or the caller will write a label over
// it.
bool Draw(QPainter& p, TActionId a) {
  switch (a) {
    case act_FileNewWave: NewDocument(p, Kind::wave); return true;
    case act_FileNewMuz: NewDocument(p, Kind::music); return true;
    case act_FileNewFactory: NewDocument(p, Kind::factory); return true;
    case act_FileNewPlay: NewDocument(p, Kind::players); return true;
    case act_FileNewTab: NewDocument(p, Kind::table); return true;
    case act_FileOpenWave: OpenDocument(p, Kind::wave); return true;
    case act_FileOpenMuz: OpenDocument(p, Kind::music); return true;
    case act_FileOpenFactory: OpenDocument(p, Kind::factory); return true;
    case act_FileOpenPlay: OpenDocument(p, Kind::players); return true;
    case act_FileOpenTab: OpenDocument(p, Kind::table); return true;
    case act_DuplicateWave: DuplicateDocument(p, Kind::wave); return true;
    case act_DuplicateMuz: DuplicateDocument(p, Kind::music); return true;
    case act_DuplicatePlay: DuplicateDocument(p, Kind::players); return true;
    case act_FileImportMidi:
      NoteHead(p, QPointF(11, 12), true, 8);
      // Import points towards the note and export, below, away from it; the note changes sides to
      // make room.
      Arrow(p, QPointF(1.5, 7), QPointF(7.5, 7));
      return true;
    case act_FileExportMidi:
      NoteHead(p, QPointF(4, 12), true, 8);
      Arrow(p, QPointF(8, 7), QPointF(14.5, 7));
      return true;
    case act_FileRevert: {
      Page(p, QRectF(2, 2, 10, 12));
      // The arc starts at the top and runs 270 degrees anticlockwise to three o'clock. The filled
      // triangle sits at its start, (7.5, 5), and points right.
      p.drawArc(QRectF(4.5, 5, 6, 6), 90 * 16, 270 * 16);
      Filled(p, {QPointF(7.5, 3.3), QPointF(10, 5), QPointF(7.5, 6.7)});
      return true;
    }
    case act_FileSaveAll:
      Disk(p, QRectF(1.5, 1.5, 8, 8));
      Disk(p, QRectF(6.5, 6.5, 8, 8));
      return true;
    case act_FileSaveAs:
      Disk(p, QRectF(1.5, 4, 9, 9));
      Pencil(p);
      return true;
    case act_FileProperties: {
      p.drawEllipse(QPointF(8, 8), 6, 6);
      p.drawLine(QPointF(8, 7), QPointF(8, 11.5));
      p.save();
      // Filled, so that the dot of the "i" does not become a tiny ring.
      p.setBrush(Qt::white);
      p.drawEllipse(QPointF(8, 4.7), 0.7, 0.7);
      p.restore();
      return true;
    }
    case act_actPref: Gear(p, QPointF(8, 8), 3.5); return true;
    case act_EditNameAction:
      p.drawRect(QRectF(1.5, 4.5, 13, 7));
      Lines(p, {QPointF(9, 6.5), QPointF(9, 9.5)});
      p.drawLine(QPointF(3.5, 8), QPointF(7, 8));
      return true;
    // The project's buttons share its case; what each does stands out beside it.
    case act_ProjectNew:
      ProjectCase(p, QRectF(1.5, 6, 11, 8));
      NewStar(p, QPointF(12, 4));
      return true;
    case act_ProjectOpen:
      OpenFolder(p);
      // Drawn over the folder's front, whose yellow makes the white case visible.
      ProjectCase(p, QRectF(5, 9.5, 6, 3.5));
      return true;
    case act_ProjectClose:
      ProjectCase(p, QRectF(1.5, 4, 8, 6));
      p.save();
      p.setPen(Stroke(2.2, alarm));
      // The thick red cross overlaps the lower right corner of the case, so it must be drawn after
      // it.
      Cross(p, QPointF(11, 11), 3.5);
      p.restore();
      return true;
    case act_ProjectSave:
      p.save();
      p.setBrush(paper);
      p.drawRect(QRectF(1.5, 1.5, 13, 13));
      p.setBrush(projectTile);
      p.setPen(Qt::NoPen);
      // The shutter in the tile's colour looks like a cut-out in the white disk.
      p.drawRect(QRectF(4.5, 1.5, 7, 4.5));
      p.restore();
      ProjectCase(p, QRectF(4.5, 9.5, 7, 3.5));
      p.save();
      p.setPen(Stroke(1, projectTile));
      // The case is white on a white disk and cannot be seen by itself; this line in the tile's
      // colour marks its upper edge.
      p.drawLine(QPointF(4.5, 9.5), QPointF(11.5, 9.5));
      p.restore();
      return true;
    case act_ProjectExport:
      ProjectCase(p, QRectF(1, 7, 6, 5));
      p.save();
      p.setPen(Stroke(2));
      Arrow(p, QPointF(7.5, 9.5), QPointF(14.5, 9.5));
      // Both arrows leave from the same point, so they read as one thing going to several places.
      Arrow(p, QPointF(7.5, 9.5), QPointF(12.5, 3));
      p.restore();
      return true;
    case act_ProjectSettings:
      p.save();
      // The same gear as the preferences, with a heavier pen to tell the two apart.
      p.setPen(Stroke(2));
      Gear(p, QPointF(8, 8), 3.5);
      p.restore();
      return true;
    case act_ProjectRun:
      ProjectCase(p, QRectF(1, 9.5, 5, 4));
      Filled(p, {QPointF(6.5, 2), QPointF(15, 8), QPointF(6.5, 14)});
      return true;
    case act_DeleteUndo: {
      QPainterPath path;
      path.moveTo(10, 12);
      // The curve of the undo tile in ActionIcons.cpp, moved one unit to the left so that the red
      // cross fits at the lower right. It is an open path and relies on there being no brush,
      // since drawPath would otherwise fill it.
      path.cubicTo(13, 6, 8, 3, 4, 6);
      p.drawPath(path);
      Filled(p, {QPointF(2, 4), QPointF(6, 9), QPointF(6.5, 3.5)});
      p.save();
      p.setPen(Stroke(1.5, QColor(0xff, 0x70, 0x70)));
      Cross(p, QPointF(12, 12), 2);
      p.restore();
      return true;
    }
    case act_actStopRun:
      Gear(p, QPointF(6, 6), 2.5);
      Filled(p, {QPointF(9, 9), QPointF(14, 9), QPointF(14, 14), QPointF(9, 14)}, QColor(0xff, 0x70, 0x70));
      return true;
    // The cassette decoder: a tape becomes a program file, its bytes or a tape image.
    case act_MsxWaveToFile:
      Cassette(p, QRectF(1, 1.5, 9, 6), cassetteTile);
      // The sheet overlaps the cassette's lower right corner, so the cassette has to be there
      // first.
      Sheet(p, QRectF(6.5, 5.5, 8, 9.5));
      p.save();
      p.setPen(Stroke(1, cassetteTile));
      for (double y : {9.0, 11.0, 13.0}) p.drawLine(QPointF(8, y), QPointF(13, y));
      p.restore();
      return true;
    case act_MsxWaveToFileBytes: {
      Cassette(p, QRectF(1, 1.5, 9, 6), cassetteTile);
      QFont font("Liberation Mono");
      font.setPixelSize(9);
      font.setBold(true);
      p.setFont(font);
      p.drawText(QRectF(0, 6.5, 16, 9.5), Qt::AlignCenter, "01");
      return true;
    }
    case act_MsxWaveToCasFile:
      Cassette(p, QRectF(1, 3, 14, 10), cassetteTile);
      p.save();
      p.setPen(Stroke(1, cassetteTile));
      p.drawLine(QPointF(5, 11.5), QPointF(11, 11.5));
      p.restore();
      return true;
    case act_MemoryAction:
      p.drawRect(QRectF(4, 4, 8, 8));
      // Three pins at the same x above and below the square body make it look like a chip.
      for (double x : {5.5, 8.0, 10.5}) {
        p.drawLine(QPointF(x, 1.5), QPointF(x, 4));
        p.drawLine(QPointF(x, 12), QPointF(x, 14.5));
      }
      return true;
    case act_ViewWave: SineIn(p, QRectF(2, 3, 12, 10)); return true;
    case act_ViewVold:
      Pulses(p, {{3, 4}, {5, 7}, {7, 10}, {9, 8}, {11, 5}, {13, 3}});
      return true;
    case act_ZoomIn:
      Magnifier(p);
      p.save();
      // A heavier pen than the lens, set after Magnifier so that the lens keeps the normal width.
      p.setPen(Stroke(1.6));
      Plus(p, QPointF(6.5, 6.5), 2.5);
      p.restore();
      return true;
    case act_NoZoom:
      Magnifier(p);
      p.save();
      p.setPen(Stroke(1.6));
      p.drawLine(QPointF(4, 6.5), QPointF(9, 6.5));
      p.restore();
      return true;
    case act_SelectWave: {
      SineIn(p, QRectF(1.5, 4, 13, 8));
      p.save();
      p.setPen(Stroke(1));
      // The two thin lines at x = 5 and 11 mark off a part of the wave.
      p.drawLine(QPointF(5, 2), QPointF(5, 14));
      p.drawLine(QPointF(11, 2), QPointF(11, 14));
      p.restore();
      return true;
    }
    case act_EnvProps: Lines(p, {QPointF(2, 13), QPointF(5, 4), QPointF(11, 6), QPointF(14, 13)}); return true;
    case act_SplitH:
      p.drawRect(QRectF(2, 2, 12, 12));
      p.drawLine(QPointF(2, 8), QPointF(14, 8));
      return true;
    case act_MergeH:
      p.drawRect(QRectF(2, 2, 12, 12));
      // No dividing line here: the arrows meet at the middle, where the split picture has its
      // line.
      Arrow(p, QPointF(8, 3.5), QPointF(8, 7.5));
      Arrow(p, QPointF(8, 12.5), QPointF(8, 8.5));
      return true;
    case act_SplitV:
      p.drawRect(QRectF(2, 2, 12, 12));
      p.drawLine(QPointF(8, 2), QPointF(8, 14));
      return true;
    case act_MergeV:
      p.drawRect(QRectF(2, 2, 12, 12));
      Arrow(p, QPointF(3.5, 8), QPointF(7.5, 8));
      Arrow(p, QPointF(12.5, 8), QPointF(8.5, 8));
      return true;
    case act_EditDelete:
      // The flat stretch from t = 0.35 to 0.65 covers about x = 6 to 10, just where the cross of
      // half-width 2 is centred on (8, 8).
      Curve(p, QRectF(1.5, 3, 13, 10), [](double t) { return t > 0.35 && t < 0.65 ? 0 : Sine(t * 2); });
      p.save();
      p.setPen(Stroke(1.5, QColor(0xff, 0x80, 0x80)));
      Cross(p, QPointF(8, 8), 2);
      p.restore();
      return true;
    case act_EditTrim:
      // The wave keeps to x 4 to 12, clear of the two brackets, whose inner ends are at 3.5 and
      // 12.5.
      Curve(p, QRectF(4, 3, 8, 10), [](double t) { return Sine(t); });
      Lines(p, {QPointF(3.5, 2), QPointF(2, 2), QPointF(2, 14), QPointF(3.5, 14)});
      Lines(p, {QPointF(12.5, 2), QPointF(14, 2), QPointF(14, 14), QPointF(12.5, 14)});
      return true;
    case act_EditCut:
      p.drawEllipse(QPointF(4.5, 12), 2, 2);
      p.drawEllipse(QPointF(11.5, 12), 2, 2);
      p.drawLine(QPointF(5.5, 10.5), QPointF(11, 2));
      p.drawLine(QPointF(10.5, 10.5), QPointF(5, 2));
      return true;
    case act_EditCopy:
      p.drawRect(QRectF(2, 2, 8, 9));
      p.drawRect(QRectF(6, 5, 8, 9));
      return true;
    case act_EditPaste:
      p.drawRect(QRectF(3, 3, 10, 11.5));
      p.drawRect(QRectF(6, 1.5, 4, 3));
      SineIn(p, QRectF(4.5, 7, 7, 5));
      return true;
    case act_EditSwap:
      Arrow(p, QPointF(2, 5), QPointF(14, 5));
      Arrow(p, QPointF(14, 11), QPointF(2, 11));
      return true;
    case act_EditExtract:
      // A wider gap than for delete and no cross: the middle is taken out and the two ends remain.
      Curve(p, QRectF(1.5, 3, 13, 10), [](double t) { return t > 0.3 && t < 0.7 ? 0 : Sine(t * 2.5); });
      return true;
    case act_EditMix:
      // Two waves in boxes that overlap between y = 7 and 9: one period with the normal pen, then
      // two periods with a thinner one, so they can be told apart.
      Curve(p, QRectF(1.5, 2, 13, 7), Sine);
      p.save();
      p.setPen(Stroke(1));
      Curve(p, QRectF(1.5, 7, 13, 7), [](double t) { return Sine(2 * t); });
      p.restore();
      return true;
    case act_EditClearClipboard:
      p.drawRect(QRectF(3, 3, 10, 11.5));
      p.drawRect(QRectF(6, 1.5, 4, 3));
      Cross(p, QPointF(8, 9.5), 2.5);
      return true;
    case act_MakeSilence: p.drawLine(QPointF(2, 8), QPointF(14, 8)); return true;
    case act_MakeLine: p.drawLine(QPointF(2, 13), QPointF(14, 3)); return true;
    case act_MakeBlock:
      Lines(p, {QPointF(1.5, 12), QPointF(1.5, 4), QPointF(5.5, 4), QPointF(5.5, 12), QPointF(9.5, 12),
                QPointF(9.5, 4), QPointF(13.5, 4), QPointF(13.5, 12), QPointF(14.5, 12)});
      return true;
    case act_MakeTriangle:
      // Straight edges and sharp peaks, twice: no mistaking it for the sine.
      p.save();
      p.setPen(Stroke(1.6));
      // Render hints belong to the saved painter state, so the restore below turns antialiasing on
      // again if it was on.
      p.setRenderHint(QPainter::Antialiasing, false);
      Lines(p, {QPointF(1, 13), QPointF(4.5, 2), QPointF(8, 13), QPointF(11.5, 2), QPointF(15, 13)});
      p.restore();
      return true;
    case act_MakeSinus:
      p.save();
      p.setPen(Stroke(1.8));
      SineIn(p, QRectF(1.5, 2.5, 13, 11));
      p.restore();
      return true;
    case act_MakeNoise:
      // Fixed points instead of random ones, so the icon is the same each time it is drawn.
      Lines(p, {QPointF(1.5, 8), QPointF(3, 4), QPointF(4.5, 11), QPointF(6, 6), QPointF(7.5, 13), QPointF(9, 3),
                QPointF(10.5, 9), QPointF(12, 5), QPointF(13.5, 12), QPointF(14.5, 8)});
      return true;
    case act_MakeMFreq:
      // The weights 0.6 and 0.4 add up to 1, so the sum of both waves cannot leave the box.
      Curve(p, QRectF(1.5, 3, 13, 10), [](double t) { return 0.6 * Sine(t) + 0.4 * Sine(4 * t); });
      return true;
    case act_DrawWaveLin:
      // The line ends at (9, 10), close to the pencil's point, as though just drawn. The curve for
      // act_DrawWaveBP ends at the same spot.
      Lines(p, {QPointF(1.5, 12), QPointF(4.5, 6), QPointF(7, 13), QPointF(9, 10)});
      Pencil(p);
      return true;
    case act_DrawWaveMM: {
      p.save();
      p.setBrush(Qt::white);
      for (QPointF point : {QPointF(2.5, 12), QPointF(5, 6), QPointF(7.5, 12.5)}) p.drawEllipse(point, 1, 1);
      p.restore();
      Pencil(p);
      return true;
    }
    case act_DrawWaveBP: {
      QPainterPath path;
      path.moveTo(1.5, 12);
      path.cubicTo(3, 2, 6, 16, 9, 10);
      p.drawPath(path);
      Pencil(p);
      return true;
    }
    case act_Volume:
      Speaker(p, QPointF(2, 8));
      // Both arcs open to the right over 100 degrees, and the larger one lies further out, like
      // sound spreading from the speaker.
      p.drawArc(QRectF(6, 4.5, 5, 7), -50 * 16, 100 * 16);
      p.drawArc(QRectF(7, 2.5, 7, 11), -50 * 16, 100 * 16);
      return true;
    case act_MaxVolume:
      p.save();
      p.setPen(Stroke(0.8));
      p.drawLine(QPointF(1.5, 2), QPointF(14.5, 2));
      p.drawLine(QPointF(1.5, 14), QPointF(14.5, 14));
      p.restore();
      // The box runs from y = 2 to 14, the same as the two thin lines, so the peaks just touch
      // them.
      SineIn(p, QRectF(1.5, 2, 13, 12));
      return true;
    case act_MoveV:
      SineIn(p, QRectF(1.5, 6, 9, 8));
      Arrow(p, QPointF(13, 13), QPointF(13, 2.5));
      return true;
    case act_NormalizeVertically:
      SineIn(p, QRectF(1.5, 5, 13, 6));
      Arrow(p, QPointF(8, 6), QPointF(8, 1.5));
      Arrow(p, QPointF(8, 10), QPointF(8, 14.5));
      return true;
    case act_MoveH:
      SineIn(p, QRectF(1.5, 2, 9, 7));
      Arrow(p, QPointF(2, 12.5), QPointF(14.5, 12.5));
      return true;
    case act_Distort:
      // The sine is raised to 1.4, cut at 0.5 and doubled to fill the box again. The cut sets in
      // where the sine passes about 0.36, which gives broad flat tops.
      Curve(p, QRectF(1.5, 3, 13, 10), [](double t) { return std::max(-0.5, std::min(0.5, 1.4 * Sine(t))) * 2; });
      return true;
    case act_Block:
      // Rounds to halves, so five levels remain from -1 to 1; a sine of 0.3 becomes 0.5. Twice the
      // usual number of steps makes the jumps between levels steeper.
      Curve(p, QRectF(1.5, 3, 13, 10), [](double t) { return std::round(Sine(t) * 2) / 2; }, 56);
      return true;
    case act_Length:
      SineIn(p, QRectF(3, 2, 10, 7));
      Arrow(p, QPointF(8, 12.5), QPointF(14.5, 12.5));
      Arrow(p, QPointF(8, 12.5), QPointF(1.5, 12.5));
      return true;
    case act_Reverse:
      // The factor 1 - t makes the wave die away to the right while the arrow beneath runs to the
      // left.
      Curve(p, QRectF(1.5, 2, 13, 8), [](double t) { return (1 - t) * Sine(2 * t); });
      Arrow(p, QPointF(13, 13), QPointF(3, 13));
      return true;
    case act_Rotate:
      // The arc starts at 60 degrees, at about (10.5, 3.7), and the filled triangle sits over that
      // start as the arrow's head.
      p.drawArc(QRectF(3, 3, 10, 10), 60 * 16, 280 * 16);
      Filled(p, {QPointF(10.5, 1.5), QPointF(13.5, 4.5), QPointF(9.5, 5.5)});
      return true;
    case act_RollOut:
      // The factor 1 - t shrinks the wave to nothing at the right; the roll in below uses t and
      // grows from nothing instead.
      Curve(p, QRectF(1.5, 2, 13, 12), [](double t) { return (1 - t) * Sine(3 * t); });
      return true;
    case act_RollIn:
      Curve(p, QRectF(1.5, 2, 13, 12), [](double t) { return t * Sine(3 * t); });
      return true;
    case act_Balance:
      Filled(p, {QPointF(8, 9), QPointF(10.5, 14), QPointF(5.5, 14)});
      // The tilted beam passes through (8, 8), just above the tip of the support at (8, 9).
      p.drawLine(QPointF(1.5, 6), QPointF(14.5, 10));
      return true;
    case act_MixLeftRight:
      Lines(p, {QPointF(2, 3), QPointF(8, 8), QPointF(14, 8)});
      Lines(p, {QPointF(2, 13), QPointF(8, 8)});
      return true;
    case act_TempoPitch:
      NoteHead(p, QPointF(5, 12), true, 8);
      Arrow(p, QPointF(9, 11), QPointF(14.5, 11));
      Arrow(p, QPointF(11.5, 8), QPointF(11.5, 2));
      return true;
    // Equal gaps of 3.5 and equal drops of 2.5 show a regular echo; the random one after it has
    // uneven gaps and drops.
    case act_PerEcho: Pulses(p, {{2.5, 10}, {6, 7.5}, {9.5, 5}, {13, 2.5}}); return true;
    case act_RndEcho: Pulses(p, {{2.5, 10}, {4.5, 7}, {9, 6}, {10.5, 3.5}, {14, 2}}); return true;
    case act_WaveRunSountory:
      p.drawRect(QRectF(1.5, 2, 4, 4));
      p.drawRect(QRectF(1.5, 10, 4, 4));
      p.drawRect(QRectF(10.5, 6, 4, 4));
      Lines(p, {QPointF(5.5, 4), QPointF(8, 4), QPointF(8, 8), QPointF(10.5, 8)});
      Lines(p, {QPointF(5.5, 12), QPointF(8, 12), QPointF(8, 8)});
      return true;
    // Full gain up to the middle, then a falling curve: at t = 1 it is 1 / (1 + 7.5), about 0.12.
    // The high filter is its mirror image.
    case act_FilterLow: Response(p, [](double t) { return t < 0.5 ? 1 : 1 / (1 + 30 * (t - 0.5) * (t - 0.5)); }); return true;
    case act_FilterHigh: Response(p, [](double t) { return t > 0.5 ? 1 : 1 / (1 + 30 * (t - 0.5) * (t - 0.5)); }); return true;
    // A floor of 0.35 with a narrow peak that reaches 1 at the middle. The notch after it does the
    // reverse and dips from about 0.9 to 0.05.
    case act_FilterRes: Response(p, [](double t) { return 0.35 + 0.65 / (1 + 200 * (t - 0.5) * (t - 0.5)); }); return true;
    case act_FilterNotch: Response(p, [](double t) { return 0.9 - 0.85 / (1 + 200 * (t - 0.5) * (t - 0.5)); }); return true;
    case act_FilterBlock: Response(p, [](double t) { return t > 0.3 && t < 0.7 ? 0.9 : 0.1; }); return true;
    case act_MusicGenerate:
      NoteHead(p, QPointF(3.5, 12), true, 8);
      Arrow(p, QPointF(6.5, 6), QPointF(10, 6));
      SineIn(p, QRectF(9, 9, 6, 5));
      return true;
    case act_MusicDialogStaves:
      p.save();
      p.setPen(Stroke(1));
      for (int i = 0; i < 5; ++i) p.drawLine(QPointF(1.5, 3.5 + 2.25 * i), QPointF(14.5, 3.5 + 2.25 * i));
      p.restore();
      return true;
    case act_MusicDialogParts:
      p.drawRect(QRectF(1.5, 1.5, 4, 3));
      p.drawRect(QRectF(8.5, 6.5, 5, 3));
      p.drawRect(QRectF(8.5, 11.5, 5, 3));
      Lines(p, {QPointF(3.5, 4.5), QPointF(3.5, 13), QPointF(8.5, 13)});
      p.drawLine(QPointF(3.5, 8), QPointF(8.5, 8));
      return true;
    case act_MusicModeAdd:
      NoteHead(p, QPointF(5, 12), true, 8);
      Plus(p, QPointF(11.5, 5));
      return true;
    case act_MusicModeEdit:
      NoteHead(p, QPointF(4, 12), true, 8);
      Pencil(p);
      return true;
    case act_MusicModeChange:
      NoteHead(p, QPointF(5, 10), true, 7);
      Arrow(p, QPointF(11.5, 8), QPointF(11.5, 2));
      Arrow(p, QPointF(11.5, 8), QPointF(11.5, 14));
      return true;
    case act_MusicModeSplit: {
      NoteHead(p, QPointF(4, 12), true, 8);
      QPen dashed = Stroke(1);
      dashed.setDashPattern({1.5, 1.5});
      p.save();
      p.setPen(dashed);
      p.drawLine(QPointF(10, 1.5), QPointF(10, 14.5));
      p.restore();
      return true;
    }
    case act_MusicDelete:
      NoteHead(p, QPointF(5, 12), true, 8);
      p.save();
      p.setPen(Stroke(1.5, QColor(0xff, 0x80, 0x80)));
      Cross(p, QPointF(11.5, 5));
      p.restore();
      return true;
    case act_MusicPlayNote:
      NoteHead(p, QPointF(4, 12), true, 8);
      Filled(p, {QPointF(9, 4), QPointF(14.5, 8), QPointF(9, 12)});
      return true;
    case act_MusicNoteGroupPrev:
      p.drawLine(QPointF(12, 3), QPointF(12, 13));
      Arrow(p, QPointF(10, 8), QPointF(2, 8));
      return true;
    case act_MusicNoteGroupNext:
      p.drawLine(QPointF(4, 3), QPointF(4, 13));
      Arrow(p, QPointF(6, 8), QPointF(14, 8));
      return true;
    case act_MusicNoteStickUp: NoteHead(p, QPointF(6, 12), true, 10); return true;
    case act_MusicNoteStickDown: NoteHead(p, QPointF(10, 4), false, 10); return true;
    case act_MusicSelectUp: Step(p, true, QPointF(8, 5), QPointF(8, 0.8)); return true;
    case act_MusicSelectDown: Step(p, true, QPointF(8, 11), QPointF(8, 15.2)); return true;
    case act_MusicSelectPrev: Step(p, true, QPointF(5, 8), QPointF(0.8, 8)); return true;
    case act_MusicSelectNext: Step(p, true, QPointF(11, 8), QPointF(15.2, 8)); return true;
    case act_MusicMoveUp: Step(p, false, QPointF(12.5, 8), QPointF(12.5, 1.5)); return true;
    case act_MusicMoveDown: Step(p, false, QPointF(12.5, 8), QPointF(12.5, 14.5)); return true;
    case act_MusicMovePrev: Step(p, false, QPointF(6, 13.5), QPointF(1, 13.5)); return true;
    case act_MusicMoveNext: Step(p, false, QPointF(10, 13.5), QPointF(15, 13.5)); return true;
    case act_MusicMoveOctUp:
    case act_MusicMoveOctDown: {
      QFont font("Liberation Sans");
      font.setPixelSize(10);
      font.setBold(true);
      p.setFont(font);
      p.drawText(QRectF(1, 2, 8, 12), Qt::AlignCenter, "8");
      // The two actions share the figure and the column of the arrow; just its direction depends
      // on the id.
      const bool up = a == act_MusicMoveOctUp;
      Arrow(p, QPointF(12, up ? 13 : 3), QPointF(12, up ? 2.5 : 13.5));
      return true;
    }
    case act_MusicPointAdd:
    case act_MusicPointDelete: {
      NoteHead(p, QPointF(5, 12), true, 8);
      p.save();
      p.setBrush(Qt::white);
      p.drawEllipse(QPointF(9, 12), 1, 1);
      p.restore();
      p.drawLine(QPointF(10, 4), QPointF(14.5, 4));
      // The horizontal bar drawn before this is the minus for deleting; the upright through its
      // middle turns it into a plus.
      if (a == act_MusicPointAdd) p.drawLine(QPointF(12.25, 1.75), QPointF(12.25, 6.25));
      return true;
    }
    case act_MusicStaccatissimo:
    case act_MusicStaccato:
    case act_MusicArtNormal:
    case act_MusicPortato:
    case act_MusicLegato: Articulation(p, a); return true;
    case act_MusicTwin: Tuplet(p, "2"); return true;
    case act_MusicTriplet: Tuplet(p, "3"); return true;
    case act_MusicQuadruplet: Tuplet(p, "4"); return true;
    case act_MusicQuintuplet: Tuplet(p, "5"); return true;
    case act_MusicAccordJumpDown:
    case act_MusicAccordJumpUp: {
      // The heads are 3 apart, which is their own height, so they stack without a gap, and a stem
      // of 0 keeps the chord to heads alone.
      for (double y : {6.0, 9.0, 12.0}) NoteHead(p, QPointF(5, y), false, 0);
      const bool up = a == act_MusicAccordJumpUp;
      Arrow(p, QPointF(12, up ? 13 : 3), QPointF(12, up ? 2.5 : 13.5));
      return true;
    }
    // Reached by actions with a label or a shape of their own, for which the caller has its own
    // way of drawing.
    default: return false;
  }
}

}  // namespace

// An invalid result tells GroupColour to choose by group. The two ranges need the cassette ids and
// the project ids to stay contiguous and in order, since an id inserted between their ends would
// take the same colour.
QColor ActionTileColour(TActionId action) {
  const Kind kind = KindOf(action);
  if (kind != Kind::none) return ColourOf(kind);
  if (action >= act_MsxWaveToFile && action <= act_MsxWaveToCasFile) return cassetteTile;
  if (action >= act_ProjectNew && action <= act_ProjectRun) return projectTile;
  return QColor();
}

// Sets the pen and brush that the cases of Draw start from, then restores the painter whatever
// they left behind. A false result therefore leaves the painter as it was, ready for a label.
bool DrawActionPictogram(QPainter& painter, TActionId action) {
  painter.save();
  painter.setPen(Stroke());
  painter.setBrush(Qt::NoBrush);
  const bool drawn = Draw(painter, action);
  painter.restore();
  return drawn;
}

// Names from the desktop's icon naming scheme, or null for an action that is drawn by the program.
// A theme may lack a name, so an action listed here still needs a shape, pictogram or label to
// fall back on.
const char* ThemeIconName(TActionId action) {
  switch (action) {
    case act_FileSave: return "document-save";
    case act_FileSaveAs: return "document-save-as";
    case act_FileSaveAll: return "document-save-all";
    case act_Undo: return "edit-undo";
    case act_EditCut: return "edit-cut";
    case act_EditCopy: return "edit-copy";
    case act_EditPaste: return "edit-paste";
    case act_FilePlay: return "media-playback-start";
    case act_FilePause: return "media-playback-pause";
    case act_FileStop: return "media-playback-stop";
    case act_FileRecord: return "media-record";
    case act_ZoomIn: return "zoom-in";
    case act_NoZoom: return "zoom-out";
    case act_HelpContents: return "help-contents";
    case act_HelpAbout: return "help-about";
    default: return nullptr;
  }
}
