// The parameter dialogs of the commands that change the time course of a
// wave: Roll in, Roll out, Change Length, Pitch Tempo and Move Wave
// Horizontally. Each edits a copy of its settings record; the caller reads
// it with GetProps after OK.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "wave/TimeProps.h"
#include "wave/ui/WavePropsDialog.h"

class TDlgRollInProps : public TWavePropsRightDlg {
 public:
  TDlgRollInProps(QWidget* owner, const TRollInProps& settings);
  TRollInProps GetProps() const { return props; }
  QLineEdit* editLength;
  QRadioButton* optStart;
  QRadioButton* optEnd;
  QLineEdit* editStart;
  QLineEdit* editEnd;

 protected:
  void ShowFields() override;
  void ReadFields() override;

 private:
  TRollInProps props;
  QButtonGroup* placement;
};

// The length options shared by Roll out and Pitch Tempo: a factor, a new
// length, another wave's length or a count of passes.
struct TResultLengthControls {
  QRadioButton* optLengthFactor;
  QRadioButton* optLengthNew;
  QRadioButton* optLengthSameAs;
  QRadioButton* optLengthCount;
  QLineEdit* editLengthFactor;
  QLineEdit* editLengthNew;
  QComboBox* cboLengthSameAs;
  QLineEdit* editLengthCount;
  QLineEdit* editStartPosition;
  QButtonGroup* lengthKind;
};

class TDlgRollOutProps : public TWavePropsRightDlg, public TResultLengthControls {
 public:
  // settings.SelSeconds: the seconds of the range, the length of the start position.
  TDlgRollOutProps(QWidget* owner, const TRollOutProps& settings);
  TRollOutProps GetProps() const { return props; }
  QLineEdit* editSpeedFactor;
  QCheckBox* chkSpeedEnvelope;
  QComboBox* cboSpeedEnvelope;
  TRadioGroup* rgrUseEnvelop;

 protected:
  void ShowFields() override;
  void ReadFields() override;

 private:
  TRollOutProps props;
};

class TDlgLengthProps : public TWavePropsRightDlg {
 public:
  TDlgLengthProps(QWidget* owner, const TLengthProps& settings);
  TLengthProps GetProps() const { return props; }
  QRadioButton* optLengthFactor;
  QRadioButton* optLengthNew;
  QRadioButton* optLengthSameAs;
  QLineEdit* editLengthFactor;
  QLineEdit* editLengthNew;
  QComboBox* cboLengthSameAs;

 protected:
  void ShowFields() override;
  void ReadFields() override;

 private:
  TLengthProps props;
  QButtonGroup* lengthKind;
};

class TDlgTempoPitchProps : public TWavePropsRightDlg, public TResultLengthControls {
 public:
  // settings.SelSeconds: the seconds of the range, the length of the start position.
  TDlgTempoPitchProps(QWidget* owner, const TTempoPitchProps& settings);
  TTempoPitchProps GetProps() const { return props; }
  QLineEdit* editFreqFactor;
  QCheckBox* chkFreqEnvelope;
  QComboBox* cboFreqEnvelope;
  QLineEdit* editSpeedFactor;
  QCheckBox* chkSpeedEnvelope;
  QComboBox* cboSpeedEnvelope;
  TRadioGroup* rgrQuality;
  QLineEdit* editBlockSize;
  TRadioGroup* rgrUseEnvelopFreq;
  TRadioGroup* rgrUseEnvelopSpeed;

 protected:
  void ShowFields() override;
  void ReadFields() override;

 private:
  TTempoPitchProps props;
};

class TDlgShiftProps : public TWavePropsRightDlg {
 public:
  // monoStereo: 1 for a mono document (only the middle time), 2 for stereo.
  TDlgShiftProps(QWidget* owner, int monoStereo, const TShiftProps& settings);
  ~TDlgShiftProps() override;
  TShiftProps GetProps() const { return props; }
  QLineEdit* editDiffTimeMiddle;
  QLineEdit* editDiffTimeLeft;
  QLineEdit* editDiffTimeRight;
  QCheckBox* chkDiffTimeEnvelope;
  QComboBox* cboDiffTimeEnvelope;
  TRadioGroup* rgrUseEnvelop;
  int MonoStereo;
  bool MiddleChanged = false;

  // Leaving the middle edit of a stereo document copies its time into both channels.
  void editDiffTimeMiddleExit();

 protected:
  void ShowFields() override;
  void ReadFields() override;

 private:
  TShiftProps props;
};
