/*
 * Builds the dialog base with its buttons in a column right of the frame; the Help variant adds a
 * third below.
 */
#include "widgets/OKRightDlg.h"

#include "platform/help.h"
#include "widgets/OKButtons.h"

TOKRightDlg* OKRightDlg = nullptr;
TOKHelpRightDlg* OKHelpRightDlg = nullptr;

TOKRightDlg::TOKRightDlg(QWidget* owner) : TDialogForm(owner) {
  setObjectName("OKRightDlg");
  SetClientSize(384, 179);
  Bevel1 = MakeBevel(this, 8, 8, 281, 161);
  OKBtn = MakeOKButton(this, 300, 8);
  CancelBtn = MakeCancelButton(this, 300, 38);
  SetCancelButton(CancelBtn);
  setTabOrder(OKBtn, CancelBtn);
}

TOKHelpRightDlg::TOKHelpRightDlg(QWidget* owner) : TOKRightDlg(owner) {
  setObjectName("OKHelpRightDlg");
  // The column goes down in steps of 30 (8, 38, 68), which leaves 5 between buttons 25 high.
  HelpBtn = MakeHelpButton(this, 300, 68);
  // Continues the chain from OK to Cancel that the base constructor has set.
  setTabOrder(CancelBtn, HelpBtn);
  QObject::connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
}

void TOKHelpRightDlg::HelpBtnClick() { ShowHelpContext(HelpContext()); }
