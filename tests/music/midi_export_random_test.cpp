// Seeded random MIDI exports: staves of two voices with notes, rests and
// tuplets of 2 to 5 of every articulation, note groups of up to twenty
// programs (so that programs take channels over), players of one or two MIDI
// one-players, and one or two occurrences of the part. A receiver that merges
// the tracks hears every note from its start tick to its end tick, both
// worked out here from the note's exact time, or its key held on until the
// last of the notes struck on it ends, and nothing sounds longer.
#include <gtest/gtest.h>

#include <deque>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "music/MidiExport.h"
#include "music/MidiFile.h"
#include "music/MidiFileWriter.h"
#include "tests/support/midi_export_fakes.h"
#include "tests/support/midi_receiver.h"
#include "tests/support/muz_builder.h"

namespace {

// A time in whole notes, exactly.
struct Exact {
  long long num = 0, den = 1;
  Exact(long long n = 0, long long d = 1) : num(n), den(d) {
    const long long g = std::gcd(num, den);
    num /= g;
    den /= g;
  }
  Exact operator+(const Exact& o) const { return Exact(num * o.den + o.num * den, den * o.den); }
  Exact operator*(const Exact& o) const { return Exact(num * o.num, den * o.den); }
  double Value() const { return static_cast<double>(num) / static_cast<double>(den); }
  // Ticks, cut toward zero (times are never negative).
  int Tick() const { return static_cast<int>(num * midiTicksPerWholeNote / den); }
};

struct WrittenNote {
  TNoteGroup* group;
  TMuzNote* note;
  Exact start, length;  // in the part; the played length with the articulation
};

class RandomExport {
 public:
  explicit RandomExport(unsigned seed) : random(seed) {
    const int programCount = Pick(1, 20);
    for (int i = 0; i < programCount; ++i) programs.push_back(Pick(0, 127));
    const int staffCount = Pick(1, 6);
    std::vector<std::vector<TNoteGroup*>> groups;
    for (int s = 0; s < staffCount; ++s) {
      staves.push_back(music.AddStaff());
      groups.push_back({staves.back()->GetSelectedNoteGroup()});
      for (int g = Pick(1, 3); g > 1; --g) groups.back().push_back(music.AddGroup(staves.back()));
    }
    part = music.RootSingle();
    for (int s = 0; s < staffCount; ++s)
      for (int voice = Pick(1, 2); voice > 0; --voice) WriteVoice(staves[static_cast<std::size_t>(s)], groups[s]);
    // The part once or twice, the second time where it ends or over its end.
    Exact at(Pick(0, 1), 8);
    for (int occurrence = Pick(1, 2); occurrence > 0; --occurrence) {
      FakeMidiNode& node = root.Child(part, at.Value(), (at + Exact(2)).Value());
      node.pitchOffset = Pick(-2, 2);
      starts.push_back(at);
      nodes.push_back(&node);
      at = at + Exact(Pick(3, 4), 2);
    }
    for (const auto& staffGroups : groups)
      for (TNoteGroup* g : staffGroups) {
        FakeMidiPlayer& player = players.emplace_back();
        player.Midi(programs[static_cast<std::size_t>(Pick(0, programCount - 1))]);
        if (Pick(0, 9) == 0) player.Midi(programs[static_cast<std::size_t>(Pick(0, programCount - 1))]);
        for (FakeMidiNode* node : nodes) node->Item(g, &player);
        playerOf[g] = &player;
      }
  }

  std::vector<ExpectedMidiNote> Expected() const {
    std::vector<ExpectedMidiNote> expected;
    for (std::size_t i = 0; i < nodes.size(); ++i)
      for (const WrittenNote& w : written)
        for (const TMidiOnePlayerView& one : playerOf.at(w.group)->chain) {
          const Exact on = starts[i] + w.start;
          expected.push_back({w.note->GetMidiNoteNumber() + nodes[i]->pitchOffset,
                              static_cast<int>(one.MidiProgram), on.Tick(), (on + w.length).Tick()});
        }
    return expected;
  }

  std::string Describe() const {
    std::ostringstream out;
    out << programs.size() << " programs, " << staves.size() << " staves, " << nodes.size() << " occurrences\n";
    for (const WrittenNote& w : written)
      out << "  staff " << w.note->GetNoteStave()->GetName() << " key " << w.note->GetMidiNoteNumber() << " "
          << w.start.num << "/" << w.start.den << " for " << w.length.num << "/" << w.length.den << "\n";
    return out.str();
  }

  MuzBuilder music;
  FakeMidiNode root;

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

  // Notes, rests and tuplets from 0 to two whole notes.
  void WriteVoice(TNoteStave* staff, const std::vector<TNoteGroup*>& groups) {
    static const NoteArtKind arts[] = {noteArtNormal, noteArtNormal, noteArtNormal, noteArtStaccato,
                                       noteArtStaccatissimo, noteArtPortato, noteArtLegato};
    static const int artQuarters[] = {4, 4, 4, 2, 1, 6, 8};  // the played length in quarters of the member
    Exact at;
    while (at.num < 2 * at.den) {
      const int count = Pick(0, 2) == 0 ? Pick(2, 5) : 1;
      const int kind = 1 << Pick(count == 1 ? 0 : 1, count == 5 ? 4 : 5);
      const int points = count == 2 || count == 4 ? 1 : Pick(0, 3) == 0 ? 1 : 0;
      const Exact length = Exact(1, kind) * Exact((2 << points) - 1, 1 << points);
      for (int k = 0; k < count; ++k) {
        if (Pick(0, 4) == 0) {
          music.Rest(part, staff, at.Value(), kind, points, count, k);
          continue;
        }
        const int art = Pick(0, 6);
        TNoteGroup* group = groups[static_cast<std::size_t>(Pick(0, static_cast<int>(groups.size()) - 1))];
        TMuzNote* note = music.Note(part, staff, at.Value(), Pick(3, 8), kind, points, count, k, noteShiftNormal,
                                    group, arts[art]);
        written.push_back({group, note, at + length * Exact(k, count),
                           length * Exact(artQuarters[art], 4 * count)});
      }
      at = at + length;
    }
  }

  std::mt19937 random;
  std::vector<int> programs;
  std::vector<TNoteStave*> staves;
  TSinglePartMuz* part;
  std::vector<WrittenNote> written;
  std::vector<Exact> starts;
  std::vector<FakeMidiNode*> nodes;
  std::deque<FakeMidiPlayer> players;
  std::map<const TNoteGroup*, const FakeMidiPlayer*> playerOf;
};

void ExportSeeds(unsigned first, unsigned count) {
  for (unsigned seed = first; seed < first + count; ++seed) {
    RandomExport run(seed);
    std::string error;
    auto model = run.music.data.BuildMidiFile(run.root, error, nullptr, nullptr, nullptr);
    ASSERT_NE(model, nullptr) << "seed " << seed << ": " << error;
    const std::string wrong = MidiNotesNotHeardWhole(*model, run.Expected());
    ASSERT_EQ(wrong, "") << "seed " << seed << ", " << run.Describe();
    std::string bytes;
    ASSERT_TRUE(WriteMidiFileBytes(*model, bytes, error)) << "seed " << seed << ": " << error;
  }
}

TEST(MidiExportRandom, EveryNoteIsHeardFromItsStartToItsEnd) { ExportSeeds(1, 400); }

}  // namespace
