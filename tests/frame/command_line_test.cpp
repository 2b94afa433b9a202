// The file named on the command line: its extension, its kind and the messages.
#include <string>

#include <gtest/gtest.h>

#include "frame/CommandLine.h"

TEST(CommandLine, ExtensionsAndKinds) {
  struct Case {
    const char* name;
    TCommandLineKind kind;
    const char* extension;
  };
  const Case cases[] = {
      {"song.wav", TCommandLineKind::wave, "wav"},
      {"SONG.WAV", TCommandLineKind::wave, "wav"},
      {"a.b.wav", TCommandLineKind::invalidExtension, "b.wav"},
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
    if (c.kind != TCommandLineKind::noExtension) EXPECT_EQ(extension, c.extension) << c.name;
  }
  EXPECT_EQ(NoExtensionText("readme"), "Cannot read the file: \"readme\" File has no extension");
  EXPECT_EQ(InvalidExtensionText("b.wav"), "Invalid extension \"b.wav\" used.");
}
