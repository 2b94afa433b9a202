/*
 * Builds the dialog base with its buttons in a row at the bottom; the Help variant runs after it
 * and rearranges that row.
 */
#include "widgets/OKBottomDlg.h"

#include "platform/help.h"
#include "widgets/OKButtons.h"

TOKBottomDlg* OKBottomDlg = nullptr;
TOKHelpBottomDlg* OKHelpBottomDlg = nullptr;

TOKBottomDlg::TOKBottomDlg(QWidget* owner) : TDialogForm(owner) {
  setObjectName("OKBottomDlg");
  SetClientSize(313, 214);
  Bevel1 = MakeBevel(this, 8, 8, 297, 161);
  OKBtn = MakeOKButton(this, 79, 180);
  CancelBtn = MakeCancelButton(this, 159, 180);
  SetCancelButton(CancelBtn);
  setTabOrder(OKBtn, CancelBtn);
}

TOKHelpBottomDlg::TOKHelpBottomDlg(QWidget* owner) : TOKBottomDlg(owner) {
  setObjectName("OKHelpBottomDlg");
  // Both buttons move 9 to the left to make room: 75 wide at 70, 150 and 230, all three keep gaps
  // of 5.
  OKBtn->move(70, 180);
  CancelBtn->move(150, 180);
  HelpBtn = MakeHelpButton(this, 230, 180);
  setTabOrder(CancelBtn, HelpBtn);
  QObject::connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
}

// The context is read at the click, so a derived dialog can set it after this constructor has run.
void TOKHelpBottomDlg::HelpBtnClick() { ShowHelpContext(HelpContext()); }
