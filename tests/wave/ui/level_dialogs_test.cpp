// The level and channel dialogs: Change Volume in drawing mode and its
// envelope mapping, Rotate's time check, Block's field names, the examples
// and the inversion of Mix Left Right, Balance's mono waves and Distort's
// wave.
#include <QRadioButton>

#include "tests/wave/ui/props_dialog_fixture.h"
#include "wave/ui/DLevelProps.h"

namespace {

using LevelDialogs = PropsDialogTest;

// Drives each dialog through Run: a props record goes in, the callback works the controls inside
// the modal loop, and GetProps is read once the loop has ended. The lister stands in for the main
// window, so its waves are filled before a dialog that needs them is built, and it notes the
// filters the combos ask for. Refusals show as text in the sink and as a dialog still visible
// after OK. The sink keeps its messages across dialogs, so a test that runs several clears it in
// between.
TEST_F(LevelDialogs, ChangeVolumeWhileDrawingOffersOnlyTheConstantButKeepsTheStoredEnvelope) {
  auto envelope = MonoDoc(Ramp(10));
  lister.waves = {{"Wave 7", envelope.get()}};
  TVolumeProps stored;
  stored.VolumeKind = 1;
  stored.VolumeEnvelope = unitUnitWave("Wave 7");
  TDlgVolumeProps dialog(nullptr, true, stored);
  Run<TDlgVolumeProps>(dialog, [&](TDlgVolumeProps& d) {
    EXPECT_FALSE(d.optEnvelope->isEnabled());
    EXPECT_FALSE(d.cboUnitWave->isEnabled());
    EXPECT_FALSE(d.rgrUseEnvelop->isEnabled());
    EXPECT_TRUE(d.optConstant->isEnabled());
    EXPECT_TRUE(d.optEnvelope->isChecked());
    EXPECT_EQ(d.cboUnitWave->currentText().toStdString(), "Wave 7");
    d.OKBtn->click();
  });
  EXPECT_EQ(dialog.GetProps().VolumeKind, 1);
  EXPECT_EQ(dialog.GetProps().VolumeEnvelope.GetDocument(), envelope.get());
  EXPECT_EQ(lister.filters, std::vector<int>{1});
}

TEST_F(LevelDialogs, ChoosingAnEnvelopeMapsItByItsValueKind) {
  auto factor = MonoDoc(Ramp(10));
  auto time = MonoDoc(Ramp(10));
  // The value kind decides the mapping: 0 leaves the choice open and starts at item 0, while 5
  // fixes it at item 1 and disables the group.
  factor->Envelope.ValueKind = 0;
  time->Envelope.ValueKind = 5;
  lister.waves = {{"Factor Wave", factor.get()}, {"Time Wave", time.get()}};
  TDlgVolumeProps dialog(nullptr, false, TVolumeProps());
  Run<TDlgVolumeProps>(dialog, [&](TDlgVolumeProps& d) {
    EXPECT_TRUE(d.optConstant->isChecked());
    d.cboUnitWave->setCurrentIndex(1);
    // In Qt setCurrentIndex does not emit activated, which stands for a user's choice, so the test
    // emits it by hand. The same pair is needed wherever a combo is chosen from in these tests.
    d.cboUnitWave->activated(1);
    EXPECT_TRUE(d.optEnvelope->isChecked());
    EXPECT_FALSE(d.rgrUseEnvelop->isEnabled());
    EXPECT_EQ(d.rgrUseEnvelop->ItemIndex(), 1);
    EXPECT_EQ(d.rgrUseEnvelop->Item(1)->text().toStdString(),
              "Default Fast Envelope (top: 100%, bottom: -100%, Linear)");
    d.cboUnitWave->setCurrentIndex(0);
    d.cboUnitWave->activated(0);
    EXPECT_TRUE(d.rgrUseEnvelop->isEnabled());
    EXPECT_EQ(d.rgrUseEnvelop->ItemIndex(), 0);
    // A typed-over name chooses nothing: the box, and the reference emptied.
    d.cboUnitWave->lineEdit()->selectAll();
    QTest::keyClicks(d.cboUnitWave->lineEdit(), "Nowhere");
    // OK is never clicked here, so the box checked below does not depend on confirming the dialog.
    d.CancelBtn->click();
  });
  EXPECT_EQ(Messages().front(), "In Envelope: You have to select a Wave");
}

TEST_F(LevelDialogs, RotateRefusesATimeLongerThanTheRangeWhicheverAmountIsChosen) {
  for (const bool byFactor : {true, false}) {
    SCOPED_TRACE(byFactor);
    // Messages() is compared as a whole list below, so the first round's box must not remain for
    // the second.
    sink.clear();
    // The range is 1.0 s long: 2.5 s exceeds it and is refused, while -0.5 s is accepted, a
    // negative time being allowed within that length.
    TDlgRotateProps dialog(nullptr, 1.0, TRotateProps());
    bool refused = false;
    Run<TDlgRotateProps>(dialog, [&](TDlgRotateProps& d) {
      Type(d.editTime, "2.5 s");
      // Clicked after the typing so that the factor is the last choice made before OK. The retyped
      // time further down needs the click again for the same reason.
      if (byFactor) d.optFactor->click();
      d.OKBtn->click();
      // Must be read inside the loop, as the second OK closes the dialog and visibility would tell
      // nothing afterwards.
      refused = d.isVisible();
      Type(d.editTime, "-0.5 s");
      if (byFactor) d.optFactor->click();
      d.OKBtn->click();
    });
    EXPECT_TRUE(refused);
    EXPECT_EQ(Messages(), std::vector<std::string>{"In Time: Time may not be longer than the time of the sound."});
    EXPECT_EQ(dialog.GetProps().ByFactor, byFactor);
    // The time is taken over in both rounds, even when the factor is the chosen amount.
    EXPECT_DOUBLE_EQ(dialog.GetProps().Time.GetValue(), -0.5);
  }
}

TEST_F(LevelDialogs, BlockNamesItsFieldsWithTheirLeadingBlank) {
  struct Case {
    // A pointer to member rather than to an edit, because each case builds its own dialog and the
    // edit exists only then.
    QLineEdit* TDlgBlockProps::*edit;
    const char* prefix;
  };
  // The two blanks are intended: one follows "In", the other belongs to the field name itself.
  const Case cases[] = {{&TDlgBlockProps::editHorCount, "In  Horizontal Count: "},
                        {&TDlgBlockProps::editHorTime, "In  Time: "},
                        {&TDlgBlockProps::editVertCount, "In  Vertical Count: "},
                        {&TDlgBlockProps::editVertHeight, "In  Height: "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix);
    sink.clear();
    TDlgBlockProps dialog(nullptr, TBlockProps());
    Run<TDlgBlockProps>(dialog, [&](TDlgBlockProps& d) {
      Type(d.*c.edit, "much");  // selects its option
      d.OKBtn->click();
    });
    ASSERT_EQ(Messages().size(), 1u);
    // rfind with position 0 matches only at the start, so just the prefix is fixed and the wording
    // after it is free. The ASSERT above guards the index.
    EXPECT_EQ(Messages()[0].rfind(c.prefix, 0), 0u) << Messages()[0];
  }
}

TEST_F(LevelDialogs, AnExampleFillsTheMatrixUntilTheNextTypedChange) {
  TDlgLeftRightProps dialog(nullptr, TLeftRightProps());
  Run<TDlgLeftRightProps>(dialog, [&](TDlgLeftRightProps& d) {
    EXPECT_EQ(d.cboExample->count(), 8);
    EXPECT_EQ(d.cboExample->currentIndex(), -1);
    d.cboExample->setCurrentIndex(4);
    d.cboExample->activated(4);
    EXPECT_EQ(d.cboExample->currentText().toStdString(), "Surround");
    EXPECT_EQ(Text(d.editLeft2Left), "50 %");
    EXPECT_EQ(Text(d.editLeft2Right), "-50 %");
    EXPECT_EQ(Text(d.editRight2Left), "-50 %");
    EXPECT_EQ(Text(d.editRight2Right), "50 %");
    // The example has changed four edits by now. The count has to be back at 0 here, and the next
    // typed change then drops the choice to -1.
    EXPECT_EQ(d.PendingExampleEdits, 0);
    Type(d.editRight2Right, "150 %");
    EXPECT_EQ(d.cboExample->currentIndex(), -1);
    d.OKBtn->click();
  });
  // The -50 % came from the example and was never typed, yet OK reads it like the typed 150 %,
  // which gives 1.5.
  EXPECT_DOUBLE_EQ(dialog.GetProps().Left2Right.GetValue(), -0.5);
  EXPECT_DOUBLE_EQ(dialog.GetProps().Right2Right.GetValue(), 1.5);
}

TEST_F(LevelDialogs, InvertFunctionWritesTheInverseIntoTheEditsOrRefusesASingularMatrix) {
  TDlgLeftRightProps dialog(nullptr, TLeftRightProps());
  Run<TDlgLeftRightProps>(dialog, [&](TDlgLeftRightProps& d) {
    d.btnInvert->click();  // the default matrix is its own inverse
    EXPECT_EQ(Text(d.editLeft2Left), "100 %");
    EXPECT_EQ(Text(d.editLeft2Right), "0 %");
    // With 200 % the matrix is (2 0; 0 1). Its inverse is (0.5 0; 0 1), so the edit turns to 50 %.
    Type(d.editLeft2Left, "200 %");
    d.btnInvert->click();
    EXPECT_EQ(Text(d.editLeft2Left), "50 %");
    EXPECT_TRUE(Messages().empty());
    d.cboExample->setCurrentIndex(5);  // Mono
    d.cboExample->activated(5);
    d.btnInvert->click();
    EXPECT_EQ(Text(d.editLeft2Left), "50 %");
    ASSERT_EQ(sink.messages().size(), 1u);
    // Read from the sink directly, since Messages() gives the texts only and the caption is
    // checked as well.
    EXPECT_EQ(sink.messages()[0].text, "There exists no invert function for these values. (The matrix is singular.)");
    EXPECT_EQ(sink.messages()[0].caption, "Inversion not possible");
    // An unreadable edit: its box, nothing inverted, and the next OK reads as usual.
    Type(d.editRight2Left, "some");
    d.btnInvert->click();
    // The sink is not cleared in this test, so the count includes the singular matrix box: one
    // more makes 2.
    EXPECT_EQ(sink.messages().size(), 2u);
    EXPECT_EQ(Text(d.editLeft2Left), "50 %");
    Type(d.editRight2Left, "-50 %");
    d.OKBtn->click();
    EXPECT_FALSE(d.isVisible());
  });
  // The record takes the edits only at OK.
  EXPECT_DOUBLE_EQ(dialog.GetProps().Right2Left.GetValue(), -0.5);
  EXPECT_DOUBLE_EQ(dialog.GetProps().Left2Left.GetValue(), 0.5);
}

TEST_F(LevelDialogs, BalanceAsksForTheOtherMonoWavesAndDistortNeedsAWave) {
  TBalanceProps stored;
  stored.TimeDiff = false;
  stored.VolumeDiff = 2;
  TDlgBalanceProps balance(nullptr, stored);
  Run<TDlgBalanceProps>(balance, [&](TDlgBalanceProps& d) {
    EXPECT_FALSE(d.chkTimeDiff->isChecked());
    EXPECT_EQ(d.rgrVolume->ItemIndex(), 2);
    d.optDirEnvelope->click();
    // The envelope option is on but the lister has no waves, so no wave can be chosen and OK must
    // leave the dialog open.
    d.OKBtn->click();
    EXPECT_TRUE(d.isVisible());
    d.CancelBtn->click();
  });
  // One filling with filter 2, where Change Volume asks with filter 1.
  EXPECT_EQ(lister.filters, std::vector<int>{2});
  EXPECT_EQ(Messages(), std::vector<std::string>{"In Direction Envelope: You have to select a Wave"});

  sink.clear();
  TDlgDistortProps distort(nullptr, TDistortProps());
  // The refused OK leaves the dialog open and the callback does nothing more, so Run comes back
  // with Rejected.
  EXPECT_EQ(Run<TDlgDistortProps>(distort, [&](TDlgDistortProps& d) { d.OKBtn->click(); }), QDialog::Rejected);
  EXPECT_EQ(Messages(), std::vector<std::string>{"In Distort Envelope: You have to select a Wave"});
}

}  // namespace
