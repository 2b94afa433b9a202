// Music files for tests: a folder of this process for them, their bytes,
// and reading a text as a music file into a document.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "music/unitmuz.h"
#include "music/unitmuzWindow.h"

// Makes the folder on the first call and hands back the same path afterwards: the lambda runs
// once, as the initialiser of a static. Files written earlier in the process therefore survive
// later calls. The path ends in a slash, so callers append a bare file name.
inline std::string MuzTestFolder() {
  static const std::string folder = [] {
    // The process id keeps test processes that run at the same time out of each other's files;
    // process 1234 with a temp directory of /tmp gets /tmp/brumaphon_music_files_1234/.
    const std::string path = std::filesystem::temp_directory_path().string() + "/brumaphon_music_files_" +
                             std::to_string(getpid()) + "/";
    // Process ids are reused, so a folder of the same name may be left from an earlier run; its
    // files must go before the new folder is made.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

// A file that can't be opened gives an empty string, the same as an empty file.
inline std::string ReadMuzFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteMuzFile(const std::string& path, const std::string& bytes) {
  // The stream is a temporary, closed at the end of this statement, so the bytes can be read back
  // as soon as the function returns. An existing file is replaced.
  std::ofstream(path, std::ios::binary) << bytes;
}

// Writes the text as a music file and opens it into the (new) document.
inline bool ReadMuzText(TUnitMuz& doc, const std::string& text, std::string& error,
                        const std::string& name = "read.bqm") {
  // LoadFromFile is passed no path, so the name is set first. Calls with the same name share one
  // file, and the later text replaces the earlier.
  doc.FileName = MuzTestFolder() + name;
  WriteMuzFile(doc.FileName, text);
  TMDIChildMuzInitProps props;
  return doc.LoadFromFile(error, props);
}

// The file of a new document named "Music 1", worked out by hand.
inline const char* const newMusicFile =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
    "<!DOCTYPE UnitMuz_v9_2 SYSTEM \"UnitMuz_v9_2.dtd\">\r\n"
    "\r\n"
    "<UnitMuz>\r\n"
    "  <Version>10.0</Version>\r\n"
    "  <Name>Music^W1</Name>\r\n"
    "  <View>\r\n"
    "    <Left>0</Left>\r\n"
    "    <Top>0</Top>\r\n"
    "  </View>\r\n"
    "  <Tempo>1^Ws</Tempo>\r\n"
    "  <MarginBefore>1^Ws</MarginBefore>\r\n"
    "  <MarginAfter>5^Ws</MarginAfter>\r\n"
    "  <SingleMuzPart>\r\n"
    "    <Bar>\r\n"
    "      <Count>4</Count>\r\n"
    "      <Length>4</Length>\r\n"
    "    </Bar>\r\n"
    "    <NoteGroupPart />\r\n"
    "    <PartNode>\r\n"
    "      <EnablePlayAndDraw />\r\n"
    "    </PartNode>\r\n"
    "  </SingleMuzPart>\r\n"
    "  <Stave>\r\n"
    "    <RoomUp>80</RoomUp>\r\n"
    "    <RoomDown>80</RoomDown>\r\n"
    "    <GroupFlags>Group1_4</GroupFlags>\r\n"
    "    <Selected />\r\n"
    "    <EnablePlayAndDraw />\r\n"
    "    <PitchShift>0</PitchShift>\r\n"
    "    <ForegroundColor>000000</ForegroundColor>\r\n"
    "    <BackgroundColor>FFFFFF</BackgroundColor>\r\n"
    "    <KeyPart>\r\n"
    "      <Key>\r\n"
    "        <Position>0</Position>\r\n"
    "        <KeyKind>G</KeyKind>\r\n"
    "        <Selected />\r\n"
    "      </Key>\r\n"
    "    </KeyPart>\r\n"
    "    <NoteGroup>\r\n"
    "      <NoteColor>000000</NoteColor>\r\n"
    "      <NoteShapeNormal />\r\n"
    "      <Selected />\r\n"
    "      <EnablePlay />\r\n"
    "      <FreqFactor>100^W%</FreqFactor>\r\n"
    "      <InputVolumeFactor>0.5</InputVolumeFactor>\r\n"
    "      <OutputVolumeFactor>1</OutputVolumeFactor>\r\n"
    "      <NotePart />\r\n"
    "    </NoteGroup>\r\n"
    "  </Stave>\r\n"
    "</UnitMuz>\r\n";
