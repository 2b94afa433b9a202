#include "widgets/DialogForm.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "platform/fonts.h"
#include "platform/help.h"
#include "platform/onscreen.h"
#include "widgets/TypedTexts.h"

void CenterOnScreen(QWidget* form) {
  const QWidget* anchor = AnchorOf(form);
  const QRect area = ScreenAreaOf(anchor);
  if (area.isEmpty()) return;
  const QMargins frame = FrameMarginsOf(form, anchor);
  const QSize outer = form->size().grownBy(frame);
  MoveOnScreen(form, area.center() - QPoint(outer.width() / 2, outer.height() / 2), anchor);
}

void PlaceAtCornerOf(QWidget* form, int mainRight, int mainBottom) {
  const QWidget* anchor = AnchorOf(form);
  const QRect area = ScreenAreaOf(anchor);
  // An edge before the area counts as past its far edge. The corner is asked
  // for as it stands: keeping the frame on the screen brings the form back to
  // the right and bottom edges for the frame it has, and again for its real
  // frame once the window system has framed it (a corner worked out here for
  // a guessed frame would stay off the edges by the difference).
  auto pastStart = [](int edge, int areaStart, int areaEnd) { return edge < areaStart ? areaEnd : edge; };
  const int left = pastStart(mainRight, area.left(), area.left() + area.width());
  const int top = pastStart(mainBottom, area.top(), area.top() + area.height());
  MoveOnScreen(form, QPoint(left, top), anchor);
}

TDialogForm::TDialogForm(QWidget* owner) : QDialog(owner) {
  setWindowTitle("Dialog");
  // The forms are laid out for text 13 pixels high.
  setFont(ProgramFont("Arial", 8));
  setModal(true);
  // Its fields' typed texts are kept and stored by their one owner.
  WatchTypedTexts();
}

void TDialogForm::SetClientSize(int width, int height) { setFixedSize(width, height); }

void TDialogForm::SetSizeable(int minFormWidth, int minFormHeight) {
  setMinimumSize(std::max(0, minFormWidth - formFrameWidth), std::max(0, minFormHeight - formFrameHeight));
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void TDialogForm::SetOKClick(QPushButton* okButton, std::function<void()> handler) {
  QObject::disconnect(okButton, &QPushButton::clicked, this, &QDialog::accept);
  QObject::connect(okButton, &QPushButton::clicked, this, [this, handler = std::move(handler)] {
    handler();
    accept();
  });
}

void TDialogForm::done(int result) {
  if (!InputOK && (result == QDialog::Accepted || !refuseOnlyOK_)) {
    InputOK = true;
    return;
  }
  if (!FormClose(result)) return;
  QDialog::done(result);
}

void TDialogForm::setVisible(bool visible) {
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
