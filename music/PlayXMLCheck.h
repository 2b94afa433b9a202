// The reader of players files as the judge of what their writer writes.
#pragma once

#include <string>

// Whether a players file of these bytes (header lines included) opens as
// TUnitPlayers::LoadFromFile opens one: the tokens validated with the grammar
// of the version they name, then read into a player set of its own
// (TUnitPlayers::ReadXMLTree); false with the reader's words and the place.
bool PlayersFileTextReads(const std::string& bytes, std::string& error);
