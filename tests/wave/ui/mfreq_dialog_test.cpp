// The "Multi Frequency" dialog over its record browser: the state of a new
// list, Append with the Default flags, Delete at the end, Copy and Paste
// between records, Clear, and a closed browser after OK and Cancel.
#include <QRadioButton>

#include "tests/wave/ui/props_dialog_fixture.h"
#include "wave/ui/DMFreqProps.h"

namespace {

// Works the record browser through its buttons and compares the five edits, the button states and
// the cursor position after each step. The static helpers turn a dialog into plain values, so that
// one comparison covers a whole record. Typed values belong to the current record, and moving,
// appending or deleting changes which record the edits show. After the modal loop the tests read
// the list from GetProps, where it must no longer be bound to the browser.
class MFreqDialog : public PropsDialogTest {
 protected:
  // The record's five values as the dialog shows them.
  static std::vector<std::string> Shown(const TDlgMFreqProps& d) {
    return {Text(d.editVolume), Text(d.editFrequency), Text(d.editAngle), Text(d.editVolFact), Text(d.editVolFactTime)};
  }
  static std::vector<bool> Enabled(const TDlgMFreqProps& d) {
    return {d.btnFirst->isEnabled(), d.btnPrevious->isEnabled(), d.btnNext->isEnabled(),
            d.btnLast->isEnabled(),  d.btnDelete->isEnabled(),   d.btnPaste->isEnabled()};
  }
  static std::string Position(const TDlgMFreqProps& d) { return Text(d.editCursor) + "/" + Text(d.editCount); }
};

TEST_F(MFreqDialog, NewSettingsShowOneDefaultRecordWithTheBrowserAtRest) {
  TDlgMFreqProps dialog(nullptr, TMFreqProps());
  Run<TDlgMFreqProps>(dialog, [&](TDlgMFreqProps& d) {
    EXPECT_EQ(Shown(d), (std::vector<std::string>{"50 %", "1 khz", "0", "10 %", "1 s"}));
    EXPECT_EQ(Position(d), "1/1");
    // With a single record there is nowhere to move and nothing to delete, and Paste stays off
    // until something has been copied.
    EXPECT_EQ(Enabled(d), std::vector<bool>(6, false));
    EXPECT_TRUE(d.optSinus->isChecked());
    EXPECT_FALSE(d.chkDefFrequency->isChecked());
    EXPECT_TRUE(d.chkDefVolume->isChecked());
    d.OKBtn->click();
  });
  EXPECT_FALSE(dialog.GetProps().Records.IsBound());
  EXPECT_EQ(dialog.GetProps().Records.GetCount(), 1);
}

TEST_F(MFreqDialog, AppendKeepsTheDefaultValuesAndAnEmptyFrequencyIsRefusedAtOK) {
  TDlgMFreqProps dialog(nullptr, TMFreqProps());
  bool stayed = false;
  Run<TDlgMFreqProps>(dialog, [&](TDlgMFreqProps& d) {
    Type(d.editVolume, "30 %");
    d.btnAppend->click();
    // Volume keeps the 30 % because its Default flag is on. Frequency has its flag off, so the new
    // record starts with an empty one.
    EXPECT_EQ(Shown(d), (std::vector<std::string>{"30 %", "", "0", "10 %", "1 s"}));
    EXPECT_EQ(Position(d), "2/2");
    d.OKBtn->click();
    stayed = d.isVisible();
    Type(d.editFrequency, "2 khz");
    d.OKBtn->click();
  });
  EXPECT_TRUE(stayed);
  ASSERT_EQ(Messages().size(), 1u);
  // Only the field name is checked, which shows that the empty frequency of the second record
  // caused the refusal.
  EXPECT_EQ(Messages()[0].rfind("In Frequency: ", 0), 0u) << Messages()[0];
  TMFreqProps got = dialog.GetProps();
  ASSERT_EQ(got.Records.GetCount(), 2);
  std::vector<double> volumes, periods;
  got.Records.GetIterRecord();
  for (TBrowseRecord* r = got.Records.GetIterRecord(); r != nullptr; r = r->GetNext()) {
    // The list hands out base records, so the cast relies on this dialog storing
    // TMFreqBrowseRecord objects in it.
    volumes.push_back(static_cast<TMFreqBrowseRecord*>(r)->StartVolume.GetValue());
    periods.push_back(static_cast<TMFreqBrowseRecord*>(r)->Frequency.GetValue());
  }
  // Both records hold 0.3: Append stored the typed volume in the first and carried it over to the
  // second.
  EXPECT_EQ(volumes, (std::vector<double>{0.3, 0.3}));
  // Frequency is held as a period in seconds, so 2 khz reads as 1/2000 = 0.0005.
  EXPECT_DOUBLE_EQ(periods[1], 0.0005);
}

TEST_F(MFreqDialog, TheDefaultFlagsFollowTheUsersClicksAndDecideWhatAppendKeeps) {
  TDlgMFreqProps dialog(nullptr, TMFreqProps());
  Run<TDlgMFreqProps>(dialog, [&](TDlgMFreqProps& d) {
    // Both clicks reverse the initial state: frequency goes from off to on and is kept by Append,
    // angle from on to off and comes up empty.
    d.chkDefFrequency->click();
    d.chkDefAngle->click();
    d.btnAppend->click();
    EXPECT_EQ(Text(d.editFrequency), "1 khz");
    EXPECT_EQ(Text(d.editAngle), "");
    Type(d.editAngle, "0.5");
    d.OKBtn->click();
  });
  EXPECT_TRUE(dialog.GetProps().DefFrequency);
  EXPECT_FALSE(dialog.GetProps().DefAngle);
  EXPECT_EQ(dialog.GetProps().Records.GetCount(), 2);
}

TEST_F(MFreqDialog, DeleteCopyPasteAndClear) {
  TDlgMFreqProps dialog(nullptr, TMFreqProps());
  Run<TDlgMFreqProps>(dialog, [&](TDlgMFreqProps& d) {
    Type(d.editVolume, "11 %");
    d.btnAppend->click();
    Type(d.editFrequency, "2 khz");
    Type(d.editVolume, "22 %");
    d.btnAppend->click();
    Type(d.editFrequency, "3 khz");
    // The list is now 11 % at 1 khz, 22 % at 2 khz and 22 % at 3 khz, the last volume having been
    // carried over by Append.
    EXPECT_EQ(Position(d), "3/3");
    d.btnDelete->click();  // the last: the second becomes current
    EXPECT_EQ(Position(d), "2/2");
    EXPECT_EQ(Text(d.editVolume), "22 %");
    d.btnFirst->click();
    d.btnCopy->click();
    EXPECT_TRUE(d.btnPaste->isEnabled());
    d.btnNext->click();
    d.btnPaste->click();
    // Leaving the record and coming back makes the edits load from the list again, so the check
    // proves that Paste changed the record and not just the display.
    d.btnPrevious->click();
    d.btnNext->click();
    EXPECT_EQ(Shown(d), (std::vector<std::string>{"11 %", "1 khz", "0", "10 %", "1 s"}));
    d.btnClear->click();
    // Clear does not leave an empty list: one record with the default values remains.
    EXPECT_EQ(Position(d), "1/1");
    EXPECT_EQ(Text(d.editVolume), "50 %");
    d.CancelBtn->click();
  });
  EXPECT_TRUE(Messages().empty());
  // Cancel has to unbind the list from the browser just as OK does.
  EXPECT_FALSE(dialog.GetProps().Records.IsBound());
}

}  // namespace
