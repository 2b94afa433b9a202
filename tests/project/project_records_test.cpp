// The records a save keeps beside the copies: a commit record reads back as
// written whatever bytes the project's name holds, one changed bit anywhere
// makes it damaged, and records of the older forms still read; the owner
// record keeps the name's bytes; the content checksum tells any one changed
// byte and does not depend on how the bytes were handed to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/Files/ContentChecksum.h"
#include "project/ProjectRecords.h"

namespace {

TCommitRecord Record(const std::string& name) {
  TCommitRecord record;
  record.projectLine = "../" + name;
  record.tempLine = record.projectLine + ".saving";
  record.textSize = 978;
  record.textChecksum = 0x5fe7f85786dea70eull;
  record.copies = {{"newProjectWindowFile0.bqt", 1, 0xeb4499f15f1586e2ull},
                   {"newProjectWindowFile1.wav", 11083, 0x0123456789abcdefull},
                   {"newProjectWindowFile1.bqw", 0, 0}};
  return record;
}

void ExpectSame(const TCommitRecord& read, const TCommitRecord& written) {
  EXPECT_EQ(read.form, TCommitRecord::currentForm);
  EXPECT_EQ(read.projectLine, written.projectLine);
  EXPECT_EQ(read.tempLine, written.tempLine);
  EXPECT_EQ(read.textSize, written.textSize);
  EXPECT_EQ(read.textChecksum, written.textChecksum);
  ASSERT_EQ(read.copies.size(), written.copies.size());
  for (std::size_t i = 0; i < read.copies.size(); ++i) {
    EXPECT_EQ(read.copies[i].name, written.copies[i].name);
    EXPECT_EQ(read.copies[i].size, written.copies[i].size);
    EXPECT_EQ(read.copies[i].checksum, written.copies[i].checksum);
  }
}

TEST(ProjectRecords, ACommitRecordReadsBackAsWrittenWhateverTheNameHolds) {
  for (const std::string& name : std::vector<std::string>{"song.bqp", "song.bqp ", "song.bqp\t", "song.bqp\r",
                                                          "my song 100%.bqp", "line\nbreak.bqp",
                                                          std::string("nul\0.bqp", 8), "\xe9t\xe9.bqp"}) {
    SCOPED_TRACE(name);
    const TCommitRecord written = Record(name);
    const std::string text = written.Text();
    TCommitRecord read;
    ASSERT_TRUE(read.Read(text)) << text;
    ExpectSame(read, written);
    // Line ends of another system change nothing.
    std::string crlf;
    for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    ASSERT_TRUE(read.Read(crlf));
    ExpectSame(read, written);
  }
}

TEST(ProjectRecords, AnyOneChangedBitMakesACommitRecordDamaged) {
  const std::string text = Record("song.bqp ").Text();
  TCommitRecord read;
  for (std::size_t at = 0; at < text.size(); ++at) {
    for (int bit = 0; bit < 8; ++bit) {
      std::string changed = text;
      changed[at] = static_cast<char>(changed[at] ^ (1 << bit));
      EXPECT_FALSE(read.Read(changed)) << "byte " << at << ", bit " << bit;
    }
  }
  // Cut short at any line, or a line left out, it is no whole record either.
  for (std::size_t end = text.find('\n'); end + 1 < text.size(); end = text.find('\n', end + 1))
    EXPECT_FALSE(read.Read(text.substr(0, end + 1))) << end;
  const std::size_t line = text.find("newProjectWindowFile1.wav");
  EXPECT_FALSE(read.Read(text.substr(0, line) + text.substr(text.find('\n', line) + 1)));
}

TEST(ProjectRecords, RecordsOfTheOlderFormsStillRead) {
  const struct {
    const char* what;
    std::string text;
    int form;
    std::string project;
    std::size_t copies;
  } cases[] = {
      // Its checksums laned, its check too.
      {"the fourth form", "ProjectSaveCommit 4\n../song.bqp\n../song.bqp.saving\nText 978 5fe7f85786dea70e\n"
                          "newProjectWindowFile0.bqt 1 eb4499f15f1586e2\nCheck be82997b23aa3da7\nEnd\n", 4, "../song.bqp", 1},
      // Its checksums chained, its check too.
      {"the third form", "ProjectSaveCommit 3\n../song.bqp\n../song.bqp.saving\nText 978 5fe7f85786dea70e\n"
                         "newProjectWindowFile0.bqt 1 eb4499f15f1586e2\nCheck 2b76184abe6268c9\nEnd\n", 3, "../song.bqp", 1},
      {"the second form", "ProjectSaveCommit 2\n../song.bqp\n../song.bqp.saving\nText 978 5fe7f85786dea70e\n"
                          "newProjectWindowFile0.bqt 1\nEnd\n", 2, "../song.bqp", 1},
      // Written by the program that kept a name's trailing blank as it stood.
      {"the second form, a name ending in a space", "ProjectSaveCommit 2\n../song.bqp \n../song.bqp .saving\n"
                                                   "Text 978 5fe7f85786dea70e\nnewProjectWindowFile0.bqt 1\nEnd\n",
       2, "../song.bqp ", 1},
      {"the second form with Windows line ends", "ProjectSaveCommit 2\r\n../song.bqp\r\n../song.bqp.saving\r\n"
                                                 "Text 978 5fe7f85786dea70e\r\nnewProjectWindowFile0.bqt 1\r\nEnd\r\n",
       2, "../song.bqp", 1},
      {"the first form", "/songs/song.bqp\n/songs/song.bqp.saving\nnewProjectWindowFile0.bqt\nnewProjectWindowFile1.bqm\n",
       1, "/songs/song.bqp", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TCommitRecord read;
    ASSERT_TRUE(read.Read(c.text));
    EXPECT_EQ(read.form, c.form);
    EXPECT_EQ(read.projectLine, c.project);
    EXPECT_EQ(read.copies.size(), c.copies);
    EXPECT_EQ(read.HasSizes(), c.form >= 2);
    EXPECT_EQ(read.HasChecksums(), c.form >= 3);
    EXPECT_EQ(read.Sums(), c.form == 4 ? TChecksumKind::laned : TChecksumKind::chained);
    // Its text is of its own form.
    if (c.form >= 3) EXPECT_EQ(read.Text(), c.text);
  }
}

TEST(ProjectRecords, TheOwnerRecordKeepsTheNamesBytes) {
  for (const std::string name : {"song.bqp", "song.bqp ", "song.bqp\t", "my song.bqp"}) {
    SCOPED_TRACE(name);
    std::string project;
    bool older = true;
    ASSERT_TRUE(ReadOwnerRecord(OwnerRecordText("/songs/" + name), "/songs/songTempSaveFiles", project, older));
    EXPECT_FALSE(older);
    EXPECT_EQ(project, "/songs/songTempSaveFiles/../" + name);
  }
}

TEST(ProjectRecords, TheContentChecksumTellsEveryChangedByteHoweverTheBytesCome) {
  // Two blocks of sixteen pairs and a part of a third (nine blocks of eight lanes and a part).
  std::string bytes;
  for (int i = 0; i < 600; ++i) bytes += static_cast<char>(i * 7);
  const TChecksumKind kinds[] = {TChecksumKind::chained, TChecksumKind::laned, TChecksumKind::paired};
  for (const TChecksumKind kind : kinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    const std::uint64_t whole = ContentChecksumOf(bytes, kind);
    // Handed over in pieces of every size, the bytes give the same checksum.
    for (std::size_t piece = 1; piece <= bytes.size(); ++piece) {
      TContentChecksum sum(kind);
      for (std::size_t at = 0; at < bytes.size(); at += piece) sum.Add(bytes.substr(at, piece));
      EXPECT_EQ(sum.Value(), whole) << piece;
      EXPECT_EQ(sum.Size(), bytes.size());
    }
    for (std::size_t at = 0; at < bytes.size(); ++at) {
      std::string changed = bytes;
      changed[at] = static_cast<char>(changed[at] + 1);
      EXPECT_NE(ContentChecksumOf(changed, kind), whole) << at;
    }
    // A zero byte more is another content.
    EXPECT_NE(ContentChecksumOf(bytes + std::string(1, '\0'), kind), whole);
    EXPECT_NE(ContentChecksumOf("", kind), ContentChecksumOf(std::string(1, '\0'), kind));
  }
  // The steps in vector registers come to the chains the portable steps come to.
  std::uint64_t state = 0x243f6a8885a308d3ull;
  const auto next = [&state] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<unsigned char>(state >> 56);
  };
  for (const std::size_t blocks : {1u, 2u, 7u, 64u}) {
    std::string block(blocks * TContentChecksum::pairedBlock, '\0');
    for (char& c : block) c = static_cast<char>(next());
    std::uint64_t portable[TContentChecksum::pairedLanes];
    for (std::uint64_t& chain : portable) chain = (static_cast<std::uint64_t>(next()) << 56) | next();
    std::uint64_t vector[TContentChecksum::pairedLanes];
    std::copy(std::begin(portable), std::end(portable), std::begin(vector));
    const auto* data = reinterpret_cast<const unsigned char*>(block.data());
    PairedStepsPortable(portable, data, blocks);
    PairedSteps(vector, data, blocks);
    EXPECT_TRUE(std::equal(std::begin(portable), std::end(portable), std::begin(vector))) << blocks;
  }
  // The kinds are checksums of their own.
  for (const TChecksumKind a : kinds)
    for (const TChecksumKind b : kinds)
      if (a != b) EXPECT_NE(ContentChecksumOf(bytes, a), ContentChecksumOf(bytes, b));
}

}  // namespace
