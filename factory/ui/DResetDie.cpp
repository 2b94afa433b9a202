/*
 * Edits a private copy of the seed settings, props, through hand-placed controls. FormShow loads
 * props into the controls and OKBtnClick writes them back, so the caller's object stays untouched
 * until it fetches the result. Changes of the seed text, typed or drawn by the random button, pass
 * through editSeedValueChange and so select the fixed-value mode.
 */
#include "factory/ui/DResetDie.h"

#include <QResizeEvent>

#include "foundation/Fundamenteel/runtimerandom.h"
#include "widgets/FormControls.h"
#include "widgets/ValueControls.h"

TDlgResetDie* DlgResetDie = nullptr;

namespace {
constexpr int clientWidth = 369;
// Distance from the buttons' left edge to the right edge of the client area: 369 - 286 = 83.
// resizeEvent keeps it constant.
constexpr int buttonsRightMargin = clientWidth - 286;
}  // namespace

TDlgResetDie::TDlgResetDie(QWidget* owner, const TResetDieProps& settings) : TOKHelpRightDlg(owner), props(settings) {
  setObjectName("DlgResetDie");
  setWindowTitle("Randomizer");
  SetSizeable(240, 130);
  resize(clientWidth, 103);
  Bevel1->setGeometry(8, 8, 270, 87);
  optSeedValue = new QRadioButton("Seed Value", this);
  optSeedValue->setObjectName("optSeedValue");
  optSeedValue->setGeometry(16, 18, 89, 17);
  editSeedValue = MakeEdit(this, "editSeedValue", 112, 16, 81);
  btnRandom = MakeButton(this, "btnRandom", "<< Random", 198, 14);
  optSeedTimer = new QRadioButton("Seed Timer", this);
  optSeedTimer->setObjectName("optSeedTimer");
  optSeedTimer->setGeometry(16, 58, 89, 17);
  HelpBtn->hide();
  SetTabOrder({optSeedValue, editSeedValue, btnRandom, optSeedTimer, OKBtn});
  connect(editSeedValue, &QLineEdit::textChanged, this, [this] { editSeedValueChange(); });
  connect(btnRandom, &QPushButton::clicked, this, [this] { btnRandomClick(); });
  SetOKClick(OKBtn, [this] { OKBtnClick(); });
}

void TDlgResetDie::FormShow() {
  // The text first: its change checks "Seed Value", and the stored mode then wins.
  editSeedValue->setText(QString::fromLatin1(props.GetSeedValue().ToText().c_str()));
  // Qt ignores setChecked(false) on the checked button of an exclusive group, so exclusivity is
  // off while both states are set from the mode.
  optSeedValue->setAutoExclusive(false);
  optSeedTimer->setAutoExclusive(false);
  optSeedValue->setChecked(props.GetMode() == TResetDieProps::seedFromValue);
  optSeedTimer->setChecked(props.GetMode() == TResetDieProps::seedFromTimer);
  optSeedValue->setAutoExclusive(true);
  optSeedTimer->setAutoExclusive(true);
}

void TDlgResetDie::OKBtnClick() {
  if (optSeedValue->isChecked()) {
    unitValue seed = props.GetSeedValue();
    bool ok = true;
    ReadTypedValue(ok, seed, editSeedValue, "Seed Value");
    if (ok) {
      props.SetSeedValue(seed);
    } else {
      InputOK = false;
    }
    props.SetMode(TResetDieProps::seedFromValue);
  } else if (optSeedTimer->isChecked()) {
    props.SetMode(TResetDieProps::seedFromTimer);
  }
}

void TDlgResetDie::editSeedValueChange() { optSeedValue->setChecked(true); }

void TDlgResetDie::btnRandomClick() {
  // The new seeding of the generator stays, whatever button closes the dialog.
  rtl::randomize();
  // The draw only reaches the edit here; props takes it when OK reads the text.
  const unitValue drawn(GHDInteger, rtl::randomWide(rtl::RANDOM_WIDE_RANGE), EHNone);
  editSeedValue->setText(QString::fromLatin1(drawn.ToText(10).c_str()));
}

void TDlgResetDie::resizeEvent(QResizeEvent* event) {
  TOKHelpRightDlg::resizeEvent(event);
  // The buttons keep to the right edge.
  for (QPushButton* button : {OKBtn, CancelBtn, HelpBtn}) button->move(width() - buttonsRightMargin, button->y());
  // At 369 by 103 this gives 369 - 83 - 16 = 270 by 103 - 16 = 87, the constructor's size. The max
  // calls keep a very small window from asking for a negative size.
  Bevel1->resize(std::max(0, width() - buttonsRightMargin - 16), std::max(0, height() - 16));
}
