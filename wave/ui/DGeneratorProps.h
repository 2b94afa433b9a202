// The parameter dialogs of the generator commands: Make Silence, Make Line,
// Make Noise, Make Block / Make Triangle (one dialog, captioned by its
// caller) and Make Sinus. Each edits a copy of its settings record; the
// caller reads it with GetProps after OK.
#pragma once

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "wave/GeneratorProps.h"
#include "wave/ui/WavePropsDialog.h"

// Holds a single value. Until ReadFields has run, GetProps returns the settings given to the
// constructor.
class TDlgSilenceProps : public TWavePropsBottomDlg {
 public:
  TDlgSilenceProps(QWidget* owner, const TSilenceProps& settings);
  TSilenceProps GetProps() const { return props; }
  QLineEdit* editLength;

 protected:
  void ShowFields() override;
  void ReadFields() override;

 private:
  TSilenceProps props;
};

// An exponential line needs begin and end values of the same sign, neither of them 0; ReadFields
// refuses others. A linear line has no such limit.
class TDlgLineProps : public TWavePropsRightDlg {
 public:
  TDlgLineProps(QWidget* owner, const TLineProps& settings);
  TLineProps GetProps() const { return props; }
  TRadioGroup* rgrKind;
  QLineEdit* editBegin;
  QLineEdit* editEnd;
  QLineEdit* editLength;

 protected:
  void ShowFields() override;
  void ReadFields() override;

 private:
  // Filled field by field during ReadFields, so after a refused input it can already hold some new
  // values.
  TLineProps props;
};

class TDlgNoiseProps : public TWavePropsRightDlg {
 public:
  TDlgNoiseProps(QWidget* owner, const TNoiseProps& settings);
  TNoiseProps GetProps() const { return props; }
  QLineEdit* editLength;
  QLineEdit* editVolume;

 protected:
  void ShowFields() override;
  void ReadFields() override;

 private:
  TNoiseProps props;
};

// Combines three choices: frequency or time, constant or envelope middle, and the kind of length.
// The middle choice counts only in frequency mode.
class TDlgBlockTriangleProps : public TWavePropsRightDlg {
 public:
  // caption replaces the form's own "Block or Triangle".
  TDlgBlockTriangleProps(QWidget* owner, const char* caption, const TBlockTriangleProps& settings);
  TBlockTriangleProps GetProps() const { return props; }
  QLineEdit* editHeight1;
  QLineEdit* editHeight2;
  QRadioButton* optFrequency;
  QRadioButton* optTime;
  QLineEdit* editFrequency;
  QRadioButton* optMiddleConstant;
  QRadioButton* optMiddleEnvelope;
  QLineEdit* editMiddle;
  QComboBox* cboMiddleEnvelope;
  QLineEdit* editTime1;
  QLineEdit* editTime2;
  QRadioButton* optLengthNew;
  QRadioButton* optLengthSameAs;
  QRadioButton* optLengthCount;
  QLineEdit* editLengthNew;
  QComboBox* cboLengthSameAs;
  QLineEdit* editLengthCount;
  QLineEdit* editStartPosition;

 protected:
  void ShowFields() override;
  void ReadFields() override;

 private:
  TBlockTriangleProps props;
  // Positions match BloTriHorKind: optFrequency first, then optTime.
  QButtonGroup* horKind;
  // Position 0 is the constant middle, position 1 the envelope.
  QButtonGroup* middleKind;
  // Position 0 is a new length, 1 the length of another wave, 2 a count.
  QButtonGroup* lengthKind;
};

// Amplitude, frequency and start phase are always read; of length and count, only the ticked one.
class TDlgSinusProps : public TWavePropsRightDlg {
 public:
  TDlgSinusProps(QWidget* owner, const TSinusProps& settings);
  TSinusProps GetProps() const { return props; }
  QRadioButton* optLength;
  QRadioButton* optCount;
  QLineEdit* editAmplitude;
  QLineEdit* editFrequency;
  QLineEdit* editStartPhase;
  QLineEdit* editLength;
  QLineEdit* editCount;

 protected:
  void ShowFields() override;
  void ReadFields() override;

 private:
  TSinusProps props;
  // Positions match LengthKind: 0 for optLength, 1 for optCount.
  QButtonGroup* lengthKind;
};
