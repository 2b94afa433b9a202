// Feeds any bytes to the XML tokenizer and a small grammar. Whatever the bytes,
// reading must end with a tree or a positioned message; a tree that was read
// must be written and read back to the same file text, or refused at its save
// for an empty text where the grammar wants one.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/Files/xmlalg.h"
#include "foundation/guialg.h"

namespace {

// Assertion boxes would mean a programming error: stop at once.
class AbortSink : public TMessageSink {
 public:
  void ShowMessage(const std::string&, const std::string&, TMessageIcon) override { std::abort(); }
};

TDTDCompound* Grammar() {
  static TDTDCompound* root = [] {
    auto* empty = new TDTDEmpty();
    auto* version = new TDTDContentText("Version", false);
    auto* name = new TDTDContentText("Name", true);
    auto* cell = new TDTDContentText("Cell", true, TXMLTextForm::bytes);  // keeps its bytes
    auto* row = new TDTDCompound("Row", new TDTDOptional(ConcatOfDTDItems(cell, new TDTDOptional(cell))));
    auto* a = new TDTDCompound("A", new TDTDRepeatMin0(row));
    auto* b = new TDTDCompound("B", new TDTDRepeatMin1(row));
    auto* mark = new TDTDCompound("Mark", empty);
    auto* n0 = new TDTDCompound("N", empty);
    auto* n1 = new TDTDCompound("N", new TDTDOptional(n0));
    auto* n2 = new TDTDCompound("N", new TDTDChoice(n1, mark));
    auto* item = new TDTDCompound("Item", new TDTDChoice(new TDTDConcat(name, mark), new TDTDConcat(name, n2)));
    return new TDTDCompound(
        "Doc", ConcatOfDTDItems(version, new TDTDOptional(new TDTDConcat(name, new TDTDChoice(a, b))),
                                new TDTDRepeatMin0(item), new TDTDOptional(mark)));
  }();
  return root;
}

// Tokenises and validates; the file's root element or null.
TXMLComplexElement* Read(const std::string& bytes, TXMLComplexElement& container) {
  std::string version = "none";
  TXMLInput input(bytes);
  TXMLToken head(input, version);
  if (head.GetTokenKind() == xmlTokenError) {
    if (head.GetErrorText().find(" found in line ") == std::string::npos) std::abort();
    return nullptr;
  }
  TXMLToken* cursor = &head;
  std::string error;
  bool fatal = false;
  if (!Grammar()->BuildXMLTreeOfXMLTokens(&container, cursor, error, fatal)) {
    if (error.find(" at line ") == std::string::npos && error.find("Try choices(") == std::string::npos) std::abort();
    return nullptr;
  }
  return static_cast<TXMLComplexElement*>(container.GetFirstChild());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static AbortSink sink;
  SetMessageSink(&sink);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  TXMLComplexElement container("Root");
  TXMLComplexElement* root = Read(bytes, container);
  if (!root) return 0;
  // Whatever was read, the writer writes, and it reads back the same; but a
  // text of control characters alone, which earlier files hold, is read as
  // the empty text, and its save is refused where the grammar wants a text.
  std::string written, error;
  if (!WritableXMLFileText(root, "_v1", Grammar(), written, error)) {
    if (error.find(" cannot be saved: it is empty.") == std::string::npos) std::abort();
    return 0;
  }
  TXMLComplexElement again("Root");
  TXMLComplexElement* back = Read(written, again);
  if (!back || XMLFileText(back, "_v1") != written) std::abort();
  return 0;
}
