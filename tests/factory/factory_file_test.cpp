// Factory files of the current form: the golden file byte for byte, what the
// writer leaves out, saving, opening and copying, and the name read as it stands.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "factory/SntXMLLoad.h"
#include "foundation/Files/xmlalg.h"
#include "tests/factory/factory_file_fixture.h"
#include "tests/support/fake_factory_main_window.h"
#include "tests/support/fake_factory_tabs.h"
#include "tests/support/recording_sink.h"

using namespace factory_files;

namespace {

// The tests write factories, read them back and compare the text or the bytes, so a change in
// either the writer or the reader shows up. BuildGoldenFactory and the stored file describe the
// same factory, one as calls and one as bytes, and must be changed together. Saves go to Folder(),
// which leaves the stored file as it is. ScrollingTabs takes the place of the window when the
// exchange of scroll positions matters, and a RecordingSink shows whether a message box would have
// come up.
const std::string golden = std::string(BRUMAPHON_TEST_DATA) + "/golden.bqf";

// The window stores its view's scroll positions into the factory it shows and
// restores them from it.
struct ScrollingTabs : FakeFactoryTabs {
  void StoreHorzScroll() override {
    // The base call comes first to keep the record of calls that the tests compare.
    FakeFactoryTabs::StoreHorzScroll();
    // The view and the factory differ by a fixed offset, 15 here and 3 for the vertical one, so a
    // position handed on without the conversion is noticed: a view at 115 must give 100.
    shown->SetHorScrollPos(viewX - 15);
  }
  void StoreVertScroll() override {
    FakeFactoryTabs::StoreVertScroll();
    shown->SetVertScrollPos(viewY - 3);
  }
  void RestoreHorzScroll() override {
    FakeFactoryTabs::RestoreHorzScroll();
    // The reverse of the store: 100 in the factory puts the view back at 115.
    viewX = shown->GetHorScrollPos() + 15;
  }
  void RestoreVertScroll() override {
    FakeFactoryTabs::RestoreVertScroll();
    viewY = shown->GetVertScrollPos() + 3;
  }
  // Must be set before a save or read of a factory that has this window, as the four overrides use
  // it without a check.
  TUnitSountory* shown = nullptr;
  int viewX = 0;
  int viewY = 0;
};

}  // namespace

TEST(FactoryFile, TheGoldenFileIsWrittenReadAndWrittenAgainByteForByte) {
  FakeFactoryMainWindow main;
  RecordingSink sink;
  TUnitSountory made("Factory 1", "");
  BuildGoldenFactory(made);
  const std::string expected = ReadBytes(golden);
  // An empty text would mean that the stored file was not read; stopping here gives a clearer
  // failure than the comparisons below.
  ASSERT_FALSE(expected.empty());
  ASSERT_TRUE(made.SaveToFile(Folder() + "golden.bqf"));
  EXPECT_EQ(ReadBytes(Folder() + "golden.bqf"), expected);

  TUnitSountory read("", golden);
  std::string error;
  ASSERT_TRUE(read.LoadFromFile(error)) << error;
  EXPECT_EQ(read.GetName(), "Golden Fact");
  // Filling the factory from its file must not count as a change by the user.
  EXPECT_FALSE(read.IsModified());
  EXPECT_EQ(read.GetRectangle(), (TSntRect{25, 15, 525, 415}));
  EXPECT_EQ(Names(read.FirstNode()), "Sum,Say,Mix,Count It,Rows,Formula,Act,Direct");
  // This save comes from the factory that was read, not from the one built by calls, so equal
  // bytes show that the reader lost nothing the writer puts out.
  ASSERT_TRUE(read.SaveToFile(Folder() + "again.bqf"));
  EXPECT_EQ(ReadBytes(Folder() + "again.bqf"), expected);
  EXPECT_TRUE(sink.messages().empty());
}

TEST(FactoryFile, TheWriterLeavesOutWhatItsConditionsExclude) {
  struct Case {
    const char* what;
    void (*build)(TUnitSountory&);
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  // The table is written only when role and name agree: a Table Iterator without a name has no
  // <Table>, nor has a File Iterator with one. The first case clears ShowNameIO but does not touch
  // ShowNameNIO, whose element is still written, so that flag is on in a new factory.
  const Case cases[] = {
      {"an empty factory",
       [](TUnitSountory& f) { f.ShowNameIO = 0; },
       {"<RectangleSize>", "<HorScrollPos>0<", "<VertScrollPos>0<", "<FactoryFree />", "<NodesShift />",
        "<ShowNameNIO />"},
       {"<Table>", "<ShowNameIO />", "<ShowTypeIO />", "<ShowTypeNIO />", "<Description>", "<Node>", "<Input>",
        "<Output>"}},
      {"a Table Iterator without a table",
       [](TUnitSountory& f) { f.SetSntRoleKind(sntRoleTableIterator); },
       {"<FactoryTableIterator />"},
       {"<Table>"}},
      {"another role with a table",
       [](TUnitSountory& f) {
         f.SetSntRoleKind(sntRoleFileIterator);
         f.SetTableName("Scores");
       },
       {"<FactoryFileIterator />"},
       {"<Table>"}},
      {"an output without a wave reference",
       [](TUnitSountory& f) { Out(f, "Plain"); },
       {"<Name>Plain</Name>"},
       {"<WaveRefName>", "<Value>", "<ValueSource>", "<Description>", "<IsTableColumn />"}},
      {"a Plus node without its operands' flag, renamed",
       [](TUnitSountory& f) {
         // The node is made with its usual flags, and both are then cleared, since a flag that is
         // 0 is shown by leaving its element out.
         TSountoryNodeBuiltin* sum = Node(f, "Sum");
         sum->MandatoryIOs = 0;
         sum->DefaultName = 0;
       },
       {"<NameBuiltinAction>Plus<"},
       {"<MandatoryIOs />", "<DefaultName />"}},
  };
  for (const Case& c : cases) {
    TUnitSountory f("F", "");
    c.build(f);
    const std::string text = FileText(f);
    for (const std::string& piece : c.present) EXPECT_NE(text.find(piece), std::string::npos) << c.what << ": " << piece;
    for (const std::string& piece : c.absent) EXPECT_EQ(text.find(piece), std::string::npos) << c.what << ": " << piece;
  }
}

TEST(FactoryFile, AnOutputWithoutWaveReferenceReadsBackAsResult) {
  FakeFactoryMainWindow main;
  TUnitSountory f("F", "");
  Out(f, "Plain");
  TUnitSountory back("", "");
  std::string error;
  ASSERT_TRUE(LoadText(back, FileText(f), error)) << error;
  // Here reading does not give back exactly what was written: no element stands for an empty
  // reference, and the reader puts "Result" in its place.
  EXPECT_EQ(back.FirstOutput()->GetWaveRefName(), "Result");
}

// The reader takes the name the file stores as it stands, even one an open
// document bears: which name the factory then bears is the main window's to
// say once it is read (its read names). No box, no change.
TEST(FactoryFile, TheNameStoredIsReadAsItStands) {
  FakeFactoryMainWindow main;
  RecordingSink sink;
  TUnitSountory open1("Golden Fact", "");
  // Lists the open factory with the main window, so the stored name really is in use during the
  // read.
  main.factories = {&open1};
  TUnitSountory read("Factory 2", golden);
  std::string error;
  ASSERT_TRUE(read.LoadFromFile(error)) << error;
  EXPECT_EQ(read.GetName(), "Golden Fact");
  EXPECT_FALSE(read.IsModified());
  EXPECT_TRUE(sink.messages().empty());
}

TEST(FactoryFile, SavingStoresTheScrollPositionsFirstAndOpeningRestoresThem) {
  FakeFactoryMainWindow main;
  ScrollingTabs tabs;
  TUnitSountory f("F", Folder() + "scrolled.bqf");
  // Save reaches the view through this pointer, so window and shown factory must be tied together
  // before it is called.
  f.FactoriesWindow = &tabs;
  tabs.shown = &f;
  tabs.viewX = 115;
  tabs.viewY = 43;
  ASSERT_TRUE(f.Save());
  // 115 - 15 = 100 and 43 - 3 = 40 can be in the file only if the positions were stored before the
  // text was written.
  EXPECT_NE(ReadBytes(f.FileName).find("<HorScrollPos>100</HorScrollPos>\r\n    <VertScrollPos>40</VertScrollPos>"),
            std::string::npos);

  TUnitSountory back("", f.FileName);
  ScrollingTabs other;
  back.FactoriesWindow = &other;
  other.shown = &back;
  std::string error;
  ASSERT_TRUE(back.LoadFromFile(error)) << error;
  // The whole list is compared: a read restores each position once, horizontal first, and stores
  // nothing.
  EXPECT_EQ(other.scrollCalls, (std::vector<std::string>{"RestoreHorz", "RestoreVert"}));
  EXPECT_EQ(other.viewX, 115);
  EXPECT_EQ(other.viewY, 43);

  // A failed read restores nothing.
  other.scrollCalls.clear();
  // The text ends inside its first element, so the read fails and the view must keep its position.
  EXPECT_FALSE(LoadText(back, "<UnitFact>", error));
  EXPECT_TRUE(other.scrollCalls.empty());
}

TEST(FactoryFile, AFailedSaveShowsTheBoxAndKeepsWhatWasThere) {
  RecordingSink sink;
  // The folder in the path does not exist, so the file cannot be opened for writing.
  TUnitSountory f("F", Folder() + "no such folder/f.bqf");
  EXPECT_FALSE(f.Save());
  // A folder where the file should be stays a folder.
  std::filesystem::create_directories(Folder() + "taken.bqf");
  EXPECT_FALSE(f.SaveToFile(Folder() + "taken.bqf"));
  EXPECT_TRUE(std::filesystem::is_directory(Folder() + "taken.bqf"));
  // One box for each attempt, whether through Save or SaveToFile. ASSERT stops here if the count
  // is wrong, before the texts are compared.
  ASSERT_EQ(sink.messages().size(), 2u);
  for (const RecordedMessage& m : sink.messages()) {
    EXPECT_EQ(m.caption, "FileError");
    EXPECT_EQ(m.icon, TMessageIcon::error);
    EXPECT_EQ(m.text, "Cannot save Factory: Operating System cannot open file for writing, maybe the file is readonly.");
  }
}

TEST(FactoryFile, ACopyIsTheOriginalUnderItsOwnNameWithoutABox) {
  FakeFactoryMainWindow main;
  RecordingSink sink;
  TUnitSountory original("Factory 1", "");
  BuildGoldenFactory(original);
  TUnitSountory copy("Copy 1 of Golden Fact", "");
  // Both factories are listed as open, so a copy that took over the original's name, even for a
  // moment, would meet a name already in use.
  main.factories = {&original, &copy};
  std::string error;
  ASSERT_TRUE(copy.CopyFrom(original, error)) << error;
  EXPECT_EQ(copy.GetName(), "Copy 1 of Golden Fact");
  EXPECT_TRUE(sink.messages().empty());
  // The name is part of the text, so it is made equal before the comparison; everything else must
  // already agree.
  copy.SetNameUnmodified(original.GetName());
  EXPECT_EQ(FileText(copy), FileText(original));
}
