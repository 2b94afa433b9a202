// The echo dialogs: Period Echo's field names with their leading blank and
// its two envelope mappings; Random Echo's dice, remembered tab, ignored
// frequency factor and rewritten time difference.
#include <QRadioButton>

#include "tests/wave/ui/props_dialog_fixture.h"
#include "wave/ui/DEchoProps.h"

namespace {

using EchoDialogs = PropsDialogTest;

TEST_F(EchoDialogs, PeriodEchoNamesItsEnvelopesWithALeadingBlank) {
  struct Case {
    // Switches an envelope on without choosing a wave for it, which is what OK has to refuse.
    std::function<void(TDlgPerEchoProps&)> choose;
    const char* message;
  };
  // The two blanks after "In" are intended: one belongs to the message, the other opens the field
  // name.
  const Case cases[] = {
      {[](TDlgPerEchoProps& d) { d.chkTimeEnvelope->click(); }, "In  Echo Time Envelope: You have to select a Wave"},
      {[](TDlgPerEchoProps& d) { d.optVolumeEnvelope->click(); },
       "In  Echo Volume Envelope: You have to select a Wave"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    sink.clear();
    // A new dialog for each case, so that the envelope switched on before doesn't add its own
    // message.
    TDlgPerEchoProps dialog(nullptr, TPerEchoProps());
    Run<TDlgPerEchoProps>(dialog, [&](TDlgPerEchoProps& d) {
      c.choose(d);
      d.OKBtn->click();
      EXPECT_TRUE(d.isVisible());
    });
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
  }
}

TEST_F(EchoDialogs, PeriodEchoMapsATimeEnvelopeAndAVolumeEnvelopeByTheirKinds) {
  auto time = MonoDoc(Ramp(10));
  auto factor = MonoDoc(Ramp(10));
  time->Envelope.ValueKind = 5;
  factor->Envelope.ValueKind = 0;
  lister.waves = {{"Time Wave", time.get()}, {"Factor Wave", factor.get()}};
  TDlgPerEchoProps dialog(nullptr, TPerEchoProps());
  Run<TDlgPerEchoProps>(dialog, [&](TDlgPerEchoProps& d) {
    d.cboTimeEnvelope->setCurrentIndex(1);
    // setCurrentIndex alone doesn't emit activated, which Qt keeps for a choice by the user, so
    // the test emits it itself.
    d.cboTimeEnvelope->activated(1);
    EXPECT_TRUE(d.chkTimeEnvelope->isChecked());
    // Entry 1 is the wave of kind 0: the time mapping is fixed and its group locked. Entry 0, of
    // kind 5, unlocks it again and selects item 0.
    EXPECT_FALSE(d.rgrUseEnvelopTime->isEnabled());
    EXPECT_EQ(d.rgrUseEnvelopTime->Item(1)->text().toStdString(),
              "Default Fast Envelope (top: Time, bottom: -time, Linear)");
    d.cboTimeEnvelope->setCurrentIndex(0);
    d.cboTimeEnvelope->activated(0);
    EXPECT_TRUE(d.rgrUseEnvelopTime->isEnabled());
    EXPECT_EQ(d.rgrUseEnvelopTime->ItemIndex(), 0);
    d.cboVolumeEnvelope->setCurrentIndex(0);
    d.cboVolumeEnvelope->activated(0);
    EXPECT_TRUE(d.optVolumeEnvelope->isChecked());
    EXPECT_FALSE(d.rgrUseEnvelopVolume->isEnabled());
    d.OKBtn->click();
  });
  // The dialog asks for its wave lists exactly twice, and in this order.
  EXPECT_EQ(lister.filters, (std::vector<int>{2, 1}));
  EXPECT_EQ(dialog.GetProps().TimeEnvelope.GetDocument(), time.get());
  EXPECT_EQ(dialog.GetProps().UseEnvelopVolume, 1);
}

TEST_F(EchoDialogs, RandomEchoRollsSixDiceAndRemembersItsTab) {
  TDlgRandomEchoProps dialog(nullptr, TRandomEchoProps());
  Run<TDlgRandomEchoProps>(dialog, [&](TDlgRandomEchoProps& d) {
    // The order matters: the source at position i must start on die i + 1.
    QComboBox* sources[] = {d.cboTimeSource, d.cboVolumeSource, d.cboLengthSource,
                            d.cboBalSource,  d.cboPitchSource,  d.cboTempoSource};
    for (int i = 0; i < 6; ++i) {
      EXPECT_FALSE(sources[i]->isEditable());
      EXPECT_EQ(sources[i]->count(), 6);
      EXPECT_EQ(sources[i]->currentText().toStdString(), "Die " + std::to_string(i + 1));
    }
    EXPECT_EQ(d.pgcEchoManip->tabText(3).toStdString(), "Balance");
    EXPECT_EQ(d.pgcEchoManip->currentIndex(), 0);
    // Pitch starts on die 5, index 4, so the 0 read back later can only come from this choice.
    d.cboPitchSource->setCurrentIndex(0);
    d.pgcEchoManip->setCurrentIndex(3);
    d.OKBtn->click();
  });
  EXPECT_EQ(dialog.GetProps().ActivePage, 3);
  EXPECT_EQ(dialog.GetProps().PitchSource, 0);
  // The second dialog gets nothing but the props of the first, so the tab must have travelled in
  // them.
  TDlgRandomEchoProps again(nullptr, dialog.GetProps());
  Run<TDlgRandomEchoProps>(again, [&](TDlgRandomEchoProps& d) {
    EXPECT_EQ(d.pgcEchoManip->currentIndex(), 3);
    d.CancelBtn->click();
  });
}

TEST_F(EchoDialogs, RandomEchoIgnoresTheFactorOfAnUnchangedPitchAndRewritesTheTimeDifference) {
  TDlgRandomEchoProps dialog(nullptr, TRandomEchoProps());
  std::string rewritten;
  Run<TDlgRandomEchoProps>(dialog, [&](TDlgRandomEchoProps& d) {
    Type(d.editFreqFactor, "twice");
    Type(d.editTimeDiff, "0.5 s");
    // The bad count keeps OK from closing the dialog, so the rewritten time field can still be
    // read before Cancel.
    Type(d.editCount, "many");
    d.OKBtn->click();
    rewritten = Text(d.editTimeDiff);
    d.CancelBtn->click();
  });
  // The count failed after the time difference was read and shown again in its unit.
  EXPECT_EQ(rewritten, "0.5 s");
  // One message only: "twice" is no number either, but it raised no complaint.
  ASSERT_EQ(Messages().size(), 1u);
  // rfind from position 0 tests just the beginning, leaving the rest of the message open.
  EXPECT_EQ(Messages()[0].rfind("In Count: ", 0), 0u) << Messages()[0];
}

}  // namespace
