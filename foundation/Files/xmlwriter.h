// Writes an element tree as a file of the program's XML dialect: the XML
// declaration, the DOCTYPE line, an empty line and the tree, lines ending in CR LF.
#pragma once

#include <cstdint>
#include <string>

class TDTDItem;
class TXMLComplexElement;

// The DOCTYPE suffixes of the file kinds.
inline constexpr const char* xmlSuffixPreferences = "_v10_0";
inline constexpr const char* xmlSuffixProject = "_v10_0";
inline constexpr const char* xmlSuffixUnitWave = "_v9_2";
inline constexpr const char* xmlSuffixUnitFact = "_v9_2Plus";
inline constexpr const char* xmlSuffixUnitTable = "_v9_3";
inline constexpr const char* xmlSuffixUnitMuz = "_v9_2";
inline constexpr const char* xmlSuffixUnitPlay = "_v9_1";
inline constexpr const char* xmlSuffixUnitColorPalette1D = "_v3_0";

// The complete text of the file, header lines included.
std::string XMLFileText(TXMLComplexElement* root, const std::string& suffix);
// The text of the file that a writer writes: XMLFileText, once every text of
// the tree is known to read back as itself under grammar, the file kind's
// grammar of the version written (XMLTextsReadBack); false with the reason in
// error otherwise, and nothing is to be written.
bool WritableXMLFileText(TXMLComplexElement* root, const std::string& suffix, TDTDItem* grammar, std::string& text,
                         std::string& error);

// Writes the file; false with error filled when it could not be written.
// The text goes to a temporary file beside fileName, flushed to the disk,
// which then replaces the old file (ReplaceFileBytes), so neither a failure
// nor a power loss leaves the old file damaged. A text of more than maxBytes,
// the most that the reader of its kind takes, is not written at all
// (TooLargeToWriteText), nor one holding a text that would not read back
// under grammar (WritableXMLFileText): every file written opens again.
bool WriteXMLFile(TXMLComplexElement* root, const std::string& fileName, std::string& error,
                  const std::string& suffix, std::uint64_t maxBytes, TDTDItem* grammar);
