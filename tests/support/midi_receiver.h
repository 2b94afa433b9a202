// What a General MIDI receiver hears of an exported model, and whether it
// hears every note whole: the tracks merged by time (the earlier track first
// at equal times), one key per channel, a note-on of a silent key strikes it,
// of a sounding key strikes it again, a note-off or a velocity-0 note-on ends
// it. A key that ends and is struck again on one tick sounds on.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "music/MidiFile.h"

// A note as the music gives it: its key, program, start and end tick.
struct ExpectedMidiNote {
  int key, program, on, off;
};

inline std::ostream& operator<<(std::ostream& out, const ExpectedMidiNote& n) {
  return out << "key " << n.key << " program " << n.program << " " << n.on << "-" << n.off;
}

// Empty when the receiver hears every note and nothing else: each note is
// struck at its start on a channel other than 9 with its program, its key
// sounds on to the note's end or later, and a key that sounds stops where
// one of the notes struck while it sounded ends, and no later than the last.
// With exact, each note's own end is heard too: its key stops there or is
// struck again there. Else what the receiver hears wrong.
inline std::string MidiNotesNotHeardWhole(const TMidiFile& model, const std::vector<ExpectedMidiNote>& notes,
                                          bool exact = false) {
  struct Sound {
    int channel, key, on, off;
    std::vector<int> strikes;  // ticks
  };
  struct Merged {
    int time, track, order;
    const TMidiFileCommand* command;
  };
  std::vector<Merged> merged;
  for (int t = 0; t < model.TrackCount; ++t) {
    int order = 0;
    for (const TMidiFileCommand* c = model.GetTrack(t)->GetFirstCommand(); c; c = c->Next)
      merged.push_back({c->Time, t, order++, c});
  }
  std::sort(merged.begin(), merged.end(), [](const Merged& x, const Merged& y) {
    return std::tie(x.time, x.track, x.order) < std::tie(y.time, y.track, y.order);
  });
  std::ostringstream wrong;
  int program[16];
  std::fill(std::begin(program), std::end(program), -1);
  std::vector<Sound> sounds;
  std::map<std::pair<int, int>, std::size_t> lastSound;  // by channel and key
  using Group = std::tuple<int, int, int>;               // key, program, start
  std::map<Group, std::vector<std::size_t>> struck;      // the sounds of the strikes
  for (const Merged& m : merged) {
    if (m.command->Kind == midiProgram) {
      const auto* p = static_cast<const TMidiFileProgram*>(m.command);
      program[p->Channel] = p->ProgramNumber;
    }
    if (m.command->Kind != midiNoteOn && m.command->Kind != midiNoteOff) continue;
    const auto* n = static_cast<const TMidiFileNoteOnOff*>(m.command);
    if (n->Channel == midiDrumChannel) wrong << "a note event on channel 9 at " << m.time << "\n";
    const auto last = lastSound.find({n->Channel, n->Key});
    Sound* sound = last == lastSound.end() ? nullptr : &sounds[last->second];
    if (n->NoteOn != 0 && n->Velocity > 0) {
      if (sound != nullptr && (sound->off < 0 || sound->off == m.time)) {
        sound->off = -1;  // struck again
      } else {
        lastSound[{n->Channel, n->Key}] = sounds.size();
        sounds.push_back({n->Channel, n->Key, m.time, -1, {}});
        sound = &sounds.back();
      }
      sound->strikes.push_back(m.time);
      struck[{n->Key, program[n->Channel], m.time}].push_back(static_cast<std::size_t>(sound - sounds.data()));
    } else if (sound != nullptr && sound->off < 0) {
      sound->off = m.time;
    }
  }
  std::map<Group, std::vector<int>> ends;  // of the notes, by key, program and start
  for (const ExpectedMidiNote& n : notes) ends[{n.key, n.program, n.on}].push_back(n.off);
  auto describe = [](const Group& g) {
    std::ostringstream out;
    out << "key " << std::get<0>(g) << " program " << std::get<1>(g) << " at " << std::get<2>(g);
    return out.str();
  };
  for (const Sound& s : sounds)
    if (s.off < 0) wrong << "key " << s.key << " on channel " << s.channel << " struck at " << s.on << " never ends\n";
  // Per sound: the latest end of the notes that may have struck it.
  std::vector<int> latest(sounds.size(), -1);
  std::vector<std::vector<int>> mayEnd(sounds.size());
  for (auto& entry : ends) {
    const Group& group = entry.first;
    std::vector<int>& offs = entry.second;
    std::sort(offs.begin(), offs.end());
    const auto it = struck.find(group);
    const std::size_t heard = it == struck.end() ? 0 : it->second.size();
    if (heard != offs.size()) {
      wrong << describe(group) << ": " << heard << " strikes heard for " << offs.size() << " notes\n";
      continue;
    }
    // Each note takes a strike whose key sounds on to the note's end (with
    // exact: stops or is struck again there); of equal starts any such.
    const std::vector<std::size_t>& strikes = it->second;
    auto fits = [&](int off, const Sound& s) {
      return s.off >= off && (!exact || s.off == off || std::binary_search(s.strikes.begin(), s.strikes.end(), off));
    };
    std::vector<int> noteOfStrike(strikes.size(), -1);
    std::vector<bool> seen;
    const std::function<bool(std::size_t)> place = [&](std::size_t note) {
      for (std::size_t k = 0; k < strikes.size(); ++k) {
        if (seen[k] || !fits(offs[note], sounds[strikes[k]])) continue;
        seen[k] = true;
        if (noteOfStrike[k] < 0 || place(static_cast<std::size_t>(noteOfStrike[k]))) {
          noteOfStrike[k] = static_cast<int>(note);
          return true;
        }
      }
      return false;
    };
    for (std::size_t i = 0; i < offs.size(); ++i) {
      seen.assign(strikes.size(), false);
      if (place(i)) continue;
      wrong << describe(group) << ": a note to " << offs[i] << " is heard to";
      for (std::size_t k : strikes) wrong << " " << sounds[k].off << " (channel " << sounds[k].channel << ")";
      wrong << "\n";
    }
    for (std::size_t k : strikes) {
      latest[k] = std::max(latest[k], offs.back());
      mayEnd[k].insert(mayEnd[k].end(), offs.begin(), offs.end());
    }
  }
  for (const auto& [group, sounded] : struck)
    if (ends.count(group) == 0) wrong << describe(group) << ": struck for no note\n";
  for (std::size_t i = 0; i < sounds.size(); ++i) {
    const Sound& s = sounds[i];
    if (s.off < 0 || latest[i] < 0) continue;
    if (s.off > latest[i] || std::find(mayEnd[i].begin(), mayEnd[i].end(), s.off) == mayEnd[i].end())
      wrong << "key " << s.key << " on channel " << s.channel << " sounds from " << s.on << " to " << s.off
            << ", where none of its notes ends\n";
  }
  return wrong.str();
}
