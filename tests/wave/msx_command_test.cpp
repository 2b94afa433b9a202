// The decode command's model path on recordings made by the tape encoder:
// files written byte for byte under many recording conditions, the four
// diagnostic sounds with their windows, and what it makes of bad recordings.
#include <sys/resource.h>

#include <csignal>
#include <numeric>

#include "tests/support/not_a_file.h"
#include "tests/support/wave_memory.h"
#include "tests/wave/msx_fixture.h"

namespace {

// The 12 listed bytes and 7 zeros make 19 bytes, the size that the tables of bad recordings expect
// for the .bas file and for the last block of the cassette image. The closing zeros matter: a
// basic block whose last 7 bytes are not all 0 is refused.
Bytes BasicProgram() {
  Bytes b = {0xFF, 0x10, 0x80, 0x0A, 0x00, 0x91, 0x20, 0x22, 0x48, 0x49, 0x22, 0x00};
  b.insert(b.end(), 7, 0);
  return b;
}
// The bytes 0, 1, ... 255 in order, so that every value a byte can have passes through the decoder
// once and a lost or doubled byte shifts the rest.
Bytes AllValues() {
  Bytes b(256);
  std::iota(b.begin(), b.end(), 0);
  return b;
}
// A memory image: begin 0xC000, end 0xC000 + n - 1, start 0xC000, then n bytes.
Bytes BinaryBlock(int n) {
  // The end address is inclusive and stored low byte first: n = 300 gives 0xC000 + 299 = 0xC12B,
  // written as 2B C1. With the 6 address bytes the block is n + 6 bytes long, here 306.
  const int end = 0xC000 + n - 1;
  Bytes b = {0x00, 0xC0, static_cast<std::uint8_t>(end), static_cast<std::uint8_t>(end >> 8), 0x00, 0xC0};
  // The cast keeps the low 8 bits, so the pattern wraps: i = 36 gives 252 and i = 37 gives 259 -
  // 256 = 3.
  for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(i * 7));
  return b;
}
// Text in blocks of 256 bytes; the last ends in 1A and is filled with it.
std::vector<Bytes> AsciiBlocks(const std::string& text) {
  // The end mark is added before the filling, not as part of it. A text of exactly 256 characters
  // therefore gets a second block made of 1A alone; without this it would have no end mark at all.
  Bytes all(text.begin(), text.end());
  all.push_back(MsxAsciiEnd);
  while (all.size() % 256 != 0) all.push_back(MsxAsciiEnd);
  std::vector<Bytes> blocks;
  // The size is a multiple of 256 by now, so the end of the last slice falls exactly on the end of
  // the vector.
  for (std::size_t i = 0; i < all.size(); i += 256) blocks.emplace_back(all.begin() + i, all.begin() + i + 256);
  return blocks;
}
std::string LongText() {
  std::string text;
  for (int line = 10; text.size() < 600; line += 10) text += std::to_string(line) + " PRINT \"LINE\";" + "\r\n";
  return text;
}

// Takes the parts as a braced list, so a single byte can stand beside whole blocks: {0xFE} becomes
// a vector of one element.
Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}
// The marker as a vector, to be joined with Concat. A cassette image has one in front of each
// block, and the expected image sizes count 8 bytes for it.
Bytes Marker() { return Bytes(MsxCasBlockMarker.begin(), MsxCasBlockMarker.end()); }

using MsxCommand = MsxTest;

// Each case is encoded to a recording, decoded, and checked on four points: no message box, one
// question for a name with the right proposal, just that one file in the folder, and its exact
// bytes.
TEST_F(MsxCommand, FilesComeOutByteForByte) {
  const std::string text = LongText();
  const auto ascii = AsciiBlocks(text);
  ASSERT_EQ(ascii.size(), 3u);
  struct Case {
    const char* name;
    TMsxOperation operation;
    std::function<void(MsxTapeEncoder&)> write;
    // Both the name proposed to the chooser and the name of the file written, as the chooser
    // accepts the proposal here.
    std::string file;
    int filterIndex;
    Bytes expected;
  };
  const Case cases[] = {
      {"bytes", TMsxOperation::byteFile, [](MsxTapeEncoder& t) { t.Block(AllValues()); }, "game.byt", 4, AllValues()},
      {"basic", TMsxOperation::typedFiles,
       [](MsxTapeEncoder& t) { t.Header(MsxTypeBasic, "HELLO"), t.Block(BasicProgram(), 100); }, "game_HELLO .bas", 1,
       BasicProgram()},
      {"ascii", TMsxOperation::typedFiles,
       [&](MsxTapeEncoder& t) {
         // The four letters come back as "TEXT" and two spaces in the file name, because the name
         // field in the header is six characters wide.
         t.Header(MsxTypeAscii, "TEXT");
         for (const Bytes& b : ascii) t.Block(b, 100);
         t.Block(Bytes(256, 'X'), 100);  // never read: the text ended before
       },
       "game_TEXT  .asc", 2, Bytes(text.begin(), text.end())},
      {"ascii ending in its first block", TMsxOperation::typedFiles,
       [](MsxTapeEncoder& t) {
         t.Header(MsxTypeAscii, "SHORT");
         // The 8 characters of the text are followed by 248 end marks in this one block. The
         // expected file holds the text alone, so neither the mark nor the filling may be written.
         t.Block(AsciiBlocks("10 END\r\n")[0], 100);
         t.Block(Bytes(256, 'X'), 100);  // never read
       },
       "game_SHORT .asc", 2, Bytes{'1', '0', ' ', 'E', 'N', 'D', '\r', '\n'}},
      {"binary", TMsxOperation::typedFiles,
       [](MsxTapeEncoder& t) { t.Header(MsxTypeBinary, "GAME12"), t.Block(BinaryBlock(300), 100); }, "game_GAME12.bin",
       3, Concat({{0xFE}, BinaryBlock(300)})},
      {"cassette image", TMsxOperation::casFile,
       [](MsxTapeEncoder& t) { t.Header(MsxTypeBasic, "HELLO"), t.Block(BasicProgram(), 100); }, "game.cas", 1,
       Concat({Marker(), MsxTapeEncoder::HeaderBytes(MsxTypeBasic, "HELLO"), Marker(), BasicProgram()})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Files of the case before must go: Files() would list them, and a cassette image is appended
    // to when it exists already.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    chooser.asks.clear();
    sink.clear();
    MsxTapeEncoder tape;
    tape.Silence(0.1);
    k.write(tape);
    SoundPtr recording = Recording(tape.Samples());
    TMsxDecodeResult result;
    // Decode returning true says only that the command ran to its end; whether the tape was good
    // stands in result.Decoded. Hence the ASSERT here and the separate check below.
    ASSERT_TRUE(Decode(*recording, k.operation, result));
    EXPECT_TRUE(result.Decoded);
    // Comparing the list of captions with an empty one, rather than its size with 0, prints the
    // unexpected boxes when the test fails.
    EXPECT_EQ(Captions(), std::vector<std::string>{});
    EXPECT_EQ(result.View.ErrorBegin, 0);
    EXPECT_FALSE(result.View.Zoomed);
    ASSERT_EQ(chooser.asks.size(), 1u);
    EXPECT_EQ(chooser.asks[0].dialog,
              k.operation == TMsxOperation::casFile ? TMsxSaveDialog::cassette : TMsxSaveDialog::files);
    // The proposal is the base name of the recording, followed for typed files by an underscore
    // and the name in the tape header. A bytes file or a cassette image takes the base name alone.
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
  // The left channel carries the tape at full level and the right one at half.
  bool stereo = false;
  // Switches between the style's level and a sixth of it every 64 bytes.
  bool levelSteps = false;
};

}  // namespace

// Derives from the fixture instead of using an alias as MsxCommand does, because the helper needs
// the fixture's folder, sink and Decode, and two tests share it.
class MsxConditions : public MsxTest {
 protected:
  // Decodes a bytes file of all 256 values recorded in the style; true when
  // the file came out whole, with no box.
  bool DecodesWhole(const Condition& c) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    sink.clear();
    // The style sets level, wave form, speed, noise and rate of the encoded signal; the rate is
    // used again below so that the recording is labelled with the one it was made at.
    MsxTapeEncoder tape(c.style);
    tape.Silence(0.05);
    tape.Leader(200);
    // The block is written byte by byte instead of with Block, as the level has to change between
    // two bytes of the same block.
    const Bytes values = AllValues();
    for (std::size_t i = 0; i < values.size(); ++i) {
      // With a level of 18000, bytes 0 to 63 are recorded at 18000, 64 to 127 at 3000, 128 to 191
      // at 18000 again and the rest at 3000. The steps fall between bytes, inside one block with
      // no new leader.
      if (c.levelSteps && i % 64 == 0) tape.SetLevel(i % 128 == 0 ? c.style.level : c.style.level / 6);
      tape.Byte(values[i]);
    }
    tape.Silence(0.05);
    Samples s(tape.Samples().begin(), tape.Samples().end());
    SoundPtr recording;
    if (c.stereo) {
      Samples half;
      // Halving keeps the sum of both channels within the sign and shape of the original, so the
      // channels differ in strength only.
      for (int v : s) half.push_back(v / 2);
      recording = Stereo(s, half, c.style.sampleFreq);
    } else {
      recording = Mono(s, c.style.sampleFreq);
    }
    TMsxDecodeResult result;
    if (!Decode(*recording, TMsxOperation::byteFile, result)) return false;
    // A file with the right bytes is not enough: a warning box also counts as a failure. The
    // operands are tested in order, so the file is read only when the decoding succeeded.
    return result.Decoded && sink.messages().empty() && FileBytes("game.byt") == values;
  }
};

TEST_F(MsxConditions, RecordingsDecodeWhole) {
  // Starts from the default style and lets the caller change single fields, so each row of the
  // table names just what is special about it. The parameter is auto because every lambda has a
  // type of its own.
  auto style = [](auto change) {
    MsxTapeStyle s;
    change(s);
    return s;
  };
  // The fields after the style are stereo and levelSteps, in this order; {} stands for the default
  // style.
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
  // 262 and 261 lie on both sides of the limit, so a change of filter or threshold that moves the
  // sensitivity by a single step shows up here, in either direction.
  quiet.level = 262;
  EXPECT_TRUE(DecodesWhole({"lowest", quiet}));
  quiet.level = 261;
  EXPECT_FALSE(DecodesWhole({"below", quiet}));
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].caption, "Error at processing wave for Block");
  // rfind with position 0 matches at the start of the text only, so this is a test for a prefix;
  // the times that follow are left open.
  EXPECT_EQ(sink.messages()[0].text.rfind("Pulse-time too long for bit 0 at bit-index 10 between ", 0), 0u);
  EXPECT_EQ(Files(), std::vector<std::string>{});
}

// What the command makes of bad recordings: the boxes, the result, the error
// range and the files written.
struct Box {
  // One expected message box. Its place in the list matters, as the boxes are compared in the
  // order in which they were shown.
  TMessageIcon icon;
  std::string caption;
  std::string text;  // the start of the text (times follow)
};
// One bad recording with all that must come of it. A case may give boxes and still count as
// decoded, as a warning does not stop the command, and it may fail without a range to zoom to.
struct BadCase {
  const char* name;
  TMsxOperation operation;
  std::function<void(MsxTapeEncoder&)> write;
  std::vector<Box> boxes;
  bool decoded;
  bool zoomed;                                     // a range of some width around the error
  std::vector<std::pair<std::string, int>> files;  // name and size
  // Last and with a default, so that the cases recorded in the plain style can leave it out.
  MsxTapeStyle style = {};
};

constexpr TMessageIcon stop = TMessageIcon::error;
constexpr TMessageIcon exclamation = TMessageIcon::warning;

std::vector<BadCase> BadRecordings() {
  auto header = [](std::uint8_t type) { return MsxTapeEncoder::HeaderBytes(type, "NAME"); };
  const std::string inHeader = "Error at processing wave for Header Block";
  const Box noBlock = {stop, "Error reading Block", "No Block found in the wave."};
  MsxTapeStyle noisy;
  // Noise in the gaps strong enough to be read as pulses: the silence behind the header block then
  // gives a pulse-time that is too short instead of a quiet end.
  noisy.gapNoise = 3000;
  return {
      {"empty", TMsxOperation::typedFiles, [](MsxTapeEncoder&) {}, {noBlock}, false, false, {}},
      {"empty, bytes", TMsxOperation::byteFile, [](MsxTapeEncoder&) {}, {noBlock}, false, false, {}},
      {"empty, cassette", TMsxOperation::casFile, [](MsxTapeEncoder&) {}, {noBlock}, false, false, {}},
      {"silence",
       TMsxOperation::typedFiles,
       [](MsxTapeEncoder& t) { t.Silence(1); },
       {noBlock},
       false,
       false,
       {}},
      {"under the thresholds",
       TMsxOperation::typedFiles,
       [&](MsxTapeEncoder& t) { t.SetLevel(50), t.Header(MsxTypeBasic, "A"); },
       {noBlock},
       false,
       false,
       {}},
      {"end inside the leader",
       TMsxOperation::typedFiles,
       [](MsxTapeEncoder& t) { t.Leader(400); },
       {noBlock},
       false,
       false,
       {}},
      {"end inside the leader, cassette",
       TMsxOperation::casFile,
       [](MsxTapeEncoder& t) { t.Leader(400); },
       {noBlock},
       false,
       false,
       {}},
      {"end inside a byte",
       TMsxOperation::typedFiles,
       [](MsxTapeEncoder& t) { t.Leader(400), t.Byte(0xD3), t.Bit(0), t.Bit(1); },
       {{stop, inHeader, "Byte is incomplete  between "}},
       false,
       false,
       {}},
      {"spikes",
       TMsxOperation::typedFiles,
       [](MsxTapeEncoder& t) {
         // A click inside the upper half of a 0 bit.
         t.Leader(400), t.Byte(0xD3), t.Bit(0), t.Half(9, true), t.Spike(-20000), t.Half(9, true), t.Half(18, false);
         t.Silence(0.05);
       },
       {{stop, inHeader, "Pulse-time too long for bit 0 at bit-index 2 "}},
       false,
       true,
       {}},
      {"dropout",
       TMsxOperation::typedFiles,
       [&](MsxTapeEncoder& t) {
         // The header block is whole, so the error must name the block behind it. In that block
         // one byte and the bits 0, 1, 1 are good (indexes 0 to 2); the gap of 0.02 s, 882 samples
         // at 44100 Hz, is then reported for index 3.
         t.Header(MsxTypeBasic, "A"), t.Leader(100), t.Byte(1), t.Bit(0), t.Bit(1), t.Bit(1), t.Silence(0.02);
         t.Bit(1), t.Bit(1), t.Silence(0.05);
       },
       {{stop, "Error at processing wave for Basic tokens-Block", "Pulse-time too long for bit 0 at bit-index 3 "}},
       false,
       true,
       {}},
      {"noisy gap",
       TMsxOperation::typedFiles,
       [&](MsxTapeEncoder& t) { t.Header(MsxTypeBasic, "A"); },
       {{stop, inHeader, "Pulse-time too short for bit 1 at bit-index 0 "}},
       false,
       true,
       {},
       noisy},
      {"start bit 1",
       TMsxOperation::typedFiles,
       [&](MsxTapeEncoder& t) { t.Leader(400), t.Byte(0xD3), t.Byte(0xD3, true), t.Silence(0.05); },
       {{stop, inHeader, "Validation byte failed: At bit position 0, there is bit 1, where bit 0 is expected  "}},
       false,
       true,
       {}},
      {"stop bit 0",
       TMsxOperation::typedFiles,
       [&](MsxTapeEncoder& t) { t.Leader(400), t.Byte(0xD3), t.Byte(0xD3, false, false), t.Silence(0.05); },
       {{stop, inHeader, "Validation byte failed: At bit position 9, there is bit 0, where bit 1 is expected  "}},
       false,
       true,
       {}},
      {"header of 15 bytes",
       TMsxOperation::typedFiles,
       [&](MsxTapeEncoder& t) {
         // 15 bytes instead of 16. A short header is an error that ends the command, so the good
         // program block behind it gives no file.
         Bytes h = header(MsxTypeBasic);
         h.pop_back();
         t.Block(h, 400), t.Block(BasicProgram(), 100);
       },
       {{stop, "Error reading Header Block, read length of 15 is not equal to 16.",
         "Error reading Header Block, read length of 15 is not equal to 16."}},
       false,
       true,
       {}},
      {"header of 17 bytes",
       TMsxOperation::typedFiles,
       [&](MsxTapeEncoder& t) {
         // One byte more than a header has. The surplus is dropped with a warning and the decoding
         // goes on, so the program's 19 bytes are still written under the name in the header.
         Bytes h = header(MsxTypeBasic);
         h.push_back('Z');
         t.Block(h, 400), t.Block(BasicProgram(), 100);
       },
       {{exclamation, "Warning at processing wave for Header Block", "Out of Buffer, block is too long."}},
       true,
       false,
       {{"game_NAME  .bas", 19}}},
      {"unknown type",
       TMsxOperation::typedFiles,
       [&](MsxTapeEncoder& t) { t.Block(header(0x55), 400), t.Block(BasicProgram(), 100); },
       {},
       true,
       false,
       {{"game_NAME  ", 0}}},
      {"binary of another length",
       TMsxOperation::typedFiles,
       [&](MsxTapeEncoder& t) {
         // BinaryBlock(3) has 9 bytes, which is what its addresses ask for: 0xC002 - 0xC000 + 7 =
         // 9. The extra byte makes 10, so the warning comes, but all of it is kept: with the
         // leading FE the file has 11 bytes.
         Bytes b = BinaryBlock(3);
         b.push_back(1);
         t.Block(header(MsxTypeBinary), 400), t.Block(b, 100);
       },
       {{exclamation, "Warning at processing wave for Binary tokens-Block",
         "Length of byte block is not equal to given length from marked begin- and end-adres + 7."}},
       true,
       false,
       {{"game_NAME  .bin", 11}}},
      {"binary under 4 bytes",
       TMsxOperation::typedFiles,
       [&](MsxTapeEncoder& t) {
         // Too short to hold both addresses. It gets the same warning as a wrong length, and the 3
         // bytes are written behind the FE, 4 in all.
         t.Block(header(MsxTypeBinary), 400), t.Block({1, 2, 3}, 100);
       },
       {{exclamation, "Warning at processing wave for Binary tokens-Block",
         "Length of byte block is not equal to given length from marked begin- and end-adres + 7."}},
       true,
       false,
       {{"game_NAME  .bin", 4}}},
      {"basic without its zeros",
       TMsxOperation::typedFiles,
       [&](MsxTapeEncoder& t) {
         // Six zeros and a 5 at the end: one wrong byte among the last seven is enough to refuse
         // the block, and nothing is written.
         t.Block(header(MsxTypeBasic), 400), t.Block({1, 2, 3, 0, 0, 0, 0, 0, 0, 5}, 100);
       },
       {{stop, "Error at processing wave for Basic tokens-Block",
         "not all last 7 bytes of body-basictokens-block are 0."}},
       false,
       true,
       {}},
      {"basic under 7 bytes",
       TMsxOperation::typedFiles,
       [&](MsxTapeEncoder& t) {
         // All bytes are 0 but there are only three, so a check that looks at the bytes present
         // and not at their number would pass this block.
         t.Block(header(MsxTypeBasic), 400), t.Block({0, 0, 0}, 100);
       },
       {{stop, "Error at processing wave for Basic tokens-Block",
         "not all last 7 bytes of body-basictokens-block are 0."}},
       false,
       true,
       {}},
      {"ascii without 1A",
       TMsxOperation::typedFiles,
       [&](MsxTapeEncoder& t) {
         // Neither block has an end mark, so the reader goes on looking for one. The short second
         // block gives just a warning; the third read finds nothing, and that error discards the
         // text read so far.
         t.Block(header(MsxTypeAscii), 400), t.Block(Bytes(256, 'A'), 100), t.Block(Bytes(100, 'B'), 100);
       },
       {{exclamation, "Warning reading Ascii-Block number 2.", "Read length of 100  is not equal to 256."},
        {stop, "Error reading Ascii-Block number3.",
         "Read length of 0  is not equal to 256. Maybe, the previous ascii-block is not finished by character 1Ah."}},
       false,
       true,
       {}},
      {"a glitch behind a leader, cassette",
       TMsxOperation::casFile,
       [&](MsxTapeEncoder& t) {
         // A cassette image passes over such an empty start without a box. Only the two real
         // blocks are in the file: 8 + 16 for the header and 8 + 19 for the program, 51 bytes.
         t.Leader(100), t.Cycles(1200, 1), t.Silence(0.05);  // a start bit, then nothing
         t.Block(header(MsxTypeBasic), 400), t.Block(BasicProgram(), 100);
       },
       {},
       true,
       false,
       {{"game.cas", 8 + 16 + 8 + 19}}},
  };
}

// Unlike the cases that decode, these may show boxes, so each is checked for the exact number of
// boxes and for the state left in the result.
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
    // An ASSERT, since the loop below uses the same index for both lists.
    ASSERT_EQ(boxes.size(), k.boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_EQ(boxes[i].icon, k.boxes[i].icon);
      EXPECT_EQ(boxes[i].caption, k.boxes[i].caption);
      // Only as many characters as the table gives are compared, because the texts go on with
      // times that depend on the recording.
      EXPECT_EQ(boxes[i].text.substr(0, k.boxes[i].text.size()), k.boxes[i].text);
    }
    EXPECT_EQ(result.Decoded, k.decoded);
    EXPECT_EQ(result.View.Zoomed, k.zoomed);
    // Zero is the mark for no error range; a case that ended with warnings must not leave one
    // behind.
    if (k.decoded) EXPECT_EQ(result.View.ErrorEnd, 0);
    // The range lies inside the wave (each end one beyond the decoder's).
    const int n = static_cast<int>(tape.Samples().size());
    // MsxErrorView adds one to each end, so n + 1 is the highest end allowed. For an empty
    // recording the range 0 to 0 becomes 1 to 1, which still fits with n = 0.
    EXPECT_TRUE(result.View.ErrorBegin >= 0 && result.View.ErrorBegin <= result.View.ErrorEnd &&
                result.View.ErrorEnd <= n + 1);
    std::vector<std::pair<std::string, int>> files;
    for (const std::string& f : Files()) files.emplace_back(f, static_cast<int>(FileBytes(f).size()));
    // Each case expects at most one file, so the order in which the folder is listed plays no
    // part.
    EXPECT_EQ(files, k.files);
  }
}

TEST_F(MsxCommand, ARecordingWithoutABlockSaysSoAndAsksNoName) {
  // No name is asked and no file written, whatever the operation, and each
  // says there was no block; the windows would show nothing to look into.
  const std::string noBlock = "Error reading Block|No Block found in the wave.";
  // Four ways to have no block: nothing at all, nothing but silence, a real header too quiet to be
  // noticed, and a leader with no data behind it.
  const std::pair<const char*, std::function<void(MsxTapeEncoder&)>> recordings[] = {
      {"no samples", [](MsxTapeEncoder&) {}},
      {"silence", [](MsxTapeEncoder& t) { t.Silence(1); }},
      {"under the thresholds", [](MsxTapeEncoder& t) { t.SetLevel(50), t.Header(MsxTypeBasic, "A"); }},
      {"end inside the leader", [](MsxTapeEncoder& t) { t.Leader(400); }},
  };
  const std::pair<TMsxOperation, std::string> operations[] = {
      {TMsxOperation::typedFiles, noBlock}, {TMsxOperation::byteFile, noBlock}, {TMsxOperation::casFile, noBlock}};
  for (const auto& [name, write] : recordings) {
    for (const auto& [operation, box] : operations) {
      SCOPED_TRACE(std::string(name) + " " + box);
      sink.clear();
      // The chooser and the sink collect over the whole test, so both are emptied before each run;
      // the checks below are on their full contents.
      chooser.asks.clear();
      MsxTapeEncoder tape;
      write(tape);
      SoundPtr recording = Recording(tape.Samples());
      TMsxDecodeResult result;
      ASSERT_TRUE(Decode(*recording, operation, result));
      ASSERT_EQ(sink.messages().size(), 1u);
      EXPECT_EQ(sink.messages()[0].caption + "|" + sink.messages()[0].text, box);
      EXPECT_EQ(sink.messages()[0].icon, TMessageIcon::error);
      // NoBlock is kept apart from Decoded: both this case and a block that breaks off leave
      // Decoded false, and just this flag tells them apart.
      EXPECT_TRUE(result.NoBlock);
      EXPECT_FALSE(result.Decoded);
      EXPECT_FALSE(result.View.Zoomed);
      EXPECT_TRUE(chooser.asks.empty());
      EXPECT_TRUE(Files().empty());
    }
  }
  // A recording with a block is no such case, also when its decoding fails.
  MsxTapeEncoder tape;
  // A leader, one whole byte and two bits: a block has begun, even though it breaks off inside its
  // second byte.
  tape.Leader(400), tape.Byte(0xD3), tape.Bit(0), tape.Bit(1);
  SoundPtr recording = Recording(tape.Samples());
  for (TMsxOperation operation : {TMsxOperation::typedFiles, TMsxOperation::byteFile, TMsxOperation::casFile}) {
    TMsxDecodeResult result;
    ASSERT_TRUE(Decode(*recording, operation, result));
    EXPECT_FALSE(result.NoBlock);
  }
}

namespace {

// The folder and four characters at the end are cut off: "game.wav" leaves "game", and ".wav"
// leaves nothing.
TEST(MsxFileNames, BaseAndTapeNames) {
  EXPECT_EQ(MsxBaseName("/tapes/game.wav"), "game");
  EXPECT_EQ(MsxBaseName("game.wav"), "game");
  EXPECT_EQ(MsxBaseName(""), "");
  EXPECT_EQ(MsxBaseName("/tapes/a.w"), "");  // shorter than an extension
  EXPECT_EQ(MsxBaseName("/tapes/.wav"), "");
  struct Case {
    std::string name;
    std::string expected;
  };
  // Slashes, backslashes and control characters become underscores, so a tape cannot name another
  // folder. A zero ends the name, byte FF comes out as its two UTF-8 bytes, and nine letters are
  // cut to the six of the header field. The string with a zero inside needs its length given, or
  // it would end at that zero.
  const Case cases[] = {
      {"GAME", "GAME"},     {"A/B", "A_B"},          {"..", ".."},
      {"A\\B", "A_B"},      {"\x01X\x7F", "_X_"},    {std::string("AB\0CD", 5), "AB"},
      {"\xFF", "\xC3\xBF"}, {"SIXSIXSIX", "SIXSIX"},
  };
  for (const Case& k : cases) {
    Bytes header(16, MsxTypeBasic);
    // The name field is bytes 10 to 15 of the 16. Unused places are filled with zeros here, which
    // end the name, whereas the encoder's headers give names with trailing spaces.
    for (int i = 10; i < 16; ++i) header[i] = i - 10 < static_cast<int>(k.name.size()) ? k.name[i - 10] : 0;
    int filter = 0;
    EXPECT_EQ(MsxOutputName("game", header.data(), 16, filter), "game_" + k.expected + ".bas");
    EXPECT_EQ(filter, 1);
  }
}

TEST_F(MsxCommand, CancelWritesNothing) {
  MsxTapeEncoder tape;
  tape.Header(MsxTypeBasic, "A");
  tape.Block(BasicProgram(), 100);
  SoundPtr recording = Recording(tape.Samples());
  chooser.cancel = true;
  // Cancel counts as done for typed and byte files, not for a cassette image.
  for (auto [operation, decoded] :
       {std::pair{TMsxOperation::typedFiles, true}, std::pair{TMsxOperation::byteFile, true},
        std::pair{TMsxOperation::casFile, false}}) {
    TMsxDecodeResult result;
    ASSERT_TRUE(Decode(*recording, operation, result));
    EXPECT_EQ(result.Decoded, decoded);
  }
  // One question for each operation: after a cancel the command does not ask again.
  EXPECT_EQ(chooser.asks.size(), 3u);
  EXPECT_EQ(Files(), std::vector<std::string>{});
  EXPECT_TRUE(sink.messages().empty());
}

TEST_F(MsxCommand, AFolderThatCannotBeWrittenGivesAnErrorBox) {
  MsxTapeEncoder tape;
  tape.Header(MsxTypeBasic, "A");
  tape.Block(BasicProgram(), 100);
  SoundPtr recording = Recording(tape.Samples());
  for (TMsxOperation operation : {TMsxOperation::typedFiles, TMsxOperation::casFile}) {
    sink.clear();
    // The folder "missing" does not exist, so the file cannot be created and the system's own
    // reason ends the message.
    chooser.answer = "missing/tape.out";
    TMsxDecodeResult result;
    ASSERT_TRUE(Decode(*recording, operation, result));
    EXPECT_FALSE(result.Decoded);
    ASSERT_EQ(sink.messages().size(), 1u);
    const RecordedMessage box = sink.messages()[0];
    EXPECT_EQ(box.icon, TMessageIcon::error);
    EXPECT_EQ(box.caption, operation == TMsxOperation::casFile ? "Error Creating Cas File." : "Error at saving Block");
    EXPECT_EQ(box.text,
              "Cannot save MSX file: Operating System cannot open file for writing: No such file or directory");
  }
  EXPECT_EQ(Files(), std::vector<std::string>{});
}

TEST_F(MsxCommand, ACassetteImageThatIsNoFileIsRefusedAtOnce) {
  MsxTapeEncoder tape;
  tape.Header(MsxTypeBasic, "A");
  tape.Block(BasicProgram(), 100);
  SoundPtr recording = Recording(tape.Samples());
  // Opening a named pipe for writing waits until somebody reads from it, which could stop the test
  // for good. The guard watches each path, and the last check of the test asks it whether the
  // command got stuck.
  TPipeHangGuard guard;
  for (const TNotAFile& kind : NotAFileKinds()) {
    SCOPED_TRACE(kind.what);
    const std::string image = folder + "/tape.cas";
    // The object is put at the very path the chooser will answer with, so the command meets it
    // when it opens the image.
    ASSERT_TRUE(MakeNotAFile(kind.what, image));
    guard.Watch(image);
    sink.clear();
    chooser.answer = "tape.cas";
    TMsxDecodeResult result;
    ASSERT_TRUE(Decode(*recording, TMsxOperation::casFile, result));
    EXPECT_FALSE(result.Decoded);
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].caption, "Error Creating Cas File.");
    // A folder is refused by the system already.
    EXPECT_EQ(sink.messages()[0].text, std::string("Cannot save MSX file: Operating System cannot open file for writing: ") +
                                           (std::string(kind.what) == "folder" ? "Is a directory" : kind.notAFile));
  }
  EXPECT_FALSE(guard.Hung());
}

// While alive, no file of this process may grow beyond limit bytes (a write
// beyond it fails as on a full disk).
class FileSizeLimit {
 public:
  // The signal is ignored before the limit is lowered: by default SIGXFSZ ends the process, while
  // with the signal ignored a write beyond the limit just fails with an error.
  explicit FileSizeLimit(rlim_t limit) : previousHandler(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit r = previous;
    // Only the soft limit is changed. The hard limit stays as it was, so the destructor can raise
    // the soft one again without special rights.
    r.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &r);
  }
  ~FileSizeLimit() {
    // The limit goes back first and the handler second, the reverse of the constructor, so that
    // the signal is still ignored as long as the small limit holds.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
  }

 private:
  rlimit previous{};
  void (*previousHandler)(int);
};

TEST_F(MsxCommand, AFileIsReplacedOnlyWhenTheNewOneIsComplete) {
  MsxTapeEncoder tape;
  tape.Block(AllValues());
  SoundPtr recording = Recording(tape.Samples());
  const Bytes old(100, 0x77);
  // The stream is a temporary that closes at the end of the statement, so the old contents are on
  // the disk before the command runs.
  std::ofstream(folder + "/game.byt", std::ios::binary).write(reinterpret_cast<const char*>(old.data()), 100);
  {
    // 200 lies between the sizes of the old file (100) and the new one (256): the failure comes in
    // the middle of writing, not when the file is opened. The inner scope lifts the limit before
    // the second try.
    FileSizeLimit limit(200);  // the 256 new bytes do not fit
    TMsxDecodeResult result;
    ASSERT_TRUE(Decode(*recording, TMsxOperation::byteFile, result));
    EXPECT_FALSE(result.Decoded);
  }
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].caption, "Error at saving Block");
  EXPECT_EQ(sink.messages()[0].text.rfind("Cannot save MSX file: Operating System cannot write the file: ", 0), 0u);
  EXPECT_EQ(Files(), std::vector<std::string>{"game.byt"});  // no temporary file left
  // The old bytes must be untouched after the failed write, which they could not be if the command
  // had written straight over them.
  EXPECT_EQ(FileBytes("game.byt"), old);
  TMsxDecodeResult result;
  // The same recording again without the limit: the failure before must not keep the file from
  // being replaced now.
  ASSERT_TRUE(Decode(*recording, TMsxOperation::byteFile, result));
  EXPECT_EQ(FileBytes("game.byt"), AllValues());
}

TEST_F(MsxCommand, CassetteImagesGrowAndAFailedBlockIsCutBack) {
  MsxTapeEncoder tape;
  tape.Header(MsxTypeBasic, "HELLO");
  tape.Block(BasicProgram(), 100);
  SoundPtr recording = Recording(tape.Samples());
  // One run adds 8 + 16 + 8 + 19 = 51 bytes.
  const Bytes once = Concat({Marker(), MsxTapeEncoder::HeaderBytes(MsxTypeBasic, "HELLO"), Marker(), BasicProgram()});
  TMsxDecodeResult result;
  ASSERT_TRUE(Decode(*recording, TMsxOperation::casFile, result));
  ASSERT_TRUE(Decode(*recording, TMsxOperation::casFile, result));
  EXPECT_EQ(FileBytes("game.cas"), Concat({once, once}));  // a second run doubles the blocks
  {
    // Room for the header block of a third run, not for its data block.
    FileSizeLimit limit(once.size() * 2 + 24 + 12);
    // The limit is 2 * 51 + 24 + 12 = 138 bytes. The third header block brings the file from 102
    // to 126, then the program block needs 27 bytes and finds room for 12.
    ASSERT_TRUE(Decode(*recording, TMsxOperation::casFile, result));
  }
  EXPECT_FALSE(result.Decoded);
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].caption, "Error at saving Block");
  EXPECT_EQ(sink.messages()[0].text, "Cannot save MSX file: File too large");
  // The file ends at 126 bytes, behind the third header: the part of the program block that did
  // fit is removed, and the blocks written before it stay.
  EXPECT_EQ(FileBytes("game.cas"), Concat({once, once, Marker(), MsxTapeEncoder::HeaderBytes(MsxTypeBasic, "HELLO")}));
}

}  // namespace

namespace {

TEST_F(MsxCommand, AnAsciiTextBeyondTheBufferIsWrittenUpToIt) {
  // Straight into the stages (no filter, no logs): 258 blocks of 256 bytes
  // without 1A, more than the 66000 bytes the buffer holds.
  auto block = [](MsxTapeEncoder& t, const Bytes& bytes, int leader) {
    // Leader, bytes, a closing edge and a short silence, put together by hand so that the gap can
    // be kept to 0.01 s; the wave repeats it 258 times.
    t.Leader(leader);
    for (std::uint8_t b : bytes) t.Byte(b);
    t.EndEdge();
    t.Silence(0.01);
  };
  MsxTapeEncoder head;
  block(head, MsxTapeEncoder::HeaderBytes(MsxTypeAscii, "LONG"), 400);
  MsxTapeEncoder body;
  block(body, Bytes(256, 'A'), 100);
  std::vector<std::int16_t> samples = head.Samples();
  // The body is encoded once and its samples are copied 258 times, since all blocks are alike.
  for (int i = 0; i < 258; ++i) samples.insert(samples.end(), body.Samples().begin(), body.Samples().end());
  // The test owns this wave and deletes it itself. The streamers work on it through plain
  // pointers, so they live in an inner scope that ends before the delete.
  Wave* wave = MakeWave(Samples(samples.begin(), samples.end()));
  {
    // The stages form a chain from pulses to bits, bytes, blocks and files, each given a pointer
    // to the one before. Declared in this order, they are destroyed from the last to the first.
    MsxPulseStreamer pulses(wave, 130, -130, nullptr, nullptr);
    MsxBitStreamer bits(&pulses, 29, 51, 13, 26, nullptr);
    MsxByteStreamer bytes(&bits, nullptr);
    MsxByteBlockStreamer blocks(&bytes);
    MsxFileStreamer files(&blocks, "long");
    int errorBegin = 0, errorEnd = 0;
    EXPECT_TRUE(files.WriteFiles(errorBegin, errorEnd));
  }
  delete wave;
  const auto boxes = sink.messages();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].caption, "wARNING at processing wave for Ascii-Block number 258");
  EXPECT_EQ(boxes[0].text, "Out of Buffer, block is too long.");
  EXPECT_EQ(boxes[0].icon, TMessageIcon::warning);
  EXPECT_EQ(boxes[1].caption, "Warning reading Ascii-Block number 258.");
  // 257 full blocks take 65792 of the 66000 bytes, which leaves 208 for block 258. Its last 48
  // bytes are lost, and the short read ends the text without an error, so the file is still
  // written.
  EXPECT_EQ(boxes[1].text, "Read length of 208  is not equal to 256.");
  EXPECT_EQ(FileBytes("long_LONG  .asc"), Bytes(66000, 'A'));
}

TEST(MsxErrorView, RangeOneBeyondAndFiveWidthsAround) {
  struct Case {
    bool decoded;
    int begin, end;
    TMsxErrorView view;
  };
  // Each end moves up by one, and the zoom adds five times the width on both sides: 1000 to 1040
  // has width 40, so 1001 - 200 = 801 and 1041 + 200 = 1241. A range of no width is not zoomed. In
  // the last case five widths exceed an int, so the zoom is held at the lowest and highest int.
  const Case cases[] = {
      {false, 1000, 1040, {1001, 1041, true, 801, 1241}},
      {true, 1000, 1040, {0, 0, false, 0, 0}},
      {false, 7828, 7828, {7829, 7829, false, 0, 0}},
      {false, 10, 20, {11, 21, true, -39, 71}},  // not held inside the wave
      {false, 0, 2147483646, {1, 2147483647, true, -2147483647 - 1, 2147483647}},
  };
  for (const Case& k : cases) {
    const TMsxErrorView v = MsxErrorView(k.decoded, k.begin, k.end);
    EXPECT_EQ(v.ErrorBegin, k.view.ErrorBegin);
    EXPECT_EQ(v.ErrorEnd, k.view.ErrorEnd);
    EXPECT_EQ(v.Zoomed, k.view.Zoomed);
    EXPECT_EQ(v.ZoomBegin, k.view.ZoomBegin);
    EXPECT_EQ(v.ZoomEnd, k.view.ZoomEnd);
  }
}

// True when at least one sample differs from 0; a wave with no samples counts as silent.
bool NotSilent(const Wave* w) {
  return std::any_of(w->data, w->data + w->values, [](std::int16_t v) { return v != 0; });
}

TEST_F(MsxCommand, FourWindowsShowHowTheSignalWasRead) {
  MsxTapeEncoder tape;
  tape.Leader(400);
  tape.Byte(0xD3);
  // A second byte with a 0 for its stop bit makes the decoding fail with a range of some width,
  // which the checks on zoom and selected error need.
  tape.Byte(0xD3, false, false);
  tape.Silence(0.05);
  SoundPtr recording = Recording(tape.Samples());
  const int n = recording->GetValues();
  TMsxDecodeRequest request;
  request.Recording = recording.get();
  request.FileName = "/tapes/game.wav";
  request.DocumentName = "Wave 1";
  request.Operation = TMsxOperation::typedFiles;
  // Values unlike the defaults of a new window, so that the rows below can show which settings are
  // taken over from the active view and where they are replaced.
  request.ActiveWaveViewProps.SingleColor = 0x123456;
  request.ActiveWaveViewProps.DrawDist = 1;
  request.ActiveBounds = {10, 20, 310, 220};
  std::vector<std::string> asked;
  // Records what the command asks for and answers with a fixed number. The kind already ends in a
  // space, so the finished name has two: "Filtered of  1 of Wave 1".
  request.MakeName = [&](const std::string& kind, const std::string& suffix) {
    asked.push_back(kind + "|" + suffix);
    return kind + " 1 " + suffix;
  };
  TMsxDecodeResult result;
  ASSERT_TRUE(DecodeMsxWave(request, result));
  EXPECT_FALSE(result.Decoded);
  EXPECT_TRUE(result.View.Zoomed);
  EXPECT_EQ(asked, (std::vector<std::string>{"Filtered of |of Wave 1", "KlikKlak times of |of Wave 1",
                                             "KlikKlak log of |of Wave 1", "BitBatByte log of |of Wave 1"}));
  const auto& w = result.Windows;
  EXPECT_EQ(w[0].Name, "Filtered of  1 of Wave 1");
  const int offsets[] = {40, 20, 85, 60};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(w[i].Offset, offsets[i]);
    // Offset moves the active window's corner right and down and its size is kept: for 40 the
    // place is 50, 60 with 310 - 10 = 300 wide and 220 - 20 = 200 high.
    EXPECT_EQ(w[i].Place, (TWindowPlace{10 + offsets[i], 20 + offsets[i], 300, 200}));
    // The filtered signal, window 0, opens without the error selected; the three logs select it.
    EXPECT_EQ(w[i].SelectError, i > 0);
    ASSERT_NE(w[i].TheSound, nullptr);
    // Each diagnostic sound is as long as the recording, so one error range fits all four windows.
    EXPECT_EQ(w[i].TheSound->GetValues(), n);
    EXPECT_EQ(w[i].TheSound->SampleFreq, 44100);
    EXPECT_EQ(w[i].TheSound->BytesPerSample, 2);
    EXPECT_EQ(w[i].TheSound->MonoStereo, i == 3 ? 2 : 1);
    EXPECT_TRUE(NotSilent(w[i].TheSound->GetLeftWave()));
    EXPECT_TRUE(NotSilent(w[i].TheSound->GetRightWave()));
  }
  // Each row's settings on top of the row before; ValuesPerPixel 60 in all.
  struct Row {
    std::uint8_t lines, dist;
    bool gridHor, gridVert, envelope;
    TColor single;
  };
  // The active view's colour 0x123456 lasts through the first two rows until the third sets its
  // own, and its DrawDist of 1 lasts through the first alone. Changing what one window sets can
  // thus change the windows after it.
  const Row rows[] = {{0, 1, true, false, false, 0x123456},
                      {1, 0, false, false, false, 0x123456},
                      {0, 0, true, true, true, 0x808080},
                      {0, 0, false, true, true, 0}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const TWaveViewProps& p = w[i].WaveViewProps;
    EXPECT_EQ(p.ValuesPerPixel.GetValue(), 60);
    EXPECT_EQ(p.DrawLinePixel, rows[i].lines);
    EXPECT_EQ(p.DrawDist, rows[i].dist);
    EXPECT_EQ(p.UseGridHorLines, rows[i].gridHor);
    EXPECT_EQ(p.UseGridVertLines, rows[i].gridVert);
    EXPECT_EQ(p.DrawEnvelope, rows[i].envelope);
    EXPECT_EQ(p.SingleColor, rows[i].single);
    if (rows[i].envelope) {
      // The envelope of the third and fourth windows is the filtered sound, referred to by the
      // name made for the first window, so that name has to exist before their settings are filled
      // in.
      EXPECT_EQ(p.EnvelopeName.Name, "Filtered of  1 of Wave 1");
      EXPECT_DOUBLE_EQ(p.EnvelopeStrength.GetValue(), 0.73);
    }
  }
}

TEST_F(MsxCommand, ARecordingAtAnotherRateIsDecodedAt44100) {
  MsxTapeStyle style;
  style.sampleFreq = 22050;
  MsxTapeEncoder tape(style);
  tape.Block(AllValues());
  // The rate is given twice, to the encoder through the style and to the recording here. They must
  // agree, or the tape would play at another speed.
  SoundPtr recording = Recording(tape.Samples(), 22050);
  TMsxDecodeResult result;
  ASSERT_TRUE(Decode(*recording, TMsxOperation::byteFile, result));
  EXPECT_TRUE(result.Decoded);
  EXPECT_EQ(FileBytes("game.byt"), AllValues());
  EXPECT_EQ(result.Windows[0].TheSound->SampleFreq, 44100);
  // Going from 22050 to 44100 Hz doubles the number of samples; the margin of 2 allows for
  // rounding at the ends.
  EXPECT_NEAR(result.Windows[0].TheSound->GetValues(), 2 * recording->GetValues(), 2);
  EXPECT_EQ(result.Windows[3].TheSound->GetValues(), result.Windows[0].TheSound->GetValues());
}

TEST_F(MsxCommand, NoRoomForTheDiagnosticWavesOpensNothing) {
  // Declared before the recording, so that the small wave memory is in place when the recording is
  // made and outlives it.
  ScopedWaveMemory small(1000000, 1000000, 100);
  MsxTapeEncoder tape;
  tape.Leader(3000);
  tape.Silence(1);
  SoundPtr recording = Recording(tape.Samples());  // 200 000 bytes; the command needs six times that
  TMsxDecodeResult result;
  // Here Decode itself returns false, unlike for a bad tape, where it returns true with Decoded
  // false: without its waves the command cannot run at all.
  EXPECT_FALSE(Decode(*recording, TMsxOperation::casFile, result));
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].text, "Out of memory.");
  EXPECT_TRUE(chooser.asks.empty());
  EXPECT_EQ(result.Windows[0].TheSound, nullptr);
  // The recording lives in the same wave memory, so it has to go first; what is counted afterwards
  // can only be left over from the command.
  recording.reset();
  int waves = 0;  // every wave the command made went again
  for (int i = 0; i < small->GetBlockCount(); ++i) waves += static_cast<int>(small->GetBlock(i)->waves.size());
  EXPECT_EQ(waves, 0);
}

}  // namespace
