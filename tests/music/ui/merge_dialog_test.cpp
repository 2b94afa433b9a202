// The "Merge Single Parts" dialog through the program's modal loop: the bar
// tab alone when the tempo factors agree, the tempo tab with its presets when
// they differ, a factor that does not parse keeping the dialog open, and
// Cancel. Screenshots of both layouts.
#include <QApplication>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "music/MuzTreePart.h"
#include "music/ui/DMusMergeSingleParts.h"
#include "platform/modaldialog.h"
#include "tests/support/muz_builder.h"
#include "tests/support/recording_sink.h"
#include "tests/support/screenshots.h"

namespace {

// Fixture for driving the merge dialog from inside its own modal loop. The constructor prepares
// two single parts with different bars, each test adjusts their tempo factors before it builds the
// dialog from them, and Show then runs the test's step while the dialog is up. The step has to end
// the dialog with OK or Cancel, and the result and the dialog's public fields are read once Show
// has returned.
class MergeDialogTest : public ::testing::Test {
 protected:
  MergeDialogTest() {
    b.AddStaff();
    // The lower number of the bar comes first: (4, 3) is what the dialog shows as 3/4.
    first = b.RootSingle(4, 3);
    last = b.NewSingle(4, 4);
    first->WrapInConcat(last, true);
  }
  // The hook refers to a dialog local to the test body, which is gone by now, so it must not stay
  // installed for later tests.
  ~MergeDialogTest() override { SetModalDialogHook(previousHook); }

  // Shows the dialog; the step runs inside its modal loop.
  int Show(TDlgMusMergeSingleParts& dialog, std::function<void(TDlgMusMergeSingleParts&)> step) {
    // Call Show once per test: a second call would store the first step's hook as the previous
    // one, and the destructor would restore that.
    previousHook = SetModalDialogHook([&dialog, step](QDialog*) { step(dialog); });
    return ShowModalDialog(&dialog);
  }
  static std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }

  MuzBuilder b;
  RecordingSink sink;
  TSinglePartMuz* first = nullptr;
  TSinglePartMuz* last = nullptr;
  TModalDialogHook previousHook;
};

TEST_F(MergeDialogTest, BarsThatDifferShowTheBarTabAloneAndTheLastPartsBarCanBeChosen) {
  TDlgMusMergeSingleParts dialog(nullptr, first, last, 0);
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Merge Single Parts");
  EXPECT_EQ(dialog.size(), QSize(374, 271));
  const int result = Show(dialog, [](TDlgMusMergeSingleParts& d) {
    EXPECT_EQ(Text(d.editFirstPart), "3/4");
    EXPECT_EQ(Text(d.editLastPart), "4/4");
    EXPECT_TRUE(d.rgrMusicBarFirst->isChecked());
    EXPECT_FALSE(d.IsTempoTabVisible());
    // Checked inside the loop because a Qt child reports itself invisible until its window is
    // shown.
    EXPECT_FALSE(d.HelpBtn->isVisible());
    EXPECT_EQ(d.rgrMusicBar->title().toStdString(), "Use Music Bar of");
    EXPECT_GT(d.OKBtn->x(), d.PageControl->geometry().right());  // the buttons on the right
    SaveScreenshot(d, "merge_dialog_bar.png");
    d.rgrMusicBarLast->setChecked(true);
    d.OKBtn->click();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  // 1 stands for the last part's bar; the next test leaves the first part's button alone and gets
  // 0.
  EXPECT_EQ(dialog.BarChoice, 1);
  EXPECT_EQ(dialog.MergedTempoStart.GetValue(), 1.0);
  EXPECT_EQ(dialog.MergedTempoEnd.GetValue(), 1.0);
  EXPECT_TRUE(sink.messages().empty());
}

TEST_F(MergeDialogTest, TempoFactorsThatDifferShowTheTempoTabPresetToTheOuterFactors) {
  // The music runs from 1.0 to 1.2 and on from 1.2 to 1.5: the factors agree at the seam, yet the
  // tempo tab is still needed.
  first->SetTempoEnd(PartTempoFactor(1.2));
  last->SetTempoStart(PartTempoFactor(1.2));
  last->SetTempoEnd(PartTempoFactor(1.5));
  TDlgMusMergeSingleParts dialog(nullptr, first, last, 0);
  const int result = Show(dialog, [this](TDlgMusMergeSingleParts& d) {
    EXPECT_TRUE(d.IsTempoTabVisible());
    EXPECT_EQ(Text(d.editTempoStartFirstPart), first->GetTempoStart().ToText());
    EXPECT_EQ(Text(d.editTempoEndFirstPart), first->GetTempoEnd().ToText());
    EXPECT_EQ(Text(d.editTempoStartLastPart), last->GetTempoStart().ToText());
    EXPECT_EQ(Text(d.editTempoEndLastPart), last->GetTempoEnd().ToText());
    EXPECT_EQ(Text(d.editTempoStartNewPart), first->GetTempoStart().ToText());
    EXPECT_EQ(Text(d.editTempoEndNewPart), last->GetTempoEnd().ToText());
    d.PageControl->setCurrentWidget(d.tsTempoFactor);
    SaveScreenshot(d, "merge_dialog_tempo.png");
    d.OKBtn->click();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(dialog.BarChoice, 0);
  // The untouched presets come back: the outer 1.0 and 1.5 remain, and the 1.2 at the seam is
  // dropped.
  EXPECT_DOUBLE_EQ(dialog.MergedTempoStart.GetValue(), 1.0);
  EXPECT_DOUBLE_EQ(dialog.MergedTempoEnd.GetValue(), 1.5);
}

TEST_F(MergeDialogTest, AFactorThatDoesNotParseKeepsTheDialogOpenAndCancelEndsIt) {
  // One factor that differs from the other three is enough for this case.
  last->SetTempoStart(PartTempoFactor(2.0));
  TDlgMusMergeSingleParts dialog(nullptr, first, last, 0);
  const int result = Show(dialog, [this](TDlgMusMergeSingleParts& d) {
    d.editTempoEndNewPart->setText("fast");
    d.OKBtn->click();
    EXPECT_TRUE(d.isVisible());
    // Guards the index below; a failure leaves only the lambda, not the whole test.
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].caption, "Input Error");
    EXPECT_NE(sink.messages()[0].text.find("Tempo Factor, End of New Part"), std::string::npos)
        << sink.messages()[0].text;
    EXPECT_EQ(d.PageControl->currentWidget(), d.tsTempoFactor);
    // A factor of 0 is no tempo either.
    d.editTempoEndNewPart->setText("0");
    d.OKBtn->click();
    EXPECT_TRUE(d.isVisible());
    // The sink was not cleared, so the second refusal brings the total to 2.
    EXPECT_EQ(sink.messages().size(), 2u);
    // Cancel ends the dialog although the field still holds the refused 0.
    d.CancelBtn->click();
  });
  EXPECT_EQ(result, QDialog::Rejected);
}

}  // namespace
