#include "music/MidiFile.h"

#include <algorithm>
#include <iterator>
#include <map>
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
  int channel = 0;
  for (int c = 1; c < 16; ++c) {
    if (ChannelLastUse[c] < ChannelLastUse[channel]) channel = c;
  }
  ChannelProgram[channel] = program;
  ChannelLastUse[channel] = time;
  for (auto& track : Tracks) {
    track->Insert(new TMidiFileProgram(time, static_cast<std::uint8_t>(channel), static_cast<std::uint8_t>(program)));
  }
  return channel;
}

void TMidiFile::AddNote(const TMidiFileNoteOnOff* on, TMidiFileNoteOnOff* end) { NoteEnds[on] = end; }

namespace {

struct TSpan {
  int On;
  int Off;
};
using TSpansByKey = std::map<int, std::vector<TSpan>>;

// A span of one list starts while a span of the other sounds.
bool SpansOverlap(const std::vector<TSpan>& a, const std::vector<TSpan>& b) {
  struct Entry {
    int On;
    int Off;
    bool FromA;
  };
  std::vector<Entry> entries;
  for (const TSpan& s : a) entries.push_back({s.On, s.Off, true});
  for (const TSpan& s : b) entries.push_back({s.On, s.Off, false});
  std::sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) { return x.On < y.On; });
  int endA = -1;  // the latest end of the spans begun before the current start
  int endB = -1;
  for (std::size_t begin = 0; begin < entries.size();) {
    std::size_t end = begin;
    while (end < entries.size() && entries[end].On == entries[begin].On) ++end;
    for (std::size_t i = begin; i < end; ++i)
      if ((entries[i].FromA ? endB : endA) > entries[i].On) return true;
    for (std::size_t i = begin; i < end; ++i) {
      int& latest = entries[i].FromA ? endA : endB;
      latest = std::max(latest, entries[i].Off);
    }
    begin = end;
  }
  return false;
}

bool KeysOverlap(const TSpansByKey& a, const TSpansByKey& b) {
  for (const auto& [key, spans] : b)
    if (auto it = a.find(key); it != a.end() && SpansOverlap(it->second, spans)) return true;
  return false;
}

}  // namespace

void TMidiFile::GiveSharingTracksOwnChannels() {
  std::vector<int> free;
  for (int c = 0; c < 16; ++c)
    if (ChannelProgram[c] == -1 && c != 9) free.push_back(c);
  std::map<int, TSpansByKey> placed;  // by channel: the notes of the tracks so far
  for (auto& track : Tracks) {
    std::map<int, TSpansByKey> own;  // by channel: the track's notes
    for (TMidiFileCommand* command = track->GetFirstCommand(); command != nullptr; command = command->Next)
      if (auto it = NoteEnds.find(command); it != NoteEnds.end()) {
        const auto* on = static_cast<const TMidiFileNoteOnOff*>(command);
        own[on->Channel][on->Key].push_back({on->Time, it->second->Time});
      }
    for (auto& [channel, keys] : own) {
      int target = channel;
      if (!free.empty() && KeysOverlap(placed[channel], keys)) {
        target = free.front();
        free.erase(free.begin());
        MoveTrackNotes(*track, channel, target);
      }
      for (auto& [key, spans] : keys) {
        std::vector<TSpan>& into = placed[target][key];
        into.insert(into.end(), spans.begin(), spans.end());
      }
    }
  }
}

void TMidiFile::MoveTrackNotes(TMidiFileTrack& track, int from, int to) {
  std::unordered_set<const TMidiFileCommand*> ends;
  for (const auto& [on, end] : NoteEnds) ends.insert(end);
  for (TMidiFileCommand* command = track.GetFirstCommand(); command != nullptr; command = command->Next) {
    if (NoteEnds.count(command) == 0 && ends.count(command) == 0) continue;
    auto* note = static_cast<TMidiFileNoteOnOff*>(command);
    if (note->Channel == from) note->Channel = static_cast<std::uint8_t>(to);
  }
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
  for (const auto& [on, end] : NoteEnds) noteOfEnd[end] = static_cast<const TMidiFileNoteOnOff*>(on);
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
          TMidiFileNoteOnOff* end = NoteEnds[earlier];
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
  NoteEnds.clear();
}
