// What the music view asks of the document window that holds it and, through
// it, of the main window: to be the active music window again after a click,
// to switch the note-name keys on and off around a two-key entry, and to let
// the staves dialog show a staff whose rooms a drag changed. The music window
// of the frame implements it; tests install a recording one. Without a host
// the view asks nothing.
#pragma once

class TNoteStave;

class TMuzViewHost {
 public:
  virtual ~TMuzViewHost() = default;

  // A mouse button went down in the view.
  virtual void MusicViewClicked() = 0;
  // A two-key entry waits for its second key (Alt with A to G are note
  // names then), and it has ended.
  virtual void EnableAltNoteShortcuts() = 0;
  virtual void DisableAltNoteShortcuts() = 0;
  // A drag changed the staff's rooms.
  virtual void NotifyStavesDialogStave(TNoteStave* staff) = 0;
};
