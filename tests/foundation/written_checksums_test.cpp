// The checksums the writers take of their bytes as they write them: what
// stands under a name written in one pass from its start is summed as a read
// of it sums it, and nothing else is told (bytes written over, a file never
// committed, a file begun outside the checksums or on another thread).
#include "foundation/Files/WrittenChecksums.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "foundation/Files/ContentChecksum.h"
#include "foundation/Files/ReplaceFile.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(WrittenChecksums, AFileWrittenInOnePassIsSummedAsItStandsAndNoOtherIsTold) {
  const fs::path folder = fs::temp_directory_path() / ("brumaphon_written_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string bytes(70001, 'x');  // more than one word, and a tail
  const auto inPieces = [&](const std::string& path, std::size_t piece, bool sync) {
    TTempFileBeside out(path);
    for (std::size_t at = 0; at < bytes.size(); at += piece)
      ASSERT_TRUE(out.Write(bytes.data() + at, std::min(piece, bytes.size() - at)));
    if (sync) ASSERT_TRUE(out.Sync());
    ASSERT_TRUE(out.Close());
    ASSERT_TRUE(out.Commit(path, true));
  };
  const struct {
    const char* what;
    std::function<void(const std::string&)> write;
    bool told;
    bool synced;
  } cases[] = {
      {"all at once, replacing a file",
       [&](const std::string& path) {
         std::ofstream(path) << "old";
         int error = 0;
         ASSERT_EQ(ReplaceFileBytes(path, bytes.data(), bytes.size(), error), TReplaceFailure::none);
       },
       true, true},
      {"in pieces of 3 bytes", [&](const std::string& path) { inPieces(path, 3, false); }, true, false},
      {"in pieces of 4096 bytes, flushed", [&](const std::string& path) { inPieces(path, 4096, true); }, true, true},
      {"with its start written over",
       [&](const std::string& path) {
         TTempFileBeside out(path);
         ASSERT_TRUE(out.Write(bytes.data(), bytes.size()));
         ASSERT_TRUE(out.WriteAt(0, "y", 1));
         ASSERT_TRUE(out.Close());
         ASSERT_TRUE(out.Commit(path, true));
       },
       false, false},
      {"never committed",
       [&](const std::string& path) {
         TTempFileBeside out(path);
         ASSERT_TRUE(out.Write(bytes.data(), bytes.size()));
       },
       false, false},
      {"on another thread",
       [&](const std::string& path) { std::thread([&] { inPieces(path, 1000, false); }).join(); }, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = (folder / c.what).string();
    TWrittenChecksums sums;
    c.write(path);
    const TWrittenChecksums::TWritten* written = sums.Find(path);
    ASSERT_EQ(written != nullptr, c.told);
    if (written == nullptr) continue;
    const std::string content = ReadFile(path);
    EXPECT_EQ(written->size, content.size());
    EXPECT_EQ(written->checksum, ContentChecksumOf(content, writtenChecksumKind));
    EXPECT_EQ(written->synced, c.synced);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(written->device, info.st_dev);
    EXPECT_EQ(written->node, info.st_ino);
  }
  // Without checksums standing, and after they went, nobody is told.
  const std::string path = (folder / "outside").string();
  inPieces(path, 100, false);
  EXPECT_EQ(TWrittenChecksums::Current(), nullptr);
  {
    TTempFileBeside begun(path);
    TWrittenChecksums sums;
    ASSERT_TRUE(begun.Write(bytes.data(), bytes.size()));
    ASSERT_TRUE(begun.Close());
    ASSERT_TRUE(begun.Commit(path, true));
    EXPECT_EQ(sums.Find(path), nullptr);
  }
  fs::remove_all(folder);
}

// Checksums that flush the files of a folder themselves: a writer into that
// folder leaves its flush to them; into any other folder, even one inside
// it or one whose name begins alike, it flushes as ever.
TEST(WrittenChecksums, AWriterIntoTheFolderTheChecksumsFlushLeavesItsFlushToThem) {
  const fs::path root = fs::temp_directory_path() / ("brumaphon_flushed_" + std::to_string(::getpid()));
  fs::remove_all(root);
  const std::string folder = (root / "copies").string();
  for (const char* sub : {"copies/inner", "copies2"}) fs::create_directories(root / sub);
  const std::string bytes(5000, 'z');
  const struct {
    std::string path;
    bool leftToThem;
  } cases[] = {
      {folder + "/a.bqm", true},
      {folder + "/inner/b.bqm", false},
      {folder + "2/c.bqm", false},
  };
  TWrittenChecksums sums(folder);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    int error = 0;
    ASSERT_EQ(ReplaceFileBytes(c.path, bytes.data(), bytes.size(), error), TReplaceFailure::none);
    const TWrittenChecksums::TWritten* written = sums.Find(c.path);
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->synced, !c.leftToThem);
    EXPECT_EQ(written->checksum, ContentChecksumOf(bytes, writtenChecksumKind));
    EXPECT_EQ(ReadFile(c.path), bytes);
  }
  fs::remove_all(root);
}

}  // namespace
