// The view settings' dialogs: "Wave View" (its enabling clicks, the envelope
// box ticked by its texts, one box per OK, Use As Default) and "Volume
// Diagram" (the frequency limits of the sample frequency, "< Window", the
// palette dialog).
#include "tests/wave/ui/props_dialog_fixture.h"
#include "wave/ui/DVoldViewProps.h"
#include "wave/ui/DWaveViewProps.h"
#include "widgets/DlgColorPalette1D.h"

namespace {

using ViewDialogs = PropsDialogTest;

// Both passes end with the envelope on: in the first, typing a strength ticks it, in the second it
// is ticked from the start.
TEST_F(ViewDialogs, WaveViewShowsTheSettingsAndTicksTheEnvelopeOnlyWhenStored) {
  for (const bool drawEnvelope : {false, true}) {
    SCOPED_TRACE(drawEnvelope);
    TWaveViewProps settings;
    settings.DrawEnvelope = drawEnvelope;
    // The name must appear in the box in both passes, so a stored name is shown even when the
    // envelope is not drawn.
    settings.EnvelopeName = unitUnitWave("Behind");
    settings.SlopeLine = false;
    TDlgWaveViewProps dialog(nullptr, settings, nullptr);
    Run<TDlgWaveViewProps>(dialog, [&](TDlgWaveViewProps& d) {
      EXPECT_EQ(d.chkDrawEnvelope->isChecked(), drawEnvelope);
      EXPECT_EQ(d.cboDrawEnvelope->currentText().toStdString(), "Behind");
      EXPECT_EQ(Text(d.editValuesPerPixel), "15");
      EXPECT_EQ(d.colbLeft->Selected(), 0x0000FFu);
      // With the slope line off its colour button is disabled, but the anchors box stays enabled,
      // so the two do not hang on the same condition.
      EXPECT_FALSE(d.colbDrawSlopeLine->isEnabled());
      EXPECT_TRUE(d.chkDrawSlopeAnchors->isEnabled());
      // click() emits the clicked signal as a user's click does, which setChecked() would not; the
      // enabling of the other controls is tested through it.
      d.chkDrawSlopeLine->click();
      EXPECT_TRUE(d.chkDrawSlopeGrid->isEnabled());
      // The index of the chosen item is what comes back as DrawLinePixel, 1 here; choosing it also
      // enables the strength field.
      d.rgrDraw->Item(1)->click();
      EXPECT_TRUE(d.editStrength->isEnabled());
      d.chkGridHorLines->click();
      EXPECT_TRUE(d.colbGridHorLines->isEnabled());
      Type(d.editDrawEnvelopeStrength, "30 %");
      EXPECT_TRUE(d.chkDrawEnvelope->isChecked());
      d.OKBtn->click();
    });
    const TWaveViewProps got = dialog.GetProps();
    EXPECT_TRUE(got.SlopeLine);
    EXPECT_EQ(got.DrawLinePixel, 1);
    EXPECT_TRUE(got.UseGridHorLines);
    EXPECT_TRUE(got.DrawEnvelope);
    EXPECT_DOUBLE_EQ(got.EnvelopeStrength.GetValue(), 0.3);
  }
}

// One dialog is used for a refused OK and then an accepted one, with the default box ticked before
// the first.
TEST_F(ViewDialogs, WaveViewGivesOneBoxPerOKAndSetsTheDefaultOnlyWhenAsked) {
  TWaveViewProps defaults;
  // The third argument points to the defaults the dialog may overwrite, so they have to outlive
  // it.
  TDlgWaveViewProps dialog(nullptr, TWaveViewProps(), &defaults);
  bool stayed = false;
  Run<TDlgWaveViewProps>(dialog, [&](TDlgWaveViewProps& d) {
    Type(d.editValuesPerPixel, "lots");
    // A second unreadable field; the single message expected later names Values per Pixel, so
    // reporting stops at the first.
    Type(d.editStrength, "strong");
    // Clicked once, before the refused OK: the tick has to survive the refusal for the second OK
    // to set the defaults.
    d.chkDefault->click();
    d.OKBtn->click();
    // Noted here because the second OK closes the dialog, so visibility could not be asked after
    // Run.
    stayed = d.isVisible();
    Type(d.editValuesPerPixel, "30");
    Type(d.editStrength, "2");
    d.OKBtn->click();
  });
  EXPECT_TRUE(stayed);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].rfind("In Values per Pixel: ", 0), 0u) << Messages()[0];
  EXPECT_DOUBLE_EQ(defaults.ValuesPerPixel.GetValue(), 30);
  EXPECT_EQ(defaults, dialog.GetProps());
}

// Walks through three refused inputs and one accepted one at 44100 Hz; the messages are compared
// at the end, in this order.
TEST_F(ViewDialogs, VolumeDiagramKeepsItsFrequenciesInsideTheSampleFrequency) {
  TVoldViewProps settings;
  // Frequencies are stored as periods in seconds, so this is 30 khz. It is above half of 44100 Hz
  // and is therefore shown as 22.05 khz.
  settings.TimeTop = 1.0 / 30000;
  TDlgVoldViewProps dialog(nullptr, settings, nullptr, 44100, 800, 101, 2);
  Run<TDlgVoldViewProps>(dialog, [&](TDlgVoldViewProps& d) {
    EXPECT_EQ(Text(d.editTop), "22.05 khz");
    // Above the full 44.1 khz, so it is refused rather than lowered.
    Type(d.editTop, "50 khz");
    d.OKBtn->click();
    EXPECT_TRUE(d.isVisible());
    Type(d.editTop, "1 khz");
    Type(d.editBottom, "1 khz");
    d.OKBtn->click();
    EXPECT_TRUE(d.isVisible());
    // Between 22.05 and 44.1 khz: typed, it is accepted, so the message this OK gives concerns the
    // bottom frequency.
    Type(d.editTop, "30 khz");
    Type(d.editBottom, "50 khz");
    d.OKBtn->click();
    EXPECT_TRUE(d.isVisible());
    Type(d.editBottom, "20 hz");
    d.OKBtn->click();
  });
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Top Frequency may not be higher than the sample Frequency.",
                                                  "Top Frequency and Bottom Frequency must be different.",
                                                  "Bottom Frequency may not be higher than the sample Frequency."}));
  // The typed 30 khz comes back as its period, not lowered to the 22.05 khz shown at the start.
  EXPECT_DOUBLE_EQ(dialog.GetProps().TimeTop.GetValue(), 1.0 / 30000);
}

// The pane is 800 wide and 101 high in every case; what varies is whether two diagrams have to
// share the height.
TEST_F(ViewDialogs, WindowButtonsGiveThePaneSizes) {
  struct Case {
    int channels;
    bool twoDiagrams;
    const char* vertical;
  };
  // The height is halved when there are two channels and two diagrams: 101 / 2 is 50.5, shown as
  // 51. With one channel the flag changes nothing.
  const Case cases[] = {{2, false, "101"}, {2, true, "51"}, {1, true, "101"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vertical);
    TVoldViewProps settings;
    settings.DrawSingle = c.twoDiagrams;
    TDlgVoldViewProps dialog(nullptr, settings, nullptr, 44100, 800, 101, c.channels);
    Run<TDlgVoldViewProps>(dialog, [&](TDlgVoldViewProps& d) {
      d.btnXResWindow->click();
      d.btnYResWindow->click();
      EXPECT_EQ(Text(d.editHorizontal), "800");
      EXPECT_EQ(Text(d.editVertical), c.vertical);
      d.CancelBtn->click();
    });
  }
}

// Opens the palette dialog twice from the same button, first cancelling it and then accepting it,
// and compares the use box after each.
TEST_F(ViewDialogs, ThePaletteDialogEditsACopyAndTicksItsUse) {
  TVoldViewProps settings;
  TDlgVoldViewProps dialog(nullptr, settings, nullptr, 44100, 800, 101, 1);
  // Counts the palette dialogs shown; without it, a button that opened nothing would leave the
  // checks inside the hooks unrun and unnoticed.
  int palettes = 0;
  Run<TDlgVoldViewProps>(dialog, [&](TDlgVoldViewProps& d) {
    EXPECT_FALSE(d.chkSingleColorPalette->isChecked());
    // SetModalDialogHook returns the hook it replaces. It is kept in outer to be put back once the
    // palette dialogs are done.
    TModalDialogHook outer = SetModalDialogHook([&](QDialog* shown) {
      ++palettes;
      auto* palette = dynamic_cast<TDlgColorPalette1D*>(shown);
      ASSERT_NE(palette, nullptr);
      palette->CancelBtn->click();
    });
    d.btnSingleColorPalette->click();
    EXPECT_FALSE(d.chkSingleColorPalette->isChecked());
    // The return value is dropped on purpose: it is the cancelling hook above, while outer still
    // holds the one to restore.
    SetModalDialogHook([&](QDialog* shown) {
      ++palettes;
      static_cast<TDlgColorPalette1D*>(shown)->OKBtn->click();
    });
    d.btnSingleColorPalette->click();
    // Put back before the outer dialog is closed, so this test's own hook, which captures a local
    // by reference, does not stay installed.
    SetModalDialogHook(outer);
    EXPECT_TRUE(d.chkSingleColorPalette->isChecked());
    d.OKBtn->click();
  });
  EXPECT_EQ(palettes, 2);
  EXPECT_TRUE(dialog.GetProps().UseColorPalette1D);
  // The settings given keep their own palette.
  EXPECT_NE(dialog.GetProps().ColorPalette1D, settings.ColorPalette1D);
}

}  // namespace
