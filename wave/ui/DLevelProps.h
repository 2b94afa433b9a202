// The parameter dialogs of the commands that change the level or the
// channels of a wave: Change Volume, Move Wave Vertically, Rotate, Block,
// Mix Left Right, Balance, Mix and Distort. Each edits a copy of its
// settings record; the caller reads it with GetProps after OK.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "wave/LevelProps.h"
#include "wave/ui/WavePropsDialog.h"

class TDlgVolumeProps : public TWavePropsRightDlg {
 public:
  // drawing: the document draws by hand, so only a constant factor can be
  // chosen (the envelope controls stay disabled).
  TDlgVolumeProps(QWidget* owner, bool drawing, const TVolumeProps& settings);
  TVolumeProps GetProps() const { return props; }
  QRadioButton* optConstant;
  QRadioButton* optEnvelope;
  QLineEdit* editVolume;
  QComboBox* cboUnitWave;
  TRadioGroup* rgrUseEnvelop;

 protected:
  void ShowFields() override;
  void ReadFields() override;

 private:
  TVolumeProps props;
  QButtonGroup* volumeKind;
};

class TDlgUpProps : public TWavePropsBottomDlg {
 public:
  TDlgUpProps(QWidget* owner, const TUpProps& settings);
  TUpProps GetProps() const { return props; }
  QLineEdit* editAdd;

 protected:
  void ShowFields() override;
  void ReadFields() override;

 private:
  TUpProps props;
};

class TDlgRotateProps : public TWavePropsRightDlg {
 public:
  // seconds: the length of the range the command rotates.
  TDlgRotateProps(QWidget* owner, double seconds, const TRotateProps& settings);
  TRotateProps GetProps() const { return props; }
  TRadioGroup* rgrShift;
  QRadioButton* optFactor;
  QRadioButton* optTime;
  QLineEdit* editFactor;
  QLineEdit* editTime;
  double SoundSeconds;

 protected:
  void ShowFields() override;
  void ReadFields() override;

 private:
  TRotateProps props;
  QButtonGroup* amountKind;
};

class TDlgBlockProps : public TWavePropsRightDlg {
 public:
  TDlgBlockProps(QWidget* owner, const TBlockProps& settings);
  TBlockProps GetProps() const { return props; }
  QRadioButton* optHorNoChange;
  QRadioButton* optHorCount;
  QRadioButton* optHorTime;
  QRadioButton* optVertNoChange;
  QRadioButton* optVertCount;
  QRadioButton* optVertHeight;
  QLineEdit* editHorCount;
  QLineEdit* editHorTime;
  QLineEdit* editVertCount;
  QLineEdit* editVertHeight;

 protected:
  void ShowFields() override;
  void ReadFields() override;

 private:
  TBlockProps props;
  QButtonGroup* horKind;
  QButtonGroup* vertKind;
};

class TDlgLeftRightProps : public TWavePropsRightDlg {
 public:
  TDlgLeftRightProps(QWidget* owner, const TLeftRightProps& settings);
  TLeftRightProps GetProps() const { return props; }
  QLineEdit* editLeft2Left;
  QLineEdit* editLeft2Right;
  QLineEdit* editRight2Left;
  QLineEdit* editRight2Right;
  QComboBox* cboExample;
  QPushButton* btnInvert;
  // Edit changes still to come from writing an example into the edits; they
  // keep the example shown.
  int PendingExampleEdits = 0;

  void cboExampleChange();
  void editLR2LRChange();
  void btnInvertClick();

 protected:
  void ShowFields() override;
  void ReadFields() override;

 private:
  void ShowMatrix(const TLeftRightProps& matrix);
  void ReadMatrix(bool& ok, TLeftRightProps& matrix);
  TLeftRightProps props;
};

class TDlgBalanceProps : public TWavePropsRightDlg {
 public:
  TDlgBalanceProps(QWidget* owner, const TBalanceProps& settings);
  TBalanceProps GetProps() const { return props; }
  QRadioButton* optDirConstant;
  QRadioButton* optDirEnvelope;
  QLineEdit* editDirConstant;
  QComboBox* cboDirEnvelope;
  QCheckBox* chkTimeDiff;
  TRadioGroup* rgrVolume;

 protected:
  void ShowFields() override;
  void ReadFields() override;

 private:
  TBalanceProps props;
  QButtonGroup* dirKind;
};

class TDlgMixProps : public TWavePropsRightDlg {
 public:
  TDlgMixProps(QWidget* owner, const TMixProps& settings);
  TMixProps GetProps() const { return props; }
  TRadioGroup* rgrPlace;

 protected:
  void ShowFields() override;
  void ReadFields() override;

 private:
  TMixProps props;
};

class TDlgDistortProps : public TWavePropsBottomDlg {
 public:
  TDlgDistortProps(QWidget* owner, const TDistortProps& settings);
  TDistortProps GetProps() const { return props; }
  QComboBox* cboDistortEnvelope;

 protected:
  void ShowFields() override;
  void ReadFields() override;

 private:
  TDistortProps props;
};
