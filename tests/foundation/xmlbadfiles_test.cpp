// Bad files through the whole reading path: file, token list, grammar. Each
// must end in its positioned message, never in a crash or a hang.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "foundation/Files/FileSizeBounds.h"
#include "foundation/Files/xmlalg.h"

namespace {

const std::string header =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<!DOCTYPE Doc_v1 SYSTEM \"Doc_v1.dtd\">\r\n\r\n";

// Built once on first use and kept until the process ends, so the cases share one grammar. A Doc
// holds a Version, any number of Rows, then possibly an N, which may hold one more N that must be
// empty.
TDTDCompound* DocGrammar() {
  static TDTDCompound* doc = [] {
    auto* empty = new TDTDEmpty();
    auto* row = new TDTDCompound("Row", new TDTDContentText("Cell", true));
    auto* inner = new TDTDCompound("N", new TDTDOptional(new TDTDCompound("N", empty)));
    return new TDTDCompound("Doc", ConcatOfDTDItems(new TDTDContentText("Version", false),
                                                    new TDTDRepeatMin0(row), new TDTDOptional(inner)));
  }();
  return doc;
}

// Reads a file as a reader does; "ok" or the message.
std::string ReadFile(const std::string& bytes) {
  // The process id keeps test processes that run side by side from overwriting each other's file.
  const std::string path = testing::TempDir() + std::to_string(getpid()) + "_xmlbadfile.bqx";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  std::string version = "caller";
  TXMLToken head(path, version, musicFileMaxBytes);
  // Removed before the grammar runs, so no return path leaves the file behind and the token list
  // has to manage without it from here on.
  std::remove(path.c_str());
  // Errors in the characters end here; errors in the order of elements come from the grammar
  // below.
  if (head.GetTokenKind() == xmlTokenError) return head.GetErrorText();
  TXMLComplexElement container("Root");
  // The cursor points into the local token list, so head has to stay alive while the tree is
  // built.
  TXMLToken* cursor = &head;
  std::string error;
  bool fatal = false;
  return DocGrammar()->BuildXMLTreeOfXMLTokens(&container, cursor, error, fatal) ? "ok" : error;
}

}  // namespace

TEST(XMLBadFiles, EachGivesItsPositionedMessage) {
  const std::string good = header + "<Doc>\r\n  <Version>10.0</Version>\r\n  <Row><Cell>1</Cell></Row>\r\n</Doc>\r\n";
  std::string deep;
  for (int i = 0; i < 200000; ++i) deep += "<N>";
  struct Case {
    std::string what, bytes, message;
  };
  // In the deep nesting row the first 25 characters are followed by N tags of 3 each. The grammar
  // permits two, so the third is refused at 25 + 9 = column 34, however many follow. The garbage
  // row passes its length of 6 explicitly, as the string would otherwise end at its zero byte.
  const Case cases[] = {
      {"good", good, "ok"},
      {"empty file", "", "unexpected end-of-file, expect begin of element \"Doc\", at line 3, column 0."},
      {"header only", header, "unexpected end-of-file, expect begin of element \"Doc\", at line 4, column 0."},
      {"truncated in a tag", good.substr(0, good.size() - 12), "unexpected end-of-file  found in line 6, column 25."},
      {"truncated in a text", good.substr(0, header.size() + 20), "unexpected end-of-file  found in line 5, column 13."},
      {"truncated between elements", good.substr(0, header.size() + 35),
       "unexpected end-of-file, expect begin of element \"Row\", at line 6, column 1."},
      {"binary garbage", header + std::string("\x00\xff\x7f<\x80>", 6), std::string("unexpected '\x80' found in line 4, column 5.")},
      {"garbage after the header", header + "\x89PNG\r\n\x1a\n", "unexpected end-of-file  found in line 6, column 0."},
      {"unterminated tag", header + "<Doc\r\n<Version>", "unexpected '<' found in line 5, column 1."},
      {"unterminated end tag", header + "<Doc><Version>1</Version></Doc", "unexpected end-of-file  found in line 4, column 30."},
      {"deep nesting", header + "<Doc><Version>1</Version>" + deep,
       "unexpected begin of element \"N\", expect end of element \"N\", at line 4, column 34."},
      {"very long name", header + "<" + std::string(100000, 'D') + ">",
       "unexpected begin of element \"" + std::string(100000, 'D') +
           "\", expect begin of element \"Doc\", at line 4, column 100002."},
      {"very long text", header + "<Doc><Version>" + std::string(1000000, 'v') + "</Version>", 
       "unexpected end-of-file, expect begin of element \"Row\", at line 4, column 1000024."},
      {"text instead of the root", header + "hello<Doc/>",
       "unexpected text \"hello\", expect begin of element \"Doc\", at line 4, column 6."},
      {"attribute", header + "<Doc v=\"1\">", "unexpected 'v' found in line 4, column 6."},
      {"comment", header + "<!-- note --><Doc/>", "unexpected '!' found in line 4, column 2."},
      {"wrong root", header + "<Prefs>", "unexpected begin of element \"Prefs\", expect begin of element \"Doc\", at line 4, column 7."},
      {"mismatched end", header + "<Doc><Version>1</Vers>", "end of element \"Vers\" does not match begin of element \"Version\", at line 4, column 22."},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadFile(c.bytes), c.message) << c.what;
}
