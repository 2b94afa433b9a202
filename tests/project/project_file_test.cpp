// The project file through a recording main window: what is written in both
// modes, the versions and their grammars, the walk with its failures, and
// the save that leaves the old project or the new one whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "foundation/Files/ContentChecksum.h"
#include "foundation/Files/ReplaceFile.h"
#include "foundation/Files/filesalg.h"
#include "foundation/Files/xmlitem.h"
#include "foundation/Files/xmlwriter.h"
#include "project/ProjectGrammar.h"
#include "project/ProjectManager.h"
#include "project/ProjectRecords.h"
#include "tests/support/fake_project_frame.h"
#include "tests/support/file_bytes.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/recording_sink.h"

namespace {

namespace fs = std::filesystem;

// The file text of a body of elements, with the header every project file has.
std::string ProjectText(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
         "<!DOCTYPE Project_v10_0 SYSTEM \"Project_v10_0.dtd\">\r\n\r\n<Project>\r\n" +
         body + "</Project>\r\n";
}

// The disk, telling which files it wrote, began to flush and flushed, which
// names it changed and which folders it flushed.
class LoggingFileSystem : public FailingFileSystem {
 public:
  std::vector<std::string> log;
  bool WriteText(const std::string& p, const std::string& t, std::string& r, TFolderEntry* written = nullptr) override {
    log.push_back("write " + FilePart(p));
    return FailingFileSystem::WriteText(p, t, r, written);
  }
  void BeginSync(const std::string& p) override { log.push_back("begin " + FilePart(p)); }
  bool SyncFile(const std::string& p) override {
    log.push_back("sync " + FilePart(p));
    return FailingFileSystem::SyncFile(p);
  }
  bool Rename(const std::string& a, const std::string& b) override {
    log.push_back("rename " + FilePart(b));
    return FailingFileSystem::Rename(a, b);
  }
  bool Remove(const std::string& p) override {
    log.push_back("remove " + FilePart(p));
    return FailingFileSystem::Remove(p);
  }
  bool SyncFolder(const std::string& f) override {
    log.push_back("flush " + FilePart(f));
    return FailingFileSystem::SyncFolder(f);
  }
};

class ProjectFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("brumaphon_project_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    manager.SetFrame(&frame);
    manager.SetFileSystem(&disk);
  }
  void TearDown() override { fs::remove_all(folder); }

  std::string Path(const std::string& name) const { return (folder / name).string(); }
  std::string CopyFolder() const { return Path("demoTempSaveFiles"); }
  std::vector<std::string> Listing(const std::string& where) const {
    std::vector<std::string> names;
    if (fs::exists(where))
      for (const auto& entry : fs::directory_iterator(where)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // A manager of its own reads demo.bqp into the frame; the read's result, error put in error.
  int Reopen(TProjectManager& reader, FakeProjectFrame& into, std::string& error) {
    reader.SetFrame(&into);
    return reader.Read(Path("demo.bqp"), error);
  }

  fs::path folder;
  RecordingSink sink;
  FakeProjectFrame frame;
  FailingFileSystem disk;
  TProjectManager manager{nullptr};
};

TEST_F(ProjectFileTest, WritesTheFileByteForByteInBothModes) {
  WriteFile(Path("song.wav"), "wave");
  frame.Add(DocumentKindWave, "Wave 1", Path("song.wav"), "wave", false).placement = {5, 6, 300, 200,
                                                                                    TWindowPlacement::normal};
  frame.Add(DocumentKindMusic, "Music 1", "", "notes", true).placement = {7, 8, 400, 250,
                                                                         TWindowPlacement::minimized};
  manager.SetMainRun("Main", ProjectRunIterateAndAction);
  ASSERT_TRUE(manager.SaveTo(Path("demo.bqp"), false));
  const std::string tempFile = "<TempFile>0</TempFile>";
  EXPECT_EQ(ReadFile(Path("demo.bqp")),
            ProjectText("  <Version>10.0</Version>\r\n"
                        "  <Frame>\r\n    <Left>1</Left>\r\n    <Top>2</Top>\r\n    <Width>640</Width>\r\n"
                        "    <Height>480</Height>\r\n    <Maximized />\r\n  </Frame>\r\n"
                        "  <ModelessDialogs />\r\n"
                        "  <StartRunFactory>\r\n    <NameFactory>Main</NameFactory>\r\n    <IterateAndAction />\r\n"
                        "  </StartRunFactory>\r\n"
                        "  <Window>\r\n    <Music>\r\n      " + tempFile + "\r\n    </Music>\r\n"
                        "    <Left>7</Left>\r\n    <Top>8</Top>\r\n    <Width>400</Width>\r\n    <Height>250</Height>\r\n"
                        "    <Minimized />\r\n  </Window>\r\n"
                        "  <Window>\r\n    <Wave>\r\n      <File>" + Path("song.wav") + "</File>\r\n    </Wave>\r\n"
                        "    <Left>5</Left>\r\n    <Top>6</Top>\r\n    <Width>300</Width>\r\n    <Height>200</Height>\r\n"
                        "    <Normal />\r\n  </Window>\r\n"));
  // The folder names the project file it belongs to.
  EXPECT_EQ(Listing(CopyFolder()), (std::vector<std::string>{"ProjectOwner", "ProjectVersion", "savedProjectWindowFile0.bqm"}));
  EXPECT_EQ(ReadFile(CopyFolder() + "/ProjectOwner"), "ProjectOwner 2\n../demo.bqp\nEnd\n");

  // Export: every document copied into the export's own folder, no File, the open project kept.
  manager.SetWriteFile(Path("demo.bqp"));
  fs::create_directories(Path("out"));
  ASSERT_TRUE(manager.SaveTo(Path("out/demo.bqp"), true));
  const std::string exported = ReadFile(Path("out/demo.bqp"));
  EXPECT_EQ(exported.find("<File>"), std::string::npos);
  EXPECT_NE(exported.find("<TempFile>1</TempFile>"), std::string::npos);
  EXPECT_EQ(Listing(Path("out/demoTempSaveFiles")),
            (std::vector<std::string>{"ProjectOwner", "ProjectVersion", "savedProjectWindowFile0.bqm", "savedProjectWindowFile1.wav"}));
  EXPECT_EQ(Listing(CopyFolder()), (std::vector<std::string>{"ProjectOwner", "ProjectVersion", "savedProjectWindowFile0.bqm"}));
  EXPECT_EQ(manager.GetWriteFileName(), Path("demo.bqp"));
  EXPECT_TRUE(sink.messages().empty());
}

TEST_F(ProjectFileTest, NumbersCopiesWithoutGapsAndDeletesEveryOldCopy) {
  frame.Add(DocumentKindMusic, "A", Path("a.bqm"), "a", true);
  frame.Add(DocumentKindMusic, "B", Path("b.bqm"), "b", true);
  frame.Add(DocumentKindFactory, "F", Path("f.bqf"), "f", true);
  ASSERT_TRUE(manager.SaveTo(Path("demo.bqp"), false));
  // Windows from the highest child index down, then the factories.
  EXPECT_EQ(frame.calls, (std::vector<std::string>{"write newProjectWindowFile0.bqm", "write newProjectWindowFile1.bqm",
                                                   "write newProjectWindowFile2.bqf"}));
  EXPECT_EQ(frame.documents[1]->unit->TempIndex, 0);
  EXPECT_EQ(frame.documents[2]->unit->TempIndex, 2);
  // A copy an old save left beyond a gap would be read instead of a file of
  // its own one day: every saved copy this save does not replace goes.
  WriteFile(CopyFolder() + "/savedProjectWindowFile5.wav", "stale");
  frame.documents[0]->changed = false;
  frame.documents[2]->changed = false;
  ASSERT_TRUE(manager.SaveTo(Path("demo.bqp"), false));
  EXPECT_EQ(Listing(CopyFolder()), (std::vector<std::string>{"ProjectOwner", "ProjectVersion", "savedProjectWindowFile0.bqm"}));
  EXPECT_EQ(ReadFile(CopyFolder() + "/savedProjectWindowFile0.bqm"), "b");
  EXPECT_EQ(frame.documents[0]->unit->TempIndex, -1);
  // Nothing changed: no copy, only File elements, and the old copies go.
  frame.documents[1]->changed = false;
  ASSERT_TRUE(manager.SaveTo(Path("demo.bqp"), false));
  EXPECT_EQ(Listing(CopyFolder()), std::vector<std::string>{"ProjectOwner"});
  EXPECT_EQ(ReadFile(Path("demo.bqp")).find("TempFile"), std::string::npos);
}

TEST_F(ProjectFileTest, ReadsBackWhatItSavedInPlace) {
  WriteFile(Path("w.wav"), "own wave");
  frame.Add(DocumentKindWave, "W", Path("w.wav"), "own wave", false).placement = {1, 2, 3, 4,
                                                                                 TWindowPlacement::maximized};
  frame.Add(DocumentKindMusic, "M", Path("m.bqm"), "changed music", true).placement = {5, 6, 7, 8,
                                                                                      TWindowPlacement::normal};
  manager.SetMainRun("F", ProjectRunAction);
  ASSERT_TRUE(manager.SaveTo(Path("demo.bqp"), false));

  FakeProjectFrame reopened;
  TProjectManager reader(nullptr);
  std::string error;
  ASSERT_EQ(Reopen(reader, reopened, error), 1) << error;
  // Windows come back in file order: the highest child index first.
  ASSERT_EQ(reopened.documents.size(), 2u);
  EXPECT_EQ(reopened.Contents(), "Doc 1=changed music;Doc 2=own wave;");
  EXPECT_EQ(reopened.documents[0]->unit->FileName, Path("m.bqm"));
  EXPECT_TRUE(reopened.documents[0]->changed);
  EXPECT_EQ(reopened.documents[1]->placement.Show, TWindowPlacement::maximized);
  EXPECT_EQ(reopened.documents[0]->placement.Width, 7);
  EXPECT_EQ(reopened.frame.Show, TWindowPlacement::maximized);
  EXPECT_TRUE(reader.GetHasMainRun());
  EXPECT_EQ(reader.GetMainRunKind(), ProjectRunAction);
  EXPECT_EQ(reopened.calls.back(), "finish read");
  EXPECT_NE(std::find(reopened.calls.begin(), reopened.calls.end(), "finish wave Doc 2"), reopened.calls.end());
}

TEST_F(ProjectFileTest, CopiesComeFromTheFileReadAndGoToTheFileSavedInto) {
  frame.Add(DocumentKindMusic, "M", Path("m.bqm"), "from the copy", true);
  ASSERT_TRUE(manager.SaveTo(Path("demo.bqp"), false));
  // Opened from demo.bqp (read-only, say), saved into other.bqp.
  FakeProjectFrame reopened;
  TProjectManager reader(nullptr);
  std::string error;
  ASSERT_EQ(Reopen(reader, reopened, error), 1) << error;
  EXPECT_EQ(reopened.calls.front(), "open " + CopyFolder() + "/savedProjectWindowFile0.bqm");
  ASSERT_TRUE(reader.SaveTo(Path("other.bqp"), false));
  EXPECT_EQ(ReadFile(Path("otherTempSaveFiles/savedProjectWindowFile0.bqm")), "from the copy");
  EXPECT_EQ(Listing(CopyFolder()), (std::vector<std::string>{"ProjectOwner", "ProjectVersion", "savedProjectWindowFile0.bqm"}));
  EXPECT_NE(ReadFile(Path("other.bqp")).find("<File>" + Path("m.bqm") + "</File>"), std::string::npos);
}

TEST_F(ProjectFileTest, OlderVersionsReadByTheirGrammars) {
  WriteFile(Path("m.bqm"), "m");
  WriteFile(Path("f.bqf"), "f");
  const std::string place = "<Left>1</Left><Top>2</Top><Width>3</Width><Height>4</Height><Normal/>";
  const std::string music = "<Window><Music><File>" + Path("m.bqm") + "</File></Music><Name>Song</Name>" + place +
                            "</Window>";
  const std::string factory = "<Window><Factory><File>" + Path("f.bqf") + "</File></Factory>" + place + "</Window>";
  const struct {
    const char* version;
    std::string body;
    const char* contents;
  } cases[] = {
      {"8.0", "<NoNameCounter>3</NoNameCounter><Frame>" + place + "</Frame>" + music + factory, "Song=m;Doc 2=f;"},
      {"9.0", "<Frame>" + place + "</Frame>" + music, "Song=m;"},
      {"9.1", "<Frame>" + place + "</Frame><ModelessDialogs/>" + factory + music, "Doc 1=f;Song=m;"},
      {"9.2", "<Frame>" + place + "</Frame><ModelessDialogs/>" + music, "Song=m;"},
      {"9.3", "<Frame>" + place + "</Frame><ModelessDialogs/>" + music, "Song=m;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    WriteFile(Path("old.bqp"), std::string("<?xml version=\"1.0\"?>\n<!DOCTYPE x>\n<Project><Version>") + c.version +
                                   "</Version>" + c.body + "</Project>");
    FakeProjectFrame reopened;
    manager.SetFrame(&reopened);
    manager.SetMainRun("stale", 1);
    std::string error;
    ASSERT_EQ(manager.Read(Path("old.bqp"), error), 1) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(reopened.Contents(), c.contents);
    EXPECT_FALSE(manager.GetHasMainRun());
  }
  manager.SetFrame(&frame);
}

// Optional elements left out (found by fuzzing: a project without a
// factories window read with the message of the missing element).
TEST_F(ProjectFileTest, AProjectThatReadsCarriesNoErrorText) {
  WriteFile(Path("m.bqm"), "m");
  const std::string frameXml = "<Version>10.0</Version><Frame><Left>1</Left><Top>2</Top><Width>640</Width>"
                               "<Height>480</Height><Maximized/></Frame><ModelessDialogs/>";
  const std::string window = "<Window><Music><File>" + Path("m.bqm") +
                             "</File></Music><Left>7</Left><Top>8</Top><Width>400</Width><Height>250</Height>"
                             "<Normal/></Window>";
  const std::string run = "<StartRunFactory><NameFactory>Main</NameFactory><Action/></StartRunFactory>";
  for (const std::string& body : {frameXml, frameXml + window, frameXml + run, frameXml + run + window + window}) {
    SCOPED_TRACE(body);
    WriteFile(Path("demo.bqp"), ProjectText(body));
    FakeProjectFrame reopened;
    TProjectManager reader(nullptr);
    std::string error;
    ASSERT_EQ(Reopen(reader, reopened, error), 1) << error;
    EXPECT_EQ(error, "");
  }
}

// The modeless dialogs and the factories window as the file gives them, and
// written back the same by the next save.
TEST_F(ProjectFileTest, ReadsTheModelessDialogsAndTheFactoriesWindow) {
  WriteFile(Path("f.bqf"), "f");
  WriteFile(Path("g.bqf"), "g");
  const std::string dialogs =
      "<ModelessDialogs><DlgSelZoom><Left>1</Left><Top>2</Top></DlgSelZoom><DlgMusTree><Left>3</Left><Top>4</Top>"
      "<Width>300</Width><Height>200</Height></DlgMusTree><DlgEditName><Left>5</Left><Top>6</Top><Width>400</Width>"
      "</DlgEditName></ModelessDialogs>";
  const std::string factories =
      "<FactoriesWindow><Factory><File>" + Path("f.bqf") + "</File></Factory><Factory><File>" + Path("g.bqf") +
      "</File></Factory><Left>10</Left><Top>20</Top><Width>800</Width><Height>600</Height><Maximized/>"
      "<View><ModeDelWave/><TabIndex>1</TabIndex></View><MaxDepth>7</MaxDepth><CreateRuntimeForIteration/>"
      "<RndSeedValue>4711</RndSeedValue></FactoriesWindow>";
  const std::string place = "<Left>1</Left><Top>2</Top><Width>640</Width><Height>480</Height><Normal/>";
  WriteFile(Path("demo.bqp"), ProjectText("<Version>10.0</Version><Frame>" + place + "</Frame>" + dialogs + factories));
  FakeProjectFrame reopened;
  TProjectManager reader(nullptr);
  std::string error;
  ASSERT_EQ(Reopen(reader, reopened, error), 1) << error;
  EXPECT_EQ(reopened.Contents(), "Doc 1=f;Doc 2=g;");
  EXPECT_EQ((std::vector<bool>(reopened.dialogs.shown, reopened.dialogs.shown + 4)),
            (std::vector<bool>{true, false, true, true}));
  EXPECT_EQ(reopened.dialogs.places[2], (std::vector<int>{3, 4, 300, 200}));
  const FakeFactoriesWindow& window = reopened.factoriesWindow;
  EXPECT_EQ(window.placement.Width, 800);
  EXPECT_EQ(window.placement.Show, TWindowPlacement::maximized);
  EXPECT_EQ(window.editMode, factoryEditDeleteWave);
  EXPECT_EQ(window.tabIndex, 1);
  EXPECT_EQ(window.maxDepth.GetValue(), 7);
  EXPECT_EQ(window.createRuntimeKind, CreateRuntimeForIteration);
  EXPECT_EQ(window.seed.GetMode(), TResetDieProps::seedFromValue);
  EXPECT_EQ(window.seed.GetSeedValue().GetValue(), 4711);

  // Saved (the factories unchanged, so by their own files): the same parts again.
  for (auto& doc : reopened.documents) doc->changed = false;
  ASSERT_TRUE(reader.SaveTo(Path("again.bqp"), false));
  FakeProjectFrame again;
  reader.SetFrame(&again);
  ASSERT_EQ(reader.Read(Path("again.bqp"), error), 1) << error;
  EXPECT_EQ(again.Contents(), "Doc 1=f;Doc 2=g;");
  EXPECT_EQ(again.dialogs.places[0], (std::vector<int>{1, 2}));
  EXPECT_EQ(again.dialogs.places[3], (std::vector<int>{5, 6, 400}));
  EXPECT_EQ(again.factoriesWindow.tabIndex, 1);
  EXPECT_EQ(again.factoriesWindow.seed.GetSeedValue().GetValue(), 4711);
  EXPECT_EQ(again.factoriesWindow.createRuntimeKind, CreateRuntimeForIteration);
}

TEST_F(ProjectFileTest, BadFilesFailWithTheirTextAndCloseWhatWasOpened) {
  WriteFile(Path("m.bqm"), "m");
  const std::string place = "<Left>1</Left><Top>2</Top><Width>3</Width><Height>4</Height><Normal/>";
  const std::string head = "<?xml version=\"1.0\"?>\n<!DOCTYPE x>\n";
  const std::string music = "<Window><Music><File>" + Path("m.bqm") + "</File></Music>" + place + "</Window>";
  auto project = [&](const std::string& body) {
    return head + "<Project><Version>10.0</Version><Frame>" + place + "</Frame><ModelessDialogs/>" + body +
           "</Project>";
  };
  const struct {
    const char* what;
    std::string text;
    int result;
    std::string error;  // the start of the message
    bool closedAll;
  } cases[] = {
      {"empty", "", 0, "", false},
      {"version", head + "<Project><Version>10.1</Version></Project>", 2,
       "Opening a projectfile with version 10.1 is not supported by this version of the Brumaphon.", false},
      {"grammar", project("<Window>" + place + "</Window>"), 2, "", false},
      {"temp into a path", project(music + "<Window><Music><TempFile>../../x</TempFile></Music>" + place + "</Window>"),
       2, "At line 3, column ", true},
      {"missing file", project(music + "<Window><Music><File>" + Path("gone.bqm") + "</File></Music>" + place +
                               "</Window>"),
       2, "At line 3, column ", true},
      {"placement", project("<Window><Music><File>" + Path("m.bqm") +
                            "</File></Music><Left>x</Left><Top>2</Top><Width>3</Width><Height>4</Height><Normal/>"
                            "</Window>"),
       2, "At line 3, column ", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(Path("bad.bqp"), c.text);
    FakeProjectFrame reopened;
    manager.SetFrame(&reopened);
    std::string error;
    EXPECT_EQ(manager.Read(Path("bad.bqp"), error), c.result);
    EXPECT_EQ(error.substr(0, c.error.size()), c.error);
    if (c.result == 2) {
      EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(std::find(reopened.calls.begin(), reopened.calls.end(), "close all") != reopened.calls.end(),
              c.closedAll);
    EXPECT_TRUE(reopened.documents.empty());
  }
  // An opener failing without a text: the message names the file.
  WriteFile(Path("bad.bqp"), project(music));
  FakeProjectFrame silent;
  silent.openFails = true;
  manager.SetFrame(&silent);
  std::string error;
  EXPECT_EQ(manager.Read(Path("bad.bqp"), error), 2);
  EXPECT_NE(error.find(Path("m.bqm")), std::string::npos) << error;
  manager.SetFrame(&frame);
}

TEST_F(ProjectFileTest, AnOldNameInUseKeepsTheOpenersName) {
  WriteFile(Path("m.bqm"), "m");
  const std::string place = "<Left>1</Left><Top>2</Top><Width>3</Width><Height>4</Height><Normal/>";
  const std::string music = "<Window><Music><File>" + Path("m.bqm") + "</File></Music><Name>Taken</Name>" + place +
                            "</Window>";
  WriteFile(Path("old.bqp"), "<?xml version=\"1.0\"?>\n<!DOCTYPE x>\n<Project><Version>9.3</Version><Frame>" + place +
                                 "</Frame><ModelessDialogs/>" + music + "</Project>");
  frame.Add(DocumentKindWave, "Taken", "", "", false);
  std::string error;
  ASSERT_EQ(manager.Read(Path("old.bqp"), error), 1) << error;
  EXPECT_EQ(frame.documents[1]->unit->Name, "Doc 2");
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].caption, "Error");
  EXPECT_NE(sink.messages()[0].text.find("a window with name \"Taken\" already exists"), std::string::npos);
}

TEST_F(ProjectFileTest, ATableCopyWaitsForARunningFactory) {
  frame.Add(DocumentKindTable, "T", "", "rows", true);
  frame.jobRunning = true;
  EXPECT_FALSE(manager.SaveTo(Path("demo.bqp"), false));
  EXPECT_TRUE(frame.calls.empty());
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].text,
            "Cannot save Project: A factory is running; save the project when it has ended.");
  EXPECT_EQ(sink.messages()[0].caption, "Project Error");
  EXPECT_FALSE(fs::exists(Path("demo.bqp")));
}

TEST_F(ProjectFileTest, AFailingWriterOrFileKeepsTheOldProjectWhole) {
  // Generation 1 is saved whole; the save of generation 2 fails at each file
  // operation in turn (and every one after it, as when the program dies
  // there), then at each document writer. Each reopen gives one generation whole.
  frame.Add(DocumentKindWave, "w", "", "", true);
  frame.Add(DocumentKindMusic, "m", Path("m.bqm"), "", true);
  frame.Add(DocumentKindTable, "t", Path("t.bqt"), "", true);
  frame.Add(DocumentKindFactory, "f", Path("f.bqf"), "", true);
  const auto setGeneration = [&](int generation) {
    for (auto& doc : frame.documents) doc->contents = doc->unit->Name + std::to_string(generation);
  };
  // Saves generation 2 with the failure; answers whether the save succeeded.
  const auto round = [&](int failAt, int failWrite) {
    fs::remove_all(CopyFolder());
    fs::remove(Path("demo.bqp"));
    disk.failAt = -1;
    setGeneration(1);
    EXPECT_TRUE(manager.SaveTo(Path("demo.bqp"), false));
    setGeneration(2);
    frame.failWriteOf = failWrite;
    disk.failAt = failAt;
    disk.calls = 0;
    const std::size_t boxes = sink.messages().size();
    const bool saved = manager.SaveTo(Path("demo.bqp"), false);
    frame.failWriteOf = -1;
    disk.failAt = -1;
    if (!saved) {
      EXPECT_GT(sink.messages().size(), boxes);
      EXPECT_EQ(sink.messages().back().caption, "Project Error");
      // The box says why after the command's word.
      const std::string start = "Cannot save Project: ";
      EXPECT_EQ(sink.messages().back().text.rfind(start, 0), 0u);
      EXPECT_GT(sink.messages().back().text.size(), start.size());
    }
    FakeProjectFrame reopened;
    TProjectManager reader(nullptr);
    std::string error;
    EXPECT_EQ(Reopen(reader, reopened, error), 1) << error;
    const std::string contents = reopened.Contents();
    const bool old = contents == "Doc 1=t1;Doc 2=m1;Doc 3=w1;Doc 4=f1;";
    const bool fresh = contents == "Doc 1=t2;Doc 2=m2;Doc 3=w2;Doc 4=f2;";
    EXPECT_TRUE(saved ? fresh : old || fresh) << contents;
    // Nothing a save wrote under its new names survives the reopen.
    for (const std::string& name : Listing(CopyFolder())) EXPECT_EQ(name.find("new"), std::string::npos) << name;
    return saved;
  };
  int failAt = 0;
  for (;; ++failAt) {
    SCOPED_TRACE("file operation " + std::to_string(failAt));
    if (round(failAt, -1)) break;
  }
  EXPECT_GT(failAt, 10);
  for (int write = 0; write < 4; ++write) {
    SCOPED_TRACE("writer " + std::to_string(write));
    EXPECT_FALSE(round(-1, write));
  }
}

TEST_F(ProjectFileTest, AFullDiskAtTheCommitRecordSaysThatTheWriteFailed) {
  // The disk, full when the commit record is written.
  class FullAtRecord : public FailingFileSystem {
   public:
    bool WriteText(const std::string& p, const std::string& t, std::string& r, TFolderEntry* written = nullptr) override {
      if (FilePart(p) != "ProjectSaveCommit.new") return FailingFileSystem::WriteText(p, t, r, written);
      r = SystemErrorText(ENOSPC);
      return false;
    }
  } full;
  manager.SetFileSystem(&full);
  frame.Add(DocumentKindMusic, "M", "", "notes", true);
  EXPECT_FALSE(manager.SaveTo(Path("demo.bqp"), false));
  ASSERT_FALSE(sink.messages().empty());
  EXPECT_EQ(sink.messages().back().text, "Cannot save Project: Cannot write file \"" + CopyFolder() +
                                             "/ProjectSaveCommit.new\": " + SystemErrorText(ENOSPC));
  EXPECT_FALSE(fs::exists(CopyFolder() + "/ProjectSaveCommit.new"));
  EXPECT_FALSE(fs::exists(Path("demo.bqp")));
}

TEST_F(ProjectFileTest, ASaveThatFailsOnAFullDiskTakesBackWhatItWrote) {
  // The disk, full at one step of the save: the write of a file whose path
  // ends so, or flushing the copies; everything else goes through.
  class FullAt : public FailingFileSystem {
   public:
    std::string ending;
    bool WriteText(const std::string& p, const std::string& t, std::string& r, TFolderEntry* written = nullptr) override {
      if (ending.empty() || p.size() < ending.size() || p.compare(p.size() - ending.size(), ending.size(), ending) != 0)
        return FailingFileSystem::WriteText(p, t, r, written);
      r = SystemErrorText(ENOSPC);
      return false;
    }
    bool SyncFile(const std::string& p) override { return ending != "flush" && FailingFileSystem::SyncFile(p); }
  } full;
  manager.SetFileSystem(&full);
  frame.Add(DocumentKindWave, "w", "", "", true);
  frame.Add(DocumentKindMusic, "m", Path("m.bqm"), "", true);
  frame.Add(DocumentKindTable, "t", Path("t.bqt"), "", true);
  frame.Add(DocumentKindFactory, "f", Path("f.bqf"), "", true);
  const struct {
    const char* what;
    int failWriteOf;
    std::string ending;
  } cases[] = {
      {"the writer of the first copy", 0, ""},   {"the writer of the last copy", 3, ""},
      {"flushing the copies", -1, "flush"},     {"the project text", -1, ".saving"},
      {"the commit record", -1, "ProjectSaveCommit.new"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(CopyFolder());
    fs::remove(Path("demo.bqp"));
    for (auto& doc : frame.documents) doc->contents = "1";
    full.ending.clear();
    ASSERT_TRUE(manager.SaveTo(Path("demo.bqp"), false));
    std::vector<std::int32_t> indices;
    for (auto& doc : frame.documents) indices.push_back(doc->unit->TempIndex);
    const auto before = Snapshot(folder);
    for (auto& doc : frame.documents) doc->contents = "2";
    frame.failWriteOf = c.failWriteOf;
    full.ending = c.ending;
    EXPECT_FALSE(manager.SaveTo(Path("demo.bqp"), false));
    frame.failWriteOf = -1;
    // The old project as it was, without a new copy, its text or a record beside it.
    EXPECT_EQ(Snapshot(folder), before);
    for (std::size_t i = 0; i < indices.size(); ++i) EXPECT_EQ(frame.documents[i]->unit->TempIndex, indices[i]);
  }
}

TEST_F(ProjectFileTest, EveryRenameOfTheFinishIsOnTheDiskBeforeTheRecordBecomesTheVersionsAndThatAfter) {
  LoggingFileSystem logging;
  manager.SetFileSystem(&logging);
  frame.Add(DocumentKindMusic, "M", "", "notes", true);
  ASSERT_TRUE(manager.SaveTo(Path("demo.bqp"), false));
  const std::vector<std::string>& log = logging.log;
  const auto at = [&log](const std::string& entry) {
    return static_cast<std::size_t>(std::find(log.begin(), log.end(), entry) - log.begin());
  };
  const auto flushedBetween = [&log](std::size_t from, std::size_t to, const std::string& flush) {
    return from < to && to <= log.size() && std::find(log.begin() + from, log.begin() + to, flush) != log.begin() + to;
  };
  const std::size_t copy = at("rename savedProjectWindowFile0.bqm");
  const std::size_t text = at("rename demo.bqp");
  const std::size_t record = at("rename ProjectVersion");
  ASSERT_LT(record, log.size());
  // The folders of both renames (the copies' and the project's), then the record's again.
  EXPECT_TRUE(flushedBetween(copy, record, "flush demoTempSaveFiles"));
  EXPECT_TRUE(flushedBetween(text, record, "flush " + folder.filename().string()));
  EXPECT_TRUE(flushedBetween(record, log.size(), "flush demoTempSaveFiles"));

  // A copy that the project no longer names is gone on the disk before the
  // record becomes the version's.
  frame.Add(DocumentKindMusic, "N", "", "more notes", true);
  ASSERT_TRUE(manager.SaveTo(Path("demo.bqp"), false));
  frame.documents.pop_back();
  logging.log.clear();
  ASSERT_TRUE(manager.SaveTo(Path("demo.bqp"), false));
  const std::size_t gone = at("remove savedProjectWindowFile1.bqm");
  const std::size_t recordGone = at("rename ProjectVersion");
  ASSERT_LT(recordGone, log.size());
  EXPECT_TRUE(flushedBetween(gone, recordGone, "flush demoTempSaveFiles"));
}

// What the next open needs of a save is on the disk before what depends on
// it: the name of the record's draft before the first copy is written, the
// copies' names and the whole draft before the text is written, the text
// before the commit, the record before a copy takes its saved name, and
// every copy's saved name before the text takes the project's.
TEST_F(ProjectFileTest, WhatTheNextOpenNeedsIsOnTheDiskBeforeWhatDependsOnIt) {
  LoggingFileSystem logging;
  // The writers, told in the disk's log.
  class LoggedWriters : public FakeProjectFrame {
   public:
    std::vector<std::string>* log = nullptr;
    bool WriteCopy(TFileUnit* unit, const std::string& path, bool exportMode) override {
      log->push_back("writer " + FilePart(path));
      return FakeProjectFrame::WriteCopy(unit, path, exportMode);
    }
  } writers;
  writers.log = &logging.log;
  manager.SetFrame(&writers);
  manager.SetFileSystem(&logging);
  writers.Add(DocumentKindMusic, "M", "", "notes", true);
  writers.Add(DocumentKindMusic, "N", "", "more notes", true);
  ASSERT_TRUE(manager.SaveTo(Path("demo.bqp"), false));
  const std::vector<std::string>& log = logging.log;
  const auto at = [&log](const std::string& entry) {
    return static_cast<std::size_t>(std::find(log.begin(), log.end(), entry) - log.begin());
  };
  // Each pair: what must be on the disk, what depends on it, and the flush between them.
  const std::string copies = "flush demoTempSaveFiles";
  const std::string project = "flush " + folder.filename().string();
  const struct {
    std::string before;
    std::string after;
    std::string flush;
  } orders[] = {
      {"write ProjectSaveCommit.new", "writer newProjectWindowFile0.bqm", copies},
      {"sync newProjectWindowFile1.bqm", "write demo.bqp.saving", copies},
      {"rename ProjectSaveCommit.new", "write demo.bqp.saving", copies},
      {"write demo.bqp.saving", "rename ProjectSaveCommit", project},
      {"rename ProjectSaveCommit", "rename savedProjectWindowFile0.bqm", copies},
      {"rename savedProjectWindowFile1.bqm", "rename demo.bqp", copies},
  };
  for (const auto& order : orders) {
    SCOPED_TRACE(order.before + " before " + order.after);
    const std::size_t from = at(order.before);
    const std::size_t to = at(order.after);
    ASSERT_LT(from, to);
    ASSERT_LT(to, log.size());
    EXPECT_NE(std::find(log.begin() + from, log.begin() + to, order.flush), log.begin() + to);
  }
}

// A folder flush that fails before the commit stops the save, which takes
// back what it wrote; one that fails after it is told: the save stands,
// and the next open finishes it.
TEST_F(ProjectFileTest, AFolderFlushThatFailsStopsTheSaveBeforeItsCommitAndIsToldAfterIt) {
  class FlushFailsAt : public FailingFileSystem {
   public:
    int failAt = -1;  // the flush that fails, counted from 0
    int flushes = 0;
    std::string failed;  // the folder it was asked to flush
    bool SyncFolder(const std::string& f) override {
      if (flushes++ != failAt) return FailingFileSystem::SyncFolder(f);
      failed = f;
      return false;
    }
  } flushing;
  frame.Add(DocumentKindMusic, "M", "", "", true);
  frame.Add(DocumentKindWave, "W", "", "", true);
  int before = 0;
  int after = 0;
  for (int failAt = 0;; ++failAt) {
    SCOPED_TRACE("flush " + std::to_string(failAt) + " fails");
    fs::remove_all(CopyFolder());
    fs::remove(Path("demo.bqp"));
    for (auto& doc : frame.documents) doc->contents = "1";
    manager.SetFileSystem(&disk);
    ASSERT_TRUE(manager.SaveTo(Path("demo.bqp"), false));
    std::vector<std::int32_t> indices;
    for (auto& doc : frame.documents) indices.push_back(doc->unit->TempIndex);
    const auto saved = Snapshot(folder);
    for (auto& doc : frame.documents) doc->contents = "2";
    flushing.failAt = failAt;
    flushing.flushes = 0;
    manager.SetFileSystem(&flushing);
    sink.clear();
    if (manager.SaveTo(Path("demo.bqp"), false)) {
      // The save has no more flushes.
      EXPECT_EQ(flushing.flushes, failAt);
      break;
    }
    const std::string flush = "Cannot write the folder \"" + flushing.failed + "\" to the disk.";
    ASSERT_FALSE(sink.messages().empty());
    std::string generation = "1";
    if (manager.LastSaveCommitted()) {
      ++after;
      EXPECT_EQ(sink.messages().back().text, "Cannot save Project: The save committed, but could not be finished: " +
                                                 flush + " The next open or save of the project finishes it.");
      generation = "2";
    } else {
      ++before;
      EXPECT_EQ(sink.messages().back().text, "Cannot save Project: " + flush);
      // The old project as it was, and the numbers it gave.
      EXPECT_EQ(Snapshot(folder), saved);
      for (std::size_t i = 0; i < indices.size(); ++i) EXPECT_EQ(frame.documents[i]->unit->TempIndex, indices[i]);
    }
    TProjectManager reader(nullptr);
    FakeProjectFrame into;
    std::string error;
    ASSERT_EQ(Reopen(reader, into, error), 1) << error;
    for (auto& doc : into.documents) EXPECT_EQ(doc->contents, generation);
  }
  // The first copy, the text and the commit wait for flushes, and so does every step of the finish.
  EXPECT_EQ(before, 3);
  EXPECT_GE(after, 3);
}

// However the writers leave their copies (flushed, as the program's own
// writers leave them, or not), the save flushes every copy itself before
// its record commits: all of them begun first, then each waited for.
TEST_F(ProjectFileTest, EveryCopyIsFlushedByTheSaveBeforeTheCommitAllBegunFirst) {
  LoggingFileSystem logging;
  manager.SetFileSystem(&logging);
  for (int i = 0; i < 3; ++i) frame.Add(DocumentKindMusic, "M" + std::to_string(i), "", "notes", true);
  for (const bool flushed : {false, true}) {
    SCOPED_TRACE(flushed ? "flushed by the writers" : "left by the writers");
    frame.flushCopies = flushed;
    for (auto& doc : frame.documents) doc->contents += "+";
    logging.log.clear();
    ASSERT_TRUE(manager.SaveTo(Path("demo.bqp"), false));
    const std::vector<std::string>& log = logging.log;
    const auto at = [&log](const std::string& entry) {
      return static_cast<std::size_t>(std::find(log.begin(), log.end(), entry) - log.begin());
    };
    const std::size_t commit = at("rename ProjectSaveCommit");
    ASSERT_LT(commit, log.size());
    std::size_t lastBegun = 0;
    std::size_t firstSynced = log.size();
    for (int i = 0; i < 3; ++i) {
      const std::string copy = "newProjectWindowFile" + std::to_string(i) + ".bqm";
      const std::size_t begun = at("begin " + copy);
      const std::size_t synced = at("sync " + copy);
      EXPECT_LT(synced, commit) << copy;
      EXPECT_EQ(std::count(log.begin(), log.end(), "sync " + copy), 1) << copy;
      EXPECT_LT(begun, synced) << copy;
      lastBegun = std::max(lastBegun, begun);
      firstSynced = std::min(firstSynced, synced);
    }
    EXPECT_LT(lastBegun, firstSynced);
    EXPECT_EQ(ReadFile(CopyFolder() + "/savedProjectWindowFile2.bqm"), frame.documents[2]->contents);
  }
}

// The record takes each copy's size and checksum from its writer, which sums
// the bytes as it writes them: no copy is read again. A copy its writer wrote
// another way (in place, not through a file beside it) is read.
TEST_F(ProjectFileTest, TheRecordSumsEachCopyAsItsWriterWroteIt) {
  // The disk, counting the files it reads for their checksums; the save stops after its commit, record kept.
  class Counting : public StopAfterCommit {
   public:
    int sums = 0;
    bool Checksum(const std::string& p, TChecksumKind kind, std::uint64_t& size, std::uint64_t& checksum,
                TFolderEntry* summed = nullptr) override {
      ++sums;
      return StopAfterCommit::Checksum(p, kind, size, checksum, summed);
    }
  };
  // A frame whose writers write each copy in place.
  class InPlace : public FakeProjectFrame {
   public:
    bool WriteCopy(TFileUnit* unit, const std::string& path, bool) override {
      std::ofstream(path, std::ios::binary | std::ios::trunc) << Find(unit)->contents;
      return true;
    }
  };
  for (const bool inPlace : {false, true}) {
    SCOPED_TRACE(inPlace ? "written in place" : "written beside and renamed");
    fs::remove_all(CopyFolder());
    InPlace placing;
    FakeProjectFrame& writers = inPlace ? placing : frame;
    AddDocumentOfEveryKind(writers, folder.string(), std::string(5000, inPlace ? 'p' : 'b'));
    Counting counting;
    manager.SetFrame(&writers);
    manager.SetFileSystem(&counting);
    EXPECT_FALSE(manager.SaveTo(Path("demo.bqp"), false));
    ASSERT_TRUE(manager.LastSaveCommitted());
    TCommitRecord record;
    ASSERT_TRUE(record.Read(ReadFile(CopyFolder() + "/ProjectSaveCommit")));
    ASSERT_EQ(record.copies.size(), 5u);
    for (const TRecordedCopy& copy : record.copies) {
      const std::string bytes = ReadFile(CopyFolder() + "/" + copy.name);
      EXPECT_EQ(copy.size, bytes.size()) << copy.name;
      EXPECT_EQ(copy.checksum, ContentChecksumOf(bytes, record.Sums())) << copy.name;
    }
    EXPECT_EQ(counting.sums, inPlace ? 5 : 0);
  }
}

// A save that an earlier version committed and did not finish keeps a
// record of the third form, whose checksums are chained, or of the fourth,
// whose checksums are laned: the open finishes it.
class EarlierRecordTest : public ProjectFileTest {
 protected:
  void IsFinishedByItsOwnChecksums(int form);
};

void EarlierRecordTest::IsFinishedByItsOwnChecksums(int form) {
  AddDocumentOfEveryKind(frame, folder.string(), "old");
  ASSERT_TRUE(manager.SaveTo(Path("demo.bqp"), false));
  for (auto& doc : frame.documents) doc->contents = "new";
  StopAfterCommit stopped;
  manager.SetFileSystem(&stopped);
  EXPECT_FALSE(manager.SaveTo(Path("demo.bqp"), false));
  ASSERT_TRUE(manager.LastSaveCommitted());
  // The record as the earlier version wrote it.
  TCommitRecord record;
  ASSERT_TRUE(record.Read(ReadFile(CopyFolder() + "/ProjectSaveCommit")));
  record.form = form;
  record.textChecksum = ContentChecksumOf(ReadFile(Path("demo.bqp.saving")), record.Sums());
  for (TRecordedCopy& copy : record.copies)
    copy.checksum = ContentChecksumOf(ReadFile(CopyFolder() + "/" + copy.name), record.Sums());
  ASSERT_EQ(record.Text().rfind("ProjectSaveCommit " + std::to_string(form) + "\n", 0), 0u);
  for (const char* name : {"/ProjectSaveCommit", "/ProjectSaveCommitCopy"}) WriteFile(CopyFolder() + name, record.Text());
  TProjectManager reader(nullptr);
  FakeProjectFrame into;
  std::string error;
  ASSERT_EQ(Reopen(reader, into, error), 1) << error;
  ASSERT_EQ(into.documents.size(), 5u);
  for (auto& doc : into.documents) EXPECT_EQ(doc->contents, "new");
  EXPECT_FALSE(fs::exists(CopyFolder() + "/ProjectSaveCommit"));
}
TEST_F(EarlierRecordTest, OfTheThirdFormIsFinished) { IsFinishedByItsOwnChecksums(3); }
TEST_F(EarlierRecordTest, OfTheFourthFormIsFinished) { IsFinishedByItsOwnChecksums(4); }

TEST_F(ProjectFileTest, EveryGrammarIsBuiltAndOthersAreRefused) {
  for (const char* version : {"8.0", "9.0", "9.1", "9.2", "9.3", "10.0"})
    EXPECT_NE(ProjectGrammarOfVersion(version), nullptr) << version;
  for (const char* version : {"", "7.1", "10.1", "9.20"}) EXPECT_EQ(ProjectGrammarOfVersion(version), nullptr);
}

}  // namespace
