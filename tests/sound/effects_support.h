// Fixtures of the filter and effect tests: waves from sample lists, owned
// results, the assertion boxes they raise and a watch on their stop polls.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "jobs/RuntimeState.h"
#include "sound/filterkit.h"
#include "sound/wave.h"
#include "tests/support/recording_sink.h"

using Samples = std::vector<std::int16_t>;

struct WaveDeleter {
  void operator()(Wave* w) const { delete w; }
};
using WavePtr = std::unique_ptr<Wave, WaveDeleter>;

inline WavePtr MakeWave(const Samples& s) {
  WavePtr w(NewWave(static_cast<std::int32_t>(s.size())));
  for (std::size_t i = 0; i < s.size(); ++i) w->data[i] = s[i];
  return w;
}

inline Samples SamplesOf(const Wave* w) {
  if (w == nullptr) return {};
  return Samples(w->data, w->data + w->values);
}

inline Samples Constant(std::size_t n, std::int16_t v) { return Samples(n, v); }

// A sine of `period` samples and amplitude `level`.
inline Samples Sine(std::size_t n, double period, double level) {
  Samples s(n);
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<std::int16_t>(level * std::sin(2 * 3.14159265358979 * i / period));
  return s;
}

// Deterministic noise.
inline Samples Noise(std::size_t n, std::uint32_t seed = 1) {
  Samples s(n);
  for (auto& v : s) {
    seed = seed * 1103515245u + 12345u;
    v = static_cast<std::int16_t>((seed >> 8) & 0xffff);
  }
  return s;
}

inline std::int16_t Trunc16(double x) { return ToSample(x); }

// The envelope value at sample k of n for an envelope e stretched over the n
// samples (interpolated, the position summed step by step as the effects do).
inline double EnvAt(const Samples& e, int k, int n) {
  double t = 0;
  const double step = n > 1 ? double(e.size() - 1) / (n - 1) : 0;
  for (int j = 0; j < k; ++j) t += step;
  int i = static_cast<int>(t);
  if (i >= int(e.size()) - 1) return e.back();
  double d = t - i;
  return d != 0 ? (1 - d) * e[i] + d * e[i + 1] : e[i];
}

// The condition texts of the assertion boxes raised so far.
inline std::vector<std::string> Conditions(const RecordingSink& sink) {
  std::vector<std::string> out;
  for (const auto& m : sink.messages()) {
    auto a = m.text.find('"');
    auto b = m.text.find('"', a + 1);
    out.push_back(a == std::string::npos ? m.text : m.text.substr(a + 1, b - a - 1));
  }
  return out;
}

// Watches the stop polls of the sample loops (WavePollHook): requests a stop at poll
// number stopAt (1-based), counts every poll and the largest chunk polled for.
class PollWatch {
 public:
  explicit PollWatch(int stopAt) {
    current = this;
    stopAt_ = stopAt;
    WavePollHook = &PollWatch::Hook;
  }
  ~PollWatch() {
    WavePollHook = nullptr;
    current = nullptr;
    RuntimeEngine().SetState(engineIdle);
  }
  int polls = 0;
  int polledAfterStop = 0;
  std::int32_t largestChunk = 0;

 private:
  static void Hook(std::int32_t samples) {
    PollWatch& w = *current;
    if (RuntimeEngine().IsStopRequested()) ++w.polledAfterStop;
    ++w.polls;
    if (samples > w.largestChunk) w.largestChunk = samples;
    if (w.polls == w.stopAt_) RuntimeEngine().SetState(engineStopRequested);
  }
  static inline PollWatch* current = nullptr;
  int stopAt_ = 0;
};
