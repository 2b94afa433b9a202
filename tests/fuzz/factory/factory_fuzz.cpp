// Fuzz target of the factory file reader: any bytes, opened as a factory
// file, are refused with a message or read; never a crash, a hang, a leak or
// an assertion box. A factory that was read is validated and saved, the saved
// file reads again, and from then on every save writes the same text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "factory/FactoryMainWindow.h"
#include "factory/SntXMLGrammar.h"
#include "factory/SntXMLSave.h"
#include "factory/unitSnt.h"
#include "foundation/Files/dtditem.h"
#include "foundation/Files/xmlitem.h"
#include "foundation/Files/xmlwriter.h"
#include "foundation/guialg.h"
#include "tests/fuzz/fuzz_files.h"

namespace {

std::string Folder() {
  static const std::string folder = FuzzFolder("factory");
  return folder;
}

std::string FileText(TUnitSountory& factory) {
  std::unique_ptr<TXMLComplexElement> root(FactoryToXML(factory));
  return WrittenFileText(root.get(), xmlSuffixUnitFact, UnitFactGrammarOfVersion("10.0"), "factory");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  AbortAtAssertionBoxes();

  TUnitSountory factory("Factory 1", "");
  std::string error;
  if (!OpenFuzzFile(factory, Folder(), "fuzzed.bqf", std::string(reinterpret_cast<const char*>(data), size), error)) {
    Check(!error.empty());
    return 0;
  }
  std::string message;
  factory.Validate(FactoryMainWindow().NextPassStamp(), message);

  // Saved, it reads again; saved once more, the text stays.
  CheckSavedFileReadsBack(factory, [](auto& document) { return FileText(document); }, Folder(), "factory");
  return 0;
}
