// Writes an element tree as a file of the program's XML dialect: the XML
// declaration, the DOCTYPE line, an empty line and the tree, lines ending in
// CR LF; every file written is one its kind's reader opens again.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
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

// The reader of a file kind as the judge of what its writer writes: whether
// the reader opens a file of exactly these bytes (header lines included),
// checked as an open checks it (the tokens, the grammar of the version the
// file names, the rules of the kind) but without opening a document or
// touching what the program holds; false with the reader's words in error.
using TXMLFileReader = std::function<bool(const std::string& bytes, std::string& error)>;

// The reader of a kind whose grammar is its whole reader: the bytes'
// tokens validated by grammar.
TXMLFileReader XMLGrammarReader(TDTDItem* grammar);

// The complete text of the file, header lines included.
std::string XMLFileText(TXMLComplexElement* root, const std::string& suffix);

// The text of the file that a writer writes, XMLFileText, once it is known
// to open again as what the tree holds: every text of the tree reads back as
// itself under grammar, the file kind's grammar of the version written
// (XMLTextsReadBack), and reader, the reader of the kind, takes the text
// (ReadBackRefusal); without a reader, the kind's grammar is its whole
// reader (XMLGrammarReader). False with the reason in error otherwise, and
// nothing is to be written.
bool WritableXMLFileText(TXMLComplexElement* root, const std::string& suffix, TDTDItem* grammar,
                         const TXMLFileReader& reader, std::string& text, std::string& error);
bool WritableXMLFileText(TXMLComplexElement* root, const std::string& suffix, TDTDItem* grammar, std::string& text,
                         std::string& error);

// Writes the file; false with error filled when it could not be written.
// The text goes to a temporary file beside fileName, flushed to the disk,
// which then replaces the old file (ReplaceFileBytes), so neither a failure
// nor a power loss leaves the old file damaged. A text of more than maxBytes,
// the most that the reader of its kind takes, is not written at all
// (TooLargeToWriteText), nor one holding a text that would not read back
// under grammar, nor one that reader refuses: the reader reads the bytes
// written while they go to the disk, before the file takes its name, and a
// refusal leaves the old file as it was. Every file written opens again.
bool WriteXMLFile(TXMLComplexElement* root, const std::string& fileName, std::string& error,
                  const std::string& suffix, std::uint64_t maxBytes, TDTDItem* grammar,
                  const TXMLFileReader& reader = nullptr);
// The same for a tree the writer takes: it goes as soon as the text is
// made, and the reading back of the bytes takes the memory it leaves.
bool WriteXMLFile(std::unique_ptr<TXMLComplexElement> root, const std::string& fileName, std::string& error,
                  const std::string& suffix, std::uint64_t maxBytes, TDTDItem* grammar,
                  const TXMLFileReader& reader = nullptr);

// What a save tells of bytes that its reader refused: the reader's words.
std::string ReadBackRefusal(const std::string& readerWords);
