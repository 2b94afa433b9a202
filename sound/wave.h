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
#include <mutex>
#include <string>

#include "sound/ref.h"
#include "sound/samples.h"

class TEnvelope;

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

  // ---- generators ----
  // Each replaces [begin,end) by n generated samples in a new wave (the source's
  // samples before and after the range stay around them) and sets end to
  // begin + n. A stop inside the generating loop returns the partly built wave.

  Wave* InsertSilence(std::int32_t length, std::int32_t& begin, std::int32_t& end) const;
  // A straight line from begin to end over length samples (2 when length is 1);
  // the range is [begint,endt).
  Wave* InsertLine(std::int16_t begin, std::int16_t end, std::int32_t length, std::int32_t& begint,
                   std::int32_t& endt) const;
  // An exponential line from begin towards end: factor (end / begin)^(1 / length).
  Wave* InsertExpLine(std::int16_t begin, std::int16_t end, std::int32_t length, std::int32_t& begint,
                      std::int32_t& endt) const;
  // Uniform noise from -amplitude to just under amplitude (the runtime random generator).
  Wave* InsertNoise(std::int16_t amplitude, std::int32_t length, std::int32_t& begin, std::int32_t& end) const;
  // A block or triangle wave of period samples: first from phase 0, second from phase middle.
  Wave* InsertBlockTriangle(std::int16_t first, std::int16_t second, double period, double middle,
                            std::int32_t length, double startPhase, bool triangle, std::int32_t& begin,
                            std::int32_t& end) const;
  // As InsertBlockTriangle with the middle taken from an envelope wave stretched
  // over the new samples (-32768..32767 covering 0..1).
  Wave* InsertBlockTriangleByEnvelope(std::int16_t first, std::int16_t second, double period,
                                      const Wave* middleEnvelope, std::int32_t length, double startPhase,
                                      bool triangle, std::int32_t& begin, std::int32_t& end) const;
  // trunc(per * periods) samples (at least 1) of a sine from `sinus` between low and high.
  Wave* InsertSinus(std::int16_t high, std::int16_t low, double per, double periods, double startAngle,
                    std::int32_t& begin, std::int32_t& end) const;
  // [beginf,endf) of form repeated as periods of |per| samples (backwards for a negative per).
  Wave* RollOut(const Wave* form, double per, double periods, double startAngle, std::int32_t& begin,
                std::int32_t& end, std::int32_t beginf, std::int32_t endf) const;
  // The range folded into one cyclic window of length samples from offset target on.
  Wave* RollIn(std::int32_t length, std::int32_t target, std::int32_t& begin, std::int32_t& end) const;
  // addBefore zeros, the whole wave, addAfter zeros.
  Wave* Pad(std::int32_t addBefore, std::int32_t addAfter) const;

  // ---- level, mixing and range edits (new waves belong to the caller) ----
  // The envelope-driven operations take an envelope that may be null: null
  // means the operation's fixed scale (32767 is factor 1, or maxShift).

  // trunc(factor * s) over [begin,end); the rest copied.
  Wave* ChangeVolume(double factor, std::int32_t begin, std::int32_t end) const;
  void ChangeVolumeInPlace(double factor, std::int32_t begin, std::int32_t end);
  // The envelope wave stretched over the range; 32767 is factor 1.
  Wave* ChangeVolumeByWave(const Wave* envelopeWave, std::int32_t begin, std::int32_t end) const;
  // The factor of each sample is the envelope's value of the envelope sample.
  Wave* ChangeVolumeByEnvelope(const TEnvelope* envelope, const Wave* envelopeWave, std::int32_t begin,
                               std::int32_t end) const;
  // Every sample mapped through a transfer curve spread over -32768..32767.
  Wave* Distort(const Wave* distortWave, std::int32_t begin, std::int32_t end) const;

  // In place: other's sample j added to sample at + j as far as both reach.
  void Add(const Wave* other, std::int32_t at);
  void AddAt(const Wave* other, std::int32_t index, double factor);
  void AddAtRelative(const Wave* other, std::int32_t position, std::int32_t alignOffset);
  void AddAtRelativeFactor(const Wave* other, std::int32_t position, std::int32_t alignOffset, double factor);
  // other wrapped around this wave from sample after on.
  void AddCyclic(const Wave* other, std::int32_t after);
  // A new wave, extended with zeros where the added part of other reaches out.
  Wave* MixAlignBegin(const Wave* other, std::int32_t offset, std::int32_t length, bool fromEnd) const;
  Wave* MixAlignEnd(const Wave* other, std::int32_t position, std::int32_t length, bool fromEnd) const;
  // other stretched over the range and added.
  Wave* MixStretch(const Wave* other, std::int32_t begin, std::int32_t end) const;
  Wave* MixWeighted(double factorThis, const Wave* daar, double factorOther, std::int32_t begin,
                    std::int32_t end) const;
  // The average of two channels.
  Wave* MonoMix(const Wave* other) const;

  Wave* Extract(std::int32_t begin, std::int32_t end) const;
  Wave* ExtractScaled(double factor, std::int32_t begin, std::int32_t end) const;
  Wave* ExtractByEnvelope(double factor, const Wave* envelopeWave, std::int32_t begin, std::int32_t end) const;
  Wave* Delete(std::int32_t begin, std::int32_t end) const;
  Wave* Replace(const Wave* other, std::int32_t begin, std::int32_t end) const;
  Wave* Append(const Wave* other) const;
  // The range rotated left: its first leftShift samples move to its end.
  Wave* Rotate(std::int32_t leftShift, std::int32_t begin, std::int32_t end) const;

  // The range resampled to length samples (reversed when asked); end becomes begin + length.
  Wave* Resample(std::int32_t length, bool reverse, std::int32_t& begin, std::int32_t& end) const;
  Wave* ResampleToLength(std::int32_t length, bool reverse) const;
  // The range becomes trunc((end - begin - 1) * |factor| + 1) samples, reversed for a negative factor.
  Wave* ChangeLength(double factor, std::int32_t& begin, std::int32_t& end) const;
  Wave* ChangeLengthByFactor(double factor) const;
  // The range replaced by trunc(lengthfactor * (end - begin)) samples read by a
  // head that loops through the range at the speed the envelope gives.
  Wave* RollOutByEnvelope(const TEnvelope* envelope, const Wave* envelopeWave, double lengthfactor, double factor,
                          double startpos, std::int32_t& begin, std::int32_t& end) const;

  // ---- shifts, reversal and block quantisation ----
  Wave* Reverse(std::int32_t begin, std::int32_t end) const;
  // In place: the first half of the range becomes the mirror image of the second.
  void MirrorInPlace(std::int32_t begin, std::int32_t end);
  // add added to every sample of the range (16-bit wrap).
  Wave* MoveVertically(std::int16_t add, std::int32_t begin, std::int32_t end) const;
  // The range's mean removed.
  Wave* NormalizeVertically(std::int32_t begin, std::int32_t end) const;
  // The margins before and after the wave that moving the range by shiftA and
  // shiftB samples needs (0 or more).
  void GetMoveMargins(double shiftA, double shiftB, std::int32_t begin, std::int32_t end, std::int32_t& addBefore,
                      std::int32_t& addAfter) const;
  // The range moved by shift samples and mixed over its surroundings, in a wave
  // of addBefore + values + addAfter samples; begin and end come back as the
  // range's new place.
  Wave* MoveHorizontally(double shift, std::int32_t addBefore, std::int32_t addAfter, std::int32_t& begin,
                         std::int32_t& end) const;
  // The range moved by a shift that the envelope wave gives per sample (null
  // envelope: maxShift * e / 32768); begin and end come back as the window written.
  Wave* MoveHorizontallyByEnvelope(double maxShift, const TEnvelope* envelope, const Wave* envelopeWave,
                                   std::int32_t addBefore, std::int32_t addAfter, std::int32_t& begin,
                                   std::int32_t& end) const;
  // The range held in blocks of blockLength samples at their mean, quantised
  // to levels steps (0: not quantised; 1: silence).
  Wave* Block(double blockLength, std::int32_t levels, std::int32_t begin, std::int32_t end) const;

  // ---- multi-frequency sound and envelope conversion (waveMFreq.cpp) ----
  // [begin,end) replaced by length samples, each the sum of freqCount partials
  // read from one period of form (volume, period in samples, start phase as a
  // fraction of a period, volume factor per sample); end becomes begin + length.
  Wave* InsertMFreqWithForm(std::int32_t length, const Wave* form, std::int32_t freqCount, const double* volumes,
                            const double* periods, const double* phases, const double* volumeFactors,
                            std::int32_t& begin, std::int32_t& end) const;
  // The same with the sine table as the form.
  Wave* InsertMFreq(std::int32_t length, std::int32_t freqCount, const double* volumes, const double* periods,
                    const double* phases, const double* volumeFactors, std::int32_t& begin, std::int32_t& end) const;
  // Every sample keeps its value: read with the old envelope, written with the new one.
  void ConvertEnvelopeWave(const TEnvelope* oldEnvelope, const TEnvelope* newEnvelope);
  // Whether every sample's value lies inside the new envelope's range.
  bool FitsEnvelope(const TEnvelope* oldEnvelope, const TEnvelope* newEnvelope) const;

  // Filters and effects (their own files).
#include "sound/WaveEffects.inc"

  std::int16_t* data = nullptr;  // first sample inside a pool block; null when empty
  std::int32_t values = 0;       // number of samples
  std::string Creator;           // WaveCreator when the wave was made

 private:
  bool Allocate(std::int32_t length);
};

// The program-wide text that every new wave copies as its creator (the memory
// window shows it). Code sets it around what it creates, on the main thread
// and on the job engine's worker alike, so every use takes its lock; it stays
// one text for the whole program.
class TWaveCreatorText {
 public:
  TWaveCreatorText& operator=(const std::string& text);
  void clear();
  std::string Get() const;
  operator std::string() const { return Get(); }
  friend bool operator==(const TWaveCreatorText& a, const std::string& b) { return a.Get() == b; }

 private:
  mutable std::mutex mutex;
  std::string text;
};
extern TWaveCreatorText WaveCreator;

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
