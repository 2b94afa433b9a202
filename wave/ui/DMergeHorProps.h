// The "Merge Horizontally" dialog: the wave placed first and the wave
// appended after it, and what the new wave becomes where they differ (mono
// or stereo, frequency, bits, whose display settings). It edits a copy of
// the main window's record; the command reads it with GetProps after OK.
#pragma once

#include "wave/SplitMergeProps.h"
#include "wave/ui/DMergeProps.h"

class TDlgMergeHorProps : public TDlgMergeProps {
 public:
  TDlgMergeHorProps(QWidget* owner, const TMergeHorProps& mergeHorProps);

  TMergeHorProps GetProps() const { return props; }

  QWidget* tsMonoStereo;
  TRadioGroup* rgrMonoStereo;
  std::array<QLineEdit*, 2> editMS{};  // editMSFirst, editMSLast

  // Reads the tabs into the record.
  void OKBtnClick();

 protected:
  unitUnitWave& WaveRef(int which) override { return which == 0 ? props.First : props.Last; }
  void ShowOwnTab(const TMergeDifferences& differences) override;

 private:
  TMergeHorProps props;
};
