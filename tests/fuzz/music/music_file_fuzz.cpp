// Fuzz target of the music file reader: any bytes, opened as a music file
// (tokenizer, the grammar of the file's version, the reader), are refused
// with a message or read; never a crash, a hang, a leak, a fatal assertion
// or an assertion box. Music that was read is painted whole and hit-tested
// (a paint walks it bar by bar), then saved: the saved file reads again and
// saves to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "document/Pref.h"
#include "foundation/Files/dtditem.h"
#include "foundation/Files/xmlitem.h"
#include "foundation/Files/xmlwriter.h"
#include "foundation/guialg.h"
#include "music/MuzDrawContext.h"
#include "music/MuzPaint.h"
#include "music/MuzXMLGrammar.h"
#include "music/MuzXMLSave.h"
#include "music/unitmuz.h"
#include "music/unitmuzWindow.h"
#include "tests/fuzz/fuzz_files.h"

namespace {

std::string FileText(const TUnitMuz& doc) {
  std::unique_ptr<TXMLComplexElement> root(BuildXMLTreeOfUnitMuz(doc));
  return WrittenFileText(root.get(), xmlSuffixUnitMuz, MuzGrammarOfVersion("10.0"), "music");
}

// Opens the bytes as a music file; false with a message when they are refused.
bool Open(TUnitMuz& doc, const std::string& bytes, const char* name, std::string& error) {
  static const std::string folder = FuzzFolder("music_file");
  doc.FileName = WriteFuzzFile(folder, name, bytes);
  TMDIChildMuzInitProps props;
  return doc.LoadFromFile(error, props);
}

void Paint(TUnitMuz& doc, TPrefMusic& pref) {
  TMuzNullCanvas canvas;
  TMuzDrawContext context(canvas);
  context.ClientRect = {0, 0, 1600, 1000};
  context.SelectedSymbol = doc.GetSelectedSymbol();
  context.PrefMusic = &pref;
  PaintMusic(doc.GetMuzData(), context, 0, 0);
  HitTestMusic(doc.GetMuzData(), 400, 300);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static AbortAtAssertionSink sink;
  static TPrefMusic pref;
  static bool ready = [] {
    SetMessageSink(&sink);
    return true;
  }();
  (void)ready;

  TUnitMuz doc("Music 1", "", &pref);
  std::string error;
  if (!Open(doc, std::string(reinterpret_cast<const char*>(data), size), "fuzzed.bqm", error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  Paint(doc, pref);

  // Written, read and written again: the same bytes. The document read again
  // starts under the name the first had (which a file of a name of control
  // characters alone, read as none, leaves it).
  const std::string text = FileText(doc);
  TUnitMuz again(doc.Name, "", &pref);
  if (!Open(again, text, "again.bqm", error)) {
    std::fprintf(stderr, "saved music does not read again: %s\n", error.c_str());
    std::abort();
  }
  if (FileText(again) != text) {
    std::fprintf(stderr, "saved music does not read back the same\n");
    std::abort();
  }
  return 0;
}
