// The filter dialogs: the two envelope mappings of Resonant / Notch with the
// kinds in swapped roles, High / Low's frequency option chosen by a typed
// volume factor and its bounded factor, and Block Filter's envelope read
// after the block time.
#include <QRadioButton>

#include "tests/wave/ui/props_dialog_fixture.h"
#include "wave/ui/DFilterProps.h"

namespace {

using FilterDialogs = PropsDialogTest;

TEST_F(FilterDialogs, FrequencyAndWidthEnvelopesNeedTheirOwnValueKinds) {
  auto frequency = MonoDoc(Ramp(10));
  auto factor = MonoDoc(Ramp(10));
  frequency->Envelope.ValueKind = 6;
  factor->Envelope.ValueKind = 0;
  // Row 0 in the combos is the frequency wave and row 1 the factor wave; the index column of the
  // cases relies on this.
  lister.waves = {{"Frequency Wave", frequency.get()}, {"Factor Wave", factor.get()}};
  TDlgResNotchProps dialog(nullptr, "Resonant Filter", TResNotchProps());
  Run<TDlgResNotchProps>(dialog, [&](TDlgResNotchProps& d) {
    struct Case {
      QComboBox* combo;
      TRadioGroup* mapping;
      QRadioButton* option;
      int index;
      bool ownSettings;
    };
    // Both combos end on row 1, the factor wave. That suits the width but not the frequency, which
    // is why the properties read after OK have mapping 1 for the frequency and 0 for the width.
    const Case cases[] = {{d.cboFreqEnvelope, d.rgrUseEnvelopFreq, d.optFreqEnvelope, 0, true},
                          {d.cboFreqEnvelope, d.rgrUseEnvelopFreq, d.optFreqEnvelope, 1, false},
                          {d.cboWidthEnvelope, d.rgrUseEnvelopWidth, d.optWidthEnvelope, 0, false},
                          {d.cboWidthEnvelope, d.rgrUseEnvelopWidth, d.optWidthEnvelope, 1, true}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.combo->objectName().toStdString() + " " + std::to_string(c.index));
      c.combo->setCurrentIndex(c.index);
      // Sent by hand, since setting the index alone does not count as a choice by the user.
      c.combo->activated(c.index);
      EXPECT_TRUE(c.option->isChecked());
      EXPECT_EQ(c.mapping->isEnabled(), c.ownSettings);
      EXPECT_EQ(c.mapping->ItemIndex(), c.ownSettings ? 0 : 1);
    }
    EXPECT_EQ(d.rgrUseEnvelopFreq->Item(1)->text().toStdString(),
              "Default Fast Envelope (top: 22 khz, bottom: 20 hz, Log)");
    d.OKBtn->click();
  });
  const TResNotchProps got = dialog.GetProps();
  EXPECT_EQ(got.FreqKind, 1);
  EXPECT_EQ(got.FreqEnvelope.GetDocument(), factor.get());
  EXPECT_EQ(got.UseEnvelopFreq, 1);
  EXPECT_EQ(got.WidthEnvelope.GetDocument(), factor.get());
  EXPECT_EQ(got.UseEnvelopWidth, 0);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(FilterDialogs, HighFilterChoosesTheFrequencyForATypedFactorAndBoundsTheFactor) {
  THighLowProps stored;
  // Opens on the envelope option, so that the switch to the constant option below must come from
  // the typing.
  stored.FreqKind = 1;
  TDlgHighLowProps dialog(nullptr, "High Filter", stored);
  Run<TDlgHighLowProps>(dialog, [&](TDlgHighLowProps& d) {
    EXPECT_TRUE(d.optFreqEnvelope->isChecked());
    Type(d.editFactor, "100 %");
    // Without this switch OK would find the envelope option selected with no wave chosen.
    EXPECT_TRUE(d.optFreqConstant->isChecked());
    d.OKBtn->click();
    EXPECT_TRUE(d.isVisible());
    // 100 % was refused and 0 % must be too, so both ends lie outside the allowed range. 20 % then
    // passes, which leaves two boxes in all.
    Type(d.editFactor, "0 %");
    d.OKBtn->click();
    EXPECT_TRUE(d.isVisible());
    Type(d.editFactor, "20 %");
    d.OKBtn->click();
  });
  ASSERT_EQ(Messages().size(), 2u);
  // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
  // rest of the message open.
  for (const std::string& text : Messages()) EXPECT_EQ(text.rfind("In Volume Factor: ", 0), 0u) << text;
  EXPECT_EQ(dialog.GetProps().FreqKind, 0);
  EXPECT_DOUBLE_EQ(dialog.GetProps().VolumeFactor.GetValue(), 0.2);
}

TEST_F(FilterDialogs, BlockFilterReadsAnyTimeAndThenItsEnvelope) {
  TDlgBlockFilterProps dialog(nullptr, TBlockFilterProps());
  Run<TDlgBlockFilterProps>(dialog, [&](TDlgBlockFilterProps& d) {
    EXPECT_FALSE(d.chkTimeEnvelope->isChecked());
    // Asks for an envelope while no wave is chosen, which gives OK something to refuse after the
    // time has been read.
    d.chkTimeEnvelope->click();
    Type(d.editTimeConstant, "-3 ms");
    d.OKBtn->click();
    EXPECT_TRUE(d.isVisible());
    d.CancelBtn->click();
  });
  // The single box is about the envelope, so the negative time was accepted.
  EXPECT_EQ(Messages(), std::vector<std::string>{"In Envelope: You have to select a Wave"});
  // The time was stored before the envelope was refused, and Cancel does not take it back:
  // GetProps still gives -3 ms as -0.003 s.
  EXPECT_DOUBLE_EQ(dialog.GetProps().BlockTime.GetValue(), -0.003);
}

}  // namespace
