// Typed values shown in and read back from the controls of a dialog field.
#include "widgets/ValueControls.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "tests/support/recording_sink.h"

namespace {
// Gathers the texts of the boxes recorded since the sink was made, checking each caption on the
// way. The sink is not emptied, so a second call would return the earlier texts again. A test that
// provokes an assertion has to read the sink directly, because its caption would fail here.
std::vector<std::string> Texts(const RecordingSink& sink) {
  std::vector<std::string> texts;
  for (const RecordedMessage& m : sink.messages()) {
    EXPECT_EQ(m.caption, "Input Error");
    texts.push_back(m.text);
  }
  return texts;
}

// The parent owns the combo box, so a caller deletes nothing. Qt selects the first item added to
// an empty, non-editable combo box, so the result starts at index 0 when there are items.
QComboBox* Combo(QWidget* parent, std::initializer_list<const char*> items) {
  auto* combo = new QComboBox(parent);
  for (const char* item : items) combo->addItem(item);
  return combo;
}
}  // namespace

TEST(ValueToControl, EachKindShowsItselfInItsControl) {
  struct Case {
    const char* what;
    unitValue value;
    TValueKind declaredKind;
    bool inCombo;      // the value control is the combo box below (filled for the kind), else an edit
    std::string text;  // what the control then shows (a combo: its selected item, "" for none)
  };
  // A value without an equal item must leave the combo with nothing selected, not with a near one:
  // 44100 is in the rate list and shows "44 kHz", while 48000 is not and gives "". Direction 3
  // does the same.
  const Case cases[] = {
      {"factor in %", unitValue(GHDFactor, 0.5, EHPerc), GHDFactor, false, "50 %"},
      {"factor in % picks the equal item", unitValue(GHDFactor, 0.5, EHPerc), GHDFactor, true, "50 %"},
      {"time", unitValue(GHDTime, 0.25, EHMS), GHDTime, false, "250 ms"},
      {"a rate of the list", unitValue(GHDWaveSampleFrequency, 44100, EHNone), GHDWaveSampleFrequency, true, "44 kHz"},
      {"any other rate", unitValue(GHDWaveSampleFrequency, 48000, EHNone), GHDWaveSampleFrequency, true, ""},
      {"stereo", unitValue(GHDWaveMonoStereo, 2, EHNone), GHDWaveMonoStereo, true, "Stereo"},
      {"mono", unitValue(GHDWaveMonoStereo, 1, EHNone), GHDWaveMonoStereo, true, "Mono"},
      {"direction 2", unitValue(GHDDirection, 2, EHNone), GHDDirection, true, "Right"},
      {"direction 3", unitValue(GHDDirection, 3, EHNone), GHDDirection, true, ""},
      {"distribution", unitValue(GHDValueDistribution, 3, EHNone), GHDValueDistribution, true, "Arc Tangens"},
      {"text", unitValue(GHDString, std::string("abc")), GHDString, false, "abc"},
      {"empty", unitValue(), GHDAllValue, false, ""},
      {"a wave field shows the name", unitValue(GHDWave, std::string("Wave 1")), GHDWave, false, "Wave 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget form;
    // The edit starts with a text that no case expects, so the empty value passes only if the edit
    // is really cleared.
    auto* edit = new QLineEdit("old", &form);
    QComboBox* combo = Combo(&form, {"25 %", "50 %"});
    // Factor cases keep the two percent items made above, so 0.5 has "50 %" to match. The other
    // kinds get the choices of their own kind.
    if (c.value.GetValueKind() != GHDFactor) FillEnumValueCombo(combo, c.value.GetValueKind());
    // Starting on the first item makes a missed selection visible: the factor has to move from "25
    // %" to "50 %", and the unlisted rate has to move to no item at all.
    combo->setCurrentIndex(0);
    // The cast gives both branches a common type; a combo box pointer and a line edit pointer do
    // not convert to each other.
    QWidget* control = c.inCombo ? static_cast<QWidget*>(combo) : edit;
    ValueToControl(c.value, control, nullptr, nullptr, c.value.GetDomain(), c.declaredKind, false, c.inCombo);
    EXPECT_EQ(TypedText(control).toStdString(), c.text);
  }
}

// One sink serves the whole test, so the count of two at the end also shows that the calls before
// the two unshowable values raised no box. The controls are shared too: each step starts from what
// the last one left in them.
TEST(ValueToControl, CheckBoxesKindComboAndWhatCannotBeShown) {
  RecordingSink sink;
  QWidget form;
  auto* hasValue = new QCheckBox(&form);
  auto* flag = new QCheckBox(&form);
  auto* kinds = new QComboBox(&form);
  FillValueKindCombo(kinds, GHDWavePos, true);
  // Fatal when it fails, since the steps below need "Time" to be among the kinds offered.
  ASSERT_EQ(kinds->count(), 3);  // Factor, Time, Wave Position Count
  ValueToControl(unitValue(GHDBoolean, 1, EHNone), flag, nullptr, hasValue, VDAllValues, GHDBoolean, false, false);
  EXPECT_TRUE(flag->isChecked());
  EXPECT_TRUE(hasValue->isChecked());
  auto* edit = new QLineEdit("kept", &form);
  // The value is a wave position held as a time, so two controls change: the edit shows the number
  // with its unit, and the kind combo moves to the kind actually held.
  ValueToControl(unitValue(GHDWavePos, GHDTime, 2, EHS, VDPositive), edit, kinds, hasValue, VDPositive, GHDWavePos,
                 true, false);
  EXPECT_EQ(edit->text(), "2 s");
  EXPECT_EQ(kinds->currentText(), "Time");
  // The has-value box was ticked and the edit held "2 s", so both expectations below need a real
  // change by this call.
  ValueToControl(unitValue(), edit, nullptr, hasValue, VDAllValues, GHDAllValue, false, false);
  EXPECT_FALSE(hasValue->isChecked());
  EXPECT_EQ(edit->text(), "");
  // A wave outside a wave field, or a code that is no kind: the assertion, the control as it was.
  edit->setText("kept");
  ValueToControl(unitValue(GHDAny, GHDWave, 0, EHNone, VDAllValues), edit, nullptr, nullptr, VDAllValues, GHDAny, false,
                 false);
  ValueToControl(unitValue(GHDAny, static_cast<TValueKind>(40), 0, EHNone, VDAllValues), edit, nullptr, nullptr,
                 VDAllValues, GHDAny, false, false);
  EXPECT_EQ(edit->text(), "kept");
  const auto boxes = sink.messages();
  ASSERT_EQ(boxes.size(), 2u);
  for (const auto& box : boxes) {
    EXPECT_EQ(box.caption, "Assertion failed");
    // Only the quoted condition is looked for, so the rest of the assertion's text may change
    // without breaking this test.
    EXPECT_NE(box.text.find("\"false\""), std::string::npos);
  }
}

// Each case starts from a known value and reads one control over it. A refused input must return
// false, show exactly one box and leave the old number: "-1 s" typed over 0.5 s still leaves 0.5.
// "Rate" is the field name passed in, which is why many of the messages carry it.
TEST(ValueFromControl, ReadsValuesOrShowsOneInputError) {
  struct Case {
    const char* what;
    unitValue value;  // what the field held before
    TValueKind declaredKind;
    TValueDomain domain;
    bool mandatory;
    int hasValue;      // -1 no has-value box, else its state
    std::string text;  // the edit's text, or the combo item chosen (index in it when a number)
    int comboIndex;    // >= -1: the value control is a combo of the kind's choices at this index
    bool ok;
    std::string message;  // the one box on failure
    // Not compared when the resulting kind is empty, wave or file, so in those rows the number is
    // only a filler, such as the 3 of the optional case.
    double number;        // the number read (or kept)
    TValueKind kind;
  };
  const Case cases[] = {
      {"mandatory without value", unitValue(GHDFactor, 3, EHNone), GHDFactor, VDAllValues, true, 0, "", -2, false,
       "A value is mandatory.", 3, GHDFactor},
      {"optional without value", unitValue(GHDFactor, 3, EHNone), GHDFactor, VDAllValues, false, 0, "", -2, true, "", 3,
       GHDEmpty},
      {"rate chosen", unitValue(GHDWaveSampleFrequency, 8000, EHNone), GHDWaveSampleFrequency, VDAllValues, true, -1,
       "", 3, true, "", 44100, GHDWaveSampleFrequency},
      {"rate not chosen", unitValue(GHDWaveSampleFrequency, 8000, EHNone), GHDWaveSampleFrequency, VDAllValues, true,
       -1, "", -1, false, "Field \"Rate\" has no value.", 8000, GHDWaveSampleFrequency},
      {"mono/stereo", unitValue(GHDWaveMonoStereo, 1, EHNone), GHDWaveMonoStereo, VDAllValues, true, -1, "", 1, true,
       "", 2, GHDWaveMonoStereo},
      {"message kind not chosen", unitValue(GHDMessageKind, 1, EHNone), GHDMessageKind, VDAllValues, true, -1, "", -1,
       false, "Field \"Rate\" has no value.", 1, GHDMessageKind},
      {"wave position factor 1", unitValue(GHDWavePos), GHDWavePos, VDAllValues, true, -1, "1", -2, false,
       "In Rate: Value is too high. (maximum: less than 1 or 100 %)", 0, GHDFactor},
      {"wave position time -1 s", unitValue(GHDWavePos, GHDTime, 0.5, EHS, VDAllValues), GHDWavePos, VDAllValues, true,
       -1, "-1 s", -2, false, "In Rate: Value must be positive.", 0.5, GHDTime},
      {"wave position time", unitValue(GHDWavePos, GHDTime, 0.5, EHS, VDAllValues), GHDWavePos, VDAllValues, true, -1,
       "3 s", -2, true, "", 3, GHDTime},
      {"number against the domain", unitValue(GHDFactor, 2, EHNone), GHDFactor, VDNotZero, true, -1, "0", -2, false,
       "In Rate: Value must be not 0.", 2, GHDFactor},
      {"a text that is no number", unitValue(GHDTime, 2, EHS), GHDTime, VDAllValues, true, -1, "zz", -2, false,
       "In Rate: Input has no digits.", 2, GHDTime},
      {"wave without a name", unitValue(GHDWave, std::string("x")), GHDWave, VDAllValues, true, -1, "", -2, false,
       "Wave Field \"Rate\" has no value.", 0, GHDWave},
      {"absolute file in a relative single field", unitValue(GHDFile, std::string("")), GHDFile, VDRelativeSingle, true,
       -1, "/tmp/a.wav", -2, false,
       "Field \"Rate\" has value domain \"Relative Single\" which cannot contain entered value that has domain "
       "\"Absolute\".",
       0, GHDFile},
      {"relative single file in a relative field", unitValue(GHDFile, std::string("")), GHDFile, VDRelative, true, -1,
       "a.wav", -2, true, "", 0, GHDFile},
      {"already empty kind is taken as it is", unitValue(), GHDAllValue, VDAllValues, true, -1, "x", -2, true, "", 0,
       GHDEmpty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new sink for each case keeps the boxes of one case out of the count of the next.
    RecordingSink sink;
    QWidget form;
    QCheckBox* hasValue = nullptr;
    // With -1 the pointer stays null and the field has no has-value box; 0 gives an unticked one,
    // which reads as no value.
    if (c.hasValue >= 0) {
      hasValue = new QCheckBox(&form);
      hasValue->setChecked(c.hasValue != 0);
    }
    QWidget* control = nullptr;
    // An index of -2 means an edit holding the case's text, -1 a combo with nothing chosen, and 0
    // or more the item at that index. The text is not used for a combo: the chosen rate comes from
    // index 3 alone, which reads as 44100.
    if (c.comboIndex >= -1) {
      auto* combo = new QComboBox(&form);
      FillEnumValueCombo(combo, c.value.GetValueKind());
      combo->setCurrentIndex(c.comboIndex);
      control = combo;
    } else {
      control = new QLineEdit(QString::fromLatin1(c.text.c_str()), &form);
    }
    // The reading writes into its argument, so it works on a copy that still holds what the field
    // had before.
    unitValue value = c.value;
    EXPECT_EQ(ValueFromControl(value, control, nullptr, hasValue, c.domain, c.declaredKind, c.mandatory, "Rate"), c.ok);
    const std::vector<std::string> boxes = Texts(sink);
    if (c.ok) {
      EXPECT_TRUE(boxes.empty());
    } else {
      // Comparing the whole list checks the number of boxes and the wording together.
      EXPECT_EQ(boxes, std::vector<std::string>{c.message});
    }
    EXPECT_EQ(value.GetValueKind(), c.kind);
    if (c.kind != GHDEmpty && c.kind != GHDWave && c.kind != GHDFile) EXPECT_DOUBLE_EQ(value.GetValue(), c.number);
    if (c.ok && (c.kind == GHDFile)) EXPECT_EQ(value.GetText(), c.text);
  }
}

// The two readings of the edit depend on their order: the first turns the value into a time
// through the kind combo, and the second shows that this kind survives when the combo has no
// choice.
TEST(ValueFromControl, TheKindComboChoosesTheKindAndCheckBoxesReadAsFlags) {
  RecordingSink sink;
  QWidget form;
  auto* kinds = new QComboBox(&form);
  FillValueKindCombo(kinds, GHDWavePos, true);
  kinds->setCurrentIndex(1);  // Time
  auto* edit = new QLineEdit("20 ms", &form);
  unitValue value(GHDWavePos);
  ASSERT_TRUE(ValueFromControl(value, edit, kinds, nullptr, VDAllValues, GHDWavePos, true, "Length"));
  EXPECT_EQ(value.GetValueKind(), GHDTime);
  // The number is held in seconds and the typed unit is kept beside it: 20 ms is stored as 0.02
  // with the unit EHMS.
  EXPECT_DOUBLE_EQ(value.GetValue(), 0.02);
  EXPECT_EQ(value.GetUnit(), EHMS);
  // No position chosen: the kind stays.
  kinds->setCurrentIndex(-1);
  edit->setText("0.5 s");
  ASSERT_TRUE(ValueFromControl(value, edit, kinds, nullptr, VDAllValues, GHDWavePos, true, "Length"));
  EXPECT_EQ(value.GetValueKind(), GHDTime);
  auto* flag = new QCheckBox(&form);
  flag->setChecked(true);
  // Starts at 0, so the 1 expected below can only come from the ticked box.
  unitValue boolean(GHDBoolean, 0, EHNone);
  ASSERT_TRUE(ValueFromControl(boolean, flag, nullptr, nullptr, VDAllValues, GHDBoolean, true, "On"));
  EXPECT_EQ(boolean.GetValue(), 1);
  EXPECT_TRUE(sink.messages().empty());
}

TEST(SetNumberFromText, OnlyNumericKindsTakeANumberAndKeepTheirOwnDomain) {
  RecordingSink sink;
  unitValue factor(GHDFactor, 0.5, EHNone, VDZeroInclOneIncl);
  // "200 %" becomes 2 with the percent unit. The domain passed in does not replace the value's
  // own, which is still VDZeroInclOneIncl afterwards and did not stop the 2.
  ASSERT_TRUE(factor.SetNumberFromText("200 %", "Top", VDAllValues));
  EXPECT_DOUBLE_EQ(factor.GetValue(), 2);
  EXPECT_EQ(factor.GetUnit(), EHPerc);
  EXPECT_EQ(factor.GetDomain(), VDZeroInclOneIncl);
  unitValue text(GHDString, std::string("abc"));
  EXPECT_FALSE(text.SetNumberFromText("1", "Top", VDAllValues));
  unitValue memory(GHDMemory, 1, EHBytes);
  EXPECT_TRUE(memory.SetNumberFromText("2 kb", "Size", VDAllValues));
  // Exactly one box, from the string value; the factor and the memory size were taken without any.
  // The message names the kind that refused the number, not the field name "Top".
  EXPECT_EQ(Texts(sink), std::vector<std::string>{"Value has Wrong Type (String) to set text to."});
}
