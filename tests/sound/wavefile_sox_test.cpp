// Real WAV files that another program wrote: sox makes them in 8, 16 and 24
// bits, mono and stereo, plain PCM and extensible, with and without a LIST
// chunk; the samples the reader gives must equal what sox decodes.
#include <cstdio>
#include <cstdlib>

#include "sound/SoundContainer.h"
#include "sound/WaveFile.h"
#include "tests/sound/sound_fixture.h"
#include "tests/sound/wav_bytes.h"

using namespace wavbytes;

namespace {

// True for a zero exit status alone. The redirection is put behind the whole command and hides
// what sox writes to stderr, so a failure shows up only as false.
bool RunCommand(const std::string& command) { return std::system((command + " 2>/dev/null").c_str()) == 0; }

// Inserts a LIST chunk of odd size (with its pad byte) right behind the fmt chunk.
std::string WithList(const std::string& file) {
  // The low two bytes of the fmt size are enough here. For a size of 16 the insertion point is 20
  // + 16 = 36, the first byte behind the fmt body. The casts keep a byte above 127 from being
  // sign-extended.
  std::size_t fmtSize = static_cast<unsigned char>(file[16]) | (static_cast<unsigned char>(file[17]) << 8);
  std::size_t at = 20 + fmtSize;
  // The body has 8 + 4 + 3 = 15 bytes, so the chunk that follows is found only by a reader that
  // counts the pad byte.
  std::string list = Chunk("LIST", "INFOISFT" + U32(3) + "sox");
  std::string out = file.substr(0, at) + list + file.substr(at);
  // The RIFF size counts everything behind its own first 8 bytes, so it must be taken after the
  // insertion, when the file has grown.
  std::string size = U32(std::uint32_t(out.size() - 8));
  out.replace(4, 4, size);
  return out;
}

// Samples of a raw file of signed 32-bit little-endian numbers, as the upper 16 bits.
Samples Upper16(const std::string& raw) {
  Samples s;
  // A tail of fewer than 4 bytes is ignored. The top byte becomes unsigned before its shift by 24,
  // since a value of 128 or more would not fit a signed int.
  for (std::size_t i = 0; i + 4 <= raw.size(); i += 4) {
    std::uint32_t v = static_cast<unsigned char>(raw[i]) | (static_cast<unsigned char>(raw[i + 1]) << 8) |
                      (static_cast<unsigned char>(raw[i + 2]) << 16) |
                      (std::uint32_t(static_cast<unsigned char>(raw[i + 3])) << 24);
    // Bytes 00 00 34 12 give 0x12340000 and so 0x1234. The cast turns 0x8000 into -32768.
    s.push_back(static_cast<std::int16_t>(v >> 16));
  }
  return s;
}

class SoxFileTest : public SoundTest {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so a machine without sox gives
    // one clear message for each test.
    if (!RunCommand("sox --version >/dev/null")) GTEST_FAIL() << "sox is not installed (scripts/deps installs it)";
  }
  TempDir dir;
};

TEST_F(SoxFileTest, SamplesEqualWhatSoxDecodes) {
  int checked = 0;
  for (int bits : {8, 16, 24}) {
    for (int channels : {1, 2}) {
      // For 24 bits sox writes "wav" with an extensible header, while "wavpcm" forces the plain
      // PCM tag.
      for (const char* type : {"wav", "wavpcm"}) {
        for (bool list : {false, true}) {
          SCOPED_TRACE(testing::Message()
                       << bits << " bits, " << channels << " channels, " << type << (list ? ", LIST" : ""));
          std::string wav = dir.File("in.wav");
          std::string raw = dir.File("in.raw");
          ASSERT_TRUE(RunCommand("sox -D -n -r 11025 -b " + std::to_string(bits) + " -c " + std::to_string(channels) +
                                 " -t " + type + " " + wav + " synth 0.4 sine 300-3000 square 220 vol 0.8"));
          // The chunk goes in before sox decodes the file, so sox and the reader work on the same
          // bytes.
          if (list) WriteAll(wav, WithList(ReadAll(wav)));
          // Decoding to 32 bits puts every width at the top of the number. Its upper half is then
          // comparable with the reader's samples, for which 8 bits are scaled by 256 and 24 bits
          // lose their lowest byte.
          ASSERT_TRUE(RunCommand("sox -D " + wav + " -t raw -e signed -b 32 " + raw));
          Samples expected = Upper16(ReadAll(raw));

          Sound* s = nullptr;
          std::string error;
          bool ok = readWaveFile(wav, s, error);
          // Ownership is taken before the checks, as a failing ASSERT leaves the function at once.
          SoundPtr sound(s);
          if (bits == 24 && channels == 1) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(error, "Combination of 24 bits and Mono is not implemented.");
            continue;
          }
          ASSERT_TRUE(ok) << error;
          EXPECT_EQ(sound->MonoStereo, channels);
          EXPECT_EQ(sound->SampleFreq, 11025);
          EXPECT_EQ(sound->BytesPerSample, bits == 8 ? 1 : 2);
          // GetValues counts per channel, whereas the raw file holds the channels interleaved.
          ASSERT_EQ(sound->GetValues() * channels, static_cast<std::int32_t>(expected.size()));
          Samples got;
          Samples l = Left(*sound), r = Right(*sound);
          for (std::size_t i = 0; i < l.size(); ++i) {
            got.push_back(l[i]);
            if (channels == 2) got.push_back(r[i]);
          }
          EXPECT_EQ(got, expected);
          ++checked;
        }
      }
    }
  }
  // 3 widths * 2 channel counts * 2 types * 2 list settings make 24 rounds. The 4 of 24-bit mono
  // leave through continue, so 20 are compared.
  EXPECT_EQ(checked, 20);
}

TEST_F(SoxFileTest, PlainFilesAreWrittenBackByteForByte) {
  // 24 bits are left out because the reader keeps them as 2 bytes per sample, so they could not
  // come back unchanged. For 8 bits the codings are exact inverses: byte 1 is read as -127 * 256 =
  // -32512 and written as -127 + 128 = 1.
  for (int bits : {8, 16}) {
    for (int channels : {1, 2}) {
      SCOPED_TRACE(testing::Message() << bits << " bits, " << channels << " channels");
      std::string wav = dir.File("in.wav");
      ASSERT_TRUE(RunCommand("sox -D -n -r 44100 -b " + std::to_string(bits) + " -c " + std::to_string(channels) +
                             " -t wavpcm " + wav + " synth 0.2 sine 440 sine 550"));
      Sound* s = nullptr;
      std::string error;
      ASSERT_TRUE(readWaveFile(wav, s, error)) << error;
      SoundPtr sound(s);
      std::string out = dir.File("out.wav");
      ASSERT_TRUE(writeWaveFile(*sound, out, error, true, 0, sound->GetValues())) << error;
      EXPECT_EQ(ReadAll(out), ReadAll(wav));
    }
  }
}

TEST_F(SoxFileTest, ReadEditShareAndWriteBack) {
  std::string wav = dir.File("in.wav");
  ASSERT_TRUE(RunCommand("sox -D -n -r 22050 -b 16 -c 2 -t wavpcm " + wav + " synth 0.5 sine 440 sine 660 vol 0.3"));
  Sound* s = nullptr;
  std::string error;
  ASSERT_TRUE(readWaveFile(wav, s, error)) << error;
  TSountorySound document(s);
  TSountorySound undo(document);  // the snapshot shares the sound

  // An edit through the document's handle works on a private copy.
  Sound* edit = document.GetEditSound();
  ASSERT_NE(edit, undo.GetContentSound());
  edit->NormalizeMaxInPlace(0, edit->GetValues());
  std::int32_t begin = 100, end = 200;
  std::unique_ptr<Sound> reversed(edit->Reverse(begin, end));
  std::int16_t max = 0, minAbs = 0, peak = 0;
  // The source was made at volume 0.3, so a peak of 32767 can come only from the normalizing;
  // reversing a range moves samples without changing them.
  EXPECT_EQ(reversed->GetMaxMin(0, reversed->GetValues(), max, minAbs, peak), 32767);

  // The shared original still writes back byte for byte; the edit reads back as it is.
  std::string original = dir.File("original.wav"), edited = dir.File("edited.wav");
  ASSERT_TRUE(undo.GetContentSound()->SaveWave(original, 0, undo.GetValues()));
  EXPECT_EQ(ReadAll(original), ReadAll(wav));
  ASSERT_TRUE(reversed->SaveWave(edited, 0, reversed->GetValues()));
  Sound* back = nullptr;
  ASSERT_TRUE(readWaveFile(edited, back, error));
  SoundPtr backOwned(back);
  EXPECT_EQ(Left(*back), Left(*reversed));
  EXPECT_EQ(Right(*back), Right(*reversed));
  EXPECT_TRUE(sink.messages().empty());
}

}  // namespace
