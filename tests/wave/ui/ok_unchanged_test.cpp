// Every parameter dialog of the wave commands and views confirmed with OK and
// nothing changed: the record it gives back shows the same in a new dialog,
// field for field (each value's number, unit and text as it was shown) and
// option for option, and the view settings write the same bytes. Values a
// text cannot hold to the last digit are among them.
#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <cstdio>
#include <memory>

#include "foundation/Files/xmlalg.h"
#include "tests/wave/ui/props_dialog_fixture.h"
#include "wave/ui/DEchoProps.h"
#include "wave/ui/DFilterProps.h"
#include "wave/ui/DGeneratorProps.h"
#include "wave/ui/DLevelProps.h"
#include "wave/ui/DMFreqProps.h"
#include "wave/ui/DTimeProps.h"
#include "wave/ui/DVoldViewProps.h"
#include "wave/ui/DWaveViewProps.h"

namespace {

using OkUnchanged = PropsDialogTest;

// What a dialog shows, control by control: texts with the value each was
// shown from, choices, checks and list selections.
std::string Shown(QWidget& dialog) {
  // Walk calls this on two dialogs of the same class and compares the two strings. The controls
  // come in the order of the widget tree, which is the same for both, so a difference points to a
  // changed value and the object name on the line tells which control it was.
  std::string out;
  for (QWidget* w : dialog.findChildren<QWidget*>()) {
    const std::string name = w->objectName().toStdString();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      // An editable combo has a line edit as its child, and findChildren returns that one too.
      if (qobject_cast<QComboBox*>(edit->parentWidget()) != nullptr) continue;  // its combo's text
      char number[40];
      // 17 significant digits are enough to tell any two doubles apart, so a loss that the rounded
      // text hides still shows up here. An edit without the property counts as 0.
      std::snprintf(number, sizeof number, "%.17g", w->property("shownValueNumber").toDouble());
      out += name + " \"" + edit->text().toStdString() + "\" " + number + " unit " +
             std::to_string(w->property("shownValueUnit").toInt()) + "\n";
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      out += name + " #" + std::to_string(combo->currentIndex()) + " \"" + combo->currentText().toStdString() + "\"\n";
    } else if (auto* button = qobject_cast<QAbstractButton*>(w); button != nullptr && button->isCheckable()) {
      out += name + (button->isChecked() ? " on\n" : " off\n");
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
      out += name + " row " + std::to_string(list->currentRow()) + "\n";
    }
  }
  return out;
}

struct Walked {
  std::string first, again;  // shown before OK, and by a new dialog on what OK gave
  // 0 is QDialog::Rejected, so a walk that never ran cannot pass for an accepted one.
  int result = 0;
  std::vector<std::string> boxes;
};

// Opens a dialog on props, OK without a change, then a new one on the record
// the first gave back.
template <class Dialog, class Props>
Walked Walk(OkUnchanged& test, const std::function<Dialog*(const Props&)>& make, const Props& props) {
  Walked walked;
  // The maker returns a new dialog without a parent, so the pointer here is its sole owner.
  std::unique_ptr<Dialog> dialog(make(props));
  walked.result = test.Run<Dialog>(*dialog, [&](Dialog& d) {
    // Taken before the click, while the dialog still shows what it was given.
    walked.first = Shown(d);
    d.OKBtn->click();
  });
  // The first dialog stays alive until the end of the walk, so its record can still be read here
  // after its loop has ended.
  std::unique_ptr<Dialog> again(make(dialog->GetProps()));
  test.Run<Dialog>(*again, [&](Dialog& d) {
    walked.again = Shown(d);
    // The second dialog is there only to be looked at, so Cancel closes it without another round
    // of reading the edits.
    d.CancelBtn->click();
  });
  return walked;
}

// Only the dialog type is named at the call, the props type follows from the argument. Nothing is
// opened yet: the record is copied into the closure and the dialogs are built when the test calls
// it.
template <class Dialog, class Props>
std::function<Walked(OkUnchanged&)> Case(Props props) {
  return [props](OkUnchanged& test) {
    // The template arguments are spelled out because a lambda cannot be matched to the
    // std::function parameter by deduction.
    return Walk<Dialog, Props>(test, [](const Props& p) { return new Dialog(nullptr, p); }, props);
  };
}
// For dialogs that take a caption before the record. Only the pointer is kept, so the caption must
// outlive the case, as a string literal does.
template <class Dialog, class Props>
std::function<Walked(OkUnchanged&)> CaseCaptioned(const char* caption, Props props) {
  return [caption, props](OkUnchanged& test) {
    return Walk<Dialog, Props>(test, [caption](const Props& p) { return new Dialog(nullptr, caption, p); }, props);
  };
}
// For dialogs with one extra argument between parent and record, such as the false of Change
// Volume or the 1.0 of Rotate.
template <class Dialog, class Props, class Arg>
std::function<Walked(OkUnchanged&)> CaseWith(Arg arg, Props props) {
  return [arg, props](OkUnchanged& test) {
    return Walk<Dialog, Props>(test, [arg](const Props& p) { return new Dialog(nullptr, arg, p); }, props);
  };
}

// Has no finite decimal form, so any shown text rounds it. A dialog that read the text back at OK
// without need would return a different number.
const double third = 1.0 / 3.0;

}  // namespace

TEST_F(OkUnchanged, EveryWaveCommandDialogGivesBackWhatItShowed) {
  TSilenceProps silence;
  silence.Length = TimeValue(third, EHMS, VDPositiveNotZero);
  TLineProps line;
  line.LineKind = 1;
  line.BeginValue = WaveValueValue(12345);
  line.EndValue = WaveValueValue(7);
  line.Length = TimeValue(2 * third, EHS, VDPositiveNotZero);
  TNoiseProps noise;
  noise.Volume = WaveValueValue(-7);
  TBlockTriangleProps block;
  // A period of 1/3000 s, that is 3000 Hz. The frequency is a round number while the stored period
  // is not.
  block.Frequency = PeriodValue(third / 1000);
  block.Middle = FactorValue(third, EHPerc, VDNegOneInclPosOneIncl);
  block.Time1 = TimeValue(third / 100, EHMS, VDPositiveNotZero);
  TBlockTriangleProps triangle;
  triangle.BloTriHorKind = bloTriTime;
  triangle.LengthKind = 2;
  // 10/3, so a plain number without a percent sign gets an endless fraction as well.
  triangle.LengthCount = FactorValue(10 * third, EHNone, VDPositiveNotZero);
  TSinusProps sinus;
  // The period of 440.7 Hz, a reciprocal that is inexact as a double.
  sinus.Frequency = PeriodValue(1 / 440.7);
  sinus.StartPhase = FactorValue(third, EHAngle, VDNegOneInclPosOneIncl);
  sinus.LengthKind = 1;
  TVolumeProps volume;
  volume.VolumeFactor = FactorValue(third, EHPerc, VDAllValues);
  TRotateProps rotate;
  rotate.ByFactor = false;
  // A third of a second stays below the 1.0 passed to the Rotate dialog, otherwise OK would be
  // refused.
  rotate.Time = TimeValue(third, EHMS, VDAllValues);
  THighLowProps high;
  high.FreqConstant = PeriodValue(1 / 3000.3);
  high.VolumeFactor = FactorValue(third, EHPerc, VDZeroExclOneExcl);
  TRollOutProps rollOut;
  rollOut.SelSeconds = 0.75;
  TTempoPitchProps tempoPitch;
  tempoPitch.SelSeconds = third;
  // The distort envelope is an open wave.
  auto envelopeWave = MonoDoc(Ramp(10));
  lister.waves = {{"Wave 1", envelopeWave.get()}};
  TDistortProps distort;
  // Distort refuses OK without a wave, so unlike the other dialogs it cannot be walked with its
  // default record. The reference gets both the name and the document that the lister offers under
  // that name.
  distort.DistortEnvelope = unitUnitWave("Wave 1");
  distort.DistortEnvelope.SetDocument(envelopeWave.get());
  TShiftProps shift;
  shift.DiffTimeLeft = TimeValue(third / 1000, EHMS, VDAllValues);
  // The closures copy the records, but the distort record and the lister point to envelopeWave,
  // which therefore has to live until the loop is done.
  const std::pair<const char*, std::function<Walked(OkUnchanged&)>> cases[] = {
      {"Make Silence, default", Case<TDlgSilenceProps>(TSilenceProps())},
      {"Make Silence", Case<TDlgSilenceProps>(silence)},
      {"Make Line", Case<TDlgLineProps>(line)},
      {"Make Noise", Case<TDlgNoiseProps>(noise)},
      {"Make Block", CaseCaptioned<TDlgBlockTriangleProps>("Make Block", block)},
      {"Make Triangle", CaseCaptioned<TDlgBlockTriangleProps>("Make Triangle", triangle)},
      {"Make Sinus", Case<TDlgSinusProps>(sinus)},
      {"Change Volume", CaseWith<TDlgVolumeProps>(false, volume)},
      {"Move Wave Vertically", Case<TDlgUpProps>(TUpProps())},
      {"Rotate", CaseWith<TDlgRotateProps>(1.0, rotate)},
      {"Block", Case<TDlgBlockProps>(TBlockProps())},
      {"Mix Left Right", Case<TDlgLeftRightProps>(TLeftRightProps())},
      {"Balance", Case<TDlgBalanceProps>(TBalanceProps())},
      {"Mix", Case<TDlgMixProps>(TMixProps())},
      {"Distort", Case<TDlgDistortProps>(distort)},
      {"Resonant Filter", CaseCaptioned<TDlgResNotchProps>("Resonant Filter", TResNotchProps())},
      {"Notch Filter", CaseCaptioned<TDlgResNotchProps>("Notch Filter", TResNotchProps())},
      {"High Filter", CaseCaptioned<TDlgHighLowProps>("High Filter", high)},
      {"Low Filter", CaseCaptioned<TDlgHighLowProps>("Low Filter", THighLowProps())},
      {"Block Filter", Case<TDlgBlockFilterProps>(TBlockFilterProps())},
      {"Roll in", Case<TDlgRollInProps>(TRollInProps())},
      {"Roll out", Case<TDlgRollOutProps>(rollOut)},
      {"Change Length", Case<TDlgLengthProps>(TLengthProps())},
      {"Pitch Tempo", Case<TDlgTempoPitchProps>(tempoPitch)},
      {"Move Wave Horizontally", CaseWith<TDlgShiftProps>(2, shift)},
      {"Period Echo", Case<TDlgPerEchoProps>(TPerEchoProps())},
      {"Random Echo", Case<TDlgRandomEchoProps>(TRandomEchoProps())},
      {"Multi Frequency", Case<TDlgMFreqProps>(TMFreqProps())},
  };
  for (const auto& [name, walk] : cases) {
    SCOPED_TRACE(name);
    // Cleared for each case, so that a box is reported under the dialog that raised it.
    sink.clear();
    const Walked walked = walk(*this);
    EXPECT_EQ(walked.result, QDialog::Accepted);
    EXPECT_EQ(walked.again, walked.first);
    // No box is expected, and each one that does appear is reported as a failure with its own
    // text.
    for (const std::string& m : Messages()) ADD_FAILURE() << m;
  }
}

// The view settings are stored in the shadow file: OK without a change
// writes the same elements.
TEST_F(OkUnchanged, TheViewDialogsWriteTheSameSettings) {
  auto text = [](TXMLComplexElement* element) {
    // Takes ownership of the element that ToXML returned, so it is freed once its text has been
    // made.
    std::unique_ptr<TXMLComplexElement> root(element);
    return XMLFileText(root.get(), "_v1");
  };
  TWaveViewProps wave;
  wave.ValuesPerPixel = IntegerValue(7, VDPositiveNotZero);
  wave.Strength = FactorValue(third, EHNone, VDPositiveNotZero);
  wave.EnvelopeStrength = FactorValue(third, EHPerc, VDZeroInclOneIncl);
  TDlgWaveViewProps waveDialog(nullptr, wave, nullptr);
  EXPECT_EQ(Run<TDlgWaveViewProps>(waveDialog, [](TDlgWaveViewProps& d) { d.OKBtn->click(); }),
            QDialog::Accepted);
  // Compared as text, so any changed number, unit or element shows. The original record is written
  // by the same lambda, which makes the version string equal on both sides.
  EXPECT_EQ(text(waveDialog.GetProps().ToXML()), text(wave.ToXML()));

  TVoldViewProps volume;
  // Times given with frequency units: 1/3000.3 s corresponds to 3.0003 kHz, and the third / 10
  // below is 1/30 s, or 30 Hz.
  volume.TimeTop = TimeValue(1 / 3000.3, EHKHZ, VDPositiveNotZero);
  volume.TimeBottom = TimeValue(third / 10, EHHZ, VDPositiveNotZero);
  volume.YWidth = FactorValue(third, EHNone, VDPositiveNotZero);
  TDlgVoldViewProps volumeDialog(nullptr, volume, nullptr, 44100, 800, 101, 2);
  EXPECT_EQ(Run<TDlgVoldViewProps>(volumeDialog, [](TDlgVoldViewProps& d) { d.OKBtn->click(); }),
            QDialog::Accepted);
  EXPECT_EQ(text(volumeDialog.GetProps().ToXML()), text(volume.ToXML()));
  // Covers both dialogs, as the sink is not cleared between them.
  EXPECT_TRUE(Messages().empty());
}
