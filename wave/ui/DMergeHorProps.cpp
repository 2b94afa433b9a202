/*
 * Adds the Mono/Stereo tab to the shared merge dialog and, on OK, turns the shown choices into the
 * record. The shared code picks the waves and compares them, then calls ShowOwnTab with the
 * result.
 */
#include "wave/ui/DMergeHorProps.h"

#include "wave/unitwave.h"

TDlgMergeHorProps::TDlgMergeHorProps(QWidget* owner, const TMergeHorProps& mergeHorProps)
    : TDlgMergeProps(owner, "DlgMergeHorProps", "Merge Horizontally", 47, {"First", "Last"}, false),
      props(mergeHorProps) {
  tsMonoStereo = AddTab("tsMonoStereo", "Mono/Stereo");
  rgrMonoStereo = new TRadioGroup(tsMonoStereo, "rgrMonoStereo", "", 8, 8, 120, 61, {"Mono", "Stereo"});
  editMS[0] = AddValueEdit(tsMonoStereo, "editMSFirst", "First", 144, 12);
  editMS[1] = AddValueEdit(tsMonoStereo, "editMSLast", "Last", 144, 42);
  // Must follow the dialog's own AddTab, since tabs appear in the order they are added.
  AddSharedTabs();
  SetOKClick(OKBtn, [this] { OKBtnClick(); });
}

void TDlgMergeHorProps::ShowOwnTab(const TMergeDifferences& differences) {
  ShowTab(tsMonoStereo, rgrMonoStereo, editMS, differences.MonoStereo);
}

void TDlgMergeHorProps::OKBtnClick() {
  TUnitWave* d1 = props.First.GetDocument();
  TUnitWave* d2 = props.Last.GetDocument();
  if (d1 == nullptr || d2 == nullptr) return;
  // Item 0 (Mono) is stored as 1 and item 1 (Stereo) as 2. With the tab hidden, the first wave's
  // value is taken.
  props.MonoStereo =
      static_cast<std::int16_t>(TabShown(tsMonoStereo) ? rgrMonoStereo->ItemIndex() + 1 : d1->GetMonoStereo());
  ReadSharedTabs(d1, d2, props.SampleFreq, props.BytesPerSample, props.WaveViewProps, props.VoldViewProps,
                 props.WaveWindKind);
}
