// The DTD export of every start: the grammar builders of the XML file kinds
// run in a fixed order and write the DTD files into the folder "DTD" beside
// the program. Each file kind adds its builder to this list at its place.
#pragma once

#include <string>

// Sets the DTD folder of programFolder (ending in "/") and runs the builders.
// A folder that cannot be made or written does not stop anything.
void WriteAllDtdFiles(const std::string& programFolder);
