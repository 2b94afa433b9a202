// The MIDI export of music: the notes of a result tree, sent through the
// compound players of their note groups, become the note events of a MIDI
// model with one track per exported staff, a conductor track with the time
// signature and the tempo map, and a channel per program.
#pragma once

#include <string>

#include "music/MidiExportSources.h"

class TMidiFile;
class TMidiFileTrack;
class TNote;

// 256 ticks make a whole note: 64 per quarter note, as the file header says.
constexpr int midiTicksPerWholeNote = 256;

// Tempo events over the node into track 0: one per step of its tempo ramp,
// n = int((max(r, 1/r) - 1) * 100) steps (at least 1), r the ratio of its end
// and start tempos, each with the tempo at the middle of its step.
bool AddTempoSteps(const TMidiExportNode& node, TMidiFile& model, std::string& error);

// Every note of the node's single part whose note group has an item in the
// node, through that item's player into the track of the note's staff.
bool WriteNodeNotes(const TMidiExportNode& node, TMidiFile& model, std::string& error);

// The node and everything under it, children first, then the node itself:
// tempo steps and notes of every node that plays a single part.
bool ExportMidiNode(const TMidiExportNode& node, TMidiFile& model, std::string& error);

// The note through each one-player of the chain, the volume times the
// player's input volume factor.
bool WriteMidi(const TMidiExportPlayer& player, TMidiFile& model, TMidiFileTrack* track, const TNote& note,
               double positionStart, int pitchOffset, double volumeFactor, double freqFactor, std::string& error);

// One one-player: a MIDI player queues the note in the model (its note-on and
// velocity-0 note-on are written with all the others, in the order of their
// starts), a reference passes the note on to its player, other kinds write
// nothing.
bool WriteMidiNote(const TMidiOnePlayerView& onePlayer, TMidiFile& model, TMidiFileTrack* track, const TNote& note,
                   double positionStart, int pitchOffset, double volumeFactor, double freqFactor, std::string& error);
