// Text files of numbers read as 256 Hz waves of 62713 samples, one stream
// feeding successive channels.
#include <locale>
#include <sstream>

#include "sound/TextValuesFile.h"
#include "tests/sound/sound_fixture.h"
#include "tests/sound/wav_bytes.h"

using namespace wavbytes;

namespace {

// Tests that read a file write its text into the folder, open it with openInputFileStream and pass
// the open stream to readTextValuesFile, which hands back a sound the test must own. The stream
// stays with the caller, so its position carries over from one read to the next. Each test gets a
// new fixture and so a folder of its own, removed after the test body's streams are closed.
class TextValuesTest : public SoundTest {
 protected:
  TempDir dir;
};

TEST_F(TextValuesTest, NumbersBecomeHundredfoldSamplesUntilTextThatIsNoNumber) {
  std::string path = dir.File("v.txt");
  // Line breaks and repeated blanks separate numbers alike. The 7 behind "abc" must not turn up in
  // the sound, since reading ends at the first text that is no number.
  WriteAll(path, "1.5 -2\n  0.019 -0.019 327.68 abc 7");
  TRegularFileStream stream;
  std::string error;
  ASSERT_TRUE(openInputFileStream(path, error, stream));
  MonoSound* s = nullptr;
  ASSERT_TRUE(readTextValuesFile(path, s, error, stream));
  SoundPtr owned(s);
  EXPECT_EQ(s->SampleFreq, 256);
  EXPECT_EQ(s->BytesPerSample, 2);
  ASSERT_EQ(s->GetValues(), 62713);
  Samples got = Left(*s);
  // trunc(x * 100) toward zero, the low 16 bits kept (32768 wraps).
  EXPECT_EQ(Samples(got.begin(), got.begin() + 6), (Samples{150, -200, 1, -1, -32768, 0}));
  // Behind the last number every sample is 0.
  EXPECT_EQ(std::count(got.begin() + 5, got.end(), 0), 62713 - 5);
}

// A locale whose decimal separator is a comma.
struct CommaPunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST_F(TextValuesTest, NumbersUseAPointWhateverTheLocale) {
  // The locale object takes ownership of the facet, so nothing here deletes it. A stream picks up
  // the global locale when it is constructed, so this must come before the stream below.
  std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
  std::string path = dir.File("p.txt");
  WriteAll(path, "2.25 3,5");
  TRegularFileStream stream;
  std::string error;
  bool opened = openInputFileStream(path, error, stream);
  // Restored before the first assertion that can leave the test, so that a failure doesn't pass
  // the comma on to later tests.
  std::locale::global(previous);
  ASSERT_TRUE(opened);
  MonoSound* s = nullptr;
  ASSERT_TRUE(readTextValuesFile(path, s, error, stream));
  SoundPtr owned(s);
  Samples got = Left(*s);
  EXPECT_EQ(got[0], 225);
  EXPECT_EQ(got[1], 300);  // "3", then ",5" is no number
  EXPECT_EQ(got[2], 0);
}

TEST_F(TextValuesTest, OneStreamFeedsNineteenChannelsAndDropsOneNumberBetweenThem) {
  const int total = 62713 * 2 + 100;
  std::string text;
  // The remainder by 300 keeps samples at 29900 or less, so none wraps at 16 bits and each can be
  // compared directly.
  for (int i = 0; i < total; ++i) text += std::to_string(i % 300) + (i % 10 == 9 ? "\n" : " ");
  std::string path = dir.File("many.txt");
  WriteAll(path, text);
  TRegularFileStream stream;
  std::string error;
  ASSERT_TRUE(openInputFileStream(path, error, stream));
  std::vector<SoundPtr> channels;
  for (int i = 1; i <= 19; ++i) {
    MonoSound* s = nullptr;
    ASSERT_TRUE(readTextValuesFile(path, s, error, stream)) << i;
    channels.emplace_back(s);
    EXPECT_EQ(s->GetValues(), 62713);
  }
  // Channel 1 holds numbers 0..62712, number 62713 is dropped, channel 2 starts with 62714.
  EXPECT_EQ(Left(*channels[0])[62712], (62712 % 300) * 100);
  EXPECT_EQ(Left(*channels[1])[0], (62714 % 300) * 100);
  // Channel 3 gets the 98 numbers left after channel 2's last and its dropped one; the rest are zeros.
  Samples third = Left(*channels[2]);
  // Number 125428 is the first here, as 125427 was dropped: 125428 % 300 is 28, so the sample is
  // 2800.
  EXPECT_EQ(third[0], ((62714 + 62714) % 300) * 100);
  EXPECT_EQ(std::count(third.begin() + 98, third.end(), 0), 62713 - 98);
  // The stream is used up by now, yet each further read still succeeds and gives a full-length
  // silent wave.
  for (int i = 3; i < 19; ++i) {
    Samples rest = Left(*channels[i]);
    EXPECT_EQ(std::count(rest.begin(), rest.end(), 0), 62713);
  }
}

TEST_F(TextValuesTest, AFileThatCannotBeOpenedIsAFailure) {
  TRegularFileStream stream;
  std::string error;
  EXPECT_FALSE(openInputFileStream(dir.File("missing.txt"), error, stream));
  EXPECT_EQ(error, "Cannot open File.");
}

TEST_F(TextValuesTest, NoWaveOnAStopAndFailureOfAThrowingStream) {
  std::istringstream numbers("1 2 3");
  MonoSound* s = nullptr;
  std::string error;
  // The stop is set before the call, so the read ends without handing over a sound although the
  // numbers are valid.
  RuntimeEngine().SetState(engineStopRequested);
  EXPECT_FALSE(readTextValuesFile("", s, error, numbers));
  EXPECT_EQ(s, nullptr);
  ResetEngine();

  std::istringstream broken("1 2 x");
  // With this mask the failed extraction at "x" throws, after two good numbers. The reader must
  // catch it, report on stderr and leave s null.
  broken.exceptions(std::ios::failbit);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(readTextValuesFile("", s, error, broken));
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(s, nullptr);
}

}  // namespace
