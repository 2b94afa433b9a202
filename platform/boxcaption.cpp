#include "platform/boxcaption.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace {
// Room for the window's icon and its title bar buttons beside the caption.
constexpr int titleBarExtras = 160;
}  // namespace

void FitBoxToCaption(QMessageBox& box) {
  const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
  const int wanted = metrics.horizontalAdvance(box.windowTitle()) + titleBarExtras;
  // A message box sizes itself from its layout, not from a minimum width.
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                grid->columnCount());
}
