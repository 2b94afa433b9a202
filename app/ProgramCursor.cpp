/*
 * Draws the mouse cursors in code and registers each under its number. LoadProgramCursors hands a
 * shape function and a hot spot to Drawn, which runs the function twice on one pixmap and makes a
 * cursor of it. The shape functions must leave the pen alone, as Drawn sets it for each pass.
 * Pixmaps need the application object, so the load has to come after that is built.
 */
#include "app/ProgramCursor.h"

#include <QPainter>
#include <QPixmap>

#include "platform/screencursor.h"

namespace {
// A 32 x 32 cursor picture: a black drawing on a white halo; hot spot given.
QCursor Drawn(int hotX, int hotY, void (*draw)(QPainter&)) {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing, false);
  // The wide white pass must come first: the 2-pixel black lines then cover its middle and leave
  // about one white pixel on either side.
  p.setPen(QPen(Qt::white, 4));
  draw(p);
  p.setPen(QPen(Qt::black, 2));
  draw(p);
  p.end();
  return QCursor(pixmap, hotX, hotY);
}

void Pencil(QPainter& p) {
  p.drawLine(2, 2, 16, 16);
  p.drawLine(2, 2, 2, 7);
  p.drawLine(2, 2, 7, 2);
}
void Cross(QPainter& p) {
  p.drawLine(4, 4, 20, 20);
  p.drawLine(20, 4, 4, 20);
}
void Silence(QPainter& p) {
  p.drawLine(2, 12, 22, 12);
  p.drawLine(2, 6, 2, 18);
  p.drawLine(22, 6, 22, 18);
}
void Reject(QPainter& p) {
  p.drawEllipse(3, 3, 18, 18);
  p.drawLine(6, 18, 18, 6);
}
void Note(QPainter& p) {
  p.drawEllipse(4, 16, 8, 6);
  p.drawLine(12, 19, 12, 2);
  p.drawLine(12, 2, 18, 6);
}
void ZoomOut(QPainter& p) {
  p.drawEllipse(2, 2, 16, 16);
  p.drawLine(16, 16, 26, 26);
  p.drawLine(6, 10, 14, 10);
}
void ZoomIn(QPainter& p) {
  ZoomOut(p);
  p.drawLine(10, 6, 10, 14);
}
void Change(QPainter& p) {
  p.drawLine(12, 2, 12, 22);
  p.drawLine(12, 2, 8, 6);
  p.drawLine(12, 2, 16, 6);
  p.drawLine(12, 22, 8, 18);
  p.drawLine(12, 22, 16, 18);
}
void ToggleMem(QPainter& p) {
  p.drawRect(3, 3, 16, 12);
  p.drawLine(7, 18, 15, 18);
}
void DeleteWave(QPainter& p) {
  p.drawLine(2, 12, 6, 6);
  p.drawLine(6, 6, 10, 18);
  p.drawLine(10, 18, 14, 12);
  p.drawLine(14, 4, 24, 14);
  p.drawLine(24, 4, 14, 14);
}
}  // namespace

void LoadProgramCursors() {
  RegisterCursor(crDRAW, Drawn(2, 2, Pencil));
  RegisterCursor(crREJECT, Drawn(12, 12, Reject));
  RegisterCursor(crDELETE, Drawn(12, 12, Cross));
  RegisterCursor(crSIL, Drawn(12, 12, Silence));
  // The hot spot is the centre of the note's ellipse: x 4 + 8 / 2 = 8, y 16 + 6 / 2 = 19.
  RegisterCursor(crNOTE, Drawn(8, 19, Note));
  RegisterCursor(crZOOM, Drawn(10, 10, ZoomIn));
  RegisterCursor(crZOOMOUT, Drawn(10, 10, ZoomOut));
  RegisterCursor(crCHANGE, Drawn(12, 12, Change));
  RegisterCursor(crTOGGLEMEM, Drawn(11, 9, ToggleMem));
  RegisterCursor(crDELWAVE, Drawn(12, 12, DeleteWave));
}
