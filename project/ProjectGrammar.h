// The grammars of project files: one for each of "8.0", "9.0", "9.1" and
// "9.2" (shared), "9.3" and "10.0". No DTD file is written for them.
#pragma once

#include <string>

class TDTDCompound;

// Whether a project file of the version can be read.
bool IsProjectFileVersion(const std::string& version);
// The grammar of an accepted version, built at its first use; null for others.
TDTDCompound* ProjectGrammarOfVersion(const std::string& version);
// Builds the five grammars (once, at start-up).
void BuildProjectGrammars();
