// The decode command's model path on recordings made by the tape encoder:
// files written byte for byte under many recording conditions, the four
// diagnostic sounds with their windows, and what it makes of bad recordings.
#include <sys/resource.h>

#include <csignal>
#include <numeric>

#include "tests/support/wave_memory.h"
#include "tests/wave/msx_fixture.h"

namespace {

Bytes BasicProgram() {
  Bytes b = {0xFF, 0x10, 0x80, 0x0A, 0x00, 0x91, 0x20, 0x22, 0x48, 0x49, 0x22, 0x00};
  b.insert(b.end(), 7, 0);
  return b;
}
Bytes AllValues() {
  Bytes b(256);
  std::iota(b.begin(), b.end(), 0);
  return b;
}
// A memory image: begin 0xC000, end 0xC000 + n - 1, start 0xC000, then n bytes.
Bytes BinaryBlock(int n) {
  const int end = 0xC000 + n - 1;
  Bytes b = {0x00, 0xC0, static_cast<std::uint8_t>(end), static_cast<std::uint8_t>(end >> 8), 0x00, 0xC0};
  for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(i * 7));
  return b;
}
// Text in blocks of 256 bytes; the last ends in 1A and is filled with it.
std::vector<Bytes> AsciiBlocks(const std::string& text) {
  Bytes all(text.begin(), text.end());
  all.push_back(MsxAsciiEnd);
  while (all.size() % 256 != 0) all.push_back(MsxAsciiEnd);
  std::vector<Bytes> blocks;
  for (std::size_t i = 0; i < all.size(); i += 256) blocks.emplace_back(all.begin() + i, all.begin() + i + 256);
  return blocks;
}
std::string LongText() {
  std::string text;
  for (int line = 10; text.size() < 600; line += 10) text += std::to_string(line) + " PRINT \"LINE\";" + "\r\n";
  return text;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}
Bytes Marker() { return Bytes(MsxCasBlockMarker.begin(), MsxCasBlockMarker.end()); }

using MsxCommand = MsxTest;

TEST_F(MsxCommand, FilesComeOutByteForByte) {
  const std::string text = LongText();
  const auto ascii = AsciiBlocks(text);
  ASSERT_EQ(ascii.size(), 3u);
  struct Case {
    const char* name;
    TMsxOperation operation;
    std::function<void(MsxTapeEncoder&)> write;
    std::string file;
    int filterIndex;
    Bytes expected;
  };
  const Case cases[] = {
      {"bytes", TMsxOperation::byteFile, [](MsxTapeEncoder& t) { t.Block(AllValues()); }, "game.byt", 4,
       AllValues()},
      {"basic", TMsxOperation::typedFiles,
       [](MsxTapeEncoder& t) { t.Header(MsxTypeBasic, "HELLO"), t.Block(BasicProgram(), 100); }, "game_HELLO .bas",
       1, BasicProgram()},
      {"ascii", TMsxOperation::typedFiles,
       [&](MsxTapeEncoder& t) {
         t.Header(MsxTypeAscii, "TEXT");
         for (const Bytes& b : ascii) t.Block(b, 100);
         t.Block(Bytes(256, 'X'), 100);  // never read: the text ended before
       },
       "game_TEXT  .asc", 2, Bytes(text.begin(), text.end())},
      {"binary", TMsxOperation::typedFiles,
       [](MsxTapeEncoder& t) { t.Header(MsxTypeBinary, "GAME12"), t.Block(BinaryBlock(300), 100); },
       "game_GAME12.bin", 3, Concat({{0xFE}, BinaryBlock(300)})},
      {"cassette image", TMsxOperation::casFile,
       [](MsxTapeEncoder& t) { t.Header(MsxTypeBasic, "HELLO"), t.Block(BasicProgram(), 100); }, "game.cas", 1,
       Concat({Marker(), MsxTapeEncoder::HeaderBytes(MsxTypeBasic, "HELLO"), Marker(), BasicProgram()})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    chooser.asks.clear();
    sink.clear();
    MsxTapeEncoder tape;
    tape.Silence(0.1);
    k.write(tape);
    SoundPtr recording = Recording(tape.Samples());
    TMsxDecodeResult result;
    ASSERT_TRUE(Decode(*recording, k.operation, result));
    EXPECT_TRUE(result.Decoded);
    EXPECT_EQ(Captions(), std::vector<std::string>{});
    EXPECT_EQ(result.View.ErrorBegin, 0);
    EXPECT_FALSE(result.View.Zoomed);
    ASSERT_EQ(chooser.asks.size(), 1u);
    EXPECT_EQ(chooser.asks[0].dialog,
              k.operation == TMsxOperation::casFile ? TMsxSaveDialog::cassette : TMsxSaveDialog::files);
    EXPECT_EQ(chooser.asks[0].proposed, k.file);
    EXPECT_EQ(chooser.asks[0].filterIndex, k.filterIndex);
    EXPECT_EQ(Files(), std::vector<std::string>{k.file});
    EXPECT_EQ(FileBytes(k.file), k.expected);
  }
}

// The bytes file of all 256 values from a recording made in one style; true when it came out whole.
struct Condition {
  const char* name;
  MsxTapeStyle style;
  bool stereo = false;
  bool levelSteps = false;
};

}  // namespace

class MsxConditions : public MsxTest {
 protected:
  // Decodes a bytes file of all 256 values recorded in the style; true when
  // the file came out whole, with no box.
  bool DecodesWhole(const Condition& c) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    sink.clear();
    MsxTapeEncoder tape(c.style);
    tape.Silence(0.05);
    tape.Leader(200);
    const Bytes values = AllValues();
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (c.levelSteps && i % 64 == 0) tape.SetLevel(i % 128 == 0 ? c.style.level : c.style.level / 6);
      tape.Byte(values[i]);
    }
    tape.Silence(0.05);
    Samples s(tape.Samples().begin(), tape.Samples().end());
    SoundPtr recording;
    if (c.stereo) {
      Samples half;
      for (int v : s) half.push_back(v / 2);
      recording = Stereo(s, half, c.style.sampleFreq);
    } else {
      recording = Mono(s, c.style.sampleFreq);
    }
    TMsxDecodeResult result;
    if (!Decode(*recording, TMsxOperation::byteFile, result)) return false;
    return result.Decoded && sink.messages().empty() && FileBytes("game.byt") == values;
  }
};

TEST_F(MsxConditions, RecordingsDecodeWhole) {
  auto style = [](auto change) {
    MsxTapeStyle s;
    change(s);
    return s;
  };
  const Condition conditions[] = {
      {"square", {}},
      {"sine", style([](MsxTapeStyle& s) { s.sine = true; })},
      {"inverted phase", style([](MsxTapeStyle& s) { s.inverted = true; })},
      {"inverted sine", style([](MsxTapeStyle& s) { s.inverted = true, s.sine = true; })},
      {"level steps inside the block", style([](MsxTapeStyle& s) { s.level = 18000; }), false, true},
      {"noise", style([](MsxTapeStyle& s) { s.noise = 1200, s.gapNoise = 80, s.sine = true, s.seed = 7; })},
      {"5 % fast", style([](MsxTapeStyle& s) { s.speed = 1.05; })},
      {"5 % slow", style([](MsxTapeStyle& s) { s.speed = 0.95, s.sine = true; })},
      {"DC", style([](MsxTapeStyle& s) { s.dc = 8000, s.level = 12000; })},
      {"stereo", {}, true},
      {"22050 Hz", style([](MsxTapeStyle& s) { s.sampleFreq = 22050; })},
      {"48000 Hz", style([](MsxTapeStyle& s) { s.sampleFreq = 48000, s.sine = true; })},
  };
  for (const Condition& c : conditions) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(DecodesWhole(c));
  }
}

TEST_F(MsxConditions, LowestLevelThatDecodes) {
  // The filter's edge behind the last cycle must pass the threshold for the block to end well.
  MsxTapeStyle quiet;
  quiet.level = 262;
  EXPECT_TRUE(DecodesWhole({"lowest", quiet}));
  quiet.level = 261;
  EXPECT_FALSE(DecodesWhole({"below", quiet}));
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].caption, "Error at processing wave for Block");
  EXPECT_EQ(sink.messages()[0].text.rfind("Pulse-time too long for bit 0 at bit-index 10 between ", 0), 0u);
  EXPECT_EQ(Files(), std::vector<std::string>{});
}

// What the command makes of bad recordings: the boxes, the result, the error
// range and the files written.
struct Box {
  TMessageIcon icon;
  std::string caption;
  std::string text;  // the start of the text (times follow)
};
struct BadCase {
  const char* name;
  TMsxOperation operation;
  std::function<void(MsxTapeEncoder&)> write;
  std::vector<Box> boxes;
  bool decoded;
  bool zoomed;                                         // a range of some width around the error
  std::vector<std::pair<std::string, int>> files;      // name and size
  MsxTapeStyle style = {};
};

constexpr TMessageIcon stop = TMessageIcon::error;
constexpr TMessageIcon exclamation = TMessageIcon::warning;

std::vector<BadCase> BadRecordings() {
  auto header = [](std::uint8_t type) { return MsxTapeEncoder::HeaderBytes(type, "NAME"); };
  const std::string noHeader = "Error reading Header Block, read length of 0 is not equal to 16.";
  const std::string inHeader = "Error at processing wave for Header Block";
  MsxTapeStyle noisy;
  noisy.gapNoise = 3000;
  return {
      {"empty", TMsxOperation::typedFiles, [](MsxTapeEncoder&) {}, {{stop, noHeader, noHeader}}, false, false, {}},
      {"empty, bytes", TMsxOperation::byteFile, [](MsxTapeEncoder&) {}, {}, true, false, {{"game.byt", 0}}},
      {"empty, cassette", TMsxOperation::casFile, [](MsxTapeEncoder&) {}, {}, true, false, {{"game.cas", 0}}},
      {"silence", TMsxOperation::typedFiles, [](MsxTapeEncoder& t) { t.Silence(1); }, {{stop, noHeader, noHeader}},
       false, false, {}},
      {"under the thresholds", TMsxOperation::typedFiles,
       [&](MsxTapeEncoder& t) { t.SetLevel(50), t.Header(MsxTypeBasic, "A"); }, {{stop, noHeader, noHeader}}, false,
       false, {}},
      {"end inside the leader", TMsxOperation::typedFiles, [](MsxTapeEncoder& t) { t.Leader(400); },
       {{stop, noHeader, noHeader}}, false, false, {}},
      {"end inside a byte", TMsxOperation::typedFiles,
       [](MsxTapeEncoder& t) { t.Leader(400), t.Byte(0xD3), t.Bit(0), t.Bit(1); },
       {{stop, inHeader, "Byte is incomplete  between "}}, false, false, {}},
      {"spikes", TMsxOperation::typedFiles,
       [](MsxTapeEncoder& t) {
         // A click inside the upper half of a 0 bit.
         t.Leader(400), t.Byte(0xD3), t.Bit(0), t.Half(9, true), t.Spike(-20000), t.Half(9, true), t.Half(18, false);
         t.Silence(0.05);
       },
       {{stop, inHeader, "Pulse-time too long for bit 0 at bit-index 2 "}},
       false, true, {}},
      {"dropout", TMsxOperation::typedFiles,
       [&](MsxTapeEncoder& t) {
         t.Header(MsxTypeBasic, "A"), t.Leader(100), t.Byte(1), t.Bit(0), t.Bit(1), t.Bit(1), t.Silence(0.02);
         t.Bit(1), t.Bit(1), t.Silence(0.05);
       },
       {{stop, "Error at processing wave for Basic tokens-Block", "Pulse-time too long for bit 0 at bit-index 3 "}},
       false, true, {}},
      {"noisy gap", TMsxOperation::typedFiles, [&](MsxTapeEncoder& t) { t.Header(MsxTypeBasic, "A"); },
       {{stop, inHeader, "Pulse-time too short for bit 1 at bit-index 0 "}}, false, true, {}, noisy},
      {"start bit 1", TMsxOperation::typedFiles,
       [&](MsxTapeEncoder& t) { t.Leader(400), t.Byte(0xD3), t.Byte(0xD3, true), t.Silence(0.05); },
       {{stop, inHeader, "Validation byte failed: At bit position 0, there is bit 1, where bit 0 is expected  "}},
       false, true, {}},
      {"stop bit 0", TMsxOperation::typedFiles,
       [&](MsxTapeEncoder& t) { t.Leader(400), t.Byte(0xD3), t.Byte(0xD3, false, false), t.Silence(0.05); },
       {{stop, inHeader, "Validation byte failed: At bit position 9, there is bit 0, where bit 1 is expected  "}},
       false, true, {}},
      {"header of 15 bytes", TMsxOperation::typedFiles,
       [&](MsxTapeEncoder& t) {
         Bytes h = header(MsxTypeBasic);
         h.pop_back();
         t.Block(h, 400), t.Block(BasicProgram(), 100);
       },
       {{stop, "Error reading Header Block, read length of 15 is not equal to 16.",
         "Error reading Header Block, read length of 15 is not equal to 16."}},
       false, true, {}},
      {"header of 17 bytes", TMsxOperation::typedFiles,
       [&](MsxTapeEncoder& t) {
         Bytes h = header(MsxTypeBasic);
         h.push_back('Z');
         t.Block(h, 400), t.Block(BasicProgram(), 100);
       },
       {{exclamation, "Warning at processing wave for Header Block", "Out of Buffer, block is too long."}}, true,
       false, {{"game_NAME  .bas", 19}}},
      {"unknown type", TMsxOperation::typedFiles,
       [&](MsxTapeEncoder& t) { t.Block(header(0x55), 400), t.Block(BasicProgram(), 100); }, {}, true, false,
       {{"game_NAME  ", 0}}},
      {"binary of another length", TMsxOperation::typedFiles,
       [&](MsxTapeEncoder& t) {
         Bytes b = BinaryBlock(3);
         b.push_back(1);
         t.Block(header(MsxTypeBinary), 400), t.Block(b, 100);
       },
       {{exclamation, "Warning at processing wave for Binary tokens-Block",
         "Length of byte block is not equal to given length from marked begin- and end-adres + 7."}},
       true, false, {{"game_NAME  .bin", 11}}},
      {"binary under 4 bytes", TMsxOperation::typedFiles,
       [&](MsxTapeEncoder& t) { t.Block(header(MsxTypeBinary), 400), t.Block({1, 2, 3}, 100); },
       {{exclamation, "Warning at processing wave for Binary tokens-Block",
         "Length of byte block is not equal to given length from marked begin- and end-adres + 7."}},
       true, false, {{"game_NAME  .bin", 4}}},
      {"basic without its zeros", TMsxOperation::typedFiles,
       [&](MsxTapeEncoder& t) { t.Block(header(MsxTypeBasic), 400), t.Block({1, 2, 3, 0, 0, 0, 0, 0, 0, 5}, 100); },
       {{stop, "Error at processing wave for Basic tokens-Block", "not all last 7 bytes of body-basictokens-block are 0."}},
       false, true, {}},
      {"basic under 7 bytes", TMsxOperation::typedFiles,
       [&](MsxTapeEncoder& t) { t.Block(header(MsxTypeBasic), 400), t.Block({0, 0, 0}, 100); },
       {{stop, "Error at processing wave for Basic tokens-Block", "not all last 7 bytes of body-basictokens-block are 0."}},
       false, true, {}},
      {"ascii without 1A", TMsxOperation::typedFiles,
       [&](MsxTapeEncoder& t) {
         t.Block(header(MsxTypeAscii), 400), t.Block(Bytes(256, 'A'), 100), t.Block(Bytes(100, 'B'), 100);
       },
       {{exclamation, "Warning reading Ascii-Block number 2.", "Read length of 100  is not equal to 256."},
        {stop, "Error reading Ascii-Block number3.",
         "Read length of 0  is not equal to 256. Maybe, the previous ascii-block is not finished by character 1Ah."}},
       false, true, {}},
      {"a glitch behind a leader, cassette", TMsxOperation::casFile,
       [&](MsxTapeEncoder& t) {
         t.Leader(100), t.Cycles(1200, 1), t.Silence(0.05);  // a start bit, then nothing
         t.Block(header(MsxTypeBasic), 400), t.Block(BasicProgram(), 100);
       },
       {}, true, false, {{"game.cas", 8 + 16 + 8 + 19}}},
  };
}

TEST_F(MsxCommand, BadRecordings) {
  for (const BadCase& k : BadRecordings()) {
    SCOPED_TRACE(k.name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    sink.clear();
    MsxTapeEncoder tape(k.style);
    k.write(tape);
    SoundPtr recording = Recording(tape.Samples());
    TMsxDecodeResult result;
    ASSERT_TRUE(Decode(*recording, k.operation, result));
    const auto boxes = sink.messages();
    ASSERT_EQ(boxes.size(), k.boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_EQ(boxes[i].icon, k.boxes[i].icon);
      EXPECT_EQ(boxes[i].caption, k.boxes[i].caption);
      EXPECT_EQ(boxes[i].text.substr(0, k.boxes[i].text.size()), k.boxes[i].text);
    }
    EXPECT_EQ(result.Decoded, k.decoded);
    EXPECT_EQ(result.View.Zoomed, k.zoomed);
    if (k.decoded) EXPECT_EQ(result.View.ErrorEnd, 0);
    // The range lies inside the wave (each end one beyond the decoder's).
    const int n = static_cast<int>(tape.Samples().size());
    EXPECT_TRUE(result.View.ErrorBegin >= 0 && result.View.ErrorBegin <= result.View.ErrorEnd &&
                result.View.ErrorEnd <= n + 1);
    std::vector<std::pair<std::string, int>> files;
    for (const std::string& f : Files()) files.emplace_back(f, static_cast<int>(FileBytes(f).size()));
    EXPECT_EQ(files, k.files);
  }
}
