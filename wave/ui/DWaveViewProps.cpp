/*
 * Builds the controls for the drawing settings of a wave window and moves the settings between
 * them and a private copy, props. ShowFields fills the controls and ReadFields takes them back;
 * ReadFields also copies props to the caller's defaults when asked and when InputOK still holds.
 * In between, small click handlers enable or disable controls that depend on another choice. The
 * envelope works differently: a change to its name or strength ticks its check box, which makes
 * the order of steps in ShowFields matter.
 */
#include "wave/ui/DWaveViewProps.h"

#include <QGroupBox>

#include "widgets/FormControls.h"
#include "widgets/ValueControls.h"

// defaults is not copied: its target must outlive the last ReadFields, or the pointer be null,
// which turns "Use As Default" into a choice without effect.
TDlgWaveViewProps::TDlgWaveViewProps(QWidget* owner, const TWaveViewProps& settings, TWaveViewProps* defaults)
    : TWavePropsRightDlg(owner, "DlgWaveViewProps", "Wave View", 23, 700, 470),
      props(settings),
      defaultProps(defaults) {
  // The item's index is the stored value: 0 for Lines, 1 for Points. rgrDrawClick tests for that
  // 1, so the order of the texts must not change alone.
  rgrDraw = new TRadioGroup(this, "rgrDraw", "Draw", 16, 12, 121, 61, {"Lines", "Points"});
  rgrDistribution = new TRadioGroup(this, "rgrDistribution", "Distribution", 150, 12, 121, 61, {"Constant", "Random"});
  MakeLabel(this, "lblValuesPerPixel", "Values per Pixel:", 290, 20);
  editValuesPerPixel = MakeValueEdit(this, "editValuesPerPixel", 290, 38);

  QGroupBox* grid = MakeGroup(this, "grpGrid", "Draw Grid", 16, 84, 290, 82);
  chkGridHorLines = MakeCheckBox(grid, "chkGridHorLines", "Horizontal Lines", 12, 24);
  colbGridHorLines = MakeColorBox(grid, "colbGridHorLines", 136, 20);
  chkGridVertLines = MakeCheckBox(grid, "chkGridVertLines", "Vertical Lines", 12, 52);
  colbGridVertLines = MakeColorBox(grid, "colbGridVertLines", 136, 48);
  MakeLabel(this, "lblCursor", "Cursor", 320, 110);
  colbCursor = MakeColorBox(this, "colbCursor", 380, 106);

  QGroupBox* colors = MakeGroup(this, "grpColorsWave", "Colors Wave", 16, 176, 290, 82);
  MakeLabel(colors, "lblSingleWave", "Single Wave", 12, 26);
  colbSingleWave = MakeColorBox(colors, "colbSingleWave", 136, 22);
  MakeLabel(colors, "lblStrength", "Strength", 12, 54);
  editStrength = MakeValueEdit(colors, "editStrength", 136, 50);

  QGroupBox* stereo = MakeGroup(this, "grpStereo", "Stereo", 320, 140, 265, 190);
  colbLeft = MakeColorBox(stereo, "colbLeft", 12, 22);
  colbRight = MakeColorBox(stereo, "colbRight", 12, 50);
  // Stored by index in Front: 0 mixes the channels, 1 puts the left in front, 2 the right.
  rgrCombine =
      new TRadioGroup(stereo, "rgrCombine", "Combine", 12, 78, 161, 77, {"Mixed", "Left at Front", "Right at Front"});
  chk2Waves = MakeCheckBox(stereo, "chk2Waves", "2 Single Waves when Stereo", 12, 162);

  QGroupBox* background = MakeGroup(this, "grpBackground", "Background", 16, 268, 290, 140);
  MakeLabel(background, "lblBackgroundColor", "Color", 12, 26);
  colbBackground = MakeColorBox(background, "colbBackground", 136, 22);
  chkDrawEnvelope = MakeCheckBox(background, "chkDrawEnvelope", "Draw Envelope", 12, 54);
  MakeLabel(background, "lblDrawEnvelope", "Envelope", 12, 82);
  cboDrawEnvelope = MakeWaveCombo(background, "cboDrawEnvelope", 136, 78, 145);
  MakeLabel(background, "lblDrawEnvelopeStrength", "Strength", 12, 110);
  editDrawEnvelopeStrength = MakeValueEdit(background, "editDrawEnvelopeStrength", 136, 106);

  QGroupBox* userDraw = MakeGroup(this, "grpUserDraw", "User Draw", 320, 340, 265, 120);
  chkDrawSlopeLine = MakeCheckBox(userDraw, "chkDrawSlopeLine", "Draw Slope Line", 12, 20);
  // Narrowed to stay inside the group box: from 140, a width of 115 ends at 255 of 265.
  colbDrawSlopeLine = MakeColorBox(userDraw, "colbDrawSlopeLine", 140, 18);
  colbDrawSlopeLine->resize(115, 22);
  chkDrawSlopeGrid = MakeCheckBox(userDraw, "chkDrawSlopeGrid", "Draw Slope Grid", 12, 46);
  colbDrawSlopeGrid = MakeColorBox(userDraw, "colbDrawSlopeGrid", 140, 44);
  colbDrawSlopeGrid->resize(115, 22);
  chkDrawSlopeNodes = MakeCheckBox(userDraw, "chkDrawSlopeNodes", "Use Slope Nodes", 12, 72);
  chkDrawSlopeAnchors = MakeCheckBox(userDraw, "chkDrawSlopeAnchors", "Use Slope Anchors", 12, 96);
  chkDefault = MakeCheckBox(this, "chkDefault", "Use As Default", 16, 424);

  // Each radio button is connected by itself. The handler captures no index but asks the group for
  // the chosen item when it runs.
  for (int i = 0; i < rgrDraw->Count(); ++i) {
    QObject::connect(rgrDraw->Item(i), &QRadioButton::clicked, this, [this] { rgrDrawClick(); });
  }
  // clicked comes from the user's clicks and not from setChecked, so filling these boxes in
  // ShowFields does not run the handlers.
  QObject::connect(chkGridHorLines, &QCheckBox::clicked, this, [this] { chkGridHorLinesClick(); });
  QObject::connect(chkGridVertLines, &QCheckBox::clicked, this, [this] { chkGridVertLinesClick(); });
  QObject::connect(chkDrawSlopeLine, &QCheckBox::clicked, this, [this] { chkDrawSlopeLineClick(); });
  // Writing the envelope's name or strength, also while showing, asks for the envelope.
  QObject::connect(cboDrawEnvelope, &QComboBox::editTextChanged, this, [this] { ChangeAtDrawEnvelope(); });
  // Together with the connection above, this means that code writing to either control ticks
  // chkDrawEnvelope as well.
  OnChange(editDrawEnvelopeStrength, [this] { ChangeAtDrawEnvelope(); });
}

void TDlgWaveViewProps::ShowFields() {
  rgrDraw->SetItemIndex(props.DrawLinePixel);
  rgrDistribution->SetItemIndex(props.DrawDist);
  chkGridHorLines->setChecked(props.UseGridHorLines);
  colbGridHorLines->SetSelected(props.GridHorLinesColor);
  chkGridVertLines->setChecked(props.UseGridVertLines);
  colbGridVertLines->SetSelected(props.GridVertLinesColor);
  colbCursor->SetSelected(props.CursorColor);
  colbSingleWave->SetSelected(props.SingleColor);
  colbLeft->SetSelected(props.LeftColor);
  colbRight->SetSelected(props.RightColor);
  rgrCombine->SetItemIndex(props.Front);
  chk2Waves->setChecked(props.DrawSingle);
  colbBackground->SetSelected(props.BackgroundColor);
  chkDrawSlopeLine->setChecked(props.SlopeLine);
  colbDrawSlopeLine->SetSelected(props.SlopeLineColor);
  chkDrawSlopeGrid->setChecked(props.SlopeGrid);
  colbDrawSlopeGrid->SetSelected(props.SlopeGridColor);
  chkDrawSlopeNodes->setChecked(props.SlopeNodes);
  chkDrawSlopeAnchors->setChecked(props.SlopeAnchors);
  ShowValue(editValuesPerPixel, props.ValuesPerPixel);
  ShowValue(editStrength, props.Strength);
  ShowValue(editDrawEnvelopeStrength, props.EnvelopeStrength);
  // The list is filled first and the name written after it, so the combo ends up with the stored
  // name whatever filling did to its text.
  ShowWaves(cboDrawEnvelope, 1, props.EnvelopeName);
  SetControlText(cboDrawEnvelope, props.EnvelopeName.GetText());
  // Only now: the texts above have ticked it.
  chkDrawEnvelope->setChecked(props.DrawEnvelope);
  // Cleared at each show, so overwriting the defaults takes a new tick each time.
  chkDefault->setChecked(false);
  // Called by hand because setChecked does not emit clicked; without it the slope controls would
  // not match the state just shown.
  chkDrawSlopeLineClick();
}

// Strength can be edited only with Points, item 1. ReadFields reads the field in both cases, so
// its text must be valid even while disabled.
void TDlgWaveViewProps::rgrDrawClick() { editStrength->setEnabled(rgrDraw->ItemIndex() == 1); }
// Disabling the colour box does not drop its colour: ReadFields stores it anyway, and it is there
// again when the lines are switched back on. The vertical lines work the same way.
void TDlgWaveViewProps::chkGridHorLinesClick() { colbGridHorLines->setEnabled(chkGridHorLines->isChecked()); }
void TDlgWaveViewProps::chkGridVertLinesClick() { colbGridVertLines->setEnabled(chkGridVertLines->isChecked()); }

// Disabled controls keep their ticks and colours. With the slope line off and the grid still
// ticked, ReadFields stores SlopeLine false and SlopeGrid true, so code using the settings cannot
// take SlopeGrid alone as proof that the line is on.
void TDlgWaveViewProps::chkDrawSlopeLineClick() {
  const bool on = chkDrawSlopeLine->isChecked();
  // The casts give the braced list one element type; with a mix of TColorBox and QCheckBox
  // pointers it would not compile.
  for (QWidget* control : {static_cast<QWidget*>(colbDrawSlopeLine), static_cast<QWidget*>(chkDrawSlopeGrid),
                           static_cast<QWidget*>(colbDrawSlopeGrid), static_cast<QWidget*>(chkDrawSlopeNodes)}) {
    control->setEnabled(on);
  }
}

// Only ever ticks. Clearing the envelope's texts does not switch it off; the user has to untick
// the box.
void TDlgWaveViewProps::ChangeAtDrawEnvelope() { chkDrawEnvelope->setChecked(true); }

// Check boxes, choices and colours are stored unconditionally, before the typed values are read.
// After a refused value props may thus hold part of the new input, and only InputOK tells whether
// the whole set counts.
void TDlgWaveViewProps::ReadFields() {
  // An index of -1 would turn into 255 in the cast, so without a chosen item the old setting
  // stays.
  if (rgrDraw->ItemIndex() >= 0) props.DrawLinePixel = static_cast<std::uint8_t>(rgrDraw->ItemIndex());
  if (rgrDistribution->ItemIndex() >= 0) props.DrawDist = static_cast<std::uint8_t>(rgrDistribution->ItemIndex());
  props.UseGridHorLines = chkGridHorLines->isChecked();
  props.GridHorLinesColor = colbGridHorLines->Selected();
  props.UseGridVertLines = chkGridVertLines->isChecked();
  props.GridVertLinesColor = colbGridVertLines->Selected();
  props.CursorColor = colbCursor->Selected();
  props.SingleColor = colbSingleWave->Selected();
  props.LeftColor = colbLeft->Selected();
  props.RightColor = colbRight->Selected();
  if (rgrCombine->ItemIndex() >= 0) props.Front = static_cast<std::uint8_t>(rgrCombine->ItemIndex());
  props.DrawSingle = chk2Waves->isChecked();
  props.BackgroundColor = colbBackground->Selected();
  props.SlopeLine = chkDrawSlopeLine->isChecked();
  props.SlopeLineColor = colbDrawSlopeLine->Selected();
  props.SlopeGrid = chkDrawSlopeGrid->isChecked();
  props.SlopeGridColor = colbDrawSlopeGrid->Selected();
  props.SlopeNodes = chkDrawSlopeNodes->isChecked();
  props.SlopeAnchors = chkDrawSlopeAnchors->isChecked();
  ReadValue(editValuesPerPixel, props.ValuesPerPixel, "Values per Pixel");
  ReadValue(editStrength, props.Strength, "Strength");
  props.DrawEnvelope = chkDrawEnvelope->isChecked();
  // The name is read only when the envelope is wanted, so an unused combo cannot cause a refusal,
  // and a name typed before unticking is dropped in favour of the old one. InputOK is tested again
  // after ControlText, which is handed the flag.
  if (props.DrawEnvelope) {
    const std::string envelope = ControlText(InputOK, cboDrawEnvelope, "Envelope");
    if (InputOK) props.EnvelopeName = unitUnitWave(envelope);
  }
  // Unlike the name, the strength is read with the envelope off too.
  ReadValue(editDrawEnvelopeStrength, props.EnvelopeStrength, "Background Strength");
  // Comes after the last read, so the defaults get the full set or stay untouched.
  if (InputOK && chkDefault->isChecked() && defaultProps != nullptr) *defaultProps = props;
}
