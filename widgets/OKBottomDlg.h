// OK/Cancel dialog base with its buttons along the bottom, and its variant
// with a Help button (TOKHelpBottomDlg). Derived dialogs place their controls
// inside Bevel1 and set caption, size and help context.
#pragma once

#include <QFrame>
#include <QPushButton>

#include "widgets/DialogForm.h"

class TOKBottomDlg : public TDialogForm {
 public:
  explicit TOKBottomDlg(QWidget* owner);
  QFrame* Bevel1;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
};

class TOKHelpBottomDlg : public TOKBottomDlg {
 public:
  explicit TOKHelpBottomDlg(QWidget* owner);
  QPushButton* HelpBtn;
  void HelpBtnClick();
};

extern TOKBottomDlg* OKBottomDlg;
extern TOKHelpBottomDlg* OKHelpBottomDlg;
