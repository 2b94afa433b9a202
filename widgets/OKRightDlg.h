// OK/Cancel dialog base with its buttons down the right side, and its variant
// with a Help button (TOKHelpRightDlg).
#pragma once

#include <QFrame>
#include <QPushButton>

#include "widgets/DialogForm.h"

class TOKRightDlg : public TDialogForm {
 public:
  explicit TOKRightDlg(QWidget* owner);
  QFrame* Bevel1;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
};

class TOKHelpRightDlg : public TOKRightDlg {
 public:
  explicit TOKHelpRightDlg(QWidget* owner);
  QPushButton* HelpBtn;
  void HelpBtnClick();
};

extern TOKRightDlg* OKRightDlg;
extern TOKHelpRightDlg* OKHelpRightDlg;
