#include "foundation/ui/DialogForm.h"

#include <QGuiApplication>
#include <QScreen>

TDialogForm::TDialogForm(QWidget* owner) : QDialog(owner) {
  setWindowTitle("Dialog");
  setModal(true);
}

void TDialogForm::SetClientSize(int width, int height) { setFixedSize(width, height); }

void TDialogForm::showEvent(QShowEvent* event) {
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  QDialog::showEvent(event);
}
