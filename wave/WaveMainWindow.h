// What the wave documents ask of the main window: the selection notice, the
// undo slot, the sound clipboard, the search for a wave document by name and
// a document name no other document has.
// The main window implements it and installs itself at start-up with
// SetWaveMainWindow; it keeps the undo slot and the clipboard in a
// TUndoClipboard (wave/UndoClipboard.h) and answers these calls from it. Tests
// install a recording fake. Without one, the built-in stand-in
// (TWaveMainWindowStandIn) answers.
#pragma once

#include <string>

class TSountorySound;
class TUnitWave;
class TWaveWindow;

class TWaveMainWindow {
 public:
  virtual ~TWaveMainWindow() = default;

  // The selection of that window's document changed: the select-and-zoom
  // dialog refills its fields and the windows drawing this wave as a reference repaint.
  virtual void WaveSelectionChanged(TWaveWindow* window) = 0;
  // The undo slot's snapshot becomes one of the document's sound and selection.
  virtual void CreateUndoPoint(TUnitWave* document) = 0;
  // Empties the undo slot when its snapshot belongs to the document (called
  // while the document is being destroyed).
  virtual void DropUndoOfDocument(TUnitWave* document) = 0;
  // Deletes the clipboard handle held so far and keeps this one (owned from now on).
  virtual void SetClipBoardSound(TSountorySound* handle) = 0;
  // The clipboard handle; null (after the assertion box) when the clipboard is empty.
  virtual TSountorySound* GetClipBoardSound() = 0;
  virtual bool HasClipBoardSound() = 0;
  // The open wave document of that exact name, or null. A window that is
  // closing and documents of other kinds are not found.
  virtual TUnitWave* FindWaveDocument(const std::string& name) = 0;
  // Names the wave whose shadow file is read (open already, or reverted) by
  // the name the file stores, as the main window's read names have it: that
  // name where no other document bears it, else its own or a free one.
  virtual void NameReadWave(TUnitWave& document, const std::string& stored) = 0;
};

// The answers of a program without a main window: nothing is told or kept,
// the clipboard handle is deleted, no document is found and every name is
// free (a wave read takes the name its file stores). A main window that needs only some of the calls (a benchmark's)
// derives from it.
class TWaveMainWindowStandIn : public TWaveMainWindow {
 public:
  void WaveSelectionChanged(TWaveWindow* window) override;
  void CreateUndoPoint(TUnitWave* document) override;
  void DropUndoOfDocument(TUnitWave* document) override;
  void SetClipBoardSound(TSountorySound* handle) override;
  TSountorySound* GetClipBoardSound() override;
  bool HasClipBoardSound() override;
  TUnitWave* FindWaveDocument(const std::string& name) override;
  void NameReadWave(TUnitWave& document, const std::string& stored) override;
};

// Installs the main window (null: the stand-in); returns the previous one.
TWaveMainWindow* SetWaveMainWindow(TWaveMainWindow* mainWindow);
// The installed main window, or the stand-in.
TWaveMainWindow& WaveMainWindow();
