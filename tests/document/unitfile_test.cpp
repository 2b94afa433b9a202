// Document base: names, save question, File and TempFile elements, rename.
#include <memory>

#include <gtest/gtest.h>

#include "document/unitFile.h"
#include "foundation/Files/xmlitem.h"
#include "tests/support/fake_factory_tabs.h"

namespace {
// Records what the document tells its window: the old name at each rename, and how often the
// caption has to be refreshed.
struct FakeWindow : TDocumentWindow {
  std::vector<std::string> renamedFrom;
  int captions = 0;
  void Rename(const std::string& oldName) override { renamedFrom.push_back(oldName); }
  void UpdateCaption() override { ++captions; }
};
}  // namespace

TEST(FileUnit, StartsUnnamedWithoutFileOrTemporaryIndex) {
  TFileUnit unit(DocumentKindTable);
  EXPECT_EQ(unit.GetName(), "");
  EXPECT_TRUE(unit.HasNoFileName());
  // Having no temporary index is -1 because 0 is a valid index, which gives a TempFile element
  // further down.
  EXPECT_EQ(unit.TempIndex, -1);
  EXPECT_EQ(unit.TrackChanges, 1);
  EXPECT_EQ(unit.NoSaveWhenUnnamed, 0);
}

TEST(FileUnit, SaveQuestions) {
  struct Case {
    std::uint8_t kind;
    const char* name;
    const char* file;
    const char* question;
  };
  // Name and file name vary independently: an empty name gives "without name" and an empty file
  // name gives "to a new file". Kind 9 stands for a value outside the known kinds, which must
  // still give a readable question.
  const Case cases[] = {
      {DocumentKindTable, "", "", "Do you want to save the Table without name to a new file?"},
      {DocumentKindWave, "Wave 1", "", "Do you want to save the Wave with name \"Wave 1\" to a new file?"},
      {DocumentKindPlayerSet, "P", "/x/p.bqy",
       "Do you want to save the Player Set with name \"P\" to current file \"/x/p.bqy\"?"},
      {DocumentKindMusic, "", "m.bqm", "Do you want to save the Music without name to current file \"m.bqm\"?"},
      {DocumentKindFactory, "F", "", "Do you want to save the Factory with name \"F\" to a new file?"},
      {9, "", "", "Do you want to save the Unknown Object without name to a new file?"},
  };
  for (const Case& c : cases) {
    TFileUnit unit(c.kind);
    // Sets the fields directly, so the question is tested apart from SetName and SetFileName.
    unit.Name = c.name;
    unit.FileName = c.file;
    EXPECT_EQ(unit.GetSaveQuestion(), c.question);
  }
}

TEST(FileUnit, FileAndTempFileElements) {
  TFileUnit unit(DocumentKindWave);
  EXPECT_EQ(unit.CreateFileElement(), nullptr);
  EXPECT_EQ(unit.CreateTempFileElement(), nullptr);
  unit.FileName = "/a/x.wav";
  unit.TempIndex = 0;
  // The caller owns the created elements.
  std::unique_ptr<TXMLStringElement> file(unit.CreateFileElement());
  std::unique_ptr<TXMLStringElement> temp(unit.CreateTempFileElement());
  ASSERT_NE(file, nullptr);
  ASSERT_NE(temp, nullptr);
  EXPECT_EQ(file->GetElement(), "File");
  EXPECT_EQ(file->GetText(), "/a/x.wav");
  EXPECT_EQ(temp->GetElement(), "TempFile");
  EXPECT_EQ(temp->GetText(), "0");
}

TEST(FileUnit, RenameAndNewFileNameReachTheWindowAndTheFactoryTab) {
  TFileUnit unit(DocumentKindFactory);
  FakeWindow window;
  FakeFactoryTabs tabs;
  unit.Name = "Factory 1";
  // Without a window the rename succeeds and nobody is told, so the window's list below starts
  // with "Factory 2", the name that the second rename replaced.
  EXPECT_TRUE(unit.SetName("Factory 2"));  // no window yet
  unit.Window = &window;
  unit.FactoriesWindow = &tabs;
  EXPECT_TRUE(unit.SetName("Factory 3"));
  EXPECT_EQ(unit.GetName(), "Factory 3");
  ASSERT_EQ(window.renamedFrom.size(), 1u);
  EXPECT_EQ(window.renamedFrom[0], "Factory 2");
  // The unit is listed once, for the rename made after the tabs were attached.
  EXPECT_EQ(tabs.renamed, std::vector<TFileUnit*>{&unit});
  unit.SetFileName("/f.bqf");
  EXPECT_EQ(unit.FileName, "/f.bqf");
  // One caption update in the whole test, brought about by the new file name; the rename reached
  // the window through Rename instead.
  EXPECT_EQ(window.captions, 1);
}
