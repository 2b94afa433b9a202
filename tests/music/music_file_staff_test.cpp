// Staves as the music file reader takes them: a staff that breaks the rules
// of time groups, tuplets and voices is refused at the note or rest where it
// shows; silent time between time groups is filled with rests; positions
// read back exactly as the writer wrote them. A save refuses music in memory
// that the reader would refuse, and leaves the old file as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"
#include "tests/support/fake_muz_services.h"
#include "tests/support/muz_file.h"

namespace {

// A note of the first staff's group: position, length kind, height, and the
// markers that follow the height (accidental, tuplet, place, articulation, stem).
std::string Note(const char* position, int length, int height, const std::string& after = "") {
  return "        <Note>\r\n          <Position>" + std::string(position) + "</Position>\r\n          <Length>" +
         std::to_string(length) + "</Length>\r\n          <Height>" + std::to_string(height) + "</Height>\r\n" +
         after + "        </Note>\r\n";
}
std::string Marker(const char* name) { return "          <" + std::string(name) + " />\r\n"; }
std::string Member(int posInOol) {
  return Marker("Triool") + (posInOol ? "          <PosInOol>" + std::to_string(posInOol) + "</PosInOol>\r\n" : "");
}
std::string Silence(const char* position, int length, const std::string& after = "") {
  return "      <Silence>\r\n        <Position>" + std::string(position) + "</Position>\r\n        <Length>" +
         std::to_string(length) + "</Length>\r\n" + after + "      </Silence>\r\n";
}

// The new document's file with these notes in its note part and these rests
// after its clef.
std::string MusicFile(const std::vector<std::string>& notes, const std::vector<std::string>& rests = {}) {
  std::string text = newMusicFile;
  std::string part = "      <NotePart>\r\n";
  for (const std::string& note : notes) part += note;
  part += "      </NotePart>";
  text.replace(text.find("      <NotePart />"), 18, part);
  std::string silences;
  for (const std::string& rest : rests) silences += rest;
  const std::size_t keyEnd = text.find("      </Key>\r\n") + 14;
  text.insert(keyEnd, silences);
  return text;
}

// " At line L, column C." of the n-th (from 1) start tag of the element: the
// reader places an element just behind its tag, columns counted from 1.
std::string PlaceOf(const std::string& text, const std::string& element, int n) {
  std::size_t at = 0;
  for (int i = 0; i < n; ++i) at = text.find("<" + element + ">", i == 0 ? 0 : at + 1);
  const std::size_t lineStart = text.rfind('\n', at) + 1;
  const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
  const std::size_t close = text.find('>', at);
  return " At line " + std::to_string(line) + ", column " + std::to_string(close - lineStart + 2) + ".";
}

class MusicFileStaffTest : public ::testing::Test, public MuzServices {
 public:
  std::string Read(TUnitMuz& doc, const std::string& text) {
    std::string error;
    return ReadMuzText(doc, text, error) ? "read" : error;
  }
  std::string Dump(const TUnitMuz& doc) {
    return DumpSymbols(doc.GetMuzData().GetFirstSinglePart(), doc.GetMuzData(), true);
  }
};

TEST_F(MusicFileStaffTest, DamagedStavesAreRefusedWhereTheDamageShows) {
  const std::string up = Marker("NoteStickUp");
  const std::string down = Marker("NoteStickDown");
  struct Case {
    const char* what;
    std::vector<std::string> notes, rests;
    const char* element;  // where it shows: the n-th Note or Silence
    int n;
    std::string message;
  };
  const Case cases[] = {
      {"a triplet without its last member",
       {Note("0", 4, 0, Member(0) + up), Note("0", 4, 1, Member(1) + up)}, {}, "Note", 1,
       "In NotePart: The triplet at 0 lacks its third member."},
      {"a triplet of two lengths",
       {Note("0", 4, 0, Member(0) + up), Note("0", 4, 1, Member(1) + up), Note("0", 8, 2, Member(2) + up)}, {},
       "Note", 3, "In NotePart: The members of the triplet at 0 differ in length."},
      {"a triplet of rests without a member", {}, {Silence("0", 4, Member(0)), Silence("0", 4, Member(2))},
       "Silence", 1, "In KeyPart: The triplet at 0 lacks its second member."},
      {"a voice of two lengths in one chord", {Note("0", 4, 5, up), Note("0", 8, 3, up)}, {}, "Note", 2,
       "In NotePart: The notes of one voice at 0 differ in length, dots, tuplet or articulation."},
      {"a voice of two articulations in one chord",
       {Note("0", 4, 5, up), Note("0", 4, 3, Marker("ArtStaccato") + up)}, {}, "Note", 2,
       "In NotePart: The notes of one voice at 0 differ in length, dots, tuplet or articulation."},
      {"a note that starts inside the one before", {Note("0", 4, 5, up), Note("0.125", 4, 5, up)}, {}, "Note", 2,
       "In NotePart: A time group at 0.125 starts before the one at 0 ends at 0.25."},
  };
  for (const Case& c : cases) {
    TUnitMuz doc("Music 7", "", &pref);
    const std::string text = MusicFile(c.notes, c.rests);
    EXPECT_EQ(Read(doc, text), c.message + PlaceOf(text, c.element, c.n)) << c.what;
  }
}

TEST_F(MusicFileStaffTest, SilentTimeBetweenTimeGroupsIsFilledWithRests) {
  const std::string up = Marker("NoteStickUp");
  const std::string down = Marker("NoteStickDown");
  struct Case {
    const char* what;
    std::vector<std::string> notes;
    const char* read;
  };
  const Case cases[] = {
      {"a gap between two notes", {Note("0", 4, 7, up), Note("0.75", 4, 7, up)},
       "C1@0v1 N1@0p7 R1@0.25 N1@0.75p7"},
      {"before the first note", {Note("0.5", 4, 7, up)}, "C1@0v1 R1@0 N1@0.5p7"},
      // The quarter's voice rests under the half that sounds on.
      {"under a longer voice", {Note("0", 4, 7, up), Note("0", 2, 0, down), Note("0.5", 4, 7, up)},
       "C1@0v1 N1@0p7 N1@0p0 R1@0.25 N1@0.5p7"},
  };
  for (const Case& c : cases) {
    TUnitMuz doc("Music 7", "", &pref);
    doc.FileName = MuzTestFolder() + "mended.bqm";
    ASSERT_EQ(Read(doc, MusicFile(c.notes)), "read") << c.what;
    EXPECT_EQ(DumpSymbols(doc.GetMuzData().GetFirstSinglePart(), doc.GetMuzData()), c.read) << c.what;
    EXPECT_TRUE(doc.IsChanged()) << c.what;
    // Saved, the mended music opens as it is.
    ASSERT_TRUE(doc.Save());
    TUnitMuz again("Music 8", doc.FileName, &pref);
    std::string error;
    TMDIChildMuzInitProps props;
    ASSERT_TRUE(again.LoadFromFile(error, props)) << c.what << ": " << error;
    EXPECT_EQ(Dump(again), Dump(doc)) << c.what;
  }
}

// A note made longer, or given the other stem, may sound on into the next
// note of its voice; the editor makes such music, so it reads as it stands.
TEST_F(MusicFileStaffTest, AVoiceSoundingIntoItsNextNoteReadsAsItStands) {
  const std::string up = Marker("NoteStickUp");
  const std::string down = Marker("NoteStickDown");
  TUnitMuz doc("Music 7", "", &pref);
  ASSERT_EQ(Read(doc, MusicFile({Note("0", 4, 7, up), Note("0", 2, 0, down), Note("0.25", 4, 7, up),
                                 Note("0.25", 4, 0, down)})),
            "read");
  EXPECT_EQ(DumpSymbols(doc.GetMuzData().GetFirstSinglePart(), doc.GetMuzData()),
            "C1@0v1 N1@0p7 N1@0p0 N1@0.25p7 N1@0.25p0");
}

TEST_F(MusicFileStaffTest, PositionsReadBackAsTheWriterWroteThem) {
  // 0.53125 and 0.78125 as decimal texts do not parse to the binary
  // fractions they stand for without being taken back to them.
  const std::string up = Marker("NoteStickUp");
  TUnitMuz doc("Music 7", "", &pref);
  ASSERT_EQ(Read(doc, MusicFile({Note("0", 2, 7, up), Note("0.5", 32, 7, up), Note("0.53125", 4, 7, up),
                                 Note("0.78125", 4, 7, up), Note("1.03125", 64, 7, up)})),
            "read");
  std::vector<double> positions;
  for (TStaveSymbol* s = doc.GetMuzData().GetFirstSinglePart()->GetFirstSymbol(); s; s = s->GetNext())
    if (s->IsNote()) positions.push_back(s->GetPosition());
  EXPECT_EQ(positions, (std::vector<double>{0.0, 0.5, 0.5 + 1.0 / 32, 0.75 + 1.0 / 32, 1.0 + 1.0 / 32}));
}

TEST_F(MusicFileStaffTest, MusicThatWouldNotOpenAgainIsNotSavedAndTheOldFileStays) {
  struct Case {
    const char* what;
    std::function<void(MuzBuilder&, TSinglePartMuz*, TNoteStave*)> build;
    std::string reason;
  };
  const Case cases[] = {
      {"a triplet without its last member",
       [](MuzBuilder& b, TSinglePartMuz* p, TNoteStave* s) {
         b.Note(p, s, 0.0, 0, 4, 0, 3, 0);
         b.Note(p, s, 0.0, 1, 4, 0, 3, 1);
       },
       "The triplet at 0 lacks its third member."},
      {"a note that starts inside the one before",
       [](MuzBuilder& b, TSinglePartMuz* p, TNoteStave* s) {
         b.Note(p, s, 0.0, 5);
         b.Note(p, s, 0.125, 5);
       },
       "A time group at 0.125 starts before the one at 0 ends at 0.25."},
      {"silent time shorter than any rest",
       [](MuzBuilder& b, TSinglePartMuz* p, TNoteStave* s) { b.Note(p, s, 1.0 / 128, 5); },
       "Nothing sounds on the staff from 0 to 0.0078125."},
      {"a note a 64th past the last place",
       [](MuzBuilder& b, TSinglePartMuz* p, TNoteStave* s) { b.Note(p, s, 10000.015625, 5); },
       "A position lies at most 10000 whole notes in."},
      {"a dotted 64th", [](MuzBuilder& b, TSinglePartMuz* p, TNoteStave* s) { b.Rest(p, s, 0.0, 64, 1); },
       "A length of 64 takes at most 0 dots."},
      {"a staff whose first clef stands later",
       [](MuzBuilder& b, TSinglePartMuz* p, TNoteStave* s) {
         p->DeleteSymbol(MuzBuilder::InitialClef(p, s));
         b.Clef(p, s, 0.5);
       },
       "The first clef of a music part stands at 0."},
  };
  const std::string path = MuzTestFolder() + "old.bqm";
  for (const Case& c : cases) {
    WriteMuzFile(path, newMusicFile);
    TUnitMuz doc("Music 7", path, &pref);
    MuzBuilder builder(doc.GetMuzData());
    TSinglePartMuz* part = builder.RootSingle();
    builder.AddStaff();
    TNoteStave* staff = builder.AddStaff("Bass");
    c.build(builder, part, staff);
    sink.clear();
    EXPECT_FALSE(doc.Save()) << c.what;
    EXPECT_EQ(ReadMuzFileBytes(path), newMusicFile) << c.what;
    ASSERT_EQ(sink.messages().size(), 1u) << c.what;
    EXPECT_EQ(sink.messages()[0].text, "Cannot save Music: In the staff \"Bass\" of music part 1: " + c.reason)
        << c.what;
    EXPECT_EQ(sink.messages()[0].caption, "FileError") << c.what;
  }
}

// Silent time that the reader fills with rests does not keep music from
// being saved, and the save leaves it as it is.
TEST_F(MusicFileStaffTest, SilentTimeTheReaderFillsIsSavedAsItStands) {
  TUnitMuz doc("Music 7", MuzTestFolder() + "silent.bqm", &pref);
  MuzBuilder builder(doc.GetMuzData());
  TSinglePartMuz* part = builder.RootSingle();
  TNoteStave* staff = builder.AddStaff();
  builder.Note(part, staff, 0.0, 5);
  builder.Note(part, staff, 0.75, 5);
  ASSERT_TRUE(doc.Save());
  EXPECT_EQ(DumpSymbols(part, doc.GetMuzData()), "C1@0v1 N1@0p5 N1@0.75p5");
  TUnitMuz again("Music 8", doc.FileName, &pref);
  std::string error;
  TMDIChildMuzInitProps props;
  ASSERT_TRUE(again.LoadFromFile(error, props)) << error;
  EXPECT_EQ(DumpSymbols(again.GetMuzData().GetFirstSinglePart(), again.GetMuzData()),
            "C1@0v1 N1@0p5 R1@0.25 N1@0.75p5");
}

}  // namespace
