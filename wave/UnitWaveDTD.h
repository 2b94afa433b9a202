// The grammars of the wave shadow file, one per generation of the format:
// files of version 8.0, of 9.2, and of 9.3 and 10.0.
#pragma once

#include <string>

class TDTDCompound;

// The export's builder: the three grammars are built at the first call and
// kept; the 9.3/10.0 grammar is written as "UnitWave100.dtd". It reuses the
// view-settings and view-state grammars, which an earlier file of the same
// export declared, so this file leaves them out.
void BuildUnitWaveDTDs();
// The grammar that reads a file of that version: 8.0, 9.2, or else 9.3/10.0.
TDTDCompound* UnitWaveDTDOfVersion(const std::string& version);
