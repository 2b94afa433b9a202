// Opening files for reading: a regular file is read whole or as a stream of
// numbers; a folder, a device or a pipe is refused at once with what it is.
#include "foundation/Files/RegularFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "tests/support/not_a_file.h"

namespace {

class RegularFileTest : public ::testing::Test {
 protected:
  RegularFileTest() : folder(std::filesystem::temp_directory_path() / ("regular_file_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  ~RegularFileTest() override { std::filesystem::remove_all(folder); }
  std::string File(const std::string& name, const std::string& bytes) {
    const std::string path = (folder / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::filesystem::path folder;
};

}  // namespace

TEST_F(RegularFileTest, ARegularFileIsReadWholeAndAsAStream) {
  const std::string big(200000, 'x');  // more than one block
  std::string bytes, reason;
  ASSERT_TRUE(ReadRegularFile(File("big", big), big.size(), bytes, reason)) << reason;
  EXPECT_EQ(bytes, big);

  TRegularFileStream stream;
  EXPECT_FALSE(stream.is_open());
  ASSERT_TRUE(stream.Open(File("numbers.txt", "1.5 -2\n3 x")));
  double a = 0, b = 0, c = 0, d = 0;
  stream >> a >> b >> c;
  EXPECT_EQ(a, 1.5);
  EXPECT_EQ(b, -2);
  EXPECT_EQ(c, 3);
  EXPECT_FALSE(stream >> d);  // "x" is no number
  stream.clear();
  ASSERT_TRUE(stream.seekg(0, std::ios::beg));
  EXPECT_TRUE(stream >> d);
  EXPECT_EQ(d, 1.5);
}

TEST_F(RegularFileTest, AMissingFileGivesTheSystemsReason) {
  TRegularFile file;
  EXPECT_FALSE(file.Open((folder / "missing").string()));
  EXPECT_EQ(file.error, ENOENT);
  EXPECT_EQ(file.NotAFile(), "");
  std::string bytes, reason;
  EXPECT_FALSE(ReadRegularFile((folder / "missing").string(), 100, bytes, reason));
  EXPECT_EQ(reason, "No such file or directory");
}

TEST_F(RegularFileTest, FoldersDevicesAndPipesAreRefusedWithoutWaiting) {
  TPipeHangGuard guard;
  for (const TNotAFile& kind : NotAFileKinds()) {
    SCOPED_TRACE(kind.what);
    const std::string path = (folder / kind.what).string();
    ASSERT_TRUE(MakeNotAFile(kind.what, path));
    guard.Watch(path);
    TRegularFile file;
    EXPECT_FALSE(file.Open(path));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.NotAFile(), kind.notAFile);
    std::string bytes, reason;
    EXPECT_FALSE(ReadRegularFile(path, 100, bytes, reason));
    EXPECT_EQ(reason, kind.notAFile);
    EXPECT_EQ(bytes, "");
    TRegularFileStream stream;
    EXPECT_FALSE(stream.Open(path));
    EXPECT_EQ(stream.File().NotAFile(), kind.notAFile);
    double x = 0;
    EXPECT_FALSE(stream >> x);
  }
  EXPECT_FALSE(guard.Hung());
}

TEST_F(RegularFileTest, AFileLargerThanTheReadersBoundIsRefusedBeforeItIsRead) {
  // A sparse file of 20 GiB: reading it would take minutes and all the memory.
  const std::string huge = File("huge.bqm", "");
  std::filesystem::resize_file(huge, 20ull << 30);
  std::string bytes, reason;
  EXPECT_FALSE(ReadRegularFile(huge, 1 << 20, bytes, reason));
  EXPECT_EQ(reason, "it holds 21474836480 bytes, more than the 1048576 bytes that a file of this kind may hold.");
  EXPECT_EQ(bytes, "");

  // Up to the bound it is read; the bound counts what the caller read before.
  const std::string small = File("small", "0123456789");
  EXPECT_TRUE(ReadRegularFile(small, 10, bytes, reason)) << reason;
  EXPECT_EQ(bytes, "0123456789");
  TRegularFile file;
  ASSERT_TRUE(file.Open(small));
  char first[4];
  bytes.assign(first, file.Read(first, sizeof first));
  EXPECT_FALSE(file.ReadRest(bytes, 9));
  EXPECT_EQ(file.TooLarge(), "it holds 10 bytes, more than the 9 bytes that a file of this kind may hold.");
  EXPECT_EQ(file.Refusal(), file.TooLarge());
  EXPECT_EQ(bytes, "0123");

  // A file that grows while it is read stops at the bound.
  ASSERT_TRUE(file.Open(small));
  std::ofstream(small, std::ios::binary | std::ios::app) << std::string(100000, 'x');
  bytes.clear();
  EXPECT_FALSE(file.ReadRest(bytes, 50000));
  EXPECT_EQ(file.TooLarge(), "it holds 100010 bytes, more than the 50000 bytes that a file of this kind may hold.");
  EXPECT_LE(bytes.size(), 50000u);
}
