// The MIDI model: event bytes and sizes, running status, insertion order,
// channel allocation, variable-length quantities, the writer and the General
// MIDI names.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <vector>

#include "music/MidiFile.h"
#include "music/MidiFileWriter.h"
#include "music/MidiInstrumentNames.h"
#include "tests/support/midi_models.h"
#include "tests/support/muz_file.h"

namespace {

// The model takes the tracks over by move, and they start with no command at all, not even an end
// of track. A test fills them through GetTrack and adds the end itself where it needs one.
std::unique_ptr<TMidiFile> Model(int tracks) {
  std::vector<std::unique_ptr<TMidiFileTrack>> list;
  for (int i = 0; i < tracks; ++i) list.push_back(std::make_unique<TMidiFileTrack>());
  return std::make_unique<TMidiFile>(std::move(list));
}

// Follows the Next links, so the result is in list order and not sorted. A command linked in at
// the wrong place therefore shows up in the comparison.
std::vector<int> Times(const TMidiFileTrack& track) {
  std::vector<int> times;
  for (const TMidiFileCommand* c = track.GetFirstCommand(); c; c = c->Next) times.push_back(c->Time);
  return times;
}

// EXPECT is used because a function that returns a value cannot use ASSERT. A failed write is
// reported here with its text, and the caller then goes on with whatever bytes were left.
std::string WrittenBytes(const TMidiFile& model) {
  std::string bytes, error;
  EXPECT_TRUE(WriteMidiFileBytes(model, bytes, error)) << error;
  return bytes;
}

}  // namespace

TEST(MidiModel, EveryEventHasItsKindBytesAndSizes) {
  struct Case {
    std::shared_ptr<TMidiFileCommand> command;
    int kind;
    const char* bytes;  // with the status byte
    int runningSize;    // without it (the same for meta events, which never leave it out)
  };
  // A channel message has its kind in the high half of the status byte and its channel in the low
  // half, so a parameter on channel 15 starts with BF. The tempo goes high byte first (500000 is
  // 07 A1 20), but the wheel sends its low seven bits first: 0x2000 is 64 * 128 + 0 and becomes 00
  // 40. A note-on of velocity 0 keeps its own status, 99, and does not turn into a note-off.
  const Case cases[] = {
      {std::make_shared<TMidiFileEndOfTrack>(0), 1, "FF 2F 00", 3},
      {std::make_shared<TMidiKeySignature>(0, 0xFD, 1), 2, "FF 59 02 FD 01", 5},
      {std::make_shared<TMidiTempo>(0, 500000), 3, "FF 51 03 07 A1 20", 6},
      {std::make_shared<TMidiFileComBar>(0, 4, 2, 32, 8), 4, "FF 58 04 04 02 20 08", 7},
      {std::make_shared<TMidiSeqTrackName>(0, "Bas"), 5, "FF 03 03 42 61 73", 6},
      {std::make_shared<TMidiFileProgram>(0, 3, 41), 6, "C3 29", 1},
      {std::make_shared<TMidiParameter>(0, 15, 7, 100), 7, "BF 07 64", 2},
      {std::make_shared<TMidiFileNoteOnOff>(0, 1, 9, 60, 0), 8, "99 3C 00", 2},
      {std::make_shared<TMidiFileNoteOnOff>(0, 0, 0, 60, 64), 9, "80 3C 40", 2},
      {std::make_shared<TMidiKeyPressure>(0, 1, 61, 20), 10, "A1 3D 14", 2},
      {std::make_shared<TMidiPitchWheel>(0, 0, 0x2000), 11, "E0 00 40", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(c.command->Kind, c.kind);
    EXPECT_EQ(MidiHex(MidiEventBytes(*c.command)), c.bytes);
    const int size = static_cast<int>(MidiEventBytes(*c.command).size());
    // GetSize has to agree with what Write really puts out, both with the status byte and, below,
    // without it.
    EXPECT_EQ(c.command->GetSize(false), size);
    const bool meta = c.command->GetStatusByte() == 0xFF;
    EXPECT_EQ(c.command->GetSize(true), c.runningSize);
    if (!meta) {
      TMidiByteOutput out;
      std::string error;
      c.command->Write(out, true, error);
      // Running status drops the first byte and nothing else, so C3 29 becomes 29.
      EXPECT_EQ(MidiHex(out.Bytes), MidiHex(MidiEventBytes(*c.command).substr(1)));
    }
  }
}

TEST(MidiModel, OnlyChannelMessagesOfOneStatusShareIt) {
  // The status bytes are 92 for on and again, 93 for other and 82 for off. The key differs between
  // on and again, but it is a data byte and has no say in sharing.
  TMidiFileNoteOnOff on(0, 1, 2, 60, 90), again(0, 1, 2, 62, 90), other(0, 1, 3, 60, 90), off(0, 0, 2, 60, 0);
  TMidiTempo tempo(0, 500000), tempo2(0, 400000);
  // With no command before it, as at the start of a track, an event must carry its own status
  // byte.
  EXPECT_FALSE(IsSameRunningStatus(&on, nullptr));
  EXPECT_TRUE(IsSameRunningStatus(&again, &on));
  EXPECT_FALSE(IsSameRunningStatus(&other, &on));  // another channel
  EXPECT_FALSE(IsSameRunningStatus(&off, &on));    // another message
  EXPECT_FALSE(IsSameRunningStatus(&tempo, &on));
  EXPECT_FALSE(IsSameRunningStatus(&again, &tempo));   // a meta event does not pass the status on
  EXPECT_FALSE(IsSameRunningStatus(&tempo2, &tempo));  // nor uses it
}

TEST(MidiWriter, RunningStatusLeavesOutRepeatedStatusBytesButNotAcrossMetaEvents) {
  auto model = Model(1);
  TMidiFileTrack* track = model->GetTrack(0);
  track->Append(new TMidiFileNoteOnOff(0, 1, 0, 60, 100));
  track->Append(new TMidiFileNoteOnOff(0, 1, 0, 64, 100));
  track->Append(new TMidiTempo(10, 600000));
  track->Append(new TMidiFileNoteOnOff(10, 1, 0, 60, 0));
  track->Append(new TMidiFileNoteOnOff(10, 1, 0, 64, 0));
  track->AppendEndOfTrack();
  const std::string bytes = WrittenBytes(*model);
  // The second note is 00 40 64, a delta and two data bytes, because 90 still holds. After the
  // tempo at delta 0A the status 90 is written again although the channel did not change, and the
  // note after that leaves it out once more. The events take 4 + 3 + 7 + 4 + 3 + 4 = 25 bytes,
  // which is the track length 19 in hex.
  const std::string events = "00 90 3C 64 00 40 64 0A FF 51 03 09 27 C0 00 90 3C 00 00 40 00 00 FF 2F 00";
  EXPECT_EQ(MidiHex(bytes), "4D 54 68 64 00 00 00 06 00 01 00 01 00 40 4D 54 72 6B 00 00 00 19 " + events);
}

TEST(MidiWriter, DeltaTimesAreVariableLengthQuantitiesOfAtMostFourGroups) {
  const struct {
    std::uint32_t value;
    const char* bytes;
  } cases[] = {{0, "00"},
               {127, "7F"},
               {128, "81 00"},
               {16383, "FF 7F"},
               {16384, "81 80 00"},
               {0x1FFFFF, "FF FF 7F"},
               {0x200000, "81 80 80 00"},
               {0x0FFFFFFF, "FF FF FF 7F"}};
  for (const auto& c : cases) {
    TMidiByteOutput out;
    // Each byte holds seven bits, the highest group first, and bit 7 is set on all but the last
    // byte. So 128 is 1 * 128 + 0 and gives 81 00, and every multiplication of the limit by 128
    // costs one more byte.
    out.VariableLength(c.value);
    EXPECT_EQ(MidiHex(out.Bytes), c.bytes) << c.value;
    EXPECT_EQ(VariableLengthSize(c.value), static_cast<int>(out.Bytes.size())) << c.value;
  }
  // In a file: the delta 2^28 - 1 is the largest a track takes.
  auto model = Model(1);
  // The command's time is absolute. As the first command of the track, its delta is the whole
  // time.
  model->GetTrack(0)->Append(new TMidiFileEndOfTrack(0x0FFFFFFF));
  // The search includes the track length: four delta bytes and the three of FF 2F 00 make 7.
  EXPECT_NE(MidiHex(WrittenBytes(*model)).find("00 00 00 07 FF FF FF 7F FF 2F 00"), std::string::npos);
}

TEST(MidiWriter, ValuesTheFileCannotHoldFailWithoutWriting) {
  const struct {
    int time;
    int tempo;
    const char* error;
  } cases[] = {
      {0x10000000, 500000, "MIDI delta time 268435456 is outside 0 to 268435455."},
      {0, 0x1000000, "MIDI tempo 16777216 is outside 0 to 16777215."},
      {0, -1, "MIDI tempo -1 is outside 0 to 16777215."},
  };
  // The limits come from the file format: four groups of seven bits hold at most 2^28 - 1 =
  // 268435455, and the three tempo bytes at most 2^24 - 1 = 16777215. The first two cases are one
  // above these.
  const std::string file = MuzTestFolder() + "values.mid";
  for (const auto& c : cases) {
    // The old content is put back for every case, so a writer that emptied or replaced the file
    // before it met the bad value would be caught.
    WriteMuzFile(file, "old");
    auto model = Model(1);
    model->GetTrack(0)->Append(new TMidiTempo(c.time, c.tempo));
    model->GetTrack(0)->AppendEndOfTrack();
    std::string error;
    EXPECT_FALSE(TMidiFileWriter(file).Write(error, *model));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(ReadMuzFileBytes(file), "old");
  }
  // A command placed before an earlier one (a negative delta) fails too.
  auto model = Model(1);
  // Append links at the end whatever the time is, unlike Insert, so this track runs backwards and
  // the delta becomes 5 - 10 = -5.
  model->GetTrack(0)->Append(new TMidiTempo(10, 1));
  model->GetTrack(0)->Append(new TMidiTempo(5, 1));
  std::string bytes, error;
  EXPECT_FALSE(WriteMidiFileBytes(*model, bytes, error));
  EXPECT_EQ(error, "MIDI delta time -5 is outside 0 to 268435455.");
}

TEST(MidiWriter, ReplacesAFileOnlyWhenTheNewOneIsComplete) {
  auto model = Model(1);
  model->GetTrack(0)->AppendEndOfTrack();
  const std::string file = MuzTestFolder() + "replace.mid";
  WriteMuzFile(file, "old");
  std::string error;
  ASSERT_TRUE(TMidiFileWriter(file).Write(error, *model)) << error;
  EXPECT_EQ(ReadMuzFileBytes(file), WrittenBytes(*model));
  // A folder that does not exist: a text that says why, nothing made.
  const std::string missing = MuzTestFolder() + "no folder/x.mid";
  EXPECT_FALSE(TMidiFileWriter(missing).Write(error, *model));
  // Searching backwards from position 0 can match only at the start, so this checks the prefix.
  // The reason after it comes from the system and may differ between platforms.
  EXPECT_EQ(error.rfind("Cannot write Midi File \"" + missing + "\": Operating System cannot open file", 0), 0u)
      << error;
}

TEST(MidiWriter, TrackNamesAreCutTo127Characters) {
  auto model = Model(1);
  model->GetTrack(0)->AddTrackName(std::string(200, 'n'));
  model->GetTrack(0)->AppendEndOfTrack();
  // The size already counts the cut name: FF, 03, the length byte 7F and 127 characters. At 127
  // the length still fits in one byte.
  EXPECT_EQ(model->GetTrack(0)->GetFirstCommand()->GetSize(false), 130);
  const std::string bytes = WrittenBytes(*model);
  // The track data starts at byte 22, after the 14-byte file header and the 8 bytes of "MTrk" and
  // length. The length at byte 18 must therefore be the file size less 22, here 135.
  EXPECT_EQ(RawMidi::Be(static_cast<std::uint32_t>(bytes.size() - 22), 4), bytes.substr(18, 4));
  EXPECT_EQ(bytes.substr(22, 4), RawMidi::Bytes({0x00, 0xFF, 0x03, 0x7F}));
  // After the 22 bytes come the delta of the name, the name event and the end of track with its
  // delta.
  EXPECT_EQ(bytes.size(), 22u + 1 + 130 + 4);
}

TEST(MidiTrack, InsertPlacesAfterEveryCommandOfTheSameOrAnEarlierTime) {
  TMidiFileTrack track;
  track.InitWithBar(4, 2, 32, 8);
  auto* a = new TMidiTempo(10, 1);
  auto* b = new TMidiTempo(10, 2);
  track.Insert(new TMidiTempo(0, 0));
  track.Insert(a);
  track.Insert(b);
  // Time 5 goes in last but must land in the middle, behind both commands at 0 and ahead of a and
  // b.
  track.Insert(new TMidiTempo(5, 3));
  EXPECT_EQ(Times(track), (std::vector<int>{0, 0, 5, 10, 10}));
  EXPECT_EQ(track.GetFirstCommand()->Kind, midiBar);  // the first stays first
  EXPECT_EQ(track.GetFirstCommand()->Next->Next->Next, a);
  EXPECT_EQ(a->Next, b);
}

// The index that spares the walk must land where the walk from the given
// command lands, also once the track is out of time order.
TEST(MidiTrack, InsertLandsWhereTheWalkLandsForRandomTimes) {
  // A fixed seed gives the same numbers on every run, so a failing round can be repeated.
  std::mt19937 random(44);
  for (int round = 0; round < 20; ++round) {
    TMidiFileTrack track;
    std::vector<TMidiFileCommand*> walked;  // the same list, kept by the plain walk
    // Every fourth round starts with a command at 50. The first command keeps its place, so a
    // later insert at 10 lands behind it and the list is out of time order from the start.
    track.Insert(new TMidiTempo(round % 4 == 0 ? 50 : 0, 0));
    walked.push_back(track.GetFirstCommand());
    for (int i = 1; i < 300; ++i) {
      const int time = static_cast<int>(random() % 60);
      auto* command = new TMidiTempo(time, i);
      std::size_t from = 0;
      if (random() % 3 == 0) from = random() % walked.size();  // a note-off's walk from its note-on
      // The walk goes on while the next command is not later than the new one, and stops at the
      // first that is. It does not look at the time of the command it starts from, so starting at
      // one of time 40 can put time 10 right after it.
      std::size_t place = from;
      while (place + 1 < walked.size() && walked[place + 1]->Time <= time) ++place;
      walked.insert(walked.begin() + static_cast<long>(place) + 1, command);
      if (from == 0)
        track.Insert(command);
      else
        track.InsertAfter(walked[from], command);
    }
    std::vector<TMidiFileCommand*> listed;
    for (TMidiFileCommand* c = track.GetFirstCommand(); c; c = c->Next) listed.push_back(c);
    // The pointers are compared, not the times, so two commands of equal time in the wrong order
    // also fail.
    ASSERT_EQ(listed, walked) << "round " << round;
    EXPECT_EQ(track.GetLastCommand(), walked.back());
  }
}

TEST(MidiTrack, EndOfTrackFollowsTheLastCommandAtItsTime) {
  TMidiFileTrack empty;
  // With no command to follow, the end of track gets time 0.
  empty.AppendEndOfTrack();
  EXPECT_EQ(Times(empty), std::vector<int>{0});
  TMidiFileTrack track;
  track.AddTrackName("x");
  track.Insert(new TMidiFileNoteOnOff(300, 1, 0, 60, 0));
  track.AppendEndOfTrack();
  EXPECT_EQ(Times(track), (std::vector<int>{0, 300, 300}));
  EXPECT_EQ(track.GetLastCommand()->Kind, midiEndOfTrack);
}

TEST(MidiFileChannels, ProgramsTakeTheChannelUsedLongestAgo) {
  auto model = Model(3);
  // The calls below build on each other: each changes the last use of a channel, which decides
  // what later calls get, so their order matters.
  for (int i = 0; i < 3; ++i) model->GetTrack(i)->AppendEndOfTrack();  // every track starts at 0
  // Fifteen programs take the channels in turn, all but 9, which General MIDI plays as drums.
  for (int p = 0; p < 15; ++p) EXPECT_EQ(model->AllocateChannel(100 + p, 10), p < 9 ? p : p + 1);
  // A program that has a channel keeps it; only its last use changes, no program change.
  EXPECT_EQ(model->AllocateChannel(103, 50), 3);
  EXPECT_EQ(model->ChannelLastUse[3], 50);
  EXPECT_EQ(model->AllocateChannel(100, 40), 0);
  // The sixteenth program: all but 0 and 3 were last used at 10 (channel 9
  // never), the lowest of them wins.
  EXPECT_EQ(model->AllocateChannel(7, 60), 1);
  EXPECT_EQ(model->ChannelProgram[1], 7);
  EXPECT_EQ(model->AllocateChannel(8, 60), 2);
  // Channel 3 is passed over because its last use was at 50, while channel 4 still stands at 10.
  EXPECT_EQ(model->AllocateChannel(9, 60), 4);
  EXPECT_EQ(model->ChannelProgram[9], -1);
  for (int t = 0; t < 3; ++t) {
    int changes = 0;
    const TMidiFileCommand* last = nullptr;
    for (const TMidiFileCommand* c = model->GetTrack(t)->GetFirstCommand(); c; c = c->Next)
      if (c->Kind == midiProgram) ++changes, last = c;
    EXPECT_EQ(changes, 18);  // 15 + 3, in every track
    ASSERT_NE(last, nullptr);
    // The status C4 is a program change on channel 4, and 09 is the program of the last call.
    EXPECT_EQ(MidiHex(MidiEventBytes(*last)), "C4 09");
    EXPECT_EQ(last->Time, 60);
  }
}

TEST(MidiNames, GeneralMidiFamiliesAndInstruments) {
  EXPECT_EQ(MidiInstrumentName(0), "Acoustic Grand Piano");
  EXPECT_EQ(MidiInstrumentName(40), "Violin");
  EXPECT_EQ(MidiInstrumentName(127), "Gunshot");
  EXPECT_EQ(MidiInstrumentName(128), "");
  EXPECT_EQ(MidiInstrumentName(-1), "");
  EXPECT_EQ(MidiFamilyName(0), "Piano");
  EXPECT_EQ(MidiFamilyName(15), "Sound Effects");
  EXPECT_EQ(MidiFamilyName(16), "");
  EXPECT_EQ(MidiInstrumentName(15 * midiProgramsPerFamily), "Guitar Fret Noise");
  // The number is printed with a failure, so a gap in the names points to its program.
  for (int p = 0; p < midiProgramCount; ++p) EXPECT_FALSE(MidiInstrumentName(p).empty()) << p;
}
