// The stages of the cassette decoder on hand-built signals: the level
// detector, bits and leaders, byte framing and the texts of block errors.
#include "tests/wave/msx_fixture.h"

namespace {

// The stages over a signal, without the command's filter, with all four logs.
struct Chain {
  explicit Chain(const std::vector<std::int16_t>& samples)
      : wave(Make(samples)),
        pulseLog(new Wave(wave->values, true)),
        pulseTimes(new Wave(wave->values, true)),
        bitLog(new Wave(wave->values, true)),
        byteLog(new Wave(wave->values, true)),
        pulses(wave, 130, -130, pulseLog, pulseTimes),
        bits(&pulses, 29, 51, 13, 26, bitLog),
        bytes(&bits, byteLog),
        blocks(&bytes) {}
  ~Chain() {
    for (Wave* w : {wave, pulseLog, pulseTimes, bitLog, byteLog}) delete w;
  }
  static Wave* Make(const std::vector<std::int16_t>& samples) {
    Wave* w = new Wave(static_cast<std::int32_t>(samples.size()), false);
    std::copy(samples.begin(), samples.end(), w->data);
    return w;
  }
  Wave* wave;
  Wave* pulseLog;
  Wave* pulseTimes;
  Wave* bitLog;
  Wave* byteLog;
  MsxPulseStreamer pulses;
  MsxBitStreamer bits;
  MsxByteStreamer bytes;
  MsxByteBlockStreamer blocks;
};

// Halves of a square signal of the given lengths, high first, then one high sample.
std::vector<std::int16_t> Halves(const std::vector<int>& lengths) {
  std::vector<std::int16_t> s;
  bool high = true;
  for (int n : lengths) {
    s.insert(s.end(), static_cast<std::size_t>(n), high ? 1000 : -1000);
    high = !high;
  }
  s.push_back(high ? 1000 : -1000);
  return s;
}
// Whole cycles of the given lengths (the high half the longer one).
std::vector<std::int16_t> Cycles(const std::vector<int>& lengths) {
  std::vector<int> halves;
  for (int n : lengths) {
    halves.push_back((n + 1) / 2);
    halves.push_back(n / 2);
  }
  return Halves(halves);
}

Samples Logged(const Wave* w, int from, int to) {
  Samples s;
  for (int i = from; i < to; ++i) s.push_back(w->data[i]);
  return s;
}

using MsxStages = MsxTest;

TEST_F(MsxStages, HalfPulsesSwitchBeyondTheThresholdsAndJoinWithoutGap) {
  Chain c({0, 200, -130, -131, 0, 130, 131, 5});
  MsxPulse p = c.pulses.NextHalfPulse();
  EXPECT_EQ(p.start, 0);  // -130 equals the low threshold: no switch
  EXPECT_EQ(p.length, 3);
  EXPECT_EQ(c.pulses.GetPosition(), 3);  // on the switching sample
  EXPECT_EQ(Logged(c.pulseLog, 0, 4), (Samples{0, -546, -1092, -1638}));
  p = c.pulses.NextHalfPulse();
  EXPECT_EQ(p.start, 3);
  EXPECT_EQ(p.length, 3);
  EXPECT_EQ(Logged(c.pulseLog, 0, 7), (Samples{0, -546, -1092, 0, -546, -1092, -1638}));
  EXPECT_EQ(Logged(c.pulseTimes, 0, 8), (Samples{-1638, -1638, -1638, -1638, 0, 0, 0, 0}));
  // At the end: the samples counted so far, then nothing for ever.
  p = c.pulses.NextHalfPulse();
  EXPECT_EQ(p.start, 6);
  EXPECT_EQ(p.length, 1);
  for (int i = 0; i < 3; ++i) {
    p = c.pulses.NextHalfPulse();
    EXPECT_EQ(p.start, 7);
    EXPECT_EQ(p.length, 0);
  }
  EXPECT_EQ(Logged(c.pulseTimes, 4, 8), (Samples{0, 0, 0, 0}));
}

TEST_F(MsxStages, FullPulsesPassOneSwitchAndRestartMeasuresTheCycleFromThere) {
  Chain c(Halves({5, 5, 5, 5}));
  MsxPulse p = c.pulses.NextFullPulse();
  EXPECT_EQ(p.start, 0);
  EXPECT_EQ(p.length, 10);
  EXPECT_EQ(c.pulseLog->data[10], 5460);
  EXPECT_EQ(c.pulseTimes->data[0], 5460);
  c.pulses.Restart(5);  // the low half: a cycle from low to low
  p = c.pulses.NextFullPulse();
  EXPECT_EQ(p.start, 5);
  EXPECT_EQ(p.length, 10);
  EXPECT_EQ(Logged(c.pulseTimes, 1, 6), (Samples{5460, 5460, 5460, 5460, 5460}));
}

TEST_F(MsxStages, ARampLongerThanSixteenBitsWraps) {
  Chain c(std::vector<std::int16_t>(4000001, 0));
  const MsxPulse p = c.pulses.NextFullPulse();
  EXPECT_EQ(p.length, 4000000);
  EXPECT_EQ(c.pulseLog->data[4000000], static_cast<std::int16_t>(static_cast<std::uint16_t>(546u * 4000000u)));
}

TEST_F(MsxStages, BitsByFullPulseLength) {
  struct Case {
    std::vector<int> cycles;
    std::uint8_t code;
    int start, length;
    std::int16_t logged;
  };
  const Case cases[] = {
      {{36}, msxBit0, 0, 36, 7000},
      {{29}, msxBit0, 0, 29, 7000},  // both ends of a window count
      {{51}, msxBit0, 0, 51, 7000},
      {{52}, msxBitTooLong, 0, 52, -7000},
      {{27}, msxBitBetween, 0, 27, -10000},
      {{28}, msxBitBetween, 0, 28, -10000},
      {{18, 18}, msxBit1, 0, 36, 10000},
      {{13, 26}, msxBit1, 0, 39, 10000},
      {{12, 8, 18}, msxBit1, 0, 38, 10000},  // 12 and 8 joined into the first cycle
      {{10, 2, 18}, msxBitTooShort, 0, 12, -15000},
      {{18, 36}, msxBitNoSecondOne, 18, 36, -25000},
      {{18, 27}, msxBitBetween, 18, 27, -10000},
      {{18, 60}, msxBitTooLong, 18, 60, -7000},
      {{18, 6, 4}, msxBitTooShort, 18, 10, -15000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::PrintToString(k.cycles));
    Chain c(Cycles(k.cycles));
    const MsxBit b = c.bits.NextBit();
    EXPECT_EQ(b.code, k.code);
    EXPECT_EQ(b.start, k.start);
    EXPECT_EQ(b.length, k.length);
    EXPECT_EQ(Logged(c.bitLog, 0, b.start + b.length + 1),
              Samples(static_cast<std::size_t>(b.start + b.length + 1), k.logged));
  }
  Chain silence(std::vector<std::int16_t>(100, 0));
  EXPECT_EQ(silence.bits.NextBit().code, msxBitTooLong);  // the silence to the end: one long pulse
  EXPECT_EQ(silence.bits.NextBit().code, msxBitEnd);
}

TEST_F(MsxStages, LeaderNeedsFortyEightShortHalvesBeforeTheStartBit) {
  struct Case {
    int count, shortHalf, startHalf;
    bool found;
  };
  const Case cases[] = {{48, 9, 18, true},  {47, 9, 18, false}, {48, 6, 14, true},
                        {60, 13, 25, true}, {48, 5, 18, false}, {48, 9, 26, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.count << " halves of " << k.shortHalf << ", then " << k.startHalf);
    std::vector<int> halves(static_cast<std::size_t>(k.count), k.shortHalf);
    halves.push_back(k.startHalf);
    halves.push_back(18);
    Chain c(Halves(halves));
    const MsxBit b = c.bits.FindStartBit();
    const int leaderEnd = k.count * k.shortHalf;
    if (k.found) {
      EXPECT_EQ(b.code, msxBitStartFound);
      EXPECT_EQ(b.start, leaderEnd);
      EXPECT_EQ(b.length, k.startHalf);
      // Short halves count as a leader once 48 came before them.
      EXPECT_EQ(c.bitLog->data[0], 20000);
      EXPECT_EQ(c.bitLog->data[leaderEnd - 1], k.count > 48 ? 25000 : 20000);
      // The start bit is then read as one whole cycle from its start.
      const MsxBit start = c.bits.NextBit();
      EXPECT_EQ(start.start, leaderEnd);
      EXPECT_EQ(start.length, k.startHalf + 18);
    } else {
      EXPECT_EQ(b.code, msxBitEnd);
    }
  }
}

// The second byte of a block, written with the given start and stop bits and
// read by the byte stage. (A start bit 1 right behind the leader would only
// lengthen the leader.)
MsxByte ReadSecondByte(std::uint8_t value, bool startBit, bool stop1, bool stop2, Wave** byteLog = nullptr) {
  MsxTapeEncoder tape;
  tape.Leader(60);
  tape.Byte(0x00);
  tape.Byte(value, startBit, stop1, stop2);
  tape.EndEdge();
  tape.Silence(0.01);
  static std::unique_ptr<Chain> c;
  c = std::make_unique<Chain>(tape.Samples());
  EXPECT_EQ(c->bytes.FindBlockStart().code, msxByteComplete);
  EXPECT_EQ(c->bytes.ReadByte().code, msxByteComplete);
  if (byteLog) *byteLog = c->byteLog;
  return c->bytes.ReadByte();
}

TEST_F(MsxStages, BytesFramedByStartAndStopBits) {
  Wave* log = nullptr;
  MsxByte b = ReadSecondByte(0xA5, false, true, true, &log);
  EXPECT_EQ(b.code, msxByteComplete);
  EXPECT_EQ(b.value, 0xA5);  // least significant bit first
  EXPECT_NEAR(b.length, 11 * 36.75, 2);
  // The byte log: start bit 20000, data bit i at -875 (8 - i), the stop bits 25000 and 26000.
  const int bit = b.length / 11;
  EXPECT_EQ(log->data[b.start + bit / 2], 20000);
  EXPECT_EQ(log->data[b.start + bit + bit / 2], -875 * 7);
  EXPECT_EQ(log->data[b.start + 9 * bit + bit / 2], 25000);
  EXPECT_EQ(log->data[b.start + 10 * bit + bit / 2], 26000);
  EXPECT_EQ(log->data[0], 5000);  // up to the start bit of the block

  struct Case {
    bool startBit, stop1, stop2;
    std::uint8_t code;
    int bitIndex;
  };
  const Case cases[] = {{true, true, true, msxByteStartIsOne, 0},
                        {false, false, true, msxByteStop1IsZero, 9},
                        {false, true, false, msxByteStop2IsZero, 10}};
  for (const Case& k : cases) {
    b = ReadSecondByte(0x3C, k.startBit, k.stop1, k.stop2);
    EXPECT_EQ(b.code, k.code);
    EXPECT_EQ(b.bitIndex, k.bitIndex);
  }
}

// Reads one block of a recording; the error range and text when it fails.
struct BlockRead {
  bool ok;
  int count;
  std::string text;
  int errorBegin = -1, errorEnd = -1;
  bool warning;
};
BlockRead ReadBlockOf(const MsxTapeEncoder& tape, int bufferSize = 100) {
  Chain c(tape.Samples());
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(bufferSize));
  BlockRead r{};
  r.ok = c.blocks.ReadBlock(buffer.data(), bufferSize, r.count, r.text, r.errorBegin, r.errorEnd, r.warning);
  return r;
}
std::string Tail(const BlockRead& r) {
  return " between " + MsxSecondsText(r.errorBegin) + " s and " + MsxSecondsText(r.errorEnd) + " s";
}

TEST_F(MsxStages, BlockErrorsAreWordedWithTheirTimes) {
  EXPECT_EQ(MsxSecondsText(1000), "0.022675736961451");
  EXPECT_EQ(MsxSecondsText(44100), "1");
  EXPECT_EQ(MsxSecondsText(0), "0");

  struct Case {
    const char* name;
    std::function<void(MsxTapeEncoder&)> write;
    std::string text;  // without the tail; empty: the block ends well
    int width;         // of the error range
  };
  const Case cases[] = {
      {"a 27-sample cycle", [](MsxTapeEncoder& t) { t.Bit(false), t.Bit(true), t.Bit(true), t.Cycle(27), t.EndEdge(); },
       "Pulse-time between time for bit 0 and bit 1 at bit-index 3", 27},
      {"a 28-sample cycle", [](MsxTapeEncoder& t) { t.Bit(false), t.Cycle(28), t.EndEdge(); },
       "Pulse-time between time for bit 0 and bit 1 at bit-index 1", 28},
      {"silence at bit 5", [](MsxTapeEncoder& t) { t.Bit(false), t.Cycles(1200, 4), t.EndEdge(), t.Silence(0.01); },
       "Pulse-time too long for bit 0 at bit-index 5", -1},
      {"silence at bit 1", [](MsxTapeEncoder& t) { t.Bit(false), t.EndEdge(), t.Silence(0.01); }, "", 0},
      {"silence at bit 0", [](MsxTapeEncoder& t) { t.EndEdge(), t.Silence(0.01); }, "", 0},
      {"a short cycle", [](MsxTapeEncoder& t) { t.Bit(false), t.Cycle(6), t.Cycle(5), t.EndEdge(); },
       "Pulse-time too short for bit 1 at bit-index 1", 11},
      {"a 1200 Hz cycle after a 2400 Hz one",
       [](MsxTapeEncoder& t) { t.Bit(false), t.Cycle(18), t.Cycle(36), t.EndEdge(); },
       "No expected pulse for bit 1 (but pulse for bit 0) after pulse for bit 1 at bit-index 1", 36},
      {"start bit 1", [](MsxTapeEncoder& t) { t.Byte(7, true), t.EndEdge(), t.Silence(0.01); },
       "Validation byte failed: At bit position 0, there is bit 1, where bit 0 is expected ", 37},
      {"first stop bit 0", [](MsxTapeEncoder& t) { t.Byte(7, false, false), t.EndEdge(), t.Silence(0.01); },
       "Validation byte failed: At bit position 9, there is bit 0, where bit 1 is expected ", 37},
      {"second stop bit 0", [](MsxTapeEncoder& t) { t.Byte(7, false, true, false), t.EndEdge(), t.Silence(0.01); },
       "Validation byte failed: At bit position 10, there is bit 0, where bit 1 is expected ", 37},
      {"the end inside a byte", [](MsxTapeEncoder& t) { t.Bit(false), t.Bit(true); }, "Byte is incomplete ", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    MsxTapeEncoder tape;
    tape.Leader(60);
    tape.Byte(0x41);
    k.write(tape);
    const BlockRead r = ReadBlockOf(tape);
    if (k.text.empty()) {
      EXPECT_TRUE(r.ok);
      EXPECT_EQ(r.count, 1);
      continue;
    }
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.text, k.text + Tail(r));
    if (k.width >= 0) EXPECT_NEAR(r.errorEnd - r.errorBegin, k.width, 1);
    EXPECT_GE(r.errorBegin, 60 * 18);
    EXPECT_LE(r.errorEnd, static_cast<int>(tape.Samples().size()));
  }
}

TEST_F(MsxStages, ABlockThatFillsItsBufferFitsAByteMoreIsTooLong) {
  for (int bytes : {4, 5}) {
    MsxTapeEncoder tape;
    tape.Leader(60);
    for (int i = 0; i < bytes; ++i) tape.Byte(0x55);
    tape.EndEdge();
    tape.Silence(0.01);
    const BlockRead r = ReadBlockOf(tape, 4);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.count, 4);
    EXPECT_EQ(r.warning, bytes == 5);
    if (r.warning) EXPECT_EQ(r.text, "Out of Buffer, block is too long.");
  }
  // At the end of the recording: no block, nothing read, no warning.
  MsxTapeEncoder silence;
  silence.Silence(0.1);
  const BlockRead r = ReadBlockOf(silence);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.count, 0);
  EXPECT_FALSE(r.warning);
}

}  // namespace
