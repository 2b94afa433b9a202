// What the MIDI export needs of the expanded music and of the players, as
// narrow views: a node of the result tree (its single part, position, tempo
// ramp, pitch offset and per note group the player and input volume ramp) and
// a compound player (its input volume factor and its chain of one-players).
// The result tree and the players documents implement them; the expansion of
// the music into a result tree is reached through TMidiResultTrees, which the
// frame installs at start-up.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class TMuzData;
class TNoteGroup;
class TNoteStave;
class TPartMuz;
class TSinglePartMuz;

class TMidiExportPlayer;

// One one-player of a compound player's chain.
struct TMidiOnePlayerView {
  // The one-player kinds that write into a MIDI file; every other kind writes nothing.
  static constexpr std::uint8_t kindMidi = 1;
  static constexpr std::uint8_t kindReference = 2;

  std::uint8_t Kind = 255;
  double MidiProgram = 1.0;
  double FreqFactor = 1.0;
  double VolumeFactor = 1.0;
  // A reference's resolved compound player; null when it is not resolved (ReferenceError says why).
  const TMidiExportPlayer* Referenced = nullptr;
  std::string ReferenceError;
};

class TMidiExportPlayer {
 public:
  virtual ~TMidiExportPlayer() = default;
  virtual double GetInputVolumeFactor() const = 0;
  virtual int CountOnePlayers() const = 0;
  virtual TMidiOnePlayerView GetOnePlayer(int index) const = 0;
};

// The player and input volume ramp a node gives the notes of one note group.
struct TMidiExportGroupItem {
  const TMidiExportPlayer* Player = nullptr;
  double InputVolumeFactorStart = 1.0;
  double InputVolumeFactorEnd = 1.0;
};

class TMidiExportNode {
 public:
  virtual ~TMidiExportNode() = default;
  virtual const TMidiExportNode* GetFirstChild() const = 0;
  virtual const TMidiExportNode* GetNextSibling() const = 0;
  // The single part the node plays; null for the root, repeats and turns.
  virtual TSinglePartMuz* GetSinglePart() const = 0;
  // In whole notes from the start of the music.
  virtual double GetPositionStart() const = 0;
  virtual double GetPositionEnd() const = 0;
  // Seconds per whole note at the node's start and end.
  virtual double GetTempoStart() const = 0;
  virtual double GetTempoEnd() const = 0;
  // Semitones added to every note of the node.
  virtual int GetPitchOffset() const = 0;
  // The item of the note group; false when the node has none (the group is not played).
  virtual bool FindNoteGroupItem(const TNoteGroup* group, TMidiExportGroupItem& item) const = 0;
};

// The expansion of the music that the export walks.
class TMidiResultTrees {
 public:
  virtual ~TMidiResultTrees() = default;
  // The result tree of the part (the music's root part when none), restricted
  // to the staff and note group when they are given.
  virtual std::unique_ptr<TMidiExportNode> FillResultTree(TMuzData& muzData, TNoteStave* staff, TNoteGroup* group,
                                                          TPartMuz* part) = 0;
  // Finds and resolves the compound player of every note-group item under the node.
  virtual bool ResolvePlayers(TMidiExportNode& node, std::string& error) = 0;
};

// Installs the expansion (null: none); answers the previous one.
TMidiResultTrees* SetMidiResultTrees(TMidiResultTrees* trees);
TMidiResultTrees* GetMidiResultTrees();
