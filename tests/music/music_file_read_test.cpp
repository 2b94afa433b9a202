// The music file reader: files it refuses (each with its message, line and
// column), the rules of the selections it restores, and a file of 9.1 with
// every conversion.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "music/MuzXMLSave.h"
#include "foundation/Files/xmlalg.h"
#include "tests/support/fake_muz_services.h"
#include "tests/support/muz_file.h"

namespace {

using TEdits = std::vector<std::pair<std::string, std::string>>;

// The new document's file with each text replaced once (the text must be there).
std::string Edited(const TEdits& edits) {
  // Works on a copy, so each case starts from the same template. The edits run one after another
  // on the text as edited so far: a search can hit text that an earlier edit put in, and it always
  // takes the first match.
  std::string text = newMusicFile;
  for (const auto& [from, to] : edits) {
    const std::size_t at = text.find(from);
    // Does not stop the test, so the check below keeps a missing text from reaching replace, which
    // would throw for a place beyond the end. The case then goes on with the unedited text and the
    // failure names what was not found.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
  }
  return text;
}

// Must equal the template's own single part to the byte, line ends included, because the nesting
// test at the end searches for it. As an insertion it adds ten lines, which counts for the line
// numbers in the messages.
const char* const singlePart =
    "  <SingleMuzPart>\r\n    <Bar>\r\n      <Count>4</Count>\r\n      <Length>4</Length>\r\n    </Bar>\r\n"
    "    <NoteGroupPart />\r\n    <PartNode>\r\n      <EnablePlayAndDraw />\r\n    </PartNode>\r\n"
    "  </SingleMuzPart>\r\n";
// The clefs of one staff in one single part. A staff needs one key part for each single part, so
// inserting this into the template makes one too many.
const char* const keyPart =
    "    <KeyPart>\r\n      <Key>\r\n        <Position>0</Position>\r\n        <KeyKind>G</KeyKind>\r\n"
    "      </Key>\r\n    </KeyPart>\r\n";

// A second single part (the template's part and it in a concatenation) with its key and note parts.
const TEdits twoParts = {{"  <Stave>", "  <SingleMuzPart>\r\n    <Bar>\r\n      <Count>4</Count>\r\n      <Length>4</Length>\r\n"
                                 "    </Bar>\r\n    <NoteGroupPart />\r\n    <PartNode />\r\n  </SingleMuzPart>\r\n"
                                 "  <ConcatMuzPart />\r\n  <Stave>"},
                   {"    <NoteGroup>", "    <KeyPart>\r\n      <Key>\r\n        <Position>0</Position>\r\n"
                                       "        <KeyKind>F</KeyKind>\r\n      </Key>\r\n    </KeyPart>\r\n    <NoteGroup>"},
                   {"      <NotePart />", "      <NotePart />\r\n      <NotePart />"}};

// Replaces the template's empty note part, which is matched without its line end; so this text has
// no line end after its last tag either.
std::string Note(const char* inside) {
  return std::string("      <NotePart>\r\n        <Note>\r\n") + inside + "        </Note>\r\n      </NotePart>";
}
// Begins with the end tag of the clef, since that is the text it replaces: rests stand in the key
// part, behind the clefs. Here too the last line end is left to the template.
std::string Silence(const char* inside) {
  return std::string("      </Key>\r\n      <Silence>\r\n") + inside + "      </Silence>";
}

class MusicFileReadTest : public ::testing::Test, public MuzServices {
 public:
  // Reads the text into a new document; the error text, or "read".
  std::string Read(const std::string& text) {
    // A new document for every text, so nothing from a refused file can reach the next case.
    TUnitMuz doc("Music 7", "", &pref);
    std::string error;
    return ReadMuzText(doc, text, error) ? "read" : error;
  }
};

}  // namespace

// Each message is compared whole, place included. The place is just behind the start tag read
// last: the bar's Count element has six spaces and seven characters, which gives column 14. Lines
// that an edit inserts move the place down, so a change to the template or to an edit also changes
// the numbers expected here.
TEST_F(MusicFileReadTest, FilesTheMusicCannotHoldAreRefusedAtTheirElement) {
  // Ends both kinds of tree error: a part that lacks its children and parts left over at the end.
  const std::string bad = "The combination of Music Parts is wrong.";
  // The file lists children before their parent, and the reader keeps finished parts on a stack. A
  // concatenation takes its second child first, so with an empty stack the second is missing and
  // with one part the first. Parts left side by side are noticed at the first staff, where the
  // tree has to be complete.
  const std::string stackEmpty = " while building the tree of Music Parts; " + bad;
  struct Case {
    // Printed when a case fails, as the texts are too long to tell the cases apart.
    const char* what;
    std::string text;
    // Most messages end in "At line"; the one for the missing version has a small "at", as it
    // comes from the check of the order of elements and not from the rules of the music.
    std::string message;
  };
  // Many cases stand one step past a limit: pitch 44, room 29 and 32768, 0 and 100 beats, a shift
  // of 128. PosInOol counts from 0, so 3 is too high for a triplet, 1 for a plain note and 4 for a
  // quadruplet. Dots are limited by the shortest length, a 64th: a 16th takes two, for a 32nd and
  // a 64th. Nested repeats multiply: 100 times 100 is 10000 passes, over the limit of 9999, and
  // the outer repeat is the one refused.
  const Case cases[] = {
      {"a concatenation first", Edited({{"  <SingleMuzPart>", "  <ConcatMuzPart />\r\n  <SingleMuzPart>"}}),
       "Cannot built a Concat Music Part, there are no more Music Parts in the stack for the second child" +
           stackEmpty + " At line 14, column 20."},
      {"a concatenation of one part", Edited({{"  <Stave>", "  <ConcatMuzPart />\r\n  <Stave>"}}),
       "Cannot built a Concat Music Part, there are no more Music Parts in the stack for the first child" +
           stackEmpty + " At line 24, column 20."},
      {"a repeat of nothing",
       Edited({{"  <SingleMuzPart>", "  <LoopMuzPart>\r\n    <Count>2</Count>\r\n    <PartNode />\r\n"
                                     "  </LoopMuzPart>\r\n  <SingleMuzPart>"}}),
       "Cannot built a Loop Music Part, there are no more Music Parts in the stack for the child" + stackEmpty +
           " At line 14, column 16."},
      {"turns of nothing",
       Edited({{"  <SingleMuzPart>", "  <SelectMuzPart>\r\n    <PartNode />\r\n  </SelectMuzPart>\r\n"
                                     "  <SingleMuzPart>"}}),
       "Cannot built a Select Music Part, there are no more Music Parts in the stack for the child" + stackEmpty +
           " At line 14, column 18."},
      {"two parts side by side", Edited({{"  <Stave>", std::string(singlePart) + "  <Stave>"}}),
       "There are existing Music Parts falling outside the tree of Music Parts; " + bad +
           " At line 34, column 10."},
      {"a key part too many", Edited({{"    <NoteGroup>", std::string(keyPart) + "    <NoteGroup>"}}),
       "There are more Key Parts than Music Parts At line 40, column 14."},
      {"a key part too few", [] {
         std::string text = Edited(twoParts);
         // Has to match the key part that twoParts inserts. The F clef tells it from the
         // template's key part with its G, so the one removed is the second.
         const std::string second = "    <KeyPart>\r\n      <Key>\r\n        <Position>0</Position>\r\n"
                                    "        <KeyKind>F</KeyKind>\r\n      </Key>\r\n    </KeyPart>\r\n";
         // Leaves one key part for two single parts. That is known only once the staff's key parts
         // have ended, so the message gives the place of the last start tag before that, the mark
         // inside the first key part.
         text.erase(text.find(second), second.size());
         return text;
       }(),
       "There are more Music Parts than Key Parts At line 46, column 21."},
      {"a note part too many",
       Edited({{"      <NotePart />", "      <NotePart />\r\n      <NotePart />"}}),
       "There are more Note Parts than Music Parts At line 49, column 19."},
      {"a note part too few", [] {
         std::string text = Edited(twoParts);
         // The 20 characters are the whole line: six spaces, twelve for the tag and two for the
         // line end. The two note parts are alike, so it makes no difference which one goes.
         text.erase(text.find("      <NotePart />\r\n"), 20);
         return text;
       }(),
       "There are more Music Parts than Note Parts At line 63, column 19."},
      {"two selected parts", [] {
         std::string text = Edited(twoParts);
         // Finds the second part: the template's own part has content in its PartNode, so the
         // empty form of 16 characters occurs first in the inserted one.
         text.replace(text.find("    <PartNode />"), 16, "    <PartNode>\r\n      <Selected />\r\n    </PartNode>");
         const std::size_t first = text.find("      <EnablePlayAndDraw />\r\n    </PartNode>");
         text.insert(first, "      <Selected />\r\n");
         return text;
       }(),
       "At most one Music Part can be selected. At line 32, column 19."},
      {"a rest at the third member of a triplet",
       Edited({{"      </Key>", Silence("        <Position>0</Position>\r\n        <Length>4</Length>\r\n"
                                        "        <Triool />\r\n        <PosInOol>3</PosInOol>\r\n")}}),
       "In PosInSil: Value to High for Triool. At line 43, column 19."},
      {"a note at the second member of no tuplet",
       Edited({{"      <NotePart />", Note("          <Position>0</Position>\r\n          <Length>4</Length>\r\n"
                                           "          <Height>0</Height>\r\n          <PosInOol>1</PosInOol>\r\n")}}),
       "In PosInNote: Value to High for Normal Note. At line 53, column 21."},
      {"a clef kind in lower case", Edited({{"<KeyKind>G</KeyKind>", "<KeyKind>g</KeyKind>"}}),
       "Key Kind \"g\" is not a valid Clef Kind. At line 36, column 18."},
      {"a colour beyond F", Edited({{"<ForegroundColor>000000", "<ForegroundColor>00GG00"}}),
       "In ForegroundColor: Invalid Hexdecimal value: \"00GG00\". At line 31, column 22."},
      {"a note colour beyond F", Edited({{"<NoteColor>000000", "<NoteColor>X1"}}),
       "In NoteColor: Invalid Hexdecimal value: \"X1\". At line 41, column 18."},
      {"a part's factor that does not parse",
       Edited({{"    <NoteGroupPart />", "    <NoteGroupPart>\r\n      <InputVolumeFactorEnd>x</InputVolumeFactorEnd>\r\n"
                                        "    </NoteGroupPart>"}}),
       "In InputVolumeFactorEnd: Input has no digits. At line 20, column 29."},
      {"a tempo of no time", Edited({{"<Tempo>1^Ws</Tempo>", "<Tempo>0^Ws</Tempo>"}}),
       "In Tempo: Value must be positive and more than 0. At line 11, column 10."},
      {"version 7.0", Edited({{"<Version>10.0", "<Version>7.0"}}),
       "Opening a musicfile with version 7.0 is not supported by this version of the Brumaphon. At line 5, column "
       "12."},
      {"version 8.0", Edited({{"<Version>10.0", "<Version>8.0"}}),
       "Opening a musicfile with version 8.0 is not supported by this version of the Brumaphon. At line 5, column "
       "12."},
      {"no version", Edited({{"  <Version>10.0</Version>\r\n", ""}}),
       "unexpected begin of element \"Name\", expect begin of element \"Version\". at line 5, column 8."},
      // What the grammar lets through but the music cannot hold.
      {"beams by an unknown length", Edited({{"Group1_4", "Group1_16"}}),
       "In GroupFlags: \"Group1_16\" is none of NoGroups, Group1_8, Group1_4, Group3_8, Group1_2, GroupAll. At line "
       "27, column 17."},
      {"a single part expanded", Edited({{"      <EnablePlayAndDraw />\r\n    </PartNode>", "      <Expanded />\r\n"
                                                                                          "    </PartNode>"}}),
       "In PartNode: Only a repeat or turns can be expanded. At line 21, column 19."},
      {"a turn played and drawn",
       Edited({{"  <Stave>", "  <SelectMuzPart>\r\n    <SelectMuzPartTurn>\r\n      <Count>1</Count>\r\n"
                             "      <NoteGroupTurn />\r\n      <PartNode>\r\n        <EnablePlayAndDraw />\r\n"
                             "      </PartNode>\r\n    </SelectMuzPartTurn>\r\n    <NoteGroupPart />\r\n"
                             "    <PartNode />\r\n  </SelectMuzPart>\r\n  <Stave>"}}),
       "In PartNode: A turn is played and drawn with its turns part. At line 29, column 30."},
      {"a staff opening after the start", Edited({{"<Position>0</Position>", "<Position>1</Position>"}}),
       "In Key Position: The first Key of a Key Part stands at 0. At line 35, column 19."},
      {"a clef three octaves up", Edited({{"        <Selected />\r\n      </Key>", "        <OctavesUp>3</OctavesUp>\r\n"
                                                                                 "      </Key>"}}),
       "In Key OctavesUp: The octave shift of a clef must be -2 to 2. At line 37, column 20."},
      {"a note above the highest pitch",
       Edited({{"      <NotePart />", Note("          <Position>0</Position>\r\n          <Length>4</Length>\r\n"
                                           "          <Height>44</Height>\r\n")}}),
       "In Note Height: The pitch must be -43 to 43. At line 52, column 19."},
      {"a note of no length kind",
       Edited({{"      <NotePart />", Note("          <Position>0</Position>\r\n          <Length>3</Length>\r\n"
                                           "          <Height>0</Height>\r\n")}}),
       "In Note Length: The length must be 1, 2, 4, 8, 16, 32 or 64. At line 51, column 19."},
      {"a rest of length 0",
       Edited({{"      </Key>", Silence("        <Position>0</Position>\r\n        <Length>0</Length>\r\n")}}),
       "In Silence Length: The length must be 1, 2, 4, 8, 16, 32 or 64. At line 41, column 17."},
      {"a 16th with three dots",
       Edited({{"      <NotePart />", Note("          <Position>0</Position>\r\n          <Length>16</Length>\r\n"
                                           "          <Points>3</Points>\r\n          <Height>0</Height>\r\n")}}),
       "In Note Points: A length of 16 takes at most 2 dots. At line 52, column 19."},
      {"a twin without dots",
       Edited({{"      <NotePart />", Note("          <Position>0</Position>\r\n          <Length>4</Length>\r\n"
                                           "          <Height>0</Height>\r\n          <Duool />\r\n")}}),
       "In Duool: A twin or quadruplet needs a dotted length. At line 53, column 20."},
      {"a quadruplet rest without dots",
       Edited({{"      </Key>", Silence("        <Position>0</Position>\r\n        <Length>1</Length>\r\n"
                                        "        <Kwartool />\r\n")}}),
       "In Kwartool: A twin or quadruplet needs a dotted length. At line 42, column 21."},
      {"a quintuplet of 32nds",
       Edited({{"      </Key>", Silence("        <Position>0</Position>\r\n        <Length>32</Length>\r\n"
                                        "        <Kwintool />\r\n")}}),
       "In Kwintool: A quintuplet is at most of 16th notes. At line 42, column 21."},
      {"a triplet of 64ths",
       Edited({{"      <NotePart />", Note("          <Position>0</Position>\r\n          <Length>64</Length>\r\n"
                                           "          <Height>0</Height>\r\n          <Triool />\r\n")}}),
       "In Triool: A tuplet is at most of 32nd notes. At line 53, column 21."},
      {"a member before the first", Edited({{"      <NotePart />",
                                              Note("          <Position>0</Position>\r\n          <Length>4</Length>\r\n"
                                                   "          <Height>0</Height>\r\n          <PosInOol>-1</PosInOol>\r\n")}}),
       "In Position in MultiOol: The place in the tuplet lies outside the tuplet. At line 53, column 21."},
      {"a member beyond the last",
       Edited({{"      <NotePart />", Note("          <Position>0</Position>\r\n          <Length>4</Length>\r\n"
                                           "          <Points>1</Points>\r\n          <Height>0</Height>\r\n"
                                           "          <Kwartool />\r\n          <PosInOol>4</PosInOol>\r\n")}}),
       "In PosInNote: Value to High for Kwartool. At line 55, column 21."},
      {"a bar of no length kind", Edited({{"<Length>4</Length>", "<Length>5</Length>"}}),
       "In Bar Length: The length must be 1, 2, 4, 8, 16, 32 or 64. At line 17, column 15."},
      {"a bar of no beats", Edited({{"<Count>4</Count>", "<Count>0</Count>"}}),
       "In Bar Count: A bar has 1 to 99 beats. At line 16, column 14."},
      {"a bar of 100 beats", Edited({{"<Count>4</Count>", "<Count>100</Count>"}}),
       "In Bar Count: A bar has 1 to 99 beats. At line 16, column 14."},
      {"an upbeat below none", Edited({{"      <Length>4</Length>\r\n", "      <Length>4</Length>\r\n"
                                                                       "      <CountFirstBar>-1</CountFirstBar>\r\n"}}),
       "In Bar CountFirstBar: The upbeat cannot be negative. At line 18, column 22."},
      {"a room too small", Edited({{"<RoomUp>80", "<RoomUp>29"}}),
       "In Room Up: The room must be 30 to 32767 pixels. At line 25, column 13."},
      {"a room too large", Edited({{"<RoomDown>80", "<RoomDown>32768"}}),
       "In Room Down: The room must be 30 to 32767 pixels. At line 26, column 15."},
      {"an accord jumping six",
       Edited({{"      <NotePart />", Note("          <Position>0</Position>\r\n          <Length>4</Length>\r\n"
                                           "          <Height>0</Height>\r\n          <AccordNormal />\r\n"
                                           "          <AccordExtraNone />\r\n"
                                           "          <AccordShiftCount>6</AccordShiftCount>\r\n")}}),
       "In AccordShiftCount: The accord jump must be -5 to 5. At line 55, column 29."},
      {"a note a 64th past the last place",
       Edited({{"      <NotePart />", Note("          <Position>10000.015625</Position>\r\n"
                                           "          <Length>4</Length>\r\n          <Height>0</Height>\r\n")}}),
       "In Note Position: A position lies at most 10000 whole notes in. At line 50, column 21."},
      {"a repeat of 10000 passes",
       Edited({{"  <Stave>", "  <LoopMuzPart>\r\n    <Count>10000</Count>\r\n    <NoteGroupPart />\r\n"
                             "    <PartNode />\r\n  </LoopMuzPart>\r\n  <Stave>"}}),
       "In Loop MuzPart Count: Repeats play a part at most 9999 times. At line 25, column 12."},
      {"repeats of 100 and 100 passes",
       Edited({{"  <Stave>", "  <LoopMuzPart>\r\n    <Count>100</Count>\r\n    <NoteGroupPart />\r\n"
                             "    <PartNode />\r\n  </LoopMuzPart>\r\n  <LoopMuzPart>\r\n    <Count>100</Count>\r\n"
                             "    <NoteGroupPart />\r\n    <PartNode />\r\n  </LoopMuzPart>\r\n  <Stave>"}}),
       "In Loop MuzPart Count: Repeats play a part at most 9999 times. At line 30, column 12."},
      {"a staff shifted beyond 127 semitones", Edited({{"<PitchShift>0", "<PitchShift>128"}}),
       "In PitchShift: The pitch shift must be -127 to 127 semitones. At line 30, column 17."},
  };
  // The check does not end the test, so one run shows every case that differs.
  for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.message) << c.what;
}

// A clef's number is its rank among the clefs of its staff at its Position:
// the reader counts the Keys of a Key Part per Position, and the music
// written again gives the same file.
TEST_F(MusicFileReadTest, KeysAreNumberedPerPosition) {
  // One clef as a whole element with its line end, so that clefs and rests can be strung together.
  // The place is passed as text and reaches the file exactly as written.
  auto key = [](const char* position, const char* kind) {
    return std::string("      <Key>\r\n        <Position>") + position + "</Position>\r\n        <KeyKind>" + kind +
           "</KeyKind>\r\n      </Key>\r\n";
  };
  // Half rests fill the time up to each later place, as the program writes them.
  auto half = [](const char* position) {
    return std::string("      <Silence>\r\n        <Position>") + position +
           "</Position>\r\n        <Length>2</Length>\r\n      </Silence>\r\n";
  };
  // Clefs and rests go in by time: the template's G and an F at 0, a half rest, then C, F and G at
  // 0.5, a half rest, and a C at 1. The match includes the end of the key part, which the new text
  // has to put back.
  const std::string text =
      Edited({{"      </Key>\r\n    </KeyPart>", "      </Key>\r\n" + key("0", "F") + half("0") + key("0.5", "C") +
                                                   key("0.5", "F") + key("0.5", "G") + half("0.5") + key("1", "C") +
                                                   "    </KeyPart>"}});
  TUnitMuz doc("Music 7", "", &pref);
  std::string error;
  ASSERT_TRUE(ReadMuzText(doc, text, error)) << error;
  const TMuzData& data = doc.GetMuzData();
  TSinglePartMuz* part = data.GetFirstSinglePart();
  // The count starts again at each place: v1 and v2 at 0, v1 to v3 at 0.5 and v1 at 1. The rests
  // take no number, and at the same place they come after the clefs.
  EXPECT_EQ(DumpSymbols(part, data), "C1@0v1 C1@0v2 R1@0 C1@0.5v1 C1@0.5v2 C1@0.5v3 R1@0.5 C1@1v1");
  // The last clef of a place is in force after it: G at 0.5.
  EXPECT_EQ(part->ClefInForceAt(0.75, data.GetStartStave())->GetClefKind(), clefKindG);
  const std::string path = MuzTestFolder() + "keys.bqm";
  ASSERT_TRUE(doc.SaveToFile(path));
  // The second document is given the path and loads from it, so what is compared below has gone
  // through the written file and not through shared memory.
  TUnitMuz back("Music 8", path, &pref);
  TMDIChildMuzInitProps props;
  ASSERT_TRUE(back.LoadFromFile(error, props)) << error;
  // Compares the symbols of both documents, so a clef that was saved in another order or lost its
  // number would show here.
  EXPECT_EQ(DumpSymbols(back.GetMuzData().GetFirstSinglePart(), back.GetMuzData(), true), DumpSymbols(part, data, true));
}

TEST_F(MusicFileReadTest, AFileOfVersion91IsConvertedAndLaidOut) {
  // The document's name is set before loading and must survive it, because this file brings none.
  TUnitMuz doc("Music 7", std::string(BRUMAPHON_TEST_DATA) + "/version91.bqm", &pref);
  std::string error;
  TMDIChildMuzInitProps props;
  ASSERT_TRUE(doc.LoadFromFile(error, props)) << error;
  EXPECT_EQ(doc.GetName(), "Music 7");  // the file has no name
  EXPECT_TRUE(doc.IsChanged());         // laid out anew, to be saved in today's form
  // The place of the window comes out through props and is not kept in the music.
  EXPECT_EQ(props.Left, 5);
  EXPECT_EQ(props.Top, 6);
  const TMuzData& data = doc.GetMuzData();
  EXPECT_EQ(data.GetTempo().ToText(), "2 s");
  // The margins of new music.
  EXPECT_EQ(data.GetMarginBefore().ToText() + data.GetMarginAfter().ToText() + data.GetMarginBeforeResult().ToText() +
                data.GetMarginAfterResult().ToText(),
            "1 s5 s1 s5 s");
  TNoteStave* joined = data.GetStartStave();
  TNoteStave* second = joined->GetNextStave();
  // The two staves come out with different flags, so the conversion has to work staff by staff and
  // not once for the file.
  EXPECT_EQ(joined->GetGroupFlags(), groupFlagsAll);
  EXPECT_EQ(second->GetGroupFlags(), groupFlagsNone);
  EXPECT_EQ(joined->GetPitchShift(), 0);
  // The group's volume factor is its output factor; its stem goes to its notes.
  TNoteGroup* down = joined->GetStartNoteGroup();
  EXPECT_EQ(down->GetOutputVolumeFactor().ToText(), "50 %");
  EXPECT_EQ(down->GetInputVolumeFactor().ToText(), "100 %");
  // The older form has a stem direction for the group. It moves to the group's notes, so the group
  // itself must be back at automatic or it would count twice.
  EXPECT_EQ(down->GetDrawStick(), drawStickAuto);
  std::string stems;
  // Collects one letter for each note and skips the clefs and rests, for which AsNote gives null.
  // The letter is picked by the number of the stem direction: 0 is u, 1 is d, 2 is a. Another
  // order of those values would change the text without any change in the music.
  for (TStaveSymbol* s = data.GetFirstSinglePart()->GetFirstSymbol(); s; s = s->GetNext())
    if (TMuzNote* note = AsNote(s)) stems += "uda"[note->GetDrawStick()];
  // The last note's stem was automatic: laid out again, its flag group with
  // the note before it points up.
  EXPECT_EQ(stems, "duu");
  // The later marked staff and group are the dialog's and the cursor's; the clef is selected.
  EXPECT_EQ(doc.GetDialogStave(), second);
  // The second group of the first staff carries the later mark, and it becomes both the cursor's
  // and the selected group.
  EXPECT_EQ(joined->GetCursorNoteGroup(), down->GetNext());
  EXPECT_EQ(joined->GetSelectedNoteGroup(), down->GetNext());
  // The selected clef is the opening one of the second staff.
  EXPECT_EQ(doc.GetSelectedSymbol(), MuzBuilder::InitialClef(data.GetFirstSinglePart(), second));
  // Saved, it is a file of the current version.
  std::unique_ptr<TXMLComplexElement> root(BuildXMLTreeOfUnitMuz(doc));
  // Looks for the version element alone; the rest of the written file is not compared here.
  EXPECT_NE(XMLFileText(root.get(), xmlSuffixUnitMuz).find("<Version>10.0</Version>"), std::string::npos);
}

TEST_F(MusicFileReadTest, TheNameTheStaffAndTheGroupsOfTheDialogsAreTheFilesLastMarks) {
  struct Case {
    const char* what;
    std::string text;
    const char* name;
    int dialogStave;  // 1-based
    int cursorGroup;  // 1-based, of the first staff
  };
  // Has one key part and one note part because the template has one single part; other numbers
  // would be refused. It carries no mark, so the searches for a marked group below hit the first
  // staff.
  const std::string secondStave =
      "  <Stave>\r\n    <RoomUp>80</RoomUp>\r\n    <RoomDown>80</RoomDown>\r\n    <GroupFlags>NoGroups</GroupFlags>\r\n"
      "    <PitchShift>0</PitchShift>\r\n    <ForegroundColor>000000</ForegroundColor>\r\n"
      "    <BackgroundColor>FFFFFF</BackgroundColor>\r\n    <KeyPart>\r\n      <Key>\r\n"
      "        <Position>0</Position>\r\n        <KeyKind>G</KeyKind>\r\n      </Key>\r\n    </KeyPart>\r\n"
      "    <NoteGroup>\r\n      <NoteColor>000000</NoteColor>\r\n      <NoteShapeNormal />\r\n"
      "      <FreqFactor>1</FreqFactor>\r\n      <InputVolumeFactor>1</InputVolumeFactor>\r\n"
      "      <OutputVolumeFactor>1</OutputVolumeFactor>\r\n      <NotePart />\r\n    </NoteGroup>\r\n  </Stave>\r\n";
  // Two staves, neither marked.
  const std::string twoStaves = Edited({{"    <Selected />\r\n    <EnablePlayAndDraw />", "    <EnablePlayAndDraw />"},
                                        {"</Stave>\r\n", "</Stave>\r\n" + secondStave}});
  // Takes the text by value and returns the changed copy. It expects the first group still marked,
  // as in the template, and adds a second group to the first staff.
  auto withSecondGroup = [](std::string text, bool firstMarked, bool secondMarked) {
    const std::string group = "    <NoteGroup>\r\n      <NoteColor>000000</NoteColor>\r\n      <NoteShapeNormal />\r\n"
                              "      <Selected />\r\n";
    // The match ends with the mark, whose line is 20 characters long: six spaces, twelve for the
    // tag and two for the line end. So the mark is the tail of the match and can be cut off by
    // counting back from its end.
    const std::size_t at = text.find(group);
    if (!firstMarked) text.erase(at + group.size() - 20, 20);
    // The end tag of a group with its line end is 18 characters, so the new group goes directly
    // behind the first one. The search takes the first end tag in the file, which keeps the group
    // in the first staff even when there are two.
    text.insert(text.find("    </NoteGroup>\r\n") + 18,
                std::string("    <NoteGroup>\r\n      <NoteColor>000000</NoteColor>\r\n      <NoteShapeNormal />\r\n") +
                    (secondMarked ? "      <Selected />\r\n" : "") +
                    "      <FreqFactor>1</FreqFactor>\r\n      <InputVolumeFactor>1</InputVolumeFactor>\r\n"
                    "      <OutputVolumeFactor>1</OutputVolumeFactor>\r\n      <NotePart />\r\n    </NoteGroup>\r\n");
    return text;
  };
  // Without marks the first staff and its first group are used; with several the later one wins.
  // To mark the second staff, the edit searches for NoGroups: the template's staff has Group1_4,
  // so the first match lies in the inserted staff. The name in the file has ^W where the name read
  // has a space.
  const Case cases[] = {
      {"no marks", withSecondGroup(twoStaves, false, false), "Music 1", 1, 1},
      {"the first staff and group marked", withSecondGroup(newMusicFile, true, false), "Music 1", 1, 1},
      {"the second group marked", withSecondGroup(twoStaves, false, true), "Music 1", 1, 2},
      {"both groups marked: the later", withSecondGroup(twoStaves, true, true), "Music 1", 1, 2},
      {"both staves marked: the later",
       Edited({{"</Stave>\r\n", "</Stave>\r\n" + secondStave},
               {"<GroupFlags>NoGroups</GroupFlags>\r\n", "<GroupFlags>NoGroups</GroupFlags>\r\n    <Selected />\r\n"}}),
       "Music 1", 2, 1},
      {"no name: the document's own", Edited({{"  <Name>Music^W1</Name>\r\n", ""}}), "Music 7", 1, 1},
  };
  for (const Case& c : cases) {
    TUnitMuz doc("Music 7", "", &pref);
    std::string error;
    // Stops the test when the text is refused, since the checks that follow need the staves that
    // were read.
    ASSERT_TRUE(ReadMuzText(doc, c.text, error)) << c.what << ": " << error;
    EXPECT_EQ(doc.GetName(), c.name) << c.what;
    int index = 0, count = 0;
    // Returns the place, counted from 1, and the number of staves through its last two arguments.
    // The number is not checked, and both variables are used again for the groups.
    doc.GetMuzData().StaffIndex(doc.GetDialogStave(), index, count);
    EXPECT_EQ(index, c.dialogStave) << c.what;
    TNoteStave* first = doc.GetMuzData().GetStartStave();
    first->NoteGroupIndex(first->GetCursorNoteGroup(), index, count);
    EXPECT_EQ(index, c.cursorGroup) << c.what;
    // A file has one mark for a group, and it sets two pointers, which have to agree after
    // reading.
    EXPECT_EQ(first->GetSelectedNoteGroup(), first->GetCursorNoteGroup()) << c.what;
  }
}

TEST_F(MusicFileReadTest, PartsNestedTooDeepAreRefusedWhileTheyAreRead) {
  // Every walk of the tree goes down once per level: 200 levels are read, one more is refused.
  for (int loops : {199, 200}) {
    // Starts with the single part and wraps it once per turn: each repeat takes the part before it
    // as its child. With 199 repeats that makes 200 levels, the single part included. Each repeat
    // plays once, so the product of the passes stays 1 and the limit of 9999 can't be what refuses
    // the file.
    std::string parts = singlePart;
    for (int i = 0; i < loops; ++i)
      parts += "  <LoopMuzPart>\r\n    <Count>1</Count>\r\n    <NoteGroupPart />\r\n    <PartNode />\r\n"
               "  </LoopMuzPart>\r\n";
    // Takes away the two spaces in front of the staff, and the replacement below puts them back at
    // the end of the parts, so the staff is indented as before.
    std::string text = Edited({{"  <Stave>", "<Stave>"}});
    // The template's part is replaced by itself and its repeats; the staff with its one key part
    // and note part still fits, because repeats add no single part.
    text.replace(text.find(singlePart), std::string(singlePart).size(), parts + "  ");
    const std::string result = Read(text);
    if (loops == 199) {
      EXPECT_EQ(result, "read");
    } else {
      // Cuts off the place, so the expected text does not depend on the line where the last repeat
      // stands. If the file were read after all, nothing would be cut and the failure would show
      // "read".
      EXPECT_EQ(result.substr(0, result.find(" At")), "The tree of Music Parts is nested more than 200 deep.");
    }
  }
}
