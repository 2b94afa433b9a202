// Every parameter dialog of the wave commands: its caption, its help context
// (F1 shows it, the Help button is hidden), its base (buttons on the right or
// at the bottom), and a picture of it in the screenshots folder.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "tests/support/screenshots.h"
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

// One row of the dialog table. The tests read the rest of the row as what the dialog built by make
// must show, so a new parameter dialog is covered by adding a row, without touching the test
// bodies.
struct DialogCase {
  // Hands out a dialog allocated with new and owned by the caller; both tests put it in a
  // unique_ptr at once.
  std::function<TDialogForm*()> make;
  const char* caption;
  // Checked twice: against HelpContext() and, through HelpTopicText, against the box that F1
  // opens. Rows may share a number, as Make Block and Make Triangle both have 6.
  int helpContext;
  // True exactly when the dialog derives from TOKHelpBottomDlg; the test compares it with a
  // dynamic_cast, so changing a dialog's base class means changing its row.
  bool bottom;  // buttons at the bottom, else on the right
  const char* shot;
};

using WavePropsDialogs = PropsDialogTest;

// Every parameter dialog, as the cases of the tests make it.
const std::vector<DialogCase>& AllDialogs() {
  // The rows hold factories rather than dialogs, so filling the table builds no widget; a dialog
  // comes into being when a test calls make. A class that serves two commands has two rows, which
  // differ in the caption passed in.
  static const std::vector<DialogCase> cases = {
      {[] { return new TDlgSilenceProps(nullptr, TSilenceProps()); }, "Make Silence", 20, true, "make_silence.png"},
      {[] { return new TDlgLineProps(nullptr, TLineProps()); }, "Make Line", 5, false, "make_line.png"},
      {[] { return new TDlgNoiseProps(nullptr, TNoiseProps()); }, "Make Noise", 8, false, "make_noise.png"},
      {[] { return new TDlgBlockTriangleProps(nullptr, "Make Block", TBlockTriangleProps()); }, "Make Block", 6, false,
       "make_block.png"},
      {[] { return new TDlgBlockTriangleProps(nullptr, "Make Triangle", TBlockTriangleProps()); }, "Make Triangle", 6,
       false, "make_triangle.png"},
      {[] { return new TDlgSinusProps(nullptr, TSinusProps()); }, "Make Sinus", 7, false, "make_sinus.png"},
      {[] { return new TDlgVolumeProps(nullptr, false, TVolumeProps()); }, "Change Volume", 9, false,
       "change_volume.png"},
      {[] { return new TDlgUpProps(nullptr, TUpProps()); }, "Move Wave Vertically", 19, true, "move_vertically.png"},
      {[] { return new TDlgRotateProps(nullptr, 1.0, TRotateProps()); }, "Rotate", 21, false, "rotate.png"},
      {[] { return new TDlgBlockProps(nullptr, TBlockProps()); }, "Block", 43, false, "block.png"},
      {[] { return new TDlgLeftRightProps(nullptr, TLeftRightProps()); }, "Mix Left Right", 36, false,
       "mix_left_right.png"},
      {[] { return new TDlgBalanceProps(nullptr, TBalanceProps()); }, "Balance", 11, false, "balance.png"},
      {[] { return new TDlgMixProps(nullptr, TMixProps()); }, "Mix", 4, false, "mix.png"},
      {[] { return new TDlgDistortProps(nullptr, TDistortProps()); }, "Distort", 45, true, "distort.png"},
      {[] { return new TDlgResNotchProps(nullptr, "Resonant Filter", TResNotchProps()); }, "Resonant Filter", 16, false,
       "resonant_filter.png"},
      {[] { return new TDlgResNotchProps(nullptr, "Notch Filter", TResNotchProps()); }, "Notch Filter", 16, false,
       "notch_filter.png"},
      {[] { return new TDlgHighLowProps(nullptr, "High Filter", THighLowProps()); }, "High Filter", 15, false,
       "high_filter.png"},
      {[] { return new TDlgHighLowProps(nullptr, "Low Filter", THighLowProps()); }, "Low Filter", 15, false,
       "low_filter.png"},
      {[] { return new TDlgBlockFilterProps(nullptr, TBlockFilterProps()); }, "Block Filter", 17, false,
       "block_filter.png"},
      {[] { return new TDlgRollInProps(nullptr, TRollInProps()); }, "Roll in", 44, false, "roll_in.png"},
      {[] { return new TDlgRollOutProps(nullptr, TRollOutProps()); }, "Roll out", 46, false, "roll_out.png"},
      {[] { return new TDlgLengthProps(nullptr, TLengthProps()); }, "Change Length", 49, false, "change_length.png"},
      {[] { return new TDlgTempoPitchProps(nullptr, TTempoPitchProps()); }, "Pitch Tempo", 50, false,
       "pitch_tempo.png"},
      {[] { return new TDlgShiftProps(nullptr, 2, TShiftProps()); }, "Move Wave Horizontally", 55, false,
       "move_horizontally.png"},
      {[] { return new TDlgPerEchoProps(nullptr, TPerEchoProps()); }, "Period Echo", 12, false, "period_echo.png"},
      {[] { return new TDlgRandomEchoProps(nullptr, TRandomEchoProps()); }, "Random Echo", 13, false,
       "random_echo.png"},
      {[] { return new TDlgMFreqProps(nullptr, TMFreqProps()); }, "Multi Frequency", 37, false, "multi_frequency.png"},
      {[] { return new TDlgWaveViewProps(nullptr, TWaveViewProps(), nullptr); }, "Wave View", 23, false,
       "wave_view.png"},
      {[] { return new TDlgVoldViewProps(nullptr, TVoldViewProps(), nullptr, 44100, 800, 101, 2); }, "Volume Diagram",
       3, false, "volume_diagram.png"},
  };
  // The table is a function-local static, so the reference stays valid after the return and both
  // tests share one copy.
  return cases;
}

// Opens the dialogs one after another, checks them from inside while they are shown, then leaves
// by Cancel. What can only be known after closing, the result and the help boxes collected, is
// checked behind Run.
TEST_F(WavePropsDialogs, CaptionHelpContextAndBaseOfEachDialog) {
  const std::vector<DialogCase>& cases = AllDialogs();
  for (const DialogCase& c : cases) {
    // Adds the caption to failure messages, since all rows run through the same lines.
    SCOPED_TRACE(c.caption);
    std::unique_ptr<TDialogForm> dialog(c.make());
    // Emptied for every dialog, because the comparison after Run expects this dialog's help box
    // and no other.
    helpBoxes.clear();
    const int result = Run<TDialogForm>(*dialog, [&](TDialogForm& d) {
      EXPECT_EQ(d.windowTitle().toStdString(), c.caption);
      EXPECT_EQ(d.HelpContext(), c.helpContext);
      // Both directions count: a right-hand dialog that turns out to have the bottom base fails
      // just as the reverse does.
      EXPECT_EQ(dynamic_cast<TOKHelpBottomDlg*>(&d) != nullptr, c.bottom);
      auto* help = d.findChild<QPushButton*>("HelpBtn");
      // An ASSERT inside the lambda returns from the lambda, not from the test, so the checks
      // after Run are still made.
      ASSERT_NE(help, nullptr);
      EXPECT_FALSE(help->isVisible());
      // F1 goes to a button inside the dialog rather than to the dialog itself, so help has to
      // work from a child that has the keyboard. It must come before the Cancel click, while the
      // dialog is open.
      QTest::keyClick(d.findChild<QPushButton*>("CancelBtn"), Qt::Key_F1);
      SaveScreenshot(d, c.shot);
      d.findChild<QPushButton*>("CancelBtn")->click();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    // Comparing whole vectors demands exactly one box: for Rotate, one entry equal to
    // HelpTopicText(21). No box, a second box or another topic fails.
    EXPECT_EQ(helpBoxes, std::vector<std::string>{HelpTopicText(c.helpContext)});
  }
}

// A text a value field refuses stops OK and Return each time, with one
// "Input Error" box, and stays as typed in the open dialog; Escape, the
// user's word, closes the dialog without it.
TEST_F(WavePropsDialogs, ARefusedTextStopsOKAndReturnEachTimeAndEscapeDiscardsIt) {
  for (const DialogCase& c : AllDialogs()) {
    SCOPED_TRACE(c.caption);
    std::unique_ptr<TDialogForm> dialog(c.make());
    const int result = Run<TDialogForm>(*dialog, [&](TDialogForm& d) {
      QLineEdit* field = nullptr;
      // Takes the first edit a user could type into that also carries the property
      // shownValueNumber. A property that was not set comes back as an invalid QVariant, so plain
      // text edits are passed over.
      for (QLineEdit* edit : d.findChildren<QLineEdit*>()) {
        if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly() &&
            edit->property("shownValueNumber").isValid()) {
          field = edit;
          break;
        }
      }
      // Mix and Distort take no typed value.
      if (field == nullptr) {
        // Ends with the same Rejected result as the Escape path, so the check behind Run holds for
        // dialogs without such a field too.
        d.reject();
        return;
      }
      field->setFocus();
      Type(field, "x?");
      auto* ok = d.findChild<QPushButton*>("OKBtn");
      ASSERT_NE(ok, nullptr);
      // OK and Return come twice each, because a second attempt on the same bad text must be
      // refused like the first. The lambdas capture ok and field by reference, which is fine as
      // they run within this scope.
      const std::function<void()> roads[] = {[&] { ok->click(); }, [&] { ok->click(); },
                                             [&] { QTest::keyClick(field, Qt::Key_Return); },
                                             [&] { QTest::keyClick(field, Qt::Key_Return); }};
      for (const auto& road : roads) {
        // Cleared before each attempt, so the count below belongs to that attempt and not to the
        // sum of the earlier ones.
        sink.clear();
        road();
        // A dialog made without a wave may assert about its wave positions besides.
        std::vector<std::string> refusals;
        for (const RecordedMessage& m : sink.messages())
          if (m.caption == "Input Error") refusals.push_back(m.text);
        // One box per attempt: zero would mean the text was let through or refused silently, two
        // that it was reported twice. On failure all messages are printed, not just the filtered
        // ones.
        ASSERT_EQ(refusals.size(), 1u) << ::testing::PrintToString(Messages());
        EXPECT_TRUE(d.isVisible());
        // The text must be neither restored nor reformatted; the next attempt relies on it still
        // being there.
        EXPECT_EQ(Text(field), "x?");
      }
      // The field still holds "x?" here, so a dialog that read its fields on Escape would be
      // caught by staying open or by its result.
      QTest::keyClick(field, Qt::Key_Escape);
    });
    EXPECT_EQ(result, QDialog::Rejected);
  }
}

}  // namespace
