// Helpers of the tests that play and record through the tests' sound server:
// test sounds, WAV and MIDI files, a recorder of the sink's monitor, waiting
// on a real event loop, and finding a sound in a recording.
#pragma once

#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sound/WaveFile.h"
#include "tests/support/spin.h"

// Frames of 16-bit samples interleaved by channel; no sample is 0, so the
// silence in a recording shows where the sound is not.
inline std::vector<std::int16_t> TestSamples(int frames, int channels, int seed = 0) {
  std::vector<std::int16_t> s(static_cast<std::size_t>(frames) * channels);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const int v = static_cast<int>((i * 7919u + static_cast<unsigned>(seed) * 104729u) % 28000u) + 1000;
    s[i] = static_cast<std::int16_t>(i % 3 == 0 ? -v : v);
  }
  return s;
}

// Writes a WAV file of the samples in 8 or 16 bits.
inline void WriteWav(const std::string& path, int channels, int rate, int bytes, const std::vector<std::int16_t>& s) {
  unsigned char header[waveHeaderSize];
  BuildWaveHeader(header, static_cast<std::int16_t>(channels), rate, static_cast<std::int16_t>(bytes),
                  static_cast<std::uint32_t>(s.size() * bytes));
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(header, 1, waveHeaderSize, f);
  for (std::int16_t v : s) {
    if (bytes == 1) {
      std::fputc(WaveFileByte(v), f);
    } else {
      std::fputc(v & 0xFF, f);
      std::fputc((v >> 8) & 0xFF, f);
    }
  }
  std::fclose(f);
}

// A MIDI file of one note: middle C for half a second at 120 beats a minute.
inline void WriteOneNoteMidi(const std::string& path) {
  const unsigned char bytes[] = {
      'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,  // format 0, one track, 480 ticks a beat
      'M', 'T', 'r', 'k', 0, 0, 0, 13,                          //
      0x00, 0x90, 60, 100,                                      // note on
      0x83, 0x60, 0x80, 60, 0,                                  // 480 ticks later: note off
      0x00, 0xFF, 0x2F, 0x00};                                  // end of track
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes, 1, sizeof bytes, f);
  std::fclose(f);
}

// Spins a real event loop until cond holds (the guard only ends a hang); returns cond.
inline bool WaitFor(const std::function<bool()>& cond) { return SpinUntil(cond); }


// Records the sink's monitor (what was heard) as 16-bit stereo at 44100 Hz.
class MonitorRecorder {
 public:
  void Start() {
    process.start("parec", {"--device=ci_rec", "--raw", "--format=s16le", "--rate=44100", "--channels=2",
                            "--latency-msec=20"});
    ASSERT_TRUE(process.waitForStarted(hangGuardMs));
    // Live once the first (silent) samples arrive.
    ASSERT_TRUE(WaitFor([this] { return Collect() > 0; }));
    bytes.clear();
  }
  // Stops and returns the samples recorded since Start.
  std::vector<std::int16_t> Stop() {
    Collect();
    process.terminate();
    process.waitForFinished(hangGuardMs);
    return SoFar();
  }
  // The samples recorded since Start, recording on.
  std::vector<std::int16_t> SoFar() {
    Collect();
    std::vector<std::int16_t> s(static_cast<std::size_t>(bytes.size()) / 2);
    std::copy_n(bytes.constData(), s.size() * 2, reinterpret_cast<char*>(s.data()));
    return s;
  }
  qint64 Collect() {
    bytes += process.readAllStandardOutput();
    return bytes.size();
  }

 private:
  QProcess process;
  QByteArray bytes;
};

// Plays a file on the sink with the sound server's own player and waits until it is done.
inline void PlayWithServerPlayer(const std::string& path) {
  QProcess paplay;
  paplay.start("paplay", {"--device=ci", QString::fromStdString(path)});
  ASSERT_TRUE(paplay.waitForStarted(hangGuardMs));
  ASSERT_TRUE(WaitFor([&] { return paplay.state() == QProcess::NotRunning; }));
  EXPECT_EQ(paplay.exitCode(), 0);
}

// What a recording of the sink (16-bit stereo) holds of a stereo sound, from
// its first sound sample on:
// - whole: the sound, sample for sample;
// - ranDry: the sound, sample for sample, with runs of silent frames inside it.
//   The sound server plays silence when its client falls behind (a busy
//   machine), and plays on where it stopped when the samples come: nothing is
//   lost, nothing is wrong, but this play was not heard as it was sent;
// - partial: the sound so far (ran dry or not); the rest may come yet;
// - wrong: a sample that is neither the sound's nor a silent frame.
enum class THearing { whole, ranDry, partial, wrong };
struct THeard {
  THearing hearing;
  std::string text;  // what differs, for the failure's message
};
inline THeard Hear(const std::vector<std::int16_t>& recording, const std::vector<std::int16_t>& sound) {
  auto first = std::find_if(recording.begin(), recording.end(), [](std::int16_t v) { return v != 0; });
  if (first == recording.end()) return {THearing::partial, "the recording is silent"};
  std::size_t r = static_cast<std::size_t>(first - recording.begin()) / 2 * 2;
  std::size_t s = 0;
  std::size_t silentFrames = 0;
  int silences = 0;
  bool inSilence = false;
  while (s + 1 < sound.size()) {
    if (r + 1 >= recording.size())
      return {THearing::partial, "the recording holds " + std::to_string(s) + " of " + std::to_string(sound.size()) +
                                     " samples"};
    if (recording[r] == sound[s] && recording[r + 1] == sound[s + 1]) {
      inSilence = false;
      s += 2;
    } else if (recording[r] == 0 && recording[r + 1] == 0) {
      if (!inSilence) ++silences;
      inSilence = true;
      ++silentFrames;
    } else {
      const std::size_t at = recording[r] != sound[s] ? s : s + 1;
      return {THearing::wrong, "sample " + std::to_string(at) + " is " + std::to_string(recording[r + at - s]) +
                                   ", not " + std::to_string(sound[at])};
    }
    r += 2;
  }
  if (silences == 0) return {THearing::whole, {}};
  return {THearing::ranDry, "the sound server ran dry " + std::to_string(silences) + " times (" +
                                std::to_string(silentFrames) + " silent frames inside the sound)"};
}

// A recording has come as far as it will: the whole sound, or a wrong sample.
inline bool HeardToTheEnd(const std::vector<std::int16_t>& recording, const std::vector<std::int16_t>& sound) {
  return Hear(recording, sound).hearing != THearing::partial;
}

// How often a sound is listened to, at most, while the server runs dry in it.
inline constexpr std::size_t listensWhileDry = 4;

// Listening to a sound until it is heard whole: whether it was, the last
// listen's recording, and how each listen was heard.
struct TListened {
  ::testing::AssertionResult heard = ::testing::AssertionFailure();
  std::vector<std::int16_t> recording;
  std::vector<THeard> listens;
};

// Listens to a sound until it is heard whole: listen() plays it once and
// returns the recording. A listen in which the server ran dry is listened to
// again, up to listensWhileDry times; a wrong sample, or a sound that did not
// come whole, ends it at once. Only a whole sound is heard.
inline TListened ListenUntilWhole(const std::vector<std::int16_t>& sound,
                                  const std::function<std::vector<std::int16_t>()>& listen) {
  TListened listened;
  std::string dry;
  while (listened.listens.size() < listensWhileDry) {
    listened.recording = listen();
    listened.listens.push_back(Hear(listened.recording, sound));
    const THeard& heard = listened.listens.back();
    if (heard.hearing == THearing::whole) {
      listened.heard = ::testing::AssertionSuccess();
      return listened;
    }
    if (heard.hearing != THearing::ranDry) {
      listened.heard = ::testing::AssertionFailure() << heard.text << dry;
      return listened;
    }
    dry += "; listen " + std::to_string(listened.listens.size()) + ": " + heard.text;
  }
  listened.heard = ::testing::AssertionFailure() << "never heard whole" << dry;
  return listened;
}

// Listens to a sound on the sink's monitor until it is heard whole:
// play(monitor) plays it once, the monitor recording; a play in which the
// server ran dry is played again (see ListenUntilWhole).
inline TListened ListenOnMonitor(const std::vector<std::int16_t>& sound,
                                 const std::function<void(MonitorRecorder&)>& play) {
  return ListenUntilWhole(sound, [&] {
    MonitorRecorder monitor;
    monitor.Start();
    play(monitor);
    WaitFor([&] { return HeardToTheEnd(monitor.SoFar(), sound); });
    return monitor.Stop();
  });
}

// Non-silent samples of a recording, and the peak.
struct Loudness {
  std::size_t sounding = 0;
  int peak = 0;
};
inline Loudness LoudnessOf(const std::vector<std::int16_t>& s) {
  Loudness l;
  for (std::int16_t v : s) {
    if (v != 0) ++l.sounding;
    l.peak = std::max(l.peak, std::abs(static_cast<int>(v)));
  }
  return l;
}

// Frames with a sample above the threshold (a stereo recording).
inline std::size_t LoudFrames(const std::vector<std::int16_t>& s, int threshold = 64) {
  std::size_t frames = 0;
  for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
    if (std::abs(static_cast<int>(s[i])) > threshold || std::abs(static_cast<int>(s[i + 1])) > threshold) ++frames;
  }
  return frames;
}

// Frames from the first to the last sample above the threshold (a stereo recording).
inline std::size_t SoundingFrames(const std::vector<std::int16_t>& s, int threshold = 64) {
  std::size_t first = s.size(), last = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (std::abs(static_cast<int>(s[i])) > threshold) {
      first = std::min(first, i);
      last = i;
    }
  }
  return first > last ? 0 : (last - first) / 2 + 1;
}
