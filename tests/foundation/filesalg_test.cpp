/*
 * Feeds literal names to CheckFileName and to the functions that split a path or a name, and
 * compares the results with exact expected texts. The name cases sit in one table that a single
 * test walks, and the success flag of a row decides which outputs are compared. Most splitter
 * checks load their output strings with marker text first, so a string that was left alone can be
 * told from one that was set to empty. Message texts are matched character by character, so
 * rewording a message means changing its row too.
 */
#include "foundation/Files/filesalg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Rows fill these fields by position, so a new field belongs at the end or every row shifts. A row
// that expects failure still needs some domain, and VDAllValues fills that place without being
// compared.
struct NameCase {
  std::string name;
  TValueKind kind;
  bool ok;
  TValueDomain domain;           // expected on success
  std::string message;  // expected on failure
};

// The kind decides what the last part of a path is called in a message. Parts before it are called
// Directory whatever the kind: "So|und/a.wav" checked as F blames Directory "So|und".
constexpr TValueKind F = GHDFile;
constexpr TValueKind D = GHDDirectory;

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
// Reserved words are matched against the whole text before the first point: "CLOCK$.a.b" yields
// "CLOCK$" and is refused, while "COM10" is no reserved word and passes.
const std::vector<NameCase>& NameCases() {
  static const std::vector<NameCase> cases = {
      {"/Sound/a.wav", F, true, VDAbsolute, ""},
      {"Sound/a.wav", F, true, VDRelative, ""},
      {"a.wav", F, true, VDRelativeSingle, ""},
      {"Sound", D, true, VDRelativeSingle, ""},
      {"/home/user/Sound", D, true, VDAbsolute, ""},
      // Empty parts: the root alone, a leading or doubled separator, a trailing one.
      {"/", F, false, VDAllValues, "File cannot be empty."},
      {"/", D, false, VDAllValues, "Directory cannot be empty."},
      {"", F, false, VDAllValues, "File cannot be empty."},
      {"Sound//a.wav", F, false, VDAllValues, "Directory cannot be empty."},
      {"Sound/a.wav/", D, false, VDAllValues, "Directory cannot be empty."},
      {"Sound/a.wav/", F, false, VDAllValues, "File cannot be empty."},
      // Forbidden characters: the last one in the part is named.
      {"Sound/a*b.wav", F, false, VDAllValues, "File \"a*b.wav\" containes character \"*\" which cannot be used."},
      {"a?b<c.wav", F, false, VDAllValues, "File \"a?b<c.wav\" containes character \"<\" which cannot be used."},
      {"So|und/a.wav", F, false, VDAllValues, "Directory \"So|und\" containes character \"|\" which cannot be used."},
      {"Sound\\a.wav", F, false, VDAllValues, "File \"Sound\\a.wav\" containes character \"\\\" which cannot be used."},
      {"C:/Sound", D, false, VDAllValues, "Directory \"C:\" containes character \":\" which cannot be used."},
      {"100%", F, false, VDAllValues, "File \"100%\" containes character \"%\" which cannot be used."},
      {"say\"hi\"", F, false, VDAllValues, "File \"say\"hi\"\" containes character \"\"\" which cannot be used."},
      // Trailing blank and point; a forbidden character is reported first.
      {"Sound/a. ", F, false, VDAllValues, "File \"a. \" cannot ends with a space."},
      {"Sound/a.", F, false, VDAllValues, "File \"a.\" cannot ends with a point."},
      {"Sound./a", F, false, VDAllValues, "Directory \"Sound.\" cannot ends with a point."},
      {"a*.", F, false, VDAllValues, "File \"a*.\" containes character \"*\" which cannot be used."},
      // Reserved device names: exact and case-sensitive, on the text before the first point.
      {"CON.txt", F, false, VDAllValues, "File \"CON.txt\" cannot have a reserved word\"CON\" before the point."},
      {"LPT1", F, false, VDAllValues, "File \"LPT1\" cannot have a reserved word\"LPT1\" before the point."},
      {"CLOCK$.a.b", F, false, VDAllValues, "File \"CLOCK$.a.b\" cannot have a reserved word\"CLOCK$\" before the point."},
      {"NUL/a.wav", F, false, VDAllValues, "Directory \"NUL\" cannot have a reserved word\"NUL\" before the point."},
      {"con.txt", F, true, VDRelativeSingle, ""},
      {"COM10", F, true, VDRelativeSingle, ""},
      {"CONSOLE.txt", F, true, VDRelativeSingle, ""},
      // Reserved root names only in the first part of an absolute name.
      {"/$Mft", F, false, VDAllValues, "File \"$Mft\" cannot have a reserved word \"$Mft\" before the point, in the root directory."},
      {"/$Reparse.x/a", D, false, VDAllValues,
       "Directory \"$Reparse.x\" cannot have a reserved word \"$Reparse\" before the point, in the root directory."},
      {"/Sound/$Mft", F, true, VDAbsolute, ""},
      {"$Mft", F, true, VDRelativeSingle, ""},
  };
  return cases;
}

TEST(CheckFileName, NamesAndMessages) {
  for (const NameCase& c : NameCases()) {
    // Only the name is traced. The two rows for "/" differ in kind alone, so their traces look the
    // same and the message text tells them apart.
    SCOPED_TRACE(c.name);
    // No row expects VDMono, so a success row passes only if the call really wrote the domain.
    TValueDomain domain = VDMono;
    std::string error = "untouched";
    bool ok = CheckFileName(c.name, c.kind, domain, error);
    EXPECT_EQ(ok, c.ok);
    if (c.ok) {
      EXPECT_EQ(domain, c.domain);
      // Success must leave the error string as it was, so a caller cannot use an empty error as
      // the sign of success.
      EXPECT_EQ(error, "untouched");
    } else {
      EXPECT_EQ(error, c.message);
    }
  }
}

// Both sides of the limit are tried: 255 characters pass, and one more is refused with a message
// that quotes the whole name.
TEST(CheckFileName, LengthLimitIs255) {
  TValueDomain domain = VDAllValues;
  std::string error;
  std::string name(255, 'a');
  EXPECT_TRUE(CheckFileName(name, GHDFile, domain, error)) << error;

  name += 'a';
  EXPECT_FALSE(CheckFileName(name, GHDFile, domain, error));
  EXPECT_EQ(error, "Filename \"" + name + "\" is too long, maximal length is 255 characters.");
}

// The cut falls at the last slash, which ends up in neither half.
TEST(PathSplitters, PathOfPathFile) {
  std::string path = "old", file = "old", error;
  EXPECT_TRUE(PathOfPathFile("/dir/sub/file.wav", path, file, error));
  EXPECT_EQ(path, "/dir/sub");
  EXPECT_EQ(file, "file.wav");

  // The only slash is the first character, so the path comes out empty and the call still
  // succeeds. The return value, not an empty path, tells a file in the root from a name without
  // any slash.
  EXPECT_TRUE(PathOfPathFile("/file.wav", path, file, error));
  EXPECT_EQ(path, "");
  EXPECT_EQ(file, "file.wav");

  // The calls above overwrote both strings, so the markers are set again to show that a failing
  // call changes neither.
  path = file = "old";
  EXPECT_FALSE(PathOfPathFile("file.wav", path, file, error));
  EXPECT_EQ(path, "old");
  EXPECT_EQ(file, "old");
  EXPECT_EQ(error, "Function PathOfPathFile: PathFile (\"file.wav\") has no path\".");
}

// The name is cut at its last point, which is dropped: "a.b.wav" gives "a.b" and "wav". A slash
// does not stop the search, so "dir.x/file" gives the extension "x/file"; pass a bare file name
// where that matters. A missing point is no failure and gives an empty extension.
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

// These return their half directly and report no error. For "file.wav" the path is simply empty,
// where PathOfPathFile returns false.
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
