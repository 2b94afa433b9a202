// The "Merge Vertically" dialog: the waves that become the left and the
// right channel, and what the new wave becomes where they differ (how the
// lengths are made equal, frequency, bits, whose display settings). It
// edits a copy of the main window's record; the command reads it with
// GetProps after OK.
#pragma once

#include "wave/SplitMergeProps.h"
#include "wave/ui/DMergeProps.h"

class TDlgMergeVertProps : public TDlgMergeProps {
 public:
  TDlgMergeVertProps(QWidget* owner, const TMergeVertProps& mergeVertProps);

  TMergeVertProps GetProps() const { return props; }

  QWidget* tsLength;
  TRadioGroup* rgrMakeLengthsEqual;
  std::array<QLineEdit*, 2> editLength{};  // editLengthLeft, editLengthRight

  // Reads the tabs into the record.
  void OKBtnClick();

 protected:
  unitUnitWave& WaveRef(int which) override { return which == 0 ? props.Left : props.Right; }
  void ShowOwnTab(const TMergeDifferences& differences) override;

 private:
  TMergeVertProps props;
};
