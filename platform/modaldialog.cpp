#include "platform/modaldialog.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace {
TModalDialogHook modalDialogHook;
}  // namespace

int ShowModalDialog(QDialog* dialog) {
  const TModalDialogHook current = modalDialogHook;
  if (current) {
    QPointer<QDialog> shown(dialog);
    QTimer::singleShot(0, dialog, [current, shown] {
      current(shown.data());
      // Past the dialog's own close checks: no test waits on a modal loop.
      if (shown && shown->isVisible()) shown->QDialog::done(QDialog::Rejected);
    });
  }
  return dialog->exec();
}

TModalDialogHook SetModalDialogHook(TModalDialogHook newHook) {
  TModalDialogHook old = std::move(modalDialogHook);
  modalDialogHook = std::move(newHook);
  return old;
}
