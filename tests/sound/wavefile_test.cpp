// The WAV reader and writer: header fields, sample coding, the chunk rules,
// a table of bad files, and the writer's protection of the old file.
#include "sound/WaveFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/sound/sound_fixture.h"
#include "tests/sound/wav_bytes.h"

using namespace wavbytes;

namespace {

class WaveFileTest : public SoundTest {
 protected:
  // Reads bytes from memory and from a file; both must agree.
  bool ReadBoth(const std::string& bytes, SoundPtr& sound, std::string& error) {
    // The reader hands out a raw pointer, which goes into a SoundPtr right after each call. On
    // failure that stores null in sound, and callers check for it.
    Sound* s = nullptr;
    bool ok = readWaveData(bytes.data(), bytes.size(), "mem.wav", s, error);
    sound.reset(s);
    // The file stays in the folder after the return. Tests that call readWaveFileLayout on t.wav
    // rely on this and must do so before the next ReadBoth overwrites it.
    std::string path = dir.File("t.wav");
    WriteAll(path, bytes);
    std::string fileError;
    Sound* f = nullptr;
    bool fileOk = readWaveFile(path, f, fileError);
    SoundPtr fromFile(f);
    EXPECT_EQ(ok, fileOk);
    EXPECT_EQ(error, fileError);
    // Samples are compared only if both reads succeeded, as there is no sound to dereference
    // otherwise.
    if (ok && fileOk) {
      EXPECT_EQ(Left(*sound), Left(*fromFile));
      EXPECT_EQ(Right(*sound), Right(*fromFile));
    }
    return ok;
  }
  TempDir dir;
};

TEST_F(WaveFileTest, HeaderOfAnEightBitMonoSoundAndItsCoding) {
  SoundPtr s = Mono({-1}, 8000, 1);
  std::string path = dir.File("a.wav");
  std::string error;
  ASSERT_TRUE(writeWaveFile(*s, path, error, true, 0, 1));
  std::string b = ReadAll(path);
  // 44 bytes of header and one sample of one byte. The RIFF size checked below is 45 - 8 = 37.
  ASSERT_EQ(b.size(), 45u);
  EXPECT_EQ(b.substr(0, 4), "RIFF");
  EXPECT_EQ(b.substr(4, 4), U32(37));
  EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(b.substr(16, 4), U32(16));
  EXPECT_EQ(b.substr(20, 16), FmtBody(1, 1, 8000, 8));
  EXPECT_EQ(b.substr(36, 8), "data" + U32(1));
  // -1 / 256 truncates to 0, which is stored as 128, the middle of the unsigned 8-bit range.
  // Rounding down would give 127.
  EXPECT_EQ(static_cast<unsigned char>(b[44]), 128);

  // trunc(s / 256) + 128, truncating toward zero.
  SoundPtr t = Mono({-32768, -256, -255, 0, 255, 256, 32767}, 8000, 1);
  ASSERT_TRUE(writeWaveFile(*t, path, error, true, 0, 7));
  std::string data = ReadAll(path).substr(44);
  // -256 / 256 = -1 gives 127, but -255 / 256 = 0 gives 128, and so does 255. The ends -32768 and
  // 32767 give -128 + 128 = 0 and 127 + 128 = 255, so no clipping is needed.
  EXPECT_EQ(data, std::string({char(0), char(127), char(128), char(128), char(128), char(129), char(255)}));
}

TEST_F(WaveFileTest, StereoHeaderAndARangeOfSamples) {
  SoundPtr s = Stereo({1, 2, 3, 4}, {-1, -2, -3, -4}, 44100, 2);
  std::string path = dir.File("s.wav");
  std::string error;
  // The range counts frames and leaves out its end: 1 to 3 takes frames 1 and 2, that is left 2, 3
  // and right -2, -3, written interleaved.
  ASSERT_TRUE(writeWaveFile(*s, path, error, true, 1, 3));
  std::string b = ReadAll(path);
  EXPECT_EQ(b, Riff(Fmt(2, 44100, 16) + Chunk("data", Pcm16({2, -2, 3, -3}))));

  // The largest sample rate the reader accepts: the byte rate wraps as a 32-bit field.
  SoundPtr fast = Stereo({1}, {1}, 2147483647, 2);
  ASSERT_TRUE(writeWaveFile(*fast, path, error, true, 0, 1));
  // Offset 24 holds the sample rate and offset 28 the byte rate. 2147483647 * 4 = 8589934588
  // leaves 4294967292 in 32 bits; the unsigned literal makes the expected value wrap the same way.
  EXPECT_EQ(ReadAll(path).substr(24, 8), U32(2147483647u) + U32(2147483647u * 4u));
}

TEST_F(WaveFileTest, WrittenFilesReadBackWithTheirSamples) {
  Samples left{0, 1, -1, 255, 256, -257, 32767, -32768, 12345};
  Samples right{5, -5, 1000, -1000, 0, 77, -32768, 32767, -12345};
  for (std::int16_t bytes : {1, 2}) {
    for (bool stereo : {false, true}) {
      SCOPED_TRACE(testing::Message() << "bytes " << bytes << " stereo " << stereo);
      SoundPtr s = stereo ? Stereo(left, right, 22050, bytes) : Mono(left, 22050, bytes);
      std::string path = dir.File("r.wav");
      std::string error;
      ASSERT_TRUE(writeWaveFile(*s, path, error, true, 0, s->GetValues()));
      Sound* r = nullptr;
      ASSERT_TRUE(readWaveFile(path, r, error)) << error;
      SoundPtr back(r);
      // The reader sets this text on success as well, so callers must go by the returned bool and
      // not by an empty error.
      EXPECT_EQ(error, "No errors occurred.");
      EXPECT_EQ(back->MonoStereo, stereo ? 2 : 1);
      EXPECT_EQ(back->SampleFreq, 22050);
      EXPECT_EQ(back->BytesPerSample, bytes);
      // What one byte per sample preserves: 255 becomes 0, -257 becomes -256 and 12345 becomes 48
      // * 256 = 12288. Two bytes preserve the sample as it is. The vector is taken by value, so
      // left and right stay intact for the next round.
      auto expect = [bytes](Samples v) {
        if (bytes == 1)
          for (int& x : v) x = (x / 256) * 256;
        return v;
      };
      EXPECT_EQ(Left(*back), expect(left));
      // For a mono sound the right channel is expected to give the left samples.
      EXPECT_EQ(Right(*back), expect(stereo ? right : left));
      // Written again, the file is the same byte for byte.
      std::string again = dir.File("again.wav");
      ASSERT_TRUE(writeWaveFile(*back, again, error, true, 0, back->GetValues()));
      // Only the first write can lose low bits. A sample read back from 8 bits is a multiple of
      // 256, so the second write yields the same byte.
      EXPECT_EQ(ReadAll(again), ReadAll(path));
    }
  }
}

TEST_F(WaveFileTest, AcceptedChunkLayouts) {
  // In the extensible case below, the tag 0xFFFE moves the real format into the two bytes behind
  // the channel mask, here 1 for PCM. The 14 filler bytes after it are accepted, so those two
  // decide.
  const std::string data = Chunk("data", Pcm16({100, -100}));
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"plain", Riff(Fmt(1, 8000, 16) + data)},
      {"JUNK before fmt", Riff(Chunk("JUNK", "xyz") + Fmt(1, 8000, 16) + data)},
      {"odd LIST with its pad byte", Riff(Fmt(1, 8000, 16) + Chunk("LIST", "INFOabc") + data)},
      {"FLLR, LIST and fact in order",
       Riff(Fmt(1, 8000, 16) + Chunk("FLLR", "....") + Chunk("LIST", "ab") + Chunk("fact", U32(2)) + data)},
      {"fmt of 18 bytes", Riff(Chunk("fmt ", FmtBody(1, 1, 8000, 16) + U16(0)) + data)},
      {"extensible PCM",
       Riff(Chunk("fmt ", FmtBody(0xFFFE, 1, 8000, 16) + U16(22) + U16(16) + U32(4) + U16(1) + std::string(14, 'g')) +
            Chunk("fact", U32(2)) + data)},
      {"bytes behind the data", Riff(Fmt(1, 8000, 16) + data + Chunk("LIST", "zz"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoundPtr s;
    std::string error;
    ASSERT_TRUE(ReadBoth(c.bytes, s, error)) << error;
    EXPECT_EQ(Left(*s), (Samples{100, -100}));
    EXPECT_EQ(s->SampleFreq, 8000);
    // A player that streams the samples finds them where the reader does.
    TWaveFileLayout layout;
    ASSERT_TRUE(readWaveFileLayout(dir.File("t.wav"), layout, error)) << error;
    // The 8 bytes skipped are the chunk's id and size. The plain file gives 12 + 24 + 8 = 44, the
    // one with an 18-byte fmt body 46.
    EXPECT_EQ(layout.dataOffset, c.bytes.find(data) + 8);
    EXPECT_EQ(layout.frames, 2);
    EXPECT_EQ(layout.channels, 1);
    EXPECT_EQ(layout.bytesPerSample, 2);
    EXPECT_EQ(layout.sampleFreq, 8000);
  }
}

TEST_F(WaveFileTest, SampleWidthsAndCounts) {
  SoundPtr s;
  std::string error;
  // 24-bit stereo keeps the upper two bytes of each sample.
  std::string s24 = std::string("\x11\x22\x33", 3) + std::string("\xAA\xBB\xCC", 3) + std::string("\x00\x00\x80", 3) +
                    std::string("\xFF\xFF\x7F", 3);
  // The strings above are built with explicit lengths because a literal with a zero byte would
  // otherwise end there. Each ReadBoth resets s, so one pointer serves all the reads of this test.
  ASSERT_TRUE(ReadBoth(Riff(Fmt(2, 48000, 24) + Chunk("data", s24)), s, error)) << error;
  EXPECT_EQ(s->BytesPerSample, 2);
  // The lowest byte comes first: 11 22 33 is 0x332211 and keeps 0x3322, and 00 00 80 keeps 0x8000,
  // which is -32768.
  EXPECT_EQ(Left(*s), (Samples{0x3322, -32768}));
  // The upper bytes of AA BB CC form 0xCCBB, negative as a 16-bit number, hence the cast in the
  // expectation.
  EXPECT_EQ(Right(*s), (Samples{std::int16_t(0xCCBB), 0x7FFF}));

  // 8-bit stereo: (u - 128) * 256.
  ASSERT_TRUE(ReadBoth(Riff(Fmt(2, 8000, 8) + Chunk("data", std::string("\x00\xFF\x80\x81", 4))), s, error));
  EXPECT_EQ(s->BytesPerSample, 1);
  EXPECT_EQ(Left(*s), (Samples{-32768, 0}));
  // Bytes alternate left and right, so 0xFF and 0x81 belong here: (255 - 128) * 256 = 32512 and
  // (129 - 128) * 256 = 256.
  EXPECT_EQ(Right(*s), (Samples{32512, 256}));

  // An odd data size of 2001 bytes gives 1000 samples of 16 bits.
  ASSERT_TRUE(ReadBoth(Riff(Fmt(1, 8000, 16) + Chunk("data", std::string(2001, '\x01'))), s, error));
  // 2001 / 2 rounds down, and the last byte is dropped without an error.
  EXPECT_EQ(s->GetValues(), 1000);

  // An empty data chunk gives an empty sound even for a width the reader cannot read.
  ASSERT_TRUE(ReadBoth(Riff(Fmt(2, 11025, 32) + Chunk("data", "")), s, error));
  // Channel count and rate are still taken from the fmt chunk. The same 32-bit stereo format with
  // samples is refused, as the table of bad files shows.
  EXPECT_EQ(s->MonoStereo, 2);
  EXPECT_EQ(s->SampleFreq, 11025);
  EXPECT_EQ(s->GetValues(), 0);

  // Less than one frame of data is an empty sound too.
  ASSERT_TRUE(ReadBoth(Riff(Fmt(2, 8000, 16) + Chunk("data", "abc")), s, error));
  // A 16-bit stereo frame takes 4 bytes and there are 3.
  EXPECT_EQ(s->GetValues(), 0);
  EXPECT_TRUE(sink.messages().empty());
}

TEST_F(WaveFileTest, BadFilesFailWithTheirTexts) {
  const std::string data = Chunk("data", Pcm16({1, 2}));
  const std::string fmt = Fmt(1, 8000, 16);
  const char* notFmt = "\"fmt \" not found.";
  // Behind fmt the optional chunks are FLLR, LIST and fact, in that order. Anything else there,
  // such as a repeated LIST, a LIST behind fact or an unknown id, ends the search for data with
  // this text.
  const char* noData = "Expected string 'data' not found.";
  // Where Chunk gets a size as its last argument, the header states that size instead of the
  // body's: a data chunk of 4 bytes claims 6. The claim of 0xFFFFFFF0 catches 32-bit arithmetic in
  // the bounds check, because 44 + 0xFFFFFFF0 would wrap to 28 and seem to fit.
  struct Case {
    const char* name;
    std::string bytes;
    std::string error;
  } cases[] = {
      {"empty file", "", "\"RIFF\" not found."},
      {"wrong magic", "RIFX" + U32(40) + "WAVE" + fmt + data, "\"RIFF\" not found."},
      {"truncated header", "RIFF" + U16(0), "\"WAVE\" not found."},
      {"not WAVE", "RIFF" + U32(4) + "AVI " + fmt + data, "\"WAVE\" not found."},
      {"nothing after WAVE", Riff(""), notFmt},
      {"data before fmt", Riff(data + fmt), notFmt},
      {"JUNK past the end", Riff(Chunk("JUNK", "ab", true, 1000)), "Chunk \"JUNK\" is larger than the file."},
      {"fmt size 14", Riff(Chunk("fmt ", FmtBody(1, 1, 8000, 16).substr(0, 14)) + data), "chunk too small."},
      {"fmt cut short", Riff(Chunk("fmt ", FmtBody(1, 1, 8000, 16), true, 16).substr(0, 20)),
       "Chunk \"fmt \" is larger than the file."},
      {"fmt without size", Riff("fmt "), "chunk too small."},
      {"3 channels", Riff(Chunk("fmt ", FmtBody(1, 3, 8000, 16)) + data), "MonoStereo must be 1 or 2."},
      {"0 channels", Riff(Chunk("fmt ", FmtBody(1, 0, 8000, 16, 2)) + data), "MonoStereo must be 1 or 2."},
      {"float samples", Riff(Chunk("fmt ", FmtBody(3, 1, 8000, 32)) + data),
       "Format is not PCM: only PCM files can be read."},
      {"extensible float",
       Riff(Chunk("fmt ", FmtBody(0xFFFE, 1, 8000, 32) + U16(22) + U16(32) + U32(4) + U16(3) + std::string(14, 'g')) +
            data),
       "Format is not PCM: only PCM files can be read."},
      {"block align 0", Riff(Chunk("fmt ", FmtBody(1, 1, 8000, 16, 0)) + data), "Block align must not be 0."},
      {"sample rate 0", Riff(Chunk("fmt ", FmtBody(1, 1, 0, 16)) + data),
       "Sample rate must lie between 1 and 2147483647."},
      {"32-bit stereo", Riff(Chunk("fmt ", FmtBody(1, 2, 8000, 32)) + data),
       "Combination of other than 24, 16 or 8 bits, and Stereo is not implemented."},
      {"24-bit mono", Riff(Chunk("fmt ", FmtBody(1, 1, 8000, 24)) + Chunk("data", "abcdef")),
       "Combination of 24 bits and Mono is not implemented."},
      {"JUNK after fmt", Riff(fmt + Chunk("JUNK", "ab") + data), noData},
      {"unknown chunk", Riff(fmt + Chunk("cue ", "abcd") + data), noData},
      {"fact before LIST", Riff(fmt + Chunk("fact", U32(2)) + Chunk("LIST", "ab") + data), noData},
      {"LIST twice", Riff(fmt + Chunk("LIST", "ab") + Chunk("LIST", "ab") + data), noData},
      {"end after fmt", Riff(fmt), noData},
      {"data without size", Riff(fmt + "data"), noData},
      {"LIST past the end", Riff(fmt + Chunk("LIST", "ab", true, 99)), "Chunk \"LIST\" is larger than the file."},
      {"data past the end", Riff(fmt + Chunk("data", Pcm16({1, 2}), true, 6)),
       "Chunk \"data\" is larger than the file."},
      {"huge data size", Riff(fmt + Chunk("data", Pcm16({1, 2}), true, 0x7FFFFFF0)),
       "Chunk \"data\" is larger than the file."},
      {"data size near 4 GB", Riff(fmt + Chunk("data", Pcm16({1, 2}), true, 0xFFFFFFF0)),
       "Chunk \"data\" is larger than the file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoundPtr s;
    std::string error;
    EXPECT_FALSE(ReadBoth(c.bytes, s, error));
    EXPECT_EQ(s, nullptr);
    // The exact text shows which check comes first: 32-bit float mono, for example, is refused for
    // its format before its width matters.
    EXPECT_EQ(error, c.error);
    TWaveFileLayout layout;
    std::string layoutError;
    // The layout reader must refuse the same files with the same texts, even for widths such as
    // 24-bit mono where the header itself is well formed. A player can then rely on it without
    // loading the samples.
    EXPECT_FALSE(readWaveFileLayout(dir.File("t.wav"), layout, layoutError));
    EXPECT_EQ(layoutError, c.error);
  }
  // These functions report through the error string alone; showing a message is left to the
  // caller.
  EXPECT_TRUE(sink.messages().empty());
  EXPECT_EQ(dir.Count(), 1);  // only the test's own file
}

TEST_F(WaveFileTest, FilesThatCannotBeOpened) {
  Sound* s = nullptr;
  std::string error;
  EXPECT_FALSE(readWaveFile(dir.File("missing.wav"), s, error));
  EXPECT_EQ(error, "Cannot open File.");
  // On POSIX systems a folder can be opened for reading, so a successful open alone does not prove
  // that there is a file to read.
  EXPECT_FALSE(readWaveFile(dir.Path(), s, error));  // a folder
  EXPECT_EQ(error, "Cannot open File.");
  EXPECT_EQ(s, nullptr);
}

TEST_F(WaveFileTest, DataSizesAreUnsigned32BitAndWhatMemoryCannotHoldIsRefusedSayingSo) {
  // Sparse files: gigabytes of data that take no room on the disk.
  struct Case {
    const char* name;
    std::uint16_t channels, bits;
    // All three sizes lie above 2147483647 and would turn negative in a signed 32-bit number.
    std::uint32_t dataSize;
    // Data size divided by the frame size: 3000000000 / 1, 2400000000 / 6 and 0xFFFFFFFC / 4 =
    // 0x3FFFFFFF.
    std::int64_t frames;
  } cases[] = {
      {"8-bit mono of 3 GB", 1, 8, 3000000000u, 3000000000},
      {"24-bit stereo of 2.4 GB", 2, 24, 2400000000u, 400000000},
      {"16-bit stereo just below 4 GB", 2, 16, 0xFFFFFFFCu, 0x3FFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File("big.wav");
    // The data header is appended outside Riff, so the RIFF size covers the fmt chunk alone. The
    // layout is found all the same, from the size of the data chunk and the length of the file.
    WriteAll(path, Riff(Fmt(c.channels, 8000, c.bits)) + "data" + U32(c.dataSize));
    // Extending the file this way leaves a hole behind the 44 header bytes. The sum is made in 64
    // bits because 44 + 0xFFFFFFFC does not fit in 32.
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(44 + static_cast<std::uint64_t>(c.dataSize))), 0);
    TWaveFileLayout layout;
    std::string error;
    // The layout needs no room for samples, so it succeeds for files that readWaveFile has to
    // refuse below.
    ASSERT_TRUE(readWaveFileLayout(path, layout, error)) << error;
    EXPECT_EQ(layout.frames, c.frames);
    EXPECT_EQ(layout.dataOffset, 44u);
    // The fixture's pool of 64000000 bytes in one block: a mono wave may take all of it, each of the two
    // waves of a stereo sound half.
    Sound* s = nullptr;
    EXPECT_FALSE(readWaveFile(path, s, error));
    EXPECT_EQ(s, nullptr);
    // Samples take two bytes in memory whatever their width in the file, hence frames * 2 in the
    // text. The 8-bit file needs 6000000000 bytes and the 24-bit one 800000000 per channel.
    const std::int64_t most = c.channels == 1 ? 64000000 : 32000000;
    EXPECT_EQ(error, "The wave is too large to be held in memory: its samples need " + std::to_string(c.frames * 2) +
                         " bytes per channel, the sample memory holds at most " + std::to_string(most) +
                         " bytes per channel.");
  }
}

TEST_F(WaveFileTest, CreatingTheWaveFailsWithTheEngineText) {
  std::string bytes = Riff(Fmt(2, 8000, 16) + Chunk("data", std::string(400, '\0')));
  Sound* s = nullptr;
  std::string error;
  RuntimeEngine().SetMessage("Stopped by User.");
  // The stop is set before the read, so creating the first wave already fails. The engine's
  // message then follows the reader's own prefix, and no half-made stereo sound is handed out.
  RuntimeEngine().SetState(engineStopRequested);
  EXPECT_FALSE(readWaveData(bytes.data(), bytes.size(), "x.wav", s, error));
  EXPECT_EQ(error, "Creating Wave for Left Channel: Stopped by User.");
  EXPECT_EQ(s, nullptr);
}

TEST_F(WaveFileTest, WaveCreatorNamesTheFileAndTheChannel) {
  std::string bytes = Riff(Fmt(2, 8000, 16) + Chunk("data", Pcm16({1, 2})));
  Sound* s = nullptr;
  std::string error;
  // The name serves as text for the creator here; the samples come from memory and no a.wav has to
  // exist.
  ASSERT_TRUE(readWaveData(bytes.data(), bytes.size(), "a.wav", s, error));
  SoundPtr owned(s);
  EXPECT_EQ(s->GetLeftWave()->Creator, "readWaveFile, left, file = a.wav.");
  EXPECT_EQ(s->GetRightWave()->Creator, "readWaveFile, right, file = a.wav.");
  // The reader leaves this global empty, so a wave created later does not carry the name of this
  // file.
  EXPECT_EQ(WaveCreator, "");
}

TEST_F(WaveFileTest, WithoutOverwriteAnExistingFileIsKept) {
  std::string path = dir.File("keep.wav");
  WriteAll(path, "old contents");
  SoundPtr s = Mono({1, 2, 3});
  std::string error;
  // Without overwrite an existing target is an error, and the system's text for it is added to the
  // writer's own.
  EXPECT_FALSE(writeWaveFile(*s, path, error, false, 0, 3));
  EXPECT_EQ(error, "Cannot save Wave: Operating System cannot open file for writing: File exists");
  EXPECT_EQ(ReadAll(path), "old contents");

  EXPECT_FALSE(saveWaveFile(*s, path, false, 0, 3));
  ASSERT_EQ(sink.messages().size(), 1u);
  // saveWaveFile takes no error argument, so error still holds the text of the writeWaveFile call
  // above. This comparison must come before the next write changes it.
  EXPECT_EQ(sink.messages()[0].text, error);
  EXPECT_EQ(sink.messages()[0].caption, "FileError");
  EXPECT_EQ(sink.messages()[0].icon, TMessageIcon::information);

  // A new file is written without overwrite; SaveWave replaces.
  EXPECT_TRUE(writeWaveFile(*s, dir.File("new.wav"), error, false, 0, 3));
  EXPECT_TRUE(s->SaveWave(path, 0, 3));
  EXPECT_EQ(ReadAll(path), ReadAll(dir.File("new.wav")));
  // keep.wav and new.wav: neither the refused writes nor the successful ones leave a further file.
  EXPECT_EQ(dir.Count(), 2);
}

TEST_F(WaveFileTest, LockedFilesAreNeitherReadNorReplaced) {
  std::string path = dir.File("locked.wav");
  SoundPtr s = Mono({1, 2, 3});
  std::string error;
  ASSERT_TRUE(writeWaveFile(*s, path, error, true, 0, 3));
  const std::string before = ReadAll(path);
  // A flock belongs to the open file description, not to the process. This descriptor therefore
  // conflicts with the one the reader or writer opens itself, and the test needs no second
  // process.
  int fd = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);

  // While it is being read (shared lock), a writer does not replace it.
  ASSERT_EQ(::flock(fd, LOCK_SH), 0);
  SoundPtr t = Mono({9, 9});
  // The writer does not wait for the lock: it fails at once, with the system's text for a lock
  // that would block.
  EXPECT_FALSE(writeWaveFile(*t, path, error, true, 0, 2));
  EXPECT_EQ(error, "Cannot save Wave: Operating System cannot open file for writing: Resource temporarily unavailable");
  EXPECT_EQ(ReadAll(path), before);

  // While it is being written (exclusive lock), it is not read.
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  Sound* r = nullptr;
  // The same descriptor now holds the exclusive lock in place of the shared one. The reader gives
  // up with the text it also uses for a missing file, so callers cannot tell the two cases apart.
  EXPECT_FALSE(readWaveFile(path, r, error));
  EXPECT_EQ(error, "Cannot open File.");
  ::close(fd);
  EXPECT_EQ(dir.Count(), 1);
}

TEST_F(WaveFileTest, AReadOnlyFileIsNotReplaced) {
  std::string path = dir.File("kept.wav");
  SoundPtr s = Mono({1, 2, 3});
  std::string error;
  ASSERT_TRUE(writeWaveFile(*s, path, error, true, 0, 3));
  const std::string before = ReadAll(path);
  // Read-only for everyone: kept even by a user whom the system would let write.
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  SoundPtr t = Mono({9, 9});
  // Replacing a file by renaming another over it needs write permission on the folder, not on the
  // old file. The mode of the old file therefore has to be checked separately for this refusal.
  EXPECT_FALSE(writeWaveFile(*t, path, error, true, 0, 2));
  EXPECT_EQ(error, "Cannot save Wave: Operating System cannot open file for writing: Permission denied");
  EXPECT_EQ(ReadAll(path), before);
  EXPECT_EQ(dir.Count(), 1);
  ::chmod(path.c_str(), 0644);
}

TEST_F(WaveFileTest, AFailedWriteKeepsTheOldFile) {
  std::string path = dir.File("full.wav");
  WriteAll(path, "old contents");
  // A child process whose files may not grow beyond 1000 bytes writes a longer sound.
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  // The limit lasts as long as the process, so it is set in a child and cannot affect the other
  // tests. SIGXFSZ would end the child by default; once ignored, the write fails with an error the
  // writer can report.
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {
      1000, 1000
    };
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // 4000 samples need at least 4044 bytes even at one byte each, well over the limit of 1000.
    SoundPtr s = Mono(Samples(4000, 7));
    std::string error;
    bool ok = writeWaveFile(*s, path, error, true, 0, 4000);
    // A failed EXPECT in the child would not reach the parent's results, so both checks are folded
    // into the exit status. Leaving through _exit skips the destructors, and the folder stays for
    // the parent to examine.
    bool textOk = error == "Cannot save Wave: Operating System cannot write the file: File too large";
    ::_exit(!ok && textOk ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // WEXITSTATUS has a meaning only after a normal exit; a child ended by a signal fails here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadAll(path), "old contents");
  EXPECT_EQ(dir.Count(), 1);  // no temporary file left behind
}

TEST_F(WaveFileTest, AReplacedFileKeepsItsPermissions) {
  std::string path = dir.File("mode.wav");
  WriteAll(path, "x");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  SoundPtr s = Mono({1});
  // A newly created file gets its mode from the process's defaults, so the mode of the old file
  // has to be carried over for 0640 to survive.
  EXPECT_TRUE(s->SaveWave(path, 0, 1));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also holds.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// A recording's file: written a buffer at a time, it replaces the target only when committed.
TEST_F(WaveFileTest, AStreamedFileReplacesTheTargetOnlyWhenCommitted) {
  const std::string target = dir.File("rec.wav");
  for (std::int16_t bytes : {1, 2}) {
    SCOPED_TRACE(bytes);
    // Each round restores the old text, so the check before Commit does not see the result of the
    // round before.
    WriteAll(target, "old contents");
    TWaveFileStream stream;
    std::string error;
    ASSERT_TRUE(stream.Begin(target, 2, 11025, bytes, error)) << error;
    // Samples are interleaved, left first, and the count given to Append is in frames: four
    // numbers make 2 frames, two numbers make 1.
    const std::int16_t first[] = {1000, -1000, 32767, -32768};
    const std::int16_t second[] = {-129, 129};
    ASSERT_TRUE(stream.Append(first, 2, error)) << error;
    ASSERT_TRUE(stream.Append(second, 1, error)) << error;
    EXPECT_EQ(stream.Frames(), 3u);
    // Data already appended must not show in the target, so an interrupted recording leaves the
    // earlier file whole.
    EXPECT_EQ(ReadAll(target), "old contents");
    ASSERT_TRUE(stream.Commit(error)) << error;
    // The same bytes the writer gives the same sound.
    SoundPtr same = Stereo({1000, 32767, -129}, {-1000, -32768, 129}, 11025, bytes);
    const std::string written = dir.File("written.wav");
    ASSERT_TRUE(writeWaveFile(*same, written, error, true, 0, 3)) << error;
    // Equality covers the header too, whose sizes depend on all 3 frames: 12 bytes of data at 2
    // bytes per sample, 6 at 1. It also shows that splitting the samples over several Append calls
    // makes no difference.
    EXPECT_EQ(ReadAll(target), ReadAll(written));
  }
  // Without a commit the target stays, and nothing is left behind.
  {
    // The inner block ends the stream's life without Commit, so its destructor has to discard what
    // was written before the checks below run.
    TWaveFileStream stream;
    std::string error;
    ASSERT_TRUE(stream.Begin(target, 1, 8000, 2, error));
    const std::int16_t one[] = {5};
    ASSERT_TRUE(stream.Append(one, 1, error));
  }
  SoundPtr back;
  std::string error;
  Sound* r = nullptr;
  ASSERT_TRUE(readWaveFile(target, r, error));
  back.reset(r);
  // Three frames are those committed in the last round; the abandoned stream held one.
  EXPECT_EQ(back->GetValues(), 3);
  EXPECT_EQ(dir.Count(), 2);  // rec.wav and written.wav: no temporary file is left
}

}  // namespace
