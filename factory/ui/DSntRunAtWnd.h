// The "Run Factory" dialog: the user picks one of the open factories of a
// role (and the Custom Factories) to run on a window, for example the
// factories that change a wave window. OK without a choice keeps it open.
#pragma once

#include <QLabel>
#include <QListWidget>
#include <cstdint>

#include "widgets/OKRightDlg.h"

class TUnitSountory;

class TDlgSntRunAtWnd : public TOKHelpRightDlg {
 public:
  TDlgSntRunAtWnd(QWidget* owner, std::uint8_t role);

  // The chosen factory, after the dialog ended with OK.
  TUnitSountory* GetChosen() const { return chosen; }

  QLabel* lblSountories;
  QListWidget* lbSountories;

  void FormShow() override;
  void OKBtnClick();

 private:
  std::uint8_t role;
  TUnitSountory* chosen = nullptr;
};
