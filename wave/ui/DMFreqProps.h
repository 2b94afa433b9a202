// The "Multi Frequency" dialog: the length of the sound, sine partials or
// partials shaped like another wave, and the partials themselves, edited one
// record at a time through the settings' record browser (navigation,
// insert, append, delete, copy, paste, clear), with the Default flags that
// say which shown values a new record keeps. The caller reads the settings
// with GetProps after OK.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "wave/MFreqProps.h"
#include "wave/ui/WavePropsDialog.h"

class TDlgMFreqProps : public TWavePropsRightDlg, public TMFreqDialogHooks {
 public:
  TDlgMFreqProps(QWidget* owner, const TMFreqProps& settings);
  TMFreqProps GetProps() const { return props; }

  QLineEdit* editLength;
  QRadioButton* optSinus;
  QRadioButton* optWaveForm;
  QComboBox* cboWaveForm;
  QLineEdit* editVolume;
  QLineEdit* editFrequency;
  QLineEdit* editAngle;
  QLineEdit* editVolFact;
  QLineEdit* editVolFactTime;
  QCheckBox* chkDefVolume;
  QCheckBox* chkDefFrequency;
  QCheckBox* chkDefAngle;
  QCheckBox* chkDefVolFact;
  QCheckBox* chkDefVolFactTime;
  QPushButton* btnFirst;
  QPushButton* btnPrevious;
  QPushButton* btnNext;
  QPushButton* btnLast;
  QPushButton* btnInsert;
  QPushButton* btnAppend;
  QPushButton* btnDelete;
  QPushButton* btnCopy;
  QPushButton* btnPaste;
  QPushButton* btnClear;
  QLineEdit* editCount;
  QLineEdit* editCursor;
  // Cleared while the Default boxes are set from the settings.
  bool DefaultsReady = true;

  // ---- what the record browser asks of the dialog ----
  bool ReadRecordFields(std::unique_ptr<TMFreqBrowseRecord>& record) override;
  void ShowRecordFields(const TMFreqBrowseRecord& record) override;
  void ClearNonDefaultFields() override;
  void UpdateControls(int count, int number, bool backEnabled, bool forwardEnabled, bool deleteEnabled,
                      bool pasteEnabled, bool forwardEnabled2, bool backEnabled2) override;

  void chkDefClick();
  void CancelBtnClick();

 protected:
  void ShowFields() override;
  void ReadFields() override;

 private:
  TMFreqProps props;
};
