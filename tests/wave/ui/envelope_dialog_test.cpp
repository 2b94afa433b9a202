// The "Envelope Properties" dialog on a wave document: what it shows, the
// checks of OK, the questions before a conversion and the conversion itself.
#include <gtest/gtest.h>

#include <QApplication>

#include "foundation/Files/xmlalg.h"
#include "foundation/Values/ValueCombos.h"
#include "platform/modaldialog.h"
#include "platform/questionbox.h"
#include "tests/support/screenshots.h"
#include "tests/wave/wave_fixture.h"
#include "wave/ui/DEnvelopeProps.h"

namespace {

// Tries the three widget types in turn. A null pointer or any other widget gives an empty string,
// so a comparison with real text then fails as an ordinary expectation instead of crashing the
// test.
std::string Text(const QWidget* w) {
  if (auto* edit = qobject_cast<const QLineEdit*>(w)) return edit->text().toStdString();
  if (auto* combo = qobject_cast<const QComboBox*>(w)) return combo->currentText().toStdString();
  if (auto* label = qobject_cast<const QLabel*>(w)) return label->text().toStdString();
  return "";
}

// Selects by the text the user reads, so a test does not depend on the order of the entries. The
// ASSERT leaves only this function when the text is missing; the caller goes on with the old
// selection and the failure already recorded.
void Choose(QComboBox* combo, const char* text) {
  const int index = combo->findText(text);
  ASSERT_GE(index, 0) << text;
  combo->setCurrentIndex(index);
}

// Answers the questions in turn and keeps what was asked.
class Answers {
 public:
  // The hook captures this, so the object must stay where it is for as long as the hook is
  // installed. It is meant to live as a local beside the dialog it answers for.
  explicit Answers(std::vector<TQuestionAnswer> answers) : answers_(std::move(answers)) {
    previous_ = SetQuestionAnswerHook([this](const std::string& text, const std::string& caption, TQuestionButtons b) {
      // The caption comes first, then one space, then the text. The expected constants below are
      // written in that joined form.
      asked.push_back(caption + " " + text);
      buttons.push_back(b);
      // A question beyond the prepared list is answered with Cancel and has already been recorded
      // above, so an unexpected question shows up in asked. Answers({}) uses this to state that no
      // question should come.
      if (answers_.empty()) return TQuestionAnswer::cancel;
      const TQuestionAnswer a = answers_.front();
      answers_.erase(answers_.begin());
      return a;
    });
  }
  // Puts back the hook found at construction. Two objects in one scope are destroyed in reverse
  // order, so the later one hands back to the earlier one and that one to the original hook.
  ~Answers() { SetQuestionAnswerHook(previous_); }
  std::vector<std::string> asked;
  std::vector<TQuestionButtons> buttons;

 private:
  // Used up from the front, one entry for each question.
  std::vector<TQuestionAnswer> answers_;
  TQuestionAnswerHook previous_;
};

const char* const noOverlap =
    "Apply new Envelope Settings. Conversion of the Wave is impossible, because the old and new range do not overlap.";
const char* const drawNodes =
    "Convert Envelope. Interpolation between DrawNodes has another effect when changing the vertical distribution. "
    "Do you still want to convert the wave of the envelope?";
const char* const outOfRange =
    "Convert Envelope. Some values become Out of Range. Do you still want to convert the wave of the envelope?";

class EnvelopeDialogTest : public WaveDocTest {
 protected:
  // Shows the dialog on the document's envelope, lets fill() set its
  // controls, presses OK and tells whether it closed.
  bool Ok(TUnitWave* doc, const std::function<void(TDlgEnvelopeProps&)>& fill) {
    // The dialog works on the document's own envelope, so after an accepted OK the tests read the
    // new settings straight from doc->Envelope.
    TDlgEnvelopeProps dialog(nullptr, doc, &doc->Envelope);
    dialog.show();
    fill(dialog);
    // click() runs the connected handlers before it returns, so the visibility on the next line
    // already tells whether OK was accepted.
    dialog.OKBtn->click();
    const bool closed = !dialog.isVisible();
    if (!closed) {
      // A refused close keeps the inputs; Cancel then closes.
      dialog.CancelBtn->click();
      EXPECT_FALSE(dialog.isVisible());
    }
    return closed;
  }
  // The texts go in exactly as given, units included, so a case can pass "300 %" as well as an
  // unreadable "zz" and leave the judgement to OK.
  static void Range(TDlgEnvelopeProps& d, const char* top, const char* bottom) {
    d.editValueTop->setText(top);
    d.editValueBottom->setText(bottom);
  }
  // Only message boxes arrive in the sink. Questions go through the hook of Answers, which is why
  // a case can expect a question and still demand that this list is empty.
  std::vector<std::string> Boxes() const { return Texts(sink.messages()); }
};
}  // namespace

TEST_F(EnvelopeDialogTest, ShowsTheDefaultEnvelopeAndSwitchesLayoutWithTheCurve) {
  auto doc = MonoDoc(Ramp(10));
  TDlgEnvelopeProps dialog(nullptr, doc.get(), &doc->Envelope);
  // Children of a window that is not shown report isVisible() as false, so without show() the
  // visibility checks below would mean nothing.
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Envelope Properties");
  EXPECT_EQ(dialog.size(), QSize(350, 253));
  EXPECT_FALSE(dialog.HelpBtn->isVisible());
  EXPECT_EQ(dialog.OKBtn->pos(), QPoint(102, 220));
  EXPECT_EQ(dialog.cboValueType->geometry().topLeft(), QPoint(144, 48));
  EXPECT_EQ(Text(dialog.editValueTop), "1");
  EXPECT_EQ(Text(dialog.editValueBottom), "-1");
  EXPECT_EQ(Text(dialog.editValueTan), "1");
  EXPECT_EQ(Text(dialog.cboValueType), "Factor");
  EXPECT_EQ(Text(dialog.cboValueDistribution), "Linear");
  EXPECT_EQ(Text(dialog.cboEnvFunction), "Volume Factor");
  EXPECT_FALSE(dialog.cboValueType->isEditable());
  std::vector<std::string> kinds;
  for (int i = 0; i < dialog.cboValueType->count(); ++i)
    kinds.push_back(dialog.cboValueType->itemText(i).toStdString());
  // The whole list is compared, so order and spelling both count: the texts are matched letter by
  // letter, and the row number is what ValueKindOfComboIndex turns into a kind.
  EXPECT_EQ(kinds, (std::vector<std::string>{"Factor", "Balance Angle", "Fysical Length", "Fysical Speed", "Time",
                                             "Frequency", "Wave Value", "Wave Position Count", "Memory", "Weight"}));
  EXPECT_EQ(dialog.cboValueDistribution->itemText(2), "Linear Repricoke");
  EXPECT_EQ(dialog.cboEnvFunction->count(), 8);
  EXPECT_TRUE(dialog.editValueTop->isVisible());
  EXPECT_FALSE(dialog.editValueTan->isVisible());
  EXPECT_EQ(Text(dialog.lblValue1), "Top Value");
  EXPECT_TRUE(dialog.chkConvertWave->isVisible());
  SaveScreenshot(dialog, "envelope_dialog.png");
  // Arc Tangens needs one value instead of two. The top and bottom fields and the second label go,
  // the tangent field appears, and the first label stays but changes its text.
  Choose(dialog.cboValueDistribution, "Arc Tangens");
  EXPECT_FALSE(dialog.editValueTop->isVisible());
  EXPECT_FALSE(dialog.editValueBottom->isVisible());
  EXPECT_FALSE(dialog.lblValue2->isVisible());
  EXPECT_TRUE(dialog.editValueTan->isVisible());
  EXPECT_EQ(Text(dialog.lblValue1), "Tan Value (at 45 degrees)");
  SaveScreenshot(dialog, "envelope_dialog_arc_tangens.png");
  // Going on to Log shows that the switch works both ways: the two-value layout and the first
  // label's old text must come back.
  Choose(dialog.cboValueDistribution, "Log");
  EXPECT_TRUE(dialog.editValueBottom->isVisible());
  EXPECT_EQ(Text(dialog.lblValue1), "Top Value");
}

TEST_F(EnvelopeDialogTest, ConvertingIsOfferedOnlyForTheCurrentKind) {
  auto doc = MonoDoc(Ramp(10));
  for (TValueKind current : {GHDFactor, GHDFysicalLength}) {
    // Set before the dialog is built, so that it opens with this kind as the current one. Two
    // different kinds are tried because with Factor alone a check against a fixed kind would pass
    // too.
    doc->Envelope.ValueKind = static_cast<signed char>(current);
    TDlgEnvelopeProps dialog(nullptr, doc.get(), &doc->Envelope);
    dialog.show();
    for (int i = 0; i < dialog.cboValueType->count(); ++i) {
      dialog.cboValueType->setCurrentIndex(i);
      // The expected visibility is worked out for each row by translating the row into its kind.
      // With Frequency selected on a Factor envelope, for instance, the check box must be hidden.
      EXPECT_EQ(dialog.chkConvertWave->isVisible(), ValueKindOfComboIndex(i, GHDContinue, true) == current) << i;
    }
    // The loop ends on the last row, so this returns to the current kind and checks that the box
    // appears again after having been hidden.
    Choose(dialog.cboValueType, ValueKindName(current).c_str());
    EXPECT_TRUE(dialog.chkConvertWave->isVisible());
  }
}

TEST_F(EnvelopeDialogTest, WrongInputsShowOneBoxAndKeepTheDialogOpen) {
  struct Case {
    const char* what;
    const char* curve;
    const char* top;
    const char* bottom;
    const char* tan;
    std::string box;
  };
  // Each row has one fault and harmless values elsewhere: the tangent rows keep 1 and -1 as range,
  // the log rows keep tangent 1. Log of 0 and 1 must name the field that holds the zero instead of
  // complaining about signs, while -2 and 3 give the message about signs.
  const Case cases[] = {
      {"log of opposite signs", "Log", "1", "-1", "1",
       "Both \"Top Value\" and \"Bottom Value\" must be positive or negative."},
      {"reciprocal of opposite signs", "Linear Repricoke", "-2", "3", "1",
       "Both \"Top Value\" and \"Bottom Value\" must be positive or negative."},
      {"log of zero", "Log", "0", "1", "1", "In Top Value: Value must be not 0."},
      {"a bottom that is no number", "Linear", "1", "zz", "1", "In Bottom Value: Input has no digits."},
      {"tangent zero", "Arc Tangens", "1", "-1", "0", "\"Tan Value\" must not be zero."},
      {"tangent no number", "Arc Tangens", "1", "-1", "zz", "In Tan Value: Input has no digits."},
  };
  auto doc = MonoDoc(Ramp(10));
  // A copy, since the dialog is given a pointer to the document's envelope and could change it in
  // place.
  const TEnvelope before = doc->Envelope;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The sink keeps its messages between cases, and the check below demands exactly one box.
    sink.clear();
    EXPECT_FALSE(Ok(doc.get(), [&c](TDlgEnvelopeProps& d) {
      Choose(d.cboValueDistribution, c.curve);
      Range(d, c.top, c.bottom);
      d.editValueTan->setText(c.tan);
    }));
    EXPECT_EQ(Boxes(), std::vector<std::string>{c.box});
    // Ok() pressed Cancel after the refusal, so this covers both: neither the failed OK nor the
    // Cancel may leave part of the inputs in the envelope.
    EXPECT_TRUE(doc->Envelope == before);
  }
}

TEST_F(EnvelopeDialogTest, OKTakesTheNewSettingsAndConvertsTheWaveWhenItFits) {
  const Samples samples{-32767, -16000, 0, 8000, 32767};
  auto doc = MonoDoc(samples);
  // Asks for the conversion from the start. Without it OK only takes the settings and leaves the
  // samples alone, as the last test of this dialog shows.
  doc->Envelope.ConvertEnvelopeWave = true;
  // OK overwrites the document's envelope, and the comparison below needs the old and the new one
  // together.
  const TEnvelope oldEnvelope = doc->Envelope;
  Answers answers({});
  ASSERT_TRUE(Ok(doc.get(), [](TDlgEnvelopeProps& d) {
    Choose(d.cboEnvFunction, "Pitch Factor");
    // The new range from 3 down to -2 contains the old one from 1 to -1, so every sample still
    // fits and no question is due. "300 %" also checks that the number 3 and the percent unit are
    // kept apart.
    Range(d, "300 %", "-2");
  }));
  EXPECT_TRUE(answers.asked.empty());
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(doc->Envelope.EnvelopeFunction, envelopePitchFactor);
  EXPECT_DOUBLE_EQ(doc->Envelope.ValueTop.GetValue(), 3);
  EXPECT_EQ(doc->Envelope.ValueTop.GetUnit(), EHPerc);
  EXPECT_DOUBLE_EQ(doc->Envelope.ValueBottom.GetValue(), -2);
  EXPECT_TRUE(doc->Envelope.ConvertEnvelopeWave);
  // The same samples as the sound operation gives on a copy.
  SoundPtr copy = Mono(samples);
  copy->ConvertEnvelopeWave(&oldEnvelope, &doc->Envelope);
  EXPECT_EQ(Left(*doc->GetSound()), Left(*copy));
  // Guards the comparison above, which would also hold if both conversions did nothing. The value
  // 1 stood at the top of the old range and lies only three fifths of the way up from -2 to 3, so
  // the samples must differ.
  EXPECT_NE(Left(*doc->GetSound()), samples);
}

// OK with nothing changed keeps every value in its own unit, those of the
// fields the distribution does not show too: the shadow file would hold the
// same bytes.
TEST_F(EnvelopeDialogTest, OKWithNothingChangedKeepsTheShadowBytes) {
  // One third has no finite decimal form, so a value that went through its displayed text and back
  // would lose digits and change the shadow text.
  const double third = 1.0 / 3.0;
  auto envelope = [](TValueKind kind, int distribution, TSountoryValue top, TSountoryValue bottom,
                     TSountoryValue tan) {
    TEnvelope e;
    e.ValueKind = static_cast<signed char>(kind);
    e.ValueDistribution = static_cast<signed char>(distribution);
    e.SetValueTop(top);
    e.SetValueBottom(bottom);
    e.SetValueTan(tan);
    return e;
  };
  // The rows also fill the fields their distribution hides. The log row carries tangent 0, which
  // OK refuses under Arc Tangens but must let pass here, and the arc tangens row has a top without
  // unit beside a bottom in percent.
  const std::pair<const char*, TEnvelope> cases[] = {
      {"the default", TEnvelope()},
      {"times of many digits", envelope(GHDTime, valueLinear, TSountoryValue(third, GHDTime, EHS),
                                        TSountoryValue(-2e-6, GHDTime, EHMS), TSountoryValue(1.5, GHDTime, EHS))},
      {"arc tangens", envelope(GHDFactor, valueArcTan, TSountoryValue(2, GHDFactor, EHNone),
                               TSountoryValue(-0.5, GHDFactor, EHPerc), TSountoryValue(third, GHDFactor, EHPerc))},
      {"log", envelope(GHDFrequency, valueLog, TSountoryValue(1 / 440.3, GHDFrequency, EHHZ),
                       TSountoryValue(1 / 3000.0, GHDFrequency, EHKHZ), TSountoryValue(0, GHDFrequency, EHHZ))},
  };
  for (const auto& [name, e] : cases) {
    SCOPED_TRACE(name);
    auto doc = MonoDoc(Ramp(10));
    doc->Envelope = e;
    // Builds the XML anew on each call from the document held by reference, so the call after OK
    // sees whatever OK wrote. The unique_ptr frees the tree once its text is taken.
    auto shadow = [&doc] {
      std::unique_ptr<TXMLComplexElement> root(doc->ShadowToXML());
      return XMLFileText(root.get(), xmlSuffixUnitWave);
    };
    const std::string before = shadow();
    Answers answers({});
    ASSERT_TRUE(Ok(doc.get(), [](TDlgEnvelopeProps&) {}));
    EXPECT_EQ(shadow(), before);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(answers.asked.empty());
  }
}

TEST_F(EnvelopeDialogTest, QuestionsBeforeAConversion) {
  struct Case {
    const char* what;
    bool drawing;
    const char* curve;
    const char* top;
    const char* bottom;
    std::vector<TQuestionAnswer> answers;
    std::vector<std::string> asked;
    bool closed;     // the settings were applied
    bool converted;  // the wave changed
  };
  // The old range is the default 1 to -1. 3 to 2 shares nothing with it; 2 to 1 shares the single
  // value 1, which counts as overlap, so the question is about values out of range instead. OK to
  // the first question and No to the others apply the settings without touching the wave, while
  // Cancel keeps the dialog open. In the last row the node at -16000 stands for about -0.488, just
  // inside the new bottom of -0.5, so nothing is asked.
  const Case cases[] = {
      {"no overlap, OK", false, "Linear", "3", "2", {TQuestionAnswer::ok}, {noOverlap}, true, false},
      {"no overlap, Cancel", false, "Linear", "3", "2", {TQuestionAnswer::cancel}, {noOverlap}, false, false},
      {"touching ranges overlap", false, "Linear", "2", "1", {TQuestionAnswer::yes}, {outOfRange}, true, true},
      {"out of range, No", false, "Linear", "0.5", "-0.5", {TQuestionAnswer::no}, {outOfRange}, true, false},
      {"out of range, Cancel", false, "Linear", "0.5", "-0.5", {TQuestionAnswer::cancel}, {outOfRange}, false, false},
      {"drawing with another curve, No", true, "Log", "2", "1", {TQuestionAnswer::no}, {drawNodes}, true, false},
      {"drawing with another curve, Cancel",
       true,
       "Log",
       "2",
       "1",
       {TQuestionAnswer::cancel},
       {drawNodes},
       false,
       false},
      {"drawing, Yes, then out of range",
       true,
       "Log",
       "2",
       "0.5",
       {TQuestionAnswer::yes, TQuestionAnswer::yes},
       {drawNodes, outOfRange},
       true,
       true},
      {"drawing with the same curve asks nothing", true, "Linear", "1", "-0.5", {}, {}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<TUnitWave> doc;
    if (c.drawing) {
      doc = EmptyDoc(1, 100, 2);
      doc->StartDrawing(DrawLinear);
      doc->InsertDrawNode(new TDrawNode(-16000, 0.5, 0));
      // Turns the nodes into samples before oldSamples is copied, so that a difference found later
      // comes from the dialog.
      doc->RenderDrawNodes();
    } else {
      // Samples at both ends of the scale stand for 1 and -1, which makes the narrower range 0.5
      // to -0.5 certain to lose values.
      doc = MonoDoc({-32767, -100, 100, 32767});
    }
    doc->Envelope.ConvertEnvelopeWave = true;
    const TEnvelope oldEnvelope = doc->Envelope;
    const Samples oldSamples = Left(*doc->GetSound());
    Answers answers(c.answers);
    EXPECT_EQ(Ok(doc.get(),
                 [&c](TDlgEnvelopeProps& d) {
                   Choose(d.cboValueDistribution, c.curve);
                   Range(d, c.top, c.bottom);
                 }),
              c.closed);
    EXPECT_EQ(answers.asked, c.asked);
    // Each row changes the range or the curve, so an unchanged envelope can only mean that the
    // settings were not applied.
    EXPECT_EQ(!(doc->Envelope == oldEnvelope), c.closed);
    // Checked apart from closed, because No closes the dialog with the new settings while the
    // samples stay as they were.
    EXPECT_EQ(Left(*doc->GetSound()) != oldSamples, c.converted);
    EXPECT_TRUE(Boxes().empty());
  }
  // The first question has OK and Cancel, the others Yes, No and Cancel.
  auto doc = MonoDoc({0});
  doc->Envelope.ConvertEnvelopeWave = true;
  Answers answers({TQuestionAnswer::ok});
  // Accepting this leaves the document at 3 to 2 with its single sample 0 unconverted, and the
  // next step starts from that range.
  Ok(doc.get(), [](TDlgEnvelopeProps& d) { Range(d, "3", "2"); });
  EXPECT_EQ(answers.buttons, std::vector<TQuestionButtons>{TQuestionButtons::okCancel});
  Answers yesNo({TQuestionAnswer::no});
  // 3.1 to 2.6 overlaps the present 3 to 2, so the first question is skipped. The sample 0 now
  // stands for the middle, 2.5, which is below 2.6, so the question about values out of range
  // follows.
  Ok(doc.get(), [](TDlgEnvelopeProps& d) { Range(d, "3.1", "2.6"); });
  EXPECT_EQ(yesNo.buttons, std::vector<TQuestionButtons>{TQuestionButtons::yesNoCancel});
}

TEST_F(EnvelopeDialogTest, WithoutConvertingOrWithoutADocumentNothingIsAsked) {
  auto doc = MonoDoc({-32767, 32767});
  Answers answers({});
  // 5 to 4 does not overlap 1 to -1 and would bring up the first question if converting were on.
  ASSERT_TRUE(Ok(doc.get(), [](TDlgEnvelopeProps& d) { Range(d, "5", "4"); }));
  EXPECT_DOUBLE_EQ(doc->Envelope.ValueTop.GetValue(), 5);
  TEnvelope alone;
  // An envelope without a document has no wave to convert, so even a ticked check box may not lead
  // to a question.
  TDlgEnvelopeProps dialog(nullptr, nullptr, &alone);
  int result = -1;
  // The hook operates the dialog while ShowModalDialog is running, in place of a user. The cast
  // inside is valid because this is the only dialog shown while the hook is set.
  TModalDialogHook previous = SetModalDialogHook([](QDialog* shown) {
    auto* d = static_cast<TDlgEnvelopeProps*>(shown);
    // Ticked before the kind changes to Time, since that change hides the box. The tick must still
    // reach the envelope, as checked below.
    d->chkConvertWave->setChecked(true);
    Choose(d->cboValueType, "Time");
    Range(*d, "2 s", "1 s");
    d->OKBtn->click();
  });
  result = ShowModalDialog(&dialog);
  SetModalDialogHook(previous);
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(alone.ValueKind, GHDTime);
  EXPECT_TRUE(alone.ConvertEnvelopeWave);
  EXPECT_TRUE(answers.asked.empty());
  EXPECT_EQ(Left(*doc->GetSound()), (Samples{-32767, 32767}));
}
