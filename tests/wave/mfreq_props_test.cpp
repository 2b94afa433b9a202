// The multi-frequency settings: the partials' record browser with a fake
// dialog, and deep copies of the records.
#include <gtest/gtest.h>

#include "tests/support/recording_sink.h"
#include "wave/MFreqProps.h"

namespace {

// The record edits of the dialog, held as one record; a failing read stands
// for an edit that cannot be read.
class FakeMFreqDialog : public TMFreqDialogHooks {
 public:
  bool ReadRecordFields(std::unique_ptr<TMFreqBrowseRecord>& record) override {
    if (!readable) return false;
    record = std::make_unique<TMFreqBrowseRecord>(fields.StartVolume, fields.Frequency, fields.StartAngle,
                                                  fields.VolumeFactor, fields.VolumeFactorAtTime);
    return true;
  }
  void ShowRecordFields(const TMFreqBrowseRecord& record) override {
    fields.StartVolume = record.StartVolume;
    fields.Frequency = record.Frequency;
    fields.StartAngle = record.StartAngle;
    fields.VolumeFactor = record.VolumeFactor;
    fields.VolumeFactorAtTime = record.VolumeFactorAtTime;
  }
  void ClearNonDefaultFields() override { ++clears; }
  void UpdateControls(int count_, int number_, bool back_, bool forward_, bool delete_, bool paste_, bool,
                      bool) override {
    count = count_;
    number = number_;
    back = back_;
    forward = forward_;
    canDelete = delete_;
    paste = paste_;
  }

  TMFreqBrowseRecord fields;
  bool readable = true;
  int clears = 0;
  int count = 0, number = 0;
  bool back = true, forward = true, canDelete = true, paste = true;
};

// The start volumes of the records, read out with the browser closed.
std::vector<double> Volumes(TMFreqRecordBrowser& records) {
  std::vector<double> v;
  TBrowseRecord* r = records.GetIterRecord();
  for (int i = 0; i < records.GetCount(); ++i, r = r->GetNext()) {
    v.push_back(static_cast<TMFreqBrowseRecord*>(r)->StartVolume.GetValue());
  }
  return v;
}

TEST(MFreqProps, NewSettingsHoldOneDefaultRecord) {
  TMFreqProps p;
  FakeMFreqDialog dialog;
  p.Records.Open(&dialog);
  EXPECT_TRUE(p.Records.IsBound());
  EXPECT_EQ(dialog.count, 1);
  EXPECT_EQ(dialog.number, 1);
  EXPECT_FALSE(dialog.back || dialog.forward || dialog.canDelete || dialog.paste);
  EXPECT_EQ(dialog.fields.StartVolume.GetValue(), 0.5);
  EXPECT_EQ(dialog.fields.Frequency.GetValue(), 0.001);
  EXPECT_EQ(dialog.fields.VolumeFactorAtTime.GetValue(), 1.0);
  EXPECT_TRUE(p.Records.OK());
  EXPECT_FALSE(p.Records.IsBound());
  EXPECT_EQ(p.Records.GetCount(), 1);
}

TEST(MFreqProps, EditingThePartialsThroughTheDialog) {
  TMFreqProps p;
  FakeMFreqDialog dialog;
  p.Records.Open(&dialog);
  // Append twice: the fields the Default flags do not keep are cleared each time.
  dialog.fields.StartVolume.SetValue(0.1);
  p.Records.InsertAfter();
  dialog.fields.StartVolume.SetValue(0.2);
  p.Records.InsertAfter();
  dialog.fields.StartVolume.SetValue(0.3);
  EXPECT_EQ(dialog.clears, 2);
  EXPECT_EQ(dialog.count, 3);
  EXPECT_EQ(dialog.number, 3);

  // Copy on the first record, paste on the second, store by moving on.
  p.Records.GoFirst();
  EXPECT_EQ(dialog.fields.StartVolume.GetValue(), 0.1);
  ASSERT_TRUE(p.Records.CopyRecord());
  EXPECT_TRUE(dialog.paste);
  p.Records.GoNext();
  p.Records.PasteRecord();
  p.Records.GoPrevious();
  p.Records.GoNext();
  EXPECT_EQ(dialog.fields.StartVolume.GetValue(), 0.1);

  // A field that cannot be read stops the move.
  dialog.readable = false;
  p.Records.GoNext();
  EXPECT_EQ(dialog.number, 2);
  dialog.readable = true;

  // Deleting the last of three makes the second the current one.
  p.Records.GoLast();
  p.Records.DeleteRecord();
  EXPECT_EQ(dialog.count, 2);
  EXPECT_EQ(dialog.number, 2);
  ASSERT_TRUE(p.Records.OK());
  EXPECT_EQ(Volumes(p.Records), (std::vector<double>{0.1, 0.1}));
}

TEST(MFreqProps, ClearLeavesOneDefaultRecord) {
  TMFreqProps p;
  FakeMFreqDialog dialog;
  p.Records.Open(&dialog);
  p.Records.InsertAfter();
  p.Records.InsertBefore();
  p.Records.ClearRecords();
  EXPECT_EQ(dialog.count, 1);
  EXPECT_EQ(dialog.number, 1);
  p.Records.Cancel();
  EXPECT_FALSE(p.Records.IsBound());
  EXPECT_EQ(Volumes(p.Records), (std::vector<double>{0.5}));
}

TEST(MFreqProps, ReadingWithoutADialogFailsWithItsBox) {
  RecordingSink sink;
  TMFreqProps p;
  EXPECT_FALSE(p.Records.Store());
  p.Records.InitFieldsForNew(2);
  const auto boxes = sink.messages();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].text.find("\"DlgMFreqProps != NULL\""), std::string::npos);
}

TEST(MFreqProps, CopiesAreDeepWithCursorAndBinding) {
  TMFreqProps p;
  FakeMFreqDialog dialog;
  p.Records.Open(&dialog);
  dialog.fields.StartVolume.SetValue(0.7);
  p.Records.InsertAfter();
  dialog.fields.StartVolume.SetValue(0.8);
  p.Records.Store();

  TMFreqProps copy = p;
  EXPECT_EQ(copy.Records.DlgMFreqProps, &dialog);
  EXPECT_EQ(copy.Records.GetCursor(), 1);
  ASSERT_TRUE(p.Records.OK());
  copy.Records.Cancel();
  // Changing the original's records leaves the copy's alone.
  static_cast<TMFreqBrowseRecord*>(p.Records.GetIterRecord())->StartVolume.SetValue(0.9);
  EXPECT_EQ(Volumes(copy.Records), (std::vector<double>{0.7, 0.8}));
  EXPECT_EQ(Volumes(p.Records), (std::vector<double>{0.9, 0.8}));

  TMFreqProps assigned;
  assigned = copy;
  EXPECT_EQ(Volumes(assigned.Records), (std::vector<double>{0.7, 0.8}));
}

}  // namespace
