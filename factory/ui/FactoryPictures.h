// The factories window's drawn pictures: the sign of each kind of run (the
// runtime tree's items, the nodes that use a factory and the run buttons
// share it), the tree's 16 x 16 item pictures and the toolbar's 24 x 24
// button pictures.
#pragma once

#include <QPixmap>
#include <cstdint>

class QColor;
class QPainter;
class QRectF;

// Draws the sign of a kind of run (a TRuntimeImageKind: counter, file, loop
// and mix, table, direct, actions, change wave window, wave formula, music
// processor, note player) into a square box in the ink's colour.
void DrawRunKindSign(QPainter& painter, std::uint8_t imageKind, const QRectF& box, const QColor& ink);

// The runtime tree's 16 x 16 picture of an image kind; empty for an unknown kind.
QPixmap RuntimeTreePicture(std::uint8_t imageKind);

// The pictures of the toolbar's buttons, in toolbar order.
enum TFactoryButtonPicture : int {
  fbpNewFactory,
  fbpOpenFactory,
  fbpDuplicate,
  fbpSave,
  fbpSaveAll,
  fbpSaveAs,
  fbpClose,
  fbpRevert,
  fbpModeDrag,
  fbpModeConnect,
  fbpModeToggleMemory,
  fbpModeDeleteObject,
  fbpModeDeleteWave,
  fbpShowHints,
  fbpValidate,
  fbpFilterCreateWaves,
  fbpFilterCreateFiles,
  fbpFilterChangeTable,
  fbpRuntimePerNode,
  fbpRuntimePerIteration,
  fbpRandomSeed,
  fbpRunDirect,
  fbpRunAction,
  fbpRunIteration,
  fbpStopRun,
  fbpCount
};

// A toolbar button's 24 x 24 picture.
QPixmap FactoryButtonPicture(TFactoryButtonPicture picture);
