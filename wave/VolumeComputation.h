// The computation of a volume diagram: a bank of resonators, one per row,
// each tuned to the period of its row, runs over the samples of one channel;
// every column takes the peak each resonator reached over the samples the
// column covers. TVolumeResonators is the bank; ComputeVolumeArray is the
// run of the volume-diagram writer over one channel, in chunks of 300
// samples, with everything that touches the window through its thread's
// synchronous call.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class TVoldViewProps;
class TVolumeArray;
class Wave;

class TVolumeResonators {
 public:
  // The samples of a chunk: the writer copies at most this many at a time.
  static constexpr int ChunkSize = 300;

  // Five arrays of `rows` floats; false (and none kept) when they cannot be had.
  bool Allocate(int rows);
  // Frees the five arrays.
  void Release();
  // Each row's resonator at rest, tuned to its period (TimeTop at row 0 to
  // TimeBottom, on the settings' scale) with its band width; every value in
  // single precision.
  void Setup(const TVoldViewProps& props, int sampleFreq);
  // A run over n samples into the array: the column position starts at -1
  // and moves (width + 1) / n per sample (worked out from the samples done,
  // so that it ends at the width exactly rather than a rounding below it).
  void Begin(TVolumeArray* array, std::int32_t n);
  // Runs every resonator over the samples and writes the peaks of each
  // column once the position passes into the next one.
  void Process(const std::int16_t* samples, int count);

  int RowCount = 0;
  std::unique_ptr<float[]> Value;   // position
  std::unique_ptr<float[]> Speed;   // velocity
  std::unique_ptr<float[]> Volume;  // peak since the last column write
  std::unique_ptr<float[]> Tr;      // spring factor
  std::unique_ptr<float[]> Free;    // damping factor
  TVolumeArray* CurrentArray = nullptr;
  double ColumnPos = -1.0;
  double LastColumnPos = -1.0;
  double ColumnStep = 0;
  std::int64_t SamplesDone = 0;

 private:
  std::int64_t ColumnsPlusOne = 1;
  double SampleCount = 1;

  void WriteColumn();
};

// What the run asks of the thread it runs on. Terminated is asked on that
// thread; Synchronize runs a call on the main thread and returns when it has
// run; SampleFreq and DrawNewColumns are only called inside Synchronize.
struct TVolumeWriterSteps {
  std::function<bool()> Terminated;
  std::function<void(const std::function<void()>&)> Synchronize;
  std::function<int()> SampleFreq;
  std::function<void()> DrawNewColumns;
};

// Computes the array from the wave's samples: the resonators are allocated,
// set up and freed through synchronous calls; each chunk of samples is
// copied under the pool's read lock (the samples may move between chunks)
// and computed without it; a chunk that completed a column is followed by a
// synchronous call that draws the new columns. A stop request ends the run
// before the next chunk.
void ComputeVolumeArray(const TVolumeWriterSteps& steps, const Wave* wave, TVolumeArray* array,
                        const TVoldViewProps& props);
