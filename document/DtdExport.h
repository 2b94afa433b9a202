// The DTD export of every start. Each XML file kind registers the builder of
// its grammars under its place; the export clears the written flags of every
// grammar once, then runs the builders in the order of their places. A builder
// writes its files through WriteDtdFile (DtdFiles.h); it clears flags itself
// only before a file that must declare elements an earlier file declared.
#pragma once

#include <string>

// The places, in the order the builders run.
enum class TDtdPlace {
  FactoryValues = 1,  // pieces shared by the factory and table grammars; no file
  ColorPalette10,     // "colorPalette1D10.dtd"
  ColorPalette20,     // "colorPalette1D20.dtd"
  Project,            // no file
  Preferences,        // "BqPref92.dtd", "BqPref100.dtd"
  ViewWave,           // "ViewWave100.dtd"
  ViewWaveGroup,      // no file
  UnitWave,           // "UnitWave100.dtd"
  Music,              // "UnitMuz91.dtd", "UnitMuz92.dtd"
  Factory,            // "UnitFact90.dtd" .. "UnitFact100.dtd"
  Table,              // "UnitTable100.dtd"
  Players,            // "UnitPlay91.dtd", "UnitPlay92.dtd"
};

using TDtdBuilder = void (*)();

// Sets the builder of a place (any time before the export; a second
// registration of the place replaces the first).
void RegisterDtdBuilder(TDtdPlace place, TDtdBuilder builder);

// Registers the builders of the frame's own files: both palettes and the preferences.
void RegisterFrameDtdBuilders();

// Sets the DTD folder of programFolder (ending in "/") and runs the builders.
// A folder that cannot be made or written does not stop anything.
void WriteAllDtdFiles(const std::string& programFolder);
