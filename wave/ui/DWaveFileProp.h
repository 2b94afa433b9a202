// The "Wave Properties" dialog: edits a copy of a wave format (8 or 16 bits,
// the sample frequency from a list, mono or stereo). The New Wave command
// builds a document of the chosen format; the Properties command hands the
// old and the new format to the document. The caller reads the result with
// GetProps after OK.
#pragma once

#include <QLabel>
#include <QListWidget>

#include "document/WaveFileProps.h"
#include "widgets/OKRightDlg.h"
#include "widgets/RadioGroup.h"

class TDlgWaveFileProp : public TOKHelpRightDlg {
 public:
  TDlgWaveFileProp(QWidget* owner, const TWaveFileProps& waveFileProps);

  // The edited format (read after OK).
  TWaveFileProps GetProps() const { return props; }

  TRadioGroup* grpWaveValues;
  QLabel* lblSampleFreq;
  QListWidget* lbSampleFreq;
  TRadioGroup* grpMonoStereo;

  // Shows the format: the bits, the frequency's list item and the channels.
  void FormShow() override;
  // Reads the controls into the format.
  void OKBtnClick();

 private:
  TWaveFileProps props;
};

// The dialog made at start-up (never shown; each use makes its own).
extern TDlgWaveFileProp* DlgWaveFileProp;
