// Fuzz target of the project file reader: any bytes, opened as a project
// file (tokenizer, the grammar of the file's version, the walk over a
// recording main window), are refused with a message or read; never a
// crash, a hang, a leak, or an assertion box. A failed read leaves no
// document open; a read one saves, and the saved file reads again.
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
  // A document the walk may name by this file.
  static const bool seeded = !WriteFuzzFile(folder, "a.bqm", "a").empty();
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
