// The generator dialogs (Make Silence, Make Line, Make Noise, Make Block /
// Make Triangle, Make Sinus) and with them the common behaviour of every
// parameter dialog: the values shown, one box for the first bad field, the
// close refused once, the option bindings and the wave combos.
#include <QRadioButton>
#include <memory>

#include "tests/wave/ui/props_dialog_fixture.h"
#include "wave/ui/DGeneratorProps.h"

namespace {

using GeneratorDialogs = PropsDialogTest;

TEST_F(GeneratorDialogs, TheDefaultsShowInTheirUnits) {
  TDlgBlockTriangleProps block(nullptr, "Make Block", TBlockTriangleProps());
  // Run shows the dialog and hands it to the lambda, which must close it itself; here by OK, which
  // also shows that the untouched defaults are accepted.
  Run<TDlgBlockTriangleProps>(block, [&](TDlgBlockTriangleProps& d) {
    EXPECT_EQ(Text(d.editFrequency), "1 khz");  // a period shown as its frequency
    EXPECT_EQ(Text(d.editHeight1), "50 %");
    EXPECT_EQ(Text(d.editTime1), "5 ms");
    EXPECT_EQ(Text(d.editLengthNew), "1 s");
    EXPECT_EQ(Text(d.editLengthCount), "10");
    // The stored options win over the ones the written texts selected.
    EXPECT_TRUE(d.optFrequency->isChecked());
    EXPECT_TRUE(d.optMiddleConstant->isChecked());
    EXPECT_TRUE(d.optLengthNew->isChecked());
    d.OKBtn->click();
  });
  TDlgSinusProps sinus(nullptr, TSinusProps());
  Run<TDlgSinusProps>(sinus, [&](TDlgSinusProps& d) {
    EXPECT_EQ(Text(d.editLength), "500 ms");
    EXPECT_EQ(Text(d.editCount), "500");
    EXPECT_TRUE(d.optLength->isChecked());
    d.OKBtn->click();
  });
}

TEST_F(GeneratorDialogs, TwoBadFieldsGiveOneBoxTheCloseIsRefusedOnceAndTheNextOKReadsAfresh) {
  TDlgNoiseProps dialog(nullptr, TNoiseProps());
  // Noted inside the lambda, while the dialog is still open, and checked after Run has returned.
  bool stayed = false, closedByCancel = false;
  const int result = Run<TDlgNoiseProps>(dialog, [&](TDlgNoiseProps& d) {
    Type(d.editLength, "long");
    // Wrong as well, but it must stay unmentioned until the length before it is right.
    Type(d.editVolume, "loud");
    d.OKBtn->click();
    stayed = d.isVisible();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].caption, "Input Error");
    EXPECT_EQ(sink.messages()[0].text.rfind("In Length: ", 0), 0u) << sink.messages()[0].text;
    // After the correction the second field gives its own box.
    Type(d.editLength, "20 ms");
    // Reads all fields again from the start. Length now passes, so the second box is the first one
    // about the volume.
    d.OKBtn->click();
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(sink.messages()[1].text.rfind("In Volume: ", 0), 0u) << sink.messages()[1].text;
    // A refused OK may not block the next close: Cancel has to work at once, with the volume still
    // wrong.
    d.CancelBtn->click();
    closedByCancel = !d.isVisible();
  });
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(closedByCancel);
  EXPECT_EQ(result, QDialog::Rejected);

  TDlgNoiseProps again(nullptr, TNoiseProps());
  EXPECT_EQ(Run<TDlgNoiseProps>(again,
                                [&](TDlgNoiseProps& d) {
                                  Type(d.editLength, "20 ms");
                                  Type(d.editVolume, "25 %");
                                  d.OKBtn->click();
                                }),
            QDialog::Accepted);
  EXPECT_DOUBLE_EQ(again.GetProps().Length.GetValue(), 0.02);
  // A percentage of the full sample scale: 25 % of 32767 is 8191.75. The tolerance of 1 leaves
  // room for a whole number.
  EXPECT_NEAR(again.GetProps().Volume.GetValue(), 0.25 * 32767, 1.0);
}

TEST_F(GeneratorDialogs, AnExponentialLineMayNotPassZeroAndIsCheckedBeforeTheLength) {
  struct Case {
    int kind;
    const char* begin;
    const char* end;
    bool accepted;
  };
  // Kind 1 is the exponential line. From 50 % to -50 % it would cross zero and to 0 % it would end
  // there, so both are refused; -10 % to -90 % stays on one side and is fine. Kind 0 may cross
  // zero.
  const Case cases[] = {
      {1, "50 %", "-50 %", false}, {1, "50 %", "0 %", false}, {0, "50 %", "-50 %", true}, {1, "-10 %", "-90 %", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.begin) + " " + c.end);
    sink.clear();
    TDlgLineProps dialog(nullptr, TLineProps());
    bool accepted = false;
    Run<TDlgLineProps>(dialog, [&](TDlgLineProps& d) {
      d.rgrKind->SetItemIndex(c.kind);
      Type(d.editBegin, c.begin);
      Type(d.editEnd, c.end);
      // The refused rows also get an unreadable length. If the length were read first, its box
      // would appear instead of, or beside, the one expected below.
      Type(d.editLength, c.accepted ? "5 ms" : "never");
      d.OKBtn->click();
      accepted = !d.isVisible();
    });
    EXPECT_EQ(accepted, c.accepted);
    if (c.accepted) {
      EXPECT_TRUE(Messages().empty());
      EXPECT_EQ(dialog.GetProps().LineKind, c.kind);
    } else {
      // Exactly one message, so the check for zero also ends the reading of the fields.
      EXPECT_EQ(Messages(), std::vector<std::string>{"Exponential Line may not contain value 0."});
    }
  }
}

TEST_F(GeneratorDialogs, OnlyTheSelectedOptionsFieldsAreRead) {
  TSinusProps sinus;
  TDlgSinusProps sinusDialog(nullptr, sinus);
  Run<TDlgSinusProps>(sinusDialog, [&](TDlgSinusProps& d) {
    Type(d.editLength, "whenever");  // selects Length ...
    EXPECT_TRUE(d.optLength->isChecked());
    // The last choice counts, so the unreadable length is left unread and OK raises no box.
    d.optCount->click();  // ... but Count is chosen
    d.OKBtn->click();
  });
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(sinusDialog.GetProps().LengthKind, 1);
  // The skipped field keeps the value the dialog was opened with.
  EXPECT_DOUBLE_EQ(sinusDialog.GetProps().Length.GetValue(), sinus.Length.GetValue());

  // Wave in Time ignores the middle, even a middle envelope without a wave.
  TBlockTriangleProps stored;
  stored.MiddleKind = 1;
  TDlgBlockTriangleProps block(nullptr, "Make Block", stored);
  EXPECT_EQ(Run<TDlgBlockTriangleProps>(block,
                                        [&](TDlgBlockTriangleProps& d) {
                                          // Typed before the time, because typing a time is what
                                          // selects Wave in Time; the unreadable middle is then no
                                          // longer looked at.
                                          Type(d.editMiddle, "no middle");
                                          Type(d.editTime1, "5 ms");  // selects Wave in Time
                                          EXPECT_TRUE(d.optTime->isChecked());
                                          d.OKBtn->click();
                                        }),
            QDialog::Accepted);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(block.GetProps().BloTriHorKind, bloTriTime);
  // The middle still has its stored value of one half, so the unreadable text left no trace.
  EXPECT_DOUBLE_EQ(block.GetProps().GetMiddle(), 0.5);
}

TEST_F(GeneratorDialogs, TheWaveCombosListTheOtherWavesAndSelectTheStoredOne) {
  auto first = MonoDoc(Ramp(100));
  auto second = MonoDoc(Ramp(300));
  lister.waves = {{"Wave 5", first.get()}, {"Wave 6", second.get()}};
  TBlockTriangleProps stored;
  // The reference holds a name. The dialog has to find it among the listed waves, and the document
  // expected at the end comes from there.
  stored.LengthSameAs = unitUnitWave("Wave 6");
  TDlgBlockTriangleProps dialog(nullptr, "Make Triangle", stored);
  Run<TDlgBlockTriangleProps>(dialog, [&](TDlgBlockTriangleProps& d) {
    EXPECT_EQ(d.cboLengthSameAs->currentText().toStdString(), "Wave 6");
    // The stored middle envelope names no wave, so nothing is selected instead of the first row
    // being taken by default.
    EXPECT_EQ(d.cboMiddleEnvelope->currentIndex(), -1);
    EXPECT_TRUE(d.optLengthNew->isChecked());  // the stored length option, not the combo's
    // Choosing the middle envelope selects its option and Frequency.
    d.optTime->click();
    d.cboMiddleEnvelope->setCurrentIndex(0);
    d.cboMiddleEnvelope->activated(0);
    EXPECT_TRUE(d.optMiddleEnvelope->isChecked());
    // Wave in Time was clicked just before, so this holds only if choosing the envelope switched
    // the option.
    EXPECT_TRUE(d.optFrequency->isChecked());
    // The stored wave already stands in row 1. Choosing the same row again changes no index, yet
    // it must select the option beside the combo.
    d.cboLengthSameAs->activated(1);
    EXPECT_TRUE(d.optLengthSameAs->isChecked());
    d.OKBtn->click();
  });
  // The lister notes the filter of each request: two combos were filled, both with filter 1.
  EXPECT_EQ(lister.filters, (std::vector<int>{1, 1}));
  const TBlockTriangleProps got = dialog.GetProps();
  EXPECT_EQ(got.MiddleKind, 1);
  EXPECT_EQ(got.MiddleEnvelope.Name, "Wave 5");
  EXPECT_EQ(got.MiddleEnvelope.GetDocument(), first.get());
  EXPECT_EQ(got.LengthKind, 1);
  EXPECT_EQ(got.LengthSameAs.GetDocument(), second.get());

  // A typed-over wave name is no choice: one box, the reference emptied.
  TDlgBlockTriangleProps typed(nullptr, "Make Block", got);
  // Starts from the accepted properties, whose length option is already the same-as one, so OK
  // does read this combo.
  Run<TDlgBlockTriangleProps>(typed, [&](TDlgBlockTriangleProps& d) {
    d.cboLengthSameAs->setEditText("Wave 9");
    d.OKBtn->click();
    EXPECT_TRUE(d.isVisible());
  });
  EXPECT_EQ(Messages(), std::vector<std::string>{"In Length Same As: You have to select a Wave"});
}

}  // namespace
