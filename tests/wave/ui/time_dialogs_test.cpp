// The time dialogs: Roll in's positions in the newly read length, the start
// position of Roll out and Pitch Tempo as a part of the range, the length
// domains, and Move Wave Horizontally's channel times.
#include <QRadioButton>

#include "tests/support/leave_field.h"
#include "tests/wave/ui/props_dialog_fixture.h"
#include "wave/ui/DTimeProps.h"

namespace {

using TimeDialogs = PropsDialogTest;

// Starts from a stored end placement and a length of 1 s, then types a new length and a
// percentage, to show which length the percentage refers to.
TEST_F(TimeDialogs, RollInReadsItsPositionsInTheNewLength) {
  TRollInProps stored;
  // Placement 1 shows as optEnd; the 0 expected after OK stands for optStart.
  stored.Placement = 1;
  TDlgRollInProps dialog(nullptr, stored);
  Run<TDlgRollInProps>(dialog, [&](TDlgRollInProps& d) {
    EXPECT_EQ(Text(d.editLength), "1 s");
    EXPECT_EQ(Text(d.editStart), "0 %");
    EXPECT_TRUE(d.optEnd->isChecked());
    // The two lengths tell the results apart: 50 % of the new 2 s is 1.0 s, while 50 % of the old
    // 1 s would give 0.5.
    Type(d.editLength, "2 s");
    Type(d.editStart, "50 %");
    // Nobody clicked the option: typing a start position moved the choice away from optEnd.
    EXPECT_TRUE(d.optStart->isChecked());
    d.OKBtn->click();
  });
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(dialog.GetProps().Placement, 0);
  // What is read is what is shown: half of the new length.
  EXPECT_DOUBLE_EQ(dialog.GetProps().StartAt.GetValue(), 1.0);
}

TEST_F(TimeDialogs, TheStartPositionIsAPartOfTheRange) {
  TTempoPitchProps stored;
  // The range that percentages refer to: 25 % of 4 s gives the 1.0 expected below.
  stored.SelSeconds = 4;
  TDlgTempoPitchProps dialog(nullptr, stored);
  Run<TDlgTempoPitchProps>(dialog, [&](TDlgTempoPitchProps& d) {
    Type(d.editStartPosition, "25 %");
    d.OKBtn->click();
  });
  EXPECT_TRUE(Messages().empty());
  EXPECT_DOUBLE_EQ(dialog.GetProps().StartPosition.GetValue(), 1.0);

  // A position outside the range is refused with the position's message.
  TRollOutProps rollOut;
  // With a range of 1 s, the 3 s typed below lies beyond its end.
  rollOut.SelSeconds = 1;
  TDlgRollOutProps refused(nullptr, rollOut);
  Run<TDlgRollOutProps>(refused, [&](TDlgRollOutProps& d) {
    Type(d.editStartPosition, "3 s");
    d.OKBtn->click();
    EXPECT_TRUE(d.isVisible());
  });
  ASSERT_EQ(Messages().size(), 1u);
  // rfind with position 0 tests for a prefix, so the wording after the field's name is left open.
  EXPECT_EQ(Messages()[0].rfind("In Start Position: ", 0), 0u) << Messages()[0];
}

// Feeds the same two factors, zero and a negative one, to both dialogs and expects opposite
// results.
TEST_F(TimeDialogs, ChangeLengthTakesAnyFactorRollOutOnlyAPositiveOne) {
  for (const char* factor : {"0 %", "-10 %"}) {
    SCOPED_TRACE(factor);
    // Cleared once per factor, before both dialogs run. The single message counted at the end must
    // therefore be Roll out's, which also proves that Change Length gave none.
    sink.clear();
    TDlgLengthProps length(nullptr, TLengthProps());
    EXPECT_EQ(Run<TDlgLengthProps>(length,
                                   [&](TDlgLengthProps& d) {
                                     Type(d.editLengthFactor, factor);
                                     d.OKBtn->click();
                                   }),
              QDialog::Accepted);
    TRollOutProps stored;
    stored.SelSeconds = 1;
    TDlgRollOutProps rollOut(nullptr, stored);
    EXPECT_EQ(Run<TDlgRollOutProps>(rollOut,
                                    [&](TDlgRollOutProps& d) {
                                      Type(d.editLengthFactor, factor);
                                      // Typing the factor also selects its option, so OK reads
                                      // this field.
                                      EXPECT_TRUE(d.optLengthFactor->isChecked());
                                      d.OKBtn->click();
                                    }),
              QDialog::Rejected);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].rfind("In Length Factor: ", 0), 0u) << Messages()[0];
  }
}

// The stored left time of 0.5 is there to show that a disabled field is neither filled nor read
// back.
TEST_F(TimeDialogs, MoveHorizontallyOnAMonoWaveReadsOnlyTheMiddleTime) {
  TShiftProps stored;
  stored.DiffTimeLeft = 0.5;
  TDlgShiftProps dialog(nullptr, 1, stored);
  Run<TDlgShiftProps>(dialog, [&](TDlgShiftProps& d) {
    EXPECT_EQ(Text(d.editDiffTimeLeft), "");
    EXPECT_FALSE(d.editDiffTimeLeft->isEnabled());
    EXPECT_FALSE(d.editDiffTimeRight->isEnabled());
    Type(d.editDiffTimeMiddle, "3 ms");
    // Leaving the middle field is what copies its time to the channels on a stereo wave; with one
    // channel the left field has to stay empty.
    LeaveField(d.editDiffTimeMiddle);
    EXPECT_EQ(Text(d.editDiffTimeLeft), "");
    d.OKBtn->click();
  });
  EXPECT_TRUE(Messages().empty());
  EXPECT_DOUBLE_EQ(dialog.GetProps().DiffTimeMiddle.GetValue(), 0.003);
  // Not shown and not read, the stored value comes through OK unchanged.
  EXPECT_DOUBLE_EQ(dialog.GetProps().DiffTimeLeft.GetValue(), 0.5);
}

// Follows one dialog through three leavings of the middle field: unchanged, changed and
// unreadable.
TEST_F(TimeDialogs, MoveHorizontallyOnAStereoWaveCopiesAChangedMiddleTimeIntoBothChannels) {
  TDlgShiftProps dialog(nullptr, 2, TShiftProps());
  Run<TDlgShiftProps>(dialog, [&](TDlgShiftProps& d) {
    EXPECT_TRUE(d.editDiffTimeLeft->isEnabled());
    EXPECT_FALSE(d.MiddleChanged);
    Type(d.editDiffTimeLeft, "1 ms");
    LeaveField(d.editDiffTimeMiddle);  // unchanged: the channels stay
    EXPECT_EQ(Text(d.editDiffTimeLeft), "1 ms");
    Type(d.editDiffTimeMiddle, "7 ms");
    LeaveField(d.editDiffTimeMiddle);
    EXPECT_EQ(Text(d.editDiffTimeLeft), "7 ms");
    EXPECT_EQ(Text(d.editDiffTimeRight), "7 ms");
    // An unreadable middle time: its box, the channels as they were, OK still reads.
    Type(d.editDiffTimeMiddle, "later");
    LeaveField(d.editDiffTimeMiddle);
    EXPECT_EQ(Text(d.editDiffTimeRight), "7 ms");
    // The failed reading on leaving must not linger in InputOK, or the OK below would be affected
    // by a text already replaced.
    EXPECT_TRUE(d.InputOK);
    // Typed without leaving the field, and click() does not move the focus, so nothing is copied:
    // the middle ends at 0.002 while the right channel keeps 0.007.
    Type(d.editDiffTimeMiddle, "2 ms");
    d.OKBtn->click();
  });
  // The one message comes from leaving the field with "later" in it; OK adds none.
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].rfind("In Time Middle: ", 0), 0u);
  EXPECT_DOUBLE_EQ(dialog.GetProps().DiffTimeRight.GetValue(), 0.007);
  EXPECT_DOUBLE_EQ(dialog.GetProps().DiffTimeMiddle.GetValue(), 0.002);
}

}  // namespace
