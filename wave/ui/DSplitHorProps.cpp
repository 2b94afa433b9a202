/*
 * Offers the ways to split a wave as radio items whose index is stored as ResultKind, so
 * reordering the captions changes what a stored choice means.
 */
#include "wave/ui/DSplitHorProps.h"

#include "widgets/FormControls.h"

TDlgSplitHorProps::TDlgSplitHorProps(QWidget* owner, const TSplitHorProps& splitHorProps)
    : TOKHelpRightDlg(owner), props(splitHorProps) {
  setObjectName("DlgSplitHorProps");
  setWindowTitle("Split Horizontally");
  SetHelpContext(38);
  HelpBtn->hide();
  Bevel1->hide();
  rgrResult = new TRadioGroup(
      this, "rgrResult", "Result", 8, 8, 281, 105,
      {"Three parts", "Two parts, both inclusive selected part", "Two parts, both exclusive selected part"});
  SetClientSize(384, 121);
  SetTabOrder({rgrResult, OKBtn, CancelBtn});
  SetOKClick(OKBtn, [this] { OKBtnClick(); });
}

void TDlgSplitHorProps::FormShow() { rgrResult->SetItemIndex(props.ResultKind); }

// The mask keeps the low byte, which is all that ResultKind takes: index 2 stays 2.
void TDlgSplitHorProps::OKBtnClick() { props.ResultKind = static_cast<std::uint8_t>(rgrResult->ItemIndex() & 0xFF); }
