// Every writer of a document's file, fed texts of line breaks and control
// bytes in its text fields: the save writes a file its reader opens with the
// text as the field's form keeps it, or it is refused with a box and the old
// file stays as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "document/Pref.h"
#include "factory/SntXMLGrammar.h"
#include "factory/TableXML.h"
#include "factory/sntNodeBuiltin.h"
#include "factory/unitSnt.h"
#include "factory/unitTable.h"
#include "foundation/Files/dtditem.h"
#include "foundation/Files/xmlescape.h"
#include "foundation/Grafisch/ColorPalette1D.h"
#include "music/MuzCompoundPlayer.h"
#include "music/MuzNotePlay.h"
#include "music/MuzStave.h"
#include "music/MuzXMLGrammar.h"
#include "music/PlayXMLGrammar.h"
#include "music/unitmuz.h"
#include "music/unitmuzWindow.h"
#include "music/unitplay.h"
#include "project/ProjectGrammar.h"
#include "project/ProjectManager.h"
#include "sound/sound.h"
#include "tests/factory/table_fixture.h"
#include "tests/support/fake_factory_main_window.h"
#include "tests/support/fake_project_frame.h"
#include "tests/support/recording_sink.h"
#include "wave/UnitWaveDTD.h"
#include "wave/unitwave.h"

namespace {

// The folder of this process's files, made again after a test removed it.
std::string Folder() {
  // The static path is worked out once per process, and the process id in it keeps test processes
  // that run at the same time out of each other's files. Only the path is remembered: the folder
  // itself is made on each call, which does nothing when it already exists.
  static const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("brumaphon_document_texts_" + std::to_string(getpid()));
  std::filesystem::create_directories(path);
  return path.string() + "/";
}

// Binary mode keeps carriage returns and line feeds as they lie in the file, so two results
// compare byte for byte. A file that cannot be opened gives an empty string, not an error.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A text field of a document kind: save writes a document whose field holds
// the text to the file (false when the save is refused); read opens the file
// and gives the field's text.
struct TField {
  const char* name;
  // Written without the dot. Fields of one kind share it, and so share one file name; "wav" also
  // tells the test to compare the shadow file instead.
  const char* extension;
  // Decides the expected text after reading: with bytes the text itself, with lines the linesRead
  // of the texts table.
  TXMLTextForm form;
  bool emptyKept;  // the empty text is written (or left out) so that it reads back empty
  std::function<bool(const std::string& text, const std::string& path)> save;
  std::function<bool(const std::string& path, std::string& text)> read;
};

// ---- the documents ----

// A file that does not open again: the reader's message, and false.
bool Unread(const std::string& error) {
  // ADD_FAILURE records the message without leaving the function, so the false returned here is
  // what lets the caller's ASSERT_TRUE stop the test.
  ADD_FAILURE() << error;
  return false;
}

// Opens the file as a document of its kind and gives the field's text.
template <class Document>
bool ReadDocument(const std::string& path, const std::function<std::string(Document&)>& get, std::string& text) {
  // The document starts with an empty name and only the path, so what get finds comes from the
  // load. When the load fails, get is not called and text stays as the caller had it.
  Document document("", path);
  std::string error;
  if (!document.LoadFromFile(error)) return Unread(error);
  text = get(document);
  return true;
}

// Every other text of the factory is a plain one, so a refused save can only be put down to the
// text that set puts in. The node has to exist before set runs, because one row of the fields
// table reaches it through FirstNode().
bool SaveFactory(const std::string& path, const std::function<void(TUnitSountory&)>& set) {
  TUnitSountory factory("Texts", "");
  factory.SetSntRoleKind(sntRoleTableIterator);
  factory.SetTableName("Scores");
  factory.SetDescription("About");
  auto* node = new TSountoryNodeBuiltin("Sum", builtinPlus, &factory, {20, 20, 120, 80}, false);
  node->SetNameTable("Scores");
  set(factory);
  return factory.SaveToFile(path);
}

// Starts from a cleared table and builds one text column and one row, in that order, since the
// cell needs its column. The rows of the fields table rely on column 0 and row 0 being there when
// set runs.
bool SaveTable(const std::string& path, const std::function<void(TUnitTable&)>& set) {
  TUnitTable table("Texts", "");
  table.GetTable().Clear();
  tables::AddColumn(table, "Name", GHDString);
  table.InsertRowAt(0)->SetCellValue(0, TSountoryValue("a", GHDString));
  set(table);
  return table.SaveToFile(path);
}

// The default player is added before set runs, because both callers go straight to
// GetFirstPlayer() and use it unchecked.
bool SavePlayers(const std::string& path, const std::function<void(TUnitPlayers&)>& set) {
  TUnitPlayers players("Texts", "");
  players.AddDefaultPlayer();
  set(players);
  return players.SaveToFile(path);
}

// Works on a copy of the reference's properties and hands the whole copy back through
// SetReferencePlayer. The set's name stays a plain "Set", so only the player's name varies between
// texts.
void SetReference(TUnitPlayers& players, const std::string& player) {
  TOnePlayer* one = players.GetFirstPlayer()->GetStartOnePlayer();
  TReferencePlayerProps props = one->GetOnePlayerProps().ReferencePlayerProps;
  props.PlayerSet = "Set";
  props.Player = player;
  one->SetReferencePlayer(props);
}

// One object, made at the first call, serves both saving and reading. Being static, it outlives
// each TUnitMuz that is given its address.
TPrefMusic& MusicPreferences() {
  static TPrefMusic pref;
  return pref;
}

bool SaveMusic(const std::string& staffName, const std::string& path) {
  TUnitMuz music("Texts", "", &MusicPreferences());
  music.InitNew();
  music.GetMuzData().GetStartStave()->SetName(staffName);
  return music.SaveToFile(path);
}

bool ReadMusic(const std::string& path, std::string& staffName) {
  TUnitMuz music("", path, &MusicPreferences());
  std::string error;
  TMDIChildMuzInitProps props;
  if (!music.LoadFromFile(error, props)) return Unread(error);
  staffName = music.GetMuzData().GetStartStave()->GetStoredName();
  return true;
}

// The wave's shadow file, beside the wave file of the path.
bool SaveShadow(const std::string& name, const std::string& path) {
  TUnitWave wave(new MonoSound(44100, 2), "Wave", "");
  wave.Name = name;
  return wave.SaveShadowFile(path);
}

// Swaps the last three letters of the path, so "texts.wav" is read as "texts.bqw"; the extension
// must therefore be three letters long. Only a result of 1 counts as read. The wave starts with an
// empty name, so a name found afterwards was set by the load.
bool ReadShadow(const std::string& path, std::string& name) {
  TUnitWave wave(new MonoSound(44100, 2), "", "");
  Sound* slot = new MonoSound(44100, 2);
  std::string error;
  const int read = wave.LoadShadowFile(path.substr(0, path.size() - 3) + "bqw", error, false, slot);
  // Deleted before the result is looked at, so the sound is released on a failed read too.
  delete slot;
  name = wave.GetName();
  return read == 1 || Unread(error);
}

bool SaveProject(const std::string& mainRun, const std::string& path) {
  // Declared before the manager, so it is destroyed after it and the manager's frame pointer stays
  // valid for the manager's whole life.
  FakeProjectFrame frame;
  TProjectManager manager(nullptr);
  manager.SetFrame(&frame);
  manager.SetMainRun(mainRun, 0);
  return manager.SaveTo(path, false);
}

bool ReadProject(const std::string& path, std::string& mainRun) {
  FakeProjectFrame frame;
  TProjectManager manager(nullptr);
  manager.SetFrame(&frame);
  std::string error;
  if (manager.Read(path, error) != 1) return Unread(error);
  mainRun = manager.GetStartFactoryName();
  return true;
}

// One row per text field, each with its own save and read. The table cell is the only field in
// bytes form, and the two players fields and the project's main run are the ones that refuse an
// empty text.
const TField fields[] = {
    {"factory description", "bqf", TXMLTextForm::lines, true,
     [](const std::string& text, const std::string& path) {
       return SaveFactory(path, [&](TUnitSountory& f) { f.SetDescription(text); });
     },
     [](const std::string& path, std::string& text) {
       return ReadDocument<TUnitSountory>(
           path, [](TUnitSountory& f) { return f.GetDescription(); }, text);
     }},
    {"factory table", "bqf", TXMLTextForm::lines, true,
     [](const std::string& text, const std::string& path) {
       return SaveFactory(path, [&](TUnitSountory& f) { f.SetTableName(text); });
     },
     [](const std::string& path, std::string& text) {
       return ReadDocument<TUnitSountory>(
           path, [](TUnitSountory& f) { return f.GetTableName(); }, text);
     }},
    {"factory node's name table", "bqf", TXMLTextForm::lines, true,
     [](const std::string& text, const std::string& path) {
       return SaveFactory(path, [&](TUnitSountory& f) { f.FirstNode()->SetNameTable(text); });
     },
     [](const std::string& path, std::string& text) {
       return ReadDocument<TUnitSountory>(
           path, [](TUnitSountory& f) { return f.FirstNode()->GetNameTable(); }, text);
     }},
    {"table description", "bqt", TXMLTextForm::lines, true,
     [](const std::string& text, const std::string& path) {
       return SaveTable(path, [&](TUnitTable& t) { t.SetDescription(text); });
     },
     [](const std::string& path, std::string& text) {
       return ReadDocument<TUnitTable>(
           path, [](TUnitTable& t) { return t.GetDescription(); }, text);
     }},
    {"table column name", "bqt", TXMLTextForm::lines, true,
     [](const std::string& text, const std::string& path) {
       return SaveTable(path, [&](TUnitTable& t) { t.GetTable().GetColumn(0)->SetName(text); });
     },
     [](const std::string& path, std::string& text) {
       return ReadDocument<TUnitTable>(
           path, [](TUnitTable& t) { return t.GetTable().GetColumn(0)->GetName(); }, text);
     }},
    {"table text cell", "bqt", TXMLTextForm::bytes, true,
     [](const std::string& text, const std::string& path) {
       return SaveTable(
           path, [&](TUnitTable& t) { t.GetTable().GetRow(0)->SetCellValue(0, TSountoryValue(text, GHDString)); });
     },
     [](const std::string& path, std::string& text) {
       return ReadDocument<TUnitTable>(
           path, [](TUnitTable& t) { return t.GetTable().GetRow(0)->GetCellValue(0).GetText(); }, text);
     }},
    {"players compound player's name", "bqy", TXMLTextForm::lines, false,
     [](const std::string& text, const std::string& path) {
       return SavePlayers(path, [&](TUnitPlayers& p) { p.GetFirstPlayer()->SetNamePlayer(text); });
     },
     [](const std::string& path, std::string& text) {
       return ReadDocument<TUnitPlayers>(
           path, [](TUnitPlayers& p) { return p.GetFirstPlayer()->GetNamePlayer(); }, text);
     }},
    {"players reference player", "bqy", TXMLTextForm::lines, false,
     [](const std::string& text, const std::string& path) {
       return SavePlayers(path, [&](TUnitPlayers& p) { SetReference(p, text); });
     },
     [](const std::string& path, std::string& text) {
       return ReadDocument<TUnitPlayers>(
           path,
           [](TUnitPlayers& p) {
             // The same way SetReference goes when it writes: the first player, then its start
             // player, then the reference's properties.
             return p.GetFirstPlayer()->GetStartOnePlayer()->GetOnePlayerProps().ReferencePlayerProps.Player;
           },
           text);
     }},
    {"music staff name", "bqm", TXMLTextForm::lines, true, SaveMusic, ReadMusic},
    {"wave shadow's name", "wav", TXMLTextForm::lines, true, SaveShadow, ReadShadow},
    {"project main run", "bqp", TXMLTextForm::lines, false, SaveProject, ReadProject},
};

// The texts, and whether and as what the lines form reads them back; the
// bytes form keeps every text as it is.
const struct {
  const char* what;
  // A std::string and not a plain literal, because some texts hold NULs. Those are built with an
  // explicit length, as in the six bytes of "na\x01\0me", where a literal alone would end at the
  // NUL.
  std::string text;
  bool linesKept;
  // Used only for fields in lines form whose save is accepted; where linesKept is false it is left
  // empty and not compared. Line breaks come back as pairs: "one\ntwo" goes in with 7 bytes and
  // reads back with 8.
  std::string linesRead;
} texts[] = {
    {"a lone carriage return", "\r", true, "\r\n"},
    {"several carriage returns", "\r\r\r", true, "\r\n\r\n\r\n"},
    {"carriage return and line feed", "one\r\ntwo", true, "one\r\ntwo"},
    {"line feed", "one\ntwo", true, "one\r\ntwo"},
    {"NUL only", std::string("\0", 1), false, ""},
    {"NULs only", std::string("\0\0\0", 3), false, ""},
    {"other control bytes only", "\x01\x1b\x1f", false, ""},
    {"a control byte at an end", "\x1bname", false, ""},
    {"control bytes inside", std::string("na\x01\0me", 6), true, std::string("na\x01\0me", 6)},
    {"blanks only", "   ", true, "   "},
    {"empty", "", true, ""},
    {"Latin-1 high bytes", "\xe9\xa0\xff\x80", true, "\xe9\xa0\xff\x80"},
    {"tab, carets and brackets", "\t^E<x>^", true, "\t^E<x>^"},
};

}  // namespace

// The writers' check finds a text's element in the grammar by its name: in
// every grammar a writer writes, the elements of one name read one form and
// agree on the empty text.
TEST(DocumentTexts, EachTextElementNameHasOneRuleInEveryGrammarWritten) {
  const struct {
    const char* file;
    TDTDItem* grammar;
  } grammars[] = {
      {"factory", UnitFactGrammarOfVersion("10.0")}, {"table", UnitTableGrammar()},
      {"music", MuzGrammarOfVersion("10.0")},        {"players", PlayersGrammarOfVersion("10.0")},
      {"wave shadow", UnitWaveDTDOfVersion("10.0")}, {"project", ProjectGrammarOfVersion("10.0")},
      {"preferences", CurrentPreferencesGrammar()},  {"colour palette", BuildColorPalette1DFileDTD20()},
  };
  for (const auto& g : grammars) {
    // Made anew for each grammar, so a name may follow different rules in two different grammars;
    // only repeats within one grammar are compared.
    std::map<std::string, const TDTDContentText*> first;
    // Items already visited. A part reached by several ways is looked at once, and a grammar whose
    // items contain each other still comes to an end.
    std::set<TDTDItem*> seen;
    std::vector<TDTDItem*> pending{g.grammar};
    while (!pending.empty()) {
      TDTDItem* item = pending.back();
      pending.pop_back();
      if (item == nullptr || !seen.insert(item).second) continue;
      // Adds the item's parts to the stack before the type check below, so the walk goes on
      // through items that are not text elements.
      item->AddParts(pending);
      const auto* text = dynamic_cast<const TDTDContentText*>(item);
      if (text == nullptr) continue;
      // emplace leaves an existing entry alone, so at points to the first element of that name,
      // and each later one is compared with that first one.
      const auto [at, added] = first.emplace(text->GetName(), text);
      if (added) continue;
      EXPECT_EQ(at->second->Form(), text->Form()) << g.file << ": " << text->GetName();
      EXPECT_EQ(at->second->EmptyAllowed(), text->EmptyAllowed()) << g.file << ": " << text->GetName();
    }
    // Without this, a grammar in which the walk found no text element would pass with nothing
    // compared.
    EXPECT_FALSE(first.empty()) << g.file;
  }
}

TEST(DocumentTexts, EveryWriterKeepsATextOrRefusesTheSaveWithABox) {
  FakeFactoryMainWindow factoryMainWindow;
  for (const TField& field : fields) {
    for (const auto& t : texts) {
      SCOPED_TRACE(std::string(field.name) + ", " + t.what);
      // A new sink for each pair of field and text, so the counts below hold only this pair's
      // boxes. It is in place before the plain save, so a box from that save would be counted too.
      RecordingSink sink;
      const std::string path = Folder() + "texts." + field.extension;
      // The shadow's save is given the wave's path but writes the .bqw beside it, so that is the
      // file whose bytes matter. The std::string makes this a comparison of text and not of
      // pointers.
      const std::string file = field.extension == std::string("wav") ? Folder() + "texts.bqw" : path;
      // Puts a good file in place first, so that a refused save has something to leave untouched;
      // its bytes are taken before the second save.
      ASSERT_TRUE(field.save("plain", path));
      const std::string old = Bytes(file);
      const bool empty = t.text.empty();
      // The empty text is decided first, by the field alone, whatever the form or linesKept say.
      // For example, "" has linesKept true but is refused for a compound player's name, while a
      // lone NUL is refused in lines form and kept in the table cell.
      const bool kept = empty ? field.emptyKept : field.form == TXMLTextForm::bytes || t.linesKept;
      const bool saved = field.save(t.text, path);
      // An EXPECT, so the test goes on after a mismatch; the branch below follows what the save
      // really did, not what was expected.
      EXPECT_EQ(saved, kept);
      if (saved) {
        std::string read;
        ASSERT_TRUE(field.read(path, read)) << (sink.messages().empty() ? "" : sink.messages().back().text);
        EXPECT_EQ(read, field.form == TXMLTextForm::bytes ? t.text : t.linesRead);
        EXPECT_TRUE(sink.messages().empty());
      } else {
        ASSERT_EQ(sink.messages().size(), 1u) << sink.messages().back().text;
        EXPECT_NE(sink.messages()[0].text.find(" cannot be saved: "), std::string::npos) << sink.messages()[0].text;
        EXPECT_EQ(Bytes(file), old);
      }
    }
  }
  std::filesystem::remove_all(Folder());
}
