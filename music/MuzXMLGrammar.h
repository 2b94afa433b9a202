// The grammars of music files: one for files of version 9.1, one for the
// versions 9.2, 9.2Plus and 10.0. Each grammar has objects of its own, one
// per element name, so each DTD file declares every element it uses.
#pragma once

#include <string>

class TDTDCompound;

// The grammar of the version ("9.1", or any other text for the later one),
// built at the first call; it is written whole as "UnitMuz91.dtd" or
// "UnitMuz92.dtd". Returns the root.
TDTDCompound* BuildMusicGrammar(const std::string& version);

// The grammar that reads a music file of the version, without writing a file.
TDTDCompound* MuzGrammarOfVersion(const std::string& version);

// Registers the music files' builder with the DTD export ("9.1", then "9.2").
void RegisterMusicDtdBuilders();
