// The players file: a new document's file worked out by hand, every kind and
// balance form written, read and written again to the same bytes, version
// 9.1, the grammars' DTD text, refused and failed saves, and bad files.
#include <filesystem>

#include "foundation/Files/dtditem.h"
#include "music/PlayXMLGrammar.h"
#include "tests/music/players_fixture.h"
#include "tests/support/muz_file.h"

namespace {

// PlayersTest supplies the sink that collects the messages of failed saves. The helpers turn a
// text into a document and a document into bytes through real files in the test folder, so a
// comparison of bytes covers the way to the disk and back.
class PlayersFileTest : public PlayersTest {
 protected:
  static std::string Path(const std::string& name) { return MuzTestFolder() + name; }
  // Reads the text as a players file into a new document.
  static std::unique_ptr<TUnitPlayers> Read(const std::string& text, std::string& error, bool& ok,
                                            const std::string& name = "Read") {
    // The document gets its name before loading: a file with a Name element replaces it, one
    // without leaves it. The same read.bqy is overwritten on each call, which earlier documents do
    // not notice, as they were loaded before Read returned.
    auto doc = std::make_unique<TUnitPlayers>(name, Path("read.bqy"));
    WriteMuzFile(doc->FileName, text);
    // The document is returned whether or not the load succeeded, so callers look at ok before
    // they use it.
    ok = doc->LoadFromFile(error);
    return doc;
  }
  static std::string Saved(TUnitPlayers& doc, const std::string& name) {
    // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this function
    // returns a string. After a failed save the bytes returned are whatever the path holds.
    EXPECT_TRUE(doc.SaveToFile(Path(name)));
    return ReadMuzFileBytes(Path(name));
  }
};

// The document type says 9_1 although the Version element of the file below says 10.0, and the
// lines end in CR LF. Saved files are compared byte for byte, so both belong to the expected text.
const char* const header =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
    "<!DOCTYPE UnitPlay_v9_1 SYSTEM \"UnitPlay_v9_1.dtd\">\r\n"
    "\r\n";

// The file of a new document named "Strings", worked out by hand.
const std::string newPlayersFile = std::string(header) +
                                   "<UnitPlay>\r\n"
                                   "  <Version>10.0</Version>\r\n"
                                   "  <Name>Strings</Name>\r\n"
                                   "  <CompoundPlayer>\r\n"
                                   "    <NamePlayer>Player^W1</NamePlayer>\r\n"
                                   "    <InputVolumeFactor>0.7</InputVolumeFactor>\r\n"
                                   "    <OnePlayer>\r\n"
                                   "      <FreqFactor>100^W%</FreqFactor>\r\n"
                                   "      <FreqUp>0^Wkhz</FreqUp>\r\n"
                                   "      <VolumeFactor>50^W%</VolumeFactor>\r\n"
                                   "      <TimeOffset>0^Wms</TimeOffset>\r\n"
                                   "      <SimpleOneSampler>\r\n"
                                   "        <BasicFreq>1^Wkhz</BasicFreq>\r\n"
                                   "        <SampleWave>sample</SampleWave>\r\n"
                                   "      </SimpleOneSampler>\r\n"
                                   "    </OnePlayer>\r\n"
                                   "    <OnePlayer>\r\n"
                                   "      <FreqFactor>100^W%</FreqFactor>\r\n"
                                   "      <FreqUp>0^Wkhz</FreqUp>\r\n"
                                   "      <VolumeFactor>50^W%</VolumeFactor>\r\n"
                                   "      <TimeOffset>0^Wms</TimeOffset>\r\n"
                                   "      <MidiPlayer>\r\n"
                                   "        <MidiProgram>1</MidiProgram>\r\n"
                                   "      </MidiPlayer>\r\n"
                                   "    </OnePlayer>\r\n"
                                   "  </CompoundPlayer>\r\n"
                                   "</UnitPlay>\r\n";

// The blank in "Player 1" is written as ^W, and so is the one between a number and its unit. A
// text worked out by hand catches a mistake made alike in writing and reading, which a round trip
// alone would let through.
TEST_F(PlayersFileTest, ANewDocumentIsWrittenAsWorkedOutAndReadsBack) {
  TUnitPlayers doc("Strings", "");
  doc.AddDefaultPlayer();
  EXPECT_EQ(Saved(doc, "new.bqy"), newPlayersFile);
  EXPECT_EQ(doc.FileName, "");  // saving to a path changes neither the name nor the flag
  EXPECT_TRUE(doc.IsModified());

  std::string error;
  bool ok = false;
  // Read creates the document under its default name "Read", so finding "Strings" afterwards
  // proves that the Name element was used.
  auto read = Read(newPlayersFile, error, ok);
  ASSERT_TRUE(ok) << error;
  EXPECT_EQ(read->GetName(), "Strings");
  EXPECT_FALSE(read->IsModified());  // renamed by its Name element: what its file holds
  // Loading leaves the first player and its first one-player current. The typed-number test at the
  // end relies on this when it reads a field back through the current one-player.
  EXPECT_EQ(read->GetCurrentPlayer(), read->GetFirstPlayer());
  EXPECT_EQ(read->GetFirstPlayer()->GetCurrentOnePlayer(), read->GetFirstPlayer()->GetStartOnePlayer());
  // Only the current kind's record is stored: the reference record is back at its defaults.
  EXPECT_EQ(read->GetFirstPlayer()->GetStartOnePlayer()->GetOnePlayerProps().ReferencePlayerProps.PlayerSet, "");
}

// A document with every kind and every form of balance.
void FillEveryKind(TUnitPlayers& doc) {
  // The players get their set in the constructor but join its list only with InsertPlayerAfter,
  // where null as the first argument puts the player at the front. The second name holds
  // characters that have a meaning in XML.
  auto* lead = new TCompoundPlayer(&doc, "Lead", unitValue(GHDFactor, 0.7, EHNone, VDPositive));
  auto* rest = new TCompoundPlayer(&doc, "Rest <&>", unitValue(GHDFactor, 1.25, EHPerc, VDPositive));
  doc.InsertPlayerAfter(nullptr, lead);
  doc.InsertPlayerAfter(lead, rest);
  doc.SetCurrentPlayer(lead);
  // Makes a one-player with the same basic values in mixed units and appends it, so the order of
  // the calls below is the order in the file. Balance, angle and the two differences are what the
  // calls vary.
  auto one = [](TCompoundPlayer* owner, bool balance, double angle, std::uint8_t volDiff, bool timeDiff) {
    auto* player = new TOnePlayer(owner, unitValue(GHDFactor, 0.8, EHPerc), unitValue(GHDFrequency, 12.5, EHHZ),
                                  unitValue(GHDFactor, 1.5, EHNone), unitValue(GHDTime, 0.02, EHMS), balance,
                                  unitValue(GHDBalanceAngle, angle, EHNone), volDiff, timeDiff);
    // For an owner without one-players last stays null: the new one goes in as the first and has
    // to be made current here. Otherwise the loop stops at the tail, the one without a next.
    TOnePlayer* last = owner->GetStartOnePlayer();
    while (last != nullptr && last->GetNext() != nullptr) last = last->GetNext();
    owner->InsertOnePlayerAfter(last, player);
    if (last == nullptr) owner->SetCurrentOnePlayer(player);
    return player;
  };
  TSimpleSamplerProps simple;
  simple.SampleWave = unitUnitWave("Piano C4");
  // 1.0 / 261.625 has no exact binary value, so this frequency tests that the text written for a
  // rounded number reads back to one that is written the same way.
  simple.BasicFreq = unitValue(GHDTime, 1.0 / 261.625, EHHZ, VDPositiveNotZero);
  // The first three one-players have their balance on: this one with volume and time difference,
  // the next with filter and no time difference, the third with neither.
  one(lead, true, 0.5, 1, true)->SetSimpleSampler(simple);
  TRollOutSamplerProps rollOut;
  rollOut.BasicFreq = unitValue(GHDTime, 0.004, EHS, VDPositiveNotZero);
  one(lead, true, -0.25, 2, false)->SetRollOutSampler(rollOut);
  TResonantSamplerProps resonant;
  resonant.ResFactor = unitValue(GHDFactor, 0.125, EHNone, VDZeroInclOneIncl);
  one(lead, true, 0.0, 0, false)->SetResonantSampler(resonant);
  // Where the balance is off the angle given is 1.0, the value that a file without Balance reads
  // back as. This one has volume and time difference set although its balance is off.
  one(lead, false, 1.0, 1, true)->SetRepeatWaveForm(TRepeatWaveFormProps());
  one(lead, false, 1.0, 0, false)->SetRollOutWaveForm(TRollOutWaveFormProps());
  TFactoryPlayerProps factory;
  factory.Factory = "Synth";
  factory.InputVolumeFactor = unitValue(GHDFactor, 0.8, EHPerc, VDPositive);
  one(rest, false, 1.0, 0, false)->SetFactoryPlayer(factory);
  TMidiPlayerProps midi;
  // 200 lies above the 127 that typing allows; setting the record directly goes past that limit.
  midi.MidiProgram = unitValue(GHDInteger, 200, EHNone, VDPositive);
  one(rest, true, 1.0, 0, true)->SetMidiPlayer(midi);
  TReferencePlayerProps reference;
  reference.PlayerSet = "Other";
  reference.Player = "Lead";
  reference.InputVolumeFactor = unitValue(GHDFactor, 0.5, EHPerc, VDPositive);
  one(rest, false, 1.0, 0, false)->SetReferencePlayer(reference);
}

TEST_F(PlayersFileTest, EveryKindAndBalanceFormReadsBackToTheSameBytes) {
  TUnitPlayers doc("", "");  // no name: no Name element
  FillEveryKind(doc);
  const std::string first = Saved(doc, "every.bqy");
  EXPECT_EQ(first.find("<Name>"), std::string::npos);
  // The first three are searched without a closing bracket, so the check does not depend on what
  // follows the element's name. In the last, < is written as ^S and > as ^G, while & stands as it
  // is.
  for (const char* element : {"<VolDiffVolume", "<VolDiffFilter", "<TimeDiff", "<MidiProgram>200</MidiProgram>",
                              "<Player>Lead</Player>", "Rest^W^S&^G"}) {
    EXPECT_NE(first.find(element), std::string::npos) << element;
  }
  std::string error;
  bool ok = false;
  // The empty name has to be passed: under the default name "Read" the second save would contain a
  // Name element, and the bytes would differ.
  auto read = Read(first, error, ok, "");
  ASSERT_TRUE(ok) << error;
  EXPECT_EQ(read->GetName(), "");
  EXPECT_FALSE(read->IsModified());
  EXPECT_EQ(Saved(*read, "every2.bqy"), first);
  // A MIDI program above 127 is read as it is.
  EXPECT_EQ(read->FindPlayer("Rest <&>")->GetStartOnePlayer()->GetNext()->GetMidiPlayerProps().MidiProgram.GetValue(),
            200);
  // Without Balance the factor reads as 1.0 without unit.
  const TOnePlayerProps& plain = read->FindPlayer("Rest <&>")->GetStartOnePlayer()->GetOnePlayerProps();
  EXPECT_EQ(plain.Balance, 0);
  EXPECT_EQ(plain.BalanceFactor.GetValue(), 1.0);
  EXPECT_EQ(plain.BalanceFactor.GetUnit(), EHNone);

  // Copying puts the copies in front and keeps the receiving name.
  TUnitPlayers copy("Copy 1 of Set", "");
  // The default player gives the copies something to go in front of. CopyFrom adds to the set and
  // does not replace what is there, so the result is Lead, Rest <&>, Player 1.
  copy.AddDefaultPlayer();
  ASSERT_TRUE(copy.CopyFrom(doc, error)) << error;
  EXPECT_EQ(copy.GetName(), "Copy 1 of Set");
  EXPECT_EQ(copy.GetFirstPlayer()->GetNamePlayer(), "Lead");
  EXPECT_EQ(copy.GetCurrentPlayer(), copy.GetFirstPlayer());
  EXPECT_EQ(copy.GetFirstPlayer()->GetNext()->GetNext()->GetNamePlayer(), "Player 1");
}

TEST_F(PlayersFileTest, AVersion91FileReadsWithTheDefaultsOfLaterFields) {
  std::string error;
  bool ok = false;
  auto read = Read(ReadMuzFileBytes(std::string(BRUMAPHON_TEST_DATA) + "/version91.bqy"), error, ok);
  ASSERT_TRUE(ok) << error;
  EXPECT_EQ(read->GetName(), "Read");  // 9.1 has no Name
  TCompoundPlayer* player = read->GetFirstPlayer();
  // The input factor filled in for the old file is 100 %, which changes no volume, and not the 0.7
  // that a new player starts with. The time offset is 0 for the same effect.
  EXPECT_EQ(player->GetInputVolumeFactor().ToText(-1, true), "100 %");
  TOnePlayer* factory = player->GetStartOnePlayer();
  EXPECT_EQ(factory->GetOnePlayerProps().TimeOffset.GetValue(), 0.0);
  EXPECT_EQ(factory->GetFactoryPlayerProps().Factory, "Synth");
  EXPECT_EQ(factory->GetFactoryPlayerProps().InputVolumeFactor.ToText(-1, true), "100 %");
  // The old version is not kept: the document is saved as 10.0 with the filled-in values written
  // out, so the next load no longer depends on the defaults.
  const std::string written = Saved(*read, "from91.bqy");
  EXPECT_NE(written.find("<Version>10.0</Version>"), std::string::npos);
  EXPECT_NE(written.find("<TimeOffset>0^Wms</TimeOffset>"), std::string::npos);
  EXPECT_NE(written.find("<InputVolumeFactor>100^W%</InputVolumeFactor>"), std::string::npos);
}

TEST_F(PlayersFileTest, BadFilesAreRefusedWithAPlace) {
  const std::string good = newPlayersFile;
  // Changes one place in a copy of the good file. find gives the first match, so of the two
  // one-players only the first gets the bad VolumeFactor. If the text to replace is not there,
  // replace throws on npos, and the test fails where it would otherwise try an unchanged file.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // The opening and closing tags lie apart, so they are changed in two steps; 19 is the length of
  // </SimpleOneSampler>. The SampleWave between them stays, which leaves the factor 2 as the fault
  // to be found.
  std::string resonant = replaced("<SimpleOneSampler>\r\n        <BasicFreq>1^Wkhz</BasicFreq>",
                                  "<ResonantSampler>\r\n        <ResFactor>2</ResFactor>");
  resonant.replace(resonant.find("</SimpleOneSampler>"), 19, "</ResonantSampler>");
  struct Case {
    const char* name;
    std::string text;
    const char* expected;  // the message's start
  };
  // An empty expected text matches the start of any message, so those rows ask only for a refusal
  // with some message. In the 9.1 row just the version changes: the MIDI one-player that is valid
  // under 10.0 is refused there.
  const Case cases[] = {
      {"a value that does not parse", replaced("<VolumeFactor>50^W%", "<VolumeFactor>loud"), "In VolumeFactor: "},
      {"an empty Player", replaced("<MidiPlayer>\r\n        <MidiProgram>1</MidiProgram>\r\n      </MidiPlayer>",
                                   "<ReferencePlayer><PlayerSet>S</PlayerSet><Player></Player>"
                                   "<InputVolumeFactor>1</InputVolumeFactor></ReferencePlayer>"),
       ""},
      {"a MIDI player in a 9.1 file", replaced("<Version>10.0", "<Version>9.1"), ""},
      {"no compound player", std::string(header) + "<UnitPlay><Version>10.0</Version></UnitPlay>", ""},
      {"not a file of this kind", "<UnitMuz><Version>10.0</Version></UnitMuz>", ""},
      {"text", "nothing at all", ""},
      {"a negative input factor", replaced("<InputVolumeFactor>0.7", "<InputVolumeFactor>-1"), "In InputVolumeFactor: "},
      {"a resonance factor above 1", resonant, "In ResFactor: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    bool ok = true;
    auto read = Read(c.text, error, ok);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
  }
  // The parser's message names the field and the place of its element's text.
  std::string error;
  bool ok = true;
  Read(replaced("<VolumeFactor>50^W%", "<VolumeFactor>loud"), error, ok);
  EXPECT_NE(error.find(" At line 13, column 21."), std::string::npos) << error;
  // A later version reads as the current one.
  Read(replaced("<Version>10.0", "<Version>11.5"), error, ok);
  EXPECT_TRUE(ok) << error;
}

TEST_F(PlayersFileTest, AnEmptyTextIsRefusedBeforeTheOldFileIsTouched) {
  TUnitPlayers doc("Set", Path("kept.bqy"));
  doc.AddDefaultPlayer();
  ASSERT_TRUE(doc.Save());
  // The bytes of a complete save are kept as the measure for each refused save that follows.
  const std::string old = ReadMuzFileBytes(doc.FileName);
  // The default player switched to Reference: its Player is empty.
  TOnePlayer* first = doc.GetFirstPlayer()->GetStartOnePlayer();
  // Hands the one-player the reference record it already has. The call switches the kind, and that
  // brings the empty Player into what would be written.
  first->SetReferencePlayer(first->GetOnePlayerProps().ReferencePlayerProps);
  // Marked explicitly, so that the check after the save shows that a failure does not clear the
  // mark.
  doc.SetModified();
  EXPECT_FALSE(doc.Save());
  ASSERT_EQ(sink.messages().size(), 1u);
  // The message names the place from the inside out: the one-player by its number, counted from 1,
  // and the compound player by its name.
  EXPECT_EQ(sink.messages()[0].text,
            "Cannot save Players: The text of \"Player\" in \"ReferencePlayer\" in \"OnePlayer\" 1 in \"CompoundPlayer\" "
            "(\"Player 1\") cannot be saved: it is empty.");
  EXPECT_EQ(sink.messages()[0].caption, "FileError");
  EXPECT_EQ(sink.messages()[0].icon, TMessageIcon::information);
  EXPECT_EQ(ReadMuzFileBytes(doc.FileName), old);
  EXPECT_TRUE(doc.IsModified());

  struct Case {
    const char* element;
    void (*spoil)(TUnitPlayers&);
  };
  // The values are set straight on the model, past SetFieldText, which refuses an empty name
  // itself. A name of nothing but the character 0x01 counts as empty at the save too.
  const Case cases[] = {
      {"NamePlayer", [](TUnitPlayers& d) { d.GetFirstPlayer()->SetNamePlayer("\x01"); }},
      {"Factory",
       [](TUnitPlayers& d) {
         TFactoryPlayerProps props;
         props.Factory = "";
         d.GetFirstPlayer()->GetStartOnePlayer()->SetFactoryPlayer(props);
       }},
      {"SampleWave",
       [](TUnitPlayers& d) {
         TRepeatWaveFormProps props;
         props.SampleWave = unitUnitWave("");
         d.GetFirstPlayer()->GetStartOnePlayer()->SetRepeatWaveForm(props);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    // The path is that of the good file, so a save that opened the file before checking the texts
    // would show in its bytes.
    TUnitPlayers spoilt("Set", Path("kept.bqy"));
    spoilt.AddDefaultPlayer();
    c.spoil(spoilt);
    EXPECT_FALSE(spoilt.Save());
    // Messages pile up in the sink through the loop, so the last one is read. Each row expects a
    // different element, so a message left over from the row before cannot pass for this one.
    EXPECT_NE(sink.messages().back().text.find(std::string("The text of \"") + c.element + "\" in "),
              std::string::npos)
        << sink.messages().back().text;
    EXPECT_EQ(ReadMuzFileBytes(spoilt.FileName), old);
  }
}

// A sample wave's name as the file holds it: an earlier version wrote what
// was typed, blanks at the ends and names of nothing but blanks among it.
// Each such file opens; a name with a blank at an end is read without it,
// one of blanks only (naming no wave) as it stands, so that the set saves
// again, and a saved file opens as the set was.
TEST_F(PlayersFileTest, SampleWavesOfEarlierFilesOpenAndSaveAgain) {
  // ^W is a blank and ^T a tab. "^Wa^Wb^W" is read as "a b" and saved as a^Wb, so the bytes differ
  // from the file's; "^W^W^W" is kept as three blanks and gives the same bytes again.
  const struct {
    const char* stored;  // the text of the SampleWave element
    const char* name;    // the name read
    bool sameBytes;      // the set saves to the file's own bytes
  } cases[] = {
      {"sample", "sample", true},  {"^Wpiano", "piano", false},      {"piano^W^W", "piano", false},
      {"^W", " ", true},           {"^W^W^W", "   ", true},          {"^T^W", "\t ", true},
      {"^Wa^Wb^W", "a b", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    std::string file = newPlayersFile;
    // 18 is the length of "<SampleWave>sample", so the closing tag stays in place behind the new
    // text.
    file.replace(file.find("<SampleWave>sample"), 18, std::string("<SampleWave>") + c.stored);
    std::string error;
    bool ok = false;
    auto read = Read(file, error, ok);
    ASSERT_TRUE(ok) << error;
    const TOnePlayer* one = read->GetFirstPlayer()->GetStartOnePlayer();
    EXPECT_EQ(one->GetSimpleSamplerProps().SampleWave.Name, c.name);
    const std::string saved = Saved(*read, "again.bqy");
    // What follows << is evaluated only if the check fails, so messages()[0] is not reached while
    // the list is empty.
    EXPECT_TRUE(sink.messages().empty()) << sink.messages()[0].text;
    if (c.sameBytes) EXPECT_EQ(saved, file);
    auto back = Read(saved, error, ok);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(back->GetFirstPlayer()->GetStartOnePlayer()->GetSimpleSamplerProps().SampleWave.Name, c.name);
    // Whatever the first save tidied, the second must leave alone: from then on the file keeps its
    // bytes.
    EXPECT_EQ(Saved(*back, "third.bqy"), saved);
  }
}

// A name the model holds past what the file reads back (a blank at an
// end) is refused at the save, with the player and the field, and the file
// on the disk stays as it was.
TEST_F(PlayersFileTest, ASampleWaveTheFileWouldReadOtherwiseIsNotSaved) {
  for (const char* name : {" piano", "piano ", "\rpiano"}) {
    SCOPED_TRACE(name);
    // One message is counted for each round, so those of the round before have to go.
    sink.clear();
    TUnitPlayers doc("Set", Path("kept.bqy"));
    doc.AddDefaultPlayer();
    // The file is put there directly because this document has not been saved yet; it is what the
    // refused save must leave intact.
    WriteMuzFile(doc.FileName, newPlayersFile);
    TSimpleSamplerProps props = doc.GetFirstPlayer()->GetStartOnePlayer()->GetSimpleSamplerProps();
    // SetFromText keeps the name as given. Typed through SetFieldText, " piano" would have lost
    // its blank and been accepted, so this is how such a name gets as far as the save.
    props.SampleWave.SetFromText(name);
    doc.GetFirstPlayer()->GetStartOnePlayer()->SetSimpleSampler(props);
    EXPECT_FALSE(doc.Save());
    ASSERT_EQ(sink.messages().size(), 1u);
    // The message quotes the name as the model holds it, control character included, next to the
    // name that the file would give back. A name of blanks only is not refused like this, as the
    // test above shows.
    EXPECT_EQ(sink.messages()[0].text, std::string("Cannot save Players: In the player \"Player 1\", one-player 1: ") +
                                           "In Sample Wave: \"" + name +
                                           "\" would open as \"piano\": the file keeps no blank at the ends of a "
                                           "wave's name.");
    EXPECT_EQ(ReadMuzFileBytes(doc.FileName), newPlayersFile);
  }
}

TEST_F(PlayersFileTest, ASaveIntoAMissingFolderShowsTheBox) {
  TUnitPlayers doc("Set", "");
  doc.AddDefaultPlayer();
  // The document has no file of its own; the path comes with the call. A save does not create
  // missing folders, which the last check confirms.
  EXPECT_FALSE(doc.SaveToFile(Path("no such folder/set.bqy")));
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].text.rfind("Cannot save Players: ", 0), 0u) << sink.messages()[0].text;
  EXPECT_EQ(sink.messages()[0].caption, "FileError");
  EXPECT_FALSE(std::filesystem::exists(Path("no such folder")));
}

TEST_F(PlayersFileTest, BothGrammarsGiveTheExpectedDtdText) {
  for (const char* version : {"9.1", "9.2"}) {
    SCOPED_TRACE(version);
    TDTDCompound* grammar = PlayersGrammarOfVersion(version);
    // The grammar is handed out by PlayersGrammarOfVersion and not built here, so it may have been
    // used before; its record of what was written is cleared before the text is asked for.
    grammar->ClearWritten();
    // The expected text is a DTD file under app/data, so grammar and file have to be changed
    // together. version is wrapped in a std::string because == on two const char* would compare
    // addresses and not characters.
    const std::string expected = ReadMuzFileBytes(std::string(BRUMAPHON_TEST_DATA) + "/../../app/data/DTD/UnitPlay" +
                                                  (std::string(version) == "9.1" ? "91" : "92") + ".dtd");
    // Without this a file read as empty and a grammar that gives no text would count as equal.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(grammar->GetDTDText(), expected);
  }
}

}  // namespace

namespace {

// Needs a set with a current one-player. The reference points into that set and is good only as
// long as the set lives.
const TOnePlayerProps& OneProps(const TUnitPlayers& d) { return d.GetCurrentOnePlayer()->GetOnePlayerProps(); }

}  // namespace

// Every field of a one-player or player that takes a number, typed as a
// user may type it (a note name and the text after it, a length, zero, a
// sign, the largest and smallest numbers): it is refused, or the file
// saved with it opens again showing the field as before, and saves to the
// same bytes.
TEST_F(PlayersFileTest, EveryTypedNumberIsRefusedOrSavedAsItOpensAgain) {
  struct Field {
    TPlayersField field;
    std::uint8_t kind;  // the one-player's kind that shows the field
    // The same accessor reads the field from the typed document and from the one read back, so
    // both sides of the comparison come from the same place.
    const unitValue& (*value)(const TUnitPlayers&);
  };
  // Each lambda spells out its return type: deduced, it would be a unitValue by value, and the
  // lambda would not convert to the pointer type above.
  const Field fields[] = {
      {TPlayersField::inputVolume, notePlayerSimpleSampler,
       [](const TUnitPlayers& d) -> const unitValue& { return d.GetCurrentPlayer()->GetInputVolumeFactor(); }},
      {TPlayersField::freqFactor, notePlayerSimpleSampler,
       [](const TUnitPlayers& d) -> const unitValue& { return OneProps(d).FreqFactor; }},
      {TPlayersField::freqUp, notePlayerSimpleSampler,
       [](const TUnitPlayers& d) -> const unitValue& { return OneProps(d).FreqUp; }},
      {TPlayersField::volumeFactor, notePlayerSimpleSampler,
       [](const TUnitPlayers& d) -> const unitValue& { return OneProps(d).VolumeFactor; }},
      {TPlayersField::timeOffset, notePlayerSimpleSampler,
       [](const TUnitPlayers& d) -> const unitValue& { return OneProps(d).TimeOffset; }},
      {TPlayersField::balance, notePlayerSimpleSampler,
       [](const TUnitPlayers& d) -> const unitValue& { return OneProps(d).BalanceFactor; }},
      {TPlayersField::simpleBasicFreq, notePlayerSimpleSampler,
       [](const TUnitPlayers& d) -> const unitValue& { return OneProps(d).SimpleSamplerProps.BasicFreq; }},
      {TPlayersField::rollOutBasicFreq, notePlayerRollOutSampler,
       [](const TUnitPlayers& d) -> const unitValue& { return OneProps(d).RollOutSamplerProps.BasicFreq; }},
      {TPlayersField::resonantFactor, notePlayerResonantSampler,
       [](const TUnitPlayers& d) -> const unitValue& { return OneProps(d).ResonantSamplerProps.ResFactor; }},
      {TPlayersField::factoryInputVolume, notePlayerFactory,
       [](const TUnitPlayers& d) -> const unitValue& { return OneProps(d).FactoryPlayerProps.InputVolumeFactor; }},
      {TPlayersField::referenceInputVolume, notePlayerReference,
       [](const TUnitPlayers& d) -> const unitValue& { return OneProps(d).ReferencePlayerProps.InputVolumeFactor; }},
      {TPlayersField::midiProgram, notePlayerMidi,
       [](const TUnitPlayers& d) -> const unitValue& { return OneProps(d).MidiPlayerProps.MidiProgram; }},
  };
  // Twelve fields with sixteen texts make 192 rounds. The table does not say which texts a field
  // accepts, because a refusal and a faithful round trip both pass. 1e-320 lies below the smallest
  // normal double, and 1e300 khz is 1e303 hz, still under the largest.
  const char* const texts[] = {"abc",     "a4",       "c-2 and more", "G+12", "3 feet", "1 km", "0",
                               "-1",      "0.5",      "90 '",         "1/3",  "127",    "1e-320 s",
                               "1e300 khz", "1e-300 hz", "-1e300"};
  for (const Field& f : fields) {
    for (const char* text : texts) {
      SCOPED_TRACE(std::to_string(static_cast<int>(f.field)) + ": " + text);
      TUnitPlayers doc("Set", "");
      doc.AddDefaultPlayer();
      doc.SetCurrentKind(f.kind);
      std::string error;
      // What the kind needs to be written.
      switch (f.kind) {
        case notePlayerFactory: ASSERT_TRUE(doc.SetFieldText(TPlayersField::factory, "Synth", error)); break;
        case notePlayerReference:
          ASSERT_TRUE(doc.SetFieldText(TPlayersField::playerSet, "Set", error));
          ASSERT_TRUE(doc.SetFieldText(TPlayersField::player, "Lead", error));
          break;
        case notePlayerResonantSampler:
          ASSERT_TRUE(doc.SetFieldText(TPlayersField::resonantSampleWave, "sample", error));
          break;
        case notePlayerRollOutSampler:
          ASSERT_TRUE(doc.SetFieldText(TPlayersField::rollOutSampleWave, "sample", error));
          break;
        default: break;
      }
      // The file holds the factor only while the balance is on; without it the factor would read
      // back as 1.0, whatever was typed.
      if (f.field == TPlayersField::balance) doc.SetCurrentBalance(true);
      // A refusal ends the round, as there is no new value to save; its message still has to begin
      // with "In ", which introduces the field's name.
      if (!doc.SetFieldText(f.field, text, error)) {
        EXPECT_EQ(error.rfind("In ", 0), 0u) << error;
        continue;
      }
      // Taken as text before the save, since the shown text is what has to survive. Numbers that
      // differ beyond the digits shown would pass this comparison; the one of the bytes below
      // covers what the file holds.
      const std::string shown = f.value(doc).ToText();
      const std::string saved = Saved(doc, "typed.bqy");
      bool ok = false;
      auto read = Read(saved, error, ok);
      ASSERT_TRUE(ok) << error << "\n" << saved;
      EXPECT_EQ(f.value(*read).ToText(), shown);
      EXPECT_EQ(Saved(*read, "again.bqy"), saved);
    }
  }
}
