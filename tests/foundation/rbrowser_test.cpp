/*
 * Drives a record browser through a small subclass whose whole form is one string field, and
 * checks the record chain, the cursor, the button states and the hooks that were called. A test
 * types by setting the field and then calls a move, an insert, a copy or OK, which read the field
 * through ReadFields; the browser then fills the field again through ShowRecord or
 * InitFieldsForNew. Button states arrive in a recording controls object and error boxes in a
 * message sink. The fixture fails any test that leaves a message unread. Indices passed in count
 * from 0, while the numbers shown to the user count from 1.
 */
#include "foundation/Grafisch/rbrowser.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "tests/support/recording_sink.h"

namespace {

// A record with one number; Live counts the records that exist.
struct NumberRecord : TBrowseRecord {
  explicit NumberRecord(int v) : value(v) { ++Live; }
  // Written out because an implicit copy constructor would not count the copy, while the
  // destructor would still subtract it, and Live would drift below the truth.
  NumberRecord(const NumberRecord& other) : TBrowseRecord(other), value(other.value) { ++Live; }
  ~NumberRecord() override { --Live; }
  std::unique_ptr<TBrowseRecord> NewCopy() const override { return std::make_unique<NumberRecord>(*this); }
  int value;
  // Shared by all tests in the program. Those that compare it with an exact number rely on earlier
  // tests having freed their records.
  static inline int Live = 0;
};

// Tests write these states as brace lists, so the field order must match UpdateControls. The first
// of three records with an empty clipboard reads {3, 1, false, true, true, false, true, false}: no
// way back, forward allowed, delete allowed, no paste, then forward2 and back2.
struct ControlsState {
  int count, number;
  bool back, forward, del, paste, forward2, back2;
  bool operator==(const ControlsState&) const = default;
};

class RecordingControls : public TRecordBrowserControls {
 public:
  void UpdateControls(int count, int number, bool back, bool forward, bool del, bool paste, bool forward2,
                      bool back2) override {
    calls.push_back({count, number, back, forward, del, paste, forward2, back2});
  }
  // Kept as a history, so a test can look at the latest state and can also prove from the size
  // that a refused action sent no update.
  std::vector<ControlsState> calls;
};

// A browser over one text field holding a number.
class NumberBrowser : public TRecordBrowserInitByFields {
 public:
  using TRecordBrowserInitByFields::TRecordBrowserInitByFields;

  bool ReadFields(std::unique_ptr<TBrowseRecord>& record, int /*cursor*/) override {
    int v = 0;
    auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
    // The number must fill the whole field. For "12a" from_chars succeeds but stops at the "a",
    // and the end check refuses it; "x1" already fails in ec. A refusal shows one message and
    // leaves the record argument alone.
    if (ec != std::errc() || end != field.data() + field.size() || field.empty()) {
      TGuiAlg().InputError("Not a number.");
      return false;
    }
    record = std::make_unique<NumberRecord>(v);
    return true;
  }
  void ShowRecord(const TBrowseRecord& record, int number) override {
    field = std::to_string(static_cast<const NumberRecord&>(record).value);
    shown.push_back(number);
  }
  // The value -1 differs from the "0" that InitFieldsForNew puts in the field, so a test can tell
  // a new record that was shown from one whose fields were only prepared.
  std::unique_ptr<TBrowseRecord> NewRecord() override { return std::make_unique<NumberRecord>(-1); }
  void InitFieldsForNew(int number) override {
    field = "0";
    initNumbers.push_back(number);
  }
  // One agreed value, 666, reads well but is refused here, which reaches the refusal that shows no
  // message.
  bool Validate(const TBrowseRecord& record) override { return static_cast<const NumberRecord&>(record).value != 666; }
  // Notes the value and not the pointer, since the record need not outlive this call.
  void OnDelete(TBrowseRecord* record) override { deleted.push_back(static_cast<NumberRecord*>(record)->value); }
  void OnClose() override { ++closed; }
  void OnCancel() override { ++cancelled; }
  void OnOpen(TRecordBrowserControls* /*dialog*/) override { ++opened; }

  // The chain read forwards and checked backwards.
  std::vector<int> Values() const {
    // Sees only what is stored in the records; text typed in the field does not count until an
    // action has stored it. Every call also checks the back links, the count, and that the edited
    // record is the one at the cursor.
    std::vector<int> values;
    const TBrowseRecord* last = nullptr;
    for (const TBrowseRecord* r = Head.get(); r != nullptr; r = r->GetNext()) {
      EXPECT_EQ(r->GetPrevious(), last);
      values.push_back(static_cast<const NumberRecord*>(r)->value);
      last = r;
    }
    EXPECT_EQ(static_cast<int>(values.size()), Count);
    EXPECT_EQ(EditBrowseRecord, RecordAt(Cursor));
    return values;
  }
  int CursorIndex() const { return Cursor; }

  std::string field;
  std::vector<int> shown, initNumbers, deleted;
  int closed = 0, cancelled = 0, opened = 0;
};

// The head owns the chain and tail merely points at its last record. LinkAfter takes the new
// record over and returns the pointer to go on from. An empty list gives null.
std::unique_ptr<TBrowseRecord> List(std::initializer_list<int> values) {
  std::unique_ptr<TBrowseRecord> head;
  TBrowseRecord* tail = nullptr;
  for (int v : values) {
    auto r = std::make_unique<NumberRecord>(v);
    if (tail == nullptr) {
      head = std::move(r);
      tail = head.get();
    } else {
      tail = tail->LinkAfter(std::move(r));
    }
  }
  return head;
}

class RecordBrowserTest : public ::testing::Test {
 protected:
  // The records go in first, because opening shows the one at index and sends the first button
  // state, which Last() needs.
  void OpenOn(std::initializer_list<int> values, int index) {
    browser.SetRecords(List(values), index);
    browser.Open(&controls);
  }
  ControlsState Last() const { return controls.calls.back(); }
  // Any message a test expects must be cleared before it ends. The front message is read only when
  // the check fails, so the list is then not empty.
  void TearDown() override { EXPECT_TRUE(sink.messages().empty()) << sink.messages().front().text; }

  // Declared first and so destroyed last, which keeps the sink in place while the controls and the
  // browser are torn down.
  RecordingSink sink;
  RecordingControls controls;
  NumberBrowser browser;
};

TEST_F(RecordBrowserTest, NavigationStoresFieldsAndUpdatesControls) {
  OpenOn({10, 20, 30}, 0);
  EXPECT_EQ(browser.field, "10");
  EXPECT_EQ(Last(), (ControlsState{3, 1, false, true, true, false, true, false}));

  // Typing changes no record yet; GoNext stores the 11 in the first record before it shows the
  // second.
  browser.field = "11";
  browser.GoNext();
  EXPECT_EQ(browser.field, "20");
  EXPECT_EQ(Last(), (ControlsState{3, 2, true, true, true, false, true, true}));

  browser.GoLast();
  EXPECT_EQ(browser.field, "30");
  EXPECT_EQ(Last(), (ControlsState{3, 3, true, false, true, false, false, true}));

  browser.field = "33";
  browser.GoPrevious();
  browser.GoFirst();
  EXPECT_EQ(browser.field, "11");
  EXPECT_EQ(browser.shown.back(), 1);
  EXPECT_EQ(browser.Values(), (std::vector<int>{11, 20, 33}));
}

TEST_F(RecordBrowserTest, SingleRecordDisablesEveryMove) {
  OpenOn({5}, 0);
  EXPECT_EQ(Last(), (ControlsState{1, 1, false, false, false, false, false, false}));
}

// Each of the three actions reads the field first and gives up with its own message, hence three
// messages. The cursor, the typed text, the chain and the button states stay as they were, and
// OnClose is not called.
TEST_F(RecordBrowserTest, BadFieldStopsNavigationAndChangesNothing) {
  OpenOn({10, 20}, 0);
  browser.field = "x1";
  std::size_t calls = controls.calls.size();
  browser.GoNext();
  browser.InsertAfter();
  EXPECT_FALSE(browser.OK());
  ASSERT_EQ(sink.messages().size(), 3u);
  EXPECT_EQ(sink.messages()[0].text, "Not a number.");
  sink.clear();
  EXPECT_EQ(browser.CursorIndex(), 0);
  EXPECT_EQ(browser.field, "x1");
  EXPECT_EQ(controls.calls.size(), calls);
  EXPECT_EQ(browser.Values(), (std::vector<int>{10, 20}));
  EXPECT_EQ(browser.closed, 0);

  // A record that does not validate is refused in the same way, silently.
  browser.field = "666";
  // No message is checked here because TearDown would fail on one.
  browser.GoNext();
  EXPECT_EQ(browser.CursorIndex(), 0);
  EXPECT_EQ(browser.Values(), (std::vector<int>{10, 20}));
}

TEST_F(RecordBrowserTest, DeleteShowsTheRecordThatMovedUpOrTheNewLast) {
  OpenOn({1, 2, 3}, 2);
  browser.DeleteRecord();
  EXPECT_EQ(browser.deleted, (std::vector<int>{3}));
  EXPECT_EQ(browser.field, "2");
  EXPECT_EQ(Last(), (ControlsState{2, 2, true, false, true, false, false, true}));
  EXPECT_EQ(browser.Values(), (std::vector<int>{1, 2}));

  // Replaces the list while the browser stays open. Deleting index 1 of 1, 2, 3 moves the 3 up to
  // that place, so the cursor number stays 2, now out of 2.
  browser.SetRecords(List({1, 2, 3}), 1);
  browser.DeleteRecord();
  EXPECT_EQ(browser.field, "3");
  EXPECT_EQ(Last(), (ControlsState{2, 2, true, false, true, false, false, true}));
  EXPECT_EQ(browser.Values(), (std::vector<int>{1, 3}));

  browser.GoFirst();
  browser.DeleteRecord();  // the head goes; the next record becomes the head
  EXPECT_EQ(browser.field, "3");
  EXPECT_EQ(Last(), (ControlsState{1, 1, false, false, false, false, false, false}));
  EXPECT_EQ(browser.Values(), (std::vector<int>{3}));
}

TEST_F(RecordBrowserTest, DeletingTheOnlyRecordIsRefused) {
  OpenOn({7}, 0);
  browser.DeleteRecord();
  ASSERT_EQ(sink.messages().size(), 1u);
  // The refusal comes from an assertion, and its text quotes the condition that failed. The record
  // stays and OnDelete is not called.
  EXPECT_NE(sink.messages()[0].text.find("\"Count > 1\""), std::string::npos);
  sink.clear();
  EXPECT_EQ(browser.Values(), (std::vector<int>{7}));
  EXPECT_TRUE(browser.deleted.empty());
}

TEST_F(RecordBrowserTest, InsertBeforeAndAfterPrepareFieldsForTheNewRecord) {
  OpenOn({10, 20}, 0);
  browser.field = "12";
  // The typed 12 is stored in the old first record before the new one goes in front of it. The new
  // record holds -1 until its own field is stored, so the chain reads -1, 12, 20.
  browser.InsertBefore();
  EXPECT_EQ(browser.initNumbers, (std::vector<int>{1}));
  EXPECT_EQ(browser.field, "0");  // the new record is not shown
  EXPECT_EQ(Last(), (ControlsState{3, 1, false, true, true, false, true, false}));
  EXPECT_EQ(browser.Values(), (std::vector<int>{-1, 12, 20}));

  browser.field = "5";
  // Leaving the new record stores the 5 in it. InsertAfter on the last of three then makes record
  // 4 of 4, with no way forward.
  browser.GoLast();
  browser.InsertAfter();
  EXPECT_EQ(browser.initNumbers, (std::vector<int>{1, 4}));
  EXPECT_EQ(Last(), (ControlsState{4, 4, true, false, true, false, false, true}));
  browser.field = "40";
  EXPECT_TRUE(browser.OK());
  EXPECT_EQ(browser.Values(), (std::vector<int>{5, 12, 20, 40}));

  browser.SetRecords(List({1, 2, 3}), 1);
  browser.Open(&controls);
  // The cursor is at index 1, so the new record lands at index 2 and InitFieldsForNew gets number
  // 3.
  browser.InsertAfter();
  EXPECT_EQ(browser.initNumbers.back(), 3);
  EXPECT_EQ(Last(), (ControlsState{4, 3, true, true, true, false, true, true}));
  browser.field = "9";
  browser.GoFirst();
  EXPECT_EQ(browser.Values(), (std::vector<int>{1, 2, 9, 3}));
}

TEST_F(RecordBrowserTest, CopyPasteCarriesValuesToAnotherRecord) {
  OpenOn({1, 2, 3}, 0);
  browser.field = "42";
  // Copying takes the value from the field as typed, not the 1 last stored, and turns the paste
  // button on at once.
  EXPECT_TRUE(browser.CopyRecord());
  EXPECT_EQ(Last(), (ControlsState{3, 1, false, true, true, true, true, false}));
  browser.GoNext();
  browser.PasteRecord();
  EXPECT_EQ(browser.field, "42");
  EXPECT_EQ(browser.shown.back(), 2);
  // Moving on reads the pasted field back, so the second record holds 42, as does the first, which
  // was stored by the earlier GoNext.
  browser.GoNext();
  EXPECT_EQ(browser.Values(), (std::vector<int>{42, 42, 3}));

  // A failed copy keeps the clipboard's record; pasting still shows it.
  browser.field = "bad";
  EXPECT_FALSE(browser.CopyRecord());
  sink.clear();
  browser.PasteRecord();
  EXPECT_EQ(browser.field, "42");
}

TEST_F(RecordBrowserTest, PasteWithEmptyClipboardDoesNothing) {
  OpenOn({1, 2}, 0);
  browser.field = "bad";
  // The copy fails on the unreadable field, so nothing reaches the clipboard. Pasting then leaves
  // the typed text alone and paste stays off.
  EXPECT_FALSE(browser.CopyRecord());
  sink.clear();
  browser.PasteRecord();
  EXPECT_EQ(browser.field, "bad");
  EXPECT_FALSE(Last().paste);
}

TEST_F(RecordBrowserTest, ClearLeavesOneNewRecord) {
  OpenOn({1, 2, 3}, 1);
  browser.ClearRecords();
  // The new record itself is shown here, hence its -1, unlike after an insert, where the field
  // holds the prepared "0".
  EXPECT_EQ(browser.field, "-1");
  EXPECT_EQ(Last(), (ControlsState{1, 1, false, false, false, false, false, false}));
  EXPECT_EQ(browser.Values(), (std::vector<int>{-1}));
}

TEST_F(RecordBrowserTest, ReadingOutAfterOkAndCancel) {
  OpenOn({1, 2, 3}, 1);
  browser.field = "20";
  ASSERT_TRUE(browser.OK());
  EXPECT_EQ(browser.closed, 1);
  ASSERT_EQ(browser.GetCount(), 3);
  std::vector<int> read;
  ASSERT_NE(browser.GetIterRecord(), nullptr);
  // The walk already stands on the first record, so it is read before the first step;
  // NextIterRecord returns false when there is no further record.
  do read.push_back(static_cast<NumberRecord*>(browser.GetIterRecord())->value);
  while (browser.NextIterRecord());
  EXPECT_EQ(read, (std::vector<int>{1, 20, 3}));

  browser.Open(&controls);
  browser.field = "99";
  browser.GoNext();
  browser.Cancel();
  EXPECT_EQ(browser.cancelled, 1);
  // The loop above had run to the last record. After reopening and cancelling, the walk is back at
  // the first one.
  EXPECT_EQ(static_cast<NumberRecord*>(browser.GetIterRecord())->value, 1);
}

TEST_F(RecordBrowserTest, ReadingOutWhileOpenRaisesTheAssertion) {
  OpenOn({1}, 0);
  // Records may be read out only while the browser is closed. The assertion reports the misuse and
  // the call still returns; its result is ignored.
  browser.GetCount();
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_NE(sink.messages()[0].text.find("\"!IsOpen\""), std::string::npos);
  sink.clear();
}

TEST_F(RecordBrowserTest, CopiedBrowserHasItsOwnRecordsAndNoClipboard) {
  {
    OpenOn({1, 2, 3}, 2);
    browser.field = "3";
    browser.CopyRecord();
    browser.OK();
    // The source has a filled clipboard at this point, so paste being off in the copy shows that
    // the clipboard was not taken along. Records and cursor were.
    NumberBrowser copy(browser);
    EXPECT_EQ(copy.Values(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(copy.CursorIndex(), 2);
    EXPECT_EQ(copy.GetCount(), 3);
    RecordingControls other;
    copy.Open(&other);
    EXPECT_FALSE(other.calls.back().paste);
    EXPECT_EQ(other.calls.back().number, 3);

    NumberBrowser assigned;
    assigned.SetRecords(List({8, 9}), 0);
    // The target already owns 8 and 9, which must be freed for the count of live records at the
    // end to come out right.
    assigned = browser;
    EXPECT_EQ(assigned.Values(), (std::vector<int>{1, 2, 3}));
    browser.SetRecords(List({5}), 0);  // the copies do not share records
    EXPECT_EQ(copy.Values(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(assigned.Values(), (std::vector<int>{1, 2, 3}));
  }
  // The block above has ended, so both copies and their records are gone. Dropping the browser's
  // own list leaves one live record, and any message this raised is cleared before TearDown looks.
  browser.SetRecords(nullptr, 0);
  sink.clear();
  EXPECT_EQ(NumberRecord::Live, 1);  // only the clipboard's record is left
}

TEST_F(RecordBrowserTest, OutOfRangeIndexIsReportedNotFollowed) {
  // Index 5 does not exist in a list of two, so one assertion is shown and the cursor goes to 0.
  // GoTo(7) also reports once, but ends on the last record, index 1, shown as number 2.
  browser.SetRecords(List({1, 2}), 5);
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_NE(sink.messages()[0].text.find("\"EditBrowseRecord != NULL\""), std::string::npos);
  sink.clear();
  EXPECT_EQ(browser.CursorIndex(), 0);
  browser.GoTo(7);
  EXPECT_EQ(sink.messages().size(), 1u);
  sink.clear();
  EXPECT_EQ(browser.CursorIndex(), 1);
  EXPECT_EQ(browser.shown.back(), 2);
}

// One nested call per record would be likely to exhaust the stack at 200000 records. A live count
// of 0 at the end shows that both chains were freed completely.
TEST(BrowseRecord, LongChainsAreFreedAndClonedWithoutRecursion) {
  auto head = std::make_unique<NumberRecord>(0);
  TBrowseRecord* tail = head.get();
  for (int i = 1; i < 200000; ++i) tail = tail->LinkAfter(std::make_unique<NumberRecord>(i));
  auto copy = head->CloneList();
  EXPECT_EQ(static_cast<NumberRecord*>(copy->GetNext()->GetNext())->value, 2);
  EXPECT_EQ(copy->GetPrevious(), nullptr);
  head.reset();
  copy.reset();
  EXPECT_EQ(NumberRecord::Live, 0);
}

}  // namespace
