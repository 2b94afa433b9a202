#include "music/MidiFile.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <map>
#include <tuple>
#include <unordered_set>
#include <utility>
#include <vector>

#include "foundation/Fundamenteel/DeleteChain.h"

bool IsSameRunningStatus(const TMidiFileCommand* command, const TMidiFileCommand* previous) {
  if (previous == nullptr) return false;
  const std::uint8_t status = command->GetStatusByte();
  return status != midiMetaStatus && previous->GetStatusByte() != midiMetaStatus &&
         status == previous->GetStatusByte();
}

// ---- Meta events ----

bool TMidiFileEndOfTrack::Write(TMidiByteOutput& out, bool, std::string&) const {
  out.Byte(0xFF);
  out.Byte(0x2F);
  out.Byte(0x00);
  return true;
}

bool TMidiKeySignature::Write(TMidiByteOutput& out, bool, std::string&) const {
  out.Byte(0xFF);
  out.Byte(0x59);
  out.Byte(0x02);
  out.Byte(SharpsFlats);
  out.Byte(MinorKey);
  return true;
}

bool TMidiTempo::Write(TMidiByteOutput& out, bool, std::string& error) const {
  if (MicrosecondsPerQuarter < 0 || MicrosecondsPerQuarter > 0xFFFFFF) {
    error = "MIDI tempo " + std::to_string(MicrosecondsPerQuarter) + " is outside 0 to 16777215.";
    return false;
  }
  out.Byte(0xFF);
  out.Byte(0x51);
  out.Byte(0x03);
  out.Bits24(static_cast<std::uint32_t>(MicrosecondsPerQuarter));
  return true;
}

bool TMidiFileComBar::Write(TMidiByteOutput& out, bool, std::string&) const {
  out.Byte(0xFF);
  out.Byte(0x58);
  out.Byte(0x04);
  out.Byte(BarCount);
  out.Byte(BarBroker);
  out.Byte(ClockCountPerClick);
  out.Byte(Count32PerQuarter);
  return true;
}

int TMidiSeqTrackName::GetSize(bool) const {
  return 3 + static_cast<int>(std::min(Name.size(), midiMaxNameLength));
}

bool TMidiSeqTrackName::Write(TMidiByteOutput& out, bool, std::string&) const {
  out.Byte(0xFF);
  out.Byte(0x03);
  out.Text(Name.substr(0, midiMaxNameLength));
  return true;
}

// ---- Channel messages ----

void TMidiChannelCommand::WriteStatus(TMidiByteOutput& out, bool runningStatus) const {
  if (!runningStatus) out.Byte(GetStatusByte());
}

bool TMidiFileProgram::Write(TMidiByteOutput& out, bool runningStatus, std::string&) const {
  WriteStatus(out, runningStatus);
  out.Byte(ProgramNumber);
  return true;
}

bool TMidiParameter::Write(TMidiByteOutput& out, bool runningStatus, std::string&) const {
  WriteStatus(out, runningStatus);
  out.Byte(Parameter);
  out.Byte(Setting);
  return true;
}

bool TMidiFileNoteOnOff::Write(TMidiByteOutput& out, bool runningStatus, std::string&) const {
  WriteStatus(out, runningStatus);
  out.Byte(Key);
  out.Byte(Velocity);
  return true;
}

bool TMidiKeyPressure::Write(TMidiByteOutput& out, bool runningStatus, std::string&) const {
  WriteStatus(out, runningStatus);
  out.Byte(Pitch);
  out.Byte(Pressure);
  return true;
}

bool TMidiPitchWheel::Write(TMidiByteOutput& out, bool runningStatus, std::string&) const {
  WriteStatus(out, runningStatus);
  out.Byte(static_cast<std::uint8_t>(WheelSetting & 0x7F));
  out.Byte(static_cast<std::uint8_t>((WheelSetting >> 7) & 0x7F));
  return true;
}

// ---- Track ----

TMidiFileTrack::~TMidiFileTrack() { DeleteChain(FirstCommand, &TMidiFileCommand::Next); }

void TMidiFileTrack::Link(TMidiFileCommand* place, TMidiFileCommand* command) {
  if (place == nullptr) {
    command->Next = FirstCommand;
    FirstCommand = command;
  } else {
    command->Next = place->Next;
    place->Next = command;
  }
  if (command->Next == nullptr) LastCommand = command;
  if (!InTimeOrder) return;
  const TMidiFileCommand* next = command->Next;
  if ((place != nullptr && place->Time > command->Time) || (next != nullptr && next->Time < command->Time)) {
    // From now on the track is only walked.
    InTimeOrder = false;
    LastAtTime.clear();
    return;
  }
  if (next == nullptr) {
    // At the end of the list: the greatest time, so the hint makes this constant time.
    LastAtTime.insert_or_assign(LastAtTime.end(), command->Time, command);
  } else if (next->Time != command->Time) {
    LastAtTime[command->Time] = command;
  }
}

TMidiFileCommand* TMidiFileTrack::FindPlace(TMidiFileCommand* from, int time) {
  if (InTimeOrder && from->Time <= time && LastCommand->Time <= time) return LastCommand;
  if (InTimeOrder && from->Time <= time) {
    // In a list in time order the walk ends on the last command of the
    // greatest time not above time; from's own time is such a time.
    auto it = LastAtTime.upper_bound(time);
    return std::prev(it)->second;
  }
  TMidiFileCommand* current = from;
  while (current->Next != nullptr && current->Next->Time <= time) current = current->Next;
  return current;
}

void TMidiFileTrack::Insert(TMidiFileCommand* command) {
  Link(FirstCommand == nullptr ? nullptr : FindPlace(FirstCommand, command->Time), command);
}

void TMidiFileTrack::InsertAfter(TMidiFileCommand* from, TMidiFileCommand* command) {
  Link(FindPlace(from, command->Time), command);
}

void TMidiFileTrack::Append(TMidiFileCommand* command) { Link(LastCommand, command); }

void TMidiFileTrack::AddTrackName(const std::string& text) { Insert(new TMidiSeqTrackName(0, text)); }

void TMidiFileTrack::InitWithBar(std::uint8_t barCount, std::uint8_t barBroker, std::uint8_t clockCountPerClick,
                                 std::uint8_t count32PerQuarter) {
  Link(nullptr, new TMidiFileComBar(0, barCount, barBroker, clockCountPerClick, count32PerQuarter));
}

void TMidiFileTrack::AppendEndOfTrack() {
  Append(new TMidiFileEndOfTrack(LastCommand != nullptr ? LastCommand->Time : 0));
}

void TMidiFileTrack::Relink(const std::vector<TMidiFileCommand*>& commands) {
  FirstCommand = nullptr;
  LastCommand = nullptr;
  LastAtTime.clear();
  InTimeOrder = true;
  for (TMidiFileCommand* command : commands) {
    command->Next = nullptr;
    Link(LastCommand, command);
  }
}

// ---- File ----

TMidiFile::TMidiFile(std::vector<std::unique_ptr<TMidiFileTrack>> tracks)
    : Tracks(std::move(tracks)), TrackCount(static_cast<int>(Tracks.size())) {
  for (int c = 0; c < 16; ++c) {
    ChannelLastUse[c] = -1;
    ChannelProgram[c] = -1;
  }
}

int TMidiFile::AllocateChannel(int program, int time) {
  for (int c = 0; c < 16; ++c) {
    if (ChannelProgram[c] == program) {
      ChannelLastUse[c] = time;
      return c;
    }
  }
  int channel = -1;
  for (int c = 0; c < 16; ++c) {
    if (c == midiDrumChannel) continue;
    if (channel < 0 || ChannelLastUse[c] < ChannelLastUse[channel]) channel = c;
  }
  ChannelProgram[channel] = program;
  ChannelLastUse[channel] = time;
  for (auto& track : Tracks) {
    track->Insert(new TMidiFileProgram(time, static_cast<std::uint8_t>(channel), static_cast<std::uint8_t>(program)));
  }
  return channel;
}

void TMidiFile::QueueNote(TMidiFileTrack* track, int program, int start, int end, std::uint8_t key,
                          std::uint8_t velocity) {
  Queued.push_back({track, program, start, end, key, velocity});
}

void TMidiFile::WriteQueuedNotes() {
  std::stable_sort(Queued.begin(), Queued.end(),
                   [](const TQueuedNote& x, const TQueuedNote& y) { return x.Start < y.Start; });
  NoteEnds.reserve(NoteEnds.size() + Queued.size());
  for (const TQueuedNote& note : Queued) {
    const auto channel = static_cast<std::uint8_t>(AllocateChannel(note.Program, note.Start));
    auto* on = new TMidiFileNoteOnOff(note.Start, 1, channel, note.Key, note.Velocity);
    note.Track->Insert(on);
    auto* end = new TMidiFileNoteOnOff(note.End, 1, channel, note.Key, 0);
    note.Track->InsertAfter(on, end);
    AddNote(on, end);
  }
  Queued.clear();
  Queued.shrink_to_fit();
}

void TMidiFile::AddNote(const TMidiFileNoteOnOff* on, TMidiFileNoteOnOff* end) { NoteEnds[on] = {end, end->Time}; }

namespace {

struct TSpan {
  int On;
  int Off;
};
using TSpansByKey = std::map<int, std::vector<TSpan>>;

// Whether a receiver that merges the tracks, the earlier track's events first
// where times are equal, could end a note of one list while a note of the
// other still sounds on the key: a note starts while one of the other list
// sounds, two notes start together and end apart, or a note of the later
// list ends on the tick where one of the earlier list starts. Notes that
// start and end together, or follow each other, do not clash.
bool SpansClash(std::vector<TSpan>& earlier, const std::vector<TSpan>& later) {
  std::sort(earlier.begin(), earlier.end(), [](const TSpan& x, const TSpan& y) { return x.On < y.On; });
  std::vector<int> latestOff;  // the latest end of the spans up to each one
  latestOff.reserve(earlier.size());
  for (const TSpan& s : earlier) latestOff.push_back(latestOff.empty() ? s.Off : std::max(latestOff.back(), s.Off));
  for (const TSpan& b : later) {
    auto it = std::lower_bound(earlier.begin(), earlier.end(), b.On, [](const TSpan& s, int on) { return s.On < on; });
    const auto index = static_cast<std::size_t>(it - earlier.begin());
    if (index > 0 && latestOff[index - 1] > b.On) return true;
    for (; it != earlier.end() && it->On == b.On; ++it)
      if (it->Off != b.Off) return true;
    if (it != earlier.end() && it->On <= b.Off) return true;
  }
  return false;
}

}  // namespace

std::vector<TMidiFile::TWrittenNote> TMidiFile::NotesOfTrack(const TMidiFileTrack& track) const {
  std::vector<TWrittenNote> notes;
  for (TMidiFileCommand* command = track.GetFirstCommand(); command != nullptr; command = command->Next)
    if (auto it = NoteEnds.find(command); it != NoteEnds.end())
      notes.push_back({static_cast<TMidiFileNoteOnOff*>(command), it->second.Command});
  return notes;
}

void TMidiFile::GiveSharingTracksOwnChannels() {
  std::vector<int> free;
  for (int c = 0; c < 16; ++c)
    if (ChannelProgram[c] == -1 && c != midiDrumChannel) free.push_back(c);
  auto take = [&free](int& channel) {
    if (free.empty()) return false;
    channel = free.front();
    free.erase(free.begin());
    return true;
  };
  KeysMayOverlap = false;
  std::map<int, TSpansByKey> placed;  // by channel: the notes of the tracks so far
  for (auto& track : Tracks) {
    std::map<int, std::vector<TWrittenNote>> own;  // by channel: the track's notes
    for (const TWrittenNote& note : NotesOfTrack(*track)) own[note.On->Channel].push_back(note);
    for (auto& [channel, notes] : own) {
      TSpansByKey keys;
      for (const TWrittenNote& note : notes) keys[note.On->Key].push_back({note.On->Time, note.End->Time});
      bool clash = false;
      TSpansByKey& before = placed[channel];
      for (auto& [key, spans] : keys)
        if (auto it = before.find(key); it != before.end() && SpansClash(it->second, spans)) {
          clash = true;
          break;
        }
      int target = channel;
      if (clash && take(target)) {
        MirrorPrograms(channel, target);
        for (const TWrittenNote& note : notes) SetChannel(note, target);
      } else if (clash) {
        KeysMayOverlap = true;
      }
      // Notes of one key that a receiver would end early: each on the first
      // lane where it follows the key's notes so far, lane 0 the channel.
      // The notes in order of key, start and end (times take 28 bits, keys 8).
      std::vector<std::pair<std::uint64_t, std::size_t>> order;
      order.reserve(notes.size());
      for (std::size_t i = 0; i < notes.size(); ++i) {
        const TWrittenNote& note = notes[i];
        order.emplace_back(std::uint64_t{note.On->Key} << 56 | (std::uint64_t(note.On->Time) & 0xFFFFFFF) << 28 |
                               (std::uint64_t(note.End->Time) & 0xFFFFFFF),
                           i);
      }
      std::sort(order.begin(), order.end());
      std::vector<int> lanes;      // the channels of lanes 1, 2, ...
      std::vector<TSpan> laneLast;  // per lane: the last note of the key on it
      for (std::size_t i = 0; i < order.size(); ++i) {
        const TWrittenNote& note = notes[order[i].second];
        if (i == 0 || order[i].first >> 56 != order[i - 1].first >> 56) laneLast.clear();
        const TSpan span{note.On->Time, note.End->Time};
        // The key sounds on where the note starts later and ends no earlier, or is the same strike.
        std::size_t lane = 0;
        while (lane < laneLast.size() && !(span.On > laneLast[lane].On && span.Off >= laneLast[lane].Off) &&
               !(span.On == laneLast[lane].On && span.Off == laneLast[lane].Off))
          ++lane;
        if (lane > lanes.size()) {
          int channel = 0;
          if (!take(channel)) {
            KeysMayOverlap = true;  // no channel left: the note stays
            continue;
          }
          MirrorPrograms(target, channel);
          lanes.push_back(channel);
        }
        if (lane == laneLast.size()) laneLast.push_back(span);
        laneLast[lane] = span;
        if (lane > 0) SetChannel(note, lanes[lane - 1]);
      }
      for (const TWrittenNote& note : notes)
        placed[note.On->Channel][note.On->Key].push_back({note.On->Time, note.End->Time});
    }
  }
}

void TMidiFile::SetChannel(const TWrittenNote& note, int channel) {
  note.On->Channel = static_cast<std::uint8_t>(channel);
  note.End->Channel = static_cast<std::uint8_t>(channel);
}

void TMidiFile::MirrorPrograms(int from, int to) {
  // The new channel plays what the old one plays: a program change of it
  // right behind each of the old channel's, in every track.
  ChannelProgram[to] = ChannelProgram[from];
  for (auto& t : Tracks) {
    std::vector<TMidiFileCommand*> order;
    for (TMidiFileCommand* command = t->GetFirstCommand(); command != nullptr; command = command->Next) {
      order.push_back(command);
      if (command->Kind != midiProgram) continue;
      const auto* program = static_cast<const TMidiFileProgram*>(command);
      if (program->Channel == from)
        order.push_back(new TMidiFileProgram(program->Time, static_cast<std::uint8_t>(to), program->ProgramNumber));
    }
    t->Relink(order);
  }
}

void TMidiFile::EndNotesBeforeTheirKeyAgain() {
  std::unordered_map<const TMidiFileCommand*, const TMidiFileNoteOnOff*> noteOfEnd;
  for (const auto& [on, end] : NoteEnds) noteOfEnd[end.Command] = static_cast<const TMidiFileNoteOnOff*>(on);
  for (auto& track : Tracks) {
    // By channel and key, the note-ons whose end is still to come.
    std::unordered_map<int, std::vector<const TMidiFileNoteOnOff*>> sounding;
    std::unordered_set<const TMidiFileCommand*> endedEarlier;
    std::vector<TMidiFileCommand*> order;
    for (TMidiFileCommand* command = track->GetFirstCommand(); command != nullptr; command = command->Next) {
      if (endedEarlier.count(command) > 0) continue;
      if (NoteEnds.count(command) > 0) {
        const auto* on = static_cast<const TMidiFileNoteOnOff*>(command);
        std::vector<const TMidiFileNoteOnOff*>& notes = sounding[on->Channel * 128 + on->Key];
        std::erase_if(notes, [&](const TMidiFileNoteOnOff* earlier) {
          if (earlier->Time == on->Time) return false;
          TMidiFileNoteOnOff* end = NoteEnds[earlier].Command;
          end->Time = on->Time;
          order.push_back(end);
          endedEarlier.insert(end);
          return true;
        });
        notes.push_back(on);
      } else if (auto it = noteOfEnd.find(command); it != noteOfEnd.end()) {
        std::erase(sounding[it->second->Channel * 128 + it->second->Key], it->second);
      }
      order.push_back(command);
    }
    if (!endedEarlier.empty()) track->Relink(order);
  }
  if (KeysMayOverlap) HoldKeysUntilTheirLastNoteEnds();
  NoteEnds.clear();
}

void TMidiFile::HoldKeysUntilTheirLastNoteEnds() {
  struct TEvent {
    int Sound;  // channel * 128 + key
    int Time;
    int Track;
    int Order;  // in its track
    TMidiFileNoteOnOff* Command;
    int Until;  // where a note-on that strikes its key ends as written; -1 for an end
  };
  // The note events are the export's: each a note-on or the end of one. A
  // note-on of velocity 0 ends its key, as a receiver takes it.
  std::vector<TEvent> events;
  events.reserve(2 * NoteEnds.size());
  for (int t = 0; t < TrackCount; ++t) {
    int order = 0;
    for (TMidiFileCommand* command = GetTrack(t)->GetFirstCommand(); command != nullptr; command = command->Next) {
      ++order;
      if (command->Kind != midiNoteOn && command->Kind != midiNoteOff) continue;
      auto* note = static_cast<TMidiFileNoteOnOff*>(command);
      int until = -1;
      if (note->NoteOn != 0 && note->Velocity > 0)
        if (const auto it = NoteEnds.find(command); it != NoteEnds.end()) until = it->second.Time;
      events.push_back({note->Channel * 128 + note->Key, note->Time, t, order, note, until});
    }
  }
  // The order in which a receiver that merges the tracks meets them.
  std::sort(events.begin(), events.end(), [](const TEvent& x, const TEvent& y) {
    return std::tuple(x.Sound, x.Time, x.Track, x.Order) < std::tuple(y.Sound, y.Time, y.Track, y.Order);
  });
  // By track: the ends that move to a later time.
  std::map<int, std::vector<TMidiFileNoteOnOff*>> moved;
  std::vector<const TEvent*> waiting;  // ends held back until the key's last note ends
  int holdUntil = std::numeric_limits<int>::min();  // the last end of the notes struck while the key sounds
  const auto release = [&](int time) {
    for (const TEvent* e : waiting) {
      e->Command->Time = time;
      moved[e->Track].push_back(e->Command);
    }
    waiting.clear();
  };
  for (std::size_t begin = 0; begin < events.size();) {
    const int sound = events[begin].Sound;
    const int time = events[begin].Time;
    if (begin > 0 && sound != events[begin - 1].Sound) {
      release(holdUntil);
      holdUntil = std::numeric_limits<int>::min();
    }
    // No event of the key between the last note's end and this tick.
    if (!waiting.empty() && holdUntil < time) release(holdUntil);
    std::size_t end = begin;
    std::size_t afterLastOn = begin;
    for (; end < events.size() && events[end].Sound == sound && events[end].Time == time; ++end) {
      if (events[end].Until < 0) continue;
      afterLastOn = end + 1;
      holdUntil = std::max(holdUntil, events[end].Until);
    }
    if (holdUntil > time) {
      // The ends after the tick's last note-on would leave the key silent
      // while a note struck on it has yet to end.
      for (std::size_t i = afterLastOn; i < end; ++i) waiting.push_back(&events[i]);
    } else {
      release(time);
    }
    begin = end;
  }
  release(holdUntil);
  for (auto& [t, later] : moved) {
    std::stable_sort(later.begin(), later.end(),
                     [](const TMidiFileCommand* x, const TMidiFileCommand* y) { return x->Time < y->Time; });
    const std::unordered_set<const TMidiFileCommand*> movedSet(later.begin(), later.end());
    std::vector<TMidiFileCommand*> order;
    auto next = later.begin();
    for (TMidiFileCommand* command = GetTrack(t)->GetFirstCommand(); command != nullptr; command = command->Next) {
      if (movedSet.count(command) > 0) continue;
      // A moved end follows every command of its time, as Insert places it.
      for (; next != later.end() && (*next)->Time < command->Time; ++next) order.push_back(*next);
      order.push_back(command);
    }
    order.insert(order.end(), next, later.end());
    GetTrack(t)->Relink(order);
  }
}
