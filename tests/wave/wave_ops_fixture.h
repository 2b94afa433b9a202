// Shared fixture of the wave-command tests: the wave documents' fixture with
// envelope documents that references resolve, deterministic test sounds, and
// comparisons of a document's sound with what the sound core computes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Fundamenteel/runtimerandom.h"
#include "sound/Envelope.h"
#include "tests/wave/wave_fixture.h"

class WaveOpsTest : public WaveDocTest {
 protected:
  // The sine table lives in the pool.
  WaveOpsTest() { initSinus(); }
  ~WaveOpsTest() override {
    envelopes.clear();
    deleteSinus();
  }

  // A sound-like wave: a few sines and a ramp, different per seed, never silent.
  static Samples Signal(int count, int seed = 1) {
    Samples s(static_cast<std::size_t>(count));
    std::uint32_t state = static_cast<std::uint32_t>(seed) * 2654435761u;
    for (int i = 0; i < count; ++i) {
      state = state * 1664525u + 1013904223u;
      const int noise = static_cast<int>(state >> 20) - 2048;
      const int tone = ((i * (7 + seed)) % 200) * 60 - 6000;
      s[static_cast<std::size_t>(i)] = tone + noise * 2;
    }
    return s;
  }

  // A document that serves as an envelope, findable by its name, whose own
  // envelope settings differ from the fixed fast mapping (factors -2..2).
  TUnitWave* EnvelopeDoc(const std::string& name, const Samples& samples) {
    auto doc = std::make_unique<TUnitWave>(new MonoSound(MakeWave(samples), 8000, 2), name, "");
    doc->Envelope.ValueKind = static_cast<signed char>(GHDFactor);
    doc->Envelope.SetValueBottom(TSountoryValue(-2.0, GHDFactor));
    doc->Envelope.SetValueTop(TSountoryValue(2.0, GHDFactor));
    TUnitWave* raw = doc.get();
    mainWindow.documents[name] = raw;
    envelopes.push_back(std::move(doc));
    return raw;
  }
  // A reference to an envelope document, resolved.
  static unitUnitWave Ref(TUnitWave* doc) {
    unitUnitWave ref(doc->GetName());
    ref.SetDocument(doc);
    return ref;
  }

  // The samples of every channel: one list for mono, left and right for stereo.
  static std::vector<Samples> Channels(const Sound& s) {
    if (s.MonoStereo == 1) return {Left(s)};
    return {Left(s), Right(s)};
  }
  static void ExpectSameSound(const Sound& actual, const Sound& expected) {
    EXPECT_EQ(actual.MonoStereo, expected.MonoStereo);
    EXPECT_EQ(actual.SampleFreq, expected.SampleFreq);
    EXPECT_EQ(actual.GetValues(), expected.GetValues());
    EXPECT_TRUE(Channels(actual) == Channels(expected)) << "the samples differ";
  }

  // Runs what may draw from the program's random sequence twice from the same state.
  template <class F>
  static auto FromSeed(std::uint32_t seed, F f) {
    rtl::setSeedState(seed);
    return f();
  }

  std::vector<std::unique_ptr<TUnitWave>> envelopes;
};
