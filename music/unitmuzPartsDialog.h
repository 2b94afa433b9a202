// How a music document tells the Music Parts dialog that its music changed,
// so that the dialog rebuilds what it shows of that document. The main
// window passes each notice to the dialog while the dialog is shown, and
// installs itself at start-up with SetMuzPartsDialog; tests install a
// recording fake. Without one the notices go nowhere.
#pragma once

class TNoteGroup;
class TNoteStave;
class TUnitMuz;

class TMuzPartsDialog {
 public:
  virtual ~TMuzPartsDialog() = default;

  // Notes or staves changed: the dialog rebuilds its trees.
  virtual void NotifyPartsDialogDocument(TUnitMuz& document) = 0;
  // The part tree changed outside the dialog (a single part was split).
  virtual void NotifyPartsDialogPartTree(TUnitMuz& document) = 0;
  // A staff or note group got a new name: the dialog refills its boxes.
  virtual void NotifyPartsDialogNames(TUnitMuz& document) = 0;
  // The group, or the staff, is being removed: the dialog lets go of it.
  virtual void NotifyPartsDialogNoteGroup(TNoteGroup* noteGroup, TUnitMuz& document) = 0;
  virtual void NotifyPartsDialogStave(TNoteStave* staff, TUnitMuz& document) = 0;
};

// Installs the receiver of the notices (null: none); returns the previous one.
TMuzPartsDialog* SetMuzPartsDialog(TMuzPartsDialog* dialog);
// The installed receiver, or one that ignores every notice.
TMuzPartsDialog& MuzPartsDialog();
