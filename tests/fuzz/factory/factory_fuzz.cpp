// Fuzz target of the factory file reader: any bytes, opened as a factory
// file, are refused with a message or read; never a crash, a hang, a leak or
// an assertion box. A factory that was read is validated and saved, the saved
// file reads again, and from then on every save writes the same text.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "factory/FactoryMainWindow.h"
#include "factory/SntXMLSave.h"
#include "factory/unitSnt.h"
#include "foundation/Files/xmlitem.h"
#include "foundation/Files/xmlwriter.h"
#include "foundation/guialg.h"
#include "tests/fuzz/fuzz_files.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

std::string FileText(TUnitSountory& factory) {
  std::unique_ptr<TXMLComplexElement> root(FactoryToXML(factory));
  return XMLFileText(root.get(), xmlSuffixUnitFact);
}

// Opens the bytes as a factory file; false with a message when they are refused.
bool Open(TUnitSountory& factory, const std::string& bytes, const char* name, std::string& error) {
  factory.FileName = WriteFuzzFile("factory_fuzz", name, bytes);
  return factory.LoadFromFile(error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static AbortAtAssertionSink sink;
  static bool ready = [] {
    SetMessageSink(&sink);
    return true;
  }();
  (void)ready;

  TUnitSountory factory("Factory 1", "");
  std::string error;
  if (!Open(factory, std::string(reinterpret_cast<const char*>(data), size), "fuzzed.bqf", error)) {
    Check(!error.empty());
    return 0;
  }
  std::string message;
  factory.Validate(FactoryMainWindow().NextPassStamp(), message);

  // Saved, it reads again; saved once more, the text stays.
  TUnitSountory once("", ""), twice("", "");
  if (!Open(once, FileText(factory), "once.bqf", error)) {
    std::fprintf(stderr, "a saved factory does not read again: %s\n", error.c_str());
    std::abort();
  }
  const std::string text = FileText(once);
  if (!Open(twice, text, "twice.bqf", error) || FileText(twice) != text) {
    std::fprintf(stderr, "a saved factory does not read back the same: %s\n", error.c_str());
    std::abort();
  }
  return 0;
}
