// Files of the version before whose texts are of control characters alone,
// made by that version's own writers (scripts/earlier-text-fixtures), open
// as they did: each such text reads as the empty text. The writers of today
// refuse such a text instead of writing it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/Pref.h"
#include "factory/sntInOut.h"
#include "factory/sntNode.h"
#include "factory/sntTable.h"
#include "factory/unitSnt.h"
#include "factory/unitTable.h"
#include "music/MuzCompoundPlayer.h"
#include "music/MuzNotePlay.h"
#include "music/MuzStave.h"
#include "music/MuzTreePart.h"
#include "music/unitmuz.h"
#include "music/unitmuzWindow.h"
#include "music/unitplay.h"

namespace {

std::string Earlier(const char* name) {
  return std::string(BRUMAPHON_TEST_DATA) + "/earlier_control_texts/" + name;
}

// Opens the file; the texts that were of control characters alone, as read.
using TOpen = std::function<std::vector<std::string>(const std::string& path, std::string& error, bool& opened)>;

std::vector<std::string> FactoryTexts(const std::string& path, std::string& error, bool& opened) {
  TUnitSountory f("", path);
  opened = f.LoadFromFile(error);
  if (!opened) return {};
  return {f.GetDescription(), f.GetTableName(), f.FirstInput()->GetDescription(), f.FirstOutput()->GetDescription(),
          f.FirstNode()->GetNameTable()};
}

std::vector<std::string> TableTexts(const std::string& path, std::string& error, bool& opened) {
  TUnitTable t("", path);
  opened = t.LoadFromFile(error);
  if (!opened) return {};
  const TTableColumn* column = t.GetTable().GetColumn(0);
  return {t.GetDescription(), column->GetName(), column->GetRefTable(), column->GetRefColumn()};
}

std::vector<std::string> MusicTexts(const std::string& path, std::string& error, bool& opened) {
  TPrefMusic pref;
  TUnitMuz m("Music", path, &pref);
  TMDIChildMuzInitProps props;
  opened = m.LoadFromFile(error, props);
  if (!opened) return {};
  const TNoteStave* staff = m.GetMuzData().GetStartStave();
  return {staff->GetStoredName(), staff->GetStartNoteGroup()->GetStoredName(),
          m.GetMuzData().SinglePartsInPlayOrder().front()->GetPartLabel()};
}

// The set's name, the player's name and its sample wave.
std::vector<std::string> PlayersTexts(const std::string& path, std::string& error, bool& opened) {
  TUnitPlayers p("", path);
  opened = p.LoadFromFile(error);
  if (!opened) return {};
  const TCompoundPlayer* player = p.GetFirstPlayer();
  return {p.GetName(), player->GetNamePlayer(),
          player->GetStartOnePlayer()->GetOnePlayerProps().SimpleSamplerProps.SampleWave.GetText()};
}

}  // namespace

TEST(EarlierControlTexts, OpenWithTheTextsEmpty) {
  const struct {
    const char* file;
    TOpen open;
    std::vector<std::string> texts;  // as read; "" for each text of control characters
  } cases[] = {
      // The description, the table name, an input's and an output's description, a node's table.
      {"control_texts.bqf", FactoryTexts, {"", "", "", "", ""}},
      // The description, a column's name, its reference table and column.
      {"control_texts.bqt", TableTexts, {"", "", "", ""}},
      // The staff's, the note group's name and the part label (that writer left them out).
      {"control_texts.bqm", MusicTexts, {"", "", ""}},
      // The set's name (left out likewise); by hand, the player's name or its sample wave.
      {"control_texts.bqy", PlayersTexts, {"", "Player 1", "piano"}},
      {"control_name.bqy", PlayersTexts, {"", "", "piano"}},
      {"control_sample.bqy", PlayersTexts, {"", "Player 1", ""}},
  };
  for (const auto& c : cases) {
    std::string error;
    bool opened = false;
    const std::vector<std::string> texts = c.open(Earlier(c.file), error, opened);
    EXPECT_TRUE(opened) << c.file << ": " << error;
    EXPECT_EQ(texts, c.texts) << c.file;
  }
}
