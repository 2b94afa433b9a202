// Fuzz target of the players file reader: any bytes, opened as a players
// file (tokenizer, the grammar of the file's version, the reader), are
// refused with a message or read; never a crash, a hang, a leak, a fatal
// assertion or an assertion box. A document that was read is resolved (no
// wave, factory or player is open) and saved: the saved file reads again
// and saves to the same bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/Files/dtditem.h"
#include "foundation/Files/xmlitem.h"
#include "foundation/Files/xmlwriter.h"
#include "foundation/guialg.h"
#include "music/PlayXMLGrammar.h"
#include "music/unitplay.h"
#include "tests/fuzz/fuzz_files.h"

namespace {

std::string FileText(const TUnitPlayers& doc) {
  std::unique_ptr<TXMLComplexElement> root(doc.BuildXMLTree());
  return WrittenFileText(root.get(), xmlSuffixUnitPlay, PlayersGrammarOfVersion("10.0"), "players file");
}

const std::string& Folder() {
  static const std::string folder = FuzzFolder("players_file");
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  AbortAtAssertionBoxes();

  TUnitPlayers doc("Players 1", "");
  std::string error;
  if (!OpenFuzzFile(doc, Folder(), "fuzzed.bqy", std::string(reinterpret_cast<const char*>(data), size), error)) {
    Check(!error.empty());
    return 0;
  }
  for (TCompoundPlayer* player = doc.GetFirstPlayer(); player != nullptr; player = player->GetNext()) {
    error.clear();
    if (!player->ResolvePlayers(error)) Check(!error.empty());
  }
  // Saved, it reads again and then saves to the same bytes.
  {
    std::unique_ptr<TXMLComplexElement> root(doc.BuildXMLTree());
    if (RefusedForAnEmptyText(root.get(), xmlSuffixUnitPlay, PlayersGrammarOfVersion("10.0"))) return 0;
  }
  CheckSavedFileReadsBack(doc, FileText, Folder(), "players file");
  return 0;
}
