// Wave: the program's one sample buffer, a reference-counted array of signed
// 16-bit samples in the sample memory pool (WaveMemory), with the allocators
// NewWave, CopyWave and CreateWave, the sine table `sinus` and the per-sample
// helpers that the other wave operations build on.
//
// Conventions of every operation: ranges are [begin,end) with end -1 for the
// sample count; broken ranges raise the assertion box and are then held inside
// the wave; loops poll the stop request before every 1000 samples and after
// every allocation; samples are truncated and wrap at 16 bits (samples.h).
// The pool may move samples whenever a wave is allocated: read `data` again
// after creating a wave.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Fundamenteel/ref.h"
#include "sound/samples.h"

class Wave : public TRef {
 public:
  // An empty wave: no samples.
  Wave();
  // length samples from the pool, zeroed when init is set (a stop ends the
  // zero fill early). No room: the wave stays empty and the engine is asked to
  // stop with "Out of memory.".
  Wave(std::int32_t length, bool init);
  // A deep copy (a stop ends the copy early; the rest is undefined).
  Wave(const Wave& other);
  Wave& operator=(const Wave&) = delete;
  // Returns the samples to the pool.
  ~Wave() override;
  void Dispose() override { delete this; }

  std::int32_t getValues() const { return values; }

  // Largest absolute sample of [begin,end); -32768 counts as 32767. 0 for an
  // empty range or on a stop.
  std::int16_t GetMaxAbs(std::int32_t begin, std::int32_t end);
  // max: the largest sample, minAbs: the negated smallest (both at least 0).
  void GetMaxMin(std::int16_t& max, std::int16_t& minAbs, std::int32_t begin, std::int32_t end);
  // Copies [begin,end) of from to this wave from position to on, front to back.
  void CopyFrom(const Wave* from, std::int32_t begin, std::int32_t end, std::int32_t to);
  void SetZero(std::int32_t begin, std::int32_t end);
  // Adds [begin,end) of from to this wave from position to on (wrapping).
  void AddFrom(const Wave* from, std::int32_t begin, std::int32_t end, std::int32_t to);
  // A straight line over [begin,end) reaching valueEnd at end - 1.
  void DrawLine(std::int32_t begin, std::int16_t valueBegin, std::int32_t end, std::int16_t valueEnd);

  // One sine period over the whole wave.
  void FillSinus();
  // The 150-sample cut-off curve of the balance for a sample frequency.
  void FillCutOffCurve(std::int32_t sampleFreq);

  // Generators (wavegenerators.cpp). Each replaces [begin,end) by n generated
  // samples in a new wave (the source's head, the new samples, its tail) and
  // sets end to begin + n; null on a stop at entry or when allocation fails.
  Wave* InsertSilence(std::int32_t& begin, std::int32_t& end, std::int32_t length);
  // From valueBegin at the first to valueEnd at the last sample; length 1 gives both.
  Wave* InsertLine(std::int32_t& begin, std::int32_t& end, std::int16_t valueBegin, std::int16_t valueEnd,
                   std::int32_t length);
  // Multiplies by (valueEnd / valueBegin)^(1 / length) per sample, from valueBegin.
  Wave* InsertExpLine(std::int32_t& begin, std::int32_t& end, std::int16_t valueBegin, std::int16_t valueEnd,
                      std::int32_t length);
  // Uniform noise from -amplitude to just under +amplitude (rtl::rand).
  Wave* InsertNoise(std::int32_t& begin, std::int32_t& end, std::int16_t amplitude, std::int32_t length);
  // Block (first before the phase middle, second after) or triangle (first at
  // phase 0, second at middle, back to first at 1); period in samples.
  Wave* InsertBlockTriangle(std::int32_t& begin, std::int32_t& end, std::int16_t first, std::int16_t second,
                            double period, double middle, std::int32_t length, double startPhase, bool triangle);
  // As InsertBlockTriangle with the middle read from a wave stretched over the
  // generated samples (-32768..32767 covers 0..1).
  Wave* InsertBlockTriangleByEnvelope(std::int32_t& begin, std::int32_t& end, std::int16_t first,
                                      std::int16_t second, double period, const Wave* middleEnvelope,
                                      std::int32_t length, double startPhase, bool triangle);
  // A sine from the table between about low and high: per samples per period,
  // periods periods, startAngle a fraction of a period.
  Wave* InsertSinus(std::int32_t& begin, std::int32_t& end, std::int16_t high, std::int16_t low, double per,
                    double periods, double startAngle);
  // Repeats [beginf,endf) of form as one period of per samples (negative: backwards).
  Wave* RollOut(std::int32_t& begin, std::int32_t& end, const Wave* form, double per, double periods,
                double startAngle, std::int32_t beginf, std::int32_t endf);
  // Folds [begin,end) into a cyclic window of length samples from offset target on.
  Wave* RollIn(std::int32_t& begin, std::int32_t& end, std::int32_t length, std::int32_t target);
  // addBefore zeros, the whole wave, addAfter zeros.
  Wave* Pad(std::int32_t addBefore, std::int32_t addAfter);

  std::int16_t* data = nullptr;  // first sample inside a pool block; null when empty
  std::int32_t values = 0;       // number of samples
  std::string Creator;           // WaveCreator when the wave was made

 private:
  bool Allocate(std::int32_t length);
  // Start and end of a replacing operation (wavegenerators.cpp).
  Wave* BeginReplace(std::int32_t begin, std::int32_t end, std::int64_t n);
  void EndReplace(Wave* result, std::int32_t begin, std::int32_t end, std::int32_t n);
};

// Diagnostic text copied into every new wave (the memory window shows it).
extern std::string WaveCreator;

// Null on a stop, and null when the pool has no room (also with no job
// running); otherwise a wave of length uninitialised samples.
Wave* NewWave(std::int32_t length);
// A deep copy; null for a null wave, on a stop, or when the pool has no room.
Wave* CopyWave(const Wave* wave);
// Null on a stop and for a length of 0; no room: null and "Out of memory.".
Wave* CreateWave(std::int32_t length);

// The sine table: one period of 9000 samples.
inline constexpr std::int32_t sinusLength = 9000;
extern Wave* sinus;
// Creates and fills `sinus` ("Could not create sinus." when that fails).
void initSinus();
void deleteSinus();
