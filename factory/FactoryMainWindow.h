// What the factory model asks of the main window: a new stamp for each
// validation pass, the open factory, table and wave documents by name, the
// name of a factory read again from its file, and for the results of factory
// runs a new wave window and the cursor back from the hourglass.
// The main window implements it and installs itself at start-up with
// SetFactoryMainWindow; tests install a fake. Without one a built-in stand-in
// answers: stamps count up from 1, no document is found and every name is
// free (a factory read again takes the name its file stores, else keeps the
// old one's).
#pragma once

#include <cstdint>
#include <string>

class Sound;
class TFileUnit;
class TUnitSountory;
class TUnitTable;

class TFactoryMainWindow {
 public:
  virtual ~TFactoryMainWindow() = default;

  // A pass number for one validation, different from every earlier one and
  // never 0 (a new factory's stamp).
  virtual int NextPassStamp() = 0;
  // The open document of that exact name and kind, or null. Factory runs
  // call these on the job's worker too: they must be safe from any thread
  // (documents do not open or close while a job runs).
  virtual TUnitSountory* FindFactoryDocument(const std::string& name) = 0;
  virtual TUnitTable* FindTableDocument(const std::string& name) = 0;
  virtual TFileUnit* FindWaveDocument(const std::string& name) = 0;
  // Names a factory read again from its file (a Revert: fresh takes the
  // place of old) by the name the file stores, empty for none, as the main
  // window's read names have it: old's name is fresh's own.
  virtual void NameRevertedFactory(TUnitSountory& fresh, const std::string& stored, const TUnitSountory& old) = 0;
  // Main thread: a new wave document in a new wave window on the sound (the
  // document takes a handle of its own on it, which other handles may share),
  // marked changed, begin..end selected (a cursor when equal); the name "0"
  // names it after the source document.
  virtual void NewWaveWindowFromSound(const std::string& name, std::int32_t begin, std::int32_t end, Sound* sound,
                                      TFileUnit* source) = 0;
  // Main thread: the screen cursor goes back from the hourglass.
  virtual void RestoreCursor() = 0;
};

// Installs the main window (null: the stand-in); returns the previous one.
TFactoryMainWindow* SetFactoryMainWindow(TFactoryMainWindow* mainWindow);
// The installed main window, or the stand-in.
TFactoryMainWindow& FactoryMainWindow();
