// Reading MIDI files: the refusals with their texts, files cut short at every
// byte, files as other programs write them, and round trips through the writer.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "music/MidiFile.h"
#include "music/MidiFileReader.h"
#include "music/MidiFileWriter.h"
#include "tests/support/midi_models.h"
#include "tests/support/muz_file.h"

namespace {

using R = RawMidi;

// Clears the text first, so a message left by an earlier call cannot pass for one of this call.
std::unique_ptr<TMidiFile> Read(const std::string& bytes, std::string& error) {
  error.clear();
  return ReadMidiFileBytes(bytes, error);
}

std::string Write(const TMidiFile& model) {
  std::string bytes, error;
  EXPECT_TRUE(WriteMidiFileBytes(model, bytes, error)) << error;
  return bytes;
}

// The pointers belong to the model and are valid only as long as it lives. Their position in the
// list is the event's number in the track, which the tests use as an index.
std::vector<const TMidiFileCommand*> Events(const TMidiFile& model, int track) {
  std::vector<const TMidiFileCommand*> events;
  for (const TMidiFileCommand* c = model.GetTrack(track)->GetFirstCommand(); c; c = c->Next) events.push_back(c);
  return events;
}

// A small file of every event the model holds.
std::string EveryEventFile() {
  // In the second track the deltas are 0 up to the parameter, 5 before the note-on and 0x40 = 64
  // before the note-off. In 00 40 40 80 the first two bytes are the wheel value, and the second 40
  // is already that delta.
  return R::Header(1, 2, 64) +
         R::Track(R::Bytes({0x00, 0xFF, 0x58, 0x04, 4, 2, 32, 8}) + R::Tempo(0, 500000) +
                  R::Bytes({0x00, 0xFF, 0x59, 0x02, 0xFE, 0x01}) + R::EndOfTrack(10)) +
         R::Track(R::Name(0, "Piano") + R::Bytes({0x00, 0xC0, 0x05, 0x00, 0xB0, 0x07, 0x64, 0x05, 0x90, 0x3C, 0x64,
                                                  0x00, 0xA0, 0x3C, 0x10, 0x00, 0xE0, 0x00, 0x40, 0x40, 0x80, 0x3C,
                                                  0x00}) +
                  R::EndOfTrack());
}

}  // namespace

TEST(MidiReader, RefusesFilesWithTheirTexts) {
  // A valid header for one track. Most cases put a single bad track behind it, so the refusal
  // comes from the track and not from the header.
  const std::string header = R::Header(1, 1, 64);
  // Some cases need their numbers. "Unknown byte: 00" names the missing status, not the data byte
  // 3C that stands in its place. Channel pressure D3 is refused by its high half, 0D. Eight deltas
  // of 268435455 add up to 2147483640, which still fits in an int, and the ninth goes beyond it.
  // The name length 81 00 means 128 characters, where the file has one left.
  const struct {
    const char* what;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"no header", "MTrk" + R::Be(6, 4), "MIDI file is invalid: \"MThd\" not found."},
      {"header length 7", "MThd" + R::Be(7, 4) + R::Be(1, 2) + R::Be(1, 2) + R::Be(64, 2) + "x",
       "Length of header != 6"},
      {"no track", header + "MTrx" + R::Be(4, 4) + R::EndOfTrack(), "MIDI file is invalid: \"MTrk\" not found."},
      {"five-byte delta", header + R::Track(R::Bytes({0x81, 0x80, 0x80, 0x80, 0x00, 0xFF, 0x2F, 0x00})),
       "Meer dan 4 bytes voor delta-time"},
      {"end of track with length", header + R::Track(R::Bytes({0x00, 0xFF, 0x2F, 0x01, 0x00})),
       "00 expected after FF, 2F (end of track)"},
      {"tempo with length 4", header + R::Track(R::Bytes({0x00, 0xFF, 0x51, 0x04, 1, 2, 3, 4}) + R::EndOfTrack()),
       "03 expected after FF, 51 (tempo)"},
      {"bar with length 3", header + R::Track(R::Bytes({0x00, 0xFF, 0x58, 0x03, 1, 2, 3}) + R::EndOfTrack()),
       "04 expected after FF, 58 (bar)"},
      {"key with length 3", header + R::Track(R::Bytes({0x00, 0xFF, 0x59, 0x03, 1, 2, 3}) + R::EndOfTrack()),
       "02 expected after FF, 59 (key signature)"},
      {"text event", header + R::Track(R::Bytes({0x00, 0xFF, 0x01, 0x01, 0x41}) + R::EndOfTrack()),
       "Unknown byte after FFh: 01"},
      {"copyright", header + R::Track(R::Bytes({0x00, 0xFF, 0x02, 0x00}) + R::EndOfTrack()),
       "Unknown byte after FFh: 02"},
      {"system exclusive", header + R::Track(R::Bytes({0x00, 0xF0, 0x01, 0xF7}) + R::EndOfTrack()),
       "Unknown byte: F0"},
      {"no status yet", header + R::Track(R::Bytes({0x00, 0x3C, 0x40}) + R::EndOfTrack()), "Unknown byte: 00"},
      {"no status after a meta event",
       header + R::Track(R::Tempo(0, 500000) + R::Bytes({0x00, 0x3C, 0x40}) + R::EndOfTrack()), "Unknown byte: 00"},
      {"channel pressure", header + R::Track(R::Bytes({0x00, 0xD3, 0x40}) + R::EndOfTrack()), "Unknown hipart: 0D"},
      {"data byte with bit 7", header + R::Track(R::Bytes({0x00, 0x90, 0x3C, 0x90}) + R::EndOfTrack()),
       "MIDI file is invalid: data byte 90 has bit 7 set."},
      {"no end of track", header + R::Track(R::Bytes({0x00, 0x90, 0x3C, 0x40})),
       "MIDI file is invalid: unexpected end of file."},
      {"fewer tracks than the header says", R::Header(1, 2, 64) + R::Track(R::EndOfTrack()),
       "MIDI file is invalid: unexpected end of file."},
      {"more after the end of track",
       R::Header(1, 2, 64) + R::Track(R::EndOfTrack() + R::EndOfTrack()) + R::Track(R::EndOfTrack()),
       "MIDI file is invalid: \"MTrk\" not found."},
      {"times beyond the int range",
       header + R::Track(R::Tempo(0x0FFFFFFF, 1) + R::Tempo(0x0FFFFFFF, 1) + R::Tempo(0x0FFFFFFF, 1) +
                         R::Tempo(0x0FFFFFFF, 1) + R::Tempo(0x0FFFFFFF, 1) + R::Tempo(0x0FFFFFFF, 1) +
                         R::Tempo(0x0FFFFFFF, 1) + R::Tempo(0x0FFFFFFF, 1) + R::Tempo(0x0FFFFFFF, 1) +
                         R::EndOfTrack()),
       "MIDI file is invalid: a track lasts beyond 2147483647 ticks."},
      {"name longer than the file", header + R::Track(R::Bytes({0x00, 0xFF, 0x03, 0x81, 0x00, 0x41})),
       "MIDI file is invalid: unexpected end of file."},
      {"empty file", "", "MIDI file is invalid: unexpected end of file."},
  };
  for (const auto& c : cases) {
    std::string error;
    // A refusal must return no model at all, not the part read so far, and its text must match
    // exactly.
    EXPECT_EQ(Read(c.bytes, error), nullptr) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
}

TEST(MidiReader, AFileThatCannotBeOpenedSaysSo) {
  std::unique_ptr<TMidiFile> model;
  std::string error;
  EXPECT_FALSE(TMidiFileReader(MuzTestFolder() + "missing.mid").Read(error, model));
  EXPECT_EQ(error, "Cannot open File.");
  // The test folder itself is given as the file, which has to be told apart from a missing file.
  EXPECT_FALSE(TMidiFileReader(MuzTestFolder()).Read(error, model));
  EXPECT_EQ(error, "Cannot open File: it is a folder, not a file.");
  EXPECT_EQ(model, nullptr);
}

TEST(MidiReader, EveryFileCutShortFailsCleanly) {
  const std::string file = EveryEventFile();
  std::string error;
  // The whole file must be readable first, or the failures below would prove nothing about the
  // cut.
  ASSERT_NE(Read(file, error), nullptr) << error;
  // Runs from the empty file to one byte short of the whole. A cut right after the first track
  // fails too, because the header promises two.
  for (std::size_t n = 0; n < file.size(); ++n) {
    EXPECT_EQ(Read(file.substr(0, n), error), nullptr) << n;
    EXPECT_FALSE(error.empty()) << n;
  }
}

TEST(MidiReader, ReadsEveryEventWithItsTime) {
  std::string error;
  auto model = Read(EveryEventFile(), error);
  ASSERT_NE(model, nullptr) << error;
  ASSERT_EQ(model->TrackCount, 2);
  auto conductor = Events(*model, 0);
  ASSERT_EQ(conductor.size(), 4u);
  EXPECT_EQ(conductor[0]->Kind, midiBar);
  // The casts rely on the fixed order of events in EveryEventFile: bar, tempo, key signature and
  // end of track.
  EXPECT_EQ(static_cast<const TMidiTempo*>(conductor[1])->MicrosecondsPerQuarter, 500000);
  // The key signature is kept as the raw byte FE and not turned into -2.
  EXPECT_EQ(static_cast<const TMidiKeySignature*>(conductor[2])->SharpsFlats, 0xFE);
  EXPECT_EQ(conductor[3]->Time, 10);
  auto piano = Events(*model, 1);
  std::vector<int> kinds, times;
  for (auto* c : piano) kinds.push_back(c->Kind), times.push_back(c->Time);
  EXPECT_EQ(kinds, (std::vector<int>{midiTrackName, midiProgram, midiParameter, midiNoteOn, midiKeyPressure,
                                     midiPitchWheel, midiNoteOff, midiEndOfTrack}));
  // Times are the running sum of the deltas: 5 for the three events in the middle, then 5 + 64 =
  // 69. The end of track has delta 0 and shares the time of the note-off.
  EXPECT_EQ(times, (std::vector<int>{0, 0, 0, 5, 5, 5, 69, 69}));
  EXPECT_EQ(static_cast<const TMidiSeqTrackName*>(piano[0])->Name, "Piano");
  // The low seven bits come first, so 00 40 reads as 0 + 64 * 128 = 0x2000.
  EXPECT_EQ(static_cast<const TMidiPitchWheel*>(piano[5])->WheelSetting, 0x2000);
  // Written again: E0 00 40 stays E0 00 40.
  EXPECT_NE(Write(*model).find(R::Bytes({0xE0, 0x00, 0x40})), std::string::npos);
}

// Files as other programs write them: format 0 at division 96, format 1 with
// three tracks, tempo changes between notes, running status across a tempo
// event, note-ons of velocity 0, the pitch wheel and a long name.
TEST(MidiReader, ReadsFilesFromElsewhereAndKeepsTheirTicks) {
  // A name of 200 characters needs a length of two bytes, 81 48, since one byte holds no more than
  // 127.
  std::string format0 = R::Name(0, std::string(200, 'a'));
  format0 += R::Bytes({0x00, 0x90, 0x3C, 0x50});
  // The note-on status 90 must survive these fifty meta events. The reader thus allows more than
  // the writer uses, which repeats the status after a meta event. It refuses such data bytes only
  // when the track has had no channel message before them.
  for (int i = 0; i < 50; ++i) format0 += R::Tempo(7, 400000 + i * 1000);  // no status byte after these
  // After delta 10 the bytes 3C 00 are a note of velocity 0 under the old status 90, and 3E 50 is
  // another at the same time. The wheel then sets the status to E0, so the last note has to bring
  // its own 90.
  format0 += R::Bytes({0x10, 0x3C, 0x00, 0x00, 0x3E, 0x50, 0x60, 0xE0, 0x7F, 0x7F, 0x00, 0x90, 0x3E, 0x00});
  format0 += R::EndOfTrack(96);
  const std::string file0 = R::Header(0, 1, 96) + R::Track(format0);

  std::string error;
  auto model = Read(file0, error);
  ASSERT_NE(model, nullptr) << error;
  auto events = Events(*model, 0);
  // In order: the name, the first note, fifty tempos, two notes, the wheel, the last note and the
  // end of track.
  ASSERT_EQ(events.size(), 1u + 1 + 50 + 2 + 1 + 1 + 1);
  EXPECT_EQ(static_cast<const TMidiSeqTrackName*>(events[0])->Name.size(), 200u);
  // Index 52 follows the name, the first note and the fifty tempos, so it is the first note
  // without a status byte.
  const auto* off = static_cast<const TMidiFileNoteOnOff*>(events[52]);
  EXPECT_EQ(off->Kind, midiNoteOn);  // velocity 0 stays a note-on
  EXPECT_EQ(off->Key, 0x3C);
  EXPECT_EQ(off->Velocity, 0);
  // Fifty tempos 7 ticks apart and then the delta 0x10 give 350 + 16 = 366.
  EXPECT_EQ(off->Time, 50 * 7 + 16);
  EXPECT_EQ(events[54]->Kind, midiPitchWheel);
  EXPECT_EQ(static_cast<const TMidiPitchWheel*>(events[54])->WheelSetting, 0x3FFF);
  // From 366 the wheel is 0x60 = 96 ticks later, the last note is at the same time as the wheel,
  // and the end comes another 96 later, at 558.
  EXPECT_EQ(events.back()->Time, 50 * 7 + 16 + 96 + 96);

  // Written again: format 1, division 64, the same ticks, the name cut to 127.
  const std::string written = Write(*model);
  // Skips "MThd" and its length and compares format, track count and division. The division goes
  // from 96 to 64 but the ticks are not scaled along with it.
  EXPECT_EQ(written.substr(8, 6), R::Be(1, 2) + R::Be(1, 2) + R::Be(64, 2));
  auto again = Read(written, error);
  ASSERT_NE(again, nullptr) << error;
  EXPECT_EQ(static_cast<const TMidiSeqTrackName*>(again->GetTrack(0)->GetFirstCommand())->Name, std::string(127, 'a'));
  std::string why;
  // The first model still holds all 200 characters of the name and the second only 127, so the
  // comparison has to allow for the cut.
  EXPECT_TRUE(SameMidiModels(*model, *again, &why)) << why;

  const std::string file1 = R::Header(1, 3, 480) + R::Track(R::Tempo(0, 600000) + R::EndOfTrack()) +
                            R::Track(R::Name(0, "one") + R::Bytes({0x00, 0x91, 0x40, 0x40, 0x83, 0x60, 0x81, 0x40,
                                                                   0x00}) +
                                     R::EndOfTrack()) +
                            R::Track(R::Name(0, "two") + R::EndOfTrack(1));
  model = Read(file1, error);
  ASSERT_NE(model, nullptr) << error;
  EXPECT_EQ(model->TrackCount, 3);
  // The delta 83 60 is 3 * 128 + 96 = 480. Events 0 and 1 are the name and the note-on.
  EXPECT_EQ(Events(*model, 1)[2]->Time, 480);
  EXPECT_EQ(Events(*model, 1)[2]->Kind, midiNoteOff);
  EXPECT_EQ(Events(*model, 2).back()->Time, 1);
}

TEST(MidiReader, AHeaderOfMoreThan32767TracksIsReadAsUnsigned) {
  // 0x8001 is 32769, which a signed 16-bit number would take for -32767. The file needs as many
  // tracks as the header says, or the reader would run into its end.
  std::string file = R::Header(1, 0x8001, 64);
  for (int i = 0; i < 0x8001; ++i) file += R::Track(R::EndOfTrack());
  std::string error;
  auto model = Read(file, error);
  ASSERT_NE(model, nullptr) << error;
  EXPECT_EQ(model->TrackCount, 0x8001);
}

TEST(MidiReader, RoundTripsKeepModelsAndBytes) {
  std::mt19937 random(4401);
  // Gives 0 up to below - 1, so byte(255) stops at 254. The limit must be from 1 to 256 for the
  // result to fit in a byte.
  auto byte = [&](int below) { return static_cast<std::uint8_t>(random() % static_cast<unsigned>(below)); };
  for (int round = 0; round < 30; ++round) {
    std::vector<std::unique_ptr<TMidiFileTrack>> tracks;
    const int trackCount = 1 + byte(4);
    for (int t = 0; t < trackCount; ++t) {
      auto track = std::make_unique<TMidiFileTrack>();
      int time = 0;
      for (int i = byte(40); i > 0; --i) {
        // About a third of the events share the time of the one before. Other steps go up to
        // 19999, so deltas of one, two and three bytes all can occur. Time does not go back, which
        // Append needs here because the writer refuses negative deltas.
        time += random() % 3 == 0 ? 0 : static_cast<int>(random() % 20000);
        const std::uint8_t ch = byte(16);
        switch (byte(10)) {
          case 0: track->Append(new TMidiKeySignature(time, byte(255), byte(2))); break;
          case 1: track->Append(new TMidiTempo(time, static_cast<int>(random() % 0x1000000))); break;
          case 2: track->Append(new TMidiFileComBar(time, byte(255), byte(255), byte(255), byte(255))); break;
          case 3:
            // Names of up to 249 characters of nearly any byte value, so some are longer than the
            // 127 that are written.
            track->Append(new TMidiSeqTrackName(time, std::string(byte(250), static_cast<char>(byte(255)))));
            break;
          // Data bytes of channel messages stay below 128, because the reader refuses those with
          // bit 7 set. The meta events above have no such limit.
          case 4: track->Append(new TMidiFileProgram(time, ch, byte(128))); break;
          case 5: track->Append(new TMidiParameter(time, ch, byte(128), byte(128))); break;
          case 6: track->Append(new TMidiKeyPressure(time, ch, byte(128), byte(128))); break;
          case 7: track->Append(new TMidiPitchWheel(time, ch, static_cast<std::uint16_t>(random() % 0x4000))); break;
          // Takes two of the ten numbers, 8 and 9, so notes come up more often. Just two channels
          // are used, which makes equal statuses in a row, and so running status, more likely.
          default: track->Append(new TMidiFileNoteOnOff(time, byte(2), byte(2), byte(128), byte(128))); break;
        }
      }
      track->AppendEndOfTrack();
      tracks.push_back(std::move(track));
    }
    TMidiFile model(std::move(tracks));
    const std::string bytes = Write(model);
    std::string error, why;
    auto read = Read(bytes, error);
    ASSERT_NE(read, nullptr) << "round " << round << ": " << error;
    EXPECT_TRUE(SameMidiModels(model, *read, &why)) << "round " << round << ": " << why;
    // Writing what was read must give the same file byte for byte. This holds for long names too,
    // as they were already cut in the first writing.
    EXPECT_EQ(Write(*read), bytes) << "round " << round;
  }
}
