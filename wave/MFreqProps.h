// The settings of Make Multi Frequency: the sound's length, sine partials or
// partials shaped like another wave, the Default flags of the dialog, and the
// partials themselves as a list of frequency records that the dialog edits one
// at a time through a record browser. The dialog reaches the browser through
// TMFreqDialogHooks; the job reads the records with the browser closed.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/Grafisch/rbrowser.h"
#include "foundation/Values/ValuesAlg.h"
#include "wave/PropsValues.h"
#include "wave/unitUnitWave.h"

// One partial.
class TMFreqBrowseRecord : public TBrowseRecord {
 public:
  TMFreqBrowseRecord() = default;
  TMFreqBrowseRecord(const unitValue& startVolume, const unitValue& frequency, const unitValue& startAngle,
                     const unitValue& volumeFactor, const unitValue& volumeFactorAtTime);

  std::unique_ptr<TBrowseRecord> NewCopy() const override;

  unitValue StartVolume = FactorValue(0.5, EHPerc, VDAllValues);
  unitValue Frequency = PeriodValue(0.001);
  unitValue StartAngle = FactorValue(0, EHNone, VDNegOneInclPosOneIncl);
  unitValue VolumeFactor = FactorValue(0.1, EHPerc, VDPositiveNotZero);
  unitValue VolumeFactorAtTime = TimeValue(1.0, EHS, VDPositiveNotZero);
};

// What the browser asks of the "Multi Frequency" dialog while it is bound to
// it. UpdateControls (from TRecordBrowserControls, called by the browser while
// the dialog is open) shows the browser state: the count, the 1-based number
// of the current record and the button states.
class TMFreqDialogHooks : public TRecordBrowserControls {
 public:
  // A new record from the five record edits; false (after the box of the first
  // field that cannot be read) with no record.
  virtual bool ReadRecordFields(std::unique_ptr<TMFreqBrowseRecord>& record) = 0;
  // The five values into the five record edits.
  virtual void ShowRecordFields(const TMFreqBrowseRecord& record) = 0;
  // Empties the edit of every value whose Default flag is off.
  virtual void ClearNonDefaultFields() = 0;
};

class TMFreqRecordBrowser : public TRecordBrowserInitByFields {
 public:
  // No dialog; one default record, current (cursor 0, count 1).
  TMFreqRecordBrowser();
  // Copies take every record (deeply), the cursor and the dialog binding.
  TMFreqRecordBrowser(const TMFreqRecordBrowser& other);
  TMFreqRecordBrowser& operator=(const TMFreqRecordBrowser& other);

  // Open binds the dialog (it must implement TMFreqDialogHooks); OK and Cancel forget it.
  void OnOpen(TRecordBrowserControls* dialog) override;
  void OnClose() override;
  void OnCancel() override;
  bool ReadFields(std::unique_ptr<TBrowseRecord>& record, int cursor) override;
  void ShowRecord(const TBrowseRecord& record, int number) override;
  std::unique_ptr<TBrowseRecord> NewRecord() override;
  void InitFieldsForNew(int number) override;

  int GetCursor() const { return Cursor; }
  bool IsBound() const { return DlgMFreqProps != nullptr; }

  TMFreqDialogHooks* DlgMFreqProps = nullptr;  // the bound dialog; null while closed
};

struct TMFreqProps {
  unitValue Length = TimeValue(3.0, EHS, VDPositiveNotZero);
  std::uint8_t UseKind = 0;  // 0 sine partials, 1 partials shaped like WaveForm
  unitUnitWave WaveForm;
  bool DefVolume = true;
  bool DefFrequency = false;
  bool DefAngle = true;
  bool DefVolFact = true;
  bool DefVolFactTime = true;
  TMFreqRecordBrowser Records;
};
