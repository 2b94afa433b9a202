// The parameter dialogs of the echo commands: Period Echo and Random Echo.
// Each edits a copy of its settings record; the caller reads it with
// GetProps after OK.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <array>

#include "wave/EchoProps.h"
#include "wave/ui/WavePropsDialog.h"

class TDlgPerEchoProps : public TWavePropsRightDlg {
 public:
  TDlgPerEchoProps(QWidget* owner, const TPerEchoProps& settings);
  TPerEchoProps GetProps() const { return props; }
  QLineEdit* editTime;
  QCheckBox* chkTimeEnvelope;
  QComboBox* cboTimeEnvelope;
  TRadioGroup* rgrUseEnvelopTime;
  QRadioButton* optVolumeConstant;
  QRadioButton* optVolumeEnvelope;
  QLineEdit* editVolumeConstant;
  QComboBox* cboVolumeEnvelope;
  TRadioGroup* rgrUseEnvelopVolume;
  QLineEdit* editCount;

 protected:
  void ShowFields() override;
  void ReadFields() override;

 private:
  TPerEchoProps props;
  QButtonGroup* volumeKind;
};

class TDlgRandomEchoProps : public TWavePropsRightDlg {
 public:
  TDlgRandomEchoProps(QWidget* owner, const TRandomEchoProps& settings);
  TRandomEchoProps GetProps() const { return props; }
  // Adds the six dice "Die 1" .. "Die 6".
  static void FillDieList(QComboBox* combo);

  QTabWidget* pgcEchoManip;
  QLineEdit* editCount;
  QCheckBox* chkCyclable;
  QLineEdit* editRandomSeed;
  QLineEdit* editTimeDiff;
  QRadioButton* optTimeLinear;
  QRadioButton* optTimeEnvelope;
  QComboBox* cboTimeEnvelope;
  QComboBox* cboTimeSource;
  QRadioButton* optVolumeNoChange;
  QRadioButton* optVolumeLinear;
  QRadioButton* optVolumeEnvelope;
  QComboBox* cboVolumeEnvelope;
  QComboBox* cboVolumeSource;
  QRadioButton* optLengthNoChange;
  QRadioButton* optLengthEnvelope;
  QComboBox* cboLengthEnvelope;
  QComboBox* cboLengthSource;
  QRadioButton* optBalNoChange;
  QRadioButton* optBalLinear;
  QRadioButton* optBalEnvelope;
  QComboBox* cboBalEnvelope;
  QComboBox* cboBalSource;
  TRadioGroup* rgrBalVolume;
  QCheckBox* chkBalTimeDiff;
  QLineEdit* editFreqFactor;
  QRadioButton* optPitchNoChange;
  QRadioButton* optPitchEnvelope;
  QComboBox* cboPitchEnvelope;
  QComboBox* cboPitchSource;
  QRadioButton* optTempoNoChange;
  QRadioButton* optTempoEnvelope;
  QComboBox* cboTempoEnvelope;
  QComboBox* cboTempoSource;
  TRadioGroup* rgrQuality;
  QLineEdit* editBlockSize;

 protected:
  void ShowFields() override;
  void ReadFields() override;

 private:
  // One tab: its options, its envelope combo and its die.
  struct TAspect {
    QButtonGroup* kinds;
    QComboBox* envelope;
    QComboBox* source;
  };
  // The tab's page with its options (the last one reads the envelope), the
  // envelope combo and the source list.
  TAspect MakeAspect(const char* tab, std::initializer_list<std::pair<const char*, const char*>> options,
                     QRadioButton** optionMembers, const char* envelopeName, QComboBox*& envelope,
                     const char* sourceName, QComboBox*& source, QWidget** page);
  // The aspect's kind from its options; the envelope read when its last option is chosen.
  void ReadAspect(const TAspect& aspect, std::uint8_t& kind, unitUnitWave& envelope, const std::string& fieldName);

  TRandomEchoProps props;
  std::array<TAspect, 6> aspects{};
};
