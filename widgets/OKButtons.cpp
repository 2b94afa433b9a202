/*
 * Makes the shared frame and buttons as children of the dialog, which owns them. OK and Cancel
 * come already connected to its accept and reject; Help comes unconnected, and whoever asks for it
 * connects the click.
 */
#include "widgets/OKButtons.h"

namespace {
QPushButton* MakeButton(QDialog* dialog, const char* caption, int left, int top) {
  auto* button = new QPushButton(caption, dialog);
  button->setGeometry(left, top, 75, 25);
  // With no button taking over the default while focused, Enter stays with the one set as default,
  // OK.
  button->setAutoDefault(false);
  return button;
}
}  // namespace

QFrame* MakeBevel(QDialog* dialog, int left, int top, int width, int height) {
  auto* bevel = new QFrame(dialog);
  bevel->setObjectName("Bevel1");
  bevel->setFrameShape(QFrame::Box);
  bevel->setFrameShadow(QFrame::Sunken);
  bevel->setGeometry(left, top, width, height);
  // At the bottom of the stacking order the frame does not cover sibling controls or take their
  // mouse clicks, even those made before it.
  bevel->lower();
  return bevel;
}

QPushButton* MakeOKButton(QDialog* dialog, int left, int top) {
  QPushButton* ok = MakeButton(dialog, "OK", left, top);
  ok->setObjectName("OKBtn");
  ok->setDefault(true);  // Enter
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  return ok;
}

QPushButton* MakeCancelButton(QDialog* dialog, int left, int top) {
  QPushButton* cancel = MakeButton(dialog, "Cancel", left, top);
  cancel->setObjectName("CancelBtn");
  // The Cancel result; the dialog base lets Escape click this button.
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  return cancel;
}

QPushButton* MakeHelpButton(QDialog* dialog, int left, int top) {
  QPushButton* help = MakeButton(dialog, "&Help", left, top);
  help->setObjectName("HelpBtn");
  return help;
}
