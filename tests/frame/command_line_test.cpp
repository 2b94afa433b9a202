// The file named on the command line: its extension, its kind and the messages.
#include <string>

#include <gtest/gtest.h>

#include "frame/CommandLine.h"

// Sorts file names into kinds and checks the extension handed back through the second argument.
// One table pairs each name with its expected result and one loop runs them, so a new case needs
// only a row.
TEST(CommandLine, ExtensionsAndKinds) {
  struct Case {
    const char* name;
    TCommandLineKind kind;
    const char* extension;
  };
  // Extensions are expected in lower case, so SONG.WAV gives wav. A point in a folder name does
  // not count: my.folder/tune has no extension. A closing point does count: "x." is an invalid,
  // empty extension, while "readme" has none.
  const Case cases[] = {
      {"song.wav", TCommandLineKind::wave, "wav"},
      {"SONG.WAV", TCommandLineKind::wave, "wav"},
      // The extension follows the last point of the file's own name.
      {"a.b.wav", TCommandLineKind::wave, "wav"},
      {"my.song.bqp", TCommandLineKind::project, "bqp"},
      {"/home/u/take.v2.BQM", TCommandLineKind::music, "bqm"},
      {"/home/u/my.folder/set.2.bqy", TCommandLineKind::players, "bqy"},
      {"notes.wav.txt", TCommandLineKind::invalidExtension, "txt"},
      {".bqt", TCommandLineKind::table, "bqt"},
      {"/home/u/my.folder/tune", TCommandLineKind::noExtension, ""},
      {"/home/u/my.folder/tune.BQM", TCommandLineKind::music, "bqm"},
      {"p.bqp", TCommandLineKind::project, "bqp"},
      {"p.bqy", TCommandLineKind::players, "bqy"},
      {"p.bqf", TCommandLineKind::factory, "bqf"},
      {"p.bqt", TCommandLineKind::table, "bqt"},
      {"readme", TCommandLineKind::noExtension, ""},
      {"x.", TCommandLineKind::invalidExtension, ""},
      {"\xC9T\xC9.TXT", TCommandLineKind::invalidExtension, "txt"},
  };
  for (const Case& c : cases) {
    std::string extension;
    EXPECT_EQ(CommandLineKind(c.name, extension), c.kind) << c.name;
    // For noExtension the string is left unchecked, so the empty entry in those rows only fills
    // the field.
    if (c.kind != TCommandLineKind::noExtension) EXPECT_EQ(extension, c.extension) << c.name;
  }
  EXPECT_EQ(NoExtensionText("readme"), "Cannot read the file: \"readme\" File has no extension");
  EXPECT_EQ(InvalidExtensionText("txt"), "Invalid extension \"txt\" used.");
}
