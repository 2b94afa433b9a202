// The "Volume Diagram" dialog: how the active wave window computes and
// draws its volume diagram (resolutions, the frequency range and its scale,
// sensitivity, strength, colours, the palette of single diagrams), edited on
// a copy with the frequency rules of the wave's sample frequency; "Use As
// Default" also makes the confirmed settings the default of new windows.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "platform/colorbox.h"
#include "wave/VoldViewProps.h"
#include "wave/ui/WavePropsDialog.h"

class TDlgVoldViewProps : public TWavePropsRightDlg {
 public:
  // settings: the window's settings to edit (copied); defaults: assigned from
  // the edited copy after an OK with "Use As Default"; the wave's sample
  // frequency, the total width of both panes, the height of a pane and the
  // wave's channels (1 or 2).
  TDlgVoldViewProps(QWidget* owner, const TVoldViewProps& settings, TVoldViewProps* defaults, int sampleFreq,
                    int totalWidth, int viewHeight, int channels);
  TVoldViewProps GetProps() const { return props; }

  QLineEdit* editHorizontal;
  QPushButton* btnXResWindow;
  QLineEdit* editVertical;
  QPushButton* btnYResWindow;
  QLineEdit* editTop;
  QLineEdit* editBottom;
  QLineEdit* editWidth;
  TRadioGroup* rgrVertDistribution;
  TRadioGroup* rgrSensitivity;
  QLineEdit* editStrength;
  TColorBox* colbBackground;
  TColorBox* colbSingle;
  TColorBox* colbLeft;
  TColorBox* colbRight;
  QCheckBox* chkSingleColorPalette;
  QPushButton* btnSingleColorPalette;
  TColorBox* colbCursor;
  QCheckBox* chk2Waves;
  QCheckBox* chkDefault;

  void btnXResWindowClick();
  void btnYResWindowClick();
  void btnSingleColorPaletteClick();

 protected:
  void ShowFields() override;
  void ReadFields() override;

 private:
  TVoldViewProps props;
  TVoldViewProps* defaultProps;
  int SampleFreq;
  int TotalWidth;
  int ViewHeight;
  int Channels;
  TColorPalette1D palette;
};
