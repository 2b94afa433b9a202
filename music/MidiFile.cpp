#include "music/MidiFile.h"

#include <algorithm>
#include <iterator>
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
