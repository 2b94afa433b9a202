// Fuzz target of the project file reader: any bytes, opened as a project
// file (tokenizer, the grammar of the file's version, the walk over a
// recording main window), are refused with a message or read; never a
// crash, a hang, a leak, or an assertion box. A failed read leaves no
// document open; a read one saves, and the saved file reads again.
//
// The seeds name the documents this target writes: a.wav, a.bqm, a.bqy,
// a.bqt and a.bqf in /tmp/brumaphon_project_fuzz_documents/ (File), and the
// saved copies savedProjectWindowFile0 of each kind beside the fuzzed
// project, demo.bqp (TempFile 0), so the road that opens documents is
// fuzzed too. The stand-in frame reads any bytes as a document.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "project/ProjectManager.h"
#include "tests/fuzz/fuzz_files.h"
#include "tests/support/fake_project_frame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static AbortAtAssertionSink sink;
  static TMessageSink* previous = SetMessageSink(&sink);
  (void)previous;
  static const std::string folder = FuzzFolder("/tmp/brumaphon_project_fuzz_");
  static const bool seeded = [] {
    // Every run writes the same documents: runs side by side may share them.
    const std::string documents = "/tmp/brumaphon_project_fuzz_documents/";
    mkdir(documents.c_str(), 0700);
    const std::string copies = folder + "demoTempSaveFiles/";
    mkdir(copies.c_str(), 0700);
    for (const char* extension : {"wav", "bqm", "bqy", "bqt", "bqf"}) {
      WriteFuzzFile(documents, (std::string("a.") + extension).c_str(), "a");
      WriteFuzzFile(copies, (std::string("savedProjectWindowFile0.") + extension).c_str(), "a");
    }
    return true;
  }();
  (void)seeded;
  const std::string fileName = WriteFuzzFile(folder, "demo.bqp", std::string(reinterpret_cast<const char*>(data), size));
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
  // What was read saves, and the saved project reads again.
  const std::string saved = folder + "saved.bqp";
  Check(manager.SaveTo(saved, false));
  FakeProjectFrame again;
  manager.SetFrame(&again);
  Check(manager.Read(saved, error) == 1);
  return 0;
}
