// The writers' temporary files: one naming rule for the XML writer and the
// writer of bytes, recognised again by the name alone, and what a writer
// killed in the middle of its work leaves: the old file whole beside one
// temporary file of that rule.
#include "foundation/Files/ReplaceFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "foundation/Files/FileSizeBounds.h"
#include "foundation/Files/dtditem.h"
#include "foundation/Files/xmlitem.h"
#include "foundation/Files/xmlwriter.h"

namespace {

namespace fs = std::filesystem;

// A temporary name is a dot, the target's name, two numbers and .tmp, parted by dots. The target
// may hold dots itself, so .a.b.c.1.0.tmp must give back a.b.c, while ..1.2.tmp leaves no target
// and is refused.
TEST(TempFileBeside, TheNamingRuleIsRecognisedAndNothingElse) {
  const struct {
    std::string name;
    bool temporary;
    std::string target;
  } cases[] = {
      {TempFileBesideName("song.bqm", 1234, 7), true, "song.bqm"},
      {TempFileBesideName("a.b.c", 1, 0), true, "a.b.c"},
      {TempFileBesideName(".hidden", 22, 3), true, ".hidden"},
      {"song.bqm.~tmp12", true, "song.bqm"},  // left by older versions of the XML writer
      {".notes.tmp", false, ""},
      {".song.1.tmp", false, ""},
      {"song.bqm.1.2.tmp", false, ""},
      {".song.bqm.x.2.tmp", false, ""},
      {".song.bqm.1.y.tmp", false, ""},
      {"..1.2.tmp", false, ""},
      {"song.bqm.~tmp", false, ""},
      {"song.bqm.~tmp1a", false, ""},
      {"song.bqm", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string target;
    EXPECT_EQ(IsTempFileBesideName(c.name, target), c.temporary);
    if (c.temporary) EXPECT_EQ(target, c.target);
  }
  // The rows above build their names with the same function, so only this literal pins the
  // spelling itself.
  EXPECT_EQ(TempFileBesideName("song.bqm", 1234, 7), ".song.bqm.1234.7.tmp");
}

TEST(TempFileBeside, AWriterKilledWhileWritingLeavesTheOldFileAndOneTemporaryOfTheRule) {
  const fs::path dir = fs::temp_directory_path() / ("brumaphon_replace_killed_" + std::to_string(::getpid()));
  // Far more than the 4096 bytes the child may write, so the limit strikes while the contents are
  // still going out.
  const std::string big(65536, 'x');
  const struct {
    const char* writer;
    std::function<void(const std::string&)> write;
  } cases[] = {
      {"XML",
       [&big](const std::string& path) {
         TXMLComplexElement root("UnitMuz");
         root.Add(new TXMLStringElement("Note", big));
         std::string error;
         WriteXMLFile(&root, path, error, xmlSuffixUnitMuz, musicFileMaxBytes,
                      new TDTDCompound("UnitMuz", new TDTDContentText("Note", false)));
       }},
      {"bytes",
       [&big](const std::string& path) {
         std::string error;
         ReplaceFileContents(path, big.data(), big.size(), "", error);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.writer);
    // Each writer starts with an empty folder; a temporary file left by the one before would spoil
    // the count below.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "file.bqm").string();
    // The unnamed stream closes at the end of this statement, so the old contents are in the file
    // before the fork.
    std::ofstream(path, std::ios::binary) << "old";
    // The writer runs in a child, because the signal that kills it would otherwise end the test
    // program, and the lowered limits would stay in force for later tests.
    const pid_t child = ::fork();
    if (child == 0) {
      // The file size limit stops the writer in its first writes.
      const rlimit noCore{0, 0};
      ::setrlimit(RLIMIT_CORE, &noCore);
      ::signal(SIGXFSZ, SIG_DFL);
      // Passing this limit raises SIGXFSZ. Its default action, set just before, kills the process;
      // were the signal ignored, the write would merely fail and the writer could return in good
      // order.
      const rlimit small{4096, 4096};
      ::setrlimit(RLIMIT_FSIZE, &small);
      c.write(path);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A writer that returned would reach _exit(0) and count as exited, not signalled, so this
    // proves that it was really cut off.
    ASSERT_TRUE(WIFSIGNALED(status));
    std::vector<std::string> temporaries;
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      std::string target;
      // Every other name in the folder has to be a temporary file that points back to file.bqm.
      if (name == "file.bqm") continue;
      EXPECT_TRUE(IsTempFileBesideName(name, target)) << name;
      EXPECT_EQ(target, "file.bqm");
      temporaries.push_back(name);
    }
    EXPECT_EQ(temporaries.size(), 1u);
    // The old text must be complete: the target may be replaced only once the new contents are
    // written in full.
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "old");
  }
  fs::remove_all(dir);
}

}  // namespace
