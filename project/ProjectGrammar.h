// The grammars of project files: one for each of "8.0", "9.0", "9.1" and
// "9.2" (shared), "9.3" and "10.0", built from what each version's file holds
// of its documents. No DTD file is written for them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TDTDCompound;

// What a project file of one version holds of its documents.
struct TProjectFileVersion {
  std::string version;
  bool nameCounter = false;      // a NoNameCounter follows the Version
  bool modelessDialogs = false;  // a ModelessDialogs element follows the Frame
  bool mainRun = false;          // a StartRunFactory may follow
  // The kinds a Window element may hold, in the order of the grammar's choice.
  std::vector<std::uint8_t> windowKinds;
  // A Window holds the Name its document's window bore.
  bool windowNames = false;
  // Factories stand in a FactoriesWindow element (without a Name of their own there).
  bool factoriesWindow = false;
};

// The versions a project file is read in, oldest first; the last is the one written.
const std::vector<TProjectFileVersion>& ProjectFileVersions();

// The grammar of an accepted version, built at its first use; null for others.
TDTDCompound* ProjectGrammarOfVersion(const std::string& version);
