// How the tests that listen to the sound server judge a recording: a server
// that ran dry (silence inside the sound, every sample in its place) is told
// from a wrong sample, and is listened to again; only a whole sound passes.
#include <gtest/gtest.h>

#include "tests/platform/audio/audio_support.h"

namespace {

using Samples = std::vector<std::int16_t>;

TEST(HearTest, TellsAServerThatRanDryFromAWrongSample) {
  // The samples interleave left and right, so each pair is one frame, and the silent third frame
  // checks that the sound's own silence is not counted as a dry run.
  const Samples sound = {1, 2, 3, 4, 0, 0, 5, 6, 7, 8};  // five frames, one of them silent
  struct Case {
    const char* name;
    Samples recording;
    THearing hearing;
    const char* text;
  };
  // Silence is judged in whole frames, and the sample numbers in the texts count within the sound,
  // not the recording. In "ran dry by the sound's own silence" the first gap has three silent
  // frames where the sound has one, and the second has one where it has none: 2 dry runs, 2 + 1 =
  // 3 frames. In "a wrong sample after a dry run" the 6 stands at index 8 of the recording but is
  // reported as sample 6, because the two inserted zeros are left out.
  const Case cases[] = {
      {"whole after silence", {0, 0, 0, 0, 1, 2, 3, 4, 0, 0, 5, 6, 7, 8, 9, 9}, THearing::whole, ""},
      {"starts in a right channel", {0, 1, 2, 3, 4, 0, 0, 5, 6, 7, 8, 0}, THearing::wrong, "sample 0 is 0, not 1"},
      {"ran dry once", {0, 0, 1, 2, 0, 0, 0, 0, 3, 4, 0, 0, 5, 6, 7, 8}, THearing::ranDry,
       "ran dry 1 times (2 silent frames"},
      {"ran dry by the sound's own silence", {1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 5, 6, 0, 0, 7, 8}, THearing::ranDry,
       "ran dry 2 times (3 silent frames"},
      {"a wrong sample", {1, 2, 3, 4, 0, 0, 5, 6, 7, 9}, THearing::wrong, "sample 9 is 9, not 8"},
      {"a wrong sample after a dry run", {1, 2, 0, 0, 3, 4, 0, 0, 6, 5, 7, 8}, THearing::wrong,
       "sample 6 is 6, not 5"},
      {"a frame lost to silence", {1, 2, 0, 0, 0, 0, 5, 6, 7, 8}, THearing::wrong, "sample 2 is 5, not 3"},
      {"half a frame of silence", {1, 2, 0, 3, 4, 0, 0, 5, 6, 7, 8, 0}, THearing::wrong, "sample 2 is 0, not 3"},
      {"not all here yet", {0, 0, 1, 2, 3, 4, 0, 0}, THearing::partial, "holds 6 of 10 samples"},
      {"silent", {0, 0, 0, 0}, THearing::partial, "silent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const THeard heard = Hear(c.recording, sound);
    EXPECT_EQ(heard.hearing, c.hearing);
    // An empty expected text is found in every string, so the whole recordings are judged by their
    // hearing alone.
    EXPECT_NE(heard.text.find(c.text), std::string::npos) << heard.text;
  }
}

TEST(HearTest, ListensAgainWhileTheServerRunsDryAndPassesOnlyAWholeSound) {
  const Samples sound = {1, 2, 3, 4};
  const Samples whole = {0, 0, 1, 2, 3, 4};
  const Samples dry = {1, 2, 0, 0, 3, 4};
  const Samples wrong = {1, 2, 3, 5};
  const Samples partial = {1, 2};
  struct Case {
    const char* name;
    std::vector<Samples> recordings;
    bool heard;
    // How many recordings must be taken before listening stops, counting the one that decided it.
    std::size_t listened;
    const char* text;
  };
  // Only a dry run leads to another listen. In {dry, wrong, whole} the wrong sample ends it after
  // 2, so the whole recording behind it cannot turn the failure into a pass. The last case
  // supplies one recording more than the limit, so that a listen too many shows up as a wrong
  // count.
  const Case cases[] = {
      {"whole at once", {whole}, true, 1, ""},
      {"whole after dry runs", {dry, dry, whole}, true, 3, ""},
      {"a wrong sample after a dry run", {dry, wrong, whole}, false, 2, "sample 3 is 5, not 4; listen 1: the sound "},
      {"a sound that does not come whole", {partial, whole}, false, 1, "holds 2 of 4"},
      {"dry every time", std::vector<Samples>(listensWhileDry + 1, dry), false, listensWhileDry, "never heard whole"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::size_t next = 0;
    // Each listen takes the next recording, and at() throws if more are asked for than the case
    // supplies.
    const TListened listened = ListenUntilWhole(sound, [&] { return c.recordings.at(next++); });
    EXPECT_EQ(static_cast<bool>(listened.heard), c.heard);
    EXPECT_EQ(listened.listens.size(), c.listened);
    // The recording handed back is the last one listened to, not the first or the best.
    EXPECT_EQ(listened.recording, c.recordings.at(c.listened - 1));
    const std::string message = listened.heard.message();
    if (!c.heard) EXPECT_NE(message.find(c.text), std::string::npos) << message;
  }
}

}  // namespace
