// The "Randomizer" dialog: edits one random-seed setting, seeding the
// program's random generator from the clock or from a fixed value so that
// factory runs and random wave operations repeat. The main window and the
// factories window each show it on their own setting and take the result
// back with GetProps after OK; seeding is their business.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "factory/ResetDieProps.h"
#include "widgets/OKRightDlg.h"

class TDlgResetDie : public TOKHelpRightDlg {
 public:
  TDlgResetDie(QWidget* owner, const TResetDieProps& settings);

  // The edited settings (read after OK).
  TResetDieProps GetProps() const { return props; }

  QRadioButton* optSeedValue;
  QRadioButton* optSeedTimer;
  QLineEdit* editSeedValue;
  QPushButton* btnRandom;

  void FormShow() override;
  void OKBtnClick();
  void editSeedValueChange();
  void btnRandomClick();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  TResetDieProps props;
};

// The dialog made at start-up (never shown; each use makes its own).
extern TDlgResetDie* DlgResetDie;
