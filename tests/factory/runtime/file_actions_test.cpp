// File and directory actions: names taken apart and joined (each case a
// one-node factory run through the runtime), and files tested and read in
// a private temporary folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "foundation/Files/filesalg.h"
#include "sound/WaveFile.h"
#include "tests/factory/runtime/action_rows.h"

namespace {

namespace fs = std::filesystem;

// The kind travels with the text, and the same characters are judged by different rules as a file
// and as a directory.
TSountoryValue File(const std::string& name) { return TSountoryValue(name, GHDFile); }
TSountoryValue Dir(const std::string& name) { return TSountoryValue(name, GHDDirectory); }

// CheckFileName's reason for a name.
std::string Reason(const std::string& name, TValueKind kind) {
  TValueDomain domain = VDAllValues;
  std::string reason;
  // The reason is taken from the checker itself, so the rows need not repeat its wording. A name
  // that turned out valid would be reported here, and not as a puzzling difference in a row.
  EXPECT_FALSE(CheckFileName(name, kind, domain, reason)) << name;
  return reason;
}

class FileActionsTest : public ActionRowTest {
 protected:
  FileActionsTest() {
    // The random number keeps test processes that run at the same time out of each other's folder.
    folder = fs::temp_directory_path() / ("brumaphon-file-actions-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
  }
  ~FileActionsTest() override {
    std::error_code ignored;
    // A test that made no "locked.wav" gets an error here. The error code overloads take it
    // without throwing, which a destructor must not do.
    fs::permissions(folder / "locked.wav", fs::perms::owner_all, ignored);
    fs::remove_all(folder, ignored);
  }
  std::string In(const std::string& name) const { return (folder / name).string(); }
  // A short stereo WAV file of known samples.
  std::string WriteWav(const std::string& name) {
    // The samples include both ends of the 16-bit range, and left and right differ, so clipping or
    // swapped channels would show when the file is read back.
    SoundPtr sound = Stereo({1, -2, 300, -32768, 32767}, {5, 6, 7, 8, 9}, 8000);
    std::string text;
    EXPECT_TRUE(writeWaveFile(*sound, In(name), text, true, 0, 5)) << text;
    return In(name);
  }
  // A node's text for a name it cannot read: the file, then the reader's own text.
  static std::string ReaderText(const std::string& name) {
    Sound* sound = nullptr;
    std::string text;
    // The reader is run on the same file to get its text, so the file must already be in the state
    // under test when this is called.
    EXPECT_FALSE(readWaveFile(name, sound, text)) << name;
    // Deleting null does nothing, so this is right whether or not the failing reader left a sound
    // behind.
    delete sound;
    return "Cannot read the file: \"" + name + "\"\n" + text;
  }

  fs::path folder;
};

TEST_F(FileActionsTest, NamesTakenApartAndJoined) {
  // Splitting cuts at the last separator and keeps the bytes as they are, even the single byte e9,
  // which is not valid UTF-8. Joining puts a separator between the parts and tidies nothing:
  // "/music/" with "old/a.wav" becomes "/music//old/a.wav", and "x/../y" keeps its parent part.
  // The name check on the output then refuses both.
  const std::vector<Row> rows = {
      {"file and location", builtinSplitFileDir, {{"File in Location", File("/music/a.wav")}},
       {{"File", File("a.wav")}, {"Location", Dir("/music")}}},
      {"bytes as they are", builtinSplitFileDir, {{"File in Location", File("/m\xc3\xbcsic/jos\xe9.wav")}},
       {{"File", File("jos\xe9.wav")}, {"Location", Dir("/m\xc3\xbcsic")}}},
      {"a relative name", builtinSplitFileDir, {{"File in Location", File("music/old/a.wav")}},
       {{"File", File("a.wav")}, {"Location", Dir("music/old")}}},
      {"a file at the top", builtinSplitFileDir, {{"File in Location", File("/a.wav")}}, {},
       "Node Output \"Location\" has an invalid Directory: " + Reason("", GHDDirectory)},
      {"a name without location", builtinSplitFileDir, {{"File in Location", File("a.wav")}}, {},
       "Node Output \"Location\" has an invalid Directory: " + Reason("", GHDDirectory)},
      {"folder and location", builtinSplitDirDir, {{"Directory in Location", Dir("/music/old")}},
       {{"Directory", Dir("old")}, {"Location", Dir("/music")}}},
      {"a folder at the top", builtinSplitDirDir, {{"Directory in Location", Dir("/music")}}, {},
       "Node Output \"Location\" has an invalid Directory: " + Reason("", GHDDirectory)},
      {"a file in folders", builtinConcatFileDir,
       {{"Location", Dir("/music")}, {"Insert Directories 1", Dir("old")}, {"Directories and File", File("a.wav")}},
       {{"File in Location", File("/music/old/a.wav")}}},
      {"a file in a location", builtinConcatFileDir,
       {{"Location", Dir("/music")}, {"Directories and File", File("old/a.wav")}},
       {{"File in Location", File("/music/old/a.wav")}}},
      {"a relative location", builtinConcatFileDir,
       {{"Location", Dir("music")}, {"Directories and File", File("old/a.wav")}},
       {{"File in Location", File("music/old/a.wav")}}},
      {"folders in a location", builtinConcatDirDir,
       {{"Location", Dir("/music")}, {"Insert Directories 1", Dir("x")}, {"Insert Directories 2", Dir("y")}},
       {{"Directories in Location", Dir("/music/x/y")}}},
      {"a folder of no name", builtinConcatDirDir,
       {{"Location", Dir("/music")}, {"Insert Directories 1", Dir("x")}, {"Insert Directories 2", Dir("")}}, {},
       "Node Output \"Directories in Location\" has an invalid Directory: " + Reason("/music/x/", GHDDirectory)},
      {"a folder name with a parent part", builtinConcatDirDir,
       {{"Location", Dir("/music")}, {"Insert Directories 1", Dir("x/../y")}}, {},
       "Node Output \"Directories in Location\" has an invalid Directory: " + Reason("/music/x/../y", GHDDirectory)},
      {"a location that ends in the separator", builtinConcatFileDir,
       {{"Location", Dir("/music/")}, {"Directories and File", File("old/a.wav")}}, {},
       "Node Output \"File in Location\" has an invalid File: " + Reason("/music//old/a.wav", GHDFile)},
  };
  for (const Row& row : rows) Check(row);
}

TEST_F(FileActionsTest, NamesOfFilesToReadMustBeAbsolute) {
  for (BuiltinAction action : {builtinWaveOfFile, builtinFileExists, builtinWaveOfFileTry}) {
    // "a.wav" is a valid file name but a relative one, so it is stopped by the domain of the
    // input.
    Check({BuiltinActionCaptions[action], action, {{"File", File("a.wav")}}, {},
           "Node Input \"File\" has value domain \"Absolute\" which cannot contain result value that has domain "
           "\"Relative Single\"."});
    // This name is absolute and so fits the domain, but the name check refuses its parent part.
    // The two rows therefore fail with different messages.
    Check({BuiltinActionCaptions[action], action, {{"File", File("/music/../a.wav")}}, {},
           "Node Input \"File\" has an invalid File: " + Reason("/music/../a.wav", GHDFile)});
  }
}

TEST_F(FileActionsTest, AWavFileReadsBackSampleForSample) {
  const std::string wav = WriteWav("tone.wav");
  fs::create_symlink(wav, folder / "link.wav");
  // The same letter is written as one Latin-1 byte here and as two UTF-8 bytes below. These are
  // two different files, and each must be found under its exact bytes.
  const std::string latin = WriteWav("jos\xe9.wav");
  const std::string utf8 = WriteWav("jos\xc3\xa9.wav");
  for (const std::string& name : {wav, In("link.wav"), latin, utf8}) {
    for (BuiltinAction action : {builtinWaveOfFile, builtinWaveOfFileTry}) {
      SCOPED_TRACE(name + " " + BuiltinActionCaptions[action]);
      // The sound has to be compared sample by sample, so the node is built and run here and not
      // passed to Check.
      Build(action, {{"File", File(name)}}, {}, true);
      ASSERT_TRUE(Run()) << error;
      const Sound* sound = SoundAt("Wave");
      ASSERT_NE(sound, nullptr);
      EXPECT_EQ(sound->MonoStereo, 2);
      EXPECT_EQ(Read(sound->GetLeftWave()), (Samples{1, -2, 300, -32768, 32767}));
      EXPECT_EQ(Read(sound->GetRightWave()), (Samples{5, 6, 7, 8, 9}));
      EXPECT_EQ(sound->SampleFreq, 8000);
      // Only the trying action is asked for "Exists"; the plain one reports a missing file by
      // failing.
      if (action == builtinWaveOfFileTry) EXPECT_EQ(Show(Result("Exists")), Show(Bool(true)));
    }
    Check({"exists", builtinFileExists, {{"File", File(name)}}, {{"Exists", Bool(true)}}});
  }
}

TEST_F(FileActionsTest, WhatIsNoReadableWaveFile) {
  fs::create_directory(folder / "folder.wav");
  // Opening a pipe for reading normally waits until someone opens it for writing, so the actions
  // have to recognise it before they open it.
  ASSERT_EQ(::mkfifo(In("pipe.wav").c_str(), 0600), 0);
  // The stream is a temporary and closes at the end of this statement, so the text is on disk
  // before anything reads it.
  std::ofstream(In("text.wav")) << "not a wave at all\n";
  // A link may be made to a target that doesn't exist. Existence is judged by the target, so this
  // one counts as missing while "link.wav" in the test above counts as present.
  fs::create_symlink(folder / "missing.wav", folder / "dangling.wav");
  struct Case {
    std::string name;
    bool exists;  // a regular file, links followed
  };
  const std::vector<Case> cases = {
      {"missing.wav", false}, {"folder.wav", false}, {"pipe.wav", false}, {"dangling.wav", false},
      {"text.wav", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = In(c.name);
    EXPECT_EQ(FileExists(name), c.exists);
    Check({"exists", builtinFileExists, {{"File", File(name)}}, {{"Exists", Bool(c.exists)}}});
    // The plain action fails in all five cases, with the reader's own text and no wave.
    Check({"read", builtinWaveOfFile, {{"File", File(name)}}, {{"Wave", Empty()}}, ReaderText(name)});
    if (c.exists) {
      // Trying forgives a missing file but not a bad one: "text.wav" exists, so the node fails
      // with the reader's text.
      Check({"try a file that cannot be read", builtinWaveOfFileTry, {{"File", File(name)}}, {}, ReaderText(name)});
    } else {
      // A folder, a pipe and a dangling link are treated like a missing file: the node succeeds,
      // says false and gives no wave.
      Check({"try", builtinWaveOfFileTry, {{"File", File(name)}}, {{"Exists", Bool(false)}, {"Wave", Empty()}}});
      EXPECT_EQ(SoundAt("Wave"), nullptr);
    }
    // Nothing waits for a writer at the other end of the pipe: such a wait
    // never ends, and returning here is the check (the test's own time limit
    // stops a hang).
  }
  EXPECT_FALSE(FileExists(""));
}

TEST_F(FileActionsTest, AFileThatCannotBeOpenedFailsOnlyTheTry) {
  // Permissions don't hold root back, so the file would open and the failure expected below would
  // not come.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const std::string name = WriteWav("locked.wav");
  fs::permissions(name, fs::perms::none);
  // Finding a file needs access to its folder and not to the file itself, so it still exists for
  // the action although all its permissions are gone.
  Check({"exists", builtinFileExists, {{"File", File(name)}}, {{"Exists", Bool(true)}}});
  // The expected text is made in this line, after the permissions were taken away, so the reader
  // meets the same refusal as the node.
  Check({"try", builtinWaveOfFileTry, {{"File", File(name)}}, {}, ReaderText(name)});
}

}  // namespace
