// DTD texts of the preferences grammars and the DTD export.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

#include <gtest/gtest.h>

#include "document/DtdExport.h"
#include "document/DtdFiles.h"
#include "document/Pref.h"
#include "foundation/Files/ReplaceFile.h"
#include "foundation/Files/dtditem.h"
#include "foundation/Grafisch/ColorPalette1D.h"

namespace {
// Builds expected DTD text, one line for each pair in list order, so a comparison against it
// checks the order of the elements as well as their content. The pair Shared and EMPTY gives two
// spaces, the ELEMENT declaration with the name, a tab, a space, EMPTY and the closing bracket,
// ended by CR LF.
std::string Lines(std::initializer_list<std::pair<const char*, const char*>> elements) {
  std::string text;
  for (const auto& [name, content] : elements) text += std::string("  <!ELEMENT ") + name + "\t " + content + ">\r\n";
  return text;
}

// Part of both expected grammars, so a change here changes what version 9.2 and version 10.0 must
// state. It has to stay above pref100 and pref92: objects at namespace scope in one file are
// initialised in the order of their definitions, and both copy this text while they are built.
const std::string musicLines = Lines({
    {"Music",
     "(DrawAccidentals,EnableHotspotMouseMove?,PlayNoteKind,AddToSilKind,ModifyMarginKind,ShowProgressByPosition?,"
     "ShowProgressByCount?,(ProgressBarBlocks|ProgressBarSmooth),UpdateCountNotes)"},
    {"DrawAccidentals", "(DrawAccNes|DrawAccReal|DrawAccAlways)"},
    {"DrawAccNes", "EMPTY"},
    {"DrawAccReal", "EMPTY"},
    {"DrawAccAlways", "EMPTY"},
    {"EnableHotspotMouseMove", "EMPTY"},
    {"PlayNoteKind", "(PlayNoteNone|PlayNoteIntNever|PlayNoteIntPlayNote|PlayNoteAlways)"},
    {"PlayNoteNone", "EMPTY"},
    {"PlayNoteIntNever", "EMPTY"},
    {"PlayNoteIntPlayNote", "EMPTY"},
    {"PlayNoteAlways", "EMPTY"},
    {"AddToSilKind", "(AddToSilCut|AddToSilFit)"},
    {"AddToSilCut", "EMPTY"},
    {"AddToSilFit", "EMPTY"},
    {"ModifyMarginKind", "(ModifyMarginAlways|ModifyMarginAsk|ModifyMarginNever)"},
    {"ModifyMarginAlways", "EMPTY"},
    {"ModifyMarginAsk", "EMPTY"},
    {"ModifyMarginNever", "EMPTY"},
    {"ShowProgressByPosition", "EMPTY"},
    {"ShowProgressByCount", "EMPTY"},
    {"ProgressBarBlocks", "EMPTY"},
    {"ProgressBarSmooth", "EMPTY"},
    {"UpdateCountNotes", "(#PCDATA)"},
});

// Children follow their parent in the order in which the parent names them, which is why the
// Project lines can only come after the music lines.
const std::string pref100 = Lines({{"Preferences", "(Version,GUI,Music,Project)"},
                                   {"Version", "(#PCDATA)"},
                                   {"GUI", "(ShowNameBoxAtStartup?,ShowFactoryHints?)"},
                                   {"ShowNameBoxAtStartup", "EMPTY"},
                                   {"ShowFactoryHints", "EMPTY"}}) +
                            musicLines +
                            Lines({{"Project", "(AutoSaveProjectWhenRunFactories?)"},
                                   {"AutoSaveProjectWhenRunFactories", "EMPTY"}});

// Differs from pref100 by the News block between Version and GUI, and by the absence of
// ShowFactoryHints and Project.
const std::string pref92 = Lines({{"Preferences", "(Version,News,GUI,Music)"},
                                  {"Version", "(#PCDATA)"},
                                  {"News", "(LastRead,AutoCheck?,BasicURL)"},
                                  {"LastRead", "(#PCDATA)"},
                                  {"AutoCheck", "EMPTY"},
                                  {"BasicURL", "(#PCDATA)"},
                                  {"GUI", "(ShowNameBoxAtStartup?)"},
                                  {"ShowNameBoxAtStartup", "EMPTY"}}) +
                           musicLines;

// Binary mode keeps the CR LF line ends that the expected texts contain. A file that can't be
// opened reads as empty text, so a missing file shows up as a failed comparison.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The process id keeps test processes that run side by side out of each other's folders. What an
// earlier run left under the same name is removed, but the folder itself is not created. The
// result ends in a slash, so callers append file names directly.
std::string TempFolder(const char* name) {
  std::string folder =
      (std::filesystem::temp_directory_path() / (std::string(name) + "_" + std::to_string(getpid()))).string() + "/";
  std::filesystem::remove_all(folder);
  return folder;
}
}  // namespace

TEST(DtdTexts, PreferencesGrammarsStateTheirElementsInOrder) {
  SetDtdFolder("");
  BuildPreferencesDTDs();
  // Elements marked as written are left out of a later text, as Late.dtd shows further down.
  // Clearing the marks right before each GetDTDText makes the result independent of what was
  // written earlier in this process.
  PrefGrammar92->ClearWritten();
  EXPECT_EQ(PrefGrammar92->GetDTDText(), pref92);
  PrefGrammar100->ClearWritten();
  EXPECT_EQ(PrefGrammar100->GetDTDText(), pref100);
}

TEST(DtdExport, WritesTheFilesIntoTheDtdFolderAgainAtEveryStart) {
  const std::string program = TempFolder("brumaphon_dtd_export");
  std::filesystem::create_directories(program);
  RegisterFrameDtdBuilders();
  // Two passes in one process stand for two program starts. The second pass must give the full
  // texts again although the first has already written the same grammars.
  for (int start = 0; start < 2; ++start) {
    WriteAllDtdFiles(program);
    EXPECT_EQ(ReadFile(program + "DTD/BqPref100.dtd"), pref100) << "start " << start;
    EXPECT_EQ(ReadFile(program + "DTD/BqPref92.dtd"), pref92) << "start " << start;
    // For the palette grammars one typical element name is looked for, not the whole text.
    EXPECT_NE(ReadFile(program + "DTD/colorPalette1D10.dtd").find("EndColor"), std::string::npos);
    EXPECT_NE(ReadFile(program + "DTD/colorPalette1D20.dtd").find("SuperAnchorColor"), std::string::npos);
  }
  // The four files are the two preferences grammars and the two palettes. A temporary file left in
  // the folder would fail both the extension check and the count.
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(program + "DTD")) {
    EXPECT_EQ(entry.path().extension(), ".dtd") << entry.path();
    ++files;
  }
  EXPECT_EQ(files, 4u);
  std::filesystem::remove_all(program);
}

namespace {
// Two file kinds of later libraries whose grammars share an element.
TDTDCompound* sharedElement = new TDTDCompound("Shared", new TDTDEmpty());
std::string builderLog;
// The grammar is static, so the second start gets the same object with the marks of the first. Its
// text is complete again only if WriteAllDtdFiles clears those marks before the builders run.
void BuildEarly() {
  builderLog += "early ";
  static TDTDCompound* early = new TDTDCompound("Early", sharedElement);
  WriteDtdFile("Early.dtd", early);
}
// Shares sharedElement with BuildEarly. Run after it, this builder writes a file that declares
// Late alone.
void BuildLate() {
  builderLog += "late ";
  static TDTDCompound* late = new TDTDCompound("Late", sharedElement);
  WriteDtdFile("Late.dtd", late);
}
}  // namespace

TEST(DtdExport, BuildersRunByPlaceAfterOneClearOfEveryGrammar) {
  const std::string program = TempFolder("brumaphon_dtd_places");
  // Registered in the reverse of the expected order, so the log "early late " can only come from
  // the places and not from the order of registration.
  RegisterDtdBuilder(TDtdPlace::Players, BuildLate);
  RegisterDtdBuilder(TDtdPlace::FactoryValues, BuildEarly);
  RegisterFrameDtdBuilders();
  for (int start = 0; start < 2; ++start) {
    builderLog.clear();
    WriteAllDtdFiles(program);
    EXPECT_EQ(builderLog, "early late ");
    EXPECT_EQ(ReadFile(program + "DTD/Early.dtd"), Lines({{"Early", "(Shared)"}, {"Shared", "EMPTY"}}));
    // The late file leaves out what the early one declared, at every start.
    EXPECT_EQ(ReadFile(program + "DTD/Late.dtd"), Lines({{"Late", "(Shared)"}})) << "start " << start;
    EXPECT_EQ(ReadFile(program + "DTD/BqPref100.dtd"), pref100);
  }
  // Registrations outlive the test. Null takes the place of the two builders, so that other tests
  // in this process, such as the one that counts exactly four files, don't meet Early.dtd and
  // Late.dtd.
  RegisterDtdBuilder(TDtdPlace::Players, nullptr);
  RegisterDtdBuilder(TDtdPlace::FactoryValues, nullptr);
  std::filesystem::remove_all(program);
}

TEST(DtdExport, TheTemporaryFilesOfKilledStartsGoAndOtherFilesStay) {
  const std::string program = TempFolder("brumaphon_dtd_leftovers");
  const std::string dtd = program + "DTD/";
  std::filesystem::create_directories(dtd);
  // What writers killed at a start left: in today's naming rule, and as older versions named them.
  const std::vector<std::string> leftovers = {TempFileBesideName("BqPref100.dtd", 4242, 0),
                                              TempFileBesideName("UnitFact90.dtd", 17, 3), "BqPref92.dtd.4242.tmp",
                                              "colorPalette1D10.dtd.1.tmp"};
  // Near misses of the leftover names: no DTD name in front, no number, or x1 where a number
  // belongs. Matching on the .tmp ending alone would delete these files too.
  const std::vector<std::string> others = {"notes.txt", "mine.tmp", "BqPref92.dtd.tmp", "BqPref92.dtd.x1.tmp",
                                           TempFileBesideName("notes.txt", 4242, 0)};
  for (const std::string& name : leftovers) std::ofstream(dtd + name) << "half";
  for (const std::string& name : others) std::ofstream(dtd + name) << "mine";
  RegisterFrameDtdBuilders();
  WriteAllDtdFiles(program);
  for (const std::string& name : leftovers) EXPECT_FALSE(std::filesystem::exists(dtd + name)) << name;
  // Comparing the content shows that the file is still there and was not rewritten, since a
  // missing file would read as empty text.
  for (const std::string& name : others) EXPECT_EQ(ReadFile(dtd + name), "mine") << name;
  EXPECT_EQ(ReadFile(dtd + "BqPref100.dtd"), pref100);
  std::filesystem::remove_all(program);
}

TEST(DtdExport, AnUnwritableFolderDoesNotStopAnything) {
  const std::string program = TempFolder("brumaphon_dtd_blocked");
  std::filesystem::create_directories(program);
  { std::ofstream blocker(program + "DTD"); }  // a file where the folder should be
  RegisterFrameDtdBuilders();
  WriteAllDtdFiles(program);
  // No folder is passed, so the text goes to the folder set earlier. Here the failure is reported
  // by the return value, while WriteAllDtdFiles above simply has to return.
  EXPECT_FALSE(WriteDtdText("x.dtd", "text"));
  EXPECT_TRUE(std::filesystem::is_regular_file(program + "DTD"));
  // The folder setting is shared by the whole process, so it is replaced before the temporary
  // folder is removed.
  SetDtdFolder("");
  std::filesystem::remove_all(program);
}
