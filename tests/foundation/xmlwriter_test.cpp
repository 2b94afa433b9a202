/*
 * Checks how a tree of XML elements becomes file text and how that text reaches the disk.
 * XMLFileText gives the expected bytes and WriteXMLFile puts them in a file, which is compared
 * byte for byte or parsed again with a grammar derived from the same tree. The failure tests fill
 * a folder with one old file, make the write fail, and check the message, the old contents and
 * that nothing else was left in the folder.
 */
#include "foundation/Files/xmlwriter.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>

#include "foundation/Files/FileSizeBounds.h"
#include "foundation/Files/xmlalg.h"

namespace {

// Binary mode keeps each "\r\n" as two bytes, which the exact comparisons need. A file that cannot
// be opened gives an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteRaw(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

const std::string xmlDeclaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n";

// A grammar that accepts exactly the shape of the given tree.
TDTDItem* GrammarOf(TXMLItem* item, TDTDItem* empty) {
  if (item->GetKind() == TXMLItem::stringElement) return new TDTDContentText(item->GetElement(), true);
  TDTDItem* content = nullptr;
  for (TXMLItem* c = item->GetFirstChild(); c; c = c->next) {
    TDTDItem* child = GrammarOf(c, empty);
    // Children are joined from the left in document order: a, b, c become Concat(Concat(a, b), c),
    // so the grammar fixes both their number and their sequence.
    content = content ? new TDTDConcat(content, child) : child;
  }
  // All childless elements of a tree share the one empty item that the caller passes in.
  return new TDTDCompound(item->GetElement(), content ? content : empty);
}

// Reads a file back with that grammar; the root of the container, or null.
std::unique_ptr<TXMLComplexElement> ReadBack(const std::string& path, TDTDItem* grammar, std::string& error) {
  std::string version;
  TXMLToken head(path, version, musicFileMaxBytes);
  if (head.GetTokenKind() == xmlTokenError) {
    error = head.GetErrorText();
    return nullptr;
  }
  // The grammar attaches what it builds to an element it is given, so the root that was read ends
  // up as first child of this container.
  auto container = std::make_unique<TXMLComplexElement>("Root");
  TXMLToken* cursor = &head;
  bool fatal = false;
  if (!grammar->BuildXMLTreeOfXMLTokens(container.get(), cursor, error, fatal)) return nullptr;
  return container;
}

std::string RandomText(std::mt19937& rng) {
  // Every byte but those a text cannot keep: a carriage return reads back only
  // before a line feed, and control characters are trimmed off the ends.
  std::uniform_int_distribution<int> length(0, 12), byte(1, 255), pick(0, 9);
  std::string text;
  const int n = length(rng);
  for (int i = 0; i < n; ++i) {
    // Four draws in ten pick from the ten listed characters, which include the ones the writer
    // escapes; otherwise a byte from 1 to 255 is taken, so no zero byte occurs.
    int c = pick(rng) < 4 ? " \t\n<>^%&\"x"[pick(rng)] : byte(rng);
    if (c == '\r') c = 'r';
    text += static_cast<char>(c);
  }
  // The cast matters where char is signed: without it 0xE9 would be negative, count as less than
  // 32 and be cut off. Tabs and line feeds stay, since the writer must preserve them at the ends
  // too.
  while (!text.empty() && static_cast<unsigned char>(text.front()) < 32 && text.front() != '\t' && text.front() != '\n')
    text.erase(0, 1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) < 32 && text.back() != '\t' && text.back() != '\n')
    text.pop_back();
  return text;
}

void Grow(TXMLComplexElement* element, std::mt19937& rng, int depth) {
  // The recursion ends here: an element at depth 5 gets no children, the others get up to four.
  std::uniform_int_distribution<int> children(0, depth > 4 ? 0 : 4), kind(0, 2), name(0, 5);
  const char* names[] = {"A", "Bb", "C1", "d", "Element2", "X"};
  const int n = children(rng);
  for (int i = 0; i < n; ++i) {
    // One child in three is a complex element, which may stay childless; the rest are texts,
    // possibly empty.
    if (kind(rng) == 0) {
      auto* child = new TXMLComplexElement(names[name(rng)]);
      Grow(child, rng, depth + 1);
      element->Add(child);
    } else {
      element->Add(new TXMLStringElement(names[name(rng)], RandomText(rng)));
    }
  }
}

}  // namespace

TEST(XMLWriter, ExampleFileLineByLine) {
  TXMLComplexElement root("A");
  root.Add(new TXMLStringElement("B", "x y<z>"));
  root.Add(new TXMLComplexElement("C"));
  // The DOCTYPE name is the root's name plus the suffix. In the text, a space becomes ^W, <
  // becomes ^S and > becomes ^G, while a complex element without children is closed in its own
  // tag.
  EXPECT_EQ(XMLFileText(&root, "_v1"), xmlDeclaration +
                                           "<!DOCTYPE A_v1 SYSTEM \"A_v1.dtd\">\r\n"
                                           "\r\n"
                                           "<A>\r\n"
                                           "  <B>x^Wy^Sz^G</B>\r\n"
                                           "  <C />\r\n"
                                           "</A>\r\n");
  TXMLComplexElement alone("A");
  EXPECT_EQ(XMLFileText(&alone, "_v1"), xmlDeclaration + "<!DOCTYPE A_v1 SYSTEM \"A_v1.dtd\">\r\n\r\n<A />\r\n");
}

TEST(XMLWriter, TextsNestingAndSuffixes) {
  TXMLComplexElement root("Preferences");
  auto* music = new TXMLComplexElement("Music");
  auto* deeper = new TXMLComplexElement("Deeper");
  // An empty text keeps its pair of tags, unlike a complex element without children, so the two
  // stay distinct in the file.
  deeper->Add(new TXMLStringElement("Empty", ""));
  music->Add(deeper);
  root.Add(music);
  root.Add(new TXMLStringElement("Blank", " "));
  // The caret introduces the escapes and is therefore doubled itself; the percent sign, ampersand
  // and quotes pass unchanged.
  root.Add(new TXMLStringElement("Marks", "50% & \"q\" ^"));
  // A carriage return with line feed and a lone line feed both become ^E, so the file does not
  // record which of them the text had.
  root.Add(new TXMLStringElement("Crlf", "a\r\nb"));
  root.Add(new TXMLStringElement("Lf", "a\nb"));
  // Bytes above 127 are written as they are, in line with the ISO-8859-1 encoding that the
  // declaration names.
  root.Add(new TXMLStringElement("Latin", "\xe9t\xe9"));
  EXPECT_EQ(XMLFileText(&root, xmlSuffixPreferences),
            xmlDeclaration +
                "<!DOCTYPE Preferences_v10_0 SYSTEM \"Preferences_v10_0.dtd\">\r\n\r\n"
                "<Preferences>\r\n"
                "  <Music>\r\n"
                "    <Deeper>\r\n"
                "      <Empty></Empty>\r\n"
                "    </Deeper>\r\n"
                "  </Music>\r\n"
                "  <Blank>^W</Blank>\r\n"
                "  <Marks>50%^W&^W\"q\"^W^^</Marks>\r\n"
                "  <Crlf>a^Eb</Crlf>\r\n"
                "  <Lf>a^Eb</Lf>\r\n"
                "  <Latin>\xe9t\xe9</Latin>\r\n"
                "</Preferences>\r\n");
  // The suffixes are spelled out here because they end up in the DOCTYPE of the files; a changed
  // constant would change what is written.
  const std::pair<std::string, std::string> suffixes[] = {
      {xmlSuffixPreferences, "_v10_0"}, {xmlSuffixProject, "_v10_0"},  {xmlSuffixUnitWave, "_v9_2"},
      {xmlSuffixUnitFact, "_v9_2Plus"}, {xmlSuffixUnitTable, "_v9_3"}, {xmlSuffixUnitMuz, "_v9_2"},
      {xmlSuffixUnitPlay, "_v9_1"},     {xmlSuffixUnitColorPalette1D, "_v3_0"}};
  for (const auto& [constant, text] : suffixes) EXPECT_EQ(constant, text);
}

TEST(XMLWriter, AnyTreeWrittenAndReadBackByteExactly) {
  // The process id keeps test processes that run at the same time off each other's file.
  const std::string path = testing::TempDir() + std::to_string(getpid()) + "_xmlwriter_roundtrip.bqx";
  TDTDItem* empty = new TDTDEmpty();
  // The fixed seed repeats the same trees on each run, so a failing round can be reproduced.
  std::mt19937 rng(7);
  for (int round = 0; round < 200; ++round) {
    TXMLComplexElement root("Root" + std::to_string(round));
    Grow(&root, rng, 0);
    std::string error;
    TDTDItem* grammar = GrammarOf(&root, empty);
    ASSERT_TRUE(WriteXMLFile(&root, path, error, "_v9_3", tableFileMaxBytes, grammar)) << error;
    const std::string first = ReadFile(path);
    EXPECT_EQ(first, XMLFileText(&root, "_v9_3"));
    auto back = ReadBack(path, grammar, error);
    ASSERT_TRUE(back) << error << "\n" << first;
    TXMLComplexElement* readRoot = static_cast<TXMLComplexElement*>(back->GetFirstChild());
    EXPECT_EQ(readRoot->GetLine(), 4);
    // Writing the tree that was read must give the first file again; this compares the two trees
    // without walking them.
    EXPECT_EQ(XMLFileText(readRoot, "_v9_3"), first);
  }
  std::remove(path.c_str());
}

TEST(XMLWriter, ReplacesTheOldFileAndLeavesNoTemporary) {
  const std::string dir = testing::TempDir() + std::to_string(getpid()) + "_xmlwriter_replace";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/file.bqt";
  // The old file is far longer than the new text, so a tail left over from it would show in the
  // comparison below.
  WriteRaw(path, std::string(10000, 'o'));
  namespace fs = std::filesystem;
  // Mode 0640 is set explicitly so that the check below can tell whether the replacement took over
  // the old file's permissions.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  TXMLComplexElement root("UnitTable");
  std::string error;
  ASSERT_TRUE(WriteXMLFile(&root, path, error, xmlSuffixUnitTable, tableFileMaxBytes, GrammarOf(&root, new TDTDEmpty())));
  EXPECT_EQ(ReadFile(path), XMLFileText(&root, xmlSuffixUnitTable));
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // A single entry in the folder means that no temporary file remains beside the target.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
  std::filesystem::remove_all(dir);
}

TEST(XMLWriter, OpenFailureIsReported) {
  TXMLComplexElement root("A");
  std::string error;
  TDTDItem* grammar = GrammarOf(&root, new TDTDEmpty());
  EXPECT_FALSE(WriteXMLFile(&root, "/nonexistent/dir/file.bqp", error, "_v10_0", projectFileMaxBytes, grammar));
  EXPECT_EQ(error, "Operating System cannot open file for writing, maybe the file is readonly.");
  // Cleared so that the second message must come from the second call.
  error.clear();
  EXPECT_FALSE(WriteXMLFile(&root, testing::TempDir(), error, "_v10_0", projectFileMaxBytes, grammar));  // a folder
  EXPECT_EQ(error, "Operating System cannot open file for writing, maybe the file is readonly.");
}

TEST(XMLWriter, WriteFailureIsReportedAndTheOldFileStays) {
  const std::string dir = testing::TempDir() + std::to_string(getpid()) + "_xmlwriter_full";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/file.bqm";
  const std::string old = "old contents\r\n";
  WriteRaw(path, old);
  TXMLComplexElement root("UnitMuz");
  // Each note takes 45 bytes with its indent, escapes and line end, so the file would need about
  // 90000 bytes, well over the limit of 4096 set below.
  for (int i = 0; i < 2000; ++i) root.Add(new TXMLStringElement("Note", "a text to fill the file"));

  // A file size limit makes the writes fail as on a full disk.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default this signal ends the process when a write passes the limit; ignored, it lets the
  // write return an error instead.
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Lowering just the soft limit lets the test raise it again afterwards without privileges.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  const bool ok =
      WriteXMLFile(&root, path, error, xmlSuffixUnitMuz, musicFileMaxBytes, GrammarOf(&root, new TDTDEmpty()));
  // The limit holds for the whole process, so it is lifted before the checks, whose output may
  // itself go to a file.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);

  EXPECT_FALSE(ok);
  EXPECT_EQ(error, "Operating System cannot write the file, maybe the disk is full.");
  EXPECT_EQ(ReadFile(path), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
  std::filesystem::remove_all(dir);
}

// A file that its reader would refuse for its size is not written: the old
// file stays, and the text says how large it would be. At the bound it is
// written, and the reader takes it.
TEST(XMLWriter, AFileLargerThanItsReaderTakesIsNotWritten) {
  const std::string dir = testing::TempDir() + std::to_string(getpid()) + "_xmlwriter_bound";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/file.bqt";
  const std::string old = "old contents\r\n";
  WriteRaw(path, old);
  TXMLComplexElement root("UnitTable");
  root.Add(new TXMLStringElement("Version", "10.0"));
  // The text is built first to learn its exact size, from which both bounds are taken: one byte
  // too small, then just enough.
  const std::string text = XMLFileText(&root, xmlSuffixUnitTable);
  std::string error;
  TDTDItem* grammar = GrammarOf(&root, new TDTDEmpty());
  EXPECT_FALSE(WriteXMLFile(&root, path, error, xmlSuffixUnitTable, text.size() - 1, grammar));
  EXPECT_EQ(error, "The file would hold " + std::to_string(text.size()) + " bytes, more than the " +
                       std::to_string(text.size() - 1) +
                       " bytes that a file of this kind may hold, so it would not open again.");
  EXPECT_EQ(ReadFile(path), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);

  ASSERT_TRUE(WriteXMLFile(&root, path, error, xmlSuffixUnitTable, text.size(), grammar)) << error;
  std::string version;
  TXMLToken head(path, version, text.size());
  EXPECT_NE(head.GetTokenKind(), xmlTokenError) << head.GetErrorText();
  // The suffix in the DOCTYPE is _v9_3, so "10.0" can only come from the Version element.
  EXPECT_EQ(version, "10.0");
  std::filesystem::remove_all(dir);
}
