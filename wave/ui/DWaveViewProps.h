// The "Wave View" dialog: how the active wave window draws its wave (lines
// or points, values per pixel, grids, colours, stereo layout, a faded wave
// behind it, the slope aids of hand drawing), edited on a copy; "Use As
// Default" also makes the confirmed settings the default of new windows.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "platform/colorbox.h"
#include "wave/WaveViewProps.h"
#include "wave/ui/WavePropsDialog.h"

class TDlgWaveViewProps : public TWavePropsRightDlg {
 public:
  // settings: the window's settings to edit (copied); defaults: the default
  // settings, assigned from the edited copy after an OK with "Use As Default".
  TDlgWaveViewProps(QWidget* owner, const TWaveViewProps& settings, TWaveViewProps* defaults);
  TWaveViewProps GetProps() const { return props; }

  TRadioGroup* rgrDraw;
  TRadioGroup* rgrDistribution;
  QLineEdit* editValuesPerPixel;
  QCheckBox* chkGridHorLines;
  TColorBox* colbGridHorLines;
  QCheckBox* chkGridVertLines;
  TColorBox* colbGridVertLines;
  TColorBox* colbCursor;
  TColorBox* colbSingleWave;
  QLineEdit* editStrength;
  TColorBox* colbLeft;
  TColorBox* colbRight;
  TRadioGroup* rgrCombine;
  QCheckBox* chk2Waves;
  TColorBox* colbBackground;
  QCheckBox* chkDrawEnvelope;
  QComboBox* cboDrawEnvelope;
  QLineEdit* editDrawEnvelopeStrength;
  QCheckBox* chkDrawSlopeLine;
  TColorBox* colbDrawSlopeLine;
  QCheckBox* chkDrawSlopeGrid;
  TColorBox* colbDrawSlopeGrid;
  QCheckBox* chkDrawSlopeNodes;
  QCheckBox* chkDrawSlopeAnchors;
  QCheckBox* chkDefault;

  void rgrDrawClick();
  void chkGridHorLinesClick();
  void chkGridVertLinesClick();
  void chkDrawSlopeLineClick();
  void ChangeAtDrawEnvelope();

 protected:
  void ShowFields() override;
  void ReadFields() override;

 private:
  TWaveViewProps props;
  TWaveViewProps* defaultProps;
};
