// Every envelope-mapping row of the parameter dialogs: choosing an envelope
// wave selects its option and enables the mapping group with "Use Envelope
// Settings" only when the wave's envelope gives the kind the quantity needs.
#include <QRadioButton>

#include "tests/wave/ui/props_dialog_fixture.h"
#include "wave/ui/DEchoProps.h"
#include "wave/ui/DFilterProps.h"
#include "wave/ui/DLevelProps.h"
#include "wave/ui/DTimeProps.h"

namespace {

using EnvelopeMapping = PropsDialogTest;

TEST_F(EnvelopeMapping, EachRowNeedsItsOwnValueKind) {
  struct Row {
    // A factory instead of a finished dialog: the rows are written before the lister has its
    // waves, and each row needs a fresh dialog built after that.
    std::function<TDialogForm*()> make;
    const char* combo;
    const char* mapping;
    // The ValueKind a wave's envelope must have for this row, in the same numbers as are set on
    // the three documents below.
    int neededKind;
  };
  // The start position lies in a range of some length, as the commands give it.
  TRollOutProps rollOut;
  rollOut.SelSeconds = 1;
  TTempoPitchProps tempoPitch;
  tempoPitch.SelSeconds = 1;
  // The lambdas with [&] refer to rollOut and tempoPitch, so both must outlive this table.
  const Row rows[] = {
      {[] { return new TDlgVolumeProps(nullptr, false, TVolumeProps()); }, "cboUnitWave", "rgrUseEnvelop", 0},
      {[] { return new TDlgResNotchProps(nullptr, "Resonant Filter", TResNotchProps()); }, "cboFreqEnvelope",
       "rgrUseEnvelopFreq", 6},
      {[] { return new TDlgResNotchProps(nullptr, "Notch Filter", TResNotchProps()); }, "cboWidthEnvelope",
       "rgrUseEnvelopWidth", 0},
      {[] { return new TDlgHighLowProps(nullptr, "Low Filter", THighLowProps()); }, "cboFreqEnvelope", "rgrUseEnvelop",
       6},
      {[&] { return new TDlgRollOutProps(nullptr, rollOut); }, "cboSpeedEnvelope", "rgrUseEnvelop", 0},
      {[&] { return new TDlgTempoPitchProps(nullptr, tempoPitch); }, "cboFreqEnvelope", "rgrUseEnvelopFreq", 0},
      {[&] { return new TDlgTempoPitchProps(nullptr, tempoPitch); }, "cboSpeedEnvelope", "rgrUseEnvelopSpeed", 0},
      {[] { return new TDlgShiftProps(nullptr, 2, TShiftProps()); }, "cboDiffTimeEnvelope", "rgrUseEnvelop", 5},
      {[] { return new TDlgPerEchoProps(nullptr, TPerEchoProps()); }, "cboTimeEnvelope", "rgrUseEnvelopTime", 5},
      {[] { return new TDlgPerEchoProps(nullptr, TPerEchoProps()); }, "cboVolumeEnvelope", "rgrUseEnvelopVolume", 0},
  };
  auto factor = MonoDoc(Ramp(10));
  auto time = MonoDoc(Ramp(10));
  auto frequency = MonoDoc(Ramp(10));
  factor->Envelope.ValueKind = 0;
  time->Envelope.ValueKind = 5;
  frequency->Envelope.ValueKind = 6;
  // The order must match kinds below, because the loop uses one index for the combo row and for
  // the kind.
  lister.waves = {{"Factor", factor.get()}, {"Time", time.get()}, {"Frequency", frequency.get()}};
  const int kinds[] = {0, 5, 6};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.combo) + " " + row.mapping);
    std::unique_ptr<TDialogForm> dialog(row.make());
    Run<TDialogForm>(*dialog, [&](TDialogForm& d) {
      auto* combo = d.findChild<QComboBox*>(row.combo);
      auto* mapping = d.findChild<TRadioGroup*>(row.mapping);
      // findChild gives null for an unknown object name, and the lines below use both pointers.
      ASSERT_NE(combo, nullptr);
      ASSERT_NE(mapping, nullptr);
      for (int i = 0; i < 3; ++i) {
        combo->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so
        // the signal is sent by hand.
        combo->activated(i);
        const bool own = kinds[i] == row.neededKind;
        EXPECT_EQ(mapping->isEnabled(), own) << i;
        // Item 0 is the wave's own settings, item 1 the default mapping. In a row needing kind 0
        // the first wave gives 0, and the second must push the choice back to 1 as well as disable
        // the group.
        EXPECT_EQ(mapping->ItemIndex(), own ? 0 : 1) << i;
      }
      d.findChild<QPushButton*>("OKBtn")->click();
    });
    // The Frequency wave was chosen last. OK must accept it in every row, also where the group is
    // disabled and the default mapping applies.
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
  }
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
