// The grammars of players files: one for files of version 9.1, one for every
// later version. Each grammar has objects of its own, one per element name,
// so each DTD file declares every element it uses.
#pragma once

#include <string>

class TDTDCompound;

// The grammar of the version ("9.1", or any other text for the later one),
// built at the first call; it is written whole as "UnitPlay91.dtd" or
// "UnitPlay92.dtd". Returns the root.
TDTDCompound* BuildPlayersGrammar(const std::string& version);

// The grammar that reads a players file of the version, without writing a file.
TDTDCompound* PlayersGrammarOfVersion(const std::string& version);

// Registers the players files' builder with the DTD export ("9.1", then "9.2").
void RegisterPlayersDtdBuilders();
