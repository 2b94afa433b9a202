// The music document as the music model sees it. Parts and the music data
// call these when an edit may leave the document pointing at something that
// is no longer shown or no longer exists, and to tell the document's dialogs
// that the music changed. The music document implements it; tests fake it.
//
// What calls what:
// - A part whose play-and-draw flag changes calls DropSelectionIfDisabled.
// - Removing a staff or a note group reads the selected symbol, the hotspot
//   symbol and the cursor staff, clears those that go with it, and then calls
//   NotifyDocumentChanged.
// - A staff inserted by the staves dialog or for new music becomes the staff
//   the staves dialog shows (SetDialogStave).
#pragma once

class TNoteStave;
class TXTouchMuzSymbol;

class TMuzDocument {
 public:
  virtual ~TMuzDocument() = default;

  // Clears the selected symbol when its part is no longer enabled for play and draw.
  virtual void DropSelectionIfDisabled() = 0;

  // The selected symbol: a bar, a loop marker or a stave symbol (null for none).
  virtual TXTouchMuzSymbol* GetSelectedSymbol() const = 0;
  virtual void ClearSelectedSymbol() = 0;
  // The symbol under the mouse that the window draws highlighted.
  virtual TXTouchMuzSymbol* GetHotspotSymbol() const = 0;
  virtual void ClearHotspotSymbol() = 0;
  // The cursor staff: the staff of the last selected stave symbol.
  virtual TNoteStave* GetSelectedInStave() const = 0;
  virtual void ClearSelectedInStave() = 0;

  // The staff the staves dialog shows.
  virtual void SetDialogStave(TNoteStave* staff) = 0;

  // Notes or staves changed: the music parts dialog rebuilds its trees.
  virtual void NotifyDocumentChanged() = 0;
};
