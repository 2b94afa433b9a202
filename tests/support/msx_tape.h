// For tests, the benchmark and the fuzz target: writes the signal of an MSX
// cassette as a recording would hold it. Frequency-shift keyed at 1200 baud:
// a 0 bit is one cycle of 1200 Hz, a 1 bit two cycles of 2400 Hz; a byte is
// a start bit 0, eight data bits from the lowest, two stop bits 1; a block is
// a leader of 2400 Hz cycles and its bytes, with silence between blocks.
// The style sets the rate, speed, level, wave form, phase, DC and noise.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

struct MsxTapeStyle {
  int sampleFreq = 44100;
  double speed = 1.0;      // 1.05 plays 5 % fast
  double level = 20000;    // peak of the tones
  bool sine = false;       // square cycles otherwise
  bool inverted = false;   // every cycle starts downwards
  double dc = 0;           // added to every sample
  double noise = 0;        // peak of uniform noise added to the tones
  double gapNoise = 0;     // and to the silence between them
  std::uint32_t seed = 1;  // of the noise
};

class MsxTapeEncoder {
 public:
  explicit MsxTapeEncoder(MsxTapeStyle style = {}) : style(style), random(style.seed) {}

  // The tone changes level from here on (a recording whose volume steps).
  void SetLevel(double level) { style.level = level; }

  void Silence(double seconds) {
    const double end = time + seconds * style.sampleFreq;
    for (; next < end; ++next) Put(0, style.gapNoise);
    time = end;
  }
  // count cycles of a tone of freq Hz (at the tape's speed).
  void Cycles(double freq, int count) {
    for (int i = 0; i < count; ++i) Cycle(style.sampleFreq / (freq * style.speed));
  }
  // One cycle of exactly length samples at the tape's rate (not scaled by speed).
  void Cycle(double length) {
    const double start = time;
    const double end = time + length;
    for (; next < end; ++next) {
      const double phase = (next - start) / length;
      double v = style.sine ? std::sin(2 * 3.14159265358979 * phase) : (phase < 0.5 ? 1.0 : -1.0);
      if (style.inverted) v = -v;
      Put(v * style.level, style.noise);
    }
    time = end;
  }
  // A moment at the level that starts a cycle: what ends the last cycle
  // before silence in a signal that is not filtered (a filter makes that
  // edge of its own).
  void EndEdge() { Hold(style.inverted ? -style.level : style.level, 2); }
  // Half a cycle of length samples, the upper or the lower half.
  void Half(double length, bool upper) {
    const double start = time;
    const double end = time + length;
    for (; next < end; ++next) {
      const double phase = (next - start) / length / 2;
      double v = style.sine ? std::sin(2 * 3.14159265358979 * phase) : 1.0;
      if (upper == style.inverted) v = -v;
      Put(v * style.level, style.noise);
    }
    time = end;
  }
  // A click: a few samples at one value.
  void Spike(double value, int samples = 2) { Hold(value, samples); }
  void Leader(int cycles = 200) { Cycles(2400, cycles); }
  void Bit(bool one) {
    if (one) {
      Cycles(2400, 2);
    } else {
      Cycles(1200, 1);
    }
  }
  // A byte with its start and stop bits as given (normally 0 and 1, 1).
  void Byte(std::uint8_t value, bool startBit = false, bool stop1 = true, bool stop2 = true) {
    Bit(startBit);
    for (int i = 0; i < 8; ++i) Bit((value >> i) & 1);
    Bit(stop1);
    Bit(stop2);
  }
  // A leader, the bytes, and a gap of silence behind them.
  void Block(const std::vector<std::uint8_t>& bytes, int leaderCycles = 200, double gapSeconds = 0.05) {
    Leader(leaderCycles);
    for (std::uint8_t b : bytes) Byte(b);
    Silence(gapSeconds);
  }
  // A typed file's header block: ten type bytes and six name bytes (padded with blanks).
  void Header(std::uint8_t type, const std::string& name, int leaderCycles = 400) {
    Block(HeaderBytes(type, name), leaderCycles);
  }
  static std::vector<std::uint8_t> HeaderBytes(std::uint8_t type, const std::string& name) {
    std::vector<std::uint8_t> bytes(10, type);
    for (std::size_t i = 0; i < 6; ++i) bytes.push_back(i < name.size() ? static_cast<std::uint8_t>(name[i]) : ' ');
    return bytes;
  }

  const std::vector<std::int16_t>& Samples() const { return samples; }

 private:
  void Hold(double value, double length) {
    const double end = time + length;
    for (; next < end; ++next) Put(value, style.noise);
    time = end;
  }
  void Put(double v, double noise) {
    v += style.dc;
    if (noise > 0) v += (Uniform() * 2 - 1) * noise;
    v = std::round(v);
    if (v > 32767) v = 32767;
    if (v < -32768) v = -32768;
    samples.push_back(static_cast<std::int16_t>(v));
  }
  // A small generator of its own, so the same seed gives the same noise everywhere.
  double Uniform() {
    random = random * 1664525u + 1013904223u;
    return (random >> 8) / double(1u << 24);
  }

  MsxTapeStyle style;
  std::uint32_t random;
  double time = 0;        // where the next cycle starts, in samples (fractional)
  std::int64_t next = 0;  // the next sample index to write
  std::vector<std::int16_t> samples;
};
