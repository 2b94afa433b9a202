/*
 * Holds the common working of the merge dialogs: choosing two open waves, comparing them and
 * reading the result. FormShow fills the combo boxes silently; a later change runs
 * EvOnChangeUnitWave, which stores both references in the derived dialog's record, compares the
 * waves and shows the tabs that apply. ReadSharedTabs then takes each value from its tab, or from
 * the first wave when the frequency or bits tab is hidden. The derived constructor must add its
 * own tab before calling AddSharedTabs.
 */
#include "wave/ui/DMergeProps.h"

#include <QApplication>
#include <QSignalBlocker>
#include <string>

#include "platform/messagebox.h"
#include "wave/VoldViewProps.h"
#include "wave/WaveViewProps.h"
#include "wave/ui/QtViewWaveGroup.h"
#include "wave/ui/UnitWaveCombo.h"
#include "wave/ui/WaveViewMainWindow.h"
#include "wave/ui/WaveWindowViews.h"
#include "wave/unitwave.h"
#include "widgets/FormControls.h"

namespace {

constexpr int clientWidth = 424;
constexpr int clientHeight = 290;
constexpr int pageWidth = 320;
constexpr int pageHeight = 180;

// Gives null both for a missing document and for a Form that is null or of another type, so
// callers need just one check.
TWaveWindowViews* WindowOf(TUnitWave* document) {
  return document != nullptr ? dynamic_cast<TWaveWindowViews*>(document->Form) : nullptr;
}

// What the dialog compares of a wave and its window. The window's own
// settings are assigned, not copied: a copy would give the volume settings a
// palette of their own, and two windows would never show equal settings.
TMergeWaveFacts FactsOf(TUnitWave* document) {
  TMergeWaveFacts facts;
  facts.MonoStereo = document->GetMonoStereo();
  facts.SampleFreq = document->GetSampleFreq();
  facts.BytesPerSample = document->GetBytesPerSample();
  facts.Values = document->GetValues();
  // Without a window or a view group, the display facts keep the defaults of TMergeWaveFacts.
  if (TWaveWindowViews* window = WindowOf(document)) {
    facts.WaveWindKind = static_cast<std::uint8_t>(window->GetWaveWindKind());
    if (TQtViewWaveGroup* group = window->GetViewWaveGroup()) {
      facts.WaveViewProps = group->WaveViewProps;
      facts.VoldViewProps = group->VoldViewProps;
    }
  }
  return facts;
}

void SetText(QLineEdit* edit, const std::string& text) { edit->setText(QString::fromLatin1(text.c_str())); }

}  // namespace

TDlgMergeProps::TDlgMergeProps(QWidget* owner, const char* objectName, const char* caption, int helpContext,
                               const std::array<const char*, 2>& names, bool vertical)
    : TOKHelpRightDlg(owner), fieldNames(names), vertical(vertical) {
  setObjectName(objectName);
  setWindowTitle(caption);
  SetHelpContext(helpContext);
  HelpBtn->hide();
  Bevel1->hide();
  SetClientSize(clientWidth, clientHeight);
  // 424 - 84 = 340 is the left edge of the buttons. The combo boxes, 268 wide from x = 56, end at
  // 324, and the tab control ends at 332.
  const int buttonsLeft = clientWidth - 84;
  OKBtn->move(buttonsLeft, 8);
  CancelBtn->move(buttonsLeft, 38);
  for (int i = 0; i < 2; ++i) {
    const std::string label = std::string(names[i]);
    MakeLabel(this, ("lbl" + label).c_str(), names[i], 8, 12 + i * 30);
    cboWaves[i] = MakeDropDownList(this, ("cbo" + label).c_str(), 56, 8 + i * 30, buttonsLeft - 72);
    // This signal also fires when code changes the index, which is why FormShow has to block it.
    connect(cboWaves[i], &QComboBox::currentIndexChanged, this, [this] { EvOnChangeUnitWave(); });
  }
  lblProperties = MakeLabel(this, "lblProperties", "Properties of the new Wave", 8, 74);
  pgcDiffs = new QTabWidget(this);
  pgcDiffs->setObjectName("pgcDiffs");
  pgcDiffs->setGeometry(8, 92, buttonsLeft - 16, clientHeight - 100);
}

// The page starts without a parent; addTab hands it to the tab control, which then owns it. addTab
// returns the new index, used at once to hide the tab.
QWidget* TDlgMergeProps::AddTab(const char* name, const char* caption) {
  auto* page = new QWidget();
  page->setObjectName(name);
  page->resize(pageWidth, pageHeight);
  pgcDiffs->setTabVisible(pgcDiffs->addTab(page, caption), false);
  return page;
}

void TDlgMergeProps::AddSharedTabs() {
  tsFrequency = AddTab("tsFrequency", "Frequency");
  lbFreq = new QListWidget(tsFrequency);
  lbFreq->setObjectName("lbFreq");
  lbFreq->setGeometry(8, 8, 120, 121);
  tsBits = AddTab("tsBits", "Bits");
  rgrBits = new TRadioGroup(tsBits, "rgrBits", "Wave Values", 8, 8, 120, 69, {"8 Bits", "16 Bits"});
  for (int i = 0; i < 2; ++i) {
    editFreq[i] = AddValueEdit(tsFrequency, std::string("editFreq") + fieldNames[i], fieldNames[i], 144, 12 + i * 30);
    editBits[i] = AddValueEdit(tsBits, std::string("editBits") + fieldNames[i], fieldNames[i], 144, 12 + i * 30);
  }
  tsDisplay = AddTab("tsDisplay", "Display");
  rgrDisplay = new TRadioGroup(tsDisplay, "rgrDisplay", "Use Display Properties of", 8, 8, 200, 69,
                               {fieldNames[0], fieldNames[1]});
  // Preselected because ReadSharedTabs consults this choice even if the Display tab never shows.
  rgrDisplay->SetItemIndex(0);
}

QLineEdit* TDlgMergeProps::AddValueEdit(QWidget* page, const std::string& name, const char* label, int x, int y) {
  MakeLabel(page, (name + "Label").c_str(), label, x, y + 3);
  QLineEdit* edit = MakeEdit(page, name.c_str(), x + 48, y, 110);
  edit->setReadOnly(true);
  edit->setFocusPolicy(Qt::NoFocus);
  QPalette palette = edit->palette();
  const QColor menuBar = QApplication::palette().color(QPalette::Active, QPalette::Window);
  // Set for all three groups so that the colour stays the same when the window loses focus or the
  // edit is disabled.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Base, menuBar);
  }
  edit->setPalette(palette);
  return edit;
}

bool TDlgMergeProps::TabShown(QWidget* page) const { return pgcDiffs->isTabVisible(pgcDiffs->indexOf(page)); }

// A hidden tab keeps its old item and texts, since nothing is written unless the tab shows. The
// Display tab has no value edits and passes an array of null pointers, hence the check in the
// loop.
void TDlgMergeProps::ShowTab(QWidget* page, TRadioGroup* choice, const std::array<QLineEdit*, 2>& edits,
                             const TMergeTab& tab) {
  pgcDiffs->setTabVisible(pgcDiffs->indexOf(page), tab.Visible);
  if (!tab.Visible) return;
  if (choice != nullptr) choice->SetItemIndex(tab.Item);
  for (std::size_t i = 0; i < 2; ++i) {
    if (edits[i] != nullptr) SetText(edits[i], tab.Texts[i]);
  }
}

void TDlgMergeProps::HideTabs() {
  for (int i = 0; i < pgcDiffs->count(); ++i) pgcDiffs->setTabVisible(i, false);
}

void TDlgMergeProps::FormShow() {
  for (int i = 0; i < 2; ++i) {
    QComboBox* combo = cboWaves[i];
    // Clearing, filling and selecting would each raise a change and run EvOnChangeUnitWave with
    // the boxes half filled. The block ends with each pass of the loop.
    const QSignalBlocker quiet(combo);
    combo->clear();
    WaveViewMainWindow().FillWaveList(combo, 0);
    // No wave is chosen until the record names one.
    combo->setCurrentIndex(-1);
    const unitUnitWave& stored = WaveRef(i);
    if (!stored.Name.empty()) SelectInComboBox(stored, combo);
  }
  HideTabs();
  OKBtn->setEnabled(false);
}

// Does nothing until both boxes have a choice. The order matters: the references are stored first,
// because the documents to compare are fetched through them.
void TDlgMergeProps::EvOnChangeUnitWave() {
  const int first = cboWaves[0]->currentIndex();
  const int second = cboWaves[1]->currentIndex();
  if (first < 0 || second < 0) return;
  // Comparing positions is enough to find the same wave, because FormShow fills both boxes by the
  // same call.
  if (first == second) {
    ShowMessageBox("The chosen Waves must be different", "Input Error", TMessageIcon::information);
    OKBtn->setEnabled(false);
    HideTabs();
    return;
  }
  bool ok = true;
  for (int i = 0; i < 2; ++i) SetFromComboBox(WaveRef(i), ok, cboWaves[i], fieldNames[i]);
  TUnitWave* d1 = WaveRef(0).GetDocument();
  TUnitWave* d2 = WaveRef(1).GetDocument();
  if (!ok || d1 == nullptr || d2 == nullptr) return;
  OKBtn->setEnabled(true);
  const TMergeDifferences differences = CompareMergeWaves(FactsOf(d1), FactsOf(d2), vertical);
  ShowOwnTab(differences);

  // Done by hand because the choice here is a list box, while ShowTab expects a radio group.
  pgcDiffs->setTabVisible(pgcDiffs->indexOf(tsFrequency), differences.Frequency.Visible);
  // Kept in a member in the same order as the list, so that ReadSharedTabs can turn the selected
  // row back into its frequency.
  freqRows = differences.FrequencyRows;
  lbFreq->clear();
  for (const TMergeFreqRow& row : freqRows) lbFreq->addItem(QString::fromLatin1(row.Text.c_str()));
  if (differences.Frequency.Visible) {
    for (int i = 0; i < 2; ++i) SetText(editFreq[i], differences.Frequency.Texts[i]);
    lbFreq->setCurrentRow(differences.Frequency.Item);
  }

  ShowTab(tsBits, rgrBits, editBits, differences.Bits);
  ShowTab(tsDisplay, rgrDisplay, {}, differences.Display);
}

// Writes through the references into the derived dialog's record. A value that can't be
// determined, such as the frequency when no row is selected, is left as it was.
void TDlgMergeProps::ReadSharedTabs(TUnitWave* d1, TUnitWave* d2, std::uint32_t& sampleFreq,
                                    std::int16_t& bytesPerSample, TWaveViewProps& waveViewProps,
                                    TVoldViewProps& voldViewProps, std::uint8_t& waveWindKind) {
  if (TabShown(tsFrequency)) {
    const int row = lbFreq->currentRow();
    if (row >= 0 && row < static_cast<int>(freqRows.size())) {
      sampleFreq = static_cast<std::uint32_t>(freqRows[static_cast<std::size_t>(row)].SampleFreq);
    }
  } else {
    sampleFreq = static_cast<std::uint32_t>(d1->GetSampleFreq());
  }
  // Item 0 (8 Bits) gives 1 byte and item 1 (16 Bits) gives 2.
  bytesPerSample = static_cast<std::int16_t>(TabShown(tsBits) ? rgrBits->ItemIndex() + 1 : d1->GetBytesPerSample());
  // The display settings follow the choice whether its tab shows or not.
  TWaveWindowViews* window = WindowOf(rgrDisplay->ItemIndex() == 0 ? d1 : d2);
  // If the chosen wave has no such window, the record keeps its earlier display settings.
  if (window != nullptr) {
    waveViewProps = window->GetWaveViewProps();
    voldViewProps = window->GetVoldViewProps();
    waveWindKind = static_cast<std::uint8_t>(window->GetWaveWindKind());
  }
}
