/*
 * Places dialog windows and controls how a form opens and closes. Opening runs FormShow before the
 * window appears, and accepting or rejecting ends in done(), which can refuse while InputOK is
 * false.
 */
#include "foundation/ui/DialogForm.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "platform/fonts.h"
#include "platform/help.h"

void CenterOnScreen(QWidget* form) {
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    form->move(area.center() - QPoint(form->width() / 2, form->height() / 2));
  }
}

void PlaceAtCornerOf(QWidget* form, int mainRight, int mainBottom) {
  QSize screen(0, 0);
  if (QScreen* primary = QGuiApplication::primaryScreen()) screen = primary->geometry().size();
  const int ownWidth = form->width() + formFrameWidth;
  const int ownHeight = form->height() + formFrameHeight;
  // Compared as unsigned, a negative corner becomes a huge number, so the screen limit wins:
  // mainRight -8, a screen 1920 wide and ownWidth 400 give left 1520.
  const unsigned left = std::min(static_cast<unsigned>(mainRight), static_cast<unsigned>(screen.width() - ownWidth));
  const unsigned top = std::min(static_cast<unsigned>(mainBottom), static_cast<unsigned>(screen.height() - ownHeight));
  form->move(static_cast<int>(left), static_cast<int>(top));
}

TDialogForm::TDialogForm(QWidget* owner) : QDialog(owner) {
  setWindowTitle("Dialog");
  // The forms are laid out for text 13 pixels high.
  setFont(ProgramFont("Arial", 8));
  setModal(true);
}

void TDialogForm::SetClientSize(int width, int height) { setFixedSize(width, height); }

void TDialogForm::SetSizeable(int minFormWidth, int minFormHeight) {
  setMinimumSize(std::max(0, minFormWidth - formFrameWidth), std::max(0, minFormHeight - formFrameHeight));
  // Lifts the upper limit that setFixedSize in SetClientSize left behind.
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void TDialogForm::SetOKClick(QPushButton* okButton, std::function<void()> handler) {
  // With the direct accept still connected, the form could close before the handler has checked
  // the input.
  QObject::disconnect(okButton, &QPushButton::clicked, this, &QDialog::accept);
  QObject::connect(okButton, &QPushButton::clicked, this, [this, handler = std::move(handler)] {
    handler();
    accept();
  });
}

void TDialogForm::done(int result) {
  if (!InputOK && (result == QDialog::Accepted || !refuseOnlyOK_)) {
    // Each refusal uses up the mark, so the next attempt passes unless InputOK is cleared again.
    // With refuseOnlyOK_ set, Cancel passes here even while InputOK is false.
    InputOK = true;
    return;
  }
  if (!FormClose(result)) return;
  QDialog::done(result);
}

void TDialogForm::setVisible(bool visible) {
  // An already visible form is not filled again, which would overwrite the user's input.
  if (visible && !isVisible()) {
    FormShow();
    // What filling the controls ran counts for no close.
    InputOK = true;
  }
  QDialog::setVisible(visible);
}

void TDialogForm::showEvent(QShowEvent* event) {
  CenterOnScreen(this);
  QDialog::showEvent(event);
}

void TDialogForm::keyPressEvent(QKeyEvent* event) {
  if (cancelButton_ != nullptr && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    // With a cancel button set, Escape is consumed even if that button is disabled or hidden;
    // without one it reaches QDialog, which rejects.
    if (cancelButton_->isEnabled() && cancelButton_->isVisible()) cancelButton_->click();
    return;
  }
  // F1 opens the dialog's own help topic (a dialog without one has none).
  if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
    if (helpContext_ != 0) ShowHelpContext(helpContext_);
    return;
  }
  QDialog::keyPressEvent(event);
}
