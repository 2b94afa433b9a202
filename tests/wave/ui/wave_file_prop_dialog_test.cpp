// The "Wave Properties" dialog: the format it shows, the format OK reads back
// from each choice, and a frequency the list does not offer.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/modaldialog.h"
#include "tests/support/screenshots.h"
#include "wave/ui/DWaveFileProp.h"

namespace {

// Shows the dialog on the format, lets act choose in it, and returns the
// format read after OK (or the dialog's result code through `result`).
TWaveFileProps RunDialog(const TWaveFileProps& shown, const std::function<void(TDlgWaveFileProp&)>& act,
                   int* result = nullptr) {
  TModalDialogHook previous = SetModalDialogHook([&act](QDialog* dialog) { act(*static_cast<TDlgWaveFileProp*>(dialog)); });
  TDlgWaveFileProp dialog(nullptr, shown);
  const int code = ShowModalDialog(&dialog);
  SetModalDialogHook(previous);
  if (result != nullptr) *result = code;
  return dialog.GetProps();
}

std::string Chosen(const TDlgWaveFileProp& d) {
  const QList<QListWidgetItem*> items = d.lbSampleFreq->selectedItems();
  return items.isEmpty() ? std::string() : items.front()->text().toStdString();
}
}  // namespace

TEST(WaveFilePropDialog, ShowsTheFormatAndItsHelpContextWithoutAHelpButton) {
  TWaveFileProps got(0, 0, 0);
  std::string shown;
  RunDialog(TWaveFileProps(2, 44100, 2), [&](TDlgWaveFileProp& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Wave Properties");
    EXPECT_EQ(d.HelpContext(), 2);
    EXPECT_FALSE(d.HelpBtn->isVisible());
    EXPECT_EQ(d.grpWaveValues->title().toStdString(), "Wave Values");
    EXPECT_EQ(d.lblSampleFreq->text().toStdString(), "Sample Frequency:");
    EXPECT_EQ(d.lbSampleFreq->count(), 6);
    shown = d.grpWaveValues->Item(d.grpWaveValues->ItemIndex())->text().toStdString() + " " + Chosen(d) + " " +
            d.grpMonoStereo->Item(d.grpMonoStereo->ItemIndex())->text().toStdString();
    SaveScreenshot(d, "wave_properties.png");
    d.OKBtn->click();
  });
  EXPECT_EQ(shown, "16 Bits 44 kHz Stereo");
}

TEST(WaveFilePropDialog, EachChoiceGivesItsFormat) {
  struct Case {
    TWaveFileProps shown;
    int bits, frequency, channels;  // -1 leaves the choice as shown
    TWaveFileProps expected;
  };
  const Case cases[] = {
      {{2, 44100, 2}, -1, -1, -1, {2, 44100, 2}},       // OK without a change
      {{2, 44100, 2}, 0, 0, 0, {1, 5512, 1}},           // 8 bits, "5 kHz", mono
      {{1, 176128, 1}, -1, -1, -1, {1, 176128, 1}},     // "176 kHz" shows 176128
      {{1, 22050, 2}, -1, 5, -1, {1, 176128, 2}},       // choosing "176 kHz" gives 176128, not 176400
      {{2, 8000, 2}, 1, 1, 1, {2, 11025, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected.SampleFreq);
    const TWaveFileProps got = RunDialog(c.shown, [&](TDlgWaveFileProp& d) {
      if (c.bits >= 0) d.grpWaveValues->SetItemIndex(c.bits);
      if (c.frequency >= 0) d.lbSampleFreq->setCurrentRow(c.frequency);
      if (c.channels >= 0) d.grpMonoStereo->SetItemIndex(c.channels);
      d.OKBtn->click();
    });
    EXPECT_EQ(got, c.expected);
  }
}

TEST(WaveFilePropDialog, AFrequencyTheListLacksIsAnItemOfItsOwnAndOKKeepsIt) {
  std::string chosen;
  const TWaveFileProps got = RunDialog(TWaveFileProps(2, 48000, 2), [&](TDlgWaveFileProp& d) {
    EXPECT_EQ(d.lbSampleFreq->count(), 7);
    chosen = Chosen(d);
    d.OKBtn->click();
  });
  EXPECT_EQ(chosen, "48000 Hz");
  EXPECT_EQ(got, TWaveFileProps(2, 48000, 2));
  // Nothing chosen in the list keeps the frequency too; Cancel gives the copy unchanged.
  int result = 0;
  const TWaveFileProps cancelled = RunDialog(
      TWaveFileProps(1, 22050, 1),
      [](TDlgWaveFileProp& d) {
        d.lbSampleFreq->clearSelection();
        d.grpMonoStereo->SetItemIndex(-1);
        d.CancelBtn->click();
      },
      &result);
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_EQ(cancelled, TWaveFileProps(1, 22050, 1));
  const TWaveFileProps none = RunDialog(TWaveFileProps(2, 22050, 2), [](TDlgWaveFileProp& d) {
    d.lbSampleFreq->clearSelection();
    d.grpMonoStereo->SetItemIndex(-1);
    d.OKBtn->click();
  });
  EXPECT_EQ(none, TWaveFileProps(1, 22050, 2));  // no channel choice reads as mono
}
