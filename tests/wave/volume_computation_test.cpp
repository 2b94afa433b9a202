// The volume diagram's computation: the arrays, the resonator bank and its
// set-up, the column writes, and the run over a wave in chunks with its
// synchronous calls, a stop request and samples that move between chunks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/sound/sound_fixture.h"
#include "wave/VoldViewProps.h"
#include "wave/VolumeArray.h"
#include "wave/VolumeComputation.h"

namespace {
class VolumeComputationTest : public SoundTest {
 protected:
  // The steps of a run on this thread: calls run at once and are logged.
  TVolumeWriterSteps Steps() {
    TVolumeWriterSteps steps;
    steps.Terminated = [this] {
      if (beforeChunk) beforeChunk();
      return stopAfter >= 0 && chunks++ >= stopAfter;
    };
    steps.Synchronize = [this](const std::function<void()>& fn) {
      log.push_back("call");
      fn();
    };
    steps.SampleFreq = [] { return 8000; };
    steps.DrawNewColumns = [this] { log.back() = "draw"; };
    return steps;
  }
  // Four resonators over a few columns.
  static TVoldViewProps Small(int columns = 4, int rows = 4) {
    TVoldViewProps props;
    props.XResolution.SetValue(columns);
    props.YResolution.SetValue(rows);
    return props;
  }

  std::vector<std::string> log;
  std::function<void()> beforeChunk;
  int stopAfter = -1;  // chunks before the stop request; -1 never
  int chunks = 0;
};

std::vector<float> Cells(const TVolumeArray& array) {
  std::vector<float> cells;
  for (int c = 0; c < array.GetWidth(); ++c)
    for (int r = 0; r < array.GetHeight(); ++r) cells.push_back(array.GetVolume(c, r));
  return cells;
}
}  // namespace

TEST_F(VolumeComputationTest, AnArrayHoldsItsIndicesInsideAndRefusesWhatMemoryCannotHold) {
  auto array = TVolumeArray::Make(3, 2);
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(array->GetComputedColumns(), 0);
  EXPECT_EQ(array->GetVolume(1, 1), 0.0f);
  array->SetVolume(-5, 7, 0.25f);  // column 0, row 1
  array->SetVolume(9, -1, 0.5f);   // column 2, row 0
  EXPECT_EQ(array->GetVolume(0, 1), 0.25f);
  EXPECT_EQ(array->GetVolume(2, 0), 0.5f);
  EXPECT_EQ(array->GetVolume(100, -100), 0.5f);
  EXPECT_TRUE(sink.messages().empty());
  array->SetVolume(0, 0, -1.0f);
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_NE(sink.messages()[0].text.find("volume >= 0"), std::string::npos);

  // Sizes no array may have (no reader or dialog gives them): far too many
  // cells, or none, give the box and no array.
  sink.clear();
  EXPECT_EQ(TVolumeArray::Make(2147483647, 2147483647), nullptr);
  EXPECT_EQ(TVolumeArray::Make(0, 50), nullptr);
  EXPECT_EQ(TVolumeArray::Make(500, static_cast<int>(TVolumeArray::MaxCells / 500) + 1), nullptr);
  ASSERT_EQ(sink.messages().size(), 3u);
  EXPECT_NE(sink.messages()[0].text.find("Volumes != 0"), std::string::npos);
  EXPECT_EQ(sink.messages()[0].caption, "Assertion failed");
}

TEST_F(VolumeComputationTest, AThousandSamplesOverFiveHundredColumns) {
  // Step 0.501: the first sample writes column 0, the next three column 1,
  // then about two samples a column; the position ends at 500.0, so the last
  // write lands in column 499 and 501 columns count as computed.
  auto array = TVolumeArray::Make(500, 8);
  TVolumeResonators bank;
  ASSERT_TRUE(bank.Allocate(8));
  bank.Setup(Small(500, 8), 8000);
  bank.Begin(array.get(), 1000);
  EXPECT_DOUBLE_EQ(bank.ColumnStep, 0.501);
  std::vector<std::int16_t> samples(1000, 0);
  samples[0] = 20000;
  bank.Process(samples.data(), 1);
  EXPECT_EQ(bank.LastColumnPos, bank.ColumnPos);  // written
  EXPECT_EQ(array->GetComputedColumns(), 0);
  EXPECT_GT(array->GetVolume(0, 0), 0.0f);
  bank.Process(samples.data() + 1, 2);
  EXPECT_EQ(array->GetVolume(1, 0), 0.0f);
  bank.Process(samples.data() + 3, 1);  // position 1.004
  EXPECT_EQ(array->GetComputedColumns(), 2);
  EXPECT_GT(array->GetVolume(1, 0), 0.0f);
  bank.Process(samples.data() + 4, 995);
  EXPECT_EQ(array->GetComputedColumns(), 500);
  for (int r = 0; r < 8; ++r) array->SetVolume(499, r, 7.0f);
  bank.Process(samples.data() + 999, 1);
  EXPECT_EQ(bank.ColumnPos, 500.0);
  EXPECT_EQ(array->GetComputedColumns(), 501);
  EXPECT_NE(array->GetVolume(499, 0), 7.0f);
}

TEST_F(VolumeComputationTest, TheSetUpTunesEveryRowInSinglePrecisionOnEachScale) {
  // Reworked here with single-precision variables: periods 1 ms .. 10 ms at 8000 Hz.
  for (std::uint8_t scale : {0, 1, 2}) {
    SCOPED_TRACE(static_cast<int>(scale));
    TVoldViewProps props = Small(10, 5);
    props.YScale = scale;
    props.TimeTop.SetValue(0.001);
    props.TimeBottom.SetValue(0.01);
    props.YWidth.SetValue(2.0);
    TVolumeResonators bank;
    ASSERT_TRUE(bank.Allocate(5));
    bank.Setup(props, 8000);
    const int rows = 5;
    float p = 0.001f * 8000;
    const float q = static_cast<float>(std::pow(10.0, 1.0 / rows));
    const float lt = static_cast<float>((0.01 - 0.001) * 8000 / rows);
    float g = static_cast<float>(1.0 / 0.001);
    const float fs = static_cast<float>((1.0 / 0.001 - 1.0 / 0.01) / rows);
    for (int i = 0; i < rows; ++i) {
      EXPECT_EQ(bank.Tr[i], static_cast<float>(2.466 / (static_cast<double>(p) * p))) << i;
      float w = 1;
      if (scale == 1) {
        p = p * q;
      } else if (scale == 2) {
        p = p + lt;
        w = static_cast<float>(1.0 / ((i + 1) * 3.0 / rows));
      } else {
        g = g - fs;
        p = static_cast<float>(8000 / static_cast<double>(g));
        w = static_cast<float>(1.0 / ((rows - i + 1) * 3.0 / rows));
      }
      const float power = static_cast<float>(2.0 * w);
      const float d = static_cast<float>(1.0 - 1.0 / std::pow(static_cast<double>(q), static_cast<double>(power)));
      EXPECT_EQ(bank.Free[i], static_cast<float>(std::pow(1.0 - d, 1.0 / p))) << i;
      EXPECT_EQ(bank.Value[i], 0.0f);
      EXPECT_EQ(bank.Speed[i], 0.0f);
      EXPECT_EQ(bank.Volume[i], 0.0f);
    }
  }
}

TEST_F(VolumeComputationTest, ASineShowsInTheRowTunedToItsPeriod) {
  // 80 samples a period at 8000 Hz (100 Hz) on a logarithmic scale of 20
  // rows from 1 ms to 100 ms: the row of 10 ms rings the loudest.
  TVoldViewProps props = Small(1, 20);
  props.TimeTop.SetValue(0.001);
  props.TimeBottom.SetValue(0.1);
  auto array = TVolumeArray::Make(1, 20);
  TVolumeResonators bank;
  ASSERT_TRUE(bank.Allocate(20));
  bank.Setup(props, 8000);
  std::vector<std::int16_t> samples(8000);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::int16_t>(10000 * std::sin(2 * M_PI * static_cast<double>(i) / 80));
  }
  bank.Begin(array.get(), 8000);
  bank.Process(samples.data(), 8000);
  int loudest = 0;
  for (int r = 0; r < 20; ++r)
    if (array->GetVolume(0, r) > array->GetVolume(0, loudest)) loudest = r;
  EXPECT_EQ(loudest, 10);  // 1 ms x 100^(10/20)
}

TEST_F(VolumeComputationTest, ADivergingResonatorCountsAsTheLargestPeak) {
  // A top period of a thousandth of a sample: the first row runs off to
  // infinity and NaN; its cells hold the largest peak (the largest float
  // below 2^31, times 2^-15). The last row (16 samples) rings as usual.
  TVoldViewProps props = Small(2, 4);
  props.TimeTop.SetValue(1.25e-7);
  auto array = TVolumeArray::Make(2, 4);
  TVolumeResonators bank;
  ASSERT_TRUE(bank.Allocate(4));
  bank.Setup(props, 8000);
  std::vector<std::int16_t> samples(400, 1000);
  bank.Begin(array.get(), 400);
  bank.Process(samples.data(), 400);
  EXPECT_FALSE(std::isfinite(bank.Value[0]));
  EXPECT_EQ(array->GetVolume(1, 0), 2147483520.0f / 32768);
  EXPECT_LT(array->GetVolume(1, 3), 1.0f);
  EXPECT_TRUE(sink.messages().empty());
}

TEST_F(VolumeComputationTest, ARunCallsTheMainThreadForMemorySetUpNewColumnsAndTheEnd) {
  // 1000 samples over 4 columns: chunks of 300, 300, 300 and 100; the first
  // completes no column (it ends at position 0.5) and calls nothing.
  Wave* wave = MakeWave(Samples(1000, 500));
  auto array = TVolumeArray::Make(4, 4);
  ComputeVolumeArray(Steps(), wave, array.get(), Small());
  EXPECT_EQ(log, (std::vector<std::string>{"call", "call", "draw", "draw", "draw", "call"}));
  EXPECT_EQ(array->GetComputedColumns(), 5);
  delete wave;

  // A stop request is seen before the next chunk; the memory still goes.
  log.clear();
  stopAfter = 1;
  Wave* longer = MakeWave(Samples(100000, 500));
  auto other = TVolumeArray::Make(1000, 4);
  ComputeVolumeArray(Steps(), longer, other.get(), Small(1000, 4));
  EXPECT_EQ(log, (std::vector<std::string>{"call", "call", "draw", "call"}));
  EXPECT_EQ(other->GetComputedColumns(), 3);
  delete longer;
}

TEST_F(VolumeComputationTest, SamplesThatMoveBetweenChunksAreReadWhereTheyAreNow) {
  Samples values(3000);
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<int>((i * 7919) % 20000) - 10000;
  Wave* wave = MakeWave(values);
  auto still = TVolumeArray::Make(30, 6);
  ComputeVolumeArray(Steps(), wave, still.get(), Small(30, 6));

  // Again with a wave that the pool moves after the first chunk: the waves
  // before it are freed and the pool compacted.
  Wave* gap = MakeWave(Samples(5000, 0));
  Wave* moving = MakeWave(values);
  const std::int16_t* before = moving->data;
  beforeChunk = [&] {
    if (chunks == 1 && gap != nullptr) {
      delete wave;
      delete gap;
      gap = nullptr;
      WaveMemory->DefragAll();
    }
  };
  stopAfter = 1000;
  auto moved = TVolumeArray::Make(30, 6);
  ComputeVolumeArray(Steps(), moving, moved.get(), Small(30, 6));
  EXPECT_NE(moving->data, before);
  EXPECT_EQ(Cells(*moved), Cells(*still));
  delete moving;
}
