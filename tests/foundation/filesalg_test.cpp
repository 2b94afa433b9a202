#include "foundation/Files/filesalg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct NameCase {
  std::string name;
  int kind;
  bool ok;
  int domain;           // expected on success
  std::string message;  // expected on failure
};

constexpr int F = FileNameKindFile;
constexpr int D = FileNameKindDirectory;

const std::vector<NameCase>& NameCases() {
  static const std::vector<NameCase> cases = {
      {"/Sound/a.wav", F, true, FileNameDomainAbsolute, ""},
      {"Sound/a.wav", F, true, FileNameDomainRelative, ""},
      {"a.wav", F, true, FileNameDomainRelativeSingle, ""},
      {"Sound", D, true, FileNameDomainRelativeSingle, ""},
      {"/home/user/Sound", D, true, FileNameDomainAbsolute, ""},
      // Empty parts: the root alone, a leading or doubled separator, a trailing one.
      {"/", F, false, 0, "File cannot be empty."},
      {"/", D, false, 0, "Directory cannot be empty."},
      {"", F, false, 0, "File cannot be empty."},
      {"Sound//a.wav", F, false, 0, "Directory cannot be empty."},
      {"Sound/a.wav/", D, false, 0, "Directory cannot be empty."},
      {"Sound/a.wav/", F, false, 0, "File cannot be empty."},
      // Forbidden characters: the last one in the part is named.
      {"Sound/a*b.wav", F, false, 0, "File \"a*b.wav\" containes character \"*\" which cannot be used."},
      {"a?b<c.wav", F, false, 0, "File \"a?b<c.wav\" containes character \"<\" which cannot be used."},
      {"So|und/a.wav", F, false, 0, "Directory \"So|und\" containes character \"|\" which cannot be used."},
      {"Sound\\a.wav", F, false, 0, "File \"Sound\\a.wav\" containes character \"\\\" which cannot be used."},
      {"C:/Sound", D, false, 0, "Directory \"C:\" containes character \":\" which cannot be used."},
      {"100%", F, false, 0, "File \"100%\" containes character \"%\" which cannot be used."},
      {"say\"hi\"", F, false, 0, "File \"say\"hi\"\" containes character \"\"\" which cannot be used."},
      // Trailing blank and point; a forbidden character is reported first.
      {"Sound/a. ", F, false, 0, "File \"a. \" cannot ends with a space."},
      {"Sound/a.", F, false, 0, "File \"a.\" cannot ends with a point."},
      {"Sound./a", F, false, 0, "Directory \"Sound.\" cannot ends with a point."},
      {"a*.", F, false, 0, "File \"a*.\" containes character \"*\" which cannot be used."},
      // Reserved device names: exact and case-sensitive, on the text before the first point.
      {"CON.txt", F, false, 0, "File \"CON.txt\" cannot have a reserved word\"CON\" before the point."},
      {"LPT1", F, false, 0, "File \"LPT1\" cannot have a reserved word\"LPT1\" before the point."},
      {"CLOCK$.a.b", F, false, 0, "File \"CLOCK$.a.b\" cannot have a reserved word\"CLOCK$\" before the point."},
      {"NUL/a.wav", F, false, 0, "Directory \"NUL\" cannot have a reserved word\"NUL\" before the point."},
      {"con.txt", F, true, FileNameDomainRelativeSingle, ""},
      {"COM10", F, true, FileNameDomainRelativeSingle, ""},
      {"CONSOLE.txt", F, true, FileNameDomainRelativeSingle, ""},
      // Reserved root names only in the first part of an absolute name.
      {"/$Mft", F, false, 0, "File \"$Mft\" cannot have a reserved word \"$Mft\" before the point, in the root directory."},
      {"/$Reparse.x/a", D, false, 0,
       "Directory \"$Reparse.x\" cannot have a reserved word \"$Reparse\" before the point, in the root directory."},
      {"/Sound/$Mft", F, true, FileNameDomainAbsolute, ""},
      {"$Mft", F, true, FileNameDomainRelativeSingle, ""},
  };
  return cases;
}

TEST(CheckFileName, NamesAndMessages) {
  for (const NameCase& c : NameCases()) {
    SCOPED_TRACE(c.name);
    int domain = -1;
    std::string error = "untouched";
    bool ok = CheckFileName(c.name, c.kind, domain, error);
    EXPECT_EQ(ok, c.ok);
    if (c.ok) {
      EXPECT_EQ(domain, c.domain);
      EXPECT_EQ(error, "untouched");
    } else {
      EXPECT_EQ(error, c.message);
    }
  }
}

TEST(CheckFileName, LengthLimitIs255) {
  int domain = 0;
  std::string error;
  std::string name(255, 'a');
  EXPECT_TRUE(CheckFileName(name, FileNameKindFile, domain, error)) << error;

  name += 'a';
  EXPECT_FALSE(CheckFileName(name, FileNameKindFile, domain, error));
  EXPECT_EQ(error, "Filename \"" + name + "\" is too long, maximal length is 255 characters.");
}

TEST(PathSplitters, PathOfPathFile) {
  std::string path = "old", file = "old", error;
  EXPECT_TRUE(PathOfPathFile("/dir/sub/file.wav", path, file, error));
  EXPECT_EQ(path, "/dir/sub");
  EXPECT_EQ(file, "file.wav");

  EXPECT_TRUE(PathOfPathFile("/file.wav", path, file, error));
  EXPECT_EQ(path, "");
  EXPECT_EQ(file, "file.wav");

  path = file = "old";
  EXPECT_FALSE(PathOfPathFile("file.wav", path, file, error));
  EXPECT_EQ(path, "old");
  EXPECT_EQ(file, "old");
  EXPECT_EQ(error, "Function PathOfPathFile: PathFile (\"file.wav\") has no path\".");
}

TEST(PathSplitters, NameOfNameExtension) {
  struct Case {
    std::string in, name, extension;
  };
  for (const Case& c : std::vector<Case>{{"a.b.wav", "a.b", "wav"},
                                         {"readme", "readme", ""},
                                         {"dir.x/file", "dir", "x/file"},
                                         {".wav", "", "wav"},
                                         {"", "", ""}}) {
    SCOPED_TRACE(c.in);
    std::string name = "old", extension = "old", error = "untouched";
    EXPECT_TRUE(NameOfNameExtension(c.in, name, extension, error));
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(extension, c.extension);
    EXPECT_EQ(error, "untouched");
  }
}

TEST(PathSplitters, PathPartAndFilePart) {
  EXPECT_EQ(PathPart("/dir/file.wav"), "/dir");
  EXPECT_EQ(FilePart("/dir/file.wav"), "file.wav");
  EXPECT_EQ(PathPart("file.wav"), "");
  EXPECT_EQ(FilePart("file.wav"), "file.wav");
  EXPECT_EQ(PathPart("dir/"), "dir");
  EXPECT_EQ(FilePart("dir/"), "");
  EXPECT_EQ(PathPart("a\\b"), "");  // the backslash is no separator here
}

}  // namespace
