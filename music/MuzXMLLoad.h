// The reader of music files: it rebuilds a new, empty music document from
// the element tree of a music file (or the tree the writer made of another
// document) and says where a file is wrong.
#pragma once

#include <cstdint>
#include <string>

class TPrefMusic;
class TUnitMuz;
class TXMLItem;
struct TMDIChildMuzInitProps;

// The versions a music file may have: "9.1", "9.2", "9.2Plus" and "10.0".
bool IsMuzFileVersion(const std::string& version);
// The refusal of a file of any other version.
std::string MuzVersionRefusal(const std::string& version);

// Fills the document from the tree "UnitMuz" of a file of one of the four
// versions that passed its version's grammar: name, music, the selected
// part, symbol, staff and note groups, and the window's scroll offsets. On
// failure false with the message and the line and column of the element at
// fault; the document is then half read and must be deleted.
bool BuildUnitMuzOfXMLTree(TUnitMuz& document, TXMLItem* root, TMDIChildMuzInitProps& initProps,
                           std::string& error, std::int32_t& line, std::int32_t& column);

// Whether a music file of these bytes (header lines included) opens as
// TUnitMuz::LoadFromFile opens one, read into music of its own with those
// preferences; false with the reader's words and the place. The writer asks
// it of what it writes.
bool MusicFileTextReads(const std::string& bytes, TPrefMusic* prefMusic, std::string& error);
