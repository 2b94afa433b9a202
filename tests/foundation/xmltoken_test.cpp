#include "foundation/Files/xmltoken.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "foundation/Files/FileSizeBounds.h"
#include "foundation/Files/xmlescape.h"
#include "tests/support/recording_sink.h"

namespace {

const std::string header = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<!DOCTYPE A_v1 SYSTEM \"A_v1.dtd\">\r\n";

// The tokens of a file as one line: kind, name or text, and position of each.
std::string Tokens(const std::string& file, std::string* version = nullptr) {
  std::string v = "keep";
  TXMLInput input(file);
  TXMLToken head(input, version ? *version : v);
  if (head.GetTokenKind() == xmlTokenError) return "error: " + head.GetErrorText();
  std::string out;
  for (const TXMLToken* t = head.next; t; t = t->next) {
    if (!out.empty()) out += ' ';
    switch (t->GetTokenKind()) {
      case xmlTokenAttr: out += "T'" + t->GetText() + "'"; break;
      case xmlTokenBegin: out += "B" + t->GetName(); break;
      case xmlTokenEnd: out += "E" + t->GetName(); break;
      case xmlTokenEmpty: out += "M" + t->GetName(); break;
      case xmlTokenEOF: out += "EOF"; break;
      default: out += "?"; break;
    }
    out += "@" + std::to_string(t->GetLine()) + ":" + std::to_string(t->GetColumn());
  }
  return out;
}

}  // namespace

TEST(XMLToken, TokensAndPositions) {
  struct Case {
    std::string body, tokens;
  };
  const Case cases[] = {
      {"", "EOF@3:0"},
      {"<A>\r\n</A>\r\n", "BA@3:3 EA@4:4 EOF@5:0"},
      {"<A>\n  <B>x</B>\n</A>", "BA@3:3 BB@4:5 T'x'@4:7 EB@4:10 EA@5:4 EOF@5:4"},
      {"< A >< A>\t<A\n>", "BA@3:5 BA@3:9 BA@4:1 EOF@4:1"},
      {"<A/><A /><A/ >", "MA@3:4 MA@3:9 MA@3:14 EOF@3:14"},
      {"</ A >", "EA@3:6 EOF@3:6"},
      {"<1A>", "B1A@3:4 EOF@3:4"},
      {"<T>  x  y  </T>", "BT@3:3 T'x  y'@3:12 ET@3:15 EOF@3:15"},
      {"<T>a\r\nb\tc\rd</T>", "BT@3:3 T'a b c d'@4:6 ET@4:9 EOF@4:9"},
      {"<T>50% & \"q\" ^W \x01\xe9\xff</T>", "BT@3:3 T'50% & \"q\" ^W \x01\xe9\xff'@3:20 ET@3:23 EOF@3:23"},
      {"<T>/</T>", "BT@3:3 T'/'@3:5 ET@3:8 EOF@3:8"},
      // A control character between tags is text that trims to nothing.
      {"<A>\x01</A>", "BA@3:3 T''@3:5 EA@3:8 EOF@3:8"},
  };
  for (const Case& c : cases) EXPECT_EQ(Tokens(header + c.body), c.tokens) << c.body;
}

TEST(XMLToken, LexicalErrorsNameCharacterLineAndColumn) {
  struct Case {
    std::string body, message;
  };
  const Case cases[] = {
      {"\r\n<A b>", "unexpected 'b' found in line 4, column 4."},
      {"<A_B>", "unexpected '_' found in line 3, column 3."},
      {"<A b=\"1\">", "unexpected 'b' found in line 3, column 4."},
      {"<T>a>b</T>", "unexpected '>' found in line 3, column 5."},
      {">", "unexpected '>' found in line 3, column 1."},
      {"<A", "unexpected end-of-file  found in line 3, column 2."},
      {"<A>\ntext", "unexpected end-of-file  found in line 4, column 4."},
      {"<A>\n", "BA@3:3 EOF@4:0"},
      {"<>", "unexpected '>' found in line 3, column 2."},
      {"<<", "unexpected '<' found in line 3, column 2."},
      {"<!-- c -->", "unexpected '!' found in line 3, column 2."},
      {"<?x?>", "unexpected '?' found in line 3, column 2."},
      {"<A/B>", "unexpected 'B' found in line 3, column 4."},
      {"</A/>", "unexpected '/' found in line 3, column 4."},
      {"</A B>", "unexpected 'B' found in line 3, column 5."},
      {"</>", "unexpected '>' found in line 3, column 3."},
      {"<A x>", "unexpected 'x' found in line 3, column 4."},
      {"</", "unexpected end-of-file  found in line 3, column 2."},
      {std::string("<\0>", 3), std::string("unexpected '\0' found in line 3, column 2.", 41)},
  };
  for (const Case& c : cases) {
    const std::string got = Tokens(header + c.body);
    if (c.message.rfind("BA", 0) == 0) {
      EXPECT_EQ(got, c.message) << c.body;
    } else {
      EXPECT_EQ(got, "error: " + c.message) << c.body;
    }
  }
}

TEST(XMLToken, HeaderLinesAreSkippedUpTo98Characters) {
  EXPECT_EQ(Tokens("anything at all < >\nsecond line\n<A/>"), "MA@3:4 EOF@3:4");
  // A header line longer than 98 characters leaves its rest to the tokenizer.
  // Here both skips eat the first line, whose end is tokenised with the second line.
  const std::string longLine = std::string(2 * 98, 'x') + "<B/>\n";
  EXPECT_EQ(Tokens(longLine + "second\n<A/>"), "MB@3:4 T'second'@5:1 MA@5:4 EOF@5:4");
  EXPECT_EQ(Tokens("only one line"), "EOF@3:0");
  EXPECT_EQ(Tokens(header), "EOF@3:0");
}

TEST(XMLToken, LastVersionTextWins) {
  std::string version = "9.0";
  Tokens(header + "<Root>\r\n<Version>10.0</Version>\r\n</Root>\r\n", &version);
  EXPECT_EQ(version, "10.0");
  version = "9.0";
  Tokens(header + "<Root><Version> 1 </Version><A><Version>2^W3</Version></A></Root>", &version);
  EXPECT_EQ(version, "2^W3");
  version = "9.0";
  Tokens(header + "<Root><Version/><X>1</X></Root>", &version);
  EXPECT_EQ(version, "9.0");
}

TEST(XMLToken, FailedListKeepsOnlyTheHead) {
  std::string version;
  TXMLInput input(header + "<A><B>x</B><C");
  TXMLToken head(input, version);
  EXPECT_EQ(head.GetTokenKind(), xmlTokenError);
  EXPECT_EQ(head.GetErrorText(), "unexpected end-of-file  found in line 3, column 13.");
  EXPECT_EQ(head.next, nullptr);
  EXPECT_EQ(head.GetLine(), 0);
}

TEST(XMLToken, FilesFromDisk) {
  std::string version = "v";
  TXMLToken missing("/nonexistent/dir/file.bqc", version, preferencesFileMaxBytes);
  EXPECT_EQ(missing.GetTokenKind(), xmlTokenError);
  EXPECT_EQ(missing.GetErrorText(), "cannot open file.");
  EXPECT_EQ(missing.next, nullptr);
  // What is no regular file is refused before a byte is read: the device
  // would never end, the pipe would wait for a writer.
  const std::pair<const char*, const char*> notFiles[] = {
      {"/tmp", "cannot open file: it is a folder, not a file."},
      {"/dev/zero", "cannot open file: it is a device, not a file."},
  };
  for (const auto& [path, text] : notFiles) {
    TXMLToken notAFile(path, version, preferencesFileMaxBytes);
    EXPECT_EQ(notAFile.GetTokenKind(), xmlTokenError);
    EXPECT_EQ(notAFile.GetErrorText(), text);
  }

  const std::string path = testing::TempDir() + std::to_string(getpid()) + "_xmltoken_test.bqc";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  const std::string body = header + "\r\n<Root>\r\n  <Version>10.0</Version>\r\n</Root>\r\n";
  std::fwrite(body.data(), 1, body.size(), f);
  std::fclose(f);
  TXMLToken head(path, version, preferencesFileMaxBytes);
  EXPECT_EQ(head.GetTokenKind(), xmlTokenUnknown);
  EXPECT_EQ(version, "10.0");
  ASSERT_NE(head.next, nullptr);
  EXPECT_EQ(head.next->GetName(), "Root");
  EXPECT_EQ(head.next->GetLine(), 4);

  // A file up to its kind's bound is read; one byte more is refused unread.
  TXMLToken atTheBound(path, version, body.size());
  EXPECT_EQ(atTheBound.GetTokenKind(), xmlTokenUnknown);
  version = "v";
  TXMLToken aboveTheBound(path, version, body.size() - 1);
  EXPECT_EQ(aboveTheBound.GetTokenKind(), xmlTokenError);
  EXPECT_EQ(aboveTheBound.GetErrorText(), "cannot open file: it holds " + std::to_string(body.size()) +
                                              " bytes, more than the " + std::to_string(body.size() - 1) +
                                              " bytes that a file of this kind may hold.");
  EXPECT_EQ(aboveTheBound.next, nullptr);
  EXPECT_EQ(version, "v");
  std::remove(path.c_str());
}

TEST(XMLToken, LongListsAndLongNamesAreReadAndDeleted) {
  std::string body;
  for (int i = 0; i < 300000; ++i) body += "<A/>";
  body += "<" + std::string(1 << 20, 'N') + ">" + std::string(1 << 20, 't');
  std::string version;
  TXMLInput input(header + body);
  TXMLToken head(input, version);  // ends in an error at end of file inside the text
  EXPECT_EQ(head.GetErrorText(), "unexpected end-of-file  found in line 3, column " +
                                     std::to_string(300000 * 4 + (1 << 20) + 2 + (1 << 20)) + ".");
  TXMLInput good(header + std::string(body, 0, 300000 * 4));
  TXMLToken list(good, version);
  int n = 0;
  for (const TXMLToken* t = list.next; t; t = t->next) ++n;
  EXPECT_EQ(n, 300001);
}

TEST(XMLToken, WrongMemberShowsTheAssertionBox) {
  RecordingSink sink;
  std::string version;
  TXMLInput input(header + "<A>");
  TXMLToken head(input, version);
  EXPECT_EQ(head.next->GetText(), "");
  EXPECT_EQ(head.next->GetErrorText(), "");
  EXPECT_EQ(head.next->GetName(), "A");
  const auto boxes = sink.messages();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].text.find("\"TokenKind == xmlTokenAttr\""), std::string::npos);
  EXPECT_NE(boxes[1].text.find("\"TokenKind == xmlTokenError\""), std::string::npos);
  head.next->next->GetName();
  ASSERT_EQ(sink.messages().size(), 3u);
  EXPECT_NE(sink.messages()[2].text.find(
                "\"TokenKind == xmlTokenBegin || TokenKind == xmlTokenEnd || TokenKind == xmlTokenEmpty\""),
            std::string::npos);
}

TEST(XMLEscape, CaretSequences) {
  EXPECT_EQ(UnescapeXMLText("a^Wb^S^G^^"), "a b<>^");
  EXPECT_EQ(UnescapeXMLText("^E"), "\r\n");
  EXPECT_EQ(UnescapeXMLText("^T50%&"), "\t50%&");
  EXPECT_EQ(UnescapeXMLText("^x^e"), "^x^e");
  EXPECT_EQ(UnescapeXMLText("end^"), "end^");  // a trailing caret is kept, nothing read past the text
  EXPECT_EQ(UnescapeXMLText("^"), "^");
  // A caret and two digits is no sequence of this form, whatever they are.
  EXPECT_EQ(UnescapeXMLText("^01x^1F^00^0A"), "^01x^1F^00^0A");
  EXPECT_EQ(EscapeXMLText("x y<z>\t^a\r\nb\nc%&\""), "x^Wy^Sz^G^T^^a^Eb^Ec%&\"");
  EXPECT_EQ(EscapeXMLText(""), "");
  // A line break of any form is one ^E.
  EXPECT_EQ(EscapeXMLText("a\rb\r\r\n\n"), "a^Eb^E^E^E");
}

// What each form keeps of a text and what comes back when it is read again:
// a line break of any form comes back as CR LF in the lines form; control
// characters at the ends are trimmed off by the tokenizer, so a text that
// begins or ends with one cannot be kept; and the empty text only where the
// element takes it.
TEST(XMLEscape, WhatATextElementKeeps) {
  const std::string onlyControl = "it holds only control characters, which a file cannot keep";
  const std::string atEnds = "it begins or ends with a control character, which a file cannot keep";
  const struct {
    std::string text;
    std::string linesRead;     // XMLTextAsRead in the lines form
    std::string linesRefusal;  // XMLTextRefusal in the lines form, the empty text refused
    std::string linesRefusalEmptyAllowed;
    std::string bytesRefusal;  // the bytes form, the empty text refused
  } cases[] = {
      {"", "", "it is empty", "", "it is empty"},
      {"\r", "\r\n", "", "", ""},
      {"\r\r\r", "\r\n\r\n\r\n", "", "", ""},
      {"\r\n", "\r\n", "", "", ""},
      {"\n", "\r\n", "", "", ""},
      {"a\rb", "a\r\nb", "", "", ""},
      {std::string("\0", 1), "", onlyControl, onlyControl, ""},
      {std::string("\0\0\0", 3), "", onlyControl, onlyControl, ""},
      {"\x01\x1b\x1f", "", onlyControl, onlyControl, ""},
      {"\x01x", "x", atEnds, atEnds, ""},
      {"x\x7f\x1f", "x\x7f", atEnds, atEnds, ""},
      {std::string("a\0\x01" "b", 4), std::string("a\0\x01" "b", 4), "", "", ""},
      {"   ", "   ", "", "", ""},
      {"\t", "\t", "", "", ""},
      {"\xe9\xa0\xff\x80", "\xe9\xa0\xff\x80", "", "", ""},
      {" ^01 <x> ", " ^01 <x> ", "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(XMLTextAsRead(c.text, TXMLTextForm::lines), c.linesRead) << c.text;
    EXPECT_EQ(XMLTextRefusal(c.text, TXMLTextForm::lines, false), c.linesRefusal) << c.text;
    EXPECT_EQ(XMLTextRefusal(c.text, TXMLTextForm::lines, true), c.linesRefusalEmptyAllowed) << c.text;
    EXPECT_EQ(XMLTextRefusal(c.text, TXMLTextForm::bytes, false), c.bytesRefusal) << c.text;
    EXPECT_EQ(XMLTextAsRead(c.text, TXMLTextForm::bytes), c.text) << c.text;
    // A text that can be kept reads back as kept, and the reader's text is kept as it is.
    if (c.linesRefusalEmptyAllowed.empty()) {
      EXPECT_EQ(c.linesRead, XMLTextAsKept(c.text, TXMLTextForm::lines)) << c.text;
      EXPECT_EQ(XMLTextAsRead(c.linesRead, TXMLTextForm::lines), c.linesRead) << c.text;
    }
  }
}

// Texts that keep their bytes: a line break of either form, a lone carriage
// return and the control characters come back as they were; the sequences
// they use are none that older files hold.
TEST(XMLEscape, TextsThatKeepTheirBytes) {
  const struct {
    std::string text, escaped;
  } cases[] = {
      {"two\r\nlines", "two^Elines"},
      {"two\nlines", "two^0Alines"},
      {"a lone\rreturn", "a^Wlone^0Dreturn"},
      {"\r\r\n\n\r", "^0D^E^0A^0D"},
      {std::string("\x01\x1f\0x", 4), "^01^1F^00x"},
      {"\t x^0A<>", "^T^Wx^^0A^S^G"},
      {"\x7f\xe9%&", "\x7f\xe9%&"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EscapeXMLText(c.text, TXMLTextForm::bytes), c.escaped);
    EXPECT_EQ(UnescapeXMLText(c.escaped, TXMLTextForm::bytes), c.text) << c.escaped;
  }
  for (int b = 0; b < 256; ++b) {
    const std::string text = std::string("<") + static_cast<char>(b) + "^" + static_cast<char>(b);
    const std::string escaped = EscapeXMLText(text, TXMLTextForm::bytes);
    for (char c : escaped) EXPECT_GT(static_cast<unsigned char>(c), 32) << b;
    EXPECT_EQ(UnescapeXMLText(escaped, TXMLTextForm::bytes), text) << b;
  }
  // Carets of older files that are no such sequence stay as they are.
  EXPECT_EQ(UnescapeXMLText("^0x^1G^2A^0", TXMLTextForm::bytes), "^0x^1G^2A^0");
}
