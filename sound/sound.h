// Sounds: the unit that the rest of the program works with. A Sound has a
// channel count, a sample frequency and a sample width for files; a MonoSound
// holds one Wave, a StereoSound two of equal length. Almost every operation
// turns seconds into samples with the sound's frequency, applies one Wave
// operation per channel and wraps the results in a new sound that the caller
// owns; the in-place ones are named so.
//
// Seconds become samples in one of three ways, fixed per argument:
//   frac    SampleFreq * seconds, a fractional number of samples
//   trunc   trunc(SampleFreq * seconds)
//   trunc+1 trunc(SampleFreq * seconds + 1) (so 0 seconds still gives a sample)
#pragma once

#include <cstdint>
#include <string>

#include "sound/filter.h"
#include "sound/wave.h"

class TEnvelope;

class Sound {
 public:
  Sound(std::int32_t sampleFreq, std::int16_t bytesPerSample);
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  // ---- destruction and queries ----
  virtual ~Sound();
  virtual void Check();
  virtual std::int32_t GetValues() const = 0;
  virtual double GetSeconds() const = 0;
  // max and minAbs of [begin,end) (stereo: the larger of both channels); returns
  // and sets peak, the larger of the two.
  virtual std::int16_t GetMaxMin(std::int32_t begin, std::int32_t end, std::int16_t& max, std::int16_t& minAbs,
                                 std::int16_t& peak) const = 0;

  // ---- channel getters ----
  // isNew true: a new wave that the caller deletes; false: the sound's own
  // wave, which the caller neither changes nor deletes.
  virtual Wave* GetMonoWave(bool& isNew) const = 0;
  virtual Wave* GetLeftWave() const = 0;
  virtual Wave* GetRightWave() const = 0;
  virtual Wave* GetMonoWaveAtFreq(std::int32_t freq, bool& isNew) const = 0;
  virtual Wave* GetLeftWaveAtFreq(std::int32_t freq, bool& isNew) const = 0;
  virtual Wave* GetRightWaveAtFreq(std::int32_t freq, bool& isNew) const = 0;
  virtual Wave* GetMonoMixAtFreq(std::int32_t freq, bool& isNew) const = 0;
  // Always a new wave that the caller owns; freq 0 is the sound's own frequency.
  virtual Wave* CopyWaveMono(std::int32_t freq) const;
  virtual Wave* CopyWaveLeft(std::int32_t freq) const;
  virtual Wave* CopyWaveRight(std::int32_t freq) const;

  // ---- values, copies and simple edits ----
  // Linear interpolation at a fractional sample index; mono: all three the same.
  virtual void GetValueAt(double position, double& left, double& right, double& mid) const = 0;
  // The (channel-averaged) value at rel * (GetValues() - 1), mapped from
  // -32768..32767 onto bottom..top.
  virtual double GetScaledValueAt(double rel, double top, double bottom) const = 0;
  virtual Sound* Resample(double newFreq) const = 0;
  virtual Sound* Clone() const = 0;
  virtual Sound* MoveVertically(std::int16_t add, std::int32_t begin, std::int32_t end) const = 0;
  virtual Sound* NormalizeVertically(std::int32_t begin, std::int32_t end) const = 0;
  virtual Sound* Block(double blockSeconds, std::int32_t levels, std::int32_t begin, std::int32_t end) const = 0;
  virtual Sound* InsertSilence(double seconds, std::int32_t& begin, std::int32_t& end) const = 0;
  // samples is a count of samples, not seconds; the result holds only the zeros.
  virtual Sound* NewSilence(double samples) const = 0;

  // ---- generators ----
  virtual Sound* InsertLine(std::int16_t valueBegin, std::int16_t valueEnd, double seconds, bool exponential,
                            std::int32_t& begin, std::int32_t& end) const = 0;
  virtual Sound* InsertBlockTriangle(std::int16_t high, std::int16_t low, double periodSeconds, double middle,
                                     double lengthSeconds, double startPhase, bool triangle, std::int32_t& begin,
                                     std::int32_t& end) const = 0;
  virtual Sound* InsertBlockTriangleByEnvelope(std::int16_t high, std::int16_t low, double periodSeconds,
                                               const Sound* middleEnvelope, double lengthSeconds, double startPhase,
                                               bool triangle, std::int32_t& begin, std::int32_t& end) const = 0;
  virtual Sound* InsertSinus(std::int16_t low, std::int16_t high, double periodSeconds, double periods,
                             double startAngle, std::int32_t& begin, std::int32_t& end) const = 0;
  virtual Sound* InsertNoise(std::int16_t amplitude, double lengthSeconds, std::int32_t& begin,
                             std::int32_t& end) const = 0;
  // Partial i: periods and decayTimes in seconds; its volume is multiplied by
  // decayFactors[i] every decayTimes[i] seconds.
  virtual Sound* InsertMFreq(double lengthSeconds, std::int32_t freqCount, const double* volumes, const double* periods,
                             const double* decayTimes, const double* decayFactors, const double* phases,
                             std::int32_t& begin, std::int32_t& end) const = 0;
  virtual Sound* InsertMFreqWithForm(double lengthSeconds, const Sound* form, std::int32_t freqCount,
                                     const double* volumes, const double* periods, const double* decayTimes,
                                     const double* decayFactors, const double* phases, std::int32_t& begin,
                                     std::int32_t& end) const = 0;
  // In place.
  virtual void DrawLine(std::int32_t begin, std::int16_t valueBegin, std::int32_t end, std::int16_t valueEnd) = 0;

  // ---- length and time edits ----
  virtual Sound* ChangeLength(double factor, std::int32_t& begin, std::int32_t& end) const = 0;
  virtual Sound* ChangeLengthByFactor(double factor) const = 0;
  virtual Sound* RollOutByEnvelope(const TEnvelope* envelope, const Sound* envelopeSound, double lengthFactor,
                                   double factor, double startPos, std::int32_t& begin, std::int32_t& end) const = 0;
  virtual Sound* RollOut(double periodSeconds, double periods, double startAngle, std::int32_t& begin,
                         std::int32_t& end) const = 0;
  virtual Sound* RollIn(double lengthSeconds, std::int32_t target, std::int32_t& begin, std::int32_t& end) const = 0;
  virtual Sound* Rotate(double shiftSeconds, std::int32_t begin, std::int32_t end) const = 0;

  // ---- volume ----
  // factor = level * 32767 / peak of the range (0 for silence).
  virtual Sound* Normalize(double level, std::int32_t begin, std::int32_t end) const = 0;
  virtual void NormalizeInPlace(double level, std::int32_t begin, std::int32_t end) = 0;
  virtual Sound* NormalizeMax(std::int32_t begin, std::int32_t end) const = 0;
  virtual void NormalizeMaxInPlace(std::int32_t begin, std::int32_t end) = 0;
  virtual Sound* Normalize70(std::int32_t begin, std::int32_t end) const = 0;
  virtual void Normalize70InPlace(std::int32_t begin, std::int32_t end) = 0;
  virtual Sound* ChangeVolume(double factor, std::int32_t begin, std::int32_t end) const = 0;
  virtual void ChangeVolumeInPlace(double factor, std::int32_t begin, std::int32_t end) = 0;
  // A null envelope: the envelope sound's samples as factors, 32767 for 1.
  virtual Sound* ChangeVolumeByEnvelope(const TEnvelope* envelope, const Sound* envelopeSound, std::int32_t begin,
                                        std::int32_t end) const = 0;

  // ---- mixing and adding (other at this sound's frequency, except MixStretch) ----
  virtual Sound* MixAlignEnd(const Sound* other, std::int32_t position, std::int32_t length, bool fromEnd) const = 0;
  virtual Sound* MixAlignBegin(const Sound* other, std::int32_t offset, std::int32_t length, bool fromEnd) const = 0;
  virtual Sound* MixStretch(const Sound* other, std::int32_t begin, std::int32_t end) const = 0;
  // In place from here to AddCyclic.
  virtual void AddAtSeconds(const Sound* other, double seconds, double factor) = 0;
  virtual void AddAt(const Sound* other, std::int32_t offset, double factor) = 0;
  virtual void AddAtExtendSeconds(const Sound* other, double seconds, double factor) = 0;
  // Grows the sound as far as other reaches beyond either end.
  virtual void AddAtExtend(const Sound* other, std::int32_t offset, double factor) = 0;
  virtual void Add(const Sound* other, std::int32_t at) = 0;
  virtual void AddAtRelative(const Sound* other, double relThis, double relOther) = 0;
  virtual void AddAtRelativeFactor(const Sound* other, double relThis, double relOther, double factor) = 0;
  virtual void AddCyclic(const Sound* other, std::int32_t after) = 0;

  // ---- cutting and shaping ----
  virtual Sound* Delete(std::int32_t begin, std::int32_t end) const = 0;
  virtual Sound* CreateEmpty() const = 0;
  virtual Sound* Extract(std::int32_t begin, std::int32_t end) const = 0;
  virtual Sound* ExtractScaled(std::int32_t begin, std::int32_t end, double factor) const = 0;
  virtual Sound* ExtractByEnvelope(std::int32_t begin, std::int32_t end, double factor,
                                   const Sound* envelopeSound) const = 0;
  virtual Sound* Replace(const Sound* other, std::int32_t begin, std::int32_t end) const = 0;
  virtual Sound* Reverse(std::int32_t begin, std::int32_t end) const = 0;
  virtual Sound* Distort(const Sound* distortion, std::int32_t begin, std::int32_t end) const = 0;

  // ---- filters and echoes ----
  virtual Sound* ApplyFilter(TWaveFilter filter, double timeSeconds, double factor, std::int32_t countBer,
                             std::int32_t countCmd, std::int32_t begin, std::int32_t end) const = 0;
  virtual Sound* ApplyFilterByEnvelope(const TEnvelope* envelope, TWaveFilterByEnvelope filter,
                                       const Sound* envelopeSound, double factor, std::int32_t countBer,
                                       std::int32_t countCmd, std::int32_t begin, std::int32_t end) const = 0;
  virtual Sound* PeriodEcho(double diffTimeSeconds, double volume, std::int32_t count, std::int32_t& begin,
                            std::int32_t& end) const = 0;
  virtual Sound* PeriodEchoVolumeEnvelope(double diffTimeSeconds, const TEnvelope* volumeEnvelope,
                                          const Sound* volumeSound, std::int32_t count, std::int32_t& begin,
                                          std::int32_t& end) const = 0;
  virtual Sound* PeriodEchoTimeEnvelope(double diffTimeSeconds, const TEnvelope* timeEnvelope, const Sound* timeSound,
                                        double volume, std::int32_t count, std::int32_t& begin,
                                        std::int32_t& end) const = 0;
  virtual Sound* PeriodEchoEnvelopes(double diffTimeSeconds, const TEnvelope* timeEnvelope, const Sound* timeSound,
                                     const TEnvelope* volumeEnvelope, const Sound* volumeSound, std::int32_t count,
                                     std::int32_t& begin, std::int32_t& end) const = 0;
  virtual Sound* BlockFilter(double blockSeconds, std::int32_t& begin, std::int32_t& end) const = 0;
  virtual Sound* BlockFilterByEnvelope(const TEnvelope* envelope, const Sound* envelopeSound, double blockSeconds,
                                       std::int32_t& begin, std::int32_t& end) const = 0;

  // ---- tempo, resonance and envelopes ----
  // quality 1: the high-quality form; any other value the low-quality one.
  virtual Sound* TempoPitch(double speed, double start, double lengthFactor, double pitch, double blockSeconds,
                            std::uint8_t quality) const = 0;
  virtual Sound* TempoPitchRange(double speed, double start, double lengthFactor, double pitch, double blockSeconds,
                                 std::uint8_t quality, std::int32_t& begin, std::int32_t& end) const = 0;
  virtual Sound* TempoPitchFreqWave(double speed, double start, double lengthFactor, double pitch,
                                    const TEnvelope* frequencyEnvelope, const Sound* frequencySound,
                                    double blockSeconds, std::uint8_t quality, std::int32_t& begin,
                                    std::int32_t& end) const = 0;
  virtual Sound* TempoPitchSpeedEnvelope(double speed, const TEnvelope* speedEnvelope, const Sound* speedSound,
                                         double start, double lengthFactor, double pitch, double blockSeconds,
                                         std::uint8_t quality, std::int32_t& begin, std::int32_t& end) const = 0;
  virtual Sound* TempoPitchBoth(double speed, const TEnvelope* speedEnvelope, const Sound* speedSound, double start,
                                double lengthFactor, double pitch, const TEnvelope* frequencyEnvelope,
                                const Sound* frequencySound, double blockSeconds, std::uint8_t quality,
                                std::int32_t& begin, std::int32_t& end) const = 0;
  virtual Sound* ApplyResNotch(bool constFreq, bool constWidth, double periodSeconds, double width,
                               const TEnvelope* frequencyEnvelope, const Sound* frequencySound,
                               const TEnvelope* widthEnvelope, const Sound* widthSound, TWaveResNotch fixedFilter,
                               TWaveResNotchByFreqEnvelope freqFilter, TWaveResNotchByWidthEnvelope widthFilter,
                               TWaveResNotchByEnvelopes bothFilter, std::int32_t begin, std::int32_t end) const = 0;
  // In place: every sample keeps its value under the new envelope.
  virtual void ConvertEnvelopeWave(const TEnvelope* oldEnvelope, const TEnvelope* newEnvelope) = 0;
  // Whether every value of the sound fits the new envelope (both channels examined).
  virtual bool FitsEnvelope(const TEnvelope* oldEnvelope, const TEnvelope* newEnvelope) const = 0;

  // ---- not virtual ----
  // Writes [begin,end) as a WAV file, replacing an existing one; a failure is
  // shown in a box captioned "FileError".
  bool SaveWave(const std::string& fileName, std::int32_t begin, std::int32_t end) const;
  // Plays the whole sound through the installed player (sound/SoundPlay.h);
  // maximal plays a copy at full level. False when nothing plays.
  bool Play(bool maximal, std::uint8_t playKind) const;

  std::int16_t MonoStereo = 1;
  std::int32_t SampleFreq;
  std::int16_t BytesPerSample;
};

class MonoSound : public Sound {
 public:
  MonoSound(std::int32_t sampleFreq, std::int16_t bytesPerSample);
  // Adopts the wave (takes a reference); null gives an empty wave.
  MonoSound(Wave* wave, std::int32_t sampleFreq, std::int16_t bytesPerSample);
  // The format of other and a copy of its samples (a stereo sound averaged).
  explicit MonoSound(const Sound& other);
  MonoSound(const MonoSound& other) : MonoSound(static_cast<const Sound&>(other)) {}
  ~MonoSound() override;

  Wave* GetWave() const { return wave; }

#define BRUMAPHON_SOUND_OVERRIDES
#include "sound/SoundOverrides.inc"
#undef BRUMAPHON_SOUND_OVERRIDES

  // Shifts the selection in time by SampleFreq * shiftSeconds samples (frac).
  Sound* MoveHorizontally(double shiftSeconds, std::int32_t& begin, std::int32_t& end) const;
  Sound* MoveHorizontallyByEnvelope(double maxShiftSeconds, const TEnvelope* envelope, const Sound* envelopeSound,
                                    std::int32_t& begin, std::int32_t& end) const;
  // A new stereo sound placed at a direction.
  Sound* MakeBalanced(double angle, bool timeDiff, bool volumeDiff, bool filterDiff) const;
  Sound* MakeBalancedByEnvelope(const Sound* directionSound, bool timeDiff, bool volumeDiff, bool filterDiff) const;
  // Two new sounds: first the high (resonant) part, then the low (notch) part.
  void SplitHighLow(double timeSeconds, double factor, Sound*& high, Sound*& low) const;
  void SplitHighLowByEnvelope(const TEnvelope* envelope, const Sound* envelopeSound, double factor, Sound*& high,
                              Sound*& low) const;
  void SplitResNotch(double periodSeconds, double width, Sound*& resonant, Sound*& notch) const;
  void SplitResNotchByFreqEnvelope(const TEnvelope* envelope, const Sound* frequencySound, double width,
                                   Sound*& resonant, Sound*& notch) const;
  void SplitResNotchByEnvelopes(const TEnvelope* frequencyEnvelope, const Sound* frequencySound,
                                const TEnvelope* widthEnvelope, const Sound* widthSound, Sound*& resonant,
                                Sound*& notch) const;
  void SplitResNotchByWidthEnvelope(double periodSeconds, const TEnvelope* widthEnvelope, const Sound* widthSound,
                                    Sound*& resonant, Sound*& notch) const;

 private:
  Wave* wave;
};

class StereoSound : public Sound {
 public:
  StereoSound(std::int32_t sampleFreq, std::int16_t bytesPerSample);
  // Adopts both waves, which must have the same length. When either is null
  // the sound gets two empty waves and adopts neither; waves of different
  // lengths raise the assertion box and are released (deleted unless someone
  // else holds them), and the sound gets two empty waves.
  StereoSound(Wave* waveLeft, Wave* waveRight, std::int32_t sampleFreq, std::int16_t bytesPerSample);
  // The format of other and copies of its channels (a mono sound twice).
  explicit StereoSound(const Sound& other);
  StereoSound(const StereoSound& other) : StereoSound(static_cast<const Sound&>(other)) {}
  ~StereoSound() override;

  Wave* GetWaveLeft() const { return waveLeft; }
  Wave* GetWaveRight() const { return waveRight; }

#define BRUMAPHON_SOUND_OVERRIDES
#include "sound/SoundOverrides.inc"
#undef BRUMAPHON_SOUND_OVERRIDES

  // Each channel by its own shift; the selection returned is the union.
  Sound* MoveHorizontally(double shiftLeftSeconds, double shiftRightSeconds, std::int32_t& begin,
                          std::int32_t& end) const;
  Sound* MoveHorizontallyByEnvelope(double maxShiftLeftSeconds, double maxShiftRightSeconds, const TEnvelope* envelope,
                                    const Sound* envelopeSound, std::int32_t& begin, std::int32_t& end) const;
  void SplitHighLow(double timeSeconds, double factor, Sound*& high, Sound*& low) const;
  void SplitHighLowByEnvelope(const TEnvelope* envelope, const Sound* envelopeSound, double factor, Sound*& high,
                              Sound*& low) const;
  void SplitResNotch(double periodSeconds, double width, Sound*& resonant, Sound*& notch) const;
  void SplitResNotchByFreqEnvelope(const TEnvelope* envelope, const Sound* frequencySound, double width,
                                   Sound*& resonant, Sound*& notch) const;
  void SplitResNotchByEnvelopes(const TEnvelope* frequencyEnvelope, const Sound* frequencySound,
                                const TEnvelope* widthEnvelope, const Sound* widthSound, Sound*& resonant,
                                Sound*& notch) const;
  void SplitResNotchByWidthEnvelope(double periodSeconds, const TEnvelope* widthEnvelope, const Sound* widthSound,
                                    Sound*& resonant, Sound*& notch) const;
  // New channels as weighted sums of both channels over [begin,end).
  Sound* MixLeftRight(double leftToLeft, double leftToRight, double rightToLeft, double rightToRight,
                      std::int32_t begin, std::int32_t end) const;

 private:
  Wave* waveLeft;
  Wave* waveRight;
};
