// The music file: the golden file written byte for byte and read back, a new
// document's file, the tree's order and conditions, selections, copies,
// saving, and the two grammars' declarations.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "foundation/Files/xmlalg.h"
#include "music/MuzXMLGrammar.h"
#include "music/MuzXMLSave.h"
#include "tests/support/fake_muz_services.h"
#include "tests/support/muz_builder.h"
#include "tests/support/muz_file.h"
#include "tests/support/muz_golden.h"

namespace {

std::string DataFile(const char* name) { return std::string(BRUMAPHON_TEST_DATA) + "/" + name; }

// The text the writer makes of the document.
std::string FileText(const TUnitMuz& doc) {
  std::unique_ptr<TXMLComplexElement> root(BuildXMLTreeOfUnitMuz(doc));
  return XMLFileText(root.get(), xmlSuffixUnitMuz);
}

class MusicFileTest : public ::testing::Test, public MuzServices {};

}  // namespace

TEST_F(MusicFileTest, TheGoldenFileIsWrittenByteForByteAndReadsBackTheSame) {
  RecordingMuzWindow window;
  window.offsets = {120, 40};
  TUnitMuz doc("Music 1", "", &pref);
  doc.SetWindow(&window);
  BuildGoldenMusic(doc);
  const std::string golden = ReadMuzFileBytes(DataFile("golden.bqm"));
  const std::string path = MuzTestFolder() + "golden.bqm";
  ASSERT_TRUE(doc.SaveToFile(path));
  EXPECT_EQ(ReadMuzFileBytes(path), golden);

  // Read, and written again: the same bytes.
  TUnitMuz back("Music 2", DataFile("golden.bqm"), &pref);
  std::string error;
  TMDIChildMuzInitProps props;
  ASSERT_TRUE(back.LoadFromFile(error, props)) << error;
  EXPECT_EQ(props.Left, 120);
  EXPECT_EQ(props.Top, 40);
  EXPECT_EQ(back.GetName(), "M\xE9lodie en fa");
  RecordingMuzWindow backWindow;
  backWindow.offsets = props;
  back.SetWindow(&backWindow);
  // The music in a window at the place read is what its file holds, its name included.
  EXPECT_FALSE(back.IsChanged());
  EXPECT_EQ(FileText(back), golden);
  // What the file does not hold: the result's margins follow the notes'.
  const TMuzData& data = back.GetMuzData();
  EXPECT_EQ(data.GetMarginBeforeResult().ToText(), "0.5 s");
  EXPECT_EQ(data.GetMarginAfterResult().ToText(), "250 ms");
  EXPECT_TRUE(sink.messages().empty());
}

TEST_F(MusicFileTest, ANewDocumentWritesOnePartAndOneStaffWithItsDefaults) {
  TUnitMuz doc("Music 1", "", &pref);
  doc.InitNew();
  EXPECT_EQ(FileText(doc), newMusicFile);
  const std::string path = MuzTestFolder() + "new.bqm";
  WriteMuzFile(path, newMusicFile);
  TUnitMuz back("Music 2", path, &pref);
  std::string error;
  TMDIChildMuzInitProps props;
  ASSERT_TRUE(back.LoadFromFile(error, props)) << error;
  EXPECT_EQ(back.GetName(), "Music 1");
  EXPECT_EQ(FileText(back), newMusicFile);
  // The clef is selected again, and staff and group are the dialog's and the cursor's.
  const TMuzData& data = back.GetMuzData();
  EXPECT_EQ(back.GetSelectedSymbol(), data.GetFirstSinglePart()->GetFirstSymbol());
  EXPECT_EQ(back.GetDialogStave(), data.GetStartStave());
  EXPECT_EQ(data.GetStartStave()->GetSelectedNoteGroup(), data.GetStartStave()->GetStartNoteGroup());
}

TEST_F(MusicFileTest, PartsAreWrittenChildrenFirstAndReadBackIntoTheSameTree) {
  // Concat(A, Repeat(B)): A, B, the repeat, the concatenation; and the two
  // ways of nesting three parts are told apart by the order alone.
  struct Case {
    const char* what;
    int shape;  // 0 Concat(A, Repeat(B)), 1 Concat(A, Concat(B, C)), 2 Concat(Concat(A, B), C)
    const char* order;
  };
  const Case cases[] = {
      {"a repeat in a concatenation", 0, "Single Single Loop Concat"},
      {"nested to the right", 1, "Single Single Single Concat Concat"},
      {"nested to the left", 2, "Single Single Concat Single Concat"},
  };
  for (const Case& c : cases) {
    TUnitMuz doc("Music 1", "", &pref);
    TMuzData& data = doc.GetMuzData();
    auto single = [&data](int beats) {
      auto* part = new TSinglePartMuz(&data, PartTempoFactor(1.0), PartTempoFactor(1.0));
      new TMuzBar(part, 4, beats, 0);
      return part;
    };
    TSinglePartMuz* a = single(1);
    TSinglePartMuz* b = single(2);
    TPartMuz* tree = nullptr;
    if (c.shape == 0) {
      tree = new TConcatPartMuz(&data, a, new TLoopPartMuz(&data, b, MuzInteger(2), PartTempoFactor(1.0),
                                                          PartTempoFactor(1.0)));
    } else if (c.shape == 1) {
      tree = new TConcatPartMuz(&data, a, new TConcatPartMuz(&data, b, single(3)));
    } else {
      tree = new TConcatPartMuz(&data, new TConcatPartMuz(&data, a, b), single(3));
    }
    delete data.SetRootChild(tree);
    data.AddDefaultStaff(nullptr, &doc);
    const std::string text = FileText(doc);
    std::string order;
    const std::regex part("<(Single|Concat|Loop|Select)MuzPart");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), part); it != std::sregex_iterator(); ++it)
      order += (order.empty() ? "" : " ") + (*it)[1].str();
    EXPECT_EQ(order, c.order) << c.what;

    TUnitMuz back("Music 2", "", &pref);
    std::string error;
    ASSERT_TRUE(ReadMuzText(back, text, error)) << c.what << ": " << error;
    EXPECT_EQ(FileText(back), text) << c.what;
    // The single parts come back in play order: 1, 2 and 3 beats.
    std::string beats;
    for (TSinglePartMuz* s : back.GetMuzData().SinglePartsInPlayOrder())
      beats += std::to_string(s->GetMuzBar()->GetBeatsPerBar());
    EXPECT_EQ(beats, c.shape == 0 ? "12" : "123") << c.what;
  }
}

TEST_F(MusicFileTest, EveryKindOfSelectedSymbolIsMarkedAndSelectedAgain) {
  // The bar, both repeat markers, a clef, a rest and a note; a concatenation
  // selected in the parts dialog is not kept, its label neither.
  for (int kind = 0; kind < 6; ++kind) {
    TUnitMuz doc("Music 1", "", &pref);
    TMuzData& data = doc.GetMuzData();
    auto* part = new TSinglePartMuz(&data, PartTempoFactor(1.0), PartTempoFactor(1.0));
    auto* bar = new TMuzBar(part, 4, 4, 0);
    auto* other = new TSinglePartMuz(&data, PartTempoFactor(1.0), PartTempoFactor(1.0));
    new TMuzBar(other, 4, 4, 0);
    auto* loop = new TLoopPartMuz(&data, other, MuzInteger(2), PartTempoFactor(1.0), PartTempoFactor(1.0));
    auto* concat = new TConcatPartMuz(&data, part, loop);
    concat->SetPartLabel("lost");
    delete data.SetRootChild(concat);
    data.AddDefaultStaff(nullptr, &doc);
    TNoteStave* staff = data.GetStartStave();
    TRest* rest = data.CreateRest(staff, 0.0, 4, 0, 1, 0, part);
    TMuzNote* note = data.CreateNote(staff, 0.25, 4, 0, 3, staff->GetStartNoteGroup(), noteShiftNormal, 1, 0,
                                     noteArtNormal, part, drawStickUp, accordNone, accord4None, 0);
    TXTouchMuzSymbol* const symbols[] = {bar, loop->GetLeftLoopSymbol(), loop->GetRightLoopSymbol(),
                                         MuzBuilder::InitialClef(part, staff), rest, note};
    doc.SelectSymbol(symbols[kind]);
    doc.SetSelMusTreeItem(concat);
    const std::string text = FileText(doc);
    EXPECT_EQ(text.find("lost"), std::string::npos);
    EXPECT_EQ(text.find("DrawFirstLoopSymbol") != std::string::npos, kind == 1);
    EXPECT_EQ(text.find("DrawLastLoopSymbol") != std::string::npos, kind == 2);

    TUnitMuz back("Music 2", "", &pref);
    std::string error;
    ASSERT_TRUE(ReadMuzText(back, text, error)) << error;
    EXPECT_EQ(FileText(back), text) << kind;
    ASSERT_NE(back.GetSelectedSymbol(), nullptr);
    EXPECT_EQ(back.GetSelectedSymbol()->GetMuzSymbolKind(), symbols[kind]->GetMuzSymbolKind());
    EXPECT_EQ(back.GetSelMusTreeItem(), nullptr);
  }
}

TEST_F(MusicFileTest, TheWriterLeavesOutEmptyNamesAndRefusesNamesThatWouldNotReadBack) {
  // A factory without a name and a player entry with an empty name are left
  // out: the file stays readable.
  TUnitMuz doc("Music 1", "", &pref);
  doc.InitNew();
  TMuzData& data = doc.GetMuzData();
  TNoteStave* staff = data.GetStartStave();
  staff->SetUseFactory(1);
  staff->SetSoundFactory("");
  TNoteGroup* group = staff->GetStartNoteGroup();
  auto* turns = static_cast<TSelectPartMuz*>(doc.WrapPart(data.GetFirstSinglePart(), partMuzSelect));
  ASSERT_NE(turns, nullptr);
  static_cast<TCountSelectPartItem*>(turns->GetSelectPartItems()->GetNext())->SetPlayer(group, "Set", "");
  const std::string text = FileText(doc);
  for (const char* left : {"SoundFactory", "UsePlayer"}) EXPECT_EQ(text.find(left), std::string::npos);
  TUnitMuz back("Music 2", "", &pref);
  std::string error;
  EXPECT_TRUE(ReadMuzText(back, text, error)) << error;
  // Without a name the factory is not used.
  EXPECT_EQ(back.GetMuzData().GetStartStave()->GetUseFactory(), 0);

  // A name of control characters alone would read back as none: the save
  // is refused with the place of the name, and the old file stays.
  const std::string path = MuzTestFolder() + "names.bqm";
  ASSERT_TRUE(doc.SaveToFile(path));
  const std::string old = ReadMuzFileBytes(path);
  data.GetFirstSinglePart()->SetPartLabel("\x1f");
  EXPECT_FALSE(doc.SaveToFile(path));
  ASSERT_FALSE(sink.messages().empty());
  EXPECT_NE(sink.messages().back().text.find("The text of \"PartLabel\""), std::string::npos)
      << sink.messages().back().text;
  EXPECT_NE(sink.messages().back().text.find("cannot be saved: it holds only control characters"), std::string::npos);
  EXPECT_EQ(ReadMuzFileBytes(path), old);
}

TEST_F(MusicFileTest, TwoEqualNotesAtOnePlaceKeepTheFilesOrder) {
  // Two notes at one place and one height, the first legato with its stem
  // up, the second down: nothing orders them but the file, so they read
  // back in its order and every save writes the same bytes.
  TUnitMuz doc("Music 1", DataFile("two-equal-notes.bqm"), &pref);
  std::string error;
  TMDIChildMuzInitProps props;
  ASSERT_TRUE(doc.LoadFromFile(error, props)) << error;
  const TStaveSymbol* first = doc.GetMuzData().GetFirstSinglePart()->GetFirstSymbol()->GetNext();
  ASSERT_TRUE(first && first->IsNote());
  EXPECT_EQ(AsNote(first)->GetNoteArt(), noteArtLegato);
  ASSERT_TRUE(first->GetNext() && first->GetNext()->IsNote());
  EXPECT_EQ(AsNote(first->GetNext())->GetNoteArt(), noteArtNormal);
  const std::string text = FileText(doc);
  EXPECT_LT(text.find("<ArtLegato />"), text.rfind("<Note>"));
  TUnitMuz again("Music 2", "", &pref);
  ASSERT_TRUE(ReadMuzText(again, text, error)) << error;
  EXPECT_EQ(FileText(again), text);
}

TEST_F(MusicFileTest, ACopyIsTheSourceUnderItsOwnNameWithItsFirstSymbolSelected) {
  RecordingMuzWindow window;
  window.offsets = {7, 9};
  TUnitMuz source("Music 1", "", &pref);
  source.SetWindow(&window);
  BuildGoldenMusic(source);
  TUnitMuz copy("Copy 1 of M\xE9lodie en fa", "", &pref);
  std::string error;
  TMDIChildMuzInitProps props;
  ASSERT_TRUE(copy.DuplicateFrom(source, error, props)) << error;
  EXPECT_EQ(copy.GetName(), "Copy 1 of M\xE9lodie en fa");
  EXPECT_EQ(props.Left, 7);
  EXPECT_EQ(props.Top, 9);
  EXPECT_EQ(copy.GetSelectedSymbol(), copy.GetMuzData().GetFirstEnabledSymbol());
  // The rest is the source's: written, only the name and the selection differ.
  copy.SetWindow(&window);
  copy.SelectSymbol(nullptr);
  source.SelectSymbol(nullptr);
  std::string expected = FileText(source);
  const std::string name = "<Name>M\xE9lodie^Wen^Wfa</Name>";
  expected.replace(expected.find(name), name.size(), "<Name>Copy^W1^Wof^WM\xE9lodie^Wen^Wfa</Name>");
  EXPECT_EQ(FileText(copy), expected);
  EXPECT_TRUE(sink.messages().empty());
}

TEST_F(MusicFileTest, NumbersAtTheEdgesAreSavedReadAndSavedAgainAsTheSameBytes) {
  std::string text = newMusicFile;
  const std::pair<std::string, std::string> edits[] = {
      {"<Tempo>1^Ws</Tempo>", "<Tempo>1e-320^Ws</Tempo>"},
      {"<MarginAfter>5^Ws</MarginAfter>", "<MarginAfter>-0^Ws</MarginAfter>"},
      {"<FreqFactor>100^W%</FreqFactor>", "<FreqFactor>1.7976931348623157e+308</FreqFactor>"},
      {"<InputVolumeFactor>0.5</InputVolumeFactor>", "<InputVolumeFactor>0.1</InputVolumeFactor>"},
      {"<OutputVolumeFactor>1</OutputVolumeFactor>", "<OutputVolumeFactor>1e-320^W%</OutputVolumeFactor>"},
      // A part's tempo a hair off 100 %, as a split between two tempi leaves it,
      // is stored as "100 %" and so is left out like 100 % itself.
      {"    </Bar>\r\n", "    </Bar>\r\n    <TempoStart>99.99999999999999^W%</TempoStart>\r\n"
                           "    <TempoEnd>100.00000000000003^W%</TempoEnd>\r\n"},
  };
  for (const auto& [from, to] : edits) text.replace(text.find(from), from.size(), to);
  const std::string folder = MuzTestFolder();
  WriteMuzFile(folder + "edges.bqm", text);
  std::string saved[2];
  for (int round = 0; round < 2; ++round) {
    TUnitMuz doc("Music 1", folder + (round == 0 ? "edges.bqm" : "saved0.bqm"), &pref);
    std::string error;
    TMDIChildMuzInitProps props;
    ASSERT_TRUE(doc.LoadFromFile(error, props)) << error;
    const std::string path = folder + "saved" + std::to_string(round) + ".bqm";
    ASSERT_TRUE(doc.SaveToFile(path));
    saved[round] = ReadMuzFileBytes(path);
  }
  EXPECT_EQ(saved[1], saved[0]);
  for (const char* element :
       {"<Tempo>9.999889E-321^Ws</Tempo>", "<MarginAfter>0^Ws</MarginAfter>",
        "<FreqFactor>1.7976931348623157E+308</FreqFactor>", "<InputVolumeFactor>0.1</InputVolumeFactor>",
        "<OutputVolumeFactor>9.88131291682493E-321^W%</OutputVolumeFactor>"})
    EXPECT_NE(saved[0].find(element), std::string::npos) << element;
  EXPECT_EQ(saved[0].find("<Tempo"), saved[0].find("<Tempo>"));
  EXPECT_TRUE(sink.messages().empty());
}

// The largest score a test makes in a few seconds, of eight staves of
// chords, triplets and sharps, is saved and opens again whole: the opened
// score saves to the same bytes.
TEST_F(MusicFileTest, ALargeScoreIsSavedAndOpensAgainWhole) {
  constexpr int staves = 8;
  constexpr int steps = 500;  // of six notes on every staff
  const std::string folder = MuzTestFolder();
  {
    TUnitMuz made("Music 1", "", &pref);
    MuzBuilder build(made.GetMuzData());
    TSinglePartMuz* part = build.RootSingle();
    std::vector<TNoteStave*> added;
    for (int s = 0; s < staves; ++s) added.push_back(build.AddStaff());
    made.SetDialogStave(added.front());  // as a read file has it
    // A chord of two eighths, a triplet and a quarter with a sharp, in time
    // order, so that every note lands near the end of the part.
    for (int step = 0; step < steps; ++step) {
      const double t = step * 0.625;
      for (int s = 0; s < staves; ++s) {
        const int pitch = (step * 3 + s) % 20 - 10;
        build.Note(part, added[s], t, pitch + 4, 8);
        build.Note(part, added[s], t, pitch, 8);
        for (int m = 0; m < 3; ++m) build.Note(part, added[s], t + 0.125, pitch + m, 4, 0, 3, m, noteShiftMol);
        build.Note(part, added[s], t + 0.375, pitch + 1, 4, 0, 1, 0, noteShiftKruis);
      }
    }
    ASSERT_TRUE(made.SaveToFile(folder + "large.bqm"));
  }
  TUnitMuz read("Music 1", folder + "large.bqm", &pref);
  std::string error;
  TMDIChildMuzInitProps props;
  ASSERT_TRUE(read.LoadFromFile(error, props)) << error;
  ASSERT_TRUE(read.SaveToFile(folder + "large again.bqm"));
  EXPECT_TRUE(ReadMuzFileBytes(folder + "large again.bqm") == ReadMuzFileBytes(folder + "large.bqm"));
  EXPECT_TRUE(sink.messages().empty());
}

TEST_F(MusicFileTest, AFailedSaveShowsItsBoxAndKeepsTheOldFile) {
  TUnitMuz doc("Music 1", MuzTestFolder() + "no such folder/m.bqm", &pref);
  doc.InitNew();
  doc.SetChanged();
  EXPECT_FALSE(doc.Save());
  // A folder where the file should be stays a folder; an old file stays whole.
  std::filesystem::create_directories(MuzTestFolder() + "taken.bqm");
  EXPECT_FALSE(doc.SaveToFile(MuzTestFolder() + "taken.bqm"));
  EXPECT_TRUE(std::filesystem::is_directory(MuzTestFolder() + "taken.bqm"));
  ASSERT_EQ(sink.messages().size(), 2u);
  for (const RecordedMessage& m : sink.messages()) {
    EXPECT_EQ(m.text, "Cannot save Music: Operating System cannot open file for writing, maybe the file is readonly.");
    EXPECT_EQ(m.caption, "FileError");
    EXPECT_EQ(m.icon, TMessageIcon::information);
  }
  EXPECT_TRUE(doc.IsChanged());
}

TEST(MusicGrammar, BothDTDFilesDeclareTheirElementsOnceEach) {
  struct Case {
    const char* version;
    std::size_t declarations;
    const char* first;
    const char* last;
    std::vector<const char*> without;
  };
  const Case cases[] = {
      {"9.1", 73, "UnitMuz", "ArtLegato",
       {"MarginBefore", "NoteGroupPart", "NoteGroupTurn", "UsePlayer", "GroupFlags", "PitchShift",
        "InputVolumeFactor", "AccordNormal", "AccordShiftCount"}},
      {"9.2", 91, "UnitMuz", "AccordShiftCount", {"AllowJoinFlags", "VolumeFactor"}},
  };
  for (const Case& c : cases) {
    TDTDCompound* grammar = MuzGrammarOfVersion(c.version);
    grammar->ClearWritten();
    const std::string text = grammar->GetDTDText();
    std::vector<std::string> names;
    const std::regex declaration("  <!ELEMENT ([A-Za-z0-9]+)\t [^\r]*>\r\n");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), declaration); it != std::sregex_iterator(); ++it)
      names.push_back((*it)[1].str());
    EXPECT_EQ(names.size(), c.declarations) << c.version;
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << c.version;
    EXPECT_EQ(names.front(), c.first);
    EXPECT_EQ(names.back(), c.last);
    for (const char* name : c.without) EXPECT_EQ(std::count(names.begin(), names.end(), name), 0) << name;
    // The hand-written file the program must write at every start.
    const std::string file = std::string(c.version) == "9.1" ? "UnitMuz91.dtd" : "UnitMuz92.dtd";
    EXPECT_EQ(text, ReadMuzFileBytes(std::string(BRUMAPHON_TEST_DATA) + "/../../app/data/DTD/" + file));
  }
  // The repeat of a choice.
  TDTDCompound* grammar = MuzGrammarOfVersion("9.2");
  grammar->ClearWritten();
  EXPECT_NE(grammar->GetDTDText().find("  <!ELEMENT KeyPart\t (Key,(Key|Silence)*)>\r\n"), std::string::npos);
}
