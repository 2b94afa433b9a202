// The main window's side of the factories window (MainFactories.cpp).
#pragma once

#include "project/ProjectManager.h"

class QWidget;
class TMainForm;

// Where a top-level window stands, as the project file keeps it (MainClose.cpp).
TWindowPlacement PlacementOf(const QWidget* window);

// The main window's "Run Factory Change Wave" goes through the factories
// window from now on (until the main window goes).
void InstallFactoriesWaveRunner(TMainForm& form);

// The main window's "New Factory" asks role, table and group counts in the
// "Create Factory" dialog from now on.
void InstallFactoryCreator(TMainForm& form);
