/*
 * Connects the list of partials to the dialog that edits them one record at a time. OnOpen stores
 * the dialog pointer, the field calls go through it, and OnClose or OnCancel clears it. The
 * browser does not own the dialog. Records created here are all TMFreqBrowseRecord, which
 * ShowRecord relies on.
 */
#include "wave/MFreqProps.h"

#include "wave/WaveDocAssert.h"

TMFreqBrowseRecord::TMFreqBrowseRecord(const unitValue& startVolume, const unitValue& frequency,
                                       const unitValue& startAngle, const unitValue& volumeFactor,
                                       const unitValue& volumeFactorAtTime)
    : StartVolume(startVolume),
      Frequency(frequency),
      StartAngle(startAngle),
      VolumeFactor(volumeFactor),
      VolumeFactorAtTime(volumeFactorAtTime) {}

std::unique_ptr<TBrowseRecord> TMFreqBrowseRecord::NewCopy() const {
  return std::make_unique<TMFreqBrowseRecord>(StartVolume, Frequency, StartAngle, VolumeFactor, VolumeFactorAtTime);
}

// Inside a constructor the virtual NewRecord resolves to this class's version, so the list starts
// with a record of the right type.
TMFreqRecordBrowser::TMFreqRecordBrowser() { SetRecords(NewRecord(), 0); }

TMFreqRecordBrowser::TMFreqRecordBrowser(const TMFreqRecordBrowser& other)
    : TRecordBrowserInitByFields(other), DlgMFreqProps(other.DlgMFreqProps) {}

TMFreqRecordBrowser& TMFreqRecordBrowser::operator=(const TMFreqRecordBrowser& other) {
  TRecordBrowserInitByFields::operator=(other);
  // The pointer is copied, not the dialog, so a copy made while it is open refers to the same
  // dialog and must not use it after it is gone.
  DlgMFreqProps = other.DlgMFreqProps;
  return *this;
}

void TMFreqRecordBrowser::OnOpen(TRecordBrowserControls* dialog) {
  // A dialog without the hooks leaves the pointer null, and ReadFields then fails as if none were
  // open.
  DlgMFreqProps = dynamic_cast<TMFreqDialogHooks*>(dialog);
}
void TMFreqRecordBrowser::OnClose() { DlgMFreqProps = nullptr; }
void TMFreqRecordBrowser::OnCancel() { DlgMFreqProps = nullptr; }

bool TMFreqRecordBrowser::ReadFields(std::unique_ptr<TBrowseRecord>& record, int /*cursor*/) {
  // Reading needs the dialog; without one the store fails instead of ending the program.
  WAVE_DOC_ASSERT(DlgMFreqProps != nullptr, "DlgMFreqProps != NULL");
  if (DlgMFreqProps == nullptr) return false;
  std::unique_ptr<TMFreqBrowseRecord> read;
  // The caller's record is replaced only after a complete read, so a refused field leaves it as it
  // was.
  if (!DlgMFreqProps->ReadRecordFields(read) || !read) return false;
  record = std::move(read);
  return true;
}

void TMFreqRecordBrowser::ShowRecord(const TBrowseRecord& record, int /*number*/) {
  // The unchecked cast requires that no other record type is put into this browser.
  if (DlgMFreqProps != nullptr) DlgMFreqProps->ShowRecordFields(static_cast<const TMFreqBrowseRecord&>(record));
}

std::unique_ptr<TBrowseRecord> TMFreqRecordBrowser::NewRecord() { return std::make_unique<TMFreqBrowseRecord>(); }

void TMFreqRecordBrowser::InitFieldsForNew(int /*number*/) {
  WAVE_DOC_ASSERT(DlgMFreqProps != nullptr, "DlgMFreqProps != NULL");
  if (DlgMFreqProps != nullptr) DlgMFreqProps->ClearNonDefaultFields();
}
