/*
 * Parses the bytes from memory and reads the tree into a local player set that is dropped on
 * return, so the answer is all that remains.
 */
#include "music/PlayXMLCheck.h"

#include <cstdint>

#include "foundation/Files/dtditem.h"
#include "foundation/Files/xmlitem.h"
#include "foundation/Files/xmltoken.h"
#include "music/PlayXMLGrammar.h"
#include "music/unitplay.h"

bool PlayersFileTextReads(const std::string& bytes, std::string& error) {
  TXMLInput input{std::string_view(bytes)};
  std::string version;
  TXMLToken head(input, version);
  if (head.GetTokenKind() == xmlTokenError) {
    error = head.GetErrorText();
    return false;
  }
  TXMLComplexElement container("Root");
  TXMLToken* cursor = &head;
  bool fatal = false;
  // The header is read first because its version picks the grammar. The builder's own words are
  // returned here without a place added.
  if (!PlayersGrammarOfVersion(version)->BuildXMLTreeOfXMLTokens(&container, cursor, error, fatal)) return false;
  TUnitPlayers scratch("", "");
  std::int32_t line = 0;
  std::int32_t column = 0;
  if (scratch.ReadXMLTree(container.GetFirstChild(), error, line, column)) return true;
  error += XMLPlaceText(line, column);
  return false;
}
