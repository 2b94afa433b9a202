/*
 * Turns an action id into a 16 by 16 icon. A picture from the desktop theme wins; otherwise the
 * look of the action (tile colour, shape, label, note length) is worked out first and painted
 * afterwards. Notes and rests get a pale tile and return early, a few shapes are painted here, and
 * the remaining actions go to the pictogram code, with a text label as the last resort. Colours
 * and note lengths depend on the order of the action ids, so reordering those changes the
 * pictures.
 */
#include "app/ActionIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "app/ActionPictograms.h"

namespace {

enum class Shape { label, play, playMax, stop, pause, record, note, rest, undo, save };

struct TIconLook {
  QColor tile;
  Shape shape;
  const char* label;
  int noteLength;  // notes and rests: 1 .. 64
};

// After the actions with a colour of their own, the group is found by comparing with the last id
// of each group in ascending order. A new id therefore takes the colour of the range it is
// inserted into.
QColor GroupColour(TActionId a) {
  if (const QColor own = ActionTileColour(a); own.isValid()) return own;  // kinds, cassette, project
  if (a <= act_MemoryAction) return QColor(0x55, 0x66, 0x77);           // file
  if (a <= act_EditClearClipboard) return QColor(0x1f, 0x8a, 0x70);     // edit
  if (a <= act_EditNameAction) return QColor(0x2a, 0x7a, 0x2a);         // view
  if (a <= act_DrawWaveBP) return QColor(0xb8, 0x6b, 0x00);             // make
  if (a <= act_RndEcho) return QColor(0xa8, 0x32, 0x32);                // effects
  if (a <= act_MusicPlayNote) return QColor(0x24, 0x24, 0x24);          // music
  if (a <= act_MergeV) return QColor(0x3b, 0x5b, 0x8a);                 // windows
  return QColor(0x60, 0x60, 0x60);
}

// The letters of the actions that have no drawn pictogram.
const char* Label(TActionId a) {
  switch (a) {
    case act_FileClose: return "X";
    case act_FileExit: return "Ex";
    case act_MusicClefG: return "G";
    case act_MusicClefC: return "C";
    case act_MusicClefF: return "F";
    case act_MusicNSDCross: return "x";
    case act_MusicNSCross: return "#";
    case act_MusicNSNormal: return "n";
    case act_MusicNSMol: return "b";
    case act_MusicNSDMol: return "bb";
    case act_MusicAccordNormal: return "Ch";
    case act_MusicAccordMineur: return "m";
    case act_MusicAccordMajeur: return "M";
    case act_MusicAccord4Low: return "4L";
    case act_MusicAccord4High: return "4H";
    case act_WindowCascade: return "Ca";
    case act_WindowTileHorizontal: return "TH";
    case act_WindowTileVertical: return "TV";
    case act_WindowMinimizeAll: return "_";
    case act_WindowArrangeAll: return "Ar";
    case act_HelpAbout: return "?";
    case act_HelpContents: return "H";
    case act_HelpTopicSearch: return "H?";
    case act_HelpOnHelp: return "HH";
    // An empty string rather than null, because ActionIcon measures the label's length.
    default: return "";
  }
}

// Starts from the label shape and overrides it for the actions painted here. An action given
// another shape no longer reaches the pictogram code or its label.
TIconLook LookOf(TActionId a) {
  TIconLook look{GroupColour(a), Shape::label, Label(a), 0};
  switch (a) {
    case act_FilePlay: look.shape = Shape::play; break;
    case act_FilePlayMax: look.shape = Shape::playMax; break;
    case act_FileStop: look.shape = Shape::stop; break;
    case act_FilePause: look.shape = Shape::pause; break;
    case act_FileRecord: look.shape = Shape::record; break;
    case act_Undo: look.shape = Shape::undo; break;
    case act_FileSave: look.shape = Shape::save; break;
    default: break;
  }
  if (a >= act_MusicNote1 && a <= act_MusicNote64) {
    look.shape = Shape::note;
    // Needs the seven note ids to be consecutive, from whole to sixty-fourth: the fourth one is 1
    // << 3 = 8. The rests below follow the same rule.
    look.noteLength = 1 << (a - act_MusicNote1);
  } else if (a >= act_MusicRest1 && a <= act_MusicRest64) {
    look.shape = Shape::rest;
    look.noteLength = 1 << (a - act_MusicRest1);
  }
  return look;
}

void DrawNote(QPainter& p, int length) {
  p.setPen(QPen(Qt::black, 1));
  // Lengths 1 and 2 have an open head, and the stem starts at length 2, so a whole note is a bare
  // open head.
  const bool hollow = length <= 2;
  p.setBrush(hollow ? Qt::white : Qt::black);
  p.drawEllipse(QRectF(3, 10, 6, 4.5));
  if (length >= 2) p.drawLine(QPointF(9, 12), QPointF(9, 2));
  int flags = 0;
  // One flag for each doubling from 8 up: 8 gives one, 64 gives four, and lengths below 8 give
  // none.
  for (int l = 8; l <= length; l *= 2) ++flags;
  for (int i = 0; i < flags; ++i) p.drawLine(QPointF(9, 2 + 2.5 * i), QPointF(13, 5 + 2.5 * i));
}

void DrawRest(QPainter& p, int length) {
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::black);
  // The whole rest ends at y = 8 and the half rest starts there, as if hanging from and sitting on
  // the same staff line.
  if (length == 1) {
    p.drawRect(QRectF(4, 5, 8, 3));
  } else if (length == 2) {
    p.drawRect(QRectF(4, 8, 8, 3));
  } else if (length == 4) {
    QPainterPath path;
    path.moveTo(6, 2);
    path.lineTo(10, 6);
    path.lineTo(6, 9);
    path.lineTo(10, 13);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 1.6));
    p.drawPath(path);
  } else {
    int flags = 0;
    for (int l = 8; l <= length; l *= 2) ++flags;
    p.drawLine(QPointF(10, 2), QPointF(6, 14));
    for (int i = 0; i < flags; ++i) p.drawEllipse(QRectF(5, 2 + 3 * i, 3, 3));
  }
}

}  // namespace

QIcon ActionIcon(TActionId action) {
  // The desktop's own picture where its theme has one for the action.
  if (const char* name = ThemeIconName(action); name != nullptr && QIcon::hasThemeIcon(QString::fromLatin1(name)))
    return QIcon::fromTheme(QString::fromLatin1(name));
  const TIconLook look = LookOf(action);
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing, true);
  if (look.shape == Shape::note || look.shape == Shape::rest) {
    p.setPen(QColor(0xa0, 0xa0, 0xa0));
    // Notes and rests are drawn in black, so they need a light tile instead of the group's colour.
    p.setBrush(QColor(0xfb, 0xfb, 0xf0));
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 2, 2);
    if (look.shape == Shape::note) DrawNote(p, look.noteLength);
    else DrawRest(p, look.noteLength);
    return QIcon(pixmap);
  }
  p.setPen(look.tile.darker(140));
  p.setBrush(look.tile);
  // The half-pixel offset puts the one-pixel border on pixel centres, which keeps its straight
  // edges sharp under antialiasing.
  p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  switch (look.shape) {
    case Shape::play:
      p.drawPolygon(QPolygonF({QPointF(5, 3), QPointF(12, 8), QPointF(5, 13)}));
      break;
    case Shape::playMax:
      p.drawPolygon(QPolygonF({QPointF(3, 3), QPointF(9, 8), QPointF(3, 13)}));
      p.drawRect(QRectF(10, 3, 3, 10));
      break;
    case Shape::stop:
      p.drawRect(QRectF(4, 4, 8, 8));
      break;
    case Shape::pause:
      p.drawRect(QRectF(4, 3, 3, 10));
      p.drawRect(QRectF(9, 3, 3, 10));
      break;
    case Shape::record:
      p.setBrush(QColor(0xff, 0x40, 0x40));
      p.drawEllipse(QRectF(3.5, 3.5, 9, 9));
      break;
    case Shape::undo: {
      QPainterPath path;
      path.moveTo(11, 12);
      path.cubicTo(14, 6, 9, 3, 5, 6);
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(Qt::white, 1.6));
      p.drawPath(path);
      p.setPen(Qt::NoPen);
      p.setBrush(Qt::white);
      p.drawPolygon(QPolygonF({QPointF(3, 4), QPointF(7, 9), QPointF(7.5, 3.5)}));
      break;
    }
    case Shape::save:
      p.drawRect(QRectF(3, 3, 10, 10));
      // The shutter is painted in the tile's colour, so it looks like a hole in the white disk.
      p.setBrush(look.tile);
      p.drawRect(QRectF(5, 3, 6, 4));
      break;
    default: {
      // The pictogram code paints nothing when it returns false, so the label can go straight onto
      // the tile.
      if (DrawActionPictogram(p, action)) break;
      QFont font("Liberation Sans");
      const int len = static_cast<int>(std::char_traits<char>::length(look.label));
      // Longer labels get smaller letters to fit 16 pixels: one letter is 11 pixels high, two are
      // 8, and longer ones 7.
      font.setPixelSize(len >= 3 ? 7 : (len == 2 ? 8 : 11));
      font.setBold(true);
      p.setFont(font);
      p.setPen(Qt::white);
      p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QString::fromLatin1(look.label));
      break;
    }
  }
  return QIcon(pixmap);
}
