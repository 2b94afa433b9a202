// The MIDI export of music: the events a result tree's notes become through
// their players, the tempo map, the tracks of the staves, the failures, and
// the music document's export with its boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "music/MidiExport.h"
#include "music/MidiFile.h"
#include "music/MidiFileWriter.h"
#include "tests/support/fake_muz_services.h"
#include "tests/support/midi_export_fakes.h"
#include "tests/support/midi_models.h"
#include "tests/support/midi_receiver.h"
#include "tests/support/muz_builder.h"
#include "tests/support/muz_file.h"

namespace {

struct Event {
  int time;
  std::string bytes;
  bool operator==(const Event& o) const { return time == o.time && bytes == o.bytes; }
};

std::ostream& operator<<(std::ostream& out, const Event& e) { return out << e.time << ": " << e.bytes; }

std::vector<Event> Events(const TMidiFile& model, int track, int kind = 0) {
  std::vector<Event> events;
  for (const TMidiFileCommand* c = model.GetTrack(track)->GetFirstCommand(); c; c = c->Next)
    if (kind == 0 || c->Kind == kind) events.push_back({c->Time, MidiHex(MidiEventBytes(*c))});
  return events;
}

// One staff "Melody" with one note group, the root single part one bar of
// 4/4 long, and a result tree of one node over it.
class MidiExportTest : public ::testing::Test {
 protected:
  MidiExportTest() {
    staff = music.AddStaff("Melody");
    group = staff->GetSelectedNoteGroup();
    part = music.RootSingle();
    node = &root.Child(part, 0.0, 1.0);
    node->Item(group, &player);
  }

  std::unique_ptr<TMidiFile> Build(TNoteStave* only = nullptr) {
    error.clear();
    return music.data.BuildMidiFile(root, error, only, nullptr, nullptr);
  }

  MuzBuilder music;
  TNoteStave* staff;
  TNoteGroup* group;
  TSinglePartMuz* part;
  FakeMidiPlayer player;
  FakeMidiNode root;
  FakeMidiNode* node;
  std::string error;
};

TEST_F(MidiExportTest, ASamplerAndAMidiPlayerGiveTheseBytes) {
  player.inputVolumeFactor = 0.5;
  player.Sampler().Midi(1);
  music.Note(part, staff, 0.0, 5);   // A4, a quarter
  music.Note(part, staff, 0.25, 6);  // B4
  auto model = Build();
  ASSERT_NE(model, nullptr) << error;
  std::string bytes;
  ASSERT_TRUE(WriteMidiFileBytes(*model, bytes, error)) << error;
  // Velocity trunc(sqrt(0.5) * 127) = 89 (59h); the note-offs are note-ons of
  // velocity 0 under running status.
  EXPECT_EQ(MidiHex(bytes),
            "4D 54 68 64 00 00 00 06 00 01 00 02 00 40 "
            "4D 54 72 6B 00 00 00 16 00 FF 58 04 04 02 20 08 00 FF 51 03 03 D0 90 00 C0 01 00 FF 2F 00 "
            "4D 54 72 6B 00 00 00 1E 00 FF 03 06 4D 65 6C 6F 64 79 00 C0 01 00 90 45 59 40 45 00 00 47 59 "
            "40 47 00 00 FF 2F 00");
}

TEST_F(MidiExportTest, TempoStepsFollowTheRamp) {
  player.Midi(0);
  struct Case {
    double t0, t1;
    std::vector<Event> tempos;  // the first few
    std::size_t count;
  };
  auto tempo = [](int tick, int value) {
    TMidiTempo t(tick, value);
    return Event{tick, MidiHex(MidiEventBytes(t))};
  };
  const Case cases[] = {
      {0.5, 0.5, {tempo(0, 125000)}, 1},
      {1.0, 1.5, {tempo(0, 251249), tempo(5, 253749), tempo(10, 256249)}, 50},  // cut toward zero
      {2.0, 1.0, {tempo(0, 498750), tempo(2, 496250)}, 100},
  };
  for (const Case& c : cases) {
    node->tempoStart = c.t0;
    node->tempoEnd = c.t1;
    auto model = Build();
    ASSERT_NE(model, nullptr) << error;
    auto tempos = Events(*model, 0, midiTempo);
    ASSERT_EQ(tempos.size(), c.count) << c.t0 << " " << c.t1;
    for (std::size_t i = 0; i < c.tempos.size(); ++i) EXPECT_EQ(tempos[i], c.tempos[i]) << c.t0 << " " << c.t1;
  }
  // The 50 steps of 1.0 to 1.5 lie evenly over the whole note, each with the tempo at its middle.
  node->tempoStart = 1.0;
  node->tempoEnd = 1.5;
  auto model = Build();
  auto tempos = Events(*model, 0, midiTempo);
  const double step = 1.0 / 50;
  for (int i = 0; i < 50; ++i) {
    const int value = static_cast<int>(std::trunc((1.0 + (i + 0.5) * step * 0.5) * 250000.0));
    EXPECT_EQ(tempos[static_cast<std::size_t>(i)], tempo(static_cast<int>(std::trunc(i * step * 256.0)), value));
  }
  // A node of length 0 gets no tempo.
  node->positionEnd = 0.0;
  model = Build();
  EXPECT_TRUE(Events(*model, 0, midiTempo).empty());
}

TEST_F(MidiExportTest, KeysVelocitiesAndChannelsOfOnePlayers) {
  const struct {
    double freqFactor, volume;
    int pitchOffset;
    const char* noteOn;
  } cases[] = {
      {1.0, 1.0, 0, "90 45 7F"},   {2.0, 1.0, 0, "90 51 7F"},  {1.5, 1.0, 0, "90 4C 7F"},
      {0.5, 1.0, -3, "90 36 7F"},  {1.0, 0.25, 0, "90 45 3F"}, {1.0, 1.7, 0, "90 45 7F"},
      {1.0, 0.0, 0, "90 45 00"},   {1.0, -2.0, 0, "90 45 00"}, {1.0 / 1.5, 1.0, 0, "90 3E 7F"},
  };
  music.Note(part, staff, 0.0, 5);
  for (const auto& c : cases) {
    player.chain.clear();
    player.Midi(0.9, c.volume, c.freqFactor);  // program trunc(0.9) = 0
    node->pitchOffset = c.pitchOffset;
    auto model = Build();
    ASSERT_NE(model, nullptr) << error;
    auto notes = Events(*model, 1, midiNoteOn);
    ASSERT_EQ(notes.size(), 2u) << c.noteOn;
    EXPECT_EQ(notes[0].bytes, c.noteOn) << c.freqFactor << " " << c.volume;
    EXPECT_EQ(notes[1].bytes.substr(0, 5), std::string(c.noteOn).substr(0, 5));
    EXPECT_EQ(notes[1].bytes.substr(6), "00");
    EXPECT_EQ(notes[1].time, 64);
  }
}

TEST_F(MidiExportTest, AReferenceMultipliesTheFactorsOfBoth) {
  FakeMidiPlayer referenced;
  referenced.inputVolumeFactor = 0.5;
  referenced.Midi(40, 0.5);
  player.Reference(&referenced, 0.5, 2.0);
  music.Note(part, staff, 0.0, 5);
  auto model = Build();
  ASSERT_NE(model, nullptr) << error;
  // 0.5 * 0.5 * 0.5 = 0.125: trunc(sqrt(0.125) * 127) = 44 (2Ch); an octave up.
  EXPECT_EQ(Events(*model, 1, midiNoteOn)[0].bytes, "90 51 2C");
  EXPECT_EQ(Events(*model, 1, midiProgram)[0].bytes, "C0 28");
}

TEST_F(MidiExportTest, InputVolumeRampsAndTheNodePositionApply) {
  player.Midi(0);
  node->Item(group, &player, 0.0, 1.0);
  node->positionStart = 2.0;
  node->positionEnd = 3.0;
  music.Note(part, staff, 0.25, 5);  // f = 0.25: velocity 63
  music.Note(part, staff, 0.5, 5, 2);  // a half note: f = 0.5, velocity 89, ends at 3.0
  auto model = Build();
  ASSERT_NE(model, nullptr) << error;
  EXPECT_EQ(Events(*model, 1, midiNoteOn),
            (std::vector<Event>{{576, "90 45 3F"}, {640, "90 45 00"}, {640, "90 45 59"}, {768, "90 45 00"}}));
  EXPECT_EQ(Events(*model, 0, midiTempo)[0].time, 512);
}

// Where a voice sounds into its next note of the same key, the sounding note
// ends right before the next note-on; every other event stays as it was. A
// note ends on the tick where the music starts the next one, tuplet or not.
TEST_F(MidiExportTest, ANoteSoundingIntoTheNextOfItsKeyEndsBeforeIt) {
  player.Midi(0);
  struct Sounding {
    double position;
    int pitch;
    int kind;
    NoteArtKind art;
    int count = 1, member = 0;  // of a tuplet
  };
  struct Case {
    const char* what;
    std::vector<Sounding> notes;
    std::vector<Event> events;  // the note events of the staff's track
  };
  const Case cases[] = {
      {"a legato quarter into the next one of its key",
       {{0.0, 5, 4, noteArtLegato}, {0.375, 5, 4, noteArtLegato}},
       {{0, "90 45 7F"}, {96, "90 45 00"}, {96, "90 45 7F"}, {224, "90 45 00"}}},
      {"three notes of one key, each into the next",
       {{0.0, 5, 2, noteArtNormal}, {0.25, 5, 2, noteArtNormal}, {0.5, 5, 4, noteArtNormal}},
       {{0, "90 45 7F"}, {64, "90 45 00"}, {64, "90 45 7F"}, {128, "90 45 00"}, {128, "90 45 7F"},
        {192, "90 45 00"}}},
      // Nothing changes where the keys differ, the notes only meet, or start together.
      {"a legato quarter into the next one of another key",
       {{0.0, 5, 4, noteArtLegato}, {0.375, 6, 4, noteArtLegato}},
       {{0, "90 45 7F"}, {96, "90 47 7F"}, {128, "90 45 00"}, {224, "90 47 00"}}},
      {"two quarters that meet",
       {{0.0, 5, 4, noteArtNormal}, {0.25, 5, 4, noteArtNormal}},
       {{0, "90 45 7F"}, {64, "90 45 00"}, {64, "90 45 7F"}, {128, "90 45 00"}}},
      // The third member of the triplet ends at 1/4 + 1/2, on tick 192.
      {"a quarter, a triplet of halves and a quarter of one key",
       {{0.0, 5, 4, noteArtNormal},
        {0.25, 5, 2, noteArtNormal, 3, 0},
        {0.25, 5, 2, noteArtNormal, 3, 1},
        {0.25, 5, 2, noteArtNormal, 3, 2},
        {0.75, 5, 4, noteArtNormal}},
       {{0, "90 45 7F"}, {64, "90 45 00"}, {64, "90 45 7F"}, {106, "90 45 00"}, {106, "90 45 7F"},
        {149, "90 45 00"}, {149, "90 45 7F"}, {192, "90 45 00"}, {192, "90 45 7F"}, {256, "90 45 00"}}},
      {"a quarter, a triplet of halves and a quarter, each of its own key",
       {{0.0, 5, 4, noteArtNormal},
        {0.25, 6, 2, noteArtNormal, 3, 0},
        {0.25, 7, 2, noteArtNormal, 3, 1},
        {0.25, 8, 2, noteArtNormal, 3, 2},
        {0.75, 9, 4, noteArtNormal}},
       {{0, "90 45 7F"}, {64, "90 45 00"}, {64, "90 47 7F"}, {106, "90 47 00"}, {106, "90 48 7F"},
        {149, "90 48 00"}, {149, "90 4A 7F"}, {192, "90 4A 00"}, {192, "90 4C 7F"}, {256, "90 4C 00"}}},
      // An eighth, a rest, and members of a quintuplet of a half, the last
      // one staccato: each member ends where the next one starts, the last
      // after half its length.
      {"an eighth and a quintuplet of a half",
       {{0.0, 5, 8, noteArtNormal},
        {0.1875, 6, 2, noteArtNormal, 5, 0},
        {0.1875, 6, 2, noteArtNormal, 5, 1},
        {0.1875, 6, 2, noteArtStaccato, 5, 4}},
       {{0, "90 45 7F"}, {32, "90 45 00"}, {48, "90 47 7F"}, {73, "90 47 00"}, {73, "90 47 7F"},
        {99, "90 47 00"}, {150, "90 47 7F"}, {163, "90 47 00"}}},
      // A half and a quarter of one key together: the half plays on a
      // channel of its own (with the program of channel 0), so each keeps
      // its end.
      {"a half and a quarter of one key together",
       {{0.0, 5, 2, noteArtNormal}, {0.0, 5, 4, noteArtNormal}},
       {{0, "91 45 7F"}, {0, "90 45 7F"}, {64, "90 45 00"}, {128, "91 45 00"}}},
      // A whole note across a quarter of its key: the quarter, which would
      // end the key, plays on a channel of its own.
      {"a whole note across a quarter of its key",
       {{0.0, 5, 1, noteArtNormal}, {0.25, 5, 4, noteArtNormal}},
       {{0, "90 45 7F"}, {64, "91 45 7F"}, {128, "91 45 00"}, {256, "90 45 00"}}},
  };
  for (const Case& c : cases) {
    for (TStaveSymbol* s = part->GetFirstSymbol(); s;) {
      TStaveSymbol* next = s->GetNext();
      if (s->IsNote()) part->DeleteSymbol(s);
      s = next;
    }
    for (const Sounding& n : c.notes)
      music.Note(part, staff, n.position, n.pitch, n.kind, 0, n.count, n.member, noteShiftNormal, nullptr, n.art);
    auto model = Build();
    ASSERT_NE(model, nullptr) << error;
    EXPECT_EQ(Events(*model, 1, midiNoteOn), c.events) << c.what;
    // The track holds the name, the programs and the notes, then its end.
    const std::vector<Event> all = Events(*model, 1);
    ASSERT_EQ(all.size(), c.events.size() + Events(*model, 1, midiProgram).size() + 2) << c.what;
    EXPECT_EQ(all.back(), (Event{c.events.back().time, "FF 2F 00"})) << c.what;
  }
}

// Two staves whose players share a program share its channel; where a note
// of one starts while the other sounds the same key, or both start together
// and end apart, the later staff plays on a channel of its own, with the
// same program, so that a receiver that merges the tracks keeps both notes.
// Elsewhere nothing changes.
TEST_F(MidiExportTest, StavesThatSoundOneKeyTogetherPlayOnChannelsOfTheirOwn) {
  TNoteStave* second = music.AddStaff("Second");
  node->Item(second->GetSelectedNoteGroup(), &player);
  player.Midi(0);
  struct Sounding {
    double position;
    int pitch;
    int kind;
  };
  struct Case {
    const char* what;
    Sounding first, other;
    std::vector<Event> firstNotes, otherNotes, programs;  // programs: of track 0
  };
  const std::vector<Event> channel0 = {{0, "C0 00"}};
  const Case cases[] = {
      {"a whole A4 and a later quarter A4", {0.0, 5, 1}, {0.25, 5, 4},
       {{0, "90 45 7F"}, {256, "90 45 00"}}, {{64, "91 45 7F"}, {128, "91 45 00"}}, {{0, "C0 00"}, {0, "C1 00"}}},
      {"a quarter A4 and a later whole A4", {0.25, 5, 4}, {0.0, 5, 1},
       {{64, "90 45 7F"}, {128, "90 45 00"}}, {{0, "91 45 7F"}, {256, "91 45 00"}}, {{0, "C0 00"}, {0, "C1 00"}}},
      // One channel where the notes only follow each other, differ in key
      // or start together.
      {"two quarters A4 one after the other", {0.0, 5, 4}, {0.25, 5, 4},
       {{0, "90 45 7F"}, {64, "90 45 00"}}, {{64, "90 45 7F"}, {128, "90 45 00"}}, channel0},
      {"a whole A4 and a later quarter B4", {0.0, 5, 1}, {0.25, 6, 4},
       {{0, "90 45 7F"}, {256, "90 45 00"}}, {{64, "90 47 7F"}, {128, "90 47 00"}}, channel0},
      {"a whole A4 and a quarter A4 together", {0.0, 5, 1}, {0.0, 5, 4},
       {{0, "90 45 7F"}, {256, "90 45 00"}}, {{0, "91 45 7F"}, {64, "91 45 00"}}, {{0, "C0 00"}, {0, "C1 00"}}},
      {"a whole A4 and a whole A4 together", {0.0, 5, 1}, {0.0, 5, 1},
       {{0, "90 45 7F"}, {256, "90 45 00"}}, {{0, "90 45 7F"}, {256, "90 45 00"}}, channel0},
  };
  for (const Case& c : cases) {
    for (TStaveSymbol* s = part->GetFirstSymbol(); s;) {
      TStaveSymbol* next = s->GetNext();
      if (s->IsNote()) part->DeleteSymbol(s);
      s = next;
    }
    music.Note(part, staff, c.first.position, c.first.pitch, c.first.kind);
    music.Note(part, second, c.other.position, c.other.pitch, c.other.kind);
    auto model = Build();
    ASSERT_NE(model, nullptr) << error;
    EXPECT_EQ(Events(*model, 1, midiNoteOn), c.firstNotes) << c.what;
    EXPECT_EQ(Events(*model, 2, midiNoteOn), c.otherNotes) << c.what;
    // Every track holds the program changes.
    for (int track = 0; track < 3; ++track) EXPECT_EQ(Events(*model, track, midiProgram), c.programs) << c.what;
    std::string bytes;
    EXPECT_TRUE(WriteMidiFileBytes(*model, bytes, error)) << error;
  }
}

TEST_F(MidiExportTest, GroupsWithoutAnItemAndOtherKindsWriteNothing) {
  TNoteGroup* second = music.AddGroup(staff, "second");
  player.Midi(0);
  music.Note(part, staff, 0.0, 5);
  music.Note(part, staff, 0.0, 7, 4, 0, 1, 0, noteShiftNormal, second);  // no item for its group
  auto model = Build();
  ASSERT_NE(model, nullptr) << error;
  EXPECT_EQ(Events(*model, 1, midiNoteOn).size(), 2u);
  player.chain.clear();
  player.Sampler();
  model = Build();
  EXPECT_TRUE(Events(*model, 1, midiNoteOn).empty());
  EXPECT_TRUE(Events(*model, 1, midiProgram).empty());
}

TEST_F(MidiExportTest, TracksOfTheEnabledStavesOrOfTheStaffGiven) {
  TNoteStave* bass = music.AddStaff("Bass");
  TNoteStave* off = music.AddStaff("Off");
  off->SetEnablePlayAndDraw(0);
  node->Item(bass->GetSelectedNoteGroup(), &player);
  node->Item(off->GetSelectedNoteGroup(), &player);
  player.Midi(3);
  music.Note(part, staff, 0.0, 5);
  music.Note(part, bass, 0.0, -5);
  music.Note(part, off, 0.0, 0);
  auto model = Build();
  ASSERT_NE(model, nullptr) << error;
  ASSERT_EQ(model->TrackCount, 3);
  EXPECT_EQ(Events(*model, 2)[0].bytes, "FF 03 04 42 61 73 73");
  EXPECT_EQ(Events(*model, 2, midiNoteOn).size(), 2u);
  // A staff alone, even one that neither plays nor draws: track 0 and its own, each ended.
  model = Build(off);
  ASSERT_NE(model, nullptr) << error;
  ASSERT_EQ(model->TrackCount, 2);
  EXPECT_EQ(Events(*model, 1, midiNoteOn).size(), 2u);
  for (int t = 0; t < 2; ++t) EXPECT_EQ(Events(*model, t).back().bytes, "FF 2F 00");
  for (TNoteStave* s : {staff, bass, off}) EXPECT_EQ(s->MidiTrack, nullptr);
  // No staff that plays and draws.
  for (TNoteStave* s : {staff, bass}) s->SetEnablePlayAndDraw(0);
  EXPECT_EQ(Build(), nullptr);
  EXPECT_EQ(error, "Geen Staves to play.");
}

TEST_F(MidiExportTest, AChosenNodeExportsItsOwnSubtreeOnly) {
  player.Midi(0);
  FakeMidiNode& later = root.Child(part, 1.0, 2.0);
  later.Item(group, &player);
  FakeMidiNode& inner = node->Child(part, 0.0, 1.0);
  inner.Item(group, &player);
  inner.tempoStart = inner.tempoEnd = 2.0;
  music.Note(part, staff, 0.0, 5);
  // The whole tree: the inner node, then the first, then the later one.
  auto model = Build();
  ASSERT_NE(model, nullptr) << error;
  EXPECT_EQ(Events(*model, 0, midiTempo).size(), 3u);
  EXPECT_EQ(Events(*model, 1, midiNoteOn).size(), 6u);
  // The first node alone: itself and its child, not the later sibling.
  model = music.data.BuildMidiFile(*node, error, nullptr, nullptr, nullptr);
  ASSERT_NE(model, nullptr) << error;
  EXPECT_EQ(Events(*model, 0, midiTempo), (std::vector<Event>{{0, "FF 51 03 07 A1 20"}, {0, "FF 51 03 03 D0 90"}}));
  EXPECT_EQ(Events(*model, 1, midiNoteOn).size(), 4u);
}

TEST_F(MidiExportTest, ValuesAFileCannotHoldFailTheExport) {
  music.Note(part, staff, 0.0, 5);
  const struct {
    const char* what;
    double program, freqFactor, tempo, start;
    int pitchOffset;
    const char* error;
  } cases[] = {
      {"key", 0, 1, 1, 0, 59, "Cannot create music: MIDI key 128 is outside 0 to 127."},
      {"negative key", 0, 1, 1, 0, -70, "Cannot create music: MIDI key -1 is outside 0 to 127."},
      {"program", 128, 1, 1, 0, 0, "Cannot create music: MIDI program 128 is outside 0 to 127."},
      {"frequency factor", 0, 0, 1, 0, 0, "Cannot create music: MIDI frequency factor 0 is not above 0."},
      {"tempo", 0, 1, 70, 0, 0,
       "Cannot create music: MIDI tempo 17500000 is outside 1 to 16777215 microseconds a quarter note."},
      // 0.000003 s a whole note is 0.75 microseconds a quarter note, cut to 0.
      {"tempo below one microsecond", 0, 1, 0.000003, 0, 0,
       "Cannot create music: MIDI tempo 0 is outside 1 to 16777215 microseconds a quarter note."},
      {"time", 0, 1, 1, 1048576, 0, "Cannot create music: MIDI time 268435456 is outside 0 to 268435455."},
  };
  for (const auto& c : cases) {
    player.chain.clear();
    player.Midi(c.program, 1.0, c.freqFactor);
    node->tempoStart = node->tempoEnd = c.tempo;
    node->positionStart = c.start;
    node->positionEnd = c.start + 1.0;
    node->pitchOffset = c.pitchOffset;
    EXPECT_EQ(Build(), nullptr) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
    EXPECT_EQ(staff->MidiTrack, nullptr) << c.what;
  }
  player.chain.clear();
  player.Reference(nullptr, 1, 1, "Cannot find Player \"p\" in Player Set \"s\".");
  node->tempoStart = node->tempoEnd = 1.0;
  node->positionStart = 0.0;
  node->positionEnd = 1.0;
  node->pitchOffset = 0;
  EXPECT_EQ(Build(), nullptr);
  EXPECT_EQ(error, "Cannot create music: Cannot find Player \"p\" in Player Set \"s\".");
  // Players that refer to each other in a circle end with a message, not a crash.
  player.chain.clear();
  player.Reference(&player);
  EXPECT_EQ(Build(), nullptr);
  EXPECT_EQ(error, "Cannot create music: Players refer to each other more than 64 deep.");
}

TEST_F(MidiExportTest, SeventeenProgramsShareTheFifteenMelodicChannels) {
  std::vector<std::unique_ptr<FakeMidiPlayer>> players;
  for (int i = 0; i < 17; ++i) {
    TNoteGroup* g = i == 0 ? group : music.AddGroup(staff);
    players.push_back(std::make_unique<FakeMidiPlayer>());
    players.back()->Midi(i);
    node->Item(g, players.back().get());
    music.Note(part, staff, i / 32.0, 5, 32, 0, 1, 0, noteShiftNormal, g);
  }
  auto model = Build();
  ASSERT_NE(model, nullptr) << error;
  auto notes = Events(*model, 1, midiNoteOn);
  ASSERT_EQ(notes.size(), 34u);
  // Channel 9 stays free; the sixteenth program takes channel 0, whose last
  // note started first, and the seventeenth channel 1.
  EXPECT_EQ(notes[18], (Event{72, "9A 45 7F"}));
  EXPECT_EQ(notes[30], (Event{120, "90 45 7F"}));
  EXPECT_EQ(notes[32], (Event{128, "91 45 7F"}));
  auto programs = Events(*model, 0, midiProgram);
  EXPECT_EQ(programs[programs.size() - 2], (Event{120, "C0 0F"}));
  EXPECT_EQ(programs.back(), (Event{128, "C1 10"}));
}

// Notes of one key on the same tick or one across another, in one staff or
// in several, and more programs than channels: a receiver that merges the
// tracks plays every note on a melodic channel (never channel 9, the drums),
// with its program, from its start to its own end. Where no channel is left
// for a note of a shared key, the key sounds on to the end of the last note
// struck on it, and no longer.
TEST(MidiExportReceiver, EveryNoteSoundsItsWholeLengthOnAMelodicChannel) {
  struct Sounding {
    int staff, program;
    double position;
    int pitch, kind;  // C5 is 7
    int count = 1, member = 0;  // of a tuplet
    int points = 0;
  };
  struct Case {
    const char* what;
    std::vector<Sounding> notes;
    bool exact;  // each note ends at its own end, else at its end or later
  };
  auto programs = [](int count, std::vector<Sounding> notes) {
    // Programs 0 to count - 1 on staves 0 to count - 1, one high note each
    // at 0, the highest on staff 0: they take their channels before the
    // given notes, program p channel p (p + 1 from 9 on), until programs
    // take channels over.
    std::vector<Sounding> all;
    for (int i = 0; i < count; ++i) all.push_back({i, i, 0.0, 30 - i, 4});
    all.insert(all.end(), notes.begin(), notes.end());
    return all;
  };
  // Every melodic channel taken.
  auto fifteenPrograms = [&](std::vector<Sounding> notes) { return programs(15, std::move(notes)); };
  // A G4 (key 67) note of the staff of the program from tick at, a G4
  // sixteenth of that staff from tick inner, and a G4 eighth of another
  // staff of the program that ends with the sixteenth: the long note must
  // not stop where the two short ones end.
  auto acrossAndAlong = [](int program, int other, int at, int kind, int points, int inner) {
    return std::vector<Sounding>{{program, program, at / 256.0, 4, kind, 1, 0, points},
                                 {program, program, inner / 256.0, 4, 16},
                                 {other, program, (inner - 16) / 256.0, 4, 8}};
  };
  std::vector<Sounding> ten, seventeen;
  for (int i = 0; i < 10; ++i) ten.push_back({i, i, 0.0, 7, 4});
  std::vector<Sounding> seventeenTogether;
  for (int i = 0; i < 17; ++i) seventeen.push_back({i, i, i / 16.0, 7, 4});
  for (int i = 0; i < 17; ++i) seventeenTogether.push_back({i, i, 0.0, 7 + i % 2, 4 / (1 + i % 2)});
  const Case cases[] = {
      {"one staff: an upper C5 quarter and a lower C5 half together", {{0, 0, 0.0, 7, 4}, {0, 0, 0.0, 7, 2}}, true},
      {"one staff: a C5 whole, half and quarter together, then the voices go on",
       {{0, 0, 0.0, 7, 1}, {0, 0, 0.0, 7, 2}, {0, 0, 0.0, 7, 4}, {0, 0, 0.25, 7, 4}, {0, 0, 0.5, 7, 2}},
       true},
      {"two staves of one program: a C5 quarter and a C5 half together", {{0, 0, 0.0, 7, 4}, {1, 0, 0.0, 7, 2}},
       true},
      {"two staves of one program: a C5 half and a C5 quarter together", {{0, 0, 0.0, 7, 2}, {1, 0, 0.0, 7, 4}},
       true},
      {"two staves of one program: the second staff's C5 ends where the first one's starts",
       {{0, 0, 0.25, 7, 4}, {1, 0, 0.0, 7, 4}},
       true},
      {"two staves of one program in unison",
       {{0, 0, 0.0, 7, 4}, {0, 0, 0.25, 7, 4}, {1, 0, 0.0, 7, 4}, {1, 0, 0.25, 7, 4}},
       true},
      {"ten staves of programs 0 to 9 together", ten, true},
      {"seventeen staves of programs 0 to 16, one after the other", seventeen, true},
      {"seventeen staves of programs 0 to 16 together, on two keys", seventeenTogether, true},
      {"no channel left: two staves of one program start C5 together and end apart",
       fifteenPrograms({{0, 0, 0.0, 7, 2}, {15, 0, 0.0, 7, 4}}),
       false},
      {"no channel left: a C5 quarter and half together in one staff",
       fifteenPrograms({{0, 0, 0.0, 7, 4}, {0, 0, 0.0, 7, 2}}),
       false},
      {"no channel left: a C5 whole across a later C5 quarter of another staff of its program",
       fifteenPrograms({{0, 0, 0.0, 7, 1}, {15, 0, 0.25, 7, 4}}),
       false},
      {"one staff: a C5 whole across a later C5 quarter", {{0, 0, 0.0, 7, 1}, {0, 0, 0.25, 7, 4}}, true},
      // The music gives the triplet's last member (at 1/3) before the
      // quarter at 1/4: the program change still comes before the quarter.
      {"one staff: a triplet member of a program given before an earlier quarter of the program",
       {{0, 1, 0.0, 7, 2, 3, 2}, {0, 1, 0.25, 9, 4}},
       true},
      {"no channel left: a C5 whole across a later C5 quarter in one staff",
       fifteenPrograms({{0, 0, 0.0, 7, 1}, {0, 0, 0.25, 7, 4}}),
       false},
      // Sixteen programs, no channel left: a G4 quarter from 0 to 64 on
      // channel 7 once stopped at 48.
      {"sixteen programs: a G4 quarter on channel 7 across a G4 sixteenth of its staff and another staff's G4 eighth",
       programs(16, acrossAndAlong(7, 16, 0, 4, 0, 32)), false},
      // Eleven programs: a dotted quarter from 664 to 760 on channel 3 once
      // stopped at 704.
      {"eleven programs: a G4 dotted quarter on channel 3 across a G4 sixteenth of its staff and another staff's G4 "
       "eighth",
       programs(11, acrossAndAlong(3, 11, 664, 4, 1, 688)), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MuzBuilder music;
    std::vector<TNoteStave*> staves;
    for (const Sounding& n : c.notes)
      while (static_cast<int>(staves.size()) <= n.staff) staves.push_back(music.AddStaff());
    TSinglePartMuz* part = music.RootSingle();
    FakeMidiNode root;
    FakeMidiNode& node = root.Child(part, 0.0, 4.0);
    std::map<std::pair<int, int>, TNoteGroup*> groups;  // by staff and program
    std::map<int, FakeMidiPlayer> players;
    std::vector<ExpectedMidiNote> expected;
    for (const Sounding& n : c.notes) {
      TNoteGroup*& group = groups[{n.staff, n.program}];
      if (group == nullptr) {
        group = music.AddGroup(staves[static_cast<std::size_t>(n.staff)]);
        FakeMidiPlayer& player = players[n.program];
        if (player.chain.empty()) player.Midi(n.program);
        node.Item(group, &player);
      }
      TMuzNote* note = music.Note(part, staves[static_cast<std::size_t>(n.staff)], n.position, n.pitch, n.kind,
                                  n.points, n.count, n.member, noteShiftNormal, group);
      // In 1 / (kind * count * 2^points) of a tick; a member is 2^(points + 1) - 1 of them.
      const int unit = n.kind * n.count << n.points;
      const int member = 256 * ((2 << n.points) - 1);
      const int on = static_cast<int>(n.position * 256) * unit + member * n.member;
      expected.push_back({note->GetMidiNoteNumber(), n.program, on / unit, (on + member) / unit});
    }
    std::string error;
    auto model = music.data.BuildMidiFile(root, error, nullptr, nullptr, nullptr);
    ASSERT_NE(model, nullptr) << error;
    EXPECT_EQ(MidiNotesNotHeardWhole(*model, expected, c.exact), "");
    std::string bytes;
    EXPECT_TRUE(WriteMidiFileBytes(*model, bytes, error)) << error;
  }
}

// ---- The music document's export ----

class MuzDocMidiExportTest : public MuzDocTest {
 protected:
  MuzDocMidiExportTest() {
    doc.FileName = MuzTestFolder() + "export.bqm";
    doc.ClearChanged();
    trees.tree->Child(Part(), 0.0, 1.0).Item(Staff()->GetStartNoteGroup(), &player);
    player.Midi(0);
    auto* note = new TMuzNote(&doc.GetMuzData(), Staff()->GetStartNoteGroup(), 4, 0, 0.0, 5, Staff(),
                              noteShiftNormal, 1, 0, noteArtNormal, Part(), drawStickUp, accordNone, accord4None, 0);
    Part()->InsertSymbol(note);
    WriteMuzFile(file, "old");
  }

  FakeMidiPlayer player;
  FakeMidiResultTrees trees;
  std::string file = MuzTestFolder() + "export.mid";
};

TEST_F(MuzDocMidiExportTest, WritesTheFileOfTheExpandedMusic) {
  EXPECT_TRUE(doc.ExportMidi(file, nullptr, nullptr, Part(), nullptr));
  EXPECT_TRUE(sink.messages().empty());
  EXPECT_EQ(trees.filledPart, Part());
  EXPECT_TRUE(trees.forcedWhileFilled);  // expanded even when disabled
  EXPECT_EQ(trees.resolved, 1);
  EXPECT_EQ(ReadMuzFileBytes(file).substr(0, 4), "MThd");
  EXPECT_FALSE(doc.IsChanged());
  EXPECT_EQ(Part()->IsPlayForced(), 0);
}

TEST_F(MuzDocMidiExportTest, EveryFailureShowsItsBoxAndWritesNothing) {
  const struct {
    const char* what;
    std::string resolveError;
    bool playsAndDraws;
    std::string fileName;
    std::string box;
  } cases[] = {
      {"players", "Cannot find Player \"a\" in Player Set \"b\".", true, "",
       "Cannot create Midi File: Cannot find Player \"a\" in Player Set \"b\"."},
      {"staves", "", false, "", "Geen Staves to play."},
      {"file", "", true, MuzTestFolder() + "no folder/x.mid",
       "Cannot write Midi File \"" + MuzTestFolder() + "no folder/x.mid\": Operating System cannot open file for "
       "writing: No such file or directory"},
  };
  for (const auto& c : cases) {
    FakeMidiResultTrees own;
    own.tree->Child(Part(), 0.0, 1.0).Item(Staff()->GetStartNoteGroup(), &player);
    own.resolveError = c.resolveError;
    Staff()->SetEnablePlayAndDraw(c.playsAndDraws ? 1 : 0);
    sink.clear();
    EXPECT_FALSE(doc.ExportMidi(c.fileName.empty() ? file : c.fileName, nullptr, nullptr, Part(), nullptr)) << c.what;
    ASSERT_EQ(sink.messages().size(), 1u) << c.what;
    EXPECT_EQ(sink.messages()[0].text, c.box) << c.what;
    EXPECT_EQ(sink.messages()[0].caption, "Error");
    EXPECT_EQ(sink.messages()[0].icon, TMessageIcon::error);
    EXPECT_EQ(ReadMuzFileBytes(file), "old") << c.what;
    EXPECT_EQ(Part()->IsPlayForced(), 0) << c.what;
    EXPECT_FALSE(doc.IsChanged()) << c.what;
  }
  // With nothing to expand the music into a result tree, the export says so.
  TMidiResultTrees* installed = SetMidiResultTrees(nullptr);
  sink.clear();
  EXPECT_FALSE(doc.ExportMidi(file, nullptr, nullptr, nullptr, nullptr));
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].text.rfind("Cannot create Midi File: ", 0), 0u);
  SetMidiResultTrees(installed);
}

}  // namespace
