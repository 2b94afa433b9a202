// Fuzz target of the project file reader: any bytes, opened as a project
// file (recovery of an unfinished save, the tokenizer, the grammar of the
// file's version, the walk over a recording main window with the program's
// modeless-dialog walk and a stand-in factories window that reads its part),
// are refused with a message or read; never a crash, a hang, a leak, or an
// assertion box. A failed read leaves no document open; a read one saves,
// and the saved file reads again.
//
// The seeds name the documents this target writes: a.wav, a.bqm, a.bqy,
// a.bqt and a.bqf in /tmp/brumaphon_project_fuzz_documents/ (File: the run
// reads that folder's name as the one it made for them in its own folder),
// and the saved copies savedProjectWindowFile0 of each kind beside the fuzzed
// project, demo.bqp (TempFile 0), so the road that opens documents is
// fuzzed too. The stand-in frame reads any bytes as a document.
//
// What follows a line "#TempSaveFiles" in the input is not the project but
// lays out the project's temporary save folder before the read, one line at
// a time, so that recovery meets what a killed save leaves:
//   record        a commit record of this project (and its ".saving" text)
//   record other  a commit record of another project
//   +name         a copy name listed in the record
//   saving        the project text stands in demo.bqp.saving, which a
//                 finished commit makes the project; demo.bqp holds an
//                 older, empty project
//   name          a file of that name in the folder (new or saved copies,
//                 writers' temporary files, "ProjectSaveCommit.new", ...)
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "project/ProjectManager.h"
#include "project/ProjectNames.h"
#include "tests/fuzz/fuzz_files.h"
#include "tests/support/fake_project_frame.h"

namespace {

constexpr const char* layoutMark = "\n#TempSaveFiles\n";
// The folder of the documents as the seeds name it.
constexpr const char* documentsNamed = "/tmp/brumaphon_project_fuzz_documents/";

// A project of nothing but the main window's placement.
const char* const olderProject =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
    "<!DOCTYPE Project_v10_0 SYSTEM \"Project_v10_0.dtd\">\r\n\r\n"
    "<Project><Version>10.0</Version><Frame><Left>1</Left><Top>2</Top><Width>3</Width><Height>4</Height>"
    "<Normal/></Frame><ModelessDialogs/></Project>\r\n";

// A plain file name of the folder: no folder part, no way out of it.
bool PlainName(const std::string& name) {
  return !name.empty() && name.size() < 100 && name != "." && name != ".." &&
         name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

// Writes the project file (and its ".saving" text) and lays out the folder
// of its copies as the layout lines say; the saved copies of number 0 are
// always there.
void LayOut(const std::string& folder, const std::string& project, const std::string& layout) {
  const std::string projectFile = folder + "demo.bqp";
  std::string copies;
  std::string error;
  ProjectTempFolder(projectFile, copies, error);
  std::error_code ignored;
  std::filesystem::remove_all(copies, ignored);
  std::filesystem::remove(ProjectTempFile(projectFile), ignored);
  mkdir(copies.c_str(), 0700);
  for (const char* extension : {"wav", "bqm", "bqy", "bqt", "bqf"})
    WriteFuzzFile(copies + "/", (std::string(savedCopyPrefix) + "0." + extension).c_str(), "a");
  bool record = false;
  bool saving = false;
  std::string recordProject;
  std::string listed;
  std::istringstream lines(layout);
  for (std::string line; std::getline(lines, line);) {
    if (line == "record" || line == "record other") {
      record = true;
      recordProject = line == "record" ? projectFile : folder + "other.bqp";
    } else if (line == "saving") {
      saving = true;
    } else if (line.size() > 1 && line[0] == '+') {
      listed += line.substr(1) + "\n";
    } else if (PlainName(line)) {
      WriteFuzzFile(copies + "/", line.c_str(), "a");
    }
  }
  if (record) {
    WriteFuzzFile(copies + "/", commitRecordName,
                  recordProject + "\n" + ProjectTempFile(recordProject) + "\n" + listed);
  }
  WriteFuzzFile(folder, "demo.bqp", saving ? olderProject : project);
  if (saving) WriteFuzzFile(folder, "demo.bqp.saving", project);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static AbortAtAssertionSink sink;
  static TMessageSink* previous = SetMessageSink(&sink);
  (void)previous;
  static const std::string folder = FuzzFolder("project");
  static const std::string documents = [] {
    const std::string made = folder + "documents/";
    mkdir(made.c_str(), 0700);
    for (const char* extension : {"wav", "bqm", "bqy", "bqt", "bqf"})
      WriteFuzzFile(made, (std::string("a.") + extension).c_str(), "a");
    return made;
  }();
  std::string input(reinterpret_cast<const char*>(data), size);
  for (std::size_t at = 0; (at = input.find(documentsNamed, at)) != std::string::npos; at += documents.size())
    input.replace(at, std::strlen(documentsNamed), documents);
  const std::size_t mark = input.find(layoutMark);
  LayOut(folder, input.substr(0, mark),
         mark == std::string::npos ? std::string() : input.substr(mark + std::string(layoutMark).size()));
  const std::string fileName = folder + "demo.bqp";
  FakeProjectFrame frame;
  TProjectManager manager(nullptr);
  manager.SetFrame(&frame);
  std::string error;
  const int result = manager.Read(fileName, error);
  Check(result == 0 || result == 1 || result == 2);
  Check((result == 2) == !error.empty());
  if (result != 1) {
    Check(frame.documents.empty());
    return 0;
  }
  // What was read saves, and the saved project reads again. The stand-in
  // frame opens windows in the reverse of the order it lists them in, so
  // the project read and saved twice more holds the same bytes again.
  const std::string saved = folder + "saved.bqp";
  Check(manager.SaveTo(saved, false));
  const std::string text = ReadFuzzFile(saved);
  FakeProjectFrame again, twice;
  for (FakeProjectFrame* next : {&again, &twice}) {
    manager.SetFrame(next);
    Check(manager.Read(saved, error) == 1);
    Check(manager.SaveTo(saved, false));
  }
  CheckSameText(text, ReadFuzzFile(saved), "project");
  return 0;
}
