// Which project file a copies' folder belongs to, on the real file system:
// the one its owner record names while that file keeps its copies there, and
// for a folder written before owner records, the project file that names its
// copies (when two name them, the one naming exactly what the folder holds).
// A save into another project file's folder asks for another name and writes
// nothing there; an export there is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "project/ProjectFileSystem.h"
#include "project/ProjectFolderOwner.h"
#include "project/ProjectManager.h"
#include "tests/support/fake_project_frame.h"
#include "tests/support/file_bytes.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/recording_sink.h"

namespace {

namespace fs = std::filesystem;

class ProjectFolderOwnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("brumaphon_folder_owner_" + std::to_string(::getpid()));
    fs::remove_all(root);
    folder = root / "songs";
  }
  void TearDown() override { fs::remove_all(root); }

  // demo.bqp saved with the given number of new music documents as its copies.
  void Save(int documents) {
    RecordingSink sink;
    FakeProjectFrame frame;
    for (int i = 0; i < documents; ++i) frame.Add(DocumentKindMusic, "m" + std::to_string(i), "", "notes", true);
    TProjectManager manager(nullptr);
    manager.SetFrame(&frame);
    ASSERT_TRUE(manager.SaveTo((folder / "demo.bqp").string(), false));
  }
  // The project file the copies' folder of demo.bqp belongs to, asked for file; "" when it is file's own.
  std::string OwnerFor(const fs::path& file) {
    TFolderOwner owner;
    std::string reason;
    EXPECT_TRUE(FindFolderOwner(DiskFileSystem(), file.string(), (folder / "demoTempSaveFiles").string(), owner,
                                reason))
        << reason;
    return owner.otherProject;
  }

  fs::path root;
  fs::path folder;
};

}  // namespace

TEST_F(ProjectFolderOwnerTest, TheOwnerRecordOrElseTheProjectFileNamingTheCopiesOwnsTheFolder) {
  const fs::path demo = folder / "demo.bqp";
  const fs::path xml = folder / "demo.xml";
  const fs::path record = folder / "demoTempSaveFiles/ProjectOwner";
  const struct {
    const char* what;
    bool olderFolder;            // the owner record removed, as written before there were any
    std::function<void()> make;  // what else stands beside demo.bqp
    std::string demoOwner;       // the other project file the folder belongs to, asked for demo.bqp
    std::string xmlOwner;        // and asked for demo.xml
  } cases[] = {
      {"an empty project beside it", false, [&] { WriteFile(xml, ""); }, "", demo.string()},
      {"an empty project beside an older folder", true, [&] { WriteFile(xml, ""); }, "", demo.string()},
      {"a wave of its name beside an older folder", true, [&] { WriteFile(folder / "demo.wav", "RIFF"); }, "",
       demo.string()},
      // The text of an earlier save names copy 0 only; the folder holds 0 to 2.
      {"an older text of it beside an older folder", true,
       [&] {
         std::string text = ReadFile(demo);
         for (const std::string& later : {"<TempFile>1</TempFile>", "<TempFile>2</TempFile>"})
           text.erase(text.find(later), later.size());
         WriteFile(xml, text);
       },
       "", demo.string()},
      // Both name exactly what the folder holds: either may save there, and
      // the first to save writes the record.
      {"a copy of its text beside an older folder", true, [&] { fs::copy_file(demo, xml); }, "", ""},
      // A link keeps its copies beside the file it leads to.
      {"a link to a project elsewhere", true,
       [&] {
         fs::create_directories(root / "elsewhere");
         fs::copy_file(demo, root / "elsewhere/demo.xml");
         fs::create_symlink(root / "elsewhere/demo.xml", xml);
       },
       "", demo.string()},
      // A record that cannot be read frees nothing: the copy numbers decide.
      {"an empty owner record and a text naming one of its copies beside", false,
       [&] {
         WriteFile(record, "");
         std::string text = ReadFile(demo);
         for (const std::string& later : {"<TempFile>1</TempFile>", "<TempFile>2</TempFile>"})
           text.erase(text.find(later), later.size());
         WriteFile(xml, text);
       },
       "", demo.string()},
      {"an owner record that is a link to a record naming another", false,
       [&] {
         WriteFile(root / "elsewhere.txt", "../demo.xml\n");
         fs::remove(record);
         fs::create_symlink(root / "elsewhere.txt", record);
         WriteFile(xml, "");
       },
       "", demo.string()},
      // Read without regard to a trailing line end.
      {"an owner record of the older form with a Windows line end", false,
       [&] {
         WriteFile(record, "../demo.bqp\r\n");
         WriteFile(xml, "");
       },
       "", demo.string()},
      // The project the record names is gone, or keeps its copies elsewhere now.
      {"the recorded project gone", false, [&] { fs::rename(demo, xml); }, "", ""},
      {"the recorded project's copies elsewhere", false,
       [&] {
         fs::create_directories(root / "elsewhere");
         fs::copy_file(demo, root / "elsewhere/demo.bqp");
         WriteFile(record, "../../elsewhere/demo.bqp\n");
       },
       "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root);
    fs::create_directories(folder);
    Save(3);
    c.make();
    if (c.olderFolder) ASSERT_TRUE(fs::remove(record));
    EXPECT_EQ(OwnerFor(demo), c.demoOwner);
    EXPECT_EQ(OwnerFor(xml), c.xmlOwner);
  }
}

TEST_F(ProjectFolderOwnerTest, ASaveIntoAnotherProjectsFolderAsksForAnotherNameAndAnExportIsRefused) {
  fs::create_directories(folder);
  Save(3);
  const fs::path xml = folder / "demo.xml";
  WriteFile(xml, "");
  const auto before = Snapshot(folder);
  RecordingSink sink;
  FakeProjectFrame frame;
  frame.Add(DocumentKindMusic, "mine", "", "mine", true);
  TProjectManager manager(nullptr);
  manager.SetFrame(&frame);
  manager.SetWriteFile(xml.string());
  const std::string refused = "The folder \"" + (folder / "demoTempSaveFiles").string() +
                              "\" keeps the documents of the project \"" + (folder / "demo.bqp").string() +
                              "\": the project \"" + xml.string() + "\" cannot keep its documents there.";
  // Declined: nothing is written, and no box follows the question.
  EXPECT_FALSE(manager.Save(false));
  EXPECT_EQ(frame.calls, std::vector<std::string>{"ask " + refused + " Save this project under another name?"});
  EXPECT_TRUE(sink.messages().empty());
  // An export there is refused with the export's word.
  EXPECT_FALSE(manager.SaveTo(xml.string(), true));
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].text, "Cannot export Project: " + refused + " Choose another name for the project.");
  EXPECT_EQ(Snapshot(folder), before);
  // Another name chosen: the project is saved there and bears that name.
  frame.otherProjectFile = (root / "mine.bqp").string();
  EXPECT_TRUE(manager.Save(false));
  EXPECT_EQ(manager.GetWriteFileName(), frame.otherProjectFile);
  EXPECT_EQ(ReadFile(root / "mineTempSaveFiles/savedProjectWindowFile0.bqm"), "mine");
  EXPECT_EQ(Snapshot(folder), before);
}

TEST_F(ProjectFolderOwnerTest, TheTextOfASaveBesideAProjectWhoseFolderIsAnothersIsLeftAsItIsAndTold) {
  fs::create_directories(folder);
  Save(3);
  const fs::path xml = folder / "demo.xml";
  WriteFile(xml, "");
  fs::copy_file(folder / "demo.bqp", folder / "demo.xml.saving");
  const auto before = Snapshot(folder);
  RecordingSink sink;
  FakeProjectFrame frame;
  TProjectManager reader(nullptr);
  reader.SetFrame(&frame);
  std::string error;
  EXPECT_TRUE(reader.RecoverForOpen(xml.string(), error));
  EXPECT_EQ(reader.Read(xml.string(), error), 0) << error;
  EXPECT_EQ(sink.boxes(), std::vector<std::string>{
                              "Project: The folder \"" + (folder / "demoTempSaveFiles").string() +
                              "\" keeps the documents of the project \"" + (folder / "demo.bqp").string() +
                              "\": the project \"" + xml.string() + "\" cannot keep its documents there. The text "
                              "of a save of the project \"" + xml.string() + ".saving\" was left as it is, and the "
                              "project is opened as its file names it."});
  EXPECT_EQ(Snapshot(folder), before);
}
