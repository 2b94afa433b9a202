// A Standard MIDI File held in memory: tracks of time-ordered events
// ("commands") with absolute times in ticks, and the channel bookkeeping that
// the MIDI export uses to give every program a channel. The reader fills a
// model from a file, the writer writes one out, the export builds one from
// music.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "music/MidiByteOutput.h"

enum MidiFileCommandKind : std::uint8_t {
  midiEndOfTrack = 1,
  midiKeySignature = 2,
  midiTempo = 3,
  midiBar = 4,
  midiTrackName = 5,
  midiProgram = 6,
  midiParameter = 7,
  midiNoteOn = 8,
  midiNoteOff = 9,
  midiKeyPressure = 10,
  midiPitchWheel = 11,
};

// Status byte of every meta event.
constexpr std::uint8_t midiMetaStatus = 0xFF;
// The channel that General MIDI plays as drums (channel 10 counted from 1).
constexpr int midiDrumChannel = 9;
// The longest track name a file holds: its length is written in one byte below 128.
constexpr std::size_t midiMaxNameLength = 127;

class TMidiFileCommand {
 public:
  TMidiFileCommand(std::uint8_t kind, int time) : Kind(kind), Time(time) {}
  virtual ~TMidiFileCommand() = default;
  TMidiFileCommand(const TMidiFileCommand&) = delete;
  TMidiFileCommand& operator=(const TMidiFileCommand&) = delete;

  // Bytes of the event after its delta time; under running status without the status byte.
  virtual int GetSize(bool runningStatus) const = 0;
  // 255 for meta events, else the channel message's status byte.
  virtual std::uint8_t GetStatusByte() const = 0;
  // The event without its delta time. False with a text when a value does not fit the file.
  virtual bool Write(TMidiByteOutput& out, bool runningStatus, std::string& error) const = 0;

  std::uint8_t Kind;
  TMidiFileCommand* Next = nullptr;
  int Time;
};

// True when the command may leave out its status byte after previous: both are
// channel messages with the same status byte. A meta event neither uses
// running status nor lets the next event use it.
bool IsSameRunningStatus(const TMidiFileCommand* command, const TMidiFileCommand* previous);

class TMidiFileEndOfTrack : public TMidiFileCommand {
 public:
  explicit TMidiFileEndOfTrack(int time) : TMidiFileCommand(midiEndOfTrack, time) {}
  int GetSize(bool) const override { return 3; }
  std::uint8_t GetStatusByte() const override { return midiMetaStatus; }
  bool Write(TMidiByteOutput& out, bool runningStatus, std::string& error) const override;
};

class TMidiKeySignature : public TMidiFileCommand {
 public:
  TMidiKeySignature(int time, std::uint8_t sharpsFlats, std::uint8_t minorKey)
      : TMidiFileCommand(midiKeySignature, time), SharpsFlats(sharpsFlats), MinorKey(minorKey) {}
  int GetSize(bool) const override { return 5; }
  std::uint8_t GetStatusByte() const override { return midiMetaStatus; }
  bool Write(TMidiByteOutput& out, bool runningStatus, std::string& error) const override;
  std::uint8_t SharpsFlats;
  std::uint8_t MinorKey;
};

class TMidiTempo : public TMidiFileCommand {
 public:
  TMidiTempo(int time, int microsecondsPerQuarter)
      : TMidiFileCommand(midiTempo, time), MicrosecondsPerQuarter(microsecondsPerQuarter) {}
  int GetSize(bool) const override { return 6; }
  std::uint8_t GetStatusByte() const override { return midiMetaStatus; }
  // Fails for a value that 24 bits do not hold.
  bool Write(TMidiByteOutput& out, bool runningStatus, std::string& error) const override;
  int MicrosecondsPerQuarter;
};

class TMidiFileComBar : public TMidiFileCommand {
 public:
  TMidiFileComBar(int time, std::uint8_t barCount, std::uint8_t barBroker, std::uint8_t clockCountPerClick,
                  std::uint8_t count32PerQuarter)
      : TMidiFileCommand(midiBar, time),
        BarCount(barCount),
        BarBroker(barBroker),
        ClockCountPerClick(clockCountPerClick),
        Count32PerQuarter(count32PerQuarter) {}
  int GetSize(bool) const override { return 7; }
  std::uint8_t GetStatusByte() const override { return midiMetaStatus; }
  bool Write(TMidiByteOutput& out, bool runningStatus, std::string& error) const override;
  std::uint8_t BarCount;
  std::uint8_t BarBroker;
  std::uint8_t ClockCountPerClick;
  std::uint8_t Count32PerQuarter;
};

class TMidiSeqTrackName : public TMidiFileCommand {
 public:
  TMidiSeqTrackName(int time, const std::string& name) : TMidiFileCommand(midiTrackName, time), Name(name) {}
  // A longer name is written cut to its first 127 characters.
  int GetSize(bool) const override;
  std::uint8_t GetStatusByte() const override { return midiMetaStatus; }
  bool Write(TMidiByteOutput& out, bool runningStatus, std::string& error) const override;
  std::string Name;
};

// Channel messages: the status byte is the message's high part plus the channel (0 to 15).
class TMidiChannelCommand : public TMidiFileCommand {
 public:
  TMidiChannelCommand(std::uint8_t kind, int time, std::uint8_t channel)
      : TMidiFileCommand(kind, time), Channel(channel) {}
  std::uint8_t Channel;

 protected:
  // The status byte unless running status leaves it out.
  void WriteStatus(TMidiByteOutput& out, bool runningStatus) const;
};

class TMidiFileProgram : public TMidiChannelCommand {
 public:
  TMidiFileProgram(int time, std::uint8_t channel, std::uint8_t programNumber)
      : TMidiChannelCommand(midiProgram, time, channel), ProgramNumber(programNumber) {}
  int GetSize(bool runningStatus) const override { return runningStatus ? 1 : 2; }
  std::uint8_t GetStatusByte() const override { return static_cast<std::uint8_t>(0xC0 + (Channel & 0x0F)); }
  bool Write(TMidiByteOutput& out, bool runningStatus, std::string& error) const override;
  std::uint8_t ProgramNumber;
};

class TMidiParameter : public TMidiChannelCommand {
 public:
  TMidiParameter(int time, std::uint8_t channel, std::uint8_t parameter, std::uint8_t setting)
      : TMidiChannelCommand(midiParameter, time, channel), Parameter(parameter), Setting(setting) {}
  int GetSize(bool runningStatus) const override { return runningStatus ? 2 : 3; }
  std::uint8_t GetStatusByte() const override { return static_cast<std::uint8_t>(0xB0 + (Channel & 0x0F)); }
  bool Write(TMidiByteOutput& out, bool runningStatus, std::string& error) const override;
  std::uint8_t Parameter;
  std::uint8_t Setting;
};

// A note-on (NoteOn 1, kind 8) or note-off (NoteOn 0, kind 9). A note-on with
// velocity 0 ends a note as players read it, but stays a note-on here.
class TMidiFileNoteOnOff : public TMidiChannelCommand {
 public:
  TMidiFileNoteOnOff(int time, std::uint8_t noteOn, std::uint8_t channel, std::uint8_t key, std::uint8_t velocity)
      : TMidiChannelCommand(noteOn ? midiNoteOn : midiNoteOff, time, channel),
        NoteOn(noteOn),
        Key(key),
        Velocity(velocity) {}
  int GetSize(bool runningStatus) const override { return runningStatus ? 2 : 3; }
  std::uint8_t GetStatusByte() const override {
    return static_cast<std::uint8_t>((NoteOn ? 0x90 : 0x80) + (Channel & 0x0F));
  }
  bool Write(TMidiByteOutput& out, bool runningStatus, std::string& error) const override;
  std::uint8_t NoteOn;
  std::uint8_t Key;
  std::uint8_t Velocity;
};

class TMidiKeyPressure : public TMidiChannelCommand {
 public:
  TMidiKeyPressure(int time, std::uint8_t channel, std::uint8_t pitch, std::uint8_t pressure)
      : TMidiChannelCommand(midiKeyPressure, time, channel), Pitch(pitch), Pressure(pressure) {}
  int GetSize(bool runningStatus) const override { return runningStatus ? 2 : 3; }
  std::uint8_t GetStatusByte() const override { return static_cast<std::uint8_t>(0xA0 + (Channel & 0x0F)); }
  bool Write(TMidiByteOutput& out, bool runningStatus, std::string& error) const override;
  std::uint8_t Pitch;
  std::uint8_t Pressure;
};

class TMidiPitchWheel : public TMidiChannelCommand {
 public:
  // wheelSetting: the 14-bit value, 0x2000 for the wheel at rest.
  TMidiPitchWheel(int time, std::uint8_t channel, std::uint16_t wheelSetting)
      : TMidiChannelCommand(midiPitchWheel, time, channel), WheelSetting(wheelSetting) {}
  int GetSize(bool runningStatus) const override { return runningStatus ? 2 : 3; }
  std::uint8_t GetStatusByte() const override { return static_cast<std::uint8_t>(0xE0 + (Channel & 0x0F)); }
  bool Write(TMidiByteOutput& out, bool runningStatus, std::string& error) const override;
  std::uint16_t WheelSetting;
};

class TMidiFileTrack {
 public:
  TMidiFileTrack() = default;
  ~TMidiFileTrack();
  TMidiFileTrack(const TMidiFileTrack&) = delete;
  TMidiFileTrack& operator=(const TMidiFileTrack&) = delete;

  // Takes the command and places it after every command of the same or an
  // earlier time, walking from the first command, which always stays first
  // (commands of equal times keep the order of their insertion).
  void Insert(TMidiFileCommand* command);
  // The same walk, started at from (a command of this track): a note-off
  // follows its note-on and everything up to its own time after it.
  void InsertAfter(TMidiFileCommand* from, TMidiFileCommand* command);
  // Takes the command as the new last command, whatever its time (the reader keeps the file's order).
  void Append(TMidiFileCommand* command);
  // A track name event at time 0.
  void AddTrackName(const std::string& text);
  // A time signature at time 0 as the first command of the track.
  void InitWithBar(std::uint8_t barCount, std::uint8_t barBroker, std::uint8_t clockCountPerClick,
                   std::uint8_t count32PerQuarter);
  // The end-of-track after the last command, at its time (at 0 in an empty track).
  void AppendEndOfTrack();
  // The track holds the commands in this order from now on.
  void Relink(const std::vector<TMidiFileCommand*>& commands);

  TMidiFileCommand* GetFirstCommand() const { return FirstCommand; }
  TMidiFileCommand* GetLastCommand() const { return LastCommand; }

  std::string Name;

 private:
  // Puts command after place (null: at the head) and keeps the time index.
  void Link(TMidiFileCommand* place, TMidiFileCommand* command);
  // The command after which the walk from from places a command of this time.
  TMidiFileCommand* FindPlace(TMidiFileCommand* from, int time);

  TMidiFileCommand* FirstCommand = nullptr;
  TMidiFileCommand* LastCommand = nullptr;
  // While the list runs in time order from its first command, the last
  // command of each time: the place of a new command is found in it instead
  // of walking the list (an export inserts hundreds of thousands of events).
  std::map<int, TMidiFileCommand*> LastAtTime;
  bool InTimeOrder = true;
};

class TMidiFile {
 public:
  // Takes the tracks; every channel unused and without a program.
  explicit TMidiFile(std::vector<std::unique_ptr<TMidiFileTrack>> tracks);

  // The channel for a note of program starting at time: the program's own
  // channel when it has one (only its last use changes), else the channel
  // used longest ago (the lowest of equals), which is given the program by a
  // program change at time in every track. Channel 9, the drums of General
  // MIDI, is never given a program: fifteen programs take channels 0 to 8
  // and 10 to 15 in turn, and further ones take them over.
  int AllocateChannel(int program, int time);

  // A note for the track, of the program, from start to end (ticks), to be
  // written by WriteQueuedNotes.
  void QueueNote(TMidiFileTrack* track, int program, int start, int end, std::uint8_t key, std::uint8_t velocity);
  // Writes the queued notes in the order of their starts (notes of one start
  // in the order they came): each takes the channel of its program
  // (AllocateChannel) and becomes a note-on at its start and a velocity-0
  // note-on at its end, placed after the note-on. So the program change of
  // a channel comes before every note that it plays, in whatever order the
  // music gives its notes (a tuplet's members come before the notes that
  // other voices start within it).
  void WriteQueuedNotes();
  // Gives notes that a receiver which merges the tracks (the earlier
  // track's events first at equal times) would cut short a channel of
  // their own, one that no program uses, whose program changes follow
  // those of the shared channel:
  // - where a track's notes of a channel clash on a key with those of an
  //   earlier track (one starts while the other sounds, the two start
  //   together and end apart, or the later track's note ends on the tick
  //   where the earlier one starts), all the later track's notes of that
  //   channel;
  // - in a track, of the notes of one key on one channel, in the order of
  //   their starts (the shorter first at one start), each that would end
  //   the key while an earlier one has yet to end, or that starts together
  //   with one and ends apart: the first channel where it follows its key's
  //   notes so far, the track's channel or one given to the track for such
  //   notes. Notes that sound into the next of their key stay.
  // Channel 9 is never taken; where no channel is free the notes stay, and
  // EndNotesBeforeTheirKeyAgain keeps the key sounding for them. Files
  // without such notes stay as they are.
  void GiveSharingTracksOwnChannels();
  // In every track, a note that still sounds when a later note-on of its
  // channel and key comes ends right before that note-on instead of at its
  // own end, so that a receiver which ends a key at its first end plays
  // every note; notes that start together keep their ends. Then, where notes
  // of one channel and key still overlap (no channel was free for them), an
  // end that would leave the key silent while a note struck on it has yet
  // to end moves to where the last of those notes ends: every note sounds
  // at least its whole length. Nothing else changes. Forgets the notes.
  void EndNotesBeforeTheirKeyAgain();

  int GetTrackCount() const { return TrackCount; }
  TMidiFileTrack* GetTrack(int index) const { return Tracks[static_cast<std::size_t>(index)].get(); }

  std::vector<std::unique_ptr<TMidiFileTrack>> Tracks;
  int TrackCount;
  int ChannelLastUse[16];
  int ChannelProgram[16];

 private:
  struct TWrittenNote {
    TMidiFileNoteOnOff* On;
    TMidiFileNoteOnOff* End;
  };
  struct TQueuedNote {
    TMidiFileTrack* Track;
    int Program, Start, End;
    std::uint8_t Key, Velocity;
  };
  struct TNoteEnd {
    TMidiFileNoteOnOff* Command;
    int Time;  // where the note ends as written, when its end command moves
  };
  // A note written: its note-on and the velocity-0 note-on that ends it.
  void AddNote(const TMidiFileNoteOnOff* on, TMidiFileNoteOnOff* end);
  // The notes the export wrote into the track, in its order.
  std::vector<TWrittenNote> NotesOfTrack(const TMidiFileTrack& track) const;
  static void SetChannel(const TWrittenNote& note, int channel);
  // Channel to takes from's program changes, each right behind its own, in every track.
  void MirrorPrograms(int from, int to);
  // The second step of EndNotesBeforeTheirKeyAgain.
  void HoldKeysUntilTheirLastNoteEnds();

  std::vector<TQueuedNote> Queued;
  // Of the notes the export wrote: each note-on's end.
  std::unordered_map<const TMidiFileCommand*, TNoteEnd> NoteEnds;
  // Whether notes that a receiver would cut short may still share a channel
  // and key: false once GiveSharingTracksOwnChannels has found a channel for
  // every such note.
  bool KeysMayOverlap = true;
};
