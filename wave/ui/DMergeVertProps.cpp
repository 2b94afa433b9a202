/*
 * Adds the Length tab, which offers four ways to bring two waves of different length together, to
 * the shared merge dialog. The shared code calls ShowOwnTab after comparing the chosen waves, and
 * OKBtnClick stores the choices in the record.
 */
#include "wave/ui/DMergeVertProps.h"

#include "wave/unitwave.h"

TDlgMergeVertProps::TDlgMergeVertProps(QWidget* owner, const TMergeVertProps& mergeVertProps)
    : TDlgMergeProps(owner, "DlgMergeVertProps", "Merge Vertically", 48, {"Left", "Right"}, true),
      props(mergeVertProps) {
  tsLength = AddTab("tsLength", "Length");
  rgrMakeLengthsEqual =
      new TRadioGroup(tsLength, "rgrMakeLengthsEqual", "Make Lengths Equal", 8, 8, 296, 96,
                      {"Add Silence at the begin of the shortest wave", "Add Silence at the end of the shortest wave",
                       "Stretch the shortest wave", "Stretch the longest wave"});
  editLength[0] = AddValueEdit(tsLength, "editLengthLeft", "Left", 8, 112);
  editLength[1] = AddValueEdit(tsLength, "editLengthRight", "Right", 8, 140);
  AddSharedTabs();
  SetOKClick(OKBtn, [this] { OKBtnClick(); });
}

void TDlgMergeVertProps::ShowOwnTab(const TMergeDifferences& differences) {
  ShowTab(tsLength, rgrMakeLengthsEqual, editLength, differences.Length);
}

void TDlgMergeVertProps::OKBtnClick() {
  TUnitWave* d1 = props.Left.GetDocument();
  TUnitWave* d2 = props.Right.GetDocument();
  if (d1 == nullptr || d2 == nullptr) return;
  // The item number is stored as it stands, so "Stretch the shortest wave" becomes 2. A hidden tab
  // gives 0, and the mask would turn an index of -1 into 255.
  props.MakeLengthsEqual = static_cast<std::uint8_t>(TabShown(tsLength) ? rgrMakeLengthsEqual->ItemIndex() & 0xFF : 0);
  ReadSharedTabs(d1, d2, props.SampleFreq, props.BytesPerSample, props.WaveViewProps, props.VoldViewProps,
                 props.WaveWindKind);
}
