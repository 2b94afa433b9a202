#include "foundation/ui/DialogForm.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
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

void TDialogForm::keyPressEvent(QKeyEvent* event) {
  if (cancelButton_ != nullptr && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    if (cancelButton_->isEnabled() && cancelButton_->isVisible()) cancelButton_->click();
    return;
  }
  QDialog::keyPressEvent(event);
}
