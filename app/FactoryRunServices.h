// The services through which factories run from outside the factories
// window: the File Iterator's file choice and the factory one-players of the
// players documents. Installed at start-up, each as a child of the main
// window that uninstalls itself when the main window goes.
#pragma once

class TMainForm;

void InstallFactoryRunServices(TMainForm& form);

// The depth to which factory runs may use factories: the factories window's
// "Max. Depth" as a whole number, or the window's starting value (100) while
// the window is not made. Main thread.
int FactoriesWindowMaxDepth();
// Keeps the factories window's depth for the sound of a note about to start
// (main thread): its factory players read it on the worker.
void RememberNoteSoundMaxDepth();
