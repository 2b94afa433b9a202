#include "foundation/Files/xmlreadback.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "foundation/Files/xmlalg.h"

namespace {

// Doc: Version, then Items of an optional Name (empty allowed) and a Note
// (empty refused), then an optional Cell that keeps its bytes.
TDTDItem* Grammar() {
  static TDTDItem* const grammar = [] {
    auto* item = new TDTDCompound("Item", new TDTDConcat(new TDTDOptional(new TDTDContentText("Name", true)),
                                                         new TDTDContentText("Note", false)));
    return new TDTDCompound("Doc",
                            ConcatOfDTDItems(new TDTDContentText("Version", false), new TDTDRepeatMin0(item),
                                             new TDTDOptional(new TDTDContentText("Cell", true, TXMLTextForm::bytes))));
  }();
  return grammar;
}

// A Doc of Items, each given by its name (none when null) and its note.
std::unique_ptr<TXMLComplexElement> Doc(std::initializer_list<std::pair<const char*, std::string>> items) {
  auto root = std::make_unique<TXMLComplexElement>("Doc");
  root->Add(new TXMLStringElement("Version", "1.0"));
  for (const auto& [name, note] : items) {
    auto* item = new TXMLComplexElement("Item");
    if (name != nullptr) item->Add(new TXMLStringElement("Name", name));
    item->Add(new TXMLStringElement("Note", note));
    root->Add(item);
  }
  return root;
}

}  // namespace

// The check names the text, where it stands and why the file could not keep
// it; a tree its reader reads back passes.
TEST(XMLReadBack, ATextThatWouldNotReadBackIsNamedWithItsPlace) {
  const struct {
    const char* what;
    std::unique_ptr<TXMLComplexElement> tree;
    std::string error;  // empty: the tree passes
  } cases[] = {
      {"line breaks, blanks, Latin-1, an empty name", Doc({{"a\rb", " \r\n\xe9"}, {"", "\n"}}), ""},
      {"an empty note", Doc({{"x", "n"}, {"y", ""}}),
       "The text of \"Note\" in \"Item\" 2 (\"y\") cannot be saved: it is empty."},
      {"a note of control characters", Doc({{nullptr, std::string("\0\x01", 2)}}),
       "The text of \"Note\" in \"Item\" cannot be saved: it holds only control characters, which a file cannot "
       "keep."},
      {"a name of control characters, which reads back as the empty name", Doc({{"\x02", "n"}, {"b", "n"}}),
       "The text of \"Name\" in \"Item\" 1 (\"\x02\") cannot be saved: it holds only control characters, which a "
       "file cannot keep."},
      {"a name that ends with one", Doc({{"a", "n"}, {"b", "n"}, {"c\x1f", "n"}}),
       "The text of \"Name\" in \"Item\" 3 (\"c\x1f\") cannot be saved: it begins or ends with a control character, "
       "which a file cannot keep."},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(XMLTextsReadBack(c.tree.get(), Grammar(), error), c.error.empty()) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
}

// A text that could read back otherwise (here a control character) must
// stand in a text element of the grammar, written in the form its reader
// reads; the bytes form keeps control characters. Any other text reads back
// as itself in either form, and whether its element is the grammar's, the
// reader of the bytes written tells.
TEST(XMLReadBack, TheElementAndItsFormAreTheGrammars) {
  const struct {
    TXMLStringElement* element;
    std::string textsError;  // of XMLTextsReadBack
    std::string error;       // of the whole writer's check
  } cases[] = {
      {new TXMLStringElement("Cell", std::string("\0\r\x01", 3), TXMLTextForm::bytes), "", ""},
      {new TXMLStringElement("Cell", "x"), "", ""},
      {new TXMLStringElement("Cell", "x\x01y"),
       "The text of \"Cell\" cannot be saved: it is written in another form than its reader reads.",
       "The text of \"Cell\" cannot be saved: it is written in another form than its reader reads."},
      {new TXMLStringElement("Other", "x\x01y"),
       "The text of \"Other\" cannot be saved: its file has no such text element.",
       "The text of \"Other\" cannot be saved: its file has no such text element."},
      {new TXMLStringElement("Other", "x"), "",
       "The file would not open again: unexpected begin of element \"Other\", expect end of element \"Doc\", at "
       "line 6, column 9."},
  };
  for (const auto& c : cases) {
    auto root = Doc({});
    root->Add(c.element);
    std::string error;
    EXPECT_EQ(XMLTextsReadBack(root.get(), Grammar(), error), c.textsError.empty()) << c.textsError;
    EXPECT_EQ(error, c.textsError);
    std::string text;
    error.clear();
    EXPECT_EQ(WritableXMLFileText(root.get(), "_v1", Grammar(), text, error), c.error.empty()) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

// A tree the check refuses is not written: the old file stays as it was.
TEST(XMLReadBack, TheWriterWritesNoFileTheCheckRefuses) {
  const std::string path = testing::TempDir() + std::to_string(getpid()) + "_xmlreadback.bqx";
  {
    std::ofstream out(path, std::ios::binary);
    out << "old";
  }
  auto refused = Doc({{"x", "\x01"}});
  std::string error;
  EXPECT_FALSE(WriteXMLFile(refused.get(), path, error, "_v1", 1000, Grammar()));
  EXPECT_EQ(error,
            "The text of \"Note\" in \"Item\" (\"x\") cannot be saved: it holds only control characters, which "
            "a file cannot keep.");
  std::string text;
  EXPECT_FALSE(WritableXMLFileText(refused.get(), "_v1", Grammar(), text, error));
  EXPECT_EQ(text, "");
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "old");
  auto kept = Doc({{"x", "\r"}});
  EXPECT_TRUE(WriteXMLFile(kept.get(), path, error, "_v1", 1000, Grammar())) << error;
  std::filesystem::remove(path);
}
