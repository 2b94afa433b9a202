/*
 * Builds the controls for the volume diagram settings and moves the settings between them and a
 * private copy, props. ShowFields fills the controls from props; ReadFields takes them back, tests
 * the frequency and size rules and clears InputOK when one is broken. The two Window buttons only
 * write a number into a resolution field, so it meets the same tests as typed text. The palette
 * has a working copy of its own, which reaches props in ReadFields. The caller's defaults are
 * overwritten at the very end of ReadFields, and only if no input was refused.
 */
#include "wave/ui/DVoldViewProps.h"

#include <QGroupBox>

#include "platform/modaldialog.h"
#include "wave/VolumeArray.h"
#include "widgets/DlgColorPalette1D.h"
#include "widgets/FormControls.h"
#include "widgets/KeysBack.h"

// defaults is kept as a pointer, so its target must live as long as ReadFields can run. It may be
// null; "Use As Default" then has no effect.
TDlgVoldViewProps::TDlgVoldViewProps(QWidget* owner, const TVoldViewProps& settings, TVoldViewProps* defaults,
                                     int sampleFreq, int totalWidth, int viewHeight, int channels)
    : TWavePropsRightDlg(owner, "DlgVoldViewProps", "Volume Diagram", 3, 700, 450),
      props(settings),
      defaultProps(defaults),
      SampleFreq(sampleFreq),
      TotalWidth(totalWidth),
      ViewHeight(viewHeight),
      Channels(channels),
      palette(settings.ColorPalette1D) {
  QGroupBox* resolution = MakeGroup(this, "grpResolution", "Resolution", 16, 12, 290, 82);
  MakeLabel(resolution, "lblHorizontal", "Horizontal", 12, 24);
  editHorizontal = MakeValueEdit(resolution, "editHorizontal", 96, 20);
  btnXResWindow = MakeButton(resolution, "btnXResWindow", "< Window", 208, 18);
  MakeLabel(resolution, "lblVertical", "Vertical", 12, 52);
  editVertical = MakeValueEdit(resolution, "editVertical", 96, 48);
  btnYResWindow = MakeButton(resolution, "btnYResWindow", "< Window", 208, 46);

  QGroupBox* frequency = MakeGroup(this, "grpFrequency", "Frequency", 16, 104, 290, 110);
  MakeLabel(frequency, "lblTop", "Top", 12, 24);
  editTop = MakeValueEdit(frequency, "editTop", 96, 20);
  MakeLabel(frequency, "lblBottom", "Bottom", 12, 52);
  editBottom = MakeValueEdit(frequency, "editBottom", 96, 48);
  MakeLabel(frequency, "lblWidth", "Width", 12, 80);
  editWidth = MakeValueEdit(frequency, "editWidth", 96, 76);

  // The index of the chosen item is what YScale stores, from 0 for Frequency Linear to 2 for Time
  // Linear, so reordering the texts would change the meaning of existing settings.
  rgrVertDistribution = new TRadioGroup(this, "rgrVertDistribution", "Vertical Distribution", 16, 224, 290, 85,
                                        {"Frequency Linear", "Logaritmic", "Time Linear"});
  // Sensitivity is stored by index as well, from 0 for Low to 3 for Very High.
  rgrSensitivity =
      new TRadioGroup(this, "rgrSensitivity", "Sensitivity", 16, 318, 290, 100,
                      {"Low (Kwadratic)", "Normal (Linear)", "High (Square root)", "Very High (Fourth root)"});
  MakeLabel(this, "lblStrength", "Strength", 320, 20);
  editStrength = MakeValueEdit(this, "editStrength", 400, 16);

  QGroupBox* colors = MakeGroup(this, "grpColors", "Colors", 320, 48, 265, 160);
  MakeLabel(colors, "lblBackground", "Background", 12, 24);
  colbBackground = MakeColorBox(colors, "colbBackground", 110, 20);
  MakeLabel(colors, "lblSingle", "Volume Single or Both ", 12, 52);
  colbSingle = MakeColorBox(colors, "colbSingle", 110, 72);
  chkSingleColorPalette = MakeCheckBox(colors, "chkSingleColorPalette", "Use Palette for Single Diagrams", 12, 100);
  btnSingleColorPalette = MakeButton(colors, "btnSingleColorPalette", "Edit Palette...", 12, 118);
  // Overrides the place given to MakeButton: the button starts 26 below the top of the check box
  // at 100 instead of 18.
  btnSingleColorPalette->setGeometry(12, 126, 100, 25);

  QGroupBox* stereo = MakeGroup(this, "grpStereo", "Stereo", 320, 216, 265, 82);
  MakeLabel(stereo, "lblLeft", "Volume Left", 12, 24);
  colbLeft = MakeColorBox(stereo, "colbLeft", 110, 20);
  MakeLabel(stereo, "lblRight", "Volume Right", 12, 52);
  colbRight = MakeColorBox(stereo, "colbRight", 110, 48);
  MakeLabel(this, "lblCursor", "Cursor", 320, 312);
  colbCursor = MakeColorBox(this, "colbCursor", 430, 308);
  chk2Waves = MakeCheckBox(this, "chk2Waves", "2 Single Diagrams when Stereo", 320, 342);
  chkDefault = MakeCheckBox(this, "chkDefault", "Use As Default", 320, 370);

  QObject::connect(btnXResWindow, &QPushButton::clicked, this, [this] { btnXResWindowClick(); });
  QObject::connect(btnYResWindow, &QPushButton::clicked, this, [this] { btnYResWindowClick(); });
  QObject::connect(btnSingleColorPalette, &QPushButton::clicked, this, [this] { btnSingleColorPaletteClick(); });
}

void TDlgVoldViewProps::ShowFields() {
  chk2Waves->setChecked(props.DrawSingle);
  colbBackground->SetSelected(props.BackgroundColor);
  colbSingle->SetSelected(props.SingleColor);
  colbLeft->SetSelected(props.LeftColor);
  colbRight->SetSelected(props.RightColor);
  colbCursor->SetSelected(props.CursorColor);
  chkSingleColorPalette->setChecked(props.UseColorPalette1D);
  // No frequency above half the sample frequency is shown.
  const double limit = SampleFreq > 0 ? 2.0 / SampleFreq : 0;
  // The range is held as times, so a higher frequency is a smaller value and the limit is a lower
  // bound. At 44100 Hz it is 2 / 44100, about 45.4 microseconds or 22050 Hz; a top of 30000 Hz,
  // 33.3 microseconds, is raised to it. The change is made in props itself. A sample frequency of
  // 0 gives limit 0, which avoids the division.
  if (props.TimeTop.GetValue() < limit) props.TimeTop = limit;
  if (props.TimeBottom.GetValue() < limit) props.TimeBottom = limit;
  ShowValue(editTop, props.TimeTop);
  ShowValue(editBottom, props.TimeBottom);
  ShowValue(editWidth, props.YWidth);
  ShowValue(editStrength, props.Strength);
  ShowValue(editHorizontal, props.XResolution);
  ShowValue(editVertical, props.YResolution);
  rgrVertDistribution->SetItemIndex(props.YScale);
  rgrSensitivity->SetItemIndex(props.Sensitivity);
}

// Changes the text only; props follows when ReadFields runs.
void TDlgVoldViewProps::btnXResWindowClick() { ShowValue(editHorizontal, IntegerValue(TotalWidth, VDPositiveNotZero)); }

void TDlgVoldViewProps::btnYResWindowClick() {
  // Two single diagrams share the height, rounded up: 301 gives 151 rows each, while a mono wave
  // keeps 301. The check box is read instead of props, so a tick not yet confirmed already counts.
  const int rows = chk2Waves->isChecked() && Channels == 2 ? (ViewHeight + 1) / 2 : ViewHeight;
  ShowValue(editVertical, IntegerValue(rows, VDPositiveNotZero));
}

// Works on palette, not on props. Leaving the palette dialog without accepting, or getting a null
// result, changes nothing. An accepted palette also ticks its check box and is copied by value,
// because edited deletes its object on return.
void TDlgVoldViewProps::btnSingleColorPaletteClick() {
  TDlgColorPalette1D dialog(this, palette);
  if (ShowModalDialog(&dialog) != QDialog::Accepted) return;
  std::unique_ptr<TColorPalette1D> edited = dialog.GetPalette();
  if (edited == nullptr) return;
  chkSingleColorPalette->setChecked(true);
  palette = *edited;
}

// Choices and colours enter props before the values are tested, so props is a complete confirmed
// set only if InputOK still holds at the end.
void TDlgVoldViewProps::ReadFields() {
  props.DrawSingle = chk2Waves->isChecked();
  props.BackgroundColor = colbBackground->Selected();
  props.SingleColor = colbSingle->Selected();
  props.LeftColor = colbLeft->Selected();
  props.RightColor = colbRight->Selected();
  props.CursorColor = colbCursor->Selected();
  // Without the test an index of -1 would be stored as 255 by the cast to eight bits.
  if (rgrVertDistribution->ItemIndex() >= 0) props.YScale = static_cast<std::uint8_t>(rgrVertDistribution->ItemIndex());
  if (rgrSensitivity->ItemIndex() >= 0) props.Sensitivity = static_cast<std::uint8_t>(rgrSensitivity->ItemIndex());
  // OK refuses frequencies above the sample frequency, and more cells than
  // the diagram holds.
  const double limit = SampleFreq > 0 ? 1.0 / SampleFreq : 0;
  ReadValue(editTop, props.TimeTop, "Top Frequency");
  // Half the bound of ShowFields: at 44100 Hz it is 1 / 44100, about 22.7 microseconds. So 30000
  // Hz passes here, while 50000 Hz, 20 microseconds, is refused. Testing InputOK first keeps a
  // second refusal from following an earlier one.
  if (InputOK && props.TimeTop.GetValue() < limit) {
    RefuseInField(editTop, "Top Frequency may not be higher than the sample Frequency.");
    InputOK = false;
  }
  ReadValue(editBottom, props.TimeBottom, "Bottom Frequency");
  // Only equality is refused; which of the two is larger is not tested.
  if (InputOK && props.TimeBottom.GetValue() == props.TimeTop.GetValue()) {
    RefuseInField(editBottom, "Top Frequency and Bottom Frequency must be different.");
    InputOK = false;
  }
  if (InputOK && props.TimeBottom.GetValue() < limit) {
    RefuseInField(editBottom, "Bottom Frequency may not be higher than the sample Frequency.");
    InputOK = false;
  }
  ReadValue(editStrength, props.Strength, "Strength");
  ReadValue(editHorizontal, props.XResolution, "Horizontal Resolution");
  ReadValue(editVertical, props.YResolution, "Vertical Resolution");
  // Needs both resolutions, so it comes after the two reads. The limit is on their product, and
  // the vertical field takes the refusal.
  if (InputOK && !props.DiagramHolds()) {
    RefuseInField(editVertical, "Horizontal Resolution times Vertical Resolution may not be more than " +
                                    std::to_string(TVolumeArray::MaxCells) + ".");
    InputOK = false;
  }
  ReadValue(editWidth, props.YWidth, "Frequency Width");
  // Stored even when its use is not ticked, so an edited palette is kept for later.
  props.ColorPalette1D = palette;
  props.UseColorPalette1D = chkSingleColorPalette->isChecked();
  // Last, so that the defaults receive every field read above and never a refused set.
  if (InputOK && chkDefault->isChecked() && defaultProps != nullptr) *defaultProps = props;
}
