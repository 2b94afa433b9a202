// Record browser: lets a dialog edit a list of records one at a time through a
// single set of fields, with navigation, insertion, deletion and a one-record
// clipboard. Concrete browsers supply the record type and the field reading and
// showing of their dialog; the dialog's navigation controls sit behind
// TRecordBrowserControls, which the window side implements.
#pragma once

#include <memory>

// A record of a browsed list. The chain owns its records: each record owns the
// one after it. Copying a record copies its data only, never its links.
class TBrowseRecord {
 public:
  TBrowseRecord() = default;
  TBrowseRecord(const TBrowseRecord&) {}
  TBrowseRecord& operator=(const TBrowseRecord&) { return *this; }
  virtual ~TBrowseRecord();  // frees the records after this one too

  // A copy of this record and of every record after it, linked in the same order.
  virtual std::unique_ptr<TBrowseRecord> CloneList() const;
  // A new, unlinked record with this record's data.
  virtual std::unique_ptr<TBrowseRecord> NewCopy() const = 0;

  TBrowseRecord* GetNext() const { return Next.get(); }
  TBrowseRecord* GetPrevious() const { return Previous; }

  // Links record in right after this one and returns it; for building lists.
  TBrowseRecord* LinkAfter(std::unique_ptr<TBrowseRecord> record);

 private:
  friend class TRecordBrowser;
  friend class TRecordBrowserInitByFields;

  std::unique_ptr<TBrowseRecord> Next;
  TBrowseRecord* Previous = nullptr;
};

// The navigation controls of a dialog that edits records through a browser.
class TRecordBrowserControls {
 public:
  virtual ~TRecordBrowserControls() = default;
  // Shows the number of records and the position (from 1) of the current one,
  // and enables the buttons: first and previous with the back flags, next and
  // last with the forward flags, delete and paste with theirs.
  virtual void UpdateControls(int count, int number, bool backEnabled, bool forwardEnabled, bool deleteEnabled,
                              bool pasteEnabled, bool forwardEnabled2, bool backEnabled2) = 0;
};

class TRecordBrowser {
 public:
  TRecordBrowser() = default;
  TRecordBrowser(const TRecordBrowser& other);
  TRecordBrowser& operator=(const TRecordBrowser& other);
  virtual ~TRecordBrowser() = default;

  // Reads the fields into a new record that replaces the current one; false
  // (nothing changed) when a field does not parse or the record is not valid.
  virtual bool Store();
  // Stores and closes; false keeps the dialog open.
  virtual bool OK();
  virtual void Cancel();
  virtual void Open(TRecordBrowserControls* dialog);
  virtual void OnClose() = 0;
  virtual void OnCancel() = 0;
  virtual void OnOpen(TRecordBrowserControls* dialog) = 0;
  virtual void InsertBefore() = 0;
  virtual void InsertAfter() = 0;
  // Builds a new record from the dialog's fields; false (record left empty)
  // when a field does not parse, after the message has been shown.
  virtual bool ReadFields(std::unique_ptr<TBrowseRecord>& record, int cursor) = 0;
  // Puts the record's values into the fields; number is its position from 1.
  virtual void ShowRecord(const TBrowseRecord& record, int number) = 0;
  virtual std::unique_ptr<TBrowseRecord> NewRecord() = 0;
  // Passes the position and button states on to the controls given to Open.
  virtual void UpdateControls(int count, int number, bool backEnabled, bool forwardEnabled, bool deleteEnabled,
                              bool pasteEnabled, bool forwardEnabled2, bool backEnabled2);
  // Called with a record that has just been taken out of the chain, before it is freed.
  virtual void OnDelete(TBrowseRecord* record);
  virtual bool Validate(const TBrowseRecord& record);
  virtual void CursorChanged(int cursor);
  // Moves the cursor to index, shows that record and refreshes the buttons.
  virtual void GoTo(int index);

  // Takes the list and makes the record at index the current one.
  void SetRecords(std::unique_ptr<TBrowseRecord> list, int index);
  void GoFirst();
  void GoLast();
  void GoPrevious();
  void GoNext();
  // Removes the current record; there must be more than one.
  void DeleteRecord();
  // Reads the fields into the clipboard; on failure the clipboard keeps what it had.
  bool CopyRecord();
  // Shows the clipboard's values in the fields; the next Store keeps them.
  void PasteRecord();
  // Replaces the list by one new record.
  void ClearRecords();
  void RefreshButtons();

  // Reading out after the dialog has closed.
  int GetCount() const;
  TBrowseRecord* GetIterRecord() const;
  bool NextIterRecord();

 protected:
  // The record at index, or null.
  TBrowseRecord* RecordAt(int index) const;
  // The pointer that owns record: its previous record's link, or Head.
  std::unique_ptr<TBrowseRecord>& OwnerOf(TBrowseRecord* record);

  int Cursor = 0;
  int Count = 0;
  bool HasClipboard = false;
  bool IsOpen = false;
  TBrowseRecord* Iterator = nullptr;
  std::unique_ptr<TBrowseRecord> Head;
  TBrowseRecord* EditBrowseRecord = nullptr;
  std::unique_ptr<TBrowseRecord> Clipboard;
  TRecordBrowserControls* Controls = nullptr;

 private:
  void CopyFrom(const TRecordBrowser& other);
  bool HasCurrent() const;
};

// A browser whose new records take their values from fields that are prepared
// for them, and are stored from those fields at the next Store.
class TRecordBrowserInitByFields : public TRecordBrowser {
 public:
  using TRecordBrowser::TRecordBrowser;

  void InsertBefore() override;
  void InsertAfter() override;
  // Prepares the fields for a new record that will have this number (from 1).
  virtual void InitFieldsForNew(int number) = 0;

 private:
  void Insert(bool after);
};
