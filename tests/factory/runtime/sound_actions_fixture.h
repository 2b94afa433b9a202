// Sound action tests: one-node factories of the program's templates whose
// inputs hold own values (waves by the names of open wave windows) and whose
// every output feeds a factory output, run through the runtime; and the
// fixture waves the direct sound-core calls work on.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/factory/runtime/runtime_fixture.h"

// What a node gives: sounds and values by output name.
struct SoundActionOutcome {
  std::map<std::string, std::unique_ptr<Sound>> sounds;
  std::map<std::string, TSountoryValue> values;
  // The selection an action moved, reported at "Position Begin"/"Position End".
  void Positions(std::int32_t begin, std::int32_t end) {
    values["Position Begin"] = TSountoryValue(begin, GHDWaveCount);
    values["Position End"] = TSountoryValue(end, GHDWaveCount);
  }
};

using TInputValues = std::vector<std::pair<std::string, TSountoryValue>>;

inline TSountoryValue WaveNamed(const std::string& name) { return TSountoryValue(name, GHDWave); }
inline TSountoryValue Count(double samples) { return TSountoryValue(samples, GHDWaveCount); }

// "Wave" naming the wave window, selected from begin to end.
inline TInputValues Selection(const char* wave, double begin, double end) {
  return {{"Wave", WaveNamed(wave)}, {"Position Begin", Count(begin)}, {"Position End", Count(end)}};
}
inline TInputValues With(TInputValues inputs, const TInputValues& more) {
  inputs.insert(inputs.end(), more.begin(), more.end());
  return inputs;
}

class SoundActionTest : public RuntimeTest {
 protected:
  SoundActionTest() {
    initSinus();
    // mono: 1000 samples at 1000 Hz; stereo: it and its negated half; other:
    // stereo, 500 samples at 500 Hz; env: a rising mono envelope of 100 samples.
    mono = OpenWave("Mono", Made(1000, 1000, [](int i) { return (i * 997) % 20001 - 10000; }))->GetSound();
    stereo = OpenWave("Stereo", Stereo(Made(1000, 1000, [](int i) { return (i * 997) % 20001 - 10000; }),
                                       Made(1000, 1000, [](int i) { return -((i * 331) % 9001 - 4500); }), 1000))
                 ->GetSound();
    other = OpenWave("Other", Stereo(Made(500, 500, [](int i) { return i * 50 - 12500; }),
                                     Made(500, 500, [](int i) { return 7000 - i * 20; }), 500))
                ->GetSound();
    env = OpenWave("Env", Made(100, 1000, [](int i) { return i * 600 - 30000; }))->GetSound();
    empty = OpenWave("Empty", new MonoSound(1000, 2))->GetSound();
  }

  template <class F>
  static Sound* Made(std::int32_t samples, std::int32_t freq, F sample) {
    Wave* wave = NewWave(samples);
    for (std::int32_t i = 0; i < samples; ++i) wave->data[i] = static_cast<std::int16_t>(sample(i));
    return new MonoSound(wave, freq, 2);
  }
  // A stereo sound of two mono sounds' waves (the mono sounds go).
  static Sound* Stereo(Sound* left, Sound* right, std::int32_t freq) {
    Wave* l = left->GetLeftWave();
    Wave* r = right->GetLeftWave();
    auto* sound = new StereoSound(l, r, freq, 2);
    delete left;
    delete right;
    return sound;
  }

  // A node of the action with the given own values, every output feeding a
  // factory output of its name.
  TSountoryNodeBuiltin* ActionWith(BuiltinAction action, const TInputValues& inputs) {
    TSountoryNodeBuiltin* node = ActionNode("N", action);
    for (const auto& [name, value] : inputs) {
      TSountoryNodeInput* input = NodeIn(node, name);
      EXPECT_NE(input, nullptr) << name;
      if (input != nullptr) input->SetValue(value);
    }
    for (TSountoryNodeOutput* output = node->FirstOutput(); output != nullptr; output = output->GetNext()) {
      const int kind = output->GetValueDomType() == GHDWave ? GHDWave : GHDAllValue;
      Feed(Out(*factory, output->GetName(), kind), output);
    }
    return node;
  }

  // Every output of the expected outcome against the node's.
  void ExpectOutcome(TSountoryNode* node, const SoundActionOutcome& expected) {
    for (const auto& [name, sound] : expected.sounds) {
      SCOPED_TRACE(name);
      const TSountoryRuntimeNodeOutput* output = RuntimeOut(node, name);
      ASSERT_NE(output, nullptr);
      ASSERT_TRUE(output->HasSound());
      ExpectSameSound(output->GetSound()->GetContentSound(), sound.get());
      // No action of the table makes an empty "Result": an empty one would hide a refused call.
      if (name == "Result") EXPECT_GT(sound->GetValues(), 0);
    }
    for (const auto& [name, value] : expected.values) {
      SCOPED_TRACE(name);
      const TSountoryRuntimeNodeOutput* output = RuntimeOut(node, name);
      ASSERT_NE(output, nullptr);
      EXPECT_EQ(Show(output->GetValueRef()), Show(value));
      EXPECT_EQ(output->GetValueRef().Number(), value.Number());
    }
  }

  static void ExpectSameSound(const Sound* actual, const Sound* expected) {
    ASSERT_NE(actual, nullptr);
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(actual->MonoStereo, expected->MonoStereo);
    EXPECT_EQ(actual->SampleFreq, expected->SampleFreq);
    EXPECT_EQ(actual->BytesPerSample, expected->BytesPerSample);
    ASSERT_EQ(actual->GetValues(), expected->GetValues());
    EXPECT_TRUE(SameSamples(actual->GetLeftWave(), expected->GetLeftWave())) << "left";
    EXPECT_TRUE(SameSamples(actual->GetRightWave(), expected->GetRightWave())) << "right";
  }
  static bool SameSamples(const Wave* a, const Wave* b) {
    if (a->values != b->values) return false;
    for (std::int32_t i = 0; i < a->values; ++i) {
      if (a->data[i] != b->data[i]) return false;
    }
    return true;
  }

  static std::string Failure(const std::string& text) { return "At Node \"N\" of Factory \"F\":\r\n" + text; }

  ~SoundActionTest() override { deleteSinus(); }

  Sound* mono = nullptr;
  Sound* stereo = nullptr;
  Sound* other = nullptr;
  Sound* env = nullptr;
  Sound* empty = nullptr;
};
