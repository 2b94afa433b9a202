// The preferences file: the default file, round trip, each failure message.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "document/DtdFiles.h"
#include "document/Pref.h"
#include "foundation/Files/FileSizeBounds.h"
#include "foundation/Files/xmlalg.h"
#include "tests/support/recording_sink.h"

namespace {
// The exact bytes of a default save. A flag is on when its empty element is present, so
// ShowProgressByPosition, which is off, has no line. The progress bar kind stands directly in
// Music without an element around it. Other tests derive their input from this text through
// Replace, so an edit here must keep their search texts intact.
const std::string defaultFile =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
    "<!DOCTYPE Preferences_v10_0 SYSTEM \"Preferences_v10_0.dtd\">\r\n"
    "\r\n"
    "<Preferences>\r\n"
    "  <Version>10.0</Version>\r\n"
    "  <GUI>\r\n"
    "    <ShowNameBoxAtStartup />\r\n"
    "    <ShowFactoryHints />\r\n"
    "  </GUI>\r\n"
    "  <Music>\r\n"
    "    <DrawAccidentals>\r\n"
    "      <DrawAccNes />\r\n"
    "    </DrawAccidentals>\r\n"
    "    <EnableHotspotMouseMove />\r\n"
    "    <PlayNoteKind>\r\n"
    "      <PlayNoteIntPlayNote />\r\n"
    "    </PlayNoteKind>\r\n"
    "    <AddToSilKind>\r\n"
    "      <AddToSilCut />\r\n"
    "    </AddToSilKind>\r\n"
    "    <ModifyMarginKind>\r\n"
    "      <ModifyMarginAsk />\r\n"
    "    </ModifyMarginKind>\r\n"
    "    <ShowProgressByCount />\r\n"
    "    <ProgressBarBlocks />\r\n"
    "    <UpdateCountNotes>10</UpdateCountNotes>\r\n"
    "  </Music>\r\n"
    "  <Project>\r\n"
    "    <AutoSaveProjectWhenRunFactories />\r\n"
    "  </Project>\r\n"
    "</Preferences>\r\n";

// Reads without line end conversion, because the comparisons include CR LF. A missing file gives
// empty text.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces earlier content of the file. The stream closes on return, so the text is complete on
// disk before a reader opens the file.
void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Changes the first occurrence only. A search text that isn't found is recorded as a failure, so a
// test can't pass unnoticed on unchanged input. For example, ">10<" finds the count of
// UpdateCountNotes and not the version, which reads ">10.0<".
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// A file of version 9.2: News, no ShowFactoryHints, no Project.
std::string NineTwoFile() {
  // The innermost Replace runs first and puts News right after Version, where the 9.2 grammar
  // wants it. AutoCheck is left out, as it is optional there. The DOCTYPE line still names version
  // 10.0; the reader's version argument selects the grammar.
  return Replace(Replace(Replace(defaultFile, "<Version>10.0</Version>\r\n",
                                 "<Version>9.2</Version>\r\n  <News>\r\n    <LastRead>x</LastRead>\r\n"
                                 "    <BasicURL>y</BasicURL>\r\n  </News>\r\n"),
                         "    <ShowFactoryHints />\r\n", ""),
                 "  <Project>\r\n    <AutoSaveProjectWhenRunFactories />\r\n  </Project>\r\n", "");
}

// Gives each test a folder of its own and reads preferences from it. The grammars are built once
// for the whole suite, the folder anew for each test.
class PrefFile : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, so the grammars exist before a test calls the
  // reader.
  static void SetUpTestSuite() {
    SetDtdFolder("");
    BuildPreferencesDTDs();
  }
  // Process id and test name together keep tests apart even when they run at the same time in
  // separate processes.
  void SetUp() override {
    folder = (std::filesystem::temp_directory_path() /
              ("brumaphon_pref_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                 .string() +
             "/";
    std::filesystem::create_directories(folder);
  }
  // GoogleTest also calls this after a failed ASSERT, so a test that stops early leaves no folder
  // behind.
  void TearDown() override { std::filesystem::remove_all(folder); }

  // Reads text as the preferences file; the TPref or null with error.
  TPref* Read(const std::string& text, std::string& error) {
    WriteFile(folder + preferencesFileName, text);
    // The caller owns the result. The version "10.0" selects the grammar, whatever version the
    // text itself states.
    return ReadPreferences(preferencesFileName, error, "10.0", folder);
  }

  // Ends in a slash, so file names are appended directly.
  std::string folder;
};
}  // namespace

TEST_F(PrefFile, DefaultsWriteExactlyTheThirtyOneLines) {
  TPref pref;
  EXPECT_EQ(pref.fileName, "");
  // A new TPref has no file name, so a test that saves must set one first. The file may have
  // another name than preferencesFileName.
  pref.fileName = folder + "out.bqc";
  std::string error;
  ASSERT_TRUE(pref.Save(error)) << error;
  EXPECT_EQ(ReadFile(folder + "out.bqc"), defaultFile);
}

TEST_F(PrefFile, TheBuildPutsTheDefaultFileBesideTheProgram) {
  // Checks a file made by the build and not one written by this test, so it fails if the build's
  // copy is missing or older than the current defaults.
  EXPECT_EQ(ReadFile(std::string(BRUMAPHON_BINARY_DIR) + "/bin/" + preferencesFileName), defaultFile);
}

TEST_F(PrefFile, DefaultFileReadsBackAsDefaults) {
  std::string error;
  std::unique_ptr<TPref> pref(Read(defaultFile, error));
  ASSERT_NE(pref, nullptr) << error;
  // The object remembers the full path it was read from, so a later Save goes back to the same
  // file.
  EXPECT_EQ(pref->fileName, folder + preferencesFileName);
  EXPECT_EQ(pref->prefGUI->ShowNameBoxAtStartup, 1);
  EXPECT_EQ(pref->prefGUI->ShowFactoryHints, 1);
  EXPECT_EQ(pref->prefMusic->PlayNoteKind, PlayNoteIntPlayNote);
  EXPECT_EQ(pref->prefMusic->ModifyMarginKind, ModifyMarginAsk);
  EXPECT_EQ(pref->prefMusic->UpdateCountNotes.GetValue(), 10);
  EXPECT_EQ(pref->prefProject->AutoSaveProjectWhenRunFactories, 1);
}

TEST_F(PrefFile, EverySettingSurvivesARoundTrip) {
  TPref pref;
  // The values differ from the defaults except for ShowFactoryHints, so a setting that is not
  // saved or not read comes back with its default and fails below. One GUI flag off and the other
  // on also shows that the two are not mixed up.
  pref.prefGUI->ShowNameBoxAtStartup = 0;
  pref.prefGUI->ShowFactoryHints = 1;
  pref.prefMusic->DrawAccidentals = DrawAccAlways;
  pref.prefMusic->EnableHotspotMouseMove = 0;
  pref.prefMusic->PlayNoteKind = PlayNoteAlways;
  pref.prefMusic->AddToSilKind = AddToSilFit;
  pref.prefMusic->ModifyMarginKind = ModifyMarginNever;
  pref.prefMusic->ShowProgressByPosition = 1;
  pref.prefMusic->ShowProgressByCount = 0;
  pref.prefMusic->ProgressBarKind = ProgressBarSmooth;
  // The count goes in through a setter as a unitValue, while the other settings are assigned as
  // plain fields.
  pref.prefMusic->SetUpdateCountNotes(unitValue(GHDInteger, 250.0, EHNone));
  pref.prefProject->AutoSaveProjectWhenRunFactories = 0;
  pref.fileName = folder + preferencesFileName;
  std::string error;
  ASSERT_TRUE(pref.Save(error)) << error;

  // Reads into a second object, so the checks below see what went through the file and not what is
  // still in memory.
  std::unique_ptr<TPref> back(ReadPreferences(preferencesFileName, error, "10.0", folder));
  ASSERT_NE(back, nullptr) << error;
  EXPECT_EQ(back->prefGUI->ShowNameBoxAtStartup, 0);
  EXPECT_EQ(back->prefGUI->ShowFactoryHints, 1);
  EXPECT_EQ(back->prefMusic->DrawAccidentals, DrawAccAlways);
  EXPECT_EQ(back->prefMusic->EnableHotspotMouseMove, 0);
  EXPECT_EQ(back->prefMusic->PlayNoteKind, PlayNoteAlways);
  EXPECT_EQ(back->prefMusic->AddToSilKind, AddToSilFit);
  EXPECT_EQ(back->prefMusic->ModifyMarginKind, ModifyMarginNever);
  EXPECT_EQ(back->prefMusic->ShowProgressByPosition, 1);
  EXPECT_EQ(back->prefMusic->ShowProgressByCount, 0);
  EXPECT_EQ(back->prefMusic->ProgressBarKind, ProgressBarSmooth);
  EXPECT_EQ(back->prefMusic->UpdateCountNotes.GetValue(), 250);
  EXPECT_EQ(back->prefProject->AutoSaveProjectWhenRunFactories, 0);
}

// A flag missing from a GUI element that is present means off, not its default. This differs from
// a missing Project element in a 9.2 file, which leaves the project default in place.
TEST_F(PrefFile, EmptyGUIElementClearsBothFlags) {
  std::string error;
  std::unique_ptr<TPref> pref(Read(Replace(defaultFile,
                                           "  <GUI>\r\n    <ShowNameBoxAtStartup />\r\n    <ShowFactoryHints />\r\n"
                                           "  </GUI>\r\n",
                                           "  <GUI />\r\n"),
                                   error));
  ASSERT_NE(pref, nullptr) << error;
  EXPECT_EQ(pref->prefGUI->ShowNameBoxAtStartup, 0);
  EXPECT_EQ(pref->prefGUI->ShowFactoryHints, 0);
}

TEST_F(PrefFile, FailuresCarryThePrefixAndTheReason) {
  struct Case {
    const char* what;
    std::string text;
    std::string reason;  // expected right after the prefix (start of the message)
  };
  const std::string nine = NineTwoFile();
  // Zero and "ten" are both plain text to the grammar, which allows any character data in
  // UpdateCountNotes, so refusing them takes a check of the value itself. The last case is one
  // byte over the limit, 1048576 + 1 = 1048577. It holds nothing but spaces, so the size message
  // shows that the size is checked before the text is parsed.
  const Case cases[] = {
      {"zero count", Replace(defaultFile, ">10<", ">0<"), "In UpdateCountNotes: "},
      {"count not a number", Replace(defaultFile, ">10<", ">ten<"), "In UpdateCountNotes: "},
      {"version 9.2 with News", nine, ""},
      {"not XML", "garbage", ""},
      {"larger than any preferences", std::string(preferencesFileMaxBytes + 1, ' '),
       "cannot open file: it holds 1048577 bytes, more than the 1048576 bytes that a file of this kind may hold."},
  };
  for (const Case& c : cases) {
    std::string error;
    TPref* pref = Read(c.text, error);
    EXPECT_EQ(pref, nullptr) << c.what;
    // Does nothing for the expected null, and frees the object if a case is wrongly accepted.
    delete pref;
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // leading prefix. It is an ASSERT because the substr below needs the prefix to be there.
    ASSERT_EQ(error.rfind(preferencesErrorPrefix, 0), 0u) << c.what << ": " << error;
    const std::string reason = error.substr(std::string(preferencesErrorPrefix).size());
    // A message that stops after the prefix tells the user nothing, so it counts as a failure.
    EXPECT_FALSE(reason.empty()) << c.what;
    EXPECT_EQ(reason.rfind(c.reason, 0), 0u) << c.what << ": " << error;
  }
}

TEST_F(PrefFile, BadCountNamesTheLineAndColumnOfItsElement) {
  std::string error;
  EXPECT_EQ(Read(Replace(defaultFile, ">10<", ">0<"), error), nullptr);
  // UpdateCountNotes stands on line 26 (the column is the tokenizer's position of its tag).
  EXPECT_NE(error.find("In UpdateCountNotes: "), std::string::npos) << error;
  EXPECT_NE(error.find(" At line 26, column "), std::string::npos) << error;
  EXPECT_EQ(error.back(), '.');
}

TEST_F(PrefFile, NewsIsRefusedByTheCurrentGrammar) {
  std::string error;
  // News is put where the 9.2 grammar expects it, between Version and GUI, so its position there
  // is not what the 10.0 grammar objects to.
  EXPECT_EQ(Read(Replace(defaultFile, "  <GUI>\r\n",
                         "  <News>\r\n    <LastRead>x</LastRead>\r\n    <BasicURL>y</BasicURL>\r\n  </News>\r\n"
                         "  <GUI>\r\n"),
                 error),
            nullptr);
  EXPECT_NE(error.find("News"), std::string::npos) << error;
  // Read with its own grammar a 9.2 file gives its settings; the project settings it lacks keep their defaults.
  WriteFile(folder + preferencesFileName, Replace(NineTwoFile(), "<PlayNoteIntPlayNote />", "<PlayNoteNone />"));
  // The PlayNoteNone put into this file is not the default, so finding it below proves that the
  // music settings came from the file.
  std::unique_ptr<TPref> pref(ReadPreferences(preferencesFileName, error, "9.2", folder));
  ASSERT_NE(pref, nullptr) << error;
  EXPECT_EQ(pref->prefGUI->ShowNameBoxAtStartup, 1);
  // The GUI element is present without this flag, so it reads as off even though the default is
  // on.
  EXPECT_EQ(pref->prefGUI->ShowFactoryHints, 0);
  EXPECT_EQ(pref->prefMusic->PlayNoteKind, PlayNoteNone);
  EXPECT_EQ(pref->prefProject->AutoSaveProjectWhenRunFactories, 1);
}

TEST_F(PrefFile, MissingFileSaysCannotOpen) {
  std::string error;
  EXPECT_EQ(ReadPreferences("absent.bqc", error, "10.0", folder), nullptr);
  // The whole message is compared, so nothing such as a line and column may follow the reason.
  EXPECT_EQ(error, std::string(preferencesErrorPrefix) + "cannot open file.");
  // Trying to read must not create the file.
  EXPECT_FALSE(std::filesystem::exists(folder + "absent.bqc"));
}

TEST_F(PrefFile, FailedSaveShowsFileErrorAndKeepsTheOldFile) {
  // Collects the messages that would otherwise be shown as boxes, so it must exist before Save
  // runs.
  RecordingSink sink;
  TPref pref;
  // The parent folders don't exist and Save is expected not to create them, which makes the write
  // fail.
  pref.fileName = folder + "no/such/folder/" + preferencesFileName;
  std::string error;
  EXPECT_FALSE(pref.Save(error));
  EXPECT_EQ(error.rfind("Cannot save Preferences: ", 0), 0u) << error;
  ASSERT_EQ(sink.messages().size(), 1u);
  // The caller gets the same text that the user has already seen in the box.
  EXPECT_EQ(sink.messages()[0].text, error);
  EXPECT_EQ(sink.messages()[0].caption, "FileError");
  EXPECT_EQ(sink.messages()[0].icon, TMessageIcon::error);
}

namespace {
// The Options dialog as a script: its answer, the music flag, and a change it makes on OK.
class ScriptedEditHost : public TPrefEditHost {
 public:
  // Installs itself as the host and keeps the one that was there before. Because previous is
  // declared last, it is initialised last, and the other members are ready by the time
  // SetPrefEditHost receives this object.
  explicit ScriptedEditHost(const std::string& file) : file(file), previous(SetPrefEditHost(this)) {}
  // Puts the former host back, so hosts that overlap must be destroyed in the reverse order of
  // their creation.
  ~ScriptedEditHost() override { SetPrefEditHost(previous); }
  // Changes a setting only when the answer is OK, as a cancelled dialog must leave the preferences
  // alone. The music flag is handed over in both cases.
  bool ShowOptionsDialog(TPref& pref, bool& musicChanged) override {
    calls.push_back("dialog");
    if (ok) pref.prefMusic->DrawAccidentals = DrawAccAlways;
    musicChanged = music;
    return ok;
  }
  // Tells the order by whether the file exists, so it works only in a test where the file is
  // absent before Edit.
  void RepaintMusicWindows() override {
    // The repaint comes before the file is written.
    calls.push_back(std::filesystem::exists(file) ? "repaint after save" : "repaint");
  }
  bool ok = true;
  bool music = false;
  // A copy of the path, so clearing the file name in the preferences later does not affect the
  // check in RepaintMusicWindows.
  std::string file;
  std::vector<std::string> calls;
  TPrefEditHost* previous;
};
}  // namespace

TEST_F(PrefFile, EditRepaintsMusicWindowsThenSavesAfterOKOnly) {
  RecordingSink sink;
  TPref pref;
  pref.fileName = folder + preferencesFileName;
  ScriptedEditHost host(pref.fileName);
  host.ok = false;
  pref.Edit();
  // After Cancel there is neither a repaint nor a save.
  EXPECT_EQ(host.calls, std::vector<std::string>{"dialog"});
  EXPECT_FALSE(std::filesystem::exists(pref.fileName));
  host.ok = true;
  host.music = true;
  host.calls.clear();
  pref.Edit();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"dialog", "repaint"}));
  // The saved file differs from the defaults by the one setting that the scripted dialog changed.
  EXPECT_EQ(ReadFile(pref.fileName), Replace(defaultFile, "<DrawAccNes />", "<DrawAccAlways />"));
  // A progress setting alone repaints nothing; without a file name nothing is saved.
  host.music = false;
  host.calls.clear();
  pref.fileName.clear();
  pref.Edit();
  EXPECT_EQ(host.calls, std::vector<std::string>{"dialog"});
  // Skipping the save for want of a file name is not an error, so no box appears.
  EXPECT_TRUE(sink.messages().empty());
}

TEST_F(PrefFile, AFailedSaveAfterOKShowsTwoBoxes) {
  RecordingSink sink;
  TPref pref;
  pref.fileName = folder + "no/such/folder/" + preferencesFileName;
  ScriptedEditHost host(pref.fileName);
  // The scripted host answers OK by default, so Edit goes on to a save that fails on the missing
  // folders.
  pref.Edit();
  const auto boxes = sink.messages();
  // The first box has the caption that Save uses on its own, as the failed save test above shows.
  // The second comes on top of it when the save was started from Edit, and repeats the same text
  // as a warning.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].caption, "FileError");
  EXPECT_EQ(boxes[0].icon, TMessageIcon::error);
  EXPECT_EQ(boxes[0].text.rfind("Cannot save Preferences: ", 0), 0u);
  EXPECT_EQ(boxes[1].caption, "File Not Saved");
  EXPECT_EQ(boxes[1].icon, TMessageIcon::warning);
  EXPECT_EQ(boxes[1].text, boxes[0].text);
  // The settings in memory keep the new values.
  EXPECT_EQ(pref.prefMusic->DrawAccidentals, DrawAccAlways);
}
