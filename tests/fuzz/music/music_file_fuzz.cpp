// Fuzz target of the music file reader: any bytes, opened as a music file
// (tokenizer, the grammar of the file's version, the reader), are refused
// with a message or read; never a crash, a hang, a leak, a fatal assertion
// or an assertion box. Music that was read is painted whole and hit-tested
// (a paint walks it bar by bar), then saved: the saved file reads again and
// saves to the same bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/model/Pref.h"
#include "foundation/Files/xmlitem.h"
#include "foundation/Files/xmlwriter.h"
#include "foundation/guialg.h"
#include "music/MuzDrawContext.h"
#include "music/MuzPaint.h"
#include "music/MuzXMLSave.h"
#include "music/unitmuz.h"
#include "music/unitmuzWindow.h"

namespace {

class Sink : public TMessageSink {
 public:
  void ShowMessage(const std::string& text, const std::string& caption, TMessageIcon) override {
    if (caption == "Assertion failed") {
      std::fprintf(stderr, "%s\n", text.c_str());
      std::abort();
    }
  }
};

std::string Folder() {
  static std::string folder = [] {
    char name[] = "/tmp/brumaphon_music_file_fuzz_XXXXXX";
    if (mkdtemp(name) == nullptr) std::abort();
    return std::string(name) + "/";
  }();
  return folder;
}

std::string FileText(const TUnitMuz& doc) {
  std::unique_ptr<TXMLComplexElement> root(BuildXMLTreeOfUnitMuz(doc));
  return XMLFileText(root.get(), xmlSuffixUnitMuz);
}

// Opens the bytes as a music file; false with a message when they are refused.
bool Open(TUnitMuz& doc, const std::string& bytes, const char* name, std::string& error) {
  doc.FileName = Folder() + name;
  if (std::FILE* f = std::fopen(doc.FileName.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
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
  static Sink sink;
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

  // Written, read and written again: the same bytes.
  const std::string text = FileText(doc);
  TUnitMuz again("Music 2", "", &pref);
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
