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
  ASSERT_TRUE(ReadRegularFile(File("big", big), bytes, reason)) << reason;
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
  EXPECT_FALSE(ReadRegularFile((folder / "missing").string(), bytes, reason));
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
    EXPECT_FALSE(ReadRegularFile(path, bytes, reason));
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
