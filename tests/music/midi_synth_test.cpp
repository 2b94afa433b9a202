// An independent reader checks the MIDI writer: the synthesizer's own file
// player loads an exported file from memory, renders it offline with the
// General MIDI sound font, and its notes start where the file's tempo map
// puts them.
#include <fluidsynth.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "music/MidiExport.h"
#include "music/MidiFile.h"
#include "music/MidiFileWriter.h"
#include "tests/support/midi_export_fakes.h"
#include "tests/support/muz_builder.h"

#ifndef BRUMAPHON_SOUNDFONT
#define BRUMAPHON_SOUNDFONT ""
#endif

namespace {

constexpr int rate = 44100;
constexpr int block = 441;  // 10 ms

void Quiet(int, const char*, void*) {}

// The peak of every 10 ms block of the file rendered offline, up to its end and one second more.
std::vector<float> RenderPeaks(const std::string& bytes) {
  for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, Quiet, nullptr);
  fluid_settings_t* settings = new_fluid_settings();
  fluid_settings_setstr(settings, "player.timing-source", "sample");
  fluid_settings_setnum(settings, "synth.sample-rate", rate);
  fluid_settings_setint(settings, "synth.reverb.active", 0);
  fluid_settings_setint(settings, "synth.chorus.active", 0);
  fluid_synth_t* synth = new_fluid_synth(settings);
  std::vector<float> peaks;
  if (fluid_synth_sfload(synth, BRUMAPHON_SOUNDFONT, 1) != FLUID_FAILED) {
    fluid_player_t* player = new_fluid_player(synth);
    if (fluid_player_add_mem(player, bytes.data(), bytes.size()) == FLUID_OK && fluid_player_play(player) == FLUID_OK) {
      std::vector<float> left(block), right(block);
      int after = 0;
      while (after < rate / block && peaks.size() < 60u * rate / block) {
        fluid_synth_write_float(synth, block, left.data(), 0, 1, right.data(), 0, 1);
        float peak = 0.0f;
        for (int i = 0; i < block; ++i) peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
        peaks.push_back(peak);
        if (fluid_player_get_status(player) != FLUID_PLAYER_PLAYING) ++after;
      }
    }
    fluid_player_stop(player);
    delete_fluid_player(player);
  }
  delete_fluid_synth(synth);
  delete_fluid_settings(settings);
  return peaks;
}

// The times of the blocks where sound rises sharply over what sounded in the
// 50 ms before.
std::vector<double> Onsets(const std::vector<float>& peaks) {
  std::vector<double> onsets;
  for (std::size_t i = 0; i < peaks.size(); ++i) {
    float before = 0.0f;
    for (std::size_t j = i >= 5 ? i - 5 : 0; j < i; ++j) before = std::max(before, peaks[j]);
    if (peaks[i] > 0.02f && peaks[i] > 4.0f * before) onsets.push_back(static_cast<double>(i * block) / rate);
  }
  return onsets;
}

}  // namespace

// The seconds at which the note-ons of the track start under the tempo events of track 0.
std::vector<double> NoteTimes(const TMidiFile& model, int track) {
  std::vector<double> times;
  for (const TMidiFileCommand* n = model.GetTrack(track)->GetFirstCommand(); n; n = n->Next) {
    if (n->Kind != midiNoteOn || static_cast<const TMidiFileNoteOnOff*>(n)->Velocity == 0) continue;
    double seconds = 0.0, tempo = 500000.0;
    int last = 0;
    for (const TMidiFileCommand* t = model.GetTrack(0)->GetFirstCommand(); t && t->Time <= n->Time; t = t->Next) {
      if (t->Kind != midiTempo) continue;
      seconds += (t->Time - last) * tempo / 64 / 1e6;
      last = t->Time;
      tempo = static_cast<const TMidiTempo*>(t)->MicrosecondsPerQuarter;
    }
    times.push_back(seconds + (n->Time - last) * tempo / 64 / 1e6);
  }
  return times;
}

TEST(MidiSynthesizer, PlaysExportedNotesAtTheTimesOfTheTempoMap) {
  MuzBuilder music;
  TNoteStave* staff = music.AddStaff("Woodblock");
  TSinglePartMuz* part = music.RootSingle();
  FakeMidiPlayer player;
  player.Midi(115);  // a woodblock: short notes, clear starts
  FakeMidiNode root;
  // Three passes of the part: at 1 s per whole note, at 4 s, and slowing
  // from 2 s to 2.2 s in ten tempo steps. (The synthesizer's player starts
  // each new tempo up to half a tick late: over a ramp its notes come a
  // little early, 25 ms here.)
  const double tempos[3][2] = {{1.0, 1.0}, {4.0, 4.0}, {2.0, 2.2}};
  for (int pass = 0; pass < 3; ++pass) {
    FakeMidiNode& node = root.Child(part, pass, pass + 1.0);
    node.Item(staff->GetSelectedNoteGroup(), &player);
    node.tempoStart = tempos[pass][0];
    node.tempoEnd = tempos[pass][1];
  }
  for (double at : {0.0, 0.5}) music.Note(part, staff, at, 5, 16);
  std::string error;
  auto model = music.data.BuildMidiFile(root, error, nullptr, nullptr, nullptr);
  ASSERT_NE(model, nullptr) << error;
  std::string bytes;
  ASSERT_TRUE(WriteMidiFileBytes(*model, bytes, error)) << error;

  const std::vector<double> expected = NoteTimes(*model, 1);
  ASSERT_EQ(expected.size(), 6u);
  const double constant[] = {0.0, 0.5, 1.0, 3.0, 5.0};
  for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(expected[static_cast<std::size_t>(i)], constant[i]);
  EXPECT_GT(expected[5], 5.0 + 0.5 * 2.0 + 0.02);  // the ramp slows the last note down
  const std::vector<double> onsets = Onsets(RenderPeaks(bytes));
  ASSERT_EQ(onsets.size(), expected.size()) << "font: " << BRUMAPHON_SOUNDFONT;
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(onsets[i], expected[i], 0.03) << i;
}
