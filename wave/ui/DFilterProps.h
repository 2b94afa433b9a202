// The parameter dialogs of the filters: Resonant and Notch Filter (one
// dialog), High and Low Filter (one dialog), each captioned by its caller,
// and Block Filter. Each edits a copy of its settings record; the caller
// reads it with GetProps after OK.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "wave/FilterProps.h"
#include "wave/ui/WavePropsDialog.h"

class TDlgResNotchProps : public TWavePropsRightDlg {
 public:
  // caption replaces the form's own "Resonant/Notch".
  TDlgResNotchProps(QWidget* owner, const char* caption, const TResNotchProps& settings);
  TResNotchProps GetProps() const { return props; }
  QRadioButton* optFreqConstant;
  QRadioButton* optFreqEnvelope;
  QLineEdit* editFreqConstant;
  QComboBox* cboFreqEnvelope;
  QRadioButton* optWidthConstant;
  QRadioButton* optWidthEnvelope;
  QLineEdit* editWidthConstant;
  QComboBox* cboWidthEnvelope;
  TRadioGroup* rgrUseEnvelopFreq;
  TRadioGroup* rgrUseEnvelopWidth;

 protected:
  void ShowFields() override;
  void ReadFields() override;

 private:
  TResNotchProps props;
  QButtonGroup* freqKind;
  QButtonGroup* widthKind;
};

class TDlgHighLowProps : public TWavePropsRightDlg {
 public:
  // caption replaces the form's own "High Low Filter".
  TDlgHighLowProps(QWidget* owner, const char* caption, const THighLowProps& settings);
  THighLowProps GetProps() const { return props; }
  QRadioButton* optFreqConstant;
  QRadioButton* optFreqEnvelope;
  QLineEdit* editFreqConstant;
  QComboBox* cboFreqEnvelope;
  QLineEdit* editFactor;
  QLineEdit* editCount;
  QCheckBox* chkMaximizeVolume;
  TRadioGroup* rgrUseEnvelop;

 protected:
  void ShowFields() override;
  void ReadFields() override;

 private:
  THighLowProps props;
  QButtonGroup* freqKind;
};

class TDlgBlockFilterProps : public TWavePropsRightDlg {
 public:
  TDlgBlockFilterProps(QWidget* owner, const TBlockFilterProps& settings);
  TBlockFilterProps GetProps() const { return props; }
  QCheckBox* chkTimeEnvelope;
  QComboBox* cboTimeEnvelope;
  QLineEdit* editTimeConstant;
  TRadioGroup* rgrUseEnvelop;

 protected:
  void ShowFields() override;
  void ReadFields() override;

 private:
  TBlockFilterProps props;
};
