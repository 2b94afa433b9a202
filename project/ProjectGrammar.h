// The grammars of project files: one for each of "8.0", "9.0", "9.1" and
// "9.2" (shared), "9.3" and "10.0". No DTD file is written for them.
#pragma once

#include <string>

class TDTDCompound;

// The grammar of an accepted version, built at its first use; null for others.
TDTDCompound* ProjectGrammarOfVersion(const std::string& version);
