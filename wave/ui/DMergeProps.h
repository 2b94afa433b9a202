// What the two merge dialogs share: two combo boxes of the open waves, and
// under "Properties of the new Wave" a tab for each property in which the
// chosen waves differ (the channels or the length, the frequency, the bits,
// the display settings). No tab shows and OK stays disabled until two
// different waves are chosen. "Merge Horizontally" and "Merge Vertically"
// add their first tab and what OK reads of it.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "wave/MergeDifferences.h"
#include "wave/unitUnitWave.h"
#include "widgets/OKRightDlg.h"
#include "widgets/RadioGroup.h"

class TVoldViewProps;
class TWaveViewProps;

class TDlgMergeProps : public TOKHelpRightDlg {
 public:
  // The two combo boxes: cboFirst and cboLast, or cboLeft and cboRight.
  std::array<QComboBox*, 2> cboWaves{};
  QLabel* lblProperties = nullptr;
  QTabWidget* pgcDiffs = nullptr;
  QWidget* tsFrequency = nullptr;
  QListWidget* lbFreq = nullptr;
  std::array<QLineEdit*, 2> editFreq{};
  QWidget* tsBits = nullptr;
  TRadioGroup* rgrBits = nullptr;
  std::array<QLineEdit*, 2> editBits{};
  QWidget* tsDisplay = nullptr;
  TRadioGroup* rgrDisplay = nullptr;

  // On a change of either combo box: once both have a choice, refuses the
  // same wave twice, or takes both references and shows the tabs of their differences.
  void EvOnChangeUnitWave();

 protected:
  // fieldNames: the labels of the two waves ("First" and "Last", or "Left"
  // and "Right"); vertical: the waves become two channels (the length tab),
  // else one follows the other (the channels tab).
  TDlgMergeProps(QWidget* owner, const char* objectName, const char* caption, int helpContext,
                 const std::array<const char*, 2>& fieldNames, bool vertical);

  // The record's two wave references.
  virtual unitUnitWave& WaveRef(int which) = 0;
  // The dialog's own first tab (index 0) shows what the differences say of it.
  virtual void ShowOwnTab(const TMergeDifferences& differences) = 0;

  // Fills both combo boxes with the open waves and selects the record's
  // names; no tab shows and OK is disabled.
  void FormShow() override;
  // The tab's page, added to the page control at its place, hidden.
  QWidget* AddTab(const char* name, const char* caption);
  // The Frequency, Bits and Display tabs, after the dialog's own first tab.
  void AddSharedTabs();
  // A read-only edit in the menu-bar colour beside its label.
  static QLineEdit* AddValueEdit(QWidget* page, const std::string& name, const char* label, int x, int y);
  // What OK reads of the three shared tabs, with d1 and d2 the chosen documents.
  void ReadSharedTabs(TUnitWave* d1, TUnitWave* d2, std::uint32_t& sampleFreq, std::int16_t& bytesPerSample,
                      TWaveViewProps& waveViewProps, TVoldViewProps& voldViewProps, std::uint8_t& waveWindKind);
  bool TabShown(QWidget* page) const;
  // Shows or hides the page as the tab says; a shown one gets its
  // preselected item and the texts of both waves (edits may be null).
  void ShowTab(QWidget* page, TRadioGroup* choice, const std::array<QLineEdit*, 2>& edits, const TMergeTab& tab);

  std::array<const char*, 2> fieldNames;
  std::vector<TMergeFreqRow> freqRows;

 private:
  void HideTabs();
  bool vertical = false;
};
