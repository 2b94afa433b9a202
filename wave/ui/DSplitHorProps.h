// The "Split Horizontally" dialog: how a selection cuts the wave (three
// parts, or two parts that both hold the selected samples or neither). It
// edits a copy of the main window's choice; the command reads it with
// GetProps after OK and keeps it for the next time.
#pragma once

#include "wave/SplitMergeProps.h"
#include "widgets/OKRightDlg.h"
#include "widgets/RadioGroup.h"

class TDlgSplitHorProps : public TOKHelpRightDlg {
 public:
  TDlgSplitHorProps(QWidget* owner, const TSplitHorProps& splitHorProps);

  TSplitHorProps GetProps() const { return props; }

  TRadioGroup* rgrResult;

  // Shows the record's choice.
  void FormShow() override;
  // The chosen item becomes the record's choice.
  void OKBtnClick();

 private:
  TSplitHorProps props;
};
