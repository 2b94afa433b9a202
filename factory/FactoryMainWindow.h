// What the factory model asks of the main window: a new stamp for each
// validation pass and the open factory, table and wave documents by name.
// The main window implements it and installs itself at start-up with
// SetFactoryMainWindow; tests install a fake. Without one a built-in stand-in
// answers: stamps count up from 1 and no document is found.
#pragma once

#include <string>

class TFileUnit;
class TUnitSountory;

class TFactoryMainWindow {
 public:
  virtual ~TFactoryMainWindow() = default;

  // A pass number for one validation, different from every earlier one and
  // never 0 (a new factory's stamp).
  virtual int NextPassStamp() = 0;
  // The open document of that exact name and kind, or null.
  virtual TUnitSountory* FindFactoryDocument(const std::string& name) = 0;
  virtual TFileUnit* FindTableDocument(const std::string& name) = 0;
  virtual TFileUnit* FindWaveDocument(const std::string& name) = 0;
};

// Installs the main window (null: the stand-in); returns the previous one.
TFactoryMainWindow* SetFactoryMainWindow(TFactoryMainWindow* mainWindow);
// The installed main window, or the stand-in.
TFactoryMainWindow& FactoryMainWindow();
