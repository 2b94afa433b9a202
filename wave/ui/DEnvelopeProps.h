// The "Envelope Properties" dialog: edits the envelope of a wave document,
// the settings by which the wave, used as an envelope, yields values: the
// function it is meant for, the kind of values, the curve, and the top and
// bottom values (or the tangent value of the arc-tangent curve). When the
// values keep their kind it can convert the wave's samples so that they keep
// yielding the same values. OK with the modal result OK means the envelope
// changed; the caller then marks the document's settings changed.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "sound/Envelope.h"
#include "widgets/OKBottomDlg.h"

class TUnitWave;

class TDlgEnvelopeProps : public TOKHelpBottomDlg {
 public:
  // document may be null (nothing to convert); envelope is the one edited,
  // normally the document's own.
  TDlgEnvelopeProps(QWidget* owner, TUnitWave* document, TEnvelope* envelope);

  QLabel* Label1;
  QComboBox* cboEnvFunction;
  QLabel* Label2;
  QComboBox* cboValueType;
  QLabel* Label5;
  QComboBox* cboValueDistribution;
  QLabel* lblValue1;
  QLineEdit* editValueTop;
  QLineEdit* editValueTan;
  QLabel* lblValue2;
  QLineEdit* editValueBottom;
  QCheckBox* chkConvertWave;

  void FormShow() override;
  void cboValueTypeChange();
  void cboValueDistributionChange();
  void OKBtnClick();
  // The last OK converted the document's samples (or drawing nodes): the
  // wave itself changed, not only its settings.
  bool WaveConverted() const { return converted; }

  // The declared kind whose kinds the value-type list offers (Continue).
  static constexpr TValueKind declaredKind = GHDContinue;

 private:
  void LayoutForDistribution(int distribution);
  // Asks before converting the wave; false when the user cancelled.
  bool ConfirmConversion(const TEnvelope& newEnvelope, bool& convert);

  TUnitWave* document;
  TEnvelope* envelope;
  bool converted = false;
};

// The dialog made at start-up (never shown; each use makes its own).
extern TDlgEnvelopeProps* DlgEnvelopeProps;

// Whether the ranges of two envelopes overlap (an arc-tangent curve always
// does): only then can a wave be converted between them.
bool EnvelopeRangesOverlap(const TEnvelope& oldEnvelope, const TEnvelope& newEnvelope);
