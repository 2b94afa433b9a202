// Writing the DTD text of the grammars into the folder "DTD" beside the
// program. The start-up sets the folder; every grammar builder writes its
// files through WriteDtdFile. Without a folder (or when it cannot be made or
// written) nothing is written and the start-up goes on.
#pragma once

#include <string>

class TDTDItem;

// The folder that receives the DTD files: program folder + "DTD/".
void SetDtdFolder(const std::string& programFolder);
std::string GetDtdFolder();

// Writes the grammar's DTD text under that file name (replacing an old file
// only once the new one is complete); false when it could not be written. The
// written flags stay as they are: elements an earlier file of the same export
// declared are left out unless the builder cleared the grammar first.
bool WriteDtdFile(const std::string& fileName, TDTDItem* grammar);
// The same for a file complete on its own: the grammar's written flags are
// cleared first, so it declares every element it holds.
bool WriteWholeDtdFile(const std::string& fileName, TDTDItem* grammar);
bool WriteDtdText(const std::string& fileName, const std::string& text);
// Removes from the DTD folder the temporary files of writers that a killed
// start left behind (of this version's naming rule and of older ones).
void RemoveDtdLeftovers();
