#include "wave/ui/DWaveFileProp.h"

#include <string>

#include "widgets/FormControls.h"

TDlgWaveFileProp* DlgWaveFileProp = nullptr;

namespace {
// The list's own items; a frequency outside them shows as one more item after them.
constexpr int ownItems = static_cast<int>(SampleFreqItems.size());
}  // namespace

TDlgWaveFileProp::TDlgWaveFileProp(QWidget* owner, const TWaveFileProps& waveFileProps)
    : TOKHelpRightDlg(owner), props(waveFileProps) {
  setObjectName("DlgWaveFileProp");
  setWindowTitle("Wave Properties");
  SetHelpContext(2);
  HelpBtn->hide();
  grpWaveValues = new TRadioGroup(this, "grpWaveValues", "Wave Values", 16, 14, 121, 69, {"8 Bits", "16 Bits"});
  grpMonoStereo = new TRadioGroup(this, "grpMonoStereo", "", 16, 94, 121, 61, {"Mono", "Stereo"});
  lblSampleFreq = MakeLabel(this, "lblSampleFreq", "Sample Frequency:", 152, 16);
  lbSampleFreq = new QListWidget(this);
  lbSampleFreq->setObjectName("lbSampleFreq");
  lbSampleFreq->setGeometry(152, 34, 125, 121);
  for (const TSampleFreqItem& item : SampleFreqItems) lbSampleFreq->addItem(item.Text);
  SetTabOrder({grpWaveValues, lbSampleFreq, grpMonoStereo, OKBtn, CancelBtn});
  SetOKClick(OKBtn, [this] { OKBtnClick(); });
}

void TDlgWaveFileProp::FormShow() {
  grpWaveValues->SetItemIndex(props.BytesPSample == 1 ? 0 : 1);
  // A frequency the list does not offer is shown as an item of its own, so
  // that OK without a change keeps it (the list's first item would resample
  // the wave to 5512 Hz).
  while (lbSampleFreq->count() > ownItems) delete lbSampleFreq->takeItem(ownItems);
  int index = -1;
  for (int i = 0; i < ownItems; ++i) {
    if (SampleFreqItems[static_cast<std::size_t>(i)].SampleFreq == props.SampleFreq) index = i;
  }
  if (index < 0) {
    lbSampleFreq->addItem(QString::fromStdString(std::to_string(props.SampleFreq) + " Hz"));
    index = ownItems;
  }
  lbSampleFreq->setCurrentRow(index);
  grpMonoStereo->SetItemIndex(props.MonoStereo == 1 ? 0 : 1);
}

void TDlgWaveFileProp::OKBtnClick() {
  props.BytesPSample = grpWaveValues->ItemIndex() > 0 ? 2 : 1;
  const QList<QListWidgetItem*> chosen = lbSampleFreq->selectedItems();
  const int index = chosen.isEmpty() ? -1 : lbSampleFreq->row(chosen.front());
  if (index >= 0 && index < ownItems) props.SampleFreq = SampleFreqItems[static_cast<std::size_t>(index)].SampleFreq;
  // The frequency's own item keeps the frequency as it is.
  props.MonoStereo = grpMonoStereo->ItemIndex() > 0 ? 2 : 1;
}
