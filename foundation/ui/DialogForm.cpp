#include "foundation/ui/DialogForm.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

void CenterOnScreen(QWidget* form) {
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    form->move(area.center() - QPoint(form->width() / 2, form->height() / 2));
  }
}

TDialogForm::TDialogForm(QWidget* owner) : QDialog(owner) {
  setWindowTitle("Dialog");
  setModal(true);
}

void TDialogForm::SetClientSize(int width, int height) { setFixedSize(width, height); }

void TDialogForm::showEvent(QShowEvent* event) {
  CenterOnScreen(this);
  QDialog::showEvent(event);
}

void TDialogForm::keyPressEvent(QKeyEvent* event) {
  if (cancelButton_ != nullptr && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    if (cancelButton_->isEnabled() && cancelButton_->isVisible()) cancelButton_->click();
    return;
  }
  QDialog::keyPressEvent(event);
}
