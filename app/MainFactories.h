// The main window's side of the factories window (MainFactories.cpp).
#pragma once

class TMainForm;

// The main window's "Run Factory Change Wave" goes through the factories
// window from now on (until the main window goes).
void InstallFactoriesWaveRunner(TMainForm& form);

// The job engine's hooks into the main window's windows, for as long as the
// engine lives: after a factory run on a wave document (Change Wave Window),
// that document's window shows its new sound.
void InstallEngineWindowHooks(TMainForm& form);

// A run asks the values of its inputs in the values dialog from now on
// (until the main window goes).
void InstallRuntimeValuesAsker(TMainForm& form);

// The main window's "New Factory" asks role, table and group counts in the
// "Create Factory" dialog from now on.
void InstallFactoryCreator(TMainForm& form);
